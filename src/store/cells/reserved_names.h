// The reserved names of AccessStore that count and walk groups, build person names and
// addresses, and give dates, calculations and upkeep: a table of rows, each tried at its
// step of AccessStore's order of handling (the step numbers are that order's). The first row
// of the step that recognises the name decides.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/cells/value_shaping.h"

namespace torvaline {

class Engine;

// The steps of AccessStore's order of handling that hold reserved names; each number is the
// step's place in that order, so the rows of a lower step are tried first.
namespace ReservedStep {
inline constexpr int LocationParagraphs = 10;      // "GWP"
inline constexpr int JointGroups = 11;             // "JRELATE", "TESTG", "AGETEST", "JONE" to "JSIX"
inline constexpr int FullNameWords = 12;           // "GNAME1" to "GNAME4"
inline constexpr int UsersAndCalculations = 13;    // "USERNAME", "_ca", "MATH", "PARTIS", "RESCOUNT", "WORKINGX"
inline constexpr int SecondClientNames = 15;       // the name swaps while the second client is served
inline constexpr int ChildrenAndClientNames = 17;  // "CHILDLIST", "SSTAT", "SEARTSTA", "CLNTINTS", "CLNTSN", "CLNTFNMS"
inline constexpr int ClientDetails = 18;           // the client details of products "bl" and "co"
inline constexpr int PartiesAndAddresses = 20;     // "CLNT...", the address names, "DO_MENTION", "SAME_SEX"
inline constexpr int OutstandingAndParts = 21;     // "OSQUEST", "DOCTYPE", "STARTPTG", "PTG50"
inline constexpr int GiftsAndSectionSizes = 23;    // "DELGIFT", "SECTSIZE", "SECTPOS"
inline constexpr int ComposedNames = 25;           // the composed names of a read
inline constexpr int DatesAndParagraphNames = 32;  // "MATRIX", "DATE", "SHORTDT", "WP", "\xAA"
inline constexpr int CountsAndShares = 33;         // "ANSY", "SIGTYPE", "COUNT", the share totals, "SECTION", "LAYER"
// Steps are kept as bits of one 64-bit word.
inline constexpr int Limit = 64;
}  // namespace ReservedStep

// The outcome of the step for the name: carry on, return a value at once, or take a value to
// the final stage. The name, op, option and shaping flags may be rewritten.
PrefixOutcome ReservedStoreName(Engine& engine, int step, std::string& name, std::string& op, std::string& option,
                                ShapingFlags& flags);

// Whether any row of the step can take the name: false for most names at most steps, so that
// AccessStore passes such steps by without a call that could change nothing.
[[nodiscard]] bool ReservedStepMayTake(int step, std::string_view name);
// The same for every step at once, as bits by step number, for a name's start word
// (store_support.h's StartWord).
std::uint64_t ReservedStepsOfStart(std::uint64_t word);
// The same answer found from the step's rows each time, as the kept answers replace.
[[nodiscard]] bool ReservedStepMayTakeByRows(int step, std::string_view name);

// Whether a row of any step can take the name: a row whose text matches it (Rows), or only
// rows that every name reaches whose resolvers know the name (EveryNameRows). The answer
// depends on the name alone.
enum class ReservedTake { None, EveryNameRows, Rows };
ReservedTake ReservedNameMayTake(std::string_view name);
// Whether a row that every name reaches can act on a call with this op in the present state.
[[nodiscard]] bool ReservedEveryNameRowsActive(Engine& engine, const std::string& op);

// The rows of the step whose text matches the name, in the order they are tried, found
// through the index of rows by first character; and the same found by walking the whole
// table as the index replaces, so that a check can hold the two to one answer.
std::vector<int> ReservedRowsOfName(int step, std::string_view name);
std::vector<int> ReservedRowsOfNameByWalk(int step, std::string_view name);

}  // namespace torvaline
