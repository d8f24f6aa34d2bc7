// The print manager's tree refreshed from the task scripts a block at a time, choices kept by
// key, and tasks printed, marked and deleted one after another.
#include "printing/print_manager.h"

#include <algorithm>
#include <cstdio>

#include "database/database_access.h"
#include "database/pages/result_pages.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/kb/kb_file.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "printing/printing.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

constexpr int taskBlock = 50;  // tasks per block of the paged task search

// Message flags added together: 1 shows OK and Cancel, 256 makes the second button, Cancel, the
// default, so a stray Enter does not confirm a deletion.
constexpr int okCancelSecond = 1 + 256;
constexpr int buttonOk = 1;

// A script temporary holds its value as an answer does, after the two-character status.
void WriteTemporary(AnswerStore& store, const std::string& name, const std::string& value) {
    store.Write(name, ">*" + value);
}

// Four digits are a minimum, not a limit: 7 gives "0007", but 12345 stays "12345". Task keys are
// built with this and read back as numbers, so the extra width does no harm.
std::string Four(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", value);
    return text;
}

}  // namespace

std::string PrintManager::Counter(int value) { return Four(value) + " "; }

// Clearing the nodes before PRefresh means that opening starts with nothing chosen, as PRefresh
// remembers choices from the nodes it finds. When the member cannot be read the tree stays empty
// and the result is false.
bool PrintManager::Open() {
    names_.clear();
    nodes.clear();
    KbFile& kb = engine_.kbFile();
    const std::optional<std::vector<std::string>> lines = kb.ReadKbMemberLines(kb.MakeKbFileName("DOCIDS", "s"));
    if (!lines) return false;
    for (std::size_t at = 0; at + 1 < lines->size() && names_.size() < 50; at += 7)
        names_.emplace_back((*lines)[at], (*lines)[at + 1]);
    PRefresh();
    return true;
}

// Groups and items share one vector, so the group flag is tested along with the key. The index
// returned holds until the nodes are next rebuilt.
int PrintManager::groupOf(const std::string& code) const {
    for (std::size_t n = 0; n < nodes.size(); ++n)
        if (nodes[n].group && nodes[n].key == code) return static_cast<int>(n);
    return -1;
}

