// The layout run: set-up by edition and output target, the row loop with its commands,
// the page-end test and the finishing steps; each row's words are laid out by the row
// composer.
#include "document/layout/document_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "document/assembly/assembly_services.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/paragraphs/paragraph_list.h"
#include "document/assembly/paragraphs/reference_substitution.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/font_helpers.h"
#include "document/imaging/page_editions.h"
#include "document/layout/answer_marks.h"
#include "document/layout/clause_references.h"
#include "document/layout/forms/stress_chart.h"
#include "document/layout/number_texts.h"
#include "document/layout/pages/page_furniture.h"
#include "document/layout/paragraph_labels.h"
#include "document/layout/row_composer.h"
#include "document/layout/row_text.h"
#include "document/layout/table_entries.h"
#include "document/layout/word_output.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/product_settings.h"
#include "foundation/config/system_options.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "platform/printing/canvas.h"
#include "questionnaire/flow/overview_sections.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

constexpr int warningStyle = 48;
// Editions whose trusts ("te") reserve their foot by ATP1, keep a wider right limit and
// write no blank line between paragraphs.
constexpr CodeList trustPageEditions = "b3";
constexpr CodeList trustPageProducts = "te";
// Editions whose family documents (not "dq") start on a cover page, and the edition whose
// cover leaves a line below it.
constexpr CodeList familyCoverEditions = "a2 a1";
constexpr CodeList spacedCoverEditions = "a1";
// Editions whose WP2200 profile prints on a narrower page.
constexpr CodeList narrowProfileEditions = "e5";
// Editions whose documents (and whose wills) carry a signing section.
constexpr CodeList signingSectionEditions = "a6 a9";
constexpr CodeList willSigningSectionEditions = "c2 b2 a7";
// Editions whose advance directive ("ad") is laid out as a will, not as a document.
constexpr CodeList willLikeDirectiveEditions = "e5 b5 a8 c4 b4 c5 b7";
// Editions whose rows whose second character is not a letter or digit start at the margin.
constexpr CodeList marginRowEditions = "a5";
// Editions whose "^." rows are numbering only.
constexpr CodeList dottedNumberingRowEditions = "c6 c3 b8 c7 d1";
// Editions whose will's "<<...>>" headings are one bold line.
constexpr CodeList headingLineEditions = "a9 c2";
// Editions whose "````" rows lose the dots of their label.
constexpr CodeList dotlessLabelEditions = "e6";
// Editions whose power of attorney keeps three lines at every foot.
constexpr CodeList attorneyFootEditions = "a5";
// Editions whose "F" rows start the signing section in any product.
constexpr CodeList finalRowSigningEditions = "a3 e2";
// Editions whose referenced numbers keep their final ".".
constexpr CodeList dottedReferenceEditions = "c3 b8";
// Editions whose "gn" documents justify each printed line.
constexpr CodeList justifiedGeneralEditions = "d6 e3";
constexpr CodeList justifiedGeneralProducts = "gn";
// Products without the family cover in the editions of `familyCoverEditions`.
constexpr CodeList familyCoverFreeProducts = "dq";
// Products that are documents, not forms, in every edition; "ad" in the editions outside
// `willLikeDirectiveEditions`.
constexpr CodeList documentKindProducts = "fm cm";
constexpr CodeList directiveProducts = "ad";

}  // namespace

int LayoutNumber(double value) {
    constexpr double limit = 1e8;
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::clamp(value, -limit, limit));
}

// The texts measured in a run: for each pair of fonts they were measured in (the printer's and
// the view's face, size and scale, all a width depends on), each text's two widths, in a table
// of open addresses that a short word finds in a few steps.
struct DocumentLayout::MeasuredTexts {
    struct Fonts {
        const FontFace* printerFace = nullptr;
        double printerSize = 0, printerScale = 0, printerWidth = 0;
        const FontFace* viewFace = nullptr;
        double viewSize = 0, viewScale = 0, viewWidth = 0;
        bool operator==(const Fonts&) const = default;
    };
    struct Entry {
        std::string text;
        std::uint32_t fonts = 0;  // 1 + the index of the fonts; 0 for an empty slot
        Widths widths;
    };
    std::vector<Fonts> fonts;
    std::uint32_t lastFonts = 0;
    std::vector<Entry> entries = std::vector<Entry>(initialSlots);
    std::size_t count = 0;
    // Counts the clearings, so that fonts numbered before one are never taken for those after.
    std::uint64_t generation = 1;

    static constexpr std::size_t initialSlots = 4096;

