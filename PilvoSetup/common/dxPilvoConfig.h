#pragma once

#include <wx/string.h>

#include <cstddef>
#include <memory>
#include <string>

class dxPilvo;
class wxXmlDocument;
class wxXmlNode;

// The configuration file ("plv"): an XML document, UTF-8, indented by two
// spaces, whose root element "PilvoConfig" carries version="1.0" and holds the
// device object's element "Pilvo" as its objects-with-properties writer makes
// it. The save and load pages and pilvo-cli all go through this class, so a
// file is written, checked and read the same way everywhere.
//
// Writing follows dxFileOutput's rule: a file is replaced atomically, never
// left half-written, and a link, FIFO or device at the path is never replaced
// by a file. Characters that XML 1.0 forbids (control characters
// other than tab, line feed and carriage return, lone surrogates, U+FFFE and
// U+FFFF) are written as '?', so every saved file loads again. They can only
// come from the device's name field, whose own rule for a character it
// cannot hold is '?' as well.
//
// Reading treats the file as untrusted. Before anything reaches the toolkit's
// XML classes the bytes are checked: a regular file of at most MAX_FILE_SIZE
// bytes, well-formed XML in an encoding the parser knows, without a document
// type declaration (so no entity is declared, expanded or fetched), nested at
// most MAX_DEPTH elements deep (the toolkit's node destructor recurses once
// per level). The root and the version are checked next. Only an accepted
// document is applied to a device object, so a rejected file never changes
// one.
class dxPilvoConfig
{
public:
    static const char* const ROOT_NAME;    // "PilvoConfig"
    static const char* const VERSION;      // "1.0"
    static const char* const ELEMENT_NAME; // "Pilvo", the device object's name
    static const char* const SUFFIX;       // ".plv"
    // A configuration takes well under a kilobyte. The bound also bounds the
    // parse: the toolkit feeds the parser 16 KiB at a time, and this
    // system's expat parses a token that spans several feeds again from its
    // start at each one, so the cost grows with the square of the largest
    // token (1 MiB took over half a second; see bench/ConfigReaderBench).
    static constexpr std::size_t MAX_FILE_SIZE = 64 * 1024;
    // The document itself is three levels deep.
    static constexpr int MAX_DEPTH = 32;

    enum Result
    {
        ACCEPTED,
        NO_FILE,             // nothing, or no regular file, at the path
        MALFORMED,           // unreadable, too large, not well-formed, or refused
        NOT_A_CONFIGURATION, // another root element
        WRONG_VERSION,       // "version" missing or not VERSION
    };

    dxPilvoConfig();
    ~dxPilvoConfig();
    dxPilvoConfig(const dxPilvoConfig&) = delete;
    dxPilvoConfig& operator=(const dxPilvoConfig&) = delete;

    // The document for pilvo: the root with its version, and the device
    // object's element written by its SaveToXml, forbidden characters
    // replaced.
    static std::unique_ptr<wxXmlDocument> BuildDocument(dxPilvo& pilvo);
    // BuildDocument as the bytes of the file.
    static std::string ToText(dxPilvo& pilvo);
    // Writes ToText to exactly path by dxFileOutput's rule. False with a
    // short reason ("Permission denied") when it could not; then whatever
    // was at path is untouched.
    static bool SaveFile(dxPilvo& pilvo, const wxString& path, wxString& reason);
    // path with SUFFIX appended unless it already ends in it; the comparison
    // is case-sensitive, so "a.PLV" becomes "a.PLV.plv".
    static wxString WithSuffix(const wxString& path);
    // The text both the load page and pilvo-cli show for WRONG_VERSION.
    static wxString WrongVersionMessage();

    // Reads and checks the file at path; what it found is kept for ApplyTo.
    Result ReadFile(const wxString& path);
    // Checks bytes as the contents of a file.
    Result ReadText(const std::string& bytes);
    // Why the last read was not ACCEPTED, for pilvo-cli; empty when it was.
    const wxString& GetReason() const { return m_Reason; }

    // The root element of the accepted document, for the strict check
    // (dxConfigCheck); null unless the last read was ACCEPTED.
    const wxXmlNode* GetRoot() const;

    // Loads every "Pilvo" element of the accepted document into pilvo with
    // its LoadFromXml, in document order, so the last one wins. Does nothing
    // unless the last read was ACCEPTED.
    void ApplyTo(dxPilvo& pilvo) const;

private:
    Result Reject(Result result, const wxString& reason);

    std::unique_ptr<wxXmlDocument> m_Document;
    wxString m_Reason;
};
