// The save and load pages, built for real in a shown frame, clicked with the
// mouse, with the file dialog and the message boxes answered for the user.
#include "MessageBoxRecorder.h"
#include "SimulatedHidPlatform.h"
#include "dxFileDialog.h"
#include "dxLoadPanel.h"
#include "dxPilvo.h"
#include "dxPilvoConfig.h"
#include "dxSavePanel.h"
#include "dxUniverse.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteWhole(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs the event loop until done() holds or about two seconds passed.
bool RunLoopUntil(const std::function<bool()>& done)
{
    if (done())
        return true;
    wxEventLoop loop;
    wxTimer timer;
    int ticks = 400;
    timer.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   if (done() || --ticks <= 0)
                       loop.Exit();
               });
    timer.Start(5);
    loop.Run();
    return done();
}

// What the file dialog was opened with; it answers with m_Answer (empty:
// the user cancelled).
class FileDialogAnswer
{
public:
    FileDialogAnswer()
        : m_Previous(dxFileDialog::SetHandler(
              [this](const dxFileDialog::Request& request)
              {
                  requests.push_back(request);
                  return answer;
              }))
    {
    }
    ~FileDialogAnswer() { dxFileDialog::SetHandler(m_Previous); }
    FileDialogAnswer(const FileDialogAnswer&) = delete;
    FileDialogAnswer& operator=(const FileDialogAnswer&) = delete;

    wxString answer;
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
                  return style & wxYES_NO ? answer : wxOK;
              }))
    {
    }
    ~MessageBoxAnswer() { bxMessageBox::SetHandler(m_Previous); }
    MessageBoxAnswer(const MessageBoxAnswer&) = delete;
    MessageBoxAnswer& operator=(const MessageBoxAnswer&) = delete;

    int answer = wxYES;
    std::vector<MessageBoxRecorder::Shown> shown;

private:
    bxMessageBox::Handler m_Previous;
};

// g_Pilvo over a simulated HID platform, and both pages in a shown frame at
// the screen's corner, as the wizard shows them.
class SaveLoadPageTest : public ::testing::Test
{
protected:
    SaveLoadPageTest()
    {
        auto platform = std::make_unique<SimulatedHidPlatform>();
        m_Platform = platform.get();
        m_PreviousPlatform = bxHidPlatform::Install(std::move(platform));
        g_Pilvo = new dxPilvo();

        m_Frame = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxSize(600, 390));
        m_Parent = new wxPanel(m_Frame);
        m_Parent->SetSizer(new wxBoxSizer(wxHORIZONTAL));
        m_SavePage = new dxSavePanel(m_Parent);
        m_LoadPage = new dxLoadPanel(m_Parent);
        m_Frame->Show();

