// POP STORE: the value expression read (lists, phrases, copies, name parts, substrings) and
// written to the store cell or the session value it targets.
#include "script/commands/store/pop_store.h"

#include <algorithm>
#include <array>
#include <vector>

#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/status/document_status.h"
#include "foundation/config/editions.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/cross_reference.h"
#include "script/commands/records/matrix_lists.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/script_interpreter.h"
#include "script/interpreter/script_run.h"
#include "store/cells/instances.h"
#include "webservice/pages/controls/xml_value_lookup.h"

namespace torvaline {

namespace {

// The edition that fills missing marital status answers.
constexpr CodeList missingStatusEditions = "a4";

// Editions whose popped values keep their quotes.
constexpr CodeList quotedValueEditions = "a3 c2";
// Editions whose price answers (-ZPRICE) are popped as values.
constexpr CodeList priceValueEditions = "d8";

// Items beyond this number are dropped without a message.
constexpr std::size_t maxListItems = 120;
constexpr char yenSign = '\xA5';          // "¥": a copy of another answer
constexpr char poundSign = '\xA3';        // "£": a field of the current record
constexpr char recordFieldMark = '\xE0';  // "à": the store's names of the current record's fields
// Editions whose cross-reference results are put in capitals before use.
constexpr CodeList upperCaseCrossReferenceEditions = "d2 b1";
// Editions in which a copied answer is also written to a session value or slot named as the
// target.
constexpr CodeList copyToSessionEditions = "d7 j3";

// "a", "a and b", "a, b and c": the items of a list, each once, at most 120.
std::string joinedList(std::string list) {
    // Both " and " and blanks around commas are reduced to plain commas first, so a list already
    // joined can be joined again. An item that itself contains " and " is split.
    list = Replace(list, " and ", ", ");
    list = Replace(list, ", ", ",");
    list = Replace(list, " ,", ",");
    std::vector<std::string> items;
    int from = 1;
    for (;;) {
        const int comma = InStr(list, ",", from);
        const std::string item = Trim(comma == 0 ? Mid(list, from) : Mid(list, from, comma - from));
        // Empty items are skipped, and duplicates are found by exact comparison, so "Ann" and
        // "ann" both stay.
        if (!item.empty() && std::find(items.begin(), items.end(), item) == items.end() && items.size() < maxListItems)
            items.push_back(item);
        if (comma == 0) break;
        from = comma + 1;
    }
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) joined += i + 1 == items.size() ? " and " : ", ";
        joined += items[i];
    }
    return joined;
}

// The number with 0.001 added, less its last character: two decimals, cut rather than
// rounded ("3.456" gives "3.45"). A negative number moves away from zero as a positive one
// does, so that -5 gives -5.00 and not -4.99.
std::string formattedAsValue(double number) {
    // The added thousandth forces the trailing zeros into the text before the last character is
    // cut: 5 becomes 5.001 and then "5.00".
    const std::string text = CStr(number < 0 ? number - 0.001 : number + 0.001);
    return text.size() > 1 ? text.substr(0, text.size() - 1) : text;
}

// The part of the value asked for by ":start:length" or ":RIGHT:length". The start is 1-based, and
// 0 means none was given; with neither a start nor fromRight the whole text is returned and the
// length is ignored.
struct Substring {
    int start = 0;
    int length = 0;
    bool fromRight = false;

    std::string of(const std::string& text) const {
        if (start > 0) return Mid(text, start, length);
        if (fromRight) return Right(text, length);
        return text;
    }
};

// Carries out one POP STORE statement. Each step of run() rewrites expression_ in place, from the
// script's wording to the final value, so an object serves a single run; substring_ and
// shortPrefix_ carry what was learned on the way to writeStore().
class PopStoreWrite {
public:
    PopStoreWrite(Engine& engine, std::string target, std::string expression)
        : engine_(engine), session_(engine.session()), target_(std::move(target)), expression_(std::move(expression)) {}

    void run();

private:
    std::string cellOfTarget() { return StoreCellName(target_, CurrentInstance(engine_)); }
    std::string answerText(const std::string& name) { return WithoutStatusPrefix(LookStore(engine_, name, "ANY")); }

