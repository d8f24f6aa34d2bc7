// The document layout: lays the document table out into the page-line buffer, page by
// page, measuring every word on the printer and on the document view, and justifies the
// lines it closed. Holds the program-wide layout state the page end and the painters read.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <vector>

#include "document/layout/commentary.h"
#include "document/layout/forms/form_page_table.h"
#include "document/layout/label_state.h"
#include "document/layout/pages/layout_seam.h"
#include "document/layout/pages/page_hotspots.h"
#include "document/layout/pages/page_line_buffer.h"
#include "document/layout/table_entries.h"
#include "document/layout/word_output.h"

namespace torvaline {

class Canvas;
class Engine;

// A number read from a row text as a whole number of twips or lines, held within
// +-100,000,000 so that no argument, however large, overflows.
int LayoutNumber(double value);
// A single-precision x or a width in whole twips, halves to the even neighbour.
inline int RoundTwips(double value) { return LayoutNumber(std::nearbyint(value)); }

class DocumentLayout {
public:
    explicit DocumentLayout(Engine& engine);
    ~DocumentLayout();

    // Lays the whole document table out again; the view is redrawn and the lines justified
    // at the end on screen. An error ends the run with "Document layout error" and the row.
    void LayoutDocument();
    // Spreads every line that carries a justification request between its edges when
    // justification is on, and removes every request.
    void JustifyPageLine();

    // Edition geometry.
    int LeftMarginRule();
    int TopBlankLines();
    void ApplyEditionPageLimits();
    void AddLinesPerPage(int n);
    void RestorePrinterPage();
    void SetListIndentOffset();
    int NumberedParagraphRule(int flag);
    void ClearSigningSection();

    // Numbering style for the will type, and the document font size now in force.
    void SelectWillTypeFont();
    float ApplyBigPrintFontSize();

    // Lines per page by edition and answers; the output device's font and scale, the view's
    // font, the lines per page and the line pitch.
    void SetLinesPerPage();
    void ResetPrinterPage();

    // The later layout steps (page end, labels, cover, signing area, ...); replaceable.
    void SetExtensions(std::unique_ptr<LayoutExtensions> extensions);
    LayoutExtensions& extensions() { return *extensions_; }

    // One line advance with the page-end test; true when the page end carried held lines
    // over to the new page.
    bool AdvanceLine();
    // The page-end test alone.
    bool PageEndTest();

    PageLineBuffer& buffer() { return buffer_; }
    Engine& engine() { return engine_; }
    // An answer as the page furniture reads it: with every answer of the route in sight.
    std::string Answer(const std::string& code, const std::string& option = "") { return answerAtEnd(code, option); }
    // When the page end carried held lines over, the line it left is the one after them;
    // an empty line before it (the blank between paragraphs) is taken again.
    void StepBackOverEmptyLine();
    // The lines per page, which the view and the store read too: 30 to 70, since every
    // layout divides page lines by it and keeps a foot reserve below it.
    int LinesPerPage() const { return linesPerPage_; }
    void SetPageLines(int lines);
    // The pages laid out times the lines per page; the interview file keeps it (PageTop).
    int& LastPageLine() { return lastPageLine_; }
    int LinePitch = 263;
    bool AlternativeSpacing = false;
    bool UnnumberedLayout = false;

