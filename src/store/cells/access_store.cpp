// AccessStore: the one entry of the answer store. A call tries its steps in a fixed order and
// the first that applies decides the result: the name's own prefixes, the computed-name
// resolvers, the slot operations and reserved names, the searches, and last the plain read
// or write of a cell. Every read that does not return earlier is shaped and then passes
// the route filter.
#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/question_defaults.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "script/control/info_store.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/cells/instances.h"
#include "store/cells/person_codes.h"
#include "store/cells/reserved_names.h"
#include "store/cells/store_searches.h"
#include "store/cells/store_support.h"
#include "store/cells/value_shaping.h"
#include "store/computed/computed_names.h"
#include "store/computed/upkeep_names.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// Editions whose store keys are mapped.
constexpr CodeList mappedKeyEditions = "a3";

// Editions in which product "e5" still reads through the route filter.
constexpr CodeList routedE5Editions = "c5 b5 a8 c4 b4 b7";
constexpr std::array<std::string_view, 3> saidOps = {"SAID", "RSAID", "GSAID"};
// The names the order compares itself (not through a table), each as the start of the names
// it can take in any case: a name beginning with one of them takes the whole order.
constexpr std::array<std::string_view, 18> ownNames = {
    "OVERRIDEINFO", "CHANGE_NAME", "STOREINFO",   "KILLDATA",     "BLINVNO", "CHANGETEXT",
    "TRUSTCHK",     "1STINSECT",   "INDEX1",      "LIFE",         "SAVE",    "LOAD",
    "STENCIL",      "CDICHANGE",   "MULTILOOKON", "MULTILOOKOFF", "INIT",    "CHARITYS"};
// The ops the order handles before a plain read or write (the resolvers' own ops aside).
constexpr std::array<std::string_view, 13> ownOps = {"POS",   "STORENAM2", "STORENAME", "STORENAME2", "PLACE",
                                                     "SAID",  "RSAID",     "GSAID",     "EVER",       "ECONT",
                                                     "NEVER", "NOTEVER",   "NOTNEVER"};
// An op is compared with the list only when it begins with a capital, as every one does.
static_assert(std::ranges::all_of(ownOps, [](std::string_view op) { return op.front() >= 'A' && op.front() <= 'Z'; }));
// Nested reads (prefixes, resolvers) call AccessStore again; a name that keeps asking for
// itself ends here with the empty text.
constexpr int deepestCall = 64;

// What the order can do with a name, found from its text alone and so kept per name: whether
// the resolvers can recognise it (no table-cell dot, no resolver mark, no row of theirs), and
// whether any step before the cells can take it (none of the order's marks, no reserved
// name - also as the padded name and the second client's spelling meet the later rows - and
// none of the order's own names). The op and the state are asked at each call.
class NameRoads {
public:
    enum class Road : std::uint8_t { Unknown, Plain, WhenRowsIdle, Other };
    struct Roads {
        Road cells = Road::Unknown;  // Plain: straight to the cell; WhenRowsIdle: unless a row that
                                     // every name reaches can act now
        bool pastResolvers = false;  // the resolvers can only clear their last result
    };

    // The name's characters as two words, zeros past its end.
    struct Key {
        std::uint64_t words[2] = {0, 0};
        bool operator==(const Key&) const = default;
        std::size_t hash(std::size_t length) const {
            return static_cast<std::size_t>(
                ((words[0] * 0x9E3779B97F4A7C15ull) ^ (words[1] + length)) * 0xC2B2AE3D27D4EB4Full >> 40);
        }
    };
    // A name's entry: its roads, and where the plain road last found its cell - the position
    // Find gave from the first cell, for the names text of that version (no two texts of any
    // two stores share a version, so the version alone tells the store too). Kept small, so
    // that the table of a whole interview's names stays in the core's cache.
    struct Entry {
        Key key;
        std::uint64_t version = 0;
        std::int32_t position = 0;
        std::uint8_t keyLength = 0;  // the key Find was given: the whole cell or the code
        std::uint8_t length = 0;     // the name's
        Roads roads;
    };
    static_assert(sizeof(Entry) <= 32);