    static Fonts of(const Canvas& printer, const Canvas& view) {
        return {printer.Face(), printer.FontSize(), printer.ScaleWidth(), printer.Width(),
                view.Face(),    view.FontSize(),    view.ScaleWidth(),    view.Width()};
    }
    // 1 + the index of the fonts, added when new; the run's last fonts are tried first.
    std::uint32_t fontsNumber(const Fonts& wanted) {
        if (lastFonts != 0 && fonts[lastFonts - 1] == wanted) return lastFonts;
        const auto index = static_cast<std::size_t>(std::ranges::find(fonts, wanted) - fonts.begin());
        if (index == fonts.size()) fonts.push_back(wanted);
        lastFonts = static_cast<std::uint32_t>(index) + 1;
        return lastFonts;
    }
    static std::size_t hash(std::string_view text, std::uint32_t number) {
        std::uint64_t h = 14695981039346656037ull ^ number;
        for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
    // The slot of the text in those fonts: its own, or the empty one it would take.
    Entry& slot(std::string_view text, std::uint32_t number) {
        const std::size_t mask = entries.size() - 1;
        for (std::size_t at = hash(text, number) & mask;; at = (at + 1) & mask) {
            Entry& entry = entries[at];
            if (entry.fonts == 0 || (entry.fonts == number && entry.text == text)) return entry;
        }
    }
    void add(std::string_view text, std::uint32_t number, Widths widths) {
        // Kept at most half full, so that a search ends soon.
        if (2 * (count + 1) > entries.size()) {
            std::vector<Entry> old = std::exchange(entries, std::vector<Entry>(2 * entries.size()));
            for (Entry& entry : old)
                if (entry.fonts != 0) slot(entry.text, entry.fonts) = std::move(entry);
        }
        Entry& entry = slot(text, number);
        entry.text.assign(text);
        entry.fonts = number;
        entry.widths = widths;
        ++count;
    }
    std::uint64_t key(std::uint32_t number) const { return generation << 32 | number; }
    void clear() {
        ++generation;
        fonts.clear();
        lastFonts = 0;
        // The table keeps its size: the next run says much the same words.
        for (Entry& entry : entries) {
            entry.fonts = 0;
            entry.text.clear();
        }
        count = 0;
    }
};

// Enough for the words of the longest documents; past it the widths are measured afresh.
constexpr std::size_t measuredTextsLimit = 100000;

DocumentLayout::DocumentLayout(Engine& engine)
    : engine_(engine),
      extensions_(std::make_unique<LayoutExtensions>()),
      measured_(std::make_unique<MeasuredTexts>()) {}
DocumentLayout::~DocumentLayout() = default;

void DocumentLayout::SetExtensions(std::unique_ptr<LayoutExtensions> extensions) {
    extensions_ = extensions ? std::move(extensions) : std::make_unique<LayoutExtensions>();
}

bool DocumentLayout::Hosted() const { return engine_.session().BrowserMode == -1; }
bool DocumentLayout::ScreenCase() const {
    return engine_.productSettings().ProductKind == DocumentProduct && !Printing && !Hosted() && !WordOutput;
}

void DocumentLayout::setMeasuringFonts(bool bold, bool italic, bool underline, double factor) {
    Canvas& printer = engine_.surfaces().OutputDevice();
    if (printer.FontBold() != bold) printer.SetFontBold(bold);
    if (printer.FontItalic() != italic) printer.SetFontItalic(italic);
    if (printer.FontUnderline() != underline) printer.SetFontUnderline(underline);
    if (factor != sizeFactor_) {
        printer.SetFontSize(measureSize_ * factor);
    }
    if (ScreenCase()) {
        if (Canvas* view = engine_.surfaces().Part(0)) {
            if (view->FontBold() != bold) view->SetFontBold(bold);
            if (view->FontItalic() != italic) view->SetFontItalic(italic);
            if (view->FontUnderline() != underline) view->SetFontUnderline(underline);
            if (factor != sizeFactor_) view->SetFontSize(measureSize_ * ViewScale * factor);
        }
    }
    sizeFactor_ = factor;
}

void DocumentLayout::applyDocumentFont() {
    SystemOptions& options = engine_.systemOptions();
    measureSize_ = ApplyBigPrintFontSize();
    sizeFactor_ = 1;
    Canvas& printer = engine_.surfaces().OutputDevice();
    TrySetFontName(printer, options.DocumentFontName);
    printer.SetFontSize(measureSize_);
    printer.SetFontBold(false);
    if (ScreenCase()) {
        for (int part = 0; part < 2; ++part) {
            Canvas* picture = engine_.surfaces().Part(part);
            if (!picture) continue;
            TrySetFontName(*picture, options.DocumentFontName);
            picture->SetFontBold(false);
            picture->SetFontSize(measureSize_ * ViewScale);
        }
    }
}

DocumentLayout::Widths DocumentLayout::TextWidths(std::string_view text) {
    Canvas& printer = engine_.surfaces().OutputDevice();
    Canvas* view = ScreenCase() ? engine_.surfaces().Part(0) : nullptr;
    MeasuredTexts& measured = *measured_;
    if (measured.count >= measuredTextsLimit) measured.clear();
    const std::uint32_t fonts = measured.fontsNumber(MeasuredTexts::of(printer, view ? *view : printer));
    lastMeasuredFonts_ = measured.key(fonts);
    if (const MeasuredTexts::Entry& known = measured.slot(text, fonts); known.fonts != 0) return known.widths;
    Widths widths;
    widths.printer = RoundTwips(printer.TextWidth(text));
    widths.view = view ? RoundTwips(view->TextWidth(text)) : widths.printer;
    measured.add(text, fonts, widths);
    return widths;
}

std::uint64_t DocumentLayout::MeasuringFonts() {
    Canvas& printer = engine_.surfaces().OutputDevice();
    Canvas* view = ScreenCase() ? engine_.surfaces().Part(0) : nullptr;
    return measuringFonts(printer, view);
}

std::uint64_t DocumentLayout::measuringFonts(const Canvas& printer, const Canvas* view) {
    return measured_->key(measured_->fontsNumber(MeasuredTexts::of(printer, view ? *view : printer)));
}

int DocumentLayout::PrinterWidth(const std::string& text) {
    return RoundTwips(engine_.surfaces().OutputDevice().TextWidth(text));
}

int DocumentLayout::ViewWidth(const std::string& text) {
    Canvas* view = ScreenCase() ? engine_.surfaces().Part(0) : nullptr;
    return RoundTwips(view ? view->TextWidth(text) : engine_.surfaces().OutputDevice().TextWidth(text));
}

bool DocumentLayout::PageEndTest() {
    const Session& s = engine_.session();
    const int lines = LinesPerPage();
    const int saved = FootReserveLines;
    if (CurrentPageLine < lines && CodeIsOneOf(s.CompanyCode, AttorneyProfileDesignEditions) &&
        CodeIsOneOf(s.ProductCode, AttorneyProducts) &&
        (Left(PrinterProfile, 8) == "WP201   " || Left(PrinterProfile, 8) == "WP201B  "))
        FootReserveLines = 17;
    bool moved = false;
    if ((CurrentPageLine % lines) + 1 >= lines - FootReserveLines - 2) {
        ++PageEndCount;
        moved = extensions_->EmitPageEnd(*this);
    }
    if (!CodeIsOneOf(s.CompanyCode, KeptFootReserveEditions)) FootReserveLines = saved;
    return moved;
}

bool DocumentLayout::AdvanceLine() {
    ++CurrentPageLine;
    return PageEndTest();
}

void DocumentLayout::LayoutDocument() {
    LastError.clear();
    FieldWarnings = 0;
    // The widths of a run are measured afresh: the fonts' files may have changed between.
    measured_->clear();
    SystemOptions& options = engine_.systemOptions();
    const double savedSize = options.FontSize;
    const std::string savedName = options.DocumentFontName;
    const int savedBorder = options.DocumentBorderStyle;
    const auto restore = [&] {
        options.FontSize = savedSize;
        options.DocumentFontName = savedName;
        options.DocumentBorderStyle = savedBorder;
    };
    DocumentTables& tables = engine_.document().tables();
    if (tables.ParagraphCount <= 0) {
        restore();
        return;
    }
    try {
        setUp();
        // Every fitting pass lowers the lines per page (or raises them once), so the passes
        // end well inside this bound.
        for (int pass = 0; pass < 80; ++pass) {
            RestartRequested = false;
            runRows();
            if (RestartRequested) continue;
            if (!extensions_->FitLastPages(*this)) break;
        }
        RestartRequested = false;
        finish();
    } catch (const std::exception&) {
        LastError = "Document layout error";
        engine_.messages().ShowMessage("Document layout error",
                                       "Document layout error at row " + std::to_string(CurrentRow), warningStyle);
        const int lines = LinesPerPage();
        LastPageLine() = static_cast<int>(Int((CurrentPageLine - 1) / static_cast<double>(lines) + 0.99)) * lines;
    }
    restore();
    engine_.SetMousePointer(1);
}

void DocumentLayout::setUp() {
    PageBreakList.clear();
    PreviousFreeCount = 0;
    HeldPassDone = SpreadPassDone = AttestationPassDone = false;
    FirstPartState = 0;
    LastPageNumber = 0;
    ExtraTopOffset = 0;
    TopLinesOverride = -1;
    CertificateGrowth = 0;
    FooterText.clear();
    FooterNumber = 0;
    ClearSigningSection();
    documentItalic_ = false;
    HideMainNumber = false;
    InlineLabelPending = false;
    const Session& s = engine_.session();
    if (CodeIsOneOf(s.CompanyCode, trustPageEditions) && CodeIsOneOf(s.ProductCode, trustPageProducts)) {
        FootReserveLines = answerAtEnd("ATP1") == "B" ? 3 : 0;
        engine_.systemOptions().DocumentFontName = engine_.fontHelpers().ResolveDocumentFont("Georgia");
    }
    SelectWillTypeFont();
    extensions_->SetSigningAreaSize(*this);
    ResetPrinterPage();
}

void DocumentLayout::runRows() {
    const Session& s = engine_.session();
    SystemOptions& options = engine_.systemOptions();
    Session& session = engine_.session();
    const int savedQuestion = session.CurrentQuestion;
    // Store reads relative to the current question see the start of its section.
    session.CurrentQuestion = SectionFirstQuestion(engine_, savedQuestion);
    ParagraphList& paragraphs = engine_.document().paragraphs();
    const int savedParagraph = paragraphs.CurrentParagraph;
    FirstPartState = 0;
    ListNumberLevel = ListLetterLevel = 0;
    ListBulletFlag = false;
    Canvas& printer = engine_.surfaces().OutputDevice();
    printer.SetScaleWidth(11400);
    printer.SetScaleHeight(16550);
    if (ScreenCase()) {
        for (int part = 0; part < 2; ++part)
            if (Canvas* picture = engine_.surfaces().Part(part)) {
                picture->SetScaleWidth(11900);
                picture->SetScaleHeight(17050);
            }
    }
    LetterHeight = RoundTwips(printer.TextHeight("T"));
    extensions_->ClearPageHotspots(*this);
    FormPages.Reset();
    engine_.SetMousePointer(11);
    PageRightLimit = 10700;
    options.DocumentBorderStyle = 0;
    CurrentPageLine = 0;
    const bool willCover = IsWillProduct(s) && engine_.productSettings().ProductKind == DocumentProduct &&
                           (Trim(PrinterProfile) == "WP1" || Trim(PrinterProfile).empty()) &&
                           options.NumberingStyle != 3;
    const bool familyCover = CodeIsOneOf(s.CompanyCode, familyCoverEditions) && !SigningAreaSuppressed() &&
                             !CodeIsOneOf(s.ProductCode, familyCoverFreeProducts);
    // Each pass starts from an empty buffer and an empty page-break list.
    PageBreakList.clear();
    KeepStartLine = TableStartLine = TableHeadFirstLine = TableHeadLastLine = 0;
    HeldLineCount = LastHeldLineCount = PageEndCount = HeldLinesReplaced = 0;
    Labels.Reset();
    ClearRowNumberTexts(*this);
    Tables.TableOpen = Tables.HeadingHold = Tables.FsiHeading = false;
    if (willCover || familyCover) LargePrintMode = 1;
    std::int32_t clearX = 0, clearViewX = 0;
    buffer_.WritePageLine(0, 999, clearX, clearViewX, 0, 0, 0, "", "", 0);
    applyDocumentFont();
    TwoBlankWidth = PrinterWidth("  ");
    if (willCover || familyCover) {
        extensions_->RenderCoverPage(*this);
        if (CodeIsOneOf(s.CompanyCode, spacedCoverEditions) && !SigningAreaSuppressed()) AdvanceLine();
        PageRightLimit = options.DocumentBorderStyle == 1 ? 10350 : 10900;
    } else if (CodeIsOneOf(s.CompanyCode, narrowProfileEditions) && PrinterProfile == "WP2200  ") {
        CurrentPageLine = 6;
    }
    ApplyEditionPageLimits();
    if (CodeIsOneOf(s.CompanyCode, trustPageEditions) && CodeIsOneOf(s.ProductCode, trustPageProducts)) {
        PageRightLimit = SigningAreaSuppressed() ? 10000 : 11050;
        CurrentPageLine += SigningAreaSuppressed() ? 2 : 4;
    }
    const bool signingEditions =
        CodeIsOneOf(s.CompanyCode, signingSectionEditions) || (CodeIsOneOf(s.CompanyCode, willSigningSectionEditions) &&
                                                               CodeIsOneOf(s.ProductCode, WillQuestionnaireProducts));
    const auto& document = engine_.document().tables().Document;
    const std::string rowStyle = document.size() > 1 ? Trim(Left(document[1][1], 8)) : std::string{};
    if (signingEditions && Trim(PrinterProfile) != "WP1" && rowStyle != "WP1" && !rowStyle.empty()) {
        SigningBlockKind = 49;
        FootReserveLines = 3;
    }
    if (CodeIsOneOf(s.ProductCode, documentKindProducts) ||
        (CodeIsOneOf(s.ProductCode, directiveProducts) && !CodeIsOneOf(s.CompanyCode, willLikeDirectiveEditions))) {
        engine_.productSettings().ProductKind = DocumentProduct;
        FootReserveLines = 0;
    }
    RightLimit = PageRightLimit;
    const int topLines = TopBlankLines();
    CurrentPageLine += topLines;
    SendWordTopLines(*this, topLines);
    if (CurrentPageLine < 0) CurrentPageLine = 0;
    LeftMarginRule();
    SendWordMargins(*this);
    SetListIndentOffset();
    PrinterX = ViewX = 0;
    DocumentTables& tables = engine_.document().tables();
    const int count = std::min<int>(tables.ParagraphCount, static_cast<int>(tables.Document.size()));
    for (CurrentRow = 1; CurrentRow < count && !RestartRequested; ++CurrentRow) {
        const std::string& key = tables.Document[static_cast<std::size_t>(CurrentRow)][1];
        if (Left(key, 1) == "D" && !EditToolsOpen) continue;
        layRow(CurrentRow);
    }
    paragraphs.CurrentParagraph = savedParagraph;
    session.CurrentQuestion = savedQuestion;
}

void DocumentLayout::layRow(int row) {
    const Session& s = engine_.session();
    auto& cells = engine_.document().tables().Document[static_cast<std::size_t>(row)];
    const std::string& key = cells[1];
    const bool register_ = IsRegisterLayout(s);
    IndentPrinter = IndentView = 0;
    // The estate-planning lists: an unbracketed row goes on at its list level's indent.
    if (register_ && Left(cells[7], 1) != "(")
        IndentPrinter = IndentView = std::max(0, (ListNumberLevel + ListLetterLevel) * 400 - 400);
    ExtraLeftOffset = 0;
    RightLimit = PageRightLimit;
    LinkName.clear();
    CommentaryRow = false;
    FieldFontName = RowFontName;  // a SETTEMPFONT( lasts one row
    FieldFontSize = RowFontSize;
    PositionedFieldRow = false;
    FieldWidth = 0;
    DeletedRow = Left(key, 1) == "D" ? 1 : 0;
    ParagraphList& paragraphs = engine_.document().paragraphs();
    paragraphs.CurrentParagraph = row;
    const int condition = DecodeNumber2(paragraphs.AccessParagraphList(7));
    InstanceDigit = condition % 10;
    ConditionNumber = condition - InstanceDigit;
    std::string text = cells[7];
    if (CodeIsOneOf(s.CompanyCode, TabbedListLabelEditions) && StartsWithBracketAfterCodes(text))
        IndentPrinter = IndentView = 1200;
    if (CodeIsOneOf(s.CompanyCode, marginRowEditions) && text.size() >= 2 && CharacterRank(text[1]) == 0)
        IndentPrinter = IndentView = 0;
    const bool prepared = extensions_->PrepareRowText(*this, text);
    const bool chart = prepared && InStr(text, "STRESSCHART") > 0;
    if (prepared) PrepareChartAndBreaks(*this, text);
    if (!prepared) {
        CurrentPageLine -= 2;
    } else if (chart) {
        // The chart's lines are written; the row ends after them.
    } else if (extensions_->LayTableEntries(*this, text)) {
        return;
    } else {
        const bool tableEditions = TableEntriesInUse(s);
        if (tableEditions) {
            if (Left(text, 1) == "-" && InStr(text, "--RULE--") == 0) {
                text.erase(0, 1);
                IndentPrinter = IndentView = 0;
            } else if (Left(text, 2) == "<<" || Left(text, 1) == "\xBE" || Left(text, 1) == "*") {
                IndentPrinter = IndentView = 0;
            }
            PrinterX = static_cast<float>(IndentPrinter);
            ViewX = static_cast<float>(IndentView);
            ListIndentRule(*this, text, -1);
        }
        // Row rewrites.
        if (CodeIsOneOf(s.CompanyCode, TabbedListLabelEditions))
            text = ReplaceOutsideAnswers(text, "}(i)", "}(i) TAB(1650) ");
        if (FindOutsideAnswers(text, "TABX") > 0) text = "TAB(1000) " + ReplaceOutsideAnswers(text, "TABX", " ");
        text = SpaceLineBreaks(text);
        if (const int at = FindOutsideAnswers(text, "SETJUSTIFICATION="); at > 0) {
            JustifyFull = LCase(Mid(text, at + 17, 4)) == "full";
            const int blank = InStr(text, " ", at);
            text = Left(text, at - 1) + (blank == 0 ? std::string{} : Mid(text, blank + 1));
        }
        const std::string trimmed = Trim(MeasuredWords(text));
        const bool numberingOnly =
            trimmed == "^" || (trimmed == "^." && CodeIsOneOf(s.CompanyCode, dottedNumberingRowEditions));
        if (((trimmed.empty() || trimmed == ".") && Left(key, 1) != "U") || numberingOnly) {
            if (numberingOnly) extensions_->RemoveRowFromNumbering(*this, row);
            CurrentPageLine -= 2;
        } else if (!layDirectives(row, text)) {
            // the row is a footer or a form: no words
        } else {
            // Editions a9 and c2 write a will's "<<" heading as a line of its own, the
            // paragraph marker leading it.
            const bool headingLines = CodeIsOneOf(s.CompanyCode, headingLineEditions) &&
                                      CodeIsOneOf(s.ProductCode, WillQuestionnaireProducts);
            int first = 1;
            ParagraphStartLine = CurrentPageLine;
            if (headingLines && Left(text, 2) == "<<") {
                WriteHeadingLine(*this, text, first);
            } else {
                std::int32_t zero = 0, zeroView = 0;
                buffer_.WritePageLine(CurrentPageLine, 1, zero, zeroView, 1, 0, 0, "", ParagraphMarkerWords(row), 0);
            }
            if (startsSigningSection(row)) NoteSigningRow(*this);
            // A row of positioned fields is a form's, not a numbered paragraph.
            if (!PositionedFieldRow) extensions_->LayParagraphNumber(*this, row, text);
            NoteFsiHeadingLine(*this, buffer_.Line(CurrentPageLine) + text, cells[6].empty() ? ' ' : cells[6][0]);
            if (headingLines && Left(LTrim(text), 2) == "<<") {
                // A heading after the number starts a line below the label.
                text = LTrim(text);
                const auto runs = DecodePageRuns(buffer_.Line(CurrentPageLine));
                const bool labelled = std::ranges::any_of(
                    runs, [](const PageRun& run) { return !run.words.empty() && !IsParagraphMarker(run.words); });
                if (labelled) AdvanceLine();
                // On a line of the marker alone the heading writes the marker again before it.
                first = labelled ? 0 : 1;
                WriteHeadingLine(*this, text, first);
            }
            if (CodeIsOneOf(s.CompanyCode, dotlessLabelEditions) && FindOutsideAnswers(text, "````") > 0)
                dropLabelDots(CurrentPageLine);
            RowText = text;
            RowComposer composer(*this, engine_, row, text, DeletedRow);
            composer.layWords();
        }
    }
    // End of row: the line written on, then the blank line between paragraphs.
    if (!(CodeIsOneOf(s.CompanyCode, trustPageEditions) && CodeIsOneOf(s.ProductCode, trustPageProducts))) {
        if (!buffer_.Line(CurrentPageLine).empty()) AdvanceLine();
        AdvanceLine();
    }
    SendWordRowEnd(*this, row, cells[7]);
    PrinterX = ViewX = 0;
    if (CodeIsOneOf(s.CompanyCode, attorneyFootEditions) && CodeIsOneOf(s.ProductCode, AttorneyProducts))
        FootReserveLines = 3;
}

bool DocumentLayout::startsSigningSection(int row) const {
    const Session& s = engine_.session();
    const auto& cells = engine_.document().tables().Document[static_cast<std::size_t>(row)];
    const std::string& type = cells[6];
    const std::string kind = Left(type, 1);
    if (kind == "S" || kind == "K" || Mid(type, 2) == "S") return true;
    return kind == "F" && (CodeIsOneOf(s.CompanyCode, finalRowSigningEditions) ||
                           CodeIsOneOf(s.ProductCode, WillQuestionnaireProducts));
}

int DocumentLayout::FieldCondition(const std::string& name, bool link) const {
    if (!name.starts_with("_D7") && !name.starts_with("_D8") && !name.starts_with("_D9")) return ConditionNumber;
    return ConditionNumber + (link && name.starts_with("_D777") ? 11 : InstanceDigit);
}

void DocumentLayout::dropLabelDots(int line) {
    const std::string text = buffer_.Line(line);
    const std::vector<PageRun> runs = DecodePageRuns(text);
    std::string out = text.substr(0, runs.empty() ? text.size() : runs.front().start);
    for (const PageRun& run : runs) {
        const bool label = run.bold != 0 && !IsParagraphMarker(run.words);
        out += EncodePageRun(run.printerX, run.viewX, run.bold, run.italic, run.line, run.format,
                             label ? Replace(run.words, ".", "") : run.words, run.deleted);
    }
    buffer_.SetLine(line, out);
}

void DocumentLayout::StepBackOverEmptyLine() {
    if (CurrentPageLine < 1) return;
    for (const PageRun& run : DecodePageRuns(buffer_.Line(CurrentPageLine - 1)))
        if (!run.words.empty()) return;
    --CurrentPageLine;
}

bool DocumentLayout::layDirectives(int row, std::string& text) {
    if (const int at = FindOutsideAnswers(text, "IFSSP"); at > 0) {
        text = Left(text, at - 1) + Mid(text, at + 5);
        InlineLabelPending = true;
    }
    if (Left(text, 9) == "SETMARGIN") {
        ExtraLeftOffset = LayoutNumber(Val(Mid(text, 10)));
        const int blank = InStr(text, " ");
        text = blank == 0 ? std::string{} : Mid(text, blank + 1);
    }
    if (Left(text, 9) == "SETFOOTER") {
        std::string rest = Mid(text, 10);
        if (Left(rest, 1) == "(") {
            const int close = InStr(rest, ")");
            FooterNumber = LayoutNumber(Val(Mid(rest, 2)));
            rest = close == 0 ? std::string{} : Mid(rest, close + 1);
        }
        FooterText = Trim(MeasuredWords(rest));
        return false;
    }
    if (const int at = FindOutsideAnswers(text, " LINK "); at > 0) {
        const int close = InStr(text, ">>", at + 6);
        LinkName = close == 0 ? Mid(text, at + 6) : Mid(text, at + 6, close - at - 6);
        text = Left(text, at - 1) + (close == 0 ? std::string{} : Mid(text, close));
    }
    text = InsertThisParagraphNumber(*this, text, row);
    ExpandClauseRanges(*this, text);
    replaceParagraphReferences(text);
    text = ReplaceOutsideAnswers(text, "_PAGES_", "Twenty_Seven");
    text = ReplaceOutsideAnswers(text, "_PAGE(S)_", "page(s)");
    if (const int at = FindOutsideAnswers(text, ".."); at > 0) text = Left(text, at - 1) + Mid(text, at + 1);
    if (const int at = FindOutsideAnswers(text, "HIDEMAIN"); at > 0) {
        text = Mid(text, 9);
        HideMainNumber = true;
    }
    if (FindOutsideAnswers(text, "@(") > 0) {
        // A row of fields starts from left alignment and compressed text.
        FieldAlignment = 0;
        FieldNoCompress = false;
    }
    for (const auto& [code, alignment] : {std::pair{"JUSTIFY_LEFT", 0}, {"JUSTIFY_MIDDLE", 2}, {"JUSTIFY_RIGHT", 1}})
        if (FindOutsideAnswers(text, code) > 0) {
            text = ReplaceOutsideAnswers(text, code, "");
            FieldAlignment = alignment;
        }
    if (FindOutsideAnswers(text, "NO_COMPRESS") > 0) {
        text = ReplaceOutsideAnswers(text, "NO_COMPRESS", "");
        FieldNoCompress = true;
    }
    // SETFONT( and SETTEMPFONT(: the font of positioned fields; a missing ")" takes the rest.
    for (const std::string code : {"SETTEMPFONT(", "SETFONT("}) {
        const int at = FindOutsideAnswers(text, code);
        if (at == 0) continue;
        const int close = InStr(text, ")", at);
        const std::string spec =
            close == 0 ? Mid(text, at + static_cast<int>(code.size()))
                       : Mid(text, at + static_cast<int>(code.size()), close - at - static_cast<int>(code.size()));
        const int comma = InStr(spec, ",");
        FieldFontName = Trim(comma == 0 ? spec : Left(spec, comma - 1));
        FieldFontSize = comma == 0 ? FieldFontSize : Val(Mid(spec, comma + 1));
        if (code == "SETFONT(") {
            RowFontName = FieldFontName;
            RowFontSize = FieldFontSize;
        }
        text = Left(text, at - 1) + (close == 0 ? std::string{} : Mid(text, close + 1));
    }
    TakeNumberingControls(*this, text);
    if (Left(text, 6) == "<<HEAD") text = "<<" + Mid(text, 7);
    if (Left(text, 2) == "<<" || FindOutsideAnswers(text, "FONTSIZE=14") > 0) {
        // A heading stays with what follows it: the page end carries the two over together.
        CleanHeadingCodes(*this, text);
        HeadingStartLine = CurrentPageLine;
        NoteHeadingLine(*this, text);
    }
    if (FindOutsideAnswers(text, "@(") > 0) {
        // ITL in a field row: the row's fields in italic when it stands as a code; inside a
        // word ("TITLE") it is part of the text and stays.
        std::string code = "ITL";
        FieldItalic = FindOutsideAnswers(text, "ITL") > 0 && HasFormatCode(text, code) != 0;
        int at = FindOutsideAnswers(text, "ITL");
        for (int word = at; word > 0; word = FindOutsideAnswers(text, "ITL", word + 1))
            if (word == 1 || Mid(text, word - 1, 1) == " " || (word > 2 && Mid(text, word - 2, 2) == "<<")) {
                at = word;
                break;
            }
        if (FieldItalic) text = Left(text, at - 1) + Mid(text, at + 3);
        if (extensions_->LayPositionedField(*this, text)) return false;
    }
    if (const int at = FindOutsideAnswers(text, "GETFORM"); at > 0) {
        extensions_->LayFormPage(*this, text);
        return false;
    }
    return true;
}

// FPWP, PPWP, PPUE and FPUE and a paragraph name: the number of the first row of that
// name ("FP" from the current row on, "PP" from row 1), at its deepest level.
void DocumentLayout::replaceParagraphReferences(std::string& text) {
    const Session& s = engine_.session();
    const auto& document = engine_.document().tables().Document;
    const int count = std::min<int>(engine_.document().tables().ParagraphCount, static_cast<int>(document.size()));
    for (const char* code : {"FPWP", "PPWP", "PPUE", "FPUE"}) {
        for (int at = FindOutsideAnswers(text, code); at > 0; at = FindOutsideAnswers(text, code, at + 1)) {
            const bool fromStart = code[0] == 'P';
            int end = at + 2;
            while (end <= static_cast<int>(text.size()) && text[static_cast<std::size_t>(end) - 1] != ' ' &&
                   text[static_cast<std::size_t>(end) - 1] != '.')
                ++end;
            const std::string name = Mid(text, at + 2, end - at - 2);
            int found = 0;
            for (int row = fromStart ? 1 : std::max(CurrentRow, 1); row < count && found == 0; ++row)
                if (Left(document[static_cast<std::size_t>(row)][1], static_cast<int>(name.size())) == name)
                    found = row;
            if (found == 0) continue;
            const std::string& numbering = document[static_cast<std::size_t>(found)][4];
            std::string number;
            if (!numbering.empty())
                number = "." + std::to_string(
                                   static_cast<unsigned char>(numbering.size() >= 4 ? numbering[3] : numbering[0]));
            number = Replace(number, "()", "");
            NumberTextFix(*this, number);
            TrimReferenceNumber(*this, number);
            const std::string after = Mid(text, end, 1);
            int drop = end - at;
            if ((fromStart || (!after.empty() && after[0] >= '0' && after[0] <= '9')) && Right(number, 1) == "." &&
                !CodeIsOneOf(s.CompanyCode, dottedReferenceEditions))
                number.pop_back();
            if (after == ".") ++drop;
            text = Left(text, at - 1) + number + Mid(text, at + drop);
        }
    }
}

void DocumentLayout::finish() {
    const Session& s = engine_.session();
    const int lines = LinesPerPage();
    LastPageLine() = static_cast<int>(Int((CurrentPageLine - 1) / static_cast<double>(lines) + 0.99)) * lines;
    if (LastPageLine() < 0) LastPageLine() = 0;
    if (FormPages.HasFormPages) LastPageLine() = FormPages.PageCount * lines;
    // The painters number repeated parts and draw the pages from the table, the view's
    // redraw below among them.
    CountRepeatedGridEntries(*this);
    PublishFormPages(*this);
    extensions_->FinishPages(*this);
    Canvas& printer = engine_.surfaces().OutputDevice();
    printer.SetFontBold(false);
    if (CodeIsOneOf(s.CompanyCode, justifiedGeneralEditions) && CodeIsOneOf(s.ProductCode, justifiedGeneralProducts) &&
        Printing)
        JustifyPageLine();
    if (ScreenCase()) {
        JustifyPageLine();
        KeepSignatureWithText(*this);
        if (!ViewRedrawSkipped) extensions_->CreateDocImage(*this);
    }
    RecordSectionHeadingsIndex(*this);
    LargePrintMode = 0;
}

}  // namespace torvaline
