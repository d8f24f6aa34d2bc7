// The document view's pictures: the laid-out document painted a page at a time into the two
// page pictures `Part(0)` (even pages) and `Part(1)` (odd pages), placed one below the other
// for the scroll value, with the runs of each page line, the click repaint of one line and
// the values the window, the drawn forms and the edit tools share with the painter.
//
// The window itself (its scroll bar, mouse and markers) shows what this model holds: the
// scroll value, the zoom, where each picture stands and whether it shows.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/printing/canvas.h"

namespace torvaline {

class Engine;
struct PageRun;

constexpr double ViewPageWidth = 11900;
constexpr double ViewPageHeight = 17050;
constexpr double ViewPictureHeight = 12247;  // twips at zoom 1
constexpr Colour FieldRunColour = Rgb(0, 0, 192);
constexpr Colour ClickedRunColour = Rgb(192, 0, 0);

// One item of a drawn form on a page, as the layout's form pages leave it.
struct FormPageItem {
    std::string file;
    std::string sectionKey;
    std::string options;
    int instance = 0;
    int start = 0;
    int end = 0;
};

// The document view's pictures placed for a scroll value; the update marker hidden.
void PositionDocumentParts(Engine& engine, int scrollValue);
void HideUpdateRequired(Engine& engine);

class DocumentView {
public:
    explicit DocumentView(Engine& engine) : engine_(engine) {}

    // Paints the pages in view. keep 0 clears the pictures first, 1 paints over them; step 0
    // paints both pictures, 1 only the page below the top one, -1 only the top one.
    void CreateDocImage(int keep, int step);
    // Places the two pictures for a scroll value (whole 15-twip steps).
    void PositionDocumentParts(int scrollValue);
    void ShowUpdateRequired();
    void HideUpdateRequired();

    // Paints one run on page picture `picture`; the words are changed in place and a picture
    // run moves y.
    void DrawViewRun(int runIndex, Colour colour, int boldCode, int enlarged, int lineCode, int x, std::string& words,
                     double titleFactor, int picture, int& y, int italic, int bufferLine);
    // Repaints buffer line `bufferLine` over its picture, the run under `clickX` red and the
    // other field runs dark blue, and leaves the clicked run's format text in ClickedFieldKey.
    void FindParagraphAtLine(int bufferLine, int clickX);

    // The window's values.
    int ScrollValue = 0;  // VScroll1: page lines from the top of the document
    double DocumentZoom = 1;
    bool DocumentInView = false;
    bool QuestionnaireInView = false;  // the print run sets it while it prints a clean copy
    struct Picture {
        double top = 0;
        double height = ViewPictureHeight;
        bool visible = true;
    };
    std::array<Picture, 2> Parts{};
    struct Marker {
        double left = 0, top = 0;
        bool visible = false;
    };
    Marker UpdateRequired;
    Marker PdfFormUpdateRequired;
    bool PdfFormOpen = false;
    bool AutoRedraw = true;
    int Refreshes = 0;

    // What the painter leaves for the window, the drawn forms and the scroll handler.
    int TopPageIndex = 0;
    // What the product shows in the view: 1 a document in the text view, 2 a form in page
    // images, 3 a questionnaire.
    int ProductOutputKind = 1;
    // The page image the view shows, and its scroll bar's range and step (a page's lines).
    int ImageIndex = 1;
    int ScrollMax = 0;
    int LineHeight = 1;
    // The view scrolls with the questionnaire: a load keeps the view's place.
    bool ScrollSync = false;
    // The questionnaire's moves no longer scroll the document view.
    void StopScrollSync() { ScrollSync = false; }
    // The questionnaire is the active view: the edit tools stay closed.
    bool QuestionnaireViewActive = false;
    // The document image shown and the images of one part, which the store's part names read.
    int DocumentImageNumber = 0;
    int ImagesPerPart = 1;
    int ColumnParity = 0;
    int FormPageNumber = 0;
    int LastDrawnScrollValue = 0;
    bool FontSizeFromLine = false;
    std::string ClickedFieldKey;
    // The drawn-form items of each page (page numbers from 1, up to 50 items); the clickable
    // field areas of each picture are the drawn forms' hot spots.
    std::map<int, std::array<FormPageItem, 50>> FormPageItems;
    int FormOffsetX = 0, FormOffsetY = 0, FormInstance = 0;
    // The edit markers and stamps drawn since the pictures were last cleared.
    struct EditMarker {
        int picture = 0, row = 0, x = 0, y = 0;
        std::string label;  // empty for the small markers
    };
    struct SideMarker {
        int picture = 0, row = 0;
        std::string kind;  // "review", "history", "changed", "current"
        int sourceX = 0;
    };
    struct Stamp {
        std::string name;  // "Edited", "Historical"
        int picture = 0;
    };
    std::vector<EditMarker> EditMarkers;
    std::vector<SideMarker> SideMarkers;
    std::vector<Stamp> Stamps;

private:
    // What one call keeps across its page lines.
    struct LineState {
        int previousPicture = -1;
        int runIndex = 0;
        int leftmostX = 5000;
        double titleFactor = 1;
        int lineCode = 0;
        int bold = 0;
        int italic = 0;
    };
    void paintBackgrounds(int keep, int step, int firstPage);
    void paintFormItems();
    void paintPageLine(int bufferLine, LineState& state);
    [[nodiscard]] bool lineCommands(std::string& text, int row, int picture, int bufferLine, LineState& state);
    void paintRuns(std::string& text, int row, int picture, int bufferLine, LineState& state);
    void paintPageNumber(std::string text, int row, int picture, int bufferLine, bool slash, LineState& state);
    double titleFactorOf(int bufferLine) const;
    void paintPicture(const std::string& file, int x, int y, int picture);

    Engine& engine_;
    // The run painter's memories across the runs of one call.
    double lastSizeSet_ = 0;
    int lastY_ = 0;
};

// Draws the text word-wrapped into `picture` (the spelling pop-up's text picture, which its
// window makes 5000 twips high), the questioned word underlined by a red zig-zag, and gives
// the picture's new top inside a frame of `frameHeight`.
double DrawSpellingContext(Canvas& picture, const std::string& text, int wordStart, int wordLength, double frameHeight);

}  // namespace torvaline
