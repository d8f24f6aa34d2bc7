// The word output's operations: fonts and runs gathered by emphasis and flushed to the sink,
// the document's text and paragraphs typed, and the export and print sessions traced.
#include "exchange/word/word_exchange.h"

#include <cmath>
#include <iostream>

#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/system_options.h"
#include "foundation/system/file_helpers.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/processes.h"
#include "printing/printing.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// The edition that keeps its own footer.
constexpr CodeList ownFooterEditions = "a4";
// The edition whose pages carry the initials block below and "Will of" the client above.
constexpr CodeList initialsFooterEditions = "a5";
// The edition whose page header is centred.
constexpr CodeList centredHeaderEditions = "a2";
// The edition whose page header is centred and numbered "- n -".
constexpr CodeList dashNumberedHeaderEditions = "a1";

// Editions whose Word export types the will heading.
constexpr CodeList wordWillHeadingEditions = "a5";

// Passed to TypeWordText in place of document text to force out what is pending. It holds no
// underscore, backquote or section sign, so the replacements made there leave it comparable.
constexpr std::string_view flushText = "olecatchup";
// setFont recognises a rule by comparing the pending text with this many underscores, so the place
// that builds the rule and the place that tests for it must share the length.
constexpr std::size_t ruleLength = 79;
constexpr double resetTabDivisor = 18.8;
constexpr double addTabDivisor = 21.4;
constexpr float fontFactor = 0.85F;
constexpr int exclamationOk = 48;
const std::string generatorName = "torvaline-word-generator";

}  // namespace

// commandSink_ is built from commandFile_, so the class must declare commandFile_ first. The
// builder's two resolvers capture `this`; a copied or moved WordExchange would leave them calling
// the old object.
WordExchange::WordExchange(Engine& engine)
    : engine_(engine),
      commandFile_(engine.paths().homeFolder() / "OLE_External.tmp"),
      commandSink_(commandFile_),
      builder_(std::make_unique<WordDocumentBuilder>([this](const std::string& p) { return AllowedFile(p); },
                                                     [this](const std::string& p) { return AllowedFile(p); })) {}

// The choice is made afresh at each call from state.UseWordGenerator. StartWordExport and
// InitWordForPrint set that flag before their first output; changing it in mid-document would
// split the text between the two sinks.
WordSink& WordExchange::sink() {
    if (state.UseWordGenerator) return commandSink_;
    return *builder_;
}

// The folders are the session's data path and the folder part of the TemplatePath option. Left
// keeps the backslash, so "F:\WP\will.rtf" yields "F:\WP\". With neither set the list is empty and
// FileWithin refuses every path.
std::optional<std::filesystem::path> WordExchange::AllowedFile(const std::string& path) const {
    const PathMapper& paths = engine_.paths();
    const std::string& option = engine_.systemOptions().TemplatePath;
    const int slash = InStrRev(option, "\\");
    std::vector<std::filesystem::path> folders;
    if (!engine_.session().NewDataPath.empty()) folders.push_back(paths.toHost(engine_.session().NewDataPath));
    if (slash > 0) folders.push_back(paths.toHost(Left(option, slash)));
    return FileWithin(paths.toHost(Trim(path)), folders);
}

void WordExchange::refuse(const std::string& line) {
    log.push_back(line);
    std::cerr << "word output: " << line << '\n';
}

// The marker file is looked for once per session, when an export or print starts, so creating or
// deleting it in mid-run changes nothing until the next start.
void WordExchange::startTrace() { state.TraceBoxes = MarkerFileExists(engine_, "oletest"); }

void WordExchange::trace(const std::string& text) {
    if (state.TraceBoxes) engine_.messages().ShowMessage("", text, 0);
}

void WordExchange::SetWordOutput(bool on) {
    engine_.layout().SetWordOutput(on);
    engine_.printing().WordOutput = on;
    if (on) AttachWordProcessor(engine_.layout(), std::make_unique<WordExchangeOperations>(*this));
}

// `factor` multiplies the configured size and is not itself a size in points: with FontSize 12,
// factor 1 gives 12 * 0.85 = 10.2 points and factor 2 gives 20.4. The `size` arguments of the
// typing methods end up here.
float WordExchange::runSize(float factor) const {
    return static_cast<float>(engine_.systemOptions().FontSize) * fontFactor * factor;
}

