// The two resolvers walk their tables in stage order; the first row that recognises the name
// and whose guard holds decides, as its outcome says. The stage-32 rows are looked up by key 8
// in a hash map, so the long tail of fixed names costs one lookup.
#include "store/computed/computed_names.h"

#include <algorithm>
#include <array>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"
#include "store/computed/greeting_names.h"
#include "store/computed/name_table.h"
#include "store/computed/store_routines.h"

namespace torvaline {

namespace {

// The party-name editions. The "x" codes are editions of their own: b5x computes the
// party names, b5 does not.
constexpr CodeList partyNameEditions = "a1 a2 a4 b5x a8x c4x b4x c5x b7x c9x";
constexpr CodeList salutationEditions = "a1 a2 a4 b5 a8 c4 b4 c5 b7 c9";
constexpr int indexStage = 32;
constexpr int extraExitStage = 8;  // the "@" is put back only for names that got this far

// Key 8 without making a text: the first 8 characters, blanks trimmed.
std::string_view trimmedView(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}
std::string_view keyView(std::string_view name, std::size_t width) { return trimmedView(name.substr(0, width)); }
std::string_view key9View(std::string_view name) { return keyView(name, name.starts_with("@") ? 9 : 8); }

// Whether `text` upper-cased is `upper`.
bool equalsUpperCased(std::string_view text, std::string_view upper) {
    if (text.size() != upper.size()) return false;
    for (std::size_t at = 0; at < text.size(); ++at)
        if (UCaseChar(text[at]) != upper[at]) return false;
    return true;
}

// Whether the row's rule holds for the name's text (never for the rules that compare no text).
bool matchesText(const NameRow& row, std::string_view name) {
    switch (row.match) {
        case Match::Always: return true;
        case Match::Prefix: return StartsWithText(name, row.text);
        case Match::TrimmedPrefix: return SameText(keyView(name, row.text.size()), row.text);
        case Match::UpperPrefix: return equalsUpperCased(name.substr(0, row.text.size()), row.text);
        case Match::Key8: return SameText(keyView(name, 8), row.text);
        case Match::Key9: return SameText(key9View(name), row.text);
        case Match::UpperKey8: return equalsUpperCased(keyView(name, 8), row.text);
        case Match::Whole: return SameText(name, row.text);
        case Match::Op:
        case Match::Index: return false;
    }
    return false;
}

bool matches(const NameRow& row, const NameCall& call) {
    return row.match == Match::Op ? SameText(call.op, row.text) : matchesText(row, call.name);
}

// The one edition a guard holds in, or "" for a guard that can hold in several.
std::string_view editionOfGuard(Guard guard) {
    switch (guard) {
        case Guard::A1WillLook: return "a1";
        case Guard::E9: return "e9";
        case Guard::D7: return "d7";
        case Guard::A3:
        case Guard::A3LongName:
        case Guard::A3LookNotCm: return "a3";
        default: return {};
    }
}

bool guardHolds(Guard guard, const NameCall& call) {
    const Session& session = call.engine.session();
    const std::string& edition = session.CompanyCode;
    switch (guard) {
        case Guard::None: return true;
        case Guard::A1WillLook:
            return SameText(edition, "a1") && SameText(session.ProductCode, "wq") && SameText(call.op, "LOOK");
        case Guard::FirstGroupLongName: return IsFirstGroupEdition(session) && call.name.size() > 8;
        case Guard::Council: return SameText(session.CompanyType, "council");
        case Guard::E9: return SameText(edition, "e9");
        case Guard::PartyNameEditions: return CodeIsOneOf(edition, partyNameEditions);
        case Guard::SalutationEditions: return CodeIsOneOf(edition, salutationEditions);
        case Guard::SalutationWillProduct:
            return CodeIsOneOf(edition, salutationEditions) && session.ProductCode == GetDefaultProductCode(session);
        case Guard::D7: return SameText(edition, "d7");
        case Guard::C3B8: return SameText(edition, "c3") || SameText(edition, "b8");
        case Guard::B2A7LongName: return (SameText(edition, "b2") || SameText(edition, "a7")) && call.name.size() > 8;
        case Guard::A3: return SameText(edition, "a3");
        case Guard::A3LongName: return SameText(edition, "a3") && call.name.size() > 8;
        case Guard::A3LookNotCm:
            return SameText(edition, "a3") && !SameText(session.ProductCode, "cm") && SameText(call.op, "LOOK");
    }
    return false;
}

enum class Step { Next, Handled, NotHandled };

// Runs a recognised row: its resolver, then what its outcome makes of the text.
Step runRow(const NameRow& row, NameCall& call) {
    call.decided = row.outcome;
    std::string text = row.resolve ? row.resolve(call) : std::string{};
    const Outcome outcome = row.outcome == Outcome::AsResolved ? call.decided : row.outcome;
    switch (outcome) {
        case Outcome::Handles: call.names.ResolvedValue = std::move(text); return Step::Handled;
        case Outcome::Declines: return Step::NotHandled;
        case Outcome::HandlesWhenNotEmpty:
            if (text.empty()) return Step::Next;
            call.names.ResolvedValue = std::move(text);
            return Step::Handled;
        case Outcome::CarriesOn:
        case Outcome::AsResolved: return Step::Next;
    }
    return Step::Next;
}

// The bucket of a name: its first character that is not a blank (a blank for none).
unsigned char bucketOf(std::string_view name) {
    const std::size_t at = name.find_first_not_of(' ');
    return static_cast<unsigned char>(at == std::string_view::npos ? ' ' : name[at]);
}

// The start words of a name: its first 8 characters as one word, from its first character
// or from its first that is not a blank.
enum StartForm : std::uint8_t { AsWritten, AfterBlanks, startForms };
using StartWords = std::array<std::uint64_t, startForms>;

StartWords startWords(std::string_view name) {
    std::string_view afterBlanks = name;
    while (!afterBlanks.empty() && afterBlanks.front() == ' ') afterBlanks.remove_prefix(1);
    return {StartWord(name), StartWord(afterBlanks)};
}

// The form a row's rule compares, and the part of the start word its text fixes: every name
// a row recognises begins with the row's text in that form (a trimmed key, after its
// leading blanks; either case for the upper-cased rules). Rows that do not compare the
// name's text fix nothing.
std::uint8_t formOf(Match match) {
    switch (match) {
        case Match::TrimmedPrefix:
        case Match::Key8:
        case Match::Key9:
        case Match::UpperKey8: return AfterBlanks;
        default: return AsWritten;
    }
}
std::uint64_t fixedMask(const NameRow& row) {
    if (row.match == Match::Always || row.match == Match::Op || row.match == Match::Index) return 0;
    return StartMask(row.text, row.match == Match::UpperPrefix || row.match == Match::UpperKey8);
}

// Every row goes into the buckets of the names it can recognise: a name it matches begins
// (after its blanks) with the row's first character, in either case for the upper-cased
// rules; rows that do not look at the name's text go into every bucket.
// The bytes whose upper case is each byte, in rising order: those of byte u are
// `bytes[starts[u]]` up to `bytes[starts[u + 1]]`.
struct UpperSources {
    std::array<std::uint8_t, 256> bytes{};
    std::array<std::uint16_t, 257> starts{};
};
UpperSources upperSources() {
    UpperSources sources;
    std::array<std::uint8_t, 256> upper{};
    for (int c = 0; c < 256; ++c) {
        upper[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(UCaseChar(static_cast<char>(c)));
        ++sources.starts[upper[static_cast<std::size_t>(c)] + 1u];
    }
    for (std::size_t u = 1; u < sources.starts.size(); ++u) sources.starts[u] += sources.starts[u - 1];
    std::array<std::uint16_t, 256> next{};
    std::copy_n(sources.starts.begin(), next.size(), next.begin());
    for (int c = 0; c < 256; ++c)
        sources.bytes[next[upper[static_cast<std::size_t>(c)]]++] = static_cast<std::uint8_t>(c);
    return sources;
}

// Every row goes into the buckets of the names it can recognise: a name it matches begins
// (after its blanks) with the row's first character, in either case for the upper-cased
// rules; rows that do not look at the name's text go into every bucket. Each bucket is sized
// first, then filled in table order.
template <typename Buckets>
void fillBuckets(Buckets& buckets, std::span<const NameRow> table, bool skipIndexed) {
    const UpperSources sources = upperSources();
    // Calls `into` with each bucket the row belongs in.
    const auto eachBucket = [&](const NameRow& row, const auto& into) {
        const bool anyName =
            row.match == Match::Always || row.match == Match::Op || row.match == Match::Index || row.text.empty();
        if (anyName) {
            for (std::size_t c = 0; c < 256; ++c) into(c);
            return;
        }
        const auto first = static_cast<unsigned char>(row.text.front());
        if (row.match != Match::UpperPrefix && row.match != Match::UpperKey8) {
            into(first);
            return;
        }
        for (std::size_t n = sources.starts[first]; n < sources.starts[first + 1u]; ++n) into(sources.bytes[n]);
    };
    const auto listed = [&](const NameRow& row) {
        return !(skipIndexed && row.stage == indexStage && row.match == Match::Key8);
    };
    std::array<std::size_t, 256> sizes{};
    for (const NameRow& row : table)
        if (listed(row)) eachBucket(row, [&](std::size_t c) { ++sizes[c]; });
    for (std::size_t c = 0; c < 256; ++c) buckets[c].reserve(sizes[c]);
    for (std::size_t position = 0; position < table.size(); ++position) {
        const NameRow& row = table[position];
        if (!listed(row)) continue;
        const std::uint64_t mask = fixedMask(row);
        const typename Buckets::value_type::value_type entry{static_cast<std::uint16_t>(position), formOf(row.match),
                                                             StartWord(row.text) & mask, mask};
        eachBucket(row, [&](std::size_t c) { buckets[c].push_back(entry); });
    }
}

// A name's first two bytes as one number (0 for those it lacks).
std::size_t startPair(std::string_view text) {
    const std::size_t first = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
    const std::size_t second = text.size() < 2 ? 0 : static_cast<unsigned char>(text[1]);
    return first << 8 | second;
}

// The "@" taken off a name that nothing resolved goes back in front of it.
void restoreUnderscorePrefix(ComputedNames& names, std::string& name) {
    if (!names.UnderscoreResult || !names.ResolvedValue.empty()) return;
    name = "@" + name;
    names.UnderscoreResult = false;
}

}  // namespace

Session& NameCall::session() const { return engine.session(); }
StoreRoutines& NameCall::routines() const { return names.routines(); }
std::string NameCall::key8() const { return std::string(keyView(name, 8)); }
std::string NameCall::key9() const { return std::string(key9View(name)); }

// A nested read runs the resolvers again, which clear the "@" request of the name being
// resolved; it is kept across the read so that an "@" name still gets its underscores.
std::string NameCall::raw(const std::string& other, const std::string& readOption) const {
    const bool underscores = names.UnderscoreResult;
    std::string value = engine.store().Look(other, readOption);
    names.UnderscoreResult = underscores;
    return value;
}

std::string NameCall::text(const std::string& other, const std::string& readOption) const {
    const std::string value = raw(other, readOption);
    return value.starts_with(">") ? value.substr(std::min<std::size_t>(2, value.size())) : value;
}

ComputedNames::ComputedNames(Engine& engine) : engine_(engine), routines_(std::make_unique<StoreRoutines>(engine)) {
    for (const NameRow& row : SystemNameTable())
        if (row.stage == indexStage && row.match == Match::Key8) {
            index_.emplace(row.text, &row);
            indexStarts_.set(startPair(row.text));
        }
    fillBuckets(systemRows_, SystemNameTable(), true);
    fillBuckets(extraRows_, ExtraNameTable(), false);
    for (const std::span<const NameRow> table : {SystemNameTable(), ExtraNameTable()})
        for (const NameRow& row : table)
            if ((row.match == Match::Always || row.match == Match::Op) && !ClearsResultOnly(row))
                everyNameRows_.push_back(&row);
}

ComputedNames::~ComputedNames() = default;

const NameRow* ComputedNames::indexRow(std::string_view key) const {
    if (!indexStarts_.test(startPair(key))) return nullptr;
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : found->second;
}

// Walks the rows that can recognise the name, in table order. A row that lets the next
// stage go on may have rewritten the name, and the walk then goes on in the new name's bucket.
ComputedNames::Walk ComputedNames::walk(std::span<const NameRow> table, const RowBuckets& buckets, NameCall& call,
                                        int& decidingStage) const {
    unsigned char bucket = bucketOf(call.name);
    const std::vector<BucketEntry>* rows = &buckets[bucket];
    StartWords words = startWords(call.name);
    std::size_t at = 0;
    while (at < rows->size()) {
        const BucketEntry& entry = (*rows)[at++];
        if ((words[entry.form] & entry.mask) != entry.want) continue;
        const std::uint16_t position = entry.position;
        const NameRow& listed = table[position];
        const NameRow* row = &listed;
        if (listed.match == Match::Index) {
            row = indexRow(keyView(call.name, 8));
            if (!row) continue;
        } else if (!matches(listed, call)) {
            continue;
        }
        if (!guardHolds(row->guard, call)) continue;
        decidingStage = row->stage;
        const Step step = runRow(*row, call);
        if (step == Step::Handled) return Walk::Handled;
        if (step == Step::NotHandled) return Walk::Declined;
        words = startWords(call.name);
        if (const unsigned char now = bucketOf(call.name); now != bucket) {
            bucket = now;
            rows = &buckets[bucket];
            at = static_cast<std::size_t>(
                std::upper_bound(rows->begin(), rows->end(), position,
                                 [](std::uint16_t wanted, const BucketEntry& e) { return wanted < e.position; }) -
                rows->begin());
        }
    }
    decidingStage = 0;
    return Walk::Ended;
}

bool ComputedNames::RecognisesName(std::string_view name) const {
    const StartWords words = startWords(name);
    const unsigned char bucket = bucketOf(name);
    const auto recognisedIn = [&](std::span<const NameRow> table, const RowBuckets& buckets) {
        for (const BucketEntry& entry : buckets[bucket]) {
            if ((words[entry.form] & entry.mask) != entry.want) continue;
            const NameRow& row = table[entry.position];
            if (row.match == Match::Always || row.match == Match::Op) continue;
            if (row.match == Match::Index ? indexRow(keyView(name, 8)) != nullptr : matchesText(row, name)) return true;
        }
        return false;
    };
    return recognisedIn(SystemNameTable(), systemRows_) || recognisedIn(ExtraNameTable(), extraRows_);
}

bool ComputedNames::ActsOnEveryName(std::string& name, std::string& op, const std::string& option) {
    // Asked on every store call: the usual case, where the op alone decides, is kept apart
    // from the rows' guards.
    if (!everyNameEditionChosen_ || !everyNameRowsAreOps_ ||
        !SameText(engine_.session().CompanyCode, everyNameEdition_))
        return everyNameRowActs(name, op, option);
    for (const NameRow* row : everyNameRowsOfEdition_)
        if (op.size() == row->text.size() && SameText(op, row->text)) return true;
    return false;
}

bool ComputedNames::everyNameRowActs(std::string& name, std::string& op, const std::string& option) {
    // The rows whose guard names another edition are left out until the edition changes.
    const std::string& edition = engine_.session().CompanyCode;
    if (!everyNameEditionChosen_ || !SameText(edition, everyNameEdition_)) {
        everyNameRowsOfEdition_.clear();
        everyNameRowsAreOps_ = true;
        for (const NameRow* row : everyNameRows_) {
            const std::string_view only = editionOfGuard(row->guard);
            if (!only.empty() && only != edition) continue;
            everyNameRowsOfEdition_.push_back(row);
            if (row->match != Match::Op || row->guard != Guard::None) everyNameRowsAreOps_ = false;
        }
        everyNameEdition_ = edition;
        everyNameEditionChosen_ = true;
    }
    if (everyNameRowsAreOps_) {
        for (const NameRow* row : everyNameRowsOfEdition_)
            if (op.size() == row->text.size() && SameText(op, row->text)) return true;
        return false;
    }
    const NameCall call{engine_, *this, name, op, option};
    for (const NameRow* row : everyNameRowsOfEdition_) {
        if (row->match == Match::Op && !SameText(op, row->text)) continue;
        if (guardHolds(row->guard, call)) return true;
    }
    return false;
}

int ComputedNames::ResolveSystemVariable(std::string& name, std::string& op, std::string& option) {
    NameCall call{engine_, *this, name, op, option};
    int stage = 0;
    const Walk outcome = walk(SystemNameTable(), systemRows_, call, stage);
    if (outcome == Walk::Handled) return -1;
    restoreUnderscorePrefix(*this, name);
    return 0;
}

int ComputedNames::ResolveExtraVariable(std::string& name, std::string& op, std::string& option) {
    NameCall call{engine_, *this, name, op, option};
    int stage = 0;
    const Walk outcome = walk(ExtraNameTable(), extraRows_, call, stage);
    // Only names that got as far as the greeting have their "@" put back.
    if (outcome == Walk::Ended || stage >= extraExitStage) restoreUnderscorePrefix(*this, name);
    return outcome == Walk::Handled ? -1 : 0;
}

std::string ComputedNames::ResolveNowVariable(const std::string& name) {
    ResolvedValue = NowValue(engine_, name);
    return ResolvedValue;
}

std::string ComputedNames::ResolveUserVariable(const std::string& name) {
    ResolvedValue = UserProfileValue(engine_, name);
    return ResolvedValue;
}

}  // namespace torvaline
