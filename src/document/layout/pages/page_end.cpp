// The page end: the block that must not be split is held back, the page's signing block,
// page-number placeholder and footer are written, the page-break entry follows, the next
// page gets its top lines and running header, and the held block is put back there.
#include <algorithm>
#include <stdexcept>

#include "document/assembly/document_assembly.h"
#include "document/layout/commentary.h"
#include "document/layout/number_texts.h"
#include "document/layout/pages/furniture_writer.h"
#include "document/layout/pages/page_furniture.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/product_settings.h"
#include "foundation/config/system_options.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

constexpr int holdCapacity = 67;
constexpr int footerErrorStyle = 48;
const std::string pageBreakWords = "---Page Break ---";
// The depth of the block kept with the page's foot, by edition: by ATP1 (trusts), by the
// WP555 row (powers of attorney), 8, 7, and 6 or 7 by product.
constexpr CodeList trustKeepEditions = "b3";
constexpr CodeList attorneyKeepEditions = "d3 d4 c8";
constexpr CodeList eightLineKeepEditions = "e4";
constexpr CodeList sevenLineKeepEditions = "a9";
constexpr CodeList productKeepEditions = "c2 b2 a7";
// Editions whose every page is signed, and those whose pages are signed under a fixed foot.
constexpr CodeList signedPageEditions = "a6 a3";
constexpr CodeList fixedFootSignedPageEditions = "c5 b5 a8 c4 b4 b7 c9";
// The footer, by edition: the will footers with the file name ("wi", "wq", "lw"), of
// which one edition sets the page number a line lower and writes no name.
constexpr CodeList fileNameFooterEditions = "b9 c8";
constexpr CodeList unnamedFooterEditions = "c8";
// Editions (with the first group) whose footer opens with no blank lines, and those whose
// footer opens with one.
constexpr CodeList closeFooterEditions = "a2 a1 a3";
constexpr CodeList oneLineFooterEditions = "b6 a4";
// Editions (with the first group and the signed-page editions) whose footer carries no
// page number of its own.
constexpr CodeList ownPageNumberEditions = "a5 d7 a2 a1";
// Editions whose page number stands higher on the page, and those that write it in words.
constexpr CodeList raisedPageNumberEditions = "b4";
constexpr CodeList pageOfPagesEditions = "a8";
// Editions whose footer leaves room for the letter profiles WP500, WP1500 and WP1700.
constexpr CodeList letterProfileFooterEditions = "a9 c2";
// Editions whose power of attorney numbers its pages in the footer, two lines down in one.
constexpr CodeList attorneyFooterEditions = "b2 a7";
constexpr CodeList loweredAttorneyFooterEditions = "b2";
// Editions whose fixed foot ends with one or five blank lines.
constexpr CodeList fixedFootLineEditions = "b7 a8 c4 b4 c5";
constexpr CodeList fixedFootFiveLinesEditions = "b5";
// Editions whose page break needs no blank line after it.
constexpr CodeList closeBreakEditions = "b2";
// Editions whose page break has a blank line after it, and those that have one outside the
// plain profile ("xb2" and "xa7" are no edition code: their rule never applies).
constexpr CodeList spacedBreakEditions = "e2 a3 b4";
constexpr CodeList profileSpacedBreakEditions = "xb2 a9 c2 xa7";
// Editions whose will on the plain profile carries the running "WILL OF:" header.
constexpr CodeList runningWillHeaderEditions = "a9 c2";
// Editions whose trusts ("te") end the page with four lines on WP5000, else one.
constexpr CodeList trustFooterEditions = "b3";
// The tails after the footer: two lines, the family documents' page number and rows, the
// family product that leaves its second four lines out, and the least lines of the will's
// page number; and the "Will of" header of the plain profile.
constexpr CodeList twoLineTailEditions = "b6 a4";
constexpr CodeList familyTailEditions = "a2 a1";
constexpr CodeList shortDqTailEditions = "a2";
constexpr CodeList willOfHeaderEditions = "a5";
// Editions whose signing section in the page's first ten rows ends the page at once, and
// whose foot reserve goes once the signing section moved.
constexpr CodeList earlySigningEditions = "a2 a1 b6 a4";
// Editions whose power of attorney holds its "Signed " rows together, and whose will holds
// its signing section five lines higher.
constexpr CodeList signedHoldEditions = "a5";
constexpr CodeList raisedSigningEditions = "a5";
// Editions whose kept block is held through the current line and keeps its first line.
constexpr CodeList throughCurrentKeepEditions = "e4";
// Editions whose joint wills keep the single signature line.
constexpr CodeList singleSignatureEditions = "d2 b1";
// The filler before the signing blocks: none for a power of attorney, two lines less
// under a fixed foot, and five more lines for a company ("co") with a three-line foot.
constexpr CodeList noAttorneyFillerEditions = "b2";
constexpr CodeList fixedFootFillerEditions = "a8 c4 b4 c5";
constexpr CodeList companyFillerEditions = "b9";

