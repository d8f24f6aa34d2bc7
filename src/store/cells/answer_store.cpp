// The store's cells: the names text with its index of codes, the values beside it, free
// slots, finds and scans, and the change counters and clock that date every edit.
#include "store/cells/answer_store.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "foundation/text/number_codes.h"
#include "store/answers/gift_records.h"
#include "store/cells/session_values.h"
#include "store/cells/value_shaping.h"
#include "store/computed/computed_names.h"
#include "store/parties/beneficiary_lists.h"
#include "store/parties/group_names.h"

namespace torvaline {

namespace {

// Splits a cell in two: its first 8 characters are the key of byCode_, and the CellWidth -
// codeWidth = 2 left over hold the instance.
constexpr int codeWidth = 8;
const std::string freeCell(StoreCells::CellWidth, '\0');
// Value hands out a reference, so a slot outside the store needs a text that outlives the call.
const std::string emptyValue;

// Cuts or pads to exactly `width`: "PDW3" at width 8 gains four blanks. writeCell counts on this
// length.
std::string fitted(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

}  // namespace

StoreCells::StoreCells(int storeSize) { Reset(storeSize); }

namespace {

// One counter for every store of the process, so that no two texts share a version.
std::atomic<std::uint64_t> namesVersions{0};
// One clock for every store of the process, so that no two states of any stores share a
// reading: a store moved in from elsewhere never reads as another one left unchanged.
std::atomic<std::uint64_t> changeClocks{0};

// fetch_add gives the count before the addition, so the first tick is 1 and 0 is left to mean "not
// changed yet" in changedAt_. Relaxed order is enough, since the ticks need only be distinct and
// rising.
std::uint64_t nextTick() { return changeClocks.fetch_add(1, std::memory_order_relaxed) + 1; }

}  // namespace

// The version counts names changes alone, so a value edit moves the clock but leaves positions
// found earlier valid.
void StoreCells::namesChanged() {
    namesVersion_ = namesVersions.fetch_add(1, std::memory_order_relaxed) + 1;
    namesChangedAt_ = changeClock_ = nextTick();
}

void StoreCells::CrossReferenceChanged() { crossReferenceChangedAt_ = changeClock_ = nextTick(); }

// Call it once the new value is in place, since the tidy flag is worked out from values_.
void StoreCells::valueChanged(int slot) {
    const auto at = static_cast<std::size_t>(slot);
    changedAt_[at] = changeClock_ = nextTick();
    tidy_[at] = ValueTextKeeps(values_[at]) ? 1 : 0;
    // The entry about to be overwritten passes its tick to recentChangesFrom_, so every value
    // change later than that tick is still held. With 16 kept, the 17th change overwrites the
    // first and recentChangesFrom_ becomes the first one's tick.
    auto& oldest = recentChanges_[nextRecentChange_];
    recentChangesFrom_ = std::max(recentChangesFrom_, oldest.first);
    oldest = {changeClock_, slot};
    nextRecentChange_ = (nextRecentChange_ + 1) % RecentChangesKept;
}

// Goes from the cheapest test to the dearest. The opaque and wholeQuestionTable marks of the
// readings play no part in the answer.
bool StoreCells::ChangedSince(const StoreReadings& readings, std::uint64_t clock) const {
    if (changeClock_ == clock) return false;
    // A store made anew or given a whole new names text outdates every earlier reading, whatever
    // it looked at.
    if (wholeChangedAt_ > clock) return true;
    if (namesChangedAt_ > clock && readings.names) return true;
    if (crossReferenceChangedAt_ > clock && readings.crossReference) return true;
    // Every value changed since is among the recent changes: each is looked up in the slots.
    if (readings.slotsSorted && recentChangesFrom_ <= clock) {
        const std::vector<int>& slots = readings.slotsSeen;
        // Entries not yet filled carry tick 0, which is never above `clock`, so they drop out by
        // themselves.
        return std::any_of(recentChanges_.begin(), recentChanges_.end(), [&](const auto& change) {
            return change.first > clock && std::binary_search(slots.begin(), slots.end(), change.second);
        });
    }
    // Reached when the slots are unsorted or a change after `clock` may have been overwritten;
    // then each slot seen is checked against its own last tick.
    for (const int slot : readings.slotsSeen)
        if (slot >= 1 && slot <= storeSize_ && changedAt_[static_cast<std::size_t>(slot)] > clock) return true;
    return false;
}

// The recent changes may stay as they are: a reading from before gets its answer from
// wholeChangedAt_, and for a later one their ticks are too old to count.
void StoreCells::Reset(int storeSize) {
    storeSize_ = std::max(storeSize, 0);
    names_.assign(static_cast<std::size_t>(storeSize_) * CellWidth, '\0');
    values_.assign(static_cast<std::size_t>(storeSize_) + 1, std::string{});
    tidy_.assign(static_cast<std::size_t>(storeSize_) + 1, 1);
    changedAt_.assign(static_cast<std::size_t>(storeSize_) + 1, 0);
    namesChanged();
    // Must follow namesChanged, whose fresh tick it takes over.
    wholeChangedAt_ = changeClock_;
    rebuildIndex();
}

void StoreCells::FreeAll() { Reset(storeSize_); }

// A shorter text drops the values past its last cell; the fills of 1 and 0 below reach only slots
// that are new.
void StoreCells::ReplaceNames(std::string names) {
    // Rounds up to whole cells: 25 characters give 34 / 10 = 3 cells, and the text is then filled
    // out to 30.
    const std::size_t cells = (names.size() + CellWidth - 1) / CellWidth;
    names.resize(cells * CellWidth, '\0');
    names_ = std::move(names);
    storeSize_ = static_cast<int>(cells);
    values_.resize(cells + 1);
    tidy_.resize(cells + 1, 1);
    changedAt_.resize(cells + 1, 0);
    namesChanged();
    wholeChangedAt_ = changeClock_;
    rebuildIndex();
}

void StoreCells::rebuildIndex() {
    byName_.clear();
    byCode_.clear();
    byName_.reserve(static_cast<std::size_t>(storeSize_));
    byCode_.reserve(static_cast<std::size_t>(storeSize_));
    // Slots come in rising order, so each goes at the end of its lists. Cells alike come in
    // runs (a new store's are all free), so a cell like the one before goes to the same lists.
    SlotList* names = nullptr;
    SlotList* codes = nullptr;
    // Starts empty, which no 10-character cell equals, so the first slot always looks up its
    // lists.
    std::string_view last;
    for (int slot = 1; slot <= storeSize_; ++slot) {
        const std::string_view cell(names_.data() + (slot - 1) * CellWidth, CellWidth);
        if (cell != last) {
            // The pointer stays good while later keys are added, because an unordered_map does not
            // move its elements when it grows.
            names = &byName_[std::string(cell)];
            // Neighbours that differ only in their instance share a code, so the code list is kept
            // while the name list changes.
            codes = last.substr(0, codeWidth) == cell.substr(0, codeWidth) && codes
                        ? codes
                        : &byCode_[std::string(cell.substr(0, codeWidth))];
            last = cell;
        }
        names->push_back(slot);
        codes->push_back(slot);
    }
}

// A changed cell is put back in its place, so each list stays sorted.
void StoreCells::indexCell(int slot) {
    assert(slot >= 1 && slot <= storeSize_);
    const std::string_view cell(names_.data() + (slot - 1) * CellWidth, CellWidth);
    for (auto [index, key] : {std::pair{&byName_, cell}, std::pair{&byCode_, cell.substr(0, codeWidth)}}) {
        // Makes the list when the key is new. The slot cannot be in it twice, since writeCell
        // takes the slot out before the text changes.
        SlotList& slots = (*index)[std::string(key)];
        slots.insert(std::lower_bound(slots.begin(), slots.end(), slot), slot);
    }
}

// Must run while the names text still holds the old cell, whose characters are the keys to look
// under.
void StoreCells::unindexCell(int slot) {
    assert(slot >= 1 && slot <= storeSize_);
    const std::string_view cell(names_.data() + (slot - 1) * CellWidth, CellWidth);
    for (auto [index, key] : {std::pair{&byName_, cell}, std::pair{&byCode_, cell.substr(0, codeWidth)}}) {
        const auto found = index->find(key);
        if (found == index->end()) continue;
        SlotList& slots = found->second;
        const auto at = std::lower_bound(slots.begin(), slots.end(), slot);
        if (at != slots.end() && *at == slot) slots.erase(at);
        // No empty list is left behind, so FirstFreeSlot can take the front of a list it finds.
        if (slots.empty()) index->erase(found);
    }
}

// The order matters: out of the index under the old text, then the new text, then into the index
// under it. Writing the same cell again still moves the version on, unlike writing the same value.
void StoreCells::writeCell(int slot, std::string_view cell) {
    if (slot < 1 || slot > storeSize_) return;
    unindexCell(slot);
    // A shorter cell would shift every later cell and its value out of step.
    assert(cell.size() >= static_cast<std::size_t>(CellWidth));
    names_.replace(static_cast<std::size_t>(slot - 1) * CellWidth, CellWidth, cell.substr(0, CellWidth));
    assert(names_.size() == static_cast<std::size_t>(storeSize_) * CellWidth);
    namesChanged();
    indexCell(slot);
}

// 0 can mean "none" because slots are counted from 1.
int StoreCells::firstAtOrAfter(const SlotList& slots, int slot) {
    const auto at = std::lower_bound(slots.begin(), slots.end(), slot);
    return at == slots.end() ? 0 : *at;
}

// Only keys of exactly 10 or 8 characters have an index; a key of another length is left to the
// scan.
int StoreCells::Find(std::string_view key, int start) const {
    noteNamesRead();
    const Index* index = key.size() == CellWidth ? &byName_ : key.size() == codeWidth ? &byCode_ : nullptr;
    if (!index) return ScanFind(key, start);
    const auto found = index->find(key);
    if (found == index->end()) return 0;
    // The first cell starting at or after `start`.
    const int firstSlot = start <= 1 ? 1 : (start + CellWidth - 2) / CellWidth + 1;
    // For start 11 firstSlot is 19 / 10 + 1 = 2, whose cell begins at 11; for start 12 it is 20 /
    // 10 + 1 = 3, beginning at 21.
    const int slot = firstAtOrAfter(found->second, firstSlot);
    return slot == 0 ? 0 : PositionOfSlot(slot);
}

int StoreCells::ScanFind(std::string_view key, int start) const {
    noteNamesRead();
    // A match that does not begin at a cell start is passed over, and the search resumes one
    // character on so that no overlapping match is missed.
    for (std::size_t at = names_.find(key, static_cast<std::size_t>(std::max(start, 1) - 1)); at != std::string::npos;
         at = names_.find(key, at + 1))
        if (at % CellWidth == 0) return static_cast<int>(at) + 1;
    return 0;
}

int StoreCells::FirstFreeSlot() const {
    noteNamesRead();
    const auto found = byName_.find(freeCell);
    if (found == byName_.end()) return 0;
    const int slot = found->second.front();
    // The front is the lowest free slot, so if it lies among the reserved cells there is no other
    // to give. With 1000 cells and 10 reserved, slot 990 is the last one offered.
    return slot <= storeSize_ - reservedSlots_ ? slot : 0;
}

std::string StoreCells::Cell(int slot) const {
    noteNamesRead();
    if (slot < 1 || slot > storeSize_) return {};
    return names_.substr(static_cast<std::size_t>(slot - 1) * CellWidth, CellWidth);
}

// A slot outside the store is not free: its cell reads as "", which differs from 10 NULs.
bool StoreCells::IsFree(int slot) const { return Cell(slot) == freeCell; }

void StoreCells::SetCell(int slot, std::string_view name) { writeCell(slot, fitted(name, CellWidth)); }

void StoreCells::SetCode(int slot, std::string_view code) {
    // Checked before writeCell checks again, because substr(8) of the "" that Cell gives for an
    // outside slot would throw.
    if (slot < 1 || slot > storeSize_) return;
    writeCell(slot, fitted(code, codeWidth) + Cell(slot).substr(codeWidth));
}

void StoreCells::SetInstanceCode(int slot, std::string_view instance) {
    if (slot < 1 || slot > storeSize_) return;
    writeCell(slot, Cell(slot).substr(0, codeWidth) + fitted(instance, CellWidth - codeWidth));
}

void StoreCells::FreeCell(int slot) {
    if (slot < 1 || slot > storeSize_) return;
    writeCell(slot, freeCell);
    // The value counts as touched even when it was empty already, but only a value really emptied
    // gets a tick.
    noteSlot(slot);
    std::string& value = values_[static_cast<std::size_t>(slot)];
    if (value.empty()) return;
    value.clear();
    valueChanged(slot);
}

int StoreCells::Instance(int slot) const {
    noteNamesRead();
    if (slot < 1 || slot > storeSize_) return 0;
    const char* const instance = names_.data() + static_cast<std::size_t>(slot - 1) * CellWidth + codeWidth;
    // Without this test two blanks would read as 32 * 256 + 32 = 8224.
    if (instance[0] == ' ' && instance[1] == ' ') return 0;
    // The casts keep bytes above 127 from turning negative where char is signed. Bytes 1 and 44
    // give 300.
    return static_cast<unsigned char>(instance[0]) * 256 + static_cast<unsigned char>(instance[1]);
}

// The reference points into the store: a later write to the slot shows through it, and resizing
// the store may end it.
const std::string& StoreCells::Value(int slot) const {
    if (slot < 1 || slot > storeSize_) return emptyValue;
    // One value a cell, and slot 0 unused: the values follow the names text.
    assert(values_.size() == static_cast<std::size_t>(storeSize_) + 1);
    noteSlot(slot);
    return values_[static_cast<std::size_t>(slot)];
}

void StoreCells::SetValue(int slot, std::string&& value) {
    if (slot < 1 || slot > storeSize_) return;
    noteSlot(slot);
    std::string& kept = values_[static_cast<std::size_t>(slot)];
    // An equal value returns before the move, so the clock stands still and the caller's text is
    // left as it was.
    if (kept == value) return;
    kept = std::move(value);
    valueChanged(slot);
}

void StoreCells::SetValue(int slot, const std::string& value) {
    if (slot < 1 || slot > storeSize_) return;
    noteSlot(slot);
    std::string& kept = values_[static_cast<std::size_t>(slot)];
    if (kept == value) return;
    kept = value;  // into the cell's own buffer
    valueChanged(slot);
}

// cells_ is not listed, so it starts at its default of 1000 cells until SetStoreSize.
AnswerStore::AnswerStore(Engine& engine)
    : engine_(engine),
      sessionValues_(std::make_unique<SessionValues>(engine)),
      computedNames_(std::make_unique<ComputedNames>(engine)),
      groups_(std::make_unique<StoreGroups>(engine)),
      gifts_(std::make_unique<GiftRecords>(engine)),
      beneficiaries_(std::make_unique<BeneficiaryLists>(engine)) {}

// Defined here because the header only declares the classes the unique_ptrs own, and deleting them
// needs the full types.
AnswerStore::~AnswerStore() = default;

void AnswerStore::SetStoreSize(int storeSize) { cells_.Reset(storeSize); }

// AccessStore may rewrite all three texts, so it is given copies and the caller's own stay
// unchanged.
std::string AnswerStore::Look(std::string name, std::string option) {
    std::string op = "LOOK";
    return AccessStore(name, op, option);
}

// The value travels as the op, so it must not be one of the reserved op words, which would be
// carried out instead of stored.
std::string AnswerStore::Write(std::string name, std::string value) {
    std::string option;
    return AccessStore(name, value, option);
}

}  // namespace torvaline
