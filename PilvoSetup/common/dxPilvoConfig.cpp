/*
 * Writes a device object as an indented XML configuration and reads one back, checking untrusted
 * bytes with expat before the toolkit's XML classes see them. Saving runs BuildDocument, then
 * ToText, then dxFileOutput. Reading runs ReadFile, which stats, opens and reads the file in
 * bounded chunks, into ReadText, which checks the structure, loads the document and checks its
 * root and version. ReadFile and ReadText both drop the previous document first and keep only an
 * accepted one, so ApplyTo, GetRoot and GetReason describe the last read alone.
 */
#include "dxPilvoConfig.h"

#include "dxFileDescriptor.h"
#include "dxFileOutput.h"
#include "dxPilvo.h"

#include <expat.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

const char* const dxPilvoConfig::ROOT_NAME = "PilvoConfig";
const char* const dxPilvoConfig::VERSION = "1.0";
const char* const dxPilvoConfig::ELEMENT_NAME = "Pilvo";
const char* const dxPilvoConfig::SUFFIX = ".plv";

namespace
{
constexpr int INDENT = 2;
// One read call fills at most this many bytes, which equals MAX_FILE_SIZE.
constexpr std::size_t READ_CHUNK = 64 * 1024;

wxString ErrorText(int error)
{
    return wxString(std::strerror(error));
}

// The Char production of XML 1.0.
bool IsXmlChar(wxUniChar character)
{
    // Surrogates (0xD800 to 0xDFFF), 0xFFFE and 0xFFFF fall outside every range, so a lone
    // surrogate is refused.
    const wxUint32 code = character.GetValue();
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

wxString ReplaceForbiddenCharacters(const wxString& text)
{
    // Text with no forbidden character is returned as it is; otherwise each forbidden character
    // becomes one '?', so the length is kept.
    if (std::all_of(text.begin(), text.end(), IsXmlChar))
        return text;
    wxString result;
    result.reserve(text.length());
    for (wxUniChar character : text)
        result += IsXmlChar(character) ? character : wxUniChar('?');
    return result;
}

// Every attribute value and every text of the tree, walked without recursion.
void ReplaceForbiddenCharacters(wxXmlNode* root)
{
    // Pre-order walk: a node's children come before its next sibling.
    wxXmlNode* node = root;
    while (node)
    {
        for (wxXmlAttribute* attribute = node->GetAttributes(); attribute;
             attribute = attribute->GetNext())
            attribute->SetValue(ReplaceForbiddenCharacters(attribute->GetValue()));
        // Element nodes are skipped here because their text sits in child text nodes, which this
        // walk reaches in turn.
        if (node->GetType() != wxXML_ELEMENT_NODE)
            node->SetContent(ReplaceForbiddenCharacters(node->GetContent()));

        if (node->GetChildren())
        {
            node = node->GetChildren();
            continue;
        }
        // Climbing stops at root, so the walk never leaves the subtree or visits root's siblings.
        while (node && node != root && !node->GetNext())
            node = node->GetParent();
        node = node && node != root ? node->GetNext() : nullptr;
    }
}

// What the structural check found out about a document, filled by expat's
// callbacks.
struct StructureCheck
{
    // Kept so the callbacks can stop the parser that calls them.
    XML_Parser parser = nullptr;
    int depth = 0;
    bool tooDeep = false;
    bool declaresType = false;
};

void XMLCALL OnStartElement(void* data, const XML_Char*, const XML_Char**)
{
    auto* check = static_cast<StructureCheck*>(data);
    // depth counts the elements open at this point, so the 33rd nested start tag stops the parse;
    // XML_FALSE makes the stop final, and XML_Parse then fails.
    if (++check->depth > dxPilvoConfig::MAX_DEPTH)
    {
        check->tooDeep = true;
        XML_StopParser(check->parser, XML_FALSE);
    }
}

void XMLCALL OnEndElement(void* data, const XML_Char*)
{
    --static_cast<StructureCheck*>(data)->depth;
}

// Called before any declaration inside the document type is read: stopping
// here means no entity is ever declared, so none can be expanded or fetched.
void XMLCALL OnStartDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    auto* check = static_cast<StructureCheck*>(data);
    check->declaresType = true;
    XML_StopParser(check->parser, XML_FALSE);
}

// Empty when bytes are well-formed XML that the toolkit may safely be given;
// otherwise why not. No unknown-encoding handler is installed, so only the
// encodings expat knows itself (UTF-8, UTF-16, ISO-8859-1, US-ASCII) pass.
wxString CheckStructure(const std::string& bytes)
{
    // The deleter frees the parser on every return path.
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr),
                                                                        XML_ParserFree);
    if (!parser)
        return _("out of memory");
    StructureCheck check;
    check.parser = parser.get();
    XML_SetUserData(parser.get(), &check);
    XML_SetElementHandler(parser.get(), OnStartElement, OnEndElement);
    XML_SetStartDoctypeDeclHandler(parser.get(), OnStartDoctype);
    // All bytes go in as the final chunk. ReadText refuses more than MAX_FILE_SIZE bytes before
    // calling this, so the int cast cannot overflow.
    if (XML_Parse(parser.get(), bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) ==
        XML_STATUS_OK)
        return wxString();
    // A stop from a callback also makes XML_Parse fail, so the flags are looked at before the
    // generic error is reported.
    if (check.tooDeep)
        return wxString::Format(_("elements nested deeper than %d levels"),
                                dxPilvoConfig::MAX_DEPTH);
    if (check.declaresType)
        return _("a document type declaration is not accepted");
    return wxString::Format(_("not well-formed XML (line %lu: %s)"),
                            static_cast<unsigned long>(XML_GetCurrentLineNumber(parser.get())),
                            XML_ErrorString(XML_GetErrorCode(parser.get())));
}
} // namespace

