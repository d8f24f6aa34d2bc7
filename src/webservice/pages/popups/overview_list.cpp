// The overview build: section lines and question lines from each record's template filled from
// the answers, and an answer formatted for its line.
#include "webservice/pages/popups/overview_list.h"

#include <algorithm>
#include <optional>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/number_words.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_record.h"
#include "questionnaire/presentation/question_wording.h"
#include "store/cells/answer_store.h"
#include "store/cells/person_codes.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

// The overview frame marks a line as unfinished when it finds "***Out" in it, so a new wording
// here must keep that beginning or be matched there too.
constexpr const char* OutstandingText = "***Outstanding Data***";
// Editions whose overview lines write "£" as "$" (besides the first group).
constexpr CodeList dollarEditions = "b3 g2 g9 f8 g4 f2 a6 a3 a5";
// Editions whose council section lines keep their title alone in the service.
constexpr CodeList plainCouncilEditions = "e8";
// Stands in for "$" while a line is being filled. An answer such as "$5" would otherwise be read
// by fillReferences as one more reference; questionLine turns the sign back into "$" at the end.
constexpr char Section = '\xA7';
constexpr char Pound = '\xA3';
constexpr int MaxItems = 20;

struct QuestionRecordTexts {
    std::string text;
    std::vector<std::pair<std::string, std::string>> items;  // type letter, text
};

// The record of knowledge-base question `number`, split into its text and at most 20 items;
// nothing when the member cannot give it.
std::optional<QuestionRecordTexts> readRecord(Engine& engine, int number) {
    QuestionRecordTexts found;
    // A number of zero or less counts as an empty record, so the question gives no line and the
    // build goes on. Only a failed read returns nothing, which can end the build.
    if (number <= 0) return found;
    const std::optional<std::string> bytes = ReadQuestionRecordBytes(engine, number);
    if (!bytes) return std::nullopt;
    const std::string& record = *bytes;
    if (record.size() < 3) return found;
    // The record is a three-character length, the text, a three-character item count and then the
    // items. With a length of 5 the text is characters 4 to 8, the count is 9 to 11, and the first
    // item starts at 7 + 5 = 12.
    const int length = DecodeNumber3(Mid(record, 1, 3));
    found.text = Mid(record, 4, length);
    const int count = std::min(MaxItems, static_cast<int>(DecodeNumber3(Mid(record, 4 + length, 3))));
    int at = 7 + length;
    for (int k = 1; k <= count; ++k) {
        if (at + 3 > static_cast<int>(record.size())) break;
        // An item's own length m covers a type letter, m - 9 characters of text and eight more
        // that are not read here. With m = 12 the text has 3 characters and the next item starts
        // 15 characters further on.
        const int m = DecodeNumber3(Mid(record, at, 3));
        // A smaller m would ask for a text of negative length, so reading stops and the items
        // found so far are kept.
        if (m < 9) break;
        found.items.emplace_back(Mid(record, at + 3, 1), Mid(record, at + 4, m - 9));
        at += m + 3;
    }
    return found;
}

std::string pad8(const std::string& name) { return Left(name + Space(8), 8); }

bool isAOrStar(const std::string& letter) { return letter == "A" || letter == "*"; }

// Everything one build keeps from question to question.
class OverviewBuild {
public:
    explicit OverviewBuild(Engine& engine)
        : engine_(engine), session_(engine.session()), store_(engine.store()), list_(OverviewListOf(engine)) {}

    void run();

private:
    void add(const std::string& line, int question);
    std::string sectionTitle(const std::string& entry) const;
    void sectionLine(int question);
    // The line of the current question, or nothing.
    std::optional<std::string> questionLine(const QuestionRecordTexts& record);
    std::optional<std::string> fillReferences(std::string line, const std::string& instanceCode);
    void log(const std::string& text) { engine_.service().Settings.WriteEventLog(text, false); }

