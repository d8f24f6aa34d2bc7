// The paragraph file: the user's own ready-written paragraphs, three lines a record (the
// coded text, the description, the reference), and its window `Pdbase` ("Paragraph File")
// headless, in editor mode (a paragraph for the document) and in questionnaire mode (a text
// for the answer being typed, through the clipboard).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace torvaline {

class Engine;

struct ParagraphRecord {
    std::string text;  // with real line breaks (CR LF)
    std::string description;
    std::string reference;
};

inline constexpr int ParagraphFileCapacity = 1000;

// The order of a sorted list box: by character, ignoring case.
[[nodiscard]] bool SortedListBefore(const std::string& a, const std::string& b);
// The stored path of the file for the mode ("" editor, "QText" questionnaire).
std::string ParagraphFilePath(Engine& engine, const std::string& mode);
// A text line as the file keeps it, and back.
std::string EncodeParagraphText(const std::string& text);
std::string DecodeParagraphText(const std::string& line);
// The records of a file's content (what can be read; a record cut short is left out).
std::vector<ParagraphRecord> ReadParagraphRecords(const std::string& content);

class ParagraphFileWindow final : public ModalWindow {
public:
    // The load: the mode from PendingAction ("QuestionText" questionnaire mode), the file read.
    explicit ParagraphFileWindow(Engine& engine);

    void SelectEntry(int index);  // a list entry chosen
    void TypeSearch(const std::string& text);
    // What typing `c` in the reference or description box gives (nothing when refused).
    [[nodiscard]] static bool AcceptsKey(char c);
    void EditBoxes(const std::string& reference, const std::string& description, const std::string& text);
    void New();
    void Delete();
    void Save();
    void Accept();
    void Insert();
    void Paste();
    void SpellCheck();
    void Cancel();
    void closeBox() override;

    bool questionMode = false;
    std::string caption = "Paragraph File";
    std::vector<std::string> entries;  // the sorted list
    int selectedEntry = -1;
    std::string reference, description, text;  // the three boxes
    bool changed = false;
    bool closed = false;
    // The controls' states.
    bool newEnabled = false, deleteEnabled = false, saveEnabled = false, spellEnabled = false, acceptEnabled = false,
         boxesEnabled = false, boxesWhite = false, listEnabled = false;
    bool insertVisible = false, referenceVisible = true;

    std::array<ParagraphRecord, ParagraphFileCapacity + 1> records{};  // slots 1 to 1000
    int recordCount = 0;
    int selected = 0;  // the slot shown, 0 none

private:
    void readFile();
    [[nodiscard]] bool writeFile();
    void fillList();
    void refresh();
    void askToSave();
    std::string entryOf(int slot) const;
    [[nodiscard]] bool keyEmpty(int slot) const;
    [[nodiscard]] bool mayChange() const;

    Engine& engine_;
};

}  // namespace torvaline
