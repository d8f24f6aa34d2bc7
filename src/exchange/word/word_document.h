// The document builder: our own word processor for the output of a layout run. It carries
// out the operations of WordSink on a document held in memory (paragraphs of runs with their
// fonts, emphasis, alignment, tab stops and indents, inline PNG and JPEG pictures, margins, a
// header with page fields, a different first page and a footer) and saves it as RTF, as one
// of the plain-text forms or as HTML. An RTF template gives the document its font table,
// styles, page set-up and header. Nothing it reads can run anything.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exchange/word/word_sink.h"

namespace torvaline {

struct WordRun {
    enum class Kind { Text, Tab, Picture, PageField, PagesField };
    Kind kind = Kind::Text;
    std::string text;  // engine text (Windows-1252)
    bool bold = false, italic = false, underline = false;
    std::string font;
    float size = 12;
    // A picture: its file's bytes, "png" or "jpeg", and its size in pixels.
    std::string pictureBytes;
    std::string pictureType;
    int pictureWidth = 0, pictureHeight = 0;
};

struct WordParagraph {
    std::vector<WordRun> runs;
    int alignment = 0;                                         // 0 left, 1 centre, 2 right, 3 full
    std::vector<double> tabStops;                              // points
    int leftIndent = 0, rightIndent = 0, firstLineIndent = 0;  // points
};

// The page set-up and the parts an RTF template brings.
struct WordTemplate {
    std::vector<std::pair<int, std::string>> fonts;  // number and its whole font-table entry
    std::string stylesheet;                          // the whole {\stylesheet ...} group, or empty
    std::string colourTable;
    std::string header;     // the whole {\header ...} group, or empty
    std::string pageSetup;  // \paperw ... \margb and the like
};

// Reads an RTF template; nothing when the file is missing or not RTF.
[[nodiscard]] std::optional<WordTemplate> ReadRtfTemplate(const std::filesystem::path& file);

class WordDocumentBuilder final : public WordSink {
public:
    // Where the files the document names lie: the host path of a stored path, or nothing
    // when the path is outside the folders allowed for it (the caller's rule).
    using Resolver = std::function<std::optional<std::filesystem::path>(const std::string&)>;
    WordDocumentBuilder(Resolver pictures, Resolver templates);

    void start(const std::string& templatePath, bool forPrint) override;
    void bold(bool on) override { bold_ = on; }
    void italic(bool on) override { italic_ = on; }
    void underline(bool on) override { underline_ = on; }
    void fontName(const std::string& name) override { font_ = name; }
    void fontSize(float points) override { size_ = points; }
    void alignment(int value) override { current().alignment = value; }
    void typeText(const std::string& text) override;
    void typeTab() override;
    void paragraph(ParagraphFrom from) override;
    void picture(const std::string& path) override;
    void moveDown(int lines) override;
    void moveRight() override;
    void clearTabStops(TabClear) override { current().tabStops.clear(); }
    void addTabStop(double points) override { current().tabStops.push_back(points); }
    void collapseToEnd() override {}
    void rightIndent(int points) override { current().rightIndent = points; }
    void leftIndent(int points) override { current().leftIndent = points; }
    void resetRightIndent() override;
    void indent() override;
    void removeIndent() override;
    void leftMargin(int points) override { leftMargin_ = points; }
    void rightMargin(int points) override { rightMargin_ = points; }
    // Keeps the path; saving is the caller's step (save()), the generator's after each block.
    void close(const std::string& path) override { closedPath_ = path; }
    void hangingIndent(int points) override;
    void pageHeader(const PageHeader& header) override;
    void initialsFooter(const std::string& fontName) override;
    void willHeading() override;

    // The template named at the start could not be read (missing or not RTF).
    [[nodiscard]] bool templateFailed() const { return templateFailed_; }
    // What could not go into the document (a refused or unreadable picture), one line each.
    const std::vector<std::string>& refusals() const { return refusals_; }
    const std::string& closedPath() const { return closedPath_; }
    const std::vector<WordParagraph>& paragraphs() const { return body_; }

    // The document in a save format: 0 and 6 RTF, 2 text, 3 text with line breaks, 4 and 5
    // the same in code page 850, 8 HTML (UTF-8).
    std::string render(int saveFormat) const;
    // Writes the document beside the file and renames it over, so that a failed write
    // leaves any earlier file whole. False when it could not be written.
    [[nodiscard]] bool save(const std::filesystem::path& file, int saveFormat) const;

    std::string rtf() const;
    std::string text(bool lineBreaks, bool msDos) const;
    std::string html() const;

private:
    WordParagraph& current();
    WordRun run(WordRun::Kind kind) const;
    void add(WordRun run);

    Resolver pictures_, templates_;
    std::vector<WordParagraph> body_;
    std::vector<WordParagraph> header_;
    std::vector<WordParagraph> footer_;
    std::optional<WordTemplate> template_;
    bool differentFirstPage_ = false;
    bool inFooter_ = false;
    bool bold_ = false, italic_ = false, underline_ = false;
    std::string font_ = "Arial";
    float size_ = 12;
    int leftMargin_ = 72, rightMargin_ = 72;
    bool templateFailed_ = false;
    std::vector<std::string> refusals_;
    std::string closedPath_;
};

// The file, made canonical, when it is a regular file inside one of the folders; nothing
// otherwise (the rule for the pictures and templates a document names).
[[nodiscard]] std::optional<std::filesystem::path> FileWithin(const std::filesystem::path& file,
                                                              const std::vector<std::filesystem::path>& folders);

// The bytes of a Windows-1252 text in code page 850 (a character it lacks becomes "?").
std::string Cp1252ToCp850(const std::string& text);

}  // namespace torvaline
