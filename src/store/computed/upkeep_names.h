// Date, calculation, reference and upkeep names of AccessStore: today's or the file's date in
// words, calculations and paragraph references handed to the document, the file's status
// letters, the deletion of a range of repeating-group items, and the re-expansion of the
// list names of every answer after a change of language ("CDICHANGE", ExpandStoredListNames).
#pragma once

#include <string>

namespace torvaline {

class Engine;

// "DATE": the interview file's last-change date in words (today for an interview never saved
// or not in the data folder).
std::string DateInWords(Engine& engine);
// "SHORTDT" and a selector: today in the form of that part, the weekday in front for "2".
std::string ShortDateInWords(Engine& engine, const std::string& name);
// "MATRIX" and two digits: that matrix row's value.
std::string MatrixRowValue(Engine& engine, const std::string& name);
// "MATH" and three characters: the calculation of that name; "ERROR" for a name of the
// wrong length.
std::string MathValue(Engine& engine, const std::string& name);
// "_ca" or "ca" names: ">*" and the calculation store's value.
std::string CalculationStoreValue(Engine& engine, const std::string& name);
// "GWP": the paragraph text at a question location.
std::string LocationParagraph(Engine& engine, const std::string& name);
// "WP" names: how many paragraphs bear the name; "ª" names: the number of the paragraph of
// that name as printed, cut after its closing bracket or before its dot.
std::string ParagraphCountOfName(Engine& engine, const std::string& name);
std::string ParagraphNumberOfName(Engine& engine, const std::string& name);
// Names beginning "ANSY" or "SIGTYPE" that no cell holds (products other than "sq") are read
// from the knowledge base's cross-reference section.
[[nodiscard]] bool IsCrossReferencedName(Engine& engine, const std::string& name);
std::string CrossReferenceValue(Engine& engine, const std::string& name);
// "SSTAT": the file's status letters.
std::string StatusLetters(Engine& engine);
// "DELGIFT": frees the cells of the requested instances of every group and moves the later
// ones down; the save command is enabled.
void DeleteGroupItems(Engine& engine);

// "CDICHANGE": the list names held in stored answers re-expressed in OtherLanguage.
void ExpandStoredListNames(Engine& engine, const std::string& op);

}  // namespace torvaline
