#pragma once

#include <wx/string.h>

#include <initializer_list>

class wxBoxSizer;
class wxSizer;
class wxStaticText;
class wxWindow;

// One row of a page's form: the label in the label font, `labelWidth` pixels
// wide and centred vertically with 10 pixels to its right, then the control.
// The row goes into the form's sizer at once, expanded, with a border of 10
// on all sides. The page owns the label and the control; the object is only
// needed while the page builds the row.
//
// The label is created by the constructor, before the caller creates the
// control: the tab order and GTK's accessibility follow creation order, and
// a screen reader (or an AT-SPI client) names a control by the label created
// right before it.
class dxFormRow
{
public:
    dxFormRow(wxWindow* page, wxSizer* form, const wxString& label, int labelWidth);

    // Puts the control after the label, with the sizer flags `flag` (as a
    // rule none).
    void SetControl(wxWindow* control, int flag = 0);

    wxStaticText* GetLabel() const { return m_Label; }
    wxBoxSizer* GetSizer() const { return m_Sizer; }

    // The width of a form's label column: `designWidth`, or what the widest
    // of `labels` needs in this platform's label font if that is more. A
    // narrower label cuts its text, and one width for all rows keeps the
    // controls in one column; a label that changes its text lists each text.
    static int LabelWidth(const wxWindow* page, int designWidth,
                          std::initializer_list<wxString> labels);

private:
    wxStaticText* m_Label;
    wxBoxSizer* m_Sizer;
};
