// The command table: every command word of the script language, in the order its group is
// tested, with its match rule, where its argument begins and the handler that runs it.
//
// A row names its handler function directly. Handlers of the interpreter's own statements
// are declared in flow_commands.h; the handlers of the other command groups are declared one
// header per group (inline_setters.h, compare_conditions.h, matrix_lists.h, pop_store.h ...),
// each owned by the group and included in command_table.cpp beside the others.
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
    std::string_view word;  // upper case, compared exactly; a trailing blank or "=" counts
    CommandMatch match;
    int argumentFrom;  // 1-based position of the argument; 0 = no argument
    CommandHandler handler;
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

}  // namespace torvaline