    // The roads of the name and its entry; the entry stays the name's while the table has
    // not started again (`starts`).
    struct Known {
        Roads roads;
        Entry* entry = nullptr;  // null for a name too long to keep
        std::uint64_t starts = 0;
    };
    Known known(std::string_view name, const ComputedNames& names) {
        if (name.size() > width) return {{Road::Other, false}, nullptr, starts_};
        Entry& entry = entryOf(name, names);
        return {entry.roads, &entry, starts_};
    }
    bool stillKept(const Known& known) const { return known.entry != nullptr && known.starts == starts_; }

private:
    static constexpr std::size_t width = 16;
    static constexpr std::size_t capacity = 8192;

    // The words are read straight from the text (two overlapping reads of 8 characters for a
    // name of 8 or more), not through a copy into memory that is then read back as words.
    static std::uint64_t wordAt(const char* at) {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }
    static Key keyOf(std::string_view name) {
        Key key;
        const char* const text = name.data();
        const std::size_t size = name.size();
        if (size >= 8) {
            key.words[0] = wordAt(text);
            if (size > 8) key.words[1] = wordAt(text + size - 8) >> (8 * (16 - size));
        } else {
            for (std::size_t at = 0; at < size; ++at)
                key.words[0] |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[at])) << (8 * at);
        }
        return key;
    }

    Entry& entryOf(std::string_view name, const ComputedNames& names) {
        const Key key = keyOf(name);
        const auto length = static_cast<std::uint8_t>(name.size());
        std::size_t at = key.hash(length) & (capacity - 1);
        for (; entries_[at].roads.cells != Road::Unknown; at = (at + 1) & (capacity - 1))
            if (entries_[at].key == key && entries_[at].length == length) [[likely]]
                return entries_[at];
        return newEntry(name, names, at);
    }

    // A name not seen before, whose place is free at `at`: when the table is half full it
    // starts again.
    [[gnu::noinline]] Entry& newEntry(std::string_view name, const ComputedNames& names, std::size_t at) {
        if (used_ == capacity / 2) {
            entries_.fill({});
            used_ = 0;
            ++starts_;
            return entryOf(name, names);
        }
        entries_[at] = {keyOf(name), 0, 0, 0, static_cast<std::uint8_t>(name.size()), findRoads(name, names)};
        ++used_;
        return entries_[at];
    }

    static bool passesResolvers(std::string_view name, const ComputedNames& names) {
        if (name.empty()) return false;
        std::string probe(name);
        ShapingFlags flags;
        if (ReduceTableCellName(probe, flags)) return false;
        TakeResolverPrefix(probe, flags);
        return probe == name && !names.RecognisesName(name);
    }

    static Road cellsRoad(std::string_view name) {
        const char first = name.front();
        const bool letterOrDigit = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z') ||
                                   (first >= '0' && first <= '9') || first == '_';
        if (!letterOrDigit) return Road::Other;
        for (const std::string_view own : ownNames)
            if (name.size() >= own.size() && EqualsNoCase(name.substr(0, own.size()), own)) return Road::Other;
        // The padded name and its second client's spelling meet only the rows after the
        // padding, none of which every name reaches.
        const std::string padded = PadTo(name, StoreCells::CellWidth);
        for (const std::string& later : {padded, SecondPersonCode(padded)})
            if (ReservedNameMayTake(later) == ReservedTake::Rows) return Road::Other;
        switch (ReservedNameMayTake(name)) {
            case ReservedTake::None: return Road::Plain;
            case ReservedTake::EveryNameRows: return Road::WhenRowsIdle;
            case ReservedTake::Rows: break;
        }
        return Road::Other;
    }

    static Roads findRoads(std::string_view name, const ComputedNames& names) {
        if (!passesResolvers(name, names)) return {Road::Other, false};
        return {cellsRoad(name), true};
    }

    std::array<Entry, capacity> entries_{};
    std::size_t used_ = 0;
    std::uint64_t starts_ = 0;
};