    void translate();
    void takeSubstring();
    bool readValueSource();
    bool writeSessionTarget();
    void copyAnswer();
    void writeStore();
    // For session values and slots, which get the text without a status prefix; quotes are removed
    // except in the editions that keep them.
    void writeSession(const std::string& name, const std::string& value) {
        std::string text = value;
        if (!keepsQuotes()) text = Replace(text, "\"", "");
        WriteStore(engine_, name, text);
    }
    bool keepsQuotes() const { return CodeIsOneOf(session_.CompanyCode, quotedValueEditions); }

    Engine& engine_;
    Session& session_;
    std::string target_;
    std::string expression_;
    Substring substring_;
    // Prefix for texts of less than two characters. It stays empty unless copyAnswer() read an
    // answer with a status prefix, so a copied ">*A" is stored as ">*A" but a plain A as "A".
    std::string shortPrefix_;
};

// The steps depend on their order: translate() may hand back a quoted phrase, so the outer quotes
// come off after it, and the substring mark must be gone before the expression is compared with
// the source forms.
void PopStoreWrite::run() {
    if (expression_.starts_with("COMBINE ")) expression_ = joinedList(Mid(expression_, 9));
    translate();
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (expression_.size() > 1 && expression_.front() == '"' && expression_.back() == '"')
        expression_ = Mid(expression_, 2, static_cast<int>(expression_.size()) - 2);
    // UVRAPAR1 to UVRAPAR5 fill parameters 0 to 4 with the expression before any substring mark is
    // taken off. The statement then goes on and writes its target as well.
    if (target_.starts_with("UVRAPAR")) {
        const char k = target_.size() > 7 ? target_[7] : ' ';
        auto& parameters = engine_.scripts().Settings.PresentationParameters;
        if (k >= '1' && k <= '5') parameters[static_cast<std::size_t>(k - '1')] = expression_;
    }
    takeSubstring();

    // An empty lookup result is written without a prefix, so it empties the cell instead of
    // leaving the old answer.
    if (expression_.starts_with("!")) {
        std::string value = LookupXmlNodeValue(engine_, Mid(expression_, 2));
        if (!value.empty()) value = ">*" + value;
        WriteStore(engine_, cellOfTarget(), value);
        return;
    }
    // The substring start picks the letter: "STATKEY:3:1" stores the third status letter in
    // capitals. The length is not used.
    if (expression_ == "STATKEY") {
        const std::string letters = engine_.status().KeyLetters();
        WriteStore(engine_, cellOfTarget(), UCase(Mid(letters, substring_.start, 1)));
        return;
    }
    if (!readValueSource()) return;
    // A copied answer goes on to writeStore() even when the target is a session value; any other
    // expression is finished once writeSessionTarget() has taken it.
    if (expression_.empty() || expression_.front() != yenSign) {
        if (writeSessionTarget()) return;
    } else {
        copyAnswer();
    }
    writeStore();
}

// Replaces TRANSLATED(phrase) or TRANSLATED2(phrase) by the translation, the first through the
// question phrases and the second through the document phrases. Quotes around the phrase are taken
// off for the lookup and put back afterwards, for run() to remove.
void PopStoreWrite::translate() {
    const bool screen = expression_.starts_with("TRANSLATED(");
    const bool document = expression_.starts_with("TRANSLATED2(");
    if (!screen && !document) return;
    std::string phrase = Mid(Trim(expression_), screen ? 12 : 13);
    // The last character is taken for the closing parenthesis without a check, so nothing but
    // blanks may follow it.
    if (phrase.size() > 1) phrase.pop_back();
    const bool quoted = phrase.starts_with("\"");
    if (quoted) {
        phrase = Mid(phrase, 2);
        if (!phrase.empty()) phrase.pop_back();
    }
    const std::string translated =
        screen ? TranslateQuestionPhrase(engine_, phrase) : TranslateDocumentPhrase(engine_, phrase);
    expression_ = quoted ? "\"" + translated + "\"" : translated;
}

