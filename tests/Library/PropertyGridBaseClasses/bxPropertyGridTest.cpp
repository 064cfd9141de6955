// The grid binding's rules, with edits made through the toolkit's own path
// for a changed value (ChangePropertyValue sends wxEVT_PG_CHANGED as an edit
// does) on a real, shown grid whose timer runs. Input as a person gives it is
// in bxPropertyGridInputTest.cpp.
#include "GridTestHost.h"
#include "MessageBoxRecorder.h"
#include "bxUndoController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Fixture holding a shown grid host and an undo controller. Tests attach the controller by setting
// the grid's m_UndoController; without that, edits run with no undo. Rows are looked up by name:
// the category and property names are joined, as in "GeneralName", and a sub-item follows a dot.
class PropertyGridTest : public ::testing::Test
{
protected:
    bxPropertyGrid* Grid() const { return host.Grid(); }

    // An edit of the row, as the user's: the grid applies it to all objects.
    void Edit(const wxString& name, const wxVariant& value)
    {
        wxPGProperty* row = host.Row(name);
        // An ASSERT in a void helper returns only from Edit, not from the test. A missing row is
        // reported as a failure, but the calling test goes on.
        ASSERT_NE(row, nullptr) << name;
        Grid()->ChangePropertyValue(row, value);
    }

    // Declared before undo, so undo is destroyed first and host last.
    GridHost host;
    bxUndoController undo;
};

// One object, so every row shows that object's own value and no row shows the marker for differing
// values.
TEST_F(PropertyGridTest, OneObjectShowsARowPerPropertyWithItsValue)
{
    Fixture spot;
    host.Show(&spot);
    ASSERT_NE(host.Row("GeneralName"), nullptr);
    EXPECT_EQ(host.Row("GeneralName")->GetValueAsString(0), "Spot");
    EXPECT_EQ(host.Row("GeneralAddress")->GetValue().GetLong(), 1);
    EXPECT_EQ(host.Row("GeneralPosition.Y")->GetValueAsString(0), "0");
    EXPECT_TRUE(host.Row("General")->IsCategory());
}

// Rows without the password flag carry no password attribute at all (IsNull), not a false one.
TEST_F(PropertyGridTest, FlagsDisableHideAndMaskRows)
{
    Fixture spot;
    host.Show(&spot);
    EXPECT_FALSE(host.Row("SetupSerial")->IsEnabled());
    EXPECT_TRUE(host.Row("GeneralName")->IsEnabled());
    EXPECT_FALSE(host.Row("SetupNote")->IsVisible());
    EXPECT_TRUE(host.Row("SetupSecret")->GetAttribute(wxPG_STRING_PASSWORD).GetBool());
    EXPECT_TRUE(host.Row("GeneralName")->GetAttribute(wxPG_STRING_PASSWORD).IsNull());
}

// The two fixtures differ in name, colour and the second position item only. X keeps a value,
// while Y and the parent Position row show the marker.
TEST_F(PropertyGridTest, DifferingValuesShowTheMarkerAndEqualOnesTheValue)
{
    Fixture spot(nullptr, "Spot"), wash(nullptr, "Wash");
    wash.m_Colour.SetValue(wxColour(255, 255, 255, 128));
    wash.m_Position.SetValue(3, 1);
    host.Show(&spot, &wash);
    EXPECT_TRUE(host.Row("GeneralName")->IsValueUnspecified());
    EXPECT_FALSE(host.Row("GeneralAddress")->IsValueUnspecified());
    EXPECT_EQ(host.Row("GeneralAddress")->GetValue().GetLong(), 1);
    EXPECT_TRUE(host.Row("GeneralColour")->IsValueUnspecified());
    EXPECT_FALSE(host.Row("GeneralPosition.X")->IsValueUnspecified());
    EXPECT_TRUE(host.Row("GeneralPosition.Y")->IsValueUnspecified());
    EXPECT_TRUE(host.Row("GeneralPosition")->IsValueUnspecified());
}

