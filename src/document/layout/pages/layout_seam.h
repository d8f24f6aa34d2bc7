// What the layout driver asks of its later steps: the page end, the paragraph labels, the
// cover page, the signing area, page fitting, commentary, tables, forms and hotspots.
// Each step's default is the real one; tests may play a step themselves.
#pragma once

#include <string>
#include "document/layout/commentary.h"

namespace torvaline {

class DocumentLayout;

class LayoutExtensions {
public:
    virtual ~LayoutExtensions() = default;
    // Writes the page's furniture and leaves CurrentPageLine on the next page's first free
    // line; true when it moved held lines to the new page.
    virtual bool EmitPageEnd(DocumentLayout& layout);
    virtual void SetSigningAreaSize(DocumentLayout& layout);
    virtual void RenderCoverPage(DocumentLayout& layout);
    // The row text with the commentary rule applied; false hides the row.
    [[nodiscard]] virtual bool PrepareRowText(DocumentLayout& layout, std::string& text);
    virtual int GetCommentaryMode(DocumentLayout& layout);
    // True when table layout took the row.
    [[nodiscard]] virtual bool LayTableEntries(DocumentLayout& layout, std::string& text);
    // The row's number label; the text loses what only steered the numbering.
    virtual void LayParagraphNumber(DocumentLayout& layout, int row, std::string& text);
    virtual void RemoveRowFromNumbering(DocumentLayout& layout, int row);
    virtual void PageBreak(DocumentLayout& layout, bool listed);
    // Carries the last block over and fits the last pages; true asks for the run to start
    // again.
    [[nodiscard]] virtual bool FitLastPages(DocumentLayout& layout);
    // The passes after the page count: close-up, the last page's footer.
    virtual void FinishPages(DocumentLayout& layout);
    // The page hotspots of the page picture about to be redrawn are cleared.
    virtual void ClearPageHotspots(DocumentLayout& layout);
    virtual void LayFormPage(DocumentLayout& layout, const std::string& row);
    // The row's positioned fields drawn and taken out of it; true when no words are left.
    [[nodiscard]] virtual bool LayPositionedField(DocumentLayout& layout, std::string& row);
    // Paints the document view's pages again after a layout run.
    virtual void CreateDocImage(DocumentLayout& layout);
};

}  // namespace torvaline
