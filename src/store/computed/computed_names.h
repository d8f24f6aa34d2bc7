// The computed names: names that AccessStore hands to its resolvers before it looks at its
// own cells (session values, party names, program and path values, dates, users ...). A name
// a resolver handles is never read from or written to the cells, so a computed name shadows
// a stored answer of the same name. Each resolver walks its table of names (name_table.h).
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace torvaline {

class Engine;
class StoreRoutines;
struct NameCall;
struct NameRow;

class ComputedNames {
public:
    explicit ComputedNames(Engine& engine);
    ~ComputedNames();
    ComputedNames(const ComputedNames&) = delete;
    ComputedNames& operator=(const ComputedNames&) = delete;

    // -1 when the name is handled, its value left in ResolvedValue; 0 when it is not. The
    // name may be rewritten even when it is not handled ("@" taken off and put back, "LOG_"
    // names cut to 8 characters, instances rounded); the op is the value of the few names
    // that take a written value.
    int ResolveSystemVariable(std::string& name, std::string& op, std::string& option);
    // The greeting, help-note, time and user names, tried when the first resolver declines.
    int ResolveExtraVariable(std::string& name, std::string& op, std::string& option);
    // Whether a row of either table recognises the name's text; the rows that every name
    // or an op reaches are not asked. The answer depends on the text alone.
    [[nodiscard]] bool RecognisesName(std::string_view name) const;
    // Whether a row that every name or an op reaches would act on this call beyond clearing
    // the last result, as the rows every name passes do.
    [[nodiscard]] bool ActsOnEveryName(std::string& name, std::string& op, const std::string& option);
    // What the two resolvers leave of a name that no row recognises and none acts on: the
    // last result cleared.
    void PassBy() {
        UnderscoreResult = false;
        ResolvedValue.clear();
    }

    // Names beginning "NOW" and "USER": the value, also left in ResolvedValue; "" when the
    // name is not one of theirs.
    std::string ResolveNowVariable(const std::string& name);
    std::string ResolveUserVariable(const std::string& name);

    std::string ResolvedValue;
    // Asks AccessStore to turn every blank of ResolvedValue into "_" (a name given with "@").
    bool UnderscoreResult = false;
    // Set when a value came from the previous-responses store (edition a3); the document
    // build reads it.
    bool PreviousResponseValueTaken = false;
    // Where the last previous-response lookup found its name (0 when it found nothing).
    int PreviousResponseHit = 0;

    StoreRoutines& routines() { return *routines_; }

private:
    // For each first character of a name (its first that is not a blank), the rows of a
    // table that can recognise such a name, as positions in table order. Each entry also
    // carries the first (up to 8) characters that any name it matches must begin with (from
    // the name's first character or after its leading blanks, as its rule compares), so that
    // most rows are passed by with one comparison of two words.
    struct BucketEntry {
        std::uint16_t position;
        std::uint8_t form;  // which of the name's start words the row compares
        std::uint64_t want;
        std::uint64_t mask;
    };
    using RowBuckets = std::array<std::vector<BucketEntry>, 256>;
    enum class Walk { Handled, Declined, Ended };

    Walk walk(std::span<const NameRow> table, const RowBuckets& buckets, NameCall& call, int& decidingStage) const;
    const NameRow* indexRow(std::string_view key) const;

    Engine& engine_;
    std::unique_ptr<StoreRoutines> routines_;
    std::unordered_map<std::string_view, const NameRow*> index_;  // the stage-32 names by key 8
    // The first two characters of the index's names, so that most names that are not in it
    // are passed by without hashing them.
    std::bitset<65536> indexStarts_;
    RowBuckets systemRows_;
    RowBuckets extraRows_;
    // The rows of both tables that every name or an op reaches, but for those that only
    // clear the last result.
    std::vector<const NameRow*> everyNameRows_;
    // Those of them whose guard can hold in the edition they were chosen for.
    std::vector<const NameRow*> everyNameRowsOfEdition_;
    // Whether every such row of the edition is an op row without a guard, so that the op
    // alone decides.
    bool everyNameRowsAreOps_ = false;
    std::string everyNameEdition_;
    bool everyNameEditionChosen_ = false;
    [[gnu::noinline]] bool everyNameRowActs(std::string& name, std::string& op, const std::string& option);
};

}  // namespace torvaline
