// AskedQuestion::enter: the count id chosen by the count rules, the store cell found or made
// with its defaults, the status letter set, and the table entry written.
#include "questionnaire/flow/asked_question.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/question_defaults.h"
#include "foundation/kb/question_index.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/branch_codes.h"
#include "questionnaire/flow/flow_support.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/question_paging.h"
#include "store/cells/answer_store.h"
#include "store/cells/instances.h"

namespace torvaline {

namespace {

// Whether a name or label holds a call label's mark, "#" or "*".
bool holdsCallMark(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c == '#' || c == '*'; });
}

// Editions that ask D96M when D96C is given.
constexpr CodeList d96Editions = "e6 a5 d1";
// Editions whose "Z" is no answer to D96M.
constexpr CodeList unansweredZEditions = "d1";

constexpr int EntryWidth = QuestionFlow::EntryWidth;
// The unanswered value a question's default mark "?" or "*" stands for.
constexpr std::string_view UnansweredText = ">*?........?";
// Editions that count the second person's sets from 21600 instead of 28000.
constexpr CodeList ShortMirrorEditions = "b2 a7";
// Editions whose "cm" product counts its sets 4000 further on.
constexpr CodeList furtherSetsEditions = "a3";
constexpr CodeList furtherSetsProducts = "cm";

// What the count id rules read besides the count id itself.
struct CountSizes {
    const Session& session;
    std::int32_t setSize;  // count span of one repeated set
    std::int32_t levelSize;
    std::int32_t topLevelSize;
    // Whether the open "cm" product counts its sets 4000 further on.
    bool setsFurtherOn() const {
        return CodeIsOneOf(session.CompanyCode, furtherSetsEditions) &&
               CodeIsOneOf(session.ProductCode, furtherSetsProducts);
    }
};

std::int32_t roundDown(std::int32_t count, std::int32_t step) {
    return step > 0 ? static_cast<std::int32_t>(std::floor(static_cast<double>(count) / step)) * step : count;
}
std::int32_t nextMultiple(std::int32_t count, std::int32_t step) {
    return step > 0 ? roundDown(count, step) + step : count;
}

// The section number a "SECTION" variable carries in its eighth character.
std::int32_t sectionNumber(const std::string& variable) {
    const char c = variable.size() >= 8 ? variable[7] : ' ';
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
    if (c >= 'a' && c <= 'z') return c - 'a' + 27;
    return 1;
}

using CountRule = std::int32_t (*)(const CountSizes&, const std::string& variable, std::int32_t count);

struct CountIdRule {
    std::string_view variable;  // compared on its own length
    CountRule rule;
};

std::int32_t jointStore(std::int32_t count, std::int32_t base) { return std::max(count, base) + 1; }

