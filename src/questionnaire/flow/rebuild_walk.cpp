// The Walk: one window of positions walked from label to label, each condition line deciding,
// the state kept between windows, loops traced and logged, capacity watched.
#include "questionnaire/flow/rebuild_walk.h"

#include <algorithm>
#include <cassert>
#include <fstream>
#include <optional>
#include <string_view>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/kb/question_defaults.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "questionnaire/flow/asked_question.h"
#include "questionnaire/flow/flow_support.h"
#include "questionnaire/flow/overview_sections.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/answers/auto_inserts.h"
#include "questionnaire/page/page_model.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/answers/unasked_purge.h"
#include "store/cells/answer_caches.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions whose walks hold 405 questions.
constexpr CodeList largeWalkEditions = "k7";
// Editions whose walks of every question hold 600.
constexpr CodeList wholeWalkEditions = "a5";

constexpr int EntryWidth = QuestionFlow::EntryWidth;
constexpr int ExtrasWidth = QuestionFlow::ExtrasWidth;
// A chain of GOTOs whose trace grows past this without reaching a question is a loop.
constexpr std::size_t LoopTraceLimit = 20000;
// Entries short of the table's capacity at which the walk warns, and at which it stops.
constexpr int NearCapacityMargin = 100;
constexpr int HardCapacityMargin = 10;
// A walk that ends with at least this many questions purges the answers it did not ask.
constexpr int PurgeQuestionCount = 901;

// Window sizes by edition, checked in order; a later row that applies wins.
constexpr CodeList WideWindowEditions = "a3 b2 a7 c2 b4";
// Editions whose resumed walks take the second person from the store name's case.
constexpr CodeList MirrorNameEditions = "a2 a4 a1 b2 a7";

const std::string EndLabel = "END     ";
const std::string BadEntryLabel = "BADENTRY";
const std::string PreEndLabel = "PREEND  ";
const std::string RelationshipLabel = "DADD1   ";
const std::string BackReferenceLabel = "DBACK   ";
const std::string NoLocation = "No Question Location";
const std::string StopRethink = "STOP RETHINK";
constexpr std::string_view BlankExtras = "                ";
static_assert(BlankExtras.size() == ExtrasWidth);

class Walk {
public:
    explicit Walk(Engine& engine)
        : engine_(engine),
          flow_(engine.flow()),
          session_(engine.session()),
          window_(RebuildWindowSize(engine)),
          locationCount_(engine.questionLocations().LocationCount()) {}

    std::string run();

private:
    void start();
    // The checks at the start of a step: the call's result when it ends there.
    std::optional<std::string> stepStart();
    void resolveCallLabels(char mark);
    std::string endOfWalk(bool cutShort);

    // The next label: by the answer class of the entry at the current position (rule N),
    // and the back references of DBACK.
    std::string nextByAnswer(const std::string& label);
    std::string branchOf(int position);
    std::string backReference(int first, int count, bool lastWins);
    bool relationshipChecked(const std::string& label);

    // The build window's trace is on: the lines are made only then.
    bool tracing() const;
    void trace(const std::string& line);
    void writeLoopLog(const std::string& trace);

    // The first arrival at a position: the kept steps from there are taken when they hold.
    void arrive();
    // The walk's state now, into `state` (whose texts keep their buffers between arrivals).
    void stateInto(WalkState& state) const;
    void takeState(const WalkState& state);
    void foldOverviewEntry(const std::string& entry);
    void hashOverviewList();

    int& current() { return session_.CurrentQuestion; }

    Engine& engine_;
    QuestionFlow& flow_;
    Session& session_;
    const int window_;
    int base_ = 0;
    std::string label_;
    std::string sectionText_;  // the overview's latest section text within this call
    // Locations passed by since the last asked question: more than there are locations
    // means the walk goes round in a circle.
    int passesSinceAsked_ = 0;
    std::string passTrace_;
    const int locationCount_;
    // Whether this call keeps and takes settled steps, the last position arrived at, and the
    // hash of the overview list as the walk has it.
    bool settling_ = false;
    int arrived_ = 0;
    std::uint64_t overviewHash_ = 0;
    WalkState arrival_;
};

