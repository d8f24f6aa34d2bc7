// Reading and writing the XML files exchanged with outside systems. A file is read whole,
// up to a size cap, without any document type declaration or outside entity (pugixml
// resolves none), keeping its declaration, comments and the blanks between elements so that
// what a writer does not touch passes through unchanged. Files in UTF-8 (with or without a
// byte-order mark) are read as such; any other bytes are taken as Windows-1252.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

namespace torvaline {

// Larger files are refused: no exchange file comes near it.
inline constexpr std::uintmax_t ExchangeXmlSizeCap = 8u * 1024 * 1024;

// Loads the file into `document` (emptied first); false, with the document left empty, when
// the file is missing, too large or not well-formed XML.
[[nodiscard]] bool LoadExchangeXml(const std::filesystem::path& file, pugi::xml_document& document);

// The document's text as the exchange files hold it: as serialised, nothing added (no
// declaration of our own, no byte-order mark, no line end), an empty element with its end
// tag, in Windows-1252. A declaration
// naming another encoding is made to name "windows-1252".
std::string ExchangeXmlText(pugi::xml_document& document);

}  // namespace torvaline
