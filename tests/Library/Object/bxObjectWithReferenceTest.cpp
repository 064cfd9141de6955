/*
 * Tests bxObjectWithReference, which keeps a list of wxEvtHandler references and sends
 * wxCommandEvents to them. RecordingHandler writes every command event it gets into the fixture's
 * shared log and can run an action during delivery, so tests can add, remove or delete in the
 * middle of a Notify. Notify delivers at once, while NotifyPending only queues and needs a running
 * wxEventLoop. The destructor sends bxEVT_OBJECT_DELETED to each handler. A queued event whose
 * object was deleted reaches a catch-all handler only as bxEVT_NOTIFICATION_DROPPED.
 */
#include "bxObjectWithReference.h"
#include "bxQueuedNotification.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// A new event type, so these events cannot be mistaken for any built-in type.
const wxEventType kTestEvent = wxNewEventType();

// One delivered event, as the handler saw it.
struct Delivery
{
    std::string handler;
    int type;
    int id;
    wxObject* object;
    void* clientData;
    int value;
    wxString text;
};

// A handler that appends every command event it gets to a shared log and can
// run an action from inside the delivery.
class RecordingHandler : public wxEvtHandler
{
public:
    RecordingHandler(std::string name, std::vector<Delivery>& log)
        : m_Name(std::move(name)), m_Log(log)
    {
    }

    // Overriding ProcessEvent catches command events of every type, including the deletion and
    // dropped notices, without any Bind. Other events go to the base class unchanged.
    bool ProcessEvent(wxEvent& event) override
    {
        auto* command = dynamic_cast<wxCommandEvent*>(&event);
        if (!command)
            return wxEvtHandler::ProcessEvent(event);
        m_Log.push_back({m_Name, command->GetEventType(), command->GetId(),
                         command->GetEventObject(), command->GetClientData(), command->GetInt(),
                         command->GetString()});
        if (onEvent)
            onEvent();
        return true;
    }

    // Runs after the delivery has been logged, so when the action checks log.size(), the current
    // entry is already counted.
    std::function<void()> onEvent;

private:
    std::string m_Name;
    // A reference to the fixture's log, so all three handlers share one ordered record of who
    // received what.
    std::vector<Delivery>& m_Log;
};

class ObjectWithReferenceTest : public ::testing::Test
{
protected:
    std::vector<std::string> Receivers() const
    {
        std::vector<std::string> names;
        for (const Delivery& d : log)
            names.push_back(d.handler);
        return names;
    }

    // Runs a real event loop until everything queued so far is handled.
    static void RunEventLoop()
    {
        wxEventLoop loop;
        // CallAfter queues the exit behind the events already pending, so Run handles those first
        // and then returns.
        wxTheApp->CallAfter([&loop] { loop.Exit(); });
        loop.Run();
    }

    std::vector<Delivery> log;
    // Declared after log, so these handlers are built after the vector they write to and destroyed
    // before it.
    RecordingHandler a{"a", log}, b{"b", log}, c{"c", log};
    // As the last member this object is destroyed first, so its deletion notices reach handlers
    // and a log that still exist.
    bxObjectWithReference object;
};

using Names = std::vector<std::string>;

TEST_F(ObjectWithReferenceTest, NotifyBuildsTheEventFromItsArguments)
{
    object.AddReference(&a);
    int token = 0;
    object.Notify(kTestEvent, &token, 42, "hello");

    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].type, kTestEvent);
    // Notify sets no id, so the id stays -1. The event object is the notifying object itself.
    EXPECT_EQ(log[0].id, -1);
    EXPECT_EQ(log[0].object, &object);
    EXPECT_EQ(log[0].clientData, &token);
    EXPECT_EQ(log[0].value, 42);
    EXPECT_EQ(log[0].text, "hello");
}

TEST_F(ObjectWithReferenceTest, HandlerRegisteredTwiceReceivesOneEvent)
{
    object.AddReference(&a);
    object.AddReference(&b);
    // a is registered twice but still gets a single delivery, in the place of its first
    // registration before b.
    object.AddReference(&a);
    object.Notify(kTestEvent, nullptr, 0, "");
    EXPECT_EQ(Receivers(), (Names{"a", "b"}));
}

