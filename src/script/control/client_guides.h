// The client guides of an estate-planning interview (explanatory notes chosen by the
// answers, kept in the file details as "CG") and the index page's rows that the drawn forms
// print through their "-IDXL" fields.
#pragma once

#include <array>
#include <string>

#include "script/interpreter/script_run.h"

namespace torvaline {

class Engine;

struct IndexContentRow {
    std::string kind;  // "M" main heading, "S" subheading, "C" client guide, or as given
    std::string display;
    std::string link;
};
inline constexpr int IndexContentRows = 100;
// Rows 1 to 100 (row 0 unused).
using IndexContentTable = std::array<IndexContentRow, IndexContentRows + 1>;

// The guide questions that the answers select, each between two "/", in table order;
// written to the file details as "CG=". Answers are read as from the first question.
std::string ChosenClientGuides(Engine& engine);
void SetClientGuides(Engine& engine);

// "SET CLIENT GUIDES" and "GET INDEX CONTENT"; neither changes the script flags.
void SetClientGuidesWord(ScriptContext& context, const std::string& argument);
void GetIndexContent(ScriptContext& context, const std::string& argument);

// The index table built from the live file details' "IndexSectHeadings" and "CG".
IndexContentTable BuildIndexContent(const std::string& headings, const std::string& guides);
// What the drawn-form field "-IDXL" + row shows: the display text, and " ->> " and the
// link when the row has one.
std::string IndexFieldText(const IndexContentRow& row);

}  // namespace torvaline
