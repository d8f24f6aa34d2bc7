// The headless printers of tests: the trays of the test printer and the paper jobs kept as
// sent (raw jobs with their bytes), or refused with the test's reason.
#include "platform/printing/printers.h"

#include <fstream>
#include <iterator>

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
    if (part.raw) {
        std::ifstream in(part.file, std::ios::binary);
        rawSent.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return static_cast<int>(sent.size());
}

}  // namespace torvaline
