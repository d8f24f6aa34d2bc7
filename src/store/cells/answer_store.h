// The answer store: every answer of the open interview, held as a names text of 10-character
// cells and one value per cell, behind the one entry AccessStore.
//
// A cell is an 8-character variable code padded with blanks and a 2-character base-256
// instance number (two blanks: no instance); a free cell is 10 NUL characters. Cell k is
// characters 10k-9 to 10k of the names text and owns value k. The interview file stores the
// names text byte for byte, so positions, NUL bytes and 8-bit characters are kept exactly.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/text/text_hash.h"

namespace torvaline {

class BeneficiaryLists;

// What a reader of the store depended on while the store watched it: the slots whose values
// it read or wrote, whether it looked at the names text, and whether it made a call whose
// value comes from elsewhere than the cells (a computed name, a search, a file).
struct StoreReadings {
    std::vector<int> slotsSeen;
    bool names = false;
    bool opaque = false;
    // A read whose cell is off the route looked for the question owning the cell through the
    // whole question table.
    bool wholeQuestionTable = false;
    // A value came from the knowledge base's cross-reference settings.
    bool crossReference = false;
    // The slots are in rising order, each once (SortSlots), so one can be looked up.
    bool slotsSorted = false;
    void Clear() {
        slotsSeen.clear();
        names = false;
        opaque = false;
        wholeQuestionTable = false;
        crossReference = false;
        slotsSorted = false;
    }
    // Puts the slots in rising order, each once, once the reading is over.
    void SortSlots() {
        std::sort(slotsSeen.begin(), slotsSeen.end());
        slotsSeen.erase(std::unique(slotsSeen.begin(), slotsSeen.end()), slotsSeen.end());
        slotsSorted = true;
    }
};
class ComputedNames;
class Engine;
class GiftRecords;
class SessionValues;
class StoreGroups;

// The names text and the values. This class is the one owner of the names text: every change
// to it (a new name, a freed cell, a renamed code, a changed instance, a whole text loaded)
// goes through it, so the index it keeps beside the text always agrees with the text. The
// index finds a whole 10-character name or an 8-character code at a cell start without a
// scan, with exactly the result of the cell scan: the first cell at or after the start
// position whose characters begin with the key.
class StoreCells {
public:
    static constexpr int CellWidth = 10;
    // The last cells of the store hold no names: their values are the interview file's
    // housekeeping values.
    static constexpr int HousekeepingSlots = 10;

    explicit StoreCells(int storeSize = 1000);

    int StoreSize() const { return storeSize_; }
    const std::string& StoreNames() const {
        noteNamesRead();
        return names_;
    }
    // Changes with every change to the names text, and is never the same for two texts of two
    // stores: a position found by Find holds while it stays the same.
    std::uint64_t NamesVersion() const {
        noteNamesRead();
        return namesVersion_;
    }

    // Every change to a value or to the names text moves the change clock on; a value that
    // is written again unchanged leaves it. The clock is shared by every store of the
    // process, so that a reading stands for one state of one store's names and values.
    std::uint64_t ChangeClock() const { return changeClock_; }
    // While `readings` is set, every value read or written and every look at the names text
    // is noted in it (null: nothing is noted).
    void WatchReadings(StoreReadings* readings) { readings_ = readings; }
    StoreReadings* WatchedReadings() const { return readings_; }
    // Whether a value, the names text or the cross-reference settings that the readings
    // depended on changed after the change clock stood at `clock`.
    [[nodiscard]] bool ChangedSince(const StoreReadings& readings, std::uint64_t clock) const;
    // The cross-reference settings, which a read of a name no cell holds may give, changed;
    // a read of them is noted while readings are watched.
    void CrossReferenceChanged();
    void NoteCrossReferenceRead() const {
        if (readings_) readings_->crossReference = true;
    }

    // Makes the store `storeSize` cells, every cell free and every value empty.
    void Reset(int storeSize);
    // Frees every cell and empties every value, keeping the size.
    void FreeAll();
    // Takes a whole names text (an interview file's): the store becomes as many cells as
    // the text fills, a part cell at the end filled with NUL characters. Values are kept
    // slot by slot; new slots are empty.
    void ReplaceNames(std::string names);

