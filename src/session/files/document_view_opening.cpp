// Opening the document view picks the product's document (its DOCIDS member, enabled by
// DOCID3 in some editions and products, the chooser when several are listed), asks about
// newer knowledge-base wording, sets the commands a shown document allows, arranges the
// views and lets the loader build and lay the document out; closing gives the
// questionnaire's commands back.
#include "session/files/document_view_opening.h"

#include <ctime>

#include "document/assembly/assembly_services.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/document_table.h"
#include "document/editing/document_editing.h"
#include "document/editing/edit_markers.h"
#include "document/editing/edit_tools.h"
#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/activity_list.h"
#include "foundation/kb/kb_file.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "printing/forms/form_pages.h"
#include "printing/forms/pdf_overlays.h"
#include "printing/printing.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_model.h"
#include "script/interpreter/inline_setters.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/new_questionnaire.h"
#include "session/files/questionnaire_open.h"
#include "session/files/questionnaire_save.h"
#include "session/files/session_state.h"
#include "session/users/access_levels.h"
#include "session/users/password_windows.h"
#include "store/cells/answer_store.h"
#include "store/store_editions.h"

namespace torvaline {

namespace {

// The edition whose files never ask to take up newer wording.
constexpr CodeList wordingKeptEditions = "f9";

// Editions whose "mt" product has a document (besides the second group).
constexpr CodeList mtDocumentEditions = "c3 b8 c6";
constexpr CodeList mtDocumentProducts = "mt";
// Editions whose "rq" product has a document.
constexpr CodeList rqDocumentEditions = "d1 c1 c7 b9";
constexpr CodeList rqDocumentProducts = "rq";
// Editions whose corporate users edit documents at any level.
constexpr CodeList corporateEditingEditions = "a8 a3 a9 a7 a2 a1 e5 e6 h3 g5";
// Editions that edit documents at level 6 and above.
constexpr CodeList levelSixEditingEditions = "c2 b2 a7 c4 c5 b7";
// Editions that edit documents from the standard user (level 4) up.
constexpr CodeList standardUserEditingEditions = "a2 a1";
// Editions that show a drawn form at once, before its document is known.
constexpr CodeList formAfterDocumentEditions = "d3 d4 c8 b7";
// Editions whose "pa" product opens on its form (besides the first group).
constexpr CodeList paFormEditions = "a6 a3";
// Editions that warn that edits must be checked by the insurer.
constexpr CodeList checkedEditsEditions = "b9 c8";
// Editions that ask for a password before editing below level 4.
constexpr CodeList passwordEditingEditions = "b5 c4 c5 b7 c9 e5 e6 h3 g5 a6 a5";

// Editions whose "cm" product has a document of its own.
constexpr CodeList cmDocumentEditions = "e4";
constexpr CodeList cmDocumentProducts = "cm";
// Editions besides the first group whose "pa" product has a document.
constexpr CodeList powerOfAttorneyDocumentEditions = "a6";
// Editions whose prepared (status P) document keeps its wording.
constexpr CodeList preparedStatusEditions = "a9";
// Editions that keep no list of documents.
constexpr CodeList unlistedDocumentEditions = "a3";
// Editions where only the principal will maker (level 5) edits documents in corporate mode.
constexpr CodeList principalWillMakerEditions = "a9";
// Editions that need level 3 to edit a document.
constexpr CodeList levelThreeEditingEditions = "b4";
// Editions that need an administrator (level 4) to edit a document.
constexpr CodeList administratorEditingEditions = "a8";
// Editions whose power of attorney may be for personal care, shown by its own document.
constexpr CodeList personalCareAttorneyEditions = "a6";
// Editions whose document is numbered in style 6.
constexpr CodeList sixthNumberingStyleEditions = "a8";
// Editions that always let the user go back to the questionnaire.
constexpr CodeList alwaysViewQuestionnaireEditions = "m2";
// Editions whose person buttons wait for a client reference.
constexpr CodeList clientReferencePersonsEditions = "e5";
// Editions that refuse editing a document once drafted (status D).
constexpr CodeList draftedEditingEditions = "a3";
// Editions whose level 7 users have no clipboard.
constexpr CodeList levelSevenClipboardEditions = "a2";
// Editions with no clipboard in the document view.
constexpr CodeList noClipboardEditions = "e7";

constexpr int YesNoExclamation = 4 + 48, ExclamationOk = 48;

// The edition and product cases the document list and its enabling flags depend on.
struct ProductCase {
    bool cm = false, mt = false, pa = false, rq = false;
};

ProductCase productCase(Engine& engine) {
    const Session& session = engine.session();
    ProductCase c;
    c.cm = CodeIsOneOf(session.CompanyCode, cmDocumentEditions) && CodeIsOneOf(session.ProductCode, cmDocumentProducts);
    c.mt = CodeIsOneOf(session.ProductCode, mtDocumentProducts) &&
           (IsSecondGroupEdition(session) || CodeIsOneOf(session.CompanyCode, mtDocumentEditions));
    c.pa = CodeIsOneOf(session.ProductCode, AttorneyProducts) &&
           (IsFirstGroupEdition(session) || CodeIsOneOf(session.CompanyCode, powerOfAttorneyDocumentEditions));
    c.rq = CodeIsOneOf(session.ProductCode, rqDocumentProducts) && CodeIsOneOf(session.CompanyCode, rqDocumentEditions);
    return c;
}

// DOCID3 enables the DOCIDS record of the same number whose store variable answers "1".
void readEnablingFlags(Engine& engine) {
    QuestionnaireSessions& sessions = engine.sessions();
    const auto records = engine.kbFile().ReadKbRecords("DOCID3", 3);
    if (!records) return;
    for (std::size_t n = 1; n <= records->size() && n < sessions.DocumentEnabledFlags.size(); ++n) {
        const std::string variable = Trim((*records)[n - 1][2]);
        if (!variable.empty() && engine.store().Look(variable, "ANY") == "1") sessions.DocumentEnabledFlags[n] = true;
    }
}

// Lists the documents of DOCIDS: false when the member is missing (the list stays).
// The default document's code goes to PendingAction.
bool listDocuments(Engine& engine, const ProductCase& c) {
    const auto records = engine.kbFile().ReadKbRecords("DOCIDS", 7);
    if (!records) return false;
    QuestionnaireSessions& sessions = engine.sessions();
    Session& session = engine.session();
    sessions.DocumentList.fill({});
    sessions.DocumentListSet = true;
    sessions.DocumentCount = 0;
    const bool flagged = c.cm || c.mt || c.pa;
    for (std::size_t n = 1; n <= records->size(); ++n) {
        const std::vector<std::string>& record = (*records)[n - 1];
        if (flagged && (n >= sessions.DocumentEnabledFlags.size() || !sessions.DocumentEnabledFlags[n])) continue;
        const std::string& description = record[1];
        // Copies and checking documents are never listed, nor taken as the default.
        if (InStr(description, "(Copy)") > 0 || InStr(description, "Checking)") > 0) continue;
        if (sessions.DocumentCount >= 20) break;
        const std::string entry = Left(record[0] + std::string(6, ' '), 6) + " " + description;
        sessions.DocumentList[static_cast<std::size_t>(++sessions.DocumentCount)] = entry;
        const std::string display = Trim(record[3]);
        if (display == "1") session.PendingAction = Trim(record[0]);
        if (!c.cm && !c.mt && display != "2")
            sessions.DocumentList[static_cast<std::size_t>(sessions.DocumentCount--)].clear();
    }
    return true;
}

// The check for newer knowledge-base wording than the questionnaire file was saved with.
void askAboutNewerWording(Engine& engine) {
    Session& session = engine.session();
    PageModel& page = engine.page();
    if (IsQuestionnaireLocked(engine) != 0 || LCase(session.CurrentFileName).starts_with("unnamed")) return;
    const PathMapper& paths = engine.paths();
    const std::filesystem::path interview = paths.toHost(session.SourcePath + session.CurrentFileName);
    std::error_code error;
    if (session.CurrentFileName.empty() || !std::filesystem::is_regular_file(interview, error)) return;
    const auto saved = ModifiedMinuteStamp(interview);
    const auto wording = ModifiedMinuteStamp(
        paths.toHost(session.NewDataPath + session.CompanyCode + "DATA." + session.ProductCode + "B"));
    if (saved && wording && *wording > *saved && !CodeIsOneOf(session.CompanyCode, wordingKeptEditions) &&
        !IsPowerOfAttorneyActivity(engine)) {
        if (page.UpdateRequired == 0 && !(CodeIsOneOf(session.CompanyCode, preparedStatusEditions) &&
                                          session.StatusString.find('P') != std::string::npos)) {
            page.UpdateRequired = 1;
            Messages& messages = engine.messages();
            messages.ShowMessage(
                "Document Update",
                "Newer Wording and/or document content rules are now available.\r\n\r\n"
                "Note: Recreating the document may alter the content and/or layout of this document,\r\n"
                "it is recommended that you recreate the document to include any new rules or wording "
                "available.\r\n\r\nDo you wish to update the document?",
                YesNoExclamation);
            if (messages.MessageResult == ButtonNo) {
                page.UpdateRequired = 0;
            } else {
                if (engine.sessions().QuestionnaireOpen) RepaintPage(engine);
                engine.documentView().ShowUpdateRequired();
            }
        }
        session.PendingAction.clear();
    }
}

// Which document to show: the chooser's answer, the DISPLAY FORM request, the only one
// listed or the default; "Cancel" when the chooser was cancelled. Nothing in edition a3,
// where the current document stays.
std::optional<std::string> chosenDocument(Engine& engine, bool listed) {
    Session& session = engine.session();
    QuestionnaireSessions& sessions = engine.sessions();
    if (CodeIsOneOf(session.CompanyCode, unlistedDocumentEditions)) return std::nullopt;
    if (!listed) return std::string();
    const int count = sessions.DocumentCount;
    if (session.PendingAction == "Form") {
        FormPages& forms = engine.printing().formPages();
        if (count > 1) {
            forms.SelectDocument(count);
            return session.PendingAction == "Cancel" ? std::string("Cancel") : forms.FormDefinitionName;
        }
    }
    const std::string& request = engine.scripts().Settings.DisplayFormName;
    if (!request.empty() && count > 1)
        for (int n = 1; n <= count; ++n)
            if (Trim(Left(sessions.DocumentList[static_cast<std::size_t>(n)], 6)) == Trim(request))
                return Trim(Left(sessions.DocumentList[static_cast<std::size_t>(n)], 6));
    if (count == 1) return Trim(Left(sessions.DocumentList[1], 6));
    return session.PendingAction;
}

void closeEditTools(Engine& engine) {
    engine.ui().showToolWindow("DeTools", false);
    engine.editing().tools().Unload();
}

// The first editing rule that refuses the current user, with its text; nothing when none.
std::optional<std::string> editingRefusal(Engine& engine) {
    const Session& session = engine.session();
    const bool testing = session.TestingMode;
    const bool corporate = engine.sessions().CorporateMode;
    const auto below = [&](int level) { return AccessLevelBelow(engine, level); };
    if (!testing && !CodeIsOneOf(session.CompanyCode, corporateEditingEditions) && corporate && below(6))
        return "This function requires Standard User access or above!";
    if (!testing && CodeIsOneOf(session.CompanyCode, principalWillMakerEditions) && corporate && below(5))
        return "Editing of documents is restricted to the Principal Will Maker.";
    if (CodeIsOneOf(session.CompanyCode, levelThreeEditingEditions) && below(3))
        return "This function requires Level 3 access or above!";
    if (CodeIsOneOf(session.CompanyCode, levelSixEditingEditions) && below(6))
        return "This function requires Level 6 access or above!";
    if (CodeIsOneOf(session.CompanyCode, standardUserEditingEditions) && below(4))
        return "This function requires Standard User access or above!";
    if (CodeIsOneOf(session.CompanyCode, administratorEditingEditions) && below(4))
        return "This function requires Administrator (Level 4) access";
    return std::nullopt;
}

}  // namespace

std::optional<long long> ModifiedMinuteStamp(const std::filesystem::path& file) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file, error);
    if (error) return std::nullopt;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
    std::tm local{};
    if (!::localtime_r(&seconds, &local)) return std::nullopt;
    const long long months = (local.tm_year + 1900LL) * 12 + local.tm_mon + 1;
    return ((((months * 31 + local.tm_mday) * 24 + local.tm_hour) * 60) + local.tm_min) * 60;
}

