// The printed page: one page of the laid-out document painted from the page-line buffer on
// the output device through the output layer, with the line commands, the runs and their
// special forms, the page numbers and the page-count words. Painting reads the buffer and
// never changes it, so a second print of one layout is the same.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "document/layout/pages/page_line_buffer.h"

namespace torvaline {

class Canvas;
class Engine;
class PrintOutput;

// A drawing step that failed on the printer, with the number the retry box shows.
class PrinterStepError : public std::runtime_error {
public:
    PrinterStepError(int number, const std::string& what) : std::runtime_error(what), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

// A printing step as the retry loop runs it: a reference to the caller's callable, which
// outlives the call. Unlike a std::function it copies nothing and allocates nothing, and a
// page runs a step for every run of words.
class PrinterStep {
public:
    template <typename Step>
    PrinterStep(const Step& step)
        : step_(&step), run_([](const void* callable) { (*static_cast<const Step*>(callable))(); }) {}
    void operator()() const { run_(step_); }

private:
    const void* step_;
    void (*run_)(const void*);
};

// Runs one printing step: 0 when it went through, else the printer error's number (482 for
// any other failure).
int RunPrinterStep(PrinterStep step);

// The printer's resolution in quarters of 300 dots per inch, 0 taken as 1.
double ResolutionFactor(double twipsPerPixelX);
// The number of the preceding pages in words for "Twenty_Seven" ("Three", "Thirty One",
// "Forty "), "" for none.
std::string PageCountWord(int pages);

// The decorative heading of a will's first page, on the printer while printing, else on the
// view's first page: a picture of the heading style or the heading words. y is the top of the
// heading area, lowered by 1000 for the raised styles; while printing, columns above 2 become 1.
void DrawWillHeading(Engine& engine, PrintOutput& output, double& y, int& columns);

// The family-tree or asset-structure picture that words beginning "bmpTREE" or "bmpASST"
// name, in the explorer folder's "documentimages"; "" when it is not there or the
// interview's file name could lead out of the folder.
std::string StructurePictureFile(Engine& engine, const std::string& words);
// Whether the document's paragraphs were edited after they were assembled (the answer EDITED).
[[nodiscard]] bool IsDocumentEdited(Engine& engine);
// The note under the last row of an edited document in the one edition that has it, else "".
std::string EditedByNote(Engine& engine);
// Whether page `page` (from 1) of a will carries the running "- n -" at its top.
[[nodiscard]] bool HasRunningPageNumber(Engine& engine, int page);
// The estate-planning header's line, the person read with large print held on.
std::string EstatePlanningHeader(Engine& engine);

struct FormPageItem;
// The x and y offsets of drawn-form item `index` (from 0) of a page's items: the item's
// end less its start, the y from the next item unless the item is "NOSIZE"; both 0 when
// x is out of range.
void FormItemOffsets(const std::array<FormPageItem, 50>& items, std::size_t index, int& x, int& y);

class PrintedPage {
public:
    PrintedPage(Engine& engine, PrintOutput& output) : engine_(engine), output_(output) {}

    // Paints one page; page 0 paints page 1 and sets the caller's page to 1. Never fails:
    // a declined retry sets PrintAborted.
    void PrintDocumentPage(int& page);
    // The line with "Twenty_Seven" and "page(s)" replaced for buffer line `bufferLine`, the
    // runs after the word moved by its change of width.
    std::string ReplacePageCountWords(const std::string& text, int bufferLine);

    // Paints the line's "TABLE<" cells on row `row` (top = row x pitch): on the output
    // device while printing, else on page picture `pagePicture`. Gives "" when a cell was
    // painted, else the text unchanged.
    std::string DrawTableCells(const std::string& text, double row, double pitch, int pagePicture);
    // Prints the text so that it ends at the shared right edge (ScaleWidth - 100 unless
    // `continueAt` is -1) and leaves that edge at the text's left end.
    void PrintRightAligned(const std::string& text, int continueAt);
    // Prints the words centred across the page; a word beginning "BLD" prints bold.
    void PrintCentredWords(const std::string& text);
    // Paints the signature picture at the current position, a third of its size; a missing
    // or refused file says so and paints nothing.
    void PrintSignatureImage(const std::string& file);
    // A picture command's file, only a name inside the new-data folder (or, with
    // `network`, a "\\server\share" name under the path mapper's network root); "" for
    // any other name or a file that is not there.
    std::string PictureFile(const std::string& name, bool network = false) const;

