// The rows are in AccessStore's order of handling; within a step they are alternatives, tried
// in the order written. A row's match rule says how the name is compared with its text. The
// names read after a name has taken its second client's spelling (the steps from 32 on) are
// compared in upper case, so that they keep their meaning while the second client is served.
#include "store/cells/reserved_names.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "document/assembly/assembly_services.h"
#include "engine/engine.h"
#include "foundation/config/product_settings.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"
#include "store/computed/upkeep_names.h"
#include "store/parties/group_names.h"
#include "store/parties/person_names.h"

namespace torvaline {

namespace {

enum class Match {
    Always,       // every name reaching the step (the row's resolver decides)
    Prefix,       // the name begins with the text
    UpperPrefix,  // the name's first characters, upper-cased, are the text
    Key8,         // the first 8 characters without trailing blanks are the text
    UpperKey8,    // the same, upper-cased
    Whole,        // the whole name without trailing blanks is the text
};

enum class Guard {
    None,
    Look,              // op "LOOK"
    NotMultiLook,      // the store is not walking a name's cells
    LookNotMultiLook,  // a read, not walking a name's cells: the answers of these names are
                       // written to their own cells
    SecondClientLook,  // a read while the store serves the second client of a mirror pair
    DocumentBuilding,  // a document is being built
};

using Resolver = PrefixOutcome (*)(ReservedCall& call);

struct ReservedRow {
    int step;
    std::string_view text;
    Match match;
    Guard guard;
    Resolver resolve;
};

PrefixOutcome done(std::string value) { return PrefixOutcome::returning(std::move(value)); }
StoreGroups& groups(ReservedCall& c) { return c.engine.store().groups(); }

PrefixOutcome groupMember(ReservedCall& c) { return done(groups(c).GroupMember(c.name)); }
PrefixOutcome groupMemberTest(ReservedCall& c) { return done(groups(c).GroupMemberTest(c.name)); }
PrefixOutcome trustAges(ReservedCall& c) { return done(groups(c).CountTrustAges()); }
// "JONE" ... "JSIX": the names of group 3 use the word "JTHREE". Only names beginning "J"
// reach it.
PrefixOutcome groupPosition(ReservedCall& c) {
    static constexpr std::array<std::string_view, 6> words = {"JONE", "JTWO", "JTHREE", "JFOUR", "JFIVE", "JSIX"};
    const std::string_view key = Key8View(c.name);
    for (std::size_t group = 0; group < words.size(); ++group)
        if (words[group] == key) return done(groups(c).GroupPosition(static_cast<int>(group) + 1, words[group]));
    return PrefixOutcome::carryOn();
}
PrefixOutcome locationParagraph(ReservedCall& c) { return done(LocationParagraph(c.engine, c.name)); }
PrefixOutcome calculation(ReservedCall& c) { return done(CalculationStoreValue(c.engine, c.name)); }
PrefixOutcome math(ReservedCall& c) { return done(MathValue(c.engine, c.name)); }
PrefixOutcome documentPart(ReservedCall& c) { return done(groups(c).DocumentPart()); }
PrefixOutcome resetCount(ReservedCall& c) {
    groups(c).GroupInstance = 0;
    return done("0");
}
PrefixOutcome workingLetter(ReservedCall& c) { return done(groups(c).WorkingLetter()); }
PrefixOutcome listChildren(ReservedCall& c) { return done(groups(c).ListChildren()); }
PrefixOutcome statusLetters(ReservedCall& c) { return done(StatusLetters(c.engine)); }
PrefixOutcome nothing(ReservedCall&) { return done({}); }
PrefixOutcome outstanding(ReservedCall& c) { return done(groups(c).CountOutstandingQuestions()); }
PrefixOutcome outstandingSlots(ReservedCall& c) {
    return done(groups(c).CountOutstandingSlots(RTrim(c.name) == "OSQUEST3"));
}
PrefixOutcome productKind(ReservedCall& c) { return done(CStr(c.engine.productSettings().ProductKind)); }
PrefixOutcome startParts(ReservedCall& c) {
    groups(c).PartCounter = 1;
    return done({});
}
PrefixOutcome nextPart(ReservedCall& c) {
    ++groups(c).PartCounter;
    return done({});
}
PrefixOutcome deleteItems(ReservedCall& c) {
    DeleteGroupItems(c.engine);
    return done({});
}
PrefixOutcome sectionSize(ReservedCall& c) { return done(CStr(std::abs(groups(c).SectionItemCount))); }
PrefixOutcome blockPosition(ReservedCall& c) { return done(groups(c).BlockPosition()); }
PrefixOutcome matrix(ReservedCall& c) { return done(MatrixRowValue(c.engine, c.name)); }
PrefixOutcome date(ReservedCall& c) { return done(DateInWords(c.engine)); }
PrefixOutcome shortDate(ReservedCall& c) {
    c.option = "ANY";
    return PrefixOutcome::toFinalStage(ShortDateInWords(c.engine, c.name));
}
PrefixOutcome paragraphCount(ReservedCall& c) { return done(ParagraphCountOfName(c.engine, c.name)); }
PrefixOutcome paragraphNumber(ReservedCall& c) { return done(ParagraphNumberOfName(c.engine, c.name)); }
// A name beginning "ANSY" or "SIGTYPE" that no cell holds is the knowledge base's; no
// other name reaches it.
PrefixOutcome crossReferenced(ReservedCall& c) {
    if (!IsCrossReferencedName(c.engine, c.name)) return PrefixOutcome::carryOn();
    c.option = "ANY";
    PrefixOutcome outcome = PrefixOutcome::toFinalStage(CrossReferenceValue(c.engine, c.name));
    outcome.crossReferenced = true;
    return outcome;
}
PrefixOutcome count(ReservedCall& c) {
    return done(IsDocumentBuilding(c.engine) ? groups(c).NextItem() : groups(c).ItemOrdinal(false));
}
PrefixOutcome subItem(ReservedCall& c) { return done(groups(c).ItemOrdinal(true)); }
PrefixOutcome program(ReservedCall&) { return done("1"); }
PrefixOutcome shareTotal(ReservedCall& c) { return done(groups(c).ShareTotal(UCase(RTrim(Left(c.name, 8))))); }
PrefixOutcome section(ReservedCall& c) { return done(groups(c).MoveToSection(UCase(c.name))); }
PrefixOutcome layer(ReservedCall& c) { return done(groups(c).MoveToLayer(Mid(c.name, 6, 1) == "1" ? 1 : 2)); }
PrefixOutcome setSection(ReservedCall& c) { return done(groups(c).SetSectionSize()); }

using enum Match;
using enum Guard;
using namespace ReservedStep;

constexpr ReservedRow rows[] = {
    {LocationParagraphs, "GWP", Prefix, None, &locationParagraph},
    {JointGroups, "JRELATE", Prefix, None, &groupMember},
    {JointGroups, "TESTG", Prefix, None, &groupMemberTest},
    {JointGroups, "JNAME", Prefix, None, &groupMember},
    {JointGroups, "JGROUP", Prefix, None, &groupMember},
    {JointGroups, "JASSET", Prefix, None, &groupMember},
    {JointGroups, "AGETEST ", Prefix, None, &trustAges},
    {JointGroups, "J", Prefix, None, &groupPosition},
    {FullNameWords, "GNAME", Prefix, None, &FullNameWord},
    {UsersAndCalculations, "USERNAME", Key8, None, &CurrentUserName},
    {UsersAndCalculations, "_ca", Prefix, Look, &calculation},
    {UsersAndCalculations, "ca", Prefix, Look, &calculation},
    {UsersAndCalculations, "MATH", Prefix, NotMultiLook, &math},
    {UsersAndCalculations, "PARTIS", Key8, None, &documentPart},
    {UsersAndCalculations, "RESCOUNT", Key8, None, &resetCount},
    {UsersAndCalculations, "WORKINGX", Key8, None, &workingLetter},
    {SecondClientNames, "", Always, SecondClientLook, &SecondClientName},
    {ChildrenAndClientNames, "CHILDLIST", Whole, None, &listChildren},
    {ChildrenAndClientNames, "SSTAT", UpperPrefix, None, &statusLetters},
    {ChildrenAndClientNames, "SEARTSTA", UpperKey8, None, &nothing},
    {ChildrenAndClientNames, "CLNTINTS", Key8, None, &ClientNamePart},
    {ChildrenAndClientNames, "CLNTSN", Prefix, None, &ClientNamePart},
    {ChildrenAndClientNames, "CLNTFNMS", Key8, None, &ClientNamePart},
    {ClientDetails, "", Always, None, &ClientDetail},
    {PartiesAndAddresses, "CLNT", Prefix, None, &PartiesLine},
    {PartiesAndAddresses, "WADDR", Prefix, LookNotMultiLook, &AddressName},
    {PartiesAndAddresses, "WADDX", Prefix, LookNotMultiLook, &AddressName},
    {PartiesAndAddresses, "ADDR", Prefix, LookNotMultiLook, &AddressName},
    {PartiesAndAddresses, "ADDN", Prefix, LookNotMultiLook, &AddressName},
    {PartiesAndAddresses, "ADDX", Prefix, LookNotMultiLook, &AddressName},
    {PartiesAndAddresses, "ANSYADR", Prefix, LookNotMultiLook, &ClientAddressLine},
    {PartiesAndAddresses, "DO_MENTION", Whole, None, &MentionPartners},
    {PartiesAndAddresses, "SAME_SEX", Whole, None, &TurnSameSexAnswer},
    {OutstandingAndParts, "OSQUEST", Key8, None, &outstanding},
    {OutstandingAndParts, "OSQUEST2", Whole, None, &outstandingSlots},
    {OutstandingAndParts, "OSQUEST3", Whole, None, &outstandingSlots},
    {OutstandingAndParts, "DOCTYPE", Prefix, None, &productKind},
    {OutstandingAndParts, "STARTPTG", Key8, None, &startParts},
    {OutstandingAndParts, "PTG50", Key8, None, &nextPart},
    {GiftsAndSectionSizes, "DELGIFT", UpperKey8, None, &deleteItems},
    {GiftsAndSectionSizes, "SECTSIZE", Key8, None, &sectionSize},
    {GiftsAndSectionSizes, "SECTPOS", Key8, None, &blockPosition},
    {ComposedNames, "", Always, Look, &ComposedName},
    {DatesAndParagraphNames, "MATRIX", UpperPrefix, None, &matrix},
    {DatesAndParagraphNames, "DATE", UpperKey8, None, &date},
    {DatesAndParagraphNames, "SHORTDT", UpperPrefix, None, &shortDate},
    {DatesAndParagraphNames, "WP", Prefix, None, &paragraphCount},
    {DatesAndParagraphNames, "\xAA", Prefix, None, &paragraphNumber},  // ª
    {CountsAndShares, "ANSY", Prefix, None, &crossReferenced},
    {CountsAndShares, "SIGTYPE", Prefix, None, &crossReferenced},
    {CountsAndShares, "COUNT", UpperKey8, None, &count},
    {CountsAndShares, "TORV", UpperKey8, None, &program},
    {CountsAndShares, "SCOUNT", UpperKey8, None, &subItem},
    {CountsAndShares, "_SPTO1", UpperKey8, None, &shareTotal},
    {CountsAndShares, "_SPTG1", UpperKey8, None, &shareTotal},
    {CountsAndShares, "_SPTGX", UpperKey8, None, &shareTotal},
    {CountsAndShares, "SPTGCHK", UpperKey8, None, &shareTotal},
    {CountsAndShares, "_PTO1", UpperKey8, None, &shareTotal},
    {CountsAndShares, "_PTG1", UpperKey8, None, &shareTotal},
    {CountsAndShares, "_PTGX", UpperKey8, None, &shareTotal},
    {CountsAndShares, "PTGCHK", UpperKey8, None, &shareTotal},
    {CountsAndShares, "SECTION", UpperPrefix, None, &section},
    {CountsAndShares, "SECTIOX", UpperPrefix, DocumentBuilding, &section},
    {CountsAndShares, "LAYER1", UpperPrefix, None, &layer},
    {CountsAndShares, "LAYER2", UpperPrefix, None, &layer},
    {CountsAndShares, "SETSECT", UpperPrefix, None, &setSection},
};

static_assert(std::ranges::all_of(rows, [](const ReservedRow& row) {
    return row.step >= 0 && row.step < ReservedStep::Limit && (row.match == Always) == row.text.empty() &&
           row.text.size() <= 10 && (row.match != UpperPrefix || row.text.size() <= 8);
}));

// The rows' texts of the upper-cased rules are in upper case, so comparing without regard to
// case is comparing the name upper-cased; no form of the name is made.
bool matches(const ReservedRow& row, std::string_view name) {
    switch (row.match) {
        case Always: return true;
        case Prefix: return StartsWithText(name, row.text);
        case UpperPrefix: return EqualsNoCase(name.substr(0, row.text.size()), row.text);
        case Key8: return SameText(Key8View(name), row.text);
        case UpperKey8: return EqualsNoCase(Key8View(name), row.text);
        case Whole: return SameText(TrimmedEndView(name), row.text);
    }
    return false;
}

// The rows of each step grouped by the first byte of the names they can match, each group in
// table order; a row that every name reaches stands in every group of its step, and a row
// compared in upper case in the groups of both cases of its first character. A name is
// compared only with the group of its own first byte, which holds every row it can match.
// The groups of one byte for all the steps lie together, as one call asks for them in turn.
class ReservedIndex {
public:
    ReservedIndex() {
        for (std::size_t row = 0; row < std::size(rows); ++row) {
            const ReservedRow& reservedRow = rows[row];
            const bool caseless = reservedRow.match == UpperPrefix || reservedRow.match == UpperKey8;
            const std::uint64_t mask = StartMask(reservedRow.text, caseless);
            starts_[row] = {StartWord(reservedRow.text) & mask, mask};
        }
        // Each group is sized first, the groups laid out one after another (by byte, then by
        // step), then filled with their rows in table order. A row compared in upper case
        // reaches the bytes whose upper case is its first character.
        std::array<std::uint8_t, 256> upper{};
        for (std::size_t first = 0; first < 256; ++first)
            upper[first] = static_cast<std::uint8_t>(UCaseChar(static_cast<char>(first)));
        const auto eachGroup = [&](const auto& into) {
            for (std::size_t row = 0; row < std::size(rows); ++row) {
                const ReservedRow& reservedRow = rows[row];
                const auto slot = static_cast<std::size_t>(stepSlots[static_cast<std::size_t>(reservedRow.step)]);
                if (reservedRow.match == Always) {
                    for (auto& byFirst : groups_) into(byFirst[slot], row);
                    continue;
                }
                const auto front = static_cast<std::uint8_t>(reservedRow.text.front());
                if (reservedRow.match != UpperPrefix && reservedRow.match != UpperKey8) {
                    into(groups_[front][slot], row);
                    continue;
                }
                for (std::size_t first = 0; first < 256; ++first)
                    if (upper[first] == front) into(groups_[first][slot], row);
            }
        };
        eachGroup([](Range& range, std::size_t) { ++range.end; });
        std::uint16_t next = 0;
        for (auto& byFirst : groups_)
            for (Range& range : byFirst) {
                range.begin = next;
                next = static_cast<std::uint16_t>(next + range.end);
                range.end = range.begin;
            }
        entries_.resize(next);
        eachGroup([&](Range& range, std::size_t row) { entries_[range.end++] = static_cast<std::uint8_t>(row); });
    }

