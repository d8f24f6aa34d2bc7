// Edition page geometry, the lines per page, the printer page reset and the document font
// size: small rules without state of their own, each a table of editions.
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "document/assembly/document_assembly.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/font_helpers.h"
#include "document/layout/commentary.h"
#include "document/layout/document_layout.h"
#include "document/layout/number_texts.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/text/text.h"
#include "platform/printing/canvas.h"
#include "questionnaire/flow/cross_reference.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/computed/computed_names.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// The left margin, by edition: narrow (1100), the trust's by ATP1 ("te"), by the fixed foot,
// stepped by the fixed foot, 1100 always, the "fp" designs' on WP100 and WP200, medium
// (1350), and by profile and commentary (1680 for the wide ones, else 900).
constexpr CodeList narrowMarginEditions = "b9 f3 d8 c9 f6 f1 b5x c4 c5 a5 f5";
constexpr CodeList trustMarginEditions = "b3";
constexpr CodeList trustMarginProducts = "te";
constexpr CodeList footMarginEditions = "b4";
constexpr CodeList steppedFootMarginEditions = "a2";
constexpr CodeList fixedNarrowMarginEditions = "a1";
constexpr CodeList designMarginEditions = "a4";
constexpr CodeList designMarginProducts = "fp";
constexpr CodeList mediumMarginEditions = "a3 e2";
constexpr CodeList profileMarginEditions = "a9 c2 b2 a7";
constexpr CodeList wideProfileMarginEditions = "a9 c2";

// The blank lines at the top of a page, by edition; six for the others. None (-2) on the
// WP2200 profile, and three under alternative spacing outside the commentary.
struct TopLinesRow {
    CodeList editions;
    int lines;
};
// The rows are tried in order and the first that holds the edition is used, so a code listed in
// two rows gets the count of the earlier one.
constexpr std::array<TopLinesRow, 3> topBlankLines = {{
    {"b9 c8", 5},
    {"a2 a5 a1 b6 a4 a6 a3 e2", 4},
    {FirstGroupOwnEditions, 1},
}};
constexpr int defaultTopBlankLines = 6;
constexpr CodeList profileTopLinesEditions = "e5";
constexpr CodeList spacedTopLinesEditions = "c1 c7 c3 b8 c6 b9";

// The page's right limit, by edition.
constexpr CodeList narrowRightEditions = "a3 e2";  // 10250
constexpr CodeList narrowerRightEditions = "b4";   // 10140
// Editions whose list labels stand at the text, without the 100-twip offset.
constexpr CodeList unoffsetListEditions = "a3";

// Editions that number by D9NUM, those that number every paragraph, and those whose wills
// ("wq") do.
constexpr CodeList answeredNumberingEditions = "d9";
constexpr CodeList everyParagraphNumberedEditions = "f4 d5 b5 h9 f7 b1 d2 a2 a1 b6 a4 a5";
constexpr CodeList numberedWillEditions = "a3 d4";

// The will's numbering style: style 6 always, style 6 with all numbers, all numbers when
// a WILLn answer asks for them (the last of which keeps the default style), and Georgia on
// the edition's own profiles.
constexpr CodeList styleSixEditions = "a8";
constexpr CodeList allNumbersEditions = "c4 b4 c5 b9";
constexpr CodeList answeredAllNumbersEditions = "b5 d1 c1 c7 e2";
// This list counts only for codes that also stand in answeredAllNumbersEditions, since it is read
// inside that branch alone.
constexpr CodeList defaultStyleAllNumbersEditions = "e2";
constexpr CodeList georgiaProfileEditions = "b3";

// The document font size: a power of attorney's own size under a style ("pa" with the foot
// not fixed), at least 13 points, and by ORFSIZE ("ep" and "pa").
constexpr CodeList ownAttorneySizeEditions = "a9";
constexpr CodeList largePrintEditions = "g7";
constexpr CodeList answeredSizeEditions = "a3";
constexpr CodeList answeredSizeProducts = "ep pa";

