// The overview list: one line per section heading ("+" and the title) and one per question
// that has something to show ("[" and the question's overview template filled from the
// answers), each with the number of the question it belongs to. The pop-up frames, the
// navigation tree, the store's overview paragraphs and the XML export read it; every reader
// rebuilds it first with FormatOverviewAnswer.
#pragma once

#include <string>
#include <vector>

namespace torvaline {

class Engine;

struct OverviewLineList {
    static constexpr int MaxLines = 1200;
    // Lines 1 to OverviewLineCount as entries 0 to OverviewLineCount - 1; the first
    // character of a line is its marker ("+" section, "[" question), which readers drop.
    std::vector<std::string> OverviewLines;
    std::vector<int> OverviewLineQuestions;
    int OverviewLineCount = 0;
    // Lines that did not fit and were left out by the last build.
    int LinesLeftOut = 0;
};

// Rebuilds the overview list of the current interview from the questions-to-ask table, the
// overview templates ("OVL") of the question records and the answer store. CurrentQuestion
// is the same afterwards.
void FormatOverviewAnswer(Engine& engine);

// The overview list the last FormatOverviewAnswer built.
OverviewLineList& OverviewListOf(Engine& engine);

}  // namespace torvaline