constexpr CountIdRule CountIdRules[] = {
    {"_JSTORE1", [](const CountSizes&, const std::string&, std::int32_t c) { return jointStore(c, 60000); }},
    {"_JSTORE2", [](const CountSizes&, const std::string&, std::int32_t c) { return jointStore(c, 60400); }},
    {"_JSTORE3", [](const CountSizes&, const std::string&, std::int32_t c) { return jointStore(c, 60800); }},
    {"_JSTORE4", [](const CountSizes&, const std::string&, std::int32_t c) { return jointStore(c, 61200); }},
    {"_JSTORE5", [](const CountSizes&, const std::string&, std::int32_t c) { return jointStore(c, 61600); }},
    {"_JSTORE6", [](const CountSizes&, const std::string&, std::int32_t c) { return jointStore(c, 62000); }},
    {"_JSTORE7", [](const CountSizes&, const std::string&, std::int32_t c) { return c + 1; }},
    {"_D859Y  ", [](const CountSizes& s, const std::string&, std::int32_t c) { return roundDown(c, s.levelSize); }},
    {"LAYER1  ", [](const CountSizes& s, const std::string&,
                    std::int32_t) { return IsFirstGroupEdition(s.session) ? 7200 : 4000; }},
    {"LAYER2  ", [](const CountSizes& s, const std::string&,
                    std::int32_t) { return CodeIsOneOf(s.session.CompanyCode, ShortMirrorEditions) ? 28800 : 32000; }},
    {"LaYER2  ", [](const CountSizes& s, const std::string&,
                    std::int32_t) { return CodeIsOneOf(s.session.CompanyCode, ShortMirrorEditions) ? 28800 : 32000; }},
    {"LaYER1  ", [](const CountSizes& s, const std::string&,
                    std::int32_t) { return CodeIsOneOf(s.session.CompanyCode, ShortMirrorEditions) ? 7200 : 4000; }},
    {"KILLCT  ", [](const CountSizes&, const std::string&, std::int32_t) { return 0; }},
    {"NEXTSET", [](const CountSizes& s, const std::string&,
                   std::int32_t c) { return s.setsFurtherOn() ? 4000 : nextMultiple(c, s.setSize); }},
    {"ANTP100 ", [](const CountSizes&, const std::string&, std::int32_t) { return 5200; }},
    {"AND206", [](const CountSizes& s, const std::string&, std::int32_t c) { return nextMultiple(c, s.setSize); }},
    {"SECTION",
     [](const CountSizes& s, const std::string& v, std::int32_t c) {
         return roundDown(c, s.setSize) + s.topLevelSize * sectionNumber(v) + (s.setsFurtherOn() ? 4000 : 0);
     }},
    {"SECTIOX",
     [](const CountSizes& s, const std::string& v, std::int32_t c) {
         return roundDown(c, s.setSize) + s.topLevelSize * sectionNumber(v) + (s.setsFurtherOn() ? 4000 : 0);
     }},
    {"_COUNT  ", [](const CountSizes& s, const std::string&, std::int32_t c) { return nextMultiple(c, s.levelSize); }},
    {"_D786   ", [](const CountSizes&, const std::string&, std::int32_t c) { return c + 1; }},
    {"_D777   ",
     [](const CountSizes& s, const std::string&, std::int32_t c) { return roundDown(c, s.levelSize) + 12; }},
};

std::int32_t applyCountRules(const CountSizes& sizes, const std::string& variable, std::int32_t count) {
    if (variable.empty()) return count;
    for (const CountIdRule& row : CountIdRules)
        if (row.variable[0] == variable[0] && variable.starts_with(row.variable))
            return row.rule(sizes, variable, count);
    return count;
}

// The count span of one repeated set, set again before every asked question.
void setCountSetSize(Engine& engine) { ApplySectionSpanOverrides(engine, SpanOverrides::QuestionRebuild); }

// One asked question being entered.
class AskedQuestion {
public:
    AskedQuestion(Engine& engine, const std::string& label)
        : engine_(engine), flow_(engine.flow()), label_(label), position_(engine.session().CurrentQuestion) {}

    bool enter();

private:
    void readDefinition();
    bool refresh();
    void makeNewEntry();
    void fillFromStore(const std::string& name);
    void fillForSecondPerson(const std::string& name);
    void checkTextAnswer(const std::string& derived, const std::string& name2);
    std::string& entries() { return flow_.QuestionEntries; }
    std::string cellCode() const { return EncodeNumber2(flow_.CurrentCountId); }
    std::string derivedStoreName() const;
    std::string partnerAnswer(const std::string& name, const std::string& code);
    void takeOverFoundCell(const std::string& name) { StoreCall(engine_, "CHANGE_NAME", name, ""); }
    bool foundCellAnswersAnotherQuestion() const;
    void setStatusFrom(const std::string& value);
    std::string nearestPlainStoreName(const std::string& name, bool tenCharacters);
    void writeEntry(const std::string& slot);

    Engine& engine_;
    QuestionFlow& flow_;
    const std::string label_;
    const int position_;
    std::int32_t location_ = 0;
    std::string variable_;
    std::string defaultMark_;
    std::string value_;
    std::string status_;
    bool answered_ = false;
};

bool AskedQuestion::enter() {
    readDefinition();
    const std::string& table = entries();
    if (!flow_.ForcedRewrite && EntryLabel(table, position_) == label_ &&
        EntryCountId(table, position_) == cellCode() && engine_.store().PersonView == 1 && refresh())
        return true;
    makeNewEntry();
    return answered_;
}

