// The port page built for real on a shown frame's content panel, edited as a
// person edits it: keys, pastes and arrow presses go through the X server
// (wxUIActionSimulator under Xvfb) into the real combo boxes and spin
// controls. After every step the property, the fields and the summary must
// tell the same universe.
#include "PageTestHost.h"
#include "dxImages.h"
#include "dxPortPanel.h"
#include "dxUniverse.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <ostream>
#include <utility>
#include <vector>

namespace
{
// The three properties of one port of g_Pilvo.
struct PortProperties
{
    bxBoolProperty* mode;
    bxEnumProperty* type;
    bxUIntProperty* id;
};

PortProperties PortOf(int port)
{
    if (port == 0)
        return {&g_Pilvo->m_Port1Mode, &g_Pilvo->m_Port1UniverseType, &g_Pilvo->m_Port1UniverseID};
    return {&g_Pilvo->m_Port2Mode, &g_Pilvo->m_Port2UniverseType, &g_Pilvo->m_Port2UniverseID};
}

// Everything the page tells about the universe: the properties behind it and
// what a person reads on it.
struct PortView
{
    int type;
    unsigned int id;
    wxString label;    // "ID" or "Sub-Net"
    wxString idField;  // text of the first number field
    bool netShown;     // the "Net" row
    wxString netField; // its text, empty while the row is hidden
    wxString summary;
    bool refused = false; // a field shows a text the page refused

    bool operator==(const PortView& other) const
    {
        return type == other.type && id == other.id && label == other.label &&
               idField == other.idField && netShown == other.netShown &&
               netField == other.netField && summary == other.summary && refused == other.refused;
    }
};

void PrintTo(const PortView& view, std::ostream* out)
{
    *out << "{type " << view.type << ", id " << view.id << ", label \"" << view.label
         << "\", ID field \"" << view.idField << "\", Net row "
         << (view.netShown ? "\"" + view.netField + "\"" : wxString("hidden")) << ", summary \""
         << view.summary << "\"" << (view.refused ? ", refused" : "") << "}";
}

// A page of type sACN or Shownet: one field showing the whole ID.
PortView Whole(int type, unsigned int id, const wxString& summary)
{
    return {type, id, "ID", wxString::Format("%u", id), false, "", summary};
}

// An Art-Net page: the Sub-Net and Net fields as given.
PortView ArtNet(unsigned int id, const wxString& subNet, const wxString& net,
                const wxString& summary)
{
    return {dxUNIVERSE_ARTNET, id, "Sub-Net", subNet, true, net, summary};
}

std::vector<wxString> Items(const wxComboBox* combo)
{
    std::vector<wxString> items;
    for (unsigned int i = 0; i < combo->GetCount(); ++i)
        items.push_back(combo->GetString(i));
    return items;
}

// The same page showing other field texts, for a field that shows no number.
PortView WithFields(PortView view, const wxString& idField, const wxString& netField)
{
    view.idField = idField;
    view.netField = netField;
    return view;
}

// The same page with a field showing a text it refused: the property and
// the summary keep the ID taken before.
PortView Refused(PortView view, const wxString& idField, const wxString& netField)
{
    view = WithFields(view, idField, netField);
    view.refused = true;
    return view;
}

// A page of type `type` storing `id` whose number field `field` is edited
// with each of `texts` in turn, from the stored ID each time; after each the
// page tells `expected`.
struct FieldEdit
{
    int type;
    unsigned int id;
    int field;
    std::vector<const char*> texts;
    PortView expected;
};

// One row of a table of edits, written as a call so that each row stays on
// two lines.
FieldEdit Edits(int type, unsigned int id, int field, std::vector<const char*> texts,
                const PortView& expected)
{
    return {type, id, field, std::move(texts), expected};
}
} // namespace

class PortPanelTest : public ::testing::Test
{
protected:
    // Builds the page of port 0 or 1 as the wizard's frame does.
    dxPortPanel* MakePage(int port = 0)
    {
        const PortProperties properties = PortOf(port);
        return new dxPortPanel(m_Host.GetParent(), port, properties.mode, properties.type,
                               properties.id, port == 0 ? PilvoPort1_xpm : PilvoPort2_xpm);
    }

