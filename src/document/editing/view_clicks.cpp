// The view's clicks turned into a page line, a selected row, a live link or a form-page
// hotspot, Tab through the rows, the scroll and page indicator, and the update button.
#include "document/editing/view_clicks.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "document/assembly/assembly_services.h"
#include "document/assembly/document_assembly.h"
#include "document/editing/document_editing.h"
#include "document/editing/edit_state.h"
#include "document/editing/edit_tools.h"
#include "document/editing/numbering/paragraph_numbering.h"
#include "document/imaging/document_view.h"
#include "document/layout/document_layout.h"
#include "document/layout/pages/page_hotspots.h"
#include "document/layout/pages/page_line_buffer.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/status/document_status.h"
#include "foundation/config/editions.h"
#include "foundation/config/file_details.h"
#include "foundation/config/product_settings.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "printing/forms/drawn_forms.h"
#include "printing/printing.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/aids/scroll_locator.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/page_scrolling.h"
#include "script/commands/store/status_keys.h"
#include "script/interpreter/script_interpreter.h"
#include "session/dialogs/view_commands.h"
#include "session/files/document_view_opening.h"
#include "session/files/questionnaire_save.h"
#include "session/files/session_state.h"
#include "session/users/access_levels.h"
#include "store/cells/answer_store.h"
#include "store/files/edit_history.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// Editions whose document view takes clicks of its own.
constexpr CodeList ownViewClickEditions = "d6 e3";
// Editions whose document view never goes back.
constexpr CodeList noBackingEditions = "a4";
// Editions whose status records edits given up.
constexpr CodeList givenUpEditsEditions = "a2";
// Editions whose "ce" product keeps its engrossment.
constexpr CodeList ceEngrossedEditions = "e7";
// Counts only together with the edition list above: another product in that edition does not keep
// its mark on this ground.
constexpr CodeList ceEngrossedProducts = "ce";

constexpr CodeList topLineEditions = "g3 b2 a7";  // the first five lines take clicks
// Editions in which a will's first row, marked "Pn001", takes clicks; the first and second group
// editions are let through by their own tests.
constexpr CodeList firstRowEditions = "a3 a8 a4 a1 d8 a2 d1 d3 d4 b7 c1 c7 c3 b8 c6 b9 c8";
// Editions that record the edited rows in the edit history when the user declines to carry the
// edits over.
constexpr CodeList historyOnLoseEditions = "a5 a1";
// Editions in which an update leaves the "Engrossed=" detail as it stands, whatever the product.
constexpr CodeList keepsEngrossedEditions = "d6 e3 e2 d1 d3 c1 c7 b9 c8 c3 b8 c6 d9 d5";
// Editions whose document is not rebuilt here after a click: the "cm" chart, the "mt"
// documents (with the second group), and under page images (with the first group).
constexpr CodeList chartRebuildEditions = "e4";
constexpr CodeList chartRebuildProducts = "cm";
constexpr CodeList mtRebuildEditions = "c3 b8 c6";
constexpr CodeList mtRebuildProducts = "mt";
constexpr CodeList pageImageRebuildEditions = "a6 a3";
// The council's product that clicks on hot spots.
constexpr CodeList councilHotSpotProducts = "e8";
// Products that keep the engrossed mark in every edition.
constexpr CodeList engrossedProducts = "hs";

// Callers divide by this count to turn a scroll value into a page, so a layout that reports zero
// or less gives 1.
int linesPerPage(Engine& engine) {
    const int lines = engine.layout().LinesPerPage();
    return lines > 0 ? lines : 1;
}

// A run with a format text: a field, a link or a table cell that a click can reach.
bool hasMarkup(const std::vector<PageRun>& runs) {
    return std::any_of(runs.begin(), runs.end(), [](const PageRun& run) { return !run.format.empty(); });
}

// The first "Pn0", else "Pn1", else "Pn2" of the line: where its row number stands. No
// position byte can spell it (its x would lie far off the page).
std::size_t rowMarkerAt(const std::string& line) {
    // The markers are tried in this order over the whole line, so a "Pn0" further right wins over
    // a "Pn1" that stands before it.
    for (const char* marker : {"Pn0", "Pn1", "Pn2"}) {
        const std::size_t at = line.find(marker);
        if (at != std::string::npos) return at;
    }
    return std::string::npos;
}

