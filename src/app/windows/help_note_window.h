// The help-note window `Level1Help`: a question's help note in its small mark-up, rendered
// into a title line and a scrolling body, copied as plain text, printed, and pointing to
// a help sheet in NewDataPath. Mark-up: "<<" ... ">>" frame the note, "ADOBE" before ">>"
// names a help sheet ("display name, ..., file name"), "&&" breaks lines (the first ends
// the title), "HREF" words are viewed topics, "BLD" "ITL" "UDL" style a word, "TAB" moves
// across, "~" + three digits colours a word, "_" is a blank and "BULLET" a bullet.
#pragma once

#include <memory>
#include <string>

#include "foundation/system/main_commands.h"
#include "platform/printing/canvas.h"
#include "platform/ui.h"

namespace torvaline {

class Canvas;
class Engine;
class RecordingCanvas;

// The note as the window shows it: the frame and a trailing "><" dropped, CR LF turned into
// "&& ", and the help sheet's reference taken from the last "ADOBE".
struct PreparedHelpNote {
    std::string note;
    std::string reference;  // "" without a help sheet
};
PreparedHelpNote PrepareHelpNote(std::string text);

// The note as plain text for the clipboard: line breaks, tabs for "TAB(...)" groups, no
// colour or style codes, and the text after the first "HREF" word.
std::string HelpNoteCopyText(const std::string& note);

class HelpNoteWindow final : public ModalWindow {
public:
    // Takes the note of the clicked strip and item from the help-note table.
    explicit HelpNoteWindow(Engine& engine);
    HelpNoteWindow(Engine& engine, const std::string& helpText);
    ~HelpNoteWindow() override;

    std::string caption = "Help";
    PreparedHelpNote prepared;
    std::string sheetLabel;  // `Label1`
    bool helpSheetsShown = true;
    bool copyShown = true, printShown = true;
    std::string owner;  // "Document", "Questionnaire" or "Main"
    Colour bodyBack = ColourWhite, titleBack = ColourWhite;
    WindowPlace window, viewport;
    int bodyWidth = 0, bodyHeight = 0;
    int lineHeight = 0;
    bool scrollEnabled = true;
    int scrollMax = 32767, smallChange = 0, largeChange = 0, scrollValue = 0;
    RecordingCanvas& title() { return *title_; }
    RecordingCanvas& body() { return *body_; }
    bool closed = false;

    void openHelpSheet();  // Help Sheets
    void copy();           // Copy Help
    void print();          // Print Help
    void scrollTo(int value);
    void close();
    void closeBox() override { close(); }

private:
    void load(const std::string& helpText);
    void layOut();
    void render();
    [[nodiscard]] bool tabbedEdition(bool printing) const;
    Engine& engine_;
    std::unique_ptr<RecordingCanvas> title_, body_;
};

// Shows the note of the clicked strip and item (the pick lists' HelpStrip and HelpBox).
void ShowHelpNote(Engine& engine);

}  // namespace torvaline