class PageEnd : public FurnitureWriter {
public:
    using FurnitureWriter::FurnitureWriter;
    bool run();

private:
    int keepDepth() const;
    // A keep start left from an earlier page is no block of this page: holding from it would
    // carry a whole page over.
    bool keepHeld(int depth) const {
        const bool onThisPage = l.KeepStartLine / lines() == l.CurrentPageLine / lines();
        return (l.KeepStartLine > 0 && onThisPage &&
                l.KeepStartLine % lines() >= lines() - depth - l.FootReserveLines) ||
               signedHold_;
    }
    void hold(int from, bool throughCurrent = false);
    void putBack();
    bool signsEveryPage() const;
    void footer();
    void runningHeader();
    void editionTails();
    void tableHeading();
    std::string rowText(int row) const;

    bool signedHold_ = false;
    // The kept block was held at the page's foot: it goes back on the new page.
    bool keptBlock_ = false;
    std::string keptNote_;
};

std::string PageEnd::rowText(int row) const {
    const auto& document = engine.document().tables().Document;
    if (row < 1 || row >= static_cast<int>(document.size())) return {};
    return document[static_cast<std::size_t>(row)][7];
}

int PageEnd::keepDepth() const {
    int n = 5;
    if (CodeIsOneOf(s.CompanyCode, trustKeepEditions)) n = look("ATP1") == "B" ? 5 : 7;
    if (CodeIsOneOf(s.CompanyCode, attorneyKeepEditions) && product(AttorneyProducts)) {
        const auto& document = engine.document().tables().Document;
        const int row = l.CurrentRow;
        const std::string key =
            row >= 1 && row < static_cast<int>(document.size()) ? document[static_cast<std::size_t>(row)][1] : "";
        n = Trim(Left(key, 8)) == "WP555" ? l.CurrentPageLine - l.KeepStartLine + 5 : 5;
    }
    if (CodeIsOneOf(s.CompanyCode, eightLineKeepEditions)) n = 8;
    if (CodeIsOneOf(s.CompanyCode, sevenLineKeepEditions)) n = 7;
    if (CodeIsOneOf(s.CompanyCode, productKeepEditions)) n = product(AttorneyProducts) ? 6 : 7;
    return n;
}

void PageEnd::hold(int from, bool throughCurrent) {
    for (int i = 0; i < holdCapacity; ++i) {
        const int line = from + i;
        if (throughCurrent ? line > l.CurrentPageLine : line >= l.CurrentPageLine) break;
        l.HeldLines[static_cast<std::size_t>(i)] = l.buffer().Line(line);
        ++l.HeldLineCount;
        clear(line);
    }
}

void PageEnd::putBack() {
    for (int i = 0; i < l.HeldLineCount; ++i) {
        l.buffer().SetLine(l.CurrentPageLine++, l.HeldLines[static_cast<std::size_t>(i)]);
        l.HeldLines[static_cast<std::size_t>(i)].clear();
    }
}