    // Shows the page as the frame does (UpdatePanel, then shown in the
    // content panel) and returns once it is on the screen.
    dxPortPanel* ShowPage(int port = 0)
    {
        dxPortPanel* page = MakePage(port);
        m_Host.Show(page);
        return page;
    }

    // Stores a port's values as a loaded file or the device would, then lets
    // the page refill itself as the frame does before showing it.
    static void Store(dxPortPanel* page, int type, unsigned int id, bool input = false,
                      int port = 0)
    {
        const PortProperties properties = PortOf(port);
        properties.mode->SetValue(input);
        properties.type->SetValue(type);
        properties.id->SetValue(id);
        page->UpdatePanel();
    }

    static wxSpinCtrl* Field(dxPortPanel* page, int id)
    {
        return FindControl<wxSpinCtrl>(page, id);
    }
    static wxComboBox* Combo(dxPortPanel* page, int id)
    {
        return FindControl<wxComboBox>(page, id);
    }

    static PortView Observe(dxPortPanel* page, int port = 0)
    {
        const PortProperties properties = PortOf(port);
        wxSpinCtrl* net = Field(page, dxPortPanel::ID_PORT_NET);
        return {properties.type->GetValue(),
                properties.id->GetValue(),
                page->GetIDLabel()->GetLabel(),
                Field(page, dxPortPanel::ID_PORT_ID)->GetTextValue(),
                net->IsShown(),
                net->IsShown() ? net->GetTextValue() : wxString(),
                page->GetReportText()->GetLabel(),
                !page->GetInvalidEntry().empty()};
    }

    // Moves the focus on with Tab; the field commits its text. A field that
    // shows the stored ID again before the commit sends no event, so the
    // focus leaving it is the signal.
    static void Leave(wxSpinCtrl* field)
    {
        wxUIActionSimulator().Char(WXK_TAB);
        ASSERT_TRUE(RunLoopUntil([field] { return wxWindow::FindFocus() != field; }));
    }

    // A change of text the toolkit would not let through (it keeps letters
    // and spaces out of a spin field) or that the keyboard cannot make
    // without moving the focus: the field shows what it can of the text,
    // then reports the text as its change.
    static void SendText(wxSpinCtrl* field, const wxString& text)
    {
        field->SetValue(text);
        wxCommandEvent event(wxEVT_TEXT, field->GetId());
        event.SetEventObject(field);
        event.SetString(text);
        field->ProcessWindowEvent(event);
    }

    // On the shown page of port 1, stores each edit's universe, edits the
    // field with one of its texts the way `how` names, and compares what the
    // page then tells; once for every text.
    template <typename Edit>
    void ExpectEdits(const std::vector<FieldEdit>& edits, const char* how, Edit edit)
    {
        dxPortPanel* page = ShowPage();
        for (const FieldEdit& e : edits)
            for (const char* text : e.texts)
            {
                SCOPED_TRACE(testing::Message()
                             << "type " << e.type << ", " << how << " \"" << text << "\"");
                Store(page, e.type, e.id);
                edit(Field(page, e.field), text);
                EXPECT_EQ(Observe(page), e.expected);
            }
    }

    PageTestHost m_Host;
};

TEST_F(PortPanelTest, IsBuiltHiddenWithTheControlsOfAPort)
{
    dxPortPanel* page = MakePage();

    EXPECT_FALSE(page->IsShown());
    EXPECT_TRUE(page->IsKindOf(wxClassInfo::FindClass("dxBasePanel")));
    EXPECT_STREQ(page->GetClassInfo()->GetClassName(), L"dxPortPanel");
    EXPECT_EQ(wxCreateDynamicObject("dxPortPanel"), nullptr) << "no creation function";

    wxComboBox* mode = Combo(page, dxPortPanel::ID_PORT_MODE);
    wxComboBox* type = Combo(page, dxPortPanel::ID_PORT_TYPE);
    ASSERT_NE(mode, nullptr);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(Items(mode), (std::vector<wxString>{"Output", "Input"}));
    EXPECT_EQ(Items(type), (std::vector<wxString>{"Art-Net", "sACN", "Shownet"}));
    EXPECT_TRUE(mode->HasFlag(wxCB_READONLY));
    EXPECT_TRUE(type->HasFlag(wxCB_READONLY));
    ASSERT_NE(Field(page, dxPortPanel::ID_PORT_ID), nullptr);
    ASSERT_NE(Field(page, dxPortPanel::ID_PORT_NET), nullptr);
    EXPECT_EQ(Field(page, dxPortPanel::ID_PORT_NET)->GetMin(), 0);
    EXPECT_EQ(Field(page, dxPortPanel::ID_PORT_NET)->GetMax(), 15);

    // The device object's defaults: an Art-Net output of ID 0.
    EXPECT_EQ(mode->GetSelection(), 0);
    EXPECT_EQ(type->GetSelection(), dxUNIVERSE_ARTNET);
    EXPECT_EQ(Observe(page), ArtNet(0, "0", "0", "Output Art-Net Universe 1 (0-0)"));
}

