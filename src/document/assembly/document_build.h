// The document build: every paragraph of the paragraph list read, its included precedents,
// condition block, mark-up and answer references resolved and its finishing rules applied,
// into the build table, which the stored-edits merge turns into the document table.
#pragma once

#include <cstddef>
#include <string>

#include "foundation/config/editions.h"

namespace torvaline {

class Engine;
struct Session;

// Whether a paragraph's text drops a leading "<<HEAD>>" part up to its first "_": in
// editions a2 and a1, and in b3's "e9" product.
[[nodiscard]] bool DropsHeadPart(const Session& session);

// Typed answers go into paragraph texts between these bytes: inside them no directive of the
// build starts and the layout obeys no command, so an answer prints as typed.
inline constexpr char AnswerStart = '\x01';
inline constexpr char AnswerEnd = '\x02';

void BuildDocument(Engine& engine);

// The text without the answer marks.
std::string WithoutAnswerMarks(const std::string& text);
// The text without its variable tags ("{" to "}").
std::string WithoutTags(const std::string& text);
// Whether position `at` (from 0) lies inside an inserted answer.
[[nodiscard]] bool InsideAnswer(const std::string& text, std::size_t at);
// The first `needle` at or after `from` (from 0) outside the inserted answers; npos for none.
std::size_t FindOutside(const std::string& text, const std::string& needle, std::size_t from = 0);
// Every `needle` outside the inserted answers replaced by `with`.
std::string ReplaceOutside(const std::string& text, const std::string& needle, const std::string& with);
// Whether a choice answer holds `letter`, stored bare or after its status prefix.
[[nodiscard]] bool AnswerIsChoice(Engine& engine, const char* name, char letter);

// The state of the paragraph being built, and of the build so far.
struct ParagraphBuild {
    int number = 0;    // the paragraph-list entry
    std::string name;  // its label (8 characters)
    int base = 0;      // its instance base and digit
    int digit = 0;
    std::string runningText;  // the plain text built so far (tags and marks removed)
    std::string fullName;     // the client's full name and alias
    std::string alias;
    bool aliasGiven = false;
    int splitParts = 0;
    int itemNumber = 0;  // the item markers' number and letter
    int itemLetter = 0;
    std::string lastKey;      // the key of the paragraph's last answer reference
    std::string genderWords;  // the gender word list of the editions that use one
    bool listNamesLoaded = false;
};

// A paragraph record split into its text and condition block, each cut to the document
// language; a record shorter than its lengths is reported and used as far as it goes.
void SplitParagraphRecord(Engine& engine, const std::string& record, const std::string& name, std::string& text,
                          std::string& block);

// Pipeline steps, each on one paragraph text (exposed for their tests).
std::string ExpandIncludes(Engine& engine, ParagraphBuild& build, const std::string& text, const std::string& block);
std::string ApplyRulesBeforeReferences(Engine& engine, const std::string& text);
std::string SubstituteAnswerReferences(Engine& engine, ParagraphBuild& build, const std::string& text);
std::string ApplyFinishingRules(Engine& engine, ParagraphBuild& build, const std::string& text,
                                const std::string& sectionCode);
// The fraction of a percentage ("25" is "1/4", "33 1/3" is "1/3"); a share that no fraction
// fits comes back as its percentage.
std::string PercentToFraction(Engine& engine, const std::string& text);

}  // namespace torvaline
