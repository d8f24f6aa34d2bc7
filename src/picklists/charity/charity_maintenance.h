// The charity maintenance window `CharityFrm` and its edit dialog `CharityEdit` as models:
// the sections of the title list, the sorted charities of the selected section shown ten
// rows a page, and Insert, Edit and Delete, each of which rewrites the section's file at
// once. The Qt forms (ui/exchange/charity_windows.h) draw the rows and forward the user's actions.
#pragma once

#include <string>
#include <vector>

#include "platform/ui.h"

namespace torvaline {

class Engine;

class CharityEdit final : public ModalWindow {
public:
    // Fills the boxes from the entry text in PendingAction, or empties them for "Insert";
    // then the answer is "Cancel" until OK.
    explicit CharityEdit(Engine& engine);
    std::string Name, Address, Number;
    bool Closed = false;
    void ok();
    void cancel();
    void closeBox() override { cancel(); }

private:
    Engine& engine_;
};

class CharityFrm final : public ModalWindow {
public:
    static constexpr int PageRows = 10;
    static constexpr double RowHeight = 195, RowOffset = 30;

    explicit CharityFrm(Engine& engine);

    std::string Caption = "Charity Maintenance";
    std::vector<std::string> Sections;   // titles, in key order
    std::vector<std::string> Charities;  // entry texts, sorted without regard to case
    int SectionTop = 0, CharityTop = 0;
    int SelectedCharity = 0;  // 0-based
    bool InsertEnabled = false, EditEnabled = false, DeleteEnabled = false;
    int SectionScrollMax = 0, CharityScrollMax = 0;
    bool CharityScrollEnabled = false;
    bool Closed = false;

    int selectedSection() const;
    // A section title beginning "(All " is drawn in red.
    [[nodiscard]] static bool isAllTitle(const std::string& title);
    // The row of a page under the pointer, from the top of the page in twips.
    static int rowAt(double y);

    void clickSection(int pageRow);
    void clickCharity(int pageRow);
    void doubleClickCharity();
    void keyPress(char key);
    void scrollSections(int value);
    void scrollCharities(int value);
    void insert();
    void edit();
    void remove();
    void quit();
    void closeBox() override { quit(); }

private:
    void loadCharities();
    void addSorted(const std::string& entry);
    [[nodiscard]] bool hasSelection() const;
    [[nodiscard]] bool writeSection();
    Engine& engine_;
};

// The main window's charity maintenance activity: the product becomes "ch", the charity
// reader's selection route is lowered and the window is shown modally.
void OpenCharityMaintenance(Engine& engine);

}  // namespace torvaline