void AskedQuestion::readDefinition() {
    QuestionLocations& locations = engine_.questionLocations();
    location_ = static_cast<std::int32_t>(locations.CurrentLocationNumber);
    variable_ = engine_.questionIndex().GetAnswerIndexEntry(location_, 2, "");
    defaultMark_ = engine_.questionDefaults().GetDefaultGoto(location_, 1);
    status_ = engine_.questionIndex().GetAnswerIndexEntry(location_, 4, "");

    setCountSetSize(engine_);
    const CountSizes sizes{engine_.session(), engine_.page().BufferLimit, engine_.session().InstanceStep,
                           engine_.page().CountTopLevelSize};
    flow_.CurrentCountId = applyCountRules(sizes, variable_, flow_.CurrentCountId);

    value_ = (defaultMark_ == "?" || defaultMark_ == "*") ? std::string(UnansweredText) : defaultMark_;
    for (const std::string* preset : {&locations.PresetListAnswer, &locations.PresetParagraphAnswer}) {
        if (preset->empty()) continue;
        status_ = "A";
        value_ = ">A" + *preset;
    }

    // A person picked from the list of previous persons two questions back: the value goes
    // to the cell of the question after this one.
    if (flow_.PickedPersonMark != 0 && position_ == flow_.PickedPersonMark + 2) {
        const std::string cell = CellNameOfSlot(engine_, EntrySlotCode(entries(), position_ + 1));
        StoreCall(engine_, cell, value_, "");
        flow_.PickedPersonMark = 0;
    }
}

std::string AskedQuestion::derivedStoreName() const {
    const std::int32_t setSize = engine_.page().BufferLimit;
    const auto set = static_cast<std::int16_t>(setSize > 0 ? flow_.CurrentCountId / setSize : 0);
    return Pad8(DeriveStoreName(engine_, variable_, label_, set));
}

std::string AskedQuestion::partnerAnswer(const std::string& name, const std::string& code) {
    const std::string partner = engine_.questionDefaults().MapMergeVariable(name);
    return LookAny(engine_, Pad8(partner) + code);
}

// A letter answer gives its first character; any other value its second (the character
// after ">"); an empty second character leaves the status as it was.
std::string statusLetterOf(const std::string& value) {
    return IsLetterAnswer(value) ? Left(value, 1) : Mid(value, 2, 1);
}

void AskedQuestion::setStatusFrom(const std::string& value) {
    const std::string letter = statusLetterOf(value);
    if (!letter.empty()) status_ = letter;
}

void AskedQuestion::makeNewEntry() {
    ++flow_.Steps.NewEntries;
    SetMid(entries(), (position_ - 1) * EntryWidth + 1, std::string(EntryWidth, '\0'));
    const std::string name = derivedStoreName();
    fillFromStore(name);
    if (!answered_ && (flow_.CurrentCountId >= 28001 || engine_.store().PersonView == 2) && flow_.ReviewCopyActive)
        fillForSecondPerson(name);

    std::string name2 = derivedStoreName();
    if (holdsCallMark(name2)) name2 = nearestPlainStoreName(name2, false);
    if (value_.empty()) {
        value_ = engine_.questionDefaults().GetDefaultGoto(location_, 1);
        status_ = Left(value_, 1);
    }
    checkTextAnswer(name, name2);
    writeEntry(StoreCall(engine_, name2 + cellCode(), value_, ""));
}

void AskedQuestion::fillFromStore(const std::string& name) {
    const Session& session = engine_.session();
    std::string found = LookAny(engine_, name + cellCode());
    const bool d96Edition = CodeIsOneOf(session.CompanyCode, d96Editions);
    if (d96Edition && IsLabel(label_, "D96M    ") &&
        (found.empty() || (CodeIsOneOf(session.CompanyCode, unansweredZEditions) && found == "Z")) &&
        Mid(LookAny(engine_, "_D96C   " + cellCode()), 3) != "")
        found = "L";

    const std::string& paragraph = engine_.questionLocations().PresetParagraphAnswer;
    if (!found.empty()) {
        if ((found == ">*?........?" || found == ">A?........?") && !paragraph.empty())
            found = Left(found, 2) + paragraph;
        answered_ = true;
        if (IsLetterAnswer(found)) {
            value_ = found;
            status_ = Left(found, 1);
            return;
        }
        value_ = found;
        if (!found.starts_with(">")) {
            const std::string partner = partnerAnswer(name, cellCode());
            if (!partner.empty() && !foundCellAnswersAnotherQuestion()) value_ = partner;
        }
        if (IsLetterAnswer(value_)) {
            status_ = Left(value_, 1);
            takeOverFoundCell(name);
        } else {
            setStatusFrom(value_);
        }
        return;
    }

    // Nothing under the question's own name: the answer may stand under its partner's. A
    // partner's answer that another question of the table holds is that question's own (the
    // client's name is not the spouse's): it is neither taken nor moved.
    std::string partner = partnerAnswer(name, cellCode());
    if (!partner.empty() && foundCellAnswersAnotherQuestion()) return;
    if (partner.empty()) partner = LookAny(engine_, name + cellCode());
    if (IsLetterAnswer(partner) || partner.starts_with(">")) {
        value_ = partner;
        setStatusFrom(partner);
        takeOverFoundCell(name);
        answered_ = true;
    }
}

