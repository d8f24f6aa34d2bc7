// The Export and Email forms, each built over its model with Qt's folder chooser and CR LF
// message lines, registered with the Qt Ui.
#include "ui/exchange/exchange_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "exchange/windows/email_window.h"
#include "exchange/windows/word_export_window.h"
#include "ui/qt_text.h"
#include "ui/qt_ui.h"

namespace torvaline {

namespace {

// The Export form: the folder is chosen with Qt's folder chooser (a host path, which the
// path mapper takes as it is).
void showExport(ExportWindow& model, QWidget* parent) {
    // The dialog lives on the stack, and the layout hands the widgets added to it to the dialog,
    // so they are all destroyed together when this function returns.
    QDialog dialog(parent,
                   Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(ToQtText(model.Caption));
    auto* grid = new QGridLayout(&dialog);
    grid->addWidget(new QLabel(" Please detail the location, filename and filetype of document required."), 0, 0, 1, 3);
    auto* folder = new QLineEdit(ToQtText(model.Folder));
    folder->setReadOnly(true);
    auto* browse = new QPushButton("...");
    grid->addWidget(new QLabel("Save in:"), 1, 0);
    grid->addWidget(folder, 1, 1);
    grid->addWidget(browse, 1, 2);
    auto* name = new QLineEdit(ToQtText(model.FileName));
    name->setStyleSheet("background: #d4d0c8");
    auto* nameLabel = new QLabel("File &name:");
    nameLabel->setBuddy(name);
    grid->addWidget(nameLabel, 2, 0);
    grid->addWidget(name, 2, 1, 1, 2);
    auto* type = new QComboBox;
    // Items are added in the order of ExportFileTypes, so a combo index doubles as the file type
    // number, both in setCurrentIndex below and in the FileTypeClick call. Reordering the items
    // here alone would select the wrong type.
    for (const ExportFileType& entry : ExportFileTypes)
        type->addItem(QString::fromLatin1(entry.text.data(), entry.text.size()));
    type->setCurrentIndex(static_cast<int>(model.FileType));
    auto* typeLabel = new QLabel("Save as &type:");
    typeLabel->setBuddy(type);
    grid->addWidget(typeLabel, 3, 0);
    grid->addWidget(type, 3, 1, 1, 2);
    auto* viewWord = new QCheckBox("View document in Word on completion");
    auto* sendMail = new QCheckBox("Create email and attach document ");
    sendMail->setEnabled(model.SendMailEnabled);
    grid->addWidget(viewWord, 4, 0, 1, 3);
    grid->addWidget(sendMail, 5, 0, 1, 3);
    auto* progress = new QProgressBar;
    progress->setRange(0, 100);
    grid->addWidget(new QLabel("Progress:"), 6, 0);
    grid->addWidget(progress, 6, 1, 1, 2);
    auto* exportButton = new QPushButton("E&xport");
    auto* cancel = new QPushButton("Cancel");
    grid->addWidget(exportButton, 7, 1);
    grid->addWidget(cancel, 7, 2);

    // The handlers capture the local variables by reference. That holds only because exec() below
    // keeps this function running for as long as the dialog can emit clicks.
    QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
        const QString chosen = QFileDialog::getExistingDirectory(&dialog, "Save in:");
        if (chosen.isEmpty()) return;
        // The chooser returns a path without a closing slash, but the model's folder carries one:
        // "/home/docs" is stored as "/home/docs/" while the box shows "/home/docs". A cancelled
        // chooser returns an empty string and leaves both as they were.
        model.Folder = FromQtText(chosen) + "/";
        folder->setText(chosen);
    });
    QObject::connect(type, &QComboBox::activated, &dialog, [&](int index) {
        // The typed name goes to the model before the type change and is read back after it.
        // Without the first copy, the box would be overwritten from the model's older name and the
        // user's typing lost.
        model.FileName = FromQtText(name->text());
        model.FileTypeClick(static_cast<std::size_t>(index));
        name->setText(ToQtText(model.FileName));
    });
    QObject::connect(exportButton, &QPushButton::clicked, &dialog, [&] {
        model.FileName = FromQtText(name->text());
        model.ViewWord = viewWord->isChecked();
        model.SendMail = sendMail->isChecked();
        // The flag is cleared before the click, so finding it set afterwards means that this
        // export asked for the name to be corrected. The dialog then stays open with the part
        // given by SelectionStart and SelectionLength selected.
        model.FileNameFocus = false;
        model.ExportButtonClick();
        progress->setValue(model.ExportProgress);
        if (model.Closed) return dialog.accept();
        if (model.FileNameFocus) {
            name->setFocus();
            name->setSelection(model.SelectionStart, model.SelectionLength);
        }
    });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, [&] {
        model.CancelButtonClick();
        dialog.reject();
    });
    // Escape and the title bar's close button end exec() without passing through a model handler,
    // so the model is told here. The Closed test avoids a second close when a button handler has
    // already closed it.
    if (dialog.exec() != QDialog::Accepted && !model.Closed) model.closeBox();
}

