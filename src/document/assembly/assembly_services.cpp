// The assembly's entries, each handing on to the precedent index, the paragraph list or the
// document tables.
#include "document/assembly/assembly_services.h"

#include "document/assembly/document_assembly.h"
#include "engine/engine.h"

namespace torvaline {

std::string LocatePrecedent(Engine& engine, const std::string& label, int mode, int entry) {
    return engine.document().index().LocatePrecedent(label, mode, entry);
}

std::string ReadParagraphData(Engine& engine, std::int32_t start, std::int32_t end) {
    return engine.document().paragraphs().ReadParagraphData(start, end);
}

std::string GetLocationParagraphText(Engine& engine, const std::string& label) {
    return engine.document().paragraphs().GetLocationParagraphText(label);
}

std::string AccessParagraphList(Engine& engine, int mode) {
    return engine.document().paragraphs().AccessParagraphList(mode);
}

// The walk and the build both: the store's section and group names act during either.
bool IsDocumentBuilding(Engine& engine) {
    return engine.document().Building || engine.document().paragraphs().PrecedentReviewActive != 0;
}

std::string DocumentStartLabel(Engine& engine) { return engine.document().paragraphs().DocumentStartLabel; }

std::array<std::string, 10> DocumentRowColumns(Engine& engine, int row) {
    DocumentTables& tables = engine.document().tables();
    if (row < 1 || static_cast<std::size_t>(row) >= tables.Document.size()) return {};
    return tables.Row(row);
}

}  // namespace torvaline