void OpenDocumentView(Engine& engine) {
    Session& session = engine.session();
    QuestionnaireSessions& sessions = engine.sessions();
    MainCommands& commands = engine.commands();
    DocumentView& view = engine.documentView();
    commands.ToolbarEnabled = false;
    sessions.DocumentOpen = true;
    if (CodeIsOneOf(session.CompanyCode, personalCareAttorneyEditions) && IsPowerOfAttorneyActivity(engine) &&
        engine.store().Look("ANSPB19", "ANY") == "A") {
        engine.messages().ShowMessage("", "The General Power of Attoney form cannot be viewed, only printed", 0);
        CloseDocumentView(engine);
        commands.ToolbarEnabled = true;
        return;
    }
    const ProductCase c = productCase(engine);
    if (c.cm || c.mt) {
        engine.document().tables().Row(1)[1].clear();
        engine.page().MarkDocumentCurrent();
        view.ScrollSync = false;
        view.ScrollValue = 0;
    }
    if (CodeIsOneOf(session.CompanyCode, sixthNumberingStyleEditions)) engine.systemOptions().NumberingStyle = 6;
    if (engine.session().TestingMode) commands.status.InfoText = "Document Displayed - Kept";
    // Pages painted for another product are not shown under this one.
    if (session.ProductCode != sessions.PreviousDocumentProduct) {
        if (engine.session().TestingMode) commands.status.InfoText = "Document Displayed - Cleared";
        for (int picture = 0; picture < 2; ++picture) engine.surfaces().Part(picture)->Cls();
    }
    // The view is shown now, except a drawn form (shown once its document is known), and
    // the main window arranges its child windows around it.
    const bool formFirst = engine.printing().DocumentViewMode() == 2 &&
                           !CodeIsOneOf(session.CompanyCode, formAfterDocumentEditions) && !c.mt;
    if (!formFirst || c.cm) MainWindowResize(engine);
    commands.SetCommandEnabled("toolbar", false);
    commands.SetCommandChecked("viewd", true);
    sessions.DocumentCount = 0;
    askAboutNewerWording(engine);

    session.PendingAction.clear();
    sessions.DocumentEnabledFlags.fill(false);
    if (c.rq || c.mt || c.cm ||
        (CodeIsOneOf(session.ProductCode, AttorneyProducts) &&
         (IsFirstGroupEdition(session) || CodeIsOneOf(session.CompanyCode, paFormEditions))))
        readEnablingFlags(engine);
    const bool listed = listDocuments(engine, c);
    if (listed) {
        if (sessions.DocumentCount > 1) {
            session.PendingAction = sessions.DocumentList[1];
            if ((CodeIsOneOf(session.ProductCode, AttorneyProducts) &&
                 CodeIsOneOf(session.CompanyCode, paFormEditions)) ||
                c.rq)
                session.PendingAction = "Form";
        } else if (sessions.DocumentCount == 1) {
            engine.printing().SetDocumentViewMode(InStr(sessions.DocumentList[1], "QEF") > 0 ? 2 : 1);
        }
    }
    if (const std::optional<std::string> chosen = chosenDocument(engine, listed)) {
        if (*chosen == "Cancel") {
            if (commands.SuppressUiEvents) {
                commands.SetCommandChecked("viewd", false);
                sessions.DocumentOpen = false;
            }
            commands.SetCommandEnabled("toolbar", true);
            commands.ToolbarEnabled = true;
            return;
        }
        FormPages& forms = engine.printing().formPages();
        forms.FormDefinitionName = *chosen;
        forms.LookupDocumentId();
    }

    const int viewMode = engine.printing().DocumentViewMode();
    if (viewMode == 2 && !IsPowerOfAttorneyActivity(engine) && formFirst && !c.cm) MainWindowResize(engine);
    // Beside the questionnaire page the client switch stays offered: it closes the view,
    // switches and opens the view again.
    if ((viewMode == 1 || viewMode == 2) && !sessions.QuestionnaireOpen) {
        commands.SetCommandEnabled("person1", false);
        commands.SetCommandEnabled("person2", false);
    }
    commands.SetCommandEnabled("print", !engine.messages().DefaultPrinterName.empty());
    if (engine.systemOptions().ExportFacility) commands.SetCommandEnabled("export", true);
    const int arrangement = sessions.QuestionnaireOpen ? 3 : 2;
    if (arrangement != sessions.ViewArrangement) {
        view.ScrollSync = false;
        view.ScrollValue = 0;
    }
    sessions.ViewArrangement = arrangement;
    LoadQuestionnaireSession(engine, 1);
    bool mayEdit = !sessions.QuestionnaireOpen && viewMode != 2;
    if (mayEdit && sessions.CorporateMode && IsDocumentEditBlocked(engine) != 0) mayEdit = false;
    if (CodeIsOneOf(session.CompanyCode, EditorRightEditions) &&
        CodeIsOneOf(session.ProductCode, EditorRightProducts) &&
        engine.store().Look("USERSPEC").find('E') == std::string::npos)
        mayEdit = false;
    commands.SetCommandEnabled("editdoc", mayEdit);
    commands.SetCommandEnabled("toolbar", true);
    commands.SetCommandChecked("viewd", true);
    if (viewMode == 1 || CodeIsOneOf(session.CompanyCode, alwaysViewQuestionnaireEditions))
        commands.SetCommandEnabled("viewq", true);
    commands.ToolbarEnabled = true;
    sessions.PreviousDocumentProduct = session.ProductCode;
    UpdateFormPageMenu(engine);
}