    Engine& engine_;
    Session& session_;
    AnswerStore& store_;
    OverviewLineList& list_;
    std::string lastTitle_;
    // Switched by "SETPERSON1" and "SETPERSON2" in the templates and kept for the questions that
    // follow, until another template switches it.
    bool personTwo_ = false;
    // Name of the current question's store, padded to eight characters. run sets it before
    // questionLine compares it with the template.
    std::string storeName_;
};

void OverviewBuild::add(const std::string& line, int question) {
    if (list_.OverviewLineCount >= OverviewLineList::MaxLines) {
        // Only the first line left out is logged; the later ones are just counted.
        if (list_.LinesLeftOut++ == 0)
            log("Overview list full: lines from question " + std::to_string(question) + " on are left out");
        return;
    }
    list_.OverviewLines.push_back(line);
    list_.OverviewLineQuestions.push_back(question);
    ++list_.OverviewLineCount;
}

std::string OverviewBuild::sectionTitle(const std::string& entry) const {
    // Entries have fixed columns: the title is characters 11 to 40 and a second title 42 to 71.
    // Mode 2 prefers the second and falls back to the first when it is blank.
    const std::string first = RTrim(Mid(entry, 11, 30));
    if (engine_.systemOptions().QuestionnaireMode == 2) {
        const std::string second = RTrim(Mid(entry, 42, 30));
        return second.empty() ? first : second;
    }
    return Replace(first, "BLD", "");
}

void OverviewBuild::sectionLine(int question) {
    const QuestionFlow& flow = engine_.flow();
    const std::string* entry = nullptr;
    // The last entry whose leading number is not above the question wins, so the entries must
    // stand in rising order. With sections starting at 1, 10 and 25, question 12 falls under the
    // one at 10. Entry 0 is not read.
    for (int k = 1; k < flow.OverviewCount && k <= QuestionFlow::OverviewSize; ++k) {
        const std::string& candidate = flow.OverviewList[static_cast<std::size_t>(k)];
        if (!candidate.empty() && Val(Left(candidate, 5)) <= question) entry = &candidate;
    }
    if (!entry) return;
    const std::string title = sectionTitle(*entry);
    // A heading is written only when the title changes, so neighbouring questions share one.
    if (title == lastTitle_) return;
    lastTitle_ = title;
    const bool council = session_.CompanyType == "council" &&
                         !(CodeIsOneOf(session_.CompanyCode, plainCouncilEditions) && session_.BrowserMode == 1);
    add("+" + (council ? Mid(*entry, 6, 3) : std::string()) + title, question);
}

