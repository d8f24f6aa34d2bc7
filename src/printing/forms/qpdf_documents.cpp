// The PDF document calls on qpdf: the module libtorvaline_qpdf.so, or built into an engine
// that is a static library. Every call keeps qpdf's exceptions to itself: a failure comes
// back as the call's error.
// qpdf without its old pointer type.
#define POINTERHOLDER_TRANSITION 4

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <system_error>
#include <vector>

#include "printing/forms/pdf_documents.h"

namespace torvaline {

namespace {

// The handle must be the one open returned: a shared_ptr<void> made from a shared_ptr<QPDF> holds
// the QPDF's own address, so this cast gets the same object back.
QPDF& pdfOf(void* document) { return *static_cast<QPDF*>(document); }

// The list is taken afresh on each call, so positions follow earlier deletions and duplications.
// It counts from 0 while the calls below take pages from 1, hence their page - 1.
std::vector<QPDFPageObjectHelper> pagesOf(QPDF& pdf) { return QPDFPageDocumentHelper(pdf).getAllPages(); }

// On success pages holds the page count and error is untouched; on failure it is the other way
// round and the result is null.
std::shared_ptr<void> open(const std::filesystem::path& file, int& pages, std::string& error) {
    try {
        auto pdf = std::make_shared<QPDF>();
        // qpdf repairs many damaged files and reports that on stderr; the warnings are silenced,
        // while real failures still arrive as exceptions.
        pdf->setSuppressWarnings(true);
        pdf->processFile(file.string().c_str());
        pages = static_cast<int>(pagesOf(*pdf).size());
        return pdf;
    } catch (const std::exception& failure) {
        error = failure.what();
        return nullptr;
    }
}

void deletePage(void* document, int page) {
    QPDF& pdf = pdfOf(document);
    QPDFPageDocumentHelper(pdf).removePage(pagesOf(pdf).at(static_cast<std::size_t>(page - 1)));
}

// The copy goes directly after its original: duplicating page 2 of 3 makes the copy page 3 and the
// old page 3 page 4. The copy is shallow, so it is a page object of its own whose contents and
// resources may still be shared with the original.
void duplicatePage(void* document, int page) {
    QPDF& pdf = pdfOf(document);
    QPDFPageObjectHelper original = pagesOf(pdf).at(static_cast<std::size_t>(page - 1));
    QPDFObjectHandle copy = pdf.makeIndirectObject(original.getObjectHandle().shallowCopy());
    QPDFPageDocumentHelper(pdf).addPageAt(QPDFPageObjectHelper(copy), false, original);
}

// pages receives the number of pages added, not the form's new total.
std::shared_ptr<void> append(void* document, const std::filesystem::path& file, int& pages, std::string& error) {
    try {
        auto other = std::make_shared<QPDF>();
        other->setSuppressWarnings(true);
        other->processFile(file.string().c_str());
        const std::vector<QPDFPageObjectHelper> added = pagesOf(*other);
        QPDFPageDocumentHelper target(pdfOf(document));
        // A foreign page is copied into the form as it is added.
        for (const QPDFPageObjectHelper& page : added) target.addPage(page, false);
        pages = static_cast<int>(added.size());
        // The caller has to hold this document until the form has been written, because the added
        // pages' streams are still read from it.
        return other;
    } catch (const std::exception& failure) {
        error = failure.what();
        return nullptr;
    }
}

// The size comes from the media box alone, in PDF units of 1/72 inch by default: a box of 0 0 612
// 792 gives 612 by 792. A page's rotation is not taken into account.
std::pair<double, double> pageSize(void* document, int page) {
    QPDFPageObjectHelper helper = pagesOf(pdfOf(document)).at(static_cast<std::size_t>(page - 1));
    const QPDFObjectHandle::Rectangle box = helper.getMediaBox().getArrayAsRectangle();
    return {box.urx - box.llx, box.ury - box.lly};
}

bool write(void* document, const std::filesystem::path& file, const std::filesystem::path& overlayFile,
           std::string& error) {
    try {
        // The document as it stands (pages deleted and duplicated), read again so that the
        // overlay changes only the written copy.
        QPDFWriter memory(pdfOf(document));
        memory.setOutputMemory();
        memory.write();
        // getBuffer hands over ownership. The bytes are declared before the document that reads
        // them, and so outlive it, because qpdf goes back to this memory whenever it needs an
        // object.
        std::shared_ptr<Buffer> bytes(memory.getBuffer());
        QPDF out;
        out.setSuppressWarnings(true);
        out.processMemoryFile("form", reinterpret_cast<const char*>(bytes->getBuffer()), bytes->getSize());
        std::vector<QPDFPageObjectHelper> pages = pagesOf(out);
        // The overlay's document stays open until the form is written: qpdf copies its
        // streams as it writes.
        QPDF overlay;
        if (!overlayFile.empty()) {
            overlay.setSuppressWarnings(true);
            overlay.processFile(overlayFile.string().c_str());
            std::vector<QPDFPageObjectHelper> overlayPages = pagesOf(overlay);
            // Pages are paired by position and the surplus of the longer document is passed over:
            // with three form pages and two overlay pages, page 3 is written as it is.
            for (std::size_t k = 0; k < pages.size() && k < overlayPages.size(); ++k) {
                QPDFPageObjectHelper& page = pages[k];
                // The overlay page becomes one drawable object, copied into the output because
                // qpdf does not let a document use another's objects directly.
                QPDFObjectHandle form = out.copyForeignObject(overlayPages[k].getFormXObjectForPage());
                QPDFObjectHandle pageObject = page.getObjectHandle();
                QPDFObjectHandle resources = pageObject.getKey("/Resources");
                // Duplicated pages can share one resource dictionary, so it is copied before the
                // overlay's name goes in; otherwise the entry would appear on the other page too.
                resources = resources.isDictionary() ? resources.shallowCopy() : QPDFObjectHandle::newDictionary();
                QPDFObjectHandle xobjects = resources.getKey("/XObject");
                xobjects = xobjects.isDictionary() ? xobjects.shallowCopy() : QPDFObjectHandle::newDictionary();
                const std::string name = "/TvOverlay" + std::to_string(k + 1);
                xobjects.replaceKey(name, form);
                resources.replaceKey("/XObject", xobjects);
                pageObject.replaceKey("/Resources", resources);
                // The flags let the overlay both shrink and grow to fit the media box, so one made
                // at half the size is doubled.
                const std::string placed =
                    page.placeFormXObject(form, name, page.getMediaBox().getArrayAsRectangle(), false, true, true);
                // The page's own drawing is enclosed between q and Q, so a transformation or clip
                // it leaves behind cannot move or cut the overlay. The overlay is appended last
                // and therefore lies on top.
                page.addPageContents(QPDFObjectHandle::newStream(&out, "q\n"), true);
                page.addPageContents(QPDFObjectHandle::newStream(&out, "\nQ\nq\n" + placed + "\nQ\n"), false);
            }
        }
        const std::string name = file.string();
        QPDFWriter writer(out, name.c_str());
        writer.write();
        return true;
    } catch (const std::exception& failure) {
        error = failure.what();
        return false;
    }
}

// The joined path must differ from both inputs, since qpdf still reads their streams while it
// writes. The second document's pages follow the first's in order.
bool join(const std::filesystem::path& first, const std::filesystem::path& second, const std::filesystem::path& joined,
          std::string& error) {
    try {
        QPDF result;
        result.processFile(first.c_str());
        QPDF appended;
        appended.processFile(second.c_str());
        QPDFPageDocumentHelper pages(result);
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(appended).getAllPages()) pages.addPage(page, false);
        QPDFWriter writer(result, joined.c_str());
        writer.write();
        return true;
    } catch (const std::exception& failure) {
        error = failure.what();
        return false;
    }
}

// The entries are matched to the struct's fields by position. deletePage and duplicatePage have
// the same signature, so swapping them would compile without complaint.
constexpr PdfDocumentCalls calls{open, deletePage, duplicatePage, append, pageSize, write, join};

}  // namespace

}  // namespace torvaline

// C linkage and default visibility keep the name plain and exported for a lookup in the loaded
// module. The table is static: callers must not free it, nor use it once the module is unloaded.
extern "C" __attribute__((visibility("default"))) const torvaline::PdfDocumentCalls* TorvalinePdfDocumentCalls() {
    return &torvaline::calls;
}
