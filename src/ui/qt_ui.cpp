#include "ui/qt_ui.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

#include "foundation/text/codepage.h"

namespace torvaline {

namespace {

QString toQt(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

QMessageBox::StandardButton standardButtonOf(int code) {
    switch (code) {
    case ButtonOk: return QMessageBox::Ok;
    case ButtonCancel: return QMessageBox::Cancel;
    case ButtonAbort: return QMessageBox::Abort;
    case ButtonRetry: return QMessageBox::Retry;
    case ButtonIgnore: return QMessageBox::Ignore;
    case ButtonYes: return QMessageBox::Yes;
    case ButtonNo: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

QMessageBox::Icon qtIconOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

std::unique_ptr<QMessageBox> QtUi::makeMessageBox(const MessageBoxRequest& request, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(toQt(request.title));
    box->setText(toQt(request.prompt));
    box->setIcon(qtIconOf(MessageIconOf(request.buttons)));
    for (int code : MessageButtonsOf(request.buttons)) box->addButton(standardButtonOf(code));
    box->setDefaultButton(standardButtonOf(DefaultButtonOf(request.buttons)));
    return box;
}

int QtUi::messageBox(const MessageBoxRequest& request) {
    auto box = makeMessageBox(request, mainWindow_);
    if (busyPointer_) QApplication::restoreOverrideCursor();
    busyPointer_ = false;
    box->exec();
    for (int code : MessageButtonsOf(request.buttons))
        if (box->clickedButton() == box->button(standardButtonOf(code))) return code;
    // Closed with Escape or the title bar: the box's cancel answer, else its only button.
    const std::vector<int> buttons = MessageButtonsOf(request.buttons);
    for (int code : buttons)
        if (code == ButtonCancel || code == ButtonNo) return code;
    return buttons.front();
}

void QtUi::setMousePointer(int pointer) {
    const bool busy = pointer == 11;
    if (busy == busyPointer_) return;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    busyPointer_ = busy;
}

void QtUi::serveEvents() { QApplication::processEvents(); }

}  // namespace torvaline