    // Position (1-based) of the first cell starting at or after `start` whose characters
    // begin with `key`, or 0. A key longer than a cell runs on into the next cells, as a
    // search of the text would.
    int Find(std::string_view key, int start = 1) const;
    // The same by scanning the names text, for comparison with the index.
    int ScanFind(std::string_view key, int start = 1) const;
    // Slot of the first free cell that a new name may take, or 0 when there is none.
    int FirstFreeSlot() const;
    // How many of the last cells new names keep out of: the housekeeping slots, or more
    // where a file keeps more housekeeping values there (the web service's session file).
    void SetReservedSlots(int count) { reservedSlots_ = count; }
    int ReservedSlots() const { return reservedSlots_; }

    // Cell `slot` (10 characters), or "" for a slot outside the store.
    std::string Cell(int slot) const;
    [[nodiscard]] bool IsFree(int slot) const;
    // Writes a whole cell (`name` padded with blanks or cut to 10).
    void SetCell(int slot, std::string_view name);
    // Writes the 8 code characters (padded with blanks or cut) and keeps the instance.
    void SetCode(int slot, std::string_view code);
    // Writes the 2 instance characters (padded with blanks or cut) and keeps the code.
    void SetInstanceCode(int slot, std::string_view instance);
    // The cell becomes free and its value empty.
    void FreeCell(int slot);
    // Instance number of a cell: its base-256 code, 0 for two blanks.
    int Instance(int slot) const;

    // The value of a slot ("" outside 1 to StoreSize; writes outside are ignored).
    const std::string& Value(int slot) const;
    // Whether the value of a slot has nothing for the shaping to tidy (ValueTextKeeps),
    // found as the value was written; false outside the store.
    [[nodiscard]] bool ValueIsTidy(int slot) const {
        return slot >= 1 && slot <= storeSize_ && tidy_[static_cast<std::size_t>(slot)] != 0;
    }
    void SetValue(int slot, std::string&& value);
    void SetValue(int slot, const std::string& value);

    // Slot of the cell starting at a position, and the position a slot's cell starts at.
    static int SlotOfPosition(int position) { return (position - 1) / CellWidth + 1; }
    static int PositionOfSlot(int slot) { return (slot - 1) * CellWidth + 1; }

private:
    using SlotList = std::vector<int>;  // slots in rising order
    using Index = std::unordered_map<std::string, SlotList, TextKeyHash, std::equal_to<>>;

    void rebuildIndex();
    void indexCell(int slot);
    void unindexCell(int slot);
    void writeCell(int slot, std::string_view cell);
    static int firstAtOrAfter(const SlotList& slots, int slot);

    void namesChanged();
    void valueChanged(int slot);
    void noteNamesRead() const {
        if (readings_) readings_->names = true;
    }
    void noteSlot(int slot) const {
        if (readings_) {
            readings_->slotsSeen.push_back(slot);
            readings_->slotsSorted = false;
        }
    }

    int storeSize_ = 0;
    std::uint64_t namesVersion_ = 0;
    int reservedSlots_ = HousekeepingSlots;
    std::string names_;
    std::vector<std::string> values_;  // slots 0 to StoreSize; slot 0 unused
    std::vector<std::uint8_t> tidy_;   // per slot, ValueTextKeeps of its value
    std::uint64_t changeClock_ = 0;
    std::uint64_t namesChangedAt_ = 0;  // the clock of the last change to the names text
    std::uint64_t wholeChangedAt_ = 0;  // ... and of the last time it was made anew
    std::uint64_t crossReferenceChangedAt_ = 0;
    std::vector<std::uint64_t> changedAt_;  // per slot, the clock of its value's last change
    // The latest value changes (clock, slot), the oldest overwritten first, and the clock of
    // the latest change no longer held: a reading taken after it is tested against these
    // few changes alone.
    static constexpr std::size_t RecentChangesKept = 16;
    std::array<std::pair<std::uint64_t, int>, RecentChangesKept> recentChanges_{};
    std::size_t nextRecentChange_ = 0;
    std::uint64_t recentChangesFrom_ = 0;
    StoreReadings* readings_ = nullptr;
    Index byName_;  // whole 10-character cells
    Index byCode_;  // the 8 code characters
};

// What one access of the store gives back: the value read (or the slot code written), and
// whether a write found room. A full store or session table loses the value and tells the
// user; what the failure means for a running script is the caller's to report.
struct [[nodiscard]] StoreAccess {
    std::string value;
    bool fitted = true;
};

class AnswerStore {
public:
    explicit AnswerStore(Engine& engine);
    ~AnswerStore();
    AnswerStore(const AnswerStore&) = delete;
    AnswerStore& operator=(const AnswerStore&) = delete;

