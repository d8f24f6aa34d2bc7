/*
 * Runs the document chooser as a modal Qt dialog over an engine window model and registers it
 * under its window name. Clicks go to the model first, and the dialog then follows the model's
 * okEnabled and closed. The dialog is built, run and destroyed inside one call, so the model must
 * live until that call returns.
 */
#include "ui/session_windows.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/text/codepage.h"
#include "session/dialogs/document_chooser.h"
#include "ui/dialog_placement.h"
#include "ui/qt_ui.h"

namespace torvaline {

namespace {

QString toQt(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

}  // namespace

void RunOpenSelectForm(OpenSelectWindow& window, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(toQt(window.caption));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget;
    for (const std::string& entry : window.entries) list->addItem(toQt(entry));
    if (window.current >= 0) list->setCurrentRow(window.current);
    layout->addWidget(list);
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton("&OK");
    auto* cancel = new QPushButton("&Cancel");
    ok->setDefault(true);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    const auto showState = [&] { ok->setEnabled(window.okEnabled); };
    showState();

    QObject::connect(list, &QListWidget::itemClicked, &dialog, [&](QListWidgetItem* item) {
        window.click(list->row(item));
        showState();
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, [&](QListWidgetItem* item) {
        window.doubleClick(list->row(item));
        // The model decides whether the choice ends the window; while closed is false the dialog
        // stays open.
        if (window.closed) dialog.accept();
    });
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
        window.ok();
        if (window.closed) dialog.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, [&] {
        window.cancel();
        dialog.reject();
    });
    PlaceDialog(dialog, parent, 4000, 3600);
    // Escape and the frame's close button end exec() without telling the model, so closeBox does
    // it here. The Cancel button also ends in a rejected dialog, but the model has had cancel() by
    // then, and the closed test spares it a second close.
    if (dialog.exec() != QDialog::Accepted && !window.closed) window.closeBox();
}

void RegisterSessionWindows() {
    QtUi::registerWindow("OpenSelect", [](ModalWindow& window, QWidget* parent) {
        RunOpenSelectForm(static_cast<OpenSelectWindow&>(window), parent);
    });
}

}  // namespace torvaline
