/*
 * Tests the static helpers that write a list of objects as XML elements and read them back into a
 * bxPool. SaveObjectsToXml writes in list order, while SaveObjectsSortedToXml orders by
 * comma-separated property keys. LoadObjectsFromXml calls a factory for each element, skips any
 * element the factory returns null for, and reports each addition to the pool's references between
 * begin and end codes. The fixture owns three Lamps and a document whose root receives the
 * elements. Text serialises that document so the load tests read real XML text.
 */
#include "Lamp.h"
#include "PoolEventRecorder.h"
#include "bxObjectWithPropertiesPool.h"
#include "bxPool.h"

#include <gtest/gtest.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <memory>
#include <vector>

namespace
{
using Texts = std::vector<wxString>;

// Element names and their "Name" attributes, in document order.
Texts ChildrenOf(const wxXmlNode* parent)
{
    // Only element nodes are listed, so comments and text are skipped. An element without a Name
    // attribute shows as "Name:" with nothing after the colon.
    Texts children;
    for (const wxXmlNode* child = parent->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE)
            children.push_back(child->GetName() + ":" + child->GetAttribute("Name", ""));
    return children;
}

Texts NamesOf(bxPool& pool)
{
    Texts names;
    for (bxObjectWithProperties* object : *pool.GetPool())
        names.push_back(object->GetPropertyStringByName("Name"));
    return names;
}

class ObjectListXmlTest : public ::testing::Test
{
protected:
    // The document takes ownership of root, so the fixture never deletes it.
    ObjectListXmlTest() : root(new wxXmlNode(wxXML_ELEMENT_NODE, "Rig")) { document.SetRoot(root); }

    wxString Text()
    {
        wxStringOutputStream out;
        document.Save(out);
        return out.GetString();
    }

    Lamp a{"A", "Spot", 2}, b{"B", "Wash", 1}, c{"C", "Spot", 10};
    bxObjectWithPropertiesPool list;
    wxXmlDocument document;
    wxXmlNode* root; // owned by the document
};

// The new elements go before any children the parent already has, in pool order.
TEST_F(ObjectListXmlTest, ObjectsGoInPoolOrderBeforeTheParentsChildren)
{
    root->AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "X"));
    for (Lamp* lamp : {&a, &b, &c})
        list.Append(lamp);

    bxObjectWithProperties::SaveObjectsToXml(root, &list);

    EXPECT_EQ(ChildrenOf(root), (Texts{"Lamp:A", "Lamp:B", "Lamp:C", "X:"}));
}

// An empty list adds nothing, and neither does a null one.
TEST_F(ObjectListXmlTest, AnEmptyPoolAddsNothing)
{
    bxObjectWithProperties::SaveObjectsToXml(root, &list);
    bxObjectWithProperties::SaveObjectsSortedToXml(root, &list, "Name", false);
    bxObjectWithProperties::SaveObjectsToXml(root, nullptr);
    EXPECT_EQ(root->GetChildren(), nullptr);
}

// Keys "Type, Universe" sort by Type as text and then by Universe as a number. That gives A (Spot,
// 2), C (Spot, 10) and then B (Wash). The list itself keeps its own order.
TEST_F(ObjectListXmlTest, SortedObjectsAreWrittenInKeyOrderAndThePoolStays)
{
    for (Lamp* lamp : {&a, &b, &c})
        list.Append(lamp);

    bxObjectWithProperties::SaveObjectsSortedToXml(root, &list, "Type, Universe", false);

    EXPECT_EQ(ChildrenOf(root), (Texts{"Lamp:A", "Lamp:C", "Lamp:B"}))
        << "Spot before Wash; 2 before 10 as numbers";
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(list.GetFirst()->GetData(), &a);
}

// The last argument makes no difference to the output. Equal keys keep their list order, so B
// stays before B2.
TEST_F(ObjectListXmlTest, ASortedFileIsSortedWhateverTheOrderOfNewGroups)
{
    Lamp b2("B2", "Wash", 5);
    for (Lamp* lamp : {&b, &a, &b2})
        list.Append(lamp);
    for (bool hint : {false, true})
    {
        wxXmlNode parent(wxXML_ELEMENT_NODE, "Rig");
        bxObjectWithProperties::SaveObjectsSortedToXml(&parent, &list, "Type", hint);
        EXPECT_EQ(ChildrenOf(&parent), (Texts{"Lamp:A", "Lamp:B", "Lamp:B2"}))
            << "Wash, Spot, Wash sorts as Spot, Wash, Wash; equal keys keep their order";
    }
}

// Loading: a factory that makes a Lamp for every "Lamp" element.
class ObjectListLoadTest : public ObjectListXmlTest
{
protected:
    // Empties the pool at teardown.
    ~ObjectListLoadTest() override { pool.RemoveAll(false, true, false); }

