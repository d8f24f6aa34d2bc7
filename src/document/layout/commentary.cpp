// Commentary. A paragraph's text is the clause, then the marker word and the commentary that
// explains it to the client. The row text is shaped for the mode in this order: the
// commentary dropped (off), trailing line ends dropped, first person turned into second
// person (shown), the clause dropped (only), then the reference codes rewritten.
#include "document/layout/commentary.h"

#include <array>
#include <string_view>

#include "document/assembly/document_assembly.h"
#include "document/editing/document_editing.h"
#include "document/layout/document_layout.h"
#include "document/layout/pages/layout_seam.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions whose clients may be refused the commentary alone (ANSML2 "N").
constexpr CodeList commentaryOnlyOnRequestEditions = "d1 c3 b8 c6 c7";
// Editions that skip the TESTAD script before laying out the commentary.
constexpr CodeList noTestadEditions = "a8";
constexpr char pageReferenceMark = '\xAA';

void dropTrailing(std::string& text, std::string_view end, std::size_t longerThan) {
    while (text.size() > longerThan && text.ends_with(end)) text = Trim(text.substr(0, text.size() - end.size()));
}

bool opensWord(char c) { return c == ' ' || c == '}'; }
bool closesWord(char c) { return c == ' ' || c == '{'; }

// Each `word` (found without regard to case) that stands alone between blanks or braces
// becomes `lower`, or `upper` where it begins with a capital and `upper` is given. A hit at
// the very first character ends the search.
void replaceStandingWord(std::string& text, std::string_view word, std::string_view lower, std::string_view upper) {
    for (int at = InStrNoCase(text, word); at > 1; at = InStrNoCase(text, word, at + 1)) {
        const std::size_t hit = static_cast<std::size_t>(at) - 1;
        if (hit + word.size() >= text.size()) continue;
        if (!opensWord(text[hit - 1]) || !closesWord(text[hit + word.size()])) continue;
        const std::string found = text.substr(hit, word.size());
        std::string_view with;
        if (found == word)
            with = lower;
        else if (!upper.empty() && found[0] == UCaseChar(word[0]) && found.substr(1) == word.substr(1))
            with = upper;
        if (with.empty()) continue;
        text.replace(hit, word.size(), with);
        at += static_cast<int>(with.size()) - static_cast<int>(word.size());
    }
}

void toSecondPerson(std::string& text) {
    replaceStandingWord(text, "my", "your", "Your");
    replaceStandingWord(text, "me", "you", "");
}

// "/PARA" + name + "/" -> " FP" + name + " "; "THIS" names the row's own paragraph.
void paragraphReferences(DocumentLayout& layout, std::string& text, int row) {
    const auto& document = layout.engine().document().tables().Document;
    const std::string own = row >= 1 && static_cast<std::size_t>(row) < document.size()
                                ? Trim(Left(document[static_cast<std::size_t>(row)][1], 8))
                                : std::string{};
    for (int at = InStr(text, "/PARA"); at > 0; at = InStr(text, "/PARA")) {
        const int close = InStr(text, "/", at + 5);
        std::string name = close == 0 ? Mid(text, at + 5) : Mid(text, at + 5, close - at - 5);
        if (name == "THIS") name = own;
        text = Left(text, at - 1) + " FP" + name + " " + (close == 0 ? std::string{} : Mid(text, close + 1));
    }
}

// "ª" + word -> "PP" + word, from the second character on.
void markedPageReferences(std::string& text) {
    for (std::size_t at = text.find(pageReferenceMark, 1); at != std::string::npos;
         at = text.find(pageReferenceMark, at + 1))
        text.replace(at, 1, "PP");
}

// "/RBTTP:" + name + ":" + number + "/" -> "PP" + name + ":" + number.
void numberedPageReferences(std::string& text) {
    for (int at = InStr(text, "/RBTTP:"); at > 0; at = InStr(text, "/RBTTP:")) {
        const int colon = InStr(text, ":", at + 7);
        const int close = colon == 0 ? 0 : InStr(text, "/", colon + 1);
        if (close == 0) return;
        const std::string name = Mid(text, at + 7, colon - at - 7);
        const std::string number = Trim(Str(Val(Mid(text, colon + 1, close - colon - 1))));
        text = Left(text, at - 1) + "PP" + name + ":" + number + Mid(text, close + 1);
    }
}