        char pattern[] = "/tmp/pilvo-pages-XXXXXX";
        m_Directory = ::mkdtemp(pattern);
    }

    ~SaveLoadPageTest() override
    {
        std::system(("rm -rf '" + m_Directory + "'").c_str());
        delete m_Frame;
        delete g_Pilvo;
        g_Pilvo = nullptr;
        bxHidPlatform::Install(std::move(m_PreviousPlatform));
    }

    std::string File(const std::string& name) const { return m_Directory + "/" + name; }

    void ShowPage(dxBasePanel* page)
    {
        for (dxBasePanel* other :
             {static_cast<dxBasePanel*>(m_SavePage), static_cast<dxBasePanel*>(m_LoadPage)})
            other->Hide();
        m_Parent->GetSizer()->Clear();
        page->UpdatePanel();
        page->Show();
        m_Parent->GetSizer()->Add(page, 1, wxEXPAND);
        m_Parent->Layout();
        ASSERT_TRUE(RunLoopUntil([page] { return page->IsShownOnScreen(); }));
    }

    // Shows the page and clicks its button with the mouse; returns what the
    // page wrote to standard output meanwhile.
    std::string ClickButtonOf(dxBasePanel* page)
    {
        ShowPage(page);
        auto* button = dynamic_cast<wxButton*>(page->FindWindow(6000));
        EXPECT_NE(button, nullptr);
        if (!button || ::testing::Test::HasFatalFailure())
            return std::string();
        int clicks = 0;
        auto count = [&clicks](wxCommandEvent& event)
        {
            ++clicks;
            event.Skip();
        };
        button->Bind(wxEVT_BUTTON, count);
        ::testing::internal::CaptureStdout();
        wxUIActionSimulator mouse;
        const wxRect area = button->GetScreenRect();
        mouse.MouseMove(area.GetLeft() + area.GetWidth() / 2, area.GetTop() + area.GetHeight() / 2);
        mouse.MouseClick();
        const bool clicked = RunLoopUntil([&clicks] { return clicks > 0; });
        const std::string output = ::testing::internal::GetCapturedStdout();
        button->Unbind(wxEVT_BUTTON, count);
        EXPECT_TRUE(clicked) << "the click did not reach " << button->GetLabel();
        return output;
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

    SimulatedHidPlatform* m_Platform = nullptr;
    wxFrame* m_Frame = nullptr;
    wxPanel* m_Parent = nullptr;
    dxSavePanel* m_SavePage = nullptr;
    dxLoadPanel* m_LoadPage = nullptr;
    std::string m_Directory;
    FileDialogAnswer m_Dialog;
    MessageBoxAnswer m_Boxes;

private:
    std::unique_ptr<bxHidPlatform> m_PreviousPlatform;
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
        EXPECT_EQ(wxCreateDynamicObject(c.className), nullptr) << "no creation function";

        std::vector<wxString> texts;
        wxButton* button = nullptr;
        wxStaticBitmap* picture = nullptr;
        for (wxWindow* child : c.page->GetChildren())
        {
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                texts.push_back(text->GetLabel());
            if (auto* found = dynamic_cast<wxButton*>(child))
                button = found;
            if (auto* found = dynamic_cast<wxStaticBitmap*>(child))
                picture = found;
        }
        EXPECT_EQ(texts, std::vector<wxString>{c.question});
        ASSERT_NE(button, nullptr) << c.className;
        EXPECT_EQ(button->GetId(), 6000);
        EXPECT_EQ(button->GetLabel(), c.button);
        ASSERT_NE(picture, nullptr) << c.className;
        EXPECT_EQ(picture->GetBitmap().GetSize(), wxSize(200, 198));
    }
}

TEST_F(SaveLoadPageTest, SaveButtonAsksForAFileAndWritesTheDocumentWithTheSuffix)
{
    SetSample(*g_Pilvo);
    m_Dialog.answer = File("settings");

    EXPECT_EQ(ClickButtonOf(m_SavePage), "Save\n");

    ASSERT_EQ(m_Dialog.requests.size(), 1u);
    const dxFileDialog::Request& request = m_Dialog.requests[0];
    EXPECT_EQ(request.parent, m_SavePage);
    EXPECT_EQ(request.message, "Save my Pilvo's configuration");
    EXPECT_EQ(request.defaultDir, "");
    EXPECT_EQ(request.defaultFile, "Pilvo.plv");
    EXPECT_EQ(request.wildcard, "Pilvo Configuration Files(*.plv)|*.plv");
    EXPECT_EQ(request.style, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(ReadWhole(File("settings.plv")), dxPilvoConfig::ToText(*g_Pilvo));
    EXPECT_TRUE(m_Boxes.shown.empty());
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
        EXPECT_TRUE(m_SavePage->SaveFile(File(c.typed))) << c.typed;
        EXPECT_EQ(ReadWhole(File(c.written)), dxPilvoConfig::ToText(*g_Pilvo)) << c.typed;
    }
}

