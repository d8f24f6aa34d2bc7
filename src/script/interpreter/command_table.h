// The command table: every command word of the script language, in the order its group is
// tested, with its match rule, where its argument begins and the handler that runs it.
//
// How a handler is wired. A row names its handler function directly. Handlers of the
// interpreter's own statements are declared in flow_commands.h; the handlers of the other
// command groups are declared one header per group (inline_setters.h, compare_conditions.h,
// matrix_lists.h, pop_store.h, store_value_commands.h, reference_numbers.h, and later ones
// for the other groups), each owned by the group. To wire a group: include its header in
// command_table.cpp (the marked place beside the other includes) and, in each of the
// group's rows, replace `MissingService` by the group's function: one line per row. A row
// that still points at `MissingService` answers with a "Script Error" naming the word and
// the row's service; tests/script/command_table_test.cpp lists those words, so wiring a row
// means taking its word off that list.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "script/interpreter/script_run.h"

namespace torvaline {

enum class CommandMatch : std::uint8_t {
    Prefix,  // the statement begins with the word
    Exact,   // the statement is the word and nothing else
};

// Runs one statement. `argument` is the statement from the row's argument position on,
// as it stands (empty for a row without an argument); splitting and trimming are the
// handler's.
using CommandHandler = void (*)(ScriptContext& context, const std::string& argument);

// Fixed values a row hands its handler besides the argument (the COMPARE words' look-up
// option, mode, operator and lower-case flag; COMBINE DATA's variant; and the like),
// read by the handler through context.row.values.
using CommandValues = std::array<std::string_view, 4>;

struct CommandRow {
    std::string_view word;     // upper case, compared exactly; a trailing blank or "=" counts
    CommandMatch match;
    int argumentFrom;          // 1-based position of the argument; 0 = no argument
    CommandHandler handler;
    std::string_view service;  // what runs the word, named in the missing-service message
    CommandValues values{};
};

// Every row, in table order (groups in the order of their first row).
std::span<const CommandRow> CommandRows();

// The row that takes a trimmed statement: the first row of the statement's group (its
// first two characters) that matches; null when none does. Only the group's rows are
// tested.
const CommandRow* FindCommand(std::string_view statement);

// The statements tested before the table, in their order (form stop, script product,
// labels, the error test, the record write statements): the first that matches, or null.
const CommandRow* FindPreTableCommand(std::string_view statement);

// The argument of `statement` for `row` ("" when the row takes none or the statement is
// shorter).
std::string CommandArgument(const CommandRow& row, const std::string& statement);

// The handler of rows whose service is not built yet: "Script Error" naming the word and
// the service, then FAILED 1 and SUCCESS 0.
void MissingService(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
