// A value's tick box stands at the snapped position (whole pixels, 30 twips in), its text
// 245 twips to the right; voice bubbles push the text a further 360. The table entry keeps
// the tick box's left, the value's top, right end and bottom, and the colour code.
#include "questionnaire/presentation/answers/answer_values.h"

#include <array>
#include <cmath>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/list_names.h"
#include "foundation/text/text.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/presentation_editions.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_colours.h"
#include "questionnaire/presentation/strips/strip_pictures.h"
#include "webservice/host/engine/engine_message.h"

namespace torvaline {

namespace {

// Editions that draw no fifth box.
constexpr CodeList noFifthBoxEditions = "e4";

// Box codes pack two numbers: the tens give the strip and the last digit the box on it, so 23 is
// box 3 of strip 2.
constexpr int LastDrawnBoxCode = 180;
constexpr double TextIndent = 245;
constexpr double VoiceIndent = 360;
// A colour code other than 0 and this one serves directly as the red part of the text colour, see
// valueColour.
constexpr int LockedColourCode = 128;
constexpr int ActiveColourCode = 192;
constexpr std::array<const char*, 5> SpokenWords{"N/A", "YES", "NO", "Yes", "No"};
// The widened bubble: destination offset, width and source offset of each slice, in twips.
struct BubbleSlice {
    double at, width, from;
};
// The slices cover 0 to 305 twips. The plain middle part at source 195 is painted twice to gain
// width, and the last slice starts at 230, overlapping the one before it by 10.
constexpr std::array<BubbleSlice, 5> WideBubble{
    {{0, 60, 0}, {60, 120, 75}, {180, 45, 195}, {225, 15, 195}, {230, 75, 225}}};
constexpr double BubbleMargin = 25;

// Indexes into an entry's Field array. DrawAnswerValue writes them all except TickState, which
// ShowAnswerValue sets.
enum Field {
    ItemNumber = 0,
    FieldLeft = 1,
    FieldTop = 2,
    FieldRight = 3,
    FieldBottom = 4,
    TickState = 5,
    ColourCode = 6,
    Unused = 7
};

// The comparison is exact and includes case, so a translated word or "yes" gets the numbered
// bubble instead.
bool isSpokenWord(const std::string& text) {
    for (const char* word : SpokenWords)
        if (text == word) return true;
    return false;
}

void drawTickBox(Canvas& canvas, double x, double y, bool ticked) {
    const auto line = [&](double x1, double y1, double x2, double y2, Colour colour) {
        canvas.Line(x + x1, y + y1, x + x2, y + y2, colour);
    };
    // The white fill goes first, because the edges and the cross are drawn over it.
    canvas.Line(x + 30, y + 30, x + 150, y + 150, ColourWhite, LineShape::FilledBox);
    const Colour grey = Rgb(128, 128, 128);
    // Dark lines at the top and left and white ones at the bottom and right make the box look
    // sunken.
    line(15, 0, 180, 0, grey);
    line(0, 15, 0, 180, grey);
    line(15, 15, 180, 15, ColourBlack);
    line(15, 15, 15, 180, ColourBlack);
    line(180, 15, 180, 180, ColourWhite);
    line(15, 180, 180, 180, ColourWhite);
    if (!ticked) return;
    canvas.Line(x + 60, y + 60, x + 120, y + 120, grey, LineShape::FilledBox);
    // Each diagonal is drawn as three lines side by side, which gives a cross thicker than one
    // line.
    line(45, 45, 145, 145, ColourBlack);
    line(60, 45, 145, 135, ColourBlack);
    line(45, 60, 135, 145, ColourBlack);
    line(135, 45, 35, 145, ColourBlack);
    line(125, 45, 35, 135, ColourBlack);
    line(135, 55, 45, 145, ColourBlack);
}

void paintBubbleSlice(Canvas& canvas, const PixelPicture& bubble, double x, double y, double width, double from) {
    // The target is measured in twips and the source in picture pixels, hence the divisions. The
    // full picture height is stretched by the margin.
    const double height = BubbleHeight * TwipsPerPicturePixel;
    canvas.PaintPicture(bubble, {x, y, width, height + BubbleMargin},
                        {from / TwipsPerPicturePixel, 0, width / TwipsPerPicturePixel, BubbleHeight});
}

void writeInFont(Canvas& canvas, double x, double y, const std::string& text, double size, bool centred) {
    // The canvas font is shared with the value drawn next, so name and size are kept here and put
    // back at the end.
    const std::string font = canvas.FontName();
    const double kept = canvas.FontSize();
    (void)canvas.SetFontName("Arial");
    canvas.SetFontSize(size);
    // The width is measured after the small font is set; measured earlier, the text would be
    // centred by the wrong size.
    canvas.SetCurrentX(centred ? x - canvas.TextWidth(text) / 2 : x);
    canvas.SetCurrentY(y);
    canvas.Print(text, true);
    (void)canvas.SetFontName(font);
    canvas.SetFontSize(kept);
}

// The numbered bubble, or the widened one holding a Yes/No word, at the text's place.
void drawVoiceBubble(Engine& engine, Canvas& canvas, double x, double y, const std::string& text, int itemNumber) {
    QuestionPresentation& p = engine.presentation();
    const PixelPicture& bubble = p.Pictures().Bubble();
    const Colour fore = canvas.ForeColor();
    canvas.SetForeColor(ColourBlack);
    if (!isSpokenWord(text)) {
        paintBubbleSlice(canvas, bubble, x, y - 15, BubbleWidth * TwipsPerPicturePixel + BubbleMargin, 0);
        writeInFont(canvas, x + 100, y - 30, std::to_string(itemNumber), 8.25, false);
    } else {
        for (const BubbleSlice& slice : WideBubble)
            paintBubbleSlice(canvas, bubble, x + slice.at, y - 15, slice.width, slice.from);
        // 150 is about the middle of the widened bubble, which is 305 twips wide.
        writeInFont(canvas, x + 150, y, text, 6.5, true);
    }
    canvas.SetForeColor(fore);
    // Remembers which text stands behind each number. A number outside the list still gets its
    // bubble but is not recorded.
    if (itemNumber >= 0 && itemNumber < static_cast<int>(p.VoiceAnswerTexts.size()))
        p.VoiceAnswerTexts[static_cast<std::size_t>(itemNumber)] = text;
}

// Code 192 with a text level of 0 gives the red (192, 0, 0), while code 0 gives a plain grey of
// that level.
Colour valueColour(Engine& engine, int code) {
    const int level = QuestionnaireTextLevel(engine);
    if (code == 0) return Rgb(level, level, level);
    if (code == LockedColourCode) return Rgb(128, 128, 128);
    return Rgb(code, level, level);
}

}  // namespace

void DrawAnswerValue(Engine& engine, int boxCode, double x, double y, const std::string& input, int colourCode,
                     bool selected, bool live, int itemNumber) {
    if (input.empty()) return;
    if (CodeIsOneOf(engine.session().CompanyCode, noFifthBoxEditions) && boxCode % 10 == 5) return;
    // Codes up to 180 are drawn; only the page's fifteen strips exist to draw them on.
    if (boxCode < 0 || boxCode > LastDrawnBoxCode || boxCode >= BoxCodeCount) return;
    PageModel& page = engine.page();
    QuestionPresentation& p = engine.presentation();
    AnswerPosition& entry = page.AnswerPositionTable[static_cast<std::size_t>(boxCode)];
    // An x of -1 is the signal to redraw. Place, colour, item number and text then all come from
    // the table and the caller's values are ignored; an entry without text draws nothing.
    const bool redraw = x == -1;
    std::string text = input;
    if (redraw) {
        if (entry.Text.empty()) return;
        x = entry.Field[FieldLeft];
        y = entry.Field[FieldTop];
        colourCode = static_cast<int>(entry.Field[ColourCode]);
        itemNumber = static_cast<int>(entry.Field[ItemNumber]);
        text = entry.Text;
    } else {
        // Snaps to steps of 15 and moves 30 in: x 100 becomes 90 + 30 = 120. A redraw must skip
        // this, since the stored place is already snapped and would drift by 30 each time.
        x = std::floor(x / 15) * 15 + 30;
        y = std::floor(y / 15) * 15 + 30;
    }
    Canvas& canvas = page.Quest(boxCode / 10).canvas();
    bool stop = false;
    for (int k = 0; k < page.FocusStopCount && !stop; ++k)
        stop = page.FocusStopList[static_cast<std::size_t>(k)] == boxCode;
    // The tick state is read from the table, so it has to be stored before the call, as
    // ShowAnswerValue does.
    if (stop && live) drawTickBox(canvas, x, y, entry.Field[TickState] != 0);

    // Any colour code but 0 counts here, so locked values get a bubble as well as active ones.
    const bool voice = colourCode != 0 && p.VoiceCommandsOn;
    const double indent = voice ? VoiceIndent : 0;
    double textY = y;
    if (voice) {
        drawVoiceBubble(engine, canvas, x + TextIndent, y, text, itemNumber);
        textY = y + 15;
    }
    canvas.SetCurrentX(x + indent + TextIndent);
    canvas.SetCurrentY(textY);
    canvas.SetForeColor(valueColour(engine, colourCode));
    // A "Blank" value (a column row's tick box) is neither written nor framed, but keeps its
    // place in the table, where the page's clicks find it.
    const bool blank = Left(text, 4) == "Blan";
    // With voice on, a Yes/No word has already been written inside its bubble and would otherwise
    // appear twice.
    if (!blank && !(voice && isSpokenWord(text))) {
        std::string shown = text;
        const Session& session = engine.session();
        if (session.CompanyType == "council" || CodeIsOneOf(session.CompanyCode, CouncilWordingEditions))
            ListNames::RestoreEscapedSymbols(shown);
        canvas.Print(shown, true);
    }
    // Measured from the stored text, not from `shown`, in which symbols may have been restored.
    const double width = canvas.TextWidth(text);
    const double height = canvas.TextHeight(text);
    if (!blank) {
        // An unselected value is framed in the page's background colour, which wipes out a frame
        // left by an earlier selection.
        const Colour frame = selected ? Rgb(192, 0, 0) : page.BackColour();
        const int mode = canvas.DrawMode();
        // The frame must replace the pixels under it whatever mode the canvas was in; the former
        // mode is restored after the drawing.
        canvas.SetDrawMode(DrawModeCopyPen);
        // With voice on, the frame goes round the tick box place instead of the text.
        if (voice)
            canvas.Line(x - 15, y - 15, x + 190, y + 190, frame, LineShape::Box);
        else
            canvas.Line(x + indent + 215, y, x + indent + width + 260, y + height, frame, LineShape::Box);
        canvas.SetDrawMode(mode);
    }
    // A redraw changes nothing in the table, and a value that is not live never enters it, so it
    // cannot be redrawn later.
    if (!live || redraw) return;
    entry.Field[ItemNumber] = itemNumber;
    entry.Field[FieldLeft] = x;
    entry.Field[FieldTop] = y;
    // With x 120 and a width of 600 the right end is 970, just past the text, which starts at 365
    // and ends at 965.
    entry.Field[FieldRight] = x + width + 250;
    entry.Field[FieldBottom] = y + height;
    entry.Field[ColourCode] = colourCode;
    entry.Field[Unused] = 0;
    entry.Text = text;
}

void ShowAnswerValue(Engine& engine, int boxCode, int tickState, int itemNumber) {
    // Checked here as well because the table is indexed before DrawAnswerValue makes its own
    // check.
    if (boxCode < 0 || boxCode >= BoxCodeCount) return;
    engine.page().AnswerPositionTable[static_cast<std::size_t>(boxCode)].Field[TickState] = tickState;
    // "Display" only has to be non-empty to pass the first test of DrawAnswerValue. It, the colour
    // 0 and the item number are replaced by the table's values.
    DrawAnswerValue(engine, boxCode, -1, 0, "Display", 0, false, true, itemNumber);
}

void PlaceAnswerValue(Engine& engine, int boxCode, double x, double y, bool live, const std::string& value, bool active,
                      int tickState, const std::string& letter, int itemNumber) {
    // In engine mode the value leaves as a record, with its position cut to whole numbers; nothing
    // is drawn and the position table is not filled.
    if (engine.session().ServiceLaunchMode == EngineHostLaunchMode) {
        engine.engineMessages().BuildEngineMessage("C", {static_cast<int>(x), static_cast<int>(y), tickState},
                                                   {value, letter});
        return;
    }
    // The lock goes before the active state, so QuestionLocked must be settled before the values
    // are placed.
    const int colour = engine.presentation().QuestionLocked != 0 ? LockedColourCode : active ? ActiveColourCode : 0;
    DrawAnswerValue(engine, boxCode, x, y, value, colour, false, live, itemNumber);
}

}  // namespace torvaline
