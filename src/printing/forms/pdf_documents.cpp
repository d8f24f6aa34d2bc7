// The module is found beside the engine library this code is in (the build's and the
// installation's layout alike), by the path the dynamic loader gives for it. A build whose
// engine is a static library has the calls built in.
#include "printing/forms/pdf_documents.h"

#include <dlfcn.h>

namespace torvaline {

#ifdef TORVALINE_QPDF_BUILT_IN
extern "C" const PdfDocumentCalls* TorvalinePdfDocumentCalls();

const PdfDocumentCalls* PdfDocuments(std::string&) { return TorvalinePdfDocumentCalls(); }
#else

namespace {

constexpr const char* moduleFile = "libtorvaline_qpdf.so";

struct LoadedCalls {
    const PdfDocumentCalls* calls = nullptr;
    std::string error;
};

LoadedCalls loadModule() {
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&PdfDocuments), &self) == 0 || !self.dli_fname)
        return {nullptr, "The PDF module cannot be found"};
    const std::filesystem::path module = std::filesystem::path(self.dli_fname).parent_path() / moduleFile;
    // Kept open for the program's life: the documents it made are freed by its code.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return {nullptr, std::string("The PDF module cannot be loaded: ") + dlerror()};
    using Entry = const PdfDocumentCalls* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, "TorvalinePdfDocumentCalls"));
    if (!entry) return {nullptr, module.string() + " holds no PDF calls"};
    return {entry(), {}};
}

}  // namespace

const PdfDocumentCalls* PdfDocuments(std::string& error) {
    static const LoadedCalls loaded = loadModule();
    if (!loaded.calls) error = loaded.error;
    return loaded.calls;
}
#endif

}  // namespace torvaline