void Walk::stateInto(WalkState& state) const {
    const QuestionLocations& locations = engine_.questionLocations();
    const QuestionFlow& flow = flow_;
    state.label = label_;
    state.countId = flow.CurrentCountId;
    state.personView = engine_.store().PersonView;
    state.questionCount = session_.QuestionCount;
    state.sectionText = sectionText_;
    state.overviewCount = flow.OverviewCount;
    state.overviewHash = overviewHash_;
    state.locationNumber = locations.CurrentLocationNumber;
    state.gotoCount = locations.GotoCount;
    state.presetList = locations.PresetListAnswer;
    state.presetParagraph = locations.PresetParagraphAnswer;
}

void Walk::takeState(const WalkState& state) {
    QuestionLocations& locations = engine_.questionLocations();
    label_ = state.label;
    flow_.CurrentCountId = state.countId;
    engine_.store().PersonView = state.personView;
    session_.QuestionCount = state.questionCount;
    sectionText_ = state.sectionText;
    overviewHash_ = state.overviewHash;
    locations.CurrentLocationNumber = state.locationNumber;
    locations.GotoCount = state.gotoCount;
    locations.PresetListAnswer = state.presetList;
    locations.PresetParagraphAnswer = state.presetParagraph;
}

void Walk::foldOverviewEntry(const std::string& entry) {
    std::uint64_t h = 1469598103934665603ULL;
    for (const char c : entry) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    overviewHash_ = (overviewHash_ ^ h) * 1099511628211ULL + entry.size();
}

void Walk::hashOverviewList() {
    overviewHash_ = 0;
    for (int k = 1; k < flow_.OverviewCount && k <= QuestionFlow::OverviewSize; ++k)
        foldOverviewEntry(flow_.OverviewList[static_cast<std::size_t>(k)]);
}

void Walk::arrive() {
    if (!settling_ || current() == arrived_) return;
    SettledSteps& steps = flow_.Steps;
    // A position the table holds no entry at is one the step there fills: nothing to take
    // or keep, and no step before it to end.
    if (!steps.Watching() && steps.FreshAt(engine_, current())) {
        arrived_ = current();
        return;
    }
    WalkState& now = arrival_;
    stateInto(now);
    steps.Arrive(engine_, current(), now);
    const int reached = steps.TakeKeptSteps(engine_, current(), base_ + window_ + 1, now);
    arrived_ = current();
    if (reached == current()) return;
    takeState(now);
    current() = reached;
    arrived_ = reached;
    steps.Arrive(engine_, reached, now);
}

std::string Walk::run() {
    base_ = flow_.SectionStartQuestion;
    settling_ = flow_.Steps.CallBegins(engine_);
    start();
    if (settling_) hashOverviewList();
    bool atStepStart = true;
    for (;;) {
        if (atStepStart) {
            arrive();
            if (std::optional<std::string> result = stepStart()) return *result;
        }
        atStepStart = true;
        const std::string outcome = engine_.questionLocations().LocateQuestion(label_, 0);
        if (outcome == StopRethink) {
            flow_.SectionStartQuestion = 0;
            return {};
        }
        if (outcome.starts_with("GOTO")) {
            if (tracing()) trace("Goto " + Mid(outcome, 5));
            flow_.GotoTrace +=
                label_ + ":Condition" + WholeNumberText(engine_.questionLocations().GotoCount) + ":" + outcome + "\r\n";
            if (flow_.GotoTrace.size() > LoopTraceLimit) {
                writeLoopLog(flow_.GotoTrace);
                return endOfWalk(true);
            }
            label_ = Mid(outcome, 5);
            if (IsLabel(label_, BackReferenceLabel)) label_ = backReference(1, 3, true);
            // A jump goes straight to its location unless it names a return.
            atStepStart = Mid(label_, 2, 6) == "RETURN";
            continue;
        }
        if (outcome == NoLocation) return endOfWalk(false);
        if (outcome.starts_with("ASK")) {
            if (tracing()) trace("Ask " + Mid(outcome, 4));
            flow_.GotoTrace.clear();
            passesSinceAsked_ = 0;
            passTrace_.clear();
            const int overviewCount = flow_.OverviewCount;
            AddOverviewEntry(engine_, label_, sectionText_);
            if (settling_ && flow_.OverviewCount > overviewCount)
                foldOverviewEntry(flow_.OverviewList[static_cast<std::size_t>(overviewCount)]);
            if (EnterAskedQuestion(engine_, label_)) {
                label_ = nextByAnswer(label_);
                ++current();
                continue;
            }
            ++current();
            const std::string asked = label_;
            label_ = relationshipChecked(asked) ? RelationshipLabel
                                                : engine_.questionDefaults().GetDefaultGoto(
                                                      engine_.questionLocations().CurrentLocationNumber, 0);
            if (IsLabel(label_, BackReferenceLabel)) label_ = backReference(1, 4, false);
            if (tracing()) trace("Default Goto " + label_);
            continue;
        }
        // Passed by: nothing is entered, and the position waits for the next question
        // asked. Moving on would leave an earlier walk's entry standing there as if its
        // question were still asked (or a blank one, at which a later resumed walk ends).
        if (++passesSinceAsked_ > locationCount_) {
            writeLoopLog(passTrace_);
            return endOfWalk(true);
        }
        passTrace_.append(label_).append(":Passed\r\n");
        SetMid(flow_.QuestionEntries, (current() - 1) * EntryWidth + 1, std::string(EntryWidth, '\0'));
        label_ = nextByAnswer(label_);
    }
}

