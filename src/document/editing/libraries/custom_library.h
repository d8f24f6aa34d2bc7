// The custom paragraph library: up to 26 lettered categories named in the product INI file's
// "Custom Catagories" section, each a file of 100 numbered items (a description and a text,
// each a quoted line, coded by `CROUT`), and its maintenance window `WQpmq` ("Custom
// Paragraph Maintenance") headless. The pick lists read the same categories and files.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace torvaline {

class Engine;

inline constexpr int CustomCategoryItems = 100;

struct CustomCategory {
    std::string title;   // as the INI file gives it
    std::string letter;  // "A" to "Z"; empty for the design item of a section without categories
};

// A value as the category file keeps it: CR LF as character 191, "," as 192, '"' as 193.
std::string CROUT(const std::string& text);

// The categories of the product INI file in the working folder, in key order A to Z.
std::vector<CustomCategory> ReadCustomCategories(Engine& engine);
// The stored path of a category's file.
std::string CustomParagraphFilePath(Engine& engine, const std::string& letter);

struct CustomItem {
    std::string description, text;  // coded, as read
};
// Items 1 to 100 of a category file (slot 0 unused); what the file lacks stays empty.
std::array<CustomItem, CustomCategoryItems + 1> ReadCustomItems(Engine& engine, const std::string& letter);
// The entry of item n: "CP-" + letter + the number's last two digits.
std::string CustomItemEntry(const std::string& letter, int number);

class CustomParagraphWindow final : public ModalWindow {
public:
    enum class Box { None, Description, Text };

    // The load: the categories read and the first one chosen.
    explicit CustomParagraphWindow(Engine& engine);

    void ChooseCategory(int index);  // 0-based menu item
    void ChooseItem(int index);      // 0-based list entry
    // What the two boxes hold after the user typed in them.
    void EditBoxes(const std::string& newDescription, const std::string& newText);
    void New();
    void Delete();
    void Save();
    void Exit();
    void closeBox() override { Exit(); }
    // The clipboard buttons: the box that had the focus last and its selection (engine
    // text positions), then cut, copy and paste.
    void Remember(Box box, int selectionStart, int selectionLength);
    void Cut();
    void Copy();
    void Paste();
    // `UpdateNow`: asks whether to keep the current item's changes.
    void UpdateNow();

    std::vector<CustomCategory> categories;
    int category = -1;  // the ticked menu item
    std::string menuCaption = "Catagory:";
    std::string letter;
    std::vector<std::string> entries;  // the sorted item list
    int selectedEntry = -1;
    std::string current;            // the current-item label
    std::string description, text;  // the boxes, as shown
    bool changed = false;
    bool saveEnabled = false;
    bool closed = false;
    // The window's height in twips: 200 more when the session makes windows taller.
    double height = 5580;
    Box remembered = Box::None;
    int selectionStart = 0, selectionLength = 0;

    std::array<CustomItem, CustomCategoryItems + 1> items{};
    int currentItem = 0;

private:
    [[nodiscard]] bool writeFile();
    std::string& rememberedText();
    Engine& engine_;
};

// The maintenance window, modally.
void ShowCustomParagraphWindow(Engine& engine);

}  // namespace torvaline
