/*
 * Exercises bxObjectWithProperties through PortObject, a device-like object whose constructor
 * registers a category and then its properties, so every test starts from the same eleven entries.
 * The tests check how AddProperty builds each name from the current category and the label. They
 * also check how lookups, removal and the list builders read that list, and how CopyFrom moves
 * values between objects by matching names. The notification fixture registers a NotificationLog
 * with AddReference, and each test then checks what Select, Notify and NotifyPending deliver to it
 * and when the change record is set.
 */
#include "UniverseTypes.h"
#include "bxBoolProperty.h"
#include "bxCategoryProperty.h"
#include "bxEnumProperty.h"
#include "bxFloatProperty.h"
#include "bxObjectWithProperties.h"
#include "bxStringProperty.h"
#include "bxUIntProperty.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/listctrl.h>

#include <memory>
#include <vector>

namespace
{
// A small device-like object: a generic group and two port groups whose
// properties share labels.
class PortObject : public bxObjectWithProperties
{
public:
    // The order of the AddProperty calls matters: each category sets the category that the
    // properties after it are named under, so "Port 1" followed by "Mode" gives "Port_1Mode".
    PortObject()
    {
        AddProperty(m_Generic.Init(this, "Generic"));
        AddProperty(m_Name.Init(this, "Name", wxPG_LABEL, bxPROPERTY_COLUMN, "My Pilvo"));
        // CopyFromAppliesTheTargetsLimits relies on this limit: a copied name is cut to 16
        // characters.
        m_Name.SetMaxStringLength(16);
        AddProperty(m_Level.Init(this, "Level", wxPG_LABEL, 0, 1.234f));
        AddProperty(m_Port1.Init(this, "Port 1"));
        AddProperty(m_Port1Mode.Init(this, "Mode", wxPG_LABEL, 0, false));
        // Only the name and port 1's universe id carry bxPROPERTY_COLUMN, which is why
        // GetPropertiesWithColumn returns exactly those two.
        AddProperty(m_Port1Id.Init(this, "Universe ID", wxPG_LABEL, bxPROPERTY_COLUMN, 0));
        AddProperty(m_Port1Type.Init(this, "Universe Type", m_Types, wxPG_LABEL, 0, 0));
        AddProperty(m_Port2.Init(this, "Port 2"));
        AddProperty(m_Port2Mode.Init(this, "Mode", wxPG_LABEL, 0, false));
        // Port 2's id has flags 0, unlike port 1's, so the column list tells the two ports apart.
        AddProperty(m_Port2Id.Init(this, "Universe ID", wxPG_LABEL, 0, 0));
        AddProperty(m_Port2Type.Init(this, "Universe Type", m_Types, wxPG_LABEL, 0, 0));
    }

