// The row clean-ups, each a pass over one text: braced groups, charts and breaks,
// punctuation, field texts, mark-up codes.
#include "document/layout/row_text.h"

#include "document/imaging/font_helpers.h"
#include "document/layout/document_layout.h"
#include "document/layout/forms/stress_chart.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

constexpr CodeList chartBreakEditions = "d1 d3 d4 b7 c1 c7 b9 c8 a5";
constexpr CodeList semicolonEditions = "a8 d9 f4 d5 a2 f5 a4 d1 d3 d4 b7 a1 b3 c1 c7 b9 c8 a3 a9 c2 b2 a7 e2 e4";

}  // namespace

std::string WithoutBracedGroups(std::string text) {
    for (int open = InStr(text, "{"); open > 0; open = InStr(text, "{", open)) {
        const int close = InStr(text, "}", open);
        if (close == 0) break;
        text = Left(text, open - 1) + Mid(text, close + 1);
    }
    return text;
}

std::string PrepareChartAndBreaks(DocumentLayout& layout, std::string& text) {
    text = LayoutStressChart(layout, text);
    if (CodeIsOneOf(layout.engine().session().CompanyCode, chartBreakEditions))
        while (text.size() > 2 && Right(text, 2) == "\r\n") text.resize(text.size() - 2);
    return text;
}

std::string TidyPunctuation(const Session& session, std::string& text) {
    if (!CodeIsOneOf(session.CompanyCode, semicolonEditions)) text = Replace(text, ";", "");
    text = Replace(text, " ,", ",");
    text = Replace(text, " )", ")");
    text = Replace(text, "_)", ")");
    return text;
}

std::string FixFieldText(std::string& text) {
    text = Replace(text, " ,", ",");
    text = Replace(text, "\xD3", ")");
    text = Replace(text, "&&", "\r\n");
    return text;
}

std::string StripMarkupCodes(std::string_view input) {
    // Most words hold nothing the steps below change: one look at each byte tells.
    const auto changes = [&](std::size_t at) {
        const std::string_view rest = input.substr(at);
        switch (input[at]) {
            case '_':
            case '{': return true;
            case '(': return rest.starts_with("( ");
            case 'B': return rest.starts_with("BLD");
            case 'U': return rest.starts_with("UPR") || rest.starts_with("UDL");
            case 'I': return rest.starts_with("ITL");
            default: return false;
        }
    };
    bool changed = false;
    for (std::size_t at = 0; at < input.size() && !changed; ++at) changed = changes(at);
    if (!changed) return std::string(input);
    std::string text = Replace(input, "_", " ");
    for (const char* name : {"BLD", "UPR", "ITL", "UDL"}) {
        for (int guard = 0; guard < 1000; ++guard) {
            std::string code = name;
            if (HasFormatCode(text, code) == 0) break;
            const int at = InStr(text, name);
            if (at == 0) break;
            text = Left(text, at - 1) + Mid(text, at + 3);
        }
    }
    text = WithoutBracedGroups(std::move(text));
    return Replace(text, "( ", "(");
}

std::string RemoveCodeAt(std::string_view text, int p) {
    if (p < 1) return std::string(text);
    return Left(text, p - 1) + Mid(text, p + 3);
}

bool StartsWithBracketAfterCodes(std::string_view text) {
    const int brace = InStr(text, "{");
    const int bracket = InStr(text, "(");
    if (brace == 0 || (bracket > 0 && bracket < brace)) return false;
    std::string rest;
    std::string_view view = text;
    for (std::size_t i = 0; i < view.size(); ++i) {
        if (view[i] == '{') {
            const std::size_t close = view.find('}', i);
            if (close == std::string_view::npos) break;
            i = close;
            continue;
        }
        if (view[i] == '&' || view[i] == ' ') continue;
        rest += view[i];
    }
    return Left(rest, 1) == "(";
}

int CharacterRank(char c) { return InStr("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", std::string(1, c)); }

std::string EightBlanks() { return Space(8); }

}  // namespace torvaline
