// QtTimers::startOnce: a single-shot QTimer on the event loop.
#include "ui/platform/qt_timers.h"

#include <QTimer>

namespace torvaline {

void QtTimers::startOnce(const std::string&, int millis, std::function<void()> fire) {
    QTimer::singleShot(millis, owner_, [this, fire = std::move(fire)] {
        if (fire) fire();
        if (afterEachFire) afterEachFire();
    });
}

}  // namespace torvaline
