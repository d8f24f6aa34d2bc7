// The exchange code's one way to read a value out of a loaded XML document and one way to
// place a value into it. Paths are slash-separated element names evaluated from a context
// node (no attributes, indexes or wildcards); a leading "/" starts at the document itself.
// Values cross this edge as engine text (Windows-1252); the document holds UTF-8.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>

namespace torvaline {

class Engine;

// The text of the first element at `path` below the document's root element: all text
// below it joined, as Windows-1252. Empty for a missing or empty element, a document
// without a root element (a load that failed) or any other fault; never reports an error.
std::string ReadXmlNodeText(const pugi::xml_document& document, const std::string& path);

// All text below the element joined, as Windows-1252 ("" for a null node).
std::string XmlNodeText(pugi::xml_node element);

// The n-th element (from 1) at `path` below `from`, in document order; null when there is
// none.
pugi::xml_node SelectXmlElement(pugi::xml_node from, const std::string& path, int instance = 1);

// Places `value` as the text of an element `elementName` under the element at `parentPath`
// below `context` (an empty parent path means `context` itself). Setting an element's text
// replaces everything below it, child elements included.
// `instance` below 0: the one element at parentPath + "/" + elementName is set, or a new one
// appended to the parent. (With an empty parent path that path is "/" + elementName, which
// can only match the root element, so the new element is appended under `context`.)
// `instance` n of 1 or more: the n-th such element is set; when there are fewer than n, one
// new element is appended to the parent, whatever the shortfall.
// Missing containers are never created: a missing parent or context, or instance 0, shows
// the "Error placing value in XML document" box directly (so also while messages are
// silenced), changes nothing and gives false.
[[nodiscard]] bool SetXmlElementText(Engine& engine, pugi::xml_document& document, pugi::xml_node context,
                                     const std::string& parentPath, const std::string& elementName,
                                     const std::string& value, std::int16_t instance);

}  // namespace torvaline
