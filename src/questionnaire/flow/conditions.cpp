// A condition entry parsed and tested (answers, counts, dates, fractions, SAID checks), and
// WalkConditionLine over a location's whole line with its clauses and jumps.
#include "questionnaire/flow/conditions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "document/assembly/assembly_services.h"
#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/kb/kb_lists.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/dates.h"
#include "foundation/text/identity_checks.h"
#include "foundation/text/name_helpers.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/percent_words.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/flow_support.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_locations.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "webservice/pages/markup_html.h"

#include <fstream>

namespace torvaline {

namespace {

// Editions whose listed products skip the save check.
constexpr CodeList saveCheckExemptEditions = "b1";
// Editions whose _D286 and _D786 answers are mixed fractions.
constexpr CodeList mixedFractionEditions = "a6";
// Editions whose "cq" product tests ages by date.
constexpr CodeList ageTestEditions = "e1";
constexpr CodeList ageTestProducts = "cq";

constexpr int EntryWidth = 18;
constexpr long True = -1;
constexpr std::string_view Unanswered = "?........?";

// Values that name a check rather than a variable: the value is not read from the store.
constexpr std::array<std::string_view, 15> CheckWordStarts = {
    "MOD2",   "MODULUS", "BADCASE",  "AGEDATE",  "AGEDATE2", "AGEDATE3", "FUTURE",  "PASTDT",
    "DATE95", "BADDATE", "DDMMYYYY", "MMDDYYYY", "YYYYMMDD", "MMYY",     "BADEMAIL"};
constexpr std::array<std::string_view, 11> DateCheckWords = {"FUTURE",   "PASTDT",   "DATE95",  "AGEDATE",
                                                             "AGEDATE2", "AGEDATE3", "BADDATE", "DDMMYYYY",
                                                             "MMDDYYYY", "YYYYMMDD", "MMYY"};
// Editions in which a "said" search that finds nothing still counts the client's own name.
constexpr CodeList SaidNameEditions = "a1 a4 a2 a6 a3 b5 a8 c4 b4 c5 b7 c9";
// A failed data check does not block saving in edition b1 for these products.
constexpr CodeList SaveCheckExemptB1Products = "sw iw";

bool isCheckWordStart(const std::string& upper) {
    for (const std::string_view word : CheckWordStarts)
        if (upper.starts_with(word)) return true;
    return false;
}

bool isDateCheckWord(const std::string& upper) {
    for (const std::string_view word : DateCheckWords)
        if (upper == word) return true;
    return false;
}

long truth(bool value) { return value ? True : 0; }

// Trim and Replace (text, "_", " ") done in the text itself: a test makes them of every
// stored answer it reads.
void trimInPlace(std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, first);
}
void blanksForUnderscores(std::string& text) { std::replace(text.begin(), text.end(), '_', ' '); }

std::string withoutPrefix(const std::string& text) { return text.starts_with(">") ? Mid(text, 3) : text; }

// A mixed fraction "3 1/2" (or "1/2") as its decimal value; the whole number alone when the
// denominator is not above 0.
std::string mixedFractionValue(const std::string& text) {
    const int slash = InStr(text, "/");
    const int blank = InStrRev(Left(text, slash - 1), " ");
    const double whole = blank > 0 ? Val(Left(text, blank - 1)) : 0;
    const double numerator = Val(blank > 0 ? Mid(text, blank + 1, slash - blank - 1) : Left(text, slash - 1));
    const double denominator = Val(Mid(text, slash + 1));
    return CStr(denominator > 0 ? whole + numerator / denominator : whole);
}

// Days from 1800 of a date text; 0 for a text that is no date (compared as 0).
double dayCount(Engine& engine, const std::string& text) {
    const std::optional<DateParts> parts = ReadDateValue(engine, text);
    if (!parts) return 0;
    const std::string written =
        Format(parts->day, "00") + "/" + Format(parts->month, "00") + "/" + Format(parts->year, "0000");
    return engine.dates().DaysBetween(written, "01/01/1800").value_or(0.0f);
}

// A failed data check: the save command is disabled and the question kept for the save
// command to scroll to. The unsaved-changes flag stays as it is, so the edits are not
// taken for saved and closing still asks about them.
void blockSaving(Engine& engine) {
    const Session& session = engine.session();
    if (CodeIsOneOf(session.CompanyCode, saveCheckExemptEditions) &&
        CodeIsOneOf(session.ProductCode, SaveCheckExemptB1Products))
        return;
    MainCommands& commands = engine.commands();
    const bool unsaved = commands.UnsavedChanges;
    commands.SetCommandEnabled("save", false);
    commands.UnsavedChanges = unsaved;
    engine.flow().BadDataQuestion = session.CurrentQuestion;
    ++engine.flow().Steps.SavingBlocks;
}

// What a test reads of its entry's own text, worked out once for each condition text: the
// same line is tested at every walk.
struct ParsedEntry {
    explicit ParsedEntry(ConditionEntry read) : entry(std::move(read)) {
        name = Trim(entry.name);
        modMain = name == "MOD" && Trim(entry.value) == "MAIN";
        const int blank = InStr(entry.value, " ");
        value = blank > 0 ? Left(entry.value, blank - 1) : entry.value;
        word = UCase(value);
        resolvesValue = name != "SCRIPT" && name != "TTLPTG" && !isCheckWordStart(word);
        paddedName = Pad8(entry.name);
    }
    ConditionEntry entry;
    std::string name;  // the name, trimmed
    bool modMain = false;
    std::string value;           // the value up to its first blank
    std::string word;            // ... in upper case
    bool resolvesValue = false;  // the value is no check word and is turned into what is compared
    std::string paddedName;
};

class EntryTest {
public:
    EntryTest(Engine& engine, const ParsedEntry& parsed, long previous)
        : engine_(engine),
          flow_(engine.flow()),
          parsed_(parsed),
          entry_(parsed.entry),
          name_(parsed.name),
          word_(parsed.word),
          result_{previous, false, false} {}