void CloseDocumentView(Engine& engine) {
    Session& session = engine.session();
    QuestionnaireSessions& sessions = engine.sessions();
    MainCommands& commands = engine.commands();
    DocumentView& view = engine.documentView();
    if (!sessions.DocumentOpen) return;
    if (engine.editing().tools().IsOpen()) {
        closeEditTools(engine);
        commands.SetCommandChecked("editdoc", false);
        commands.SetCommandEnabled("editdoc", false);
    }
    sessions.DocumentOpen = false;
    // The PDF form window goes with the view; the next view loads it afresh.
    engine.printing().pdfForms().UnloadWindow();
    sessions.DocumentScrollPosition = view.ScrollValue;
    commands.SetCommandEnabled("toolbar", false);
    commands.SetCommandChecked("viewd", false);
    if (!sessions.QuestionnaireOpen) commands.SetCommandEnabled("print", false);
    const int viewMode = engine.printing().DocumentViewMode();
    const bool persons =
        (viewMode == 1 || viewMode == 2) && IsWillProduct(session) &&
        !(CodeIsOneOf(session.CompanyCode, clientReferencePersonsEditions) && sessions.ClientReference.empty());
    commands.SetCommandEnabled("person1", persons);
    commands.SetCommandEnabled("person2", persons);
    commands.SetCommandEnabled("editdoc", false);
    commands.SetCommandEnabled("export", false);
    UpdateFormPageMenu(engine);
    commands.SetCommandEnabled("toolbar", true);
    if (viewMode == 1) commands.SetCommandEnabled("viewq", true);
    MainWindowResize(engine);
    commands.SetCommandChecked("viewd", false);
}