// Fills the form from the model, runs it modally, and copies the editable boxes back only when
// Send is clicked. Cancelling therefore leaves the model's To, CC, Subject and Body as they were.
// The attachment box is disabled and is never read back.
void showEmail(EmailWindow& model, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(ToQtText(model.Caption));
    auto* grid = new QGridLayout(&dialog);
    auto* to = new QLineEdit(ToQtText(model.To));
    auto* cc = new QLineEdit(ToQtText(model.CC));
    cc->setEnabled(model.CcEnabled);
    auto* subject = new QLineEdit(ToQtText(model.Subject));
    // The editor keeps each line break as a single "\n", even if the text came in with CR LF, so
    // the replacement done on Send does not double the carriage returns.
    auto* body = new QPlainTextEdit(ToQtText(model.Body));
    auto* attachment = new QLineEdit(ToQtText(model.Attachment));
    attachment->setEnabled(false);
    grid->addWidget(new QLabel("To:"), 0, 0);
    grid->addWidget(to, 0, 1, 1, 2);
    grid->addWidget(new QLabel("CC:"), 1, 0);
    grid->addWidget(cc, 1, 1, 1, 2);
    grid->addWidget(new QLabel(ToQtText(model.SubjectLabel)), 2, 0);
    grid->addWidget(subject, 2, 1, 1, 2);
    grid->addWidget(new QLabel("Message:"), 3, 0);
    grid->addWidget(body, 3, 1, 1, 2);
    grid->addWidget(new QLabel("Attachment: "), 4, 0);
    grid->addWidget(attachment, 4, 1, 1, 2);
    auto* send = new QPushButton("Send");
    auto* cancel = new QPushButton("Cancel");
    grid->addWidget(send, 5, 1);
    grid->addWidget(cancel, 5, 2);
    QObject::connect(send, &QPushButton::clicked, &dialog, [&] {
        model.To = FromQtText(to->text());
        model.CC = FromQtText(cc->text());
        model.Subject = FromQtText(subject->text());
        // The message's lines end CR LF, as the mail commands expect.
        model.Body = FromQtText(body->toPlainText().replace("\n", "\r\n"));
        model.SendButtonClick();
        // If the model did not close, the dialog stays open with the typed text, and Send can be
        // clicked again.
        if (model.Closed) dialog.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, [&] {
        model.CancelButtonClick();
        dialog.reject();
    });
    if (dialog.exec() != QDialog::Accepted && !model.Closed) model.closeBox();
}

}  // namespace

// Ties each window name to the function that shows it. The casts are unchecked, so a name must be
// used only by the model class it is paired with here.
void RegisterExchangeWindows() {
    QtUi::registerWindow(
        "Export", [](ModalWindow& window, QWidget* parent) { showExport(static_cast<ExportWindow&>(window), parent); });
    QtUi::registerWindow(
        "Email", [](ModalWindow& window, QWidget* parent) { showEmail(static_cast<EmailWindow&>(window), parent); });
}

}  // namespace torvaline
