// MarkupToHtml works on one text in a fixed order: bold markers, service conversions,
// colour codes, bold, centring, italic, underline, images, line breaks, underscores, the
// protected characters, then the one-row tables of lines and tabs and the blanks before
// punctuation. Markers that open a tag close it before the next blank: each covers one word.
#include "webservice/pages/markup_html.h"

#include <array>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/event_log.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/page_escape.h"

namespace torvaline {

namespace {

// Stands in for the image name's underscores until the other underscores are blanks.
constexpr char ProtectedUnderscore = '\xAC';
// Keeps the blank searches out of a colour tag until the end.
constexpr char TagBlank = '|';
constexpr char FormFeed = '\x0C';
// Store names whose values are panels the program builds from escaped parts (the schedule
// and property-chain panels, the kept pages, the ratings grid's cells): they go into HTML
// as built.
constexpr const char* builtPanelNames[] = {"J7SCHED",  "J7CHAIN",  "TMPSTZZ1", "TMPSTZZ2", "TMPSTZZ3", "TMPSTSC1",
                                           "TMPSTSC2", "TMPSTSC3", "TMPSTSC4", "TMPSTSC5", "TMPSTSC6"};

// Editions whose texts naming an e-mail keep the underscores of its addresses.
constexpr CodeList emailUnderscoreEditions = "d8";

// The fixed colours of the codes "~999" and "~888" by page product.
struct FixedColourRow {
    CodeList products;
    bool orDefaultProduct;  // the row serves the default product too
    const char* colour999;
    const char* colour888;
};
constexpr FixedColourRow fixedColours[] = {
    {"ss", false, "009cff", "FFCE31"}, {"fp", false, "FF6500", "31659C"},   {"ln", false, "FF4273", "CE0031"},
    {"cb", false, "20C2F7", "A1F3FF"}, {"a3 tg", true, "00A0A0", "00C0C0"},
};

std::string digitColour(std::string_view digits) {
    std::string colour;
    for (int k = 0; k < 3; ++k) {
        const char c = k < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(k)] : ' ';
        colour += c == '1' ? "C0" : c == '2' ? "FF" : "00";
    }
    return colour;
}

std::string fixedColour(Engine& engine, const std::string& code) {
    const std::string& product = engine.service().Pages.Request.PageProductCode;
    const std::string defaultProduct = GetDefaultProductCode(engine.session());
    for (const FixedColourRow& row : fixedColours) {
        const bool matches = CodeIsOneOf(product, row.products) || (row.orDefaultProduct && product == defaultProduct);
        if (matches) return code == "999" ? row.colour999 : row.colour888;
    }
    return digitColour(code);
}

// Replace on the text itself, which is left as it is (no copy) when `find` is not in it.
void replaceIn(std::string& text, std::string_view find, std::string_view with) {
    if (text.find(find) != std::string::npos) text = Replace(text, find, with);
}

// Inserts `closing` before the first blank at or after `from`, or at the end.
void closeBeforeBlank(std::string& text, int from, const std::string& closing) {
    const int blank = InStr(text, " ", from);
    if (blank > 0)
        text.insert(static_cast<std::size_t>(blank - 1), closing);
    else
        text += closing;
}

void colourCodes(Engine& engine, std::string& text) {
    for (int p = InStr(text, "~"); p > 0; p = InStr(text, "~")) {
        const std::string digits = Mid(text, p + 1, 3);
        std::string colour;
        int length = 4;
        if (digits == "999" || digits == "888") {
            colour = fixedColour(engine, digits);
        } else if (digits == "HEX") {
            colour = Replace(Mid(text, p + 4, 6), "~", "0");
            length = 10;
        } else {
            colour = digitColour(digits);
        }
        const std::string tag = std::string("<FONT") + TagBlank + "color=#" + colour + ">";
        text = Left(text, p - 1) + tag + Mid(text, p + length);
        closeBeforeBlank(text, p, " </FONT>");
    }
}

// A marker at the start of the text and after every ">" or blank (with `atLineFeed`, also
// one before a CR or LF): its letters become the opening tag, the closing tag goes before
// the next blank. The marker's places are found in one pass over the text.
void wordMarker(std::string& text, const std::string& marker, const std::string& open, const std::string& close,
                bool atLineFeed) {
    const int size = static_cast<int>(marker.size());
    if (text.starts_with(marker)) {
        text = open + Mid(text, size + 1);
        closeBeforeBlank(text, 1, close);
    }
    const auto marked = [&](std::size_t at) {
        if (at > 0 && (text[at - 1] == '>' || text[at - 1] == ' ')) return true;
        const std::size_t after = at + marker.size();
        return atLineFeed && after < text.size() && (text[after] == '\r' || text[after] == '\n');
    };
    for (;;) {
        std::size_t found = text.find(marker);
        while (found != std::string::npos && !marked(found)) found = text.find(marker, found + 1);
        if (found == std::string::npos) return;
        const int at = static_cast<int>(found) + 1;
        text = Left(text, at - 1) + open + Mid(text, at + size);
        closeBeforeBlank(text, at + static_cast<int>(open.size()), close);
    }
}

void imageMarkers(Engine& engine, std::string& text, char edge) {
    const std::string opening = std::string(1, edge) + "IMG=";
    const std::string& suffix = engine.service().Settings.Current().Text(ProfileKey::Suffix);
    for (int p = InStr(text, opening); p > 0; p = InStr(text, opening, p)) {
        const int close = InStr(text, std::string(1, edge), p + 5);
        if (close == 0) return;
        const std::string name = Mid(text, p + 5, close - p - 5);
        const std::string tag =
            std::string("<IMG SRC=\"img/UVRA") + ProtectedUnderscore + name + ProtectedUnderscore + suffix + ".jpg\">";
        text = Left(text, p - 1) + tag + Mid(text, close + 1);
        p += static_cast<int>(tag.size());
    }
}

std::string lineTable(const std::string& line) {
    std::string content = line;
    std::string width;
    const int tab = InStr(content, "TAB(");
    if (tab > 0) {
        const int closing = InStr(content, ")", tab);
        if (closing > 0) {
            const double stop = Val(Mid(content, tab + 4, closing - tab - 4));
            width = " width=" + CStr(stop / 13);
            content = Left(content, tab - 1) + "</TD><TD valign=top width=*><P>" + Mid(content, closing + 1);
        }
    }
    return "<table border=0 cellPadding=0 cellSpacing=0 height=10><tr><td valign=top " + width + "><P>" + content +
           "</P></td></tr></table>";
}

void linesAndTabs(std::string& text) {
    if (InStr(text, "<BR>") == 0 && InStr(text, "TAB(") == 0) return;
    std::string tables;
    int from = 1;
    for (;;) {
        const int br = InStr(text, "<BR>", from);
        tables += lineTable(br > 0 ? Mid(text, from, br - from) : Mid(text, from));
        if (br == 0) break;
        from = br + 4;
    }
    tables = Replace(tables, "CRLF ", std::string(1, FormFeed));
    text = Replace(tables, "CRLF", std::string(1, FormFeed));
}

void blanksBeforePunctuation(std::string& text) {
    for (const char* mark : {" ,", " .", " )"}) {
        while (text.find(mark) != std::string::npos) text = Replace(text, mark, mark + 1);
    }
}

}  // namespace

