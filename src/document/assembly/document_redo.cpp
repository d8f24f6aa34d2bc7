// RedoDocument: the view the answers choose, then the document reviewed and rebuilt or only
// laid out again by view, edit state and pending action, and the pages redrawn.
#include <string_view>

#include "document/assembly/assembly_services.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/document_build.h"
#include "document/editing/document_editing.h"
#include "document/editing/edit_state.h"
#include "document/editing/edit_tools.h"
#include "document/editing/numbering/paragraph_numbering.h"
#include "document/editing/numbering/resequencing.h"
#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "printing/forms/form_calls.h"
#include "printing/forms/form_pages.h"
#include "printing/forms/pdf_overlays.h"
#include "printing/printing.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/page/answers/answer_commit.h"
#include "questionnaire/page/page_model.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"
#include "store/store_editions.h"

namespace torvaline {

namespace {

// The editions whose answers choose the document's view: k3 for its "e2" product, the
// second group for "pa" and "bl", these in every product, and e4 for "cm".
constexpr CodeList e2ViewChoiceEditions = "k3";
constexpr CodeList e2ViewChoiceProducts = "e2";
constexpr CodeList secondGroupViewProducts = "pa bl";
constexpr CodeList viewChoiceEditions = "k1 d1 d3 c1 c7 b9 c8 c3 b8 d4 c6 b5 a8 c4 b4 c5 c9 f6 f1 f3 d8";
constexpr CodeList cmViewChoiceEditions = "e4";
constexpr CodeList cmViewChoiceProducts = "cm";
// Editions whose view choice is an answer read at the end, not ANSPA16.
constexpr CodeList endAnswerViewEditions = "d3 d4 c8";
// Editions whose page images load without their first page.
constexpr CodeList ownImageStartEditions = "e4";
// Editions whose documents always have content, those whose powers of attorney do, the
// one whose "lw" does, and those whose rows are looked at as well as the will's.
constexpr CodeList alwaysContentEditions = "e2 a3 c1 c3 b8 c6 c7 b9";
constexpr CodeList attorneyContentEditions = "d1 d3 d4";
constexpr CodeList lwContentEditions = "d1";
constexpr CodeList lwContentProducts = "lw";
constexpr CodeList rowContentEditions = "a8 b3 g6 h8 f5 e7 d6 e3";
// Editions whose unchanged questionnaire leaves "save" as it was after a rebuild.
constexpr CodeList saveKeptOnRebuildEditions = "b5 a8 c4 b4 c5 b7";

// The script's "create" asks for a rebuild as the menu's "Create" does.
bool CreateAsked(const Session& session) { return EqualsNoCase(Left(session.PendingAction, 6), "Create"); }

bool printingNow(Engine& engine) { return engine.surfaces().ToPrinter(); }

void Trace(Engine& engine, const std::string& text) {
    if (engine.printing().PrintTestTrace) engine.messages().ShowMessage("", text, 0);
}

// The view the answers ask for: 1 the text view, 2 page images; 0 undecided.
int WantedView(Engine& engine) {
    Session& session = engine.session();
    const std::string& edition = session.CompanyCode;
    const bool decides =
        (CodeIsOneOf(edition, e2ViewChoiceEditions) && CodeIsOneOf(session.ProductCode, e2ViewChoiceProducts)) ||
        (IsSecondGroupEdition(session) && CodeIsOneOf(session.ProductCode, secondGroupViewProducts)) ||
        CodeIsOneOf(edition, viewChoiceEditions) ||
        (CodeIsOneOf(edition, cmViewChoiceEditions) && CodeIsOneOf(session.ProductCode, cmViewChoiceProducts));
    if (!decides) return 0;
    DocumentView& view = engine.documentView();
    if (!CodeIsOneOf(edition, endAnswerViewEditions)) return engine.store().Look("ANSPA16", "ANY") != "B" ? 2 : 1;
    if (view.ProductOutputKind == 2 && printingNow(engine)) return 0;
    const int saved = session.CurrentQuestion;
    session.CurrentQuestion = session.QuestionCount;
    const std::string answer = engine.store().Look("ANSPA16", "ANY");
    session.CurrentQuestion = saved;
    return answer == "B" || answer.empty() ? 1 : 2;
}

void RedrawPageImages(Engine& engine) {
    DocumentView& view = engine.documentView();
    const int height = std::max(1, view.LineHeight);
    const int page = view.ScrollValue / height + 1;
    view.ColumnParity = (page + 1) % 2;
    Trace(engine, "Redodoc - 2 a");
    int pages = engine.printing().formPages().PageLineCount;
    if (view.ProductOutputKind != 2) pages = (view.ScrollMax - 1) / height + 1;
    Trace(engine, "Redodoc - 2 b");
    if (pages < 1) {
        pages = 1;
        view.ScrollMax = height;
    }
    if (!printingNow(engine)) {
        view.ImageIndex = view.ScrollValue / height + 1;
        if (view.ImageIndex == 0 || view.ImageIndex > pages) view.ImageIndex = 1;
        Trace(engine, "Redodoc - 2 c");
    }
    const std::string& edition = engine.session().CompanyCode;
    if (printingNow(engine) || pages == 0 || view.ImageIndex <= pages) {
        Trace(engine, "Redodoc - 2 image = " + std::to_string(view.ImageIndex));
        LoadPageImage(engine, view.ImageIndex, CodeIsOneOf(edition, ownImageStartEditions) ? -1 : 0);
    }
    Trace(engine, "Redodoc - 2 d");
    if (!view.ScrollSync) PositionDocumentParts(engine, 0);
    Trace(engine, "Redodoc - 2 e");
    AccessParagraphList(engine, 0);
    Trace(engine, "Redodoc - 2 f");
    BuildDocument(engine);
    Trace(engine, "Redodoc - 2 g");
    if (!printingNow(engine)) {
        ++view.ImageIndex;
        view.ColumnParity = 1 - view.ColumnParity;
        int facing = view.ScrollMax / height;
        if (facing < 1) facing = 1;
        if (!view.ScrollSync) PositionDocumentParts(engine, 0);
        if (view.ImageIndex <= facing) {
            LoadPageImage(engine, view.ImageIndex, 0);
            engine.layout().LayoutDocument();
        }
        --view.ImageIndex;
        view.ColumnParity = 1 - view.ColumnParity;
    }
    engine.commands().SetCommandEnabled("save", true);
}

// The edit tools as the text view opens them: beside a view the user edits in, unless the
// questionnaire is the active view or the company allows no editing.
void showEditToolsFor(Engine& engine) {
    DocumentView& view = engine.documentView();
    engine.commands().SetEditToolsOpen(!view.QuestionnaireViewActive && engine.systemOptions().EditFacility);
    if (engine.commands().EditToolsOpen) {
        engine.editing().tools().Load();
        engine.ui().showToolWindow("DeTools", true);
        RefreshEditedDocument(engine);
    }
}

// The view kind changes: the view, the PDF form view and the edit tools go, and the view
// comes back in the new kind.
void ShowDocumentViewAs(Engine& engine, int kind) {
    DocumentView& view = engine.documentView();
    if (engine.editing().tools().IsOpen()) {
        engine.ui().showToolWindow("DeTools", false);
        engine.editing().tools().Unload();
    }
    PdfForms& forms = engine.printing().pdfForms();
    if (forms.PdfFormLoaded != 0) {
        forms.PdfFormLoaded = 0;
        forms.WindowVisible = false;
    }
    engine.commands().SetEditToolsOpen(false);
    view.ProductOutputKind = kind;
    if (kind == 1) {
        MainWindowResize(engine);
        showEditToolsFor(engine);
        return;
    }
    MainWindowResize(engine);
    PositionDocumentParts(engine, 0);
}

}  // namespace

bool HasDocumentContent(Engine& engine) {
    const Session& session = engine.session();
    const std::string& edition = session.CompanyCode;
    if (CodeIsOneOf(edition, alwaysContentEditions)) return true;
    if (CodeIsOneOf(edition, attorneyContentEditions) && CodeIsOneOf(session.ProductCode, AttorneyProducts))
        return true;
    if (CodeIsOneOf(edition, lwContentEditions) && CodeIsOneOf(session.ProductCode, lwContentProducts)) return true;
    DocumentTables& tables = engine.document().tables();
    const bool kinds = IsWillProduct(session) || CodeIsOneOf(edition, rowContentEditions);
    if (!kinds) return false;
    for (int row = 1; row <= tables.DocumentRowLimit && static_cast<std::size_t>(row) < tables.Document.size(); ++row)
        if (!Trim(Left(tables.Row(row)[1], 8)).empty()) return true;
    return false;
}

std::string PassParagraphText(Engine& /*engine*/, const std::string& text) { return text; }

void RedoDocument(Engine& engine) {
    Session& session = engine.session();
    DocumentView& view = engine.documentView();
    ParagraphList& list = engine.document().paragraphs();
    // The position step waits for no answer edit: the edit is committed first, so the wait ends.
    if (!engine.page().PendingAnswerEdit.empty()) SaveCurrentAnswer(engine);
    for (int round = 0; engine.flow().SectionStartQuestion != 0 && round < 1000; ++round) {
        engine.SetMousePointer(11);
        ApplyPendingQuestionPosition(engine);
    }
    if (view.ProductOutputKind != 1 || DocumentEditState(engine) != 2 || CreateAsked(session)) {
        Trace(engine, "Redodoc - 0 - review precedents");
        AccessParagraphList(engine, 0);
        Trace(engine, "Redodoc - 0 - review precedents done");
        if (list.ListParagraphCount == 0) list.ListParagraphCount = 1;
    }
    Trace(engine, "Redodoc - 1");
    if (const int wanted = WantedView(engine); wanted != 0 && wanted != view.ProductOutputKind) {
        ShowDocumentViewAs(engine, wanted);
        AccessParagraphList(engine, 0);
    }
    Trace(engine, "Redodoc - 2");
    if (view.ProductOutputKind != 1) {
        const std::string start = list.DocumentStartLabel.empty() ? "WP1" : list.DocumentStartLabel;
        if (Left(start + Space(8), 8) != "WP1     " || CreateAsked(session)) {
            RedrawPageImages(engine);
        } else {
            Trace(engine, "Redodoc - 2 - rendertext");
            engine.layout().LayoutDocument();
            Trace(engine, "Redodoc - 2 - rendertext done");
        }
    }
    Trace(engine, "Redodoc - 3");
    if (view.ProductOutputKind == 1) {
        if (!CreateAsked(session) && DocumentEditState(engine) != 0 && HasDocumentContent(engine) &&
            !(CodeIsOneOf(session.CompanyCode, EditorRightEditions) &&
              CodeIsOneOf(session.ProductCode, EditorRightProducts))) {
            Trace(engine, "Redodoc - 3 - rendertext");
            engine.layout().LayoutDocument();
            Trace(engine, "Redodoc - 3 - rendertext done");
        } else {
            BuildDocument(engine);
            if (!(CodeIsOneOf(session.CompanyCode, saveKeptOnRebuildEditions) &&
                  !engine.sessions().QuestionnaireChanged))
                engine.commands().SetCommandEnabled("save", true);
        }
    }
    if (engine.page().UpdateRequired == 0) HideUpdateRequired(engine);
    engine.SetMousePointer(1);
}

}  // namespace torvaline