bool PageEnd::signsEveryPage() const {
    return CodeIsOneOf(s.CompanyCode, signedPageEditions) ||
           (CodeIsOneOf(s.CompanyCode, fixedFootSignedPageEditions) && l.FootReserveFixed == 1);
}

void PageEnd::tableHeading() {
    if (l.TableHeadFirstLine <= 0 || l.HeldLineCount == 0) return;
    const int reached = l.CurrentPageLine;
    for (int line = l.TableHeadFirstLine; line <= l.TableHeadLastLine; ++line)
        l.buffer().SetLine(l.CurrentPageLine++, l.buffer().Line(line));
    bool bodyRow = false;
    for (int line = l.TableHeadFirstLine; line < reached && !bodyRow; ++line) {
        const std::string& text = l.buffer().Line(line);
        bodyRow = InStr(text, "TABLE<") > 0 && InStr(text, "<H1>") == 0 && InStr(text, "<H2>") == 0;
    }
    if (!bodyRow)
        for (int line = l.TableHeadFirstLine; line <= l.TableHeadLastLine; ++line) clear(line);
}

void PageEnd::runningHeader() {
    put(l.CurrentPageLine, 0, 1680, std::string(69, '='));
    ++l.CurrentPageLine;
    put(l.CurrentPageLine++, 1, 0, "", 1);
    put(l.CurrentPageLine, 1, 1680, "WILL OF:", 1);
    std::string name = UCase(text("ANSIN12"));
    if (name.size() > 54) {
        int cut = InStrRev(Left(name, 55), " ");
        if (cut == 0) cut = 55;
        put(l.CurrentPageLine++, 0, 3000, Left(name, cut - 1), 1);
        put(l.CurrentPageLine, 1, 3000, Trim(Mid(name, cut + 1)), 1);
        ++l.CurrentPageLine;
    } else {
        put(l.CurrentPageLine, 0, 3000, name, 1);
    }
    const std::string page = std::to_string(l.CurrentPageLine / lines() + 1);
    put(l.CurrentPageLine, 0, l.RightLimit - boldWidth("PAGE__"), "PAGE", 1);
    put(l.CurrentPageLine, 0, l.RightLimit - W(page), page);
    ++l.CurrentPageLine;
    row(1680, std::string(69, '='));
}

void PageEnd::footer() {
    const std::string profile = Trim(l.PrinterProfile);
    const std::string& edition = s.CompanyCode;
    if (CodeIsOneOf(edition, fileNameFooterEditions)) {
        if (product("wi wq lw")) {
            std::string name = s.CurrentFileName;
            if (Left(name, 7) == "Unnamed") name = "Draft will";
            empty();
            if (CodeIsOneOf(edition, unnamedFooterEditions)) {
                ++l.CurrentPageLine;
                put(l.CurrentPageLine++, 0, 0, "(Page/Pages)");
            } else {
                row(0, "(Page/Pages)");
                row(1000, name);
            }
            empty();
            row(0, pageBreakWords);
            empty();
        }
    } else {
        if (!CodeIsOneOf(edition, closeFooterEditions) && !IsFirstGroupEdition(s))
            empty(CodeIsOneOf(edition, oneLineFooterEditions) ? 1 : 2);
        if (!IsFirstGroupEdition(s) && !CodeIsOneOf(edition, ownPageNumberEditions) && !signsEveryPage()) {
            if (CodeIsOneOf(edition, raisedPageNumberEditions)) {
                const bool commentary = l.extensions().GetCommentaryMode(l) == 2 || l.PrintPass == 2;
                put(l.CurrentPageLine - (commentary ? 1 : 3), 1, 0, "(Page of Pages)");
                ++l.CurrentPageLine;
            } else {
                row(0, CodeIsOneOf(edition, pageOfPagesEditions) ? "(Page of Pages)" : "(Page/Pages)");
            }
        } else {
            empty();
            if (CodeIsOneOf(edition, letterProfileFooterEditions) &&
                (Left(profile, 5) == "WP500" || Left(profile, 6) == "WP1500" || Left(profile, 6) == "WP1700"))
                empty(3);
            if (CodeIsOneOf(edition, attorneyFooterEditions) && product(AttorneyProducts)) {
                empty(CodeIsOneOf(edition, loweredAttorneyFooterEditions) ? 2 : 1);
                row(0, "(Page of Pages)");
                empty(2);
            }
            if (CodeIsOneOf(edition, fixedFootLineEditions) && l.FootReserveFixed == 1) empty();
            if (CodeIsOneOf(edition, fixedFootFiveLinesEditions) && l.FootReserveFixed == 1) empty(5);
        }
        empty();
        row(0, pageBreakWords);
        if (!CodeIsOneOf(edition, closeBreakEditions)) empty();
        if (CodeIsOneOf(edition, spacedBreakEditions) ||
            (CodeIsOneOf(edition, profileSpacedBreakEditions) && profile != "WP1"))
            empty();
        if (CodeIsOneOf(edition, runningWillHeaderEditions) && product(WillQuestionnaireProducts) && profile == "WP1")
            runningHeader();
        if (CodeIsOneOf(edition, trustFooterEditions) && product("te")) empty(profile == "WP5000" ? 4 : 1);
    }
    empty();
}

