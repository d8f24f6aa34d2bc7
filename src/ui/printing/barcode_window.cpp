// The bar-code settings form over its model, registered with the Qt Ui.
#include "ui/printing/barcode_window.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "printing/output/barcodes.h"
#include "ui/qt_text.h"
#include "ui/qt_ui.h"

namespace torvaline {

// The boxes are children of the dialog, which deletes them. They are filled once, here, and go
// back to the model when OK is pressed; leaving in another way drops the edits.
BarcodeWindow::BarcodeWindow(BarcodeWindowModel& model, QWidget* parent)
    : QDialog(parent),
      model_(model),
      font_(new QLineEdit(this)),
      height_(new QLineEdit(this)),
      x_(new QLineEdit(this)),
      y_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("wqbarcode"));
    setWindowTitle(QStringLiteral("Barcode data"));
    font_->setObjectName(QStringLiteral("bcfont"));
    height_->setObjectName(QStringLiteral("bcheight"));
    x_->setObjectName(QStringLiteral("bcx"));
    y_->setObjectName(QStringLiteral("bcy"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Font"), font_);
    layout->addRow(QStringLiteral("Height"), height_);
    layout->addRow(QStringLiteral("X pos"), x_);
    layout->addRow(QStringLiteral("Y pos"), y_);
    layout->addRow(ok);
    // Load() comes before the boxes are filled, because they copy the model's fields.
    model_.Load();
    font_->setText(ToQtText(model_.bcfont));
    height_->setText(ToQtText(model_.bcheight));
    x_->setText(ToQtText(model_.bcx));
    y_->setText(ToQtText(model_.bcy));
    connect(ok, &QPushButton::clicked, this, [this] {
        // The texts are passed on as typed. The four fields must be set before Ok(), and accept()
        // comes last so that exec() reports Accepted.
        model_.bcfont = FromQtText(font_->text());
        model_.bcheight = FromQtText(height_->text());
        model_.bcx = FromQtText(x_->text());
        model_.bcy = FromQtText(y_->text());
        model_.Ok();
        accept();
    });
}

void RegisterBarcodeWindow() {
    QtUi::registerWindow("wqbarcode", [](ModalWindow& window, QWidget* parent) {
        // A model of another type throws std::bad_cast here, before the form is built.
        BarcodeWindow form(dynamic_cast<BarcodeWindowModel&>(window), parent);
        // An exit other than OK, such as Escape, reaches the model as closeBox().
        if (form.exec() != QDialog::Accepted) window.closeBox();
    });
}

}  // namespace torvaline
