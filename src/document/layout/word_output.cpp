// The word-processor output of a layout run: the same pass as for the page lines, with the
// words, labels, tab stops and paragraph marks sent to the word processor, which breaks the
// lines itself.
#include "document/layout/word_output.h"

#include <cmath>

#include "document/assembly/document_assembly.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

// Editions whose Word documents open with two paragraphs above the text and a will heading
// of their own.
constexpr CodeList ownWordHeadingEditions = "a5";

// The word processor's margins and tab stops are in its own units: twips / 18.8.
constexpr double marginUnit = 18.8;
// In the word processor's own units this is 940 / 18.8 = 50. It is passed on undivided, because
// ResetWordTabStop does the division itself.
constexpr int labelTabStop = 940;
constexpr int narrowParagraphIndent = 250;
// A marker, not document text: TypeWordText takes it as an order to flush its buffer. An
// implementation has to compare against exactly this spelling, while the recording one simply
// notes it like other text.
constexpr std::string_view flushText = "olecatchup";

std::string joined(std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : ",") + part;
    return out;
}

std::string n(int value) { return std::to_string(value); }

// The gate that the sending functions pass through: null means the run is for page lines and
// nothing may be sent. It also copies the layout's NumberedIndent to the operations on each call,
// so a function that changes the flag has to do so before calling this, or the text it sends still
// carries the old value.
WordOperations* active(DocumentLayout& layout) {
    if (!layout.WordOutput) return nullptr;
    WordOperations& operations = WordProcessor(layout);
    operations.NumberedIndent = layout.Labels.NumberedIndent;
    return &operations;
}

}  // namespace

// The flag written after the bar is the one held at the moment of the call, so a later change of
// NumberedIndent leaves earlier entries as they were.
void RecordingWordOperations::TypeWordText(const std::string& text, int bold, int italic, int underline, int size) {
    calls.push_back("TypeWordText:" + joined({text, n(bold), n(italic), n(underline), n(size)}) + "|" +
                    (NumberedIndent ? "1" : "0"));
}
void RecordingWordOperations::TypeWordParagraphs(int count) { calls.push_back("TypeWordParagraphs:" + n(count)); }
void RecordingWordOperations::IndentWordSelection() { calls.push_back("IndentWordSelection"); }
void RecordingWordOperations::RemoveWordIndent() { calls.push_back("RemoveWordIndent"); }
void RecordingWordOperations::ResetWordTabStop(int position, int typeTab) {
    calls.push_back("ResetWordTabStop:" + joined({n(position), n(typeTab)}));
}
void RecordingWordOperations::AddWordTabStop(int position) { calls.push_back("AddWordTabStop:" + n(position)); }
void RecordingWordOperations::ResetWordParagraphFormat(int value) {
    calls.push_back("ResetWordParagraphFormat:" + n(value));
}
void RecordingWordOperations::SetWordLeftMargin(int margin) { calls.push_back("SetWordLeftMargin:" + n(margin)); }
void RecordingWordOperations::SetWordRightMargin(int margin) { calls.push_back("SetWordRightMargin:" + n(margin)); }
void RecordingWordOperations::TypeWordCentredText(const std::string& text, int bold, int italic, int underline,
                                                  int size) {
    calls.push_back("TypeWordCentredText:" + joined({text, n(bold), n(italic), n(underline), n(size)}));
}
void RecordingWordOperations::TypeWordWillHeading() { calls.push_back("TypeWordWillHeading"); }

// Made on first use, so callers get a valid reference even when nothing was attached. The
// reference lasts only until AttachWordProcessor replaces the object behind it.
WordOperations& WordProcessor(DocumentLayout& layout) {
    if (!layout.Word.Operations) layout.Word.Operations = std::make_unique<RecordingWordOperations>();
    return *layout.Word.Operations;
}

// Takes ownership and destroys the operations held before, with any calls they had recorded.
// Passing null makes the next WordProcessor call start a fresh recording.
void AttachWordProcessor(DocumentLayout& layout, std::unique_ptr<WordOperations> operations) {
    layout.Word.Operations = std::move(operations);
}

void SendWordText(DocumentLayout& layout, const std::string& text, int bold, int italic, int underline) {
    WordOperations* word = active(layout);
    if (!word) return;
    // SendWordLineBreak leaves this flag behind. It is cleared as it is used, so only the first
    // text after the break gets the indent, and the indent goes out ahead of that text.
    if (layout.Labels.IndentPending) {
        layout.Labels.IndentPending = false;
        word->IndentWordSelection();
    }
    word->TypeWordText(text, bold, italic, underline, 1);
}

void SendWordParagraphs(DocumentLayout& layout, int count) {
    if (WordOperations* word = active(layout)) word->TypeWordParagraphs(count);
}

void SendWordIndent(DocumentLayout& layout) {
    if (WordOperations* word = active(layout)) word->IndentWordSelection();
}

