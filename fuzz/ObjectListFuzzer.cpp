// libFuzzer target for the object-list loader: any bytes as an XML file of
// fixtures, read back into a pool through a factory. Besides crashes, hangs,
// leaks and sanitizer findings it stops on a broken promise:
// - whatever the loaded objects hold is saved, in pool order and sorted, as
//   a document the parser reads, whose objects load back and save to the
//   same document (the file's text, not the objects' display texts: floats
//   are kept to six decimals);
// - an object named after any text of the file (the XML name rule) is
//   saved as an element the parser reads, named by ToXmlName.
#include "FuzzSupport.h"
#include "FuzzFixture.h"
#include "bxPool.h"

#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <cstdint>
#include <memory>

namespace
{
// Loads the "Fixture" elements under the root of `document` into `pool`,
// their universes kept unique in it.
void Load(wxXmlDocument& document, bxPool& pool)
{
    bxObjectWithProperties::LoadObjectsFromXml(
        document.GetRoot(), &pool,
        [&pool](wxXmlNode* element) -> bxObjectWithProperties*
        {
            if (element->GetName() != "Fixture")
                return nullptr;
            auto* fixture = new FuzzFixture;
            fixture->m_Universe.m_Flags |= bxPROPERTY_UNIQUE;
            fixture->m_Universe.SetPool(&pool);
            return fixture;
        });
}

// `pool` written as the children of a root element, sorted or not.
wxString Saved(bxPool& pool, const wxString& sortKeys)
{
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "Rig"));
    if (sortKeys.empty())
        bxObjectWithProperties::SaveObjectsToXml(document.GetRoot(), pool.GetPool());
    else
        bxObjectWithProperties::SaveObjectsSortedToXml(document.GetRoot(), pool.GetPool(), sortKeys,
                                                       true);
    wxStringOutputStream out;
    document.Save(out);
    return out.GetString();
}

bool Parse(const wxString& text, wxXmlDocument& document)
{
    wxStringInputStream in(text);
    return document.Load(in);
}

// Removes and deletes the pool's objects at the end of a run.
struct Owned
{
    explicit Owned(bxPool& pool) : pool(pool) {}
    ~Owned() { pool.RemoveAll(false, true, false); }
    bxPool& pool;
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return StartToolkit(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    wxMemoryInputStream in(data, size);
    wxXmlDocument document;
    if (!document.Load(in) || !document.GetRoot())
        return 0;
    bxPool pool(64);
    const Owned ownedObjects(pool);
    Load(document, pool);

    for (const wxString& keys : {wxString(), wxString("PatchUniverse, Name")})
    {
        wxXmlDocument saved;
        if (!Parse(Saved(pool, keys), saved))
            Broken("a saved list does not parse");
        bxPool reloaded(64);
        const Owned ownedCopies(reloaded);
        Load(saved, reloaded);
        if (reloaded.GetCount() != pool.GetCount())
            Broken("a saved list loads other objects");
        if (Saved(reloaded, keys) != Saved(pool, keys))
            Broken("a saved list loads other values");
    }

    // Any text of the file as an object's name must give a readable file.
    if (!pool.GetPool()->IsEmpty())
    {
        auto* first = static_cast<FuzzFixture*>(pool.GetPool()->GetFirst()->GetData());
        first->SetObjectName(first->m_Name.GetValue());
        wxXmlDocument saved;
        if (!Parse(Saved(pool, wxString()), saved))
            Broken("an object name makes a file that does not parse");
        const wxXmlNode* element = saved.GetRoot()->GetChildren();
        const wxString expected = first->m_Name.GetValue().empty()
                                      ? wxString("_")
                                      : bxProperty::ToXmlName(first->m_Name.GetValue());
        if (!element || element->GetName() != expected)
            Broken("an object's element is not named by ToXmlName");
    }
    return 0;
}
