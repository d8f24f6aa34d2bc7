// The document view's widget: the two page pictures made and placed at the view's tops, clicks
// turned into page points, and the scroll bar kept in step.
#include "ui/document/document_view_window.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

#include "document/editing/document_editing.h"
#include "document/editing/view_clicks.h"
#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/layout/document_layout.h"
#include "document/layout/pages/page_line_buffer.h"
#include "engine/engine.h"
#include "questionnaire/page/page_model.h"
#include "ui/platform/page_picture_canvas.h"
#include "ui/qt_text.h"

namespace torvaline {

namespace {

// Draws and steers a document whose state lives in the engine: this widget owns the two pictures,
// lends them to the engine's surfaces to be painted on, and copies them to the screen. refresh is
// the full path: it fits the pictures, sets the scroll bar, has the view draw and then places the
// update marker. Clicks and scrolls take shorter paths through the engine and end in a repaint of
// the sheets. Tops and marker places come from the engine in twips, page points in the view's page
// units, and both are converted here.
constexpr int TwipsPerPixel = 15;

// At least 1, because pageCount divides by it.
int linesPerPage(Engine& engine) { return std::max(1, engine.layout().LinesPerPage()); }

}  // namespace

// Shows the two page pictures at the tops the document view gives them.
class DocumentSheets final : public QWidget {
public:
    // The grey shows wherever no page picture covers the widget. Without the auto fill, the
    // palette's window colour would not be painted by this child widget.
    DocumentSheets(DocumentViewWindow& window) : QWidget(&window), window_(window) {
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QColor(128, 128, 128));
        setPalette(colours);
    }

protected:
    // Copies finished pictures and asks the engine for no drawing, so whoever changes the pages
    // must redraw them before calling update. A part is skipped until its picture has been made. A
    // top of 3000 twips lands at pixel 200, and a negative one starts above the widget's edge.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const DocumentView& view = window_.engine_.documentView();
        for (std::size_t index = 0; index < window_.parts_.size(); ++index) {
            if (!window_.parts_[index] || !view.Parts[index].visible) continue;
            painter.drawImage(0, static_cast<int>(view.Parts[index].top / TwipsPerPixel),
                              window_.parts_[index]->image());
        }
    }

    // The left button is passed as 1 and any other as 2, the middle one included.
    void mousePressEvent(QMouseEvent* event) override {
        window_.clickAt(event->position().toPoint(), event->button() == Qt::LeftButton ? 1 : 2);
    }

private:
    DocumentViewWindow& window_;
};

// The strong focus policy lets the window take key presses by click or Tab, which event needs. The
// sheets take the spare width and the scroll bar keeps its own. The update marker is left out of
// the layout, so it can float over the pages at the place the view gives.
DocumentViewWindow::DocumentViewWindow(Engine& engine, QWidget* parent)
    : QWidget(parent), engine_(engine), sheets_(new DocumentSheets(*this)), scrollBar_(new QScrollBar(Qt::Vertical)) {
    setObjectName("Document2");
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(sheets_, 1);
    layout->addWidget(scrollBar_);
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) { scrolled(value); });
    updateMarker_ = new QToolButton(this);
    updateMarker_->setObjectName("UpdateRequired");
    updateMarker_->setText("Update Required");
    updateMarker_->setToolTip("The answers have changed: click to update the document");
    updateMarker_->setStyleSheet(
        "QToolButton { background: #ffd84d; color: black; border: 1px solid #806000; "
        "padding: 2px 6px; font-weight: bold; }");
    updateMarker_->hide();
    // The refresh after the update redraws the pages, fits the scroll range to the new length and
    // looks again at whether the marker is still due.
    connect(updateMarker_, &QToolButton::clicked, this, [this] {
        UpdateDocument(engine_);
        refresh();
    });
}

