/*
 * Builds labelled form rows: each row is a horizontal sizer, added to the form with a 10-pixel
 * border, that holds the label and then the control given to SetControl. LabelWidth returns one
 * width that fits a whole set of labels.
 */
#include "dxFormRow.h"

#include "dxColorScheme.h"
#include "dxPageLayout.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

dxFormRow::dxFormRow(wxWindow* page, wxSizer* form, const wxString& label, int labelWidth)
    : m_Label(dxPageLayout::CreateText(page, label, dxPageLayout::LABEL_FONT_SIZE)),
      m_Sizer(new wxBoxSizer(wxHORIZONTAL))
{
    // The width is the minimum the sizer gives the label; the height stays
    // the one its font needs.
    m_Label->SetInitialSize(wxSize(labelWidth, -1));
    m_Sizer->Add(m_Label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    form->Add(m_Sizer, 0, wxEXPAND | wxALL, 10);
}

void dxFormRow::SetControl(wxWindow* control, int flag)
{
    m_Sizer->Add(control, 0, flag);
}

int dxFormRow::LabelWidth(const wxWindow* page, int designWidth,
                          std::initializer_list<wxString> labels)
{
    const wxFont font = dxColorScheme::GetFont(dxPageLayout::LABEL_FONT_SIZE);
    // Starts from the design width and grows to the widest label as drawn in the label font; for
    // example, a design width of 120 with labels measuring 90 and 140 gives 140.
    int width = designWidth;
    for (const wxString& label : labels)
    {
        int textWidth = 0;
        page->GetTextExtent(label, &textWidth, nullptr, nullptr, nullptr, &font);
        width = std::max(width, textWidth);
    }
    return width;
}
