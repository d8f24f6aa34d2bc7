// The word-processor operations the layout sends a document to, in place of page lines, and
// a form that records every call (what the tests read, and what a layout sends when no word
// processor is attached). The layout's own sending points are the Send... functions: each
// does nothing unless the layout runs for the word processor.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace torvaline {

class DocumentLayout;

class WordOperations {
public:
    virtual ~WordOperations() = default;
    // Appends the text with that emphasis (-1 on, 0 off); "olecatchup" only flushes what is
    // buffered. The text that follows a number label is indented deeper (NumberedIndent).
    virtual void TypeWordText(const std::string& text, int bold, int italic, int underline, int size) = 0;
    // Flushes, types n paragraph marks and clears the tab stops.
    virtual void TypeWordParagraphs(int n) = 0;
    // Flushes, switches the emphasis off and types a tab.
    virtual void IndentWordSelection() = 0;
    virtual void RemoveWordIndent() = 0;
    // A single tab stop at position / 18.8, and a tab typed when the flag is set.
    virtual void ResetWordTabStop(int position, int typeTab) = 0;
    // A further tab stop at position / 21.4, and a tab typed.
    virtual void AddWordTabStop(int position) = 0;
    virtual void ResetWordParagraphFormat(int value) = 0;
    virtual void SetWordLeftMargin(int margin) = 0;
    virtual void SetWordRightMargin(int margin) = 0;
    // The cover title: one centred run at once (size 2 doubles the font), and edition a5's
    // will heading in its place.
    virtual void TypeWordCentredText(const std::string& text, int bold, int italic, int underline, int size) = 0;
    virtual void TypeWordWillHeading() = 0;

    bool NumberedIndent = false;
};

// Every call as one line: the operation's name and its arguments joined by ",", the numbered
// indent flag after a "|" on TypeWordText ("TypeWordText:Clause,-1,0,0,1|0").
class RecordingWordOperations : public WordOperations {
public:
    void TypeWordText(const std::string& text, int bold, int italic, int underline, int size) override;
    void TypeWordParagraphs(int n) override;
    void IndentWordSelection() override;
    void RemoveWordIndent() override;
    void ResetWordTabStop(int position, int typeTab) override;
    void AddWordTabStop(int position) override;
    void ResetWordParagraphFormat(int value) override;
    void SetWordLeftMargin(int margin) override;
    void SetWordRightMargin(int margin) override;
    void TypeWordCentredText(const std::string& text, int bold, int italic, int underline, int size) override;
    void TypeWordWillHeading() override;

    std::vector<std::string> calls;
};

// What the layout keeps for the word processor: the operations it sends to, the export
// window's progress bar (0 to 100) and its refreshes, and the print run's cancel.
struct WordOutputState {
    std::unique_ptr<WordOperations> Operations;
    int ExportProgress = 0;
    int ProgressRefreshes = 0;
    bool PrintCancelled = false;
};

// The word processor the layout sends to; a recording one until another is attached.
WordOperations& WordProcessor(DocumentLayout& layout);
void AttachWordProcessor(DocumentLayout& layout, std::unique_ptr<WordOperations> operations);

// The layout's sending points (nothing unless WordOutput is set).
void SendWordText(DocumentLayout& layout, const std::string& text, int bold, int italic, int underline);
void SendWordParagraphs(DocumentLayout& layout, int n);
void SendWordIndent(DocumentLayout& layout);
void SendWordIndentRemoved(DocumentLayout& layout);
void SendWordTabStop(DocumentLayout& layout, int position);
// The top blank lines of the document (edition a5 sends two).
void SendWordTopLines(DocumentLayout& layout, int lines);
// Both margins at LeftMargin / 18.8, rounded.
void SendWordMargins(DocumentLayout& layout);
// Row types "F" (a narrow paragraph) and "I" (an indent).
void SendWordRowType(DocumentLayout& layout, char type);
// After a row: the export window's progress (unless the print run was cancelled) and two
// paragraph marks unless the row's text was ".".
void SendWordRowEnd(DocumentLayout& layout, int row, const std::string& text);
// A line break within a row: one paragraph mark; with an extra left offset, the next word
// starts with an indent.
void SendWordLineBreak(DocumentLayout& layout);
// A number label's level prefix and its pieces.
void SendWordLabelLevel(DocumentLayout& layout);
void SendWordLabelPiece(DocumentLayout& layout, const std::string& piece, bool first);
void SendWordBoldLabel(DocumentLayout& layout, const std::string& label, bool indentAfter);
// The cover page's title: edition a5's will heading, or the title centred at size 2.
void SendWordCoverTitle(DocumentLayout& layout, const std::string& title, bool bold);

}  // namespace torvaline
