// The lock waiting form: the holder and the blinking bar read from the model on a short timer.
#include "ui/session/lock_waiting_window.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "database/database_access.h"
#include "database/locks/lock_files.h"
#include "engine/engine.h"
#include "ui/qt_text.h"
#include "ui/qt_ui.h"

namespace torvaline {

// Mirrors the database layer's WQFASWaiting model in a small tool window. A 100 ms timer and the
// Cancel button both end in showModel(), which copies the model's three texts and the bar's
// visibility into the widgets; Cancel is the one action that travels the other way. The widgets
// and the timer belong to the form and go with it, while the engine is held by reference and must
// outlive it.
LockWaitingForm::LockWaitingForm(Engine& engine, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      engine_(engine) {
    setObjectName("WQFASWaiting");
    setWindowTitle("Please Wait");
    auto* layout = new QVBoxLayout(this);
    heading_ = new QLabel;
    user_ = new QLabel;
    terminal_ = new QLabel;
    bar_ = new QWidget;
    bar_->setFixedHeight(8);
    bar_->setStyleSheet("background: #000080;");
    auto* cancel = new QPushButton("&Cancel");
    for (QWidget* widget : {static_cast<QWidget*>(heading_), static_cast<QWidget*>(user_),
                            static_cast<QWidget*>(terminal_), bar_, static_cast<QWidget*>(cancel)})
        layout->addWidget(widget);
    connect(cancel, &QPushButton::clicked, this, [this] {
        engine_.database().WQFASWaiting.Cancel();
        showModel();
    });
    timer_ = new QTimer(this);
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, [this] { showModel(); });
    timer_->start();
    // Fills the labels at once; otherwise they would stay empty until the first tick, 100 ms
    // later.
    showModel();
}

void LockWaitingForm::showModel() {
    const LockWaitingWindow& model = engine_.database().WQFASWaiting;
    heading_->setText(ToQtText(model.Heading));
    user_->setText(ToQtText(model.UserLine));
    terminal_->setText(ToQtText(model.TerminalLine));
    // The form keeps no blink state: the bar blinks as BarShown differs from one poll to the next.
    bar_->setVisible(model.BarShown);
}

void RegisterLockWaitingWindow(Engine& engine) {
    QtUi::registerToolWindow("WQFASWaiting",
                             [&engine](QWidget* parent) -> QWidget* { return new LockWaitingForm(engine, parent); });
}

}  // namespace torvaline
