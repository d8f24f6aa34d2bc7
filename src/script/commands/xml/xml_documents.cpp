// The XML commands over pugixml: the record document built element by element and written
// (named by edition), the template filled, a loaded document opened and read into records.
#include "script/commands/xml/xml_documents.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/messages.h"
#include "foundation/text/dates.h"
#include "foundation/text/html_escape.h"
#include "foundation/text/text.h"
#include "script/commands/files/pdf_files.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/script_interpreter.h"
#include "script/interpreter/script_run.h"
#include "webservice/pages/popups/overview_list.h"

namespace torvaline {

namespace {

// The edition that names its "seibel.xml" output after the client reference.
constexpr CodeList referenceNamedXmlEditions = "e1";

constexpr int exclamationOk = 48;
constexpr const char* xmlFirstLine = "<?xml version='1.0'?>\r\n";

// The elements at a slash-separated path of element names below the document.
std::vector<pugi::xml_node> elementsAt(const pugi::xml_document& document, const std::string& path) {
    // Walks down one name at a time, keeping all matches of a level in document order.
    // "/Root/Element" goes from the document to Root and then to every Element child of it. An
    // empty path gives the document itself.
    std::vector<pugi::xml_node> level = {document};
    std::string rest = path;
    while (rest.starts_with('/')) rest.erase(0, 1);
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string name = rest.substr(0, slash);
        rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
        std::vector<pugi::xml_node> next;
        for (const pugi::xml_node& node : level)
            for (pugi::xml_node child = node.child(name.c_str()); child; child = child.next_sibling(name.c_str()))
                next.push_back(child);
        level = std::move(next);
    }
    return level;
}

// The index counts from 0. A negative one or one past the end gives pugixml's null node, which
// tests as false, so callers can ask for an element that does not exist yet.
pugi::xml_node elementAt(const pugi::xml_document& document, const std::string& path, int index) {
    const std::vector<pugi::xml_node> nodes = elementsAt(document, path);
    return index >= 0 && static_cast<std::size_t>(index) < nodes.size() ? nodes[static_cast<std::size_t>(index)]
                                                                        : pugi::xml_node();
}

// Record element `XmlRecordIndex` under the root gets `text`; a new element `name` is
// appended to the root when there is none at that index.
void SetXmlElementText(Engine& engine, const std::string& name, const std::string& text) {
    // Depends on XmlNodePath being "Root", which WriteXml sets before each call, so that the
    // search runs over "/Root/Element".
    XmlState& xml = XmlStateOf(engine);
    pugi::xml_node element =
        elementAt(xml.CurrentXmlDocument, "/" + xml.XmlNodePath + "/Element", XmlRecordIndex(engine));
    if (!element) element = xml.CurrentXmlDocument.document_element().append_child(name.c_str());
    element.text().set(text.c_str());
}

// The keyword conversions of a plain WRITE XML item, in their order.
std::string convertPlainItem(std::string text) {
    if (InStr(text, "CDATE") > 0) {
        // "CDATE 15/03/2024" gives the date "15/03/2024": the day from 1, the month from 4 and the
        // year from 7, joined with dashes around the month's abbreviation.
        const std::string date = Mid(text, 7, 10);
        text = Mid(date, 1, 2) + "-" + MonthAbbreviation(Mid(date, 4, 2)) + "-" + Mid(date, 7, 4);
    }
    if (InStr(text, "UCASE") > 0) text = UCase(Mid(text, 7));
    if (InStr(text, "FNAME") > 0) {
        const std::vector<std::string> words = SplitAtBlanks(Mid(text, 7));
        text = words.empty() ? std::string() : UCase(words.front());
    }
    if (InStr(text, "ONAME") > 0) {
        const std::vector<std::string> words = SplitAtBlanks(Mid(text, 7));
        std::string others;
        for (std::size_t k = 1; k < words.size(); ++k) others += (k > 1 ? " " : "") + words[k];
        text = UCase(others);
    }
    if (InStr(text, "INITS") > 0) {
        std::string initials;
        for (const std::string& word : SplitAtBlanks(Trim(Mid(text, 7)))) initials += UCase(Left(word, 1));
        text = initials;
    }
    return Trim(text);
}

// The host path of an XML file the scripts name; nothing (with a "Script Error" and FAILED)
// for a path outside the configured folders.
std::optional<std::filesystem::path> xmlHostPath(ScriptContext& context, const std::string& path) {
    std::optional<std::filesystem::path> host =
        ConfinedHostPath(context.engine, UnderCurrentFolder(context.engine, path));
    if (!host) {
        context.ScriptError("The file '" + path + "' lies outside the working folders");
        context.Fail();
    }
    return host;
}

// The error code keeps create_directories from throwing. It is not passed on; the write that
// follows meets the missing folder itself.
void makeParentFolder(const std::filesystem::path& file) {
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
}

// Edition e1 names its "seibel.xml" output after the client reference.
void renameForEdition(Engine& engine) {
    // Runs before each use of the output file. After the first rename the name no longer matches
    // "seibel.xml", so later records go on to the same file even if the reference has changed
    // since.
    XmlState& xml = XmlStateOf(engine);
    if (!CodeIsOneOf(engine.session().CompanyCode, referenceNamedXmlEditions) || xml.XmlFileName != "seibel.xml")
        return;
    const std::string reference = LookStore(engine, "TMPSTREF", "ANY");
    // The first two characters of the stored reference are dropped; without a reference the file
    // is "NoReference.xml".
    xml.XmlFileName = (reference.empty() ? std::string("NoReference") : Mid(reference, 3)) + ".xml";
}

// Folder and name are joined with nothing between them, so XmlFolder has to end in a separator.
// The path is worked out anew at each call, so a new folder or name counts from the next command
// on.
std::optional<std::filesystem::path> xmlOutputFile(Engine& engine) {
    const XmlState& xml = XmlStateOf(engine);
    return ConfinedHostPath(engine, UnderCurrentFolder(engine, xml.XmlFolder + xml.XmlFileName));
}

void writeXmlDocument(std::ostream& out, const pugi::xml_document& document) {
    // The raw format adds no indentation or line breaks. BeginXml puts the declaration in as a
    // processing instruction, which pugixml does not count as a declaration, so without the second
    // flag it would write one of its own in front.
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
}

}  // namespace

