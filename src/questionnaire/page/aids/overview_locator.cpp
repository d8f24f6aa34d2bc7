// The overview/locator's lines built from "sects" or the question list's sections, laid out
// as banners and answer lines, and the window's goto, print and key handlers.
#include "questionnaire/page/aids/overview_locator.h"

#include <algorithm>
#include <cmath>

#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/kb_file.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "printing/pages/printed_pages.h"
#include "printing/printing_editions.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_colours.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/cells/person_codes.h"

namespace torvaline {

namespace {

constexpr int RowStep = 240;
// Tested before each question, which can add a banner and an answer line. With 131 lines drawn the
// next question is still taken, so the list can reach 133 numbered lines.
constexpr int AutomaticLineLimit = 132;
// A "sects" record as Load buffers it: 8 characters of variable code, then the line's text, blank
// filled. With its CR LF a record takes 79 characters, which lets Load step through the buffer by
// a fixed stride.
constexpr std::size_t RecordLength = 77;
constexpr int ToolbarPanelHeight = 945;
// A stored value that addLine treats like an empty one.
constexpr std::string_view unanswered = "?........?";
constexpr char pound = '\xA3', sectionSign = '\xA7';

std::string pad8(const std::string& name) { return Left(name + Space(8), 8); }

// The slot's 8-character store variable code of the current question.
std::string currentVariable(Engine& engine) {
    // Reads whichever question session.CurrentQuestion names, so Load sets that before each call.
    std::string name = AccessQuestionTable(engine, 2, ""), op = "STORENAME", option;
    return pad8(engine.store().AccessStore(name, op, option));
}

// The location code of question `question` (0 below question 2), the current one kept.
std::string locationOf(Engine& engine, int question) {
    Session& session = engine.session();
    if (question < 2) return EncodeNumber2(0);
    // The table is read for the session's current question, so that is switched for the one call
    // and put back; the caller's place in the list is not disturbed.
    const int kept = session.CurrentQuestion;
    session.CurrentQuestion = question;
    const std::string code = AccessQuestionTable(engine, 7, "");
    session.CurrentQuestion = kept;
    return code;
}

struct Rating {
    const char* mark;
    Colour colour;
};
// Searched from the top, and the first mark found wins, so the order decides for a line that holds
// two of them.
constexpr Rating ratings[] = {{"- Good", Rgb(0, 128, 0)},
                              {"- Average", Rgb(0, 0, 128)},
                              {"- Poor", Rgb(255, 128, 0)},
                              {"- Urgent", Rgb(128, 0, 0)}};

}  // namespace

// What one building pass carries from line to line.
struct OverviewLocatorWindow::Pass {
    int firstQuestion = 1;
    int markerLine = 0;
    // Colour parts of the section in force. They stay until another line or section sets them, and
    // the closing banner takes the last ones.
    int red = 0, green = 0, blue = 0;
    // Set by SETPERSON1 or SETPERSON2 in an automatic text and kept for the questions after it; it
    // stays 0 for lines from "sects".
    int personMode = 0;
    // The last heading addLine drew, by which a repeat of it is dropped even when answer lines
    // came between.
    std::string lastHeading;
};

OverviewLocatorWindow::OverviewLocatorWindow(Engine& engine) : engine_(engine) {}

// Adds whole row steps until the area is at least `needed` high and never shrinks it: from 5000, a
// need of 5100 gives 5240.
void OverviewLocatorWindow::grow(double needed) {
    while (ShowAreaHeight < needed) ShowAreaHeight += RowStep;
}

// Keeps Lines, LastLine and LocatorTargets in step, so that a line's number finds its target. The
// line's y is set here from DrawingHeight, whatever the caller left in it.
void OverviewLocatorWindow::addNumbered(LocatorLine line, int target) {
    line.y = DrawingHeight;
    Lines.push_back(std::move(line));
    ++LastLine;
    if (static_cast<int>(LocatorTargets.size()) <= LastLine)
        LocatorTargets.resize(static_cast<std::size_t>(LastLine) + 1);
    LocatorTargets[static_cast<std::size_t>(LastLine)] = target;
    DrawingHeight += RowStep;
}

// Reads the codes at the front of the text in a fixed order, each one stripped before the next is
// looked for: "*" with a label, "Nst", "^" with a colour, then the kind. A line dropped for its
// label changes nothing in `pass`, while one dropped later for its answer has already set the
// colour and the marker line.
void OverviewLocatorWindow::addLine(Pass& pass, std::string text, int current) {
    Session& session = engine_.session();
    // A line of another question's label does not apply here.
    if (Left(text, 1) == "*") {
        const int kept = session.CurrentQuestion;
        session.CurrentQuestion = current;
        const bool applies = AccessQuestionTable(engine_, 1, "") == Mid(text, 2, 8);
        session.CurrentQuestion = kept;
        if (!applies) return;
        text = Mid(text, 10);
    }
    // The ordinal is the location code of the question two further on, divided by BufferLimit in
    // whole numbers, with 0 taken as 1. With a limit of 10, location 25 gives 2 and location 7
    // gives 1. The max keeps a limit of 0 from dividing by zero.
    if (InStr(text, "Nst") > 0) {
        const int location = current < 2 ? 0 : DecodeNumber2(locationOf(engine_, current + 2));
        const int n = location / std::max(1, engine_.page().BufferLimit);
        text = Replace(text, "Nst", OverviewOrdinal(n == 0 ? 1 : n));
    }
    // Three digits follow the "^", each times 127: "^201" gives red 254, green 0 and blue 127.
    if (Left(text, 1) == "^" && text.size() >= 4) {
        pass.red = static_cast<int>(Val(Mid(text, 2, 1))) * 127;
        pass.green = static_cast<int>(Val(Mid(text, 3, 1))) * 127;
        pass.blue = static_cast<int>(Val(Mid(text, 4, 1))) * 127;
        text = Mid(text, 5);
    }
    const Colour colour = GetStripColour(engine_, Rgb(pass.red, pass.green, pass.blue), false);
    // The marker opens on the last line drawn before the page's first question.
    if (current <= pass.firstQuestion + 1) pass.markerLine = LastLine;
    // "[" leads an answer line, ">" a sub-heading, and anything else a banner. An empty text
    // counts as a banner with an empty heading.
    const char kind = text.empty() ? ' ' : text[0];
    if (kind != '[') {
        const std::string heading = RTrim(kind == '>' ? Mid(text, 2) : text);
        if (heading == pass.lastHeading) return;
        pass.lastHeading = heading;
        // Room for the line itself; a banner then grows the area again for what follows it. At
        // 4710 in an area of 5000 the area becomes 5400, the next line stands at 4950, and a
        // banner raises the area to 5640 to cover 5450.
        if (DrawingHeight + 400 > ShowAreaHeight) ShowAreaHeight += 400;
        LocatorLine line;
        line.kind = kind == '>' ? LocatorLine::Kind::SubHeading : LocatorLine::Kind::Banner;
        line.text = heading;
        line.colour = colour;
        addNumbered(std::move(line), kind == '>' ? current : current - 1);
        if (kind != '>') grow(DrawingHeight + 500);
        return;
    }

    // A "^" in third place takes two more off the line's target: with `current` 12 the target is 9
    // instead of 11. It is looked for before the "!" is removed, because that removal would shift
    // it to second place.
    int offset = 0;
    if (Mid(text, 3, 1) == "^") {
        text = Left(text, 2) + Mid(text, 4);
        offset = 2;
    }
    // A "!" in second place keeps the line even when a name in it has no answer; the name is then
    // replaced by nothing.
    bool keepEmpty = false;
    if (Mid(text, 2, 1) == "!") {
        text = Left(text, 1) + Mid(text, 3);
        keepEmpty = true;
    }
    const std::string location = locationOf(engine_, current);
    // Replaces each "$name" by its stored value, a name ending at a blank or at the end of the
    // text. A one-character value is a condition that keeps or drops the line; a longer one is
    // written into it.
    for (int at = InStr(text, "$"); at > 0; at = InStr(text, "$", at)) {
        int end = InStr(text, " ", at);
        if (end == 0) end = static_cast<int>(text.size()) + 1;
        std::string name = pad8(Mid(text, at + 1, end - at - 1));
        // For the second person the name's second character gets the bits of 96, so "A" becomes
        // "a". pad8 has made the name 8 characters long, so that character exists.
        if (pass.personMode == 2 && Left(name, 2) != "WP" && IsPerPersonStore(name) == 1)
            name[1] = static_cast<char>(static_cast<unsigned char>(name[1]) | 96);
        const std::string value = engine_.store().Look(name + location, "ANY");
        if (value.size() == 1) {
            // The line stays when the value is the character after " = ", and the whole condition
            // is cut out. "[$AB1 = B Fire" becomes "[ Fire" when AB1 holds "B" and is dropped when
            // it holds "A". Without " = " the value has to be "A".
            if (Mid(text, end, 3) == " = " && end + 3 <= static_cast<int>(text.size())) {
                if (value != Mid(text, end + 3, 1)) return;
                text = Left(text, at - 1) + Mid(text, end + 4);
            } else {
                if (value != "A") return;
                text = Left(text, at - 1) + Mid(text, end);
            }
            continue;
        }
        std::string answer = value;
        // An entry's text starts after ">" and one more character.
        if (!answer.empty() && answer[0] == '>') answer = Mid(answer, 3);
        if ((answer.empty() || answer == unanswered) && !keepEmpty) return;
        text = Left(text, at - 1) + answer + Mid(text, end);
        // The search goes on behind the inserted answer, so a "$" typed in an answer is not taken
        // for the start of a name.
        at += static_cast<int>(answer.size());
    }
    text = RTrim(text);
    const bool dollarEditions =
        CodeIsOneOf(session.CompanyCode, OverviewDollarEditions) || IsFirstGroupEdition(session);
    // Done after the names are replaced, since a "$" put in earlier would be read as the start of
    // one. The section sign is thus how a line's own text can show a dollar.
    for (char& c : text)
        if (c == sectionSign || (c == pound && dollarEditions)) c = '$';

    LocatorLine line;
    line.colour = colour;
    line.italic = !CodeIsOneOf(session.CompanyCode, UprightLineEditions);
    std::string shown = Mid(text, 2);
    // An incomplete line loses everything from the mark on and is not searched for a rating.
    if (const int mark = InStr(shown, "!INCOMPLETE"); mark > 0) {
        line.incomplete = true;
        shown = Left(shown, mark - 1);
    } else {
        bool rated = false;
        for (const Rating& rating : ratings) {
            if (const int ratingAt = InStr(shown, rating.mark); ratingAt > 0) {
                line.rating = Mid(shown, ratingAt);
                line.ratingColour = rating.colour;
                shown = Left(shown, ratingAt - 1);
                rated = true;
                break;
            }
        }
        // With neither mark nor rating the print codes go: each "BLD", and each "~" with the three
        // characters after it, so "ab~123cd" becomes "abcd".
        if (!rated) {
            shown = Replace(shown, "BLD", "");
            for (int tilde = InStr(shown, "~"); tilde > 0; tilde = InStr(shown, "~", tilde))
                shown = Left(shown, tilde - 1) + Mid(shown, tilde + 4);
        }
    }
    line.text = shown;
    if (DrawingHeight + 400 > ShowAreaHeight) ShowAreaHeight += 400;
    addNumbered(std::move(line), current - offset - 1);
}

// The layout comes first because the scroll range at the end needs FrameHeight. The "sects" member
// is then buffered, its first record decides between the two ways of building, and the end banner
// and selection follow. Without that member, only the end banner is drawn.
void OverviewLocatorWindow::Load() {
    Session& session = engine_.session();
    PageModel& page = engine_.page();
    // Set before anything else, so the result is a cancel until GotoClick replaces it.
    page.DialogResult = "Cancel";
    layOut();
    engine_.SetMousePointer(11);

    std::string buffer;
    KbFile& kb = engine_.kbFile();
    if (const auto lines = kb.ReadKbMemberLines(kb.MakeKbFileName("sects", "q"))) {
        for (const std::string& line : *lines) {
            if (Trim(line).empty()) continue;
            // The ninth character of the line, between the code and the text, is left out.
            std::string record = Left(line, 8) + Mid(line, 10);
            record.resize(RecordLength, ' ');
            buffer += record + "\r\n";
        }
    }
    Automatic = Left(buffer, 4) == "AUTO";

    Pass pass;
    // The automatic list opens at the focused question, the other at the one after the scroll
    // bar's value.
    pass.firstQuestion = Automatic ? page.FocusedQuestion : page.VScroll1.Value + 1;
    if (pass.firstQuestion < 1) pass.firstQuestion = page.FocusedQuestion;
    const std::size_t stride = RecordLength + 2;
    if (!Automatic) {
        ShowAreaHeight = 5000;
        // Lines come in question order, and for one question in the order of the member. Several
        // records may name the same variable, and each adds its line.
        for (int q = 1; q <= session.QuestionCount; ++q) {
            session.CurrentQuestion = q;
            const std::string variable = currentVariable(engine_);
            for (std::size_t at = 0; at + RecordLength <= buffer.size(); at += stride)
                if (buffer.compare(at, 8, variable) == 0) addLine(pass, buffer.substr(at + 8, 53), q);
        }
    } else {
        const QuestionFlow& flow = engine_.flow();
        std::string lastTitle;
        for (int q = 1; q <= session.QuestionCount; ++q) {
            if (LastLine + 1 >= AutomaticLineLimit) {
                CutShort = true;
                break;
            }
            session.CurrentQuestion = q;
            const std::string variable = currentVariable(engine_);
            std::string entry;
            // The last entry that starts at or before q is its section. An entry holds the first
            // question in characters 1 to 5, colour digits in 6 to 8, the title from 11 and a
            // second title from 42.
            for (int k = 1; k < flow.OverviewCount && k <= QuestionFlow::OverviewSize; ++k) {
                const std::string& candidate = flow.OverviewList[static_cast<std::size_t>(k)];
                if (Val(Left(candidate, 5)) <= q) entry = candidate;
            }
            if (!entry.empty()) {
                std::string title = RTrim(Mid(entry, 11, 30));
                if (engine_.presentation().QuestionnaireStyle == 2 && !Trim(Mid(entry, 42, 30)).empty())
                    title = RTrim(Mid(entry, 42, 30));
                if (title != lastTitle) {
                    lastTitle = title;
                    pass.red = static_cast<int>(Val(Mid(entry, 6, 1))) * 127;
                    pass.green = static_cast<int>(Val(Mid(entry, 7, 1))) * 127;
                    pass.blue = static_cast<int>(Val(Mid(entry, 8, 1))) * 127;
                    LocatorLine banner;
                    banner.kind = LocatorLine::Kind::Banner;
                    banner.text = title;
                    banner.colour = GetStripColour(engine_, Rgb(pass.red, pass.green, pass.blue), false);
                    if (DrawingHeight + 400 > ShowAreaHeight) ShowAreaHeight += 400;
                    addNumbered(std::move(banner), q);
                }
            }
            std::optional<std::string> overview = QuestionOverviewTemplate(engine_, true);
            // The section's banner is already drawn at this point, so a section without any answer
            // line still shows its heading.
            if (!overview) continue;
            std::string text = *overview;
            for (const auto& [marker, mode] : {std::pair{"SETPERSON1", 1}, std::pair{"SETPERSON2", 2}}) {
                if (InStr(text, marker) == 0) continue;
                text = Replace(text, marker, "");
                pass.personMode = mode;
            }
            // A text that begins with the question's own variable depends on its value: an entry
            // needs some text to be shown, while a choice picks the alternative marked ":" and its
            // code.
            if (Left(text, 8) == variable && !Trim(variable).empty()) {
                const std::string value = engine_.store().Look(variable + AccessQuestionTable(engine_, 7, ""));
                if (!value.empty() && value[0] == '>') {
                    if (Mid(value, 3).empty()) continue;
                    text = Mid(text, 9);
                } else {
                    const int p = InStr(text, ":" + value);
                    // An empty value would search for ":" alone and find the first alternative, so
                    // it is refused.
                    if (value.empty() || p == 0) continue;
                    // The alternative's text runs to the character before the next one's ":".
                    const int next = InStr(text, ":", p + 2);
                    const int end = next == 0 ? static_cast<int>(text.size()) + 2 : next;
                    // The two characters before the next ":" are left out, or the last one at the
                    // end of the text. In ":AFire; :BFlood;" at position 9, "A" has p = 9 and next
                    // = 17, so 4 characters give "Fire"; "B" gives "Flood".
                    text = Mid(text, p + 2, std::max(0, end - p - 4));
                }
            }
            // The "[" makes this an answer line whatever the text starts with, and q + 1 makes
            // addLine's target, one below `current`, come out as q.
            addLine(pass, "[" + text, q + 1);
        }
    }

    if (!Automatic) ShowAreaHeight += 500;
    LocatorLine end;
    end.kind = LocatorLine::Kind::EndBanner;
    end.y = DrawingHeight;
    end.colour = GetStripColour(engine_, Rgb(pass.red, pass.green, pass.blue), false);
    end.text = TranslateQuestionPhrase(
        engine_, CutShort
                     ? "Too many items!! Not all items displayed. Please print the overview report to get all items."
                     : "End of Questionnaire");
    // Pushed without addNumbered, so it has no number or target and neither the keys nor a click
    // can select it.
    Lines.push_back(std::move(end));
    DrawingHeight += 500;
    grow(DrawingHeight);
    SelectedLine = pass.markerLine;
    MarkerTop = SelectedLine * RowStep + 150;
    session.CurrentQuestion = pass.firstQuestion;

    // The picture scrolls by what does not fit the frame: 6000 of drawing in a frame of 4500 gives
    // a ScrollMax of 1500. A marker at 1350 is scrolled to the top, one at 2550 stops at 1500.
    const double overflow = DrawingHeight - FrameHeight;
    ScrollVisible = overflow >= 0;
    if (ScrollVisible) {
        ScrollMax = static_cast<int>(overflow);
        ScrollValue = MarkerTop < ScrollMax ? static_cast<int>(MarkerTop) : ScrollMax;
        ShowAreaTop = -ScrollValue;
    }
    engine_.SetMousePointer(1);
    TimerEnabled = true;
    if (Automatic && session.ResizeForms) WindowHeight += 90;
}

// Works from the window inwards: the buttons hang from its lower right corner and the list frame
// takes the height left above them. A main window 10000 high gives a window of 8000, buttons at
// 7200 and a frame of 6830.
void OverviewLocatorWindow::layOut() {
    const MainCommands& commands = engine_.commands();
    const WindowPlace& main = commands.MainWindow;
    WindowWidth = std::min(main.width - 1000, 10000);
    WindowHeight = main.height - 2000;
    if (main.height >= 9000) ButtonHeight = 300;
    ButtonTop = WindowHeight - ButtonHeight - 500;
    CancelLeft = WindowWidth - ButtonWidth - 500;
    PrintLeft = CancelLeft - 250 - ButtonWidth;
    GotoLeft = PrintLeft - 250 - ButtonWidth;
    FrameHeight = ButtonTop - FrameTop - 250;
    FrameWidth = WindowWidth - ScrollWidth - 120 - FrameLeft;
    WindowLeft = main.left + (main.width - WindowWidth) / 2;
    // A window that would pass the edge of the work area is moved back to 300 short of it; the
    // same holds for the height below.
    if (WindowLeft + WindowWidth > commands.ScreenWorkWidth) WindowLeft = commands.ScreenWorkWidth - WindowWidth - 300;
    WindowTop = main.top + (main.height - WindowHeight - ToolbarPanelHeight) / 2 + ToolbarPanelHeight + 300;
    if (WindowTop + WindowHeight > commands.ScreenWorkHeight)
        WindowTop = commands.ScreenWorkHeight - WindowHeight - 300;
}

void OverviewLocatorWindow::unload() {
    TimerEnabled = false;
    Closed = true;
}

void OverviewLocatorWindow::GotoClick() {
    const int target = SelectedLine > 0 && SelectedLine < static_cast<int>(LocatorTargets.size())
                           ? LocatorTargets[static_cast<std::size_t>(SelectedLine)]
                           : 1;
    engine_.page().DialogResult = SelectedLine > 0 ? std::to_string(target) : "1";
    unload();
}

void OverviewLocatorWindow::CancelClick() {
    engine_.page().DialogResult = "Cancel";
    unload();
}

// The window stays open after printing.
void OverviewLocatorWindow::PrintClick() { BuildOverviewReport(engine_); }

void OverviewLocatorWindow::KeyDown(int& key) {
    switch (key) {
        case 40:
        case 34:
            if (SelectedLine < LastLine) {
                ++SelectedLine;
                // The list scrolls one row along with the selection until it comes within a row of
                // its end. The page keys move one line too.
                if (ScrollValue < ScrollMax - RowStep) ScrollChange(ScrollValue + RowStep);
            }
            key = 0;
            break;
        case 38:
        case 33:
            if (SelectedLine > 0) {
                --SelectedLine;
                if (ScrollValue >= RowStep) ScrollChange(ScrollValue - RowStep);
            }
            key = 0;
            break;
        case 27: CancelClick(); return;
        case 13: GotoClick(); return;
        default: return;
    }
    MarkerTop = SelectedLine * RowStep + 150;
}

void OverviewLocatorWindow::MouseDown(double y) {
    const int line = static_cast<int>(std::floor((y - 150) / RowStep));
    if (line < 0 || line > LastLine) return;
    SelectedLine = line;
    MarkerTop = SelectedLine * RowStep + 150;
}

void OverviewLocatorWindow::ScrollChange(int value) {
    ScrollValue = std::clamp(value, 0, ScrollMax);
    ShowAreaTop = -ScrollValue;
}

// The direction turns after a limit has been passed, so the marker runs 30, 60, 90, 60, 30, 0 and
// then starts again.
void OverviewLocatorWindow::TimerTick() {
    markerPosition_ += markerStep_;
    if (markerStep_ < 0 && markerPosition_ < 30)
        markerStep_ = 30;
    else if (markerStep_ > 0 && markerPosition_ > 60)
        markerStep_ = -30;
    MarkerLeft = markerPosition_;
}

std::string ShowOverviewLocator(Engine& engine) {
    OverviewLocatorWindow window(engine);
    // Load has to fill the window before it is shown; the modal call returns once it is closed,
    // with the result in the page.
    window.Load();
    engine.ui().showModalWindow("wqwhere", window);
    return engine.page().DialogResult;
}

}  // namespace torvaline