void Walk::start() {
    const std::string& entries = flow_.QuestionEntries;
    AnswerStore& store = engine_.store();
    if (base_ == 1) {
        label_ = CodeIsOneOf(session_.ProductCode, SystemParameterProducts) ? "SY1     " : "IN2     ";
        current() = 1;
        flow_.CurrentCountId = 0;
        store.PersonView = 1;
    } else {
        // Resume three positions back, so that the questions just before the base are
        // walked again with the answers as they are now.
        const int resume = std::max(base_ - 3, 1);
        label_ = EntryLabel(entries, resume);
        flow_.CurrentCountId = 0;
        store.PersonView = 1;
        if (resume > 2) {
            flow_.CurrentCountId = DecodeNumber2(EntryCountId(entries, resume - 1));
            const std::string name = StoreNameOfSlot(engine_, EntrySlotCode(entries, resume));
            const char second = name.size() > 1 ? name[1] : ' ';
            if (CodeIsOneOf(session_.CompanyCode, MirrorNameEditions) && second >= 'a' && second <= 'z' &&
                Trim(name) != "Rt1")
                store.PersonView = 2;
        }
        current() = resume;
    }
    TrimOverviewList(engine_, base_);

    // A table whose first question's store cell is free belongs to another interview.
    if (IsAllNul(Left(CellNameOfSlot(engine_, EntrySlotCode(entries, 1)), 8))) {
        FillQuestionTable(engine_);
        if (settling_) flow_.Steps.NoteTable(engine_);
    }
}

