// BuildOverviewList: the rows read from "sects", or made from the question table's sections
// and OVL texts, with answer references substituted.
#include "webservice/host/engine/engine_overview.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/kb_file.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/number_words.h"
#include "foundation/text/text.h"
#include "printing/pages/printed_pages.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_record.h"
#include "store/cells/answer_store.h"
#include "store/cells/person_codes.h"

namespace torvaline {

namespace {

// Rows beyond this number are dropped silently by add, titles and points alike.
constexpr std::size_t MaxRows = 200;
constexpr int RecordLength = 77;
// Editions whose overview lines write "£" as "$" (besides the first group).
constexpr CodeList engineOverviewDollarEditions = "b3 g2 g9 f8 g4 f2 a6 a5 h1";
constexpr const char* unanswered = "?........?";

// For a section title, flags holds three digits; for a point it holds three comma-separated
// numbers or nothing.
struct OverviewRow {
    std::string text, flags, question;
};

std::string pad8(const std::string& name) { return Left(name + Space(8), 8); }

// One object serves one build. run walks the questions and hands them to listed or automatic,
// whose texts go through finish; that adds a row unless a needed answer is missing or the text
// repeats the row before.
class OverviewListBuild {
public:
    explicit OverviewListBuild(Engine& engine) : engine_(engine), session_(engine.session()) {}
    std::string run();

private:
    // The question is not a parameter: the name belongs to CurrentQuestion, so run sets that
    // first.
    std::string storeName() {
        std::string slot = AccessQuestionTable(engine_, 2, {}), op = "STORENAME", option;
        return pad8(engine_.store().AccessStore(slot, op, option));
    }
    void listed(const std::vector<std::string>& records, int question);
    void automatic(int question);
    void finish(std::string text, bool marked, int question);
    std::optional<std::string> substitute(std::string text);
    void add(OverviewRow row) {
        if (rows_.size() < MaxRows) rows_.push_back(std::move(row));
    }

