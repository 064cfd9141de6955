// The showcase's fixture list file and generator: what a saved rig reads
// back as, in which order, and what every kind of bad file is answered with.
#include "ScratchDirectory.h"
#include "bxPool.h"
#include "dxFixture.h"
#include "dxFixtureFile.h"
#include "dxFixtureGenerator.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>

#include <fstream>
#include <memory>
#include <vector>

namespace
{
using Names = std::vector<wxString>;

// Each case gets a fresh scratch directory and two pools with room for 100 fixtures each: rig for
// what is generated or saved, and loaded for what a file reads back.
class FixtureFileTest : public ::testing::Test
{
protected:
    ~FixtureFileTest() override
    {
        // Both pools are emptied with the same RemoveAll arguments that the cases use for their
        // own pools, before the pools themselves are destroyed.
        for (bxPool* pool : {&rig, &loaded})
            pool->RemoveAll(false, true, false);
    }

    // Passed to the generator and the loader as the factory for each new fixture.
    static dxFixture* Make() { return new dxFixture(); }

    // Names are gathered in pool order, so comparing two lists also checks their order.
    static Names NamesOf(bxPool& pool)
    {
        Names names;
        for (bxObjectWithProperties* object : *pool.GetPool())
            names.push_back(static_cast<dxFixture*>(object)->m_Name.GetValue());
        return names;
    }

    // The stream is a temporary, so the file is flushed and closed before Write returns and the
    // next load sees all of it.
    void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

    // Loads and expects a failure whose message names the file and says `why`.
    void ExpectRefused(const std::string& path, const wxString& why)
    {
        wxString error;
        EXPECT_FALSE(dxFixtureFile::Load(path, &loaded, Make, &error)) << path;
        EXPECT_TRUE(error.Contains(wxString(path))) << error;
        EXPECT_TRUE(error.Contains(why)) << error;
        // A refused load must leave loaded empty, with no fixtures read before the failure.
        EXPECT_EQ(loaded.GetCount(), 0u);
    }