// Both ends of each band count as inside. The landscape band starts 1034 further right than the
// portrait one (1398 against 364), the same shift the row selection takes off x.
bool inMarginZone(Engine& engine, double x) {
    return engine.editing().LandscapePage ? x >= 1398 && x <= 2331 : x >= 364 && x <= 1317;
}

// Makes `question` current, brings its strip into place and gives it the focus. With a positive
// `markedLine` the view's paragraph lookup is also run again at column 0; callers with no buffer
// line pass 0 to skip that.
void jumpToQuestion(Engine& engine, int question, int markedLine) {
    engine.session().CurrentQuestion = question;
    int target = question;
    PositionQuestionStrips(engine, target, 1, 0);
    engine.page().FocusQuestion(question);
    if (markedLine > 0) engine.documentView().FindParagraphAtLine(markedLine, 0);
}

// The store code of a live link, without its marks.
std::string linkCode(std::string code) {
    // Each mark is taken off at most once and in this order, so "@^NAME" becomes "NAME" but
    // "^@NAME" becomes "@NAME".
    for (const char mark : {'@', '^', '~'})
        if (!code.empty() && code[0] == mark) code.erase(0, 1);
    // The cast matters: where char is signed, a byte of 156 reads as -100 and would not equal 156.
    if (!code.empty() && static_cast<unsigned char>(code[0]) == 156) code.erase(0, 1);
    // Only the first four letters change, so "ADDR1" is looked up as "ADDA1".
    if (code.starts_with("ADDR")) code.replace(0, 4, "ADDA");
    return code;
}

// Follows the answer under the click to its question. The lookup with the real x has to come
// first, because the field key is read from the view after it. The codes in that key are tried
// from left to right and the first one that leads to a question decides. When none does, the
// lookup is run again at column 0.
void liveLink(Engine& engine, int bufferLine, double x) {
    DocumentView& view = engine.documentView();
    view.FindParagraphAtLine(bufferLine, static_cast<int>(x));
    // The layout marks an answer's run with its instance (two bytes) and its store code.
    const std::string& format = view.ClickedFieldKey;
    // The first two bytes are the instance, so a key of two bytes or fewer names no answer.
    // `codes` is a copy, while `format` still refers to the view's own string.
    const std::string codes = format.size() > 2 ? Trim(format.substr(2)) : std::string();
    if (codes.empty()) return view.FindParagraphAtLine(bufferLine, 0);
    const int runInstance = DecodeNumber2(format.substr(0, 2));
    std::size_t start = 0;
    while (start < codes.size()) {
        std::size_t end = codes.find(' ', start);
        if (end == std::string::npos) end = codes.size();
        std::string code = codes.substr(start, end - start);
        start = end + 1;
        if (code.empty()) continue;
        // Grouped codes are looked up in the instance of the clicked run; other codes use instance
        // 0.
        const bool grouped = code[0] == '_' || code.starts_with("SECTION") || code.starts_with("SECTIOX");
        const int instance = grouped ? runInstance : 0;
        AnswerStore& store = engine.store();
        // The cell key is the name padded or cut to eight characters, followed by the encoded
        // instance: "_KIDS" becomes "_KIDS", three blanks and the instance bytes.
        std::string cell = Left(linkCode(code) + Space(8), 8) + EncodeNumber2(instance);
        std::string op = "LOOK", option = "ANY";
        // Reset before the lookup, so that a position left by an earlier one cannot be taken for
        // this code's cell.
        store.LastCellPosition = 0;
        if (store.AccessStore(cell, op, option).empty()) continue;
        // Only an answer kept in a cell has a question; a computed name has none.
        if (store.LastCellPosition <= 0) continue;
        // A slot that cannot be encoded gives no place and so question 0, and the loop goes on to
        // the next code.
        const std::optional<std::string> place = EncodeNumber3(StoreCells::SlotOfPosition(store.LastCellPosition));
        const int question = place ? static_cast<int>(Val(AccessQuestionTable(engine, 8, *place))) : 0;
        if (question <= 0) continue;
        const bool shown = engine.sessions().QuestionnaireOpen;
        // Tested only once a question is found, so a click on text without a live answer raises no
        // message. The jump is refused while the document waits for an update or the questionnaire
        // is not open.
        if (engine.page().UpdateRequired != 0 || !shown) {
            view.FindParagraphAtLine(bufferLine, 0);
            engine.messages().ShowMessage(
                "Link Not Active",
                std::string(shown ? "Document must be updated " : "Questionnaire must be displayed ") +
                    "\r\nprior to selecting Live Links",
                48);
            return;
        }
        return jumpToQuestion(engine, question, bufferLine);
    }
    view.FindParagraphAtLine(bufferLine, 0);
}

