// The shell's menus and pop-ups filled from their templates' item blocks, the toolbar and
// scroll-bar messages handled, and the question area's requests sent to the dispatcher.
#include "webservice/shell/desktop_shell.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"
#include "platform/printing/font_metrics.h"
#include "webservice/host/requests/http_front.h"
#include "webservice/host/service_host.h"

namespace torvaline {

namespace {

// Runs the shell's menu pop-ups and passes the question area's messages to the service host. A
// toolbar message picks a menu from the fixed table, copies its rows into Items and writes them
// into a template page, with the pop-up's size and place. The choice that comes back is matched
// against those same Items and run as a main command, so the toolbar message has to come first.
// Questionnaire and scroll messages go through the host's dispatcher, and the page it leaves is
// kept in QuestionPage.
constexpr const char* PullDownTemplate = "muqdata\\MUQPullDown_1-00.htm";
constexpr const char* ListTemplate = "muqdata\\MUQList_1-00.htm";
constexpr const char* ItemBlockStart = "<TABLE id=Option ";
constexpr const char* ItemBlockEnd = "</TABLE>";
constexpr int ListWidth = 196;
constexpr int ListHeightCap = 10;

// The template's first item block: [start, end) of the text, or nothing.
bool findItemBlock(const std::string& page, std::size_t& start, std::size_t& end) {
    start = page.find(ItemBlockStart);
    if (start == std::string::npos) return false;
    // The first closing tag ends the block, so an item block cannot hold a table of its own.
    end = page.find(ItemBlockEnd, start);
    if (end == std::string::npos) return false;
    // Moves past the closing tag, so that each copy of the block keeps it and the replacement
    // leaves no stray one behind.
    end += std::string_view(ItemBlockEnd).size();
    return true;
}

ShellMenuItem item(const char* label, const char* shortcut = "", bool enabled = true, bool checked = false) {
    return {label, shortcut, enabled, checked};
}
ShellMenuItem off(const char* label, const char* shortcut = "") { return item(label, shortcut, false); }

}  // namespace

// Made once, on the first call. The label is also the key of a row: ProcessPUMessage finds the row
// by it and MainCommandOf compares it with the main menu's captions, so rewording a label can cut
// it off from its command.
const std::vector<ShellMenu>& ShellMenus() {
    static const std::vector<ShellMenu> menus = [] {
        std::vector<ShellMenu> table{
            {"File",
             {item("New", "Ctrl+N"), item("Open", "Ctrl+0"), item("Save", "Ctrl+S"), item("-"), item("Default Save"),
              item("-"), item("Print", "Ctrl-S"), item("Printer Setup"), item("-"), item("Set Product Path"), item("-"),
              off("Last41"), off("Last42"), off("Last43"), off("Last44"), item("-"),
              item("Software Messaging", "", false, true), item("Exit")}},
            {"Edit",
             {off("Edit Document"), item("-"), off("Cut", "Ctrl-X"), off("Copy", "Ctrl-C"), off("Paste", "Ctrl-V"),
              item("-"), item("Goto Current Question", "Ctrl-G")}},
            {"View", {off("Open Questionnaire", "Ctrl+Q"), off("Open Document", "Ctrl+D"), off("Form Page 1")}},
            {"Options",
             {item("Questionnaire Style [Interview,Back Office]"), item("Questionnaire Font Size"),
              item("Relationship Check Mode"), item("-"), item("Document Font"),
              item("Set Numbering Formt (NNR) ** [Number/Number/Number,Number/Number/Roman,Number/Number/Alfa,"
                   "Number/Alfa/Roman,Words/Number/Alfa]"),
              item("-"), off("Show References **"), off("Reload Knowledgebase Ctrl-K **"), item("-"),
              off("New Numbering **"), off("Show ActionData", "Ctrl-F1")}},
            {"Tools",
             {off("Goto Section", "Ctrl+L **"), off("Scroll Locator", "Ctrl+R **"), item("-"), item("Add Note"),
              off("View/Edit Notes")}},
            {"Help",
             {item("How to Use Help"), item("Help"), item("About"), item("-"),
              item("Show Getting Started Panel", "", true, true)}},
        };
        ShellMenu activity{"Activity", {item("Create Modify Will")}};
        // Static, so the text behind each c_str() lasts as long as the table. All labels are made
        // before the first pointer is taken, because a growing vector moves its strings and could
        // leave earlier pointers dangling.
        static std::vector<std::string> others;
        for (int k = 1; k <= 14; ++k) others.push_back("Some other Option #" + std::to_string(k));
        for (const std::string& label : others) activity.items.push_back(off(label.c_str()));
        table.push_back(std::move(activity));
        return table;
    }();
    return menus;
}

// Drops the bracketed choices of a label: "Questionnaire Style [Interview,Back Office]" gives
// "Questionnaire Style " with its last blank, which is why comparisons trim. A label that starts
// with "[" stays whole.
std::string fRemoveNextLayer(const std::string& label) {
    const std::size_t open = label.find('[');
    if (open == std::string::npos || open == 0) return label;
    return label.substr(0, open);
}

std::string DesktopShell::readTemplate(const std::string& name) const {
    std::ifstream in(engine_.paths().toHost(name), std::ios::binary);
    // A missing file reads as an empty text, in which fillItems finds no item block and so gives
    // an empty page.
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

double DesktopShell::labelWidthTwips(const std::string& text) const {
    const FontFace* face = engine_.fonts().Face(FontName, false, false);
    // Without a font the width is 0, and the pop-up keeps the width it has.
    return face ? FontMetrics::TextWidth(*face, FontPoints, text) : 0;
}

// Has to run before a menu is filled, or the rows and width of the last one carry over. 100 is the
// least width a pop-up gets.
void DesktopShell::clearPuItems() {
    Items.clear();
    PopupWidth = 100;
}

void DesktopShell::addPUItem(const std::string& label, const std::string& shortcut, bool checked, bool enabled) {
    // Rows past the limit are dropped without notice and do not widen the pop-up.
    if (static_cast<int>(Items.size()) >= MaxItems) return;
    Items.push_back({label, shortcut, checked, enabled});
    // Measured without the bracketed choices, which the row does not show; the five blanks keep
    // the label and the shortcut apart.
    const double width = labelWidthTwips(fRemoveNextLayer(label) + "     " + fRemoveNextLayer(shortcut));
    // 15 twips are one pixel at 96 dots per inch: a text of 1500 twips needs 28 + 100 = 128
    // pixels.
    const int pixels = 28 + static_cast<int>(width / 15);
    if (pixels > PopupWidth) PopupWidth = pixels;
}

std::string DesktopShell::fillItems(const char* templateName,
                                    const std::function<std::string(std::string, const ShellPopupItem&)>& fill) const {
    std::string page = readTemplate(templateName);
    std::size_t start = 0, end = 0;
    if (!findItemBlock(page, start, end)) return {};
    // The block is copied before the page changes, and serves as the pattern for each row. With no
    // items the block is simply taken out.
    const std::string block = page.substr(start, end - start);
    std::string blocks;
    for (const ShellPopupItem& entry : Items) blocks += fill(block, entry);
    return page.replace(start, end - start, blocks);
}

std::string DesktopShell::Prepare_Popup() {
    // `filled` comes by value, so each row starts from the untouched pattern.
    return fillItems(PullDownTemplate, [](std::string filled, const ShellPopupItem& entry) {
        if (entry.label == "-") {
            filled = Replace(filled, "[OptionText]", "&nbsp;");
            filled = Replace(filled, "[CtrlText]", "&nbsp;");
            // Returns here, so a separator gets neither a tick nor the disabled colour.
            return Replace(filled, "Option0.gif", "Option9.gif");
        }
        // The browser hands this hard blank back at the end of the chosen text, where
        // ProcessPUMessage strips it.
        filled = Replace(filled, "[OptionText]", fRemoveNextLayer(entry.label) + "&nbsp;");
        filled = Replace(filled, "[CtrlText]", "&nbsp;" + entry.shortcut);
        if (entry.checked) filled = Replace(filled, "Tick0.gif", "Tick1.gif");
        if (!entry.enabled) {
            // Depends on the template's exact spelling of the cell tag. This is only the look of
            // the row: ProcessPUMessage refuses a disabled item by its flag.
            filled = Replace(filled, "<TD width=*", "<TD style='color:#8BACE6' width=*");
            filled = Replace(filled, "Option0.gif", "Option8.gif");
        }
        return filled;
    });
}

std::string DesktopShell::Prepare_Popup_list() {
    const std::string page = fillItems(ListTemplate, [](const std::string& block, const ShellPopupItem& entry) {
        return Replace(block, "[OptionText]", fRemoveNextLayer(entry.label) + "&nbsp;");
    });
    // The quotes go with the number: for 15 rows, "11" in quotes becomes a bare 15.
    return Replace(page, "\"11\"", std::to_string(Items.size()));
}

// Forgetting LastMenu lets the next press of the same button open its menu instead of closing it.
// Items stay, since ProcessPUMessage still searches them after this call.
void DesktopShell::CloseMenus() {
    PopupOpen = false;
    PopupPage.clear();
    LastMenu.clear();
}

void DesktopShell::ProcessToolbarMessage(const std::string& message) {
    // Kept before the early returns, because ProcessPUMessage reads it to decide where a choice
    // goes.
    LastToolbarMessage = message;
    PopupOpen = false;
    PopupPage.clear();
    if (message == "unload") {
        LastMenu.clear();
        MenuInView = message;
        return;
    }
    // "name:left:top", both colons after the first character.
    std::string name = message;
    // "File:12:40" gives the name "File", left 12 and top 40. With fewer than two such colons the
    // whole message is the name and the pop-up keeps its last place.
    if (const std::size_t first = message.find(':', 1); first != std::string::npos) {
        if (const std::size_t second = message.find(':', first + 1); second != std::string::npos) {
            name = message.substr(0, first);
            Popup.left = static_cast<int>(Val(message.substr(first + 1, second - first - 1)));
            Popup.top = static_cast<int>(Val(message.substr(second + 1)));
        }
    }
    // A second press of the same button only closes the menu, which was done above; with LastMenu
    // cleared, a third opens it again.
    if (name == LastMenu) {
        LastMenu.clear();
        MenuInView = message;
        return;
    }
    LastMenu = name;
    for (const ShellMenu& menu : ShellMenus()) {
        if (name != menu.name) continue;
        clearPuItems();
        for (const ShellMenuItem& entry : menu.items)
            addPUItem(entry.label, entry.shortcut, entry.checked, entry.enabled);
        const int count = static_cast<int>(Items.size());
        if (name == "Activity") {
            PopupPage = Prepare_Popup_list();
            // The list stops growing at ten rows: 15 rows give 10 * 15 + 5 = 155 pixels. A
            // pull-down has no such cap, and three rows make 3 * 15 + 11 = 56.
            Popup.height = std::min(count, ListHeightCap) * 15 + 5;
            Popup.width = ListWidth;
        } else {
            PopupPage = Prepare_Popup();
            Popup.height = count * 15 + 11;
            Popup.width = PopupWidth;
        }
        // For the disabled editions the page and size are still prepared, but the pop-up stays
        // closed and is not counted.
        PopupOpen = !CodeIsOneOf(engine_.session().CompanyCode, shellDisabledEditions);
        if (PopupOpen) ++PopupsShown;
        break;
    }
    MenuInView = message;
}

std::optional<std::string> DesktopShell::RequestOfAddress(const std::string& address) {
    const std::size_t query = address.find('?');
    // Looked for only after the "?", and the "&" means that more of the query must follow it.
    if (query == std::string::npos || address.find("WCE=Read&", query) == std::string::npos) return std::nullopt;
    const auto mapped = MapFrontQuery(address.substr(query + 1), false, FrontSettings{}, "00:00:00", "HOSTED");
    // A new session is the front's affair; the shell serves the interview it runs.
    if (!mapped || mapped->sessionId.empty()) return std::nullopt;
    return ReplyPage(mapped->body);
}

std::string DesktopShell::MainCommandOf(const std::string& label) const {
    // The brackets and blanks must go before the "**" test: "Set Numbering Formt (NNR) ** [...]"
    // ends in "**" only then, and comes out as "Set Numbering Formt (NNR)".
    std::string wanted = Trim(fRemoveNextLayer(label));
    if (wanted.ends_with("**")) wanted = Trim(wanted.substr(0, wanted.size() - 2));
    if (wanted.empty() || wanted == "-") return {};
    for (const MenuItem& item : engine_.commands().menuItems())
        if (Replace(item.caption, "&", "") == wanted) return item.name;
    return {};
}

bool DesktopShell::ProcessPUMessage(const std::string& value) {
    // The page's cell text ends in the blanks the item template adds.
    std::string chosen = value;
    while (!chosen.empty() && (chosen.back() == ' ' || chosen.back() == '\xA0')) chosen.pop_back();
    // An overview answer is no menu choice, so it is handled before Items are searched. The pop-up
    // stays open until an answer is taken, and the result is false either way because no command
    // runs.
    if (LastToolbarMessage == "Overview") {
        if (TakeOverviewAnswer(engine_, chosen, PopupResult)) {
            PopupOpen = false;
            PopupPage.clear();
        }
        return false;
    }
    // Closed before the search, so a choice that is unknown or disabled closes the menu as well.
    CloseMenus();
    for (const ShellPopupItem& entry : Items) {
        if (Trim(fRemoveNextLayer(entry.label)) != Trim(chosen)) continue;
        if (!entry.enabled || entry.label == "-") return false;
        const std::string command = MainCommandOf(entry.label);
        // The table's flag is fixed when the table is made, so the command's own state is asked at
        // the moment of choice. Without a RunMainCommand handler nothing runs.
        if (command.empty() || !RunMainCommand || !engine_.commands().IsMenuItemEnabled(command)) return false;
        // Noted before the run, so it stands even when the command reports false.
        LastCommandRun = command;
        return RunMainCommand(command);
    }
    return false;
}

std::string DesktopShell::ProcessQuestionnaireMessage(const std::string& message) {
    // Set before the dispatch, which answers the shell in this mode; the page is then taken from
    // ShellPageText, not from `text`.
    host_.HostedModeFlag = true;
    std::string text;
    host_.DispatchServiceRequest(message, text);
    const std::string folder = Replace(engine_.paths().homeFolder().string(), "\\", "/");
    // Relative picture paths become full ones with forward slashes: with the home folder C:\T,
    // "img/a.gif" turns into "C:/T/img/a.gif".
    QuestionPage = Replace(host_.ShellPageText, "img/", folder + "/img/");
    return QuestionPage;
}

bool DesktopShell::ProcessScrollbarMessage(const std::string& value) {
    // An unchanged position sends no request. Positions are compared as text, so "5" and "05"
    // count as different.
    if (value == ScrollPosition) return false;
    ScrollPosition = value;
    ProcessQuestionnaireMessage("NW");
    return true;
}

std::array<std::string, 4> DesktopShell::ScrollBarSetup() const {
    // Only the height is worked out. std::to_string writes no leading blank, so one is added to
    // match the fixed numbers: 600 gives " 600".
    return {"INIT", " " + std::to_string(AreaHeightPixels), " 150", " 22"};
}

}  // namespace torvaline
