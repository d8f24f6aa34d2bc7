// QtUi: message boxes in Qt's buttons and icons, the pointer and beep, the window and tool
// window forms registered by name and run, and the help pages.
#include "ui/qt_ui.h"

#include "ui/document/editing_windows.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <map>
#include <memory>

#include "foundation/text/codepage.h"
#include "ui/database/database_windows.h"
#include "ui/exchange/charity_windows.h"
#include "ui/exchange/exchange_windows.h"
#include "ui/exchange/export_pdf_window.h"
#include "ui/exchange/online_list_window.h"
#include "ui/explorer_window.h"
#include "ui/page/answer_dialog_windows.h"
#include "ui/printing/print_window.h"
#include "ui/session/path_windows.h"
#include "ui/session/select_window.h"
#include "ui/session/session_windows.h"
#include "ui/session/two_choice_window.h"
#include "ui/session/unattended_run_window.h"
#include "ui/side_windows.h"

namespace torvaline {

namespace {

// Carries out in Qt what the engine asks of its user interface: message and file boxes, pointer,
// help, and windows asked for by name. The constructor has forms entered in a table that lives
// outside the object; showModalWindow looks them up there, and showToolWindow uses a second table.
// Before a modal box or form runs, the wait pointer is taken down and busyPointer_ cleared;
// afterwards giveBackKeyboard returns the keyboard to the main window.
QString toQt(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

// messageBox relies on this twice: to add the buttons and, once the box has closed, to find the
// code of the one clicked. A code not listed gives NoButton.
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

QtUi::QtUi(QWidget* mainWindow) : mainWindow_(mainWindow) {
    RegisterPathWindows();
    RegisterSelectWindow();
    RegisterAnswerDialogs();
    RegisterPrintWindows();
    RegisterEditingWindows();
    RegisterExplorerWindow();
    RegisterExportPdfWindow();
    RegisterExchangeWindows();
    RegisterSessionWindows();
    RegisterSideWindows();
    RegisterCharityWindows();
    RegisterTwoChoiceWindow();
    RegisterOnlineListWindow();
    RegisterUnattendedRunWindow();
    RegisterDatabaseWindows();
}

// request.buttons is one number that holds the icon, the set of buttons and the default; a helper
// takes each out. The default is set last, since Qt can only make a button the default once it has
// been added.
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
    // The box needs a normal pointer. Clearing busyPointer_ along with it keeps the two in step,
    // so a later setMousePointer call to end the wait finds nothing to restore and does not pop a
    // cursor it never set.
    if (busyPointer_) QApplication::restoreOverrideCursor();
    busyPointer_ = false;
    box->exec();
    giveBackKeyboard();
    for (int code : MessageButtonsOf(request.buttons))
        if (box->clickedButton() == box->button(standardButtonOf(code))) return code;
    // Closed with Escape or the title bar: the box's cancel answer, else its only button.
    const std::vector<int> buttons = MessageButtonsOf(request.buttons);
    for (int code : buttons)
        if (code == ButtonCancel || code == ButtonNo) return code;
    return buttons.front();
}

void QtUi::beep() { QApplication::beep(); }

// Only 11 counts as busy. Qt stacks override cursors, so each one set needs one restore; the
// comparison lets through changes only. The calls 11, 11, 0 set the cursor once, do nothing, then
// restore it once.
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

namespace {
// The table is made at the first call, so a form can be registered however early that happens.
// Registering a name again replaces its form.
std::map<std::string, QtUi::WindowForm>& windowForms() {
    static std::map<std::string, QtUi::WindowForm> forms;
    return forms;
}
}  // namespace

void QtUi::registerWindow(const std::string& name, WindowForm form) { windowForms()[name] = std::move(form); }

namespace {
std::map<std::string, QtUi::ToolWindowForm>& toolWindowForms() {
    static std::map<std::string, QtUi::ToolWindowForm> forms;
    return forms;
}
}  // namespace

void QtUi::registerToolWindow(const std::string& name, ToolWindowForm form) {
    toolWindowForms()[name] = std::move(form);
}

// The entry is a QPointer, which turns null when the window is deleted. As closing deletes the
// window, one the user has closed is built afresh at the next request, while one still open is
// only raised. A name with no form, or a form that returns null, shows nothing.
void QtUi::showToolWindow(const std::string& name, bool visible) {
    QPointer<QWidget>& window = toolWindows_[name];
    if (!visible) {
        // deleteLater waits for the event loop, so a tool window can be hidden from within its own
        // handler. The entry is cleared at once, so showing it again straight away builds a new
        // window.
        if (window) window->deleteLater();
        window = nullptr;
        return;
    }
    if (!window) {
        const auto form = toolWindowForms().find(name);
        if (form == toolWindowForms().end()) return;
        window = form->second(mainWindow_);
        if (!window) return;
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
}

void QtUi::showHelpPage(const std::string& path) {
    if (!helpWindow_) {
        auto* window = new QWidget(mainWindow_, Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(QStringLiteral("Help"));
        auto* layout = new QVBoxLayout(window);
        auto* browser = new QTextBrowser(window);
        browser->setObjectName(QStringLiteral("helpBrowser"));
        // Links between the help's own pages follow; outside addresses are not opened.
        browser->setOpenExternalLinks(false);
        layout->addWidget(browser);
        window->resize(640, 480);
        helpWindow_ = window;
    }
    if (auto* browser = helpWindow_->findChild<QTextBrowser*>(QStringLiteral("helpBrowser")))
        browser->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    helpWindow_->show();
    helpWindow_->raise();
}

void QtUi::enterWhatsThisMode() { QWhatsThis::enterWhatsThisMode(); }

// A name with no form is answered with closeBox, so the model is told it was closed. Otherwise the
// form has to run its dialog to the end before it returns, because the keyboard is given back
// right after.
void QtUi::showModalWindow(const std::string& name, ModalWindow& window) {
    const auto form = windowForms().find(name);
    if (form == windowForms().end()) {
        window.closeBox();
        return;
    }
    if (busyPointer_) QApplication::restoreOverrideCursor();
    busyPointer_ = false;
    form->second(window, mainWindow_);
    giveBackKeyboard();
}

// A closed dialog leaves the keyboard with the main window, where the page put it, also
// where the window system activates no other window of its own accord.
void QtUi::giveBackKeyboard() {
    // When one dialog was opened from another, the outer one is still the active modal widget here
    // and the main window is left alone.
    if (mainWindow_ != nullptr && mainWindow_->isVisible() && QApplication::activeModalWidget() == nullptr)
        mainWindow_->activateWindow();
}

// Turns label and pattern pairs parted by bars into Qt's form: "Wills |*.wq1|All |*.*" becomes
// "Wills (*.wq1);;All (*.*)". In the first round the bars are at 6 and 12, the pattern is the 5
// characters between them, and the next label starts at 13. A last label without a pattern is
// dropped.
std::string QtUi::qtFilterOf(const std::string& filter) {
    std::string out;
    std::size_t at = 0;
    while (at < filter.size()) {
        const std::size_t bar = filter.find('|', at);
        if (bar == std::string::npos) break;
        const std::size_t end = filter.find('|', bar + 1);
        const std::string pattern =
            filter.substr(bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1);
        std::string label = filter.substr(at, bar - at);
        while (!label.empty() && label.back() == ' ') label.pop_back();
        if (!out.empty()) out += ";;";
        out += label + " (" + pattern + ")";
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}

std::optional<std::string> QtUi::fileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(mainWindow_, toQt(request.title), toQt(request.initialFolder));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = toQt(qtFilterOf(request.filter)).split(";;", Qt::SkipEmptyParts);
    dialog.setNameFilters(filters);
    // filterIndex counts from 1; a value outside the list leaves Qt's own choice.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    // A name typed without an extension takes the chosen filter's ("Smith Will" is saved as
    // "Smith Will.wq1"), so that the open dialog lists it again.
    const auto takeSuffix = [&dialog](const QString& filter) {
        // In "Wills (*.wq1)" the "*." is at 7 and the bracket at 12, so the 3 characters from 9 on
        // give "wq1". With either mark absent the suffix is cleared, so that of an earlier filter
        // does not stay behind.
        const qsizetype dot = filter.indexOf("*.");
        const qsizetype end = filter.indexOf(')', dot);
        dialog.setDefaultSuffix(dot < 0 || end < 0 ? QString() : filter.mid(dot + 2, end - dot - 2).trimmed());
    };
    if (request.save) {
        takeSuffix(dialog.selectedNameFilter());
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, takeSuffix);
    }
    if (!request.fileName.empty()) dialog.selectFile(toQt(request.fileName));
    if (busyPointer_) QApplication::restoreOverrideCursor();
    busyPointer_ = false;
    const int result = dialog.exec();
    giveBackKeyboard();
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return Utf8ToCp1252(dialog.selectedFiles().front().toStdString());
}

}  // namespace torvaline
