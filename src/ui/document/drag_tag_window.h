// The split handle `dragtag` between the document view and the page: a small yellow grip
// whose left-button drag asks the main window for a new split position.
#pragma once

#include <QWidget>

namespace torvaline {

class Engine;

class DragTagWindow final : public QWidget {
    Q_OBJECT

public:
    DragTagWindow(Engine& engine, QWidget* mainWindow);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Engine& engine_;
};

}  // namespace torvaline
