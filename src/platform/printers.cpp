/*
 * Keeps print jobs in memory instead of printing: a set refusal fails the job with 0, otherwise
 * the new count is returned.
 */
#include "platform/printers.h"

namespace torvaline {

std::vector<PaperBin> HeadlessPrinters::bins(const std::string& printer) {
    if (printer == "TorvalineTrays") return trays;
    return {};
}

int HeadlessPrinters::send(const PaperJobPart& part, std::string& error) {
    if (!refusal.empty()) {
        error = refusal;
        return 0;
    }
    sent.push_back(part);
    return static_cast<int>(sent.size());
}

}  // namespace torvaline