    bool PrintAborted = false;
    double RightEdge = 0;
    bool FontSizeFromLine = false;
    bool CheckingCopy = false;  // the print option "Print for Checking"
    bool DraftCopy = false;     // the print run's draft and copy marks
    bool DuplicateCopy = false;
    bool EmailCopy = false;      // a copy for e-mail
    bool DriverPdfCopy = false;  // a copy printed through the PDF driver
    // The installation's institution names of the letterhead footer: its short name and its
    // regional company form.
    std::string InstitutionName;
    std::string InstitutionRegionalName;
    // The document name of the running LOAD AND PRINT command.
    std::string LoadAndPrintName;
    // Draws the mark word across the printed page; "draft" and "copy" may be upper-cased
    // in place.
    void DrawDocumentMark(std::string& word);
    // The word in large grey cross-hatched letters across the middle of the page.
    void DrawOverlayMark(const std::string& word);
    std::string FormOverlayName;
    std::string PageNumberText;

private:
    struct Row;
    // Runs one drawing step; a failure asks "Printer Error" and repeats the step on Yes.
    // False once the page is aborted.
    bool guarded(PrinterStep step);
    void paintRow(Row& row);
    // The line commands; true when the row is done.
    [[nodiscard]] bool lineCommands(Row& row);
    // The line commands one by one, in the order they are tried; those that return a bool
    // say whether the row is done.
    [[nodiscard]] bool positionedText(Row& row);
    void paintInitialsLine();
    [[nodiscard]] bool pageNumber(Row& row);
    [[nodiscard]] bool spacer(Row& row);
    void takeDeletedMarks(Row& row);
    void placeChosenPrecedent(Row& row);
    [[nodiscard]] bool ruleOff(Row& row);
    [[nodiscard]] bool bitmapCommand(Row& row);
    [[nodiscard]] bool logoCommand(Row& row);
    [[nodiscard]] bool ruleLine(Row& row);
    void fontSizeDirective(Row& row);
    // The marks of checking, draft and copy prints, before the rows.
    void paintMarks();
    void paintWillHeading();
    // Page furniture before the rows: the form pages' drawn forms and the edition designs
    // drawn first, the letterhead slots of page 1 and the page designs.
    void paintFurnitureFirst();
    void paintLetterheadSlots();
    void paintPageDesigns();
    void drawDesign(int design);
    // Page furniture after the rows.
    void paintEditedByNote();
    void paintLetterheadFooter();
    void paintSetFooter();
    void paintFootTexts();
    // The running header and the references of a page-number row.
    void paintRunningHeader(Row& row, std::string& number);
    // A run naming a drawn form draws it, the run's font and scale put back after.
    void paintFormRun(std::string words);
    // A picture of the new-data folder at (x, y) twips in the logo painter's 15-twip units;
    // nothing for an empty or refused file.
    void paintLogoPicture(const std::string& file, int x, int y);
    // The line's font size from the title, enlarged and commentary rules; false when a
    // heading took the line's place and its own words are not printed.
    // A run as the painter reads it: its words stand in the row's text, or in the runs the text
    // was decoded to.
    struct PaintedRun {
        std::int32_t printerX = 0;
        int bold = 0, italic = 0, line = 0;
        bool format = false;  // the run carries a format text
        std::string_view words;
    };
    [[nodiscard]] bool lineFontSize(Row& row, std::vector<PaintedRun>& runs);
    void paintRun(Row& row, const PaintedRun& run);
    // The run's words after their prefix codes, or the special form they name.
    void paintWords(Row& row, std::string_view runWords);
    // The rules beside a will's title word, once a page, in the editions that draw them.
    void titleRules(std::string_view words);
    // The words cleaned for printing: the words themselves when nothing changes, else `cleaned`.
    std::string_view cleanWords(std::string_view words, std::string& cleaned) const;
    void applyBaseSize(double factor = 1);
    // The document's base font size as the layout gives it (ApplyBigPrintFontSize), asked again
    // only when what it reads may have changed: the options' size and font, the device's font,
    // a new page, or a drawn form painted in between.
    double baseSize();
    void forgetBaseSize() { baseSizeKnown_ = false; }
    // The edition's and product's rules for the runs, read once a page rather than for each run.
    struct RunRules {
        bool italicDeletions = false;      // italic underlined words are deletions
        bool ruledSignatureLines = false;  // a run of "_" is drawn as a signature rule
        bool closeHeadingRows = false;     // the first page's heading rows stand closer
        bool ruledWillTitle = false, ruledFirstWillTitle = false;
        bool keepsAccents = false, ownEqualsSign = false, dollarSigns = false, smallTicks = false;
        bool willProduct = false;   // the product is a will (IsWillProduct)
        bool initialsLine = false;  // a will page of an edition with the initials line
        int commentary = 0;         // GetCommentaryMode
    };
    void takeRunRules();

    Engine& engine_;
    PrintOutput& output_;
    std::vector<std::string> lines_;  // the page's lines, painted from this copy
    int page_ = 1;
    int firstLine_ = 1;
    double xScale_ = 1;
    double resolution_ = 1;
    bool titleRuleDone_ = false;
    RunRules runRules_;
    // The runs of the row being painted, their room kept from row to row; the runs of a row
    // decoded from its text hold their words.
    std::vector<PaintedRun> runs_;
    std::vector<PageRun> decoded_;
    bool baseSizeKnown_ = false;
    double baseSize_ = 0;
    double baseSizeFontSize_ = 0;  // the options' size after the layout gave baseSize_
    std::string baseSizeFontName_;
};

// Paints every page of the laid-out document on `canvas` as a print run (a new page before
// each page after the first) and ends the document; the output device is put back after.
// Gives the number of pages painted, or -1 when a page was aborted or the document could
// not be made.
int PrintLaidOutDocument(Engine& engine, Canvas& canvas);

}  // namespace torvaline