// other lists Extra before the General category and Address before Name. Rows still merge by name,
// Extra (absent from spot) and Enabled (absent from other) get no row.
TEST_F(PropertyGridTest, PropertiesListedInAnotherOrderMergeByName)
{
    Fixture spot;
    bxObjectWithProperties other;
    bxUIntProperty extra(&other, "Extra", wxPG_LABEL, 0, 0);
    bxCategoryProperty general(&other, "General");
    bxUIntProperty address(&other, "Address", wxPG_LABEL, 0, 1);
    bxStringProperty name(&other, "Name", wxPG_LABEL, 0, "Other");
    for (bxProperty* property : std::vector<bxProperty*>{&extra, &general, &address, &name})
        other.AddProperty(property);
    host.Show(&spot, &other);
    ASSERT_NE(host.Row("GeneralName"), nullptr);
    EXPECT_TRUE(host.Row("GeneralName")->IsValueUnspecified());
    ASSERT_NE(host.Row("GeneralAddress"), nullptr);
    EXPECT_FALSE(host.Row("GeneralAddress")->IsValueUnspecified());
    EXPECT_EQ(host.Row("GeneralEnabled"), nullptr);

    // Raising only spot's address to 2 leaves other at 1, so after the refresh the merged row must
    // switch to the marker.
    spot.m_Address.SetValue(2);
    spot.Notify(bxEVT_OBJECT_CHANGED, nullptr, 0, "Address");
    // Waits until spot's m_ObjectChanged is cleared before the row is checked.
    ASSERT_TRUE(RunLoopUntil([&] { return !spot.m_ObjectChanged; }));
    EXPECT_TRUE(host.Row("GeneralAddress")->IsValueUnspecified());
}

// plain has only General/Name. Address, which plain lacks, gets no row, while the Setup category,
// which plain also lacks, stays as a hidden row.
TEST_F(PropertyGridTest, OnlyPropertiesCommonToAllGetRows)
{
    Fixture spot;
    bxObjectWithProperties plain;
    bxCategoryProperty general(&plain, "General");
    bxStringProperty name(&plain, "Name", wxPG_LABEL, 0, "Spot");
    plain.AddProperty(&general);
    plain.AddProperty(&name);
    host.Show(&spot, &plain);
    EXPECT_NE(host.Row("GeneralName"), nullptr);
    EXPECT_EQ(host.Row("GeneralAddress"), nullptr);
    ASSERT_NE(host.Row("Setup"), nullptr);
    EXPECT_FALSE(host.Row("Setup")->IsVisible()) << "a category is hidden, not removed";
}

// Three objects edited at once must give one undo list entry that holds three items, one per
// object.
TEST_F(PropertyGridTest, EditGoesToEveryObjectAsOneUndoStep)
{
    Fixture spot, wash, beam;
    Grid()->m_UndoController = &undo;
    host.Show(&spot, &wash, &beam);
    Edit("GeneralAddress", wxVariant(10L));
    for (Fixture* fixture : {&spot, &wash, &beam})
        EXPECT_EQ(fixture->m_Address.GetValue(), 10u);
    ASSERT_EQ(undo.m_UndoList->GetCount(), 1u);
    EXPECT_EQ(undo.m_UndoList->GetFirst()->GetData()->GetCount(), 3u);

    undo.Undo();
    for (Fixture* fixture : {&spot, &wash, &beam})
        EXPECT_EQ(fixture->m_Address.GetValue(), 1u);
    // Undo writes the objects at once, but the rows only follow at a rebuild, so the row is read
    // after waiting for it.
    ASSERT_TRUE(host.WaitForRebuild());
    EXPECT_EQ(host.Row("GeneralAddress")->GetValue().GetLong(), 1) << "the rows follow the undo";
    undo.Redo();
    EXPECT_EQ(wash.m_Address.GetValue(), 10u);
}