// The lines per page, by edition (61 for the others): each row's lines, and the rule that
// may change them.
enum class PageLength {
    Fixed,
    ByDp7,               // 67 unnumbered; else DP7 (48 to 70) when DP6 is "A"
    LongerAttorney,      // 70 for the power of attorney
    ByStatus,            // the power of attorney under the status SA: 48 when AAY1 is "B"
    ByCover,             // 65 unnumbered; else 52 when ANSIN7A is "A"
    ByProduct,           // by `productPageLengths`
    AlternativeSpacing,  // 42 under alternative spacing
};
struct PageLengthRow {
    CodeList editions;
    int lines;
    PageLength rule;
};
// The first row that holds the edition decides. Each count here, and each one a rule puts in its
// place, must lie within 30 to 70, the range SetPageLines asserts.
constexpr std::array<PageLengthRow, 9> pageLengths = {{
    {"a8", 55, PageLength::Fixed},
    {"a1", 48, PageLength::ByDp7},
    {"a6 a5 a9 a7 b6 a4 f1 f3 d8 b5 c4 c5 c9 f6 d7", 65, PageLength::Fixed},
    {"b2", 65, PageLength::LongerAttorney},
    {"c2", 65, PageLength::ByStatus},
    {"a2", 48, PageLength::ByCover},
    {"a3 e2", 55, PageLength::ByProduct},
    {"b3", 66, PageLength::Fixed},
    {"c7 c3 b8 c6", 61, PageLength::AlternativeSpacing},
}};
constexpr int defaultPageLines = 61;
// The lines per page of the `PageLength::ByProduct` editions, by product.
struct ProductLinesRow {
    CodeList products;
    int lines;
};
// A product in neither row keeps the 55 lines of its edition's row.
constexpr std::array<ProductLinesRow, 2> productPageLengths = {{{"cm", 66}, {AttorneyProducts, 60}}};

}  // namespace

// The lookup runs with CurrentQuestion one past the last question, so the result does not hang on
// the question being asked. The caller's position is put back before the return.
std::string DocumentLayout::answerAtEnd(const std::string& code, const std::string& option) {
    Session& session = engine_.session();
    const int saved = session.CurrentQuestion;
    session.CurrentQuestion = session.QuestionCount + 1;
    std::string value = engine_.store().Look(code, option);
    session.CurrentQuestion = saved;
    return value;
}

// The rules run from general to particular and a later one overwrites an earlier one. Edition "a1"
// under border style 1 is given 2800 first and still ends with 1100. The result is both stored in
// LeftMargin and returned.
int DocumentLayout::LeftMarginRule() {
    const Session& s = engine_.session();
    const std::string& product = s.ProductCode;
    const std::string profile = PrinterProfile;
    const int commentary = extensions_->GetCommentaryMode(*this);
    // The starting value depends on NumberingStyle, which SelectWillTypeFont may change, so a
    // margin taken before that call can differ from one taken after it.
    int margin = engine_.systemOptions().NumberingStyle == 6 ? 1200 : 1480;
    if (CodeIsOneOf(s.CompanyCode, narrowMarginEditions)) margin = 1100;
    // For this edition and product, "B" to ATP1 gives 2200 whatever the foot is. Any other answer
    // gives 1650 with a fixed foot and 450 without.
    if (CodeIsOneOf(s.CompanyCode, trustMarginEditions) && CodeIsOneOf(product, trustMarginProducts))
        margin = answerAtEnd("ATP1") == "B" ? 2200 : (FootReserveFixed != 0 ? 1650 : 450);
    // This replaces whatever was chosen above, but the edition chain below may still replace it in
    // turn.
    if (engine_.systemOptions().DocumentBorderStyle == 1) margin = 2800;
    const std::string& e = s.CompanyCode;
    // At most one branch of this chain applies. An edition in none of its lists keeps the margin
    // worked out so far.
    if (CodeIsOneOf(e, footMarginEditions))
        margin = FootReserveFixed == 1 ? 1000 : 1350;
    else if (CodeIsOneOf(e, steppedFootMarginEditions))
        margin = 1000 + 100 * FootReserveFixed;
    else if (CodeIsOneOf(e, fixedNarrowMarginEditions))
        margin = 1100;
    else if (CodeIsOneOf(e, designMarginEditions)) {
        // PrinterProfile is compared untrimmed here, so the literals carry blanks up to eight
        // characters. Without them the comparison would fail. For other products or profiles this
        // edition keeps the earlier margin.
        if (CodeIsOneOf(product, designMarginProducts) && (profile == "WP100   " || profile == "WP200   "))
            margin = 850;
    } else if (CodeIsOneOf(e, mediumMarginEditions))
        margin = 1350;
    else if (CodeIsOneOf(e, profileMarginEditions)) {
        // The order matters: the commentary test comes last and wins. Edition "c2" gets 1680, then
        // 1850 on the WP500 profile, and 400 in commentary mode 2 even on that profile.
        margin = CodeIsOneOf(e, wideProfileMarginEditions) ? 1680 : 900;
        if (profile == "WP500   ") margin = 1850;
        if (commentary == 2) margin = 400;
    }
    LeftMargin = margin;
    return margin;
}