std::optional<std::string> Walk::stepStart() {
    flow_.GotoTrace.clear();
    const int capacity = flow_.QuestionCapacity;
    int& count = session_.QuestionCount;
    if (current() < capacity) SetMid(flow_.QuestionExtras, current() * ExtrasWidth + 1, BlankExtras);
    count = CountAtStepStart(count, current(), capacity);

    const int browserMode = engine_.session().BrowserMode;
    if (count > capacity - NearCapacityMargin && !flow_.NearCapacityWarningShown) {
        flow_.NearCapacityWarningShown = true;
        if (browserMode != 1) {
            std::string text =
                "The questionnaire buffer is near capacity\r\nAdding further considerations may cause loss of "
                "information.";
            if (session_.PendingAction != "Save" && session_.PendingAction != "read and finish")
                text += "\r\nPlease save your questionnaire now.";
            engine_.messages().ShowMessage("Questionnaire Warning", text, 48);
        }
    }
    if (flow_.NearCapacityWarningShown && count > capacity - HardCapacityMargin) {
        if (browserMode == 1) SetMid(flow_.QuestionEntries, (current() - 1) * EntryWidth + 4, "OOOOOOOO");
        flow_.SectionStartQuestion = 0;
        // The questions entered so far are the questionnaire as the table holds it: the
        // route ends at the last of them (a walk of one wide window has passed no window end
        // that would have said so, and a full rebuild empties the table after it).
        session_.FirstQuestion = count;
        return std::string();
    }
    // The walk stops short of the table's end, so the entry it writes next is inside it.
    assert(current() >= 1 && current() < capacity);

    flow_.SectionStartQuestion = current();
    if (base_ + window_ < current()) {
        if (current() >= count) {
            if (engine_.sessions().QuestionnaireOpen) engine_.page().SetScrollMax(current() - 1);
            count = current();
            session_.FirstQuestion = current();
        }
        updateAutoInserts(engine_);
        return std::string();
    }
    if (!engine_.page().PendingAnswerEdit.empty()) return endOfWalk(true);

    if (label_.find_first_not_of(' ') == std::string::npos && session_.ServiceLaunchMode == 2) label_ = PreEndLabel;
    if (IsLabel(label_, EndLabel) || label_.empty() || IsLabel(label_, BadEntryLabel)) return endOfWalk(false);
    resolveCallLabels('*');
    resolveCallLabels('#');
    if (label_.empty()) return endOfWalk(false);  // a return with no call before it
    return std::nullopt;
}

// A call label ("*" or "#" and at least three more characters) keeps the rest of the label
// as the return label of this position and goes on at the generic follow-up question; a
// return goes back to the nearest call before; the follow-up takes the previous question's
// store name as its derived answer name.
void Walk::resolveCallLabels(char mark) {
    // Each of the three forms begins with the mark.
    if (label_.empty() || label_[0] != mark) return;
    const std::string returnLabel = std::string(1, mark) + "RETURN ";
    const std::string followUp = std::string(1, mark) + "A      ";
    std::string& extras = flow_.QuestionExtras;
    const int extrasAt = (current() - 1) * ExtrasWidth + 1;

    if (!label_.empty() && label_[0] == mark && label_ != returnLabel && RTrim(label_).size() >= 4) {
        SetMid(extras, extrasAt, Pad8(Mid(label_, 2)));
        label_ = followUp;
    }
    if (label_ == returnLabel) {
        std::string found;
        for (int k = current() - 1; k >= 1 && found.empty(); --k) {
            const std::string back = ExtrasReturnLabel(extras, k);
            if (!Trim(back).empty()) found = back;
        }
        label_ = found;
    }
    if (label_ == followUp) {
        const std::string before = current() > 1
                                       ? StoreNameOfSlot(engine_, EntrySlotCode(flow_.QuestionEntries, current() - 1))
                                       : std::string();
        SetMid(extras, extrasAt + 8, Pad8(RTrim(before) + "a"));
    }
}

std::string Walk::endOfWalk(bool cutShort) {
    flow_.SectionStartQuestion = 0;
    int& count = session_.QuestionCount;
    count = current() - 1;
    session_.FirstQuestion = count;
    // A walk cut short (a hot key, a loop) has not seen the questions after it: their
    // answers are not unasked, so nothing is purged.
    if (count >= PurgeQuestionCount && !cutShort) PurgeUnaskedAnswers(engine_);
    std::string& entries = flow_.QuestionEntries;
    const std::size_t clearFrom = static_cast<std::size_t>(session_.FirstQuestion + 1) * EntryWidth;
    // The tail is mostly still as the last walk cleared it: it is written only when it is not.
    if (clearFrom < entries.size() && !IsAllNul(std::string_view(entries).substr(clearFrom)))
        std::fill(entries.begin() + static_cast<std::ptrdiff_t>(clearFrom), entries.end(), '\0');
    if (engine_.sessions().QuestionnaireOpen) {
        ScrollBar& bar = engine_.page().VScroll1;
        bar.Max = count - 1;
        bar.LargeChange = bar.SmallChange = 1;
    }
    return "OK";
}

bool Walk::relationshipChecked(const std::string& label) {
    return engine_.questionDefaults().GetRelationshipCheckFlag(label) == "Y";
}