TEST_F(ObjectWithReferenceTest, RemovingAnUnknownOrNullHandlerReturnsFalse)
{
    object.AddReference(&a);
    EXPECT_FALSE(object.RemoveReference(&b));
    EXPECT_FALSE(object.RemoveReference(nullptr));
    EXPECT_TRUE(object.RemoveReference(&a));
    EXPECT_FALSE(object.RemoveReference(&a));
    object.Notify(kTestEvent, nullptr, 0, "");
    EXPECT_TRUE(log.empty());
}

TEST_F(ObjectWithReferenceTest, HandlerRemovingItselfDoesNotStarveTheOthers)
{
    object.AddReference(&a);
    object.AddReference(&b);
    object.AddReference(&c);
    // a removes itself while it is being served. b and c must still get this delivery, and a must
    // be missing from the next one.
    a.onEvent = [&] { object.RemoveReference(&a); };

    object.Notify(kTestEvent, nullptr, 1, "");
    EXPECT_EQ(Receivers(), (Names{"a", "b", "c"}));

    log.clear();
    object.Notify(kTestEvent, nullptr, 2, "");
    EXPECT_EQ(Receivers(), (Names{"b", "c"}));
}

TEST_F(ObjectWithReferenceTest, HandlerRemovingALaterOneStillLetsItReceiveThisDelivery)
{
    object.AddReference(&a);
    object.AddReference(&b);
    // b is removed during delivery 1 but still receives it; it is only missing from delivery 2.
    a.onEvent = [&] { object.RemoveReference(&b); };

    object.Notify(kTestEvent, nullptr, 1, "");
    EXPECT_EQ(Receivers(), (Names{"a", "b"}));
    log.clear();
    object.Notify(kTestEvent, nullptr, 2, "");
    EXPECT_EQ(Receivers(), (Names{"a"}));
}

TEST_F(ObjectWithReferenceTest, HandlerAddedDuringDeliveryWaitsForTheNextOne)
{
    object.AddReference(&a);
    // b is added during delivery 1 but receives only delivery 2.
    a.onEvent = [&] { object.AddReference(&b); };

    object.Notify(kTestEvent, nullptr, 1, "");
    EXPECT_EQ(Receivers(), (Names{"a"}));
    log.clear();
    object.Notify(kTestEvent, nullptr, 2, "");
    EXPECT_EQ(Receivers(), (Names{"a", "b"}));
}

TEST_F(ObjectWithReferenceTest, RemoveAllReferencesSilencesNotify)
{
    object.AddReference(&a);
    object.AddReference(&b);
    object.RemoveAllReferences();
    object.Notify(kTestEvent, nullptr, 0, "");
    EXPECT_TRUE(log.empty());
}

TEST_F(ObjectWithReferenceTest, NotifyPendingDeliversOnlyFromTheEventLoop)
{
    object.AddReference(&a);
    object.AddReference(&b);
    object.AddReference(&c);
    object.NotifyPending(kTestEvent, nullptr, 7, "queued");
    EXPECT_TRUE(log.empty()) << "no handler may run inside NotifyPending";

    RunEventLoop();

    EXPECT_EQ(Receivers(), (Names{"a", "b", "c"}));
    for (const Delivery& d : log)
    {
        EXPECT_EQ(d.value, 7);
        EXPECT_EQ(d.text, "queued");
        EXPECT_EQ(d.object, &object);
    }
}

TEST_F(ObjectWithReferenceTest, DestructorTellsEveryHandlerInOrder)
{
    auto* dying = new bxObjectWithReference;
    dying->AddReference(&a);
    dying->AddReference(&b);
    delete dying;

    ASSERT_EQ(Receivers(), (Names{"a", "b"}));
    for (const Delivery& d : log)
    {
        EXPECT_EQ(d.type, bxEVT_OBJECT_DELETED);
        // The event object is the address of the deleted object, so it can only be compared, never
        // used.
        EXPECT_EQ(d.object, dying);
        EXPECT_EQ(d.clientData, nullptr);
        EXPECT_EQ(d.value, -1);
        EXPECT_TRUE(d.text.empty());
    }
}