// Assistive technology names a control by the label created before it (the
// first number field is "Sub-Net" in Art-Net mode), and a person must read
// each label whole.
TEST_F(PortPanelTest, EachControlFollowsItsLabelWhichShowsWhole)
{
    dxPortPanel* page = ShowPage();
    const std::vector<std::pair<wxString, int>> rows = {{"Mode", dxPortPanel::ID_PORT_MODE},
                                                        {"Type", dxPortPanel::ID_PORT_TYPE},
                                                        {"Sub-Net", dxPortPanel::ID_PORT_ID},
                                                        {"Net", dxPortPanel::ID_PORT_NET}};
    for (const auto& [text, id] : rows)
    {
        SCOPED_TRACE(text);
        const wxWindow* control = page->FindWindow(id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(LabelBefore(control), text);
        EXPECT_TRUE(LabelBeforeShowsWhole(control));
    }
}

TEST_F(PortPanelTest, EachPortShowsItsTitleAndPictureAndEditsOnlyItsOwnProperties)
{
    const struct
    {
        int port;
        const char* title;
        const char** picture;
        const char** otherPicture;
    } ports[] = {
        {0, "Port 1 Settings", PilvoPort1_xpm, PilvoPort2_xpm},
        {1, "Port 2 Settings", PilvoPort2_xpm, PilvoPort1_xpm},
    };
    for (const auto& port : ports)
    {
        SCOPED_TRACE(port.title);
        dxPortPanel* page = ShowPage(port.port);

        const PageChildren children = ChildrenOf(page);
        ASSERT_FALSE(children.texts.empty());
        EXPECT_EQ(children.texts.front(), port.title);
        ASSERT_NE(children.picture, nullptr);
        const wxImage shown = children.picture->GetBitmap().ConvertToImage();
        ASSERT_EQ(shown.GetSize(), wxSize(200, 125));
        EXPECT_TRUE(SamePixels(shown, port.picture));
        EXPECT_FALSE(SamePixels(shown, port.otherPicture));

        ChooseItem(Combo(page, dxPortPanel::ID_PORT_TYPE), dxUNIVERSE_SACN);
        TypeInto(Field(page, dxPortPanel::ID_PORT_ID), "42");
        ChooseItem(Combo(page, dxPortPanel::ID_PORT_MODE), 1);
        EXPECT_EQ(Observe(page, port.port), Whole(dxUNIVERSE_SACN, 42, "Input sACN Universe 42"));
        EXPECT_TRUE(PortOf(port.port).mode->GetValue());

        const PortProperties other = PortOf(1 - port.port);
        EXPECT_FALSE(other.mode->GetValue());
        EXPECT_EQ(other.type->GetValue(), dxUNIVERSE_ARTNET);
        EXPECT_EQ(other.id->GetValue(), 0u);

        // Back to the defaults for the other port's turn.
        Store(page, dxUNIVERSE_ARTNET, 0, false, port.port);
        page->Hide();
    }
}

TEST_F(PortPanelTest, RefillingBringsAStoredIDIntoItsTypesRangeAndShowsIt)
{
    const struct
    {
        int type;
        unsigned int stored;
        bool input;
        PortView expected;
    } cases[] = {
        {dxUNIVERSE_ARTNET, 0x12, false,
         ArtNet(0x12, "1", "2", "Output Art-Net Universe 19 (1-2)")},
        {dxUNIVERSE_ARTNET, 0, true, ArtNet(0, "0", "0", "Input Art-Net Universe 1 (0-0)")},
        {dxUNIVERSE_ARTNET, 255, false,
         ArtNet(255, "15", "15", "Output Art-Net Universe 256 (F-F)")},
        {dxUNIVERSE_ARTNET, 256, false, ArtNet(0, "0", "0", "Output Art-Net Universe 1 (0-0)")},
        {dxUNIVERSE_ARTNET, 300, false, ArtNet(0, "0", "0", "Output Art-Net Universe 1 (0-0)")},
        {dxUNIVERSE_SACN, 0, false, Whole(dxUNIVERSE_SACN, 1, "Output sACN Universe 1")},
        {dxUNIVERSE_SACN, 1, false, Whole(dxUNIVERSE_SACN, 1, "Output sACN Universe 1")},
        {dxUNIVERSE_SACN, 7, true, Whole(dxUNIVERSE_SACN, 7, "Input sACN Universe 7")},
        {dxUNIVERSE_SACN, 63999, false,
         Whole(dxUNIVERSE_SACN, 63999, "Output sACN Universe 63999")},
        // Beyond the universes of E1.31, up to what the record could carry.
        {dxUNIVERSE_SACN, 64000, false, Whole(dxUNIVERSE_SACN, 1, "Output sACN Universe 1")},
        {dxUNIVERSE_SACN, 64767, false, Whole(dxUNIVERSE_SACN, 1, "Output sACN Universe 1")},
        {dxUNIVERSE_SACN, 64999, false, Whole(dxUNIVERSE_SACN, 1, "Output sACN Universe 1")},
        {dxUNIVERSE_SACN, 4294967295u, false, Whole(dxUNIVERSE_SACN, 1, "Output sACN Universe 1")},
        {dxUNIVERSE_SHOWNET, 0, false,
         Whole(dxUNIVERSE_SHOWNET, 0, "Output Strand Shownet Universe 0")},
        {dxUNIVERSE_SHOWNET, 127, true,
         Whole(dxUNIVERSE_SHOWNET, 127, "Input Strand Shownet Universe 127")},
        {dxUNIVERSE_SHOWNET, 128, false,
         Whole(dxUNIVERSE_SHOWNET, 0, "Output Strand Shownet Universe 0")},
    };
    dxPortPanel* page = ShowPage();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", stored " << c.stored);
        Store(page, c.type, c.stored, c.input);

        EXPECT_EQ(Observe(page), c.expected);
        EXPECT_EQ(Combo(page, dxPortPanel::ID_PORT_TYPE)->GetSelection(), c.type);
        EXPECT_EQ(Combo(page, dxPortPanel::ID_PORT_MODE)->GetSelection(), c.input ? 1 : 0);
        wxSpinCtrl* field = Field(page, dxPortPanel::ID_PORT_ID);
        if (c.type == dxUNIVERSE_ARTNET)
            EXPECT_EQ(field->GetMax(), 15) << "the Sub-Net field";
        else
            EXPECT_EQ(field->GetMax(), static_cast<int>(dxUniverse::GetMaxID(c.type)));
        EXPECT_EQ(field->GetMin(), c.type == dxUNIVERSE_SACN ? 1 : 0);
    }
}