int DocumentLayout::TopBlankLines() {
    const Session& s = engine_.session();
    int lines = defaultTopBlankLines;
    for (const TopLinesRow& row : topBlankLines)
        if (CodeIsOneOf(s.CompanyCode, row.editions)) {
            lines = row.lines;
            break;
        }
    // The result can be negative, so a caller must not take it for a plain count of lines. The
    // profile is again compared with its padding.
    if (CodeIsOneOf(s.CompanyCode, profileTopLinesEditions) && PrinterProfile == "WP2200  ") lines = -2;
    // AlternativeSpacing is set by SetLinesPerPage, so that must have run for the current document
    // before this test means anything. It overrides the table: "c7" goes from the default 6 to 3.
    if (CodeIsOneOf(s.CompanyCode, spacedTopLinesEditions) && AlternativeSpacing &&
        extensions_->GetCommentaryMode(*this) != 2)
        lines = 3;
    return lines;
}

void DocumentLayout::ApplyEditionPageLimits() {
    const Session& s = engine_.session();
    if (CodeIsOneOf(s.CompanyCode, narrowRightEditions)) PageRightLimit = 10250;
    if (CodeIsOneOf(s.CompanyCode, narrowerRightEditions)) PageRightLimit = 10140;
    if (IsRegisterLayout(s)) CurrentPageLine = 2;
}

// A request for 0 counts as 1. The sum is held to 65 whatever the page had before: 61 and 3 give
// 64, while 64 and 3 give 65. Only the upper end is held, so a negative n must not bring the page
// below 30.
void DocumentLayout::AddLinesPerPage(int n) {
    if (n == 0) n = 1;
    SetPageLines(std::min(LinesPerPage() + n, 65));
}

// The range is checked by assert alone, which does nothing in builds with NDEBUG, so callers have
// to keep to it. LinePitch is not touched here; ResetPrinterPage derives it from the count.
void DocumentLayout::SetPageLines(int lines) {
    assert(lines >= 30 && lines <= 70);
    linesPerPage_ = lines;
}

// Puts back only the font weight, the slant and the page scale. Font name, font size and lines per
// page stay as they are, unlike in ResetPrinterPage.
void DocumentLayout::RestorePrinterPage() {
    Canvas& printer = engine_.surfaces().OutputDevice();
    printer.SetFontBold(false);
    printer.SetFontItalic(false);
    printer.SetScaleWidth(11400);
    printer.SetScaleHeight(16550);
}

void DocumentLayout::SetListIndentOffset() {
    ListIndentOffset = CodeIsOneOf(engine_.session().CompanyCode, unoffsetListEditions) ? 0 : 100;
}

// The rules can only turn numbering on: a flag passed in as 1 comes back as 1, and a flag of 0
// stays 0 only when no rule applies.
int DocumentLayout::NumberedParagraphRule(int flag) {
    const Session& s = engine_.session();
    if (CodeIsOneOf(s.CompanyCode, answeredNumberingEditions) && answerAtEnd("D9NUM") == "-") flag = 1;
    if (CodeIsOneOf(s.CompanyCode, everyParagraphNumberedEditions)) return 1;
    if (CodeIsOneOf(s.ProductCode, WillQuestionnaireProducts) &&
        (CodeIsOneOf(s.CompanyCode, numberedWillEditions) || IsFirstGroupEdition(s)))
        return 1;
    // SelectWillTypeFont may set this style, so its call has to come first for the style to count
    // here.
    if (engine_.systemOptions().NumberingStyle == 6) return 1;
    return flag;
}

void DocumentLayout::ClearSigningSection() {
    SigningStartLine = 0;
    SigningStartMark = 0;
    SecondStartMark = 0;
    SigningBlockMoved = 0;
}

