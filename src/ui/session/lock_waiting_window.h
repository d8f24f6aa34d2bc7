// The Qt form of the lock waiting window `WQFASWaiting`: who holds the database lock, a
// blinking bar and Cancel, shown beside the main window while a script waits for the lock.
// It reads the database layer's model on a short timer, as the wait loop serves events.
#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace torvaline {

class Engine;

class LockWaitingForm final : public QWidget {
public:
    LockWaitingForm(Engine& engine, QWidget* parent = nullptr);

    // Shows the model's lines and bar.
    void showModel();
    QLabel* userLine() const { return user_; }
    QWidget* bar() const { return bar_; }

private:
    Engine& engine_;
    QLabel* heading_ = nullptr;
    QLabel* user_ = nullptr;
    QLabel* terminal_ = nullptr;
    QWidget* bar_ = nullptr;
    QTimer* timer_ = nullptr;
};

// Registers the form as the engine's tool window "WQFASWaiting".
void RegisterLockWaitingWindow(Engine& engine);

}  // namespace torvaline