// The colour carries alpha 200, and the stored text shows it as an "Alpha: 200" suffix. After undo
// the text is the fixture default "(255,255,255)".
TEST_F(PropertyGridTest, ColourEditReachesEveryObjectAndTheRowKeepsIt)
{
    Fixture spot, wash;
    Grid()->m_UndoController = &undo;
    host.Show(&spot, &wash);
    wxVariant teal;
    teal << wxColour(0, 128, 128, 200);
    Edit("GeneralColour", teal);
    EXPECT_EQ(spot.m_Colour.GetValueString(nullptr), "(0,128,128)Alpha: 200");
    EXPECT_EQ(wash.m_Colour.GetValueString(nullptr), "(0,128,128)Alpha: 200");
    EXPECT_FALSE(host.Row("GeneralColour")->IsValueUnspecified());
    undo.Undo();
    EXPECT_EQ(wash.m_Colour.GetValueString(nullptr), "(255,255,255)");
}

// With m_UndoController left unset, the edit still reaches every object.
TEST_F(PropertyGridTest, WithoutAnUndoControllerEditsWorkAlike)
{
    Fixture spot, wash;
    host.Show(&spot, &wash);
    Edit("GeneralName", wxVariant("Front"));
    EXPECT_EQ(spot.m_Name.GetValue(), "Front");
    EXPECT_EQ(wash.m_Name.GetValue(), "Front");
}

// Records what the grid hands a property when it applies an edit.
class RecordingProperty : public bxStringProperty
{
public:
    // Captures m_ObjectIndex and the previous object's property at the moment the grid applies the
    // edit, then lets the base class store the value.
    bool UpdatePropertyValue(wxPGProperty* row, bxProperty* previous) override
    {
        m_Index = m_ObjectIndex;
        m_Previous = previous;
        return bxStringProperty::UpdatePropertyValue(row, previous);
    }
    // -1 means UpdatePropertyValue was never called; m_Previous stays null for the first object
    // edited.
    int m_Index = -1;
    bxProperty* m_Previous = nullptr;
};

// second has no Cue property. a gets index 0 and c gets index 1, not 2, so the index counts only
// objects that have the property. c's previous is a, the last property that received the edit.
TEST_F(PropertyGridTest, ObjectsLackingThePropertyAreSkippedInTheCount)
{
    bxObjectWithProperties first, second, third;
    RecordingProperty a, c;
    bxStringProperty other(&second, "Other", wxPG_LABEL, 0, "");
    a.Init(&first, "Cue", wxPG_LABEL, 0, "1");
    c.Init(&third, "Cue", wxPG_LABEL, 0, "1");
    first.AddProperty(&a);
    second.AddProperty(&other);
    third.AddProperty(&c);
    // The first object is shown and the other two are added afterwards one at a time, which merges
    // them into the existing rows.
    host.Show(&first);
    Grid()->AddToPropertyGrid(&second);
    Grid()->AddToPropertyGrid(&third);
    Edit("Cue", wxVariant("2"));
    EXPECT_EQ(a.m_Index, 0);
    EXPECT_EQ(c.m_Index, 1);
    EXPECT_EQ(a.m_Previous, nullptr);
    EXPECT_EQ(c.m_Previous, &a);
    EXPECT_EQ(c.GetValue(), "2");
}

// Address starts at 512 and the edit to 513 is stored as 1. The row shows 1 straight away, without
// waiting for a timer tick.
TEST_F(PropertyGridTest, ClampedValueIsWrittenBackAtOnce)
{
    Fixture spot;
    spot.m_Address.SetValue(512);
    host.Show(&spot);
    Edit("GeneralAddress", wxVariant(513L));
    EXPECT_EQ(spot.m_Address.GetValue(), 1u) << "wraps around past the maximum";
    EXPECT_EQ(host.Row("GeneralAddress")->GetValue().GetLong(), 1);
}

