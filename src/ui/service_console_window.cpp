// The console window painting the model's LED panel, lamps and counters, ticking on its timer
// (off while a tick works) and forwarding keys and buttons.
#include "ui/service_console_window.h"
#include "ui/service/tiis_params_window.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include "foundation/text/codepage.h"
#include "webservice/host/console/service_console.h"

namespace torvaline {

namespace {

constexpr int faceWidth = 9600;
constexpr int faceHeight = 6870;

QRect toPixels(const TwipRect& rect) {
    return {ServiceConsoleWindow::pixels(rect.x), ServiceConsoleWindow::pixels(rect.y),
            ServiceConsoleWindow::pixels(rect.width), ServiceConsoleWindow::pixels(rect.height)};
}

}  // namespace

QColor ServiceConsoleWindow::lampColour(int state) {
    switch (state) {
        case 1: return QColor(0, 220, 0);     // on
        case 2: return QColor(160, 220, 0);   // idle up to 10 s
        case 3: return QColor(230, 200, 0);   // idle up to 20 s
        case 4: return QColor(230, 90, 0);    // idle longer
        case 5: return QColor(40, 120, 255);  // loaded, adopted or handed over
        default: return QColor(40, 40, 40);   // off
    }
}

ServiceConsoleWindow::ServiceConsoleWindow(ServiceConsole& console, QWidget* parent)
    : QWidget(parent), console_(console) {
    setWindowTitle(QString::fromStdString(Cp1252ToUtf8(console.caption)));
    setFixedSize(pixels(faceWidth), pixels(faceHeight) + 40);
    setFocusPolicy(Qt::StrongFocus);
    settings_ = new QPushButton("Settings", this);
    resetStats_ = new QPushButton("Reset Stats", this);
    disconnect_ = new QPushButton("Disconnect User", this);
    settings_->setGeometry(10, pixels(faceHeight) + 6, 120, 28);
    resetStats_->setGeometry(140, pixels(faceHeight) + 6, 120, 28);
    disconnect_->setGeometry(270, pixels(faceHeight) + 6, 140, 28);
    for (QPushButton* button : {settings_, resetStats_, disconnect_}) button->setFocusPolicy(Qt::NoFocus);
    connect(settings_, &QPushButton::clicked, this, [this] {
        console_.PressSettings();
        if (!settingsWindow_) settingsWindow_ = new TiisParamsWindow(console_.settingsEditor(), this);
        settingsWindow_->refresh();
        settingsWindow_->show();
        settingsWindow_->raise();
        update();
    });
    connect(resetStats_, &QPushButton::clicked, this, [this] {
        console_.PressResetStats();
        update();
    });
    connect(disconnect_, &QPushButton::clicked, this, [this] {
        console_.PressDisconnectUser();
        update();
    });
    timer_.setInterval(250);
    connect(&timer_, &QTimer::timeout, this, &ServiceConsoleWindow::tick);
    if (console_.timerRunning) timer_.start();
}

void ServiceConsoleWindow::tick() {
    // The timer is off while a tick works, so ticks never overlap.
    timer_.stop();
    console_.Tick();
    update();
    if (console_.timerRunning) timer_.start();
}

void ServiceConsoleWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, pixels(faceWidth), pixels(faceHeight)), QColor(20, 24, 28));
    QFont font("Liberation Mono");
    font.setPixelSize(pixels(345) - 4);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(255, 60, 40));
    for (int line = 1; line <= 3; ++line) {
        const std::string& text = console_.led[static_cast<std::size_t>(line - 1)];
        for (int i = 1; i <= ServiceConsole::LedWidth && i <= static_cast<int>(text.size()); ++i) {
            const char shown = ServiceConsole::LedGlyph(text[static_cast<std::size_t>(i - 1)]);
            painter.drawText(toPixels(LedCellRect(line, i)), Qt::AlignCenter, QString(QChar(shown)));
        }
    }
    painter.setPen(Qt::NoPen);
    for (int column = 1; column <= 5; ++column)
        for (int row = 1; row <= 20; ++row)
            for (int lamp = 1; lamp <= 4; ++lamp) {
                painter.setBrush(lampColour(console_.lamp(column, row, lamp)));
                painter.drawRect(toPixels(LampRect(column, row, lamp, 0)));
            }
    painter.setBrush(lampColour(console_.heartbeat));
    painter.drawEllipse(toPixels(LampRect(1, 1, 1, 10)));
    if (console_.focusSlot >= 1) {
        const int slot = console_.focusSlot;
        painter.setBrush(QColor(255, 255, 255));
        painter.drawRect(toPixels(FocusRect((slot - 1) / 20 + 1, (slot - 1) % 20 + 1)));
    }
    QFont digits("Liberation Mono");
    digits.setPixelSize(pixels(200));
    painter.setFont(digits);
    painter.setPen(QColor(120, 255, 120));
    for (const auto& [at, text] : console_.statDigits) {
        const TwipRect first = StatDigitRect(at.first, at.second, 1);
        painter.drawText(QRect(pixels(first.x), pixels(first.y), pixels(165 * 6), pixels(first.height)),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(text));
    }
}

void ServiceConsoleWindow::keyReleaseEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left: console_.KeyUp(ConsoleKey::Left); break;
        case Qt::Key_Right: console_.KeyUp(ConsoleKey::Right); break;
        case Qt::Key_Up: console_.KeyUp(ConsoleKey::Up); break;
        case Qt::Key_Down: console_.KeyUp(ConsoleKey::Down); break;
        default: QWidget::keyReleaseEvent(event); return;
    }
    update();
}

void ServiceConsoleWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_K && (event->modifiers() & Qt::ControlModifier) && console_.KeyPress(11)) {
        update();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace torvaline
