// Paragraph mark-up resolved by the build: included precedents, the rules before the answer
// references and the finishing rules after them. Directives are looked for only outside the
// answers the build inserted (between the answer marks), so a typed answer is never mark-up.
#include <algorithm>
#include <cctype>
#include <set>

#include "document/assembly/assembly_services.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/document_build.h"
#include "document/assembly/paragraphs/calculations.h"
#include "document/assembly/paragraphs/condition_block.h"
#include "document/assembly/wording/edition_directives.h"
#include "document/assembly/wording/joint_will_wording.h"
#include "document/assembly/wording/name_mentions.h"
#include "document/assembly/wording/phrase_translation.h"
#include "document/assembly/wording/spouse_wording.h"
#include "document/layout/commentary.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"
#include "store/store_editions.h"

namespace torvaline {

namespace {

// Editions whose "cm" product keeps its quotes.
constexpr CodeList cmQuoteEditions = "a3";
constexpr CodeList cmQuoteProducts = "cm";
// Editions whose "ce" product writes "Executive" for an executive.
constexpr CodeList executiveWordingEditions = "e7";
constexpr CodeList executiveWordingProducts = "ce";

// ExpandIncludes tests this length before each inclusion, not after it, so the finished text can
// exceed it by the last precedent brought in.
constexpr std::size_t IncludeLimit = 20000;
// The edition whose lettered items "a)" ... are printed as numbers.
constexpr CodeList NumberedLetterEditions = "a5";
// Editions that keep every apostrophe as written.
constexpr CodeList apostropheKeepingEditions = "g3 b3";
// Editions whose items are lettered as "```(" and a letter.
constexpr CodeList letteredItemEditions = "b1 d2";

// The 0 that LastCharacter gives for an empty text is not in this set, so such a text counts as
// unfinished and receives a full stop.
bool EndsFinished(char last) { return std::string("&\r\n-.:;_>").find(last) != std::string::npos; }

// The last character that is not an answer mark; 0 for none.
char LastCharacter(const std::string& text) {
    // An inserted answer at the end of a text closes with a mark, so the character before that
    // mark has to decide whether a full stop is still needed.
    for (auto it = text.rbegin(); it != text.rend(); ++it)
        if (*it != AnswerStart && *it != AnswerEnd) return *it;
    return 0;
}

// With commentary shown, the paragraph's own text ends as a sentence of its own and the
// commentary starts on the next line.
std::string SplitOffCommentary(const std::string& text) {
    const std::size_t at = FindOutside(text, "COMMENTARY");
    if (at == std::string::npos) return text;
    std::string before;
    for (const char c : text.substr(0, at))
        if (c != '\r' && c != '\n') before += c;
    before = Trim(before);
    while (before.ends_with(" &&")) before = Trim(before.substr(0, before.size() - 3));
    if (!before.empty() && !EndsFinished(LastCharacter(before))) before += ".";
    return before + " && " + text.substr(at);
}

}  // namespace

// Nested tags are counted by depth, so "a{b{c}d}e" gives "ae". A closing brace with no opening one
// is kept as text; an opening brace that is never closed drops the rest.
std::string WithoutTags(const std::string& text) {
    std::string out;
    int depth = 0;
    for (const char c : text) {
        if (c == '{')
            ++depth;
        else if (c == '}' && depth > 0)
            --depth;
        else if (depth == 0)
            out += c;
    }
    return out;
}

// The nearest start mark at or before the position decides. The start mark itself counts as
// inside, the end mark as outside, and an answer with no end mark runs to the end of the text.
bool InsideAnswer(const std::string& text, std::size_t at) {
    const std::size_t start = text.rfind(AnswerStart, at);
    if (start == std::string::npos) return false;
    const std::size_t end = text.find(AnswerEnd, start);
    return end == std::string::npos || end > at;
}

// Only the first character of a match is tested against the answers. After a match inside an
// answer the search moves on by one character, so overlapping matches are still seen.
std::size_t FindOutside(const std::string& text, const std::string& needle, std::size_t from) {
    for (std::size_t at = text.find(needle, from); at != std::string::npos; at = text.find(needle, at + 1))
        if (!InsideAnswer(text, at)) return at;
    return std::string::npos;
}

std::string ReplaceOutside(const std::string& paragraph, const std::string& needle, const std::string& with) {
    std::string text = paragraph;
    // An empty needle would match at every position, so the text goes back unchanged.
    if (needle.empty()) return text;
    // The search resumes behind the inserted text, so a replacement that contains the needle is
    // not replaced again.
    for (std::size_t at = FindOutside(text, needle); at != std::string::npos;
         at = FindOutside(text, needle, at + with.size())) {
        text.replace(at, needle.size(), with);
    }
    return text;
}

bool AnswerIsChoice(Engine& engine, const char* name, char letter) {
    const std::string value = engine.store().Look(name);
    // For 'B' this accepts "B" alone, or ">B" with anything after it; "Bx" is not a match.
    return value == std::string(1, letter) || (value.size() >= 2 && value[0] == '>' && value[1] == letter);
}

std::string WithoutAnswerMarks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != AnswerStart && c != AnswerEnd) out += c;
    return out;
}