// "10/5" is start/step, applied by each object's index: 10+0*5=10, 10+1*5=15, 10+2*5=20. The
// values differ, so the row shows the marker. A plain "4" gives every object 4, so the Y row keeps
// a value.
TEST_F(PropertyGridTest, ValuesThatEndUpDifferentShowTheMarker)
{
    Fixture spot, wash, beam;
    host.Show(&spot, &wash, &beam);
    Edit("GeneralPosition.X", wxVariant("10/5"));
    EXPECT_EQ(spot.m_Position.GetValue(0), 10);
    EXPECT_EQ(wash.m_Position.GetValue(0), 15);
    EXPECT_EQ(beam.m_Position.GetValue(0), 20);
    EXPECT_TRUE(host.Row("GeneralPosition.X")->IsValueUnspecified());

    Edit("GeneralPosition.Y", wxVariant("4"));
    EXPECT_EQ(beam.m_Position.GetValue(1), 4);
    EXPECT_FALSE(host.Row("GeneralPosition.Y")->IsValueUnspecified());
}

// The SetupPatch edit asks once for all objects. The test checks the text, caption, style and the
// grid as parent.
TEST_F(PropertyGridTest, ConfirmationIsAskedOnceBeforeAnyObjectChanges)
{
    Fixture spot, wash;
    Grid()->m_UndoController = &undo;
    host.Show(&spot, &wash);
    std::vector<wxString> seen;
    // The recorder answers OK, and its callback captures both patches. The test expects both still
    // "A1", so nothing was written before the question was answered.
    MessageBoxRecorder answer(wxOK,
                              [&] {
                                  seen = {spot.m_Patch.GetValue(), wash.m_Patch.GetValue()};
                              });
    Edit("SetupPatch", wxVariant("B7"));

    ASSERT_EQ(answer.shown.size(), 1u);
    EXPECT_EQ(answer.shown[0].text, "Are you sure you want to change the Patch from 'A1' to 'B7'?");
    EXPECT_EQ(answer.shown[0].caption, "Warning");
    EXPECT_EQ(answer.shown[0].style, wxOK | wxCANCEL | wxICON_EXCLAMATION);
    EXPECT_EQ(answer.shown[0].parent, Grid());
    EXPECT_EQ(seen, (std::vector<wxString>{"A1", "A1"}));
    EXPECT_EQ(spot.m_Patch.GetValue(), "B7");
    EXPECT_EQ(wash.m_Patch.GetValue(), "B7");
    EXPECT_EQ(undo.m_UndoList->GetCount(), 1u);
}

// An earlier Name edit leaves one undo entry with two items. Cancelling the Patch edit must add no
// entry, write no object, call no change hook and put the row back to the stored "A1".
TEST_F(PropertyGridTest, CancelLeavesEveryObjectAndTheUndoListAsTheyWere)
{
    Fixture spot, wash;
    Grid()->m_UndoController = &undo;
    host.Show(&spot, &wash);
    Edit("GeneralName", wxVariant("Earlier"));
    {
        MessageBoxRecorder answer(wxCANCEL);
        Edit("SetupPatch", wxVariant("B7"));
        EXPECT_EQ(answer.shown.size(), 1u);
    }
    EXPECT_EQ(spot.m_Patch.GetValue(), "A1");
    EXPECT_EQ(wash.m_Patch.GetValue(), "A1");
    EXPECT_TRUE(spot.m_PropertyChanged.empty());
    ASSERT_EQ(undo.m_UndoList->GetCount(), 1u);
    EXPECT_EQ(undo.m_UndoList->GetFirst()->GetData()->GetCount(), 2u) << "the earlier edit";
    EXPECT_EQ(host.Row("SetupPatch")->GetValueAsString(0), "A1")
        << "the row shows the stored value";
}

// Only SetupPatch triggers the objects' change hook, once per object, with the row name. The Name
// edit afterwards adds nothing.
TEST_F(PropertyGridTest, NotifyChangeFlagCallsTheObjectsHook)
{
    Fixture spot, wash;
    host.Show(&spot, &wash);
    // Answers the Patch confirmation so the edit goes through.
    MessageBoxRecorder answer(wxOK);
    Edit("SetupPatch", wxVariant("C3"));
    EXPECT_EQ(spot.m_PropertyChanged, (std::vector<wxString>{"SetupPatch"}));
    EXPECT_EQ(wash.m_PropertyChanged, (std::vector<wxString>{"SetupPatch"}));
    Edit("GeneralName", wxVariant("x"));
    EXPECT_EQ(spot.m_PropertyChanged.size(), 1u);
}

