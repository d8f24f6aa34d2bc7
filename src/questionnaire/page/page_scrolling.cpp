// The scroll change works on the ring: a jump of more than seven questions redraws the
// page; a shorter move builds one strip per question moved, restacking the ring after each,
// and ends with a slide of two frames (half the strip, then the whole strip) before the
// focus is positioned again.
//
// The positioning's scroll steps set the scroll value, which runs the scroll change at
// once, and that change ends with a positioning of its own: the nesting is bounded, and a
// positioning that is refused or runs too deep leaves the page as it stood, whole.
#include "engine/engine.h"
#include "engine/session.h"

#include <algorithm>
#include <cmath>

#include "app/commands/locator_commands.h"
#include "document/editing/edit_markers.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/outstanding_questions.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/answers/answer_commit.h"
#include "questionnaire/page/page_access.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/page_scrolling.h"
#include "questionnaire/page/question_page_editions.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/section_strips.h"
#include "questionnaire/presentation/strips/strip_colours.h"
#include "script/interpreter/script_interpreter.h"
#include "session/dialogs/view_commands.h"
#include "session/files/session_state.h"

namespace torvaline {

namespace {

constexpr int LongestSlide = 7;
constexpr int ScrollMaximumLimit = 32001;
constexpr int MaxPositionDepth = 24;
constexpr int EmptyStripHeight = 15;
constexpr int HeadingStripHeight = 615;
constexpr int TopMargin = 100;
constexpr int ArrowPointer = 1;

int stepBack(int strip) { return (strip + StripCount - 1) % StripCount; }
int stepForward(int strip) { return (strip + 1) % StripCount; }

// Places the ring from `top` down, the frame's first question at FirstStrip.
void restack(Engine& engine, double top, int firstQuestion) {
    PageModel& page = engine.page();
    page.RestackTops.push_back(top);
    double y = top;
    int question = firstQuestion;
    for (int k = 0; k < StripCount; ++k, ++question) {
        QuestStrip& strip = page.Quest((page.FirstStrip + k) % StripCount);
        strip.Top = y;
        if (question == page.FocusedQuestion) {
            page.Pictures.PointerTop = y + 50 + GetSectionHeaderGap(engine, question);
            PlacePreviousResponses(engine);
        }
        y += strip.RecordedHeight;
    }
    RepaintPage(engine);
}

// The slide's height: the strip's recorded height, 100 more above question 1, made even.
int slideHeight(PageModel& page, int strip, bool firstQuestion) {
    int h = page.Quest(strip).RecordedHeight + (firstQuestion ? TopMargin : 0);
    return h - h % 2;
}

struct DepthGuard {
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    int& depth_;
};

void endLocatorQuietly(Engine& engine) {
    PageModel& page = engine.page();
    page.SuppressUiEvents = true;
    page.VScroll1.Value = page.LocatorSavedScroll;
    page.Pictures.HereVisible = false;
    page.ScrollLocatorActive = false;
    page.HowToOpen = false;
    RestorePageInputAfterLocator(engine);
    page.SuppressUiEvents = false;
}

void afterShortMove(Engine& engine, int newFirst) {
    PageModel& page = engine.page();
    Session& session = engine.session();
    session.CurrentQuestion = newFirst;
    page.FirstShownQuestion = newFirst;
    PruneQuestionWindowList(engine);
    page.StripsBeingDrawn = false;
    if (page.SectionQuestion != 0) {
        const int strip = StripShowing(engine, page.FocusedQuestion);
        const double top = strip >= 0 ? page.Quest(strip).Top : 7000;
        page.Pictures.PointerTop = top + 50 + GetSectionHeaderGap(engine, page.FocusedQuestion);
        PlacePreviousResponses(engine);
        page.SectionQuestion = 0;
    }
    int focused = page.FocusedQuestion;
    PositionQuestionStrips(engine, focused, 1, page.ScrollingIntoView);
}

void slideUp(Engine& engine, int oldFirst, int newFirst) {
    PageModel& page = engine.page();
    Session& session = engine.session();
    for (int k = oldFirst - 1; k >= newFirst + 1; --k) {
        session.CurrentQuestion = k;
        page.FirstStrip = stepBack(page.FirstStrip);
        DrawStripIntoRing(engine);
        restack(engine, k == 1 ? TopMargin : 0, k);
    }
    page.FirstStrip = stepBack(page.FirstStrip);
    session.CurrentQuestion = newFirst;
    DrawStripIntoRing(engine);
    const bool atFirst = newFirst == 1;
    const int h = slideHeight(page, page.FirstStrip, atFirst);
    const double margin = atFirst ? TopMargin : 0;
    restack(engine, -h / 2 + margin, newFirst);
    restack(engine, margin, newFirst);
    afterShortMove(engine, newFirst);
}

void slideDown(Engine& engine, int oldFirst, int newFirst) {
    PageModel& page = engine.page();
    Session& session = engine.session();
    for (int k = oldFirst + 1; k <= newFirst - 1; ++k) {
        page.FirstStrip = stepForward(page.FirstStrip);
        restack(engine, k == 1 ? TopMargin : 0, k);
        session.CurrentQuestion = k + 14;
        DrawStripIntoRing(engine, stepBack(page.FirstStrip));
    }
    session.CurrentQuestion = newFirst - 1;
    const bool atFirst = newFirst - 1 == 1;
    const int h = slideHeight(page, page.FirstStrip, atFirst);
    const double margin = atFirst ? TopMargin : 0;
    restack(engine, -h / 2 + margin, newFirst - 1);
    restack(engine, -h + margin, newFirst - 1);
    session.CurrentQuestion = newFirst + 14;
    page.Quest(page.FirstStrip).Top = ParkedStripTop;
    DrawStripIntoRing(engine);
    page.FirstStrip = stepForward(page.FirstStrip);
    // The strip just built joins the bottom of the stack, so no strip is left parked.
    restack(engine, 0, newFirst);
    afterShortMove(engine, newFirst);
}

void redraw(Engine& engine, int newFirst) {
    PageModel& page = engine.page();
    engine.session().CurrentQuestion = newFirst;
    page.BackingVisible = false;
    DrawQuestionStrips(engine, 1);
    page.BackingVisible = true;
    page.FirstShownQuestion = newFirst;
    RepaintPage(engine);
    engine.session().CurrentQuestion = newFirst;
    PruneQuestionWindowList(engine);
    page.StripsBeingDrawn = false;
}

bool isEmptyOrHeading(const QuestStrip& strip) {
    return strip.RecordedHeight <= EmptyStripHeight ||
           (strip.RecordedHeight == HeadingStripHeight && strip.HeadingOnly);
}

// Puts the pointer at the focused question's strip and remembers the strip's top and
// bottom where it stands now: the bring-into-view rules read them after every scroll step.
void rememberFocusedStrip(Engine& engine, int strip, int question, bool bottomOnlyAbovePage) {
    PageModel& page = engine.page();
    const QuestStrip& quest = page.Quest(strip);
    page.Pictures.PointerTop = quest.Top + 50 + GetSectionHeaderGap(engine, question);
    page.Pictures.PointerVisible = true;
    PlacePreviousResponses(engine);
    page.FocusedStrip = strip;
    page.FocusedStripTop = static_cast<std::int32_t>(quest.Top);
    if (bottomOnlyAbovePage && quest.Top >= page.PageHeight) return;
    page.FocusedStripBottom = quest.Top >= page.ScreenWorkHeight ? static_cast<std::int32_t>(page.ScreenWorkHeight)
                                                                 : static_cast<std::int32_t>(quest.Top + quest.Height);
}

// Rebuilds the strip as current and puts the pointer at it; remembers its top and bottom.
void showAsCurrent(Engine& engine, int strip, int question, int fieldFocus, bool bottomOnlyAbovePage) {
    PageModel& page = engine.page();
    const int kept = engine.session().CurrentQuestion;
    BuildPageStrip(engine, strip, question, 0, fieldFocus, 1, 1, 0, 0);
    engine.session().CurrentQuestion = kept;
    QuestStrip& quest = page.Quest(strip);
    quest.RecordedHeight = static_cast<int>(std::lround(quest.Height));
    rememberFocusedStrip(engine, strip, question, bottomOnlyAbovePage);
}

void hidePointerToDead(Engine& engine) {
    PageModel& page = engine.page();
    page.Pictures.PointerVisible = false;
    if (engine.sessions().QuestionnaireOpen) FocusDead(engine);
}

// Steps 1 to 5 of the loop: un-highlight, highlight, step over empty strips. Returns the
// strip that shows the focused question, or -1; `rebuilt` tells whether that strip was
// built as current here.
int highlightFocused(Engine& engine, int& question, int fieldFocus, bool& rebuilt) {
    PageModel& page = engine.page();
    Session& session = engine.session();
    int strip = -1;
    for (int tries = 0; tries <= 2 * StripCount + 2; ++tries) {
        page.FocusedQuestion = question;
        page.ScrollingIntoView = 0;
        if (page.HighlightedQuestion != 0 && page.HighlightedQuestion != question) {
            const int kept = session.CurrentQuestion;
            for (int s = 0; s < StripCount; ++s)
                if (page.StripQuestionTable[static_cast<std::size_t>(s)] == page.HighlightedQuestion)
                    BuildPageStrip(engine, s, page.HighlightedQuestion, 0, 2, 0, 0, 0, 0);
            session.CurrentQuestion = kept;
        }
        strip = StripShowing(engine, question);
        // A strip already drawn as current is not built again, but the page may have moved
        // it since: its place is taken anew.
        rebuilt = strip >= 0 && question != page.HighlightedQuestion;
        if (rebuilt)
            showAsCurrent(engine, strip, question, fieldFocus, false);
        else if (strip >= 0)
            rememberFocusedStrip(engine, strip, question, false);
        page.HighlightedQuestion = question;
        if (strip < 0 || !isEmptyOrHeading(page.Quest(strip))) return strip;
        if (page.FocusMoveDirection == -1) {
            if (question > 1) {
                --question;
            } else {
                ++question;
                page.FocusMoveDirection = 1;
            }
        } else {
            RepairScrollMaximum(engine);
            if (question < page.VScroll1.Max + 1) {
                ++question;
            } else {
                --question;
                page.FocusMoveDirection = -1;
            }
        }
        question = std::max(question, 1);
    }
    return strip;
}

void bringIntoView(Engine& engine, int& question, int strip, int fieldFocus) {
    PageModel& page = engine.page();
    Session& session = engine.session();
    if (question > session.QuestionCount) question = std::max(1, session.QuestionCount - 1);
    page.ScrollingIntoView = 1;
    if (strip < 0) hidePointerToDead(engine);
    ScrollBar& bar = page.VScroll1;
    if (question < bar.Value - 5) SetScrollValue(engine, question - 1);
    // A question far below the page: the page jumps so that it stands just below the top;
    // the one-step corrections then settle it.
    if (question > bar.Value + 16) SetScrollValue(engine, question - 1);
    if (question < bar.Value + 1 && bar.Value > 0) SetScrollValue(engine, bar.Value - 1);
    RepairScrollMaximum(engine);
    if (page.FocusedStripTop > 100 && page.FocusedStripBottom > page.PageHeight && bar.Value < bar.Max) {
        SetScrollValue(engine, bar.Value + 1);
        session.CurrentQuestion = page.FocusedQuestion;
    }
    if (question >= bar.Value + 11) {
        SetScrollValue(engine, bar.Value + 1);
        session.CurrentQuestion = page.FocusedQuestion;
    }
    const int shown = StripShowing(engine, question);
    if (shown >= 0) showAsCurrent(engine, shown, question, fieldFocus, true);
}

}  // namespace

void EndScrollLocator(Engine& engine) { endLocatorQuietly(engine); }

void ScrollBarGotFocus(Engine& engine) {
    if (engine.page().SuppressUiEvents) return;
    HideHereMarker(engine);
    UpdateEditCommands(engine, 0);
    RepaintPage(engine);
}

void RepairScrollMaximum(Engine& engine) {
    ScrollBar& bar = engine.page().VScroll1;
    if (bar.Max >= ScrollMaximumLimit) bar.Max = engine.session().QuestionCount;
}

void SetScrollValue(Engine& engine, int value) {
    ScrollBar& bar = engine.page().VScroll1;
    value = std::clamp(value, 0, std::max(0, bar.Max));
    if (value == bar.Value) return;
    bar.Value = value;
    ScrollChange(engine);
}

void ScrollChange(Engine& engine) {
    PageModel& page = engine.page();
    if (page.SuppressUiEvents || engine.session().BrowserMode != 0) return;
    if (page.ScrollLocatorActive) endLocatorQuietly(engine);
    if (!page.PreviousResponsesMoving) FinishCommand(engine, 1);
    HideHereMarker(engine);
    page.StripsBeingDrawn = true;
    engine.SetMousePointer(ArrowPointer);
    if (page.FirstShownQuestion == 0) page.FirstShownQuestion = 1;
    const int newFirst = page.VScroll1.Value + 1;
    const int oldFirst = page.FirstShownQuestion;
    if (newFirst < oldFirst - LongestSlide || newFirst > oldFirst + LongestSlide) {
        redraw(engine, newFirst);
    } else if (newFirst < oldFirst) {
        slideUp(engine, oldFirst, newFirst);
    } else if (newFirst > oldFirst) {
        slideDown(engine, oldFirst, newFirst);
    } else {
        // The page stands where it stood: only the focus is positioned again.
        page.StripsBeingDrawn = false;
        int focused = page.FocusedQuestion;
        PositionQuestionStrips(engine, focused, 1, page.ScrollingIntoView);
    }
    if (CodeIsOneOf(engine.session().CompanyCode, SignatureEditions)) UpdateSignatureState(engine);
}

void ShowSectionMarker(Engine& engine, int topOffset) {
    PageModel& page = engine.page();
    const QuestionFlow& flow = engine.flow();
    const int top = page.VScroll1.Value + 1;
    std::string entry;
    for (int k = 1; k < flow.OverviewCount && k <= QuestionFlow::OverviewSize; ++k) {
        const std::string& candidate = flow.OverviewList[static_cast<std::size_t>(k)];
        if (!candidate.empty() && Val(Left(candidate, 5)) <= top) entry = candidate;
    }
    if (entry.empty()) return;
    std::string title = RTrim(Mid(entry, 11, 30));
    const std::string backOffice = RTrim(Mid(entry, 42, 30));
    if (engine.presentation().QuestionnaireStyle == 2 && !Trim(backOffice).empty()) title = backOffice;
    page.Pictures.HereText = title;
    page.Pictures.HereColour = GetStripColour(engine, SectionColour(Mid(entry, 6, 3)), false);
    const ScrollBar& bar = page.VScroll1;
    const double first = Val(Left(entry, 5));
    page.Pictures.HereLeft = bar.Left - 2185;
    page.Pictures.HereTop = bar.Max > 0 ? (bar.Height - 650) / bar.Max * (first - 1) + topOffset : topOffset;
    page.Pictures.HereVisible = true;
}

void ScrollThumbMoved(Engine& engine) {
    PageModel& page = engine.page();
    if (page.SuppressUiEvents) return;
    FinishCommand(engine, 0);
    QuestionFlow& flow = engine.flow();
    for (int steps = 0; flow.SectionStartQuestion != 0 && steps < flow.QuestionCapacity; ++steps)
        AccessQuestionTable(engine, 0, "");
    ShowSectionMarker(engine, page.ModeMoveBackVisible ? 240 + 270 : 240);
}

void HideHereMarker(Engine& engine) {
    PageModel& page = engine.page();
    if (!page.ScrollLocatorActive && engine.sessions().QuestionnaireOpen) page.Pictures.HereVisible = false;
}

void PositionQuestionStrips(Engine& engine, int& question, int fieldFocus, int bringIntoViewFlag) {
    if (IsDocumentEditBlocked(engine) != 0) return;
    PageModel& page = engine.page();
    if (page.PositionDepth >= MaxPositionDepth) return;
    DepthGuard guard(page.PositionDepth);
    const Session& session = engine.session();
    question = std::clamp(question, 1, std::max(1, session.QuestionCount));
    ReportIncompleteDate(engine, question);

    bool rebuilt = false;
    const int strip = highlightFocused(engine, question, fieldFocus, rebuilt);
    if (bringIntoViewFlag != 0) {
        bringIntoView(engine, question, strip, fieldFocus);
    } else if (strip >= 0) {
        // Drawn as current even when it was highlighted already: a full draw since then
        // built every strip as not current. A strip just built as current is not built again.
        if (!rebuilt) showAsCurrent(engine, strip, question, fieldFocus, false);
    } else {
        page.Pictures.PointerVisible = false;
        if (engine.sessions().QuestionnaireOpen) FocusDeadAreaButton(engine);
    }
    page.ScrollingIntoView = 0;
    if (page.FocusStopCount == 0 && engine.sessions().QuestionnaireOpen) FocusDead(engine);
    RepaintPage(engine);
    // The count can rebuild the question list first (after File > New), and that redraw
    // builds the strips as not current: the focused question is drawn as current again.
    const int draws = page.StripDraws;
    engine.outstandingQuestions().UpdateOutstandingQuestions();
    if (page.StripDraws == draws || page.HighlightedQuestion != question) return;
    if (const int shown = StripShowing(engine, question); shown >= 0) {
        showAsCurrent(engine, shown, question, fieldFocus, false);
        RepaintPage(engine);
    }
}

}  // namespace torvaline
