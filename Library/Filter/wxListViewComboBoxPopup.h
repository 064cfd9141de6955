#pragma once

#include "wxListViewComboPopup.h"

// The drop-down list of bxFilterComboBox: the list of wxListViewComboPopup
// with the toolkit's default border, no highlight following the pointer, and
// the click choosing on the release of the button.
class wxListViewComboBoxPopup : public wxListViewComboPopup
{
public:
    wxListViewComboBoxPopup();
};
