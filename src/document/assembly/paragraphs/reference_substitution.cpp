// Precedent texts substituted for printed forms, footnotes cut and collected (inline field
// brackets hidden meanwhile), questions counted, and list labels tabbed.
#include "document/assembly/paragraphs/reference_substitution.h"

#include "document/assembly/assembly_services.h"
#include "document/assembly/document_build.h"
#include "document/assembly/paragraphs/condition_block.h"
#include "document/assembly/precedent_index.h"
#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

constexpr std::string_view FootnoteStart = "[FOOTNOTE:";
constexpr char HiddenOpen = '\xFE';
constexpr char HiddenClose = '\xFF';
constexpr std::size_t GatherLimit = 50000;

// The brackets of inline fields are hidden while footnotes are cut, so that a footnote
// ends at its own "]".
void hideFieldBrackets(std::string& text) {
    for (std::size_t at = text.find("[INSERT"); at != std::string::npos; at = text.find("[INSERT", at + 1)) {
        text[at] = HiddenOpen;
        if (const std::size_t close = text.find(']', at); close != std::string::npos) text[close] = HiddenClose;
    }
    for (std::size_t at = text.find("[CHOOSE"); at != std::string::npos; at = text.find("[CHOOSE", at + 1)) {
        const std::size_t close = text.find(']', at);
        if (close == std::string::npos) break;
        text[at] = HiddenOpen;
        text[close] = HiddenClose;
    }
}

void restoreFieldBrackets(std::string& text) {
    for (char& c : text) {
        if (c == HiddenOpen)
            c = '[';
        else if (c == HiddenClose)
            c = ']';
    }
}

// The footnote code a key selects: "ab:c" for "abc", the key and "::" for a shorter one.
std::string wantedCode(const std::string& key) {
    if (key.size() <= 2) return key + "::";
    return key.substr(0, 2) + ":" + key.substr(2, 1);
}

std::string footnotesOf(const std::string& text, const std::string& key) {
    const std::string wanted = wantedCode(key);
    std::string gathered;
    std::size_t after = std::string::npos;
    for (std::size_t at = text.find(FootnoteStart); at != std::string::npos; at = text.find(FootnoteStart, at + 1)) {
        const std::size_t close = text.find(']', at);
        if (close == std::string::npos) break;
        after = close + 1;
        const std::string code = text.substr(at + FootnoteStart.size(), 4);
        if (code.compare(0, wanted.size(), wanted) != 0) continue;
        const std::size_t textStart = std::min(close, at + FootnoteStart.size() + 5);
        if (!gathered.empty()) gathered += " ";
        gathered += text.substr(textStart, close - textStart);
    }
    if (gathered.empty()) return {};
    if (after != std::string::npos)
        if (const std::size_t next = text.find('[', after); next != std::string::npos) gathered += text.substr(next);
    return gathered;
}

std::string withoutFootnotes(std::string text) {
    for (std::size_t at = text.find(FootnoteStart); at != std::string::npos; at = text.find(FootnoteStart, at)) {
        const std::size_t close = text.find(']', at);
        if (close == std::string::npos) break;
        text.erase(at, close - at + 1);
    }
    return text;
}

// Each answer of the questions 1 to the current one, the current question put back after.
template <typename Visit>
void walkAnswers(Engine& engine, Visit visit) {
    Session& session = engine.session();
    const int kept = session.CurrentQuestion;
    for (int n = 1; n <= kept; ++n) {
        session.CurrentQuestion = n;
        std::string slot = AccessQuestionTable(engine, 2, "");
        std::string op = "POS";
        std::string option;
        const std::string answer = engine.store().AccessStore(slot, op, option);
        session.CurrentQuestion = kept;
        if (answer.size() > 2) visit(answer);
        session.CurrentQuestion = n;
    }
    session.CurrentQuestion = kept;
}

}  // namespace

std::string SubstituteReference(Engine& engine, const std::string& label) {
    if (LocatePrecedent(engine, label, 1, 0) == "No Question Location") return {};
    const std::string record = ReadParagraphData(engine, DecodeNumber3(LocatePrecedent(engine, label, 13, 0)),
                                                 DecodeNumber3(LocatePrecedent(engine, label, 14, 0)));
    const std::int32_t textLength = DecodeNumber3(Left(record, 3));
    const std::int32_t blockLength = DecodeNumber3(Mid(record, textLength + 4, 3));
    const std::string text = SelectLanguagePart(engine, Mid(record, 4, textLength), "P");
    const std::string block = SelectLanguagePart(engine, Mid(record, textLength + 7, blockLength), "");
    if (block.empty()) return text;
    // Drawn forms stand outside any paragraph walk: their references read instance 0.
    return ApplyConditionBlock(engine, text, block, ConditionContext{label, 0, 0});
}

std::string ExpandInsertMarkers(Engine& /*engine*/, const std::string& given, const std::string& key) {
    std::string text = given;
    hideFieldBrackets(text);
    text = key == "  " ? withoutFootnotes(text) : footnotesOf(text, key);
    restoreFieldBrackets(text);
    text = Replace(text, " && ", " && && ");
    return Trim(text);
}

std::string CollectInsertTexts(Engine& engine, const std::string& key) {
    std::string gathered;
    walkAnswers(engine, [&](const std::string& answer) {
        if (gathered.size() < GatherLimit) gathered += ExpandInsertMarkers(engine, Mid(answer, 3), key) + " ";
    });
    return ">*" + gathered.substr(0, GatherLimit);
}

std::string CountQuestionsMentioning(Engine& engine, const std::string& word) {
    int count = 0;
    walkAnswers(engine, [&](const std::string& answer) {
        if (InStr(answer, "[" + word) > 0) ++count;
    });
    return ">*" + std::to_string(count);
}

std::string TabAfterListLabel(const std::string& text) {
    const int close = InStr(text, ")");
    return Left(text, close) + " TAB(1650) " + Mid(text, close + 1);
}

}  // namespace torvaline