// A derived class whose Notify override must not run from the base destructor.
class CountingObject : public bxObjectWithReference
{
public:
    explicit CountingObject(int& calls) : m_Calls(calls) {}
    void Notify(int type, void* data, int value, wxString text) override
    {
        ++m_Calls;
        bxObjectWithReference::Notify(type, data, value, text);
    }

private:
    int& m_Calls;
};

TEST_F(ObjectWithReferenceTest, DeletionNoticeBypassesDerivedNotify)
{
    int overrideCalls = 0;
    {
        CountingObject dying(overrideCalls);
        dying.AddReference(&a);
    }
    // The deletion notice does not go through the virtual Notify. By the time the base destructor
    // runs, the derived part is already gone.
    EXPECT_EQ(overrideCalls, 0);
    EXPECT_EQ(Receivers(), (Names{"a"}));
}

TEST_F(ObjectWithReferenceTest, DeliveryStopsWhenAHandlerDeletesTheObject)
{
    auto* doomed = new bxObjectWithReference;
    doomed->AddReference(&a);
    doomed->AddReference(&b);
    doomed->AddReference(&c);
    b.onEvent = [&]
    {
        // The second log entry is b's own copy of the notification, so the object is deleted while
        // b is being served.
        if (log.size() == 2)
            delete doomed;
    };

    doomed->Notify(kTestEvent, nullptr, 1, "");

    // a and b got the notification; the deletion told a, b and c; c never
    // gets an event whose object is gone.
    ASSERT_EQ(Receivers(), (Names{"a", "b", "a", "b", "c"}));
    // Entry 2 is a's deletion notice and entry 4 is c's. Entry 3, b's deletion notice, arrives
    // while b is still handling its first event.
    EXPECT_EQ(log[2].type, bxEVT_OBJECT_DELETED);
    EXPECT_EQ(log[4].type, bxEVT_OBJECT_DELETED);
}

TEST_F(ObjectWithReferenceTest, QueuedNotificationsOfADeletedObjectAreDropped)
{
    // A handler as applications write them: bound to the notification type.
    std::vector<int> handled;
    wxEvtHandler bound;
    bound.Bind(wxEventTypeTag<wxCommandEvent>(kTestEvent),
               [&](wxCommandEvent& event) { handled.push_back(event.GetInt()); });
    auto* doomed = new bxObjectWithReference;
    doomed->AddReference(&bound);
    doomed->AddReference(&a);
    doomed->NotifyPending(kTestEvent, nullptr, 1, "queued");
    object.AddReference(&bound);
    object.NotifyPending(kTestEvent, nullptr, 2, "kept");
    // Clearing the references before the delete means the destructor sends no deletion notices, so
    // a's log later holds only the dropped event.
    doomed->RemoveAllReferences();
    delete doomed;

    RunEventLoop();

    // bound reacts only to kTestEvent through Bind, so it sees the value 2 from object. doomed's
    // queued value 1 never arrives under that type.
    EXPECT_EQ(handled, (std::vector<int>{2}));
    // A handler that takes every event sees only an emptied one, naming nothing.
    ASSERT_EQ(Receivers(), (Names{"a"}));
    EXPECT_EQ(log[0].type, bxEVT_NOTIFICATION_DROPPED);
    EXPECT_EQ(log[0].object, nullptr);
    // bound is a local that dies before the fixture's object, so it must be unregistered first.
    object.RemoveReference(&bound);
}

TEST_F(ObjectWithReferenceTest, DestroyingAnObjectWithoutHandlersSendsNothing)
{
    {
        bxObjectWithReference lonely;
    }
    EXPECT_TRUE(log.empty());
}

TEST(ObjectClassInfo, ClassesCanBeCreatedByName)
{
    // wxCreateDynamicObject finds each class by name through its wx class info.
    for (const char* name : {"bxObject", "bxObjectWithReference"})
    {
        wxObject* made = wxCreateDynamicObject(name);
        ASSERT_NE(made, nullptr) << name;
        // Compared as wide strings, the character type GetClassName returns here.
        EXPECT_STREQ(made->GetClassInfo()->GetClassName(), wxString(name).wc_str());
        delete made;
    }
    EXPECT_TRUE(wxClassInfo::FindClass("bxObjectWithReference")
                    ->IsKindOf(wxClassInfo::FindClass("bxObject")));
}
} // namespace
