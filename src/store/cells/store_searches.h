// Store searches and tests: the questions the knowledge base's conditions ask about the
// answers rather than for them (was this ever answered "A", was this name given elsewhere,
// what do these shares add up to). Every test counts only cells whose question is on the
// route, and a name matches every cell whose code begins with it.
#pragma once

#include <optional>
#include <string>

namespace torvaline {

class Engine;

// Whether the question that owns the cell at `position` is on the route (question table
// mode 6, or 16 without that mode's edition rules).
[[nodiscard]] bool CellOnRoute(Engine& engine, int position, int mode = 6);
// The slot code of the question whose later field keeps its own answer in store cell `cell`
// (8-character name and 2-character instance): a typed item after the first whose store
// name is the cell's, under the question's instance. "" when no question of the table has it.
std::string FieldCellOwner(Engine& engine, const std::string& cell);
// A cell on the route (mode as CellOnRoute), or the own field cell of a question on it.
[[nodiscard]] bool CellOrFieldOnRoute(Engine& engine, int position, int mode = 6);

// The op words "EVER", "ECONT", "NEVER", "NOTEVER", "NOTNEVER" ("1" or "0"); nothing for
// any other op.
[[nodiscard]] std::optional<std::string> SearchByOp(Engine& engine, const std::string& name, const std::string& op,
                                                    const std::string& option);
// "SAID", "RSAID", "GSAID": "1" when the value of the name (left at LastFoundPosition by the
// caller's read) was already given in another answer on the route, else "0".
std::string SaidBefore(Engine& engine, const std::string& name, const std::string& op);

// "1STINSECT": "FOUND" when some cell has the 2-character instance code, else "".
std::string FirstInSection(Engine& engine, const std::string& instance);
// "+" names: the sum of the numbers of every cell of the code on the route, as digits.
std::string SumOfCode(Engine& engine, const std::string& name);
// "INDEX1", "LIFE", "TRUSTCHK", "CHARITYS".
std::string Index1Answer(Engine& engine);
std::string LifeInterestTest(Engine& engine);
std::string TrustCheck(Engine& engine);
std::string CountCharities(Engine& engine);

// While a document is built with addresses excluded, names listed in "qaddrs.dat" read as "".
[[nodiscard]] bool IsExcludedAddress(Engine& engine, const std::string& name);
// Reads the data folder's "qnames.dat" and "qaddrs.dat" (empty when missing).
void LoadNameLists(Engine& engine);

}  // namespace torvaline