// Rebuilds the whole tree, so every node index held from before is void afterwards. The old
// choices must be copied before the nodes are cleared.
void PrintManager::PRefresh() {
    // Choices survive the refresh, by node key.
    std::vector<std::pair<std::string, bool>> memory;
    for (std::size_t n = 0; n < nodes.size() && memory.size() < 10000; ++n)
        memory.emplace_back(nodes[n].key, chosen(static_cast<int>(n)));
    // A key that was not in the old tree counts as not chosen, so newly arrived tasks start
    // unselected.
    const auto remembered = [&](const std::string& key) {
        for (const auto& [k, on] : memory)
            if (k == key) return on;
        return false;
    };
    nodes.clear();
    Total = 0;
    focused = -1;
    DatabaseAccess& db = engine_.database();
    // The tasks come a block of 50 at a time: the search's own first block, then each
    // further block loaded by the result pages from its position on.
    db.action.PrintManagerPaging = true;
    db.action.PagedSearchRequested = true;
    engine_.scripts().RunScript("GTTASK", "NOMESSAGE");
    // A reference, not a copy: addTask reads the same columns again after each ShowNextResultPage,
    // so a block must be added to the tree before the next one is loaded.
    const RecordArray& records = db.records;
    // This early return must drop both paging flags itself, as it never reaches the line that does
    // so at the end. With focused at -1, FocusItem only resets the count and PrintSelectedEnabled.
    if (records.ListRowCount <= 0) {
        db.action.PrintManagerPaging = db.action.PagedSearchRequested = false;
        ButtonsEnabled = false;
        Heading = "Documents: NO DOCUMENTS TO PRINT";
        FocusItem();
        return;
    }
    ButtonsEnabled = true;
    Heading = "Documents:";
    std::vector<int> counts;
    // Records lie across the array, one a column, with their fields down the rows. The first task
    // of a code creates the group node, and later ones only raise its count, so tasks need not
    // arrive sorted by code.
    const auto addTask = [&](int column) {
        const auto field = [&](int n) { return records.actionData.cell(n, column); };
        const std::string code = field(2);
        int group = groupOf(code);
        std::string name;
        for (const auto& [c, n] : names_)
            if (c == code) name = n;
        if (group < 0) {
            TaskNode node;
            node.group = true;
            node.key = code;
            const bool on = remembered(code);
            node.image = on ? "Ps" : "Pu";
            node.text = "[" + Four(1) + "] " + code + (on ? " - " : "  -") + name;
            nodes.push_back(node);
            group = static_cast<int>(nodes.size()) - 1;
            // counts runs parallel to nodes, and only the entries at group positions are used. It
            // is resized before each use because items have been added to nodes since.
            counts.resize(nodes.size());
            counts[group] = 1;
        } else {
            counts.resize(nodes.size());
            ++counts[group];
            nodes[group].text = "[" + Four(counts[group]) + "] " + code + " - " + name;
        }
        TaskNode item;
        // Task number 7 becomes the key "J0007"; the scripts are later given "7" again by dropping
        // the first letter and taking the value.
        item.key = "J" + Four(static_cast<int>(Val(field(7))));
        item.text = field(4) + " " + field(1) + " " + field(3);
        // The image is a two-letter state: X for printed or P for not, then s for chosen or u for
        // not. "Xs" is a printed task that is chosen. Code changing one letter must keep the
        // other.
        item.image = std::string(field(6) == "Y" ? "X" : "P") + (remembered(item.key) ? "s" : "u");
        // The parent is a position in nodes, so nodes may be appended but not reordered or removed
        // singly.
        item.parent = group;
        nodes.push_back(item);
        ++Total;
    };
    const int total = records.ListRowCount;
    for (int record = 0; record < std::min({total, taskBlock, db.action.DbRowLimit}); ++record)
        addTask(FirstRecordColumn + record);
    // With 120 tasks, p is 51 and then 101. PageStart is set to 1 and then 51, the start of the
    // block before the one wanted, and the inner loop adds 50 and then the last 20 records.
    for (int p = taskBlock + 1; p <= total; p += taskBlock) {
        db.action.PageStart = p - taskBlock;
        ShowNextResultPage(db);
        for (int record = 0; record < std::min(taskBlock, total - p + 1); ++record) addTask(FirstRecordColumn + record);
    }
    db.action.PrintManagerPaging = db.action.PagedSearchRequested = false;
    focused = nodes.empty() ? -1 : 0;
    FocusItem();
}

// Recomputes everything that follows from the choices and the focus, so it has to run after any
// change to either.
void PrintManager::FocusItem() {
    Selected = 0;
    for (std::size_t n = 0; n < nodes.size(); ++n)
        if (!nodes[n].group && chosen(static_cast<int>(n))) ++Selected;
    // A group's mark is derived from its items: it is chosen while at least one of them is. This
    // comes before the captions, which read the mark of a focused group.
    for (std::size_t g = 0; g < nodes.size(); ++g) {
        if (!nodes[g].group) continue;
        bool any = false;
        for (const TaskNode& item : nodes)
            if (item.parent == static_cast<int>(g) && item.image.size() > 1 && item.image[1] == 's') any = true;
        nodes[g].image = nodes[g].image.substr(0, 1) + (any ? "s" : "u");
    }
    if (focused >= 0 && focused < static_cast<int>(nodes.size())) {
        const bool group = nodes[focused].group;
        const bool on = chosen(focused);
        SelectCaption = std::string(on ? "Unselect " : "Select ") + (group ? "Group" : "Item");
        DeleteCaption = group ? "Delete Group" : "Delete Item";
        PrintItemEnabled = !group;
    }
    PrintSelectedEnabled = Selected > 0;
}

void PrintManager::setChosen(int node, bool on) {
    TaskNode& n = nodes[node];
    n.image = n.image.substr(0, 1) + (on ? "s" : "u");
}