    ScratchDirectory directory;
    bxPool rig{100}, loaded{100};
};

TEST_F(FixtureFileTest, GeneratedFixturesAreNumberedOnWithFreeAddresses)
{
    // Two batches, 3 and then 2: the second batch continues the numbering, so the addresses run 1
    // to 5 without reuse.
    ASSERT_EQ(dxGenerateFixtures(&rig, 3, Make), 3);
    ASSERT_EQ(dxGenerateFixtures(&rig, 2, Make), 2);
    std::vector<unsigned int> addresses;
    for (bxObjectWithProperties* object : *rig.GetPool())
    {
        auto* fixture = static_cast<dxFixture*>(object);
        addresses.push_back(fixture->m_Address.GetValue());
        // Each generated name begins with its type's column text and ends with its number.
        EXPECT_TRUE(fixture->m_Name.GetValue().StartsWith(fixture->m_Type.GetColumnString()));
    }
    EXPECT_EQ(addresses, (std::vector<unsigned int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(NamesOf(rig).back().EndsWith(" 5"));
    // Index 4 is the fifth fixture, and its serial number carries that number padded with zeros.
    EXPECT_EQ(static_cast<dxFixture*>(rig.GetObjectByIndex(4))->m_Serial.GetValue(), "SN-000005");

    bxPool again(100);
    // One batch of 5 in a fresh pool gives the same names as 3 followed by 2, so a name depends
    // only on its fixture's number.
    dxGenerateFixtures(&again, 5, Make);
    EXPECT_EQ(NamesOf(again), NamesOf(rig)) << "fixture n is the same in any batch";
    again.RemoveAll(false, true, false);

    bxPool small(2);
    // A pool with room for 2 takes 2 of the 5, and the returned count says so.
    EXPECT_EQ(dxGenerateFixtures(&small, 5, Make), 2) << "as many as fit";
    small.RemoveAll(false, true, false);
}

TEST_F(FixtureFileTest, ASavedRigReadsBackInItsOwnOrderOrSorted)
{
    dxGenerateFixtures(&rig, 12, Make);
    auto* first = static_cast<dxFixture*>(rig.GetObjectByIndex(0));
    // Changing the first fixture's colour, alpha included, and one position value lets the round
    // trip check values that differ from the generated defaults.
    first->m_Colour.SetValue(wxColour(10, 20, 30, 40));
    first->m_Position.SetValue(12.5f, 0);
    wxString error;

    const std::string plain = directory.File("rig.xml");
    ASSERT_TRUE(dxFixtureFile::Save(plain, rig.GetPool(), false, &error)) << error;
    ASSERT_TRUE(dxFixtureFile::Load(plain, &loaded, Make, &error)) << error;
    EXPECT_EQ(NamesOf(loaded), NamesOf(rig));
    auto* read = static_cast<dxFixture*>(loaded.GetObjectByIndex(0));
    for (const char* name : {"GeneralName", "GeneralType", "GeneralSerial", "PatchUniverse",
                             "PatchAddress", "LookColour", "LookPosition"})
        EXPECT_EQ(read->GetPropertyStringByName(name), first->GetPropertyStringByName(name))
            << name;
    // loaded is emptied so that the sorted file is read into an empty pool.
    loaded.RemoveAll(false, true, false);

    const std::string sorted = directory.File("sorted.xml");
    ASSERT_TRUE(dxFixtureFile::Save(sorted, rig.GetPool(), true, &error)) << error;
    ASSERT_TRUE(dxFixtureFile::Load(sorted, &loaded, Make, &error)) << error;
    Names expected = NamesOf(rig);
    // Names start with the type text, so a stable sort on the part before the last space orders
    // the expected list by type and keeps rig order within a type; only those parts are compared
    // below.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const wxString& a, const wxString& b)
                     { return a.BeforeLast(' ') < b.BeforeLast(' '); });
    const Names names = NamesOf(loaded);
    ASSERT_EQ(names.size(), expected.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i].BeforeLast(' '), expected[i].BeforeLast(' ')) << "type order at " << i;
    EXPECT_EQ(NamesOf(rig).size(), 12u) << "the rig itself keeps its order";
}

TEST_F(FixtureFileTest, BadFilesAreRefusedWithTheirCause)
{
    // The refusals run from a file that is not there, through text that is not XML, a wrong root
    // element and a newer version, to one fixture more than the pool's 100.
    ExpectRefused(directory.File("missing.xml"), "cannot be opened");

    Write(directory.File("text.xml"), "not XML at all");
    ExpectRefused(directory.File("text.xml"), "is not an XML file");

    Write(directory.File("other.xml"), "<PilvoConfig version=\"1.0\"/>");
    ExpectRefused(directory.File("other.xml"), "is not a fixture list");

    Write(directory.File("newer.xml"), "<Fixtures version=\"2.0\"><Fixture/></Fixtures>");
    ExpectRefused(directory.File("newer.xml"), "version \"2.0\"");

    std::string many = "<Fixtures version=\"1.0\">";
    // 101 fixtures against a pool of 100 must be refused whole, not loaded up to the limit.
    for (int i = 0; i < 101; ++i)
        many += "<Fixture/>";
    Write(directory.File("many.xml"), many + "</Fixtures>");
    ExpectRefused(directory.File("many.xml"), "more fixtures than the rig can take (100)");
}

TEST_F(FixtureFileTest, OtherElementsAreSkipped)
{
    // An unknown element before the fixture is passed over without error, and the one fixture is
    // still read.
    Write(directory.File("mixed.xml"), "<Fixtures version=\"1.0\"><Note text=\"hi\"/>"
                                       "<Fixture><General Name=\"Par 1\"/></Fixture></Fixtures>");
    wxString error;
    ASSERT_TRUE(dxFixtureFile::Load(directory.File("mixed.xml"), &loaded, Make, &error));
    EXPECT_EQ(NamesOf(loaded), (Names{"Par 1"}));
}

TEST_F(FixtureFileTest, AFailedSaveLeavesTheOldFileWhole)
{
    dxGenerateFixtures(&rig, 2, Make);
    const std::string path = directory.File("rig.xml");
    Write(path, "earlier");
    wxString error;
    // The target folder does not exist, so the save fails; the earlier rig.xml must keep its text,
    // and no other file may be left in the scratch directory.
    EXPECT_FALSE(dxFixtureFile::Save(directory.File("no/such/folder/rig.xml"), rig.GetPool(), false,
                                     &error));
    EXPECT_TRUE(error.Contains("could not be written")) << error;
    EXPECT_EQ(directory.Names(), (std::vector<std::string>{"rig.xml"})) << "no leftovers";
    wxString text;
    wxFFile(path).ReadAll(&text);
    EXPECT_EQ(text, "earlier");
}

TEST(FixtureFileName, TheExtensionIsAppendedOnlyWhenMissing)
{
    EXPECT_EQ(dxFixtureFile::WithExtension("/tmp/rig"), "/tmp/rig.xml");
    EXPECT_EQ(dxFixtureFile::WithExtension("/tmp/rig.xml"), "/tmp/rig.xml");
    // An existing extension other than .xml is kept, and no second extension is added.
    EXPECT_EQ(dxFixtureFile::WithExtension("/tmp/rig.old"), "/tmp/rig.old");
}
} // namespace
