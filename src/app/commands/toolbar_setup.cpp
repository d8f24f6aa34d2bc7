// The set-up runs in three parts: the ribbons' pictures and starting states, the printer
// settings of the company INI files, then one layout (hybrid, corporate or public) that
// shows, hides, names and places the ribbons left to right. A ribbon is placed after the
// last visible one of those its step names; a hidden ribbon takes no place.
#include "app/commands/toolbar_setup.h"

#include <initializer_list>
#include <string_view>

#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/company_editions.h"
#include "foundation/config/editions.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "printing/printing.h"

namespace torvaline {

namespace {

// Editions whose products other than "iw" offer the language buttons.
constexpr CodeList willLanguageEditions = "b1";
// Editions whose language buttons choose the document's language.
constexpr CodeList documentLanguageEditions = "a2";
// Editions without the font size button.
constexpr CodeList noFontSizeEditions = "d7";
// Editions without the "What is" button besides those of the list above.
constexpr CodeList noWhatIsButtonEditions = "h6";

constexpr int Gap = 105;
constexpr int TightGap = 15;  // between Open and its neighbours
constexpr int RowStart = 60;
constexpr int RibbonWidth = 375;

// Editions whose hybrid launch offers the language buttons.
constexpr CodeList hybridLanguageEditions = "a1 b6 a4";
// Editions whose testers have the language buttons, the second one Polish.
constexpr CodeList testingLanguageEditions = "e8 c1";
// Editions without "Save As"; the others name it "Save As New Version".
constexpr CodeList noSaveAsEditions = "a2 b4 a7 a6 c2 b3 b5 a8 c4 c5 b7 c9 e5 a1 b6 a4";
// Editions without document editing.
constexpr CodeList noEditDocumentEditions = "e3 d7 f7 d6";
// Editions with the dual-screen and previous-responses buttons.
constexpr CodeList previousResponsesEditions = "a7 a9 a6";
// Editions without the document font and numbering format items.
constexpr CodeList noDocumentFontEditions = "d6 e3 d7";
// Editions without the numbering format item.
constexpr CodeList noNumberFormatEditions = "e7 d3 d4 b7 c8";
// Editions without the document font item alone.
constexpr CodeList noDocumentFontItemEditions = "f1";
// Corporate editions without the document font and numbering format items.
constexpr CodeList corporateNoDocumentFontEditions = "e4";
// Editions with the spell-current-text button in place of the review and style buttons.
constexpr CodeList currentSpellEditions = "f7 e4 d6 e3 d7";
// Editions without the person buttons.
constexpr CodeList noPersonEditions = "b3 b5 c4 b4 c5 b7 c9 b1 e6 a2 b6 a4";
// Editions whose second-person button makes a mirror instrument, without the first.
constexpr CodeList mirrorInstrumentEditions = "a9";
// Editions whose note button maintains comments, with the com port items and no notes view.
constexpr CodeList commentNoteEditions = "a4";
// Editions with the user paragraphs button.
constexpr CodeList userParagraphEditions = "d6 e3";
// Editions without the "What is" button.
constexpr CodeList noWhatIsEditions = "b2 a7";
// Editions besides the second group with the rebuild item.
constexpr CodeList rebuildEditions = "d8 f1 d4 e2 d1 d3 c1 c7 f6 f3";
// Editions with the new numbering and database log items.
constexpr CodeList logTimesEditions = "a2 a1 b6 a4";
// Editions with the database log item alone.
constexpr CodeList logTimesOnlyEditions = "a6";
// Editions with the remote support item.
constexpr CodeList remoteSupportEditions = "b8 c7";
// Editions without the print button and item.
constexpr CodeList noPrintEditions = "a3";
// Editions whose overview button follows the document buttons.
constexpr CodeList overviewAfterDocumentEditions = "d7";
// Corporate menu items by edition; those of the testing editions show only while testing.
constexpr CodeList pdfExportEditions = "a1";
constexpr CodeList testingPdfExportEditions = "b8";
constexpr CodeList odbcSecurityEditions = "a2";
constexpr CodeList serviceImportEditions = "b8 c7";
constexpr CodeList testingServiceImportEditions = "d1";
constexpr CodeList testingApplicationFormEditions = "b8";
constexpr CodeList noProductPathEditions = "d6 e3";
// Products without the will languages in the editions of `willLanguageEditions`.
constexpr CodeList willLanguageFreeProducts = "iw";

class Toolbar {
public:
    Toolbar(Engine& engine, const ToolbarOptions& options)
        : engine_(engine), commands_(engine.commands()), session_(engine.session()), options_(options) {}

