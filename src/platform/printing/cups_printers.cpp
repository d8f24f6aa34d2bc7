// The printers layer over libcups: the destinations the server lists, bins from the queue's
// PPD (its InputSlot choices) and jobs sent as PDF documents with their options.
#include <cups/cups.h>
#include <cups/ppd.h>

#include <fstream>
#include <memory>

#include "platform/printing/printers.h"

namespace torvaline {

namespace {

// The InputSlot choices of a PPD file, in its order: "*InputSlot Tray1/Tray 1: ...".
std::vector<PaperBin> InputSlotsOf(const std::filesystem::path& ppd) {
    std::vector<PaperBin> bins;
    std::ifstream in(ppd);
    std::string line;
    const std::string head = "*InputSlot ";
    while (std::getline(in, line)) {
        if (line.compare(0, head.size(), head) != 0) continue;
        const std::size_t colon = line.find(':', head.size());
        if (colon == std::string::npos) continue;
        std::string key = line.substr(head.size(), colon - head.size());
        std::string text = key;
        if (const std::size_t slash = key.find('/'); slash != std::string::npos) {
            text = key.substr(slash + 1);
            key.resize(slash);
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        bins.push_back({static_cast<int>(bins.size()) + 1, text, key});
    }
    return bins;
}

class CupsPrinters final : public Printers {
public:
    std::vector<std::string> names() override {
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        std::vector<std::string> result;
        for (int i = 0; i < count; ++i)
            if (!dests[i].instance) result.emplace_back(dests[i].name);
        cupsFreeDests(count, dests);
        return result;
    }

    std::string defaultPrinter() override {
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
        if (!dest) return {};
        std::string name = dest->name;
        cupsFreeDests(1, dest);
        return name;
    }

    std::vector<PaperBin> bins(const std::string& printer) override {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        const char* file = cupsGetPPD2(CUPS_HTTP_DEFAULT, printer.c_str());
#pragma GCC diagnostic pop
        if (!file) return {};
        const std::filesystem::path ppd(file);
        std::vector<PaperBin> result = InputSlotsOf(ppd);
        std::error_code ignored;
        std::filesystem::remove(ppd, ignored);
        return result;
    }

    int send(const PaperJobPart& part, std::string& error) override {
        // A stopped queue takes jobs and holds them: the user would wait for paper that
        // never comes, so the job is refused here with the queue's own reason.
        if (const std::string stopped = stoppedReason(part.printer); !stopped.empty()) {
            error = stopped;
            return 0;
        }
        cups_option_t* options = nullptr;
        int count = 0;
        if (part.raw) {
            count = cupsAddOption("raw", "true", count, &options);
        } else {
            const std::string range = std::to_string(part.firstPage) + "-" + std::to_string(part.lastPage);
            count = cupsAddOption("page-ranges", range.c_str(), count, &options);
            if (!part.inputSlot.empty()) count = cupsAddOption("InputSlot", part.inputSlot.c_str(), count, &options);
            count = cupsAddOption("sides", part.twoSided ? "two-sided-long-edge" : "one-sided", count, &options);
            if (!part.media.empty()) count = cupsAddOption("media", part.media.c_str(), count, &options);
            if (part.copies > 1) count = cupsAddOption("copies", std::to_string(part.copies).c_str(), count, &options);
        }
        const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, part.printer.c_str(), part.file.c_str(), part.title.c_str(),
                                       count, options);
        cupsFreeOptions(count, options);
        if (job == 0) error = cupsLastErrorString() ? cupsLastErrorString() : "the printer refused the job";
        return job;
    }

private:
    // Why the queue cannot print now: "" when it is idle or printing.
    static std::string stoppedReason(const std::string& printer) {
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.c_str(), nullptr);
        if (!dest) return {};
        std::string reason;
        const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
        if (state != nullptr && std::string(state) == "5") {
            const char* message = cupsGetOption("printer-state-message", dest->num_options, dest->options);
            reason = "The printer " + printer + " is stopped" +
                     (message != nullptr && *message != 0 ? ": " + std::string(message) : std::string("."));
        }
        cupsFreeDests(1, dest);
        return reason;
    }
};

}  // namespace

std::unique_ptr<Printers> MakeCupsPrinters() { return std::make_unique<CupsPrinters>(); }

}  // namespace torvaline
