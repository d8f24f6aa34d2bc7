// Word-processor output of the composed document, one per engine (`engine.word()`): the
// text operations the layout sends (gathering same-emphasis pieces, the OLEWORD tokens of the
// document text) over a WordSink, and the sessions of the Export window and of LOAD AND
// PRINT. In command-file mode (system option "Use VEDUzazEdudevere") the sink is the command
// file "OLE_External.tmp", which our generator (apps/torvaline-word-generator) turns into the
// document; otherwise the document builder makes the document itself.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/layout/word_output.h"
#include "exchange/word/command_file.h"
#include "exchange/word/word_document.h"

namespace torvaline {

class Engine;

// The output's program-wide state.
struct WordState {
    bool UseWordGenerator = false;
    bool ScriptWordOutput = false;
    std::string PendingWordText;
    int LastBold = 0, LastItalic = 0, LastUnderline = 0;
    std::string TokenText;
    int TokenCount = 0;
    std::string SaveFileName;
    int WordAlignment = 0;
    float WordTokenFontSize = 10;
    bool WordItalicFlag = false, WordUnderlineFlag = false;
    bool WordIndentPending = false, WordParagraphResetPending = false, WordWideIndent = false;
    std::string WordTemplatePath;
    int WordSaveFormat = 0;
    // The developer's trace boxes: the marker file "oletest", looked for at a session's start.
    bool TraceBoxes = false;
};

class WordExchange {
public:
    explicit WordExchange(Engine& engine);

    WordState state;

    // The text operations (what the layout's WordOperations forward to).
    void TypeWordText(std::string text, int bold, int italic, int underline, int size);
    void TypeWordCentredText(std::string text, int bold, int italic, int underline, int size);
    void TypeWordParagraphs(int count);
    void ResetWordParagraphFormat(int value);
    void FinishParagraphReset();
    void IndentWordSelection();
    void RemoveWordIndent();
    void ResetWordTabStop(double position, int typeTab);
    void AddWordTabStop(int position);
    void SetWordAlignment(const std::string& word);
    void SetWordLeftMargin(int margin);
    void SetWordRightMargin(int margin);

    // The sessions.
    void StartWordExport();
    void InitWordForPrint();
    void OpenWordTemplate();
    void SetWordPageHeader();
    void TypeWordWillHeading();
    // Saves the session's document (an Export session under `exportPath`, a LOAD AND PRINT
    // session under DataPath + client reference + "-" + product + "1.doc"); false, after a
    // message, when the document or the command file could not be written.
    [[nodiscard]] bool CloseWordDocument(const std::string& exportPath = {});
    void DeleteWordCommandFile();
    // Starts our generator on the command file, from the program's folder, detached; false,
    // after a message, when it could not be started.
    [[nodiscard]] bool StartWordGenerator();

    // The LOAD AND PRINT document's stored path.
    std::string PrintDocumentPath() const;
    WordCommandFile& commandFile() { return commandFile_; }
    WordDocumentBuilder& builder() { return *builder_; }
    WordSink& sink();
    // Switches the layout's word-processor output on or off (the shared WordOutput).
    void SetWordOutput(bool on);
    // The host file of a stored picture or template path inside the template and image folders
    // (the template option's folder and the knowledge-base data folder); nothing otherwise.
    [[nodiscard]] std::optional<std::filesystem::path> AllowedFile(const std::string& path) const;
    // What was refused on the way (pictures outside the folders, unreadable files).
    std::vector<std::string> log;

private:
    void flush();
    void setFont(float factor, bool pending);
    float runSize(float factor) const;
    void refuse(const std::string& line);
    void trace(const std::string& text);
    void startTrace();

    Engine& engine_;
    WordCommandFile commandFile_;
    CommandLineSink commandSink_;
    std::unique_ptr<WordDocumentBuilder> builder_;
};

// The layout's word-processor operations forwarded to the engine's WordExchange.
class WordExchangeOperations final : public WordOperations {
public:
    explicit WordExchangeOperations(WordExchange& word) : word_(word) {}
    // The layout's numbered indent (the text after a number label) is the wide indent.
    void TypeWordText(const std::string& text, int bold, int italic, int underline, int size) override {
        word_.state.WordWideIndent = NumberedIndent;
        word_.TypeWordText(text, bold, italic, underline, size);
    }
    void TypeWordParagraphs(int n) override { word_.TypeWordParagraphs(n); }
    void IndentWordSelection() override { word_.IndentWordSelection(); }
    void RemoveWordIndent() override { word_.RemoveWordIndent(); }
    void ResetWordTabStop(int position, int typeTab) override { word_.ResetWordTabStop(position, typeTab); }
    void AddWordTabStop(int position) override { word_.AddWordTabStop(position); }
    void ResetWordParagraphFormat(int value) override { word_.ResetWordParagraphFormat(value); }
    void SetWordLeftMargin(int margin) override { word_.SetWordLeftMargin(margin); }
    void SetWordRightMargin(int margin) override { word_.SetWordRightMargin(margin); }
    void TypeWordCentredText(const std::string& text, int bold, int italic, int underline, int size) override {
        word_.TypeWordCentredText(text, bold, italic, underline, size);
    }
    void TypeWordWillHeading() override { word_.TypeWordWillHeading(); }

private:
    WordExchange& word_;
};

}  // namespace torvaline
