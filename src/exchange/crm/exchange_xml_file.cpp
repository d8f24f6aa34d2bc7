// An exchange file read whole as a fragment (capped, no DTD), its text checked as UTF-8, and
// the document written back as text.
#include "exchange/crm/exchange_xml_file.h"

#include <sstream>
#include <string_view>
#include <system_error>

#include "foundation/text/codepage.h"
#include "foundation/text/text.h"
#include "script/commands/files/pdf_files.h"

namespace torvaline {

namespace {

// Read as a fragment so that the line ends around the root element are kept too; a file
// without an element is no document.
constexpr unsigned parseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata |
                                  pugi::parse_comments | pugi::parse_pi | pugi::parse_fragment;
constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";

// Whether the bytes are well-formed UTF-8 (plain ASCII included).
bool isUtf8(std::string_view bytes) {
    std::size_t k = 0;
    while (k < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[k]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || k + length > bytes.size()) return false;
        for (std::size_t c = 1; c < length; ++c)
            if ((static_cast<unsigned char>(bytes[k + c]) & 0xC0) != 0x80) return false;
        k += length;
    }
    return true;
}

}  // namespace

bool LoadExchangeXml(const std::filesystem::path& file, pugi::xml_document& document) {
    document.reset();
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return false;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > ExchangeXmlSizeCap) return false;
    std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes) return false;
    std::string text = bytes->starts_with(utf8Mark) ? bytes->substr(utf8Mark.size()) : *bytes;
    if (!isUtf8(text)) text = Cp1252ToUtf8(text);
    if (!document.load_buffer(text.data(), text.size(), parseOptions, pugi::encoding_utf8) ||
        !document.document_element()) {
        document.reset();
        return false;
    }
    return true;
}

std::string ExchangeXmlText(pugi::xml_document& document) {
    const pugi::xml_node declaration = document.first_child();
    if (declaration.type() == pugi::node_declaration) {
        pugi::xml_attribute encoding = declaration.attribute("encoding");
        if (encoding && LCase(encoding.value()) != "windows-1252") encoding.set_value("windows-1252");
    }
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration | pugi::format_no_empty_element_tags,
                  pugi::encoding_utf8);
    return Utf8ToCp1252(out.str());
}

}  // namespace torvaline
