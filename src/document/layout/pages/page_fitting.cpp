// Forced page breaks and the fitting of the last pages: NEWPAGE empties the rest of the page
// and ends it; with line-spacing adjustment a signing section that had to move to a new
// page makes the layout run again with fewer lines per page, so that the text runs down to
// the signing block.
#include <algorithm>
#include <array>
#include <cmath>

#include "document/layout/pages/furniture_writer.h"
#include "document/layout/pages/page_furniture.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

// The least lines per page a fitting pass goes down to, by edition; 30 for the others.
struct LeastLinesRow {
    CodeList editions;
    int lines;
};
constexpr std::array<LeastLinesRow, 4> leastLinesPerPage = {{
    {"b9 c8 a8 d9 f4 d5", 50},
    {"a1 b3", 33},
    {"a4", 60},
    {"a7 b2", 45},
}};
constexpr int defaultLeastLines = 30;

// Editions whose power of attorney ignores a page break in a page's first four lines.
constexpr CodeList attorneyTopBreakEditions = "a3 b2";
// Editions whose documents have a first part that ends at the first page break and is
// fitted as a document's end is.
constexpr CodeList firstPartEditions = "b2 a7";
// Editions whose page break writes a spacer at its line.
constexpr CodeList breakSpacerEditions = "a5";
// Editions whose emptied stretch carries no spacers (and so no diagonal).
constexpr CodeList noBreakSpacerEditions = "a8 b2 a7 a3 e2 c4 b4";
// Editions (with the first group) whose text after a page break starts at the margin.
constexpr CodeList marginAfterBreakEditions = "a3";
// Editions whose last pages are never fitted.
constexpr CodeList unfittedEditions = "d2 b1";
// Editions whose fitting sizes the signing area again first.
constexpr CodeList resizedSigningEditions = "a7 a1 b6 a4 a2 b2";
// Editions whose fitting spreads the free lines over the pages before the signing page.
constexpr CodeList spreadFreeLinesEditions = "a1";

int minimumLinesPerPage(const FurnitureWriter& w) {
    for (const LeastLinesRow& row : leastLinesPerPage)
        if (CodeIsOneOf(w.s.CompanyCode, row.editions)) return row.lines;
    return defaultLeastLines;
}

void restartWith(DocumentLayout& layout, int lines) {
    layout.SetPageLines(lines);
    layout.LinePitch = 16100 / std::max(1, lines);
    layout.ClearSigningSection();
}

// The last line at or above `from` that starts with a run (or holds `holding`) and holds
// no page-number placeholder; 0 when none.
int lastRunLine(DocumentLayout& layout, int from, const std::string& holding) {
    for (int line = std::min(from, layout.buffer().Size()); line >= 1; --line) {
        const std::string& text = layout.buffer().Line(line);
        if (InStr(text, "(Page/") > 0) continue;
        if (holding.empty() ? Left(text, 3) == ">>>" : InStr(text, holding) > 0) return line;
    }
    return 0;
}

}  // namespace

void ForcedPageBreak(DocumentLayout& layout, bool listed) {
    FurnitureWriter w(layout);
    const int L = w.lines();
    if (CodeIsOneOf(w.s.CompanyCode, attorneyTopBreakEditions) && w.product(AttorneyProducts) &&
        layout.CurrentPageLine % L < 4)
        return;
    if (listed) {
        const int page =
            static_cast<int>(std::nearbyint(0.5 + (layout.CurrentPageLine - 1) / static_cast<double>(L))) + 1;
        layout.PageBreakList += std::to_string(page) + ",";
    }
    if (CodeIsOneOf(w.s.CompanyCode, firstPartEditions) && layout.FirstPartState < 2) {
        // The first part ends here and is fitted as a document's end is.
        layout.FirstPartState = 1;
        if (layout.extensions().FitLastPages(layout)) {
            layout.RestartRequested = true;
            return;
        }
        layout.LastPageLine() = static_cast<int>(Int((layout.CurrentPageLine - 1) / static_cast<double>(L) + 0.99)) * L;
        layout.FirstPartState = 2;
        if (IsWillProduct(w.s)) layout.LastPageNumber = layout.LastPageLine() / L;
        layout.SigningStartLine = 0;
    }
    if (CodeIsOneOf(w.s.CompanyCode, breakSpacerEditions))
        w.writeSpacer(layout.CurrentPageLine, 0, layout.CurrentPageLine);
    const bool spacers = !CodeIsOneOf(w.s.CompanyCode, noBreakSpacerEditions);
    const bool keepsFoot = CodeIsOneOf(w.s.CompanyCode, KeptFootReserveEditions);
    // The emptied stretch: a diagonal line is drawn from its first entry over all of it.
    int first = 0, count = 0;
    for (int guard = 0; guard < 2 * L + 2; ++guard) {
        const int saved = layout.FootReserveLines;
        ++layout.CurrentPageLine;
        const int ends = layout.PageEndCount;
        layout.PageEndTest();
        layout.PrinterX = static_cast<float>(layout.IndentPrinter);
        layout.ViewX = static_cast<float>(layout.IndentView);
        if (!keepsFoot) layout.FootReserveLines = saved;
        if (layout.PageEndCount != ends) break;
        if (!spacers) continue;
        if (count == 0) first = layout.CurrentPageLine;
        w.writeSpacer(layout.CurrentPageLine, count, first);
        ++count;
    }
    if (count > 0) w.writeSpacer(first, 0, count);
    if (IsFirstGroupEdition(w.s) || CodeIsOneOf(w.s.CompanyCode, marginAfterBreakEditions))
        layout.PrinterX = layout.ViewX = 0;
    if (CodeIsOneOf(w.s.CompanyCode, firstPartEditions) && layout.FirstPartState == 2 && IsWillProduct(w.s)) {
        layout.SigningBlockKind = 0;
        layout.FootReserveLines = 0;
    }
}