// The font of a run; `pending` for the runs that type the pending text first.
void WordExchange::setFont(float factor, bool pending) {
    WordSink& out = sink();
    // Script output ignores the caller's factor: pending text on the builder route takes the size
    // last set by an OLEWORDFS token, other text 11 points.
    if (state.ScriptWordOutput) {
        out.fontName("Arial");
        out.fontSize(pending && !state.UseWordGenerator ? state.WordTokenFontSize : 11.0F);
        return;
    }
    // The pending text must be exactly the rule. Once other text has been added to it, the whole
    // run gets the ordinary size.
    const bool rule = pending && state.PendingWordText == std::string(ruleLength, '_');
    out.fontSize(rule ? 12.0F : runSize(factor));
}

// Ends the current run by sending the sentinel with no emphasis and factor 1. The last-used
// emphasis becomes plain as a result, but with nothing pending the call is skipped and that
// emphasis stays as it was. Methods that write to the sink themselves call this first to keep the
// text in order.
void WordExchange::flush() {
    if (!state.PendingWordText.empty()) TypeWordText(std::string(flushText), 0, 0, 0, 1);
}

// Text is gathered in PendingWordText while its emphasis stays the same, and typed when the
// emphasis changes or a flush or token arrives. From a plain state, "Dear " plain is held; "Sir"
// bold then types "Dear " plain and "Sir" bold at once; a further bold text is held again.
void WordExchange::TypeWordText(std::string text, int bold, int italic, int underline, int size) {
    // Tested before the replacements below, so a text of ordinary blanks is dropped while "_"
    // passes and becomes a typed space.
    if (Trim(text).empty()) return;
    // Byte A7 is the section sign in Windows-1252 and goes out as a dollar sign. These
    // replacements come before the rule is built further down, so the rule's own underscores
    // survive.
    text = Replace(Replace(Replace(text, "_", " "), "`", " "), "\xA7", "$");
    WordState& s = state;
    s.TokenText.clear();
    s.TokenCount = 0;
    const bool catchUp = text == flushText;
    if (!catchUp) {
        if (const int p = InStr(text, "OLEWORD"); p > 0) {
            // A token at the start of the text runs to the first blank, or to the end when there
            // is none: "OLEWORDMD3" has 10 characters, so blank becomes 11 and Mid takes all 10.
            int blank = InStr(text, " ");
            if (blank == 0) blank = static_cast<int>(text.size()) + 1;
            s.TokenText = Mid(text, p, blank - 1);
            const char last = s.TokenText.empty() ? ' ' : s.TokenText.back();
            // A final digit from 1 to 9 is a count: "OLEWORDMD3" becomes token "OLEWORDMD" with
            // count 3. WORDFS tokens are left out because their digits are the font size and must
            // stay in the token.
            if (last >= '1' && last <= '9' && InStr(s.TokenText, "WORDFS") == 0) {
                s.TokenCount = last - '0';
                s.TokenText.pop_back();
            }
            // A token is itself not typed. Replacing the text with the sentinel forces out what
            // came before it, so that the token's effect falls after that text.
            if (!s.TokenText.empty()) text = std::string(flushText);
        }
    }
    const bool flushing = text == flushText;
    // The emphasis values are compared as numbers, not as on or off, so 1 followed by -1 counts as
    // a change and ends the run.
    if (!flushing && bold == s.LastBold && italic == s.LastItalic && underline == s.LastUnderline) {
        if (InStr(text, "--RULE--") > 0)
            s.PendingWordText = std::string(ruleLength, '_');
        else
            s.PendingWordText += text;
        return;
    }
    WordSink& out = sink();
    // In script output the flags set by tokens override the emphasis of the pending run. This has
    // to precede the emphasis calls below, which read LastItalic and LastUnderline, and is
    // repeated on each call because the end of this method overwrites both.
    if (s.ScriptWordOutput) {
        if (s.WordItalicFlag) s.LastItalic = -1;
        s.LastUnderline = s.WordUnderlineFlag ? -1 : 0;
    }
    const auto emphasis = [&](int b, int i, int u) {
        out.bold(b != 0);
        out.italic(i != 0);
        out.underline(u != 0);
    };
    // With nothing pending, text in a new emphasis is typed straight away, and later text in the
    // same emphasis is gathered behind it.
    if (s.PendingWordText.empty() && !flushing) {
        emphasis(bold, italic, underline);
        setFont(static_cast<float>(size), false);
        out.alignment(s.WordAlignment);
        out.typeText(text);
    } else {
        trace(s.PendingWordText + "AddText");
        // The pending run goes out in the emphasis it was gathered with, not in that of this call.
        // The font is set once, from this call's size, and holds for both the pending run and the
        // new text.
        emphasis(s.LastBold, s.LastItalic, s.LastUnderline);
        setFont(static_cast<float>(size), true);
        out.alignment(s.WordAlignment);
        if (flushing) {
            out.typeText(s.PendingWordText);
            s.PendingWordText.clear();
        } else {
            if (!s.PendingWordText.empty()) {
                out.typeText(s.PendingWordText);
                s.PendingWordText.clear();
            }
            emphasis(bold, italic, underline);
            out.typeText(text);
        }
    }
    // Repeated after each typing while the flag is set. It ends with RemoveWordIndent,
    // ResetWordParagraphFormat or FinishParagraphReset.
    if (s.WordIndentPending) out.hangingIndent(s.WordWideIndent ? 100 : 50);
    // Tokens act here, after the text before them has been typed. The Mid positions skip the
    // token's name: "OLEWORDFS14" has nine letters before the size, so reading from 10 gives 14.
    const std::string& token = s.TokenText;
    if (token.starts_with("OLEWORDFS")) {
        s.WordTokenFontSize = static_cast<float>(Val(Mid(token, 10)));
    } else if (token.starts_with("OLEWORDBMP")) {
        const std::string path = Mid(token, 11);
        // Checked here ahead of either sink, so a refused picture reaches the log on the generator
        // route too. The sink is given the stored path, not the host path that was found.
        if (AllowedFile(path))
            out.picture(path);
        else
            refuse("picture outside the image folders not inserted: " + path);
    } else if (token == "OLEWORDCR") {
        out.paragraph(ParagraphFrom::Token);
    } else if (token == "OLEWORDCTR") {
        // Alignment tokens just set the state; the sink hears of it with the next text typed, and
        // the text before the token has already gone out with the old alignment.
        s.WordAlignment = 1;
    } else if (token == "OLEWORDLFT") {
        s.WordAlignment = 0;
    } else if (token == "OLEWORDMD") {
        out.moveDown(s.TokenCount);
    } else if (token == "OLEWORDMR") {
        out.moveRight();
    } else if (token == "OLEWORDITL") {
        s.WordItalicFlag = true;
    } else if (token == "OLEWORDUDL") {
        s.WordUnderlineFlag = !s.WordUnderlineFlag;
    }
    // After a token or flush these are the caller's values too, so the next text is compared with
    // them and not with the run just typed.
    s.LastBold = bold;
    s.LastItalic = italic;
    s.LastUnderline = underline;
}

