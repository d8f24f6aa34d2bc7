// The main window's layout: the minimum size and the band height first, then the bands'
// parts, then the child windows by what is shown (both views split at `ViewSplitTop`, the
// document view alone, the questionnaire page alone, or the service console), nudging the
// window afterwards so that the child area is redrawn. A nested call only re-places the
// PDF form window; the focus parks on `DeadArea` when no view is shown.
#include <algorithm>

#include "app/form1.h"
#include "document/imaging/document_view.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/case/case_files.h"
#include "foundation/config/editions.h"
#include "foundation/config/product_settings.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "printing/forms/pdf_overlays.h"
#include "printing/printing.h"
#include "questionnaire/page/aids/scroll_locator.h"
#include "questionnaire/page/page_access.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_keys.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/page_scrolling.h"
#include "session/files/document_view_opening.h"
#include "session/files/session_state.h"

namespace torvaline {

namespace {

// Editions whose main window is never narrower than its own minimum.
constexpr CodeList wideWindowEditions = "a3";
// Editions launched minimised by their case system, which check system resources first.
constexpr CodeList caseSystemMinimisedEditions = "e6 h3";

constexpr int ToolbarHeight = 945;
constexpr int StatusHeight = 375;
constexpr int MinimumHeight = 7200;
constexpr int MinimumWidth = 9600;
constexpr int MinimumWidthA3 = 12000;
constexpr int PageHeightLimit = 9000;
constexpr int PageWidthLimit = 18000;
constexpr int CouncilPageWidthLimit = 11500;
constexpr int DocumentViewWidth = 9090;
constexpr int EditToolsThreshold = 10300;
constexpr int EditToolsWidth = 1200;
constexpr int NumRMQRight = 720 + 495;
constexpr int HelpButtonWidth = 375;
// The page's strip holder stands this far in from the page's left edge.
constexpr int BackingLeft = 100;
// A pass leaves the page inside the window with these sizes; the bound only guards the loop.
constexpr int LayoutPassLimit = 3;

// Editions whose document view is zoomed to the window's width.
constexpr CodeList zoomedViewEditions = "d6 e3";

}  // namespace

void Form1::showPdfForm() {
    engine_.printing().pdfForms().ShowPdfForm();
    ++layout.pdfFormPlacings;
}

void Form1::MDI_Resize(int skipQuestionRedraw) {
    SharePlace();
    if (minimised) {
        layout.ResizeInProgress = false;
        showPdfForm();
        return;
    }
    if (layout.ResizeInProgress) {
        showPdfForm();
        return;
    }
    layout.ResizeInProgress = true;
    for (int pass = 0; pass < LayoutPassLimit; ++pass) {
        ++layout.passes;
        form1show();
        if (minimised) {
            layout.ResizeInProgress = false;
            showPdfForm();
            return;
        }
        const ChildWindow& page = layout.paper;
        if (!layoutPass(skipQuestionRedraw)) break;
        if (!engine_.sessions().QuestionnaireOpen || (page.left >= 0 && page.left + page.width <= width)) break;
    }
    layout.ResizeInProgress = false;
}

// One pass of the layout; false when the pass stopped early (the service console).
bool Form1::layoutPass(int skip) {
    const Session& session = engine_.session();
    MainCommands& commands = engine_.commands();
    const bool serviceLine = LCase(Left(commandLine_, 7)) == "iserver";

    if (serviceLine && layout.ServiceConsoleReady && !layout.maximised) {
        left = top = 0;
        height = layout.serviceConsole.height + 850 + (engine_.session().ResizeForms ? 90 : 0);
        width = layout.serviceConsole.width + 180;
    } else {
        height = std::max(height, MinimumHeight);
        width = std::max(width, CodeIsOneOf(session.CompanyCode, wideWindowEditions) ? MinimumWidthA3 : MinimumWidth);
    }
    const int W = width, H = height;
    const int B = H - ToolbarHeight - 750 - StatusHeight + 60;
    layout.bandHeight = B;
    const int BW = layout.bandWidth < 0 ? W : layout.bandWidth;
    const int across = BW == 15 ? W : BW;

    const int m = static_cast<int>(H * 3.0 / 110.0);
    layout.margin = m;
    const int Qw = std::min(W - 900, session.CompanyType == "council" ? CouncilPageWidthLimit : PageWidthLimit);
    int Dw = DocumentViewWidth;
    layout.DocumentZoom = 1;
    if (CodeIsOneOf(session.CompanyCode, zoomedViewEditions)) {
        Dw = W - 600;
        layout.DocumentZoom = static_cast<double>(Dw) / DocumentViewWidth;
    }
    engine_.documentView().DocumentZoom = layout.DocumentZoom;

    // The bands.
    layout.infoTextWidth = W - 220 - NumRMQRight - 250;
    layout.currentLeft = engine_.session().HybridLaunch ? 60 : toolbar.ActivityLeft + 2895 + 150;
    layout.currentWidth = W - layout.currentLeft - 190 - 150;
    layout.helpIndexLeft = W - HelpButtonWidth - 190;
    layout.helpContentsLeft = layout.helpIndexLeft - HelpButtonWidth;
    commands.ribbon("P_HelpI").left = layout.helpIndexLeft;
    commands.ribbon("P_HelpC").left = layout.helpContentsLeft;
    layout.line1Right = layout.line3Right = W;
    layout.line2Right = W - 135;

    const bool both = engine_.sessions().DocumentOpen && engine_.sessions().QuestionnaireOpen;
    layout.paper.shown = engine_.sessions().QuestionnaireOpen;
    layout.document.shown = engine_.sessions().DocumentOpen;
    layout.dragtag.shown = both;
    if (both) {
        int& S = layout.ViewSplitTop;
        if (S == 0) S = (B - 2 * m) / 2;
        S = std::max(S, m + 1000);
        S = std::min(S, B - 1000 - layout.dragtagHeight);
        layout.document = {true, (across - Dw) / 2, m, Dw, S - m};
        showPdfForm();
        layout.paper = {true, (across - Qw) / 2, S, Qw, B - m - S};
        layout.dragtag = {true, layout.paper.left - layout.dragtagWidth + 15, S, layout.dragtagWidth,
                          layout.dragtagHeight};
        ForceMainWindowRelayout();
        layoutPageInside();
        layoutDocumentInside();
        if (skip == 0) {
            DrawQuestionStrips(engine_, 0);
            ++layout.stripRedraws;
            // The page under the document is shorter than it was alone: the question being
            // answered is scrolled into it.
            int focused = engine_.page().FocusedQuestion;
            if (focused > 0) PositionQuestionStrips(engine_, focused, 1, 1);
        }
        ForceMainWindowRelayout();
    } else if (engine_.sessions().DocumentOpen) {
        layout.document = {true, (across - Dw) / 2, m, Dw, B - 2 * m};
        showPdfForm();
        layoutDocumentInside();
        ForceMainWindowRelayout();
    } else if (engine_.sessions().QuestionnaireOpen) {
        const int pageHeight = std::min(B - 2 * m, PageHeightLimit);
        layout.paper = {true, (W - Qw - layout.scrollBarWidth) / 2, (B - pageHeight) / 2, Qw, pageHeight};
        layoutPageInside();
        if (skip == 0) {
            DrawQuestionStrips(engine_, 0);
            ++layout.stripRedraws;
        }
        ForceMainWindowRelayout();
    } else if (layout.ServiceConsoleLoaded && values.ServiceKeyword == "iserver") {
        layout.serviceConsole.left = layout.serviceConsole.top = 0;
        return false;
    }
    return true;
}

void Form1::layoutPageInside() {
    const ChildWindow& page = layout.paper;
    layout.backingWidth = page.width - 470;
    layout.backingHeight = page.height;
    layout.pageScrollLeft = page.width - 270;
    layout.moveRibbonsShown = values.CorporateMode == 1;
    if (layout.moveRibbonsShown) {
        layout.moveRibbonsLeft = page.width - 285;
        layout.moveBackTop = -15;
        layout.moveFwdTop = page.height - 270;
        layout.pageScrollTop = 235;
        layout.pageScrollHeight = page.height - 500;
    } else {
        layout.pageScrollTop = 0;
        layout.pageScrollHeight = page.height - 15;
    }
    placePageControls();
}

// The page's own controls take the inner layout: the page's size, the strip holder and its
// strips, the scroll bar, the mode ribbons and the divider. The strips are built to the
// holder's width, and the focus positioning tests the strips against the page's height.
void Form1::placePageControls() {
    const ChildWindow& shown = layout.paper;
    PageModel& page = engine_.page();
    page.PageWidth = shown.width;
    page.PageHeight = shown.height;
    page.BackingLeft = BackingLeft;
    page.BackingWidth = layout.backingWidth;
    for (int strip = 0; strip < StripCount; ++strip) page.Quest(strip).Width = layout.backingWidth;
    ScrollBar& bar = page.VScroll1;
    bar.Left = layout.pageScrollLeft;
    bar.Top = layout.pageScrollTop;
    bar.Height = layout.pageScrollHeight;
    page.ModeMoveBackVisible = page.ModeMoveFwdVisible = layout.moveRibbonsShown;
    if (layout.moveRibbonsShown) {
        page.ModeMoveLeft = layout.moveRibbonsLeft;
        page.ModeMoveBackTop = layout.moveBackTop;
        page.ModeMoveFwdTop = layout.moveFwdTop;
    }
    page.Line1Left = shown.width - 285;
}

void InitMoveModeButtons(Engine& engine) {
    PageModel& page = engine.page();
    page.ModeMoveBackPicture = ModeImageBack;
    page.ModeMoveFwdPicture = ModeImageForward;
}

void Form1::layoutDocumentInside() {
    const ChildWindow& view = layout.document;
    if (engine_.productSettings().ProductKind != DocumentProduct) UpdateFormPageMenu(engine_);
    if (engine_.commands().EditToolsOpen) {
        layout.editTools.shown = true;
        layout.editTools.top = view.top;
        layout.editTools.width = EditToolsWidth;
        layout.editTools.left =
            width <= EditToolsThreshold ? view.left + view.width - 250 - EditToolsWidth : view.left + view.width + 30;
    }
}

void Form1::ForceMainWindowRelayout() {
    if (minimised) return;
    const int kept = width;
    layout.RelayoutInProgress = true;
    for (int twice = 0; twice < 2; ++twice) {
        engine_.ui().serveEvents();
        width = kept - 15;
        engine_.ui().serveEvents();
        width = kept;
        engine_.ui().serveEvents();
    }
    ++layout.nudges;
    if (onRelayout) onRelayout();
    layout.RelayoutInProgress = false;
}

void ForceMainWindowRelayout(Engine& engine) {
    if (engine.commands().relayout) engine.commands().relayout();
}

void Form1::SharePlace() {
    MainCommands& commands = engine_.commands();
    commands.MainWindow = {left, top, width, height};
    commands.MainWindowMaximised = layout.maximised;
    commands.MainWindowMinimised = minimised;
    commands.ScreenWorkWidth = values.ScreenWorkWidth;
    commands.ScreenWorkHeight = values.ScreenWorkHeight;
}

void Form1::Resize() {
    if (layout.RelayoutInProgress) return;
    if (!layout.ResizeInProgress) MDI_Resize(layout.SkipQuestionRedraw);
    const Session& session = engine_.session();
    PageModel& page = engine_.page();
    if (page.HowToOpen) {
        // A resize ends the scroll locator's panel; the page takes input again where the
        // user may edit.
        HowToUnload(engine_);
        RestorePageInputAfterLocator(engine_);
    }
    if ((CodeIsOneOf(session.CompanyCode, caseSystemMinimisedEditions)) && session.PendingAction == "Minimised") {
        if (CheckSystemResources() == 0) {
            minimised = true;
            return;
        }
        // KESP restores the window after writing a new parameter file.
        if (CaseParameterFileWaiting(engine_)) {
            engine_.session().PendingAction.clear();
            if (values.CaseSystemLink != 0) ReadCaseLaunchParameters(engine_);
        }
    }
    showPdfForm();
}

void Form1::FocusDeadAreaButton() {
    torvaline::FocusDeadAreaButton(engine_);
    layout.deadAreaFocused = true;
    DeadAreaGotFocus();
}

void Form1::Click() {
    if (!engine_.sessions().QuestionnaireOpen && !engine_.sessions().DocumentOpen && values.ServiceKeyword != "iserver")
        FocusDeadAreaButton();
}

void Form1::MouseMove() {
    if (engine_.sessions().QuestionnaireOpen) HideHereMarker(engine_);
}

bool Form1::DeadAreaGotFocus() {
    if (!engine_.sessions().QuestionnaireOpen) return false;
    layout.pageFocused = true;
    return true;
}

void Form1::DeadAreaKeyDown(int& keyCode, int& shift) {
    if (engine_.sessions().QuestionnaireOpen) {
        ++layout.pageKeysPassed;
        layout.lastPageKey = keyCode;
        layout.lastPageShift = shift;
        PageKeyDown(engine_, keyCode, shift);
    } else if (engine_.page().AnswerEditState == 2) {
        // A strip was clicked: the next key ends that state, as on the page.
        engine_.page().EndStripClickState();
    }
    keyCode = 0;
    shift = 0;
}

void Form1::DeadAreaKeyUp(int& keyCode, int& shift) {
    keyCode = 0;
    shift = 0;
}

}  // namespace torvaline
