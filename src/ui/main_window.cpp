#include "ui/main_window.h"

#include <QLabel>
#include <QMdiArea>
#include <QPixmap>
#include <QVBoxLayout>

#include "app/form1.h"

namespace torvaline {

namespace {

constexpr int TwipsPerPixel = 15;

// A Windows colour value (red in the low byte) as a Qt colour.
QColor windowsColour(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

}  // namespace

MainWindow::MainWindow(Form1& model) : model_(model), area_(new QMdiArea(this)) {
    setObjectName("form1");
    setCentralWidget(area_);
}

void MainWindow::showFromModel() {
    setWindowTitle(QString::fromStdString(model_.caption));
    area_->setBackground(windowsColour(model_.backColour));
    if (model_.width > 0 && model_.height > 0)
        setGeometry(model_.left / TwipsPerPixel, model_.top / TwipsPerPixel, model_.width / TwipsPerPixel,
                    model_.height / TwipsPerPixel);
    if (model_.minimised) showMinimized();
    else show();
}

SplashScreenWindow::SplashScreenWindow(const Form1& model) : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("WQSPLASH");
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0, 0, 0x80));
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setAlignment(Qt::AlignCenter);
    const auto& splash = model.splash;
    QPixmap image;
    if (!splash.picturePath.empty() && image.load(QString::fromStdString(splash.picturePath))) {
        picture->setPixmap(image);
        resize(image.size());
    } else {
        QFont font = picture->font();
        font.setPointSizeF(13.5);
        font.setBold(true);
        picture->setFont(font);
        picture->setText("Torvaline");
        resize(splash.width / TwipsPerPixel, splash.height / TwipsPerPixel);
    }
    layout->addWidget(picture);
    move(splash.left / TwipsPerPixel + model.left / TwipsPerPixel, splash.top / TwipsPerPixel + model.top / TwipsPerPixel);
}

}  // namespace torvaline
