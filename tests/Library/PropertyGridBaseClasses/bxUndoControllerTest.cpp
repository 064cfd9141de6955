/*
 * Tests of bxUndoController drive it the way the grid does: AddNewUndoMark opens a step,
 * AddUndoProperty saves each property's old value before it changes, and Undo and Redo move whole
 * steps between m_UndoList and m_RedoList while swapping values. CountedProperty counts the saved
 * values still held, and the fixture destructor checks after destroying the controller that none
 * is left. Listener registers itself as a reference of an object and records its change
 * notifications. It can also run a handler that acts on the controller or deletes objects in the
 * middle of an Undo.
 */
#include "bxObjectWithProperties.h"
#include "bxStringProperty.h"
#include "bxUIntProperty.h"
#include "bxUndoController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
// An unsigned property that counts its saved copies still alive, so that a
// test sees every saved value released exactly once.
class CountedProperty : public bxUIntProperty
{
public:
    // Every call counts one saved value before handing back what the base class makes, so each one
    // must later reach DeleteUndoProperty.
    void* GetPropertyUndoStruct() override
    {
        ++s_Alive;
        return bxUIntProperty::GetPropertyUndoStruct();
    }
    void DeleteUndoProperty(void* data) override
    {
        // Only a non-null pointer lowers the count, but the base class still receives every
        // pointer.
        if (data)
            --s_Alive;
        bxUIntProperty::DeleteUndoProperty(data);
    }

    // Shared by all instances; tests read it to see how many saved values are outstanding.
    static int s_Alive;

private:
    wxDECLARE_DYNAMIC_CLASS(CountedProperty);
};

// Starts at zero and must be back at zero when each fixture ends, so a value not released fails
// the test that kept it.
int CountedProperty::s_Alive = 0;
wxIMPLEMENT_DYNAMIC_CLASS(CountedProperty, bxUIntProperty);

class Lamp : public bxObjectWithProperties
{
public:
    // Level is a CountedProperty so its saved values are counted. Fixed carries
    // bxPROPERTY_NO_UNDO, and the tests expect the controller to record nothing for it.
    explicit Lamp(unsigned int level = 0)
    {
        m_Level.Init(this, "Level", wxPG_LABEL, 0, level);
        AddProperty(&m_Level);
        AddProperty(m_Name.Init(this, "Name", wxPG_LABEL, 0, "lamp"));
        AddProperty(m_Fixed.Init(this, "Fixed", wxPG_LABEL, bxPROPERTY_NO_UNDO, 0));
    }

    CountedProperty m_Level;
    bxStringProperty m_Name;
    bxUIntProperty m_Fixed;
};

// Hears an object's notifications and may act on them.
class Listener : public wxEvtHandler
{
public:
    explicit Listener(bxObjectWithReference* object) : m_Object(object)
    {
        // Registering as a reference is what lets the object's change notifications reach this
        // handler.
        object->AddReference(this);
        Bind(wxEventTypeTag<wxCommandEvent>(bxEVT_OBJECT_CHANGED),
             [this](wxCommandEvent& event)
             {
                 // A clone is kept because the event passed in belongs to the sender; the
                 // destructor deletes the clones.
                 m_Events.push_back(event.Clone());
                 if (m_OnChange)
                     m_OnChange();
             });
    }
    ~Listener() override
    {
        // A test that deletes the object from inside a handler first nulls m_Object, so the
        // destructor then skips RemoveReference.
        if (m_Object)
            m_Object->RemoveReference(this);
        for (wxEvent* event : m_Events)
            delete event;
    }

    bxObjectWithReference* m_Object;
    std::vector<wxEvent*> m_Events;
    // Runs after each recorded notification, while Undo is still going through the step's entries.
    std::function<void()> m_OnChange;
};

class UndoControllerTest : public ::testing::Test
{
protected:
    ~UndoControllerTest() override
    {
        // The controller goes first so its saved values are released before the count is checked.
        controller.reset();
        EXPECT_EQ(CountedProperty::s_Alive, 0) << "saved values not released";
    }

    // What the grid does for one edit of `level` on each lamp.
    void Edit(const std::vector<Lamp*>& lamps, unsigned int level)
    {
        // For Edit({&a, &b}, 7) with a at 1 and b at 2, this gives one step of two entries holding
        // 1 and 2, and both lamps are then at 7.
        controller->AddNewUndoMark();
        for (Lamp* lamp : lamps)
        {
            controller->AddUndoProperty(&lamp->m_Level, lamp->m_Level.GetPropertyUndoStruct());
            lamp->m_Level.SetValue(level);
        }
    }