void PageEnd::editionTails() {
    const std::string& edition = s.CompanyCode;
    if (CodeIsOneOf(edition, twoLineTailEditions)) empty(2);
    if (CodeIsOneOf(edition, familyTailEditions)) {
        const bool willProduct = product("vq cq tq") || s.ProductCode == GetDefaultProductCode(s);
        if (!willProduct) {
            empty(3);
            if (!(CodeIsOneOf(edition, shortDqTailEditions) && product("dq"))) empty(4);
        } else {
            l.CurrentPageLine -= 2;
            row(0, "(Page of Pages)");
            empty();
            if (CodeIsOneOf(edition, shortDqTailEditions)) {
                const int least = l.HeldLineCount > 0 ? 7 : 6;
                while (l.CurrentPageLine - l.CurrentPageLine / lines() * lines() < least) empty();
            }
        }
    }
    if (CodeIsOneOf(edition, willOfHeaderEditions) && IsWillProduct(s) &&
        (Trim(l.PrinterProfile).empty() || Trim(l.PrinterProfile) == "WP1")) {
        const std::string header = "Will of " + Trim(text("ANSIN12")) + " : (Page of Pages)";
        put(l.CurrentPageLine + 1, 0, l.RightLimit - W(header), header);
        l.CurrentPageLine += 4;
    }
}