// Each thread keeps its own answers (the engines of the web service run on several), made
// when the thread first asks. Every call asks, so the thread's table is found through a
// plain pointer in the thread's static block (the engine library is loaded with the program,
// never opened later) rather than through the lookup a library's thread value takes.
[[gnu::tls_model("initial-exec")]] thread_local NameRoads* roadsOfThread = nullptr;

NameRoads& nameRoads() {
    if (roadsOfThread != nullptr) [[likely]]
        return *roadsOfThread;
    thread_local const std::unique_ptr<NameRoads> roads = std::make_unique<NameRoads>();
    roadsOfThread = roads.get();
    return *roads;
}

class StoreCall {
public:
    StoreCall(Engine& engine, std::string& name, std::string& op, std::string& option)
        : engine_(engine), store_(engine.store()), cells_(store_.cells()), name_(name), op_(op), option_(option) {}

    std::string run();
    // Whether the value came from the cells alone: a plain read or write of the name as
    // given, a read or place by slot. Asked only while the store watches its readers.
    bool FromCellsAlone() const { return fromCells_; }

private:
    void readsAnyInFixedEditions();
    // Where a name goes from the resolvers: to them, past them, or past them to its cell.
    enum class Passage { ToResolvers, PastResolvers, ToCell };
    Passage passResolvers();
    std::optional<std::string> resolverSteps();
    std::optional<std::string> cellAndSlotSteps();
    std::optional<std::string> groupAndUserSteps();
    std::optional<std::string> clientAndTextSteps();
    void replaceInEveryValue();
    std::optional<std::string> searchAndFileSteps();
    std::string paddedNameSteps();
    std::optional<std::string> resolved(int (ComputedNames::*resolver)(std::string&, std::string&, std::string&),
                                        bool withStateNames);
    std::optional<std::string> cellInfoRequest();
    std::optional<std::string> slotRead();
    std::optional<std::string> outcome(PrefixOutcome prefix);
    // The reserved names of one step of the order (store/cells/reserved_names.h).
    std::optional<std::string> reserved(int step) {
        const std::uint64_t word = StartWord(name_);
        if (word != stepsWord_ || !stepsKnown_) {
            steps_ = ReservedStepsOfStart(word);
            stepsWord_ = word;
            stepsKnown_ = true;
        }
        if (!((steps_ >> step) & 1)) return std::nullopt;
        return outcome(ReservedStoreName(engine_, step, name_, op_, option_, flags_));
    }
    bool takesPlainRoad(const NameRoads::Roads& roads);
    std::string plainRoad();
    int findCell(std::string_view key, int start);
    std::string initialise();
    std::string plainRead();
    std::string write();
    // `tidyText`: the value is a slot's as written, and ValueIsTidy said so.
    std::string finalStage(std::string value, bool tidyText = false);
    // The same on a value in its place, and on the value of a slot.
    void finishValue(std::string& value, bool tidyText);
    std::string finishedValue(int slot);
    bool routeFilterApplies() const;

    // The reserved names are compared without trailing blanks, as views into the name; the
    // upper-cased ones by their first 8 characters in upper case.
    bool isName(std::string_view reserved) const { return SameText(TrimmedEndView(name_), reserved); }
    bool isUpperName(std::string_view reserved) const { return EqualsNoCase(Key8View(name_), reserved); }
    bool startsUpper(std::string_view reserved) const {
        return EqualsNoCase(std::string_view(name_).substr(0, reserved.size()), reserved);
    }
    // The cell key of a name: the whole name for group codes, else its code.
    std::string_view keyView(const std::string& name) const {
        const std::string_view whole(name);
        return IsGroupCode(engine_.session(), whole) ? whole : whole.substr(0, 8);
    }
    static int slotOf(const std::string& slotCode) { return DecodeNumber3(slotCode); }