// The new state is the opposite of the focused node's. A group with one of three items chosen
// already counts as chosen, so selecting it clears all three.
void PrintManager::Select() {
    if (focused < 0) return;
    const bool on = !chosen(focused);
    setChosen(focused, on);
    if (nodes[focused].group)
        for (std::size_t n = 0; n < nodes.size(); ++n)
            if (nodes[n].parent == focused) setChosen(static_cast<int>(n), on);
    FocusItem();
}

void PrintManager::ToggleItem(int node) {
    if (node < 0 || node >= static_cast<int>(nodes.size())) return;
    focused = node;
    if (nodes[node].group)
        Select();
    else {
        setChosen(node, !chosen(node));
        FocusItem();
    }
}

// Each item is set either on or off, which is why earlier choices are lost. Group marks are left
// to FocusItem.
void PrintManager::SelectPrinted(bool wantPrinted) {
    const std::string which = wantPrinted ? "printed" : "unprinted";
    const std::string title = wantPrinted ? "Select Printed Documents" : "Select Unprinted Documents";
    if (!confirm("Ready to select '" + which + "' documents\r\nNote: Any current selected items will be de-selected.",
                 title))
        return;
    for (std::size_t n = 0; n < nodes.size(); ++n)
        if (!nodes[n].group) setChosen(static_cast<int>(n), printed(static_cast<int>(n)) == wantPrinted);
    FocusItem();
}

// TSINFO must run before the list is built, since it is given the task number and the rows are
// labelled from the session's state. TaskListed tells printOne whether a printable row had the
// group's code.
void PrintManager::PrintTask(const std::string& groupKey, const std::string& itemKey) {
    AnswerStore& store = engine_.store();
    Printing& printing = engine_.printing();
    ScriptInterpreter& scripts = engine_.scripts();
    WriteTemporary(store, "TMPSTTID", std::to_string(static_cast<long>(Val(Mid(itemKey, 2)))));
    scripts.RunScript("TSINFO", "NO MESSAGE");
    PrintList& list = printing.list();
    list.BuildPrintList();
    scripts.ClearSuccess();
    TaskListed = false;
    for (int n = 1; n <= list.PrintListCount; ++n) {
        // Only a row that can be printed is chosen.
        const bool match = list.row(n).Code == groupKey && Val(list.row(n).Status) <= 7;
        list.row(n).Status = match ? "1" : "0";
        if (match) TaskListed = true;
    }
    if (TaskListed) scripts.MarkSucceeded();
    // The list is shared with the print dialog, whose number of copies would otherwise carry over
    // to this task.
    list.PrintCopies = 1;
    printing.printthelist();
}

void PrintManager::MarkPrinted(const std::string& itemKey) {
    AnswerStore& store = engine_.store();
    WriteTemporary(store, "TMPSTTID", std::to_string(static_cast<long>(Val(Mid(itemKey, 2)))));
    WriteTemporary(store, "TMPSTMRK", "Y");
    engine_.scripts().RunScript("TSMARK", "NO MESSAGE");
}

// The node must be an item, as its parent is used as an index. A task is marked only after
// printing neither cancelled nor found unlisted.
void PrintManager::printOne(int node) {
    Session& session = engine_.session();
    const TaskNode& item = nodes[node];
    const std::string& groupKey = nodes[item.parent].key;
    PrintTask(groupKey, item.key);
    if (session.PendingAction == "Cancel") return;
    // A task whose document is not in the list is not printed: it stays unmarked.
    if (!TaskListed) {
        engine_.messages().ShowMessage("Print Task",
                                       "The document " + groupKey + " of task " + item.key +
                                           " is not in the print list; the task was not printed.",
                                       48);
        return;
    }
    MarkPrinted(item.key);
    nodes[node].image = "X" + nodes[node].image.substr(1);
}

// PendingAction is cleared at both ends: a leftover "Cancel" would stop the run at once, and one
// given during the run must not outlast it.
void PrintManager::setPrinting(bool on) {
    engine_.session().PendingAction.clear();
    PrintingShown = on;
    ButtonsEnabled = !on;
    CancelCaption = on ? "Cancel" : "&Close";
    PrintingPlace = PrintingOf = on ? 1 : 0;
    if (!on) FocusItem();
}