void LoadFormPageMenuItem(Engine& engine, int n) {
    MainCommands& commands = engine.commands();
    const std::string item = "MnuPage" + std::to_string(n);
    commands.SetMenuItemVisible(item, true);
    commands.SetMenuItemEnabled(item, true);
}

void UpdateFormPageMenu(Engine& engine) {
    MainCommands& commands = engine.commands();
    constexpr int MenuPages = 30;
    if (!engine.sessions().DocumentOpen) {
        commands.SetMenuItemEnabled("MnuPage1", false);
        for (int n = 2; n <= MenuPages; ++n) RemoveFormPageMenuItem(engine, n);
        return;
    }
    commands.SetMenuItemEnabled("MnuPage1", true);
    const int viewMode = engine.printing().DocumentViewMode();
    if (viewMode == 1) {
        commands.SetMenuItemVisible("MnuPage1", false);
        for (int n = 2; n <= MenuPages; ++n) RemoveFormPageMenuItem(engine, n);
        return;
    }
    const FormPages& forms = engine.printing().formPages();
    const int pages = std::clamp(forms.FormPageCount, 1, MenuPages);
    Suppressed quiet(commands);
    for (int n = 1; n <= pages; ++n) {
        LoadFormPageMenuItem(engine, n);
        const std::string item = "MnuPage" + std::to_string(n);
        commands.SetMenuCaption(item, "Form Page &" + std::to_string(n));
        if (viewMode == 2) commands.SetMenuTicked(item, n == forms.ImageIndex);
    }
    for (int n = pages + 1; n <= MenuPages; ++n) RemoveFormPageMenuItem(engine, n);
}