namespace {

// Editions c1 and c7: an attestation that does not open its page is brought there by blank
// lines at the top of the pages before it; once a call.
bool attestationPass(DocumentLayout& layout, FurnitureWriter& w) {
    if (!CodeIsOneOf(w.s.CompanyCode, AttestationTopEditions) || layout.AttestationPassDone) return false;
    const int L = w.lines();
    const int line = lastRunLine(layout, layout.CurrentPageLine, ">Attestation ");
    if (line < 1 || line % L == 4) return false;
    layout.HeldPassDone = layout.SpreadPassDone = layout.AttestationPassDone = true;
    const int a = line % L - 3;
    const int q = layout.CurrentPageLine / L;
    // Nothing above it to make room for, or no pages to spread over.
    if (q <= 1 || a <= 0) return false;
    const int top = static_cast<int>(Int(0.099 + a / static_cast<double>(q - 1)));
    layout.TopLinesOverride = top;
    layout.ExtraTopOffset = -((q - 1) * top - a);
    restartWith(layout, L);
    return true;
}

}  // namespace

bool FitLastPages(DocumentLayout& layout) {
    FurnitureWriter w(layout);
    if (layout.WordOutput || CodeIsOneOf(w.s.CompanyCode, unfittedEditions) || layout.FirstPartState >= 2) return false;
    const int L = w.lines();
    const int minimum = minimumLinesPerPage(w);
    const int mark = layout.SigningStartMark;
    if (w.engine.systemOptions().DiagonalLineMode == 1 && mark > 0 && layout.SigningBlockMoved != 0) {
        const int p = mark / L + 1;
        layout.extensions().SetSigningAreaSize(layout);
        const int free = L - (mark - (p - 1) * L) - layout.FootReserveLines - 3;
        if (!CodeIsOneOf(w.s.CompanyCode, AttestationTopEditions) && minimum < L) {
            if (CodeIsOneOf(w.s.CompanyCode, resizedSigningEditions)) layout.extensions().SetSigningAreaSize(layout);
            if (layout.PreviousFreeCount > 0 && layout.PreviousFreeCount < free) return false;
            layout.PreviousFreeCount = free;
            const int step =
                CodeIsOneOf(w.s.CompanyCode, spreadFreeLinesEditions) && p > 1 ? std::max(1, free / (p - 1)) : free / p;
            if (step > 0) {
                int lines = L - step;
                // Never below the edition's least lines per page, and never a pass that
                // would not lower them: the fitting always ends.
                lines = std::max(lines, minimum);
                if (lines >= L) return false;
                restartWith(layout, lines);
                return true;
            }
        } else if (CodeIsOneOf(w.s.CompanyCode, AttestationTopEditions)) {
            const int held = layout.LastHeldLineCount;
            const int q = static_cast<int>(Int(layout.CurrentPageLine / static_cast<double>(L) - 1));
            // A document that ends on its second page has no pages to spread over.
            const int spread = q > 0 ? held / q : 0;
            const int r = lastRunLine(layout, layout.CurrentPageLine, "") % L;
            if (q > 0 && !layout.HeldPassDone && (spread == 0 || layout.SpreadPassDone) && held > 1) {
                const int more = std::max(0, static_cast<int>(Int(0.99 + (held - r) / static_cast<double>(q))));
                layout.HeldPassDone = true;
                if (more > 0) {
                    // The pages grow by the held lines, never past 65 lines a page.
                    layout.AddLinesPerPage(more);
                    if (layout.LinesPerPage() != L) {
                        restartWith(layout, layout.LinesPerPage());
                        return true;
                    }
                }
            } else if (spread > 0 && !layout.SpreadPassDone) {
                layout.SpreadPassDone = true;
                const int lines =
                    layout.FootReserveLines + 4 + r < L - spread ? 4 + layout.FootReserveLines + r : L - spread;
                if (lines != L && lines >= minimum) {
                    restartWith(layout, lines);
                    return true;
                }
            }
        }
    }
    if (attestationPass(layout, w)) return true;
    layout.extensions().SetSigningAreaSize(layout);
    return false;
}

}  // namespace torvaline
