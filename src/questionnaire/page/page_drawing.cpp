// A full draw walks the run of questions from the scroll position, strip t advancing round
// the ring with each question: build, record the height, place at the running top, grow
// the top (strips below the screen's work area share one top). A draw that keeps a section
// anchor starts at the anchor's strip and leaves the strips above it alone.
#include "engine/engine.h"
#include "engine/session.h"

#include <cmath>

#include "app/commands/locator_commands.h"
#include "app/form1.h"
#include "document/layout/forms/view_drawing.h"
#include "foundation/config/editions.h"
#include "foundation/text/number_codes.h"
#include "questionnaire/flow/outstanding_questions.h"
#include "questionnaire/page/answers/popup_list.h"
#include "questionnaire/page/kept_strips.h"
#include "questionnaire/page/page_access.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/page_scrolling.h"
#include "questionnaire/page/question_page_editions.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/section_strips.h"
#include "questionnaire/presentation/strips/strip_build.h"
#include "session/files/session_state.h"
#include "session/users/access_levels.h"
#include "store/store_editions.h"

namespace torvaline {

namespace {

// An answer-area entry: kind 1, area code 2, question 3-4, ordinal 5.
constexpr std::size_t AreaEntryWidth = 5;
constexpr std::size_t AreaQuestionAt = 2;

// The ring closes here: the strip after the last one is strip 0.
int nextStrip(int strip) { return (strip + 1) % StripCount; }

// Moves the strips after `from` in ring order, for the run's questions after `question`
// up to `lastQuestion`, down by `delta`.
void shiftFollowingStrips(PageModel& page, int from, int question, int lastQuestion, double delta) {
    int strip = from;
    // The strip and the question advance together, so strips outside the run are not moved. A
    // strip that became lower gives a negative `delta` and pulls the others up.
    for (int q = question + 1; q <= lastQuestion; ++q) {
        strip = nextStrip(strip);
        page.Quest(strip).Top += delta;
    }
}

void placePointer(Engine& engine, double stripTop, int question) {
    PageModel& page = engine.page();
    page.Pictures.PointerTop = stripTop + 50 + GetSectionHeaderGap(engine, question);
    PlacePreviousResponses(engine);
}

}  // namespace

// Every build of the page goes through here. When the page carries its own `BuildStrip`, that call
// takes the place of the usual build, and for the same reason drawStrips keeps no strips then.
void BuildPageStrip(Engine& engine, int strip, int question, int a, int focusMode, int current, int highlight,
                    int keepLayout, int measureOnly) {
    if (strip < 0 || strip >= StripCount) return;
    PageModel& page = engine.page();
    if (page.BuildStrip) {
        page.BuildStrip(strip, question, a, focusMode, current, highlight, keepLayout, measureOnly);
        return;
    }
    BuildQuestionStrip(engine, strip, question, a, focusMode, current, highlight, keepLayout, measureOnly);
}

// Searches the table that the draws fill in after each build; the lowest strip number wins, and -1
// means that no strip shows the question.
int StripShowing(Engine& engine, int question) {
    PageModel& page = engine.page();
    for (int strip = 0; strip < StripCount; ++strip)
        if (page.StripQuestionTable[static_cast<std::size_t>(strip)] == question) return strip;
    return -1;
}

namespace {

// Walks the questions of the run once, carrying `top` from strip to strip. `hideFirst` other than
// 0 parks all strips before the walk, and 1 also ignores the section anchor and positions the
// strips by the focused question at the end. `keepUnchanged` lets strips stand that KeptStrips
// finds unchanged.
void drawStrips(Engine& engine, int hideFirst, bool keepUnchanged) {
    PageModel& page = engine.page();
    Session& session = engine.session();
    // Done before the suspension test, so the input switch is brought up to date even when nothing
    // is drawn.
    SetPageInputSwitch(engine);
    if (page.PageDrawSuspended == -1) return;

    ++page.StripDraws;
    page.StripsBeingDrawn = true;
    // The scroll value counts from 0 and questions from 1: value 0 shows question 1 first.
    session.CurrentQuestion = page.VScroll1.Value + 1;
    page.FirstShownQuestion = session.CurrentQuestion;
    const int firstQuestion = session.CurrentQuestion;
    const int keptFirstStrip = page.FirstStrip;
    if (hideFirst != 0)
        for (int strip = 0; strip < StripCount; ++strip) page.Quest(strip).Top = ParkedStripTop;

    int question = firstQuestion;
    int run = StripCount;
    int strip = page.FirstStrip;
    double top = 0;
    if (page.SectionQuestion != 0 && hideFirst != 1) {
        const int anchor = StripShowing(engine, page.SectionQuestion);
        if (anchor >= 0) {
            run = 0;
            // Counts the strips from the anchor's question on: if the table holds questions 5 to
            // 10 and the section question is 8, the run is 3 and ends at 8 + 3 - 1 = 10.
            for (int s = 0; s < StripCount; ++s)
                if (page.StripQuestionTable[static_cast<std::size_t>(s)] >= page.SectionQuestion) ++run;
            question = page.SectionQuestion;
            strip = anchor;
            // Starting from the anchor's present top keeps it where it stands on the page.
            top = page.Quest(anchor).Top;
        }
        // The anchor serves one draw, and is dropped even when no strip shows its question.
        page.SectionQuestion = 0;
    }

    const int lastQuestion = question + run - 1;
    // A strip is kept only in a whole run of the ring built by the strip build itself; the
    // last strip is always built, so that what the last build leaves program-wide (the
    // question's definition, the focus stops) is what a build of every strip leaves.
    KeptStrips& kept = page.Kept();
    const bool keeping =
        keepUnchanged && hideFirst == 0 && run == StripCount && !page.BuildStrip && KeptStrips::KeepsStrips(engine);
    if (keeping) kept.BeginRedraw(engine);
    bool anyKept = false;
    bool shown = false;
    for (int q = question; q <= lastQuestion; ++q, strip = nextStrip(strip)) {
        QuestStrip& built = page.Quest(strip);
        // Read before the build, which may change it; the difference afterwards tells how far the
        // following strips have to move.
        const double before = built.Height;
        built.Visible = true;
        if (keeping && q != lastQuestion && kept.MayKeep(engine, strip, q, top)) {
            kept.Keep(engine, strip);
            anyKept = true;
        } else {
            BuildPageStrip(engine, strip, q, 0, 0, 0, 0, 0, 0);
        }
        page.StripQuestionTable[static_cast<std::size_t>(strip)] = q;
        const double after = built.Height;
        // Only for strips that were not parked: shifting a parked strip would move it off its
        // parking place. Each shifted strip still gets its final top when the walk reaches it.
        if (hideFirst == 0 && after != before) shiftFollowingStrips(page, strip, q, lastQuestion, after - before);
        // The running top adds up these rounded heights, not the exact ones: 1200.6 counts as
        // 1201.
        built.RecordedHeight = static_cast<int>(std::lround(after));
        if (q == page.FocusedQuestion) {
            // Takes `top` from the walk, because the strip's own Top is set only further down.
            placePointer(engine, top, q);
            page.FocusedStrip = strip;
        }
        built.Top = top;
        // Reported for built and kept strips alike, so that a later redraw can compare the place.
        kept.Placed(strip, top);
        // Strips past the last question are built and placed like the others but stay hidden: with
        // 12 questions, the strip for question 13 does not show.
        built.Visible = q <= session.QuestionCount;
        if (top < page.ScreenWorkHeight) top += built.RecordedHeight;
        // As soon as the strips reach past the page's height, the page is repainted once, without
        // waiting for the strips below it.
        if (!shown && top > page.PageHeight) {
            shown = true;
            page.BackingVisible = true;
            RepaintPage(engine);
        }
    }

    // Must come before the pruning, which takes the first shown question from CurrentQuestion.
    session.CurrentQuestion = firstQuestion;
    page.FirstStrip = keptFirstStrip;
    if (keeping) kept.EndRedraw();
    PruneQuestionWindowList(engine);
    // A kept strip does not go through a build, so the register's entries may stand in another
    // order than a full draw gives; this puts them back in order.
    if (anyKept) KeptStrips::OrderRegister(page.AnswerBoxRegister, question, lastQuestion);
    page.StripsBeingDrawn = false;
    if (hideFirst == 1) {
        int focused = page.FocusedQuestion;
        PositionQuestionStrips(engine, focused, 1, 0);
    }
    if (page.Pictures.PointerVisible && page.FocusedStrip >= 0) {
        // Boxes are numbered ten to a strip, so this is the focused strip's first box: strip 3
        // starts at box 30.
        AnswerBox& box = page.Qtxt(page.FocusedStrip * 10);
        if (box.Visible) box.TabIndex = 1;
    }
    page.BackingVisible = true;
    RepaintPage(engine);
    session.CurrentQuestion = firstQuestion;
}

}  // namespace

void DrawQuestionStrips(Engine& engine, int hideFirst) { drawStrips(engine, hideFirst, false); }

void RedrawChangedStrips(Engine& engine) { drawStrips(engine, 0, true); }

void DrawStripIntoRing(Engine& engine) { DrawStripIntoRing(engine, engine.page().FirstStrip); }

// Builds the current question into one strip without giving it a new Top; placing it is left to
// the caller. The strip is hidden during the build and shown again only if the question exists.
void DrawStripIntoRing(Engine& engine, int strip) {
    if (strip < 0 || strip >= StripCount) return;
    PageModel& page = engine.page();
    Session& session = engine.session();
    // Copied so that the table, the visibility test and the final restore use the same question,
    // whatever the build does to CurrentQuestion.
    const int question = session.CurrentQuestion;
    QuestStrip& built = page.Quest(strip);
    built.Visible = false;
    BuildPageStrip(engine, strip, question, 0, 0, 0, 0, 0, 0);
    page.StripQuestionTable[static_cast<std::size_t>(strip)] = question;
    built.Visible = question <= session.QuestionCount;
    built.RecordedHeight = static_cast<int>(std::lround(built.Height));
    session.CurrentQuestion = question;
}

// Drops register entries of questions outside the fifteen that start at CurrentQuestion: with 20
// current, 20 to 34 stay. The caller therefore has to set CurrentQuestion to the first shown
// question beforehand.
void PruneQuestionWindowList(Engine& engine) {
    std::string& list = engine.page().AnswerBoxRegister;
    if (list.size() <= 2) return;
    const int first = engine.session().CurrentQuestion;
    std::size_t at = 0;
    // Only whole entries are looked at; a shorter remainder at the end stays as it is.
    while (at + AreaEntryWidth <= list.size()) {
        const int question = DecodeNumber2(std::string_view(list).substr(at + AreaQuestionAt, 2));
        if (question < first || question > first + 14)
            list.erase(at, AreaEntryWidth);  // the entry that moved up is tested next
        else
            at += AreaEntryWidth;
    }
}

void LoadQuestionnairePage(Engine& engine) {
    PageModel& page = engine.page();
    LoadStripButtonImages(engine);
    page.FocusEntryMode = 2;
    page.PressedButton = -1;
    SetQuestionnaireColour(engine, "default");
    InitMoveModeButtons(engine);
    engine.outstandingQuestions().UpdateOutstandingQuestions();
    // Under the web service's console the page is only a carrier of the strips' drawing:
    // one pixel in the corner, its strips left as they are.
    const bool console = engine.presentation().ServiceConsoleOpen;
    if (console) page.PageWidth = page.PageHeight = ConsolePageSize;
    // Only ever turns the input off; if neither test applies, the switch keeps its earlier value.
    if (CorporateUserShutOut(engine) || IsQuestionnaireLocked(engine) != 0) page.BackingEnabled = false;
    if (!console) {
        // Strips are 330 narrower than the page and stay parked until a draw places them.
        page.BackingWidth = page.PageWidth - 330;
        for (int strip = 0; strip < StripCount; ++strip) {
            QuestStrip& quest = page.Quest(strip);
            quest.Width = page.BackingWidth;
            quest.Top = ParkedStripTop;
        }
    }
    page.PageMarginInches = 0.6875;
    const Session& session = engine.session();
    if (CodeIsOneOf(session.CompanyCode, EditorRightEditions) && CodeIsOneOf(session.ProductCode, EditorRightProducts))
        ShowPopupList(engine, "");
}

void PageMouseDown(Engine& engine, int button) { OpenOverviewLocator(engine, button); }

void PageMouseMove(Engine& engine) { HideHereMarker(engine); }

void PageLostFocus(Engine& engine) {
    if (engine.page().ScrollLocatorActive && engine.sessions().QuestionnaireOpen) EndScrollLocator(engine);
}

void PageGotFocus(Engine& engine) {
    if (CodeIsOneOf(engine.session().CompanyCode, SignatureEditions)) UpdateSignatureState(engine);
}

void PagePainted(Engine& engine) { ForceMainWindowRelayout(engine); }

// Focus lies with an answer box, with Dead or with its area button; this and the next two
// functions each set one and clear the others. On false nothing changes, so the earlier focus
// stays.
bool FocusQtxt(Engine& engine, int box) {
    PageModel& page = engine.page();
    if (box < 0 || box >= BoxCodeCount || !page.Qtxt(box).Loaded) return false;
    // A disabled box takes no focus (a share box is answered through its list button).
    if (!page.Qtxt(box).Enabled) return false;
    page.FocusedAnswerBox = box;
    page.Pictures.DeadFocused = false;
    page.Pictures.DeadAreaButtonFocused = false;
    return true;
}

void FocusDead(Engine& engine) {
    PageModel& page = engine.page();
    page.FocusedAnswerBox = -1;
    page.Pictures.DeadFocused = true;
    page.Pictures.DeadAreaButtonFocused = false;
}

void FocusDeadAreaButton(Engine& engine) {
    PageModel& page = engine.page();
    page.FocusedAnswerBox = -1;
    page.Pictures.DeadFocused = false;
    page.Pictures.DeadAreaButtonFocused = true;
}

// Paints nothing itself but raises a counter; a draw that fills the page raises it at least twice,
// once on the way and once at the end.
void RepaintPage(Engine& engine) { ++engine.page().Repaints; }

}  // namespace torvaline
