// The command-line sink: each operation written as its "word:value" line.
#include "exchange/word/word_sink.h"

#include <functional>
#include <string_view>
#include <vector>

#include "exchange/word/command_file.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

// Writes word operations as text lines and reads such lines back into the same operations.
// CommandLineSink sends everything through line(), which hands the text to the command file, while
// ApplyWordCommandLine splits a line at its colon and calls the matching operation on whatever
// sink it is given. The two halves share no table of names, so a word or value form changed on one
// side has to be changed on the other as well.
std::string flag(bool on) { return on ? "True" : "False"; }

}  // namespace

// The single form can start with a blank where a sign would stand; LTrim removes it so the value
// follows the colon directly.
std::string WordNumber(float value) { return LTrim(StrSingle(value)); }
std::string WordNumber(double value) { return CStr(value); }

void CommandLineSink::line(const std::string& text) { file_.WriteWordCommand(text); }

// The template path is written only in the print form. A plain "Init" line drops it, and the
// reader then calls start with an empty path.
void CommandLineSink::start(const std::string& templatePath, bool forPrint) {
    line(forPrint ? "Init2:" + templatePath : std::string("Init"));
}
void CommandLineSink::bold(bool on) { line("SelectionFontBold:" + flag(on)); }
void CommandLineSink::italic(bool on) { line("SelectionFontItalic:" + flag(on)); }
// Underline is written as 1 or 0, unlike bold and italic with True or False; the reader compares
// each with its own spelling.
void CommandLineSink::underline(bool on) { line(std::string("SelectionFontUnderline:") + (on ? "1" : "0")); }
void CommandLineSink::fontName(const std::string& name) { line("SelectionFontName:" + name); }
void CommandLineSink::fontSize(float points) { line("SelectionFontSize:" + WordNumber(points)); }
void CommandLineSink::alignment(int value) { line("SelectionParagraphFormatalignment:" + std::to_string(value)); }
void CommandLineSink::typeText(const std::string& text) { line("SelectionTypeText:" + text); }
// A tab shares its line with ordinary text, so typeText("TAB") and typeTab() write the same thing
// and both are read back as a tab.
void CommandLineSink::typeTab() { line("SelectionTypeText:TAB"); }
// Only the trailing colon tells the two origins apart, and it decides which branch of the reader
// picks the line up.
void CommandLineSink::paragraph(ParagraphFrom from) {
    line(from == ParagraphFrom::Token ? "SelectionTypeParagraph" : "SelectionTypeParagraph:");
}
void CommandLineSink::picture(const std::string& path) { line("SelectionInlineShapesAddPicture:" + path); }
void CommandLineSink::moveDown(int lines) { line("SelectionMoveDown:" + std::to_string(lines)); }
void CommandLineSink::moveRight() { line("SelectionMoveright:"); }
void CommandLineSink::clearTabStops(TabClear spelling) {
    line(spelling == TabClear::Selection ? "SelectionParagraphFormatTabStopsClearAll:"
                                         : "OLEWordSelectionParagraphFormatTabStopsClearAll:");
}
void CommandLineSink::addTabStop(double points) { line("SelectionParagraphFormatTabStopsAdd:" + WordNumber(points)); }
// The 0 is fixed text; the reader calls collapseToEnd whatever value follows the colon.
void CommandLineSink::collapseToEnd() { line("SelectionCollapseDirection:0"); }
void CommandLineSink::rightIndent(int points) { line("SelectionParagraphFormatRightIndent:" + std::to_string(points)); }
void CommandLineSink::leftIndent(int points) { line("SelectionParagraphFormatLeftIndent:" + std::to_string(points)); }
void CommandLineSink::resetRightIndent() { line("ResetRightIndent"); }
void CommandLineSink::indent() { line("Indent:"); }
void CommandLineSink::removeIndent() { line("RemoveIndent:"); }
void CommandLineSink::leftMargin(int points) { line("ActiveDocumentPageSetupLeftMargin:" + std::to_string(points)); }
void CommandLineSink::rightMargin(int points) { line("ActiveDocumentPageSetupRightMargin:" + std::to_string(points)); }
void CommandLineSink::close(const std::string& path) { line("Close:" + path); }

