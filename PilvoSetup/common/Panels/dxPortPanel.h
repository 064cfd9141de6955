#pragma once

#include "dxBasePanel.h"

#include <wx/string.h>

class bxBoolProperty;
class bxEnumProperty;
class bxUIntProperty;
class wxBoxSizer;
class wxComboBox;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;

// The page of one port: output or input, the universe type (Art-Net, sACN,
// Shownet) and the universe ID. Every change goes into the port's three
// properties at once; the summary line under the controls always describes
// what the properties hold ("Output Art-Net Universe 19 (1-2)").
//
// Invariant, after every event and every call below while the universe type
// is one of the three: the property holds an ID within its type's range
// (dxUniverse::CorrectID keeps it), the number fields show that ID (in
// Art-Net mode its two nibbles: Sub-Net in the first field, the universe
// within it in "Net"), and the summary reads it. The one exception is a field
// the user has emptied or holds a lone sign: it shows no number, so the ID
// stays until a number is typed or the control commits (see UpdateSpinText).
//
// The properties belong to the device object; the page only refers to them.
class dxPortPanel : public dxBasePanel
{
public:
    enum
    {
        ID_PORT_MODE = 6000,
        ID_PORT_TYPE,
        ID_PORT_ID,
        ID_PORT_NET,
    };

    // `port` is 0 for port 1 and 1 for port 2; `picture` is the port's XPM
    // image (PilvoPort1_xpm or PilvoPort2_xpm). The page is built hidden and
    // brings a stored ID that is out of range for its type into range.
    dxPortPanel(wxPanel* parent, int port, bxBoolProperty* mode, bxEnumProperty* universeType,
                bxUIntProperty* universeID, const char** picture);

    // Refills every control and the summary from the three properties.
    void UpdatePanel() override;
    // While a field shows a refused text: what was refused and the range.
    wxString GetInvalidEntry() const override;

    // Fits the number rows to the universe type (range, label, Net row) and
    // corrects the stored ID into the type's range, then shows it.
    void UpdateUI();
    void UpdateReportText();
    // Takes the ID from the number fields' values (arrows, committed text).
    void UpdateUniverseID();
    // Takes the ID from the texts typed into the number fields.
    void UpdateSpinText();

    const wxStaticText* GetReportText() const { return m_ReportText; }
    const wxStaticText* GetIDLabel() const { return m_IDLabel; }
    // The line under the fields that says what was refused; empty when none.
    const wxStaticText* GetHintText() const { return m_HintText; }

private:
    void OnCombo(wxCommandEvent& event);
    void OnSpin(wxSpinEvent& event);
    void OnSpinText(wxCommandEvent& event);
    // Right before a number field commits its text (focus leaving, Enter).
    void BeforeSpinCommit();

    // A typed text was taken: the hint goes, the control's value follows.
    void AcceptTyped();
    // A typed text was refused: the hint says so and gives the range.
    void Refuse(const wxString& text, unsigned int minimum, unsigned int maximum);
    void ShowHint(const wxString& hint);

    wxSpinCtrl* CreateSpin(int id);
    // Sets a field's value without events and keeps its last text in step.
    static void ShowNumber(wxSpinCtrl* spin, wxString& text, unsigned int value);
    // Shows the stored ID in the number fields: whole, or as Art-Net nibbles.
    void ShowUniverseID();
    // Selects the stored universe type in the type combo.
    void SelectType();

    int m_Port;
    wxStaticText* m_ReportText = nullptr;
    wxStaticText* m_IDLabel = nullptr;
    wxStaticText* m_HintText = nullptr;
    wxComboBox* m_ModeCombo = nullptr;
    wxComboBox* m_TypeCombo = nullptr;
    wxSpinCtrl* m_IDSpin = nullptr;
    wxSpinCtrl* m_NetSpin = nullptr;
    wxBoxSizer* m_NetSizer = nullptr;
    wxBoxSizer* m_MainSizer = nullptr;
    bxBoolProperty* m_Mode;
    bxEnumProperty* m_UniverseType;
    bxUIntProperty* m_UniverseID;
    // What each number field shows: its last text event, or the number the
    // page itself put there (which raises no event). Art-Net combines both
    // fields, so a field the user has not touched counts with what it shows.
    wxString m_IDText;
    wxString m_NetText;
    // The refusal of the text a field shows now; empty when it shows none.
    wxString m_Refused;

    wxDECLARE_CLASS(dxPortPanel);
    wxDECLARE_EVENT_TABLE();
};
