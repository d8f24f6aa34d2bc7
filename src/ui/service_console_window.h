// The service console window "TorvNet Internet/Intranet Server" on Qt Widgets: it paints the
// console model (webservice/host/console/service_console.h) at the model's positions, drives its
// tick with a 250 ms QTimer and forwards the buttons and keys.
#pragma once

#include <QTimer>
#include <QWidget>

class QPushButton;

namespace torvaline {

class ServiceConsole;
class TiisParamsWindow;

class ServiceConsoleWindow final : public QWidget {
    Q_OBJECT

public:
    explicit ServiceConsoleWindow(ServiceConsole& console, QWidget* parent = nullptr);

    // Twips of the model to pixels of the window.
    static int pixels(int twips) { return twips / 15; }
    // The colour a lamp state is painted in.
    static QColor lampColour(int state);

    QPushButton* settingsButton() const { return settings_; }
    QPushButton* resetStatsButton() const { return resetStats_; }
    QPushButton* disconnectButton() const { return disconnect_; }
    QTimer& timer() { return timer_; }
    // The settings editor's window, once "Settings" opened it.
    TiisParamsWindow* settingsWindow() const { return settingsWindow_; }
    // One tick of the service, as the timer runs it.
    void tick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ServiceConsole& console_;
    QTimer timer_;
    QPushButton* settings_;
    QPushButton* resetStats_;
    QPushButton* disconnect_;
    TiisParamsWindow* settingsWindow_ = nullptr;
};

}  // namespace torvaline
