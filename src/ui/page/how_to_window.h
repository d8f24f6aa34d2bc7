// The how-to panel `wqhow` on Qt: title and instruction lines from the page model, kept on
// top of the page; every key goes to the scroll locator's handler.
#pragma once

#include <QDialog>

class QLabel;

namespace torvaline {

class Engine;

class HowToWindow final : public QDialog {
    Q_OBJECT

public:
    // `owner` is the document view when it is open, else the main window.
    HowToWindow(Engine& engine, QWidget* owner);
    QLabel* title() const { return title_; }
    QLabel* label() const { return label_; }

signals:
    // A key reached the scroll locator: the page and the marker may have moved.
    void keyTaken();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Engine& engine_;
    QLabel* title_;
    QLabel* label_;
};

}  // namespace torvaline