// Hears the change announcements of an object.
class ChangeListener : public wxEvtHandler
{
public:
    // Registers itself as a reference of the object and records the client data and int of each
    // bxEVT_OBJECT_CHANGED event it receives. The destructor unregisters, so in the tests it is
    // declared after the object and destroyed before it.
    explicit ChangeListener(bxObjectWithReference* object) : m_Object(object)
    {
        object->AddReference(this);
        Bind(wxEventTypeTag<wxCommandEvent>(bxEVT_OBJECT_CHANGED),
             [this](wxCommandEvent& event)
             {
                 m_ClientData.push_back(event.GetClientData());
                 m_Ints.push_back(event.GetInt());
             });
    }
    ~ChangeListener() override { m_Object->RemoveReference(this); }

    bxObjectWithReference* m_Object;
    std::vector<void*> m_ClientData;
    std::vector<int> m_Ints;
};

// The event's int carries the edited property's m_Id (77 here), and its client data is the grid as
// sender.
TEST_F(PropertyGridTest, ChangeIsAnnouncedQueuedAndCausesNoRebuild)
{
    Fixture spot;
    spot.m_Name.m_Id = 77;
    host.Show(&spot);
    ChangeListener listener(&spot);
    Edit("GeneralName", wxVariant("Front"));
    EXPECT_TRUE(listener.m_Ints.empty()) << "queued, not sent during the edit";
    EXPECT_FALSE(spot.m_ObjectChanged);

    ASSERT_TRUE(RunLoopUntil([&] { return !listener.m_Ints.empty(); }));
    EXPECT_EQ(listener.m_ClientData, (std::vector<void*>{Grid()}));
    EXPECT_EQ(listener.m_Ints, (std::vector<int>{77}));
    // Waits two timer ticks so that a rebuild, had one been requested, would show in
    // m_RebuildNeeded.
    ASSERT_TRUE(host.WaitTicks(2));
    EXPECT_FALSE(Grid()->m_RebuildNeeded) << "the grid's own announcement came back";
}

// A change notified with a property name refreshes just that row at the next tick, without a full
// rebuild.
TEST_F(PropertyGridTest, ChangeMadeElsewhereRefreshesTheRowAtTheNextTick)
{
    Fixture spot, wash;
    host.Show(&spot, &wash);
    // Lets one tick pass first so the check below reflects only the notification and not the Show.
    ASSERT_TRUE(host.WaitTicks(1));
    spot.m_Address.SetValue(40);
    wash.m_Address.SetValue(40);
    spot.Notify(bxEVT_OBJECT_CHANGED, nullptr, 0, "Address");
    EXPECT_FALSE(Grid()->m_RebuildNeeded) << "a change with a text needs no rebuild";
    ASSERT_TRUE(RunLoopUntil([&] { return !spot.m_ObjectChanged; }));
    EXPECT_EQ(host.Row("GeneralAddress")->GetValue().GetLong(), 40);

    // Only wash moves to 41 while spot stays at 40, so the row turns to the marker.
    wash.m_Address.SetValue(41);
    wash.Notify(bxEVT_OBJECT_CHANGED, nullptr, 0, "Address");
    ASSERT_TRUE(RunLoopUntil([&] { return !wash.m_ObjectChanged; }));
    EXPECT_TRUE(host.Row("GeneralAddress")->IsValueUnspecified());

    // Changed again to differing values: the row keeps the marker instead of
    // showing the changed object's value.
    spot.m_Address.SetValue(50);
    spot.Notify(bxEVT_OBJECT_CHANGED, nullptr, 0, "Address");
    ASSERT_TRUE(RunLoopUntil([&] { return !spot.m_ObjectChanged; }));
    EXPECT_TRUE(host.Row("GeneralAddress")->IsValueUnspecified());
}