dxPilvoConfig::dxPilvoConfig() = default;

dxPilvoConfig::~dxPilvoConfig() = default;

std::unique_ptr<wxXmlDocument> dxPilvoConfig::BuildDocument(dxPilvo& pilvo)
{
    // The document owns root after SetRoot. The replacement runs after SaveToXml, so it covers
    // everything SaveToXml wrote.
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, ROOT_NAME);
    root->AddAttribute("version", VERSION);
    auto document = std::make_unique<wxXmlDocument>();
    document->SetRoot(root);
    pilvo.SaveToXml(root);
    ReplaceForbiddenCharacters(root);
    return document;
}

std::string dxPilvoConfig::ToText(dxPilvo& pilvo)
{
    const std::unique_ptr<wxXmlDocument> document = BuildDocument(pilvo);
    wxMemoryOutputStream stream;
    document->Save(stream, INDENT);
    // The string is sized to exactly the saved length, so the saved bytes are copied in full, with
    // no terminator added.
    std::string text(stream.GetLength(), '\0');
    stream.CopyTo(text.data(), text.size());
    return text;
}

bool dxPilvoConfig::SaveFile(dxPilvo& pilvo, const wxString& path, wxString& reason)
{
    std::string why;
    // fn_str converts the path to the file system's encoding, the same conversion ReadFile uses.
    if (dxFileOutput::Write(std::string(path.fn_str()), ToText(pilvo), why))
        return true;
    reason = wxString(why);
    return false;
}

wxString dxPilvoConfig::WithSuffix(const wxString& path)
{
    return path.EndsWith(SUFFIX) ? path : path + SUFFIX;
}

wxString dxPilvoConfig::WrongVersionMessage()
{
    return _("Wrong file version");
}

dxPilvoConfig::Result dxPilvoConfig::ReadFile(const wxString& path)
{
    m_Document.reset();
    const std::string name(path.fn_str());
    // Looked at before it is opened: opening a device or a pipe may have
    // effects of its own or block.
    struct stat status;
    // An empty name is rejected without calling stat.
    if (name.empty() || ::stat(name.c_str(), &status) != 0)
        return Reject(NO_FILE, _("no such file"));
    if (!S_ISREG(status.st_mode))
        return Reject(NO_FILE, _("not a regular file"));
    // Non-blocking and checked again once open: the path may have been
    // replaced by something else in between.
    dxFileDescriptor file(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    // Unlike a failed stat, a failed open is MALFORMED, with the system's error text as the
    // reason.
    if (file.Get() < 0)
        return Reject(MALFORMED, ErrorText(errno));
    if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return Reject(NO_FILE, _("not a regular file"));

    std::string bytes;
    std::vector<char> chunk(READ_CHUNK);
    // Reading stops once more than MAX_FILE_SIZE bytes are held. For a 70 KiB file, the first read
    // brings 65536 bytes, which still passes the test, and the second brings 6144 more, giving
    // 71680. The loop ends and ReadText rejects the file.
    while (bytes.size() <= MAX_FILE_SIZE)
    {
        const ssize_t count = ::read(file.Get(), chunk.data(), chunk.size());
        // A read interrupted by a signal is retried.
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return Reject(MALFORMED, ErrorText(errno));
        if (count == 0)
            break;
        bytes.append(chunk.data(), static_cast<std::size_t>(count));
    }
    return ReadText(bytes);
}

dxPilvoConfig::Result dxPilvoConfig::ReadText(const std::string& bytes)
{
    m_Document.reset();
    // Checked here as well as in ReadFile's loop, because callers may pass bytes from elsewhere.
    if (bytes.size() > MAX_FILE_SIZE)
        return Reject(MALFORMED, wxString::Format(_("larger than %zu bytes"), MAX_FILE_SIZE));
    const wxString problem = CheckStructure(bytes);
    if (!problem.empty())
        return Reject(MALFORMED, problem);

    // The toolkit reports parse errors through its log, which in the wizard
    // would open a window of its own; the result says enough.
    wxLogNull quiet;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    auto document = std::make_unique<wxXmlDocument>();
    // The structure check has passed by now, so this failure comes from the toolkit alone;
    // wxLogNull keeps its message out of view.
    if (!document->Load(stream) || !document->GetRoot())
        return Reject(MALFORMED, _("not well-formed XML"));
    const wxXmlNode* root = document->GetRoot();
    if (root->GetName() != ROOT_NAME)
        return Reject(NOT_A_CONFIGURATION,
                      wxString::Format(_("not a Pilvo configuration (root element \"%s\")"),
                                       root->GetName()));
    // A missing attribute reads as the empty default, which differs from VERSION, so it also gives
    // WRONG_VERSION.
    if (root->GetAttribute("version", wxString()) != VERSION)
        return Reject(WRONG_VERSION, WrongVersionMessage());
    m_Document = std::move(document);
    // Only an accepted read clears the reason; every other outcome sets it through Reject.
    m_Reason.clear();
    return ACCEPTED;
}

const wxXmlNode* dxPilvoConfig::GetRoot() const
{
    return m_Document ? m_Document->GetRoot() : nullptr;
}

void dxPilvoConfig::ApplyTo(dxPilvo& pilvo) const
{
    if (!m_Document)
        return;
    // Root is non-null here because ReadText kept only a document with a root. Only the root's
    // direct children are looked at.
    for (wxXmlNode* child = m_Document->GetRoot()->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == ELEMENT_NAME)
            pilvo.LoadFromXml(child);
    }
}

// Returning result lets each caller reject and return in a single statement; m_Document has
// already been reset by the caller.
dxPilvoConfig::Result dxPilvoConfig::Reject(Result result, const wxString& reason)
{
    m_Reason = reason;
    return result;
}
