// The PDF documents the forms and the export's join read and write, with qpdf. qpdf and the
// dozen libraries under it (GnuTLS and its own) live in a module of their own,
// libtorvaline_qpdf.so beside the engine, loaded on the first call: a run that fills no form
// and joins no PDF does not load them at its start. A document is the module's own object,
// held here by a shared pointer it made.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace torvaline {

struct PdfDocumentCalls {
    // Reads a PDF file: the document and its page count; null, with `error`, when it cannot.
    std::shared_ptr<void> (*open)(const std::filesystem::path& file, int& pages, std::string& error);
    // Removes page `page` (1 the first; the caller checked it is there).
    void (*deletePage)(void* document, int page);
    // Puts a copy of page `page` after it.
    void (*duplicatePage)(void* document, int page);
    // Adds the pages of another file after the last: the other document, which must stay
    // alive until the first is written (its pages are copied as the document is written),
    // and its page count; null, with `error`, when it cannot be read.
    std::shared_ptr<void> (*append)(void* document, const std::filesystem::path& file, int& pages, std::string& error);
    // The page's media box, width and height in points.
    std::pair<double, double> (*pageSize)(void* document, int page);
    // Writes the document into `file`, each page with the page of `overlay` of its number
    // drawn over it where an overlay file is named; false, with `error`, when it fails.
    bool (*write)(void* document, const std::filesystem::path& file, const std::filesystem::path& overlay,
                  std::string& error);
    // Writes the pages of `first` and then those of `second` into `joined`.
    bool (*join)(const std::filesystem::path& first, const std::filesystem::path& second,
                 const std::filesystem::path& joined, std::string& error);
};

// The calls, the module loaded on first use; null, with `error`, when it cannot be loaded.
const PdfDocumentCalls* PdfDocuments(std::string& error);

}  // namespace torvaline
