// The questionnaire page `paper` on Qt Widgets: the strip holder `Backing` with the fifteen
// strips, each showing the picture the strip build painted, the answer boxes placed in
// twips (15 to the pixel), the scroll bar and the pointer. It only shows the page model
// and forwards its events: keys through the page's key table, mouse presses on strips in
// twips, scroll bar moves.
#pragma once

#include <QImage>
#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QScrollBar;
class QToolButton;

namespace torvaline {

class Engine;
class PopupListWidget;
class RichAnswerEdit;
struct AnswerBox;

class StripWidget final : public QWidget {
    Q_OBJECT

public:
    StripWidget(Engine& engine, int strip, QWidget* parent);
    int strip() const { return strip_; }
    // Asks for a paint only when the strip's picture or size changed since it was last
    // painted: the page is shown again at every tick of the main window's timer.
    void showModel();
    int paints() const { return paints_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::size_t pictureFingerprint() const;
    void refreshPage();

    Engine& engine_;
    int strip_;
    QImage shown_;
    std::size_t shownFingerprint_ = 0;
    int paints_ = 0;
};

class PaperWindow final : public QWidget {
    Q_OBJECT

public:
    explicit PaperWindow(Engine& engine, QWidget* parent = nullptr);

    // Shows the model: strips, answer boxes, scroll bar and pointer where the model puts them.
    void refresh();

    StripWidget* strip(int index) const { return strips_[static_cast<std::size_t>(index)]; }
    QLineEdit* answerBox(int code) const { return boxes_[static_cast<std::size_t>(code)]; }
    QScrollBar* scrollBar() const { return scrollBar_; }
    // The mode buttons `ModeMoveBack` and `ModeMoveFwd`, and the section marker `Hereimg`.
    QToolButton* modeButton(bool forward) const { return forward ? modeForward_ : modeBack_; }
    QLabel* sectionMarker() const { return marker_; }
    RichAnswerEdit* richBox() const { return rich_; }
    PopupListWidget* popupList() const { return popup_; }
    QWidget* backing() const { return backing_; }
    // The focus sink `Dead`: it holds the keyboard focus while the current field is a
    // drawn choice, so that keys reach the page and no answer box of another question.
    QWidget* dead() const { return dead_; }
    QWidget* divider() const { return line1_; }
    // The last key forwarded to the page, as the page's handlers saw it.
    int lastKeyCode() const { return lastKeyCode_; }

protected:
    // A paint of a page whose size changed since the last lays the main window out again,
    // once, after the paint (a relayout from inside a paint would paint again for ever).
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // The wheel anywhere over the page turns it as over its scroll bar.
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void forwardKey(QKeyEvent* event);
    void takeModelFocus();
    void boxEdited(int code, const QString& text);
    int boxCodeOf(QObject* watched) const;
    void showCaret(QLineEdit* edit, const AnswerBox& box);
    void caretMoved(int code);
    void showRichBox();
    void thumbMoved(int value);
    bool scrollBarEvent(QEvent* event);

    Engine& engine_;
    QWidget* backing_;
    QWidget* pointer_;
    QWidget* dead_;
    QWidget* line1_;
    QScrollBar* scrollBar_;
    QToolButton* modeBack_;
    QToolButton* modeForward_;
    QLabel* marker_;
    RichAnswerEdit* rich_;
    PopupListWidget* popup_;
    std::array<StripWidget*, 15> strips_{};
    std::array<QLineEdit*, 150> boxes_{};
    bool refreshing_ = false;
    QSize relaidSize_;
    int lastKeyCode_ = 0;
    bool forwardingWheel_ = false;
};

}  // namespace torvaline