// Splits "NAME:2:3" into NAME, start 2 and length 3; the cut itself is made later, on the value
// found. A "/" or "-" anywhere turns this off, which leaves texts such as dates with times whole.
void PopStoreWrite::takeSubstring() {
    if (InStr(expression_, ":") == 0 || InStr(expression_, "/") > 0 || InStr(expression_, "-") > 0) return;
    // The outer quotes are already gone, so quoted text with two close colons would be read as a
    // substring too; the word NOSUBSTRING prevents that and is itself removed.
    if (const int word = InStr(expression_, "NOSUBSTRING"); word > 0) {
        expression_ = Trim(Left(expression_, word - 1) + Mid(expression_, word + 11));
        return;
    }
    const int p = InStr(expression_, ":");
    const int q = InStr(expression_, ":", p + 1);
    // The second colon must follow within nine characters of the first; otherwise the colons are
    // ordinary text.
    if (q == 0 || q >= p + 10) return;
    if (Mid(expression_, p + 1, 5) == "RIGHT")
        substring_.fromRight = true;
    else
        substring_.start = static_cast<int>(Val(Mid(expression_, p + 1)));
    substring_.length = static_cast<int>(Val(Mid(expression_, q + 1)));
    expression_ = Left(expression_, p - 1);
}

// The sources of steps "<0,0>", "(F) ", "(M) ", "(L) ", "£" and "FormatAsValue"; false when
// the statement ends without writing.
bool PopStoreWrite::readValueSource() {
    // Each step works on the result of the one before, so a cross-reference value that begins with
    // "(F) " is read further. An empty cross-reference result ends the statement and the target
    // keeps its value.
    if (expression_.starts_with("<0,0>")) {
        std::string value =
            engine_.crossReference().AccessCrossReference(3, Mid(expression_, InStr(expression_, ">") + 1));
        if (value.empty()) return false;
        if (CodeIsOneOf(session_.CompanyCode, upperCaseCrossReferenceEditions)) value = UCase(value);
        expression_ = value;
    }
    // "John Paul Smith" gives "John"; an answer of one word is taken whole.
    if (expression_.starts_with("(F) ")) {
        const std::string text = answerText(Mid(expression_, 5));
        const int blank = InStr(text, " ");
        expression_ = blank == 0 ? text : Left(text, blank - 1);
    }
    if (expression_.starts_with("(M) ")) {
        const std::string text = answerText(Mid(expression_, 5));
        const int first = InStr(text, " ");
        const int last = InStrRev(text, " ");
        // A middle part needs two separate blanks: "John Paul Smith" gives "Paul", while "John
        // Smith" ends the statement without a write.
        if (first == 0 || last <= first) return false;
        expression_ = Mid(text, first + 1, last - first - 1);
    }
    if (expression_.starts_with("(L) ")) {
        const std::string text = answerText(Mid(expression_, 5));
        const int last = InStrRev(text, " ");
        // Unlike "(F) ", a single word gives no last name, and the target is left alone.
        if (last == 0) return false;
        expression_ = Mid(text, last + 1);
    }
    if (!expression_.empty() && expression_.front() == poundSign)
        expression_ = answerText(std::string(1, recordFieldMark) + Mid(expression_, 2));
    // The word may stand anywhere; Val reads the number at the front, so "12.5 FormatAsValue"
    // gives "12.50".
    if (InStr(expression_, "FormatAsValue") > 0) expression_ = formattedAsValue(Val(expression_));
    return true;
}

// Session values ("-" names) and the numbered slots ("KSTORE" nn) take the expression as it
// stands; true when the target was one of them.
bool PopStoreWrite::writeSessionTarget() {
    // The price form applies to -ZPRICE names in its own edition; other session values are written
    // as text.
    if (target_.starts_with("-")) {
        if (CodeIsOneOf(session_.CompanyCode, priceValueEditions) && target_.starts_with("-ZPRICE"))
            expression_ = formattedAsValue(Val(expression_));
        writeSession(Trim(target_), expression_);
        return true;
    }
    if (target_.starts_with("KSTORE")) {
        // The slot name is cut to eight characters, KSTORE and its two-character number.
        writeSession(Left(target_, 8), expression_);
        return true;
    }
    return false;
}

