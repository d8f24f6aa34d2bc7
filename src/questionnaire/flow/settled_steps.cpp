// A step is watched from the walk's arrival at its position to the arrival at the next: the
// store notes what it reads, and the table at its position, the side state and the overview
// list are compared as it ends. The table is compared with a copy of itself at every walk
// call's start and end and after every step, so that each entry carries the time of its last
// change on this room's clock, on which every step also notes its start.
#include "questionnaire/flow/settled_steps.h"

#include <algorithm>
#include <cstring>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/flow/rebuild_walk.h"
#include "questionnaire/page/page_model.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"

namespace torvaline {

namespace {

constexpr std::size_t EntryWidth = QuestionFlow::EntryWidth;
constexpr std::size_t ExtrasWidth = QuestionFlow::ExtrasWidth;
// An entry: slot code 1-3, label 4-11, count id 12-13, status letter 14.
constexpr std::size_t StatusAt = EntryWidth - 1;
// The status letters of this many entries before a position are read by the walk's step there.
constexpr int StatusLettersRead = 4;

std::size_t entryCount(const QuestionFlow& flow) {
    return std::min(flow.QuestionEntries.size() / EntryWidth, flow.QuestionExtras.size() / ExtrasWidth);
}

}  // namespace

void SettledSteps::Clear() {
    steps_.clear();
    runs_.clear();
    watched_ = 0;
}

WalkSettings SettledSteps::settingsOf(Engine& engine) {
    const Session& session = engine.session();
    const QuestionFlow& flow = engine.flow();
    const AnswerStore& store = engine.store();
    const PageModel& page = engine.page();
    return {.edition = session.CompanyCode,
            .product = session.ProductCode,
            .companyType = session.CompanyType,
            .accessLevel = session.AccessLevel,
            .userId = session.UserId,
            .language = session.CurrentLanguage,
            .launchMode = session.ServiceLaunchMode,
            .browserMode = session.BrowserMode,
            .capacity = flow.QuestionCapacity,
            .instanceStep = session.InstanceStep,
            .topLevelSize = page.CountTopLevelSize,
            .bufferLimit = page.BufferLimit,
            .memberOffset = store.CountMemberOffset,
            .storeStep = flow.StoreStepOffset,
            .documentStep = flow.DocumentStepOffset,
            .scriptsOff = engine.scripts().ConditionScriptsOff,
            .buildingAll = flow.BuildingAllQuestions,
            .wholePass = flow.WholeQuestionnairePass,
            .outstandingCount = flow.OutstandingCountActive,
            .infoStoreReads = store.InfoStoreReads,
            .multiLook = store.MultiLookMode,
            .corporate = engine.sessions().CorporateMode};
}

SettledSteps::SideState SettledSteps::sideState(Engine& engine) const {
    const QuestionFlow& flow = engine.flow();
    return {ConditionScriptRuns,          SavingBlocks,         NewEntries,
            flow.LockForwardQuestion,     flow.BadDataQuestion, flow.PickedPersonMark,
            flow.NearCapacityWarningShown};
}

bool SettledSteps::CallBegins(Engine& engine) {
    active_ = false;
    watched_ = 0;
    if (!Enabled) return false;
    const WalkSettings settings = settingsOf(engine);
    if (!(settings == settings_)) {
        Clear();
        settings_ = settings;
    }
    NoteTable(engine);
    const QuestionFlow& flow = engine.flow();
    const MainCommands& commands = engine.commands();
    // A traced walk writes each step's lines; a rewrite, a person picked from a list or a
    // copy for review makes its steps' work differ from what they find; a reader the store
    // already watches must see every step's reads.
    if ((commands.BuildInfoListShown && commands.BuildInfoOn) || flow.ForcedRewrite || flow.PickedPersonMark != 0 ||
        flow.ReviewCopyActive || engine.store().cells().WatchedReadings() != nullptr)
        return false;
    ++walk_;
    active_ = true;
    return true;
}

void SettledSteps::CallEnds(Engine& engine) {
    stopWatching(engine);
    active_ = false;
    if (Enabled) NoteTable(engine);
}

void SettledSteps::NoteTable(Engine& engine) {
    const QuestionFlow& flow = engine.flow();
    const std::size_t count = entryCount(flow);
    if (statusChanged_.size() != count + 2 || entries_.size() != count * EntryWidth ||
        extras_.size() != count * ExtrasWidth) {
        // A table of another size: every entry is new.
        statusChanged_.assign(count + 2, 0);
        restChanged_.assign(count + 2, 0);
        restPrefix_.assign(count + 2, 0);
        entries_.assign(flow.QuestionEntries, 0, count * EntryWidth);
        extras_.assign(flow.QuestionExtras, 0, count * ExtrasWidth);
        for (std::size_t k = 1; k <= count; ++k) noteChange(static_cast<int>(k), false);
        if (count == 0) noteChange(0, false);
        return;
    }
    if (std::memcmp(entries_.data(), flow.QuestionEntries.data(), entries_.size()) == 0 &&
        std::memcmp(extras_.data(), flow.QuestionExtras.data(), extras_.size()) == 0)
        return;
    // A walk changes a run of entries: blocks of entries that match are passed over whole.
    constexpr std::size_t block = 64;
    for (std::size_t first = 1; first <= count; first += block) {
        const std::size_t n = std::min(block, count - first + 1);
        const std::size_t e = (first - 1) * EntryWidth;
        const std::size_t x = (first - 1) * ExtrasWidth;
        if (std::memcmp(entries_.data() + e, flow.QuestionEntries.data() + e, n * EntryWidth) == 0 &&
            std::memcmp(extras_.data() + x, flow.QuestionExtras.data() + x, n * ExtrasWidth) == 0)
            continue;
        compareEntries(engine, static_cast<int>(first), static_cast<int>(first + n - 1));
    }
}

void SettledSteps::compareEntries(Engine& engine, int first, int last) {
    const QuestionFlow& flow = engine.flow();
    const int count = static_cast<int>(statusChanged_.size()) - 2;
    if (entryCount(flow) != static_cast<std::size_t>(count)) {
        NoteTable(engine);
        return;
    }
    for (int k = std::max(first, 1); k <= std::min(last, count); ++k) {
        const std::size_t e = static_cast<std::size_t>(k - 1) * EntryWidth;
        const std::size_t x = static_cast<std::size_t>(k - 1) * ExtrasWidth;
        const char* liveEntry = flow.QuestionEntries.data() + e;
        const char* liveExtras = flow.QuestionExtras.data() + x;
        const bool restSame = std::memcmp(entries_.data() + e, liveEntry, StatusAt) == 0 &&
                              std::memcmp(extras_.data() + x, liveExtras, ExtrasWidth) == 0;
        const bool statusSame = entries_[e + StatusAt] == liveEntry[StatusAt];
        if (restSame && statusSame) continue;
        std::memcpy(entries_.data() + e, liveEntry, EntryWidth);
        std::memcpy(extras_.data() + x, liveExtras, ExtrasWidth);
        noteChange(k, restSame);
    }
}

void SettledSteps::noteChange(int k, bool statusOnly) {
    lastChange_ = ++tick_;
    if (k < 1 || static_cast<std::size_t>(k) >= statusChanged_.size()) return;
    statusChanged_[static_cast<std::size_t>(k)] = tick_;
    lastStatusChange_ = tick_;
    if (statusOnly) return;
    restChanged_[static_cast<std::size_t>(k)] = tick_;
    restValidTo_ = std::min(restValidTo_, k - 1);
}

std::uint64_t SettledSteps::restChangedUpTo(int last) {
    last = std::min(last, static_cast<int>(restChanged_.size()) - 1);
    if (last < 1) return 0;
    for (int k = std::max(restValidTo_ + 1, 1); k <= last; ++k)
        restPrefix_[static_cast<std::size_t>(k)] =
            std::max(restPrefix_[static_cast<std::size_t>(k - 1)], restChanged_[static_cast<std::size_t>(k)]);
    restValidTo_ = std::max(restValidTo_, last);
    return restPrefix_[static_cast<std::size_t>(last)];
}

void SettledSteps::tableAt(Engine& engine, int position, std::string& at) const {
    const QuestionFlow& flow = engine.flow();
    at.clear();
    const std::size_t k = static_cast<std::size_t>(position - 1);
    if ((k + 1) * EntryWidth <= flow.QuestionEntries.size())
        at.append(flow.QuestionEntries, k * EntryWidth, EntryWidth);
    if ((k + 2) * ExtrasWidth <= flow.QuestionExtras.size())
        at.append(flow.QuestionExtras, k * ExtrasWidth, 2 * ExtrasWidth);
    else if ((k + 1) * ExtrasWidth <= flow.QuestionExtras.size())
        at.append(flow.QuestionExtras, k * ExtrasWidth, ExtrasWidth);
}

void SettledSteps::stopWatching(Engine& engine) {
    if (watched_ == 0) return;
    engine.store().cells().WatchReadings(nullptr);
    watched_ = 0;
}

void SettledSteps::Arrive(Engine& engine, int position, const WalkState& state) {
    if (!active_) return;
    const bool follows = watched_ != 0 && watched_ + 1 == position;
    if (watched_ != 0) {
        if (follows)
            endStep(engine, watched_, state);
        else
            stopWatching(engine);
    }
    if (position < 1 || FreshAt(engine, position)) return;
    // The step record is made anew in the buffers of the one it last replaced.
    open_.kept = open_.wholeTable = open_.readsCount = open_.addedOverview = false;
    open_.readings.Clear();
    open_.overviewAdded.clear();
    open_.arrival = state;
    open_.chained = follows;
    open_.walk = walk_;
    open_.tick = ++tick_;
    tableAt(engine, position, openFound_);
    openSide_ = sideState(engine);
    openOverviewCount_ = engine.flow().OverviewCount;
    engine.store().cells().WatchReadings(&open_.readings);
    watched_ = position;
}

void SettledSteps::endStep(Engine& engine, int position, const WalkState& exit) {
    stopWatching(engine);
    const QuestionFlow& flow = engine.flow();
    const SideState side = sideState(engine);
    SideState sideWithoutEntries = side;
    sideWithoutEntries.entries = openSide_.entries;
    tableAt(engine, position, open_.left);
    open_.exit = exit;
    open_.storeClock = engine.store().cells().ChangeClock();
    open_.wholeTable = side.entries != openSide_.entries || open_.readings.wholeQuestionTable;
    open_.readsCount = open_.readings.wholeQuestionTable;
    // Each slot once, for the test of whether any changed.
    open_.readings.SortSlots();
    const int added = flow.OverviewCount - openOverviewCount_;
    if (added == 1) {
        open_.addedOverview = true;
        open_.overviewAdded = flow.OverviewList[static_cast<std::size_t>(openOverviewCount_)];
    }
    open_.kept = open_.left == openFound_ && sideWithoutEntries == openSide_ && !open_.readings.opaque &&
                 (added == 0 || added == 1);
    compareEntries(engine, position, position + 1);
    if (steps_.size() <= static_cast<std::size_t>(position)) steps_.resize(static_cast<std::size_t>(position) + 1);
    std::swap(steps_[static_cast<std::size_t>(position)], open_);
    // A run holding this step no longer stands for what is kept here.
    std::erase_if(runs_, [position](const Run& run) { return run.from <= position && position < run.to; });
}

bool SettledSteps::stepHolds(Engine& engine, int position, const Step& step) {
    if (engine.store().cells().ChangedSince(step.readings, step.storeClock)) return false;
    const QuestionFlow& flow = engine.flow();
    const std::size_t k = static_cast<std::size_t>(position - 1);
    // The table at the position as the step left it: entry, extras and the next extras.
    if ((k + 1) * EntryWidth > flow.QuestionEntries.size() ||
        std::memcmp(step.left.data(), flow.QuestionEntries.data() + k * EntryWidth, EntryWidth) != 0)
        return false;
    const std::size_t extrasLength = step.left.size() - EntryWidth;
    if (k * ExtrasWidth + extrasLength > flow.QuestionExtras.size()) return false;
    const char* keptExtras = step.left.data() + EntryWidth;
    const char* liveExtras = flow.QuestionExtras.data() + k * ExtrasWidth;
    // The extras at the position and after it, as nearly every step keeps them: a compare of
    // a known length.
    if (extrasLength == 2 * ExtrasWidth ? std::memcmp(keptExtras, liveExtras, 2 * ExtrasWidth) != 0
                                        : std::memcmp(keptExtras, liveExtras, extrasLength) != 0)
        return false;
    if (step.wholeTable && lastChange_ > step.tick) return false;
    // The walk takes steps in order, so the latest change before the position is mostly known.
    const auto before = static_cast<std::size_t>(position - 1);
    const std::uint64_t restBefore = position > 1 && position - 1 <= restValidTo_ && before < restPrefix_.size()
                                         ? restPrefix_[before]
                                         : restChangedUpTo(position - 1);
    if (restBefore > step.tick) return false;
    for (int back = 1; back <= StatusLettersRead && position - back >= 1; ++back)
        if (statusChanged_[static_cast<std::size_t>(position - back)] > step.tick) return false;
    return true;
}

bool SettledSteps::FreshAt(Engine& engine, int position) const {
    const std::string& entries = engine.flow().QuestionEntries;
    const std::size_t at = static_cast<std::size_t>(position - 1) * EntryWidth;
    if (position < 1 || at + EntryWidth > entries.size()) return true;
    return std::all_of(entries.begin() + static_cast<std::ptrdiff_t>(at),
                       entries.begin() + static_cast<std::ptrdiff_t>(at + EntryWidth),
                       [](char c) { return c == '\0'; });
}

bool SettledSteps::runHolds(Engine& engine, const Run& run, const WalkState& state) {
    const QuestionFlow& flow = engine.flow();
    if (!run.arrival.StartsAs(state) || run.arrival.questionCount != state.questionCount ||
        run.warningShown != flow.NearCapacityWarningShown)
        return false;
    if (engine.store().cells().ChangedSince(run.readings, run.storeClock)) return false;
    if (run.wholeTable && lastChange_ > run.tick) return false;
    // Each step read the table before it and left its own entry and extras as it found them:
    // no entry up to the run's end, nor the extras after it, changed since it was taken.
    if (restChangedUpTo(run.to + 1) > run.tick) return false;
    if (lastStatusChange_ <= run.tick) return true;
    const int last = std::min(run.to, static_cast<int>(statusChanged_.size()) - 1);
    for (int k = std::max(run.from - StatusLettersRead, 1); k <= last; ++k)
        if (statusChanged_[static_cast<std::size_t>(k)] > run.tick) return false;
    return true;
}

void SettledSteps::keepRun(Engine& engine, int from, int to, const WalkState& arrival, int countOut) {
    std::erase_if(runs_, [from](const Run& run) { return run.from == from; });
    if (runs_.size() >= RunsKept) runs_.erase(runs_.begin());
    Run& run = runs_.emplace_back();
    run.from = from;
    run.to = to;
    run.arrival = arrival;
    run.countOut = countOut;
    run.warningShown = engine.flow().NearCapacityWarningShown;
    run.storeClock = engine.store().cells().ChangeClock();
    run.tick = tick_;
    std::vector<int>& slots = run.readings.slotsSeen;
    for (int k = from; k < to; ++k) {
        const Step& step = steps_[static_cast<std::size_t>(k)];
        slots.insert(slots.end(), step.readings.slotsSeen.begin(), step.readings.slotsSeen.end());
        run.readings.names = run.readings.names || step.readings.names;
        run.readings.crossReference = run.readings.crossReference || step.readings.crossReference;
        run.wholeTable = run.wholeTable || step.wholeTable;
        if (step.addedOverview) run.overview.emplace_back(step.arrival.overviewCount, step.overviewAdded);
    }
    run.readings.SortSlots();
}

int SettledSteps::TakeKeptSteps(Engine& engine, int position, int stopAt, WalkState& state) {
    if (!active_ || !engine.page().PendingAnswerEdit.empty() || FreshAt(engine, position)) return position;
    QuestionFlow& flow = engine.flow();
    const int last = std::min(stopAt, static_cast<int>(steps_.size()));
    int reached = position;
    int count = state.questionCount;
    // The walk's state is the last step taken's end, copied once the run is over.
    const Step* taken = nullptr;
    // The steps of a run that still holds are taken together; the steps after it one by one.
    int runEnd = 0;
    for (Run& run : runs_) {
        if (run.from != position || run.to > last || !runHolds(engine, run, state)) continue;
        // Nothing the run read has changed up to now: the next look at its readings need
        // only go back to here, over the few values changed since.
        run.storeClock = engine.store().cells().ChangeClock();
        for (const auto& [at, entry] : run.overview) flow.OverviewList[static_cast<std::size_t>(at)] = entry;
        if (!run.overview.empty()) flow.OverviewCount = run.overview.back().first + 1;
        count = run.countOut;
        reached = runEnd = run.to;
        taken = &steps_[static_cast<std::size_t>(run.to - 1)];
        ++RunsTaken;
        break;
    }
    while (reached < last) {
        const Step& step = steps_[static_cast<std::size_t>(reached)];
        if (!step.kept) break;
        const bool follows = taken != nullptr && step.chained && taken->walk == step.walk;
        if (!follows && !step.arrival.StartsAs(taken != nullptr ? taken->exit : state)) break;
        if (step.readsCount && step.arrival.questionCount != count) break;
        // The step's own start moves the question count on, the same way from any count that
        // neither warns nor stops the walk.
        const int next = CountAtStepStart(count, reached, flow.QuestionCapacity);
        if (CapacityActsAt(next, flow.QuestionCapacity, flow.NearCapacityWarningShown)) break;
        if (!stepHolds(engine, reached, step)) break;
        if (step.addedOverview) {
            const int at = step.arrival.overviewCount;
            if (at < 1 || at > QuestionFlow::OverviewSize) break;
            flow.OverviewList[static_cast<std::size_t>(at)] = step.overviewAdded;
            flow.OverviewCount = at + 1;
        }
        count = next;
        taken = &step;
        ++reached;
    }
    if (taken == nullptr) return position;
    // `state` is still the arrival at `position`.
    if (reached - position >= ShortestRun && reached != runEnd) keepRun(engine, position, reached, state, count);
    state = taken->exit;
    state.questionCount = count;
    stopWatching(engine);
    StepsTaken += static_cast<std::uint64_t>(reached - position);
    return reached;
}

}  // namespace torvaline