    // The part of a name's start word that a row fixes.
    struct Start {
        std::uint64_t want = 0;
        std::uint64_t mask = 0;
    };
    const Start& start(std::size_t row) const { return starts_[row]; }

    std::span<const std::uint8_t> candidates(int step, std::string_view name) const {
        if (step < 0 || step >= steps) return {};
        const int slot = stepSlots[static_cast<std::size_t>(step)];
        if (slot < 0) return {};
        const unsigned char first = name.empty() ? 0 : static_cast<unsigned char>(name.front());
        const Range& range = groups_[first][static_cast<std::size_t>(slot)];
        return std::span<const std::uint8_t>(entries_).subspan(range.begin, range.end - range.begin);
    }

private:
    static constexpr int steps = ReservedStep::Limit;
    // The steps that have rows, numbered from 0 in rising order; -1 for the others.
    static constexpr std::array<int, steps> stepSlots = [] {
        std::array<int, steps> slots{};
        slots.fill(-1);
        for (const ReservedRow& row : rows) slots[static_cast<std::size_t>(row.step)] = 0;
        int next = 0;
        for (int& slot : slots)
            if (slot == 0) slot = next++;
        return slots;
    }();
    static constexpr int usedSteps = *std::ranges::max_element(stepSlots) + 1;

    struct Range {
        std::uint16_t begin = 0;
        std::uint16_t end = 0;
    };
    std::array<std::array<Range, usedSteps>, 256> groups_{};
    std::vector<std::uint8_t> entries_;
    std::array<Start, std::size(rows)> starts_{};
};
static_assert(std::size(rows) < 256);

// Built before the program starts (the case table it reads is a constant), so that a call
// pays no check of whether it is built yet.
const ReservedIndex reservedRows;
const ReservedIndex& reservedIndex() { return reservedRows; }

// Whether the name can match the row: compared by start words first, by its rule last.
bool rowMatches(std::uint8_t index, std::string_view name, std::uint64_t word) {
    const ReservedIndex::Start& start = reservedIndex().start(index);
    return (word & start.mask) == start.want && matches(rows[index], name);
}

bool guardHolds(Guard guard, Engine& engine, const std::string& op) {
    switch (guard) {
        case None: return true;
        case Look: return SameText(op, "LOOK");
        case NotMultiLook: return !engine.store().MultiLookMode;
        case LookNotMultiLook: return SameText(op, "LOOK") && !engine.store().MultiLookMode;
        case SecondClientLook: return SameText(op, "LOOK") && engine.store().PersonView == 2;
        case DocumentBuilding: return IsDocumentBuilding(engine);
    }
    return false;
}

}  // namespace

PrefixOutcome ReservedStoreName(Engine& engine, int step, std::string& name, std::string& op, std::string& option,
                                ShapingFlags& flags) {
    const std::span<const std::uint8_t> candidates = reservedIndex().candidates(step, name);
    if (candidates.empty()) return PrefixOutcome::carryOn();
    ReservedCall call{engine, name, op, option, flags};
    std::uint64_t word = StartWord(name);
    for (const std::uint8_t index : candidates) {
        const ReservedRow& row = rows[index];
        if (!rowMatches(index, name, word) || !guardHolds(row.guard, engine, op)) continue;
        PrefixOutcome outcome = row.resolve(call);
        if (outcome.kind != PrefixOutcome::Kind::CarryOn) return outcome;
        word = StartWord(name);  // a row that carries on may have rewritten the name
    }
    return PrefixOutcome::carryOn();
}

namespace {

// The steps (as bits by step number) with a row whose start the word can match. The word
// holds the name's first byte, so it alone decides the answer.
std::uint64_t stepsOfStart(std::uint64_t word) {
    const char first = static_cast<char>(word & 0xff);
    const std::string_view name(&first, word == 0 ? 0 : 1);
    std::uint64_t steps = 0;
    for (int step = 0; step < ReservedStep::Limit; ++step)
        for (const std::uint8_t index : reservedIndex().candidates(step, name)) {
            const ReservedIndex::Start& start = reservedIndex().start(index);
            if ((word & start.mask) == start.want) {
                steps |= std::uint64_t{1} << step;
                break;
            }
        }
    return steps;
}

// One call asks most steps in turn, and the same names come again and again: the answer for
// a start word is kept in a small table of recent words, each thread its own.
class StepsOfStartCache {
public:
    StepsOfStartCache() {
        const std::uint64_t empty = stepsOfStart(0);
        for (Entry& entry : entries_) entry = {0, empty};
    }
    std::uint64_t steps(std::uint64_t word) {
        Entry& entry = entries_[(word * 0x9E3779B97F4A7C15ull) >> (64 - bits)];
        if (entry.word != word) entry = {word, stepsOfStart(word)};
        return entry.steps;
    }

private:
    static constexpr int bits = 10;
    struct Entry {
        std::uint64_t word;
        std::uint64_t steps;
    };
    std::array<Entry, std::size_t{1} << bits> entries_;
};

}  // namespace

std::uint64_t ReservedStepsOfStart(std::uint64_t word) {
    thread_local StepsOfStartCache cache;
    return cache.steps(word);
}

bool ReservedStepMayTake(int step, std::string_view name) {
    if (step < 0 || step >= ReservedStep::Limit) return false;
    return (ReservedStepsOfStart(StartWord(name)) >> step) & 1;
}

bool ReservedStepMayTakeByRows(int step, std::string_view name) {
    const std::uint64_t word = StartWord(name);
    for (const std::uint8_t index : reservedIndex().candidates(step, name)) {
        const ReservedIndex::Start& start = reservedIndex().start(index);
        if ((word & start.mask) == start.want) return true;
    }
    return false;
}

namespace {

// The names that each row reached by every name can take, by its resolver's own lists, and
// whether it can act at all in the present state (null: whenever its guard holds).
struct EveryNameRow {
    Resolver resolve;
    bool (*mayTake)(std::string_view name);
    bool (*active)(Engine& engine, const std::string& op);
};
constexpr EveryNameRow everyNameRows[] = {
    {&SecondClientName, &SecondClientNameMayTake, nullptr},
    {&ClientDetail, &ClientDetailMayTake, &ClientDetailActive},
    {&ComposedName, &ComposedNameMayTake, &ComposedNameActive},
};

const EveryNameRow* everyNameRowOf(const ReservedRow& row) {
    for (const EveryNameRow& known : everyNameRows)
        if (known.resolve == row.resolve) return &known;
    return nullptr;
}

// The rows that every name reaches, in table order, each with what its resolver tells (none
// for a row whose names are not known).
struct RowForEveryName {
    const ReservedRow* row;
    const EveryNameRow* known;
};
const std::vector<RowForEveryName>& rowsForEveryName() {
    static const std::vector<RowForEveryName> found = [] {
        std::vector<RowForEveryName> list;
        for (const ReservedRow& row : rows)
            if (row.match == Always) list.push_back({&row, everyNameRowOf(row)});
        return list;
    }();
    return found;
}

}  // namespace

ReservedTake ReservedNameMayTake(std::string_view name) {
    const std::uint64_t steps = ReservedStepsOfStart(StartWord(name));
    const std::uint64_t word = StartWord(name);
    ReservedTake take = ReservedTake::None;
    for (int step = 0; step < ReservedStep::Limit; ++step) {
        if (!((steps >> step) & 1)) continue;
        for (const std::uint8_t index : reservedIndex().candidates(step, name)) {
            const ReservedRow& row = rows[index];
            if (row.match != Always) {
                if (rowMatches(index, name, word)) return ReservedTake::Rows;
                continue;
            }
            const EveryNameRow* known = everyNameRowOf(row);
            if (known == nullptr) return ReservedTake::Rows;  // a row whose names are not known takes every name
            if (known->mayTake(name)) take = ReservedTake::EveryNameRows;
        }
    }
    return take;
}

bool ReservedEveryNameRowsActive(Engine& engine, const std::string& op) {
    for (const auto& [row, known] : rowsForEveryName()) {
        if (known == nullptr) return true;
        if (guardHolds(row->guard, engine, op) && (known->active == nullptr || known->active(engine, op))) return true;
    }
    return false;
}

std::vector<int> ReservedRowsOfName(int step, std::string_view name) {
    std::vector<int> found;
    const std::uint64_t word = StartWord(name);
    for (const std::uint8_t index : reservedIndex().candidates(step, name))
        if (rowMatches(index, name, word)) found.push_back(index);
    return found;
}

std::vector<int> ReservedRowsOfNameByWalk(int step, std::string_view name) {
    std::vector<int> found;
    const std::string text(name);
    for (std::size_t index = 0; index < std::size(rows); ++index) {
        const ReservedRow& row = rows[index];
        if (row.step != step) continue;
        const int length = static_cast<int>(row.text.size());
        bool match = false;
        switch (row.match) {
            case Always: match = true; break;
            case Prefix: match = text.starts_with(row.text); break;
            case UpperPrefix: match = UCase(Left(text, length)) == row.text; break;
            case Key8: match = RTrim(Left(text, 8)) == row.text; break;
            case UpperKey8: match = UCase(RTrim(Left(text, 8))) == row.text; break;
            case Whole: match = RTrim(text) == row.text; break;
        }
        if (match) found.push_back(static_cast<int>(index));
    }
    return found;
}

}  // namespace torvaline