// A paragraph record: its text and condition block, each cut to the document language.
void SplitParagraphRecord(Engine& engine, const std::string& record, const std::string& name, std::string& text,
                          std::string& block) {
    // The layout is a three-character length, the text, a second three-character length, then the
    // block. With a text of 10 characters, the text fills positions 4 to 13, the block length 14
    // to 16, and the block starts at 17.
    const std::int32_t textLength = DecodeNumber3(Left(record, 3));
    const std::int32_t blockLength = DecodeNumber3(Mid(record, textLength + 4, 3));
    // A short record is reported but still used. An empty record gets no message.
    if (record.size() < 6 || textLength + 6 + blockLength > static_cast<std::int32_t>(record.size())) {
        if (!record.empty())
            engine.messages().ShowMessage("Precedent Error",
                                          "The paragraph record of " + Trim(name) +
                                              " is shorter than the lengths it gives; what it holds is used",
                                          48);
    }
    text = SelectLanguagePart(engine, Mid(record, 4, textLength), "P");
    block = SelectLanguagePart(engine, Mid(record, textLength + 7, blockLength), "");
}

// Reads the record of a precedent found by the index into its text and block.
static bool ReadPrecedentRecord(Engine& engine, const std::string& label, std::string& text, std::string& block) {
    // An unknown label is answered with this phrase instead of a value, so it must be ruled out
    // before modes 13 and 14 are decoded as positions. On false, text and block are left as the
    // caller had them.
    if (LocatePrecedent(engine, label, 1, 0) == "No Question Location") return false;
    const std::string record = ReadParagraphData(engine, DecodeNumber3(LocatePrecedent(engine, label, 13, 0)),
                                                 DecodeNumber3(LocatePrecedent(engine, label, 14, 0)));
    SplitParagraphRecord(engine, record, label, text, block);
    return true;
}