// Hot-spot mode: editions d6 and e3, and the council's product e8.
bool hotSpotMode(Engine& engine) {
    const Session& session = engine.session();
    return CodeIsOneOf(session.CompanyCode, ownViewClickEditions) ||
           (session.CompanyType == "council" && CodeIsOneOf(session.ProductCode, councilHotSpotProducts));
}

// The question whose answer the hot spot under (x, y) names; 0 when none.
int hotSpotQuestion(Engine& engine, int part, double x, double y) {
    // There is one list of hot spots for each of the two page pictures, so another part number
    // would index outside them.
    if (part < 0 || part > 1) return 0;
    for (const FormHotSpot& area : engine.printing().forms().FormHotSpots[static_cast<std::size_t>(part)]) {
        if (area.cell.empty()) continue;
        // The edges belong to the area. Where areas overlap, the first one holding the point
        // decides: if no question matches it, the result is 0 and later areas are not tried.
        if (x < area.left || x > area.right || y < area.top || y > area.bottom) continue;
        const std::string name = Left(area.cell + Space(8), 8);
        const std::string& entries = engine.flow().QuestionEntries;
        // Questions count from 1. Each entry's store name is compared over eight characters,
        // padded like the name of the area.
        for (int question = 1; question <= engine.session().QuestionCount; ++question) {
            std::string cell = EntrySlotCode(entries, question);
            std::string op = "STORENAME", option;
            if (Left(engine.store().AccessStore(cell, op, option), 8) != name) continue;
            // A name starting with "_" can belong to several entries, so characters 9 and 10 of
            // the area's cell must also equal the entry's count id.
            if (area.cell.starts_with("_") && Mid(area.cell, 9, 2) != EntryCountId(entries, question)) continue;
            return question;
        }
        return 0;
    }
    return 0;
}

}  // namespace

void CloseDocumentLocator(Engine& engine) {
    PageModel& page = engine.page();
    if (!page.ScrollLocatorActive || !engine.sessions().QuestionnaireOpen) return;
    MainCommands& commands = engine.commands();
    // The flag is put back to its earlier value, not simply cleared, so a caller that had already
    // suppressed events still has them suppressed afterwards.
    const bool was = commands.SuppressUiEvents;
    commands.SuppressUiEvents = true;
    page.VScroll1.Value = page.LocatorSavedScroll;
    page.ScrollLocatorActive = false;
    commands.SetCommandChecked("locator", 0);
    HowToUnload(engine);
    // Going back is only ever switched on here. When the edition, the access level or a locked
    // questionnaire rules it out, the flag keeps the value it had.
    if (!CodeIsOneOf(engine.session().CompanyCode, noBackingEditions) && AccessLevelAbove(engine, 1) &&
        IsQuestionnaireLocked(engine) == 0)
        page.BackingEnabled = true;
    commands.SuppressUiEvents = was;
}

// Part 0 shows even page indexes and part 1 odd ones, counted from 0. With 66 lines a page, a
// pitch of 240 and a scroll value of 140, the top page is 2. A click at y 1350 is five lines down:
// part 0 gives 66 * 2 + 5 + 1 = 138, and part 1, showing page 3, gives 204.
int ClickedBufferLine(Engine& engine, int part, double y) {
    DocumentLayout& layout = engine.layout();
    const int lines = linesPerPage(engine);
    const int pitch = layout.LinePitch > 0 ? layout.LinePitch : 1;
    // The text starts at 150. Rounding down rather than towards zero keeps a click just above it
    // at -1, outside the page, instead of counting it as the first line.
    const int lineInPage = static_cast<int>(std::floor((y - 150) / pitch));
    int page = engine.documentView().ScrollValue / lines;
    if (page % 2 != part) ++page;
    return lines * page + lineInPage + 1;
}

