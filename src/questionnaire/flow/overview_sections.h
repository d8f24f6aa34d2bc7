// The overview list: one entry per section of the questionnaire, made while the rebuild
// walk enters asked questions. An entry is the position of the section's first question
// (Str form, padded to 5 characters), the 5-digit section code (digits 1-3 the colour of
// the section's strips) and the section's title in the questionnaire language. The list
// lives with the question table (QuestionFlow::OverviewList, entries 1 to 50).
#pragma once

#include <string>

namespace torvaline {

class Engine;

// Keeps the entries of the sections that start at or before `base` (where a rebuild call
// resumes) and empties the rest.
void TrimOverviewList(Engine& engine, int base);
// The first question of the section that holds `question`: the latest entry that starts at
// or before it; `question` itself when the list names none.
int SectionFirstQuestion(Engine& engine, int question);
// Gives the question about to be entered at CurrentQuestion under `label` its section:
// `sectionText` (code and title, kept by the walk from one asked question to the next)
// becomes the label's section when the section table or the built-in titles name one, and
// a section not yet in the list gets the next entry.
void AddOverviewEntry(Engine& engine, const std::string& label, std::string& sectionText);

// The section text the section rules give a label, or nothing when they leave the kept
// text as it is.
std::string SectionTextFor(Engine& engine, const std::string& label, const std::string& kept);

}  // namespace torvaline
