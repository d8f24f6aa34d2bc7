// The steps of the last walks that came out as they went in, so that a walk after one answer
// walks again only what the answer can change. A step is the work of the walk from its first
// arrival at one position of the question table to its first arrival at the next: locating
// labels, entering the question asked there, choosing the label after it.
//
// A step is kept when it left the question table at its position as it found it, ran no
// condition script, blocked no save, showed nothing, set no lock point and read the store only
// through its cells. A later walk that arrives at a kept step's position in the state the
// step started from takes the step as done, without walking it, while all of this still
// holds: no store value or name the step read or wrote changed since; the table at its
// position is what the step left; no entry before it changed but for status letters more than
// four places back (the walk reads the status letters of the four entries before a position
// and no others); and, for a step that made a new entry (which looks through the whole table
// for the cell it found), no entry anywhere changed. The walk then goes on in the state the
// step ended in, with the overview entry it added.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "store/cells/answer_store.h"

namespace torvaline {

class Engine;

// What a step's work depends on besides the store and the question table, as the walk holds
// it when it arrives at a position.
struct WalkState {
    std::string label;
    std::int32_t countId = 0;
    int personView = 0;
    int questionCount = 0;
    std::string sectionText;
    int overviewCount = 0;
    std::uint64_t overviewHash = 0;
    // What the locator left for whoever reads it after the walk; a step sets these before it
    // reads them, so they take no part in where a step starts from.
    long locationNumber = 0;
    int gotoCount = 0;
    std::string presetList, presetParagraph;
    [[nodiscard]] bool StartsAs(const WalkState& other) const {
        return label == other.label && countId == other.countId && personView == other.personView &&
               overviewCount == other.overviewCount && overviewHash == other.overviewHash &&
               sectionText == other.sectionText;
    }
};

// The engine's settings that a walk step reads; a change of any forgets every kept step.
struct WalkSettings {
    std::string edition, product, companyType, accessLevel, userId;
    int language = 0, launchMode = 0, browserMode = 0, capacity = 0, instanceStep = 0, topLevelSize = 0;
    int bufferLimit = 0, memberOffset = 0, storeStep = 0, documentStep = 0;
    bool scriptsOff = false, buildingAll = false, wholePass = false, outstandingCount = false;
    bool infoStoreReads = false, multiLook = false, corporate = false;
    bool operator==(const WalkSettings&) const = default;
};

class SettledSteps {
public:
    // Off, every walk walks every step (tests hold the two ways to one table).
    bool Enabled = true;

    // Forgets every kept step (a product loaded).
    void Clear();

    // A walk call begins and ends: the table is compared with the copy last seen, and the
    // entries found changed are noted. False from CallBegins when this call may neither keep
    // nor take steps.
    [[nodiscard]] bool CallBegins(Engine& engine);
    void CallEnds(Engine& engine);
    // Notes the table entries changed since last seen (after the walk filled the table anew).
    void NoteTable(Engine& engine);

    // The walk arrives at `position` for the first time in `state`: the step before, when it
    // was watched, ends here; a new one is watched from here.
    void Arrive(Engine& engine, int position, const WalkState& state);
    // How far the kept steps from `position` (arrived at in `state`) carry the walk, stopping
    // at `stopAt`: the position reached (`position` when none is taken), with `state` the
    // walk's state there and the overview entries of the steps taken added.
    int TakeKeptSteps(Engine& engine, int position, int stopAt, WalkState& state);
    // Whether a step is being watched, and whether the table holds no entry at `position`
    // (a step there makes one, so it is neither watched nor taken).
    [[nodiscard]] bool Watching() const { return watched_ != 0; }
    [[nodiscard]] bool FreshAt(Engine& engine, int position) const;

    // Counters the walk's work moves on, so that a step knows what it did.
    std::uint64_t ConditionScriptRuns = 0;
    std::uint64_t SavingBlocks = 0;
    std::uint64_t NewEntries = 0;
    // The steps taken as done, all told, and the runs of them taken whole.
    std::uint64_t StepsTaken = 0;
    std::uint64_t RunsTaken = 0;

private:
    struct Step {
        bool kept = false;
        bool chained = false;    // arrived at in the state the step before ended in, in one walk
        std::uint64_t walk = 0;  // the walk call that watched it
        bool wholeTable = false;
        bool readsCount = false;  // looked through the table up to the question count
        WalkState arrival, exit;
        StoreReadings readings;
        std::uint64_t storeClock = 0;  // the store's change clock as the step ended
        std::uint64_t tick = 0;        // when the step began, on this room's own clock
        std::string left;              // entry and extras at the position, extras after it
        std::string overviewAdded;     // the overview entry the step added, if any
        bool addedOverview = false;
    };
    // What a step must leave as it found it besides the table.
    struct SideState {
        std::uint64_t scripts = 0, blocks = 0, entries = 0;
        int lockForward = 0, badData = 0, pickedPerson = 0;
        bool warningShown = false;
        bool operator==(const SideState&) const = default;
    };

    // A run of kept steps taken one after another in one call, from `from` to `to`: taken
    // again whole while the walk arrives at `from` as it did then and nothing that any of
    // its steps depends on changed since.
    struct Run {
        int from = 0, to = 0;
        WalkState arrival;
        int countOut = 0;  // the question count at its end
        bool warningShown = false;
        StoreReadings readings;  // every step's readings together
        std::uint64_t storeClock = 0;
        std::uint64_t tick = 0;  // this room's clock when the run was taken
        bool wholeTable = false;
        std::vector<std::pair<int, std::string>> overview;  // the entries the steps added, in order
    };
    // Runs shorter than this cost more to note than their steps cost to take one by one.
    static constexpr int ShortestRun = 32;
    static constexpr std::size_t RunsKept = 4;
    bool runHolds(Engine& engine, const Run& run, const WalkState& state);
    void keepRun(Engine& engine, int from, int to, const WalkState& arrival, int countOut);

    void endStep(Engine& engine, int position, const WalkState& exit);
    void stopWatching(Engine& engine);
    [[nodiscard]] bool stepHolds(Engine& engine, int position, const Step& step);
    // The entry and extras at the position and the extras after it, into `at`.
    void tableAt(Engine& engine, int position, std::string& at) const;
    SideState sideState(Engine& engine) const;
    static WalkSettings settingsOf(Engine& engine);
    // Notes a change of entry k (1-based) on the clock: of its status letter alone, or more.
    void noteChange(int k, bool statusOnly);
    void compareEntries(Engine& engine, int first, int last);
    std::uint64_t restChangedUpTo(int last);

    std::vector<Step> steps_;  // by position; element 0 unused
    std::vector<Run> runs_;
    WalkSettings settings_;
    std::uint64_t tick_ = 0;
    std::uint64_t walk_ = 0;
    // The table as last seen, and per entry when its status letter and the rest last changed.
    std::string entries_, extras_;
    std::vector<std::uint64_t> statusChanged_, restChanged_;
    std::uint64_t lastChange_ = 0;
    // The latest change of any entry's status letter.
    std::uint64_t lastStatusChange_ = 0;
    // The latest change of the rest of entries 1..k, kept for k up to restValidTo_.
    std::vector<std::uint64_t> restPrefix_;
    int restValidTo_ = 0;
    // The step watched: its position (0 none), what it began with.
    int watched_ = 0;
    Step open_;
    std::string openFound_;
    SideState openSide_;
    int openOverviewCount_ = 0;
    bool active_ = false;
};

}  // namespace torvaline
