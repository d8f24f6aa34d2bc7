// The browser-hosted desktop shell `fMUQ1` as a model: the toolbar's drop-down menus, the
// pop-up item list and the pop-up pages made from the templates of the folder "muqdata",
// the scroll-bar messages and the question area's requests, which go through the service's
// request dispatcher in hosted mode. The Qt forms (ui/service/muq_windows.h) host the pages
// in web views and forward their "msgobject" clicks here.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/config/editions.h"
#include "webservice/shell/overview_page.h"

namespace torvaline {

class Engine;
class ServiceHost;

struct ShellPopupItem {
    std::string label, shortcut;
    bool checked = false;
    bool enabled = true;
};

struct ShellMenuItem {
    const char* label;
    const char* shortcut;
    bool enabled;
    bool checked;
};

// The toolbar's menus, in order, each with its items ("-" a separator).
struct ShellMenu {
    const char* name;
    std::vector<ShellMenuItem> items;
};
const std::vector<ShellMenu>& ShellMenus();

// The label up to its next-layer list "[...]" (the whole label when "[" is missing or
// first).
std::string fRemoveNextLayer(const std::string& label);

class DesktopShell {
public:
    static constexpr int MaxItems = 30;
    static constexpr const char* FontName = "Arial";
    static constexpr double FontPoints = 8;
    // The question area in pixels (9000 x 4500 twips).
    static constexpr int AreaHeightPixels = 300;

    DesktopShell(Engine& engine, ServiceHost& host) : engine_(engine), host_(host) {}
    Engine& engine() { return engine_; }

    // The pop-up item list.
    void clearPuItems();
    void addPUItem(const std::string& label, const std::string& shortcut, bool checked, bool enabled);
    // The menu pop-up page from "muqdata\MUQPullDown_1-00.htm", or the list pop-up page from
    // "muqdata\MUQList_1-00.htm" ("" when the template cannot be read).
    std::string Prepare_Popup();
    std::string Prepare_Popup_list();

    // A message of the toolbar page ("unload", or a menu name ":" left ":" top): opens the
    // menu's pop-up, or closes it when the same menu is clicked again. The pop-up window is
    // closed first in every case.
    void ProcessToolbarMessage(const std::string& message);
    // A request from the question page (its "msgobject" value when `message` is empty):
    // the dispatcher's page, with its "img/" addresses under the current folder.
    std::string ProcessQuestionnaireMessage(const std::string& message);
    // The scroll-bar page's value: a new position asks for a new page ("NW"); true then.
    [[nodiscard]] bool ProcessScrollbarMessage(const std::string& value);
    // A click, a focus change or the question page taking the focus: the menu closes.
    void CloseMenus();
    // The request line of an address the question page asks for ("...?WCE=Read&" + product,
    // command, session id and the rest): the command and the rest, as the dispatcher takes
    // them in hosted mode; nothing for any other address.
    [[nodiscard]] static std::optional<std::string> RequestOfAddress(const std::string& address);

    // The pop-up page's answer. In the overview window "Print" prints the overview report
    // and leaves the window open; anything else closes it, leaving the answer in
    // PopupResult. In a menu the chosen item closes the menu and, when the item is enabled,
    // runs the main window's command of the same caption through RunMainCommand; true then.
    [[nodiscard]] bool ProcessPUMessage(const std::string& value);
    // The main window's menu item (its design name) whose caption, without its "&", is the
    // shell item's label without its next-layer list and its "**" mark; "" when none.
    std::string MainCommandOf(const std::string& label) const;
    // Runs a main-window command by its design name; false when it has no handler.
    std::function<bool(const std::string& control)> RunMainCommand;
    std::string PopupResult;
    std::string LastCommandRun;

    // The scroll-bar page's set-up values: "INIT", the area height, 150 and 22.
    std::array<std::string, 4> ScrollBarSetup() const;

    std::vector<ShellPopupItem> Items;
    int PopupWidth = 100;  // pixels
    ShellPopupGeometry Popup;
    std::string PopupPage;  // the page the pop-up window shows; "" when it is closed
    bool PopupOpen = false;
    std::string LastMenu;
    std::string LastToolbarMessage;
    std::string MenuInView;  // what the toolbar page's "menuinview" holds
    std::string ScrollPosition;
    std::string QuestionPage;  // the page written into the question area
    int PopupsShown = 0;

private:
    std::string readTemplate(const std::string& name) const;
    // The template with its first item block repeated for every item, as `fill` makes it.
    std::string fillItems(const char* templateName,
                          const std::function<std::string(std::string, const ShellPopupItem&)>& fill) const;
    double labelWidthTwips(const std::string& text) const;

    Engine& engine_;
    ServiceHost& host_;
};

// The editions whose shell window and pop-up stay empty.
inline constexpr CodeList shellDisabledEditions = "g8 d8 c1 c7 b9 e7 c3 b8 c6 d9 d5";

}  // namespace torvaline