    // As the tests below read it, position 0 is the newest step.
    static size_t StepSize(bxUndoList* list, size_t position)
    {
        return list->Item(position)->GetData()->GetCount();
    }

    std::unique_ptr<bxUndoController> controller = std::make_unique<bxUndoController>();
};

// Undo restores both values and moves the step, with both entries, to the redo list; Redo reverses
// this.
TEST_F(UndoControllerTest, UndoAndRedoRestoreTheValuesOfTheirStep)
{
    Lamp a(1), b(2);
    Edit({&a, &b}, 7);
    controller->Undo();
    EXPECT_EQ(a.m_Level.GetValue(), 1u);
    EXPECT_EQ(b.m_Level.GetValue(), 2u);
    EXPECT_TRUE(controller->m_UndoList->IsEmpty());
    ASSERT_EQ(controller->m_RedoList->GetCount(), 1u);
    EXPECT_EQ(StepSize(controller->m_RedoList, 0), 2u);

    controller->Redo();
    EXPECT_EQ(a.m_Level.GetValue(), 7u);
    EXPECT_EQ(b.m_Level.GetValue(), 7u);
    EXPECT_EQ(controller->m_UndoList->GetCount(), 1u);
    EXPECT_TRUE(controller->m_RedoList->IsEmpty());
}

// The saved value is written straight back: 1 is restored although the minimum is 5, and m_Changed
// stays false.
TEST_F(UndoControllerTest, UndoNeitherChecksNorMarksChanged)
{
    Lamp a(1);
    a.m_Level.SetMinAndMax(5, 10);
    Edit({&a}, 6);
    a.m_Level.m_Changed = false;
    controller->Undo();
    EXPECT_EQ(a.m_Level.GetValue(), 1u) << "restored below the minimum, without the wrap rule";
    EXPECT_FALSE(a.m_Level.m_Changed);
}

// Each call on empty lists returns without effect, including with a null list or an explicit one.
TEST_F(UndoControllerTest, EmptyListsDoNothing)
{
    controller->Undo();
    controller->Redo();
    controller->RemoveLastUndoStep(nullptr);
    controller->RemoveFirstUndoStep(controller->m_RedoList);
    EXPECT_TRUE(controller->m_UndoList->IsEmpty());
    EXPECT_TRUE(controller->m_RedoList->IsEmpty());
}

// 31 edits keep only 30 steps. The oldest step (0 to 1) is dropped together with its saved value,
// so s_Alive is 30 and thirty undos stop at 1.
TEST_F(UndoControllerTest, ThirtyStepsDeepTheOldestGoesWithItsSavedValues)
{
    Lamp a(0);
    for (unsigned int level = 1; level <= 31; ++level)
        Edit({&a}, level);
    EXPECT_EQ(controller->m_UndoList->GetCount(), 30u);
    EXPECT_EQ(CountedProperty::s_Alive, 30);

    for (int i = 0; i < 30; ++i)
        controller->Undo();
    EXPECT_EQ(a.m_Level.GetValue(), 1u) << "the step back to 0 was discarded";
    EXPECT_EQ(controller->m_RedoList->GetCount(), 30u);
}

// 31 redo marks are trimmed to 30, and the step added by Undo still leaves 30, with that one-entry
// step at position 0.
TEST_F(UndoControllerTest, RedoListIsTrimmedToThirtyToo)
{
    Lamp a(0);
    for (int i = 0; i < 31; ++i)
        controller->AddNewRedoMark();
    EXPECT_EQ(controller->m_RedoList->GetCount(), 30u);
    Edit({&a}, 1);
    controller->Undo();
    EXPECT_EQ(controller->m_RedoList->GetCount(), 30u);
    EXPECT_EQ(StepSize(controller->m_RedoList, 0), 1u) << "the newest stays";
}

// Trace: a goes 1 to 2, and Undo sets it back to 1 and keeps 2 for redo. The edit to 5 leaves the
// redo list alone. Redo then sets 2 and saves 5 for undo, so the last Undo gives 5.
TEST_F(UndoControllerTest, NewEditKeepsTheRedoListSoRedoAppliesOnTop)
{
    Lamp a(1);
    Edit({&a}, 2);
    controller->Undo(); // a = 1, redo holds 2
    Edit({&a}, 5);
    EXPECT_EQ(controller->m_RedoList->GetCount(), 1u);
    controller->Redo();
    EXPECT_EQ(a.m_Level.GetValue(), 2u);
    controller->Undo();
    EXPECT_EQ(a.m_Level.GetValue(), 5u) << "the value before the redo";
}

