#pragma once

#include "dxBasePanel.h"

class wxComboBox;
class wxSpinCtrl;
class wxTextCtrl;

// The options page: the device's name and what its LED does. It edits
// m_Name and m_LEDAddress of g_Pilvo directly, at every change.
//
// The LED mode has no property of its own: an LED address of 0 means
// "Status LED", any other "RGB LED with address" at that address. The page
// only ever stores 0 to 512 (MAX_LED_ADDRESS), so every address it accepts
// fits the record's 16-bit field unchanged. An address the field's text does
// not allow (above 512, or negative) is refused: the property keeps its
// value and the field is set back to show it.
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
    static constexpr int MAX_LED_ADDRESS = 512;

    explicit dxOptionsPanel(wxPanel* parent);

    // Fills the three controls from the properties. An address above 512
    // (from a device or a file) is shown as 512 and stored as 512 too, so
    // that what the page shows is what the device is given.
    void UpdatePanel() override;
    // Enables the spin control exactly when m_LEDAddress is not 0.
    void UpdateUI();

private:
    void OnTextName(wxCommandEvent& event);
    void OnLEDMode(wxCommandEvent& event);
    void OnAddress(wxCommandEvent& event);

    // Sets the spin control, without an event, to what stands for the
    // property on this page: its address, or an empty field for 0.
    void ShowAddress();

    wxTextCtrl* m_NameText = nullptr;
    wxComboBox* m_LEDModeCombo = nullptr;
    wxSpinCtrl* m_LEDAddressSpin = nullptr;

    wxDECLARE_CLASS(dxOptionsPanel);
    wxDECLARE_EVENT_TABLE();
};
