// The scripts' XML state, shared with the parts that read it: the document the XML
// commands build (`CurrentXmlDocument`, also replaced by back-office replies), the document
// loaded from a file (`LoadedXmlDocument`, read by the answer store's XML look-up), the
// current node path, the record index, the message buffer and the output file's folder
// and name. XML is read and written through pugixml; no DTD or outside entity is loaded.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>

namespace torvaline {

class Engine;

struct XmlState {
    pugi::xml_document CurrentXmlDocument;
    pugi::xml_document LoadedXmlDocument;
    bool DocumentLoaded = false;   // OPEN XML DOCUMENT loaded a file; CLOSE releases it
    std::string XmlNodePath;       // such as "Root" or "Root/Client"
    std::string XmlMessageBuffer;  // the message ADD TO XML builds for an "XMLMESSAGE" table
    std::string XmlFolder;         // ends with a backslash
    std::string XmlFileName;
    std::string QuoteReplyText;  // the reply of the last DO XML TRANSACTION
    std::string XmlValueText;    // the value the XML look-ups found last (the name XMLSTR)
};

// How documents are parsed: comments and processing instructions kept (they count in the
// positions XML2ACTIONDATA reads), no document type declaration.
inline constexpr unsigned XmlParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;

XmlState& XmlStateOf(Engine& engine);
// The document being built (`CurrentXmlDocument`).
pugi::xml_document& XmlDocumentBuild(Engine& engine);
// The document OPEN XML DOCUMENT loaded, or null when none is loaded.
const pugi::xml_document* LoadedXmlDocument(Engine& engine);
std::string& XmlNodePath(Engine& engine);
// The index (from 0) of the record element WRITE XML fills: the interpreter's SET XMLCOUNT
// value.
std::int16_t& XmlRecordIndex(Engine& engine);

// XML2ACTIONDATA: the leaf values of `CurrentXmlDocument` read into the record array by
// field name ("." in a field name read as "_"); the record is the position of the field
// element's parent among its siblings, plus one.
void CmdXml2ActionData(Engine& engine);

}  // namespace torvaline
