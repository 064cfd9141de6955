// The save and load pages, built for real in a shown frame, clicked with the
// mouse, with the file dialog and the message boxes answered for the user.
#include "MessageBoxRecorder.h"
#include "PageTestHost.h"
#include "dxFileDialog.h"
#include "dxLoadPanel.h"
#include "dxPilvoConfig.h"
#include "dxSavePanel.h"
#include "dxUniverse.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/stattext.h>
#include <wx/filedlg.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
std::string ReadWhole(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, so comparing it with expected
    // contents fails as an ordinary expectation.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteWhole(const std::string& path, const std::string& bytes)
{
    // The temporary stream truncates any earlier contents and is closed at the end of this
    // statement, so the bytes are on disk before the caller reads them.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The file dialog was opened with the expected request, field by field.
void ExpectRequest(const dxFileDialog::Request& request, const dxFileDialog::Request& expected)
{
    // Comparing field by field makes a failure name the one field of the request that differs,
    // such as the style flags or the wildcard.
    EXPECT_EQ(request.parent, expected.parent);
    EXPECT_EQ(request.message, expected.message);
    EXPECT_EQ(request.defaultDir, expected.defaultDir);
    EXPECT_EQ(request.defaultFile, expected.defaultFile);
    EXPECT_EQ(request.wildcard, expected.wildcard);
    EXPECT_EQ(request.style, expected.style);
}

// What the file dialog was opened with; it answers with m_Answer (empty:
// the user cancelled).
class FileDialogAnswer
{
public:
    // Installs a handler that records each request and returns answer as it stands at call time,
    // so a test may set answer after construction; the handler it replaces is kept for the
    // destructor.
    FileDialogAnswer()
        : m_Previous(dxFileDialog::SetHandler(
              [this](const dxFileDialog::Request& request)
              {
                  requests.push_back(request);
                  return answer;
              }))
    {
    }
    // Putting the previous handler back means that no later test reaches a handler pointing at a
    // destroyed object.
    ~FileDialogAnswer() { dxFileDialog::SetHandler(m_Previous); }
    // Copying is deleted because the installed handler holds this object's own address.
    FileDialogAnswer(const FileDialogAnswer&) = delete;
    FileDialogAnswer& operator=(const FileDialogAnswer&) = delete;

    wxString answer;
    // Each opening of the dialog adds one entry, in order, so tests can check both how often it
    // opened and with what.
    std::vector<dxFileDialog::Request> requests;

private:
    dxFileDialog::Handler m_Previous;
};

// Message boxes recorded, a question answered with m_Answer.
class MessageBoxAnswer
{
public:
    MessageBoxAnswer()
        : m_Previous(bxMessageBox::SetHandler(
              [this](const wxString& text, const wxString& caption, long style, wxWindow* parent)
              {
                  shown.push_back({text, caption, style, parent});
                  // Only a question (style with wxYES_NO) gets the test's answer; a plain message
                  // box is acknowledged with wxOK, whatever answer holds.
                  return style & wxYES_NO ? answer : wxOK;
              }))
    {
    }
    ~MessageBoxAnswer() { bxMessageBox::SetHandler(m_Previous); }
    MessageBoxAnswer(const MessageBoxAnswer&) = delete;
    MessageBoxAnswer& operator=(const MessageBoxAnswer&) = delete;

    // Defaults to wxYES, so a question about replacing a file is answered yes unless a case says
    // otherwise.
    int answer = wxYES;
    std::vector<MessageBoxRecorder::Shown> shown;

private:
    bxMessageBox::Handler m_Previous;
};

// Both pages on the content panel of a shown frame, as the wizard shows
// them, and a folder of their own for the files.
class SaveLoadPageTest : public ::testing::Test
{
protected:
    // m_Host is declared before the pages, so it exists before they are created on its parent;
    // m_Dialog and m_Boxes come later, but both handlers are still in place before any test body
    // runs.
    SaveLoadPageTest()
        : m_SavePage(new dxSavePanel(m_Host.GetParent())),
          m_LoadPage(new dxLoadPanel(m_Host.GetParent()))
    {
        // mkdtemp fills in the X's in place, hence the writable array; each test gets a new, empty
        // folder, so the files of one test never meet another's.
        char pattern[] = "/tmp/pilvo-pages-XXXXXX";
        m_Directory = ::mkdtemp(pattern);
    }

    // Removes the folder and everything the test wrote into it; the path is quoted for the shell.
    ~SaveLoadPageTest() override { std::system(("rm -rf '" + m_Directory + "'").c_str()); }

    std::string File(const std::string& name) const { return m_Directory + "/" + name; }

    // Shows the page and clicks its button with the mouse; returns what the
    // page wrote to standard output meanwhile.
    std::string ClickButtonOf(dxBasePanel* page)
    {
        m_Host.Show(page);
        // The button is looked up by the id 6000 that the first test checks on both pages; if it
        // is absent, or after a fatal failure, an empty string comes back and the caller's
        // comparison fails.
        auto* button = FindControl<wxButton>(page, 6000);
        if (!button || ::testing::Test::HasFatalFailure())
            return std::string();
        ::testing::internal::CaptureStdout();
        // Standard output is captured only around the click, so the returned text holds just what
        // the click handler printed, such as "Save\n".
        Click(button);
        return ::testing::internal::GetCapturedStdout();
    }

    // Values away from the defaults, so that loading or not shows.
    static void SetSample(dxPilvo& pilvo)
    {
        pilvo.m_Name.SetValue("Stage Left");
        pilvo.m_IPAddress.SetValue("192.168.1.10");
        pilvo.m_LEDAddress.SetValue(42);
        pilvo.m_Port2Mode.SetValue(true);
        pilvo.m_Port2UniverseType.SetValue(dxUNIVERSE_SACN);
        pilvo.m_Port2UniverseID.SetValue(7);
    }

    PageTestHost m_Host;
    dxSavePanel* m_SavePage;
    dxLoadPanel* m_LoadPage;
    std::string m_Directory;
    // Both handlers stay installed for the whole test, so no real dialog or message box opens
    // while the pages are clicked.
    FileDialogAnswer m_Dialog;
    MessageBoxAnswer m_Boxes;
};

TEST_F(SaveLoadPageTest, PagesAreBuiltHiddenWithTheirQuestionButtonAndPicture)
{
    const struct
    {
        dxBasePanel* page;
        const char* className;
        const char* question;
        const char* button;
    } cases[] = {
        {m_SavePage, "dxSavePanel", "Save my Pilvo's configuration?", "Save to file"},
        {m_LoadPage, "dxLoadPanel", "Load my Pilvo's configuration?", "Load from file"},
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(c.page->IsShown()) << c.className;
        const wxClassInfo* info = wxClassInfo::FindClass(c.className);
        ASSERT_NE(info, nullptr) << c.className;
        EXPECT_TRUE(c.page->IsKindOf(info));
        EXPECT_EQ(wxString(info->GetBaseClassName1()), "dxBasePanel");
        // The class is registered for run-time type checks only, so asking wx to create one by
        // name gives null.
        EXPECT_EQ(wxCreateDynamicObject(c.className), nullptr) << "no creation function";

        const PageChildren children = ChildrenOf(c.page);
        // The question, and the status line, empty until the button is used.
        EXPECT_EQ(children.texts, (std::vector<wxString>{c.question, ""}));
        ASSERT_NE(children.button, nullptr) << c.className;
        EXPECT_EQ(children.button->GetId(), 6000);
        EXPECT_EQ(children.button->GetLabel(), c.button);
        ASSERT_NE(children.picture, nullptr) << c.className;
        // The picture takes its room at once and is decoded when the page
        // is first shown, which keeps the wizard's start-up short.
        EXPECT_EQ(children.picture->GetMinSize(), wxSize(200, 198));
        EXPECT_FALSE(children.picture->GetBitmap().IsOk()) << "not decoded while hidden";
        // Showing the page for the first time decodes the picture, to the size it already held
        // room for.
        m_Host.Show(c.page);
        EXPECT_EQ(children.picture->GetBitmap().GetSize(), wxSize(200, 198));
    }
}

TEST_F(SaveLoadPageTest, SaveButtonAsksForAFileAndWritesTheDocumentWithTheSuffix)
{
    SetSample(*g_Pilvo);
    m_Dialog.answer = File("settings");

    EXPECT_EQ(ClickButtonOf(m_SavePage), "Save\n");

    ASSERT_EQ(m_Dialog.requests.size(), 1u);
    ExpectRequest(m_Dialog.requests[0],
                  {m_SavePage, "Save my Pilvo's configuration", "", "Pilvo.plv",
                   "Pilvo Configuration Files(*.plv)|*.plv", wxFD_SAVE | wxFD_OVERWRITE_PROMPT});
    // The user chose "settings", so the page wrote settings.plv, holding exactly the text that
    // dxPilvoConfig::ToText makes of g_Pilvo.
    EXPECT_EQ(ReadWhole(File("settings.plv")), dxPilvoConfig::ToText(*g_Pilvo));
    EXPECT_TRUE(m_Boxes.shown.empty());
    wxString status = m_SavePage->GetStatusText()->GetLabelText();
    status.Replace("\n", " "); // the line is wrapped to the page
    EXPECT_EQ(status, "Saved my Pilvo's configuration to " + File("settings.plv"))
        << "the page says what was saved and where";
}

// A bare name is saved in the working folder, and the page names the full
// path, so the user can find the file.
TEST_F(SaveLoadPageTest, SavingToABareNameWritesInTheWorkingFolderAndSaysWhere)
{
    SetSample(*g_Pilvo);
    const wxString before = wxGetCwd();
    // The working folder becomes the test's own folder, so the bare name "stage" lands there.
    ASSERT_TRUE(wxSetWorkingDirectory(m_Directory));
    m_Dialog.answer = "stage";

    ClickButtonOf(m_SavePage);
    // It is restored straight after the click, so later tests keep the working folder they started
    // with.
    wxSetWorkingDirectory(before);

    EXPECT_EQ(ReadWhole(File("stage.plv")), dxPilvoConfig::ToText(*g_Pilvo));
    wxString status = m_SavePage->GetStatusText()->GetLabelText();
    status.Replace("\n", " ");
    // Though the user typed only "stage", the status gives the full path of the folder the file
    // was written in.
    EXPECT_EQ(status, "Saved my Pilvo's configuration to " + File("stage.plv"));
}

TEST_F(SaveLoadPageTest, SaveAppendsTheSuffixUnlessTheNameEndsInItExactly)
{
    const struct
    {
        const char* typed;
        const char* written;
    } cases[] = {
        {"settings", "settings.plv"},
        {"settings.plv", "settings.plv"},
        {"settings.PLV", "settings.PLV.plv"},
    };
    for (const auto& c : cases)
    {
        // SaveFile is called directly, without the dialog; the suffix check is case-sensitive, so
        // "settings.PLV" gains a second ".plv" while "settings.plv" stays as it is.
        EXPECT_TRUE(m_SavePage->SaveFile(File(c.typed))) << c.typed;
        EXPECT_EQ(ReadWhole(File(c.written)), dxPilvoConfig::ToText(*g_Pilvo)) << c.typed;
    }
}

TEST_F(SaveLoadPageTest, CancelledSaveDialogWritesNothing)
{
    // An empty answer is a cancel: the page still prints "Save" and opens the dialog once, but
    // shows no box.
    m_Dialog.answer = "";
    EXPECT_EQ(ClickButtonOf(m_SavePage), "Save\n");
    EXPECT_EQ(m_Dialog.requests.size(), 1u);
    EXPECT_TRUE(m_Boxes.shown.empty());
}

TEST_F(SaveLoadPageTest, AsksBeforeTheSuffixLeadsToAnExistingFile)
{
    const std::string existing = File("settings.plv");
    const struct
    {
        const char* typed;
        int answer;
        bool asked;
        bool replaced;
    } cases[] = {
        {"settings", wxNO, true, false},
        {"settings", wxYES, true, true},
        // The dialog itself asked about the name as typed.
        {"settings.plv", wxNO, false, true},
    };
    // Every case starts from the same existing file; the page asks only when it added the suffix
    // itself, and the file is replaced only on yes or when nothing was asked.
    for (const auto& c : cases)
    {
        // Rewritten each time, because a previous case may have replaced it.
        WriteWhole(existing, "saved before");
        m_Boxes.shown.clear();
        m_Boxes.answer = c.answer;
        m_Dialog.answer = File(c.typed);

        ClickButtonOf(m_SavePage);

        ASSERT_EQ(m_Boxes.shown.size(), c.asked ? 1u : 0u) << c.typed;
        if (c.asked)
        {
            EXPECT_EQ(m_Boxes.shown[0].text, "A file named \"" + existing +
                                                 "\" already exists. Do you want to replace it?");
            EXPECT_EQ(m_Boxes.shown[0].caption, "Save my Pilvo's configuration");
            EXPECT_TRUE(m_Boxes.shown[0].style & wxYES_NO);
            // No is the default button, so accepting the default keeps the existing file.
            EXPECT_TRUE(m_Boxes.shown[0].style & wxNO_DEFAULT);
        }
        EXPECT_EQ(ReadWhole(existing),
                  c.replaced ? dxPilvoConfig::ToText(*g_Pilvo) : std::string("saved before"))
            << c.typed << " answered " << c.answer;
    }
}

TEST_F(SaveLoadPageTest, FailedSaveIsReportedWithThePath)
{
    // The folder "missing" does not exist, so the write fails after the suffix was added; the
    // message quotes that full path and the system's reason.
    m_Dialog.answer = File("missing/settings");

    ClickButtonOf(m_SavePage);

    ASSERT_EQ(m_Boxes.shown.size(), 1u);
    EXPECT_EQ(m_Boxes.shown[0].text, "My Pilvo's configuration could not be saved to \"" +
                                         File("missing/settings.plv") +
                                         "\": No such file or directory.");
    EXPECT_EQ(m_Boxes.shown[0].caption, "Error");
    EXPECT_TRUE(m_Boxes.shown[0].style & wxOK);
}

TEST_F(SaveLoadPageTest, LoadButtonAsksForAFileAndLoadsItIntoTheDeviceObject)
{
    dxPilvo saved;
    SetSample(saved);
    wxString reason;
    // The file is written by dxPilvoConfig from a separate object, so only the load can bring
    // these values into g_Pilvo.
    ASSERT_TRUE(dxPilvoConfig::SaveFile(saved, File("stage.plv"), reason)) << reason;
    m_Dialog.answer = File("stage.plv");

    EXPECT_EQ(ClickButtonOf(m_LoadPage), "Load\n");

    ASSERT_EQ(m_Dialog.requests.size(), 1u);
    ExpectRequest(m_Dialog.requests[0],
                  {m_LoadPage, "Load my Pilvo's configuration", "", "",
                   "Pilvo Configuration Files(*.plv)|*.plv", wxFD_OPEN | wxFD_FILE_MUST_EXIST});
    EXPECT_EQ(g_Pilvo->m_Name.GetValue(), "Stage Left");
    EXPECT_EQ(g_Pilvo->m_LEDAddress.GetValue(), 42u);
    EXPECT_EQ(g_Pilvo->m_Port2UniverseType.GetValue(), dxUNIVERSE_SACN);
    EXPECT_EQ(dxPilvoConfig::ToText(*g_Pilvo), dxPilvoConfig::ToText(saved));
    EXPECT_TRUE(m_Boxes.shown.empty());
    wxString status = m_LoadPage->GetStatusText()->GetLabelText();
    status.Replace("\n", " "); // the line is wrapped to the page
    EXPECT_EQ(status, "Loaded my Pilvo's configuration from " + File("stage.plv"));
}

TEST_F(SaveLoadPageTest, RejectedFilesLeaveTheDeviceObjectAndOnlyAWrongVersionIsReported)
{
    const std::string pilvo = "<Pilvo><Generic Name=\"Loaded\"/></Pilvo>";
    const struct
    {
        const char* name;
        std::string contents; // empty: no file
        bool wrongVersion;
    } cases[] = {
        {"missing.plv", "", false},
        {"garbage.plv", "not a configuration", false},
        {"truncated.plv", "<PilvoConfig version=\"1.0\"><Pilvo><Gen", false},
        {"other.plv", "<Other version=\"1.0\">" + pilvo + "</Other>", false},
        {"version2.plv", "<PilvoConfig version=\"2.0\">" + pilvo + "</PilvoConfig>", true},
        {"noversion.plv", "<PilvoConfig>" + pilvo + "</PilvoConfig>", true},
    };
    // The sample values are set first, so that any load, even a partial one, would show in the
    // text compared after each case.
    SetSample(*g_Pilvo);
    const std::string before = dxPilvoConfig::ToText(*g_Pilvo);
    for (const auto& c : cases)
    {
        // With empty contents no file is written, so the load meets a missing file.
        if (!c.contents.empty())
            WriteWhole(File(c.name), c.contents);
        m_Boxes.shown.clear();
        m_Dialog.answer = File(c.name);

        ClickButtonOf(m_LoadPage);

        EXPECT_EQ(dxPilvoConfig::ToText(*g_Pilvo), before) << c.name;
        wxString status = m_LoadPage->GetStatusText()->GetLabelText();
        status.Replace("\n", " ");
        EXPECT_TRUE(status.StartsWith("Nothing was loaded")) << c.name << ": " << status;
        EXPECT_TRUE(status.Contains(File(c.name))) << c.name << ": " << status;
        // Only the two files with the right root but a version other than 1.0, or none at all,
        // raise a box; the others are reported in the status line alone.
        ASSERT_EQ(m_Boxes.shown.size(), c.wrongVersion ? 1u : 0u) << c.name;
        if (c.wrongVersion)
        {
            EXPECT_EQ(m_Boxes.shown[0].text, "Wrong file version");
            EXPECT_EQ(m_Boxes.shown[0].caption, "Error");
            EXPECT_EQ(m_Boxes.shown[0].style, wxOK | wxCENTRE);
            EXPECT_EQ(m_Boxes.shown[0].parent, nullptr);
        }
    }
}

TEST_F(SaveLoadPageTest, CancelledLoadDialogChangesNothing)
{
    SetSample(*g_Pilvo);
    const std::string before = dxPilvoConfig::ToText(*g_Pilvo);
    // An empty answer is a cancel: the page still prints "Load" and opens the dialog once, but
    // leaves g_Pilvo as it was and shows no box.
    m_Dialog.answer = "";

    EXPECT_EQ(ClickButtonOf(m_LoadPage), "Load\n");

    EXPECT_EQ(m_Dialog.requests.size(), 1u);
    EXPECT_EQ(dxPilvoConfig::ToText(*g_Pilvo), before);
    EXPECT_TRUE(m_Boxes.shown.empty());
}

TEST_F(SaveLoadPageTest, LoadingWhileConnectedChangesThePropertiesButNotTheDevice)
{
    // The node starts with a record of dxDeviceSettings::SIZE zero bytes, and its sent list holds
    // each message that reaches it.
    const auto node = m_Host.Connect(std::vector<unsigned char>(dxDeviceSettings::SIZE, 0));
    ASSERT_EQ(g_Pilvo->m_Connected, 1);
    dxPilvo saved;
    SetSample(saved);
    wxString reason;
    ASSERT_TRUE(dxPilvoConfig::SaveFile(saved, File("stage.plv"), reason)) << reason;

    EXPECT_TRUE(m_LoadPage->LoadFile(File("stage.plv")));

    EXPECT_EQ(g_Pilvo->m_Name.GetValue(), "Stage Left");
    // Loading sets the properties only; no record reaches the node until SaveSettings is called.
    EXPECT_TRUE(node->sent.empty()) << "nothing is written before Program and Exit";
    EXPECT_EQ(g_Pilvo->m_Connected, 1);
    // SaveSettings returns 1 here and sends one record, which now carries the loaded name.
    ASSERT_EQ(g_Pilvo->SaveSettings(), 1);
    ASSERT_EQ(node->sent.size(), 1u);
    // The record is read from one byte into the message; Name sits at record offset 18, so bytes
    // 19 to 28 hold the ten letters of "Stage Left".
    EXPECT_EQ(std::string(node->sent[0].begin() + 1 + 18, node->sent[0].begin() + 1 + 28),
              "Stage Left");
}
} // namespace