TEST_F(PortPanelTest, ChoosingATypeKeepsTheIDOnlyWhereItFitsTheNewType)
{
    const struct
    {
        int from;
        unsigned int id;
        int to;
        PortView expected;
    } cases[] = {
        {dxUNIVERSE_SACN, 1000, dxUNIVERSE_ARTNET,
         ArtNet(0, "0", "0", "Output Art-Net Universe 1 (0-0)")},
        {dxUNIVERSE_SACN, 200, dxUNIVERSE_ARTNET,
         ArtNet(200, "12", "8", "Output Art-Net Universe 201 (C-8)")},
        {dxUNIVERSE_ARTNET, 0, dxUNIVERSE_SACN,
         Whole(dxUNIVERSE_SACN, 1, "Output sACN Universe 1")},
        {dxUNIVERSE_ARTNET, 0x23, dxUNIVERSE_SHOWNET,
         Whole(dxUNIVERSE_SHOWNET, 35, "Output Strand Shownet Universe 35")},
        {dxUNIVERSE_SACN, 100, dxUNIVERSE_SHOWNET,
         Whole(dxUNIVERSE_SHOWNET, 100, "Output Strand Shownet Universe 100")},
        {dxUNIVERSE_SACN, 200, dxUNIVERSE_SHOWNET,
         Whole(dxUNIVERSE_SHOWNET, 0, "Output Strand Shownet Universe 0")},
        {dxUNIVERSE_SHOWNET, 127, dxUNIVERSE_SACN,
         Whole(dxUNIVERSE_SACN, 127, "Output sACN Universe 127")},
    };
    dxPortPanel* page = ShowPage();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.from << " ID " << c.id << " to " << c.to);
        Store(page, c.from, c.id);
        ChooseItem(Combo(page, dxPortPanel::ID_PORT_TYPE), c.to);
        EXPECT_EQ(Observe(page), c.expected);
    }
}