bool IsBuiltPanelName(const std::string& name) {
    const std::string upper = UCase(Trim(name));
    for (const char* panel : builtPanelNames)
        if (upper == panel) return true;
    return false;
}

std::string MarkupToHtml(Engine& engine, const std::string& source) {
    const Session& session = engine.session();
    const ServiceProfile& profile = engine.service().Settings.Current();
    const bool ns = engine.service().BrowserKind == "NS";
    const std::string boldOpen = ns ? "<B><B>" : "<B>";
    const std::string boldClose = ns ? "</B></B>" : "</B>";

    std::string text = source;
    replaceIn(text, "CTRBLD", "BLDCTR");
    if (text == "-") text.clear();
    if (!text.empty()) {
        for (ProfileKey key : {ProfileKey::QColConvert1, ProfileKey::QColConvert2, ProfileKey::QColConvert3}) {
            const std::string& conversion = profile.Text(key);
            const int comma = InStr(conversion, ",", 2);
            if (comma == 0) continue;
            replaceIn(text, Left(conversion, comma - 1), Mid(conversion, comma + 1));
        }
    }
    colourCodes(engine, text);
    wordMarker(text, "BLD", boldOpen, boldClose, true);
    replaceIn(text, "CTR", "");
    wordMarker(text, "ITL", "<EM>", "</EM>", false);
    wordMarker(text, "UDL", "<U>", "</U>", false);
    imageMarkers(engine, text, '*');
    imageMarkers(engine, text, '!');
    replaceIn(text, "\r\n", "<BR>");
    replaceIn(text, ">_", ">&nbsp;");
    if (CodeIsOneOf(session.CompanyCode, emailUnderscoreEditions) && InStrNoCase(text, "email") > 0)
        text = UnderscoresToSpaces(text);
    else
        replaceIn(text, "_", " ");
    replaceIn(text, "&nbsp;blank", "_blank");
    replaceIn(text, std::string(1, TagBlank), " ");
    replaceIn(text, std::string(1, ProtectedUnderscore), "_");
    replaceIn(text, "<UDS>", "_");
    linesAndTabs(text);
    blanksBeforePunctuation(text);
    return text;
}

