#include "dxDetectPanel.h"

#include "dxImages.h"
#include "dxPageLayout.h"
#include "dxPilvo.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_CLASS(dxDetectPanel, dxBasePanel);

namespace
{
// The frame opens 600 pixels wide; the open error is a long sentence and is
// wrapped to stay inside it.
constexpr int SERIAL_WRAP_WIDTH = 540;
} // namespace

dxDetectPanel::dxDetectPanel(wxPanel* parent) : dxBasePanel(parent), m_Timer(this, ID_DETECT_TIMER)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* texts = new wxBoxSizer(wxVERTICAL);
    m_TextsSizer = texts;
    m_TitleText = dxPageLayout::CreateText(this, wxEmptyString, dxPageLayout::LABEL_FONT_SIZE);
    texts->Add(m_TitleText, 0, wxEXPAND | wxALL, 10);
    m_SerialText = dxPageLayout::CreateText(this, wxEmptyString, dxPageLayout::NOTE_FONT_SIZE);
    texts->Add(m_SerialText, 0, wxEXPAND | wxALL, 10);

    // Shown while several Pilvos are attached: how many, and which to set up.
    // Its controls are made when a second device first appears: this page
    // is built before the window shows, and most users never need them.
    m_DeviceSizer = new wxBoxSizer(wxHORIZONTAL);
    texts->Add(m_DeviceSizer, 0, wxLEFT | wxRIGHT, 10);
    texts->Hide(m_DeviceSizer);
    sizer->Add(texts, 0, wxALL, 0);

    sizer->Add(dxPageLayout::CreatePicture(this, PilvoUSBSide_png, PilvoUSBSide_png_size,
                                           wxHORIZONTAL, wxSize(200, 159), 20),
               1, wxALIGN_CENTER_HORIZONTAL);

    UpdateText();
    m_Timer.Start(REFRESH_MS, wxTIMER_CONTINUOUS);

    SetSizer(sizer);
    Layout();
    Hide();
}

void dxDetectPanel::UpdateText()
{
    UpdateDevices();
    const int connected = g_Pilvo->m_Connected;
    // A device that is connected was opened, so an open error then belongs to
    // no device the page speaks of.
    const wxString openError = connected != 0 ? wxString() : g_Pilvo->GetOpenError();
    // What the page shows is what "Program and Exit" would write, to the
    // device now held: the name the user may have changed, and the serial
    // number of the device read last (another one may have taken the first
    // one's place).
    const wxString name = connected != 0 ? g_Pilvo->m_Name.GetValue() : wxString();
    const int serial = connected != 0 ? g_Pilvo->m_SerialNumber : -1;
    if (connected == m_LastConnected && openError == m_LastOpenError && name == m_LastName &&
        serial == m_LastSerial)
        return;
    m_LastConnected = connected;
    m_LastOpenError = openError;
    m_LastName = name;
    m_LastSerial = serial;

    if (connected != 0)
    {
        m_TitleText->SetLabelText(_("I found my Pilvo!") + "\n" + _("His name is '") + name + "'");
        m_SerialText->SetLabelText(wxString::Format(_("Serialnumber: %d"), serial));
    }
    else if (openError.empty())
    {
        m_TitleText->SetLabelText(_("I cannot find my Pilvo.. :("));
        m_SerialText->SetLabelText(wxEmptyString);
    }
    else
    {
        // The device is there: the headline must not send the user looking
        // for a cable fault.
        m_TitleText->SetLabelText(_("I found a Pilvo, but I cannot open it."));
        m_SerialText->SetLabelText(
            wxString::Format(_("A Pilvo is plugged in, but I cannot open it: %s"), openError));
        m_SerialText->Wrap(SERIAL_WRAP_WIDTH);
    }
    // The texts change their number of lines.
    Layout();
}

void dxDetectPanel::OnTimer(wxTimerEvent&)
{
    UpdateText();
}

void dxDetectPanel::UpdateDevices()
{
    const std::vector<std::string>& nodes = g_Pilvo->m_HidUsb.GetNodes();
    const std::string held = g_Pilvo->m_HidUsb.GetHeldNode();
    // The serial number of the held device is known once its record was
    // read; the list is made again then.
    std::vector<std::string> key = nodes;
    key.push_back(held);
    key.push_back(std::to_string(g_Pilvo->m_Connected) + ":" +
                  std::to_string(g_Pilvo->m_SerialNumber));
    if (key == m_ListedFor)
        return;
    m_ListedFor = key;
    m_ListedNodes.clear();
    const bool several = nodes.size() > 1;
    if (several && !m_DeviceChoice)
    {
        m_CountText = dxPageLayout::CreateText(this, wxEmptyString, dxPageLayout::NOTE_FONT_SIZE);
        m_DeviceSizer->Add(m_CountText, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
        m_DeviceChoice = new wxChoice(this, ID_DETECT_DEVICE);
        m_DeviceSizer->Add(m_DeviceChoice, 0, wxALIGN_CENTER_VERTICAL);
    }
    if (m_DeviceChoice)
        m_DeviceChoice->Clear();
    if (several)
    {
        for (const dxPilvo::Attached& device : g_Pilvo->ListAttached())
        {
            m_DeviceChoice->Append(
                device.serial >= 0
                    ? wxString::Format(_("Serial number %d"), device.serial)
                    : wxString::Format(_("Unreadable (%s)"), wxString::FromUTF8(device.node)));
            m_ListedNodes.push_back(device.node);
            if (device.held)
                m_DeviceChoice->SetSelection(m_DeviceChoice->GetCount() - 1);
        }
        m_CountText->SetLabelText(
            wxString::Format(_("%zu Pilvos are attached. Set up:"), nodes.size()));
    }
    m_TextsSizer->Show(m_DeviceSizer, several, true);
    Layout();
}

void dxDetectPanel::OnDevice(wxCommandEvent&)
{
    const int index = m_DeviceChoice->GetSelection();
    if (index >= 0 && static_cast<size_t>(index) < m_ListedNodes.size())
        g_Pilvo->SelectDevice(m_ListedNodes[static_cast<size_t>(index)]);
}

// The event table stays last: clang-format cannot follow its macros. The
// page's timer has the frame's timer id; each timer reaches only its own
// owner's table.
// clang-format off
wxBEGIN_EVENT_TABLE(dxDetectPanel, dxBasePanel)
    EVT_TIMER(dxDetectPanel::ID_DETECT_TIMER, dxDetectPanel::OnTimer)
    EVT_CHOICE(dxDetectPanel::ID_DETECT_DEVICE, dxDetectPanel::OnDevice)
wxEND_EVENT_TABLE()
