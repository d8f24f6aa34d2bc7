/*
 * Shows the laid-out document as a column of white sheets in a scroll area. refresh() cuts the
 * layout's line buffer into pages of decoded runs, sizes the inner widget from the page count and
 * asks for a repaint. Painting takes its text from those stored pages but its line pitch and sheet
 * height from the live layout, so refresh() must follow a layout change to keep the two in step.
 * shownLines() reads the same pages and skips the same runs as the painter.
 */
#include "ui/document_view_window.h"

#include <QPainter>

#include <algorithm>

#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "ui/qt_text.h"

namespace torvaline {

namespace {

constexpr int TwipsPerPixel = 15;
constexpr int SheetGap = 12;       // pixels of grey between two sheets
constexpr int SheetMargin = 8;     // pixels of grey left of the sheets and above the first
constexpr int SheetWidthTwips = 11906 * 0.6875;  // an A4 width at the view's scale
constexpr int FontPoints = 8;

int linePitchPixels(Engine& engine) {
    return std::max(1, static_cast<int>(engine.layout().LinePitch * DocumentLayout::ViewScale / TwipsPerPixel));
}

}  // namespace

// The sheets themselves, as tall as every page together.
class DocumentSheets final : public QWidget {
public:
    DocumentSheets(Engine& engine, DocumentViewWindow& view) : QWidget(&view), engine_(engine), view_(view) {
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QColor(128, 128, 128));
        setPalette(colours);
    }
    int sheetHeight() const { return std::max(1, engine_.layout().LinesPerPage()) * linePitchPixels(engine_) + 2 * SheetMargin; }
    void resizeToPages() {
        const int pages = std::max(1, view_.pageCount());
        // With 60 lines of 11 pixels a sheet is 676 high, so three pages need 8 + 3 * 688 = 2072
        // pixels.
        resize(SheetWidthTwips / TwipsPerPixel + 2 * SheetMargin, SheetMargin + pages * (sheetHeight() + SheetGap));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int pitch = linePitchPixels(engine_);
        QFont font("Times New Roman", FontPoints);
        for (std::size_t page = 0; page < view_.pages_.size(); ++page) {
            const int top = SheetMargin + static_cast<int>(page) * (sheetHeight() + SheetGap);
            painter.fillRect(SheetMargin, top, SheetWidthTwips / TwipsPerPixel, sheetHeight(), Qt::white);
            painter.setPen(Qt::black);
            const auto& lines = view_.pages_[page];
            for (std::size_t line = 0; line < lines.size(); ++line) {
                const int baseline = top + SheetMargin + static_cast<int>(line + 1) * pitch;
                for (const PageRun& run : lines[line]) {
                    // Paragraph markers place the editing tools; the reader never sees them.
                    if (run.deleted || run.words.empty() || IsParagraphMarker(run.words)) continue;
                    // One font object serves all the runs, so the three styles are set afresh each
                    // time. Italic looks at the tens and up (10 is on, 1 is off), underline at the
                    // last digit (21 is on, 20 is off).
                    font.setBold(run.bold != 0);
                    font.setItalic(run.italic / 10 != 0);
                    font.setUnderline(run.line % 10 != 0);
                    painter.setFont(font);
                    painter.drawText(SheetMargin + run.viewX / TwipsPerPixel, baseline, ToQtText(run.words));
                }
            }
        }
    }

private:
    Engine& engine_;
    DocumentViewWindow& view_;
};

DocumentViewWindow::DocumentViewWindow(Engine& engine, QWidget* parent)
    : QScrollArea(parent), engine_(engine), sheets_(nullptr) {
    setObjectName("Document2");
    auto* sheets = new DocumentSheets(engine, *this);
    sheets_ = sheets;
    setWidget(sheets);
    setBackgroundRole(QPalette::Dark);
}

void DocumentViewWindow::refresh() {
    DocumentLayout& layout = engine_.layout();
    PageLineBuffer& buffer = layout.buffer();
    // A step of 0 would keep the loop below from ending.
    const int linesPerPage = std::max(1, layout.LinesPerPage());
    const int lastLine = std::min(layout.LastPageLine(), buffer.Size());
    pages_.clear();
    // Buffer lines count from 1: at 60 a page, 130 lines start pages at 1, 61 and 121, the last
    // holding ten.
    for (int first = 1; first <= lastLine; first += linesPerPage) {
        std::vector<std::vector<PageRun>> lines;
        for (int line = first; line < first + linesPerPage && line <= lastLine; ++line)
            lines.push_back(DecodePageRuns(buffer.Line(line)));
        pages_.push_back(std::move(lines));
    }
    // The size depends on pages_, so it is set after the loop; update() is still needed because an
    // unchanged size brings no repaint.
    static_cast<DocumentSheets*>(sheets_)->resizeToPages();
    sheets_->update();
}

// Lines with nothing visible are dropped, so an index here is not a line number on the page.
QStringList DocumentViewWindow::shownLines() const {
    QStringList shown;
    for (const auto& lines : pages_)
        for (const auto& runs : lines) {
            QString text;
            for (const PageRun& run : runs) {
                if (run.deleted || run.words.empty() || IsParagraphMarker(run.words)) continue;
                if (!text.isEmpty()) text += ' ';
                text += ToQtText(run.words);
            }
            if (!text.isEmpty()) shown << text;
        }
    return shown;
}

}  // namespace torvaline