std::optional<std::string> OverviewBuild::questionLine(const QuestionRecordTexts& record) {
    const bool browser = session_.BrowserMode != 0;
    if (browser && InStr(record.text, "NO-SHOW") > 0) return std::nullopt;
    const std::string status = AccessQuestionTable(engine_, 3, {});
    std::string overview;
    bool fromItem = false;
    // The items are tried to the end, so the last matching one that holds "OVL" supplies the
    // template. "-" matches whatever the status is, and "A" and "*" match each other.
    for (const auto& [letter, itemText] : record.items) {
        if (!(letter == "-" || letter == status || (isAOrStar(letter) && isAOrStar(status)))) continue;
        std::string text = itemText;
        AdaptQuestionText(engine_, text);
        if (const int at = InStr(text, "OVL"); at > 0) {
            overview = Mid(text, at + 3);
            fromItem = true;
        }
    }
    if (!fromItem)
        if (const int at = InStr(record.text, "OVL"); at > 0) overview = Mid(record.text, at + 3);
    // In a browser mode a template taken from an item also depends on the question's own answer:
    // off the route the line is dropped, and without an answer the outstanding text replaces the
    // template.
    if (fromItem && browser) {
        std::string slot = AccessQuestionTable(engine_, 2, {});
        std::string op = "POS";
        std::string option;
        const std::string value = Replace(Trim(store_.AccessStore(slot, op, option)), "$", std::string(1, Section));
        if (store_.RouteSuppressed == -1)
            overview.clear();
        else if (value.empty() || (InStr(value, "?.") > 0 && InStr(value, "[") == 0 && !value.starts_with(">A")))
            overview = OutstandingText;
    }
    if (overview.empty()) return std::nullopt;

    if (const int at = InStr(overview, "SETPERSON1"); at > 0) {
        overview = Left(overview, at - 1) + Mid(overview, at + 10);
        personTwo_ = false;
    }
    if (InStr(overview, "SETPERSON2") > 0) {
        overview = Replace(overview, "SETPERSON2", "");
        personTwo_ = true;
    }

    // Every line takes the instance code of its own question entry.
    const std::string instanceCode = Left(AccessQuestionTable(engine_, 7, {}) + std::string(2, '\0'), 2);
    std::string line;
    // A template that opens with the question's own store name is a table of value and text pairs.
    // An answer beginning with ">" takes the text after the name; other answers must find their
    // own pair, or the line is dropped.
    if (!Trim(storeName_).empty() && Left(overview, 8) == storeName_) {
        const std::string value = Trim(store_.Look(storeName_ + instanceCode));
        if (value.starts_with(">")) {
            if (Trim(Mid(value, 3)).empty()) return std::nullopt;
            line = "[" + Mid(overview, 9);
        } else {
            if (value.empty()) return std::nullopt;
            const int p = InStr(overview, value + ":");
            if (p == 0) return std::nullopt;
            const int from = p + static_cast<int>(value.size()) + 1;
            // The text stops two characters before the next colon, leaving out a blank and a
            // one-letter value. In "A:Yes B:No" after the eight-character name, answer A gives
            // from = 11 and next = 16, so the 3 characters "Yes" are taken.
            const int next = InStr(overview, ":", from);
            // The last pair runs to the end of the template.
            line = "[" + (next > 0 ? Mid(overview, from, std::max(0, next - 2 - from)) : Mid(overview, from));
        }
    } else {
        line = "[" + overview;
    }

    // The instance is the decoded code divided by BufferLimit. A code of 20 with a limit of 10
    // gives 2; a code below the limit gives 0, which is written as the first.
    if (const int at = InStr(line, "Nst"); at > 0) {
        const int instance = DecodeNumber2(instanceCode) / std::max(1, static_cast<int>(engine_.page().BufferLimit));
        line = Left(line, at - 1) + OverviewOrdinal(instance == 0 ? 1 : instance) + Mid(line, at + 3);
    }
    std::optional<std::string> filled = fillReferences(std::move(line), instanceCode);
    if (!filled) return std::nullopt;
    line = RTrim(*filled);
    // This follows fillReferences because a "$" written any earlier would start a new reference.
    if (CodeIsOneOf(session_.CompanyCode, dollarEditions) || IsFirstGroupEdition(session_))
        line = Replace(line, std::string(1, Pound), "$");
    line = Replace(line, "BLD", "");
    return Replace(line, std::string(1, Section), "$");
}