    ConditionTest run();

private:
    std::string look(const std::string& code, std::int32_t count) {
        return StoreCall(engine_, Pad8(code) + EncodeNumber2(count), "LOOK", "");
    }
    std::string countCode() const { return EncodeNumber2(flow_.CurrentCountId); }
    bool resolveValue();
    void saidCounts();
    void testEquals();
    void testOther();

    Engine& engine_;
    QuestionFlow& flow_;
    const ParsedEntry& parsed_;
    const ConditionEntry& entry_;
    const std::string& name_;  // the name, trimmed
    const std::string& word_;  // the comparison value as written, in upper case
    ConditionTest result_;
    std::string stored_;  // the stored text
    std::string value_;   // the comparison value
    bool resolved_ = false;
    bool shortDate_ = false;
};

ConditionTest EntryTest::run() {
    const Session& session = engine_.session();
    if (parsed_.modMain) {
        const int level = session.InstanceStep;
        if (level > 0)
            flow_.CurrentCountId = static_cast<std::int32_t>(std::floor(double(flow_.CurrentCountId) / level)) * level;
        return {0, false, false};
    }

    stored_ = withoutPrefix(StoreCall(engine_, parsed_.paddedName + countCode(), "LOOK", ""));
    shortDate_ = stored_.size() < 10 || InStr(Left(stored_, 10), " ") > 0;
    value_ = parsed_.value;

    if ((name_ == "_D286" || name_ == "_D786") && CodeIsOneOf(session.CompanyCode, mixedFractionEditions) &&
        InStr(stored_, "/") > 0)
        stored_ = mixedFractionValue(stored_);
    if (word_ == "MIN30" && stored_.size() < 30) {
        stored_ = "1";
        value_ = "1";
        resolved_ = true;
    }
    if (parsed_.resolvesValue) {
        if (!resolveValue()) return result_;
    }
    trimInPlace(stored_);
    trimInPlace(value_);

    if (entry_.op == '=')
        testEquals();
    else
        testOther();
    return result_;
}

// Turns the value into what the stored text is compared with; false for a void entry.
bool EntryTest::resolveValue() {
    blanksForUnderscores(stored_);
    const bool said = value_ == "said" || value_ == "rsaid" || value_ == "gsaid";
    if (value_.starts_with("\"")) {
        const int close = InStr(entry_.value, "\"", 2);
        value_ = close > 0 ? Mid(entry_.value, 2, close - 2) : Mid(value_, 2);
        // A quoted "?" matches an unanswered value of the stored text's length.
        if (value_.starts_with("?")) value_ = Left(Unanswered, static_cast<int>(stored_.size()));
    } else if (!said && value_.size() > 1 && (value_[0] == '-' || static_cast<unsigned char>(value_[0]) >= 'A')) {
        std::int32_t count = flow_.CurrentCountId;
        if (name_.starts_with("_D777"))
            count += 11;
        else if (name_.starts_with("_D7") || name_.starts_with("_D8") || name_.starts_with("_D9"))
            count += engine_.store().CountMemberOffset;
        value_ = look(value_, count);
        resolved_ = true;
    }
    blanksForUnderscores(value_);
    if (value_ == "said" && stored_.empty()) {
        result_.isVoid = true;
        return false;
    }
    if (said) {
        stored_ = "1";
        value_ = StoreCall(engine_, Pad8(entry_.name) + countCode(), value_ == "rsaid" ? "RSAID" : "SAID", "");
        if (value_ == "0") saidCounts();
    }
    if (value_.starts_with(">")) value_ = Mid(value_, 3);
    return true;
}

// A name not said elsewhere still counts when it is the client's own, in some editions.
void EntryTest::saidCounts() {
    const Session& session = engine_.session();
    if (!CodeIsOneOf(session.CompanyCode, SaidNameEditions) && !IsFirstGroupEdition(session)) return;
    const std::string own = Mid(look(entry_.name, flow_.CurrentCountId), 3);
    if (own.empty() || InStr(own, "?.") > 0) return;
    for (const char* client : {"INH", "INW", "ANSIN28"}) {
        if (Mid(look(client, flow_.CurrentCountId), 3) == own) {
            stored_ = "1";
            value_ = "1";
            return;
        }
    }
}

void EntryTest::testEquals() {
    Session& session = engine_.session();
    if (name_ == "SCRIPT") {
        if (!engine_.scripts().ConditionScriptsOff || value_ == "TESTAD") {
            const std::string product = session.ProductCode;
            const int question = session.CurrentQuestion;
            ++flow_.Steps.ConditionScriptRuns;
            engine_.scripts().RunScript(value_, "CONDITION", 0);
            session.CurrentQuestion = question;
            if (session.ProductCode != product) result_.stopRethink = true;
        }
        return;
    }
    if (name_ == "TTLPTG") {
        std::string code = value_;
        if (engine_.store().PersonView == 2 && code.size() > 1) code[1] = LCaseChar(code[1]);
        const std::string shares = Mid(look(code, flow_.CurrentCountId), 3);
        result_.value = Trim(Str(SumPercentages(shares))) == "100" ? 1 : 0;
        return;
    }
    const bool unanswered = stored_.empty() || stored_.starts_with("?");
    if (word_ == "BADCASE") {
        if (unanswered) return;
        bool lower = false;
        bool upper = false;
        for (const char c : stored_) {
            lower = lower || (c >= 'a' && c <= 'z');
            upper = upper || (c >= 'A' && c <= 'Z');
        }
        result_.value = lower && upper ? 0 : 1;
        return;
    }
    if (word_ == "BADEMAIL" || word_ == "IDDOB1") {
        result_.value = ValidateEmailAddress(stored_);
        return;
    }
    if (isDateCheckWord(word_) || word_ == "MODULUS" || word_.starts_with("MOD2")) {
        if (unanswered) {
            result_.value = 0;
            return;
        }
        if (isDateCheckWord(word_)) {
            result_.value = truth(engine_.dates().CheckDateAnswer(stored_, word_) == 0);
            if (!word_.starts_with("AGEDATE") && word_ != "MMYY" && shortDate_) result_.value = 1;
        } else if (word_ == "MODULUS") {
            result_.value = ValidateIdNumber(stored_);
        } else {
            result_.value = CompareStoredDate(engine_, stored_, value_);
        }
        if (result_.value != 0) blockSaving(engine_);
        return;
    }
    result_.value = truth(stored_ == value_);
    if (resolved_ && stored_.empty() && value_.empty()) result_.value = 0;
}

void EntryTest::testOther() {
    switch (entry_.op) {
        case 'N': result_.value = truth(value_ != stored_); return;
        case '>':
        case '<': {
            double left = Val(stored_);
            double right = Val(value_);
            if (InStr(stored_, "/") > 0 && InStr(value_, "/") > 0) {
                left = dayCount(engine_, stored_);
                right = dayCount(engine_, value_);
            }
            result_.value = truth(entry_.op == '>' ? left > right : left < right);
            return;
        }
        case '?': result_.value = truth(InStr(stored_, value_) > 0); return;
        case '!': {
            const Session& session = engine_.session();
            if (CodeIsOneOf(session.CompanyCode, ageTestEditions) &&
                CodeIsOneOf(session.ProductCode, ageTestProducts) && stored_.size() == 10) {
                // An age test: the answer named by the value against the year of the date.
                std::string answer = Mid(look(entry_.value, flow_.CurrentCountId), 3);
                if (answer.size() == 4) {
                    result_.value = truth(Val(answer) - Val(Mid(stored_, 7, 4)) < 18);
                    return;
                }
                if (answer.starts_with("?.")) answer.clear();
                result_.value = answer.empty() ? 0 : truth(InStr(stored_, answer) == 0);
                return;
            }
            result_.value = truth(InStr(stored_, value_) == 0);
            return;
        }
        default: break;
    }
    static constexpr std::array<std::pair<char, std::string_view>, 5> Searches = {
        {{'E', "EVER"}, {'I', "ECONT"}, {'D', "NEVER"}, {'F', "NOTEVER"}, {'C', "NOTNEVER"}}};
    for (const auto& [op, search] : Searches)
        if (entry_.op == op)
            result_.value = static_cast<long>(Val(StoreCall(engine_, Pad8(entry_.name), std::string(search), value_)));
}

// The trace line of a "G" entry taken, in the build-information window and its log.
void traceGoto(Engine& engine, int gotoCount) {
    const std::string line = "Condition" + Str(gotoCount) + "\r\n";
    if (engine.commands().BuildInfoListShown) engine.commands().AppendBuildInfo(line);
    if (!engine.scripts().LogFileOpen) return;
    std::ofstream log(engine.paths().toHost("Build Info.Log"), std::ios::binary | std::ios::app);
    log << line;
}

// The entries of a condition text, parsed. The lines of every knowledge base loaded are
// kept (a text gives the same entries whatever engine or session reads it); past that many
// texts a line is parsed into `unkept` at each walk. Kept lines are never dropped, so a walk
// inside a condition script's walk leaves the outer walk's line in place.
const std::vector<ParsedEntry>& parsedLine(const std::string& text, std::vector<ParsedEntry>& unkept) {
    constexpr std::size_t KeptLines = 20000;
    thread_local std::unordered_map<std::string, std::vector<ParsedEntry>> kept;
    if (const auto found = kept.find(text); found != kept.end()) return found->second;
    std::vector<ParsedEntry> line;
    const int entries = (static_cast<int>(text.size()) + EntryWidth - 1) / EntryWidth;
    line.reserve(static_cast<std::size_t>(entries));
    for (int n = 0; n < entries; ++n) line.emplace_back(ReadConditionEntry(text, n));
    if (kept.size() >= KeptLines) {
        unkept = std::move(line);
        return unkept;
    }
    return kept.emplace(text, std::move(line)).first->second;
}

}  // namespace