    // Both enum properties take their choices from this one list, and it is initialised before the
    // constructor body hands it to Init.
    wxPGChoices m_Types = UniverseTypes();
    bxCategoryProperty m_Generic, m_Port1, m_Port2;
    bxStringProperty m_Name;
    bxFloatProperty m_Level;
    bxBoolProperty m_Port1Mode, m_Port2Mode;
    bxUIntProperty m_Port1Id, m_Port2Id;
    bxEnumProperty m_Port1Type, m_Port2Type;
};

// Collects the names in list order, so comparing them with a vector checks the order as well as
// the content.
std::vector<wxString> Names(bxPropertyList* list)
{
    std::vector<wxString> names;
    for (bxProperty* property : *list)
        names.push_back(property->GetName());
    return names;
}

using NameList = std::vector<wxString>;

// A category keeps its label as its name ("Port 1") but stores the underscored form ("Port_1") as
// its own category. The properties after it use that underscored form as a prefix with nothing in
// between, giving names such as "Port_1Mode" or "GenericName".
TEST(ObjectWithProperties, NamesAreCategoryFollowedByLabel)
{
    PortObject object;
    EXPECT_EQ(Names(object.GetPropertyList(nullptr)),
              (NameList{"Generic", "GenericName", "GenericLevel", "Port 1", "Port_1Mode",
                        "Port_1Universe ID", "Port_1Universe Type", "Port 2", "Port_2Mode",
                        "Port_2Universe ID", "Port_2Universe Type"}));
    EXPECT_EQ(object.m_Port1Mode.GetCategory(), "Port_1");
    EXPECT_EQ(object.m_Port1.GetCategory(), "Port_1");
    EXPECT_EQ(object.m_Port1.GetName(), "Port 1");
}

// With no category set, the name is the label alone. The third constructor argument does not
// change the name, as the first expectation shows.
TEST(ObjectWithProperties, PropertyBeforeAnyCategoryKeepsItsLabelAsName)
{
    bxObjectWithProperties object;
    bxUIntProperty count(&object, "Count", "ignored", 0, 3);
    object.AddProperty(&count);
    EXPECT_EQ(count.GetName(), "Count");
    EXPECT_TRUE(count.GetCategory().empty());
}

// Name lookup is exact and case-sensitive. Label lookup returns the first match in list order, so
// "Mode" finds port 1's property and not port 2's. GetProperty indexes list order, so index 1 is
// m_Name, right after the Generic category.
TEST(ObjectWithProperties, LookupsByNameAndLabel)
{
    PortObject object;
    EXPECT_EQ(object.FindPropertyByName("GenericName"), &object.m_Name);
    EXPECT_EQ(object.FindPropertyByName("Name"), nullptr);
    EXPECT_EQ(object.FindPropertyByName("genericname"), nullptr) << "case-sensitive";
    EXPECT_EQ(object.FindPropertyByLabel("Name"), &object.m_Name);
    EXPECT_EQ(object.FindPropertyByLabel("Mode"), &object.m_Port1Mode) << "first with the label";
    EXPECT_EQ(object.GetProperty(1), &object.m_Name);
}

TEST(ObjectWithProperties, SameNameReplacesTheEarlierEntryAndMovesToTheEnd)
{
    PortObject object;
    bxUIntProperty replacement(&object, "Universe ID", wxPG_LABEL, 0, 9);
    // Setting the category by hand puts the replacement under Port_1, so its name collides with
    // m_Port1Id's.
    object.m_CurrentCategory = "Port_1";
    object.AddProperty(&replacement);

    // The count stays at 11 because the earlier entry is dropped, and the new one is appended last
    // instead of taking the old entry's place.
    const NameList names = Names(object.GetPropertyList(nullptr));
    EXPECT_EQ(names.size(), 11u);
    EXPECT_EQ(names.back(), "Port_1Universe ID");
    EXPECT_EQ(object.FindPropertyByName("Port_1Universe ID"), &replacement);
}

// RemoveProperty matches by name, so a property whose name is not in the list leaves the count at
// 11. Removing only unlinks the entry: the property is still a live member of PortObject
// afterwards.
TEST(ObjectWithProperties, RemovePropertyRemovesByNameAndIgnoresStrangers)
{
    PortObject object;
    bxUIntProperty stranger(nullptr, "Nothing", wxPG_LABEL, 0, 0);
    object.RemoveProperty(&stranger);
    EXPECT_EQ(object.GetPropertyList(nullptr)->GetCount(), 11u);

    object.RemoveProperty(&object.m_Port2Mode);
    EXPECT_EQ(object.GetPropertyList(nullptr)->GetCount(), 10u);
    EXPECT_EQ(object.FindPropertyByName("Port_2Mode"), nullptr);
    EXPECT_EQ(object.m_Port2Mode.GetLabel(), "Mode") << "not deleted";
}

// The part of a name after the dot is ignored when looking up text. An enum's plain text is its
// choice index ("2"), while its column text is the choice label ("Shownet"). A missing name gives
// an empty string, the float 1.234 reads as "1.23", and a false bool fills a list item with "No"
// and sets the text mask.
TEST(ObjectWithProperties, TextsByNameIgnoreTheChildPart)
{
    PortObject object;
    object.m_Port1Type.SetValue(2);
    EXPECT_EQ(object.GetPropertyStringByName("GenericName.anything"), "My Pilvo");
    EXPECT_EQ(object.GetPropertyStringByName("Port_1Universe Type"), "2");
    EXPECT_EQ(object.GetPropertyColumnStringByName("Port_1Universe Type"), "Shownet");
    EXPECT_EQ(object.GetPropertyStringByName("Missing"), "");
    EXPECT_EQ(object.GetPropertyStringByLabel("Level"), "1.23");

    wxListItem item;
    object.GetPropertyListItemByName("Port_1Mode", item);
    EXPECT_EQ(item.GetText(), "No");
    EXPECT_TRUE(item.GetMask() & wxLIST_MASK_TEXT);
}

TEST(ObjectWithProperties, PropertyListsByCategoryAndColumnFlag)
{
    PortObject object;
    // Only the three properties under Port_1 are returned, in list order; the category entry "Port
    // 1" itself is not among them.
    EXPECT_EQ(object.GetPropertiesForCategory("Port_1"),
              wxArrayString(
                  3, std::vector<wxString>{"Port_1Mode", "Port_1Universe ID", "Port_1Universe Type"}
                         .data()));

    bxPropertyList list;
    // The leftover entry never appears in the result, so the given list is not just appended to.
    bxUIntProperty leftover(nullptr, "Leftover", wxPG_LABEL, 0, 0);
    list.Append(&leftover);
    EXPECT_EQ(Names(object.GetPropertiesWithColumn(&list)),
              (NameList{"GenericName", "Port_1Universe ID"}));

    list.Append(&leftover);
    // With a list given, GetPropertyList fills that list with all eleven entries and returns the
    // same pointer. With nullptr it returns a different list.
    EXPECT_EQ(object.GetPropertyList(&list), &list);
    EXPECT_EQ(list.GetCount(), 11u) << "emptied before filling";
    EXPECT_NE(object.GetPropertyList(nullptr), &list);
}

// Only the source is changed, and then each target value is compared with it. 4000000000 lies
// beyond the int range, so it checks that an unsigned value survives the copy intact. The enum
// index 1 is checked through its label "sACN". Port 2's mode stayed false in both objects, so it
// must still be false afterwards.
TEST(ObjectWithProperties, CopyFromCopiesEveryValueAsText)
{
    PortObject source, target;
    source.m_Name.SetValue("Stage left");
    source.m_Level.SetValue(1.234f);
    source.m_Port1Mode.SetValue(true);
    source.m_Port1Id.SetValue(4000000000u);
    source.m_Port2Type.SetValue(1);
    source.m_Port2Id.SetValue(7);

    target.CopyFrom(&source);

    EXPECT_EQ(target.m_Name.GetValue(), "Stage left");
    EXPECT_FLOAT_EQ(target.m_Level.GetValue(), 1.23f) << "floats travel with two decimals";
    EXPECT_TRUE(target.m_Port1Mode.GetValue());
    EXPECT_EQ(target.m_Port1Id.GetValue(), 4000000000u);
    EXPECT_EQ(target.m_Port2Type.m_Text, "sACN");
    EXPECT_EQ(target.m_Port2Id.GetValue(), 7u);
    EXPECT_FALSE(target.m_Port2Mode.GetValue());
}

// CopyFrom pairs properties by their full name. Here "Name" never meets "GenericName", so the
// target keeps its constructor default.
TEST(ObjectWithProperties, CopyFromBetweenDifferentNamesCopiesNothing)
{
    PortObject target;
    bxObjectWithProperties other;
    bxStringProperty name(&other, "Name", wxPG_LABEL, 0, "Other");
    other.AddProperty(&name); // named "Name", not "GenericName"
    target.CopyFrom(&other);
    EXPECT_EQ(target.m_Name.GetValue(), "My Pilvo");
}

TEST(ObjectWithProperties, CopyFromAppliesTheTargetsLimits)
{
    PortObject source, target;
    // With the source's limit lifted by -1, the source holds all 30 characters. The target's
    // 16-character limit then cuts the copied text to "A name far longe".
    source.m_Name.SetMaxStringLength(-1);
    source.m_Name.SetValue("A name far longer than sixteen");
    target.CopyFrom(&source);
    EXPECT_EQ(target.m_Name.GetValue(), "A name far longe");
}

TEST(ObjectWithProperties, ObjectNameAndChangeRecord)
{
    PortObject object;
    // SetObjectName turns the space into an underscore. SetObjectChanged stores the pointer and
    // the flag exactly as given.
    object.SetObjectName("My Device");
    EXPECT_EQ(object.m_ObjectName, "My_Device");

    int token;
    object.SetObjectChanged(&token, true);
    EXPECT_EQ(object.m_ChangedBy, &token);
    EXPECT_TRUE(object.m_ObjectChanged);

    // ObjectHasChangedProperty returns the property only while its m_Changed flag is set. Clearing
    // the flag hides it, and SetValue sets the flag again.
    object.m_Name.m_Changed = false;
    EXPECT_EQ(object.ObjectHasChangedProperty("GenericName"), nullptr);
    object.m_Name.SetValue("New");
    EXPECT_EQ(object.ObjectHasChangedProperty("GenericName"), &object.m_Name);
    EXPECT_EQ(object.ObjectHasChangedProperty("Missing"), nullptr);
}

// GetClone returns a new object that the caller deletes, hence the unique_ptr. The clone has no
// properties and no grid, although the source has eleven properties.
TEST(ObjectWithProperties, CloneIsAnEmptyObjectOwnedByTheCaller)
{
    PortObject object;
    std::unique_ptr<bxObjectWithProperties> clone(object.GetClone(&object));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetPropertyList(nullptr)->GetCount(), 0u);
    EXPECT_EQ(clone->m_PropertyGrid, nullptr);
}

