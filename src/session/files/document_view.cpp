// Opening the document view sets the commands a shown document allows, arranges the views
// and lets the loader build and lay the document out; closing gives the questionnaire's
// commands back. The choice among several documents of a product (its DOCIDS member) and
// the newer-wording check are not made here.
#include "session/files/document_view.h"

#include "app/main_commands.h"
#include "document/assembly/assembly_neighbours.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/document_table.h"
#include "engine/engine.h"
#include "engine/neighbour_services.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/system/messages.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/questionnaire_open.h"
#include "session/files/questionnaire_save.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

bool edition(Engine& engine, std::string_view list) { return IsListedCode(list, engine.session().CompanyCode); }

// Products whose document is built afresh at every opening.
bool rebuiltAtEachOpening(Engine& engine) {
    // Edition e4 counts only with product "cm"; product "mt" counts in the second group and in
    // three further editions.
    const Session& session = engine.session();
    if (session.CompanyCode == "e4" && session.ProductCode == "cm") return true;
    return session.ProductCode == "mt" && (IsSecondGroupEdition(session) || edition(engine, "c3 b8 c6"));
}

}  // namespace

void OpenDocumentView(Engine& engine) {
    Session& session = engine.session();
    QuestionnaireSessions& sessions = engine.sessions();
    MainCommands& commands = engine.commands();
    AssemblyNeighbours& view = engine.document().neighbours();
    // The toolbar is held off until the view is complete and is released near the end.
    commands.ToolbarEnabled = false;
    sessions.DocumentOpen = true;
    // Has to precede the status text and the arrangement below, as both work with the scroll state
    // that is dropped here.
    if (rebuiltAtEachOpening(engine)) {
        engine.document().tables().Row(1)[1].clear();
        view.ScrollSync = false;
        view.ScrollValue = 0;
    }
    if (engine.session().TestingMode) {
        commands.status.InfoText = "Document Displayed - Kept";
        // "Cleared" needs both another product than last time and no scroll sync; with the sync
        // still on, the text stays "Kept".
        if (session.ProductCode != sessions.PreviousDocumentProduct && !view.ScrollSync)
            commands.status.InfoText = "Document Displayed - Cleared";
    }
    commands.SetCommandEnabled("toolbar", false);
    commands.SetCommandChecked("viewd", true);
    session.PendingAction.clear();
    const int viewMode = DocumentViewModeOf(engine);
    if (viewMode == 1 || viewMode == 2) {
        commands.SetCommandEnabled("person1", false);
        commands.SetCommandEnabled("person2", false);
    }
    commands.SetCommandEnabled("print", !engine.messages().DefaultPrinterName.empty());
    if (engine.systemOptions().ExportFacility) commands.SetCommandEnabled("export", true);
    // 3 is the document beside the questionnaire page, 2 the document alone. A change between them
    // drops the scroll position, while reopening in the same arrangement keeps it.
    const int arrangement = sessions.QuestionnaireOpen ? 3 : 2;
    if (arrangement != sessions.ViewArrangement) {
        view.ScrollSync = false;
        view.ScrollValue = 0;
    }
    sessions.ViewArrangement = arrangement;
    // The loader runs once arrangement and scroll state are settled; USERSPEC is read only after
    // it.
    LoadQuestionnaireSession(engine, 1);
    // Editing needs the document alone and a view mode other than 2. Edition a3 with product "ep"
    // also needs an E in USERSPEC.
    const bool mayEdit = !sessions.QuestionnaireOpen && viewMode != 2 &&
                         !(session.CompanyCode == "a3" && session.ProductCode == "ep" &&
                           engine.store().Look("USERSPEC").find('E') == std::string::npos);
    commands.SetCommandEnabled("editdoc", mayEdit);
    commands.SetCommandEnabled("toolbar", true);
    commands.SetCommandChecked("viewd", true);
    if (viewMode == 1 || session.CompanyCode == "m2") commands.SetCommandEnabled("viewq", true);
    commands.ToolbarEnabled = true;
    // Set last, because the test for "Cleared" above still needs the product of the previous
    // opening.
    sessions.PreviousDocumentProduct = session.ProductCode;
}

void CloseDocumentView(Engine& engine) {
    Session& session = engine.session();
    QuestionnaireSessions& sessions = engine.sessions();
    MainCommands& commands = engine.commands();
    AssemblyNeighbours& view = engine.document().neighbours();
    // Without an open view the commands must stay as they are; the code below would otherwise
    // switch off printing or the person buttons for the questionnaire.
    if (!sessions.DocumentOpen) return;
    // The edit tools go first, and their command is unticked with them, so that it does not stay
    // pressed without a document.
    if (view.EditToolsOpen) {
        view.EditToolsOpen = false;
        commands.SetCommandChecked("editdoc", false);
        commands.SetCommandEnabled("editdoc", false);
    }
    sessions.DocumentOpen = false;
    // Keeps the position in the session data, beyond the life of the view.
    sessions.DocumentScrollPosition = view.ScrollValue;
    commands.SetCommandEnabled("toolbar", false);
    commands.SetCommandChecked("viewd", false);
    // Printing stays available while the questionnaire page is still open.
    if (!sessions.QuestionnaireOpen) commands.SetCommandEnabled("print", false);
    const int viewMode = DocumentViewModeOf(engine);
    // The person buttons come back only for a will product in view mode 1 or 2; edition e5 also
    // needs a client reference. In other cases they are switched off, even if they were on before.
    const bool persons = (viewMode == 1 || viewMode == 2) && IsWillProduct(session) &&
                         !(session.CompanyCode == "e5" && sessions.ClientReference.empty());
    commands.SetCommandEnabled("person1", persons);
    commands.SetCommandEnabled("person2", persons);
    commands.SetCommandEnabled("editdoc", false);
    commands.SetCommandEnabled("export", false);
    commands.SetCommandEnabled("toolbar", true);
    // Only view mode 1 switches this command on here; in other modes its state is left alone.
    if (viewMode == 1) commands.SetCommandEnabled("viewq", true);
    commands.SetCommandChecked("viewd", false);
}

}  // namespace torvaline
