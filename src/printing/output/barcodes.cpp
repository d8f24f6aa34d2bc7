// DrawBarcode over zint's symbols, the document's bar code from the answers, and the bar-code
// settings window's model.
#include "printing/output/barcodes.h"

#include <zint.h>

#include <cmath>
#include <memory>

#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "printing/printing.h"
#include "store/cells/answer_store.h"
#include "webservice/host/console/service_settings.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

// Editions whose document bar code is Code 39 rather than Code 128.
constexpr CodeList code39Editions = "d2 b1";
// Editions whose bar code data carries ADR3 after a "/".
constexpr CodeList barcodeWithAddressEditions = "a1 b6";

// Editions whose barcode's second part includes the first.
constexpr CodeList joinedBarcodeEditions = "a4 a1";
// Editions that draw the barcode on the output device.
constexpr CodeList drawnBarcodeEditions = "a4";

// zint allocates the symbol along with its vector, so both must go back through zint's own call;
// the deleter sees to that on the early returns as well.
struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// An answer's text: the value after its status prefix.
std::string answerText(Engine& engine, const std::string& name) {
    const std::string value = engine.store().Look(name, "ANY");
    // Positions count from 1, so ">ASmith" gives "Smith" and ">A" gives an empty text. A value
    // without the ">" is returned whole.
    return value.size() >= 2 && value[0] == '>' ? Mid(value, 3) : value;
}

// The result is a number of quarter turns, so "C" becomes 180 degrees in DrawBarcode. Any other
// code, an empty one included, means upright.
int rotationOf(const std::string& code) {
    if (code == "B") return 1;
    if (code == "C") return 2;
    if (code == "D") return 3;
    return 0;
}

}  // namespace

// An unknown kind falls back to Code 128 instead of failing.
int BarcodeSymbology(int kind) {
    struct Kind {
        int kind, symbology;
    };
    static constexpr Kind kinds[] = {{5, BARCODE_CODE128}, {19, BARCODE_CODE39}};
    for (const Kind& k : kinds)
        if (k.kind == kind) return k.symbology;
    return BARCODE_CODE128;
}