TEST_F(PortPanelTest, ChoosingAModeSetsThePropertyAndTheSummarysFirstWord)
{
    dxPortPanel* page = ShowPage();
    Store(page, dxUNIVERSE_SACN, 7);
    wxComboBox* mode = Combo(page, dxPortPanel::ID_PORT_MODE);

    ChooseItem(mode, 1);
    EXPECT_TRUE(g_Pilvo->m_Port1Mode.GetValue());
    EXPECT_EQ(Observe(page), Whole(dxUNIVERSE_SACN, 7, "Input sACN Universe 7"));

    ChooseItem(mode, 0);
    EXPECT_FALSE(g_Pilvo->m_Port1Mode.GetValue());
    EXPECT_EQ(Observe(page), Whole(dxUNIVERSE_SACN, 7, "Output sACN Universe 7"));
}

// A pasted text arrives as one change: stored when it names an ID of the
// type's range, else the field shows the stored ID again.
TEST_F(PortPanelTest, APastedNumberIsStoredOnlyWithinTheTypesRange)
{
    const std::vector<FieldEdit> pastes = {
        Edits(dxUNIVERSE_SHOWNET, 5, dxPortPanel::ID_PORT_ID, {"127"},
              Whole(dxUNIVERSE_SHOWNET, 127, "Output Strand Shownet Universe 127")),
        Edits(dxUNIVERSE_SHOWNET, 5, dxPortPanel::ID_PORT_ID, {"0"},
              Whole(dxUNIVERSE_SHOWNET, 0, "Output Strand Shownet Universe 0")),
        Edits(dxUNIVERSE_SACN, 5, dxPortPanel::ID_PORT_ID, {"1"},
              Whole(dxUNIVERSE_SACN, 1, "Output sACN Universe 1")),
        Edits(dxUNIVERSE_SACN, 5, dxPortPanel::ID_PORT_ID, {"63999"},
              Whole(dxUNIVERSE_SACN, 63999, "Output sACN Universe 63999")),
        Edits(dxUNIVERSE_ARTNET, 0x12, dxPortPanel::ID_PORT_ID, {"15"},
              ArtNet(0xF2, "15", "2", "Output Art-Net Universe 243 (F-2)")),
        Edits(dxUNIVERSE_ARTNET, 0x12, dxPortPanel::ID_PORT_ID, {"0"},
              ArtNet(0x02, "0", "2", "Output Art-Net Universe 3 (0-2)")),
        Edits(dxUNIVERSE_ARTNET, 0x12, dxPortPanel::ID_PORT_NET, {"15"},
              ArtNet(0x1F, "1", "15", "Output Art-Net Universe 32 (1-F)")),
    };
    ExpectEdits(pastes, "pasted", PasteInto<wxSpinCtrl>);
}

