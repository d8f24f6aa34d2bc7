// The node list is taken from the document node, so a path names the root element first
// (Root/Client/Relationship); the node at the record index (from 0) gives its text, the
// concatenated text of everything below it. The cleaning runs in a fixed order: pound signs
// and percent signs, "None" of an applicant's or partner's relationship, share words as
// figures and fractions, description numbers as words.
#include "webservice/pages/controls/xml_value_lookup.h"

#include <cmath>
#include <limits>
#include <optional>

#include <pugixml.hpp>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/codepage.h"
#include "foundation/text/number_words.h"
#include "foundation/text/text.h"
#include "script/commands/xml/xml_state.h"

namespace torvaline {

namespace {

// Editions that read their look-ups from the quote transaction's last reply.
constexpr CodeList quoteReplyEditions = "e1";

// Share words as figures, replaced in this order.
struct ShareWord {
    const char* word;
    const char* figure;
};
constexpr ShareWord ShareWords[] = {
    {"half", "50"},          {"third", "33.33333"}, {"quarter", "25"},     {"fifth", "20"}, {"sixth", "16.66666"},
    {"seventh", "14.28571"}, {"eighth", "12.5"},    {"ninth", "11.11111"}, {"tenth", "10"},
};

// The whole text is a number, with thousands commas allowed between its digits.
std::optional<double> readsAsNumber(const std::string& text) {
    const std::string t = Trim(text);
    std::size_t k = 0;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
    bool digits = false, point = false;
    for (; k < t.size(); ++k) {
        const char c = t[k];
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == ',' && digits && !point)
            continue;
        else if (c == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (!digits) return std::nullopt;
    return Val(Replace(t, ",", ""));
}

// Text from the document in the engine's code page: UTF-8 when it is valid UTF-8, else the
// bytes as they stand.
std::string engineText(const std::string& text) {
    const std::string converted = Utf8ToCp1252(text);
    return Cp1252ToUtf8(converted) == text ? converted : text;
}

void allText(const pugi::xml_node& node, std::string& out) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += child.value();
        else if (child.type() == pugi::node_element)
            allText(child, out);
    }
}

std::string nodeText(const pugi::xpath_node& selected) {
    if (selected.attribute()) return selected.attribute().value();
    std::string out;
    if (selected.node().type() == pugi::node_pcdata || selected.node().type() == pugi::node_cdata)
        return selected.node().value();
    allText(selected.node(), out);
    return out;
}

std::optional<pugi::xpath_node> nodeAt(const pugi::xml_document& document, const std::string& path, int index) {
    try {
        const pugi::xpath_node_set nodes = document.select_nodes(path.c_str());
        if (index < 0 || static_cast<std::size_t>(index) >= nodes.size()) return std::nullopt;
        return nodes[static_cast<std::size_t>(index)];
    } catch (const pugi::xpath_exception&) {
        return std::nullopt;
    }
}

std::string capitalisedWords(const std::string& words) {
    std::string out = RTrim(words);
    for (std::size_t k = 0; k < out.size(); ++k)
        if (k == 0 || out[k - 1] == ' ') out[k] = UCaseChar(out[k]);
    return out;
}

std::string cleaned(const std::string& path, const std::string& key, std::string value) {
    for (const char* sign : {"&#163;", "#163;", "\xA3", "%"}) value = Replace(value, sign, "");
    const std::string test = key.starts_with("@") ? key.substr(1) : key;
    const int slash = InStrRev(path, "/");
    if (Mid(path, slash + 1) == "Relationship" && (test == "To='Applicant'" || test == "To='Partner'"))
        value = Replace(Replace(value, "None", ""), "none", "");
    if (key == "ShareToReceive") {
        value = LCase(value);
        for (const ShareWord& share : ShareWords) value = Replace(value, share.word, share.figure);
        if (const std::optional<double> number = readsAsNumber(value); number && *number > 0)
            value = DecimalToFraction(*number);
    }
    if (key == "Description") {
        const std::optional<double> number = readsAsNumber(value);
        if (number && *number > 0 && *number < std::numeric_limits<std::int32_t>::max())
            value = capitalisedWords(NumberToWords(static_cast<std::int32_t>(std::nearbyint(*number))));
    }
    return value;
}

// The element `key` of "<Quote>" block number `index` (from 1) of the last quote reply.
std::string quoteReplyValue(Engine& engine, const std::string& key) {
    const std::string& reply = XmlStateOf(engine).QuoteReplyText;
    const int index = XmlRecordIndex(engine);
    int at = 0;
    for (int block = 1; block <= index; ++block) {
        at = InStr(reply, "<Quote>", at + 1);
        if (at == 0) return {};
    }
    if (at == 0) return {};
    const int close = InStr(reply, "</Quote>", at);
    const std::string content = close > 0 ? Mid(reply, at + 7, close - at - 7) : Mid(reply, at + 7);
    const int open = InStr(content, "<" + key + ">");
    if (open == 0) return {};
    const int start = open + static_cast<int>(key.size()) + 2;
    const int end = InStr(content, "</" + key + ">", start);
    return ">*" + (end > 0 ? Mid(content, start, end - start) : Mid(content, start));
}

}  // namespace

std::string LookupXmlNodeValue(Engine& engine, const std::string& key) {
    if (CodeIsOneOf(engine.session().CompanyCode, quoteReplyEditions)) return quoteReplyValue(engine, key);
    const pugi::xml_document* document = LoadedXmlDocument(engine);
    const std::string& path = XmlNodePath(engine);
    if (document == nullptr || key.empty()) return {};
    const int index = XmlRecordIndex(engine);
    if (key.starts_with("!")) {
        const std::optional<pugi::xpath_node> node = nodeAt(*document, path, index);
        if (!node || !node->node()) return {};
        return engineText(node->node().attribute(key.substr(1).c_str()).value());
    }
    const std::string selection = key.starts_with("@") ? path + "[@" + key.substr(1) + "]" : path + "/" + key;
    const std::optional<pugi::xpath_node> node = nodeAt(*document, selection, index);
    if (!node) return {};
    return cleaned(path, key, engineText(nodeText(*node)));
}

}  // namespace torvaline
