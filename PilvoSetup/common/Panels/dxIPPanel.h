#pragma once

#include "dxBasePanel.h"

class wxBoxSizer;
class wxComboBox;
class wxStaticText;
class wxTextCtrl;

// The IP page: dynamic address, or a static address and subnet mask. It
// edits m_IPAddress, m_SubnetMask and (through "Set to Default") m_DHCPServerEnabled
// of g_Pilvo directly, at every change.
//
// There is no mode property: the address is dynamic exactly when both
// m_IPAddress and m_SubnetMask are the text "0.0.0.0". Typed text is stored
// as it is (files and records keep their lenient reading), but a static
// address or mask that is not four numbers of 0 to 255 (or a mask whose ones
// are not in front) is marked at once on its field, with a line saying what
// form is expected, and "Program and Exit" refuses to write it
// (GetInvalidEntry), rather than the device getting some other address.
class dxIPPanel : public dxBasePanel
{
public:
    enum
    {
        ID_IP_MODE = 6000,
        ID_IP_ADDRESS,
        ID_IP_MASK,
        ID_IP_DEFAULT = 6004,
    };
    // Items of m_IPModeCombo.
    enum
    {
        MODE_DYNAMIC = 0,
        MODE_STATIC = 1,
    };

    explicit dxIPPanel(wxPanel* parent);

    // Selects the mode the properties encode, then UpdateUI().
    void UpdatePanel() override;
    // Disables the fields while dynamic, enables them while static, and fills
    // them from the properties.
    void UpdateUI();
    // Why the static address or mask cannot be programmed; empty when it can.
    wxString GetInvalidEntry() const override;

private:
    // The dynamic test on the current property values.
    static bool IsDynamic();

    void OnMode(wxCommandEvent& event);
    void OnText(wxCommandEvent& event);
    void OnDefault(wxCommandEvent& event);

    // Marks the fields whose texts cannot be programmed and shows the hint.
    void ShowValidity();

    wxTextCtrl* m_IPAddressText = nullptr;
    wxTextCtrl* m_SubnetMaskText = nullptr;
    wxComboBox* m_IPModeCombo = nullptr;
    wxStaticText* m_HintText = nullptr;
    wxBoxSizer* m_PageSizer = nullptr;

    wxDECLARE_CLASS(dxIPPanel);
    wxDECLARE_EVENT_TABLE();
};