void PrintManager::PrintItem() {
    if (focused < 0 || nodes[focused].group) return;
    setPrinting(true);
    printOne(focused);
    setPrinting(false);
}

void PrintManager::PrintSelected() {
    Session& session = engine_.session();
    // The positions are collected first, so choices altered while events are served do not change
    // what this run prints.
    std::vector<int> chosenItems;
    for (std::size_t n = 0; n < nodes.size(); ++n)
        if (!nodes[n].group && chosen(static_cast<int>(n))) chosenItems.push_back(static_cast<int>(n));
    setPrinting(true);
    PrintingOf = static_cast<int>(chosenItems.size());
    for (std::size_t place = 0; place < chosenItems.size(); ++place) {
        // Lets a press of Cancel arrive between two tasks; the next line then stops before another
        // is printed.
        if (serveEvents) serveEvents();
        if (session.PendingAction == "Cancel") break;
        const int node = chosenItems[place];
        focused = node;
        nodes[node].highlighted = true;
        PrintingPlace = static_cast<int>(place) + 1;
        printOne(node);
        nodes[node].highlighted = false;
        if (session.PendingAction == "Cancel") break;
    }
    setPrinting(false);
}

bool PrintManager::confirm(const std::string& prompt, const std::string& title) {
    Messages& messages = engine_.messages();
    messages.ShowMessage(title, prompt, okCancelSecond);
    return messages.MessageResult == buttonOk;
}

// Deletes only the stored task. The node stays, so callers can go on walking the tree and call
// PRefresh once at the end.
void PrintManager::deleteItem(int node) {
    WriteTemporary(engine_.store(), "TMPSTDEL", " " + std::to_string(static_cast<long>(Val(Mid(nodes[node].key, 2)))));
    engine_.scripts().RunScript("DELITM", "NO MESSAGE");
}

void PrintManager::Delete() {
    if (focused < 0) return;
    const TaskNode& node = nodes[focused];
    if (!node.group) {
        std::string prompt = "Ready to delete document item '" + node.text + "'";
        if (!printed(focused)) prompt += "\r\nNote: This item as not yet been printed!";
        if (!confirm(prompt, "Delete Task")) return;
        deleteItem(focused);
    } else {
        int unprinted = 0;
        for (std::size_t n = 0; n < nodes.size(); ++n)
            if (nodes[n].parent == focused && !printed(static_cast<int>(n))) ++unprinted;
        std::string prompt = "Ready to delete document task group '" + node.key + "'";
        if (unprinted > 0)
            prompt += "\r\nNote: This group contains " + std::to_string(unprinted) +
                      " items which have not yet been printed!";
        if (!confirm(prompt, "Delete Group")) return;
        // Each task of the group is deleted as one record: the database layer refuses a
        // delete that reaches several records, which a group of two would be.
        const int group = focused;
        for (std::size_t n = 0; n < nodes.size(); ++n)
            if (nodes[n].parent == group) deleteItem(static_cast<int>(n));
    }
    PRefresh();
}

void PrintManager::DeleteSelected() {
    int unprinted = 0;
    for (std::size_t n = 0; n < nodes.size(); ++n)
        if (!nodes[n].group && chosen(static_cast<int>(n)) && !printed(static_cast<int>(n))) ++unprinted;
    std::string prompt = "Ready to delete document selected items.";
    if (unprinted > 0)
        prompt += "\r\nNote: This selection contains " + std::to_string(unprinted) +
                  " items which have not yet been printed!";
    if (!confirm(prompt, "Delete Selected")) return;
    for (std::size_t n = 0; n < nodes.size(); ++n)
        if (!nodes[n].group && chosen(static_cast<int>(n))) {
            focused = static_cast<int>(n);
            deleteItem(static_cast<int>(n));
        }
    PRefresh();
}

// The caption doubles as the state: it reads "Cancel" only during a run, and at other times this
// does nothing.
void PrintManager::Cancel() {
    if (CancelCaption == "Cancel") engine_.session().MarkCancelled();
}

void PrintManager::Blink() {
    if (!PrintingShown) return;
    PrintingColour = PrintingColour == 0x0000FF ? 0x00005C : 0x0000FF;
}

}  // namespace torvaline
