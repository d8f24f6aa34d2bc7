// The split handle painted as its grip, and its left-button drag sent to the main window.
#include "ui/document/drag_tag_window.h"

#include <QMouseEvent>
#include <QPainter>

#include "questionnaire/page/aids/scroll_locator.h"
#include "questionnaire/page/strip_mouse.h"

namespace torvaline {

namespace {
// Qt gives positions in pixels and the drag functions take twips, so each value sent on is
// multiplied by 15: a press 10 pixels down goes out as 150.
constexpr int TwipsPerPixel = 15;
}  // namespace

DragTagWindow::DragTagWindow(Engine& engine, QWidget* mainWindow) : QWidget(mainWindow), engine_(engine) {
    setObjectName(QStringLiteral("dragtag"));
    setFixedSize(195 / TwipsPerPixel, 540 / TwipsPerPixel);
    setCursor(Qt::SizeVerCursor);
}

void DragTagWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::yellow);
    painter.setPen(Qt::darkGray);
    // At the fixed height of 36 pixels the lines fall at y = 12, 16, 20 and 24.
    for (int y = height() / 2 - 6; y <= height() / 2 + 6; y += 4) painter.drawLine(3, y, width() - 4, y);
}

void DragTagWindow::mousePressEvent(QMouseEvent* event) {
    DragTagMouseDown(engine_, event->position().y() * TwipsPerPixel);
}

void DragTagWindow::mouseMoveEvent(QMouseEvent* event) {
    // With another button held, 0 is sent in place of the left button.
    const int button = (event->buttons() & Qt::LeftButton) ? LeftButton : 0;
    // The pointer is measured from the handle's own top and `y()` from the parent's, so the two
    // together give the pointer's place in the main window.
    DragTagMouseMove(engine_, button, event->position().y() * TwipsPerPixel, y() * TwipsPerPixel);
}

}  // namespace torvaline
