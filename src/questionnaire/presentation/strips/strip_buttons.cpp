// Positions are twips on the strip; the pictures' cells are copied at whole pixels of 15
// twips, as the strips are laid out on that grid.
#include "questionnaire/presentation/strips/strip_buttons.h"

#include <array>
#include <cmath>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_pictures.h"

namespace torvaline {

namespace {

// Buttons exist twice: as an entry in the page's StripButtonTable and as a picture cell copied to
// the strip's canvas. AddStripButton writes the entry first and then draws, because both button
// drawings take the left edge from the table; DrawAnswerButton later redraws at the place kept
// there. The Yes/No boxes and the copied drawing area have no entry and are painted straight on
// the given strip. Box codes and strips outside the page are dropped without a message. While
// BrowserMode is 1 the buttons are entered but not drawn.
constexpr int CaptionedButtonCell = 28;
constexpr int PressedCaptionedState = 29;
constexpr double CaptionFontSize = 5;
// Editions whose second questionnaire language labels the boxes Ja, Nee, NVT.
constexpr CodeList DutchBoxEditions = "d2 b1 a1 b6 a4";

enum YesNoColumn { ColumnYes = 0, ColumnNo = 1, ColumnNa = 2 };

bool onPage(int boxCode) { return boxCode >= 0 && boxCode < BoxCodeCount; }
// The tens of a box code name the strip and the units the place on it, so code 23 is on strip 2.
// The code must have passed onPage first.
Canvas& stripOf(Engine& engine, int boxCode) { return engine.page().Quest(boxCode / 10).canvas(); }

// Copies cell `cell` of the button picture to the pixel (column, row) of the strip.
void copyButtonCell(Engine& engine, int boxCode, double column, double row, int cell) {
    // The picture has two cells per row: even cells are the normal look on the left, odd cells the
    // pressed look on the right. Cell 29 is therefore column 1, row 14. The target is in twips,
    // the source in picture pixels.
    const StripPictures& pictures = engine.presentation().Pictures();
    const CanvasRect target{column * TwipsPerPicturePixel, row * TwipsPerPicturePixel,
                            ButtonCellWidth * TwipsPerPicturePixel, ButtonCellHeight * TwipsPerPicturePixel};
    const CanvasRect source{static_cast<double>((cell % 2) * ButtonCellWidth),
                            static_cast<double>((cell / 2) * ButtonCellHeight), ButtonCellWidth, ButtonCellHeight};
    stripOf(engine, boxCode).PaintPicture(pictures.PowerButs(), target, source);
}

// The pixel column of a button at x twips: one pixel in from its place.
double buttonColumn(double x) { return static_cast<double>(CLng(x / TwipsPerPicturePixel + 1).value_or(0)); }
// Rows round down and get no extra pixel, unlike columns: y 130 gives row 8, while x 300 gives
// column 21.
double buttonRow(double y) { return std::floor(y / TwipsPerPicturePixel); }

void printCaption(Canvas& canvas, const std::string& caption, double x, double y) {
    // The caption's first character is dropped: list items hand over the part from their slash on,
    // so "/Pick" shows as "Pick". The text is centred on x in the font size set at the time, so a
    // size must be chosen before the call.
    const std::string shown = Mid(caption, 2);
    const Colour colour = canvas.ForeColor();
    canvas.SetForeColor(ColourBlack);
    canvas.SetCurrentX(x - canvas.TextWidth(shown) / 2);
    canvas.SetCurrentY(y);
    canvas.Print(shown, true);
    canvas.SetForeColor(colour);
}

void copyYesNoCell(Engine& engine, int strip, double x, double top, int column, int row) {
    QuestionPresentation& p = engine.presentation();
    const Session& session = engine.session();
    // The second language alone is not enough; the edition must be listed too, otherwise the
    // Yes/No/N-A picture is used.
    const bool dutch = session.CurrentLanguage == 2 && CodeIsOneOf(session.CompanyCode, DutchBoxEditions);
    const PixelPicture& picture = dutch ? p.Pictures().JaNeeNVT() : p.Pictures().YesNoNa();
    // The box lands one pixel right of and two below its rounded-down place: x 300 and top 130
    // become 315 and 150 twips.
    const CanvasRect target{(1 + std::floor(x / TwipsPerPicturePixel)) * TwipsPerPicturePixel,
                            (std::floor(top / TwipsPerPicturePixel) + 2) * TwipsPerPicturePixel,
                            YesNoCellWidth * TwipsPerPicturePixel, YesNoCellHeight * TwipsPerPicturePixel};
    const CanvasRect source{static_cast<double>(column * YesNoCellWidth), static_cast<double>(row * YesNoCellHeight),
                            YesNoCellWidth, YesNoCellHeight};
    engine.page().Quest(strip).canvas().PaintPicture(picture, target, source);
}

}  // namespace

void AddStripButton(Engine& engine, int boxCode, double x, double y, int imageCell, const std::string& buttonNumber,
                    int question, const std::string& caption) {
    if (!onPage(boxCode)) return;
    StripButton& button = engine.page().StripButtonTable[static_cast<std::size_t>(boxCode)];
    // Entries count as present when this is not 0, which is what DrawAnswerButton and the placing
    // of the next button test.
    button.Present = -1;
    button.Left = x;
    button.Top = y;
    button.Width = ButtonCellWidth * TwipsPerPicturePixel;
    button.Height = ButtonCellHeight * TwipsPerPicturePixel;
    button.ImageCell = imageCell;
    button.ButtonNumber = buttonNumber;
    button.Question = question;
    button.Caption = caption;
    // The drawing comes last because it reads Left from the entry just filled. The entry keeps the
    // exact twips; rounding to pixels happens only in the drawing.
    DrawStripButton(engine, boxCode, y, imageCell, caption);
}

void DrawStripButton(Engine& engine, int boxCode, double y, int imageCell, const std::string& caption) {
    if (!onPage(boxCode) || engine.session().BrowserMode == 1) return;
    int cell = caption.empty() ? imageCell : CaptionedButtonCell;
    // Turns either cell of a row into its pressed one: 22 and 23 both give 23, and a captioned
    // button's 28 gives 29.
    if (boxCode == engine.page().PressedButton) cell = cell / 2 * 2 + 1;
    // The drawing accepts cells 0 to 39, twenty rows of two. A button with a higher cell keeps its
    // table entry but has no picture.
    if (cell < 0 || cell >= 40) return;
    const double x = engine.page().StripButtonTable[static_cast<std::size_t>(boxCode)].Left;
    copyButtonCell(engine, boxCode, buttonColumn(x), buttonRow(y), cell);
    if (caption.empty()) return;
    Canvas& canvas = stripOf(engine, boxCode);
    const double size = canvas.FontSize();
    canvas.SetFontSize(CaptionFontSize);
    printCaption(canvas, caption, x + 311 + 21, y + 41);
    canvas.SetFontSize(size);
}

void DrawAnswerButton(Engine& engine, int boxCode, int state, const std::string& caption) {
    if (!onPage(boxCode) || engine.session().BrowserMode == 1) return;
    // Same rounding to the odd cell as in the first drawing. A caption then overrides whatever
    // state was worked out here.
    if (boxCode == engine.page().PressedButton) state = 1 + 2 * (state / 2);
    if (!caption.empty()) state = PressedCaptionedState;
    if (state < 0 || state >= 40) return;
    const StripButton& button = engine.page().StripButtonTable[static_cast<std::size_t>(boxCode)];
    // A button no longer there (its strip built again without it) or spent by its click
    // (its place set to 0 until the strip is built again) is not drawn: it would stand
    // over the strip's question text.
    if (button.Present == 0 || button.Left <= 0) return;
    copyButtonCell(engine, boxCode, buttonColumn(button.Left), buttonRow(button.Top), state);
    // The pressed caption sits 15 twips right of and below the first drawing's.
    if (!caption.empty()) printCaption(stripOf(engine, boxCode), caption, button.Left + 326 + 21, button.Top + 56);
}

void DrawYesNoButtons(Engine& engine, int strip, double left, double top, double width, const std::string& kind,
                      const std::string& answer, bool active, int focus) {
    if (strip < 0 || strip >= StripCount) return;
    const std::string shape = Trim(kind);
    // The comparison is exact, so an answer such as "yes" counts as not Yes.
    const bool yes = answer == "Yes";
    const int activeRows = active ? 2 : 0;
    if (shape == "NA") {
        // Rows build up by sums: 1 for a crossed box, 2 for an active strip, 2 more for the focus
        // frame. A crossed, active, focused box is row 5; the frame is not drawn on an inactive
        // strip.
        const int row = (yes ? 1 : 0) + activeRows + (active && focus == 1 ? 2 : 0);
        copyYesNoCell(engine, strip, left + width / 2 - 285, top, ColumnNa, row);
        return;
    }
    if (shape != "YN" && shape != "YNA") return;
    // An empty "YN" answer shows No crossed: the grid stores No as the empty text.
    const int firstRow = (yes ? 1 : 0) + activeRows + (active && focus == 1 ? 2 : 0);
    // The second box is crossed exactly when the first is not, so the two rows differ in their
    // lowest part even for an empty answer.
    const int secondRow = (yes ? 0 : 1) + activeRows + (active && focus == 2 ? 2 : 0);
    // The boxes sit near the quarter points of the cell: left 300 and width 1200 place them at 315
    // and 855 twips before rounding.
    copyYesNoCell(engine, strip, left + width / 4 - 285, top, ColumnYes, firstRow);
    copyYesNoCell(engine, strip, left + 3 * width / 4 - 345, top, shape == "YN" ? ColumnNo : ColumnNa, secondRow);
}

void CopyDrawingToStrip(Engine& engine, int strip, double x, double y) {
    if (strip < 0 || strip >= StripCount) return;
    Canvas& drawing = engine.presentation().Pictures().Dummydraw();
    // Part pixels at the right and bottom edges of the drawing are cut off, so source and target
    // have the same whole pixel size and nothing is stretched.
    const double width = std::floor(drawing.Width() / TwipsPerPicturePixel);
    const double height = std::floor(drawing.Height() / TwipsPerPicturePixel);
    const CanvasRect target{std::floor(x / TwipsPerPicturePixel) * TwipsPerPicturePixel,
                            std::floor(y / TwipsPerPicturePixel) * TwipsPerPicturePixel, width * TwipsPerPicturePixel,
                            height * TwipsPerPicturePixel};
    engine.page().Quest(strip).canvas().PaintPicture(drawing, target, {0, 0, width, height});
}

}  // namespace torvaline