void StartDocumentEditing(Engine& engine) {
    Session& session = engine.session();
    MainCommands& commands = engine.commands();
    Messages& messages = engine.messages();
    EditTools& tools = engine.editing().tools();
    if (tools.IsOpen()) {
        closeEditTools(engine);
        RedoDocument(engine);
        if (!engine.sessions().QuestionnaireOpen)
            for (const char* command : {"cut", "copy", "paste", "spell"}) commands.SetCommandEnabled(command, false);
        commands.SetCommandEnabled("viewd", true);
        return;
    }
    const auto refuse = [&] { commands.SetCommandChecked("editdoc", false); };
    if (CodeIsOneOf(session.CompanyCode, draftedEditingEditions) &&
        session.StatusString.find('D') != std::string::npos) {
        messages.ShowMessage("Editing",
                             "Before editing can take place the status of this\r\ndocument must be reset to Allocated. "
                             "\r\nDo you wish the status to be reset now?",
                             YesNoExclamation);
        if (messages.MessageResult == ButtonNo) return refuse();
        engine.scripts().RunScript("SET_L", "NO MESSAGE");
    }
    if (CodeIsOneOf(session.CompanyCode, checkedEditsEditions)) {
        messages.ShowMessage("Editing",
                             "Please ensure that any edits are checked by Corvanti Plc, otherwise it could invalidate "
                             "your PI cover\r\nDo you want to continue",
                             YesNoExclamation);
        if (messages.MessageResult == ButtonNo) return refuse();
    }
    if (CodeIsOneOf(session.CompanyCode, passwordEditingEditions) && AccessLevelBelow(engine, 4)) {
        ShowPasswordWindow(engine);
        if (session.PendingAction == "Cancel") return;
    }
    const bool perProduct = engine.systemOptions().PerProductSecurity;
    if (session.TestingMode || !perProduct) {
        if (const std::optional<std::string> refusal = editingRefusal(engine)) {
            messages.ShowMessage("Function Locked", *refusal, ExclamationOk);
            return refuse();
        }
    } else if (GetProductAccessFlag(engine) != "1") {
        messages.ShowMessage("Note", "You do not have permission to edit this document.", ExclamationOk);
        return refuse();
    }
    Suppressed quiet(commands);
    tools.Load();
    engine.ui().showToolWindow("DeTools", true);
    RedoDocument(engine);
    commands.SetCommandEnabled("viewd", false);
    const bool clipboard =
        !(CodeIsOneOf(session.CompanyCode, levelSevenClipboardEditions) && AccessLevelIs(engine, 7)) &&
        !CodeIsOneOf(session.CompanyCode, noClipboardEditions);
    for (const char* command : {"cut", "copy", "paste"}) commands.SetCommandEnabled(command, clipboard);
    commands.SetCommandEnabled("spell", true);
}

}  // namespace torvaline