// Typed at once, without tokens or gathering. WordAlignment is left alone, so the next run from
// TypeWordText puts the former alignment back before it types.
void WordExchange::TypeWordCentredText(std::string text, int bold, int italic, int underline, int size) {
    text = Replace(Replace(text, "_", " "), "`", " ");
    flush();
    WordSink& out = sink();
    out.bold(bold != 0);
    out.italic(italic != 0);
    out.underline(underline != 0);
    out.fontSize(runSize(static_cast<float>(size)));
    out.alignment(1);
    out.typeText(text);
}

void WordExchange::TypeWordParagraphs(int count) {
    flush();
    // Script output takes its paragraph breaks from OLEWORDCR tokens, so here it needs no more
    // than the flush.
    if (state.ScriptWordOutput) return;
    WordSink& out = sink();
    for (int i = 0; i < count; ++i) out.paragraph(ParagraphFrom::Count);
    out.clearTabStops(TabClear::ParagraphMarks);
    // The footer step (the builder's): edition a4 keeps its footer, a5 gets the initials
    // block, the others an empty footer; the typing stays in the body in every edition.
    const std::string& edition = engine_.session().CompanyCode;
    if (state.UseWordGenerator || CodeIsOneOf(edition, ownFooterEditions)) return;
    std::string font = engine_.systemOptions().DocumentFontName;
    if (font.empty()) font = "Arial";
    // An empty font name asks for the empty footer, which is why a missing DocumentFontName is
    // replaced by Arial first.
    out.initialsFooter(CodeIsOneOf(edition, initialsFooterEditions) ? font : std::string());
}

// The right indent of 300 points is provisional: WordParagraphResetPending makes the next
// AddWordTabStop withdraw it through FinishParagraphReset. The flush comes before the indents
// change and before WordIndentPending is cleared, so pending text keeps its old format.
void WordExchange::ResetWordParagraphFormat(int) {
    flush();
    WordSink& out = sink();
    out.rightIndent(300);
    out.leftIndent(0);
    out.clearTabStops(TabClear::Selection);
    state.WordParagraphResetPending = true;
    state.WordIndentPending = false;
}

void WordExchange::FinishParagraphReset() {
    state.WordParagraphResetPending = false;
    sink().resetRightIndent();
    state.WordIndentPending = false;
}

