/*
 * Builds the load page and, when its button is pressed, asks for a .plv file and reads it through
 * dxPilvoConfig. OnLoad only gathers a path, and LoadFile reads it. LoadFile copies the values
 * into g_Pilvo only when the reader accepts the file, and reports every outcome through ShowStatus
 * on the status line that BuildFilePage created.
 */
#include "dxLoadPanel.h"

#include "bxMessageBox.h"
#include "dxColorScheme.h"
#include "dxFileDialog.h"
#include "dxImages.h"
#include "dxPageLayout.h"
#include "dxPilvo.h"
#include "dxPilvoConfig.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/stattext.h>

#include <cstdio>

wxIMPLEMENT_CLASS(dxLoadPanel, dxBasePanel);

dxLoadPanel::dxLoadPanel(wxPanel* parent) : dxBasePanel(parent)
{
    m_StatusText = dxPageLayout::BuildFilePage(this, _("Load my Pilvo's configuration?"),
                                               ID_LOAD_FILE, _("Load from file"), PilvoLoad_xpm);
    Layout();
    Hide();
}

void dxLoadPanel::OnLoad(wxCommandEvent&)
{
    // Writes a line to standard output and flushes it, so that it appears at once even when stdout
    // is buffered, before the dialog blocks.
    std::puts("Load");
    std::fflush(stdout);

    dxFileDialog::Request request;
    request.parent = this;
    request.message = _("Load my Pilvo's configuration");
    request.wildcard = _("Pilvo Configuration Files(*.plv)|*.plv");
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const wxString path = dxFileDialog::Show(request);
    // An empty path from the dialog reads nothing, and the status line keeps its last text.
    if (!path.empty())
        LoadFile(path);
}

bool dxLoadPanel::LoadFile(wxString path)
{
    wxFileName where(path);
    where.MakeAbsolute();
    // The absolute path is used only in the messages; the file is read from path as given.
    const wxString full = where.GetFullPath();
    dxPilvoConfig config;
    switch (config.ReadFile(path))
    {
    case dxPilvoConfig::ACCEPTED:
        config.ApplyTo(*g_Pilvo);
        ShowStatus(wxString::Format(_("Loaded my Pilvo's configuration from %s"), full), false);
        return true;
    case dxPilvoConfig::WRONG_VERSION:
        ShowStatus(wxString::Format(_("Nothing was loaded from %s: wrong file version."), full),
                   true);
        // Of all the outcomes, only a wrong version also gets a message box, and that box has no
        // parent window.
        bxMessageBox::Show(dxPilvoConfig::WrongVersionMessage(), _("Error"), wxOK | wxCENTRE,
                           nullptr);
        return false;
    case dxPilvoConfig::NO_FILE:
        ShowStatus(wxString::Format(_("Nothing was loaded: there is no file %s."), full), true);
        break;
    case dxPilvoConfig::MALFORMED:
    case dxPilvoConfig::NOT_A_CONFIGURATION:
        // No message box, as before; the line on the page is enough to
        // tell the user that the settings did not change.
        ShowStatus(
            wxString::Format(_("Nothing was loaded: %s is not a Pilvo configuration."), full),
            true);
        break;
    }
    return false;
}

void dxLoadPanel::ShowStatus(const wxString& text, bool failed)
{
    m_StatusText->SetForegroundColour(failed ? dxColorScheme::GetWarningColor()
                                             : dxColorScheme::GetForegroundColor());
    m_StatusText->SetLabelText(text);
    // The text is wrapped after it is set, then the page is laid out again, since a long path can
    // make the line taller.
    m_StatusText->Wrap(STATUS_WRAP_WIDTH);
    Layout();
}

// The event table stays last: clang-format cannot follow its macros.
// clang-format off
wxBEGIN_EVENT_TABLE(dxLoadPanel, dxBasePanel)
    EVT_BUTTON(dxLoadPanel::ID_LOAD_FILE, dxLoadPanel::OnLoad)
wxEND_EVENT_TABLE()
