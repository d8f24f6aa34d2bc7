// The page furniture the layout writes into the page-line buffer: the page end with its
// held block, signing and attestation blocks, page-number placeholders and running texts;
// the signing-area reservation; forced page breaks and the fitting of the last pages; the
// cover page; the finishing passes over whole page lines.
#pragma once

#include <string>

#include "foundation/config/editions.h"

namespace torvaline {

class DocumentLayout;
class Engine;

// Editions whose foot reserve, once a page end sets it, stays for the pages after.
inline constexpr CodeList KeptFootReserveEditions = "a1 b3 b6 a4 a2";
// Editions whose pages carry margin notes (and the page designs they name), and whose page
// end keeps the foot block together while the foot is not fixed.
inline constexpr CodeList MarginNoteEditions = "d7";
// Editions whose attestation is brought to the top of its page by blank lines at the top of
// the pages before it (the fitting spreads held lines instead of fewer lines per page).
inline constexpr CodeList AttestationTopEditions = "c1 c7";

// Finishes the page being written and opens the next; true when held lines were put back
// at the top of the new page.
bool EmitPageEnd(DocumentLayout& layout);
// The signing, witness and footer blocks the dispatch order selects for this page end.
void WriteSigningBlocks(DocumentLayout& layout);
// Wraps the certificate text into CertificateLines (1 to 4 and on) of plain runs.
void WrapCertificateText(DocumentLayout& layout, std::string& text);
// The lines kept at every page foot and the block written there.
void SetSigningAreaSize(DocumentLayout& layout);
void SetSigningAreaSize(Engine& engine);

// NEWPAGE and NEWPAGED: the rest of the page emptied and the page ended.
void ForcedPageBreak(DocumentLayout& layout, bool listed);
// The row of type "S" (and its kin) starts the signing section here.
void NoteSigningRow(DocumentLayout& layout);
// Line-spacing fitting around a moved signing section; true restarts the layout.
[[nodiscard]] bool FitLastPages(DocumentLayout& layout);

void RenderCoverPage(DocumentLayout& layout);
void LookupProductTitle(DocumentLayout& layout);

// The finishing passes.
void FinishLastPageFooter(DocumentLayout& layout);
void CarryBlockToFinalPage(DocumentLayout& layout);
void KeepSignatureWithText(DocumentLayout& layout);
void CloseUpAfterSigningPage(DocumentLayout& layout);
void AdjustSigningStart(DocumentLayout& layout);
void RecordSectionHeadingsIndex(DocumentLayout& layout);
// The page end of the margin-noted edition: the foot block moves with its notes.
void KeepFootBlockTogether(DocumentLayout& layout);

// The margin-note store of the margin-noted edition ("d7"); other editions keep nothing.
std::string GetPageMarginNote(DocumentLayout& layout, int page, int row);
void SetPageMarginNote(DocumentLayout& layout, int page, int row, const std::string& text);
std::string GetMarginNote(DocumentLayout& layout, int index);
void SetMarginNote(DocumentLayout& layout, int index, const std::string& text);

}  // namespace torvaline
