// JoinPdfFiles: the two files' pages copied into the third through qpdf.
#include "exchange/export/pdf_join.h"

#include "printing/forms/pdf_documents.h"

namespace torvaline {

bool JoinPdfFiles(const std::filesystem::path& first, const std::filesystem::path& second,
                  const std::filesystem::path& joined, std::string& error) {
    const PdfDocumentCalls* pdfs = PdfDocuments(error);
    return pdfs && pdfs->join(first, second, joined, error);
}

}  // namespace torvaline