// Deleting wash drops it from m_ObjectList at once, but the row still shows the marker until the
// next rebuild shows spot's "Spot".
TEST_F(PropertyGridTest, DeletedObjectLeavesTheRowsAtTheNextTick)
{
    Fixture spot;
    auto wash = std::make_unique<Fixture>(nullptr, "Wash");
    host.Show(&spot, wash.get());
    EXPECT_TRUE(host.Row("GeneralName")->IsValueUnspecified());
    wash.reset();
    EXPECT_EQ(Grid()->m_ObjectList.GetCount(), 1u);
    ASSERT_TRUE(host.WaitForRebuild());
    EXPECT_EQ(host.Row("GeneralName")->GetValueAsString(0), "Spot");
}

// A fixture built with the grid enters it when selected, and the grid registers as its single
// reference. A second select adds no duplicate, and deselecting empties both lists.
TEST_F(PropertyGridTest, SelectingPutsTheObjectInItsGridAndDeselectingTakesItOut)
{
    Fixture spot(Grid());
    spot.Select(true, false, 0);
    EXPECT_EQ(Grid()->m_ObjectList.GetCount(), 1u);
    EXPECT_EQ(spot.GetReferences().GetCount(), 1u);
    spot.Select(true, false, 0);
    EXPECT_EQ(Grid()->m_ObjectList.GetCount(), 1u);
    spot.Select(false, false, 0);
    EXPECT_TRUE(Grid()->m_ObjectList.IsEmpty());
    EXPECT_TRUE(spot.GetReferences().IsEmpty());
}

// GetSelectedObjects appends after what the pool already holds (spot). The objects follow in the
// order they were shown, wash then beam, because spot was removed from the grid.
TEST_F(PropertyGridTest, SelectedObjectsAreAppendedInTheOrderShown)
{
    Fixture spot, wash, beam;
    host.Show(&wash, &spot, &beam);
    Grid()->RemoveFromPropertyGrid(&spot, true);
    bxObjectWithPropertiesPool pool;
    pool.Append(&spot);
    Grid()->GetSelectedObjects(&pool);
    EXPECT_EQ(std::vector<bxObjectWithProperties*>(pool.begin(), pool.end()),
              (std::vector<bxObjectWithProperties*>{&spot, &wash, &beam}));
    bxObjectList list;
    Grid()->GetSelectedObjects(&list);
    EXPECT_EQ(std::vector<bxObject*>(list.begin(), list.end()),
              (std::vector<bxObject*>{&wash, &beam}));
}

// UpdatePropertyList merges one more object into the rows already shown. Rows other lacks are
// removed, the whole Setup category included, unlike Show, which kept a missing category as a
// hidden row.
TEST_F(PropertyGridTest, MergingOneMoreObjectMarksAndRemovesRows)
{
    Fixture spot;
    host.Show(&spot);
    bxObjectWithProperties other;
    bxCategoryProperty general(&other, "General");
    bxStringProperty name(&other, "Name", wxPG_LABEL, 0, "Other");
    bxUIntProperty address(&other, "Address", wxPG_LABEL, 0, 1);
    bxMultiIntProperty position(&other, "Position", PositionLabels(), 0);
    // Changes only the second item, so X matches spot's and Y differs.
    position.SetValue(5, 1);
    for (bxProperty* property : std::vector<bxProperty*>{&general, &name, &address, &position})
        other.AddProperty(property);

    Grid()->UpdatePropertyList(&other);
    EXPECT_TRUE(host.Row("GeneralName")->IsValueUnspecified());
    EXPECT_FALSE(host.Row("GeneralAddress")->IsValueUnspecified());
    EXPECT_FALSE(host.Row("GeneralPosition.X")->IsValueUnspecified());
    EXPECT_TRUE(host.Row("GeneralPosition.Y")->IsValueUnspecified());
    EXPECT_EQ(host.Row("GeneralEnabled"), nullptr);
    EXPECT_EQ(host.Row("Setup"), nullptr);
    EXPECT_EQ(host.Row("SetupPatch"), nullptr);
}