void DocumentLayout::SelectWillTypeFont() {
    const Session& s = engine_.session();
    SystemOptions& options = engine_.systemOptions();
    // Held by reference, so the assignments below change the flag in the engine's layout directly.
    bool& allNumbers = engine_.layout().WillTypeStyleFlag;
    // Only the style changes for this edition; the all-numbers flag keeps its earlier value.
    if (CodeIsOneOf(s.CompanyCode, styleSixEditions)) options.NumberingStyle = 6;
    if (CodeIsOneOf(s.CompanyCode, allNumbersEditions)) {
        allNumbers = true;
        options.NumberingStyle = 6;
    }
    if (CodeIsOneOf(s.CompanyCode, answeredAllNumbersEditions)) {
        // The flag is cleared and the style put back to the default before the answers are read,
        // so an "A" that has since been changed leaves nothing behind. A single "A" among the
        // eight answers is enough to set the flag.
        allNumbers = false;
        for (const char* code : {"WILL1", "WILL2", "WILL3", "WILL4", "WILL5", "WILL6", "WILL7", "AND11A"})
            if (answerAtEnd(code) == "A") allNumbers = true;
        options.NumberingStyle = DefaultNumberingStyle;
        if (allNumbers && !CodeIsOneOf(s.CompanyCode, defaultStyleAllNumbersEditions)) options.NumberingStyle = 6;
    }
    if (CodeIsOneOf(s.CompanyCode, georgiaProfileEditions)) {
        const std::string profile = Trim(PrinterProfile);
        if (profile == "WP1" || profile == "WP2000" || profile == "WP5000" || profile == "WP6000")
            options.DocumentFontName = "Georgia";
        // The edit font follows the document font on every profile of this edition, not only on
        // those that switch to Georgia.
        options.EditFontName = options.DocumentFontName;
    }
}

// Returns the size to use, and on the way may change FontSize in the options, LargePrintAnswer,
// LargePrintMode and the font name on the printer and the page pictures. It is therefore more than
// a query, and later calls start from the FontSize it left.
float DocumentLayout::ApplyBigPrintFontSize() {
    const Session& s = engine_.session();
    SystemOptions& options = engine_.systemOptions();
    DocumentTables& tables = engine_.document().tables();
    // The style name is the first eight characters of the cell, trimmed. A table without a row 1
    // counts as having no style.
    const std::string rowStyle = tables.Document.size() > 1 ? Trim(Left(tables.Document[1][1], 8)) : std::string{};
    const bool styled = rowStyle != "WP1" && !rowStyle.empty() && Trim(PrinterProfile) != "WP1";
    const bool a9pa = CodeIsOneOf(s.CompanyCode, ownAttorneySizeEditions) &&
                      CodeIsOneOf(s.ProductCode, AttorneyProducts) && FootReserveFixed == 0;
    float result = 0;
    // With a style in force BIGPRINT is not looked up, so LargePrintAnswer keeps its earlier
    // value.
    if (styled && !FontOverride) {
        result = a9pa ? static_cast<float>(options.FontSize) : StyleFontSize;
    } else {
        LargePrintAnswer = answerAtEnd("BIGPRINT");
        if (CodeIsOneOf(s.CompanyCode, largePrintEditions)) {
            // A lower bound only: 10 becomes 13, while 16 stays 16. The BIGPRINT answer has no
            // effect on the size for this edition.
            if (options.FontSize < 13) options.FontSize = 13;
        } else if (LargePrintAnswer == "A") {
            options.FontSize = 12;
        } else if (LargePrintAnswer == "B") {
            options.FontSize = 14;
        }
        result = static_cast<float>(options.FontSize);
    }
    // This comes after both paths above and replaces their result, so even a styled document takes
    // its size from ORFSIZE here: 12 for "B", otherwise 10.
    if (CodeIsOneOf(s.CompanyCode, answeredSizeEditions) && CodeIsOneOf(s.ProductCode, answeredSizeProducts)) {
        LargePrintMode = 1;
        options.FontSize = engine_.store().Look("ORFSIZE", "ANY") == "B" ? 12 : 10;
        result = static_cast<float>(options.FontSize);
    }
    // Both values need the check: the result was taken before FontSize is mended here, and a
    // style's size may itself be 0.
    if (options.FontSize == 0) options.FontSize = 10;
    if (result == 0) result = 10;
    Canvas& printer = engine_.surfaces().OutputDevice();
    // The tests run in this order for a reason: the name is set only when it differs, and the
    // pictures follow only when the printer has accepted it and a document is open.
    if (printer.FontName() != options.DocumentFontName && printer.SetFontName(options.DocumentFontName) &&
        engine_.sessions().DocumentOpen) {
        // An absent picture is passed over; the first one that refuses the name ends the loop.
        for (int part = 0; part < 2; ++part)
            if (Canvas* picture = engine_.surfaces().Part(part);
                picture && !picture->SetFontName(options.DocumentFontName))
                break;
    }
    return result;
}