ConditionEntry ReadConditionEntry(std::string_view text, int n) {
    const int at = n * EntryWidth + 1;
    const auto character = [text](int position) {
        const auto index = static_cast<std::size_t>(position < 1 ? 0 : position - 1);
        return index < text.size() ? text[index] : '\0';
    };
    return {character(at), Mid(text, at + 1, 8), character(at + 9), Mid(text, at + 10, 8)};
}

ConditionTest TestConditionEntry(Engine& engine, const ConditionEntry& entry, long previous) {
    return EntryTest(engine, ParsedEntry(entry), previous).run();
}

ConditionLineResult WalkConditionLine(Engine& engine, const std::string& text) {
    QuestionLocations& locations = engine.questionLocations();
    long running = 0;
    long test = 0;
    enum class Connective { None, And, Or } connective = Connective::None;
    std::vector<ParsedEntry> unkept;
    const std::vector<ParsedEntry>& line = parsedLine(text, unkept);
    for (const ParsedEntry& parsed : line) {
        const ConditionEntry& entry = parsed.entry;
        switch (entry.kind) {
            case '*':
            case '#':
                test = 0;
                running = 0;
                connective = Connective::None;
                break;
            case 'L':
                if (running != 0) {
                    locations.PresetListAnswer =
                        SubstituteStoreValues(engine, GetListItemAnswerText(engine, entry.name), 0);
                    running = 0;
                }
                continue;
            case 'P':
                if (running != 0) {
                    locations.PresetParagraphAnswer = GetPrecedentAnswerText(engine, entry.name);
                    running = 0;
                }
                continue;
            case 'G':
                ++locations.GotoCount;
                if (running != 0) {
                    traceGoto(engine, locations.GotoCount);
                    return {LineVerdict::Goto, Pad8(entry.name)};
                }
                continue;
            case '&': connective = Connective::And; break;
            case 'o': connective = Connective::Or; break;
            default: break;
        }
        const ConditionTest outcome = EntryTest(engine, parsed, test).run();
        if (outcome.stopRethink) return {LineVerdict::StopRethink, {}};
        // A void entry combines with nothing; its connective waits for the next test.
        if (outcome.isVoid) continue;
        test = outcome.value;
        switch (connective) {
            case Connective::And: running &= test; break;
            case Connective::Or: running |= test; break;
            case Connective::None: running = test; break;
        }
        connective = Connective::None;
    }
    return {running != 0 ? LineVerdict::Pass : LineVerdict::Ask, {}};
}

std::string GetListItemAnswerText(Engine& engine, const std::string& code) {
    std::string item = Trim(code);
    return RestoreCommas(engine.kbLists().LookupListItemText(item));
}

std::string GetPrecedentAnswerText(Engine& engine, const std::string& label) {
    std::string precedent = label;
    if (precedent.starts_with("$")) precedent = Pad8(Trim(Mid(engine.store().Look(Mid(precedent, 2), "ANY"), 3)));
    if (Trim(precedent).empty()) return {};
    LocatePrecedent(engine, precedent, 1, 0);
    const std::int32_t start = DecodeNumber3(LocatePrecedent(engine, precedent, 13, 0));
    const std::int32_t end = DecodeNumber3(LocatePrecedent(engine, precedent, 14, 0));
    const std::string data = ReadParagraphData(engine, start, end);
    const std::string text = Mid(data, 4, DecodeNumber3(Left(data, 3)));
    return SelectLanguagePart(engine, text, "P");
}

}  // namespace torvaline
