// The counting names walk the questions asked so far; the joint-group names tell the members
// of a joint group apart through the knowledge base's joint index, whose entries give each
// member question's codes a group digit.
#include "store/parties/group_names.h"

#include <algorithm>
#include <array>

#include "document/assembly/assembly_services.h"
#include "document/assembly/wording/phrase_translation.h"
#include "document/assembly/wording/spouse_wording.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/kb_lists.h"
#include "foundation/kb/question_index.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"
#include "store/computed/computed_names.h"
#include "store/parties/group_walk.h"

namespace torvaline {

namespace {

// The edition whose last group member is not decided by JOINT1 and AND374D.
constexpr CodeList jointGroupEditions = "a4";

// Editions whose trusts count a beneficiary of any age.
constexpr CodeList anyAgeTrustEditions = "a1";

constexpr CodeList letterZEditions = "a5 a1 a2";
constexpr std::array<std::string_view, 3> andCodes = {"AND11   ", "AND12   ", "AND13   "};
constexpr std::array<std::string_view, 8> massCodes = {"MASS1",  "MASS2",  "MASS3",  "MASS4",
                                                       "MASS1P", "MASS2P", "MASS3P", "MASS4P"};
constexpr int trustAgeLowest = 22;
constexpr int trustAgeHighest = 30;
constexpr int jointNameLimit = 29;

// A value still waiting for an answer: the bare letter "Z" (except in three editions), or a
// value whose text is the start of the unanswered mark.
bool isOutstanding(const Session& session, const std::string& value) {
    if (value == "Z" && !CodeIsOneOf(session.CompanyCode, letterZEditions)) return true;
    return IsUnansweredMarkerPrefix(Mid(value, 3));
}

// Whether the joint index gives a code (by the entries' first or second codes) the group
// digit. The index keeps each entry's codes as 8 characters and an end mark, and the
// digits one a character.
bool inJointGroup(Engine& engine, std::string_view code, char digit, bool byFirstCode) {
    const JointIndexTable& index = engine.kbLists().JointIndex;
    const std::string& codes = byFirstCode ? index.firstCodes : index.secondCodes;
    const std::string key = PadTo(code, 8);
    constexpr std::size_t entryWidth = 9;
    for (std::size_t entry = 0; (entry + 1) * entryWidth <= codes.size() && entry < index.markers.size(); ++entry)
        if (codes.compare(entry * entryWidth, 8, key) == 0 && index.markers[entry] == digit) return true;
    return false;
}

// Pending question moves (a section start or a hot-key jump) are made before counting,
// under the busy pointer. A pending hot key is never made here, so the moves stop after a
// questionnaire's worth of tries.
bool movePending(Engine& engine) {
    return engine.flow().SectionStartQuestion != 0 || !engine.page().PendingAnswerEdit.empty();
}
void applyPendingMoves(Engine& engine) {
    if (!movePending(engine)) return;
    engine.SetMousePointer(11);
    for (int tries = 0; movePending(engine) && tries < engine.flow().QuestionCapacity; ++tries)
        ApplyPendingQuestionPosition(engine);
    engine.SetMousePointer(1);
}

// The question table counts outstanding questions for the length of a count.
class OutstandingCount {
public:
    explicit OutstandingCount(Engine& engine) : flow_(engine.flow()), saved_(flow_.OutstandingCountActive) {
        flow_.OutstandingCountActive = true;
    }
    ~OutstandingCount() { flow_.OutstandingCountActive = saved_; }
    OutstandingCount(const OutstandingCount&) = delete;
    OutstandingCount& operator=(const OutstandingCount&) = delete;

private:
    QuestionFlow& flow_;
    bool saved_;
};

std::string number(int value) { return CStr(value); }

// "AND195" to "AND205": the questions that close a joint group in edition a4.
bool isClosingGroupCode(const std::string& code) {
    if (!code.starts_with("AND") || code.size() != 6) return false;
    const std::string digits = code.substr(3);
    if (digits.find_first_not_of("0123456789") != std::string::npos) return false;
    const double value = Val(digits);
    return value >= 195 && value <= 205;
}

}  // namespace

std::string StoreGroups::CountOutstandingQuestions() {
    Session& session = engine_.session();
    applyPendingMoves(engine_);
    if (session.FirstQuestion == 0) {
        RebuildQuestionList(engine_, "FULL");
        session.RouteEnd = session.FirstQuestion;
    }
    OutstandingList.clear();

    QuestionWalk walk(engine_);
    const OutstandingCount counting(engine_);
    const StoreCells& cells = engine_.store().cells();
    int count = 0;
    for (int slot = 1; slot <= cells.StoreSize(); ++slot) {
        walk.moveTo(session.FirstQuestion);
        if (!isOutstanding(session, cells.Value(slot)) || !SlotOnRoute(engine_, SlotCode(slot))) continue;
        const int question = QuestionOfSlot(engine_, SlotCode(slot));
        const std::string label = walk.variableOf(question);
        const std::string located = engine_.questionLocations().LocateQuestion(label, 1);
        const std::string flag =
            engine_.questionIndex().GetAnswerIndexEntry(static_cast<std::int32_t>(Val(located)), 4, {});
        if (flag == "-" || flag == "N") continue;
        ++count;
        OutstandingList += Right("000" + number(question), 3);
    }
    return number(count);
}

std::string StoreGroups::CountOutstandingSlots(bool firstQuestionAtLeastOne) {
    applyPendingMoves(engine_);
    QuestionWalk walk(engine_);
    const OutstandingCount counting(engine_);
    int first = engine_.page().FirstShownQuestion;
    if (firstQuestionAtLeastOne && first == 0) first = 1;
    walk.moveTo(first);
    const StoreCells& cells = engine_.store().cells();
    int count = 0;
    for (int slot = 1; slot <= cells.StoreSize(); ++slot)
        if (isOutstanding(engine_.session(), cells.Value(slot)) && SlotOnRoute(engine_, SlotCode(slot))) ++count;
    return number(count);
}

std::string StoreGroups::CountTrustAges() {
    Session& session = engine_.session();
    const std::string phrase = TranslateQuestionPhrase(engine_, "not have attained the age of ");
    const bool wholeRoute = IsDocumentBuilding(engine_) || QuestionTableParagraphOffset(engine_) != 0;
    QuestionWalk walk(engine_);
    int count = 0;
    for (int question = 1; question < walk.start(); ++question) {
        const std::string cell = walk.cellOf(question);
        if (cell.empty()) continue;
        walk.moveTo(wholeRoute ? session.RouteEnd : question + 1);
        const std::string value = engine_.store().Look(cell);
        const int at = InStr(value, phrase);
        if (at == 0) continue;
        const double age = Val(Mid(value, at + static_cast<int>(phrase.size())));
        if (CodeIsOneOf(session.CompanyCode, anyAgeTrustEditions) || (age >= trustAgeLowest && age <= trustAgeHighest))
            ++count;
    }
    return ">*" + number(count);
}

std::string StoreGroups::GroupPosition(int group, std::string_view groupWord) {
    const char digit = static_cast<char>('0' + group);
    QuestionWalk walk(engine_);
    int count = 0;
    for (int question = 1; question < walk.start(); ++question) {
        const std::string variable = walk.variableOf(question);
        if (variable.starts_with(groupWord)) {
            --count;
        } else if (!Trim(variable).empty() && inJointGroup(engine_, Left(walk.cellOf(question), 8), digit, false)) {
            ++count;
        }
    }
    return ">*" + number(count);
}

// "JNAME", "JGROUP", "JASSET", "JRELATE" and a group digit: the member of that group in the
// repetition the current question belongs to. The repetition is counted by the questions of
// the group word passed on the way.
std::string StoreGroups::GroupMember(const std::string& name) {
    const bool jointName = name.starts_with("JNAME");
    const bool relate = name.starts_with("JRELATE");
    const std::string digitText = Mid(name, relate ? 8 : (jointName ? 6 : 7), 1);
    const std::string word = GetJointGroupWord(digitText, relate ? "JONE" : "");
    const char digit = digitText.empty() ? ' ' : digitText[0];
    if (word.empty()) return jointName ? "NO NAMES" : std::string{};  // no such group

    const int offset = QuestionTableParagraphOffset(engine_);
    QuestionWalk walk(engine_);
    int count = relate && offset != 0 ? 1 : 0;
    const int last = relate ? walk.start() - offset : walk.start();
    std::vector<std::string> members;
    for (int question = 1; question <= last; ++question) {
        const std::string variable = walk.variableOf(question);
        if (Trim(variable).empty()) continue;
        if (variable.starts_with(word)) {
            ++count;
            continue;
        }
        const std::string cell = walk.cellOf(question);
        if (!inJointGroup(engine_, Left(cell, 8), digit, jointName)) continue;
        if (static_cast<int>(members.size()) == ListLimit) return {};  // more members than the list holds
        members.push_back(cell);
    }
    walk.moveTo(walk.start());
    if (jointName && (count < 1 || count > jointNameLimit)) return "NO NAMES";
    if (count < 1 || count > static_cast<int>(members.size())) return {};
    return engine_.store().Look(members[static_cast<std::size_t>(count - 1)]);
}

// "TESTG" and a group digit: "0" when the next member of the group has no question or the
// joint answers rule the group out, else "1" (or "" outside edition a4 when they do not).
std::string StoreGroups::GroupMemberTest(const std::string& name) {
    const std::string digitText = Mid(name, 6, 1);
    const bool blank = digitText.empty() || digitText == " ";
    const std::string word = blank ? "JONE" : GetJointGroupWord(digitText, "");
    const char digit = blank ? ' ' : digitText[0];
    AnswerStore& store = engine_.store();

    std::vector<int> memberQuestions;
    int next = 0;
    {
        QuestionWalk walk(engine_);
        int count = 0;
        for (int question = 1; question < walk.start(); ++question) {
            const std::string variable = walk.variableOf(question);
            if (Trim(variable).empty()) continue;
            if (!word.empty() && variable.starts_with(word)) {
                ++count;
            } else if (inJointGroup(engine_, Left(walk.cellOf(question), 8), digit, false)) {
                memberQuestions.push_back(question);
            }
        }
        if (count >= 0 && count < static_cast<int>(memberQuestions.size()))
            next = memberQuestions[static_cast<std::size_t>(count)];
    }
    if (next == 0) return "0";
    if (!CodeIsOneOf(engine_.session().CompanyCode, jointGroupEditions))
        return store.Look("JOINT1") != "A" && store.Look("AND374D") != "A" ? "1" : std::string{};

    // Edition a4: the member's own answers decide, walking down from it for the joint
    // answers and up from it for the closing questions of the group.
    std::string kept;
    int mark = 0;
    int note = 0;
    {
        QuestionWalk walk(engine_);
        for (int question = next; question >= 1; --question) {
            const std::string cell = walk.cellOf(question);
            if (!TextIsOneOf(Left(cell, 8), andCodes)) continue;
            walk.moveTo(question);
            kept = store.Look(Left(cell, 8));
            walk.moveTo(question + 1);
            if (store.Look(cell) == "B") mark = question + 1;
        }
        for (int question = next; question < walk.start(); ++question) {
            if (isClosingGroupCode(RTrim(Left(walk.cellOf(question), 8)))) note = question;
        }
    }
    std::string result = mark != 0 && note != 0 ? "0" : "1";
    if (kept == "C" || store.Look("AND374D") == "A") {
        for (const std::string_view code : massCodes)
            if (!store.Look(std::string(code)).empty()) result = "0";
    }
    return result;
}

std::string StoreGroups::ListChildren() {
    struct ChildGroup {
        std::string_view code;
        std::string_view sexCode;
        std::string_view stepCode;
    };
    static constexpr std::array<ChildGroup, 3> childGroups = {{
        {"_G103   ", "_G104", "_G105C"},
        {"_G108   ", "_G110", "_G111D"},
        {"_G114   ", "_G116", "_G117D"},
    }};
    QuestionWalk walk(engine_);
    walk.moveTo(engine_.session().FirstQuestion);
    ChildList.clear();
    AnswerStore& store = engine_.store();
    const StoreCells& cells = store.cells();
    const std::string person = store.Look("CURPERSN", "ANY");
    for (int slot = 1; slot <= cells.StoreSize(); ++slot) {
        const std::string cell = cells.Cell(slot);
        const auto group = std::find_if(childGroups.begin(), childGroups.end(),
                                        [&](const ChildGroup& g) { return Left(cell, 8) == g.code; });
        if (group == childGroups.end() || !SlotOnRoute(engine_, SlotCode(slot))) continue;
        if (static_cast<int>(ChildList.size()) == ListLimit) return {};  // more children than the list holds
        const std::string instance = Mid(cell, 9, 2);
        const bool son = store.Look(PadTo(group->sexCode, 8) + instance, "ANY") == "A";
        const bool stepMark = store.Look(PadTo(group->stepCode, 8) + instance, "ANY") == "C";

        bool step = false;
        bool named = true;
        if (group->code.starts_with("_G103")) {
            step = stepMark;
        } else if (group->code.starts_with("_G108")) {
            step = person == "1" ? stepMark : !stepMark;
            named = person == "1" || person == "2";
        } else {
            step = person == "1" ? true : stepMark;
            named = person == "1" || person == "2";
        }
        std::string relationship;
        if (named) {
            relationship = step ? DescribePartnerRelation(engine_, son ? "step-son" : "step-daughter")
                                : TranslateDocumentPhrase(engine_, son ? "son" : "daughter");
        }
        ChildList.push_back({store.Look(cell, "ANY"), relationship});
    }
    return number(static_cast<int>(ChildList.size()));
}

std::string StoreGroups::WorkingLetter() {
    QuestionWalk walk(engine_);
    for (int question = walk.start(); question >= 2; --question) {
        const std::string code = Left(walk.cellOf(question), 8);
        if (code.starts_with("S") && Mid(code, 3, 5) == "NNNNN") return Mid(code, 8, 1);
    }
    return {};
}

}  // namespace torvaline