void DocumentLayout::SetLinesPerPage() {
    const Session& s = engine_.session();
    const bool attorney = CodeIsOneOf(s.ProductCode, AttorneyProducts);
    // Cleared on each call, so the spacing of an earlier document does not carry over; only the
    // last case below sets it again.
    AlternativeSpacing = false;
    const auto look = [&](const char* code, const char* option = "") { return engine_.store().Look(code, option); };
    const auto row = std::find_if(pageLengths.begin(), pageLengths.end(),
                                  [&](const PageLengthRow& r) { return CodeIsOneOf(s.CompanyCode, r.editions); });
    int lines = row == pageLengths.end() ? defaultPageLines : row->lines;
    switch (row == pageLengths.end() ? PageLength::Fixed : row->rule) {
        case PageLength::Fixed: break;
        case PageLength::ByDp7:
            if (UnnumberedLayout) {
                lines = 67;
            } else {
                // The number is read from position 3 of the answer on. A 60 there gives 60 lines
                // when DP6 is "A"; 45 or 75 falls outside the bounds and leaves the row's 48.
                const int wanted = LayoutNumber(Val(Mid(look("DP7"), 3)));
                if (look("DP6") == "A" && wanted > 47 && wanted <= 70) lines = wanted;
            }
            break;
        case PageLength::LongerAttorney:
            if (attorney) lines = 70;
            break;
        case PageLength::ByStatus:
            if (attorney && Mid(look("ANSYST"), 3) == "SA") lines = look("AAY1") == "B" ? 48 : 65;
            break;
        case PageLength::ByCover: lines = UnnumberedLayout ? 65 : (look("ANSIN7A", "ANY") == "A" ? 52 : 48); break;
        case PageLength::ByProduct:
            for (const ProductLinesRow& product : productPageLengths)
                if (CodeIsOneOf(s.ProductCode, product.products)) {
                    lines = product.lines;
                    break;
                }
            break;
        case PageLength::AlternativeSpacing:
            // All four conditions must hold. The cross reference stands last, so it is consulted
            // only when the others are already met.
            if (engine_.systemOptions().DiagonalLineMode == 1 &&
                CodeIsOneOf(s.ProductCode, WillQuestionnaireProducts) && Trim(PrinterProfile) == "WP1" &&
                engine_.crossReference().AccessCrossReference(3, "Alternative Spacing") == "On") {
                lines = 42;
                AlternativeSpacing = true;
            }
            break;
    }
    SetPageLines(lines);
}

// The steps build on each other: the edit font first, then the size, which may also bring in the
// document font, and the lines per page before the pitch taken from them.
void DocumentLayout::ResetPrinterPage() {
    SystemOptions& options = engine_.systemOptions();
    Canvas& printer = engine_.surfaces().OutputDevice();
    if (!options.EditFontName.empty()) TrySetFontName(printer, options.EditFontName);
    engine_.fontHelpers().SetPrinterFontSize(ApplyBigPrintFontSize());
    printer.SetFontBold(false);
    printer.SetFontItalic(false);
    printer.SetScaleWidth(11400);
    printer.SetScaleHeight(16550);
    if (options.DocumentFontName.empty()) options.DocumentFontName = "Arial";
    if (engine_.sessions().DocumentOpen) {
        // Only the first picture is sized here. Its font is the document size times ViewScale, so
        // 12 points at a scale of 1.5 become 18.
        if (Canvas* view = engine_.surfaces().Part(0)) {
            TrySetFontName(*view, options.DocumentFontName);
            view->SetFontSize(ApplyBigPrintFontSize() * ViewScale);
        }
    }
    SetLinesPerPage();
    // Must follow SetLinesPerPage, whose count it divides by. The pitch is rounded down so that
    // the lines together stay within 16100: 61 lines give 263, 48 give 335.
    LinePitch = static_cast<int>(Int(16100.0 / LinesPerPage()));
}

}  // namespace torvaline