XmlState& XmlStateOf(Engine& engine) { return engine.scripts().Xml; }
pugi::xml_document& XmlDocumentBuild(Engine& engine) { return XmlStateOf(engine).CurrentXmlDocument; }
// Null unless OpenXmlDocument has succeeded and nothing has closed the document since. This
// document is separate from CurrentXmlDocument, which the writing commands build.
const pugi::xml_document* LoadedXmlDocument(Engine& engine) {
    const XmlState& xml = XmlStateOf(engine);
    return xml.DocumentLoaded ? &xml.LoadedXmlDocument : nullptr;
}
// One path shared by several commands: WriteXml and CmdXml2ActionData overwrite it, so a path set
// by SetXmlNode for CountXmlPathNodes has to be set after them.
std::string& XmlNodePath(Engine& engine) { return XmlStateOf(engine).XmlNodePath; }
// Gives a reference into the script settings, not into XmlState, so BeginXml and WriteXml change
// the counter in place.
std::int16_t& XmlRecordIndex(Engine& engine) { return engine.scripts().Settings.XmlCounter; }

// Starts the document over, with the declaration ahead of the root element, and sets the index to
// 0 so that the next WriteXml makes the first element.
void BeginXml(ScriptContext& context, const std::string& /*argument*/) {
    XmlState& xml = XmlStateOf(context.engine);
    xml.CurrentXmlDocument.reset();
    pugi::xml_node declaration = xml.CurrentXmlDocument.append_child(pugi::node_pi);
    declaration.set_name("xml");
    declaration.set_value("version='1.0'");
    xml.CurrentXmlDocument.append_child("Root");
    xml.XmlNodePath = "Root";
    XmlRecordIndex(context.engine) = 0;
}

void SetXmlNode(ScriptContext& context, const std::string& argument) { XmlNodePath(context.engine) = Trim(argument); }

