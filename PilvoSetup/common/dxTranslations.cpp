#include "dxTranslations.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

#include <cstdlib>
#include <string>

namespace
{
// The language the environment asks for first, as the toolkit reads it:
// LANGUAGE's first entry, else LC_ALL, LC_MESSAGES or LANG.
std::string FirstLanguage()
{
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value && *value)
        {
            const std::string text = value;
            return text.substr(0, text.find(':'));
        }
    }
    return std::string();
}

// The texts are English: for an English user there is nothing to load, and
// setting up the toolkit's translations (its language table, the catalogue
// search) is a third of pilvo-cli's own start-up time.
bool AsksForEnglish()
{
    const std::string language = FirstLanguage();
    return language.empty() || language == "C" || language.compare(0, 2, "C.") == 0 ||
           language == "POSIX" || language == "en" || language.compare(0, 3, "en_") == 0 ||
           language.compare(0, 3, "en.") == 0 || language.compare(0, 3, "en@") == 0;
}
} // namespace

void dxTranslations::Load()
{
    if (AsksForEnglish())
        return;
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
