// The module is loaded beside the engine library on the first call; a build whose engine is
// a static library has the calls built in.
#include "printing/forms/pdf_documents.h"

#include "platform/engine_module.h"

namespace torvaline {

#ifdef TORVALINE_QPDF_BUILT_IN
extern "C" const PdfDocumentCalls* TorvalinePdfDocumentCalls();

const PdfDocumentCalls* PdfDocuments(std::string&) { return TorvalinePdfDocumentCalls(); }
#else

namespace {

struct LoadedCalls {
    const PdfDocumentCalls* calls = nullptr;
    std::string error;
};

LoadedCalls loadModule() {
    LoadedCalls loaded;
    using Entry = const PdfDocumentCalls* (*)();
    if (const auto entry = reinterpret_cast<Entry>(
            EngineModuleEntry("libtorvaline_qpdf.so", "TorvalinePdfDocumentCalls", "PDF module", loaded.error)))
        loaded.calls = entry();
    return loaded;
}

}  // namespace

const PdfDocumentCalls* PdfDocuments(std::string& error) {
    static const LoadedCalls loaded = loadModule();
    if (!loaded.calls) error = loaded.error;
    return loaded.calls;
}
#endif

}  // namespace torvaline
