// The main window's own events, apart from its menus and ribbons: its activation, a click
// and the pointer's moves on the empty client area, and the `DeadArea` button of the
// toolbar, which only holds the focus while no view is shown. One filter object watches
// the window, the client area and the button and hands each event to the model.
#include <functional>

#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPushButton>

#include "app/form1.h"
#include "engine/engine.h"
#include "questionnaire/page/page_model.h"
#include "ui/main_window.h"
#include "ui/page/page_key_map.h"
#include "ui/page/paper_window.h"

namespace torvaline {

namespace {

// The button's place in the toolbar (twips); it is one pixel, never seen.
constexpr int DeadAreaLeft = 9600;
constexpr int DeadAreaTop = 600;
constexpr int TwipsPerPixel = 15;

class OwnEventFilter final : public QObject {
public:
    OwnEventFilter(QObject* parent, std::function<bool(QObject*, QEvent*)> handle)
        : QObject(parent), handle_(std::move(handle)) {}
    bool eventFilter(QObject* watched, QEvent* event) override { return handle_(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> handle_;
};

}  // namespace

void MainWindow::wireOwnEvents() {
    deadArea_ = new QPushButton("DeadArea", powerPanel_);
    deadArea_->setObjectName("DeadArea");
    deadArea_->setFlat(true);
    deadArea_->setFocusPolicy(Qt::StrongFocus);
    deadArea_->setGeometry(DeadAreaLeft / TwipsPerPixel, DeadAreaTop / TwipsPerPixel, 1, 1);
    area_->viewport()->setMouseTracking(true);
    auto* filter = new OwnEventFilter(this, [this](QObject* watched, QEvent* event) {
        if (watched == deadArea_) return deadAreaEvent(event);
        if (watched == area_->viewport()) clientAreaEvent(event);
        if (watched == this && event->type() == QEvent::WindowActivate) windowActivated();
        return false;
    });
    for (QObject* watched :
         {static_cast<QObject*>(this), static_cast<QObject*>(area_->viewport()), static_cast<QObject*>(deadArea_)})
        watched->installEventFilter(filter);
}

// An export or import launch does its job when the window first comes to the front.
void MainWindow::windowActivated() {
    if (refreshing_) return;
    model_.Activate();
    refresh();
}

void MainWindow::clientAreaEvent(QEvent* event) {
    if (refreshing_) return;
    if (event->type() == QEvent::MouseButtonRelease) {
        model_.Click();
        refresh();
    } else if (event->type() == QEvent::MouseMove) {
        const bool markerShown = engine_.page().Pictures.HereVisible;
        model_.MouseMove();
        if (engine_.page().Pictures.HereVisible != markerShown) refresh();
    }
}

// The button's keys go to the model and no further: it is never pressed.
bool MainWindow::deadAreaEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::FocusIn:
            if (model_.DeadAreaGotFocus() && paperView_ != nullptr && paperView_->isVisible())
                paperView_->setFocus(Qt::OtherFocusReason);
            return false;
        case QEvent::KeyPress: {
            PageKey key = PageKeyOf(*static_cast<QKeyEvent*>(event));
            model_.DeadAreaKeyDown(key.keyCode, key.shift);
            refresh();
            return true;
        }
        case QEvent::KeyRelease: {
            PageKey key = PageKeyOf(*static_cast<QKeyEvent*>(event));
            model_.DeadAreaKeyUp(key.keyCode, key.shift);
            return true;
        }
        default: return false;
    }
}

// The page parks the focus on the button when it has nowhere else to put it; the button
// takes it once each time it is asked.
void MainWindow::showDeadAreaFocus() {
    const bool asked = engine_.page().Pictures.DeadAreaButtonFocused;
    if (asked && !deadAreaFocusShown_ && !deadArea_->hasFocus()) deadArea_->setFocus(Qt::OtherFocusReason);
    deadAreaFocusShown_ = asked;
}

}  // namespace torvaline