    Engine& engine_;
    AnswerStore& store_;
    StoreCells& cells_;
    std::string& name_;
    std::string& op_;
    std::string& option_;
    ShapingFlags flags_;
    bool tableCellReference_ = false;
    // The reserved steps that can take the name, for the start word they were found for.
    std::uint64_t stepsWord_ = 0;
    std::uint64_t steps_ = 0;
    bool stepsKnown_ = false;
    // The name's entry of the plain road, when the call takes that road.
    NameRoads* table_ = nullptr;
    NameRoads::Known known_;
    // While the store watches its readers: the name as the caller gave it, and whether the
    // call went to the cells alone.
    StoreReadings* watched_ = nullptr;
    std::string givenName_;
    bool fromCells_ = false;
    // The last prefix step's value was a cross-reference setting.
    bool crossReferenced_ = false;
    // Whether the op was "LOOK" as the call began (the plain road's steps keep the op).
    bool lookAtStart_ = false;
};

// The order of handling, step by step; the first step that gives a value ends the call.
std::string StoreCall::run() {
    store_.RouteSuppressed = 0;
    watched_ = cells_.WatchedReadings();
    if (watched_) givenName_ = name_;
    lookAtStart_ = SameText(op_, "LOOK");
    readsAnyInFixedEditions();
    switch (passResolvers()) {
        case Passage::ToCell: return plainRoad();
        case Passage::PastResolvers: break;
        case Passage::ToResolvers:
            if (auto value = resolverSteps()) return std::move(*value);
            break;
    }
    if (auto value = cellAndSlotSteps()) return std::move(*value);
    if (auto value = groupAndUserSteps()) return std::move(*value);
    if (auto value = clientAndTextSteps()) return std::move(*value);
    if (auto value = searchAndFileSteps()) return std::move(*value);
    return paddedNameSteps();
}

// Some editions and the council's "lc" product read whatever is stored.
void StoreCall::readsAnyInFixedEditions() {
    const Session& session = engine_.session();
    if (lookAtStart_ && ((SameText(session.CompanyType, "council") && SameText(session.ProductCode, "lc")) ||
                         SameText(session.CompanyCode, "j7")))
        option_ = "ANY";
}

// A name the resolvers cannot take passes them with their last result cleared, as their
// walks would leave it; one no step before the cells can take then goes straight to its cell.
StoreCall::Passage StoreCall::passResolvers() {
    ComputedNames& names = store_.computedNames();
    NameRoads* const table = store_.PlainNameRoad ? &nameRoads() : nullptr;
    const NameRoads::Known known = table ? table->known(name_, names) : NameRoads::Known{};
    const NameRoads::Roads& roads = known.roads;
    if (!roads.pastResolvers || names.ActsOnEveryName(name_, op_, option_)) return Passage::ToResolvers;
    names.PassBy();
    if (!takesPlainRoad(roads)) return Passage::PastResolvers;
    table_ = table;
    known_ = known;
    return Passage::ToCell;
}

// Any other name has its table-cell dot and resolver mark taken off and meets the resolvers.
std::optional<std::string> StoreCall::resolverSteps() {
    tableCellReference_ = ReduceTableCellName(name_, flags_);
    TakeResolverPrefix(name_, flags_);
    if (auto value = resolved(&ComputedNames::ResolveSystemVariable, true)) return value;
    return resolved(&ComputedNames::ResolveExtraVariable, false);
}

// The cell-information names, the slot reads and the reading prefixes.
std::optional<std::string> StoreCall::cellAndSlotSteps() {
    if (auto value = cellInfoRequest()) return value;
    if (auto value = slotRead()) return value;
    if (auto value = outcome(ApplyReadingPrefix(engine_, name_, op_, option_, flags_))) return value;
    if (SameText(op_, "STORENAME2")) {
        const int slot = slotOf(name_);
        return slot < 1 ? std::string{} : Mid(store_.StencilNames, StoreCells::PositionOfSlot(slot), 8);
    }
    return std::nullopt;
}

