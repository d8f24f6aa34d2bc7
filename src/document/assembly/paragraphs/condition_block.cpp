// ApplyConditionBlock: each condition line evaluated against the answers, and the
// substitution lines applied while the conditions before them hold.
#include "document/assembly/paragraphs/condition_block.h"

#include <array>
#include <string_view>

#include "document/assembly/assembly_services.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/messages.h"
#include "foundation/text/date_editions.h"
#include "foundation/text/identity_checks.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions whose condition names read as written, with no "-n" instance of their own.
constexpr CodeList plainConditionNameEditions = "a5";

// The answer in the document language, for a comparison: a missing translation shows no
// box, and the answer never reaches the clipboard.
std::string quietlyTranslated(Engine& engine, const std::string& answer) {
    // The earlier setting is put back afterwards, so a caller that was already quiet stays quiet.
    bool& quiet = engine.document().translation().QuietTranslation;
    const bool kept = quiet;
    quiet = true;
    std::string translated = TranslateDocumentPhrase(engine, answer);
    quiet = kept;
    return translated;
}

// One character of kind, eight of name, one of operator and six of value; EvaluateConditionLine
// cuts the line at these positions.
constexpr int LineLength = 16;
constexpr int MajorStep = 400;

constexpr std::array<std::string_view, 13> MaleWords = {
    "brother", "brother-in-law", "father",  "father-in-law", "godson", "grandson", "husband", "nephew",
    "son",     "son-in-law",     "stepson", "step-son",      "uncle"};
constexpr std::array<std::string_view, 12> FemaleWords = {
    "sister",        "aunt",          "daughter", "daughter-in-law", "goddaughter",  "mother",
    "mother-in-law", "granddaughter", "niece",    "sister-in-law",   "stepdaughter", "step-daughter"};

// Words match anywhere in the text, so "grandmother" counts through "mother".
bool HasAny(const std::string& text, const auto& words) {
    for (std::string_view word : words)
        if (InStr(text, word) > 0) return true;
    return false;
}

// Fills a short text with blanks and cuts a long one, so the result has exactly `width`
// characters.
std::string Padded(const std::string& text, int width) { return Left(text + Space(width), width); }

// The number is read from the third character: "_D712" gives 712 and passes, "_D7" gives 7 and
// does not.
bool TakesInstanceDigit(const std::string& name) {
    return (name.starts_with("_D7") || name.starts_with("_D8") || name.starts_with("_D9")) && Val(Mid(name, 3)) > 100;
}

}  // namespace

// 1 for male words, 2 for female, 3 for both and 0 for none. "son and daughter" gives 3, so it
// meets neither the "male" nor the "female" test, which want exactly 1 or 2.
int RelationshipGender(const std::string& text) {
    const bool both = InStr(text, "children") > 0;
    const int male = both || HasAny(text, MaleWords) ? 1 : 0;
    const int female = both || HasAny(text, FemaleWords) ? 2 : 0;
    return male + female;
}

// 0 when the first six characters of the identity match the stored date as year, month, day,
// otherwise 1; a blank identity gives 0. The date's store name follows the four letters "MOD2" in
// `value`. "31/12/1980", or "1980/12/31" in the year-first editions, becomes "801231".
int CompareStoredDate(Engine& engine, const std::string& identity, const std::string& value) {
    if (Trim(identity).empty()) return 0;
    std::string date = engine.store().Look(Mid(value, 5));
    if (date.starts_with(">")) date = Mid(date, 3);
    const std::string written = CodeIsOneOf(engine.session().CompanyCode, YearFirstDateEditions)
                                    ? Mid(date, 3, 2) + Mid(date, 6, 2) + Mid(date, 9, 2)
                                    : Mid(date, 9, 2) + Mid(date, 4, 2) + Mid(date, 1, 2);
    return Left(identity, 6) == written ? 0 : 1;
}

