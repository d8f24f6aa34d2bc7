// The tables of computed names. Every name the resolvers answer is a row: the stage at which
// it is recognised, its text and match rule, the guard by edition, product, company type or
// op, the subsystem whose state gives its value, its resolver, and whether it handles the
// name, declines it or lets the next stage go on. The resolvers walk their table in stage
// order and the first row that recognises a name decides, so a name's meaning depends only
// on the order of the table.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace torvaline {

class ComputedNames;
class Engine;
class StoreRoutines;
struct Session;

enum class Match : std::uint8_t {
    Always,         // every name (a step of the order rather than a name)
    Prefix,         // the name begins with the text (blanks in the text included)
    TrimmedPrefix,  // the name's first characters, as many as the text has, blanks trimmed
    UpperPrefix,    // the same characters upper-cased
    Key8,           // key 8: the first 8 characters, blanks trimmed
    Key9,           // key 9: as key 8, but 9 characters when the name begins "@"
    UpperKey8,      // key 8 upper-cased
    Whole,          // the entire name
    Op,             // the op, whatever the name
    Index,          // key 8 against the stage-32 rows (held in a hash map)
};

enum class Guard : std::uint8_t {
    None,
    A1WillLook,          // edition a1, product "wq", op "LOOK"
    FirstGroupLongName,  // the first edition group, a name longer than 8 characters
    Council,             // company type "council"
    E9,
    PartyNameEditions,      // a1, a2, a4, b5x, a8x, c4x, b4x, c5x, b7x, c9x
    SalutationEditions,     // a1, a2, a4, b5, a8, c4, b4, c5, b7, c9
    SalutationWillProduct,  // the salutation editions, the will product open
    D7,
    C3B8,
    B2A7LongName,
    A3,
    A3LongName,
    A3LookNotCm,  // edition a3, product other than "cm", op "LOOK"
};

enum class Outcome : std::uint8_t {
    Handles,              // the resolver's text is the value
    Declines,             // not handled, and no later stage is tried
    CarriesOn,            // the resolver's work is done and the next stage goes on
    HandlesWhenNotEmpty,  // handled when the text is not empty, else the next stage goes on
    AsResolved,           // the resolver says which of the three it is
};

// The subsystem whose state gives a name's value.
enum class Owner : std::uint8_t {
    Resolvers,      // these resolvers and their store routines
    AnswerStore,    // the store's cells, session values and person view
    StoreGroups,    // child list, instance grid, beneficiary tables
    StoreFamilies,  // party names, previous-entry lists, overview paragraph, id-number dates
    Foundation,
    Scripts,
    Flow,
    Page,
    Assembly,
    Layout,
    Imaging,
    Startup,
    Sessions,
    Printing,
    Editing,
    Database,
    Commands,
    WebHost,
    WebPages,
    Explorer,
    PickLists,
};
std::string_view OwnerName(Owner owner);

// One call of a resolver: the name, op and option as the caller passed them (the name may be
// rewritten).
struct NameCall {
    Engine& engine;
    ComputedNames& names;
    std::string& name;
    std::string& op;
    const std::string& option;
    Outcome decided = Outcome::Handles;  // set by resolvers of AsResolved rows

    Session& session() const;
    StoreRoutines& routines() const;
    // Key 8 and key 9 of the name.
    std::string key8() const;
    std::string key9() const;
    // The value of another name as AccessStore reads it ("LOOK"), and its text without the
    // status prefix; `option` "ANY" reads off the route too.
    std::string raw(const std::string& other, const std::string& readOption = {}) const;
    std::string text(const std::string& other, const std::string& readOption = {}) const;
};

using NameResolver = std::string (*)(NameCall& call);

struct NameRow {
    int stage;
    std::string_view text;
    Match match;
    Guard guard;
    Owner owner;
    NameResolver resolve;  // null: nothing to do
    Outcome outcome;
};

// The rows of ResolveSystemVariable in stage order (the stage-32 names among them) and of
// ResolveExtraVariable.
std::span<const NameRow> SystemNameTable();
std::span<const NameRow> ExtraNameTable();
// Whether the row, reached by every name, does nothing but clear the last result.
[[nodiscard]] bool ClearsResultOnly(const NameRow& row);

}  // namespace torvaline
