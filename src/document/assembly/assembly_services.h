// The document assembly's entries for the rest of the program: the precedent index, the
// paragraph texts, the condition helpers and the document redo.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace torvaline {

class Engine;

// The precedent index ("INIT" sets it up; see PrecedentIndex::LocatePrecedent).
std::string LocatePrecedent(Engine& engine, const std::string& label, int mode, int entry);
// Characters start .. end - 1 of the paragraph data member.
std::string ReadParagraphData(Engine& engine, std::int32_t start, std::int32_t end);
// ">*" and the document-language paragraph text of the precedent `label`.
std::string GetLocationParagraphText(Engine& engine, const std::string& label);
// 0 when the first six characters of `identity` are the date answer named after "MOD2" in
// `value`, written YYMMDD; 1 when they are not; 0 for a blank identity.
int CompareStoredDate(Engine& engine, const std::string& identity, const std::string& value);
// 0 no relationship word in the text, 1 male, 2 female, 3 both (or "children"); words are
// matched inside longer words too, so plurals count.
int RelationshipGender(const std::string& text);

// The paragraph list (modes 11 and 14 name the current paragraph); whether a build or a
// layout is running; the label the document starts at.
std::string AccessParagraphList(Engine& engine, int mode);
[[nodiscard]] bool IsDocumentBuilding(Engine& engine);
std::string DocumentStartLabel(Engine& engine);
// Columns 0 to 9 of a row of the document table.
std::array<std::string, 10> DocumentRowColumns(Engine& engine, int row);

// Brings the document up to date with the answers: reviews the precedents, rebuilds or only
// lays out the document by view, edit state and pending action.
void RedoDocument(Engine& engine);
// Whether the document table holds a document worth laying out again.
[[nodiscard]] bool HasDocumentContent(Engine& engine);
// The finished paragraph text of some editions, unchanged.
std::string PassParagraphText(Engine& engine, const std::string& text);

}  // namespace torvaline