// The location paragraphs, the joint groups, the form prefixes and full-name words, a freed
// cell, the user and calculation names and the second client's name swaps.
std::optional<std::string> StoreCall::groupAndUserSteps() {
    if (auto value = reserved(ReservedStep::LocationParagraphs)) return value;
    if (auto value = reserved(ReservedStep::JointGroups)) return value;
    if (auto value = outcome(ApplyFormPrefix(engine_, name_, flags_))) return value;
    if (auto value = reserved(ReservedStep::FullNameWords)) return value;
    if (StartsWithText(name_, "KILLDATA")) {
        cells_.FreeCell(slotOf(op_));
        return std::string{};
    }
    if (auto value = reserved(ReservedStep::UsersAndCalculations)) return value;
    if (SameText(op_, "LOOK") && startsUpper("BLINVNO")) option_ = "ANY";
    return reserved(ReservedStep::SecondClientNames);
}

// The excluded addresses, the child list and client names, the text replacement in every
// value, the trust check, the client details, the first in a section and the "+" sums.
std::optional<std::string> StoreCall::clientAndTextSteps() {
    if (SameText(op_, "LOOK") && IsExcludedAddress(engine_, name_)) return std::string{};
    if (auto value = reserved(ReservedStep::ChildrenAndClientNames)) return value;
    if (isName("CHANGETEXT")) {
        replaceInEveryValue();
        return std::string{};
    }
    if (isUpperName("TRUSTCHK")) return TrustCheck(engine_);
    if (auto value = reserved(ReservedStep::ClientDetails)) return value;
    if (isName("1STINSECT")) return FirstInSection(engine_, option_);
    if (StartsWithText(name_, "+")) return SumOfCode(engine_, name_);
    return std::nullopt;
}

// The first occurrence of the op's text in every value becomes the option's text.
void StoreCall::replaceInEveryValue() {
    if (op_.empty()) return;  // an empty text would be put in front of every value
    for (int slot = 1; slot <= cells_.StoreSize(); ++slot) {
        const std::string& value = cells_.Value(slot);
        const int at = InStr(value, op_);
        if (at > 0)
            cells_.SetValue(slot, Left(value, at - 1) + option_ + Mid(value, at + static_cast<int>(op_.size())));
    }
}

// The "@" prefix, the parties and addresses, the outstanding counts and parts, the search
// ops, the index and life-interest tests, the gift and section sizes, the interview files,
// the list-name expansion and the repeated reads.
std::optional<std::string> StoreCall::searchAndFileSteps() {
    ApplyUnderscorePrefix(name_, flags_);
    if (auto value = reserved(ReservedStep::PartiesAndAddresses)) return value;
    if (auto value = reserved(ReservedStep::OutstandingAndParts)) return value;
    if (auto value = SearchByOp(engine_, name_, op_, option_)) return value;
    if (isUpperName("INDEX1")) return Index1Answer(engine_);
    if (isUpperName("LIFE")) return LifeInterestTest(engine_);
    if (auto value = reserved(ReservedStep::GiftsAndSectionSizes)) return value;
    if (isName("SAVE") || isName("LOAD") || std::string_view(name_).substr(0, 8) == "STENCIL ") {
        if (isName("SAVE"))
            engine_.scripts().ReportOutcome(SaveInterviewFile(engine_, op_));
        else if (isName("LOAD"))
            LoadInterviewFile(engine_, op_);
        else
            LoadStencilFile(engine_, op_);
        return std::string{};
    }
    if (isName("CDICHANGE")) {
        ExpandStoredListNames(engine_, op_);
        return std::string{};
    }
    if (isName("MULTILOOKON") || isName("MULTILOOKOFF")) {
        store_.SearchStart = 1;
        store_.MultiLookMode = isName("MULTILOOKON");
        return std::string{};
    }
    return std::nullopt;
}