bool PageEnd::run() {
    l.HeldLineCount = 0;
    l.JointColumns = l.CommissionerColumn = false;
    const int savedFoot = l.FootReserveLines;
    const int diagonal = engine.systemOptions().DiagonalLineMode;
    const int L = lines();
    const std::string& edition = s.CompanyCode;

    // A signing section that starts in the page's first rows ends the page at once.
    if (CodeIsOneOf(edition, earlySigningEditions) && l.SigningStartLine > 0 && l.SigningStartLine % L < 10) {
        l.SigningStartLine = l.SigningStartMark = l.SigningBlockMoved = 0;
        l.FootReserveLines = 0;
        return false;
    }

    const bool register_ = IsRegisterLayout(s);
    int depth = 5;
    if (l.SigningStartLine < 1 && !register_) {
        depth = keepDepth();
        if (CodeIsOneOf(edition, signedHoldEditions) && product(AttorneyProducts)) {
            const auto signedRow = [&](int row) { return Left(Trim(Replace(rowText(row), "&", "")), 7) == "Signed "; };
            if (signedRow(l.CurrentRow)) {
                signedHold_ = true;
                if (!signedRow(l.CurrentRow - 1)) l.KeepStartLine -= 3;
            }
        }
        if (keepHeld(depth)) {
            keptBlock_ = true;
            const int page = l.KeepStartLine / L + 1, row = l.KeepStartLine % L;
            keptNote_ = GetPageMarginNote(l, page, row);
            SetPageMarginNote(l, page, row, "");
            hold(l.KeepStartLine, CodeIsOneOf(edition, throughCurrentKeepEditions));
        }
    } else if (l.SigningStartLine < 1) {
        if (l.CurrentPageLine - l.KeepStartLine > 4) {
            if (l.TableStartLine != 0 && l.TableStartLine != l.CurrentPageLine) hold(l.TableStartLine);
        } else {
            hold(l.KeepStartLine);
        }
    } else {
        const bool a5Will = CodeIsOneOf(edition, raisedSigningEditions) && s.ProductCode == GetDefaultProductCode(s);
        for (int i = 0; i < holdCapacity && l.SigningStartLine + i < l.CurrentPageLine; ++i) {
            const int line = l.SigningStartLine + i;
            l.HeldLines[static_cast<std::size_t>(i)] = l.buffer().Line(line);
            ++l.HeldLineCount;
            if (diagonal == 1)
                clear(line);
            else
                writeSpacer(line, i, a5Will ? l.SigningStartLine - 5 : l.SigningStartLine);
        }
        if (a5Will) {
            l.FootReserveLines = 5;
            l.CurrentPageLine -= 5;
        }
    }

    // A joint will's single signature line becomes the joint form.
    if (!CodeIsOneOf(edition, singleSignatureEditions) && l.SigningBlockKind == 1 &&
        (look("JOINT1") == "B" || look("JOINT2") == "C"))
        l.SigningBlockKind = 11;

    if (l.SigningBlockKind == 0) {
        int filler = l.FootReserveLines;
        if (CodeIsOneOf(edition, noAttorneyFillerEditions) && product(AttorneyProducts)) filler = 0;
        if (CodeIsOneOf(edition, fixedFootFillerEditions) && l.FootReserveFixed == 1) filler = l.FootReserveLines - 2;
        empty(std::max(0, filler));
        if (CodeIsOneOf(edition, companyFillerEditions) && product("co") && l.FootReserveLines == 3) empty(5);
    }

    WriteSigningBlocks(l);

    if (l.SigningBlockKind == 29) {
        empty(std::max(0, L - l.CurrentPageLine % L - 1));
        row(0, pageBreakWords);
        empty(4);
        tableHeading();
        putBack();
        l.KeepStartLine = l.TableStartLine = 0;
        l.HeldLinesReplaced = 1;
        l.LastHeldLineCount = l.HeldLineCount;
        return true;
    }

    footer();
    editionTails();
    // The attestation pass's blank lines at the top of each new page; the first page end
    // takes the remainder of their spread.
    if (CodeIsOneOf(edition, AttestationTopEditions) && l.TopLinesOverride >= 0)
        empty(std::max(0, l.TopLinesOverride + (l.PageEndCount <= 1 ? l.ExtraTopOffset : 0)));

    if (l.SigningStartLine != 0) {
        const bool a5Will = CodeIsOneOf(edition, raisedSigningEditions) && s.ProductCode == GetDefaultProductCode(s);
        if (diagonal == 1)
            clear(l.SigningStartLine);
        else
            writeSpacer(l.SigningStartLine, 0, a5Will ? l.HeldLineCount - 5 : l.HeldLineCount);
        l.HeldLinesReplaced = 1;
        putBack();
        l.SigningStartLine = 0;
        l.SigningBlockMoved = 1;
    } else if (keptBlock_) {
        if (!CodeIsOneOf(edition, throughCurrentKeepEditions)) clear(l.KeepStartLine);
        l.HeldLinesReplaced = 1;
        SetPageMarginNote(l, l.CurrentPageLine / L + 1, l.CurrentPageLine % L, keptNote_);
        putBack();
        if (CodeIsOneOf(edition, throughCurrentKeepEditions)) --l.CurrentPageLine;
        l.KeepStartLine = l.TableStartLine = 0;
    } else if (CodeIsOneOf(edition, MarginNoteEditions) && !rowText(l.CurrentRow).empty()) {
        const int p = l.CurrentPageLine / L;
        std::string note = GetMarginNote(l, p);
        if (note.size() >= 6) note[5] = '1';
        SetMarginNote(l, p + 1, note);
        empty(6);
    }

    l.FootReserveLines = savedFoot + l.CertificateGrowth;
    if (CodeIsOneOf(edition, earlySigningEditions) && (l.SigningBlockMoved != 0 || l.SigningStartLine >= 1))
        l.FootReserveLines = 0;
    l.LastHeldLineCount = l.HeldLineCount;
    return l.HeldLinesReplaced != 0;
}