// Records the notifications an object sends, with the object's change record
// as it was when each handler ran.
class NotificationLog : public wxEvtHandler
{
public:
    // One handled notification: its type, plus the object's change record as it stood while the
    // handler ran.
    struct Entry
    {
        int type;
        bool objectChanged;
        void* changedBy;
    };

    bool ProcessEvent(wxEvent& event) override
    {
        // A queued notification first arrives as the toolkit's deferred call,
        // which delivers the notification itself when it runs.
        if (event.GetEventType() == wxEVT_ASYNC_METHOD_CALL)
            return wxEvtHandler::ProcessEvent(event);
        // Every other event is recorded and reported as handled. The cast assumes the event object
        // is the notifying bxObjectWithProperties.
        auto* object = static_cast<bxObjectWithProperties*>(event.GetEventObject());
        entries.push_back({event.GetEventType(), object->m_ObjectChanged, object->m_ChangedBy});
        return true;
    }

    std::vector<Entry> entries;
};

class ObjectNotificationTest : public ::testing::Test
{
protected:
    // The constructor registers the log, so every notification in a test reaches it. The
    // destructor body detaches the log before either member is destroyed.
    ObjectNotificationTest() { object.AddReference(&log); }
    ~ObjectNotificationTest() override { object.RemoveAllReferences(); }

