// The two clients of a mirror pair (smith.wq1 and smith.wq2): switching the open interview
// between them, the merge rules of the knowledge base that carry details between a file's
// answers and its file details, and whether the pair has one file or two.
//
// Merge rules: the member "merge" (suffix "q") holds a section for saving, opened by a
// 15-character marker line beginning "[1st", and one for loading beginning "[2nd", ended
// by the next marker ("[2nd", "[As"). A rule line is: detail name, store name, then pairs
// of values; "*" stands for the answer's text, "N/A" and "No" for an empty detail.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// The commands "Switch to 1st Person" and "Switch to 2nd Person".
void SwitchToFirstPerson(Engine& engine);
void SwitchToSecondPerson(Engine& engine);
// Runs the mirror-will script "A_MIR".
void RunMirrorWillScript(Engine& engine);

// 1 loads the saving rules, 2 the loading rules; 3 applies the loaded rules from answers
// into file details, 4 from file details into answers.
void MergeClientTexts(Engine& engine, int mode);

// "2" when the partner of the current file (the same base and product, the other client
// digit) is in DataPath, else "1".
std::string CountPairedFiles(Engine& engine);

}  // namespace torvaline