TEST_F(SaveLoadPageTest, CancelledSaveDialogWritesNothing)
{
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
    for (const auto& c : cases)
    {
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
            EXPECT_TRUE(m_Boxes.shown[0].style & wxNO_DEFAULT);
        }
        EXPECT_EQ(ReadWhole(existing),
                  c.replaced ? dxPilvoConfig::ToText(*g_Pilvo) : std::string("saved before"))
            << c.typed << " answered " << c.answer;
    }
}

TEST_F(SaveLoadPageTest, FailedSaveIsReportedWithThePath)
{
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
    ASSERT_TRUE(dxPilvoConfig::SaveFile(saved, File("stage.plv"), reason)) << reason;
    m_Dialog.answer = File("stage.plv");

    EXPECT_EQ(ClickButtonOf(m_LoadPage), "Load\n");

    ASSERT_EQ(m_Dialog.requests.size(), 1u);
    const dxFileDialog::Request& request = m_Dialog.requests[0];
    EXPECT_EQ(request.parent, m_LoadPage);
    EXPECT_EQ(request.message, "Load my Pilvo's configuration");
    EXPECT_EQ(request.defaultDir, "");
    EXPECT_EQ(request.defaultFile, "");
    EXPECT_EQ(request.wildcard, "Pilvo Configuration Files(*.plv)|*.plv");
    EXPECT_EQ(request.style, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    EXPECT_EQ(g_Pilvo->m_Name.GetValue(), "Stage Left");
    EXPECT_EQ(g_Pilvo->m_LEDAddress.GetValue(), 42u);
    EXPECT_EQ(g_Pilvo->m_Port2UniverseType.GetValue(), dxUNIVERSE_SACN);
    EXPECT_EQ(dxPilvoConfig::ToText(*g_Pilvo), dxPilvoConfig::ToText(saved));
    EXPECT_TRUE(m_Boxes.shown.empty());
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
    SetSample(*g_Pilvo);
    const std::string before = dxPilvoConfig::ToText(*g_Pilvo);
    for (const auto& c : cases)
    {
        if (!c.contents.empty())
            WriteWhole(File(c.name), c.contents);
        m_Boxes.shown.clear();
        m_Dialog.answer = File(c.name);

        ClickButtonOf(m_LoadPage);

        EXPECT_EQ(dxPilvoConfig::ToText(*g_Pilvo), before) << c.name;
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
    m_Dialog.answer = "";

    EXPECT_EQ(ClickButtonOf(m_LoadPage), "Load\n");

    EXPECT_EQ(m_Dialog.requests.size(), 1u);
    EXPECT_EQ(dxPilvoConfig::ToText(*g_Pilvo), before);
    EXPECT_TRUE(m_Boxes.shown.empty());
}

TEST_F(SaveLoadPageTest, LoadingWhileConnectedChangesThePropertiesButNotTheDevice)
{
    SimulatedHidNode device;
    device.featureReport.assign(dxDeviceSettings::SIZE, 0);
    g_Pilvo->OpenDevice();
    const auto node = m_Platform->Plug("/dev/hidraw0", device);
    g_Pilvo->OpenDevice();
    ASSERT_EQ(g_Pilvo->m_Connected, 1);
    dxPilvo saved;
    SetSample(saved);
    wxString reason;
    ASSERT_TRUE(dxPilvoConfig::SaveFile(saved, File("stage.plv"), reason)) << reason;

    EXPECT_TRUE(m_LoadPage->LoadFile(File("stage.plv")));

    EXPECT_EQ(g_Pilvo->m_Name.GetValue(), "Stage Left");
    EXPECT_TRUE(node->sent.empty()) << "nothing is written before Program and Exit";
    EXPECT_EQ(g_Pilvo->m_Connected, 1);
    ASSERT_EQ(g_Pilvo->SaveSettings(), 1);
    ASSERT_EQ(node->sent.size(), 1u);
    EXPECT_EQ(std::string(node->sent[0].begin() + 1 + 18, node->sent[0].begin() + 1 + 28),
              "Stage Left");
}
} // namespace
