// The store names beginning "!": one value of the XML document a script loaded (OPEN XML
// DOCUMENT), read at the current node path and XML record index and cleaned of currency
// and percent signs and of a few wordings; in the quote-reply edition one element of a
// "<Quote>" block of the last quote-transaction reply instead.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// `key` is an element name under the node path, "@" and an attribute test on the node path
// (To='Applicant'), or "!" and an attribute name of the node itself. The value carries no
// status prefix, except in the quote-reply edition (">*"); any failure (no document,
// nothing selected, no node at the index) gives "".
std::string LookupXmlNodeValue(Engine& engine, const std::string& key);

}  // namespace torvaline