// A number outside the type's range stays in the field, marked as refused,
// while the property and the summary keep the stored ID; it is never cut to
// fit or replaced behind the user's back.
TEST_F(PortPanelTest, APastedNumberOutsideTheRangeIsShownRefused)
{
    const struct
    {
        int type;
        unsigned int id;
        int field;
        std::vector<const char*> texts;
        PortView stored;
    } cases[] = {
        {dxUNIVERSE_SHOWNET,
         5,
         dxPortPanel::ID_PORT_ID,
         {"128", "200", "-1"},
         Whole(dxUNIVERSE_SHOWNET, 5, "Output Strand Shownet Universe 5")},
        {dxUNIVERSE_SACN,
         5,
         dxPortPanel::ID_PORT_ID,
         {"0", "64000", "64767", "64999", "-5", "4294967301"},
         Whole(dxUNIVERSE_SACN, 5, "Output sACN Universe 5")},
        {dxUNIVERSE_ARTNET,
         0x12,
         dxPortPanel::ID_PORT_ID,
         {"16", "255", "-1"},
         ArtNet(0x12, "1", "2", "Output Art-Net Universe 19 (1-2)")},
        {dxUNIVERSE_ARTNET,
         0x12,
         dxPortPanel::ID_PORT_NET,
         {"16", "256"},
         ArtNet(0x12, "1", "2", "Output Art-Net Universe 19 (1-2)")},
    };
    dxPortPanel* page = ShowPage();
    for (const auto& c : cases)
        for (const char* text : c.texts)
        {
            SCOPED_TRACE(testing::Message() << "type " << c.type << ", pasted \"" << text << "\"");
            Store(page, c.type, c.id);
            PasteInto(Field(page, c.field), text);
            const bool idField = c.field == dxPortPanel::ID_PORT_ID;
            EXPECT_EQ(Observe(page), Refused(c.stored, idField ? wxString(text) : c.stored.idField,
                                             idField ? c.stored.netField : wxString(text)));
            EXPECT_TRUE(page->GetHintText()->GetLabel().Contains(text));
            EXPECT_TRUE(page->GetInvalidEntry().StartsWith("Port 1: "));
        }
}

// Each key changes the text, and each text counts at once: a number typed
// past the end of the range stays in the field, refused, and the property
// keeps the last value that was within it.
TEST_F(PortPanelTest, TypingCountsEveryKeystroke)
{
    const std::vector<FieldEdit> typings = {
        Edits(dxUNIVERSE_SHOWNET, 5, dxPortPanel::ID_PORT_ID, {"127"},
              Whole(dxUNIVERSE_SHOWNET, 127, "Output Strand Shownet Universe 127")),
        Edits(
            dxUNIVERSE_SHOWNET, 5, dxPortPanel::ID_PORT_ID, {"128"},
            Refused(Whole(dxUNIVERSE_SHOWNET, 12, "Output Strand Shownet Universe 12"), "128", "")),
        Edits(dxUNIVERSE_SACN, 5, dxPortPanel::ID_PORT_ID, {"63999"},
              Whole(dxUNIVERSE_SACN, 63999, "Output sACN Universe 63999")),
        Edits(dxUNIVERSE_SACN, 5, dxPortPanel::ID_PORT_ID, {"64000"},
              Refused(Whole(dxUNIVERSE_SACN, 6400, "Output sACN Universe 6400"), "64000", "")),
        // Leading zeros are digits: "05" typed after a "0" is 5.
        Edits(dxUNIVERSE_SACN, 9, dxPortPanel::ID_PORT_ID, {"05"},
              Whole(dxUNIVERSE_SACN, 5, "Output sACN Universe 5")),
        // "0" and "-3" hold no ID of sACN: refused, the ID stays 5.
        Edits(dxUNIVERSE_SACN, 5, dxPortPanel::ID_PORT_ID, {"0"},
              Refused(Whole(dxUNIVERSE_SACN, 5, "Output sACN Universe 5"), "0", "")),
        Edits(dxUNIVERSE_SACN, 5, dxPortPanel::ID_PORT_ID, {"-3"},
              Refused(Whole(dxUNIVERSE_SACN, 5, "Output sACN Universe 5"), "-3", "")),
        Edits(dxUNIVERSE_ARTNET, 0x34, dxPortPanel::ID_PORT_ID, {"16"},
              Refused(ArtNet(0x14, "1", "4", "Output Art-Net Universe 21 (1-4)"), "16", "4")),
    };
    ExpectEdits(typings, "typed", TypeInto<wxSpinCtrl>);
}

// Leaving a field that shows a refused number puts the stored ID back in
// it, not the toolkit's nearest value; the hint still says what was refused.
TEST_F(PortPanelTest, LeavingARefusedNumberShowsTheStoredIDWithTheHint)
{
    dxPortPanel* page = ShowPage();
    wxSpinCtrl* id = Field(page, dxPortPanel::ID_PORT_ID);
    Store(page, dxUNIVERSE_SACN, 5);
    TypeInto(id, "64000");
    Leave(id);

    EXPECT_EQ(Observe(page), Whole(dxUNIVERSE_SACN, 6400, "Output sACN Universe 6400"));
    EXPECT_TRUE(page->GetHintText()->GetLabel().Contains("64000"));
    EXPECT_TRUE(page->GetHintText()->GetLabel().Contains("1 to 63999"));
}

