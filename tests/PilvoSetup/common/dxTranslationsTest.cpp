// The catalogue of the user's language: loaded by the programs' start-up,
// it changes the texts but never the configuration file, whose names must be
// the same in every language for a file to load in another.
#include "dxConfigCheck.h"
#include "dxPilvo.h"
#include "dxPilvoConfig.h"
#include "dxTranslations.h"

#include <gtest/gtest.h>
#include <wx/intl.h>
#include <wx/translation.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{
// LANGUAGE=de with the build's catalogues, for one test; English again after.
class GermanTest : public ::testing::Test
{
protected:
    // The lookup path is added before Load, so the catalogue built into PILVO_BUILD_LOCALE_DIR is
    // found for "de".
    GermanTest()
    {
        if (const char* language = std::getenv("LANGUAGE"))
            m_Previous = language;
        ::setenv("LANGUAGE", "de", 1);
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(PILVO_BUILD_LOCALE_DIR);
        dxTranslations::Load();
    }
    // Removing the translations object first leaves later tests with none loaded. LANGUAGE is then
    // restored to what it was.
    ~GermanTest() override
    {
        wxTranslations::Set(nullptr);
        if (m_Previous)
            ::setenv("LANGUAGE", m_Previous->c_str(), 1);
        else
            ::unsetenv("LANGUAGE");
    }

private:
    // Empty means LANGUAGE was unset before, so the destructor unsets it rather than setting it to
    // an empty string.
    std::optional<std::string> m_Previous;
};

// The domain resolves to German, and a known interface text comes back translated.
TEST_F(GermanTest, LoadsTheCatalogueOfTheLanguageTheEnvironmentAsksFor)
{
    EXPECT_EQ(wxTranslations::Get()->GetBestTranslation(dxTranslations::DOMAIN), "de");
    EXPECT_EQ(_("Next"), wxString::FromUTF8("Weiter"));
}

// English needs no catalogue; anything else is looked up.
TEST(Translations, AreSetUpOnlyForALanguageOtherThanEnglish)
{
    // The cases show that LANGUAGE decides when it is set. "en" wins over a German LANG, and in
    // "fr:de" a non-English first entry loads. Otherwise LANG decides, and C, POSIX, English or
    // nothing at all loads no catalogue.
    const struct
    {
        const char* language;
        const char* lang;
        bool loaded;
    } cases[] = {
        {"", "C.UTF-8", false},    {"", "POSIX", false},       {"en", "de_DE.UTF-8", false},
        {"en_GB:de", "", false},   {"", "en_US.UTF-8", false}, {"de", "C", true},
        {"", "de_AT.UTF-8", true}, {"fr:de", "C", true},       {"", "", false},
    };
    // All four locale variables are cleared first, so a value the host sets for LC_ALL or
    // LC_MESSAGES cannot decide a case. Only LANGUAGE and LANG are then set for each case.
    const char* const variables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved[4];
    for (int index = 0; index < 4; ++index)
    {
        if (const char* value = std::getenv(variables[index]))
            saved[index] = value;
        ::unsetenv(variables[index]);
    }
    for (const auto& c : cases)
    {
        ::setenv("LANGUAGE", c.language, 1);
        ::setenv("LANG", c.lang, 1);
        // Resetting before each Load makes Get() reflect only the current case.
        wxTranslations::Set(nullptr);
        dxTranslations::Load();
        EXPECT_EQ(wxTranslations::Get() != nullptr, c.loaded)
            << "LANGUAGE=" << c.language << " LANG=" << c.lang;
    }
    // Afterwards no catalogue is left loaded, and each variable goes back to its saved value or is
    // unset again.
    wxTranslations::Set(nullptr);
    for (int index = 0; index < 4; ++index)
    {
        if (saved[index])
            ::setenv(variables[index], saved[index]->c_str(), 1);
        else
            ::unsetenv(variables[index]);
    }
}

// The file text is made while German is loaded, yet it must still carry the underscored element
// and attribute names. It must also read back as ACCEPTED and pass the configuration check with no
// problems.
TEST_F(GermanTest, FileKeepsTheNamesOfEveryLanguage)
{
    dxPilvo pilvo;
    const std::string text = dxPilvoConfig::ToText(pilvo);

    for (const char* name : {"<Generic Name=", "IP_Address=", "Subnet_Mask=",
                             "DHCP_Server_Enabled=", "Remote_Enabled=", "LED_Address=",
                             "<Port_1 Mode=", "<Port_2 Mode=", "Universe_ID=", "Universe_Type="})
        EXPECT_NE(text.find(name), std::string::npos) << name << " in\n" << text;
    // The round trip shows that a file written under one language loads under the default names.
    dxPilvoConfig config;
    ASSERT_EQ(config.ReadText(text), dxPilvoConfig::ACCEPTED) << config.GetReason();
    EXPECT_TRUE(dxConfigCheck(config.GetRoot()).GetProblems().empty());
}
} // namespace