    Engine& engine_;
    Session& session_;
    std::vector<OverviewRow> rows_;
    std::string instanceCode_;
    std::string lastTitle_;
    // Set by a SETPERSON marker and kept for the following questions until another marker changes
    // it.
    bool personTwo_ = false;
};

void OverviewListBuild::listed(const std::vector<std::string>& records, int question) {
    const std::string name = storeName();
    const std::string variable = pad8(AccessQuestionTable(engine_, 1, {}));
    for (const std::string& record : records) {
        if (record.compare(0, 8, name) != 0) continue;
        const std::string text = Mid(record, 9);
        if (text.starts_with("*")) {
            // A record with "*" after the store name is for one variable: the next eight
            // characters must match the question's, and the text starts behind them.
            if (Mid(text, 2, 8) == variable) finish(RTrim(Mid(text, 10)), false, question);
            continue;
        }
        finish(Left(text, 53), false, question);
    }
}

void OverviewListBuild::automatic(int question) {
    const QuestionFlow& flow = engine_.flow();
    std::string entry;
    for (int k = 1; k < flow.OverviewCount && k <= QuestionFlow::OverviewSize; ++k) {
        const std::string& candidate = flow.OverviewList[static_cast<std::size_t>(k)];
        // The last entry that starts at or before this question wins: with starts 1, 12 and 30,
        // question 15 takes the entry of 12.
        if (!candidate.empty() && Val(Left(candidate, 5)) <= question) entry = candidate;
    }
    if (!entry.empty()) {
        std::string title = Trim(Mid(entry, 11, 30));
        if (QuestionTextLanguage(engine_) == 2 && !Trim(Mid(entry, 42, 30)).empty()) title = Trim(Mid(entry, 42, 30));
        // A section of several questions is headed once. The title is added before the template is
        // looked up, so it stays even when the question has no text of its own.
        if (title != lastTitle_) {
            lastTitle_ = title;
            std::string digits;
            for (int k = 6; k <= 8; ++k) {
                const std::string c = Mid(entry, k, 1);
                // Anything but a digit becomes "0", so "3 7" gives "307".
                digits += c.empty() || c[0] < '0' || c[0] > '9' ? "0" : c;
            }
            add({title, digits, "Q" + std::to_string(question)});
        }
    }
    std::optional<std::string> definition = QuestionOverviewTemplate(engine_, false);
    if (!definition) return;
    std::string text = *definition;
    // The markers must go before the store name is compared, because that test looks at the first
    // eight characters.
    for (const auto& [marker, second] : {std::pair{"SETPERSON1", false}, std::pair{"SETPERSON2", true}}) {
        if (InStr(text, marker) == 0) continue;
        text = Replace(text, marker, "");
        personTwo_ = second;
    }
    const std::string name = storeName();
    if (!Trim(name).empty() && Left(text, 8) == name) {
        const std::string value = engine_.store().Look(name + instanceCode_);
        if (value.empty()) return;
        if (value.size() == 1 || (value.size() == 3 && value[0] == '>')) {
            // An answer letter picks its text after ":" and the letter, up to the next ":".
            const std::string letter = value.substr(value.size() - 1);
            const int at = InStr(text, ":" + letter);
            if (at == 0) return;
            const int next = InStr(text, ":", at + 2);
            // With "NAME    :AOwns:BRents" and the answer A, at is 9 and next is 15, so four
            // characters from position 11 are taken: "Owns".
            text = next == 0 ? Mid(text, at + 2) : Mid(text, at + 2, next - at - 2);
        } else {
            text = Mid(text, 9);
        }
    }
    finish(text, true, question);
}

// Replaces the "$" references by their answers. An empty result means that the row is to be left
// out; a leading "!" keeps the row even when an answer is missing or does not match.
std::optional<std::string> OverviewListBuild::substitute(std::string text) {
    bool forced = false;
    if (text.starts_with("!")) {
        forced = true;
        text = Mid(text, 2);
    }
    AnswerStore& store = engine_.store();
    for (int at = InStr(text, "$"); at > 0; at = InStr(text, "$", at)) {
        int end = InStr(text, " ", at);
        if (end == 0) end = static_cast<int>(text.size()) + 1;
        // A name ends at a blank or after eight characters, whichever comes first.
        end = std::min(end, at + 9);
        std::string name = pad8(Mid(text, at + 1, end - at - 1));
        // The second person's stores differ by a lower-case second letter: setting bit 32 turns
        // "B" into "b".
        if (personTwo_ && !name.starts_with("WP") && IsPerPersonStore(name) == 1)
            name[1] = static_cast<char>(static_cast<unsigned char>(name[1]) | 32);
        const std::string cell = InStr(name, "_") > 0 ? RTrim(name) + instanceCode_ : name;
        const std::string value = Trim(store.Look(cell));
        if (value.size() == 1) {
            // A one-letter answer is a condition and is not shown. "$OWNHOUS = B Rents" keeps "
            // Rents" when the answer is B; without a comparison the answer must be A.
            const bool compared = Mid(text, end, 3) == " = " && Mid(text, end + 3, 1).size() == 1;
            const bool keep = compared ? Mid(text, end + 3, 1) == value : value == "A";
            if (!keep && !forced) return std::nullopt;
            text = Left(text, at - 1) + Mid(text, compared ? end + 4 : end);
            continue;
        }
        // The first two characters of an answer that begins with ">" are a prefix: ">ASmith" shows
        // "Smith", and ">B" counts as empty.
        const std::string shown = value.starts_with(">") ? Mid(value, 3) : value;
        if ((shown.empty() || shown.starts_with("?.") || shown == unanswered) && !forced) return std::nullopt;
        const std::string put = shown.starts_with("?.") ? std::string() : shown;
        text = Left(text, at - 1) + put + Mid(text, end);
        // The search goes on behind the inserted answer, so a "$" inside it is not read as another
        // reference.
        at += static_cast<int>(put.size());
    }
    return text;
}

void OverviewListBuild::finish(std::string text, bool marked, int question) {
    if (const int at = InStr(text, "Nst"); at > 0) {
        const int instance = DecodeNumber2(instanceCode_);
        // With an instance of 45 and a BufferLimit of 20 the ordinal is that of 2. Both the
        // divisor and the result are at least 1.
        const int n = std::max(1, instance / std::max(1, static_cast<int>(engine_.page().BufferLimit)));
        text = Left(text, at - 1) + OverviewOrdinal(n) + Mid(text, at + 3);
    }
    std::string flags;
    if (text.starts_with("^")) {
        // "^101Text" gives the flags "128,0,128" and the text "Text".
        for (int k = 2; k <= 4; ++k) flags += std::string(k > 2 ? "," : "") + (Mid(text, k, 1) == "1" ? "128" : "0");
        text = Mid(text, 5);
    }
    if (marked || InStr(text, "$") > 0) {
        std::optional<std::string> filled = substitute(text);
        if (!filled) return;
        text = *filled;
    }
    text = RTrim(text);
    // This has to follow the substitution, or the new "$" would be taken for a reference.
    if (CodeIsOneOf(session_.CompanyCode, engineOverviewDollarEditions) || IsFirstGroupEdition(session_))
        text = Replace(text, "\xA3", "$");
    // Just the row directly before is compared, so the same text may come back further down.
    if (!rows_.empty() && rows_.back().text == text) return;
    add({text, flags, "Q" + std::to_string(question - 1)});
}

std::string OverviewListBuild::run() {
    engine_.SetMousePointer(11);
    std::vector<std::string> records;
    KbFile& kb = engine_.kbFile();
    if (const auto lines = kb.ReadKbMemberLines(kb.MakeKbFileName("sects", "q")))
        for (const std::string& line : *lines) {
            if (Trim(line).empty()) continue;
            // Column 9 of the line is dropped, which puts the text directly behind the
            // eight-character store name.
            std::string record = Left(line, 8) + Mid(line, 10);
            record.resize(RecordLength, ' ');
            records.push_back(record);
        }
    // The first non-blank line decides the mode for the whole list. Without the member there are
    // no records, and the list is just its heading.
    const bool isAutomatic = !records.empty() && records.front().starts_with("AUTO");
    const int kept = session_.CurrentQuestion;
    for (int q = 1; q <= session_.QuestionCount; ++q) {
        session_.CurrentQuestion = q;
        // Two zero bytes are added before the cut, so the code has two bytes even when the table
        // gives none.
        instanceCode_ = Left(AccessQuestionTable(engine_, 7, {}) + std::string(2, '\0'), 2);
        if (isAutomatic)
            automatic(q);
        else
            listed(records, q);
    }
    session_.CurrentQuestion = kept;
    engine_.SetMousePointer(1);

    std::string list = "LTlfa|DOverview";
    for (const OverviewRow& row : rows_) {
        // Rows with an empty text are left out here, but they have already counted towards
        // MaxRows.
        if (row.text.empty()) continue;
        list += "|" + std::string(row.flags.empty() ? "S" : "N") + row.text + OverviewFieldMark + row.flags +
                OverviewFieldMark + row.question;
    }
    return list;
}

}  // namespace

std::string BuildOverviewList(Engine& engine) { return OverviewListBuild(engine).run(); }

}  // namespace torvaline