void FormPageClick(Engine& engine, int part, int button, double x, double y) {
    // Done before the button test, so a press of any button closes the locator.
    CloseDocumentLocator(engine);
    if (button != 1) return;
    std::string codes = FindPageHotspot(engine, static_cast<float>(x), static_cast<float>(y), part);
    // Changes the fourth letter of the first code only, giving "ADDA"; a later "ADDR" in the list
    // is handled by `linkCode`.
    if (codes.starts_with("ADDR") || codes.starts_with("ADDX")) codes[3] = 'A';
    int instance = 0;
    // When the list starts with "_", its last two characters are the instance. They are cut off
    // before the split at blanks, or they would be read as part of the last code.
    if (codes.starts_with("_") && codes.size() >= 2) {
        instance = DecodeNumber2(Right(codes, 2));
        codes.resize(codes.size() - 2);
    }
    std::size_t start = 0;
    while (start < codes.size()) {
        std::size_t end = codes.find(' ', start);
        if (end == std::string::npos) end = codes.size();
        const std::string code = codes.substr(start, end - start);
        start = end + 1;
        if (code.empty()) continue;
        const bool grouped = code[0] == '_' || code.starts_with("SECTION") || code.starts_with("SECTIOX");
        // Unlike in `liveLink`, a code that is not grouped gets no instance here, so its key is
        // just the eight-character name.
        std::string cell = Left(linkCode(code) + Space(8), 8) + (grouped ? EncodeNumber2(instance) : std::string{});
        std::string op = "LOOK", option = "ANY";
        AnswerStore& store = engine.store();
        store.LastCellPosition = 0;
        // An empty answer passes the turn to the next code. The first code with an answer ends the
        // search, even if it has no cell or no question.
        if (store.AccessStore(cell, op, option).empty()) continue;
        if (store.LastCellPosition <= 0) return;
        const std::optional<std::string> place = EncodeNumber3(StoreCells::SlotOfPosition(store.LastCellPosition));
        const int question = place ? static_cast<int>(Val(AccessQuestionTable(engine, 8, *place))) : 0;
        if (question > 0) jumpToQuestion(engine, question, 0);
        return;
    }
}

