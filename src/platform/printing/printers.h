// The printers of the machine and the paper jobs sent to them. A printer's paper bins are
// the choices of its PPD's InputSlot option, numbered from 1 in the PPD's order. A paper job
// is a PDF file sent as one or more jobs, each with its page range, tray, sides and media,
// as options of the job (never through a shell).
//
// Forms: CupsPrinters (libcups, the machine's CUPS server) and HeadlessPrinters (tests and
// headless runs: the printers and bins it is given, the jobs it was sent).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace torvaline {

struct PaperBin {
    int number = 0;      // 1-based position among the InputSlot choices
    std::string name;    // the choice's text, as a driver reports it ("Tray 1")
    std::string choice;  // the choice's keyword ("Tray1"), what a job asks for
};

struct PaperJobPart {
    std::string printer;
    std::filesystem::path file;  // the spooled PDF
    std::string title;
    int firstPage = 1;  // the pages of the file this job prints
    int lastPage = 1;
    std::string inputSlot;  // the bin's keyword; "" leaves the printer's default
    bool twoSided = false;
    std::string media = "A4";
    int copies = 1;
    // The file holds the printer's own language (a label's ZPL), sent unfiltered; the page,
    // tray, sides and media options do not apply.
    bool raw = false;
};

class Printers {
public:
    virtual ~Printers() = default;
    // The installed printers' names, in the order the system lists them.
    virtual std::vector<std::string> names() = 0;
    // The default destination; "" when none is set.
    virtual std::string defaultPrinter() = 0;
    // The printer's bins; none for a printer without an InputSlot option or unknown.
    virtual std::vector<PaperBin> bins(const std::string& printer) = 0;
    // Sends one job; its id, or 0 with `error` set when the server refused it.
    virtual int send(const PaperJobPart& part, std::string& error) = 0;
};

class HeadlessPrinters final : public Printers {
public:
    std::vector<std::string> names() override { return printers; }
    std::string defaultPrinter() override { return defaultDestination; }
    std::vector<PaperBin> bins(const std::string& printer) override;
    int send(const PaperJobPart& part, std::string& error) override;

    std::vector<std::string> printers = {"TorvalinePDF", "TorvalineTrays"};
    std::string defaultDestination = "TorvalinePDF";
    // The trays of "TorvalineTrays"; any other printer has none.
    std::vector<PaperBin> trays = {{1, "Tray 1", "Tray1"}, {2, "Tray 2", "Tray2"}, {3, "Tray 3", "Tray3"}};
    std::vector<PaperJobPart> sent;
    std::vector<std::string> rawSent;  // the bytes of each raw job, in order
    std::string refusal;               // when set, every send is refused with it
};

// The machine's CUPS server (CUPS_SERVER or the system's).
std::unique_ptr<Printers> MakeCupsPrinters();

}  // namespace torvaline
