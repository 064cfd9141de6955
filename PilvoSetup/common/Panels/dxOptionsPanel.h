#pragma once

#include "dxBasePanel.h"
#include "dxDeviceSettings.h"

#include <wx/string.h>

class wxBoxSizer;
class wxComboBox;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

// The options page: the device's name and what its LED does. It edits
// m_Name and m_LEDAddress of g_Pilvo directly, at every change.
//
// The LED mode has no property of its own: an LED address of 0 means
// "Status LED", any other "RGB LED with address" at that address. The page
// only ever stores 0 to 512 (MAX_LED_ADDRESS), so every address it accepts
// fits the record's 16-bit field unchanged. A text that is no address (above
// 512, negative, not a number) is refused: it stays in the field, the hint
// under it says so with the range, the property keeps its value, and
// "Program and Exit" waits until the field shows an address again.
class dxOptionsPanel : public dxBasePanel
{
public:
    enum
    {
        ID_OPTIONS_NAME = 6000,
        ID_OPTIONS_LED_MODE,
        ID_OPTIONS_LED_ADDRESS,
    };
    // Items of m_LEDModeCombo.
    enum
    {
        LED_STATUS = 0,
        LED_RGB = 1,
    };
    static constexpr int MAX_LED_ADDRESS = static_cast<int>(dxDeviceSettings::MAX_LED_ADDRESS);

    explicit dxOptionsPanel(wxPanel* parent);

    // Fills the three controls from the properties. An address above 512
    // (from a device or a file) is shown as 512 and stored as 512 too, so
    // that what the page shows is what the device is given.
    void UpdatePanel() override;
    // Enables the spin control exactly when m_LEDAddress is not 0.
    void UpdateUI();
    // While the address field shows a refused text: what and the range.
    wxString GetInvalidEntry() const override;

private:
    void OnTextName(wxCommandEvent& event);
    void OnLEDMode(wxCommandEvent& event);
    void OnAddress(wxCommandEvent& event);
    // Right before the address field commits its text (focus leaving, Enter).
    void BeforeAddressCommit();
    void ShowHint(const wxString& hint);

    // Sets the spin control, without an event, to what stands for the
    // property on this page: its address, or an empty field for 0.
    void ShowAddress();

    wxTextCtrl* m_NameText = nullptr;
    wxComboBox* m_LEDModeCombo = nullptr;
    wxSpinCtrl* m_LEDAddressSpin = nullptr;
    wxStaticText* m_HintText = nullptr;
    wxBoxSizer* m_PageSizer = nullptr;
    // The refusal of the text the address field shows now; empty when none.
    wxString m_Refused;

    wxDECLARE_CLASS(dxOptionsPanel);
    wxDECLARE_EVENT_TABLE();
};
