// The Qt form of the ink signature window `RecordWrittenSignature`: an ink area taking mouse
// and tablet strokes into a picture of 422 by 224 pixels, the "Signature Complete" box and
// the Clear and Confirm buttons, all over the engine's SignatureCapture model. Ink only: no
// handwriting is ever recognised as text.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

namespace torvaline {

class SignatureCapture;

class InkArea final : public QWidget {
public:
    explicit InkArea(SignatureCapture& model, QWidget* parent = nullptr);
    const QImage& picture() const { return picture_; }
    void wipe();
    // Told after every finished stroke.
    std::function<void()> strokeEnded;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;

private:
    void begin(QPointF at);
    void extend(QPointF at);
    void end();
    SignatureCapture& model_;
    QImage picture_;
    std::vector<QPointF> stroke_;
    bool drawing_ = false;
};

class SignatureForm final : public QWidget {
public:
    SignatureForm(SignatureCapture& model, QWidget* parent = nullptr);
    // Shows the model's texts and button states.
    void showModel();
    InkArea* ink() const { return ink_; }
    QCheckBox* complete() const { return complete_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }
    QLabel* signer() const { return signer_; }
    // Told when "&Cancel" is pressed: the owner takes the window away.
    std::function<void()> cancelled;

private:
    SignatureCapture& model_;
    QLabel* signer_ = nullptr;
    QLabel* date_ = nullptr;
    InkArea* ink_ = nullptr;
    QCheckBox* complete_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* confirm_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTimer* timer_ = nullptr;
};

}  // namespace torvaline
