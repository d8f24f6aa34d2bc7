// The previous-responses panel laid out for the current question, and the adoption of an
// earlier answer for the question, its repeat item or its section, the page rebuilt after.
#include "questionnaire/page/aids/previous_response_panel.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>

#include "app/commands/locator_commands.h"
#include "document/imaging/document_view.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/html_escape.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_access.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/page_scrolling.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/question_record.h"
#include "store/answers/previous_responses.h"
#include "store/cells/answer_store.h"
#include "store/cells/session_values.h"

namespace torvaline {

namespace {

// Grey is for messages that offer nothing; the others colour an offered answer by its adoption
// state: green for 1, blue for 2, orange for the rest.
constexpr Colour Grey = Rgb(128, 128, 128), Orange = Rgb(255, 128, 0), Green = Rgb(0, 192, 0), Blue = Rgb(0, 0, 192);
// Questions 1 to 7 are refused here, in the panel as well as in PushODATA and ClearOData, so an
// item or section run that includes them passes over them without a change.
constexpr int FirstAdoptable = 8;

// Puts the session's current question back at the end of the scope, on an early return too.
// Copying is barred because a second copy would restore the question again at some other moment.
class KeptQuestion {
public:
    explicit KeptQuestion(Engine& engine) : session_(engine.session()), kept_(session_.CurrentQuestion) {}
    ~KeptQuestion() { session_.CurrentQuestion = kept_; }
    KeptQuestion(const KeptQuestion&) = delete;
    KeptQuestion& operator=(const KeptQuestion&) = delete;

private:
    // Declared before `kept_`, which is initialised through it; members are set up in the order
    // they are declared.
    Session& session_;
    int kept_;
};

PreviousResponsePanel& panelOf(Engine& engine) { return engine.page().PreviousResponses; }

// The 10-character cell of the current question.
std::string cellOfCurrent(Engine& engine) {
    // Works on the session's current question; callers switch to the one they want under a
    // KeptQuestion first.
    std::string slot = AccessQuestionTable(engine, 2, "");
    std::string op = "STORENAM2", option;
    return engine.store().AccessStore(slot, op, option);
}

std::string look(Engine& engine, const std::string& cell) { return engine.store().Look(cell); }

// Read straight after a GetPreviousResponse call wherever it is used, so that it belongs to the
// cell just asked for.
int adoptionFlag(Engine& engine) { return engine.store().sessionValues().PreviousResponses.PreviousResponseFlag; }

// An entry loses its ">" and the character after it, so ">1Smith" becomes "Smith"; a choice code
// comes back unchanged.
std::string withoutStatus(const std::string& value) { return value.starts_with('>') ? Mid(value, 3) : value; }

void setButtons(PreviousResponsePanel& panel, bool on) {
    panel.OkEntry = panel.OkItem = panel.OkSection = panel.OkAll = on;
    panel.ClearEntry = panel.ClearItem = panel.ClearSection = panel.ClearAll = on;
}

// One span over the whole text, so richTextOf has a colour for all of it.
void plainOffer(PreviousResponsePanel& panel, const std::string& text) {
    panel.Offer = text;
    panel.Spans = {{0, text.size(), Grey}};
}

// Each span's text is escaped by itself, so markup typed in an answer shows as text. A span must
// start within Offer, since substr throws past its end.
std::string richTextOf(const PreviousResponsePanel& panel) {
    std::string html;
    for (const PreviousResponsePanel::Span& span : panel.Spans) {
        char colour[16];
        // The lowest byte of the colour is written first, as the red that HTML expects there. The
        // masks hold each part to two digits, so "#" and six digits fit the buffer.
        std::snprintf(colour, sizeof colour, "#%02x%02x%02x", span.colour & 0xFF, (span.colour >> 8) & 0xFF,
                      (span.colour >> 16) & 0xFF);
        html += std::string("<span style=\"color:") + colour + "\">" +
                EscapeHtml(std::string_view(panel.Offer).substr(span.start, span.length), HtmlEscape::RichText) +
                "</span>";
    }
    return html;
}

// The rebuild after a change, from two questions before the focused one.
void rebuild(Engine& engine) {
    KeptQuestion kept(engine);
    // Focused question 10 rebuilds from 8, and question 2 from 1.
    engine.session().CurrentQuestion = std::max(engine.page().FocusedQuestion - 2, 1);
    RebuildQuestionList(engine, "");
}
void mark(Engine& engine) {
    engine.documentView().ShowUpdateRequired();
    engine.page().UpdateRequired = -1;
}
// Sets pointer 11 when a move is pending and leaves it so; update_Entry and finishRun set it back
// to 1.
void moves(Engine& engine) {
    if (engine.flow().PendingQuestionPosition == 0) return;
    engine.SetMousePointer(11);
    ApplyPendingQuestionPosition(engine);
}

void positionTwice(Engine& engine) {
    PageModel& page = engine.page();
    for (int k = 0; k < 2; ++k) {
        // Read afresh for each pass, so the second one follows the page if the first has changed
        // the focus.
        int focused = page.FocusedQuestion;
        PositionQuestionStrips(engine, focused, 1, 1);
    }
}

void adoptOrClear(Engine& engine, int question, const std::string& mode) {
    // Any mode other than "adopt" declines the earlier answer.
    if (mode == "adopt")
        PushODATA(engine, question);
    else
        ClearOData(engine, question);
}

// The cell name and instance of a question ("" outside the table).
std::string cellAt(Engine& engine, int question) {
    KeptQuestion kept(engine);
    engine.session().CurrentQuestion = question;
    return cellOfCurrent(engine);
}
std::string labelAt(Engine& engine, int question) {
    KeptQuestion kept(engine);
    engine.session().CurrentQuestion = question;
    return AccessQuestionTable(engine, 1, "");
}

// Finishes an item or section run: the page moves past its last question.
void finishRun(Engine& engine, int last, bool withMark) {
    PageModel& page = engine.page();
    Session& session = engine.session();
    // Page events are held back while the list is rebuilt and are let through again before the
    // focus and the scroll bar are set.
    page.SuppressUiEvents = true;
    rebuild(engine);
    if (withMark) {
        mark(engine);
        moves(engine);
    }
    engine.SetMousePointer(1);
    page.SuppressUiEvents = false;
    page.FocusMoveDirection = 1;
    // The question after the run, but at most the last but one of the list and at least 1: with 40
    // questions, a run ending at 20 gives 21 and one ending at 39 gives 39. The count is read
    // after the rebuild, which may have changed it.
    page.FocusedQuestion = std::min(last + 1, std::max(session.QuestionCount - 1, 1));
    page.VScroll1.Value = page.FocusedQuestion;
    positionTwice(engine);
}

// Adopts or declines each question of the run around `focused` that `inRun` takes, from its
// first, rebuilding after each and then calling `after` (with whether more follow); gives
// the run's last question, 0 when `focused` is not in a run.
int workThroughRun(Engine& engine, int focused, const std::function<bool(int)>& inRun, const std::string& mode,
                   const std::function<void(int, bool)>& after) {
    // The search for the first question runs downwards without a limit of its own, so `inRun` must
    // refuse 0; the predicates of Update_Item and Update_Section both do.
    if (!inRun(focused)) return 0;
    int q = focused;
    while (inRun(q - 1)) --q;
    KeptQuestion kept(engine);
    for (;; ++q) {
        adoptOrClear(engine, q, mode);
        rebuild(engine);
        // Asked only after the rebuild, because an adopted answer can change which question comes
        // next.
        const bool more = inRun(q + 1);
        after(q, more);
        if (!more) return q;
    }
}

}  // namespace

// Turns a grid's coordinates into lines and separators: "[1," starts a line, and the second to
// fifth cell of it follow a bar. "A[1,2=Car][2,2=Van]" becomes "A", a line break and "Car  |
// Van".
std::string LayOutGridOffer(std::string value) {
    const auto replaceAll = [&](const std::string& from, const std::string& to) {
        // The search goes on behind the inserted text, so a replacement is never searched again.
        for (std::size_t at = value.find(from); at != std::string::npos; at = value.find(from, at + to.size()))
            value.replace(at, from.size(), to);
    };
    replaceAll("[1,", "\r\n");
    for (const char* lead : {"[2,1=", "[3,1=", "[4,1=", "[5,1="}) replaceAll(lead, "");
    for (char r = '2'; r <= '5'; ++r)
        for (char c = '2'; c <= '5'; ++c) replaceAll(std::string("[") + r + "," + c + "=", "  |  ");
    // The order counts: "]" must go before "|    |", because an empty cell between two bars leaves
    // exactly four blanks only once its bracket is gone. The leading "2=" to "5=" are what is left
    // of "[1,2=" to "[1,5=".
    for (const char* gone : {"2=", "3=", "4=", "5=", "]", "|    |"}) replaceAll(gone, "");
    return value;
}

std::string AdoptPreviousResponse(Engine& engine, int question) {
    PreviousResponsePanel& panel = panelOf(engine);
    // The timer is stopped while offer, buttons and text change, and started again once they
    // agree.
    panel.TimerOn = false;
    panel.OfferedQuestion = question;
    if (question < FirstAdoptable) {
        plainOffer(panel, "Client identification information may not be adopted.");
        setButtons(panel, false);
    } else {
        KeptQuestion kept(engine);
        engine.session().CurrentQuestion = question;
        std::string cell = cellOfCurrent(engine);
        const std::string current = look(engine, cell);
        const bool entry = current.starts_with('>');
        std::string earlier = GetPreviousResponse(engine, cell, current, 0);
        const int state = adoptionFlag(engine);
        earlier = withoutStatus(earlier);
        QuestionDefinition& definition = engine.presentation().Definition;
        // The record has to be read before its text is searched, and the search is skipped when
        // the reading fails.
        const bool password =
            ReadQuestionRecord(engine, question) && definition.QuestionRecordText.find("PASSWORD") != std::string::npos;
        if (state == -1 || password) {
            // A password's earlier answer is never offered.
            plainOffer(panel, "No previous data exists for this question.");
        } else if (earlier == "N" || earlier == "-") {
            plainOffer(panel, "No input or selection is required for this item.");
            // There is nothing to adopt for this one question, but its section can still be
            // adopted or declined.
            panel.OkEntry = panel.OkItem = false;
            panel.OkSection = panel.ClearSection = true;
            panel.ClearEntry = panel.ClearItem = panel.OkAll = panel.ClearAll = false;
        } else {
            std::string lead;
            if (entry) {
                if (earlier.find("?.") != std::string::npos || earlier.empty() || earlier == " ") earlier = "NOTHING";
                lead = "Adopt entry: ";
            } else {
                // Puts the choice's wording in place of its code, without any "OVL" part. A choice
                // worded "Blank" shows as "Yes" for code "A" and "No" for others.
                for (int k = 1; k <= 20; ++k) {
                    if (definition.ChoiceList[static_cast<std::size_t>(k)] != earlier || earlier.empty()) continue;
                    std::string choice = definition.AnswerChoices[static_cast<std::size_t>(k)];
                    const int ovl = InStr(choice, "OVL");
                    if (ovl > 0) choice = Left(choice, ovl - 1);
                    if (choice == "Blank") choice = earlier == "A" ? "Yes" : "No";
                    earlier = choice;
                    // Needed because `earlier` now holds the wording, which must not be compared
                    // with the remaining codes.
                    break;
                }
                if (earlier.starts_with("A[")) earlier = LayOutGridOffer(earlier);
                if (earlier.empty()) earlier = "NOTHING";
                lead = "Adopt selection: ";
            }
            const Colour colour = state == 1 ? Green : state == 2 ? Blue : Orange;
            panel.Offer = lead + earlier;
            // The two spans meet without a gap: "Adopt entry: " has 13 characters, so "Smith"
            // gives the spans 0 to 13 and 13 to 18.
            panel.Spans = {{0, lead.size(), ColourBlack}, {lead.size(), earlier.size(), colour}};
            // A cell name with a leading "_" belongs to a repeating item, and the item buttons are
            // offered for those.
            const bool repeating = cell.starts_with('_');
            panel.OkAll = panel.ClearAll = false;
            if (state == 0) {
                panel.OkEntry = panel.OkSection = panel.ClearEntry = panel.ClearSection = true;
                panel.OkItem = panel.ClearItem = repeating;
            } else if (state == 2) {
                panel.OkEntry = true;
                panel.OkItem = repeating;
            }
        }
    }
    const std::string rich = richTextOf(panel);
    if (rich != panel.ShownRichText) panel.ShownRichText = rich;
    panel.TimerOn = true;
    return panel.Offer;
}

// Writes the earlier answer as it was returned, with the status characters that the panel's offer
// leaves out. When the flag is -1 nothing is written and Save is not enabled.
void PushODATA(Engine& engine, int question) {
    if (question < FirstAdoptable || !PageWritesAllowed(engine)) return;
    KeptQuestion kept(engine);
    engine.session().CurrentQuestion = question;
    std::string cell = cellOfCurrent(engine);
    const std::string current = look(engine, cell);
    const std::string earlier = GetPreviousResponse(engine, cell, current, 1);
    if (adoptionFlag(engine) == -1) return;
    engine.store().Write(cell, earlier);
    engine.commands().SetCommandEnabled("save", 1);
}

// Declining goes through GetPreviousResponse with 2 as its last argument, where the panel's look
// passes 0 and adoption 1. Its returned value is not used, and no answer is written here.
void ClearOData(Engine& engine, int question) {
    if (question < FirstAdoptable || !PageWritesAllowed(engine)) return;
    KeptQuestion kept(engine);
    engine.session().CurrentQuestion = question;
    std::string cell = cellOfCurrent(engine);
    GetPreviousResponse(engine, cell, look(engine, cell), 2);
}

void update_Entry(Engine& engine, const std::string& mode) {
    PageModel& page = engine.page();
    // Acts on the question the panel offered, which need not be the one in focus.
    adoptOrClear(engine, panelOf(engine).OfferedQuestion, mode);
    {
        // The inner scope gives the session's question back before the focus moves on.
        KeptQuestion kept(engine);
        page.SuppressUiEvents = true;
        rebuild(engine);
        mark(engine);
        moves(engine);
        engine.SetMousePointer(1);
        page.SuppressUiEvents = false;
    }
    page.FocusMoveDirection = 1;
    page.FocusedQuestion = std::min(page.FocusedQuestion + 1, std::max(engine.session().QuestionCount - 1, 1));
    positionTwice(engine);
}

// Covers the neighbouring questions whose cells start with "_" and share characters 9 and 10 with
// the focused one. If questions 14 to 17 end in "02" and 18 in "03", a focus on 15 works through
// 14 to 17. Outside a repeating item nothing happens.
void Update_Item(Engine& engine, const std::string& mode) {
    PageModel& page = engine.page();
    const int focused = page.FocusedQuestion;
    // Taken once before the run, because the rebuild after each answer may put another cell at
    // this position.
    const std::string focusedCell = cellAt(engine, focused);
    const auto inRun = [&](int q) {
        if (q < 1 || q > engine.session().QuestionCount) return false;
        const std::string cell = cellAt(engine, q);
        return cell.starts_with('_') && focusedCell.starts_with('_') && Mid(cell, 9, 2) == Mid(focusedCell, 9, 2);
    };
    const int last = workThroughRun(engine, focused, inRun, mode, [&](int, bool) { moves(engine); });
    if (last > 0) finishRun(engine, last, true);
}

// The section is the run of questions around the focus whose labels share its leading letter, or
// two letters when the second is a capital: "B12" gives "B" and "BC3" gives "BC". A question
// without a label has no section, and nothing is done.
void Update_Section(Engine& engine, const std::string& mode) {
    PageModel& page = engine.page();
    // Read before the run starts, since the focus moves along with it.
    const std::string label = labelAt(engine, page.FocusedQuestion);
    std::string prefix = label.substr(0, 1);
    if (label.size() > 1 && label[1] >= 'A' && label[1] <= 'Z') prefix = label.substr(0, 2);
    const auto inRun = [&](int q) {
        return !prefix.empty() && q >= 1 && q <= engine.session().QuestionCount &&
               labelAt(engine, q).starts_with(prefix);
    };
    const int last = workThroughRun(engine, page.FocusedQuestion, inRun, mode, [&](int q, bool more) {
        mark(engine);
        // After the last question the page is left to finishRun, which moves it past the section.
        if (!more) return;
        // The page follows the section being worked through.
        page.FocusedQuestion = q + 1;
        page.VScroll1.Value = q + 1 < 2 ? q + 1 : q;
        positionTwice(engine);
        PlacePreviousResponses(engine);
    });
    // No mark is asked for here, since each step of the run has already set it.
    if (last > 0) finishRun(engine, last, false);
}

}  // namespace torvaline
