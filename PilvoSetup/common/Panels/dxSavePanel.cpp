/*
 * Builds the save page from the shared file-page layout and, on a button press, asks for a file
 * name, adds the ".plv" suffix, confirms replacing a file only the suffix led to, and writes
 * g_Pilvo through dxPilvoConfig. Every outcome lands on the status line, in warning colour when
 * nothing was written, and a failure also raises a message box with the reason.
 */
#include "dxSavePanel.h"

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

wxIMPLEMENT_CLASS(dxSavePanel, dxBasePanel);

dxSavePanel::dxSavePanel(wxPanel* parent) : dxBasePanel(parent)
{
    m_StatusText = dxPageLayout::BuildFilePage(this, _("Save my Pilvo's configuration?"),
                                               ID_SAVE_FILE, _("Save to file"), PilvoSave_xpm);
    Layout();
    Hide();
}

void dxSavePanel::OnSave(wxCommandEvent&)
{
    // Flushed at once so the line appears even when stdout is a buffered pipe.
    std::puts("Save");
    std::fflush(stdout);

    dxFileDialog::Request request;
    request.parent = this;
    request.message = _("Save my Pilvo's configuration");
    request.defaultFile = "Pilvo.plv";
    request.wildcard = _("Pilvo Configuration Files(*.plv)|*.plv");
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const wxString path = dxFileDialog::Show(request);
    // An empty path ends the press: nothing is saved and the status line keeps its last text.
    if (path.empty())
        return;
    // The dialog asked about the name as typed; a file under the name with
    // the suffix appended is asked about here.
    const wxString target = dxPilvoConfig::WithSuffix(path);
    // Typing "stage" gives target "stage.plv", which the dialog never checked, so it is asked
    // about here; typing "stage.plv" leaves target equal to path and skips the question.
    if (target != path && wxFileName::FileExists(target) && !ConfirmOverwrite(target))
        return;
    // The unsuffixed path goes in because SaveFile adds the suffix itself.
    SaveFile(path);
}

bool dxSavePanel::ConfirmOverwrite(const wxString& path)
{
    const wxString text =
        wxString::Format(_("A file named \"%s\" already exists. Do you want to replace it?"), path);
    return bxMessageBox::Show(text, _("Save my Pilvo's configuration"),
                              wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION | wxCENTRE, this) == wxYES;
}

bool dxSavePanel::SaveFile(wxString path)
{
    // The suffix comes first so the status line and the message box name the file actually
    // written.
    path = dxPilvoConfig::WithSuffix(path);
    wxString reason;
    // A bare name ("stage") is saved in the working folder: the page names
    // the full path, so the user can find it.
    wxFileName where(path);
    where.MakeAbsolute();
    if (dxPilvoConfig::SaveFile(*g_Pilvo, path, reason))
    {
        ShowStatus(wxString::Format(_("Saved my Pilvo's configuration to %s"), where.GetFullPath()),
                   false);
        return true;
    }
    ShowStatus(wxString::Format(_("Nothing was saved: %s could not be written (%s)."),
                                where.GetFullPath(), reason),
               true);
    bxMessageBox::Show(
        wxString::Format(_("My Pilvo's configuration could not be saved to \"%s\": %s."), path,
                         reason),
        _("Error"), wxOK | wxICON_ERROR | wxCENTRE, this);
    return false;
}

void dxSavePanel::ShowStatus(const wxString& text, bool failed)
{
    // The colour is set on success too, so a warning colour left by an earlier failure goes away.
    m_StatusText->SetForegroundColour(failed ? dxColorScheme::GetWarningColor()
                                             : dxColorScheme::GetForegroundColor());
    m_StatusText->SetLabelText(text);
    // Wrap works on the current label, so it follows SetLabelText; Layout then makes room for the
    // new height.
    m_StatusText->Wrap(STATUS_WRAP_WIDTH);
    Layout();
}

// The event table stays last: clang-format cannot follow its macros.
// clang-format off
wxBEGIN_EVENT_TABLE(dxSavePanel, dxBasePanel)
    EVT_BUTTON(dxSavePanel::ID_SAVE_FILE, dxSavePanel::OnSave)
wxEND_EVENT_TABLE()