    // Returns false when the text is not valid XML, and otherwise whatever LoadObjectsFromXml
    // returns. The reread document is kept in a member so its nodes stay valid after the call.
    bool Load(const wxString& text)
    {
        wxStringInputStream in(text);
        reread = std::make_unique<wxXmlDocument>();
        if (!reread->Load(in))
            return false;
        return bxObjectWithProperties::LoadObjectsFromXml(reread->GetRoot(), &pool, LampFactory());
    }

    // Makes a Lamp only for "Lamp" elements. Each one's id is marked unique and tied to this pool.
    bxObjectWithProperties::Factory LampFactory()
    {
        return [this](wxXmlNode* element) -> bxObjectWithProperties*
        {
            if (element->GetName() != "Lamp")
                return nullptr;
            auto* lamp = new Lamp;
            lamp->m_Id.m_Flags |= bxPROPERTY_UNIQUE;
            lamp->m_Id.SetPool(&pool);
            return lamp;
        };
    }

    std::unique_ptr<wxXmlDocument> reread;
    bxPool pool{10};
};

// Loading keeps the duplicate id 7 as it is in the file.
TEST_F(ObjectListLoadTest, ASavedListLoadsBackWithItsValues)
{
    a.m_Id.SetValue(7);
    b.m_Id.SetValue(7); // the same id twice: a file may hold that
    for (Lamp* lamp : {&a, &b, &c})
        list.Append(lamp);
    bxObjectWithProperties::SaveObjectsToXml(root, &list);

    ASSERT_TRUE(Load(Text())) << Text();

    EXPECT_EQ(NamesOf(pool), (Texts{"A", "B", "C"}));
    auto* first = static_cast<Lamp*>(pool.GetObjectByIndex(0, ""));
    auto* second = static_cast<Lamp*>(pool.GetObjectByIndex(1, ""));
    EXPECT_EQ(first->m_Type.GetValue(), "Spot");
    EXPECT_EQ(first->m_Universe.GetValue(), 2u);
    EXPECT_EQ(first->m_Id.GetValue(), 7u);
    EXPECT_EQ(second->m_Id.GetValue(), 7u) << "loading does not renumber";
}

// The comment, the text node and the unknown Truss element are all skipped.
TEST_F(ObjectListLoadTest, ElementsTheFactoryDoesNotKnowAreSkipped)
{
    ASSERT_TRUE(Load("<Rig><!-- c --><Lamp Name='A'/>text<Truss Name='T'/><Lamp Name='B'/></Rig>"));
    EXPECT_EQ(NamesOf(pool), (Texts{"A", "B"}));
}

// The whole load is bracketed by one begin code and one end code, with one added code per object.
TEST_F(ObjectListLoadTest, LoadingIsBracketedAndEachObjectAnnounced)
{
    PoolEventRecorder recorder;
    pool.AddReference(&recorder);
    ASSERT_TRUE(Load("<Rig><Lamp Name='A'/><Lamp Name='B'/></Rig>"));
    EXPECT_EQ(recorder.PoolCodes(),
              (std::vector<int>{bxPOOL_MULTI_CHANGE_BEGIN, bxPOOL_OBJECT_ADDED, bxPOOL_OBJECT_ADDED,
                                bxPOOL_MULTI_CHANGE_END}));
    pool.RemoveReference(&recorder);
}

// A pool that holds two stops the load at the third element and returns false, keeping the two
// objects already loaded. A null root also returns false.
TEST_F(ObjectListLoadTest, AFullPoolStopsTheLoadAndSaysSo)
{
    bxPool small(2);
    wxStringInputStream in("<Rig><Lamp Name='A'/><Lamp Name='B'/><Lamp Name='C'/></Rig>");
    wxXmlDocument three(in);
    ASSERT_TRUE(three.IsOk());

    EXPECT_FALSE(bxObjectWithProperties::LoadObjectsFromXml(three.GetRoot(), &small,
                                                            [](wxXmlNode*) { return new Lamp; }));
    EXPECT_EQ(small.GetCount(), 2u) << "the objects read so far stay; the third is not leaked";
    small.RemoveAll(false, true, false);
    EXPECT_FALSE(bxObjectWithProperties::LoadObjectsFromXml(nullptr, &small, LampFactory()));
}

// An object name with spaces and parentheses is turned into an element name by ToXmlName. The
// factory matches only that converted name, so a successful load shows the saved element used it.
TEST_F(ObjectListLoadTest, ObjectNamesThatNeedTheXmlNameRuleLoadBack)
{
    Lamp odd("Odd");
    odd.SetObjectName("2 Lamps (rear)");
    list.Append(&odd);
    bxObjectWithProperties::SaveObjectsToXml(root, &list);
    wxStringInputStream in(Text());
    wxXmlDocument reread(in);
    ASSERT_TRUE(reread.IsOk()) << Text();

    const wxString expected = bxProperty::ToXmlName("2 Lamps (rear)");
    ASSERT_TRUE(bxObjectWithProperties::LoadObjectsFromXml(
        reread.GetRoot(), &pool,
        [&](wxXmlNode* element) { return element->GetName() == expected ? new Lamp : nullptr; }));
    EXPECT_EQ(NamesOf(pool), (Texts{"Odd"}));
}
} // namespace