// Writes one element from "name,attribute=value,...,text". For "Element,ShortID=A,_" at index 0 it
// appends Element with the text "New", sets ShortID on it, replaces the text with "_" and moves
// the index to 1. A first comma that is missing or leads the argument writes nothing.
void WriteXml(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    XmlState& xml = XmlStateOf(engine);
    // SetXmlElementText appends to the root element, so there has to be one.
    if (!xml.CurrentXmlDocument.document_element()) {
        context.ScriptError("WRITE XML has no XML document to write into: BEGIN XML starts one");
        return context.Fail();
    }
    Session& session = engine.session();
    const KeptCurrentQuestion kept(session);
    session.CurrentQuestion = session.QuestionCount;

    // The two blanks give an argument that ends in a comma a last plain item. Without them the
    // loop would stop there, leaving the text "New" and the index unmoved.
    const std::string text = argument + "  ";
    const int comma = InStr(text, ",");
    if (comma <= 1) return;
    const std::string name = Left(text, comma - 1);
    xml.XmlNodePath = "Root";
    // Makes sure the element exists before its attributes are set, since the attribute step below
    // looks it up and passes over a missing one.
    SetXmlElementText(engine, name, "New");
    for (int from = comma + 1; from <= static_cast<int>(text.size());) {
        const int next = InStr(text, ",", from);
        const std::string item = next > 0 ? Mid(text, from, next - from) : Mid(text, from);
        const int equals = InStr(item, "=");
        if (equals == 0) {
            xml.XmlNodePath = "Root";
            // The plain item takes everything to the end of the argument, further commas included,
            // and ends the command.
            SetXmlElementText(engine, name, convertPlainItem(Mid(text, from)));
            std::int16_t& index = XmlRecordIndex(engine);
            // Only a plain item moves on to the next element; after an argument of attributes
            // alone the next call writes to the same one. The counter stays at 32767 instead of
            // overflowing its 16 bits.
            if (index < INT16_MAX) ++index;
            return;
        }
        xml.XmlNodePath = "Root/" + name;
        pugi::xml_node element = elementAt(xml.CurrentXmlDocument, "/" + xml.XmlNodePath, XmlRecordIndex(engine));
        if (element) {
            const std::string attribute = Left(item, equals - 1);
            pugi::xml_attribute held = element.attribute(attribute.c_str());
            // An attribute already there is overwritten, so a name repeated in one call keeps its
            // last value and appears once.
            if (!held) held = element.append_attribute(attribute.c_str());
            held.set_value(Mid(item, equals + 1).c_str());
        }
        if (next == 0) break;
        from = next + 1;
    }
}

void OverviewToXml(ScriptContext& context, const std::string& /*argument*/) {
    Engine& engine = context.engine;
    FormatOverviewAnswer(engine);
    const std::vector<std::string> lines = OverviewListOf(engine).OverviewLines;
    // The closing ",_" is the plain item that makes WriteXml finish this element and advance;
    // without it the first overview line would be written over the heading.
    WriteXml(context, "Element,ShortID=OverviewItem,Narrative=Torvaline Interview,_");
    for (const std::string& line : lines) {
        if (Trim(line).empty()) continue;
        // A "+" line goes into the Narrative attribute without its first four characters, with
        // "__" as the element's text. Any other line becomes the text itself, without its first
        // character.
        if (line.starts_with('+'))
            WriteXml(context, "Element,ShortID=OverviewItem,Narrative=" + Mid(line, 5) + ",__");
        else
            WriteXml(context, "Element,ShortID=OverviewItem,Narrative=OverviewItem:," + Mid(line, 2));
    }
}

void WriteXmlFile(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const std::string path = Replace(argument, " ", "");
    const std::optional<std::filesystem::path> host = xmlHostPath(context, path);
    if (!host) return;
    // The document is turned into text in memory first, so the file is replaced in one step with
    // finished content.
    std::ostringstream text;
    writeXmlDocument(text, XmlDocumentBuild(engine));
    makeParentFolder(*host);
    if (!ReplaceFileWhole(*host, text.str()))
        engine.messages().ShowMessage("XML Export", "Export of XML document\r\n'" + path + "' failed", exclamationOk);
}

void PushXmlStringToXml(ScriptContext& context, const std::string& /*argument*/) {
    XmlState& xml = XmlStateOf(context.engine);
    // Whatever BeginXml and WriteXml had built is dropped. The buffer that SetXmlValue fills
    // becomes the document that WriteXmlFile saves and CmdXml2ActionData reads.
    xml.CurrentXmlDocument.reset();
    (void)xml.CurrentXmlDocument.load_string(context.scripts.XmlStringBuffer.c_str(), XmlParseOptions);
}

void SetXmlValue(ScriptContext& context, const std::string& argument) {
    const int comma = InStr(argument, ",");
    if (comma == 0) return;
    const std::string placeholder = Trim(Left(argument, comma - 1));
    std::string value = Trim(Mid(argument, comma + 1));
    // Slashes at 3 and 6 mark a day-first date, which is turned round: "15/03/2024" becomes
    // "2024-03-15". Other values pass unchanged.
    if (Mid(value, 3, 1) == "/" && Mid(value, 6, 1) == "/")
        value = Mid(value, 7, 4) + "-" + Mid(value, 4, 2) + "-" + Mid(value, 1, 2);
    if (placeholder.empty()) return;
    std::string& buffer = context.scripts.XmlStringBuffer;
    // The value is escaped before it goes into the mark-up, so a "&" or "<" in it cannot upset the
    // later parse of the buffer.
    buffer = Replace(buffer, placeholder, EscapeHtml(value, HtmlEscape::Xml));
}