std::string answerWithoutPrefix(Engine& engine, const std::string& name) { return Mid(engine.store().Look(name), 3); }

}  // namespace

int GetCommentaryMode(Engine& engine) {
    DocumentLayout& layout = engine.layout();
    const bool onlyTicked = engine.commands().IsMenuTicked("mnuCommentaryOnly");
    const bool allowed =
        !CodeIsOneOf(engine.session().CompanyCode, commentaryOnlyOnRequestEditions) || layout.Answer("ANSML2") != "N";
    layout.Commentary.Mode = onlyTicked && allowed ? 2 : 0;
    return layout.PrintPass > 0 ? layout.PrintPass : layout.Commentary.Mode;
}

std::string PrepareRowText(DocumentLayout& layout, std::string text, int row) {
    const std::string& marker = layout.Commentary.Marker;
    const int mode = GetCommentaryMode(layout.engine());
    if (mode == 0) {
        if (const int at = InStr(text, marker); at > 0) text = Trim(Left(text, at - 1));
        dropTrailing(text, "&&", 2);
    }
    dropTrailing(text, "\r\n", 2);
    const int at = InStr(text, marker);
    if (mode != 0 && at > 0) toSecondPerson(text);
    if (mode == 2) {
        const int marked = InStr(text, marker);
        if (marked == 0) return {};
        std::string rest = Trim(Mid(text, marked + static_cast<int>(marker.size())));
        while (rest.size() > 1 && rest.starts_with("&&")) rest = Trim(rest.substr(2));
        text = rest.empty() ? std::string{} : marker + " " + rest;
    }
    paragraphReferences(layout, text, row);
    markedPageReferences(text);
    numberedPageReferences(text);
    return text;
}

bool LayoutExtensions::PrepareRowText(DocumentLayout& layout, std::string& text) {
    text = torvaline::PrepareRowText(layout, text, layout.CurrentRow);
    return !IsHiddenCommentaryRow(layout, text);
}

int LayoutExtensions::GetCommentaryMode(DocumentLayout& layout) {
    return torvaline::GetCommentaryMode(layout.engine());
}

bool IsHiddenCommentaryRow(DocumentLayout& layout, const std::string& text) {
    if (GetCommentaryMode(layout.engine()) != 2) return false;
    const std::string trimmed = Trim(text);
    return trimmed.empty() || trimmed == ".";
}

std::string TrimReferenceNumber(DocumentLayout& layout, std::string& numberText) {
    if (GetCommentaryMode(layout.engine()) == 0) return numberText;
    // A number that begins with its "." (".8") would be cut to nothing: it loses the "." alone.
    if (Left(numberText, 1) == ".")
        numberText.erase(0, 1);
    else if (const int dot = InStr(numberText, "."); dot > 1)
        numberText = Left(numberText, dot - 1);
    return numberText;
}

std::string ReplaceSpouseKeywords(Engine& engine, const std::string& text) {
    // YOURSPOUSE before SPOUSE, so that it is replaced whole.
    struct Keyword {
        std::string_view word;
        std::string_view answer;
    };
    constexpr std::array<Keyword, 6> keywords = {{{"YOURSPOUSE", "-AALCA"},
                                                  {"SPOUSE", "-AALCD"},
                                                  {"HE/SHE", "-AALCJ"},
                                                  {"HIS/HER", "-AALCL"},
                                                  {"HIM/HER", "-AALCE"},
                                                  {"NILRATESUM", "ANSY3"}}};
    std::string out = text;
    for (const Keyword& k : keywords)
        if (InStr(out, k.word) > 0) out = Replace(out, k.word, answerWithoutPrefix(engine, std::string(k.answer)));
    return Replace(out, "CLAUSENO", engine.document().ClauseNumberText);
}

void RefreshDocumentView(Engine& engine) {
    if (!engine.sessions().DocumentOpen) return;
    DocumentLayout& layout = engine.layout();
    if (layout.EditToolsOpen) RefreshEditTools(engine);
    SystemOptions& options = engine.systemOptions();
    if (layout.Commentary.Mode != 0) {
        options.DocumentBorderStyle = 0;
        options.DiagonalLineMode = 1;
    } else {
        options.Set_System_Options();
    }
    if (!CodeIsOneOf(engine.session().CompanyCode, noTestadEditions))
        engine.scripts().RunScript("TESTAD", "NO MESSAGE");
    layout.LayoutDocument();
    CreateDocImage(engine, 0, 0);
}

}  // namespace torvaline
