// The document view `Document2` on Qt Widgets: the two page pictures of the document view
// (the laid-out pages painted by the imaging), one under the other where the view's scroll
// value places them, and a scroll bar over the document's page lines.
#pragma once

#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>

class QImage;
class QEvent;
class QPoint;
class QScrollBar;
class QToolButton;

namespace torvaline {

class Engine;
class PagePictureCanvas;

class DocumentViewWindow final : public QWidget {
    Q_OBJECT

public:
    explicit DocumentViewWindow(Engine& engine, QWidget* parent = nullptr);
    ~DocumentViewWindow() override;

    // Paints the pages in view again from the laid-out document.
    void refresh();
    // Moves the view to a page line from the top, as the scroll bar does.
    void scrollTo(int pageLine);
    // The words of the pages painted (deleted runs and markers left out), for checks.
    QStringList shownLines() const;
    int pageCount() const;
    // The page picture shown at the top (0 or 1) and its image.
    const QImage& pageImage(int index) const;
    // A left click at a widget point of the pages: the paragraph under it selected, or its
    // live link followed; the pages painted again.
    void clickAt(const QPoint& point, int button = 1);
    // The widget point of twips (x, y) on page picture `part`.
    QPoint pointOf(int part, double x, double y) const;
    // Shows or hides the update-required marker as the view's model holds it.
    void showUpdateMarker();
    // The update-required marker: a click brings the document up to date with the answers.
    QToolButton* updateMarker() const { return updateMarker_; }

protected:
    bool event(QEvent* event) override;

    void resizeEvent(QResizeEvent* event) override;
    // The wheel anywhere over the pages scrolls them as over the scroll bar.
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class DocumentSheets;
    void makePictures();
    void scrolled(int value);

    Engine& engine_;
    QWidget* sheets_;
    QScrollBar* scrollBar_;
    QToolButton* updateMarker_;
    std::array<std::unique_ptr<PagePictureCanvas>, 2> parts_;
    bool forwardingWheel_ = false;
};

}  // namespace torvaline