// The flush runs before the flag is set, so earlier text gets no hanging indent from this call. On
// the builder route the flag makes TypeWordText apply one to what follows; the generator route
// gets the indent command alone.
void WordExchange::IndentWordSelection() {
    flush();
    sink().indent();
    if (!state.UseWordGenerator) state.WordIndentPending = true;
}

// The flag is cleared after the flush, so that pending text still receives its hanging indent.
void WordExchange::RemoveWordIndent() {
    flush();
    state.WordIndentPending = false;
    sink().removeIndent();
}

// Replaces the existing stops with a single one: position 940 gives 940 / 18.8 = 50 points. A
// non-zero typeTab also types the tab that moves to it.
void WordExchange::ResetWordTabStop(double position, int typeTab) {
    WordSink& out = sink();
    out.clearTabStops(TabClear::Selection);
    out.addTabStop(position / resetTabDivisor);
    if (typeTab != 0) out.typeTab();
}

// Adds to the existing stops: position 1070 gives 1070 / 21.4 = 50 points. Pending text is flushed
// first so that it stands before the tab, and a provisional right indent is withdrawn before the
// stop is set.
void WordExchange::AddWordTabStop(int position) {
    flush();
    if (state.WordParagraphResetPending) FinishParagraphReset();
    WordSink& out = sink();
    out.addTabStop(position / addTabDivisor);
    out.typeTab();
    out.collapseToEnd();
}

// A word other than these four leaves the alignment unchanged and sends the current value again.
// The numbers are those of WordParagraph::alignment.
void WordExchange::SetWordAlignment(const std::string& word) {
    if (word == "Left")
        state.WordAlignment = 0;
    else if (word == "Centre")
        state.WordAlignment = 1;
    else if (word == "Right")
        state.WordAlignment = 2;
    else if (word == "Full")
        state.WordAlignment = 3;
    sink().alignment(state.WordAlignment);
}

void WordExchange::SetWordLeftMargin(int margin) { sink().leftMargin(margin); }
void WordExchange::SetWordRightMargin(int margin) { sink().rightMargin(margin); }

void WordExchange::StartWordExport() {
    // Must be set before the first call of sink(), which picks its target from it.
    state.UseWordGenerator = engine_.systemOptions().UseVedUzazEdudevere;
    state.ScriptWordOutput = false;
    state.PendingWordText.clear();
    state.WordTemplatePath = engine_.systemOptions().TemplatePath;
    log.clear();
    startTrace();
    if (state.UseWordGenerator) {
        sink().start({}, false);
        return;
    }
    OpenWordTemplate();
    // The layout's left margin serves for both sides, rounded to whole points: 1350 / 18.8 = 71.8
    // becomes 72.
    const int margin = static_cast<int>(std::lround(engine_.layout().LeftMargin / resetTabDivisor));
    SetWordLeftMargin(margin);
    SetWordRightMargin(margin);
    std::string font = engine_.systemOptions().DocumentFontName;
    builder_->fontName(font.empty() ? "Arial" : font);
}

// Unlike StartWordExport, this leaves ScriptWordOutput and WordTemplatePath as it finds them, so
// the caller must have set both beforehand.
void WordExchange::InitWordForPrint() {
    state.UseWordGenerator = engine_.systemOptions().UseVedUzazEdudevere;
    state.PendingWordText.clear();
    log.clear();
    startTrace();
    if (state.UseWordGenerator) {
        // Removed before the start command is written, so that commands of an earlier run do not
        // precede this one's.
        DeleteWordCommandFile();
        SetWordOutput(true);
        sink().start(state.WordTemplatePath, true);
    } else {
        SetWordOutput(true);
        trace("Initialising Word");
        OpenWordTemplate();
    }
    // The size for pending script text until an OLEWORDFS token names another.
    state.WordTokenFontSize = 10;
    if (!state.UseWordGenerator) trace("Initialising Word....done");
}

// When the template cannot be read, the user is told and the document is started again with an
// empty path, so the run continues without a template.
void WordExchange::OpenWordTemplate() {
    const std::string& path = state.WordTemplatePath;
    builder_->start(path, state.ScriptWordOutput);
    if (!builder_->templateFailed()) return;
    for (const std::string& line : builder_->refusals()) refuse(line);
    engine_.messages().ShowMessage("Word Template Error",
                                   "Error loading Word Template: " + path + "\r\nTemplate was NOT loaded", 0);
    builder_->start({}, state.ScriptWordOutput);
}