// height goes in as the wanted text height and comes out as the height in target pixels, so a
// caller that reuses its variable must set it again. Returns before the sizes are worked out leave
// it unchanged.
void DrawBarcode(Engine& engine, int x, int y, int rotation, int& height, int width, int barWidth,
                 const std::string& text, int /*unused*/, int red, const std::string& fontName, int flag1, int flag2) {
    const Session& s = engine.session();
    Messages& messages = engine.messages();
    Printing& printing = engine.printing();
    const bool printingNow = printing.PrintingActive() == 1;
    Canvas& device = engine.surfaces().OutputDevice();
    Canvas* target = printingNow ? &device : engine.surfaces().Part(engine.documentView().ColumnParity);
    if (!target) return;
    // The printing factors below suit a device of 4.8 twips per pixel, that is 300 pixels an inch.
    // One with 2.4 twips per pixel gets scale 2, so the symbol keeps its size on paper.
    const double scale = printingNow ? 4.8 / device.TwipsPerPixelX() : 1;
    std::string first = text, second = text;
    // The first colon divides the text: "12:34" encodes "12" and prints "34", or "1234" in the
    // joined editions. Without a colon the whole text serves as both.
    if (const int colon = InStr(text, ":"); colon > 0) {
        first = Left(text, colon - 1);
        second = Mid(text, colon + 1);
        if (CodeIsOneOf(s.CompanyCode, joinedBarcodeEditions)) second = first + second;
    }
    // An empty text (an unanswered field) has no bar code.
    if (Trim(first).empty()) return;
    double bar = 0, bars = 0, textHeight = height;
    if (printingNow) {
        // barWidth counts in whole thousands: 1300 gives 1 x 3.02, while 700 would give 0 and so
        // takes the minimum of 3. A width of 700 makes bars of 3.13 x 700 / 15, about 146.
        bar = 3.02 * std::floor(barWidth / 1000.0);
        if (bar == 0) bar = 3;
        bars = 3.13 * width / 15;
        textHeight = height * 3.0;
    } else {
        bar = std::floor(barWidth / 1000.0);
        if (bar == 0) bar = 1;
        bars = width / 15.0;
    }
    // The narrow bar is rounded to whole pixels before the symbol is scaled from it, so that 3.02
    // becomes 3 and modules do not differ in width through rounding.
    bar = std::nearbyint(bar * scale);
    bars = std::nearbyint(bars * scale);
    textHeight = std::nearbyint(textHeight * scale);
    height = static_cast<int>(textHeight);
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        messages.ShowMessage("Error", "Out of memory creating bar code", 0);
        return;
    }
    symbol->symbology = BarcodeSymbology(CodeIsOneOf(s.CompanyCode, code39Editions) ? 19 : 5);
    // zint's own caption is switched off because the second text is drawn further down. With no
    // whitespace or border added, the symbol starts exactly at the given position.
    symbol->show_hrt = 0;
    symbol->whitespace_width = 0;
    symbol->border_width = 0;
    // zint takes the height in modules, not pixels: bars 146 high with a narrow bar of 3 give
    // about 48.7. The other branch avoids a division by zero.
    symbol->height = static_cast<float>(bars > 0 && bar > 0 ? bars / bar : 1);
    // Any whole number of turns, negative ones too, is brought to 0, 90, 180 or 270, the angles
    // zint accepts: -1 becomes 270 and 5 becomes 90.
    const int angle = (((rotation % 4) + 4) % 4) * 90;
    int result = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(first.data()),
                                 static_cast<int>(first.size()));
    // Results below ZINT_ERROR are warnings and still leave a usable symbol, so they do not stop
    // the drawing.
    if (result < ZINT_ERROR) result = ZBarcode_Buffer_Vector(symbol.get(), angle);
    if (result >= ZINT_ERROR || !symbol->vector || symbol->width <= 0) {
        messages.ShowMessage("Error", "Error " + std::to_string(result) + " has occured", 0);
        return;
    }
    const zint_vector& vector = *symbol->vector;
    // The modules run across the vector when upright and down it after a quarter turn, so the
    // matching side is divided by the module count. If 68 modules span 136 units, a module is 2
    // units, and a 3-pixel bar gives a factor of 1.5.
    const double units = (angle % 180 == 0 ? vector.width : vector.height) / symbol->width;
    const double k = units > 0 ? bar / units : 1;
    PrintOutput& output = printing.output();
    const Canvas::ScaleSettings saved = target->SaveScale();
    const Colour colour = Rgb(red, 0, 0);
    double left = x, top = y;
    // On paper the position is stretched and shifted before scaling: x = 77 gives 3.02 x 77 - 50 =
    // 182.54 at scale 1.
    if (printingNow) {
        output.PrintTextOut(2, "", true);  // the page has begun
        left = scale * (3.02 * x - 50);
        top = scale * (3.13 * y - 100);
    }
    target->SetScaleMode(ScaleMode::Pixels);
    const int fill = target->FillStyle();
    target->SetFillStyle(FillStyleSolid);
    target->SetFillColor(colour);
    // These follow the farthest edges actually drawn, because the caption is centred on them and
    // placed below them.
    double right = left, bottom = top;
    for (const zint_vector_rect* r = vector.rectangles; r; r = r->next) {
        const double x1 = left + r->x * k, y1 = top + r->y * k;
        const double x2 = x1 + r->width * k, y2 = y1 + r->height * k;
        // Printed bars go through the print output, while on screen they are drawn straight onto
        // the page picture.
        if (printingNow)
            output.PrintLineOut(2, x1, y1, x2, y2, colour, "bf");
        else
            target->Line(x1, y1, x2, y2, colour, LineShape::FilledBox);
        right = std::max(right, x2);
        bottom = std::max(bottom, y2);
    }
    target->SetFillStyle(fill);
    // The second text under the bars, in the font asked for, its height in pixels.
    if (!second.empty() && textHeight > 0) {
        const std::string keptName = target->FontName();
        const double keptSize = target->FontSize();
        const bool keptBold = target->FontBold(), keptItalic = target->FontItalic();
        if (!target->SetFontName(fontName)) (void)target->SetFontName("Arial");
        // Pixels become points by way of twips, 20 to a point: 54 pixels at 4.8 twips make 12.96
        // points. Anything smaller than 1 point is raised to 1.
        target->SetFontSize(std::max(1.0, textHeight * target->TwipsPerPixelY() / 20));
        target->SetFontBold(flag1 != 0);
        target->SetFontItalic(flag2 != 0);
        target->SetForeColor(colour);
        // Half the spare width goes to each side: an 80-pixel text under bars 200 wide starts 60
        // in. A text wider than the bars begins to their left.
        target->SetCurrentX(left + ((right - left) - target->TextWidth(second)) / 2);
        target->SetCurrentY(bottom);
        if (printingNow)
            output.PrintTextOut(2, second, true);
        else
            target->Print(second, true);
        target->SetForeColor(ColourBlack);
        (void)target->SetFontName(keptName);
        target->SetFontSize(keptSize);
        target->SetFontBold(keptBold);
        target->SetFontItalic(keptItalic);
    }
    target->RestoreScale(saved);
}

