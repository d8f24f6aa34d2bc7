// Drawn forms: files of drawing items, one a line, in keyed sections. A read pass turns a
// section's lines into the item table; the draw pass draws the table on the print output
// (while printing), on a page picture of the document view or the drawing area `darea`, or
// only measures it (GETFORM's measure mode). Positions are centimetres from the paper's
// edge, 570 twips a centimetre; while printing 0.5 cm is taken off every left and top.
//
// The items: text frames with "$" fields filled from the answers, rectangles, circles,
// lines, arrows, the slanted bar, the answer tick, pictures and bar codes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printing/canvas.h"

namespace torvaline {

class Engine;

struct FormItem {
    std::string type;
    double left = 0, top = 0;
    float width = 0, height = 0;
    std::string fontName;
    float fontSize = 0;
    std::string justification, format;
    float radius = 0, reserved = 0;
    std::string drawColour, fillColour, imageName, text;
};

// A clickable answer field of a page part: its box in twips and its 10-character cell.
struct FormHotSpot {
    std::int16_t left = 0, top = 0, right = 0, bottom = 0;
    std::string cell;
};

// An answer read at the interview's last question, so every answer counts.
std::string LastQuestionAnswer(Engine& engine, const std::string& name, const std::string& option);

// Red + 256 x green + 65536 x blue of a colour text: characters 3-4, 5-6 and 7-8 are
// hexadecimal pairs, each read up to its first other character.
Colour ParseFormColour(std::string_view text);
// The piece after the first piece of the comma list equal to the value; the value when
// none is; "" when the equal piece is the last.
std::string MapFieldValue(const std::string& value, const std::string& list);

class DrawnForms {
public:
    explicit DrawnForms(Engine& engine);

    // Reads the form file from `NewDataPath`, cuts the keyed section and runs the passes
    // 0, 1 and 4. An empty name draws the item table of the last read again.
    void DrawFormFile(std::string name, const std::string& key);
    // Pass 1 draws the item table; every other pass reads the section into it. keepPosition
    // 0 puts the screen target's left at 0.
    void draw_form(int pass, int keepPosition = 0);

    double FormItemLeft(int index) const;
    double FormItemTop(int index) const;

    // The text with its "$" fields replaced by answers; "" on an internal failure.
    std::string SubstituteFormFields(std::string text);
    // The width in twips of a text in the screen target's font, from the character-width
    // table at the table font size.
    double MeasureTextWidth(std::string_view text);
    // Draws the text wrapped into the frame (x, y, width, height twips).
    void DrawTextFrame(double x, double y, double width, double height, const std::string& fontName, float fontSize,
                       const std::string& justification, const std::string& format, float lineDensity, Colour colour,
                       std::string text);

    // The item table: items 1 to FormItemCount (slot 0 unused), empty until the first item
    // is read. More than the capacity is refused with an item error.
    static constexpr int FormItemCapacity = 2000;
    std::vector<FormItem> FormItemTable;
    int FormItemCount = 0;
    struct Cache {
        std::string path;
        std::string content;
    };
    Cache FormFileCache;
    int FormFileReads = 0;  // files read from disk, for the cache's checks
    std::string FormSection;
    std::string FormFileName;
    std::string FormFileNameExt;

    // What the layout and page imaging set and read.
    int FormMeasureMode = 0;  // -1 while GETFORM measures
    std::string GetFormOption;
    double FormTopOffset = 0, FormBottomOffset = 0;
    double FormTop = 99999, FormBottom = 0, FormShapeBottom = 0;
    int FormInstanceOffset = 0;
    int FieldMarkMode = 0;
    int LandscapePage = 0;
    double ViewZoom = 1;
    std::string OverlayFormName;  // the overlay form in use (edition d6's "D6QEFY" has no page number)
    std::array<std::array<FormHotSpot, 100>, 2> FormHotSpots;
    // The section index that "$-IDXL" fields read (entries from 1).
    std::vector<std::string> IndexEntryText, IndexEntryRef;
    // Character widths at 12 points: rows 1 to 255 of Arial, Arial bold, italic and bold
    // italic, then Times New Roman alike. Read from "stabcalc.dat" when first needed.
    std::array<std::array<double, 8>, 256> CharWidthTable{};
    bool CharWidthTableLoaded = false;
    [[nodiscard]] bool LoadCharWidthTable();
    // The screen picture drawn forms draw on: a page picture of the document view, or the
    // drawing area `darea`.
    Canvas& ScreenTarget();
    double TableFontSize = 0;

private:
    friend class FormItemPainter;
    [[nodiscard]] bool readPass();
    void drawPass(int keepPosition);
    void pageNumber(Canvas& target, bool printing);
    void d6Logo(Canvas& target, bool printing);
    // Runs one drawing step under the failure rules: the "Printer Error" question while
    // printing, one retry on screen. False when the pass must end.
    [[nodiscard]] bool attempt(const std::function<void()>& step);
    void itemError(const std::string& prompt);
    std::string substituteOnce(std::string& text, int& at);

    Engine& engine_;
    double offsetX_ = 0, offsetY_ = 0;
    double penFactor_ = 1;
    bool itemErrorShown_ = false;
};

}  // namespace torvaline