void OpenXmlDocument(ScriptContext& context, const std::string& argument) {
    XmlState& xml = XmlStateOf(context.engine);
    // The old document goes before the path is even checked, so after any failure below no
    // document is open and LoadedXmlDocument gives null.
    xml.LoadedXmlDocument.reset();
    xml.DocumentLoaded = false;
    const std::optional<std::filesystem::path> host = xmlHostPath(context, Trim(argument));
    if (!host) return;
    const std::optional<std::string> text = ReadWholeFile(*host);
    // An unreadable file, a parse error and a text that yields no node at all end alike. The reset
    // drops what a broken parse may have left behind.
    if (!text || !xml.LoadedXmlDocument.load_string(text->c_str(), XmlParseOptions) ||
        !xml.LoadedXmlDocument.first_child()) {
        xml.LoadedXmlDocument.reset();
        return context.Fail();
    }
    xml.DocumentLoaded = true;
    context.Succeed();
}

void CloseXmlDocument(ScriptContext& context, const std::string& /*argument*/) {
    XmlState& xml = XmlStateOf(context.engine);
    xml.LoadedXmlDocument.reset();
    xml.DocumentLoaded = false;
}

// Copies the texts of CurrentXmlDocument into the record array: the element around a text picks
// the field row, and the position of the element above it picks the record column.
void CmdXml2ActionData(Engine& engine) {
    XmlState& xml = XmlStateOf(engine);
    xml.XmlNodePath = "/";
    RecordArray& records = engine.database().records;
    const int fields = std::clamp(records.TableCount, 0, FieldRowCount);
    // Entry 0 stays unused so that an index is also the row number.
    std::vector<std::string> names(static_cast<std::size_t>(fields) + 1);
    for (int row = 1; row <= fields; ++row)
        names[static_cast<std::size_t>(row)] = Replace(records.field(row, FieldNameAt), ".", "_");

    // traverse() visits the nodes in document order and would stop at the first false, so for_each
    // returns true for nodes it passes over as well.
    struct Walker : pugi::xml_tree_walker {
        RecordArray& records;
        const std::vector<std::string>& names;
        // The last sibling counted, so that the records of one parent, met in document order,
        // are counted once.
        pugi::xml_node countedGrand, countedNode;
        int countedPosition = 0;
        Walker(RecordArray& r, const std::vector<std::string>& n) : records(r), names(n) {}
        // The position (from 0) of `node` among its siblings, comments and instructions included.
        int positionOf(const pugi::xml_node& node) {
            const pugi::xml_node grand = node.parent();
            pugi::xml_node sibling = grand.first_child();
            int position = 0;
            // Counting resumes at the last record found under the same parent. The second field of
            // a record therefore takes no steps and the next record only a few, where counting
            // from the first sibling each time would grow with the square of the records.
            if (grand == countedGrand && countedNode) {
                sibling = countedNode;
                position = countedPosition;
            }
            pugi::xml_node from = sibling;
            for (; from && from != node; from = from.next_sibling()) ++position;
            // The node lies before the remembered one, so the count starts again from the first
            // sibling.
            if (!from) {
                position = 0;
                for (from = grand.first_child(); from && from != node; from = from.next_sibling()) ++position;
            }
            countedGrand = grand;
            countedNode = node;
            countedPosition = position;
            return position;
        }
        bool for_each(pugi::xml_node& node) override {
            const pugi::xml_node_type type = node.type();
            // Nodes with children are passed over because their texts come up later in the walk as
            // nodes of their own.
            if (type == pugi::node_comment || type == pugi::node_pi || type == pugi::node_declaration ||
                type == pugi::node_doctype || node.first_child())
                return true;
            const pugi::xml_node parent = node.parent();
            if (!parent || parent.type() != pugi::node_element || !parent.parent()) return true;
            // In a second record holding Name with the text "Bob", the text's parent is Name and
            // the record stands at position 1, so "Bob" goes to column FirstRecordColumn + 1 of
            // the Name row. When two rows have the same name the first one takes the value.
            for (std::size_t row = 1; row < names.size(); ++row) {
                if (names[row] != parent.name()) continue;
                (void)records.actionData.set(static_cast<int>(row), FirstRecordColumn + positionOf(parent.parent()),
                                             parent.child_value());
                break;
            }
            return true;
        }
    } walker(records, names);
    xml.CurrentXmlDocument.traverse(walker);
}