// Sorts a press by kind, and the order matters: form products first, then hot spots, then the row
// markers and live links of a text document. The first two return before the line is worked out,
// since they go by the point itself.
void DocumentPartMouseDown(Engine& engine, int part, int button, double x, double y) {
    const Session& session = engine.session();
    if (engine.productSettings().ProductKind == FormProduct) return FormPageClick(engine, part, button, x, y);
    // In this mode a left click with the questionnaire open ends here even when it hits no spot,
    // so it never reaches the live links.
    if (hotSpotMode(engine) && button == 1 && engine.sessions().QuestionnaireOpen) {
        if (const int question = hotSpotQuestion(engine, part, x, y); question > 0) jumpToQuestion(engine, question, 0);
        return;
    }
    CloseDocumentLocator(engine);
    if (button != 1) return;
    const int line = ClickedBufferLine(engine, part, y);
    // Buffer lines below 6 are ignored in the other editions, which also drops the zero or
    // negative line a click above the first page's text gives.
    if (line < 6 && !CodeIsOneOf(session.CompanyCode, topLineEditions)) return;
    const std::string& text = engine.layout().buffer().Line(line);
    const std::size_t marker = rowMarkerAt(text);
    // Plain text with neither a formatted run nor a row marker has nothing to select or follow.
    if (!hasMarkup(DecodePageRuns(text)) && marker == std::string::npos) return;
    if (text.find("Pn001") != std::string::npos && IsWillProduct(session) &&
        !CodeIsOneOf(session.CompanyCode, firstRowEditions) && IsNotFirstGroupEdition(session) &&
        IsNotSecondGroupEdition(session))
        return;
    DocumentEditing& editing = engine.editing();
    const bool linked = engine.sessions().QuestionnaireOpen;
    // Rows are selected only while the questionnaire is closed and live links work only while it
    // is open, so one click never does both.
    if (editing.tools().IsOpen() && !linked && engine.sessions().CorporateMode && marker != std::string::npos &&
        inMarginZone(engine, x)) {
        DocumentView& view = engine.documentView();
        // Landscape x is moved back to the portrait scale: 1398 becomes 364.
        view.FindParagraphAtLine(line, static_cast<int>(editing.LandscapePage ? x - 1034 : x));
        // Any row the table can hold may be chosen by its marker.
        const std::string digits = text.substr(marker + 2, 3);
        // The three characters after "Pn" are the row, so "Pn012" gives 12. The first is a digit
        // by the way the marker was found; a non-digit in the other two gives -1, and the current
        // row then stays.
        const int row = digits.find_first_not_of("0123456789") == std::string::npos ? std::stoi(digits) : -1;
        // Row 0 is accepted as the current row, which is why the testing text below reads row 1 at
        // the least.
        if (row >= 0 && row <= engine.document().tables().DocumentRowLimit) {
            editing.CurrentRow = row;
            if (session.TestingMode) {
                const std::string& code = engine.document().tables().Row(std::max(row, 1))[4];
                std::string info = "Paragraph Numbering: ";
                // Shows the bytes of the numbering code as numbers, the fourth first; a byte the
                // code is too short to hold shows as 0.
                for (const int at : {4, 1, 2, 3})
                    info +=
                        std::to_string(static_cast<unsigned char>(Mid(code, at, 1).empty() ? 0 : Mid(code, at, 1)[0])) +
                        " ";
                engine.commands().status.InfoText = info;
            }
        }
        view.FindParagraphAtLine(line, 0);
        editing.tools().RefreshEditedDocument();
        KeepNumberingForUndo(engine);
        return;
    }
    if (linked) liveLink(engine, line, x);
}

void DocumentViewTab(Engine& engine, bool shift) {
    DocumentEditing& editing = engine.editing();
    if (!editing.tools().IsOpen()) return;
    // The row stops at 1 and at the paragraph count. At either end the row stays, but the picture
    // and palette are still refreshed.
    if (shift && editing.CurrentRow > 1) --editing.CurrentRow;
    if (!shift && editing.CurrentRow < engine.document().tables().ParagraphCount) ++editing.CurrentRow;
    CreateDocImage(engine, 1, 0);
    editing.tools().RefreshEditedDocument();
    KeepNumberingForUndo(engine);
}

void DocumentScrollChange(Engine& engine, int value) {
    // Changes made by the program return here, before the last value is stored, so the next user
    // scroll is measured from the last position handled.
    if (engine.commands().SuppressUiEvents) return;
    DocumentView& view = engine.documentView();
    DocumentEditing& editing = engine.editing();
    const int lines = linesPerPage(engine);
    const int delta = value - editing.LastScrollValue;
    view.ScrollValue = value;
    if (delta != 0 && delta >= -11 && delta <= 11) {
        const int step = delta > 0 ? 1 : -1;
        // Going from 60 to 63 positions the pictures at 61, 62 and 63. The page test uses the
        // final value, not the step, so new pictures are made only while the target page is not
        // yet the top one.
        for (int at = editing.LastScrollValue + step; at != value + step; at += step) {
            PositionDocumentParts(engine, at);
            if (value / lines != view.TopPageIndex) CreateDocImage(engine, 0, step);
        }
    } else if (delta != 0) {
        // A long jump makes the pictures first and then positions them once. A change of zero does
        // neither.
        CreateDocImage(engine, 0, 0);
        PositionDocumentParts(engine, value);
    }
    editing.LastScrollValue = value;
}

PageIndicator PageIndicatorAt(Engine& engine, int value, double scrollLeft, double scrollHeight, int scrollMax,
                              double indicatorWidth) {
    const int lines = linesPerPage(engine);
    const int page = value / lines + 1;
    const int firstLine = lines * (page - 1);
    PageIndicator indicator;
    indicator.left = scrollLeft - (indicatorWidth + 15);
    indicator.top = scrollMax > 0 ? (scrollHeight - 650) / scrollMax * (firstLine - 1) + 240 : 240;
    indicator.caption = "Page " + std::to_string(page);
    return indicator;
}

