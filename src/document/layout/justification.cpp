// Full justification after the layout: every line closed because the next word did not fit
// carries a request; its counted runs are spread so that the last ends at the right edge,
// the printer x with printer widths and the view x with view widths.
#include <algorithm>
#include <cmath>

#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/font_helpers.h"
#include "document/layout/answer_marks.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "foundation/config/system_options.h"
#include "foundation/text/text.h"
#include "platform/printing/canvas.h"

namespace torvaline {

namespace {

// A line's font change: "NEWFONTSIZE=" size [, "Font_Name"].
void applyFontChange(SystemOptions& options, const std::string& line) {
    const int p = InStr(line, "NEWFONTSIZE=");
    if (p == 0) return;
    const int c = InStr(line, ",", p);
    if (c > 0) {
        const int q = InStr(line, "\"", c + 2);
        if (q > 0) options.DocumentFontName = Replace(Mid(line, c + 2, q - c - 2), "_", " ");
        options.FontSize = Val(Mid(line, p + 12, c - p - 12));
    } else {
        options.FontSize = Val(Mid(line, p + 12));
    }
}

}  // namespace

void DocumentLayout::JustifyPageLine() {
    SystemOptions& options = engine_.systemOptions();
    const double savedSize = options.FontSize;
    const std::string savedName = options.DocumentFontName;
    FontOverride = true;
    const bool justify = options.FullJustification || JustifyFull;
    const bool screen = ScreenCase();
    Canvas& printer = engine_.surfaces().OutputDevice();
    Canvas* view = screen ? engine_.surfaces().Part(0) : nullptr;
    const int last = std::min(LastPageLine(), buffer_.Size());
    // A counted run: where it stood, and its widths.
    struct Measured {
        std::int32_t printerX = 0, viewX = 0;
        int printerWidth = 0, viewWidth = 0;
        bool counted = false;
    };
    std::vector<Measured> measured;
    std::string words;
    // The number of the measuring fonts while no font was changed (0: to be found).
    std::uint64_t fonts = 0;
    int n = 1;
    try {
        for (; n <= last; ++n) {
            const std::string& line = buffer_.Line(n);
            if (line.compare(0, JustifiedPrefix.size(), JustifiedPrefix) != 0) continue;
            const auto request = ReadJustificationRequest(line);
            if (!justify || !request || line.size() <= 20) {
                buffer_.DropJustificationRequest(n);
                continue;
            }
            if (line.find("NEWFONTSIZE=", 20) != std::string::npos) {
                applyFontChange(options, line.substr(20));
                const float size = ApplyBigPrintFontSize();
                if (view) {
                    for (int part = 0; part < 2; ++part)
                        if (Canvas* picture = engine_.surfaces().Part(part)) picture->SetFontSize(size * ViewScale);
                }
                engine_.fontHelpers().SetPrinterFontSize(size);
                fonts = 0;
            }
            // The runs as the layout wrote them, with the widths it measured them in.
            const std::vector<RunPlace>& places = buffer_.Runs(n);
            measured.assign(places.size(), Measured{});
            int count = 0;
            double printerEnd = 0, viewEnd = 0;
            for (std::size_t i = 0; i < places.size(); ++i) {
                const RunPlace& run = places[i];
                const std::string_view runWords = RunWords(line, run);
                if (run.viewX < request->left || IsParagraphMarker(runWords)) continue;
                const bool bold = run.bold != 0, italic = run.italic > 9, underline = run.line % 10 != 0;
                // Only a font that changes is set, and then the fonts are found again.
                const auto set = [&](Canvas& device) {
                    if (device.FontBold() != bold) {
                        device.SetFontBold(bold);
                        fonts = 0;
                    }
                    if (device.FontUnderline() != underline) {
                        device.SetFontUnderline(underline);
                        fonts = 0;
                    }
                    if (device.FontItalic() != italic) {
                        device.SetFontItalic(italic);
                        fonts = 0;
                    }
                };
                set(printer);
                if (view) set(*view);
                Measured& m = measured[i];
                m.counted = true;
                m.printerX = run.printerX;
                m.viewX = run.viewX;
                ++count;
                // "_" is measured as a blank and a typed painter token's guard not at all.
                const bool asWritten =
                    std::ranges::none_of(runWords, [](char c) { return c == '_' || c == TokenGuard; });
                if (asWritten && run.measuredFonts != 0 && fonts == 0) fonts = measuringFonts(printer, view);
                if (asWritten && run.measuredFonts != 0 && run.measuredFonts == fonts) {
                    // The widths the layout measured these words in, in these fonts.
                    m.printerWidth = run.printerWidth;
                    m.viewWidth = run.viewWidth;
                } else {
                    // Measured with its blank.
                    words.clear();
                    for (const char c : runWords)
                        if (c != TokenGuard) words += c == '_' ? ' ' : c;
                    words += ' ';
                    // Without a view the printer's width serves both, measured once.
                    const Widths widths = TextWidths(words);
                    m.printerWidth = widths.printer;
                    m.viewWidth = widths.view;
                }
                viewEnd = run.viewX + m.viewWidth;
                printerEnd = run.printerX + m.printerWidth;
            }
            double viewGap = 0, printerGap = 0;
            if (viewEnd != 0 && count >= 2) {
                viewGap = (request->right - viewEnd) / (count - 1);
                printerGap = (request->right - printerEnd) / (count - 1);
            }
            const int right = request->right;
            int k = 0;
            for (std::size_t i = 0; i < measured.size(); ++i) {
                const Measured& m = measured[i];
                if (!m.counted) continue;
                ++k;
                int printerX = 0, viewX = 0;
                if (k < count) {
                    printerX = RoundTwips(m.printerX + (k - 1) * printerGap + 0.5);
                    viewX = RoundTwips(m.viewX + (k - 1) * viewGap + 0.5);
                } else {
                    printerX = right - m.printerWidth;
                    viewX = right - m.viewWidth;
                }
                // The run's two positions, written over in place.
                buffer_.SetRunPositions(n, i, printerX, viewX);
            }
            buffer_.DropJustificationRequest(n);
        }
    } catch (const std::exception&) {
        // A failed pass still leaves no request behind, on the line it failed on either.
        for (; n <= last; ++n) buffer_.DropJustificationRequest(n);
    }
    // The document font is put back on every way out, on the devices too.
    const bool fontChanged = options.FontSize != savedSize || options.DocumentFontName != savedName;
    options.FontSize = savedSize;
    options.DocumentFontName = savedName;
    FontOverride = false;
    if (fontChanged) {
        TrySetFontName(printer, savedName);
        const float size = ApplyBigPrintFontSize();
        engine_.fontHelpers().SetPrinterFontSize(size);
        if (view) {
            for (int part = 0; part < 2; ++part)
                if (Canvas* picture = engine_.surfaces().Part(part)) {
                    TrySetFontName(*picture, savedName);
                    picture->SetFontSize(size * ViewScale);
                }
        }
    }
    printer.SetFontBold(false);
    printer.SetFontItalic(false);
    printer.SetFontUnderline(false);
    if (view) {
        view->SetFontBold(false);
        view->SetFontItalic(false);
        view->SetFontUnderline(false);
    }
}

}  // namespace torvaline
