/*
 * Shows the page's how-to title and text in a small fixed-size panel and hands each key pressed to
 * the page model, which decides when the panel ends.
 */
#include "ui/how_to_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>

#include "engine/engine.h"
#include "foundation/system/messages.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/scroll_locator.h"
#include "ui/page_key_map.h"
#include "ui/qt_text.h"

namespace torvaline {

namespace {

constexpr int TwipsPerPixel = 15;
}  // namespace

HowToWindow::HowToWindow(Engine& engine, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      engine_(engine) {
    setObjectName(QStringLiteral("wqhow"));
    PageModel& page = engine_.page();
    title_ = new QLabel(ToQtText(page.HowToTitle), this);
    title_->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    title_->move(960 / TwipsPerPixel, 240 / TwipsPerPixel);
    title_->adjustSize();
    // A QLabel breaks lines at a bare line feed, so the carriage returns are dropped before the
    // text is measured.
    label_ = new QLabel(ToQtText(page.HowToText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
    label_->move(240 / TwipsPerPixel, 720 / TwipsPerPixel);
    label_->adjustSize();
    // The labels must have their final size by now: their pixels go in as twips, and the answer
    // comes back to pixels, 3000 twips giving 200.
    const PanelSize size = HowToPanelSize(label_->width() * TwipsPerPixel, label_->height() * TwipsPerPixel);
    setFixedSize(static_cast<int>(size.width / TwipsPerPixel), static_cast<int>(size.height / TwipsPerPixel));
    if (owner) move(owner->geometry().center() - rect().center());
}

void HowToWindow::keyPressEvent(QKeyEvent* event) {
    int code = PageKeyOf(*event).keyCode;
    HowToKeyDown(engine_, code);
    // The main window's refresh may run here and drop this panel, but with deleteLater, so the
    // object still lives for the lines below.
    emit keyTaken();
    if (!engine_.page().HowToOpen) accept();
}

void HowToWindow::closeEvent(QCloseEvent* event) {
    if (engine_.messages().ConfirmShutdown(0) == "no") {
        event->ignore();
        return;
    }
    // Skipped when a key has already ended the how-to.
    if (engine_.page().HowToOpen) HowToUnload(engine_);
    event->accept();
}

}  // namespace torvaline