// One step with two entries sends one notification per entry in recording order. The first handler
// call sees only Level restored and the second sees both. Each event names the lamp and carries no
// client data, int -1 and an empty string.
TEST_F(UndoControllerTest, EachEntryNotifiesItsOwnerInRecordingOrder)
{
    Lamp a(1);
    Listener listener(&a);
    controller->AddNewUndoMark();
    controller->AddUndoProperty(&a.m_Level, a.m_Level.GetPropertyUndoStruct());
    controller->AddUndoProperty(&a.m_Name, a.m_Name.GetPropertyUndoStruct());
    a.m_Level.SetValue(3);
    a.m_Name.SetValue("changed");
    a.SetObjectChanged(&listener, false);

    std::vector<wxString> order;
    listener.m_OnChange = [&] {
        order.push_back(a.m_Level.GetValue() == 1 && a.m_Name.GetValue() == "lamp" ? "both"
                                                                                   : "level");
    };
    controller->Undo();

    ASSERT_EQ(listener.m_Events.size(), 2u);
    EXPECT_EQ(order, (std::vector<wxString>{"level", "both"}));
    auto* event = static_cast<wxCommandEvent*>(listener.m_Events[0]);
    EXPECT_EQ(event->GetEventObject(), &a);
    EXPECT_EQ(event->GetClientData(), nullptr);
    EXPECT_EQ(event->GetInt(), -1);
    EXPECT_TRUE(event->GetString().empty());
    EXPECT_TRUE(a.m_ObjectChanged);
    EXPECT_EQ(a.m_ChangedBy, nullptr);

    bxUndoProperyList* redo = controller->m_RedoList->GetFirst()->GetData();
    ASSERT_EQ(redo->GetCount(), 2u);
    EXPECT_EQ(redo->Item(0)->GetData()->m_Property, &a.m_Level);
    EXPECT_EQ(redo->Item(1)->GetData()->m_Property, &a.m_Name);
}

// With bxPROPERTY_NO_UNDO nothing is saved, so the step stays empty. Undo leaves 9 in place and
// sends no notification, but the empty step still moves to the redo list.
TEST_F(UndoControllerTest, NoUndoPropertyLeavesAnEmptyStepThatMovesAcross)
{
    Lamp a;
    Listener listener(&a);
    controller->AddNewUndoMark();
    controller->AddUndoProperty(&a.m_Fixed, a.m_Fixed.GetPropertyUndoStruct());
    a.m_Fixed.SetValue(9);
    EXPECT_EQ(StepSize(controller->m_UndoList, 0), 0u);

    controller->Undo();
    EXPECT_EQ(a.m_Fixed.GetValue(), 9u);
    EXPECT_TRUE(listener.m_Events.empty());
    ASSERT_EQ(controller->m_RedoList->GetCount(), 1u);
    EXPECT_EQ(StepSize(controller->m_RedoList, 0), 0u);
}

// With a null list argument, RemoveFirstUndoStep drops the newest undo step and releases its one
// saved value. The earlier step stays for Undo.
TEST_F(UndoControllerTest, CancellingAnEditThrowsItsStepAndValueAway)
{
    Lamp a(1);
    Edit({&a}, 2);
    controller->AddNewUndoMark();
    controller->AddUndoProperty(&a.m_Level, a.m_Level.GetPropertyUndoStruct());
    EXPECT_EQ(CountedProperty::s_Alive, 2);
    controller->RemoveFirstUndoStep(nullptr);
    EXPECT_EQ(controller->m_UndoList->GetCount(), 1u);
    EXPECT_EQ(CountedProperty::s_Alive, 1);
    controller->Undo();
    EXPECT_EQ(a.m_Level.GetValue(), 1u) << "the earlier step is untouched";
}

// Trace: step one holds a at 1, and step two holds a at 5 and b at 2. After undoing step two,
// removing a empties step one in place and leaves only b's entry in the redo step. Undoing the
// empty step changes nothing but adds a second redo step.
TEST_F(UndoControllerTest, RemovingAnObjectLeavesItsEmptiedStepsInPlace)
{
    Lamp a(1), b(2);
    Edit({&a}, 5);
    Edit({&a, &b}, 6);
    controller->Undo();
    controller->RemoveObjectFromUndoAndRedo(&a);
    ASSERT_EQ(controller->m_UndoList->GetCount(), 1u);
    EXPECT_EQ(StepSize(controller->m_UndoList, 0), 0u);
    EXPECT_EQ(StepSize(controller->m_RedoList, 0), 1u);
    EXPECT_EQ(CountedProperty::s_Alive, 1) << "a's values were released";

    controller->Undo(); // the empty step
    EXPECT_EQ(a.m_Level.GetValue(), 5u);
    EXPECT_EQ(controller->m_RedoList->GetCount(), 2u);
}