void DocumentViewWindow::showUpdateMarker() {
    const DocumentView::Marker& marker = engine_.documentView().UpdateRequired;
    // Shown while the document waits for an update, as the view's activation shows it.
    const bool shown = marker.visible || engine_.page().UpdateRequired != 0;
    // The marker overlaps the sheets, which are its sibling, so it is raised whenever it is shown.
    updateMarker_->move(static_cast<int>(marker.left / TwipsPerPixel), static_cast<int>(marker.top / TwipsPerPixel));
    updateMarker_->adjustSize();
    updateMarker_->setVisible(shown);
    if (shown) updateMarker_->raise();
}

// The pictures are still alive while this body runs and go with the members afterwards. A slot
// that by now holds another canvas is left as it is.
DocumentViewWindow::~DocumentViewWindow() {
    // The engine must not paint on pictures that are gone.
    for (int index = 0; index < 2; ++index)
        if (engine_.surfaces().Part(index) == parts_[static_cast<std::size_t>(index)].get())
            engine_.surfaces().SetPart(index, nullptr);
}

// Width follows the sheets and height follows the zoom, each at least 1 so that the image is never
// empty. A picture of the right size is kept; otherwise a new one is made, and the caller has to
// have it drawn.
void DocumentViewWindow::makePictures() {
    const int width = std::max(1, sheets_->width());
    const int height =
        std::max(1, static_cast<int>(ViewPictureHeight * engine_.documentView().DocumentZoom / TwipsPerPixel));
    for (int index = 0; index < 2; ++index) {
        auto& part = parts_[static_cast<std::size_t>(index)];
        if (part && part->image().width() == width && part->image().height() == height) continue;
        auto made = std::make_unique<PagePictureCanvas>(engine_.fonts(), "Part", width, height);
        // The engine gets the new picture before the assignment below destroys the old one, so its
        // pointer does not dangle in between.
        engine_.surfaces().SetPart(index, made.get());
        part = std::move(made);
    }
}

// The pictures come first because CreateDocImage draws on them, and the scroll value is settled
// before the drawing too. With 120 page lines the bar runs from 0 to 119, and a stored value of
// 500 comes back as 119. An empty document gives the range 0 to 0.
void DocumentViewWindow::refresh() {
    makePictures();
    DocumentView& view = engine_.documentView();
    const int lastLine = std::max(0, engine_.layout().LastPageLine() - 1);
    {
        // Without the blocker, a changed range or value would call scrolled and send a scroll to
        // the engine in the middle of the refresh.
        const QSignalBlocker quiet(scrollBar_);
        scrollBar_->setRange(0, lastLine);
        scrollBar_->setPageStep(linesPerPage(engine_));
        scrollBar_->setValue(std::clamp(view.ScrollValue, 0, lastLine));
    }
    view.ScrollValue = scrollBar_->value();
    view.DocumentInView = true;
    view.CreateDocImage(0, 0);
    sheets_->update();
    showUpdateMarker();
}

// The reverse of the sum in clickAt: from a point on a page part to a pixel of the widget. Half of
// ViewPageWidth on a picture 800 pixels wide gives x 400. The part's picture must have been made.
QPoint DocumentViewWindow::pointOf(int part, double x, double y) const {
    const DocumentView& view = engine_.documentView();
    const QImage& image = pageImage(part);
    return {static_cast<int>(x * image.width() / ViewPageWidth),
            static_cast<int>(view.Parts[static_cast<std::size_t>(part)].top / TwipsPerPixel +
                             y * image.height() / ViewPageHeight)};
}