// An empty result means the count could not be made: no document open, no path set, or a path that
// is not valid XPath or does not select nodes. A sound path that matches nothing gives 0, so
// callers have to tell the two apart.
std::optional<int> CountXmlPathNodes(Engine& engine) {
    const pugi::xml_document* loaded = LoadedXmlDocument(engine);
    const std::string& path = XmlNodePath(engine);
    if (!loaded || path.empty()) return std::nullopt;
    try {
        const pugi::xpath_query query(path.c_str());
        return static_cast<int>(loaded->select_nodes(query).size());
    } catch (const pugi::xpath_exception&) {
        return std::nullopt;
    }
}

void XmlToActionData(ScriptContext& context, const std::string& /*argument*/) { CmdXml2ActionData(context.engine); }

void SetXmlDirectory(ScriptContext& context, const std::string& argument) {
    XmlStateOf(context.engine).XmlFolder =
        AbsoluteScriptFolder(context.engine, CleanSubstitutedParts(context, argument));
}

void SetXmlFilename(ScriptContext& context, const std::string& argument) {
    std::string name = Trim(CleanSubstitutedParts(context, argument));
    // The test ignores letter case: "Export" becomes "Export.xml", "Export.XML" stays, and
    // "Export.txt" becomes "Export.txt.xml".
    if (LCase(Right(name, 4)) != ".xml") name += ".xml";
    XmlStateOf(context.engine).XmlFileName = name;
}

// Empties the output file and writes the XML first line. It has to come before AddToXml, which
// appends its records without such a line.
void StartXmlPage(ScriptContext& context, const std::string& /*argument*/) {
    Engine& engine = context.engine;
    renameForEdition(engine);
    const std::optional<std::filesystem::path> host = xmlOutputFile(engine);
    if (!host) {
        context.ScriptError("The XML file '" + XmlStateOf(engine).XmlFileName + "' lies outside the working folders");
        return context.Fail();
    }
    makeParentFolder(*host);
    std::ofstream out(*host, std::ios::binary | std::ios::trunc);
    out << xmlFirstLine;
}

// Nothing is left to finish: each AddToXml closes the file when it returns, and StartXmlPage opens
// no enclosing element.
void EndXmlPage(ScriptContext& /*context*/, const std::string& /*argument*/) {}

// Writes the current record as one element named after its table, with an element for each named
// field. In message mode the lines collect in XmlMessageBuffer and groups may nest; otherwise they
// are appended to the output file.
void AddRecordToXml(Engine& engine, bool messageMode) {
    renameForEdition(engine);
    const RecordArray& records = engine.database().records;
    const std::string& table = records.CurrentTable;
    std::string lines = std::string(messageMode ? "" : "\t") + "<" + table + ">\r\n";
    int depth = 0;
    for (int row = 1; row <= FieldRowCount; ++row) {
        const std::string& name = records.field(row, FieldNameAt);
        // A row without a name is skipped and does not end the record, so gaps between the fields
        // are allowed.
        if (name.empty()) continue;
        const std::string& mapping = records.field(row, DataSourceAt);
        const std::string indent = "\t\t" + std::string(static_cast<std::size_t>(depth), '\t');
        if (mapping.starts_with("STGROUP")) {
            lines += indent + "<" + name + ">\r\n";
            // In message mode each group start goes one level deeper; in the file the fields of a
            // group stand one level in, however many groups are open.
            depth = messageMode ? depth + 1 : 1;
        } else if (mapping.starts_with("ENDGROUP")) {
            // The depth falls before the closing tag is written, so the tag lines up with its
            // opening one: tags at two tabs, the fields between them at three. The floor of 0
            // matters because a negative depth cast to size_t would ask for an enormous string.
            depth = messageMode ? std::max(0, depth - 1) : 0;
            lines += "\t\t" + std::string(static_cast<std::size_t>(depth), '\t') + "</" + name + ">\r\n";
        } else {
            lines +=
                indent + "<" + name + ">" + EscapeHtml(records.value(row), HtmlEscape::Xml) + "</" + name + ">\r\n";
        }
    }
    lines += std::string(messageMode ? "" : "\t") + "</" + table + ">\r\n";
    XmlState& xml = XmlStateOf(engine);
    if (messageMode) {
        // The first line goes in only when the buffer is empty, so several records collected into
        // one message share it.
        if (xml.XmlMessageBuffer.empty()) xml.XmlMessageBuffer = xmlFirstLine;
        xml.XmlMessageBuffer += lines;
        return;
    }
    const std::optional<std::filesystem::path> host = xmlOutputFile(engine);
    if (!host) return;
    std::ofstream out(*host, std::ios::binary | std::ios::app);
    out << lines;
}

void AddToXml(ScriptContext& context, const std::string& /*argument*/) { AddRecordToXml(context.engine, false); }

}  // namespace torvaline