// An object destroyed with its m_UndoController set, and one destroyed
// without: either way its entries go, and nothing touches its properties.
TEST_F(UndoControllerTest, DestroyedObjectsTakeTheirEntriesWithThem)
{
    // Run twice, with and without m_UndoController set on the lamp to be destroyed. Either way,
    // the test expects its entry to be gone from the step and Undo to restore only the kept lamp.
    for (const bool pointerSet : {true, false})
    {
        SCOPED_TRACE(pointerSet ? "m_UndoController set" : "m_UndoController null");
        Lamp kept(1);
        auto gone = std::make_unique<Lamp>(2);
        if (pointerSet)
            gone->m_UndoController = controller.get();
        Edit({&kept, gone.get()}, 3);
        gone.reset();
        EXPECT_EQ(StepSize(controller->m_UndoList, 0), 1u);
        controller->Undo();
        EXPECT_EQ(kept.m_Level.GetValue(), 1u);
        controller->Clear();
        // After Clear the controller no longer holds a reference on the lamp it had recorded.
        EXPECT_TRUE(kept.GetReferences().IsEmpty()) << "the controller stops watching";
    }
}

// The handler's AddNewUndoMark during Undo leaves a new empty step on top of the older edit. Two
// more undos, the empty one and then the step saved at 1, bring a back to 1.
TEST_F(UndoControllerTest, HandlerOpeningAStepDuringUndoKeepsIt)
{
    Lamp a(1);
    Edit({&a}, 2);
    Edit({&a}, 3);
    Listener listener(&a);
    listener.m_OnChange = [this] { controller->AddNewUndoMark(); };
    controller->Undo();
    listener.m_OnChange = nullptr;
    ASSERT_EQ(controller->m_UndoList->GetCount(), 2u);
    EXPECT_EQ(StepSize(controller->m_UndoList, 0), 0u) << "the handler's step";
    EXPECT_EQ(StepSize(controller->m_UndoList, 1), 1u) << "the older edit";
    controller->Undo();
    controller->Undo();
    EXPECT_EQ(a.m_Level.GetValue(), 1u);
}

// Clear runs during the Undo of the step holding 5, yet the restore finishes. The undo list ends
// empty and the redo list holds only that step. The fixture's count check shows no saved value was
// kept.
TEST_F(UndoControllerTest, HandlerClearingDuringUndoFreesNothingInUse)
{
    Lamp a(1), b(2);
    Edit({&a, &b}, 5);
    Edit({&a}, 6);
    Listener listener(&a);
    listener.m_OnChange = [this] { controller->Clear(); };
    controller->Undo();
    listener.m_OnChange = nullptr;
    EXPECT_EQ(a.m_Level.GetValue(), 5u);
    EXPECT_TRUE(controller->m_UndoList->IsEmpty());
    EXPECT_EQ(controller->m_RedoList->GetCount(), 1u) << "the undo just applied";
}

// A's handler deletes c, which comes later in the step, and b's handler deletes b itself. The test
// expects their entries to be skipped, leaving only a's entry in the redo step.
TEST_F(UndoControllerTest, HandlerDeletingObjectsDuringUndoSkipsTheirEntries)
{
    Lamp a(1);
    auto* b = new Lamp(2);
    auto* c = new Lamp(3);
    Edit({&a, b, c}, 9);
    Listener onA(&a);
    onA.m_OnChange = [&]
    {
        delete c; // later in the step
        c = nullptr;
    };
    Listener onB(b);
    onB.m_OnChange = [&]
    {
        // Nulled before the delete so that onB's destructor does not call RemoveReference on the
        // freed lamp.
        onB.m_Object = nullptr;
        delete b; // the object being notified
        b = nullptr;
    };
    controller->Undo();
    EXPECT_EQ(a.m_Level.GetValue(), 1u);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(c, nullptr);
    ASSERT_EQ(controller->m_RedoList->GetCount(), 1u);
    bxUndoProperyList* redo = controller->m_RedoList->GetFirst()->GetData();
    ASSERT_EQ(redo->GetCount(), 1u);
    EXPECT_EQ(redo->GetFirst()->GetData()->m_Property, &a.m_Level);
}

TEST_F(UndoControllerTest, DestroyedControllerStopsWatchingItsObjects)
{
    Lamp a(1);
    Edit({&a}, 2);
    // Recording a lamp's property makes the controller one reference of that lamp, and destroying
    // the controller removes it.
    EXPECT_EQ(a.GetReferences().GetCount(), 1u);
    controller.reset();
    EXPECT_TRUE(a.GetReferences().IsEmpty());
}
} // namespace