// Takes the first directive each time and searches again from the start, so directives inside an
// included precedent are expanded too. Each precedent's own condition block is applied before it
// is spliced in; the paragraph's block is applied once, to the whole result. This must run before
// ApplyRulesBeforeReferences, which removes the brackets the directives are recognised by.
std::string ExpandIncludes(Engine& engine, ParagraphBuild& build, const std::string& paragraph,
                           const std::string& block) {
    const Session& session = engine.session();
    const ConditionContext context{build.name, build.base, build.digit};
    std::string text = paragraph;
    std::set<std::string> reported;
    while (text.size() < IncludeLimit) {
        const int open = InStr(text, "[INCLUDE");
        if (open == 0) break;
        const int close = InStr(text, "]", open);
        if (close == 0) break;
        // Positions count from 1 and "[INCLUDE " is nine characters long. For "[INCLUDE WILL7]" at
        // position 1, the bracket closes at 15, so the name is the 5 characters from position 10.
        const std::string name = Mid(text, open + 9, close - open - 9);
        const std::string before = Left(text, open - 1);
        const std::string after = Mid(text, close + 1);
        std::string included;
        std::string includedBlock;
        // When the precedent is missing, the included text stays empty and the directive is
        // replaced by nothing, so the loop does not meet it again.
        if (!ReadPrecedentRecord(engine, name, included, includedBlock)) {
            engine.messages().ShowMessage("Precedent Error",
                                          "Missing Precedent Requested '" + name + "'\r\nParagraph " + build.name, 48);
        } else {
            // A precedent that includes itself would grow without end: it is reported once
            // and comes in without its own directive.
            const std::string self = "[INCLUDE " + name + "]";
            if (InStr(included, self) > 0) {
                if (reported.insert(name).second)
                    engine.messages().ShowMessage(
                        "Precedent Error", "Precedent '" + name + "' includes itself\r\nParagraph " + build.name, 48);
                included = Replace(included, self, "");
            }
            included = ApplyConditionBlock(engine, included, includedBlock, context);
        }
        text = before + included + after;
        // This runs only after an inclusion. The text is cut up to and including its first
        // underscore; with no underscore, InStr gives 0 and the whole text stays.
        if (DropsHeadPart(session))
            if (text.starts_with("<<HEAD>>")) text = Mid(text, InStr(text, "_") + 1);
    }
    return ApplyConditionBlock(engine, text, block, context);
}

std::string ApplyRulesBeforeReferences(Engine& engine, const std::string& paragraph) {
    const Session& session = engine.session();
    std::string text = ApplyLanguageSwitches(engine, paragraph);
    // Only the first occurrence of each label is changed.
    for (const auto& [label, number] : {std::pair{"(p)", "(1)"}, {"(q)", "(2)"}, {"(r)", "(3)"}})
        if (const int at = InStr(text, label); at > 0) text = Left(text, at - 1) + number + Mid(text, at + 3);
    if (GetCommentaryMode(engine) == 0) {
        // The tag has to be found while it still has its brackets, which the end of this method
        // removes. Everything from the tag onwards is dropped.
        if (const int at = InStr(text, "[COMMENTARY]"); at > 0) text = Left(text, at - 1);
        text = Trim(text);
        // Removing one ending can uncover another, such as a "&&" that stood before a line break,
        // so the passes repeat until one changes nothing.
        for (bool changed = true; changed;) {
            changed = false;
            if (text.size() >= 4 && text.ends_with(" &&"))
                text = Trim(Left(text, static_cast<int>(text.size()) - 3)), changed = true;
            if (text.size() > 2 && text.ends_with("\r\n"))
                text = Trim(Left(text, static_cast<int>(text.size()) - 2)), changed = true;
            if (text.size() > 1 && (text.ends_with("\n") || text.ends_with("\r")))
                text = Trim(Left(text, static_cast<int>(text.size()) - 1)), changed = true;
        }
    }
    // The run of five goes as a unit, and also for the editions whose single apostrophes are kept.
    text = Replace(text, "'''''", "");
    if (!CodeIsOneOf(session.CompanyCode, apostropheKeepingEditions) &&
        !(CodeIsOneOf(session.CompanyCode, cmQuoteEditions) && CodeIsOneOf(session.ProductCode, cmQuoteProducts))) {
        // The first apostrophe left is judged by its neighbours. "'Red' house" loses both and
        // becomes "Red house"; in "John's" the n before it keeps it. The first one kept ends the
        // loop, so those after it stay as well.
        for (int at = InStr(text, "'"); at > 0; at = InStr(text, "'")) {
            // Letters compare without case: "JOHN'S" keeps its apostrophe as "John's" does.
            const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
            const char before = at > 1 ? lower(text[static_cast<std::size_t>(at - 2)]) : '\0';
            const char after =
                static_cast<std::size_t>(at) < text.size() ? lower(text[static_cast<std::size_t>(at)]) : '\0';
            const bool keeps = (std::string("svnl").find(before) != std::string::npos && before && at > 2) ||
                               before == 'm' || before == 't' ||
                               (after && std::string("svnlmt").find(after) != std::string::npos);
            if (keeps) break;
            text.erase(static_cast<std::size_t>(at - 1), 1);
        }
    }
    // Only the brackets go, not the words between them: a "[COMMENTARY]" that was kept becomes
    // "COMMENTARY", the form the finishing rules look for.
    std::string out;
    for (const char c : text)
        if (c != '[' && c != ']') out += c;
    return out;
}

