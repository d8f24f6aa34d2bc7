// `SelectDlg`, the one modal window through which the user picks an answer from a list, as a
// model: the caller leaves a `SelectionRequest` in PendingAction (and the answer given so far
// in ShareResult), the model parses it into `RowTable`, the tree's nodes and the list's items,
// works out the sizes the window takes from a text metric the form supplies, and answers the
// user's picks, searches and compositions (composition_box.cpp). The pick comes back in
// ShareResult ("Cancel" when cancelled, "OK" for the short list) and in the script flags.
//
// A request is parts separated by "|", each beginning with its tag: "L" and four view flags
// (tree, list, flat box, a tree option), "D" caption and column headers, "H" caption, "N" a
// group, "S" an item; fields inside a part are separated by character 129.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace torvaline {

class Engine;

// The width of a text in twips as the window's font draws it.
using TextMetric = std::function<double(const std::string& text)>;

// A run of the composition box drawn in a colour: fields blue, the current one red and bold.
struct ColourSpan {
    int start = 0;  // 0-based character position
    int length = 0;
    bool current = false;
};

class SelectDlg final : public ModalWindow {
public:
    static constexpr int RowCount = 3001;  // rows 0 to 3000
    static constexpr int ColumnCount = 10;
    static constexpr double TwipsPerRow = 210;
    using Row = std::array<std::string, ColumnCount>;

    struct Node {
        std::string key, text;
        int parent = 0;  // 0: a root node; nodes are numbered from 1
        int row = -1;    // the RowTable row the node was made from; -1 for the "Custom" root
        bool expanded = false;
    };
    struct Item {
        std::string text;
        std::vector<std::string> subItems;
    };
    struct Column {
        std::string title;
        double width = 0;
    };

    // Loads from PendingAction; with no metric the headless one (100 twips a character) is
    // used; the screen work area is in twips. The answer given so far (which pre-fills the
    // composition box) is ShareResult, or `givenAnswer` when one is passed.
    explicit SelectDlg(Engine& engine, TextMetric metric = {}, double screenWorkWidth = 14400,
                       double screenWorkHeight = 10800, const std::string* givenAnswer = nullptr);

    Engine& engine() { return engine_; }
    // The answer given so far, as the dialog was loaded with it.
    const std::string GivenAnswer;

    // --- What the window shows -------------------------------------------------------
    std::string Caption = "SelectDlg";
    bool TreeShown = false, ListShown = false, FlatShown = false;
    bool SearchShown = false;
    bool NextEnabled = false;
    bool Sorted = false;
    bool Truncated = false;  // the request held more rows than RowTable: the rest was left out
    std::vector<Row> RowTable;
    std::vector<Node> Nodes;  // Nodes[0] unused
    std::vector<Item> Items;
    std::vector<Column> Columns;
    std::string FlatText;
    std::string SearchText;  // the `Search` box
    int SelectedItem = 0;    // 1-based, 0 none
    int SelectedNode = 0;
    std::string PickedItemText;
    // Sizes (twips).
    double TreeLeft = 120, TreeWidth = 0;
    double ListLeft = 120, ListWidth = 0, ListHeight = 0, NaturalWidth = 0, Factor = 1;
    double FlatLeft = 120, FlatWidth = 0, FlatHeight = 0;
    double WindowWidth = 6630, WindowHeight = 0;
    int ListRows = 20;
    int RowsShown = 0;

    // --- The composition box --------------------------------------------------------
    int JoinMode = 0;
    bool KeepAnd = false;
    bool FieldMode = false;
    std::string AddText;   // the plain box, or a plain copy of the rich box
    std::string RichText;  // `rtbAddText`
    std::vector<ColourSpan> Spans;
    std::vector<std::string> RepList;
    int RepSelected = -1;
    bool InsertEnabled = false, RtbNextEnabled = false;
    bool CompositionShown = false, ReplacementShown = false;
    bool OkShown = true, CancelShown = true;
    int Cpos = 1;
    int FieldStart = -1, FieldLength = 0;  // the current field, 0-based
    int SelectionStart = -1, SelectionLength = 0;
    bool Closed = false;

    // --- The user's actions ----------------------------------------------------------
    void clickNode(int node);
    void expandNode(int node);
    void collapseNode(int node);
    void doubleClickNode(int node);
    void clickItem(int item);
    void clickColumn(int column);
    void doubleClickItem(int item);
    void timerTick();
    [[nodiscard]] bool timerRunning() const { return timerRunning_; }
    void ok();
    void cancel();
    void closeBox() override { cancel(); }
    void search(const std::string& text);
    void next();
    void DlgClickButton(const std::string& name);

    // Composition (composition_box.cpp).
    void add();
    void clear();
    void plain2rtf(int& cpos);
    void InsertSelected();
    void insert();
    void rtbNext();
    void clickReplacement(int entry);
    void doubleClickReplacement(int entry);
    // A key typed in the rich box with the caret at 0-based `caret`; the key goes on into
    // the box at the caret the model leaves.
    void typeKey(int& caret, char key);
    // Key or mouse release in the rich box: selects a placeholder after the caret.
    void releaseInRichBox(int caret, bool mouse);

private:
    void parse(const std::string& request);
    void parsePart(const std::string& part);
    void addGroup(std::string name);
    void addItem(const std::string& part);
    void fillList();
    void layOut();
    void layOutComposition();
    int nextRow();
    std::string rowText(int row, int column) const;
    std::string compositionText() const;
    std::string afterHiddenKey(const std::string& text) const;
    std::string charityResult(int row) const;
    void finishOk(std::string result);
    [[nodiscard]] bool shortListResult();
    void sortItems(int column, bool descending);
    [[nodiscard]] bool itemMatches(int item, const std::string& text) const;
    [[nodiscard]] bool nodeMatches(int node, const std::string& text) const;
    int findNode(int from, const std::string& text) const;
    void showNodeDetail(int node);
    std::string choiceOptions(const std::string& name) const;

    Engine& engine_;
    TextMetric metric_;
    double screenWorkWidth_, screenWorkHeight_;
    int rowCounter_ = 0;
    int headerRow_ = 1;
    int currentGroupNode_ = 0;
    std::string currentGroup_;
    int customNode_ = 0;
    bool expandFirst_ = false;
    bool searchNeeded_ = false;
    double widestGroup_ = 0, widestField_ = 0;
    int lastFilledRow_ = 0, highestHeader_ = 0;
    int nextMatch_ = 0;
    bool doubleClicked_ = false, timerRunning_ = false;
    bool sortDescending_ = false;
    bool columnSortStarted_ = false;
};

// Shows the selection dialog over the request in PendingAction and gives ShareResult.
std::string ShowSelectionDialog(Engine& engine);

}  // namespace torvaline
