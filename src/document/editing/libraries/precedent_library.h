// The precedent library: the edition's published clauses, one section file a section in the
// knowledge-base data folder (three lines an item: reference, description, clause text), and
// its browser `BrindlowbdBase` headless: search, sections, items, the clause shown and
// accepted for the current row of the document.
#pragma once

#include <string>
#include <vector>

#include "platform/ui.h"

namespace torvaline {

class Engine;

// The clause-text conversion: character 151 to "-", "(i)" to "(xx)" to "i) TAB(800) " and so
// on, "(9)" to "(i)", "*" to character 186.
std::string swapoutBktRoman(const std::string& text);
// The file-name patterns of the edition's library, separated by ";".
std::string PrecedentFilePatterns(const std::string& edition);
// Whether a file name matches one pattern of "*" and "?", without regard to case ("*.*"
// also matches a name without a dot).
[[nodiscard]] bool MatchesFilePattern(const std::string& name, const std::string& pattern);
// The section a library file stands for: without the edition code and the extension.
std::string PrecedentSectionName(const std::string& fileName);
// The help text of the browser for the edition.
std::string PrecedentHelpText(const std::string& edition);

struct PrecedentSection {
    std::string name;
    bool shown = false;
};

struct PrecedentItem {
    int section = 0;  // 1-based; 0 for an item without a reference
    std::string reference, description, text;
    bool matched = false;
};

// An entry of one of the two lists: its key ("H" + number) and text.
struct PrecedentEntry {
    std::string key, text;
};

class PrecedentLibraryWindow final : public ModalWindow {
public:
    // The load: the library read, every section listed, PendingAction "Cancel".
    explicit PrecedentLibraryWindow(Engine& engine);

    void readItems(int section);
    void SelectBySearch(const std::string& search);
    void Search() { SelectBySearch(searchText); }
    void ChooseSection(int index);  // 0-based entries of the section list
    void ChooseItem(int index);     // 0-based entries of the item list
    void EditText(const std::string& newText) { text = newText; }
    void Accept();
    void Cancel();
    void closeBox() override { Cancel(); }

    std::string caption;
    std::string helpText;
    std::string searchText;
    bool matchCase = false;
    std::vector<PrecedentEntry> sectionEntries, itemEntries;
    int selectedSection = -1, selectedItem = -1;
    std::string reference, description, text;  // the three boxes
    bool acceptEnabled = false;
    bool closed = false;

    std::vector<PrecedentSection> sections;  // index 0 unused
    std::vector<PrecedentItem> items;        // index 0 unused

private:
    void emptyBoxes();
    Engine& engine_;
};

}  // namespace torvaline
