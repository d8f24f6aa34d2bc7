// What the word-processor output drives: one set of selection, paragraph and page
// operations in two forms. The command-file form writes each operation as one line of
// "OLE_External.tmp" for the outside generator; the document builder (word_document.h)
// carries them out itself and saves the document. ApplyWordCommandLine reads one such line
// back into the operations, which is how the generator builds what the command file says.
#pragma once

#include <string>

namespace torvaline {

class WordCommandFile;

// Two spellings of clearing the tab stops are in use, and the command file keeps both.
enum class TabClear { Selection, ParagraphMarks };
// A paragraph mark typed for a token ("SelectionTypeParagraph") or by a paragraph count
// ("SelectionTypeParagraph:").
enum class ParagraphFrom { Token, Count };

class WordSink {
public:
    virtual ~WordSink() = default;
    // A session's start: the template to build on (empty: none) and, for LOAD AND PRINT, the
    // "Init2:" form of the line.
    virtual void start(const std::string& templatePath, bool forPrint) = 0;
    virtual void bold(bool on) = 0;
    virtual void italic(bool on) = 0;
    virtual void underline(bool on) = 0;
    virtual void fontName(const std::string& name) = 0;
    virtual void fontSize(float points) = 0;
    // 0 left, 1 centre, 2 right, 3 full.
    virtual void alignment(int value) = 0;
    virtual void typeText(const std::string& text) = 0;
    virtual void typeTab() = 0;
    virtual void paragraph(ParagraphFrom from) = 0;
    virtual void picture(const std::string& path) = 0;
    virtual void moveDown(int lines) = 0;
    virtual void moveRight() = 0;
    virtual void clearTabStops(TabClear spelling) = 0;
    virtual void addTabStop(double points) = 0;
    virtual void collapseToEnd() = 0;
    virtual void rightIndent(int points) = 0;
    virtual void leftIndent(int points) = 0;
    // The paragraph reset's end: a paragraph mark, no tab stops, both indents 0.
    virtual void resetRightIndent() = 0;
    virtual void indent() = 0;
    virtual void removeIndent() = 0;
    virtual void leftMargin(int points) = 0;
    virtual void rightMargin(int points) = 0;
    // The end of the session: the document saved under the path.
    virtual void close(const std::string& path) = 0;

    // Operations the command file has no line for (the builder's own): a hanging indent,
    // the page header with its page fields, the footer's initials block and the a5 will
    // heading. The command-file form ignores them.
    enum class PageNumbering { PageXOfY, DashPageDash };
    struct PageHeader {
        std::string boldText;  // typed in bold before the numbering
        int alignment = 2;
        PageNumbering numbering = PageNumbering::PageXOfY;
        bool differentFirstPage = true;
    };
    virtual void hangingIndent(int /*points*/) {}
    virtual void pageHeader(const PageHeader& /*header*/) {}
    virtual void initialsFooter(const std::string& /*fontName*/) {}
    virtual void willHeading() {}
};

// The command-file form: every operation appends its line to the command file.
class CommandLineSink final : public WordSink {
public:
    explicit CommandLineSink(WordCommandFile& file) : file_(file) {}
    void start(const std::string& templatePath, bool forPrint) override;
    void bold(bool on) override;
    void italic(bool on) override;
    void underline(bool on) override;
    void fontName(const std::string& name) override;
    void fontSize(float points) override;
    void alignment(int value) override;
    void typeText(const std::string& text) override;
    void typeTab() override;
    void paragraph(ParagraphFrom from) override;
    void picture(const std::string& path) override;
    void moveDown(int lines) override;
    void moveRight() override;
    void clearTabStops(TabClear spelling) override;
    void addTabStop(double points) override;
    void collapseToEnd() override;
    void rightIndent(int points) override;
    void leftIndent(int points) override;
    void resetRightIndent() override;
    void indent() override;
    void removeIndent() override;
    void leftMargin(int points) override;
    void rightMargin(int points) override;
    void close(const std::string& path) override;

private:
    void line(const std::string& text);
    WordCommandFile& file_;
};

// Numbers as the command lines write them: the shortest form with "." whatever the locale,
// up to 7 significant digits for a single and 15 for a double ("10.2", "50",
// "46.7289719626168").
std::string WordNumber(float value);
std::string WordNumber(double value);

// One command line carried out on a sink; false for a line it does not know (which the
// generator skips). "Init"/"Init2:" and "Close:" lines call start and close.
[[nodiscard]] bool ApplyWordCommandLine(WordSink& sink, const std::string& line);

}  // namespace torvaline