std::string SubstituteStoreValues(Engine& engine, const std::string& source, int mode) {
    std::string text = source;
    int rounds = 0;
    int from = 1;
    for (int dollar = InStr(text, "$"); dollar > 0; dollar = InStr(text, "$", from)) {
        if (++rounds > MaxStoreValueRounds) {
            AppendToLog(engine, "Store references left unresolved after " + std::to_string(MaxStoreValueRounds) +
                                    " rounds: " + Left(Mid(text, dollar), 40));
            break;
        }
        const int blank = InStr(text, " ", dollar + 1);
        const int angle = InStr(text, "<", dollar + 1);
        int end = static_cast<int>(text.size()) + 1;
        if (blank > 0) end = blank;
        if (angle > 0 && angle < end) end = angle;
        const std::string name = Mid(text, dollar + 1, end - dollar - 1);
        std::string value = engine.store().Look(name);
        if (Left(value, 1) == ">") value = Mid(value, 3);
        if (mode == StoreValuesForScript) {
            value = Replace(Replace(value, "\r\n", "\n"), "\"", "'");
            value = EscapeScriptString(value);
        } else if (mode == StoreValuesForHtml && !IsBuiltPanelName(name)) {
            value = EscapeHtml(value);
        }
        text = Left(text, dollar - 1) + value + Mid(text, end);
        from = dollar;
    }
    return text;
}

std::string UnderscoresToSpaces(const std::string& text) {
    if (text.find('_') == std::string::npos) return text;
    std::string result;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        result += word.find('@') == std::string::npos ? Replace(word, "_", " ") : word;
        if (end < text.size()) result += ' ';
        start = end + 1;
    }
    return result;
}

namespace {

// A stretch of text to lower, text[from..to] (1-based, inclusive).
struct LoweredRange {
    int from;
    int to;
};

// The image paths after each "src=" and "src = ": "img..." up to and with the next ">", or
// a quoted path beginning "im" inside its quotes. False when one has no end. Lowering
// changes no match of these searches, so the stretches are all found before any is lowered.
// A page holds far fewer "=" than "s", so each "=" is found and the "src" before it looked at.
bool sourceImagePaths(std::string_view text, std::vector<LoweredRange>& ranges) {
    const auto srcAt = [&](std::size_t at) {
        return (text[at] == 's' || text[at] == 'S') && EqualsNoCase(text.substr(at + 1, 2), "rc");
    };
    for (std::size_t equals = text.find('='); equals != std::string_view::npos; equals = text.find('=', equals + 1)) {
        int after = 0;  // 1-based position of the path
        if (equals >= 3 && srcAt(equals - 3))
            after = static_cast<int>(equals) + 2;
        else if (equals >= 4 && text[equals - 1] == ' ' && equals + 1 < text.size() && text[equals + 1] == ' ' &&
                 srcAt(equals - 4))
            after = static_cast<int>(equals) + 3;
        else
            continue;
        if (EqualsNoCase(Mid(text, after, 3), "img")) {
            const int close = InStr(text, ">", after);
            if (close == 0) return false;
            ranges.push_back({after, close});
            continue;
        }
        const std::string quote = Mid(text, after, 1);
        if ((quote == "'" || quote == "\"") && EqualsNoCase(Mid(text, after + 1, 2), "im")) {
            const int close = InStr(text, quote, after + 1);
            if (close == 0) return false;
            ranges.push_back({after + 1, close - 1});
        }
    }
    return true;
}

}  // namespace

bool LowerCaseImagePathsInPlace(std::string& html) {
    std::vector<LoweredRange> ranges;
    if (!sourceImagePaths(html, ranges)) return false;
    for (int p = InStrNoCase(html, "url(img"); p > 0; p = InStrNoCase(html, "url(img", p + 4)) {
        const int close = InStr(html, ")", p + 4);
        if (close == 0) return false;
        ranges.push_back({p + 4, close - 1});
    }
    for (const LoweredRange& range : ranges)
        for (int k = range.from; k <= range.to; ++k)
            html[static_cast<std::size_t>(k - 1)] = LCaseChar(html[static_cast<std::size_t>(k - 1)]);
    return true;
}

std::optional<std::string> LowerCaseImagePaths(std::string_view html) {
    std::string text(html);
    if (!LowerCaseImagePathsInPlace(text)) return std::nullopt;
    return text;
}

std::string BuildBrandBanner(Engine& engine) {
    const std::string& suffix = engine.service().Settings.Current().Text(ProfileKey::Suffix);
    return "<TABLE border=0 cellPadding=0 cellSpacing=0><TR><TD><IMG border=0 id=Nav2 Name=Nav2 src='img/" + suffix +
           "_kova_nav2.jpg'></TD><TD><IMG border=0 id=KovaHome Name=KovaHome src=\"img/" + suffix +
           "_kova_makeup.jpg\"></TD></TR></TABLE>";
}

}  // namespace torvaline
