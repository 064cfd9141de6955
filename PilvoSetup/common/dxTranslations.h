#pragma once

// The programs' texts in the user's language. Load installs, for the whole
// process, the catalogue "pilvo" and the toolkit's own ("wxstd") for the
// language the environment asks for (LANGUAGE, LC_ALL, LC_MESSAGES, LANG),
// from the standard place: PREFIX/share/locale/LANG/LC_MESSAGES/pilvo.mo,
// PREFIX being the directory above the program's own (/usr for
// /usr/bin/pilvo-setup, the build directory for the wizard built there), and
// the toolkit's install prefix. A language without a catalogue keeps the
// English texts; for English (or the C locale) nothing is loaded at all.
class dxTranslations
{
public:
    static constexpr const char* DOMAIN = "pilvo";

    // Call once the toolkit is initialised and before any text is shown.
    static void Load();
};
