// One row's words laid out into the page-line buffer: word wrap, the word and heading
// codes, the line-position commands and the runs written for each line.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace torvaline {

class DocumentLayout;
class Engine;

// The part of a row's text not yet laid out. What the word loop takes off its front moves
// the start instead of the rest of the text, so a long row is not copied again for each word.
class RemainingText {
public:
    explicit RemainingText(std::string text) : text_(std::move(text)) {}
    RemainingText& operator=(std::string text) {
        text_ = std::move(text);
        start_ = 0;
        return *this;
    }
    std::string_view view() const { return std::string_view(text_).substr(start_); }
    operator std::string_view() const { return view(); }
    [[nodiscard]] bool empty() const { return start_ >= text_.size(); }
    std::size_t size() const { return text_.size() - start_; }
    char operator[](std::size_t at) const { return text_[start_ + at]; }
    void removePrefix(std::size_t count) { start_ += std::min(count, size()); }
    void insert(std::size_t at, std::size_t count, char c) { text_.insert(start_ + at, count, c); }
    void clear() {
        text_.clear();
        start_ = 0;
    }

private:
    std::string text_;
    std::size_t start_ = 0;
};

// One row's words: the state of the word loop and the commands it meets.
class RowComposer {
public:
    RowComposer(DocumentLayout& layout, Engine& engine, int row, std::string text, int deleted)
        : l_(layout), engine_(engine), row_(row), text_(std::move(text)), deleted_(deleted) {}

    void layWords();

    bool persistentBold = false, persistentStrike = false, persistentItalic = false;

private:
    [[nodiscard]] bool lineCommand();
    void heading();
    void word();
    std::string takeWord();
    void takePersistentCodes(std::string& wordText);
    void fieldWord(std::string& wordText, std::string& format);
    [[nodiscard]] bool codedWord(std::string& wordText);
    void takeWordCodes(std::string& wordText);
    void takePositionCodes(std::string& wordText);
    void applyFontSizeCode(const std::string& wordText);
    void padToFieldWidth(const std::string& wordText);
    void placeWord(std::string& wordText, const std::string& format, bool field);
    // The measuring fonts of the word's emphasis; the persistent and document italic only
    // where the word is placed.
    void setWordFonts(bool withPersistentItalic);
    // `measured` is the text the widths were measured on, in the fonts `fonts` names; the
    // justification takes them when they are its own words' widths.
    void writeRun(const std::string& words, const std::string& format, int printerWidth, int viewWidth,
                  std::string_view measured = {}, std::uint64_t fonts = 0);
    void lineBreak();
    void newLine();
    void requestJustification(int extra);
    void setFonts(bool bold, bool italic, bool underline, double factor);
    void dropLeadingBlanks() {
        const std::size_t at = text_.view().find_first_not_of(' ');
        text_.removePrefix(at == std::string_view::npos ? text_.size() : at);
    }
    // Looked at first by its opening byte: the text is tested for many prefixes a word.
    [[nodiscard]] bool startsWith(std::string_view prefix) const {
        return !text_.empty() && text_[0] == prefix[0] && text_.view().starts_with(prefix);
    }
    void drop(std::size_t count) {
        text_.removePrefix(count);
        if (!text_.empty() && text_[0] == ' ') text_.removePrefix(1);
    }

    DocumentLayout& l_;
    Engine& engine_;
    int row_;
    RemainingText text_;
    int deleted_;
    bool literal_ = false;
    bool wordBold_ = false, wordStrike_ = false, wordUnderline_ = false, wordItalic_ = false, enlarged_ = false;
    bool headingBold_ = false, headingUnderline_ = false, headingItalic_ = false;
    bool lineHasRgt_ = false;
    bool wordsOnLine_ = false;  // this row wrote words on the current line
    bool rgtPending_ = false;
    float rgtPrinterX_ = 0, rgtViewX_ = 0;
};

}  // namespace torvaline
