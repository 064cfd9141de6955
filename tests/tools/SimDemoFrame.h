#pragma once

#include <wx/frame.h>

#include <cstdint>
#include <vector>

class wxStaticText;
class wxTextCtrl;

// A small window that reads and writes the first Pilvo through the system
// hidapi, for the end-to-end test of pilvo-sim and the e2e helper library:
// "Read Device" shows the device's name and serial number, "Program and Exit"
// writes the typed name into the record, sends it and closes the window.
class SimDemoFrame : public wxFrame
{
public:
    SimDemoFrame();

private:
    enum
    {
        ID_READ = 6000,
        ID_NAME,
        ID_PROGRAM,
    };

    void OnRead(wxCommandEvent& event);
    void OnProgram(wxCommandEvent& event);
    // Reads feature report 0 into m_Record; false, with the status shown,
    // when there is no device or the transfer fails.
    bool ReadRecord();

    wxStaticText* m_Status;
    wxTextCtrl* m_Name;
    std::vector<uint8_t> m_Record;

    wxDECLARE_EVENT_TABLE();
};