// Unlike DrawBarcode this shows no message; the false result is the only sign of failure. Every
// test comes before the first bar is drawn, so a failure leaves no partial symbol.
bool DrawCode128(Engine& engine, double x, double bottom, double barHeight, double module, const std::string& text) {
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol || text.empty()) return false;
    symbol->symbology = BARCODE_CODE128;
    symbol->show_hrt = 0;
    symbol->whitespace_width = 0;
    symbol->border_width = 0;
    int result = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(text.data()),
                                 static_cast<int>(text.size()));
    if (result < ZINT_ERROR) result = ZBarcode_Buffer_Vector(symbol.get(), 0);
    if (result >= ZINT_ERROR || !symbol->vector || symbol->width <= 0 || symbol->vector->height <= 0) return false;
    const zint_vector& vector = *symbol->vector;
    // zint's vector is in its own units: so many to a module across, the symbol's height down.
    const double across = module * symbol->width / vector.width;
    // The symbol's height is left to zint, since whatever it chooses is stretched here to
    // barHeight. The height test above keeps this division from meeting zero.
    const double down = barHeight / vector.height;
    const double top = bottom - barHeight;
    PrintOutput& output = engine.printing().output();
    for (const zint_vector_rect* r = vector.rectangles; r; r = r->next)
        output.PrintLineOut(2, x + r->x * across, top + r->y * down, x + (r->x + r->width) * across,
                            top + (r->y + r->height) * down, ColourBlack, "bf");
    return true;
}

// Both sources are brought to the same five values first, so the checks and the drawing below
// serve either mode.
void PrintDocumentBarcode(Engine& engine) {
    const Session& s = engine.session();
    std::string print, variable, xText, yText;
    int rotation = 0;
    if (s.BrowserMode != 0) {
        const auto& settings = engine.service().Settings.values;
        // The service's yes or no is turned into the answer's "A", the one value the test below
        // accepts.
        print = settings.barCode ? "A" : "";
        variable = settings.barCodeStore;
        xText = settings.barCodeX;
        yText = settings.barCodeY;
        rotation = rotationOf(settings.barCodeRotation);
    } else {
        print = answerText(engine, "ANSYBCR");
        variable = answerText(engine, "ANSYBCC");
        xText = answerText(engine, "ANSYBCX");
        yText = answerText(engine, "ANSYBCY");
        rotation = rotationOf(answerText(engine, "ANSYBCO"));
    }
    // A quarter is taken off before scaling: an entry of "1" gives x = 0.75 x 103, rounded to 77,
    // and y = 75.
    const int x = static_cast<int>(std::nearbyint((Val(xText) - 0.25) * 103));
    const int y = static_cast<int>(std::nearbyint((Val(yText) - 0.25) * 100));
    // The setting holds the name of another answer, whose text becomes the data; a blank name
    // gives empty data without a lookup.
    std::string data = Trim(variable).empty() ? std::string{} : answerText(engine, variable);
    // Data containing "?." is refused just as blank data is. The test comes before ADR3 is added,
    // so an address alone cannot produce a bar code.
    if (print != "A" || Trim(data).empty() || data.find("?.") != std::string::npos) return;
    if (CodeIsOneOf(s.CompanyCode, barcodeWithAddressEditions)) data += "/" + answerText(engine, "ADR3");
    // These editions get a line of text in place of bars. The position and rotation worked out
    // above do not apply to it, and the device's font name and size are put back afterwards.
    if (CodeIsOneOf(s.CompanyCode, drawnBarcodeEditions)) {
        Canvas& device = engine.surfaces().OutputDevice();
        const std::string name = device.FontName();
        const double size = device.FontSize();
        (void)device.SetFontName("Arial");
        device.SetFontSize(11);
        device.SetCurrentX(8700);
        device.SetCurrentY(2000);
        engine.printing().output().PrintTextOut(2, "Will Number: " + data, false);
        (void)device.SetFontName(name);
        device.SetFontSize(size);
        return;
    }
    // DrawBarcode writes to this argument, so it needs a variable. When printing, 18 becomes 54
    // before the device scale is applied.
    int height = 18;
    DrawBarcode(engine, x, y, rotation, height, 700, 1300, data, 0, 0, "Arial", 0, 0);
}

// The boxes hold copies, so what is typed stays in the model until Ok.
void BarcodeWindowModel::Load() {
    bcfont = settings_.LabelBarcodeFont;
    bcheight = settings_.LabelBarcodeHeight;
    bcx = settings_.LabelBarcodeX;
    bcy = settings_.LabelBarcodeY;
}

// The texts are stored as typed, without a check. The settings are held by reference, so the
// label-print command sharing them sees the new values at once.
void BarcodeWindowModel::Ok() {
    settings_.LabelBarcodeFont = bcfont;
    settings_.LabelBarcodeHeight = bcheight;
    settings_.LabelBarcodeX = bcx;
    settings_.LabelBarcodeY = bcy;
    closed = true;
}

}  // namespace torvaline
