// The printers layer over libcups: the destinations the server lists, bins from the queue's
// PPD (its InputSlot choices) and jobs sent as PDF documents with their options.
//
// libcups and the ten libraries under it (DNS-SD, D-Bus, systemd, ...) are loaded when a
// printer is first asked for, not when the program starts: most runs, the web service's
// and every PDF file's among them, never print on paper.
#include <cups/cups.h>
#include <cups/ppd.h>

#include <fstream>
#include <memory>

#include "platform/loaded_library.h"
#include "platform/printing/printers.h"

namespace torvaline {

namespace {

// The libcups calls this layer makes, found in the library once it is loaded.
struct CupsLibrary {
    decltype(&::cupsGetDests2) getDests = nullptr;
    decltype(&::cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&::cupsFreeDests) freeDests = nullptr;
    decltype(&::cupsGetOption) getOption = nullptr;
    decltype(&::cupsAddOption) addOption = nullptr;
    decltype(&::cupsFreeOptions) freeOptions = nullptr;
    decltype(&::cupsPrintFile2) printFile = nullptr;
    decltype(&::cupsLastErrorString) lastErrorString = nullptr;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    decltype(&::cupsGetPPD2) getPPD = nullptr;
#pragma GCC diagnostic pop
    bool loaded = false;
};

// The library, loaded on the first call; `loaded` false when it or one of its calls is missing.
const CupsLibrary& cups() {
    static const CupsLibrary library = [] {
        CupsLibrary made;
        LoadedLibrary loaded("libcups.so.2");
        loaded.take(made.getDests, "cupsGetDests2");
        loaded.take(made.getNamedDest, "cupsGetNamedDest");
        loaded.take(made.freeDests, "cupsFreeDests");
        loaded.take(made.getOption, "cupsGetOption");
        loaded.take(made.addOption, "cupsAddOption");
        loaded.take(made.freeOptions, "cupsFreeOptions");
        loaded.take(made.printFile, "cupsPrintFile2");
        loaded.take(made.lastErrorString, "cupsLastErrorString");
        loaded.take(made.getPPD, "cupsGetPPD2");
        made.loaded = loaded.complete();
        return made;
    }();
    return library;
}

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
        if (!cups().loaded) return {};
        cups_dest_t* dests = nullptr;
        const int count = cups().getDests(CUPS_HTTP_DEFAULT, &dests);
        std::vector<std::string> result;
        for (int i = 0; i < count; ++i)
            if (!dests[i].instance) result.emplace_back(dests[i].name);
        cups().freeDests(count, dests);
        return result;
    }

    std::string defaultPrinter() override {
        if (!cups().loaded) return {};
        cups_dest_t* dest = cups().getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
        if (!dest) return {};
        std::string name = dest->name;
        cups().freeDests(1, dest);
        return name;
    }

    std::vector<PaperBin> bins(const std::string& printer) override {
        if (!cups().loaded) return {};
        const char* file = cups().getPPD(CUPS_HTTP_DEFAULT, printer.c_str());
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
        if (!cups().loaded) {
            error = "The printing system (libcups) could not be loaded.";
            return 0;
        }
        if (const std::string stopped = stoppedReason(part.printer); !stopped.empty()) {
            error = stopped;
            return 0;
        }
        cups_option_t* options = nullptr;
        int count = 0;
        if (part.raw) {
            count = cups().addOption("raw", "true", count, &options);
        } else {
            const std::string range = std::to_string(part.firstPage) + "-" + std::to_string(part.lastPage);
            count = cups().addOption("page-ranges", range.c_str(), count, &options);
            if (!part.inputSlot.empty()) count = cups().addOption("InputSlot", part.inputSlot.c_str(), count, &options);
            count = cups().addOption("sides", part.twoSided ? "two-sided-long-edge" : "one-sided", count, &options);
            if (!part.media.empty()) count = cups().addOption("media", part.media.c_str(), count, &options);
            if (part.copies > 1)
                count = cups().addOption("copies", std::to_string(part.copies).c_str(), count, &options);
        }
        const int job = cups().printFile(CUPS_HTTP_DEFAULT, part.printer.c_str(), part.file.c_str(), part.title.c_str(),
                                         count, options);
        cups().freeOptions(count, options);
        if (job == 0) {
            const char* reason = cups().lastErrorString();
            error = reason ? reason : "the printer refused the job";
        }
        return job;
    }

private:
    // Why the queue cannot print now: "" when it is idle or printing.
    static std::string stoppedReason(const std::string& printer) {
        cups_dest_t* dest = cups().getNamedDest(CUPS_HTTP_DEFAULT, printer.c_str(), nullptr);
        if (!dest) return {};
        std::string reason;
        const char* state = cups().getOption("printer-state", dest->num_options, dest->options);
        if (state != nullptr && std::string(state) == "5") {
            const char* message = cups().getOption("printer-state-message", dest->num_options, dest->options);
            reason = "The printer " + printer + " is stopped" +
                     (message != nullptr && *message != 0 ? ": " + std::string(message) : std::string("."));
        }
        cups().freeDests(1, dest);
        return reason;
    }
};

}  // namespace

std::unique_ptr<Printers> MakeCupsPrinters() { return std::make_unique<CupsPrinters>(); }

}  // namespace torvaline
