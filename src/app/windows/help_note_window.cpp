// The help note prepared from its mark-up (colours, tabs, topics), the window's model laid out
// and rendered, and the note copied, printed or opened as a help sheet.
#include "app/windows/help_note_window.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/commands/help_commands.h"
#include "app/help_topics.h"
#include "app/windows/window_centring.h"
#include "document/imaging/font_helpers.h"
#include "document/imaging/print_output.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/list_names.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "picklists/pick_lists.h"
#include "platform/devices/clipboard.h"
#include "platform/printing/recording_canvas.h"
#include "platform/processes.h"
#include "printing/printing.h"
#include "questionnaire/presentation/question_presentation.h"
#include "session/files/session_state.h"

namespace torvaline {

namespace {

// Editions whose help note is captioned "Information".
constexpr CodeList informationCaptionEditions = "a5";
// Editions whose help note has coloured panels.
constexpr CodeList colouredNoteEditions = "a6";
// Editions whose help text keeps its tab stops as columns.
constexpr CodeList tabbedTextEditions = "e8";

// Editions whose window is 9500 wide instead of 6615; the first group is added by a separate test.
constexpr CodeList wideEditions = "d1 c3 b8 d4 c6 a6 a3";
// Editions besides the first group whose help note is laid out in tabbed columns, on the
// screen and in print.
constexpr CodeList tabbedEditions = "b4 a8 d1 c3 b8 c6 a6 a3 a5";
// Shorter than the screen list: edition "b4", for one, has tabbed columns in the window but not
// through this list in print.
constexpr CodeList tabbedPrintEditions = "a6 a3 a5";
constexpr int scrollBarWidth = 255;
// The scroll maximum used when there is nothing to scroll or the range reaches 32000.
constexpr int defaultScrollMax = 32767;
constexpr double pageWidth = 11400, pageHeight = 16550;
constexpr double tightSpacing = 15;
constexpr char bulletInWingdings = 'l';

// One word of a note, its codes read and removed.
struct NoteWord {
    std::string text;
    bool topic = false;
    bool bold = false, italic = false, underline = false;
    Colour colour = ColourBlack;
};

// Takes out every occurrence and tells whether there was one. The search starts again from the
// front after each removal, so a code that closes up through a removal goes too: "BBLDLD" becomes
// "BLD" and then nothing.
bool removeCode(std::string& word, std::string_view code) {
    bool found = false;
    for (std::size_t at = word.find(code); at != std::string::npos; at = word.find(code)) {
        word.erase(at, code.size());
        found = true;
    }
    return found;
}

// "~" and three characters: each "1" gives 192 to red, green and blue in turn.
Colour takeColour(std::string& word) {
    // Only the first "~" is read. "~101Red" gives red 192, green 0, blue 192 and leaves "Red"; a
    // code cut short by the end of the word counts its missing places as 0.
    const std::size_t at = word.find('~');
    if (at == std::string::npos) return ColourBlack;
    const std::string code = word.substr(at + 1, 3);
    word.erase(at, 1 + code.size());
    const auto part = [&](std::size_t k) { return k < code.size() && code[k] == '1' ? 192 : 0; };
    return Rgb(part(0), part(1), part(2));
}

// The topic of a topic word ("HREF" and more than four characters), recorded unless its
// text from the sixth character is "NOSHOW".
bool recordTopic(Engine& engine, const std::string& word) {
    if (word.size() <= 4 || Left(word, 4) != "HREF") return false;
    // "HREFDiet" records "Diet", while "HREF-NOSHOW" records nothing. Both return true, so the
    // callers leave the word out of the visible text either way.
    if (Mid(word, 6) != "NOSHOW") AddHelpTopic(engine, Trim(Mid(word, 5)));
    return true;
}

// Blanks in a row give empty words, which callers must skip: "a", two blanks and "b" give "a", ""
// and "b". An empty text gives one empty word.
std::vector<std::string> wordsAtBlanks(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = text.find(' ', start);
        words.push_back(text.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
    return words;
}

// A "TAB" word moves across: in the tabbed editions "TAB(n)" to 3 x n and any other "TAB"
// 900 further, the rest of the word shown; elsewhere to the number after "TAB", the word
// not shown. True when the new place is the continuation indent (a tabbed edition).
bool takeTab(std::string& word, Canvas& canvas, bool tabbed) {
    if (Left(word, 3) != "TAB") return false;
    if (!tabbed) {
        // "TAB300" moves to 300. The false returned below leaves the caller's continuation indent
        // as it was.
        canvas.SetCurrentX(Val(word.substr(3)));
        word.clear();
        return false;
    }
    if (Left(word, 4) == "TAB(") {
        const std::size_t close = word.find(')');
        // "TAB(200)Dose" moves to 600 and leaves "Dose" to be shown. Without a closing bracket the
        // rest is read as the number and nothing is left to show.
        canvas.SetCurrentX(3 * Val(word.substr(4, close == std::string::npos ? std::string::npos : close - 4)));
        word = close == std::string::npos ? std::string{} : word.substr(close + 1);
    } else {
        canvas.SetCurrentX(std::floor(canvas.CurrentX() + 900));
        word = word.substr(3);
    }
    return true;
}

std::string restored(std::string text) { return ListNames::RestoreEscapedSymbols(text); }

}  // namespace

// Splits a stored help text into the note and the help sheet reference. "<<Diet && Eat well
// ADOBEDiet sheet,diet.pdf>>" gives the note "Diet && Eat well" and the reference "Diet
// sheet,diet.pdf". A text with neither "<<" nor "ADOBE" is the note as it stands, untrimmed.
PreparedHelpNote PrepareHelpNote(std::string text) {
    PreparedHelpNote prepared;
    const bool adobe = text.find("ADOBE") != std::string::npos;
    if (text.size() > 2 && !adobe && Right(text, 2) == "><") text.resize(text.size() - 2);
    // Done before the marks are located, because the replacement changes the length and would
    // shift their positions.
    text = Replace(text, "\r\n", "&& ");
    const std::size_t open = text.find("<<");
    const std::size_t reference = text.rfind("ADOBE");
    std::size_t close = text.find(">>");
    if (close == std::string::npos) close = text.empty() ? 0 : text.size() - 1;
    const std::size_t start = open == std::string::npos ? 0 : open + 2;
    if (reference != std::string::npos) {
        // Skips the five letters of "ADOBE". The last occurrence counts, so an earlier one stays
        // part of the note.
        const std::size_t from = reference + 5;
        prepared.reference = Trim(close > from ? text.substr(from, close - from) : std::string{});
        prepared.note = Trim(reference > start ? text.substr(start, reference - start) : std::string{});
    } else if (open != std::string::npos) {
        prepared.note = Trim(close > start ? text.substr(start, close - start) : std::string{});
    } else {
        prepared.note = text;
    }
    return prepared;
}

// Turns the mark-up into plain text for the clipboard. The order matters: line breaks come first
// so that blanks before them can be trimmed, and underscores come after the step that looks for a
// blank, since they hold words together until then.
std::string HelpNoteCopyText(const std::string& note) {
    std::string text = Replace(Trim(note), "&&", "\r\n");
    while (text.find(" \r\n") != std::string::npos) text = Replace(text, " \r\n", "\r\n");
    // Each "TAB(n)" becomes one tab character whatever its number. A missing bracket ends the
    // loop.
    for (std::size_t at = text.find("TAB("); at != std::string::npos; at = text.find("TAB(", at + 1)) {
        const std::size_t close = text.find(')', at);
        if (close == std::string::npos) break;
        text.replace(at, close - at + 1, "\t");
    }
    // Removes "~" with its three colour characters; near the end of the text, as many as there
    // are.
    for (std::size_t at = text.find('~'); at != std::string::npos; at = text.find('~', at)) text.erase(at, 4);
    if (const std::size_t href = text.find("HREF"); href != std::string::npos) {
        const std::size_t blank = text.find(' ', href);
        text = blank == std::string::npos ? std::string{} : text.substr(blank + 1);
    }
    for (const char* code : {"BLD", "ITL", "UDL"}) text = Replace(text, code, "");
    std::replace(text.begin(), text.end(), '_', ' ');
    return Replace(text, "BULLET", "0");
}

// Takes the text of the help item chosen in the pick lists. A strip or box number out of range is
// brought to the nearest entry, which needs a table and a strip that are not empty, as the upper
// bound would otherwise fall below 0.
HelpNoteWindow::HelpNoteWindow(Engine& engine)
    : HelpNoteWindow(engine, [&engine] {
          const PickLists& lists = engine.pickLists();
          const auto& table = engine.presentation().HelpItemTexts;
          const auto strip =
              static_cast<std::size_t>(std::clamp(lists.HelpStrip, 0, static_cast<int>(table.size()) - 1));
          const auto item =
              static_cast<std::size_t>(std::clamp(lists.HelpBox, 0, static_cast<int>(table[strip].size()) - 1));
          return table[strip][item];
      }()) {}

HelpNoteWindow::HelpNoteWindow(Engine& engine, const std::string& helpText) : engine_(engine) { load(helpText); }

HelpNoteWindow::~HelpNoteWindow() = default;

bool HelpNoteWindow::tabbedEdition(bool printing) const {
    const Session& session = engine_.session();
    return CodeIsOneOf(session.CompanyCode, printing ? tabbedPrintEditions : tabbedEditions) ||
           IsFirstGroupEdition(session);
}

// Prepares the window in a fixed order: the width decides the canvas sizes, the prepared note
// feeds render, and the body height that render finds is what layOut needs. The toolbar is
// disabled here and enabled again by close, so a loaded window has to be closed.
void HelpNoteWindow::load(const std::string& helpText) {
    const Session& session = engine_.session();
    if (CodeIsOneOf(session.CompanyCode, informationCaptionEditions)) caption = "Information";
    EnsureHelpTopicList(engine_);
    window.width = 6615;
    if (CodeIsOneOf(session.CompanyCode, wideEditions) || IsFirstGroupEdition(session)) window.width = 9500;
    if (CodeIsOneOf(session.CompanyCode, colouredNoteEditions)) {
        bodyBack = 0x80FFFF;
        titleBack = 0x80FF80;
        copyShown = printShown = false;
    }
    engine_.commands().SetCommandEnabled("toolbar", 0);
    QuestionnaireSessions& sessions = engine_.sessions();
    // An open document takes precedence over an open questionnaire.
    owner = sessions.DocumentOpen ? "Document" : sessions.QuestionnaireOpen ? "Questionnaire" : "Main";
    prepared = PrepareHelpNote(helpText.empty() ? std::string("No Help Note Found") : helpText);
    if (!prepared.reference.empty()) {
        // The added comma lets a reference without one be read whole. "Diet sheet,diet.pdf" is
        // shown as "Diet sheet"; openHelpSheet takes the part after the last comma as the file.
        const std::string name = Trim(Left(prepared.reference, InStr(prepared.reference + ",", ",") - 1));
        sheetLabel = "For more information on this topic please see " + name + ".";
    } else {
        helpSheetsShown = false;
    }
    // A window 6615 wide leaves 6615 - 350 - 255 - 150 = 5860 for the text, and a 9500 one leaves
    // 8745.
    bodyWidth = window.width - 350 - scrollBarWidth - 150;
    title_ = std::make_unique<RecordingCanvas>(engine_.fonts(),
                                               CanvasDevice{"TitleImage", double(bodyWidth + 150), 400, 15, 15});
    // Made far taller than a usual note because the real height is known only once the words have
    // been placed.
    body_ = std::make_unique<RecordingCanvas>(engine_.fonts(),
                                              CanvasDevice{"HelpImage", double(bodyWidth), 200000, 15, 15});
    render();
    bodyHeight += 300;
    layOut();
}

// Fits the window to the text but keeps it 2000 below the main window's height. With a main window
// 12000 high and a body of 15000, the window is 10000, the viewport 8000 and the scroll range
// 7000. A main window without a height allows 9000.
void HelpNoteWindow::layOut() {
    const WindowPlace& main = engine_.commands().MainWindow;
    const int tallest = main.height > 0 ? main.height - 2000 : 9000;
    window.height = bodyHeight + 1650 <= tallest ? bodyHeight + 1650 : tallest;
    viewport = {90, 450, window.width - 350 - scrollBarWidth, window.height - 2000};
    // Added after the viewport is set, so the extra height goes to the frame and not to the text
    // area.
    if (engine_.session().ResizeForms) window.height += 90;
    const WindowPlace place = CentreOnMainWindow(engine_, window.width, window.height);
    window.left = place.left;
    window.top = place.top;
    const int range = bodyHeight - viewport.height;
    scrollEnabled = range > 0;
    scrollMax = range > 0 && range < 32000 ? range : defaultScrollMax;
    smallChange = lineHeight;
    largeChange = 3 * lineHeight;
}

// Places the note word by word on two recording canvases: the title until the first word that
// begins with "&&", the body after it. bodyHeight grows as lines are added, and load and layOut
// build on the result.
void HelpNoteWindow::render() {
    Canvas& head = *title_;
    Canvas& text = *body_;
    (void)head.SetFontName("Arial");
    head.SetFontSize(12);
    head.SetFontBold(true);
    (void)text.SetFontName("Arial");
    text.SetFontSize(9.75);
    text.SetDrawMode(DrawModeCopyPen);
    // Measured once the body font is set, since line feeds and scroll steps both use it.
    lineHeight = static_cast<int>(std::lround(text.TextHeight("Hello")));
    const bool e8 = CodeIsOneOf(engine_.session().CompanyCode, tabbedTextEditions);
    const bool tabbed = tabbedEdition(false);
    head.SetCurrentX(45);
    head.SetCurrentY(30);
    text.SetCurrentX(0);
    text.SetCurrentY(30);
    bodyHeight = std::max(lineHeight * 2, 600);
    bool inTitle = true;
    double indent = 0;
    const auto newLine = [&](double x) {
        // Makes room before moving down, so bodyHeight stays ahead of the line about to be filled.
        if (text.CurrentY() + 2 * lineHeight > bodyHeight) bodyHeight += lineHeight;
        text.SetCurrentY(text.CurrentY() + lineHeight);
        text.SetCurrentX(x);
    };
    for (std::string word : wordsAtBlanks(prepared.note)) {
        // Topic words are taken out before any code is read, so their names are recorded
        // unaltered.
        if (recordTopic(engine_, word)) continue;
        NoteWord shown;
        // The style codes go first because takeTab looks for "TAB" at the very start:
        // "BLDTAB(200)Dose" still moves. The colour is read after the tab, so it belongs behind
        // it, as in "TAB(200)~100Dose".
        shown.bold = removeCode(word, "BLD");
        shown.italic = removeCode(word, "ITL");
        shown.underline = removeCode(word, "UDL");
        // Wrapped lines return to this place, which keeps a column's text under its first line.
        if (takeTab(word, text, tabbed)) indent = text.CurrentX();
        shown.colour = takeColour(word);
        word = Trim(word);
        if (word == "&&") {
            // The first lone "&&" only ends the title, as the body already stands at its first
            // line. Later ones start a new line.
            if (inTitle)
                inTitle = false;
            else
                newLine(0);
            indent = 0;
            continue;
        }
        // A break joined to a word ends the title too, but moves down a line even then.
        if (Left(word, 2) == "&&") {
            inTitle = false;
            newLine(0);
            indent = 0;
            word = word.substr(2);
        }
        if (word.empty()) continue;
        // Underscores become blanks only after the splitting, so the joined words are measured and
        // wrapped as one.
        std::replace(word.begin(), word.end(), '_', ' ');
        Canvas& target = inTitle ? head : text;
        target.SetFontBold(inTitle || shown.bold);
        target.SetFontItalic(shown.italic);
        target.SetFontUnderline(shown.underline);
        target.SetForeColor(shown.colour);
        if (inTitle) {
            // Title words are cut to 80 characters and printed without a width check; only the
            // body wraps.
            std::string part = word.substr(0, 80);
            if (e8) part = restored(part);
            head.Print(part + " ", true);
            continue;
        }
        const bool bullet = word.find("BULLET") != std::string::npos;
        // The body font is kept so that it can be put back after a bullet, which is drawn as a
        // Wingdings letter.
        const std::string face = text.FontName();
        const double size = text.FontSize();
        if (bullet) {
            if (text.SetFontName("Wingdings")) text.SetFontSize(12);
            word = std::string(1, bulletInWingdings);
        } else if (!e8) {
            word = restored(word);
        }
        // Measured with the word's own font and style set, as bold or Wingdings text differs in
        // width.
        if (text.CurrentX() + text.TextWidth(word) > bodyWidth) newLine(indent);
        text.Print(word, true);
        if (bullet) {
            (void)text.SetFontName(face);
            text.SetFontSize(size);
        }
        // Switched off before the blank, so the underline ends with the word.
        text.SetFontUnderline(false);
        text.Print(" ", true);
        // Pulls the next word 15 closer, but not at the left edge, where the position would fall
        // below 0.
        if (text.CurrentX() > tightSpacing) text.SetCurrentX(text.CurrentX() - tightSpacing);
        if (text.CurrentY() + 300 > bodyHeight) bodyHeight += 300;
    }
}

void HelpNoteWindow::openHelpSheet() {
    const std::size_t comma = prepared.reference.rfind(',');
    const std::string name =
        Trim(comma == std::string::npos ? prepared.reference : prepared.reference.substr(comma + 1));
    const std::string file = DataFileInNewDataPath(engine_, name);
    // The sheet opens in the desktop's reader; never through a shell.
    if (file.empty() || !engine_.processes().start({"xdg-open", {file}, {}, {}}))
        engine_.messages().ShowMessage("Help File Error", "Could not locate help file " + name, 48);
}

void HelpNoteWindow::copy() {
    Clipboard& clipboard = engine_.clipboard();
    clipboard.Clear();
    clipboard.SetText(HelpNoteCopyText(prepared.note));
}

// Prints the note in a layout of its own, not from the window's canvases. The output must be
// placed before its target is asked for; without a target the printing state and the pointer are
// set back and nothing is printed.
void HelpNoteWindow::print() {
    engine_.SetMousePointer(11);
    Printing& printing = engine_.printing();
    PrintOutput& output = printing.output();
    printing.SetPrintingActive(1);
    printing.PlaceOutput();
    Canvas* target = output.Target(0);
    if (!target) {
        printing.SetPrintingActive(0);
        engine_.SetMousePointer(1);
        return;
    }
    Canvas& printer = *target;
    // The page scale comes before any measuring, so the text sizes and positions below are all in
    // units of 11400 by 16550.
    printer.SetScaleWidth(pageWidth);
    printer.SetScaleHeight(pageHeight);
    (void)printer.SetFontName("Arial");
    printer.SetFontSize(12);
    printer.SetFontItalic(false);
    printer.SetFontUnderline(false);
    const double h = printer.TextHeight("H");
    // Scales the gap at the right end of the rules: at 2.4 twips a pixel k is 1 and they end at
    // 11100, at 4.8 it is 2 and they end at 11250.
    const double k = printer.TwipsPerPixelX() / 2.4;
    const std::string& note = prepared.note;
    const int firstBreak = InStr(note, "&&");
    const std::string heading = firstBreak > 0 ? Left(note, firstBreak - 1) : note;
    // InStr counts from 1, so adding 3 passes the "&&" and the blank after it: in "Title && Body"
    // the break is at 7 and the body starts at 10.
    const std::string bodyText = firstBreak > 0 ? Mid(note, firstBreak + 3) : std::string{};
    const std::string windowCaption = engine_.messages().ApplicationTitle;
    int page = 1;
    // Runs again for each new page, so it strips the codes from a fresh copy of the heading. It
    // ends 4.5 lines down, in black and not bold, ready for body text.
    const auto header = [&] {
        printer.SetForeColor(ColourBlack);
        output.PrintLineOut(0, 0, 0.7 * h, pageWidth - 300 / k, 0.7 * h, ColourBlack, "");
        printer.SetFontBold(true);
        printer.SetCurrentX(0);
        printer.SetCurrentY(h);
        output.PrintTextOut(0, windowCaption, true);
        printer.SetFontBold(false);
        const std::string pageText = "Page " + std::to_string(page);
        printer.SetCurrentX(pageWidth - 300 - printer.TextWidth(pageText));
        printer.SetCurrentY(h);
        output.PrintTextOut(0, pageText, true);
        // The title starts after the heading's first blank; a heading of one word prints an empty
        // title.
        std::string titleText =
            heading.find(' ') == std::string::npos ? std::string{} : heading.substr(heading.find(' ') + 1);
        printer.SetFontBold(removeCode(titleText, "BLD"));
        printer.SetForeColor(takeColour(titleText));
        std::replace(titleText.begin(), titleText.end(), '_', ' ');
        printer.SetCurrentX(0);
        printer.SetCurrentY(2 * h);
        output.PrintTextOut(0, titleText, true);
        printer.SetForeColor(ColourBlack);
        output.PrintLineOut(0, 0, 3.3 * h, pageWidth - 300 / k, 3.3 * h, ColourBlack, "");
        printer.SetCurrentX(0);
        printer.SetCurrentY(4.5 * h);
        printer.SetFontBold(false);
    };
    const auto pageFull = [&] {
        // The limit is 16550 - 700 = 15850, which leaves room for the closing rule at 16250.
        if (printer.CurrentY() <= pageHeight - 700) return;
        output.PrintLineOut(0, 0, pageHeight - 300, pageWidth - 300 / k, pageHeight - 300, ColourBlack, "");
        output.NewPrintPage(0);
        // Counted before header runs, as header prints the number.
        ++page;
        printer.SetCurrentX(0);
        header();
    };
    header();
    // Topics of the heading are recorded here and not in header, which would record them again on
    // each page.
    for (const std::string& heading_word : wordsAtBlanks(heading)) (void)recordTopic(engine_, heading_word);
    const bool tabbed = tabbedEdition(true);
    const bool e8 = CodeIsOneOf(engine_.session().CompanyCode, tabbedTextEditions);
    for (std::string word : wordsAtBlanks(bodyText)) {
        if (recordTopic(engine_, word)) continue;
        const bool bold = removeCode(word, "BLD");
        const bool italic = removeCode(word, "ITL");
        const bool underline = removeCode(word, "UDL");
        (void)takeTab(word, printer, tabbed);
        const Colour colour = takeColour(word);
        word = Trim(word);
        // Checked before the word's style is set, because a new page's header leaves its own
        // weight and colour behind.
        pageFull();
        if (Left(word, 2) == "&&") {
            printer.SetCurrentX(0);
            printer.SetCurrentY(printer.CurrentY() + h);
            word = word.substr(2);
        }
        if (word.empty()) continue;
        std::replace(word.begin(), word.end(), '_', ' ');
        printer.SetFontBold(bold);
        printer.SetFontItalic(italic);
        printer.SetFontUnderline(underline);
        printer.SetForeColor(colour);
        // The printed bullet is character 0x95 of Windows-1252, so no change of font is needed
        // here.
        std::string part = word.find("BULLET") != std::string::npos ? std::string("\x95") : word.substr(0, 80);
        if (e8) part = restored(part);
        // Text wraps at 11400 - 900 = 10500. A wrapped line goes back to the left edge, not to a
        // tab indent as in the window.
        if (printer.CurrentX() + printer.TextWidth(part) > pageWidth - 900) {
            printer.SetCurrentX(0);
            printer.SetCurrentY(printer.CurrentY() + h);
            // The line just added may have passed the page limit.
            pageFull();
        }
        output.PrintTextOut(0, part + " ", true);
    }
    printer.SetFontUnderline(false);
    printer.SetForeColor(ColourBlack);
    engine_.SetMousePointer(1);
    (void)output.EndPrintDocument(0);
    // Cleared only after the document has been ended, and the output is released last of the
    // three.
    printing.SetPrintingActive(0);
    printing.ReleaseOutput();
    output.SetPrinterTransparent();
}

void HelpNoteWindow::scrollTo(int value) { scrollValue = std::clamp(value, 0, scrollMax); }

void HelpNoteWindow::close() {
    // The toolbar is enabled once, even though ShowHelpNote calls this after the modal window
    // returns, when the window may already have closed itself.
    if (closed) return;
    closed = true;
    engine_.commands().SetCommandEnabled("toolbar", 1);
}

void ShowHelpNote(Engine& engine) {
    HelpNoteWindow window(engine);
    engine.ui().showModalWindow("Level1Help", window);
    window.close();
}

}  // namespace torvaline