// After a failure: lines held back from the page and not yet put back go where the page end
// stopped, so no text of the will is lost.
bool putBackHeldLines(DocumentLayout& l) {
    const auto first = l.HeldLines.begin(), last = first + std::clamp(l.HeldLineCount, 0, holdCapacity);
    if (std::all_of(first, last, [](const std::string& line) { return line.empty(); })) return false;
    for (auto line = first; line != last; ++line) {
        l.buffer().SetLine(l.CurrentPageLine++, *line);
        line->clear();
    }
    l.HeldLinesReplaced = 1;
    if (l.SigningStartLine != 0) l.SigningBlockMoved = 1;
    l.SigningStartLine = l.KeepStartLine = l.TableStartLine = 0;
    return true;
}

// Editions whose lines after the signing page are closed up, and the editions whose
// documents write their last page's footer themselves.
constexpr CodeList closedUpSigningPageEditions = "b6 a4";
constexpr CodeList ownLastFooterEditions = "b2 a7 a6 a3 d6 e3 a9 c2 e2";

}  // namespace

bool EmitPageEnd(DocumentLayout& layout) {
    const Session& s = layout.engine().session();
    if (CodeIsOneOf(s.CompanyCode, MarginNoteEditions) && layout.FootReserveFixed == 0) {
        KeepFootBlockTogether(layout);
        return false;
    }
    const std::int32_t savedRight = layout.RightLimit;
    layout.HeldLinesReplaced = 0;
    try {
        PageEnd end(layout);
        const bool moved = end.run();
        layout.RightLimit = savedRight;
        return moved;
    } catch (const std::exception&) {
        layout.engine().messages().ShowMessage("Error", "Error in Footer", footerErrorStyle);
        layout.RightLimit = savedRight;
        return putBackHeldLines(layout);
    }
}

bool LayoutExtensions::EmitPageEnd(DocumentLayout& layout) { return torvaline::EmitPageEnd(layout); }
void LayoutExtensions::SetSigningAreaSize(DocumentLayout& layout) { torvaline::SetSigningAreaSize(layout); }
void LayoutExtensions::RenderCoverPage(DocumentLayout& layout) { torvaline::RenderCoverPage(layout); }
void LayoutExtensions::PageBreak(DocumentLayout& layout, bool listed) { ForcedPageBreak(layout, listed); }
bool LayoutExtensions::FitLastPages(DocumentLayout& layout) {
    CarryBlockToFinalPage(layout);
    return torvaline::FitLastPages(layout);
}
void LayoutExtensions::FinishPages(DocumentLayout& layout) {
    const Session& s = layout.engine().session();
    if (CodeIsOneOf(s.CompanyCode, closedUpSigningPageEditions)) CloseUpAfterSigningPage(layout);
    if (layout.engine().productSettings().ProductKind == DocumentProduct &&
        !CodeIsOneOf(s.CompanyCode, ownLastFooterEditions))
        FinishLastPageFooter(layout);
}

}  // namespace torvaline
