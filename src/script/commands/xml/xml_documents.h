// Script commands for XML documents: BEGIN XML and WRITE XML build a document of record
// elements, WRITE XML FILE saves it, PUSH XMLSTRING2XML and SET XML VALUE fill a template
// gathered from the script, OPEN and CLOSE XML DOCUMENT load a file for the answer store's
// look-up, XML2ACTIONDATA reads a document into the record array, and START XML PAGE with
// ADD TO XML write records as XML lines into a file or into the message text.
#pragma once

#include <optional>

#include <string>

#include "script/commands/xml/xml_state.h"

namespace torvaline {

class Engine;
struct ScriptContext;

// The number of nodes the XPath `XmlNodePath` selects in the loaded XML document; nothing
// when no document is loaded or the path cannot be read.
[[nodiscard]] std::optional<int> CountXmlPathNodes(Engine& engine);

void BeginXml(ScriptContext& context, const std::string& argument);
void SetXmlNode(ScriptContext& context, const std::string& argument);
void WriteXml(ScriptContext& context, const std::string& argument);
void OverviewToXml(ScriptContext& context, const std::string& argument);
void WriteXmlFile(ScriptContext& context, const std::string& argument);
void PushXmlStringToXml(ScriptContext& context, const std::string& argument);
void SetXmlValue(ScriptContext& context, const std::string& argument);
void OpenXmlDocument(ScriptContext& context, const std::string& argument);
void CloseXmlDocument(ScriptContext& context, const std::string& argument);
void XmlToActionData(ScriptContext& context, const std::string& argument);
void SetXmlDirectory(ScriptContext& context, const std::string& argument);
void SetXmlFilename(ScriptContext& context, const std::string& argument);
void StartXmlPage(ScriptContext& context, const std::string& argument);
void EndXmlPage(ScriptContext& context, const std::string& argument);
void AddToXml(ScriptContext& context, const std::string& argument);

// The current record as XML lines: appended to the XML file (file mode) or to the message
// buffer (`messageMode`, the table kind "XMLMESSAGE"). Also run by the record statements
// for the XML table kinds.
void AddRecordToXml(Engine& engine, bool messageMode);

}  // namespace torvaline
