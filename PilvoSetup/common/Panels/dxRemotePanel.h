#pragma once

#include "dxBasePanel.h"

class wxCheckBox;
class wxStaticText;

// The last page: switches the device's remote (web browser) control on or
// off and tells the user where to point the browser, or that the device needs
// a static IP address first. Edits m_RemoteEnabled of g_Pilvo at once and
// reads m_IPAddress; g_Pilvo must exist while the page is used.
class dxRemotePanel : public dxBasePanel
{
public:
    enum
    {
        ID_REMOTE_ENABLE = 6000,
    };

    // Builds the page hidden; the hint is a placeholder until UpdatePanel.
    explicit dxRemotePanel(wxPanel* parent);

    // Sets the hint from the IP address and the check box from the property.
    void UpdatePanel() override;

    const wxStaticText* GetInfoText() const { return m_InfoText; }

private:
    void OnCheckRemote(wxCommandEvent& event);

    wxCheckBox* m_RemoteCheck = nullptr;
    wxStaticText* m_InfoText = nullptr;

    wxDECLARE_CLASS(dxRemotePanel);
    wxDECLARE_EVENT_TABLE();
};
