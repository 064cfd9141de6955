#include "dxTranslations.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

void dxTranslations::Load()
{
    // A catalogue that cannot be read is no reason to bother the user: the
    // English texts remain.
    wxLogNull quiet;
    const wxFileName program(wxStandardPaths::Get().GetExecutablePath());
    wxFileName locale = wxFileName::DirName(program.GetPath());
    locale.RemoveLastDir();
    locale.AppendDir("share");
    locale.AppendDir("locale");
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(locale.GetPath());

    auto* translations = new wxTranslations;
    // The process's translations own the object from here on.
    wxTranslations::Set(translations);
    translations->SetLanguage(wxLANGUAGE_DEFAULT);
    translations->AddStdCatalog();
    translations->AddCatalog(DOMAIN);
}