// "¥" name, "¥^" name (its first word) or "¥&" name (the word after "& ").
void PopStoreWrite::copyAnswer() {
    std::string name = Mid(expression_, 2);
    char part = 0;
    if (name.starts_with("^") || name.starts_with("&")) {
        part = name.front();
        name.erase(0, 1);
    }
    // Names that exist once per instance are read at the current instance; other names are looked
    // up as written.
    if (name.starts_with("_") || IsInstancedVariable(session_, name))
        name = StoreCellName(name, CurrentInstance(engine_));
    std::string value = LookStore(engine_, name, "ANY");
    // An answer without ">" is copied unchanged: no word is picked from it and shortPrefix_ stays
    // empty.
    if (value.starts_with(">")) {
        value = Mid(value, 3);
        if (part == '^') {
            const int blank = InStr(value, " ");
            if (blank > 0) value = Left(value, blank - 1);
        } else if (part == '&') {
            // "John & Mary Smith" gives "Mary": the word starts two places after the "&" and ends
            // at the next blank. Without an "&" the whole answer is kept.
            if (const int amp = InStr(value, "&"); amp > 0) {
                const int blank = InStr(value, " ", amp + 2);
                value = blank == 0 ? Mid(value, amp + 2) : Mid(value, amp + 2, blank - amp - 2);
            }
        }
        shortPrefix_ = ">*";
    }
    expression_ = value;
    if (CodeIsOneOf(session_.CompanyCode, copyToSessionEditions) &&
        (target_.starts_with("-") || target_.starts_with("KSTORE")))
        writeSession(target_.starts_with("-") ? Trim(target_) : Left(target_, 8), Replace(expression_, "\"", ""));
}

void PopStoreWrite::writeStore() {
    std::string text;
    std::string value;
    // Quotes still present here, for instance in a copied answer, mark literal text: it is stored
    // with ">*" whatever its length, and neither the substring nor the N/A rule applies.
    if (expression_.size() > 1 && expression_.front() == '"') {
        text = Mid(expression_, 2, static_cast<int>(expression_.size()) - 2);
        value = ">*" + text;
    } else {
        text = substring_.of(expression_);
        // Texts of less than two characters are stored bare unless they were copied, so "A" stays
        // an answer code and an empty text clears the cell. "N/A" in any case becomes ">B".
        if (text.size() < 2)
            value = shortPrefix_ + text;
        else if (UCase(text) == "N/A")
            value = ">B";
        else
            value = ">*" + text;
    }
    // A target with a point is a matrix cell: it gets the text without a status prefix, under its
    // name plus the encoded instance.
    if (InStr(target_, ".") > 0) {
        WriteMatrixCell(engine_, target_ + EncodeNumber2(CurrentInstance(engine_)), text);
        return;
    }
    WriteStore(engine_, cellOfTarget(), value);
}

}  // namespace

// The first comma ends the target, and later ones belong to the value. True means that the comma
// was there, not that a value was written.
bool PopStore(Engine& engine, const std::string& text) {
    const int comma = InStr(text, ",");
    if (comma == 0) return false;
    PopStoreWrite(engine, Left(text, comma - 1), Mid(text, comma + 1)).run();
    return true;
}

// Acts when both ANSIN24 and ANSIN24A are empty. ANSIN24M is tested first, so "A" wins when
// ANSIN26M is filled too; with neither filled, both get "C".
void FillMissingStatusAnswers(Engine& engine) {
    if (!CodeIsOneOf(engine.session().CompanyCode, missingStatusEditions)) return;
    if (!LookStore(engine, "ANSIN24", "ANY").empty() || !LookStore(engine, "ANSIN24A", "ANY").empty()) return;
    std::string letter = "C";
    if (!LookStore(engine, "ANSIN24M", "ANY").empty())
        letter = "A";
    else if (!LookStore(engine, "ANSIN26M", "ANY").empty())
        letter = "B";
    // Each text holds its comma, so each is written.
    (void)PopStore(engine, "ANSIN24," + letter);
    (void)PopStore(engine, "ANSIN24A," + letter);
}

// A missing comma is the one case reported as a script error; a source that yields nothing ends
// quietly.
void CmdPopStore(ScriptContext& context, const std::string& argument) {
    if (PopStore(context.engine, argument)) return;
    context.ScriptError(
        "POP STORE needs a store name, a comma and a value."
        "\r\nScript Line: " +
        context.statement);
}

}  // namespace torvaline