    // Layout state shared with the page end and the painters.
    int CurrentPageLine = 0;
    int FootReserveLines = 0;
    int FootReserveFixed = 0;
    int SigningBlockKind = 0;
    // The start-up setting of the editions with a fixed layout: the first signing block and
    // a foot reserve of four lines.
    void UseFixedSigningLayout() {
        SigningBlockKind = 1;
        FootReserveLines = 4;
    }
    std::int32_t LeftMargin = 1480;
    std::int32_t PageRightLimit = 10700;
    std::int32_t RightLimit = 10700;
    float PrinterX = 0;
    float ViewX = 0;
    int IndentPrinter = 0;
    int IndentView = 0;
    std::int32_t ExtraLeftOffset = 0;
    int ListIndentOffset = 100;
    int NumberingOffset = 0;  // the row's numbering offset, from its number label
    // The signing area is suppressed where the edition fixed the foot reservation itself.
    [[nodiscard]] bool SigningAreaSuppressed() const { return FootReserveFixed != 0; }
    int CurrentRow = 0;
    // The current paragraph's condition number, its units digit kept apart as the instance
    // digit; and the number a field or heading link of `name` carries ("_D7", "_D8" and
    // "_D9" names add the instance digit, a link to a "_D777" name 11).
    int ConditionNumber = 0;
    int InstanceDigit = 0;
    int FieldCondition(const std::string& name, bool link) const;
    // The list counters of the estate-planning documents: number level, letter level and
    // the bullet flag (a level change the next line break settles).
    int ListNumberLevel = 0, ListLetterLevel = 0;
    bool ListBulletFlag = false;
    int DeletedRow = 0;
    bool JustifyFull = false;
    std::string PageBreakList;
    int TwoBlankWidth = 0;
    int LetterHeight = 0;
    int SigningStartLine = 0, SigningStartMark = 0, SecondStartMark = 0, SigningBlockMoved = 0;
    int ParagraphStartLine = 0, HeadingStartLine = 0;
    int FooterNumber = 0;
    std::string FooterText;
    // What the page end keeps together and carries whole to the next page, and what it
    // leaves for the driver and the fitting.
    int KeepStartLine = 0, TableStartLine = 0, TableHeadFirstLine = 0, TableHeadLastLine = 0;
    int HeldLinesReplaced = 0;
    std::array<std::string, 67> HeldLines{};
    int HeldLineCount = 0;
    int LastHeldLineCount = 0;  // the held lines of the last page end, for the fitting
    int PageEndCount = 0;       // page ends run in this layout pass
    // The signing blocks' columns and labels, and the commissioner's certificate lines 1 to 4
    // (and any further lines a long certificate needs).
    std::int32_t SignatureColumnX = 0, SignatureRightX = 0;
    std::string FirstSignerLabel, SecondSignerLabel;
    bool JointColumns = false, CommissionerColumn = false;
    std::vector<std::string> CertificateLines;
    int CertificateGrowth = 0;  // lines a long certificate adds to the reservation
    // Page fitting across the restarts of one layout call.
    int FirstPartState = 0;
    int LastPageNumber = 0;
    int PreviousFreeCount = 0;
    bool HeldPassDone = false, SpreadPassDone = false, AttestationPassDone = false;
    // The attestation pass's blank lines at the top of every page after the first (-1:
    // none), and the lines the first page end adds to or takes from them.
    int TopLinesOverride = -1;
    int ExtraTopOffset = 0;
    // A fitting at the end of a document's first part asks the run to start again.
    bool RestartRequested = false;
    // The print run's pass (2: commentary) and the print-list form being printed.
    int PrintPass = 0;
    std::string FormOverlayName;
    std::string ProductTitle;
    // The current file's status letters and the status chosen in the status menu.
    std::string StatusString, ChosenStatus;
    void ChooseStatus(const std::string& code) { ChosenStatus = code; }
    // Margin notes of the margin-noted edition: by page slot (page x 66 + row - 66) and by
    // running index.
    std::map<int, std::string> PageMarginNotes, MarginNotes;
    // The output targets and switches the run reads.
    bool WordOutput = false;
    bool Printing = false;
    // The run only feeds a PDF file: the lines are justified as on screen, the view is not
    // drawn again.
    bool ViewRedrawSkipped = false;
    bool EditToolsOpen = false;
    // The output switches another room decides: the word processor takes the run, the
    // editing tools are open beside the view.
    void SetWordOutput(bool on) { WordOutput = on; }
    void SetEditToolsOpen(bool open) { EditToolsOpen = open; }
    // The section of the paragraph being composed, the page number composed last, and the
    // will-type style (numbers in words throughout) the font choice sets.
    std::string CurrentParagraphSection;
    int ComposedPageNumber = 0;
    bool WillTypeStyleFlag = false;
    bool FontOverride = false;
    int LargePrintMode = 0;
    std::string LargePrintAnswer;
    std::string PrinterProfile = "WP1     ";
    // The printer profile (8 characters, blank-padded) the next layout is made for.
    void UsePrinterProfile(std::string profile) { PrinterProfile = std::move(profile); }
    float StyleFontSize = 12;
    int DefaultNumberingStyle = 0;
    // The row being laid out: its text at the start, its heading link, whether it is
    // commentary, and a pending FMT field width.
    std::string RowText;
    std::string LinkName;
    bool CommentaryRow = false;
    int FieldWidth = 0;
    // What the row directives leave for the paragraph labels and positioned fields: an
    // inline label for the next row, labels without the main number, the fields' alignment,
    // compression and font (and the font later rows return to), and the last number text.
    bool InlineLabelPending = false;
    bool HideMainNumber = false;
    int FieldAlignment = 0;
    bool FieldNoCompress = false;
    bool FieldItalic = false;
    bool PositionedFieldRow = false;  // the row held positioned fields
    std::string FieldFontName;
    double FieldFontSize = 0;
    std::string RowFontName;
    double RowFontSize = 0;
    std::string LastNumberText;
    // The paragraph labels, the commentary, the tables and the word processor.
    LabelState Labels;
    // Cleared at the start of every run; one entry set per numbered row.
    RowNumberTextList RowNumberTexts{};
    CommentaryState Commentary;
    // 0 off, 1 embedded, 2 commentary only: as the Commentary menu chose.
    void SetCommentaryMode(int mode) { Commentary.Mode = mode; }
    TableState Tables;
    WordOutputState Word;
    // The form pages the GETFORM rows placed in this run.
    FormPageTable FormPages;
    // The fitted answers' rectangles on the view's page pictures.
    PageHotspotTable Hotspots;
    // The questionnaire page's colour, remembered for "default" and a hidden page.
    std::array<int, 3> QuestionnaireColour{255, 255, 255};
    // What the last run reported ("" when it ran to the end).
    std::string LastError;
    // Fields cut to 80 characters this run (the warning is shown once a run).
    int FieldWarnings = 0;

