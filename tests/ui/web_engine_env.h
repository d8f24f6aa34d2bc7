// Qt WebEngine in the tests: Chromium refuses its sandbox to root, and the offscreen platform
// has no GPU. Called before the first web view of the test program is made.
#pragma once

#include <unistd.h>

#include <QtGlobal>

namespace torvaline::testing {

inline void PrepareTestWebEngine() {
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
}

}  // namespace torvaline::testing