// Whether the cell the store found last is the cell of another entry of the table (one
// walked before this question, or one of the last walk still ahead of it).
bool AskedQuestion::foundCellAnswersAnotherQuestion() const {
    const int position = engine_.store().LastCellPosition;
    if (position <= 0) return false;
    const std::optional<std::string> slot = EncodeNumber3(StoreCells::SlotOfPosition(position));
    if (!slot) return false;
    const std::string_view table = flow_.QuestionEntries;
    const int entryCount = static_cast<int>(table.size()) / EntryWidth;
    for (int k = 1; k <= entryCount; ++k)
        if (k != position_ && table.substr(static_cast<std::size_t>((k - 1) * EntryWidth), 3) == *slot) return true;
    return false;
}

// The second person's question with no answer yet, while the first person's answers are
// copied for review: the first person's answer of the matching question is taken.
void AskedQuestion::fillForSecondPerson(const std::string& name) {
    const Session& session = engine_.session();
    AnswerStore& store = engine_.store();
    store.PersonView = 1;
    const std::int32_t shift = CodeIsOneOf(session.CompanyCode, ShortMirrorEditions) ? 21600 : 28000;
    flow_.CurrentCountId -= shift;
    std::string first = name + cellCode();
    if (first.starts_with("S8NNNNN") ||
        (CodeIsOneOf(session.CompanyCode, ShortMirrorEditions) && first.starts_with("S4NNNNN")))
        first[1] = '1';
    if (holdsCallMark(std::string_view(first).substr(0, 8))) first = nearestPlainStoreName(first, true) + cellCode();
    if (CodeIsOneOf(session.CompanyCode, ShortMirrorEditions)) SetMid(first, 1, UCase(Left(first, 2)));
    if (first.starts_with("_") && IsInstancedVariable(session, first)) {
        if (first.size() > 1) first[1] = UCaseChar(first[1]);
    } else {
        first[0] = UCaseChar(first[0]);
    }

    std::string value = LookAny(engine_, first);
    if (value.empty()) value = partnerAnswer(Left(first, 8), cellCode());
    if (IsLetterAnswer(value)) {
        value_ = value;
        status_ = Left(value, 1);
    } else {
        value_ = LookAny(engine_, first);
        if (IsLetterAnswer(value_)) {
            status_ = Left(value_, 1);
            takeOverFoundCell(name);
        } else {
            setStatusFrom(value_);
        }
    }
    store.PersonView = 2;
    flow_.CurrentCountId += shift;
    answered_ = true;
}

// The store name of the nearest earlier entry whose label is a plain one (neither "*" nor
// "#"), with its first blank given the lower-case second character of `name` and cut to 8
// characters; a name without a blank stays as it is.
std::string AskedQuestion::nearestPlainStoreName(const std::string& name, bool tenCharacters) {
    const std::string& table = entries();
    for (int k = position_ - 1; k >= 1; --k) {
        if (holdsCallMark(EntryLabel(table, k))) continue;
        const std::string slot = EntrySlotCode(table, k);
        std::string base = tenCharacters ? StoreCall(engine_, slot, "STORENAM2", "") : StoreNameOfSlot(engine_, slot);
        const std::size_t blank = Left(base, 8).find(' ');
        if (blank == std::string::npos) return Left(base, 8);
        base[blank] = LCaseChar(name.size() > 1 ? name[1] : ' ');
        return Left(base, 8);
    }
    return Left(name, 8);
}