void UpdateDocument(Engine& engine) {
    Session& session = engine.session();
    FinishCommand(engine, 0);
    DocumentTables& tables = engine.document().tables();
    // Losing the edits is the default; only a Yes to the question below changes it. A document in
    // another edit state is rebuilt without asking.
    session.PendingAction = "CreateandLose";
    if (DocumentEditState(engine) == 2) {
        engine.messages().ShowMessage(
            "Update Document",
            "This document contains user edited items.\r\nDo you wish these edits to be automatically included in the "
            "revised document?\r\nNOTE: You should check the resulting document for items which need review or "
            "relocation.",
            36);
        if (engine.messages().MessageResult == ButtonYes) {
            session.PendingAction = "CreateandKeep";
        } else if (CodeIsOneOf(session.CompanyCode, historyOnLoseEditions)) {
            // Runs before the rebuild, while the rows still hold the edits being given up. Rows
            // with an empty or original status are passed over, and the table's real size also
            // bounds the loop.
            for (int row = 1; row < tables.ParagraphCount && row < static_cast<int>(tables.Document.size()); ++row) {
                const std::string status = Left(tables.Row(row)[1], 2);
                if (!status.empty() && status != OriginalParagraph)
                    engine.interviewFiles().History.RecordHistoricEdit(engine, row, 0);
            }
        } else if (CodeIsOneOf(session.CompanyCode, givenUpEditsEditions)) {
            // The edits are given up: the file's status says so.
            (void)MarkStatusKey(engine, 'e');
            engine.status().RefreshStatusMenu();
        }
    }
    const bool keepsEngrossed = (CodeIsOneOf(session.CompanyCode, ceEngrossedEditions) &&
                                 CodeIsOneOf(session.ProductCode, ceEngrossedProducts)) ||
                                CodeIsOneOf(session.CompanyCode, keepsEngrossedEditions) ||
                                CodeIsOneOf(session.ProductCode, engrossedProducts);
    if (!keepsEngrossed) engine.fileDetails().SetFileDetail("Engrossed=", "0");
    // A copy is kept because the pending action is cleared once the rebuild is done.
    engine.editing().LastUpdateAction = session.PendingAction;
    const std::string& code = session.CompanyCode;
    const bool formNamed = !engine.scripts().Settings.DisplayFormName.empty();
    const bool rebuildsHere =
        !formNamed &&
        !(CodeIsOneOf(code, chartRebuildEditions) && CodeIsOneOf(session.ProductCode, chartRebuildProducts)) &&
        (!CodeIsOneOf(session.ProductCode, mtRebuildProducts) ||
         !(IsSecondGroupEdition(session) || CodeIsOneOf(code, mtRebuildEditions))) &&
        (DocumentViewModeOf(engine) != 2 ||
         !(IsFirstGroupEdition(session) || CodeIsOneOf(code, pageImageRebuildEditions)));
    if (rebuildsHere) {
        // The build runs with the page's question past the last one asked; the user's own
        // question is theirs again afterwards, so that the next answer lands where it is typed.
        PageModel& page = engine.page();
        const int usersQuestion = page.FocusedQuestion;
        // Set only after the user's question has been saved in the line above, since this
        // overwrites it.
        page.FocusedQuestion = session.QuestionCount;
        RedoDocument(engine);
        // The rebuild can change the number of questions: a user on question 12 of a list now 9
        // long is put on 9. The inner maximum keeps the upper bound at 1 when there are no
        // questions, as `std::clamp` needs a range that is not reversed.
        page.FocusedQuestion = std::clamp(usersQuestion, 1, std::max(session.QuestionCount, 1));
        engine.page().MarkDocumentCurrent();
        HideUpdateRequired(engine);
        // Cleared only on this path; when the view is opened afresh below, the action is still set
        // as `OpenDocumentView` runs.
        session.PendingAction.clear();
        return;
    }
    // Forms and the named form are drawn when the view opens: it is opened afresh.
    FinishCommand(engine, 0);
    // The document is marked closed before the view is opened again, so the opening starts from a
    // closed state.
    engine.sessions().SetDocumentOpen(false);
    OpenDocumentView(engine);
}

}  // namespace torvaline