// Zero means the condition fails and any other number that it holds: comparisons give -1, the date
// and identity checks 1, and the searches whatever number the store returns.
int EvaluateConditionLine(Engine& engine, const std::string& line, const ConditionContext& context) {
    const Session& session = engine.session();
    std::string name = Padded(Mid(line, 2, 8), 8);
    const std::string op = Mid(line, 10, 1);
    std::string value = RTrim(Mid(line, 11, 6));
    int base = context.base;
    if (!CodeIsOneOf(session.CompanyCode, plainConditionNameEditions)) {
        // The search starts at the second character, so a leading "-" stays part of the name. "-3"
        // with base 1203 goes back to 1200 and adds two instance steps; "-1" is the start of that
        // block itself.
        if (const int dash = InStr(name, "-", 2); dash > 0) {
            const int k = static_cast<int>(Val(Mid(name, dash + 1)));
            base = base / MajorStep * MajorStep + (k - 1) * session.InstanceStep;
            name = Padded(Left(name, dash - 1), 8);
        }
    }
    // A name starting with "*" or "#" is tested as the paragraph name plus its own second
    // character: paragraph "_D71" with "*2" is tested as "_D712". The lookup below still uses the
    // name as written.
    const bool grouped = name.starts_with("*") || name.starts_with("#");
    const std::string digitTest = grouped ? RTrim(context.paragraphName) + Mid(name, 2, 1) : name;
    const int instance = base + (TakesInstanceDigit(digitTest) ? context.digit : 0);
    // The encoded instance follows directly after the name, which is why the name must be padded
    // to eight characters again after a "-n" is cut off.
    std::string answer = engine.store().Look(name + EncodeNumber2(instance));
    if (answer.starts_with(">")) answer = Mid(answer, 3);
    if (answer == "?........?") answer.clear();
    // Quotes are removed before underscores turn into blanks, so a blank at the end of a value,
    // which RTrim would drop, can be written as "_".
    if (value == "\"\"")
        value.clear();
    else if (value.starts_with("\""))
        value = Mid(value, 2, static_cast<int>(value.size()) - 2);
    answer = Replace(answer, "_", " ");
    value = Replace(value, "_", " ");

    const std::string upper = UCase(Trim(value));
    // These two checks come before the operators, so the operator on the line has no effect on
    // them.
    if (upper.starts_with("MOD2")) return CompareStoredDate(engine, answer, value);
    // The identity-number test checks the answer, the number the client gave.
    if (upper.starts_with("MODULU")) return ValidateIdNumber(answer) != 0 ? 1 : 0;
    const auto truth = [](bool holds) { return holds ? -1 : 0; };
    // The store gets copies, so the call cannot change the name or value held here, and the name
    // goes without an instance.
    const auto search = [&](const char* word) {
        std::string cell = name;
        std::string searchOp = word;
        std::string option = value;
        return static_cast<int>(Val(engine.store().AccessStore(cell, searchOp, option)));
    };
    if (value == "male" && op == "=") return truth(RelationshipGender(answer) == 1);
    int result = value == "female" ? truth(RelationshipGender(answer) == 2) : 0;
    if (op == "=") {
        if (value != "female") result = truth(answer == value);
    } else if (op == "N")
        result = truth(answer != value);
    else if (op == ">")
        result = truth(Val(answer) > Val(value));
    else if (op == "<")
        result = truth(Val(answer) < Val(value));
    else if (op == "!")
        result = truth(InStr(answer, value) == 0 && InStr(quietlyTranslated(engine, answer), value) == 0);
    else if (op == "?")
        result = truth(InStr(answer, value) > 0 || InStr(quietlyTranslated(engine, answer), value) > 0);
    else if (op == "E")
        result = search("EVER");
    else if (op == "I")
        result = search("ECONT");
    else if (op == "D")
        result = search("NEVER");
    else if (op == "F")
        result = search("NOTEVER");
    else if (op == "C")
        result = search("NOTNEVER");
    return result;
}

// Conditions follow one another without separators, while a substitution line runs to its line
// break. The result stays in force over several substitution lines until the next condition;
// substitutions ahead of any condition are skipped.
std::string ApplyConditionBlock(Engine& engine, const std::string& text, const std::string& block,
                                const ConditionContext& context) {
    std::string out = text;
    int result = 0;
    std::size_t at = 0;
    while (at < block.size()) {
        const char kind = block[at];
        // Conditions combine strictly from left to right: "*" A, "o" B, "&" C means (A or B) and
        // C. "*" and "#" start afresh.
        if (kind == '*' || kind == '#' || kind == 'o' || kind == '&') {
            const int line = EvaluateConditionLine(engine, block.substr(at, LineLength), context);
            at += LineLength;
            // Truth values combine as truth values: any non-zero result holds.
            if (kind == 'o')
                result = (result != 0 || line != 0) ? -1 : 0;
            else if (kind == '&')
                result = (result != 0 && line != 0) ? -1 : 0;
            else
                result = line;
            continue;
        }
        // Any other character ends the block, and what follows it is ignored.
        if (kind != '}') break;
        std::size_t end = block.find("\r\n", at);
        const std::string line = end == std::string::npos ? block.substr(at) : block.substr(at, end - at);
        at = end == std::string::npos ? block.size() : end + 2;
        if (result == 0) continue;
        const std::string body = line.substr(1);
        const int bracket = InStr(body, "]");
        if (bracket == 0) {
            engine.messages().ShowMessage(
                "Error", "End bracket not found in substitution\r\nfor precedent ref:" + context.paragraphName, 48);
            continue;
        }
        const int comma = InStr(body, ",", bracket);
        // Covers a missing comma too, and keeps the key at least one character long.
        if (comma < 3) continue;
        // The characters on both sides of the comma and the last one are dropped: [A]","Smith"
        // gives key [A] and replacement Smith.
        const std::string key = Left(body, comma - 2);
        std::string replacement = RTrim(Mid(body, comma + 2));
        if (!replacement.empty()) replacement.pop_back();
        // This replacement goes to the document's clause number and leaves the text as it is.
        if (InStr(key, "CLAUSENO") > 0) {
            engine.document().ClauseNumberText = replacement;
            continue;
        }
        // Only the first occurrence is replaced, and in the text as earlier substitutions left it.
        const int found = InStr(out, key);
        if (found == 0) continue;
        int depth = 0;
        std::size_t close = std::string::npos;
        // Counting depth finds the bracket that closes the outermost group: key "[A [B]" replaces
        // the whole of "[A [B] c]".
        for (std::size_t k = static_cast<std::size_t>(found - 1); k < out.size(); ++k) {
            if (out[k] == '[') ++depth;
            if (out[k] == ']' && --depth == 0) {
                close = k;
                break;
            }
        }
        if (close == std::string::npos) continue;
        out = out.substr(0, static_cast<std::size_t>(found - 1)) + replacement + out.substr(close + 1);
    }
    return out;
}

}  // namespace torvaline
