// The window `wqbarcode` ("Barcode data") on Qt Widgets: the label bar-code settings' four
// boxes and OK, over its model in printing/output/barcodes.h.
#pragma once

#include <QDialog>

class QLineEdit;

namespace torvaline {

class BarcodeWindowModel;

class BarcodeWindow final : public QDialog {
public:
    explicit BarcodeWindow(BarcodeWindowModel& model, QWidget* parent = nullptr);

    QLineEdit* bcfont() const { return font_; }
    QLineEdit* bcheight() const { return height_; }
    QLineEdit* bcx() const { return x_; }
    QLineEdit* bcy() const { return y_; }

private:
    BarcodeWindowModel& model_;
    QLineEdit* font_;
    QLineEdit* height_;
    QLineEdit* x_;
    QLineEdit* y_;
};

// Registers the window under its name, shown modally over the label-print command's model.
void RegisterBarcodeWindow();

}  // namespace torvaline