// Replaces the "$" references one after another, or returns nothing when an answer rules the line
// out. The loop ends because each replacement removes one "$" and puts none back.
std::optional<std::string> OverviewBuild::fillReferences(std::string line, const std::string& instanceCode) {
    const bool service = session_.BrowserMode == 1;
    bool forced = false;
    while (InStr(line, "$") > 0) {
        // A "!" straight after the line's marker is removed and makes the references that follow
        // accept an empty answer instead of dropping the line or showing it as outstanding.
        if (Mid(line, 2, 1) == "!") {
            line = Left(line, 1) + Mid(line, 3);
            forced = true;
        }
        const int at = InStr(line, "$");
        if (at == 0) break;
        int end = InStr(line, " ", at);
        if (end == 0) end = static_cast<int>(line.size()) + 1;
        std::string name = Mid(line, at + 1, end - at - 1);
        int explicitInstance = -1;
        if (const int open = InStr(name, "("); open > 1) {
            explicitInstance = static_cast<int>(Val(Mid(name, open + 1)));
            name = Left(name, open - 1);
        }
        name = pad8(name);
        // Person two's store has the second letter in lower case: "A" is 65, and 65 | 96 gives 97,
        // "a". The test for a per-person store runs on the unchanged name.
        if (personTwo_ && !name.starts_with("WP") && IsPerPersonStore(name) == 1 && name.size() > 1)
            name[1] = static_cast<char>(static_cast<unsigned char>(name[1]) | 96);
        std::string cell = name;
        // Names with an underscore have one cell for each instance. A number in brackets after the
        // name picks the instance; otherwise the question's own code is used.
        if (InStr(name, "_") > 0) cell += explicitInstance >= 0 ? EncodeNumber2(explicitInstance) : instanceCode;
        const std::string read = Replace(Trim(store_.Look(cell)), "$", std::string(1, Section));
        const bool offRoute = store_.RouteSuppressed == -1;
        auto replaceReference = [&](int to, const std::string& with) {
            line = Left(line, at - 1) + with + Mid(line, to);
        };

        // A single capital letter acts as a condition and is not shown. For "$X = B text" the
        // answer B leaves " text" and another letter drops the line; without " = " only the answer
        // A keeps it.
        if (read.size() == 1 && read[0] >= 'A' && read[0] <= 'Z') {
            const std::string letter = Mid(line, end + 3, 1);
            if (Mid(line, end, 3) == " = " && letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z') {
                if (letter != read) return std::nullopt;
                replaceReference(end + 4, {});
            } else {
                if (read != "A") return std::nullopt;
                replaceReference(end, {});
            }
            continue;
        }
        if (read == ">B") {
            if (!service) return std::nullopt;
            replaceReference(end, {});
            continue;
        }
        const std::string value = read.starts_with(">") ? Trim(Mid(read, 3)) : read;
        // A text answer still unanswered holds the marker behind its prefix.
        if (name.starts_with("MATH") || name.starts_with("TMPST") || forced ||
            (!value.empty() && !value.starts_with("?."))) {
            replaceReference(end, value);
        } else if (!service) {
            return std::nullopt;
        } else {
            replaceReference(end, offRoute ? std::string() : std::string(OutstandingText));
        }
    }
    return line;
}

void OverviewBuild::run() {
    list_ = OverviewLineList{};
    const int kept = session_.CurrentQuestion;
    QuestionLocations& locations = engine_.questionLocations();
    for (int q = 1; q <= session_.QuestionCount; ++q) {
        // The table calls below take no question number, so CurrentQuestion decides which question
        // they read.
        session_.CurrentQuestion = q;
        std::string slot = AccessQuestionTable(engine_, 2, {});
        std::string op = "STORENAME";
        std::string option;
        storeName_ = pad8(store_.AccessStore(slot, op, option));
        // A question whose answer has no cell yet is known by its answer variable.
        if (Trim(storeName_).empty()) storeName_ = pad8(AccessQuestionTable(engine_, 1, {}));
        // The heading comes before the record is read, so a section can appear even when its first
        // question has no line.
        sectionLine(q);
        const int number = static_cast<int>(Val(locations.LocateQuestion(AccessQuestionTable(engine_, 1, {}), 1)));
        std::optional<QuestionRecordTexts> record = readRecord(engine_, number);
        // A record the member could not give is read once more; then the list ends here.
        if (!record) record = readRecord(engine_, number);
        if (!record) {
            log("Overview list ends at question " + std::to_string(q) + ": its record cannot be read");
            break;
        }
        session_.CurrentQuestion = q;
        if (const std::optional<std::string> line = questionLine(*record)) add(*line, q);
    }
    session_.CurrentQuestion = kept;
}

}  // namespace

OverviewLineList& OverviewListOf(Engine& engine) { return engine.service().Overview; }

// Each call makes a new OverviewBuild, so the last title and the person setting do not carry over
// from an earlier build.
void FormatOverviewAnswer(Engine& engine) { OverviewBuild(engine).run(); }

}  // namespace torvaline