// The toolkit keeps letters out of a spin field, but the page judges every
// text change it is told of, whatever brought it.
TEST_F(PortPanelTest, ATextThatIsNoPlainNumberIsRefusedAndTheIDKept)
{
    const char* const texts[] = {"abc", "12x", " 7", "+7", "7 ", "1e3"};
    dxPortPanel* page = ShowPage();
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        Store(page, dxUNIVERSE_SACN, 5);
        SendText(Field(page, dxPortPanel::ID_PORT_ID), text);
        EXPECT_EQ(Observe(page), Refused(Whole(dxUNIVERSE_SACN, 5, "Output sACN Universe 5"),
                                         Field(page, dxPortPanel::ID_PORT_ID)->GetTextValue(), ""));

        Store(page, dxUNIVERSE_ARTNET, 0x34);
        SendText(Field(page, dxPortPanel::ID_PORT_NET), text);
        EXPECT_EQ(Observe(page),
                  Refused(ArtNet(0x34, "3", "4", "Output Art-Net Universe 53 (3-4)"), "3",
                          Field(page, dxPortPanel::ID_PORT_NET)->GetTextValue()));
    }
    // Leading zeros are digits.
    Store(page, dxUNIVERSE_SACN, 5);
    SendText(Field(page, dxPortPanel::ID_PORT_ID), "007");
    EXPECT_EQ(Observe(page), Whole(dxUNIVERSE_SACN, 7, "Output sACN Universe 7"));
}

// Typing over a selection empties the field first, so an empty field (or a
// lone sign) is not refused: it leaves the ID alone, and when the field is
// left it shows the stored ID again, never the toolkit's lowest value.
TEST_F(PortPanelTest, AnEmptiedFieldKeepsTheIDWhenTheFieldIsLeft)
{
    dxPortPanel* page = ShowPage();
    wxSpinCtrl* id = Field(page, dxPortPanel::ID_PORT_ID);
    Store(page, dxUNIVERSE_SACN, 500);

    TypeInto(id, "");
    const PortView kept = Whole(dxUNIVERSE_SACN, 500, "Output sACN Universe 500");
    EXPECT_EQ(Observe(page), WithFields(kept, "", ""));
    TypeInto(id, "-");
    EXPECT_EQ(Observe(page), WithFields(kept, "-", ""));
    Leave(id);
    EXPECT_EQ(Observe(page), kept);

    Store(page, dxUNIVERSE_ARTNET, 0x34);
    TypeInto(id, "");
    EXPECT_EQ(Observe(page),
              WithFields(ArtNet(0x34, "3", "4", "Output Art-Net Universe 53 (3-4)"), "", "4"));
    // Meanwhile the other field changes: the empty one counts with the ID's
    // Sub-Net.
    SendText(Field(page, dxPortPanel::ID_PORT_NET), "7");
    EXPECT_EQ(Observe(page),
              WithFields(ArtNet(0x37, "3", "7", "Output Art-Net Universe 56 (3-7)"), "", "7"));
    Leave(id);
    EXPECT_EQ(Observe(page), ArtNet(0x37, "3", "7", "Output Art-Net Universe 56 (3-7)"));
}

// The Sub-Net and Net fields are two halves of one ID: a field the user has
// not touched counts with the number it shows, not as 0.
TEST_F(PortPanelTest, InArtNetModeEachFieldChangesItsOwnHalfOfTheID)
{
    dxPortPanel* page = ShowPage();
    wxSpinCtrl* subNet = Field(page, dxPortPanel::ID_PORT_ID);
    wxSpinCtrl* net = Field(page, dxPortPanel::ID_PORT_NET);
    Store(page, dxUNIVERSE_ARTNET, 0x14);

    TypeInto(subNet, "3");
    EXPECT_EQ(Observe(page), ArtNet(0x34, "3", "4", "Output Art-Net Universe 53 (3-4)"));

    Focus(net);
    PressKey(net, WXK_UP);
    EXPECT_EQ(Observe(page), ArtNet(0x35, "3", "5", "Output Art-Net Universe 54 (3-5)"));

    Focus(subNet);
    PressKey(subNet, WXK_DOWN);
    EXPECT_EQ(Observe(page), ArtNet(0x25, "2", "5", "Output Art-Net Universe 38 (2-5)"));

    TypeInto(net, "12");
    EXPECT_EQ(Observe(page), ArtNet(0x2C, "2", "12", "Output Art-Net Universe 45 (2-C)"));
}