// RemoveReference returns true only when the handler was in m_References. A second removal, or
// removing null, returns false.
TEST_F(PropertyGridTest, GridKeepsItsOwnHandlerList)
{
    wxEvtHandler handler;
    Grid()->AddReference(&handler);
    EXPECT_EQ(Grid()->m_References.GetCount(), 1u);
    EXPECT_TRUE(Grid()->RemoveReference(&handler));
    EXPECT_FALSE(Grid()->RemoveReference(&handler));
    EXPECT_FALSE(Grid()->RemoveReference(nullptr));
}

// The selection handler deletes the fixture during Select. The grid's object list must stay empty
// afterwards.
TEST_F(PropertyGridTest, ObjectDeletedByItsSelectionHandlerStaysOutOfTheGrid)
{
    auto* spot = new Fixture(Grid());
    wxEvtHandler handler;
    handler.Bind(wxEventTypeTag<wxCommandEvent>(bxEVT_OBJECT_SELECTED),
                 [&](wxCommandEvent&)
                 {
                     delete spot;
                     spot = nullptr;
                 });
    spot->AddReference(&handler);
    spot->Select(true, true, 0);
    EXPECT_EQ(spot, nullptr);
    EXPECT_TRUE(Grid()->m_ObjectList.IsEmpty());
}

// spot is registered with the grid but not shown, so both calls return false. Passing true still
// drops the registration, and passing false leaves m_RebuildNeeded untouched.
TEST_F(PropertyGridTest, RemovingRegistrationWorksForObjectsNotShown)
{
    Fixture spot;
    spot.AddReference(Grid());
    EXPECT_FALSE(Grid()->RemoveFromPropertyGrid(&spot, true));
    EXPECT_TRUE(spot.GetReferences().IsEmpty());
    Grid()->m_RebuildNeeded = false;
    EXPECT_FALSE(Grid()->RemoveFromPropertyGrid(&spot, false));
    EXPECT_FALSE(Grid()->m_RebuildNeeded);
}

// With m_OnlyWhenShown, the full rebuild asked for by a notification with -1 and empty text waits
// while the grid is hidden. The row keeps "Spot" until Show.
TEST_F(PropertyGridTest, OnlyWhenShownKeepsTheRebuildUntilTheGridIsShown)
{
    Fixture spot;
    Grid()->m_OnlyWhenShown = true;
    host.Show(&spot);
    Grid()->Hide();
    spot.m_Name.SetValue("Changed");
    spot.Notify(bxEVT_OBJECT_CHANGED, nullptr, -1, "");
    ASSERT_TRUE(host.WaitTicks(2));
    EXPECT_TRUE(Grid()->m_RebuildNeeded) << "the request waits";
    EXPECT_EQ(host.Row("GeneralName")->GetValueAsString(0), "Spot");
    Grid()->Show();
    ASSERT_TRUE(host.WaitForRebuild());
    EXPECT_EQ(host.Row("GeneralName")->GetValueAsString(0), "Changed");
}

// 80 rows are enough to scroll. Forcing m_RebuildNeeded must bring back the same view start after
// the rebuild.
TEST_F(PropertyGridTest, ScrollPositionSurvivesARebuild)
{
    std::vector<std::unique_ptr<Fixture>> fixtures;
    bxObjectWithProperties tall;
    std::vector<std::unique_ptr<bxStringProperty>> lines;
    for (int i = 0; i < 80; ++i)
    {
        lines.push_back(std::make_unique<bxStringProperty>(&tall, wxString::Format("Line %d", i),
                                                           wxPG_LABEL, 0, "x"));
        tall.AddProperty(lines.back().get());
    }
    host.Show(&tall);
    Grid()->Scroll(0, 20);
    const int before = Grid()->GetViewStart().y;
    ASSERT_GT(before, 0);
    Grid()->m_RebuildNeeded = true;
    ASSERT_TRUE(host.WaitForRebuild());
    EXPECT_EQ(Grid()->GetViewStart().y, before);
}