    // Printer and view widths of a text in the present fonts, whole twips.
    int PrinterWidth(const std::string& text);
    int ViewWidth(const std::string& text);
    // Both at once, each text measured once a run in each font: a will says the same words
    // many times.
    struct Widths {
        int printer = 0, view = 0;
    };
    Widths TextWidths(std::string_view text);
    // The fonts TextWidths measures in now, as a number: the same number, the same widths. The
    // fonts of its last measuring are kept in LastMeasuredFonts.
    std::uint64_t MeasuringFonts();
    std::uint64_t LastMeasuredFonts() const { return lastMeasuredFonts_; }
    // The view's font scale factor.
    static constexpr double ViewScale = 0.6875;
    [[nodiscard]] bool ScreenCase() const;
    [[nodiscard]] bool Hosted() const;

private:
    friend class RowComposer;
    void setUp();
    void runRows();
    void finish();
    void layRow(int row);
    [[nodiscard]] bool startsSigningSection(int row) const;
    // The row directives; false when the row lays out no words.
    [[nodiscard]] bool layDirectives(int row, std::string& text);
    void replaceParagraphReferences(std::string& text);
    // The label runs of the line (bold runs after its paragraph marker) without their ".".
    void dropLabelDots(int line);
    // The document font at the large-print size on the printer and the view pictures.
    void applyDocumentFont();
    std::string answerAtEnd(const std::string& code, const std::string& option = "");
    void setMeasuringFonts(bool bold, bool italic, bool underline, double sizeFactor);
    // MeasuringFonts with the devices at hand (no view: the printer's widths serve both).
    std::uint64_t measuringFonts(const Canvas& printer, const Canvas* view);

    Engine& engine_;
    PageLineBuffer buffer_;
    int linesPerPage_ = 61;
    int lastPageLine_ = 0;
    std::unique_ptr<LayoutExtensions> extensions_;
    struct MeasuredTexts;
    std::unique_ptr<MeasuredTexts> measured_;
    float measureSize_ = 12;
    double sizeFactor_ = 1;
    bool documentItalic_ = false;
    std::uint64_t lastMeasuredFonts_ = 0;
};

}  // namespace torvaline
