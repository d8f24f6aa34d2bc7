// The command table: each command name with its ribbon and menu item, the ribbons with
// their tooltips and picture cells, the menu bar with its captions and shortcuts as the
// window is designed; then the rules of enabling, pressing and the busy pointer.
#include "foundation/system/main_commands.h"

#include <algorithm>
#include <string_view>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/config/product_settings.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/ui.h"

namespace torvaline {

namespace {

// Editions whose "rw" product keeps Save As.
constexpr CodeList rwSaveAsEditions = "d7";
// Tested together with rwSaveAsEditions when "save" is turned off: both codes must match, so
// edition "d7" with any product other than "rw" loses Save As at that moment.
constexpr CodeList rwSaveAsProducts = "rw";
// Editions that never enable the print commands.
constexpr CodeList noPrintCommandEditions = "a3";
// Editions that refuse document editing at access level 0.
constexpr CodeList levelledDocumentEditEditions = "a3";

// Ties a command name to the button and menu item that show its state. An empty ribbon or menu
// means the command has no such control; "activity" and "toolbar" have neither and live in flags
// of MainCommands. A menu name given here must also stand in menuRows, because several methods use
// the result of menuItem without testing it for null.
struct CommandRow {
    std::string_view name, ribbon, menu;
};

// Names are compared exactly ("previousResponses" keeps its capital).
constexpr CommandRow commandRows[] = {
    {"new", "P_New", "MnuNew"},
    {"open", "P_Open", "MnuOpen"},
    {"save", "P_Save", "MnuSave"},
    {"saveas", "", "MnuSaveAs"},
    {"print", "P_Print", "MnuPrint"},
    {"viewq", "P_ViewQ", "MnuViewQuestionnaire"},
    {"viewd", "P_ViewD", "MnuViewDocument"},
    {"editdoc", "P_EditDoc", "MnuEditDoc"},
    {"overview", "P_OverView", "MnuOverViewLocator"},
    {"locator", "", "MnuScrollLocator"},
    {"rcm", "P_RCM", "MnuRCM"},
    {"im1", "P_IM1", "mnuIM1"},
    {"im2", "P_IM2", "mnuIM2"},
    {"fontsize", "P_FontSize", "MnuFontSize"},
    {"cut", "P_Cut", "MnuCut"},
    {"copy", "P_Copy", "MnuCopy"},
    {"paste", "P_Paste", "MnuPaste"},
    {"person1", "P_Person1", "Mnu1stPerson"},
    {"person2", "P_Person2", "Mnu2ndPerson"},
    {"addnotes", "P_Addnote", "MnuAddNote"},
    {"viewnotes", "P_Notes", "MnuViewCNotes"},
    {"helpi", "P_HelpI", "Helpindex"},
    {"language1", "P_Language1", ""},
    {"language2", "P_Language2", ""},
    {"qtext", "P_Custom", ""},
    {"previousResponses", "p_PreviousResponses", "mnuPreviousresponses"},
    {"dualscreen", "p_DualScreen", "mnuDualScreen"},
    {"export", "", "mnuExport"},
    {"activity", "", ""},
    {"toolbar", "", ""},
    {"spell", "p_Spell", ""},
    {"currentspell", "P_CurrentSpell", "mnuCurSpell"},
};

// One toolbar button as the window starts. The cell is the first of three neighbouring cells in
// the strip, so a new button needs three cells free from there on. P_FontSize is the exception to
// a fixed place: SetFontSizeButtonIcon moves it between cells 27 and 30 of strip 1, so both
// triples belong to it.
struct RibbonRow {
    std::string_view name, tooltip;
    int strip, cell;
    bool enabled, pressed;
};

// The toolbar's buttons with the picture strip and first cell of their three pictures and
// the state the window starts in.
constexpr RibbonRow ribbonRows[] = {
    {"P_New", "New", 1, 0, true, false},
    {"P_Open", "Open", 1, 3, true, false},
    {"P_Save", "Save", 1, 6, false, false},
    {"P_Print", "Print", 1, 9, false, false},
    {"P_ViewQ", "Questionnaire", 1, 21, true, false},
    {"P_ViewD", "Document", 1, 24, true, false},
    {"P_EditDoc", "Edit Document", 2, 12, true, false},
    {"P_FontSize", "Questionnaire Fontsize", 1, 30, false, false},
    {"P_Cut", "Cut", 1, 15, false, false},
    {"P_Copy", "Copy", 1, 12, false, false},
    {"P_Paste", "Paste", 1, 18, false, false},
    {"P_HelpC", "What is?", 1, 39, true, false},
    {"P_HelpI", "Help Contents", 1, 42, true, false},
    {"P_RCM", "Relationship Check Mode", 2, 9, false, false},
    {"P_IM1", "Interview Mode", 2, 3, false, true},
    {"P_IM2", "Backoffice Mode", 2, 0, false, false},
    {"P_Person1", "Switch to 1st person", 2, 30, false, true},
    {"P_Person2", "Switch to 2nd person", 2, 33, false, false},
    {"P_OverView", "Overview/Locator", 2, 36, false, false},
    {"P_Addnote", "Add Note", 2, 27, false, false},
    {"P_Notes", "View Notes", 2, 15, false, false},
    {"P_Language1", "Questionnaire Language (English)", 1, 36, false, true},
    {"P_Language2", "Questionnaire Langauge (Afrikaans)", 1, 33, false, false},
    {"P_Custom", "User Paragraphs", 2, 24, false, false},
    {"p_PreviousResponses", "Confirmation of Previous Responses", 2, 6, false, false},
    {"p_DualScreen", "Dual Screen Display", 2, 39, false, false},
    {"p_ComOff", "Commentary-Off", 1, 45, true, false},
    {"p_ComMix", "Commentary-Embeded", 1, 48, true, false},
    {"P_ComOnly", "Commentary-Only", 1, 51, true, false},
    {"P_CurrentSpell", "Spell Current Text Item", 2, 18, true, false},
    {"p_Spell", "Spell All Questionnaire Text Entries", 2, 21, true, false},
};

// One item of the menu bar, with menu as the heading it hangs under. Rows may stop after the
// shortcut and are then enabled and unticked; a ticked row must write out both flags, as MnuVCOff
// does. Names have to be unique because they are the lookup key, while captions may repeat ("Off"
// stands twice).
struct MenuRow {
    std::string_view name, caption, menu, shortcut;
    bool enabled = true, checked = false;
};

// The menu bar as designed, menu by menu; items that start disabled or checked say so.
constexpr MenuRow menuRows[] = {
    {"MnuNew", "&New", "File", "Ctrl+N"},
    {"MnuOpen", "&Open", "File", "Ctrl+O"},
    {"mnuImportFromService", "&Import from Lorvan", "File", "Ctrl+I"},
    {"mnuLoadXML", "&Import From Application Form", "File", ""},
    {"MnuSave", "&Save", "File", "Ctrl+S", false},
    {"MnuSaveAs", "Save &As", "File", "Ctrl+A", false},
    {"MnuSaveDefault", "&Default Save", "File", ""},
    {"MnuPrint", "&Print", "File", "Ctrl+P", false},
    {"MnuPrinterSetup", "Printer Setup", "File", ""},
    {"MnuPrintOptions", "Print Options...", "File", "", false},
    {"mnuExport", "E&xport Document to Word", "File", ""},
    {"MnuSetProductPath", "Set Product Path", "File", ""},
    {"mnuODBC", "Set ODBC Security", "File", ""},
    {"MnuLast4_1", "", "File", ""},
    {"MnuLast4_2", "", "File", ""},
    {"MnuLast4_3", "", "File", ""},
    {"MnuLast4_4", "", "File", ""},
    {"MnuSoftMessaging", "Software Messaging", "File", ""},
    {"MnuExit", "E&xit", "File", ""},
    {"MnuEditDoc", "Edit Document", "Edit", "", false},
    {"MnuCut", "Cu&t", "Edit", "Ctrl+X", false},
    {"MnuCopy", "&Copy", "Edit", "Ctrl+C", false},
    {"MnuPaste", "&Paste", "Edit", "Ctrl+V", false},
    {"MnuGotoQuestion", "&Goto Current Question", "Edit", "Ctrl+G", false},
    {"MnuViewQuestionnaire", "Open &Questionnaire", "View", "Ctrl+Q"},
    {"MnuViewDocument", "Open Docu&ment", "View", "Ctrl+D", false},
    {"MnuPage1", "Form Page &1", "View", "", false},
    {"mnuDualScreen", "Dual Screen", "View", ""},
    {"MnuOverViewLocator", "&Goto Section", "View", "Ctrl+L", false},
    {"MnuScrollLocator", "Sc&roll Locator", "View", "Ctrl+R", false},
    {"mnuPreviousresponses", "Previo&us Responses", "View", ""},
    {"MnuVCOn", "On", "Options", ""},
    {"MnuVCOff", "Off", "Options", "", true, true},
    {"mnuIM1", "&Interview", "Options", ""},
    {"mnuIM2", "&Back Office", "Options", ""},
    {"MnuLanguage1", "English", "Options", ""},
    {"MnuLanguage2", "Afrikaans", "Options", ""},
    {"MnuLanguage3", "", "Options", ""},
    {"MnuLanguage4", "", "Options", ""},
    {"MnuLanguage5", "", "Options", ""},
    {"MnuLanguage6", "", "Options", ""},
    {"MnuLanguage7", "", "Options", ""},
    {"MnuLanguage8", "", "Options", ""},
    {"MnuLanguage9", "", "Options", ""},
    {"MnuLanguage10", "", "Options", ""},
    {"MnuFontSize", "&Questionnaire Font Size", "Options", "", false},
    {"MnuRCM", "Relationship Check Mode", "Options", "", false},
    {"fontnameset", "Document &Font...", "Options", "", false},
    {"SetNumberFormat", "Set &Numbering Format (NNR)", "Options", "", false},
    {"NNR", "NNR", "Options", ""},
    {"NNA", "NNA", "Options", ""},
    {"NAR", "NAR", "Options", ""},
    {"WNA", "WNA", "Options", ""},
    {"NNN", "NNN", "Options", ""},
    {"NNNN", "NNNN", "Options", ""},
    {"mnuCommentaryOff", "Off", "Options", "", true, true},
    {"mnuCommentaryImbedded", "Imbedded", "Options", ""},
    {"mnuCommentaryOnly", "Only", "Options", ""},
    {"showrefs", "Show Refe&rences", "Options", ""},
    {"ShowScript", "S&how Scripts", "Options", ""},
    {"mnuReloadKB", "Reload &Knowledge Base", "Options", "Ctrl+K"},
    {"Mnu1stPerson", "Switch to 1st Person", "Options", ""},
    {"Mnu2ndPerson", "Switch to 2nd Person", "Options", ""},
    {"MnuNewNumbering", "New Numbering", "Options", "", true, true},
    {"MNULogTimes", "Log DB Actions", "Options", ""},
    {"mnuShowAD", "Show ActionData", "Options", "Ctrl+F1"},
    {"mnuCom1", "Com Port 1", "Options", "", true, true},
    {"mnuCom2", "Com Port 2", "Options", ""},
    {"mnuExport2PDF", "Export Wills to PDF", "Tools", ""},
    {"mnuCurSpell", "Spell &Current Text", "Tools", ""},
    {"MnuAddNote", "Add Note", "Tools", ""},
    {"MnuViewCNotes", "&View/Edit Notes", "Tools", ""},
    {"MnuReport1", "Report 1 - Condition", "Tools", ""},
    {"MnuRebuild", "Rebuild &Database", "Tools", ""},
    {"mnuRemoteSupport", "&Remote Support", "Tools", ""},
    {"mnuPevrinInfo", "&Info", "Pevrin", ""},
    {"mnuPevrinMigration", "&Begin Migration", "Pevrin", ""},
    {"Helpindex", "He&lp", "Help", "F1"},
    {"mnuTechSupport", "Technical Support", "Help", ""},
    {"mnuShowGettingStarted", "Show Getting Started Panel", "Help", ""},
    {"mnuAbout", "&About", "Help", ""},
};

// Editions whose editing tools window repeats the Cut, Copy and Paste states.
constexpr CodeList editToolsButtonEditions = "a8 e7 d3";
// Editions that keep the document view from users below access level 4.
constexpr CodeList viewDocumentAccessEditions = "a2 a1";
// The file-name item: at most 35 characters of the path, 55 in the editions with a wide
// item; the editions that show the folder keep the file's last folder in a cut path.
constexpr int FileNameItemLength = 35;
constexpr int WideFileNameItemLength = 55;
constexpr CodeList wideFileNameEditions = "a9";
// Matters only for a path over the length limit; a shorter path is shown whole, folders included,
// in every edition.
constexpr CodeList fileFolderShownEditions = "a3";
// The item's text is indented by 16 blanks before "FILE: ".
constexpr int FileNameItemIndent = 16;

// Looks the command up by a plain scan of the table. The pointer returned refers to constant
// static data, so it stays valid for the whole run.
const CommandRow* findCommand(const std::string& name) {
    for (const CommandRow& row : commandRows)
        if (row.name == name) return &row;
    // Null marks an unknown command: SetCommandEnabled and IsCommandEnabled report it to the user,
    // IsCommandChecked just answers false.
    return nullptr;
}

// The ribbons that show the mouse pointer; a name the toolbar holds twice, its first.
constexpr std::string_view pointerRibbonNames[] = {
    "P_Addnote", "P_Copy",    "P_Cut",   "P_EditDoc", "P_FontSize", "P_HelpC",    "P_HelpI",
    "P_IM1",     "P_IM2",     "P_New",   "P_Notes",   "P_Open",     "P_OverView", "P_Paste",
    "P_Person1", "P_Person2", "P_Print", "P_RCM",     "P_Save",     "P_ViewD",    "P_ViewQ"};

// Gives ribbon() something to return for a name the toolbar lacks, so callers can write to the
// result without a null test. The one static object is reset at each call, so what a caller wrote
// into it is not seen by the next one. It must not be kept: a later failed lookup wipes it.
Ribbon& missingRibbon() {
    static Ribbon none;
    none = Ribbon{};
    return none;
}

}  // namespace

// Turns the constant tables into the live state of buttons and menu items. The order counts:
// pointerRibbons_ and itemPlaces_ hold positions in ribbons_ and menuItems_, so each is filled
// after its vector is complete, and entries must not be removed or reordered later or the
// positions would point at the wrong control.
MainCommands::MainCommands(Engine& engine) : engine_(engine) {
    for (const RibbonRow& row : ribbonRows) {
        Ribbon ribbon;
        ribbon.name = row.name;
        ribbon.tooltip = row.tooltip;
        ribbon.strip = row.strip;
        // The table gives only the first cell: P_Open with cell 3 gets cells 3, 4 and 5.
        ribbon.cells = {row.cell, row.cell + 1, row.cell + 2};
        ribbon.enabled = row.enabled;
        ribbon.pressed = row.pressed;
        ribbons_.push_back(ribbon);
    }
    // Resolves the names to positions once, so that SetMousePointer need not compare strings at
    // each change of pointer. A name without a button is kept as -1 and skipped there.
    for (const std::string_view name : pointerRibbonNames) {
        const auto found =
            std::find_if(ribbons_.begin(), ribbons_.end(), [&](const Ribbon& r) { return r.name == name; });
        pointerRibbons_.push_back(found == ribbons_.end() ? -1 : static_cast<int>(found - ribbons_.begin()));
    }
    for (const MenuRow& row : menuRows) {
        // The last value is the visibility, which the table has no column for: each designed item
        // starts visible, and the exceptions are hidden at the end of the constructor.
        menuItems_.push_back({std::string(row.name), std::string(row.caption), std::string(row.menu),
                              std::string(row.shortcut), row.enabled, row.checked, true});
        // The form-page menu's items 2 to 30 stand ready, unloaded (hidden), after item 1.
        if (row.name == "MnuPage1")
            for (int page = 2; page <= 30; ++page)
                menuItems_.push_back({"MnuPage" + std::to_string(page), "Form Page &" + std::to_string(page), "View",
                                      "", false, false, false});
    }
    // The index must exist before the lines below, since menuItem finds a name through it and its
    // result is used there without a null test. It is built after the loop above so that the added
    // form pages are in it too.
    for (std::size_t place = 0; place < menuItems_.size(); ++place) itemPlaces_.emplace(menuItems_[place].name, place);
    // The previous-responses item is never shown.
    menuItem("mnuPreviousresponses")->visible = false;
    // The Language menu's places 3 to 10 show once a phrase table names their languages.
    for (int place = 3; place <= 10; ++place) menuItem("MnuLanguage" + std::to_string(place))->visible = false;
}

// Finds a button by its exact name, the first one if a name occurs twice. An unknown name gives
// the throwaway ribbon: reading it yields default values and writing to it changes nothing on the
// toolbar, without any error.
Ribbon& MainCommands::ribbon(const std::string& name) {
    for (Ribbon& r : ribbons_)
        if (r.name == name) return r;
    return missingRibbon();
}

// Shares the search with the other overload. The cast does not break constness for the caller,
// because the search changes no member and the result is handed back as const.
const Ribbon& MainCommands::ribbon(const std::string& name) const {
    return const_cast<MainCommands*>(this)->ribbon(name);
}

// Accepts an item's name or its caption, and a name wins over a caption. Returns null when neither
// matches, which callers passing a name from outside the tables have to test for.
MenuItem* MainCommands::menuItem(const std::string& nameOrCaption) {
    if (const auto place = itemPlaces_.find(nameOrCaption); place != itemPlaces_.end())
        return &menuItems_[place->second];
    // Captions are compared as they stand now, with their "&", so an item whose caption was
    // changed is found only under the new one. The first match wins: "Off" gives MnuVCOff, not
    // mnuCommentaryOff. Blank captions are passed over, or an empty name would find MnuLast4_1.
    for (MenuItem& item : menuItems_)
        if (!item.caption.empty() && item.caption == nameOrCaption) return &item;
    return nullptr;
}

const MenuItem* MainCommands::menuItem(const std::string& nameOrCaption) const {
    return const_cast<MainCommands*>(this)->menuItem(nameOrCaption);
}

// The row of the product table for the current product: the last row whose code matches.
// A product no row matches has no row, so its "Print Enabled" reads empty rather than the
// previous product's.
void MainCommands::findProductRow() {
    const ProductCatalogue& catalogue = engine_.catalogue();
    // Rows are counted from 1, so 0 is free to mean that no row matched; SetCommandEnabled tests
    // for it before it indexes ProductPrintEnabled.
    ProductRow = 0;
    // The loop runs on after a match instead of stopping, which is what makes the last matching
    // row win. Only the first two characters of a row are its code.
    for (int n = 1; n <= ProductCatalogue::RowCount; ++n)
        if (!catalogue.ProductRows[n].empty() && Left(catalogue.ProductRows[n], 2) == engine_.session().ProductCode)
            ProductRow = n;
}

// Sets the button and the menu item of a command alike. An empty name means there is no such
// control and is skipped; an unknown menu name is ignored as well.
void MainCommands::setControls(const std::string& ribbonName, const std::string& menuName, bool enabled) {
    if (!ribbonName.empty()) ribbon(ribbonName).enabled = enabled;
    if (!menuName.empty())
        if (MenuItem* item = menuItem(menuName)) item->enabled = enabled;
}

// A product that may not be saved to a file, or a program or process, is never marked
// as having changes to save.
bool MainCommands::savingRefused() const {
    const ProductSettings& product = engine_.productSettings();
    // The comparison relies on the order of the product kinds: any kind numbered above
    // QuestionnaireProduct is refused, so a new kind that can be saved must not be placed above
    // it.
    return !product.FilePossible || product.ProductKind > QuestionnaireProduct;
}

// Switches a command on (any value but 0) or off, subject to the rules of edition, product and
// access level. Commands with rules of their own are handled and return one by one; the rest reach
// the plain setControls near the end. The product row is looked up afresh at each call, since the
// print rule depends on it and the session's product can differ from the last call.
void MainCommands::SetCommandEnabled(const std::string& name, int enabled) {
    IdleClockRunning = false;
    findProductRow();
    const CommandRow* row = findCommand(name);
    if (row == nullptr) {
        engine_.messages().ShowMessage("Error", "Unknown Enabled " + name, 48);
        return;
    }
    const Session& session = engine_.session();
    const bool on = enabled != 0;
    const std::string ribbonName(row->ribbon), menuName(row->menu);
    if (name == "save") {
        // Turning "save" on also records that there are changes to save. When saving is refused,
        // the call returns before touching anything, so the controls and UnsavedChanges keep their
        // earlier state rather than being switched off.
        if (on) {
            if (savingRefused()) return;
            UnsavedChanges = true;
            setControls(ribbonName, menuName, true);
            return;
        }
        setControls(ribbonName, menuName, false);
        // Turning "save" off settles Save As as well, through a nested call that does not come
        // back here. Edition "d7" with product "rw" asks for it to be on, and the "saveas" branch
        // may still refuse; any other pair switches it off. Turning "save" on leaves Save As
        // alone.
        SetCommandEnabled("saveas", CodeIsOneOf(session.CompanyCode, rwSaveAsEditions) &&
                                        CodeIsOneOf(session.ProductCode, rwSaveAsProducts));
        UnsavedChanges = false;
        return;
    }
    if (name == "saveas") {
        // Refusal blocks only switching on; switching off goes through for every product.
        if (on && savingRefused()) return;
        setControls("", menuName, on);
        return;
    }
    if (name == "print") {
        // Only the exact text "No" forbids printing. With no product row the text is empty, which
        // differs from "No", so the command follows the caller's wish except in the editions of
        // noPrintCommandEditions.
        const std::string printEnabled = ProductRow > 0 ? engine_.catalogue().ProductPrintEnabled[ProductRow] : "";
        const bool printing = on && !CodeIsOneOf(session.CompanyCode, noPrintCommandEditions) && printEnabled != "No";
        setControls(ribbonName, menuName, printing);
        // Print Options is not a command of its own in the table, so it is kept in step with Print
        // here.
        SetMenuItemEnabled("MnuPrintOptions", printing);
        return;
    }
    if (name == "viewd") {
        // Here a refusal switches the controls off instead of leaving them as they were. In
        // edition "a1", level "3" is below 4 and disables the command even when the caller asks
        // for it, while level "4" lets the request through.
        const bool refused =
            CodeIsOneOf(session.CompanyCode, viewDocumentAccessEditions) && Val(session.AccessLevel) < 4;
        setControls(ribbonName, menuName, on && !refused);
        return;
    }
    if (name == "editdoc") {
        // The same scheme as for "viewd" with a lower bar: in edition "a3" level "0" is refused
        // and level "1" passes.
        const bool refused =
            CodeIsOneOf(session.CompanyCode, levelledDocumentEditEditions) && Val(session.AccessLevel) <= 0;
        setControls(ribbonName, menuName, on && !refused);
        return;
    }
    if (name == "previousResponses") {
        // Only the button follows the request. The menu item, which the constructor hides, is held
        // disabled either way, so its state says nothing about the command.
        ribbon(ribbonName).enabled = on;
        menuItem(menuName)->enabled = false;
        return;
    }
    if (name == "activity") {
        ActivityEnabled = on;
        return;
    }
    if (name == "toolbar") {
        ToolbarEnabled = on;
        return;
    }
    // Both spelling commands can also appear and disappear with their state: when
    // SpellShownWhenEnabled is set, a disabled one is hidden, not just greyed. SpellEnabled
    // follows "spell" alone and is what IsCommandEnabled reads for it.
    if (name == "spell" || name == "currentspell") {
        if (name == "spell") SpellEnabled = on;
        setControls(ribbonName, menuName, on);
        if (!SpellShownWhenEnabled) return;
        ribbon(ribbonName).visible = on;
        // "spell" has no menu item; without the test an entry under an empty name would be stored
        // in otherVisible_.
        if (!menuName.empty()) SetMenuItemVisible(menuName, on);
        return;
    }
    setControls(ribbonName, menuName, on);
    // The states are copied for the editing tools window only while it is open, so a change made
    // while it is closed does not reach editToolsButtons.
    if ((name == "cut" || name == "copy" || name == "paste") && EditToolsOpen &&
        CodeIsOneOf(session.CompanyCode, editToolsButtonEditions))
        editToolsButtons[name] = on;
}

// Shows a command as pressed or ticked, for any state but 0. SuppressUiEvents is raised while the
// controls change, so that code testing it can tell these changes from the user's own. Four groups
// are told apart: button only, button with tick, the two views whose caption changes too, and
// "spell", which is accepted without effect.
void MainCommands::SetCommandChecked(const std::string& name, int state) {
    IdleClockRunning = false;
    SuppressUiEvents = true;
    const bool down = state != 0;
    // These commands press a button only. Some of them have a menu item as well, such as "cut",
    // but it gets no tick.
    static const std::map<std::string, std::string> ribbonOnly = {
        {"cut", "P_Cut"},         {"currentspell", "P_CurrentSpell"}, {"copy", "P_Copy"},
        {"editdoc", "P_EditDoc"}, {"language1", "P_Language1"},       {"language2", "P_Language2"},
        {"paste", "P_Paste"}};
    static const std::map<std::string, std::pair<std::string, std::string>> ribbonAndTick = {
        {"im1", {"P_IM1", "mnuIM1"}},
        {"im2", {"P_IM2", "mnuIM2"}},
        {"person1", {"P_Person1", "Mnu1stPerson"}},
        {"person2", {"P_Person2", "Mnu2ndPerson"}}};
    if (const auto found = ribbonOnly.find(name); found != ribbonOnly.end()) {
        ribbon(found->second).pressed = down;
    } else if (const auto both = ribbonAndTick.find(name); both != ribbonAndTick.end()) {
        ribbon(both->second.first).pressed = down;
        menuItem(both->second.second)->checked = down;
    } else if (name == "viewd") {
        ribbon("P_ViewD").pressed = down;
        MenuItem* item = menuItem("MnuViewDocument");
        item->checked = down;
        // The caption names what choosing the item would do next, so an open document offers
        // "Close". Since menuItem also searches captions, code should look this item up by its
        // name, which stays the same.
        item->caption = state == 1 ? "Close Docu&ment" : "Open Docu&ment";
    } else if (name == "viewq") {
        ribbon("P_ViewQ").pressed = down;
        MenuItem* item = menuItem("MnuViewQuestionnaire");
        item->checked = down;
        item->caption = state == 1 ? "Close &Questionnaire" : "Open &Questionnaire";
    } else if (name != "spell") {
        // Reached by each name without a case above, even one that commandRows knows: "save" can
        // be enabled but not checked, and ends here.
        engine_.messages().ShowMessage("Error", "Unknown Icon " + name, 48);
    }
    SuppressUiEvents = false;
}

// Answers from the state that SetCommandEnabled left behind, without applying the rules again. The
// button is preferred to the menu item, so "previousResponses" reports its button although its
// menu item is held disabled; "saveas", "locator" and "export" have no button and are read from
// the menu.
bool MainCommands::IsCommandEnabled(const std::string& name) {
    if (name == "save") return ribbon("P_Save").enabled;
    if (name == "spell") return SpellEnabled;
    const CommandRow* row = findCommand(name);
    if (row == nullptr) {
        engine_.messages().ShowMessage("Error", "Unknown Enabled " + name, 48);
        return false;
    }
    // These two have no control to read, so their flags must be asked before the general lookup,
    // which would answer false for both.
    if (name == "activity") return ActivityEnabled;
    if (name == "toolbar") return ToolbarEnabled;
    if (!row->ribbon.empty()) return ribbon(std::string(row->ribbon)).enabled;
    if (!row->menu.empty()) return menuItem(std::string(row->menu))->enabled;
    return false;
}

// Reads the button first and the menu tick only for commands without a button. Unlike
// IsCommandEnabled, an unknown name gives false with no message.
bool MainCommands::IsCommandChecked(const std::string& name) const {
    const CommandRow* row = findCommand(name);
    if (row == nullptr) return false;
    if (!row->ribbon.empty()) return ribbon(std::string(row->ribbon)).pressed;
    if (!row->menu.empty()) return menuItem(std::string(row->menu))->checked;
    return false;
}

void MainCommands::SetMousePointer(int pointer) {
    IdleClockRunning = false;
    // In an online launch neither the window nor MousePointer changes, so MousePointer keeps its
    // earlier value; the idle clock flag has been cleared by then all the same.
    if (OnlineLaunch) return;
    MousePointer = pointer;
    engine_.ui().setMousePointer(pointer);
    // Only the buttons listed in pointerRibbonNames take the pointer; others, such as P_Custom,
    // keep what they had.
    for (const int at : pointerRibbons_)
        if (at >= 0) ribbons_[static_cast<std::size_t>(at)].mousePointer = pointer;
}

// Any choice other than 10 counts as 8: 10 gives cells 30 to 32, while 8 or 12 gives 27 to 29. The
// toolbar table starts the button at cell 30, the picture for 10.
void MainCommands::SetFontSizeButtonIcon(int sizeChoice) {
    fontSizeIcon_ = sizeChoice == 10 ? 10 : 8;
    const int first = sizeChoice == 10 ? 30 : 27;
    ribbon("P_FontSize").cells = {first, first + 1, first + 2};
}

void MainCommands::ReleaseRibbon(const std::string& name) { SetRibbonPressed(name, false); }

void MainCommands::SetRibbonPressed(const std::string& name, bool pressed) {
    // The earlier value is put back rather than false, so a call made while events are already
    // suppressed does not switch them on again for its caller.
    const bool kept = SuppressUiEvents;
    SuppressUiEvents = true;
    ribbon(name).pressed = pressed;
    SuppressUiEvents = kept;
}

// A name that is no menu item is not an error: its tick is remembered in otherTicks_, where
// IsMenuTicked finds it again. The setters for caption, visibility and enabling below work the
// same way, each with its own map.
void MainCommands::SetMenuTicked(const std::string& item, bool ticked) {
    if (MenuItem* found = menuItem(item))
        found->checked = ticked;
    else
        otherTicks_[item] = ticked;
}

// A tick that was never set reads as false.
bool MainCommands::IsMenuTicked(const std::string& item) const {
    if (const MenuItem* found = menuItem(item)) return found->checked;
    const auto other = otherTicks_.find(item);
    return other != otherTicks_.end() && other->second;
}

void MainCommands::SetMenuCaption(const std::string& item, const std::string& caption) {
    if (MenuItem* found = menuItem(item))
        found->caption = caption;
    else
        otherCaptions_[item] = caption;
}

// An unknown item whose caption was never set gives an empty text, the same as a known item with a
// blank caption.
std::string MainCommands::MenuCaption(const std::string& item) const {
    if (const MenuItem* found = menuItem(item)) return found->caption;
    const auto other = otherCaptions_.find(item);
    return other == otherCaptions_.end() ? std::string{} : other->second;
}

void MainCommands::SetMenuItemVisible(const std::string& item, bool visible) {
    if (MenuItem* found = menuItem(item))
        found->visible = visible;
    else
        otherVisible_[item] = visible;
}

// An item that is neither in the menu nor recorded counts as visible, so only an explicit false
// hides it.
bool MainCommands::IsMenuItemVisible(const std::string& item) const {
    if (const MenuItem* found = menuItem(item)) return found->visible;
    const auto other = otherVisible_.find(item);
    return other == otherVisible_.end() || other->second;
}

void MainCommands::SetMenuItemEnabled(const std::string& item, bool enabled) {
    if (MenuItem* found = menuItem(item))
        found->enabled = enabled;
    else
        otherEnabled_[item] = enabled;
}

// As with visibility, an item nobody has set counts as enabled.
bool MainCommands::IsMenuItemEnabled(const std::string& item) const {
    if (const MenuItem* found = menuItem(item)) return found->enabled;
    const auto other = otherEnabled_.find(item);
    return other == otherEnabled_.end() || other->second;
}

bool IsCommandEnabled(Engine& engine, const std::string& command) {
    return engine.commands().IsCommandEnabled(command);
}

// Does nothing until a handler has been stored in showMainWindow, so it can be called before there
// is a window. MainWindowResize treats its handler likewise.
void ShowMainWindow(Engine& engine) {
    if (engine.commands().showMainWindow) engine.commands().showMainWindow();
}

void MainWindowResize(Engine& engine) {
    if (engine.commands().mainWindowResize) engine.commands().mainWindowResize();
}

// Builds the text from the edition and path alone. A path up to the limit is shown whole; a longer
// one loses its leading folders, but its file name is never shortened, so the result may still
// exceed the limit. The 40 characters of "C:\Data\Records\Archive\Current\will.doc" become
// "...\will.doc", stay whole in edition "a9", and become "...\Current\will.doc" in "a3".
std::string FileNameMenuCaption(const std::string& edition, const std::string& path) {
    const int longest = CodeIsOneOf(edition, wideFileNameEditions) ? WideFileNameItemLength : FileNameItemLength;
    std::string shown = path;
    if (static_cast<int>(path.size()) > longest) {
        const int lastBar = InStrRev(path, "\\");
        const std::string fileName = Mid(path, lastBar + 1);
        std::string tail = fileName;
        // Needs a character before the last backslash, because the search for the one before it
        // starts at lastBar - 1. In the 40-character example lastBar is 32 and folderBar 24, so
        // the folder is the 7 characters from 25 on, "Current".
        if (CodeIsOneOf(edition, fileFolderShownEditions) && lastBar > 1) {
            const int folderBar = InStrRev(path, "\\", lastBar - 1);
            tail = Mid(path, folderBar + 1, lastBar - folderBar - 1) + "\\" + fileName;
        }
        shown = "...\\" + tail;
    }
    return std::string(FileNameItemIndent, ' ') + "FILE: " + shown;
}

// Stores the finished text in FileNameCaption and touches no menu item. It uses the edition of the
// moment, so the text has to be built again if the edition changes.
void MainCommands::ShowFileNameInMenu(const std::string& path) {
    FileNameCaption = FileNameMenuCaption(engine_.session().CompanyCode, path);
}

}  // namespace torvaline
