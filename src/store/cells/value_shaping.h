// Name prefixes and value shaping: one character in front of a store code asks for the
// answer in a shape (surname only, initials, date in words, thousands separators, first
// word, upper case ...). AccessStore takes the character off, reduces the name to its code
// and instance, reads the answer and shapes the text on its way out. Shaping keeps the
// 2-character status prefix of a value that begins ">".
#pragma once

#include <string>

namespace torvaline {

class Engine;

// What the prefixes of one call asked for.
struct ShapingFlags {
    bool tableCell = false;
    int tableRow = 0;
    int tableColumn = 0;
    bool cutAtDash = false;      // "ð"
    bool stateNames = false;     // "³"
    bool properCase = false;     // "õ"
    bool upperCase = false;      // "£"
    bool firstWord = false;      // "^"
    bool lastName = false;       // "~"
    bool firstNames = false;     // "æ"
    bool middleNames = false;    // "²"
    bool dateInWords = false;    // "ç"
    bool letterNumber = false;   // "¢"
    bool initialsForm = false;   // "¬"
    bool underscores = false;    // "@", "Þ"
    bool infoStoreRead = false;  // "Þ": the route filter does not apply
    bool operator==(const ShapingFlags&) const = default;
};

// How a prefix step ends: the call carries on, returns `value` at once, or takes `value` to
// the final stage (shaping and route filter).
struct PrefixOutcome {
    enum class Kind { CarryOn, Return, FinalStage };
    Kind kind = Kind::CarryOn;
    std::string value;
    // The value is the knowledge base's cross-reference setting of a name no cell holds: it
    // follows from the names text and the cross-reference alone.
    bool crossReferenced = false;

    static PrefixOutcome carryOn() { return {}; }
    static PrefixOutcome returning(std::string text) { return {Kind::Return, std::move(text)}; }
    static PrefixOutcome toFinalStage(std::string text) { return {Kind::FinalStage, std::move(text)}; }
};

// A name with "." among its first 8 characters is a table-cell reference: the name becomes
// characters 1 to 4 padded to 8 and characters 9 and 10; the cell is row = character 6,
// column = characters 7 and 8 (none when those three are blank). Returns whether it was one.
// A sum's name ("+" and a code) is not one: the sum reads its own table cells.
[[nodiscard]] bool ReduceTableCellName(std::string& name, ShapingFlags& flags);
// "ð", "³" and "õ": taken off before the resolvers see the name.
void TakeResolverPrefix(std::string& name, ShapingFlags& flags);
// A resolver's text with the shaping asked for: blanks made "_" when the resolver asks, then
// state names (when `withStateNames`) and the cut at the dash.
std::string ShapeResolvedValue(Engine& engine, const std::string& resolved, bool underscores, const ShapingFlags& flags,
                               bool withStateNames);

// "÷", "¢", "Ð", "¹", "Æ", "Þ".
PrefixOutcome ApplyReadingPrefix(Engine& engine, std::string& name, std::string& op, std::string& option,
                                 ShapingFlags& flags);
// "£" (or character 156), "ç", "à", "å", "^".
PrefixOutcome ApplyFormPrefix(Engine& engine, std::string& name, ShapingFlags& flags);
// "@": underscores for blanks.
void ApplyUnderscorePrefix(std::string& name, ShapingFlags& flags);
// "~", "æ", "²", "¬": parts of a full name.
void ApplyNamePartPrefix(std::string& name, ShapingFlags& flags);
// "*" and "#": a code relative to the current paragraph, or to the question being asked.
void ResolveRelativeName(Engine& engine, std::string& name);

// The final stage's shaping of a read value, in order. `returnsAtOnce` is set when the date
// in words ends the call (no route filter follows).
// Whether ShapeValue gives the value back as it is: no shaping flag, no underscore to turn,
// nothing to tidy and no "TMPST" name.
[[nodiscard]] bool ShapeValueKeeps(const Engine& engine, const std::string& name, const std::string& value,
                                   const ShapingFlags& flags);
// The same for a value read with no shaping flag.
[[nodiscard]] bool UnflaggedValueKeeps(const Engine& engine, const std::string& name, const std::string& value);
// The two halves of that test: whether the text has nothing to tidy (no "_", no ".", no
// blank followed by a blank or the end), and whether the name leaves a tidy value as it is.
[[nodiscard]] bool ValueTextKeeps(std::string_view value);
bool UnflaggedNameKeeps(const Engine& engine, const std::string& name);
std::string ShapeValue(Engine& engine, const std::string& name, std::string value, const ShapingFlags& flags,
                       bool& returnsAtOnce);

}  // namespace torvaline