// The composed and relative names; then the name, padded to a cell's width and in the second
// client's spelling, is initialised, placed, searched, written or read.
std::string StoreCall::paddedNameSteps() {
    ApplyNamePartPrefix(name_, flags_);
    if (auto value = reserved(ReservedStep::ComposedNames)) return std::move(*value);
    ResolveRelativeName(engine_, name_);

    name_ = PadTo(name_, StoreCells::CellWidth);
    if (std::string_view(name_).substr(0, 8) == "INIT    ") return initialise();
    if (SameText(op_, "PLACE")) {
        fromCells_ = true;
        cells_.SetValue(slotOf(name_), option_);
        return {};
    }
    name_ = StoreCodeForPerson(engine_, name_);
    if (TextIsOneOf(op_, saidOps)) return SaidBefore(engine_, name_, op_);
    // A name no step rewrote and no prefix shapes is read or written from its cell alone.
    fromCells_ = watched_ && !tableCellReference_ && flags_ == ShapingFlags{} &&
                 name_ == PadTo(givenName_, StoreCells::CellWidth);
    if (!SameText(op_, "LOOK")) return write();
    const bool fromCells = fromCells_;
    fromCells_ = false;
    if (auto value = reserved(ReservedStep::DatesAndParagraphNames)) return std::move(*value);
    if (name_.find_first_not_of(' ') == std::string::npos) return {};
    if (auto value = reserved(ReservedStep::CountsAndShares)) {
        // A cross-reference setting read for the name as given follows from the names text
        // (which the look for its cell noted) and the settings, as a plain read from its cell.
        if (crossReferenced_ && fromCells && store_.SearchStart <= 1) {
            cells_.NoteCrossReferenceRead();
            fromCells_ = true;
        }
        return std::move(*value);
    }
    if (isUpperName("CHARITYS")) return CountCharities(engine_);
    fromCells_ = fromCells;
    return plainRead();
}

bool StoreCall::takesPlainRoad(const NameRoads::Roads& roads) {
    const bool ownOp = !op_.empty() && op_.front() >= 'A' && op_.front() <= 'Z' && op_.size() <= 10 && !lookAtStart_ &&
                       TextIsOneOf(op_, ownOps);
    if (ownOp) return false;
    switch (roads.cells) {
        case NameRoads::Road::Plain: return true;
        case NameRoads::Road::WhenRowsIdle: return !ReservedEveryNameRowsActive(engine_, op_);
        default: return false;
    }
}

// What the rest of the order does with such a name, the resolvers passed by: the name, padded
// to a cell's width in the second client's spelling, is read or written.
std::string StoreCall::plainRoad() {
    fromCells_ = true;
    const bool look = lookAtStart_;  // no step before changes the op on this road
    if (look && IsExcludedAddress(engine_, name_)) return {};
    name_.resize(StoreCells::CellWidth, ' ');
    if (store_.PersonView == 2) name_ = StoreCodeForPerson(engine_, name_);
    return look ? plainRead() : write();
}

// On the plain road a name's key is made from its text alone, except for a second client's
// spelling, edition a3's instances and a walk of repeated reads: otherwise the cell found from
// the first cell is kept with the name, and found again while the names text is unchanged.
int StoreCall::findCell(std::string_view key, int start) {
    const bool keeps = start == 1 && !store_.MultiLookMode && store_.PersonView != 2 &&
                       !CodeIsOneOf(engine_.session().CompanyCode, mappedKeyEditions) && table_ &&
                       table_->stillKept(known_);
    if (!keeps) return cells_.Find(key, start);
    NameRoads::Entry& found = *known_.entry;
    if (found.version == cells_.NamesVersion() && found.keyLength == key.size()) return found.position;
    const int at = cells_.Find(key, start);
    found.version = cells_.NamesVersion();
    found.position = at;
    found.keyLength = static_cast<std::uint8_t>(key.size());
    return at;
}