std::string Walk::nextByAnswer(const std::string& label) {
    std::string next =
        relationshipChecked(label) ? RelationshipLabel : engine_.answerCaches().GetCachedItemName(label, 0);
    if (IsLabel(next, BackReferenceLabel)) next = backReference(1, 3, false);
    if (tracing()) trace("Current Goto " + next);
    return next;
}

// The branch an earlier entry's answer class takes, read with that entry current.
std::string Walk::branchOf(int position) {
    const int saved = current();
    current() = position;
    std::string branch = engine_.answerCaches().GetCachedItemName(EntryLabel(flow_.QuestionEntries, position), 0);
    current() = saved;
    return branch;
}

// The entries `first` to `first + count - 1` places before the current position whose
// label does not begin "DADD" give their branch: the first of them, or the last when
// `lastWins`. With none, the label stays "DBACK   ".
std::string Walk::backReference(int first, int count, bool lastWins) {
    std::string label = BackReferenceLabel;
    const int position = current();
    for (int back = first; back < first + count; ++back) {
        const int k = position - back;
        if (k < 1) break;
        if (EntryLabel(flow_.QuestionEntries, k).starts_with("DADD")) continue;
        label = branchOf(k);
        if (!lastWins) break;
    }
    return label;
}

bool Walk::tracing() const { return engine_.commands().BuildInfoListShown && engine_.commands().BuildInfoOn; }

void Walk::trace(const std::string& line) {
    if (!tracing()) return;
    engine_.commands().AppendBuildInfo(line + "\r\n");
    if (!engine_.scripts().LogFileOpen) return;
    std::ofstream log(engine_.paths().toHost("Build Info.Log"), std::ios::binary | std::ios::app);
    log << line << "\r\n";
}

// The steps of a walk that goes round without asking a question, for whoever mends the
// knowledge base.
void Walk::writeLoopLog(const std::string& trace) {
    const std::filesystem::path file = engine_.paths().toHostForWriting(session_.SourcePath + LoopLogName(engine_));
    std::ofstream log(file, std::ios::binary | std::ios::trunc);
    log.write(trace.data(), static_cast<std::streamsize>(trace.size()));
}

}  // namespace

int CountAtStepStart(int count, int position, int capacity) {
    return count + 8 < position || count > capacity - NearCapacityMargin ? position - 1 : count;
}

bool CapacityActsAt(int count, int capacity, bool warningShown) {
    return warningShown ? count > capacity - HardCapacityMargin : count > capacity - NearCapacityMargin;
}

int RebuildWindowSize(Engine& engine) {
    const Session& session = engine.session();
    const QuestionFlow& flow = engine.flow();
    int size = 15;
    if (CodeIsOneOf(session.CompanyCode, largeWalkEditions)) size = 405;
    if (engine.session().BrowserMode != 0) size = 31;
    if (CodeIsOneOf(session.CompanyCode, wholeWalkEditions) && flow.BuildingAllQuestions) size = 600;
    if (CodeIsOneOf(session.CompanyCode, WideWindowEditions)) size = 1000;
    return size;
}

std::string LoopLogName(Engine& engine) {
    const DateTime now = engine.clock().now();
    return "loopLog" + Format(now.month, "00") + "-" + Format(now.day, "00") + "-" + Format(now.year, "0000") + " " +
           Format(now.hour, "00") + "-" + Format(now.minute, "00") + "-" + Format(now.second, "00");
}

std::string RunRebuildCall(Engine& engine, int mode) {
    QuestionFlow& flow = engine.flow();
    if (flow.QuestionEntries.empty() || mode == 100) {
        EmptyQuestionTable(engine);
        return {};
    }
    if (flow.SectionStartQuestion == 0) return {};
    if (mode == 99) EmptyQuestionTable(engine);
    // However the walk ends, the store stops watching its step and the table is noted.
    struct StepsNoted {
        Engine& engine;
        ~StepsNoted() { engine.flow().Steps.CallEnds(engine); }
    } noted{engine};
    return Walk(engine).run();
}

}  // namespace torvaline
