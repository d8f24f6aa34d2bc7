// The element path walked from a context node, a value read, and a value placed by replacing
// the element's content or appending under its parent.
#include "exchange/crm/xml_node_text.h"

#include <string_view>
#include <vector>

#include "foundation/system/direct_message_box.h"
#include "foundation/text/codepage.h"

namespace torvaline {

namespace {

constexpr int okOnly = 0;

// The elements at a slash-separated path of element names below `from`, in document
// order; a leading "/" starts at the document node that holds `from`.
std::vector<pugi::xml_node> elementsAt(pugi::xml_node from, std::string_view path) {
    // A null context gives an empty list, which firstElementAt and SelectXmlElement turn into a
    // null node for their callers to test.
    if (!from) return {};
    std::vector<pugi::xml_node> level = {from};
    if (path.starts_with('/')) {
        level = {from.root()};
        path.remove_prefix(1);
    }
    // One name is used up per pass. For "Persons/Person" the first pass gathers every Persons
    // child and the second every Person below any of them, so the result runs parent by parent. An
    // empty path skips the loop and gives the starting node itself; with a leading "/" the first
    // name is matched against the root element.
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string name(path.substr(0, slash));
        // The last name has no slash after it: substr has taken it whole, and the emptied path
        // ends the loop.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        std::vector<pugi::xml_node> next;
        for (const pugi::xml_node& node : level)
            for (pugi::xml_node child = node.child(name.c_str()); child; child = child.next_sibling(name.c_str()))
                next.push_back(child);
        level = std::move(next);
        if (level.empty()) break;
    }
    return level;
}

pugi::xml_node firstElementAt(pugi::xml_node from, std::string_view path) {
    const std::vector<pugi::xml_node> nodes = elementsAt(from, path);
    return nodes.empty() ? pugi::xml_node() : nodes.front();
}

// Goes down depth first, so mixed content keeps its reading order: "a<b>c</b>d" gives "acd".
// Comments and processing instructions add nothing.
void appendTextBelow(pugi::xml_node node, std::string& text) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
        else if (child.type() == pugi::node_element)
            appendTextBelow(child, text);
    }
}

// Everything below the element gives way to one text node (empty text included, so that
// the element is written with its end tag as before).
void replaceContent(pugi::xml_node element, const std::string& value) {
    while (element.first_child()) element.remove_child(element.first_child());
    element.append_child(pugi::node_pcdata).set_value(Cp1252ToUtf8(value).c_str());
}

// The description must begin with its own colon, since it is set straight after "Error". The
// result is false in every case, so that a caller can show the box and fail in one return
// statement.
bool placingFailed(Engine& engine, const std::string& description) {
    ShowBoxDirectly(engine, "Error", "Error" + description + "\r\nError placing value in XML document", okOnly);
    return false;
}

bool appendUnderParent(Engine& engine, pugi::xml_node context, const std::string& parentPath,
                       const std::string& elementName, const std::string& value) {
    pugi::xml_node parent = parentPath.empty() ? context : firstElementAt(context, parentPath);
    if (!parent) return placingFailed(engine, ": the element \"" + parentPath + "\" is not in the document");
    // The new element becomes the parent's last child. The call gives null when the parent is a
    // kind of node that holds no children, such as a text node.
    pugi::xml_node element = parent.append_child(elementName.c_str());
    if (!element) return placingFailed(engine, ": \"" + elementName + "\" cannot be added here");
    replaceContent(element, value);
    return true;
}

}  // namespace

pugi::xml_node SelectXmlElement(pugi::xml_node from, const std::string& path, int instance) {
    const std::vector<pugi::xml_node> nodes = elementsAt(from, path);
    // The lower bound is tested before the cast, as a negative number made unsigned would become a
    // huge index.
    if (instance < 1 || static_cast<std::size_t>(instance) > nodes.size()) return {};
    return nodes[static_cast<std::size_t>(instance) - 1];
}

std::string ReadXmlNodeText(const pugi::xml_document& document, const std::string& path) {
    const pugi::xml_node root = document.document_element();
    if (!root) return {};
    return XmlNodeText(firstElementAt(root, path));
}

std::string XmlNodeText(pugi::xml_node element) {
    if (!element) return {};
    std::string text;
    appendTextBelow(element, text);
    return Utf8ToCp1252(text);
}

bool SetXmlElementText(Engine& engine, pugi::xml_document& document, pugi::xml_node context,
                       const std::string& parentPath, const std::string& elementName, const std::string& value,
                       std::int16_t instance) {
    // A node of another document is refused too; otherwise the value would land in a tree that the
    // caller is not going to save.
    if (!context || context.root() != document.root())
        return placingFailed(engine, ": no element to place the value under");
    if (instance < 0) {
        const pugi::xml_node element = firstElementAt(context, parentPath + "/" + elementName);
        if (!element) return appendUnderParent(engine, context, parentPath, elementName, value);
        replaceContent(element, value);
        return true;
    }
    if (instance == 0) return placingFailed(engine, ": element number 0 does not exist");
    const std::vector<pugi::xml_node> selected =
        elementsAt(context, parentPath.empty() ? elementName : parentPath + "/" + elementName);
    // With two such elements, instance 2 sets the second, while instance 3 and instance 5 both
    // append what becomes the third.
    if (selected.size() < static_cast<std::size_t>(instance))
        return appendUnderParent(engine, context, parentPath, elementName, value);
    replaceContent(selected[static_cast<std::size_t>(instance) - 1], value);
    return true;
}

}  // namespace torvaline