// A name a resolver handles is never read from the cells: its text is the value. A table-cell
// reference still takes the value to the final stage, past the route filter.
std::optional<std::string> StoreCall::resolved(int (ComputedNames::*resolver)(std::string&, std::string&, std::string&),
                                               bool withStateNames) {
    ComputedNames& names = store_.computedNames();
    if ((names.*resolver)(name_, op_, option_) == 0) return std::nullopt;
    const bool underscores = names.UnderscoreResult;
    if (tableCellReference_) {
        option_ = "ANY";
        return finalStage(underscores ? Replace(names.ResolvedValue, " ", "_") : names.ResolvedValue);
    }
    return ShapeResolvedValue(engine_, names.ResolvedValue, underscores, flags_, withStateNames);
}

std::optional<std::string> StoreCall::cellInfoRequest() {
    if (startsUpper("OVERRIDEINFO")) {
        cells_.SetInstanceCode(slotOf(option_), op_);
        return std::string{};
    }
    if (isName("CHANGE_NAME")) {
        if (store_.LastCellPosition > 0) cells_.SetCode(StoreCells::SlotOfPosition(store_.LastCellPosition), op_);
        return std::string{};
    }
    if (startsUpper("STOREINFO")) {
        // The cell's name, read as a read of the names text.
        fromCells_ = true;
        const int slot = slotOf(option_);
        return slot < 1 ? std::string("ERROR") : cells_.Cell(slot);
    }
    return std::nullopt;
}

std::optional<std::string> StoreCall::slotRead() {
    fromCells_ = true;
    if (SameText(op_, "POS")) return cells_.Value(slotOf(name_));
    if (SameText(op_, "STORENAM2")) return cells_.Cell(slotOf(name_));
    if (SameText(op_, "STORENAME")) return Left(cells_.Cell(slotOf(name_)), 8);
    fromCells_ = false;
    return std::nullopt;
}

std::optional<std::string> StoreCall::outcome(PrefixOutcome prefix) {
    crossReferenced_ = prefix.crossReferenced;
    switch (prefix.kind) {
        case PrefixOutcome::Kind::Return: return std::move(prefix.value);
        case PrefixOutcome::Kind::FinalStage: return finalStage(std::move(prefix.value));
        case PrefixOutcome::Kind::CarryOn: break;
    }
    return std::nullopt;
}

// A new interview: no cell and no value of the last one is left, so no read by slot can
// return a previous client's answer.
std::string StoreCall::initialise() {
    cells_.FreeAll();
    store_.SearchStart = 1;
    store_.LastFoundPosition = 0;
    store_.LastCellPosition = 0;
    store_.LastInstance = 0;
    LoadNameLists(engine_);
    MapMergeVariable(engine_, "INIT");
    return "OK";
}

std::string StoreCall::plainRead() {
    static const std::string anyInstance = EncodeNumber2(60000);
    // The key is a view into the name unless edition a3's "_AQ1" instances map it.
    std::string_view key = keyView(name_);
    if (SameText(std::string_view(name_).substr(std::min<std::size_t>(8, name_.size()), 2), anyInstance))
        key = key.substr(0, 8);  // any instance
    else if (!store_.MultiLookMode)
        store_.SearchStart = 1;

    if (store_.InfoStoreReads) return finalStage(LookupInfoStore(engine_, std::string(key)));
    std::string mapped;
    if (CodeIsOneOf(engine_.session().CompanyCode, mappedKeyEditions)) {
        mapped = key;
        MapAq1Instance(engine_.session(), mapped);
        key = mapped;
    }
    if (store_.MultiLookMode) key = key.substr(0, 8);

    const int at = findCell(key, store_.SearchStart);
    store_.LastFoundPosition = at;
    if (at == 0) {
        store_.LastCellPosition = 0;
        return SameText(option_, "TellNonFound") ? "NonFound" : "";
    }
    const int slot = StoreCells::SlotOfPosition(at);
    if (store_.MultiLookMode) {
        store_.LastInstance = cells_.Instance(slot);
        store_.SearchStart = at + StoreCells::CellWidth;
    }
    store_.LastCellPosition = at;
    return finishedValue(slot);
}

std::string StoreCall::finishedValue(int slot) {
    std::string value = cells_.Value(slot);
    finishValue(value, cells_.ValueIsTidy(slot));
    return value;
}