void WordExchange::SetWordPageHeader() {
    if (state.UseWordGenerator) return;
    const std::string& edition = engine_.session().CompanyCode;
    WordSink::PageHeader header;
    if (CodeIsOneOf(edition, centredHeaderEditions)) header.alignment = 1;
    if (CodeIsOneOf(edition, dashNumberedHeaderEditions)) {
        header.alignment = 1;
        header.numbering = WordSink::PageNumbering::DashPageDash;
    }
    // Mid from 3 drops the first two characters of the stored answer: "abJane" gives "Will of
    // Jane: ".
    if (CodeIsOneOf(edition, initialsFooterEditions))
        header.boldText = "Will of " + Mid(engine_.store().Look("ANSIN12"), 3) + ": ";
    builder_->pageHeader(header);
}

void WordExchange::TypeWordWillHeading() {
    if (!state.UseWordGenerator && CodeIsOneOf(engine_.session().CompanyCode, wordWillHeadingEditions))
        builder_->willHeading();
}

// No separator is added after SourcePath, so it must already end in one. With "F:\D\", reference
// "C12" and product "W" the result is "F:\D\C12-W1.doc".
std::string WordExchange::PrintDocumentPath() const {
    return engine_.session().SourcePath + engine_.sessions().ClientReference + "-" + engine_.session().ProductCode +
           "1.doc";
}

// Script output ignores exportPath and saves as RTF (format 0), whatever WordSaveFormat says.
// SaveFileName is set before the save, so it names the path even when this returns false. On the
// generator route, true means that the commands were written, not that a document exists.
bool WordExchange::CloseWordDocument(const std::string& exportPath) {
    flush();
    const std::string path = state.ScriptWordOutput || exportPath.empty() ? PrintDocumentPath() : exportPath;
    state.SaveFileName = path;
    Messages& messages = engine_.messages();
    if (state.UseWordGenerator) {
        sink().close(path);
        // Asked after the close command, so that a failure in writing that last command is
        // reported as well.
        if (!commandFile_.writeFailed()) return true;
        messages.ShowMessage("Export Error",
                             "The word-processor command file could not be written:\r\n" + commandFile_.file().string(),
                             exclamationOk);
        return false;
    }
    for (const std::string& line : builder_->refusals()) refuse(line);
    trace("All done closing Word object");
    const std::filesystem::path file = engine_.paths().toHostForWriting(path);
    if (!builder_->save(file, state.ScriptWordOutput ? 0 : state.WordSaveFormat)) {
        messages.ShowMessage("Export Error", "The document could not be saved:\r\n" + path, exclamationOk);
        return false;
    }
    trace("Word Object dismissed");
    return true;
}

void WordExchange::DeleteWordCommandFile() { commandFile_.DeleteFile(); }

// Starts the program that carries out the command file, so CloseWordDocument has to come first for
// the file to be complete. The result tells whether the start succeeded, not whether a document
// was made.
bool WordExchange::StartWordGenerator() {
    const std::filesystem::path& home = engine_.paths().homeFolder();
    // The program's own folder first, then the working folder beside the edition's files.
    std::error_code error;
    const std::filesystem::path beside =
        std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / generatorName;
    StartRequest request;
    // If the link could not be read, `beside` is just the bare program name, relative to the
    // current folder. Testing the error first keeps that from being looked up, and the copy in the
    // home folder is used.
    request.program = (!error && std::filesystem::exists(beside, error) ? beside : home / generatorName).string();
    request.workingFolder = home.string();
    // The generator maps the stored paths as this program does, and confines pictures and
    // templates to the same folders.
    const PathMapper& paths = engine_.paths();
    request.arguments = {"--file",    commandFile_.file().string(), "--home", home.string(),
                         "--network", paths.networkRoot().string()};
    for (char drive = 'A'; drive <= 'Z'; ++drive)
        request.arguments.insert(request.arguments.end(),
                                 {"--drive", std::string(1, drive) + "=" + paths.driveFolder(drive).string()});
    // Repeats the choice of folders in AllowedFile. A change to one must be made in the other, or
    // the two routes will accept different pictures.
    const std::string& option = engine_.systemOptions().TemplatePath;
    const int slash = InStrRev(option, "\\");
    if (!engine_.session().NewDataPath.empty())
        request.arguments.insert(request.arguments.end(),
                                 {"--allow", paths.toHost(engine_.session().NewDataPath).string()});
    if (slash > 0)
        request.arguments.insert(request.arguments.end(), {"--allow", paths.toHost(Left(option, slash)).string()});
    std::string why;
    if (engine_.processes().start(request, &why)) return true;
    engine_.messages().ShowMessage(
        "Word Output Error",
        "The document generator could not be started:\r\n" + request.program + (why.empty() ? "" : "\r\n" + why),
        exclamationOk);
    return false;
}

}  // namespace torvaline