    ToolbarState run();

private:
    Ribbon& ribbon(const char* name) { return commands_.ribbon(name); }
    void hide(std::initializer_list<const char*> names) {
        for (const char* name : names) ribbon(name).visible = false;
    }
    void hideItems(std::initializer_list<const char*> names) {
        for (const char* name : names) commands_.SetMenuItemVisible(name, false);
    }
    void showItems(std::initializer_list<const char*> names) {
        for (const char* name : names) commands_.SetMenuItemVisible(name, true);
    }
    void placeAt(const char* name, int left) {
        Ribbon& r = ribbon(name);
        r.left = left;
        r.visible = true;
    }
    // The right edge of the first visible ribbon of `names`, plus `gap`.
    int after(std::initializer_list<const char*> names, int gap = 0) {
        for (const char* name : names) {
            const Ribbon& r = ribbon(name);
            if (r.visible) return r.left + r.width + gap;
        }
        return RowStart;
    }
    void placeAfter(const char* name, std::initializer_list<const char*> previous, int gap = 0) {
        placeAt(name, after(previous, gap));
    }

    void setStartingStates();
    void readPrinterSettings();
    bool languageButtonsShown();
    void nameLanguageButtons();
    void hybridLayout();
    void corporateLayout();
    void showCorporateMenuItems();
    void placeFileButtons();
    void placeViewButtons();
    int placeCommentaryButtons();
    void placeEditDocumentButton(int commentaryOffset);
    void placeLanguageButtons();
    void hideDocumentButtons();
    int placeOverviewButtons();
    void hideFontItems();
    void placeSpellAndStyleButtons(int overviewOffset);
    void placePersonButtons();
    void placeNoteButtons();
    void placeHelpButtons();
    void hideCorporateMenuTail();
    void publicLayout();