// An arrow at the end of the range does nothing; the next arrow the other
// way shows that the value stayed at the end.
TEST_F(PortPanelTest, ArrowsStopAtTheEndsOfTheTypesRange)
{
    const struct
    {
        int type;
        unsigned int below;
        unsigned int end;
        int key;
    } cases[] = {
        {dxUNIVERSE_SACN, 63998, 63999, WXK_UP},
        {dxUNIVERSE_SACN, 2, 1, WXK_DOWN},
        {dxUNIVERSE_SHOWNET, 126, 127, WXK_UP},
        {dxUNIVERSE_SHOWNET, 1, 0, WXK_DOWN},
    };
    dxPortPanel* page = ShowPage();
    wxSpinCtrl* id = Field(page, dxPortPanel::ID_PORT_ID);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " towards " << c.end);
        const int back = c.key == WXK_UP ? WXK_DOWN : WXK_UP;
        Store(page, c.type, c.below);
        Focus(id);
        PressKey(id, c.key);
        EXPECT_EQ(Observe(page).id, c.end);
        wxUIActionSimulator().Char(c.key);
        PressKey(id, back);
        EXPECT_EQ(Observe(page).id, c.below);
        EXPECT_EQ(id->GetTextValue(), wxString::Format("%u", c.below));
    }
}

TEST_F(PortPanelTest, AValueThatIsNoUniverseTypeLeavesThePageAsItWas)
{
    dxPortPanel* page = ShowPage();
    Store(page, dxUNIVERSE_SACN, 300);
    const PortView before = Observe(page);
    wxSpinCtrl* id = Field(page, dxPortPanel::ID_PORT_ID);

    // No SetValue can store it; a value that reached the member all the same
    // must not be taken for one of the three types.
    g_Pilvo->m_Port1UniverseType.m_Value = 7;
    page->UpdatePanel();

    PortView after = Observe(page);
    after.type = dxUNIVERSE_SACN;
    EXPECT_EQ(after, before);
    EXPECT_EQ(Combo(page, dxPortPanel::ID_PORT_TYPE)->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(id->GetMin(), 1);
    EXPECT_EQ(id->GetMax(), 63999);
}

// The page offers exactly the universes the record can carry to the device.
TEST_F(PortPanelTest, TheHighestIDThePageAcceptsReachesTheDeviceUnchanged)
{
    dxDeviceSettings settings;
    settings.Port1.Direction = dxDevicePortSettings::DIRECTION_OUTPUT;
    settings.Port1.DirectionCopy = dxDevicePortSettings::DIRECTION_OUTPUT;
    settings.Port1.Universe = *dxUniverse::Encode(dxUNIVERSE_SACN, 5);
    auto device = m_Host.Connect(EncodedRecord(settings));
    ASSERT_EQ(g_Pilvo->m_Connected, 1);

    dxPortPanel* page = ShowPage();
    EXPECT_EQ(Observe(page), Whole(dxUNIVERSE_SACN, 5, "Output sACN Universe 5"));
    wxSpinCtrl* id = Field(page, dxPortPanel::ID_PORT_ID);
    PasteInto(id, "63999");
    PasteInto(id, "64000");
    EXPECT_EQ(Observe(page),
              Refused(Whole(dxUNIVERSE_SACN, 63999, "Output sACN Universe 63999"), "64000", ""));

    ASSERT_EQ(g_Pilvo->SaveSettings(), 1);
    ASSERT_FALSE(device->sent.empty());
    dxDeviceSettings written;
    written.Decode(device->sent.back().data() + 1);
    EXPECT_EQ(written.Port1.Universe, 0x300 + 63999) << "sACN's band, ID 63999";
    int type = -1;
    unsigned int universe = 0;
    ASSERT_TRUE(dxUniverse::Decode(written.Port1.Universe, type, universe));
    EXPECT_EQ(type, dxUNIVERSE_SACN);
    EXPECT_EQ(universe, 63999u);
}
