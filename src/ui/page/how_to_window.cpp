// The how-to panel's dialog: placed on the main window, its keys handed to the scroll locator.
#include "ui/page/how_to_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include "engine/engine.h"
#include "foundation/system/messages.h"
#include "foundation/system/shutdown_question.h"
#include "questionnaire/page/aids/scroll_locator.h"
#include "questionnaire/page/answers/answer_dialogs.h"
#include "questionnaire/page/page_model.h"
#include "ui/page/page_key_map.h"
#include "ui/qt_text.h"

namespace torvaline {

namespace {

// Sizes the panel around its instruction text, places it and passes each key press to the scroll
// locator's handler. The page model's HowToOpen flag tells whether the panel is still wanted: the
// key handler may clear it, and the dialog then ends.
constexpr int TwipsPerPixel = 15;
}  // namespace

HowToWindow::HowToWindow(Engine& engine, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      engine_(engine) {
    setObjectName(QStringLiteral("wqhow"));
    PageModel& page = engine_.page();
    title_ = new QLabel(ToQtText(page.HowToTitle), this);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSizeF(9.75);
    titleFont.setBold(true);
    title_->setFont(titleFont);
    title_->move(960 / TwipsPerPixel, 240 / TwipsPerPixel);
    title_->adjustSize();
    // Model texts break lines with "\r\n"; the label needs a plain "\n".
    label_ = new QLabel(ToQtText(page.HowToText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
    label_->move(240 / TwipsPerPixel, 720 / TwipsPerPixel);
    label_->adjustSize();
    // The label must have been adjusted to its text first, since its size in twips decides the
    // panel's.
    const PanelSize size = HowToPanelSize(label_->width() * TwipsPerPixel, label_->height() * TwipsPerPixel);
    setFixedSize(static_cast<int>(size.width / TwipsPerPixel), static_cast<int>(size.height / TwipsPerPixel));
    // Centred on the main window, kept 300 twips inside the work area's right and bottom.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect work = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect main = owner != nullptr ? owner->window()->frameGeometry() : work;
    const auto twips = [](int pixels) { return static_cast<double>(pixels) * TwipsPerPixel; };
    const DialogArea area =
        CentreDialog({twips(main.left()), twips(main.top()), twips(main.width()), twips(main.height())}, size.width,
                     size.height, twips(work.right()), twips(work.bottom()));
    move(static_cast<int>(area.left / TwipsPerPixel), static_cast<int>(area.top / TwipsPerPixel));
}

void HowToWindow::keyPressEvent(QKeyEvent* event) {
    int code = PageKeyOf(*event).keyCode;
    // The base key handler is not called, so Escape and Enter do not close the dialog by
    // themselves. keyTaken goes out before accept(), so listeners update the page while the panel
    // still exists.
    HowToKeyDown(engine_, code);
    emit keyTaken();
    if (!engine_.page().HowToOpen) accept();
}

void HowToWindow::closeEvent(QCloseEvent* event) {
    // An answer of "no" keeps the panel open.
    if (ConfirmShutdown(engine_, 0) == "no") {
        event->ignore();
        return;
    }
    // Skipped when the locator has already closed the panel, so that it is not unloaded twice.
    if (engine_.page().HowToOpen) HowToUnload(engine_);
    event->accept();
}

}  // namespace torvaline