// The three lines without a colon must be matched whole before the split, because a line with no
// colon is otherwise rejected. "SelectionTypeParagraph" therefore gives Token here, while
// "SelectionTypeParagraph:" goes on to the table and gives Count.
bool ApplyWordCommandLine(WordSink& sink, const std::string& text) {
    // Lines without a value first, then "word:value" lines by their word (case-sensitive).
    if (text == "Init") {
        sink.start({}, false);
        return true;
    }
    if (text == "SelectionTypeParagraph") {
        sink.paragraph(ParagraphFrom::Token);
        return true;
    }
    if (text == "ResetRightIndent") {
        sink.resetRightIndent();
        return true;
    }
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    const std::string word = text.substr(0, colon);
    // Only the first colon separates, so a value may hold more of them: "Close:C:\\DOCS\\A.doc"
    // splits into "Close" and "C:\\DOCS\\A.doc".
    const std::string value = text.substr(colon + 1);
    // Val reads the number and the cast cuts off any fraction, so "12.7" becomes 12. Font sizes
    // and tab stops bypass this helper to keep their decimals.
    const auto whole = [&] { return static_cast<int>(Val(value)); };
    using Action = std::function<void()>;
    // The table is rebuilt for each line because its actions capture sink, value and whole by
    // reference; they are valid only during this call and must not be stored.
    const std::vector<std::pair<std::string_view, Action>> actions = {
        {"Init2", [&] { sink.start(value, true); }},
        {"Close", [&] { sink.close(value); }},
        {"SelectionFontBold", [&] { sink.bold(value == "True"); }},
        {"SelectionFontItalic", [&] { sink.italic(value == "True"); }},
        {"SelectionFontUnderline", [&] { sink.underline(value == "1"); }},
        {"SelectionFontName", [&] { sink.fontName(value); }},
        {"SelectionFontSize", [&] { sink.fontSize(static_cast<float>(Val(value))); }},
        {"SelectionParagraphFormatalignment", [&] { sink.alignment(whole()); }},
        {"SelectionTypeText", [&] { value == "TAB" ? sink.typeTab() : sink.typeText(value); }},
        {"SelectionTypeParagraph", [&] { sink.paragraph(ParagraphFrom::Count); }},
        {"SelectionInlineShapesAddPicture", [&] { sink.picture(value); }},
        {"SelectionMoveDown", [&] { sink.moveDown(whole()); }},
        {"SelectionMoveright", [&] { sink.moveRight(); }},
        {"SelectionParagraphFormatTabStopsClearAll", [&] { sink.clearTabStops(TabClear::Selection); }},
        {"OLEWordSelectionParagraphFormatTabStopsClearAll", [&] { sink.clearTabStops(TabClear::ParagraphMarks); }},
        {"SelectionParagraphFormatTabStopsAdd", [&] { sink.addTabStop(Val(value)); }},
        {"SelectionCollapseDirection", [&] { sink.collapseToEnd(); }},
        {"SelectionParagraphFormatRightIndent", [&] { sink.rightIndent(whole()); }},
        {"SelectionParagraphFormatLeftIndent", [&] { sink.leftIndent(whole()); }},
        {"Indent", [&] { sink.indent(); }},
        {"RemoveIndent", [&] { sink.removeIndent(); }},
        {"ActiveDocumentPageSetupLeftMargin", [&] { sink.leftMargin(whole()); }},
        {"ActiveDocumentPageSetupRightMargin", [&] { sink.rightMargin(whole()); }},
    };
    // The whole word has to match, so "Indent" is not confused with "RemoveIndent". The result
    // says that the word was known, not that its value made sense or that the operation succeeded.
    for (const auto& [name, action] : actions)
        if (name == word) {
            action();
            return true;
        }
    return false;
}

}  // namespace torvaline