    // (name, op, option): op "LOOK" reads the value of `name`; the reserved op words read by
    // slot, place or search; any other op text is written as the value and the result is
    // the 3-character slot code ("" when the store is full). All three may be rewritten:
    // the name is left in its 10-character form.
    StoreAccess Access(std::string& name, std::string& op, std::string& option);
    // Access for callers that take the value alone: a write that found no room fails the
    // running script, as the script's own write would.
    std::string AccessStore(std::string& name, std::string& op, std::string& option);
    // A value lost for want of room during the current access (the user has been told);
    // the access that made the write says so.
    void NoteValueLost() {
        if (callDepth_ > 0) valueLost_ = true;
    }

    // AccessStore for callers holding fixed texts.
    std::string Look(std::string name, std::string option = {});
    std::string Write(std::string name, std::string value);

    StoreCells& cells() { return cells_; }
    const StoreCells& cells() const { return cells_; }
    SessionValues& sessionValues() { return *sessionValues_; }
    ComputedNames& computedNames() { return *computedNames_; }
    // The child list, the instance grid of the document build and the group deletion.
    StoreGroups& groups() { return *groups_; }
    // The gift places and their record values.
    GiftRecords& gifts() { return *gifts_; }
    // The beneficiary tables and their counters, kept until the next build.
    BeneficiaryLists& beneficiaries() { return *beneficiaries_; }

    // Sets the number of cells (1000, or 2000 in edition a3 with product "ep"); the store
    // starts empty.
    void SetStoreSize(int storeSize);

    // The state of the last call, read by callers right after their own call.
    int SearchStart = 1;          // where name searches begin; moved only in MultiLookMode
    int LastFoundPosition = 0;    // cell last found or written, 0 when none
    int LastInstance = 0;         // instance of the cell found in MultiLookMode or written
    int LastCellPosition = 0;     // cell the last plain read or write found or wrote
    int RouteSuppressed = 0;      // -1 when the last read was emptied by the route filter
    bool MultiLookMode = false;   // repeated reads of one name walk its cells
    int PersonView = 0;           // 2 while the second client of a mirror pair is served
    bool InfoStoreReads = false;  // plain reads go to the info store
    // Names that the resolvers cannot take pass them by, and names that no step before the
    // cells can take go straight to their cell; off, every call takes the whole order (the
    // tests hold the two to one answer).
    bool PlainNameRoad = true;

    // The names of the stencil tables (the answers of another interview file).
    std::string StencilNames;
    // Records of 10 characters (a code with "." for its trailing blanks, CR, LF) read from
    // the data folder's "qnames.dat" and "qaddrs.dat" by "INIT".
    std::string ReferredNames;
    std::string ExcludedAddressNames;
    // The folder of the interview file last loaded, ending in a backslash; "" when none.
    std::string InterviewFolder;
    // The member offset kept for the current member of a repeating group; a count condition
    // adds it to the members it counts.
    int CountMemberOffset = 0;

private:
    Engine& engine_;
    StoreCells cells_;
    std::unique_ptr<SessionValues> sessionValues_;
    std::unique_ptr<ComputedNames> computedNames_;
    std::unique_ptr<StoreGroups> groups_;
    std::unique_ptr<GiftRecords> gifts_;
    std::unique_ptr<BeneficiaryLists> beneficiaries_;
    int callDepth_ = 0;
    bool valueLost_ = false;
    std::string accessTrapped(std::string& name, std::string& op, std::string& option);
};

}  // namespace torvaline
