/*
 * Gives every wizard page a borderless, tab-traversable panel, with defaults that refill nothing
 * and accept every entry.
 */
#include "dxBasePanel.h"

wxIMPLEMENT_CLASS(dxBasePanel, wxPanel);

dxBasePanel::dxBasePanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
              "panel")
{
}

void dxBasePanel::UpdatePanel() {}

wxString dxBasePanel::GetInvalidEntry() const
{
    return wxString();
}
