/*
 * Sets up the base list with the default border, no pointer highlight and choice on release.
 */
#include "wxListViewComboBoxPopup.h"

wxListViewComboBoxPopup::wxListViewComboBoxPopup()
    : wxListViewComboPopup(Behaviour{wxBORDER_DEFAULT, false, true})
{
}