    Engine& engine_;
    MainCommands& commands_;
    Session& session_;
    const ToolbarOptions& options_;
    ToolbarState state_;
};

ToolbarState Toolbar::run() {
    commands_.SpellShownWhenEnabled = false;
    setStartingStates();
    readPrinterSettings();
    if (options_.HybridMode)
        hybridLayout();
    else if (options_.CorporateMode == 1)
        corporateLayout();
    else if (options_.CorporateMode == 0)
        publicLayout();
    // Counter installations also offer the classic print options.
    commands_.SetMenuItemVisible("MnuPrintOptions", !options_.HybridMode && options_.CorporateMode == 0);
    return state_;
}

void Toolbar::setStartingStates() {
    const bool kept = commands_.SuppressUiEvents;
    commands_.SuppressUiEvents = true;
    MainCommands fresh(engine_);
    for (const Ribbon& design : fresh.ribbons()) {
        Ribbon& r = commands_.ribbon(design.name);
        r.enabled = design.enabled;
        r.pressed = design.pressed;
        r.cells = design.cells;
        r.strip = design.strip;
        r.tooltip = design.tooltip;
    }
    commands_.SetMenuItemEnabled("MnuPrint", false);
    commands_.SetMenuItemEnabled("MnuRCM", false);
    commands_.SetMenuItemEnabled("MnuViewDocument", false);
    commands_.SetMenuItemEnabled("MnuPage1", false);
    commands_.SuppressUiEvents = kept;
}

void Toolbar::readPrinterSettings() {
    Messages& messages = engine_.messages();
    const std::string companyIni = engine_.company().GetCompanyIniPath();
    const std::string thermal = messages.ReadIniValue("System Parameters", "<0,0>Thermal Printer", companyIni);
    state_.ThermalPrinterConfigured = !thermal.empty() && thermal != "N/A";
    if (!thermal.empty()) {
        const std::string ownIni = CodeIsOneOf(session_.CompanyCode, BranchIniEditions)
                                       ? session_.CompanyCode + "comp" + session_.UserBranch + ".ini"
                                       : session_.CompanyCode + "comp.ini";
        const std::string printer = messages.ReadIniValue("System Parameters", "<0,0>Default Printer", ownIni);
        if (!printer.empty()) {
            state_.ChosenPrinter = printer;
            // A default printer no longer installed leaves the current one.
            (void)engine_.printing().ChoosePrinter(printer);
        }
    }
    hideItems({"mnuComSeparator", "mnuCom1", "mnuCom2", "mnuPevrinInfo", "mnuPevrin"});
    state_.FileExplorerRequired =
        messages.ReadIniValue("System Parameters", "<0,0>File Explorer Required", companyIni) != "No";
}

bool Toolbar::languageButtonsShown() {
    LoadTranslationTable(engine_);
    state_.Bilingual = session_.LanguageCount == 2;
    commands_.TwoLanguageMode = state_.Bilingual;
    return state_.Bilingual ||
           (CodeIsOneOf(session_.CompanyCode, testingLanguageEditions) && options_.TestingMode != 0) ||
           CodeIsOneOf(session_.CompanyCode, hybridLanguageEditions) ||
           (CodeIsOneOf(session_.CompanyCode, willLanguageEditions) &&
            !CodeIsOneOf(session_.ProductCode, willLanguageFreeProducts));
}

void Toolbar::nameLanguageButtons() {
    if (CodeIsOneOf(session_.CompanyCode, documentLanguageEditions)) {
        ribbon("P_Language1").tooltip = "Document Langauge: English";
        ribbon("P_Language2").tooltip = "Document Langauge: Afrikaans";
        commands_.SetMenuCaption("MnuLanguage", "Document Language:");
    }
}

void Toolbar::hybridLayout() {
    showItems({"mnuImportFromService"});
    hideItems({"MnuNew",
               "MnuOpen",
               "MnuSave",
               "MnuSaveAs",
               "MnuSaveDefault",
               "MnuPrint",
               "MnuPrinterSetup",
               "mnuExport",
               "MnuSetProductPath",
               "mnuODBC",
               "View",
               "Voice Commander",
               "fontnameset",
               "Commentary",
               "Mnu1stPerson",
               "Mnu2ndPerson",
               "MnuNewNumbering",
               "MNULogTimes",
               "mnuShowAD",
               "mnuCom1",
               "mnuCom2",
               "MnuAddNote",
               "MnuViewCNotes",
               "MnuReport1",
               "MnuRebuild",
               "Help",
               "Status",
               "MnuEditDoc",
               "mnuCommentaryImbedded",
               "mnuCommentaryOnly"});
    commands_.SetMenuCaption("MnuExit", "Exit");
    hide({"P_New", "P_Open", "P_Save", "P_Print", "P_ViewQ", "P_ViewD", "P_EditDoc", "p_ComOff", "p_ComMix",
          "P_ComOnly", "P_Person1", "P_Person2", "P_Addnote", "P_Notes", "P_Custom", "P_HelpC", "P_HelpI",
          "P_CurrentSpell"});
    state_.ActivityVisible = false;
    state_.CurrentLeft = 60;

    if (languageButtonsShown()) {
        placeAt("P_Language1", 60);
        placeAt("P_Language2", 60 + 375);
        placeAt("P_FontSize", 60 + 750);
        nameLanguageButtons();
    } else {
        hide({"P_Language1", "P_Language2"});
        hideItems({"MnuLanguage"});
        placeAt("P_FontSize", 60);
        if (CodeIsOneOf(session_.CompanyCode, noFontSizeEditions)) {
            hide({"P_FontSize"});
            hideItems({"MnuFontSize"});
        }
    }
    if (CodeIsOneOf(session_.CompanyCode, noFontSizeEditions))
        placeAfter("P_OverView", {"P_EditDoc", "P_ViewD"}, Gap);
    else
        placeAfter("P_OverView", {"P_FontSize"});
    placeAfter("p_Spell", {"P_OverView"});
    if (HasWillProduct(session_, engine_.catalogue().Rows())) {
        placeAfter("P_RCM", {"p_Spell"});
        placeAfter("P_IM1", {"P_RCM"}, Gap);
    } else {
        placeAfter("P_IM1", {"p_Spell"});
        hide({"P_RCM"});
        hideItems({"MnuRCM"});
    }
    placeAfter("P_IM2", {"P_IM1"});
    placeAfter("P_Cut", {"P_IM2"}, Gap);
    placeAfter("P_Copy", {"P_Cut"});
    placeAfter("P_Paste", {"P_Copy"});
}

void Toolbar::corporateLayout() {
    showCorporateMenuItems();
    placeFileButtons();
    placeViewButtons();
    placeEditDocumentButton(placeCommentaryButtons());
    placeLanguageButtons();
    if (options_.RibbonHidden) hideDocumentButtons();
    const int overviewOffset = placeOverviewButtons();
    hideFontItems();
    placeSpellAndStyleButtons(overviewOffset);
    placePersonButtons();
    placeNoteButtons();
    placeHelpButtons();
    hideCorporateMenuTail();
}

// Menu items of the corporate installations.
void Toolbar::showCorporateMenuItems() {
    const std::string& code = session_.CompanyCode;
    const bool crm = options_.CrmLaunchSetup;
    const bool testing = options_.TestingMode != 0;
    commands_.SetMenuItemVisible("mnuExport2PDF", CodeIsOneOf(code, pdfExportEditions) ||
                                                      (CodeIsOneOf(code, testingPdfExportEditions) && testing));
    commands_.SetMenuItemVisible("mnuODBC", CodeIsOneOf(code, odbcSecurityEditions));
    commands_.SetMenuItemVisible(
        "mnuImportFromService",
        ((CodeIsOneOf(code, testingServiceImportEditions) && testing) || CodeIsOneOf(code, serviceImportEditions)) &&
            !crm && !options_.RibbonHidden);
    commands_.SetMenuItemVisible("mnuLoadXML", CodeIsOneOf(code, testingApplicationFormEditions) && testing);
    commands_.SetMenuItemVisible("MnuSetProductPath", !crm && !CodeIsOneOf(code, noProductPathEditions));
    commands_.SetMenuItemVisible("mnuRemoteSupport", CodeIsOneOf(session_.CompanyCode, remoteSupportEditions));
}

// New, Open and Save: a case-system or CRM launch opens nothing itself.
void Toolbar::placeFileButtons() {
    const bool crm = options_.CrmLaunchSetup;
    placeAt("P_New", RowStart);
    if (options_.CaseSystemLink != 0 || crm) {
        hideItems({"MnuNew", "MnuOpen", "MnuSaveAs", "MnuFileSeparator1", "MnuFileSeparator2"});
        commands_.SetMenuCaption("MnuExit", "Return to &Tracker");
        hide({"P_Open"});
        if (crm) {
            hide({"P_New"});
            placeAt("P_Save", RowStart);
        } else {
            placeAfter("P_Save", {"P_New"});
        }
    } else if (!state_.FileExplorerRequired) {
        hideItems({"MnuOpen"});
        hide({"P_Open"});
        placeAfter("P_Save", {"P_New"});
    } else {
        placeAfter("P_Open", {"P_New"}, TightGap);
        placeAfter("P_Save", {"P_Open"}, TightGap);
        if (CodeIsOneOf(session_.CompanyCode, noSaveAsEditions))
            hideItems({"MnuSaveAs"});
        else
            commands_.SetMenuCaption("MnuSaveAs", "Save &As New Version");
    }
}

// Print, and the view buttons.
void Toolbar::placeViewButtons() {
    if (CodeIsOneOf(session_.CompanyCode, noPrintEditions)) {
        hide({"P_Print"});
        hideItems({"MnuPrint"});
    } else {
        placeAfter("P_Print", {"P_Save"}, Gap);
    }
    placeAfter("P_ViewQ", {"P_Print", "P_Save"}, Gap);
    placeAfter("P_ViewD", {"P_ViewQ"});
}

// The commentary buttons after the view buttons, when the commentary menu shows; the room
// they take.
int Toolbar::placeCommentaryButtons() {
    hide({"p_ComOff", "p_ComMix", "P_ComOnly"});
    if (!options_.CommentaryMenuShown || options_.RibbonHidden) return 0;
    state_.CommentaryButtonsInUse = true;
    placeAfter("p_ComOff", {"P_ViewD"}, Gap);
    placeAfter("P_ComOnly", {"p_ComOff"});
    ribbon("p_ComOff").enabled = false;
    ribbon("P_ComOnly").enabled = false;
    commands_.SetMenuItemEnabled("mnuCommentaryOff", false);
    commands_.SetMenuItemEnabled("mnuCommentaryOnly", false);
    hideItems({"mnuCommentaryImbedded"});
    return 2 * ribbon("p_ComOff").width + Gap;
}

void Toolbar::placeEditDocumentButton(int commentaryOffset) {
    if (CodeIsOneOf(session_.CompanyCode, noEditDocumentEditions) || session_.CompanyType == "council") {
        hide({"P_EditDoc"});
        hideItems({"MnuEditDoc", "MnuEditDocSeparator"});
    } else {
        placeAt("P_EditDoc", after({"P_ViewD"}) + commentaryOffset);
        state_.EditDocumentPlaced = true;
    }
}

// The two language buttons and the font size button after them, or the font size button
// alone.
void Toolbar::placeLanguageButtons() {
    const std::string& code = session_.CompanyCode;
    if (languageButtonsShown()) {
        const int base = ribbon("P_EditDoc").left + RibbonWidth + Gap;
        placeAt("P_Language1", base);
        placeAt("P_Language2", base + RibbonWidth);
        placeAt("P_FontSize", base + 2 * RibbonWidth);
        nameLanguageButtons();
        if (CodeIsOneOf(session_.CompanyCode, testingLanguageEditions)) {
            ribbon("P_Language2").tooltip = "Questionnaire Langauge (Polish)";
            ribbon("P_Language2").caption = "Pol";
        }
    } else {
        hide({"P_Language1", "P_Language2"});
        hideItems({"MnuLanguage"});
        if (CodeIsOneOf(code, noFontSizeEditions)) {
            hide({"P_FontSize"});
            hideItems({"MnuFontSize"});
        } else if (state_.EditDocumentPlaced) {
            placeAfter("P_FontSize", {"P_EditDoc"}, Gap);
        } else {
            placeAfter("P_FontSize", {"P_ViewD"}, Gap);
        }
    }
}

// A hidden ribbon keeps no document buttons.
void Toolbar::hideDocumentButtons() {
    hide({"P_ViewD", "P_EditDoc"});
    hideItems({"MnuViewDocument", "MnuEditDoc", "MnuEditDocSeparator", "Commentary"});
    placeAfter("P_FontSize", {"P_ViewQ"}, Gap);
}

// The overview button, and the dual-screen and previous-responses buttons after it; the
// left edge of what follows.
int Toolbar::placeOverviewButtons() {
    if (CodeIsOneOf(session_.CompanyCode, overviewAfterDocumentEditions))
        placeAfter("P_OverView", {"P_EditDoc", "P_ViewD"}, Gap);
    else
        placeAfter("P_OverView", {"P_FontSize", "P_EditDoc", "P_ViewD", "P_ViewQ"});

    int overviewOffset = after({"P_OverView"});
    if (CodeIsOneOf(session_.CompanyCode, previousResponsesEditions)) {
        placeAfter("p_DualScreen", {"P_OverView"}, Gap);
        showItems({"mnuDualScreen"});
        placeAfter("p_PreviousResponses", {"p_DualScreen"}, Gap);
        overviewOffset = ribbon("p_PreviousResponses").left + ribbon("p_PreviousResponses").width;
    } else {
        hide({"p_DualScreen", "p_PreviousResponses"});
        hideItems({"mnuDualScreen"});
    }
    return overviewOffset;
}

void Toolbar::hideFontItems() {
    const std::string& code = session_.CompanyCode;
    if (CodeIsOneOf(session_.CompanyCode, noDocumentFontEditions))
        hideItems({"fontnameset", "SetNumberFormat", "fontnameSeparator"});
    if (CodeIsOneOf(session_.CompanyCode, noNumberFormatEditions)) hideItems({"SetNumberFormat"});
    if (CodeIsOneOf(code, noDocumentFontItemEditions)) hideItems({"fontnameset"});
}

// The spelling buttons, or the review and questionnaire style buttons, then the clipboard
// buttons.
void Toolbar::placeSpellAndStyleButtons(int overviewOffset) {
    if (CodeIsOneOf(session_.CompanyCode, currentSpellEditions)) {
        placeAt("P_CurrentSpell", overviewOffset);
        showItems({"mnuCurSpell"});
        placeAfter("p_Spell", {"P_CurrentSpell"});
        placeAfter("P_Cut", {"p_Spell"}, Gap);
        hide({"P_RCM", "P_IM1", "P_IM2"});
        hideItems({"MnuRCM", "Questionnaire &Style"});
    } else {
        hide({"P_CurrentSpell"});
        hideItems({"mnuCurSpell"});
        if (HasWillProduct(session_, engine_.catalogue().Rows())) {
            placeAt("P_RCM", overviewOffset);
            placeAfter("P_IM1", {"P_RCM"}, Gap);
        } else {
            placeAt("P_IM1", overviewOffset);
            hide({"P_RCM"});
            hideItems({"MnuRCM"});
        }
        placeAfter("P_IM2", {"P_IM1"});
        placeAfter("P_Cut", {"P_IM2"}, Gap);
        hide({"p_Spell"});
        commands_.SpellShownWhenEnabled = true;
    }
    placeAfter("P_Copy", {"P_Cut"});
    placeAfter("P_Paste", {"P_Copy"});
}

// The first- and second-person buttons of the will products.
void Toolbar::placePersonButtons() {
    const std::string& code = session_.CompanyCode;
    const bool crm = options_.CrmLaunchSetup;
    if (IsWillProduct(session_) && !crm && !CodeIsOneOf(session_.CompanyCode, noPersonEditions)) {
        if (CodeIsOneOf(code, mirrorInstrumentEditions)) {
            hide({"P_Person1"});
            hideItems({"Mnu1stPerson"});
            placeAfter("P_Person2", {"P_Paste"}, Gap);
            ribbon("P_Person2").tooltip = "Create Mirror Instrument based on current interview";
            commands_.SetMenuCaption("Mnu2ndPerson", "Create Mirror Instrument");
        } else {
            placeAfter("P_Person1", {"P_Paste"}, Gap);
            placeAfter("P_Person2", {"P_Person1"});
        }
    } else {
        hide({"P_Person1", "P_Person2"});
        hideItems({"Mnu1stPerson", "Mnu2ndPerson", "MnuPersonSeparator"});
    }
}

// The note buttons and the user paragraph button.
void Toolbar::placeNoteButtons() {
    const std::string& code = session_.CompanyCode;
    const bool crm = options_.CrmLaunchSetup;
    placeAfter("P_Addnote", {"P_Person2", "P_Paste"}, Gap);
    if (CodeIsOneOf(code, commentNoteEditions)) {
        hide({"P_Notes"});
        hideItems({"MnuViewCNotes"});
        ribbon("P_Addnote").tooltip = "Create/maintain Comments";
        commands_.SetMenuCaption("MnuAddNote", "Create/maintain comments");
        showItems({"mnuCom1", "mnuCom2", "mnuComSeparator"});
    } else {
        placeAt("P_Notes", ribbon("P_Addnote").left + RibbonWidth);
    }
    if (crm) {
        hide({"P_Addnote", "P_Notes"});
        hideItems({"MnuAddNote", "MnuViewCNotes"});
    }

    if (CodeIsOneOf(session_.CompanyCode, userParagraphEditions))
        placeAfter("P_Custom", {"P_Notes", "P_Addnote"});
    else
        hide({"P_Custom"});
    // Without a place in the spell group the spelling buttons end the row, shown while the
    // product's spelling flag enables them.
    if (commands_.SpellShownWhenEnabled) {
        placeAfter("P_CurrentSpell", {"P_Custom", "P_Notes", "P_Addnote", "P_Person2", "P_Paste"}, Gap);
        placeAfter("p_Spell", {"P_CurrentSpell"});
        ribbon("P_CurrentSpell").visible = ribbon("p_Spell").visible = commands_.SpellEnabled;
        commands_.SetMenuItemVisible("mnuCurSpell", commands_.SpellEnabled);
    }
}

void Toolbar::placeHelpButtons() {
    if (CodeIsOneOf(session_.CompanyCode, noWhatIsEditions)) {
        hide({"P_HelpC"});
    } else {
        placeAfter("P_HelpC", {"p_Spell", "P_Paste"}, Gap);
        placeAfter("P_HelpI", {"P_HelpC"});
    }
}

// The rebuild, numbering and log-times items, and edition e4's font items.
void Toolbar::hideCorporateMenuTail() {
    const std::string& code = session_.CompanyCode;
    const bool crm = options_.CrmLaunchSetup;
    if (crm || (!CodeIsOneOf(session_.CompanyCode, rebuildEditions) && IsNotSecondGroupEdition(session_)))
        hideItems({"MnuRebuild", "MnuRebuildSeparator"});
    if (!CodeIsOneOf(code, logTimesEditions)) {
        hideItems({"MnuNewNumbering", "MNULogTimes", "MnuNumberingSeparator"});
        if (CodeIsOneOf(code, logTimesOnlyEditions)) showItems({"MNULogTimes"});
    }
    if (CodeIsOneOf(code, corporateNoDocumentFontEditions))
        hideItems({"fontnameset", "SetNumberFormat", "fontnameSeparator"});
}

void Toolbar::publicLayout() {
    hideItems({"Mnu1stPerson", "Mnu2ndPerson", "MnuPersonSeparator", "MnuSetProductPath", "fontnameset",
               "SetNumberFormat", "fontnameSeparator", "MnuRCM", "MnuRebuild", "MnuNewNumbering", "MNULogTimes",
               "MnuEditDoc", "MnuLanguage", "Questionnaire &Style"});
    hide({"P_RCM", "P_IM1", "P_IM2", "P_Person1", "P_Person2", "P_Addnote", "P_Notes", "P_EditDoc", "P_Language1",
          "P_Language2", "P_CurrentSpell", "p_ComOff", "p_ComMix", "P_ComOnly", "p_DualScreen", "p_PreviousResponses"});
    placeAt("P_New", 60);
    placeAfter("P_Open", {"P_New"});
    placeAfter("P_Save", {"P_Open"});
    placeAfter("P_Print", {"P_Save"}, Gap);
    placeAfter("P_ViewQ", {"P_Print"});
    placeAfter("P_ViewD", {"P_ViewQ"});
    placeAfter("P_FontSize", {"P_ViewD"}, Gap);
    placeAfter("P_Cut", {"P_FontSize"}, Gap);
    placeAfter("P_Copy", {"P_Cut"});
    placeAfter("P_Paste", {"P_Copy"});
    placeAfter("P_OverView", {"P_Paste"}, Gap);
    ribbon("P_OverView").top = ribbon("P_Paste").top;
    placeAfter("p_Spell", {"P_OverView"});
    placeAfter("P_Custom", {"p_Spell"});
    const bool h6 = CodeIsOneOf(session_.CompanyCode, noWhatIsButtonEditions);
    if (CodeIsOneOf(session_.CompanyCode, noWhatIsEditions) || h6) {
        hide({"P_HelpC"});
        if (h6) placeAfter("P_HelpI", {"p_Spell"}, Gap);
    } else {
        placeAfter("P_HelpC", {"p_Spell"}, Gap);
        placeAfter("P_HelpI", {"P_HelpC"});
    }
    if (h6) {
        state_.ActivityLabel = "Document:";
        state_.ActivityLeft = 960;
    }
}

}  // namespace

ToolbarState InitialiseToolbar(Engine& engine, const ToolbarOptions& options) { return Toolbar(engine, options).run(); }

}  // namespace torvaline
