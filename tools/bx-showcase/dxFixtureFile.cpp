/*
 * Writes a fixture pool to an XML document under a versioned root, and reads such a document back
 * into a pool. Load checks, in turn, that the file exists and is readable, that it parses as XML,
 * and that the root name and the version match, before handing the root to the library's loader.
 * Save builds the whole document in memory first, then streams it through a temporary file. Every
 * failure returns false with a translated sentence in error.
 */
#include "dxFixtureFile.h"

#include "bxPool.h"
#include "dxFixture.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

bool dxFixtureFile::Save(const wxString& path, bxObjectWithPropertiesPool* fixtures, bool sorted,
                         wxString* error)
{
    wxXmlDocument document;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, ROOT);
    root->AddAttribute("version", VERSION);
    document.SetRoot(root);
    if (sorted)
        bxObjectWithProperties::SaveObjectsSortedToXml(root, fixtures, SORT_KEYS, false);
    else
        bxObjectWithProperties::SaveObjectsToXml(root, fixtures);

    wxTempFileOutputStream out(path);
    // The conditions short-circuit, so Commit, which renames the temporary file over path, runs
    // only after the document was written in full.
    if (!out.IsOk() || !document.Save(out) || !out.Commit())
    {
        // Discard drops the temporary file, so a failed save leaves nothing beside the target.
        out.Discard();
        *error = wxString::Format(_("The fixture list could not be written to \"%s\"."), path);
        return false;
    }
    return true;
}

bool dxFixtureFile::Load(const wxString& path, bxPool* into,
                         const std::function<dxFixture*()>& make, wxString* error)
{
    // Checked before opening so that a missing or unreadable file gets its own message rather than
    // the not-XML one.
    if (!wxFileName::FileExists(path) || !wxFileName::IsFileReadable(path))
    {
        *error = wxString::Format(_("\"%s\" cannot be opened."), path);
        return false;
    }
    wxFFileInputStream in(path);
    wxXmlDocument document;
    if (!in.IsOk() || !document.Load(in))
    {
        *error = wxString::Format(_("\"%s\" is not an XML file."), path);
        return false;
    }
    wxXmlNode* root = document.GetRoot();
    if (root->GetName() != ROOT)
    {
        *error = wxString::Format(_("\"%s\" is not a fixture list."), path);
        return false;
    }
    const wxString version = root->GetAttribute("version", wxString());
    // A file without the attribute reads as an empty version and is refused like any other
    // mismatch.
    if (version != VERSION)
    {
        *error = wxString::Format(_("\"%s\" is a fixture list of version \"%s\", which this "
                                    "program cannot read."),
                                  path, version);
        return false;
    }
    // The factory makes a fixture only for Fixture elements and returns null for any other.
    const bool complete = bxObjectWithProperties::LoadObjectsFromXml(
        root, into,
        [&make](wxXmlNode* element) -> bxObjectWithProperties*
        { return element->GetName() == dxFixture::ELEMENT ? make() : nullptr; });
    if (!complete)
    {
        // Fixtures already added before the loader reported failure are taken out again.
        into->RemoveAll(false, true, false);
        *error = wxString::Format(_("\"%s\" holds more fixtures than the rig can take (%d)."), path,
                                  into->GetMaxObjects());
        return false;
    }
    return true;
}

wxString dxFixtureFile::WithExtension(const wxString& path)
{
    wxFileName name(path);
    // A path such as "rig" becomes "rig.xml", while "rig.bak" keeps its own extension.
    if (!name.HasExt())
        name.SetExt(EXTENSION);
    return name.GetFullPath();
}