// A grid built without a parent starts with its refresh timer stopped and a rebuild pending.
// IsLive reports true until it is deleted and false after.
TEST_F(PropertyGridTest, DefaultConstructedGridNeverRefreshesByItself)
{
    auto* grid = new bxPropertyGrid();
    EXPECT_FALSE(grid->m_RefreshTimer.IsRunning());
    EXPECT_TRUE(grid->m_RebuildNeeded);
    EXPECT_TRUE(bxPropertyGrid::IsLive(grid));
    delete grid;
    EXPECT_FALSE(bxPropertyGrid::IsLive(grid));
}

// wash is deleted while the question is open. The remaining two objects get the value, and the
// undo entry holds only their two items.
TEST_F(PropertyGridTest, ObjectsDeletedWhileTheQuestionIsOpenAreSkipped)
{
    Fixture spot;
    auto* wash = new Fixture;
    Fixture beam;
    Grid()->m_UndoController = &undo;
    host.Show(&spot, wash, &beam);
    MessageBoxRecorder answer(wxOK, [&] { delete wash; });
    Edit("SetupPatch", wxVariant("D4"));
    EXPECT_EQ(spot.m_Patch.GetValue(), "D4");
    EXPECT_EQ(beam.m_Patch.GetValue(), "D4");
    EXPECT_EQ(undo.m_UndoList->GetFirst()->GetData()->GetCount(), 2u);
}

// spot's hook deletes wash and then spot itself during the edit. beam is still written.
TEST_F(PropertyGridTest, ObjectsDeletedByAChangeHookAreSkipped)
{
    auto* spot = new Fixture;
    auto* wash = new Fixture;
    Fixture beam;
    Grid()->m_UndoController = &undo;
    host.Show(spot, wash, &beam);
    spot->m_OnPropertyChanged = [&](const wxString&)
    {
        delete wash; // the next object
        delete spot; // itself
    };
    MessageBoxRecorder answer(wxOK);
    Edit("SetupPatch", wxVariant("E5"));
    EXPECT_EQ(beam.m_Patch.GetValue(), "E5");
    // beam gets index 1, so the count covers only objects actually reached: spot 0, then wash
    // skipped.
    EXPECT_EQ(beam.m_Patch.m_ObjectIndex, 1);
    // Only beam's item remains in the undo entry, so undo restores just beam.
    EXPECT_EQ(undo.m_UndoList->GetFirst()->GetData()->GetCount(), 1u);
    undo.Undo();
    EXPECT_EQ(beam.m_Patch.GetValue(), "A1");
}

// The grid is destroyed while the objects live. Every object, shown, kept after ClearPropertyGrid,
// added later or selected, must lose its reference to the grid, and later selections must not
// reach the grid.
TEST(PropertyGridLifetime, GridDestroyedFirstUnregistersAndIsNeverCalledAgain)
{
    Fixture spot, wash, beam;
    auto host = std::make_unique<GridHost>();
    bxPropertyGrid* grid = host->Grid();
    Fixture selected(grid);
    host->Show(&spot, &wash);
    grid->ClearPropertyGrid(); // keeps the registrations
    grid->AddToPropertyGrid(&beam);
    selected.Select(true, false, 0);
    // Destroys the host and its grid before the fixtures.
    host.reset();

    EXPECT_FALSE(bxPropertyGrid::IsLive(grid));
    for (Fixture* fixture : {&spot, &wash, &beam, &selected})
        EXPECT_TRUE(fixture->GetReferences().IsEmpty());
    // Selecting again must not reach the destroyed grid (the sanitizer
    // build reports any use of it).
    selected.Select(false, true, 0);
    selected.Select(true, true, 0);
    EXPECT_TRUE(selected.m_Selected);
}
} // namespace