// A question whose variable is kept as text has its answer stored with a ">" prefix.
void AskedQuestion::checkTextAnswer(const std::string& derived, const std::string& name2) {
    QuestionIndex& index = engine_.questionIndex();
    std::string kind = index.GetAnswerIndexEntry(0, 5, derived);
    if (kind.empty()) {
        std::string letters;
        for (const char c : Mid(name2, 3, 6))
            if (c >= 'a' && c <= 'z') letters += c;
        kind = index.GetAnswerIndexEntry(0, 5, Pad8(std::string(label_.starts_with("#") ? "#" : "*") + letters));
    }
    if (kind == "*" && !value_.starts_with(">")) value_ = ">" + status_;
}

// The slot code (3 characters, NUL-padded), the label (8, blank-padded), the count id and the
// status letter (a NUL for none), made in one text.
void AskedQuestion::writeEntry(const std::string& slot) {
    std::string entry;
    entry.reserve(EntryWidth);
    const std::size_t slotLength = std::min<std::size_t>(slot.size(), 3);
    entry.append(slot, 0, slotLength).append(3 - slotLength, '\0');
    const std::size_t labelLength = std::min<std::size_t>(label_.size(), 8);
    entry.append(label_, 0, labelLength).append(8 - labelLength, ' ');
    entry += cellCode();
    if (status_.empty())
        entry += '\0';
    else
        entry += status_;
    SetMid(entries(), (position_ - 1) * EntryWidth + 1, entry);
}

// An entry of this label and count id: its cell is kept and only its status letter
// follows the answer. False when the entry has to be made anew.
bool AskedQuestion::refresh() {
    std::string& table = entries();
    const std::string slot = EntrySlotCode(table, position_);
    const std::string cell = CellNameOfSlot(engine_, slot);
    const std::string storedName = Left(cell, 8);
    const std::int32_t oldCount = DecodeNumber2(EntryCountId(table, position_));
    const std::string name = derivedStoreName();
    const int statusAt = (position_ - 1) * EntryWidth + 14;
    std::string answer;

    if (defaultMark_ == "N" && position_ > 1 && LookAny(engine_, cell) == "-") StoreCall(engine_, cell, "N", "");

    const std::int32_t setSize = engine_.page().BufferLimit;
    auto setOf = [&](std::int32_t count) { return setSize > 0 ? count / setSize : 0; };
    if (oldCount == flow_.CurrentCountId && storedName == name) {
        answer = LookAny(engine_, storedName + cellCode());
        if (answer.empty()) {
            StoreCall(engine_, storedName + cellCode(), value_, "");
            answer = LookAny(engine_, storedName + cellCode());
        }
        if (!IsLetterAnswer(answer)) {
            std::string partner = partnerAnswer(storedName, cellCode());
            if (partner.empty()) partner = LookAny(engine_, storedName + cellCode());
            if (IsLetterAnswer(partner)) takeOverFoundCell(storedName);
            answer = partner;
        }
    } else if (storedName == name && setOf(flow_.CurrentCountId) == setOf(oldCount) + 1) {
        // The question moves on to the next set: its cell follows it there.
        SetMid(table, (position_ - 1) * EntryWidth + 12, cellCode());
        StoreCall(engine_, "OVERRIDEINFO", cellCode(), slot);
        answer = LookAny(engine_, storedName + cellCode());
        if (!IsLetterAnswer(answer)) {
            answer = partnerAnswer(storedName, cellCode());
            if (IsLetterAnswer(answer)) takeOverFoundCell(storedName);
        }
    } else {
        return false;
    }
    SetMid(table, statusAt, statusLetterOf(answer));
    return true;
}

}  // namespace

std::int32_t AskedCountId(Engine& engine, const std::string& variable, std::int32_t countId) {
    const CountSizes sizes{engine.session(), engine.page().BufferLimit, engine.session().InstanceStep,
                           engine.page().CountTopLevelSize};
    return applyCountRules(sizes, variable, countId);
}

bool EnterAskedQuestion(Engine& engine, const std::string& label) { return AskedQuestion(engine, label).enter(); }

}  // namespace torvaline
