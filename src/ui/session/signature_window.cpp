// The ink area taking mouse and tablet strokes into its picture for the model, and the
// signature form's box and buttons.
#include "ui/session/signature_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabletEvent>
#include <QTimer>

#include "printing/signature/signature_capture.h"

namespace torvaline {

InkArea::InkArea(SignatureCapture& model, QWidget* parent)
    : QWidget(parent), model_(model), picture_(SignatureColumns, SignatureRows, QImage::Format_RGB32) {
    // A QImage made from a size alone has undefined pixels, so it is filled before the first paint
    // can show it.
    picture_.fill(Qt::white);
    // The widget has the picture's own size, so a pointer position serves as a picture position
    // without scaling.
    setFixedSize(SignatureColumns, SignatureRows);
    setAttribute(Qt::WA_StaticContents);
    setCursor(Qt::CrossCursor);
}

// Drops a stroke still being drawn as well as the picture, so the moves and the release that
// follow do nothing until the next press. The model's strokes are not touched here; the Clear
// button's handler empties those first.
void InkArea::wipe() {
    picture_.fill(Qt::white);
    stroke_.clear();
    drawing_ = false;
    update();
}

void InkArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

// Seeds the stroke with the press point, so that extend has a last point to draw from, then
// extends it to the same point. A mouse click without movement thus gives the model three equal
// points, as the release adds one more; a pen tap gives two.
void InkArea::begin(QPointF at) {
    drawing_ = true;
    stroke_ = {at};
    extend(at);
}

// While drawing_ is true stroke_ holds at least one point, which makes back() valid. The update()
// merely queues a paint, so paintEvent reads the picture after this painter has ended.
void InkArea::extend(QPointF at) {
    if (!drawing_) return;
    QPainter painter(&picture_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(stroke_.back(), at);
    stroke_.push_back(at);
    update();
}

// A second release finds drawing_ false and adds nothing. The stroke is emptied before strokeEnded
// runs, so the listener finds the model holding the new stroke and the area idle.
void InkArea::end() {
    if (!drawing_) return;
    drawing_ = false;
    InkStroke stroke;
    for (const QPointF& point : stroke_) stroke.push_back({point.x(), point.y()});
    model_.AddStroke(stroke);
    stroke_.clear();
    if (strokeEnded) strokeEnded();
}

void InkArea::mousePressEvent(QMouseEvent* event) { begin(event->position()); }
void InkArea::mouseMoveEvent(QMouseEvent* event) { extend(event->position()); }
void InkArea::mouseReleaseEvent(QMouseEvent* event) {
    extend(event->position());
    end();
}

void InkArea::tabletEvent(QTabletEvent* event) {
    switch (event->type()) {
        case QEvent::TabletPress: begin(event->position()); break;
        case QEvent::TabletMove: extend(event->position()); break;
        case QEvent::TabletRelease: end(); break;
        default: break;
    }
    // Qt follows a tablet event that is not accepted with a mouse event, so without this a pen
    // stroke could be taken twice.
    event->accept();
}

SignatureForm::SignatureForm(SignatureCapture& model, QWidget* parent) : QWidget(parent), model_(model) {
    // A child of the main window's work area, without a frame: the page's dialogs open
    // over it, and it goes with the strip it signs.
    setWindowTitle("Record Written Signature");
    auto* grid = new QGridLayout(this);
    signer_ = new QLabel(this);
    date_ = new QLabel(this);
    ink_ = new InkArea(model_, this);
    auto* instructions = new QLabel(QString::fromLatin1(SignatureCapture::Instructions), this);
    instructions->setWordWrap(true);
    complete_ = new QCheckBox("Signature Complete", this);
    clear_ = new QPushButton("Clear Signature", this);
    confirm_ = new QPushButton("Confirm Signature", this);
    cancel_ = new QPushButton("&Cancel", this);
    cancel_->setObjectName("CancelButton");
    confirm_->setObjectName("OKButton");
    grid->addWidget(signer_, 0, 0);
    grid->addWidget(ink_, 1, 0, 3, 1);
    grid->addWidget(date_, 4, 0);
    grid->addWidget(instructions, 1, 1);
    grid->addWidget(complete_, 2, 1);
    grid->addWidget(clear_, 3, 1);
    grid->addWidget(confirm_, 4, 1);
    grid->addWidget(cancel_, 5, 1);
    ink_->strokeEnded = [this] { showModel(); };
    connect(complete_, &QCheckBox::toggled, this, [this](bool on) {
        model_.SetComplete(on);
        showModel();
    });
    connect(clear_, &QPushButton::clicked, this, [this] {
        model_.ClearSignature();
        ink_->wipe();
        showModel();
    });
    connect(confirm_, &QPushButton::clicked, this, [this] {
        (void)model_.ConfirmSignature();  // the model shown again says what it did
        showModel();
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (cancelled) cancelled();
    });
    timer_ = new QTimer(this);
    timer_->setInterval(250);
    connect(timer_, &QTimer::timeout, this, [this] {
        model_.Tick();
        date_->setText(QString::fromLatin1(model_.SignDate.c_str()));
    });
    // The model is loaded before it is first shown. The timer cannot fire until control is back in
    // the event loop.
    model_.Load();
    timer_->start();
    showModel();
}

void SignatureForm::showModel() {
    signer_->setText(QString::fromLatin1(model_.Signer.c_str()));
    date_->setText(QString::fromLatin1(model_.SignDate.c_str()));
    // Without the blocker setChecked would emit toggled, which runs SetComplete and this method
    // again.
    const QSignalBlocker block(complete_);
    complete_->setChecked(model_.CompleteTicked);
    complete_->setEnabled(model_.CompleteEnabled);
    clear_->setEnabled(model_.ClearEnabled);
    confirm_->setEnabled(model_.ConfirmEnabled);
}

}  // namespace torvaline
