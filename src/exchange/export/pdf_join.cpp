// qpdf's own pointers are std::shared_ptr (no PointerHolder).
#define POINTERHOLDER_TRANSITION 4
#include "exchange/export/pdf_join.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

namespace torvaline {

bool JoinPdfFiles(const std::filesystem::path& first, const std::filesystem::path& second,
                  const std::filesystem::path& joined, std::string& error) {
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
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace torvaline