    PortObject object;
    NotificationLog log;
};

// Select notifies only when m_Selected actually changes and notify is true, so the repeated call
// adds nothing. Deselecting without notify changes the state silently. Selecting silently and then
// deselecting with notify adds one DESELECTED entry, making two entries in all.
TEST_F(ObjectNotificationTest, SelectNotifiesOnlyOnARealChange)
{
    object.Select(true, true, 0);
    object.Select(true, true, 0);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].type, bxEVT_OBJECT_SELECTED);
    EXPECT_TRUE(object.m_Selected);

    object.Select(false, false, 0);
    EXPECT_EQ(log.entries.size(), 1u) << "no notice without notify";
    EXPECT_FALSE(object.m_Selected);

    object.Select(true, false, 0);
    object.Select(false, true, 0);
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[1].type, bxEVT_OBJECT_DESELECTED);
}

// The entry was captured inside the handler, so Notify for bxEVT_OBJECT_CHANGED must set
// m_ObjectChanged and m_ChangedBy before it dispatches.
TEST_F(ObjectNotificationTest, ChangedNotificationRecordsTheChangerBeforeHandlersRun)
{
    int grid;
    object.Notify(bxEVT_OBJECT_CHANGED, &grid, 0, "");
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_TRUE(log.entries[0].objectChanged);
    EXPECT_EQ(log.entries[0].changedBy, &grid);
}

TEST_F(ObjectNotificationTest, PendingChangedNotificationLeavesTheRecordAlone)
{
    int grid;
    // A queued notification leaves the record untouched both before and after the pending events
    // are processed.
    object.NotifyPending(bxEVT_OBJECT_CHANGED, &grid, 0, "");
    EXPECT_FALSE(object.m_ObjectChanged);
    EXPECT_EQ(object.m_ChangedBy, nullptr);
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_FALSE(log.entries[0].objectChanged);
}

TEST_F(ObjectNotificationTest, OtherNotificationsLeaveTheRecordAlone)
{
    // Only bxEVT_OBJECT_CHANGED sets the record; a status change leaves m_ObjectChanged false.
    object.Notify(bxEVT_OBJECT_STATUS_CHANGED, &object, 0, "");
    EXPECT_FALSE(object.m_ObjectChanged);
}

TEST(ObjectWithPropertiesClassInfo, CreatableByNameWithoutGrid)
{
    // The class is registered for creation by name and derives from bxObjectWithReference. An
    // object made this way has no grid.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("bxObjectWithProperties"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(wxClassInfo::FindClass("bxObjectWithReference")));
    EXPECT_EQ(static_cast<bxObjectWithProperties*>(made.get())->m_PropertyGrid, nullptr);
}
} // namespace