void SendWordIndentRemoved(DocumentLayout& layout) {
    if (WordOperations* word = active(layout)) word->RemoveWordIndent();
}

void SendWordTabStop(DocumentLayout& layout, int position) {
    if (WordOperations* word = active(layout)) word->AddWordTabStop(position);
}

void SendWordTopLines(DocumentLayout& layout, int lines) {
    // Edition a5 gets two paragraphs whatever number the caller passes in lines.
    if (WordOperations* word = active(layout))
        word->TypeWordParagraphs(CodeIsOneOf(layout.engine().session().CompanyCode, ownWordHeadingEditions) ? 2
                                                                                                            : lines);
}

void SendWordMargins(DocumentLayout& layout) {
    WordOperations* word = active(layout);
    if (!word) return;
    // Left and right share this one value, worked out from LeftMargin alone. A LeftMargin of 1000
    // gives 1000 / 18.8 = 53.19, sent as 53.
    const int margin = static_cast<int>(std::lround(layout.LeftMargin / marginUnit));
    word->SetWordLeftMargin(margin);
    word->SetWordRightMargin(margin);
}

void SendWordRowType(DocumentLayout& layout, char type) {
    WordOperations* word = active(layout);
    if (!word) return;
    // Row types other than "F" and "I" send nothing here, and their text follows in the format
    // already in force.
    if (type == 'F') word->ResetWordParagraphFormat(narrowParagraphIndent);
    if (type == 'I') word->IndentWordSelection();
}

void SendWordRowEnd(DocumentLayout& layout, int row, const std::string& text) {
    WordOperations* word = active(layout);
    if (!word) return;
    const int count = layout.engine().document().tables().ParagraphCount;
    // The count test guards the division below. A cancelled print run only stops the progress
    // figures; the paragraph marks further down are still sent.
    if (!layout.Word.PrintCancelled && count > 0) {
        // The cast to double matters: divided as integers, each row below the count would give 0.
        // Row 2 of 8 gives 0.25 * 100, so 25.
        layout.Word.ExportProgress = static_cast<int>(Int(row / static_cast<double>(count) * 100));
        ++layout.Word.ProgressRefreshes;
    }
    // The text is trimmed first, so a dot with blanks around it also counts as "." and the next
    // row carries on in the same paragraph.
    if (Trim(text) != ".") word->TypeWordParagraphs(2);
}

void SendWordLineBreak(DocumentLayout& layout) {
    WordOperations* word = active(layout);
    if (!word) return;
    word->TypeWordParagraphs(1);
    // The indent is put off rather than typed now, so a break with no further text leaves no stray
    // tab. Only SendWordText picks it up; label pieces go straight to TypeWordText and leave it
    // pending.
    if (layout.ExtraLeftOffset != 0) layout.Labels.IndentPending = true;
}

void SendWordLabelLevel(DocumentLayout& layout) {
    // Set before the output check, so a page-line run gets the flag too, and before active()
    // copies it to the operations.
    layout.Labels.NumberedIndent = true;
    WordOperations* word = active(layout);
    if (!word) return;
    // Text still buffered has to go out before the tab stop changes, or it would be laid out with
    // the label's stop. The 0 on the next call sets the stop without typing a tab.
    word->TypeWordText(std::string(flushText), 0, 0, 0, 1);
    word->ResetWordTabStop(labelTabStop, 0);
}

void SendWordLabelPiece(DocumentLayout& layout, const std::string& piece, bool first) {
    if (first) layout.Labels.NumberedIndent = true;
    WordOperations* word = active(layout);
    if (!word) return;
    // Only the first piece flushes and sets the stop, and its -1 also types the tab that the label
    // starts from. Later pieces follow directly on the same line.
    if (first) {
        word->TypeWordText(std::string(flushText), 0, 0, 0, 1);
        word->ResetWordTabStop(labelTabStop, -1);
    }
    word->TypeWordText(piece, 0, 0, 0, 1);
}

void SendWordBoldLabel(DocumentLayout& layout, const std::string& label, bool indentAfter) {
    WordOperations* word = active(layout);
    if (!word) return;
    // Bold is sent as -1, the value these operations take for on. This path leaves the layout's
    // NumberedIndent as it finds it.
    word->TypeWordText(label, -1, 0, 0, 1);
    if (indentAfter) word->IndentWordSelection();
}

void SendWordCoverTitle(DocumentLayout& layout, const std::string& title, bool bold) {
    WordOperations* word = active(layout);
    if (!word) return;
    // For edition a5 both title and bold go unused, since TypeWordWillHeading takes no arguments.
    if (CodeIsOneOf(layout.engine().session().CompanyCode, ownWordHeadingEditions))
        word->TypeWordWillHeading();
    else
        word->TypeWordCentredText(title, bold ? -1 : 0, 0, 0, 2);
}

}  // namespace torvaline