// Finds the visible part under the point and scales the pixel to page units. With a picture 1200
// pixels high at top 200, a click at y 500 lies 300 pixels down, a quarter of ViewPageHeight. A
// click above, below or between the parts does nothing.
void DocumentViewWindow::clickAt(const QPoint& point, int button) {
    const DocumentView& view = engine_.documentView();
    for (int index = 0; index < 2; ++index) {
        const auto& part = parts_[static_cast<std::size_t>(index)];
        if (!part || !view.Parts[static_cast<std::size_t>(index)].visible) continue;
        const int top = static_cast<int>(view.Parts[static_cast<std::size_t>(index)].top / TwipsPerPixel);
        const QImage& image = part->image();
        // The top row belongs to the part and the row just past its end does not, so where two
        // parts touch a click goes to one of them.
        if (point.y() < top || point.y() >= top + image.height()) continue;
        const double x = point.x() * ViewPageWidth / std::max(1, image.width());
        const double y = (point.y() - top) * ViewPageHeight / std::max(1, image.height());
        DocumentPartMouseDown(engine_, index, button, x, y);
        engine_.documentView().CreateDocImage(0, 0);
        sheets_->update();
        return;
    }
}

// Tab and Shift+Tab walk the rows while the palette is open, instead of the focus.
bool DocumentViewWindow::event(QEvent* event) {
    // Qt turns Tab into a focus move inside QWidget::event, before keyPressEvent, so it has to be
    // caught here. Shift+Tab arrives as Key_Backtab. Returning true keeps the focus where it is.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && engine_.editing().tools().IsOpen()) {
            DocumentViewTab(engine_, key->key() == Qt::Key_Backtab);
            sheets_->update();
            return true;
        }
    }
    return QWidget::event(event);
}

// Going through the bar clamps the line to its range and reaches scrolled by its signal; the value
// it already has causes no scroll.
void DocumentViewWindow::scrollTo(int pageLine) { scrollBar_->setValue(pageLine); }

void DocumentViewWindow::scrolled(int value) {
    DocumentScrollChange(engine_, value);
    sheets_->update();
}

// While hidden nothing is drawn, as showEvent refreshes with the size the window has by then.
void DocumentViewWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isVisible()) refresh();
}

void DocumentViewWindow::wheelEvent(QWheelEvent* event) {
    // A turn the scroll bar did not take comes back up to this window: it is not sent again.
    if (forwardingWheel_) return;
    // The flag falls back to false on return, so the next turn of the wheel is forwarded again.
    const QScopedValueRollback<bool> forwarding(forwardingWheel_, true);
    QCoreApplication::sendEvent(scrollBar_, event);
    // Accepted even when the bar is at its end, so the turn does not go on to scroll a parent of
    // this window.
    event->accept();
}

void DocumentViewWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

// Rounds up to whole pages: at 60 lines a page, 120 lines give 179 / 60 = 2 and 121 give 180 / 60
// = 3. An empty document still counts as one page.
int DocumentViewWindow::pageCount() const {
    DocumentLayout& layout = engine_.layout();
    return std::max(1, (layout.LastPageLine() + linesPerPage(engine_) - 1) / linesPerPage(engine_));
}

// Needs an earlier refresh, since the pictures do not exist before it. An index outside parts_
// throws.
const QImage& DocumentViewWindow::pageImage(int index) const {
    return parts_.at(static_cast<std::size_t>(index))->image();
}

// Reads the words from the layout's buffer, not from the pictures, for the page at TopPageIndex
// and the one after it. Lines left with no words are dropped, so the list can be shorter than the
// range.
QStringList DocumentViewWindow::shownLines() const {
    DocumentLayout& layout = engine_.layout();
    PageLineBuffer& buffer = layout.buffer();
    const int lines = linesPerPage(engine_);
    const int first = engine_.documentView().TopPageIndex * lines + 1;
    const int last = std::min({first + 2 * lines - 1, layout.LastPageLine(), buffer.Size()});
    QStringList shown;
    for (int line = first; line <= last; ++line) {
        QString text;
        for (const PageRun& run : DecodePageRuns(buffer.Line(line))) {
            if (run.deleted || run.words.empty() || IsParagraphMarker(run.words)) continue;
            if (!text.isEmpty()) text += ' ';
            text += ToQtText(run.words);
        }
        if (!text.isEmpty()) shown << text;
    }
    return shown;
}

}  // namespace torvaline
