// Script commands for comma-separated and export files: WRITE CSV FILE appends a line of
// script temporaries, GET EXPORT RULES reads a distribution export's definition file into
// the record array, ADD TO EXPORT formats a line with its padding and cutting functions and
// appends it to the installation's export file.
#pragma once

#include <optional>
#include <string>

namespace torvaline {

class Engine;
struct ScriptContext;

void WriteCsvFile(ScriptContext& context, const std::string& argument);
void GetExportRules(ScriptContext& context, const std::string& argument);
void AddToExport(ScriptContext& context, const std::string& argument);

// A field as a CSV line holds it: quoted, with its quotes doubled, when it holds a comma,
// a double quote, CR or LF; otherwise as it is.
std::string CsvField(const std::string& value);
// The export line ADD TO EXPORT makes of a definition: its functions expanded on the
// definition, the "$" store values inserted as data; nothing for a bad function.
[[nodiscard]] std::optional<std::string> FormatExportLine(Engine& engine, const std::string& definition);

}  // namespace torvaline
