// The rich-text answer box `IntRTF` on Qt: a QTextEdit that shows the engine's field model
// (plain text in black, each field between its marker pictures in its kind's colour) and
// passes every key and click to the engine, which edits the model and stores it; the box
// then shows the model again. The pop-up list of a list field is a checkable list below it.
#pragma once

#include <QTextEdit>
#include <QWidget>

class QListWidget;
class QPushButton;

namespace torvaline {

class Engine;

class PopupListWidget final : public QWidget {
    Q_OBJECT

public:
    PopupListWidget(Engine& engine, QWidget* parent);
    // Shows the model's list where the model places it, or hides it.
    void refresh();
    QListWidget* list() const { return list_; }
    QPushButton* acceptButton() const { return accept_; }

private:
    Engine& engine_;
    QListWidget* list_;
    QPushButton* accept_;
    QPushButton* cancel_;
    bool filling_ = false;
};

class RichAnswerEdit final : public QTextEdit {
    Q_OBJECT

public:
    RichAnswerEdit(Engine& engine, QWidget* parent);
    // Shows the model: its runs, markers, colours and selection.
    void render();
    // The model's character under a point of the box (pixels).
    int charIndexAt(const QPoint& point) const;

signals:
    void changedByUser();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;

private:
    void takeSelection();
    Engine& engine_;
    bool rendering_ = false;
};

}  // namespace torvaline
