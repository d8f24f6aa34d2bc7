// Full justification after the layout: every line closed because the next word did not fit
// carries a request; its counted runs are spread so that the last ends at the right edge,
// the printer x with printer widths and the view x with view widths.
#include <algorithm>
#include <cmath>

#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/font_helpers.h"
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
    int n = 1;
    try {
        for (; n <= last; ++n) {
            const std::string& stored = buffer_.Line(n);
            if (stored.compare(0, JustifiedPrefix.size(), JustifiedPrefix) != 0) continue;
            const auto request = ReadJustificationRequest(stored);
            std::string line = stored.size() >= 20 ? stored.substr(20) : std::string{};
            if (!justify || !request || line.empty()) {
                buffer_.SetLine(n, std::move(line));
                continue;
            }
            if (InStr(line, "NEWFONTSIZE=") > 0) {
                applyFontChange(options, line);
                const float size = ApplyBigPrintFontSize();
                if (view) {
                    for (int part = 0; part < 2; ++part)
                        if (Canvas* picture = engine_.surfaces().Part(part)) picture->SetFontSize(size * ViewScale);
                }
                engine_.fontHelpers().SetPrinterFontSize(size);
            }
            std::vector<PageRun> runs = DecodePageRuns(line);
            struct Measured {
                int printerWidth = 0, viewWidth = 0;
                bool counted = false;
            };
            std::vector<Measured> measured(runs.size());
            int count = 0;
            double printerEnd = 0, viewEnd = 0;
            std::string words;
            for (std::size_t i = 0; i < runs.size(); ++i) {
                const PageRun& run = runs[i];
                if (run.viewX < request->left || IsParagraphMarker(run.words)) continue;
                // Measured with its blank, "_" as a blank, without the guard inside a typed
                // painter token.
                words.clear();
                for (const char c : run.words)
                    if (c != '\x7f') words += c == '_' ? ' ' : c;
                words += ' ';
                const bool bold = run.bold != 0, italic = run.italic > 9, underline = run.line % 10 != 0;
                if (printer.FontBold() != bold) printer.SetFontBold(bold);
                if (printer.FontUnderline() != underline) printer.SetFontUnderline(underline);
                if (printer.FontItalic() != italic) printer.SetFontItalic(italic);
                if (view) {
                    if (view->FontBold() != bold) view->SetFontBold(bold);
                    if (view->FontUnderline() != underline) view->SetFontUnderline(underline);
                    if (view->FontItalic() != italic) view->SetFontItalic(italic);
                }
                Measured& m = measured[i];
                m.counted = true;
                ++count;
                // Without a view the printer's width serves both, measured once.
                const Widths widths = TextWidths(words);
                m.printerWidth = widths.printer;
                m.viewWidth = widths.view;
                viewEnd = run.viewX + m.viewWidth;
                printerEnd = run.printerX + m.printerWidth;
            }
            double viewGap = 0, printerGap = 0;
            if (viewEnd != 0 && count >= 2) {
                viewGap = (request->right - viewEnd) / (count - 1);
                printerGap = (request->right - printerEnd) / (count - 1);
            }
            int k = 0;
            for (std::size_t i = 0; i < runs.size(); ++i) {
                if (!measured[i].counted) continue;
                ++k;
                int printerX = 0, viewX = 0;
                if (k < count) {
                    printerX = RoundTwips(runs[i].printerX + (k - 1) * printerGap + 0.5);
                    viewX = RoundTwips(runs[i].viewX + (k - 1) * viewGap + 0.5);
                } else {
                    printerX = request->right - measured[i].printerWidth;
                    viewX = request->right - measured[i].viewWidth;
                }
                // The run's two positions, written over in place as EncodeNumber2 writes them.
                std::size_t at = runs[i].start + 3;
                for (int x : {printerX, viewX}) {
                    if (x < 0 || x > 0xFFFF) x = 0;
                    line[at++] = static_cast<char>(x >> 8);
                    line[at++] = static_cast<char>(x & 0xFF);
                }
            }
            buffer_.SetLine(n, std::move(line));
        }
    } catch (const std::exception&) {
        // A failed pass still leaves no request behind, on the line it failed on either.
        for (; n <= last; ++n) {
            const std::string& stored = buffer_.Line(n);
            if (stored.compare(0, JustifiedPrefix.size(), JustifiedPrefix) == 0) buffer_.SetLine(n, stored.substr(20));
        }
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
