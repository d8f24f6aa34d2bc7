// The headless desktop's single-copy lock, and the default print destination: LPDEST or
// PRINTER before what CUPS names.
#include "platform/desktop.h"

#include <cstdlib>

namespace torvaline {

bool HeadlessDesktop::takeSingleCopyLock(const std::string& name) {
    locksTaken.push_back(name);
    return !anotherCopyRunning;
}

std::string DefaultDestination(const std::string& fromCups) {
    for (const char* variable : {"LPDEST", "PRINTER"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return fromCups;
}

}  // namespace torvaline