// The order of steps matters: the commentary is split off before the closing full stop is added,
// blanks are tidied after the removals that leave them, and CAPS1 comes last so that it acts on
// the final wording. The build's item counters and running text may be changed on the way.
std::string ApplyFinishingRules(Engine& engine, ParagraphBuild& build, const std::string& paragraph,
                                const std::string& sectionCode) {
    const Session& session = engine.session();
    std::string text = paragraph;
    // Edition a3's "ep" product numbers its items with markers and writes inline fields.
    const bool a3ep =
        CodeIsOneOf(session.CompanyCode, EditorRightEditions) && CodeIsOneOf(session.ProductCode, EditorRightProducts);
    const bool commentaryOn = GetCommentaryMode(engine) != 0;
    if (InStr(text, "YOURSPOUSE") > 0) text = ReplaceSpouseKeywords(engine, text);
    if (a3ep) text = ResolveInlineFields(NumberItemMarkers(build, text), build.lastKey);
    text = RewriteSpouseWording(engine, text);
    if (CodeIsOneOf(session.CompanyCode, NumberedLetterEditions)) text = NumberLetteredItems(text);
    // The reset follows the NumberItemMarkers call, so that call still has the earlier counts.
    if (FindOutside(text, "<<") != std::string::npos || FindOutside(text, "\xBE") != std::string::npos)
        build.itemNumber = build.itemLetter = 0;
    if (!engine.systemOptions().ClauseHeadings) {
        if (const std::size_t open = FindOutside(text, "<<"); open != std::string::npos) {
            const std::size_t close = FindOutside(text, ">>", open);
            // Find positions count from 0 and Mid from 1, so close + 10 skips the ">>" and the
            // seven characters behind it. Only the first heading is cut.
            if (close != std::string::npos) text = Trim(text.substr(0, open) + Mid(text, static_cast<int>(close) + 10));
        }
    }
    for (std::size_t at = FindOutside(text, "$MATH"); at != std::string::npos; at = FindOutside(text, "$MATH")) {
        const int number = static_cast<int>(Val(text.substr(at + 5, 3)));
        // The directive takes eight characters, "$MATH" and three for the number. The minimum
        // keeps substr from throwing when the text ends before all three.
        text = text.substr(0, at) + CalculationTableText(engine, number) + text.substr(std::min(text.size(), at + 8));
    }
    for (const char* marker : {"CAL0", "CAL2", "CALC", "CAL3", "CALI"})
        if (FindOutside(text, marker) != std::string::npos) {
            // One call receives the whole text whichever marker was found, hence the break.
            text = EvaluateCalculation(engine, text, 1);
            break;
        }
    if (CodeIsOneOf(session.CompanyCode, executiveWordingEditions) &&
        CodeIsOneOf(session.ProductCode, executiveWordingProducts) && AnswerIsChoice(engine, "EXEC", 'B'))
        text = Replace(Replace(text, "Employee", "Executive"), "employee", "executive");
    // Tag tidying: a tag followed by a blank and another tag goes, and so does a last tag.
    // (The answer marks between the tags do not count.)
    const auto isMark = [](char c) { return c == AnswerStart || c == AnswerEnd; };
    // "{a} {b}Text" becomes "{b}Text": of two tags parted by a blank, the later one stays.
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '}' || InsideAnswer(text, at)) continue;
        std::size_t blank = at + 1;
        while (blank < text.size() && isMark(text[blank])) ++blank;
        if (blank >= text.size() || text[blank] != ' ') continue;
        std::size_t next = blank + 1;
        while (next < text.size() && isMark(text[next])) ++next;
        if (next >= text.size() || text[next] != '{') continue;
        const std::size_t open = text.rfind('{', at);
        if (open == std::string::npos) continue;
        // The blank lies behind the tag, so erasing it first leaves the positions of the tag
        // valid.
        text.erase(blank, 1);
        text.erase(open, at + 1 - open);
        at = open;
    }
    if (text.ends_with("}")) {
        if (const std::size_t open = text.rfind('{'); open != std::string::npos) text.erase(open);
    }
    if (commentaryOn) {
        std::string plain = PlainRunningText(text);
        if (const int at = InStr(plain, "COMMENTARY"); at > 0) plain = Left(plain, at - 1);
        // Collected before the full stop and the later wording changes, and without the
        // commentary.
        build.runningText += plain;
    }
    text = Trim(text);
    if (PunctuatesListBlocks(engine)) text = PunctuateListBlocks(engine, text);
    if (commentaryOn) text = SplitOffCommentary(text);
    // An empty paragraph comes out as a single full stop.
    if (text.empty() || !EndsFinished(LastCharacter(text))) text += ".";
    // DNW and the word after it.
    for (std::size_t at = FindOutside(text, "DNW"); at != std::string::npos; at = FindOutside(text, "DNW", at)) {
        std::size_t end = at + 3;
        while (end < text.size() && text[end] == ' ') ++end;
        while (end < text.size() && text[end] != ' ') ++end;
        if (end < text.size()) ++end;
        text.erase(at, end - at);
    }
    // Searching again from the start after each single erase brings a run of any length down to
    // one blank.
    for (std::size_t at = text.find("  "); at != std::string::npos; at = text.find("  ")) text.erase(at, 1);
    // A text ending in a comma was given a full stop above, which leaves ",.".
    text = Replace(text, ",.", ".");
    text = ApplyJointWillWording(engine, build, text, sectionCode);
    text = Trim(text);
    if (a3ep) text = Replace(Replace(text, " .", "."), " ;", ";");
    if (InStr(text, "..") == 0)
        while (text.ends_with(" .")) text = Left(text, static_cast<int>(text.size()) - 2) + ".";
    if (text.ends_with("_.")) text.pop_back();
    // Editions b1 and d2 letter their items as "```(" and a letter: the letter becomes its
    // place in the alphabet and "." (anything before "a" counts as 1); the marker stays.
    if (CodeIsOneOf(session.CompanyCode, letteredItemEditions)) {
        for (std::size_t at = FindOutside(text, "```("); at != std::string::npos; at = FindOutside(text, "```(", at)) {
            // The marker stays in the text, so the search must continue behind it or it would find
            // the same one again. "```(c)" becomes "```(3.)".
            at += 4;
            const char letter = at < text.size() ? text[at] : '\0';
            if (!std::isalpha(static_cast<unsigned char>(letter))) continue;
            const std::string place = std::to_string(std::max(1, static_cast<unsigned char>(letter) - 'a' + 1)) + ".";
            text.replace(at, 1, place);
            at += place.size();
        }
    }
    // CAPS1: the next letter, past tags, answer marks and the article 'n, in upper case.
    for (std::size_t at = FindOutside(text, "CAPS1"); at != std::string::npos; at = FindOutside(text, "CAPS1")) {
        std::size_t end = at + 5;
        while (end < text.size() && text[end] == ' ') ++end;
        text.erase(at, end - at);
        for (std::size_t k = at; k < text.size(); ++k) {
            const char c = text[k];
            if (c == '{') {
                const std::size_t close = text.find('}', k);
                // A tag that is never closed ends the search, and no letter is raised.
                if (close == std::string::npos) break;
                k = close;
                continue;
            }
            if (std::string("`'\x92\x91\xB4").find(c) != std::string::npos && k + 1 < text.size() &&
                text[k + 1] == 'n') {
                // Steps over the n as well, so "'n huis" becomes "'n Huis".
                ++k;
                continue;
            }
            // A letter that is already a capital also ends the search; otherwise a later letter
            // would be raised.
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
                text[k] = UCaseChar(c);
                break;
            }
        }
    }
    return text;
}

}  // namespace torvaline