std::string StoreCall::write() {
    if (store_.SearchStart == 0) store_.SearchStart = 1;
    int at = findCell(keyView(name_), store_.SearchStart);
    int slot = 0;
    if (at == 0) {
        slot = cells_.FirstFreeSlot();
        if (slot == 0) {
            // Nothing is written; the caller gets no slot code and the access says so.
            engine_.messages().ShowMessage("ERROR", "No Space", 0);
            store_.NoteValueLost();
            return {};
        }
        cells_.SetCell(slot, name_);
        at = StoreCells::PositionOfSlot(slot);
    } else {
        slot = StoreCells::SlotOfPosition(at);
        if (store_.MultiLookMode) store_.SearchStart = at + StoreCells::CellWidth;
    }
    store_.LastInstance = cells_.Instance(slot);
    cells_.SetValue(slot, op_);
    store_.LastFoundPosition = at;
    store_.LastCellPosition = at;
    return EncodeNumber3(slot).value_or(std::string{});
}

bool StoreCall::routeFilterApplies() const {
    const Session& session = engine_.session();
    if (StartsWithText(name_, "TMPST") || SameText(option_, "ANY")) return false;
    return !SameText(session.ProductCode, "e5") || CodeIsOneOf(session.CompanyCode, routedE5Editions);
}

// Answers of questions the current answers route around read as empty unless the caller
// asks for "ANY".
std::string StoreCall::finalStage(std::string value, bool tidyText) {
    finishValue(value, tidyText);
    return value;
}

void StoreCall::finishValue(std::string& value, bool tidyText) {
    bool returnsAtOnce = false;
    // On the plain road no prefix was taken, so no shaping flag is set.
    const bool unflagged = table_ != nullptr || flags_ == ShapingFlags{};
    const bool keeps =
        unflagged && (tidyText ? UnflaggedNameKeeps(engine_, name_) : UnflaggedValueKeeps(engine_, name_, value));
    if (!keeps) value = ShapeValue(engine_, name_, std::move(value), flags_, returnsAtOnce);
    if (returnsAtOnce || !routeFilterApplies()) return;
    if (store_.InfoStoreReads || flags_.infoStoreRead) return;
    if (watched_ && !CellOnRoute(engine_, store_.LastFoundPosition)) watched_->wholeQuestionTable = true;
    if (CellOrFieldOnRoute(engine_, store_.LastFoundPosition)) return;
    store_.RouteSuppressed = -1;
    value.clear();
}

}  // namespace

namespace {

// The call's result, made in its place (no copy of the value on its way out); a failure
// inside one step ends the call with the empty text, and the store and the caller's state
// stay usable.
std::string runTrapped(StoreCall& call, bool& failed) {
    try {
        return call.run();
    } catch (const std::exception&) {
        failed = true;
        return {};
    }
}

}  // namespace

// A nested access reports its own lost value; the outer one says only what it lost itself.
StoreAccess AnswerStore::Access(std::string& name, std::string& op, std::string& option) {
    const bool outerLost = std::exchange(valueLost_, false);
    std::string value = callDepth_ >= deepestCall ? std::string{} : accessTrapped(name, op, option);
    const bool fitted = !valueLost_;
    valueLost_ = outerLost;
    return {std::move(value), fitted};
}

std::string AnswerStore::AccessStore(std::string& name, std::string& op, std::string& option) {
    StoreAccess access = Access(name, op, option);
    if (!access.fitted) engine_.scripts().ReportFailure();
    return std::move(access.value);
}

std::string AnswerStore::accessTrapped(std::string& name, std::string& op, std::string& option) {
    ++callDepth_;
    StoreCall call(engine_, name, op, option);
    bool failed = false;
    std::string result = runTrapped(call, failed);
    const bool fromCells = !failed && call.FromCellsAlone();
    if (StoreReadings* readings = cells_.WatchedReadings(); readings && !fromCells) readings->opaque = true;
    --callDepth_;
    return result;
}

}  // namespace torvaline
