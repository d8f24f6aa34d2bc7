// BuildDocument: the client names read, each paragraph of the list built (precedents,
// condition block, split parts, references, finishing rules) into the build table.
#include "document/assembly/document_build.h"

#include "database/database_access.h"
#include "document/assembly/assembly_editions.h"
#include "document/assembly/assembly_services.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/stored_edits.h"
#include "document/assembly/wording/edition_directives.h"
#include "document/editing/edit_state.h"
#include "document/editing/edit_tools.h"
#include "document/editing/numbering/paragraph_numbering.h"
#include "document/editing/numbering/resequencing.h"
#include "document/imaging/document_view.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/kb_lists.h"
#include "foundation/kb/list_names.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "printing/printing.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/page/page_model.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"
#include "store/files/interview_file.h"
#include "store/parties/address_blocks.h"

namespace torvaline {

namespace {

// Editions whose documents never write the testator's alias.
constexpr CodeList noAliasEditions = "e6";
// Editions whose documents expand address placeholders.
constexpr CodeList addressPlaceholderEditions = "e6";

// The edition whose texts follow the client's gender through a word list.
constexpr CodeList GenderWordEditions = "e4";
// Editions whose paragraphs lose a leading "<<HEAD>>" part; DropsHeadPart reads this list together
// with the "e9" product rule.
constexpr CodeList headedParagraphEditions = "a2 a1";
// Editions whose paragraph text passes the paragraph text rules as it is stored.
constexpr CodeList passedTextEditions = "b6 b5 a8 c4 b4 c5 b7 a2 a4 a1";
// Editions that load the document language's list names: in the second language, in any
// language other than the questionnaire's, and always.
constexpr CodeList secondLanguageListEditions = "a2 a1";
constexpr CodeList otherLanguageListEditions = "a4 b1 d2 b6 h4";
constexpr CodeList ownListNameEditions = "d5";
// Editions whose review summary warns of potentially redundant paragraphs.
constexpr CodeList redundantParagraphNoteEditions = "b9 c8";
// The justification of the laid-out document: by the fill setting alone outside the print
// style, by the fill setting, under the print style, and always.
constexpr CodeList fillOnlyJustifiedEditions = "b3";
constexpr CodeList fillJustifiedEditions = "a3 a2 f5";
constexpr CodeList printStyleJustifiedEditions = "c5 b5 a8 c4 b4 b7 a1";
constexpr CodeList alwaysJustifiedEditions = "c8 b9 b2 a7";

// The answer's text without the store's prefix, such as the ">*" that KeepSplitPart writes.
// Answers are read at session.CurrentQuestion, so callers set that first.
std::string Answer(Engine& engine, const char* name) { return TextAfterPrefix(engine.store().Look(name)); }

// The client's full name and alias, read at the first question.
void ReadClientNames(Engine& engine, ParagraphBuild& build) {
    Session& session = engine.session();
    // CurrentQuestion is shared by the whole session, so it is moved only for these lookups and
    // put back at the end.
    const int saved = session.CurrentQuestion;
    session.CurrentQuestion = session.FirstQuestion;
    build.fullName = Answer(engine, "INW") + Answer(engine, "INH") + Answer(engine, "ANSIN28");
    build.alias = CodeIsOneOf(session.CompanyCode, noAliasEditions)
                      ? std::string()
                      : Answer(engine, "IN26A") + Answer(engine, "IN27A") + Answer(engine, "IN28A");
    session.CurrentQuestion = saved;
}

// "/SPTR/" ... "/SPTR/": the part is kept as the next split-part answer and cut out.
std::string KeepSplitPart(Engine& engine, ParagraphBuild& build, const std::string& text, const std::string& instance) {
    // Cuts one marked part per call: "Abc/SPTR/xyz/SPTR/def" stores "xyz" and returns "Abcdef".
    const int first = InStr(text, "/SPTR/");
    const int second = first > 0 ? InStr(text, "/SPTR/", first + 6) : 0;
    // Without a closing marker, or once ten parts are stored, the text comes back unchanged with
    // its markers still in it.
    if (second == 0 || build.splitParts >= 10) return text;
    // The count lives in the build, not the paragraph, so part names run on from -SPTR01 to
    // -SPTR10 through the whole document.
    ++build.splitParts;
    std::string part = Mid(text, first + 6, second - first - 6);
    // The part may be printed in another paragraph, so its "/RBTTP/" mark is given the name and
    // instance of the paragraph it came from.
    part = Replace(part, "/RBTTP/", "/RBTTP:" + Trim(build.name) + ":" + instance + "/");
    engine.store().Write("-SPTR" + Format(build.splitParts, "00"), ">*" + part);
    return Left(text, first - 1) + Mid(text, second + 6);
}

// "$-SPTR" references: each runs to a blank or "." and is replaced by its stored part.
std::string ExpandSplitParts(Engine& engine, const std::string& paragraph) {
    std::string text = Replace(paragraph, "\xAC-SPTR", "$-SPTR");
    // The search starts again from the beginning after each replacement, so references inside a
    // stored part are expanded too.
    for (int at = InStr(text, "$-SPTR"); at > 0; at = InStr(text, "$-SPTR")) {
        int end = at + 1;
        while (end <= static_cast<int>(text.size()) && text[static_cast<std::size_t>(end - 1)] != ' ' &&
               text[static_cast<std::size_t>(end - 1)] != '.')
            ++end;
        // The "$" is left out of the name and the ending blank or "." stays in the text: "see
        // $-SPTR01." looks up "-SPTR01" and keeps the full stop.
        const std::string name = Mid(text, at + 1, end - at - 1);
        text = Left(text, at - 1) + TextAfterPrefix(engine.store().Look(name, "ANY")) + Mid(text, end);
    }
    return text;
}

// Builds list entry n, counted from 1, into row n of the build table. The order of the steps
// matters: each one works on the text the one before it returned, and several leave values in
// build or in the store for later paragraphs.
void BuildParagraph(Engine& engine, ParagraphBuild& build, int n) {
    Session& session = engine.session();
    DocumentAssembly& document = engine.document();
    ParagraphList& list = document.paragraphs();
    DocumentTables& tables = document.tables();
    // Set before anything is read, because AccessParagraphList answers for the current paragraph.
    list.CurrentParagraph = n;
    list.ParagraphsReached = n;
    const int code = DecodeNumber2(list.AccessParagraphList(7));
    build.number = n;
    // The code holds base and digit together: 123 gives digit 3 and base 120. In the record-number
    // editions the base is the database's next number instead, while the digit still comes from
    // the code.
    build.digit = code % 10;
    build.base =
        CodeIsOneOf(session.CompanyCode, RecordNumberBaseEditions) ? engine.database().NextNumber : code - build.digit;
    // InstanceBase hands back a reference, so this assignment shares the base with the helpers
    // called below.
    InstanceBase(engine) = build.base;
    list.AnswerPerson = static_cast<int>(Val(list.AccessParagraphList(12)));
    build.name = list.AccessParagraphList(1);

    std::string text;
    std::string block;
    // Columns 2 and 3 hold the encoded start and end of the record in the paragraph data; the
    // character at the end position is not part of it.
    const std::string record = ReadParagraphData(engine, DecodeNumber3(list.AccessParagraphList(2)),
                                                 DecodeNumber3(list.AccessParagraphList(3)));
    SplitParagraphRecord(engine, record, build.name, text, block);
    // "<<HEAD>>Title_Body" becomes "Body". With no "_" in the text InStr gives 0 and the whole
    // text stays.
    if (DropsHeadPart(session) && text.starts_with("<<HEAD>>")) text = Mid(text, InStr(text, "_") + 1);
    std::array<std::string, 9>& row = tables.BuildRow(n);
    // A text of "-" marks its row in column 6 and skips the rest, so no references are filled in
    // and the other columns are not written.
    if (text == "-") {
        row[6] = "-";
        return;
    }
    // The offset applies only while includes are expanded. If that step throws, the handler in
    // BuildDocument sets it back to 0.
    list.BuildCountOffset = 1;
    text = ExpandIncludes(engine, build, text, block);
    list.BuildCountOffset = 0;
    // Includes are expanded before this point so that the text they bring in also passes these
    // rules and has its answers filled in; the finishing rules then see the substituted text.
    text = ApplyRulesBeforeReferences(engine, text);
    text = SubstituteAnswerReferences(engine, build, text);
    text = ApplyFinishingRules(engine, build, text, list.AccessParagraphList(13));
    // The last row of the table is never filled: with a limit of 100, paragraph 98 is the last one
    // written and paragraph 99 stops here.
    if (n >= tables.DocumentRowLimit - 1) return;
    const std::string instance = EncodeNumber2(build.base + build.digit);
    // The name is cut or padded to eight characters, so the encoded instance always begins at
    // character 9.
    row[1] = Left(build.name + Space(8), 8) + instance + " ";
    if (CodeIsOneOf(session.CompanyCode, GenderWordEditions))
        text = ApplyGenderWordList(engine, text, build.genderWords);
    // Parts are stored before references are expanded, so a paragraph can refer to a part of its
    // own as well as to those of earlier paragraphs.
    text = KeepSplitPart(engine, build, text, std::to_string(build.base + build.digit));
    text = ExpandSplitParts(engine, text);
    row[2] = CodeIsOneOf(session.CompanyCode, passedTextEditions) ? PassParagraphText(engine, text)
                                                                  : Replace(text, "BLDBLD", "BLD");
    row[3] = list.AccessParagraphList(5);
    row[4] = list.AccessParagraphList(4);
    row[5] = list.AccessParagraphList(9);
    const std::string cell = list.AccessParagraphList(10);
    // The third character comes first, then the second unless it is blank: "1AB" gives "BA" and "1
    // B" gives "B".
    row[6] = Mid(cell, 3, 1) + Replace(Mid(cell, 2, 1), " ", "");
}

// The list names of the document language, where the document is written in another language
// than the questionnaire (editions a2 and a1: when it is the second).
void LoadDocumentListNames(Engine& engine, ParagraphBuild& build) {
    Session& session = engine.session();
    const std::string& edition = session.CompanyCode;
    const int documentLanguage = GetLanguageNumber(engine);
    // The "d5" edition loads the names even when both languages are the same; the other two groups
    // depend on the document language.
    const bool load =
        (CodeIsOneOf(edition, secondLanguageListEditions) && documentLanguage == 2) ||
        (CodeIsOneOf(edition, otherLanguageListEditions) && session.CurrentLanguage != documentLanguage) ||
        CodeIsOneOf(edition, ownListNameEditions);
    if (!load) return;
    engine.listNames().LoadListNames();
    // Remembered so that both ways out of BuildDocument clear the names again; otherwise they
    // would outlast the build.
    build.listNamesLoaded = true;
    session.OtherLanguage = CodeIsOneOf(edition, secondLanguageListEditions) ? 2 : documentLanguage;
}

// Gives 3 as "03", the same form KeepSplitPart uses in its part names, so both address the same
// answers.
std::string TwoDigits(int n) { return Format(n, "00"); }

}  // namespace

// The "e9" rule needs the edition and the product to match together; the headed editions qualify
// with any product.
bool DropsHeadPart(const Session& session) {
    return CodeIsOneOf(session.CompanyCode, headedParagraphEditions) ||
           (CodeIsOneOf(session.CompanyCode, E9ProductEditions) && CodeIsOneOf(session.ProductCode, E9Products));
}

// Runs in a fixed order: reset the tables, read names and word lists, build the paragraphs, merge
// stored edits, count review items, then lay out and justify. The session and document values
// changed on the way are put back at the end and again in the exception handler, so a new one
// needs its reset in both places.
void BuildDocument(Engine& engine) {
    Session& session = engine.session();
    DocumentAssembly& document = engine.document();
    if (document.Building) return;  // not re-entrant
    ParagraphList& list = document.paragraphs();
    DocumentTables& tables = document.tables();
    const DocumentView& view = engine.documentView();
    const Printing& printing = engine.printing();
    tables.Reset(tables.DocumentRowLimit);

    engine.layout().SelectWillTypeFont();
    // Has to be cleared on every way out: while it is set, the guard above turns each further
    // build away.
    document.Building = true;
    document.BuildProblem.clear();
    document.DocumentTranslationOff = false;
    document.ForcedDocumentLanguage = 0;
    // One object serves all the paragraphs and carries the client names, the gender words and the
    // split-part count from one to the next.
    ParagraphBuild build;
    if (CodeIsOneOf(session.CompanyCode, GenderWordEditions)) {
        std::string code = "NOTFOUND";
        build.genderWords = engine.kbLists().LookupListItemText(code);
    }
    LoadDocumentListNames(engine, build);
    if (tables.Empty()) engine.commands().SetCommandEnabled("save", true);
    engine.store().Look("CHILDLIST", "ANY");
    ReadClientNames(engine, build);
    if (engine.sessions().CorporateMode) {
        RefreshEditedDocument(engine);
        KeepNumberingForUndo(engine);
    }
    engine.SetMousePointer(11);
    // The answers are read at the first question, the end of the route of the last walk.
    const int savedQuestion = session.CurrentQuestion;
    session.CurrentQuestion = session.FirstQuestion;

    const int entries = list.ListParagraphCount;
    try {
        // The table limit bounds the loop as well as the list, so a list that is too long ends
        // here and is reported after the loop.
        for (int n = 1; n <= entries && n < tables.DocumentRowLimit; ++n) BuildParagraph(engine, build, n);
    } catch (const std::exception&) {
        // A fault in a paragraph ends the build; the rows written so far stay in the build table.
        session.CurrentQuestion = savedQuestion;
        engine.SetMousePointer(1);
        engine.messages().ShowMessage("Build Error", "Error in generating document\r\nParagraph " + Trim(build.name),
                                      48);
        if (view.ProductOutputKind == 2) ApplyRemoveFormPage(engine);
        // The same resets as at the normal end, plus BuildCountOffset, which a fault inside
        // ExpandIncludes would leave at 1. Merging, the review count and the layout do not run on
        // this path.
        list.AnswerPerson = 1;
        list.BuildCountOffset = 0;
        document.ForcedDocumentLanguage = 0;
        if (build.listNamesLoaded) engine.listNames().ClearListNames();
        document.Building = false;
        return;
    }
    // With a limit of 100, 98 paragraphs fit; from 99 on the message names paragraph 99, the first
    // one left out.
    if (entries > tables.DocumentRowLimit - 2) {
        list.CurrentParagraph = tables.DocumentRowLimit - 1;
        document.BuildProblem = "The document was cut at " + Trim(list.AccessParagraphList(1)) + ": it holds at most " +
                                std::to_string(tables.DocumentRowLimit - 2) + " paragraphs";
        engine.messages().ShowMessage("Document Cut", document.BuildProblem, 48);
    }
    session.CurrentQuestion = savedQuestion;

    if (CodeIsOneOf(session.CompanyCode, addressPlaceholderEditions)) ExpandAddressPlaceholders(engine);
    // Stands before the review count and the layout so that both run after the stored edits are
    // merged.
    MergeStoredEdits(engine);
    // Blanks the part answers this build did not use: after three stored parts, 04 to 10 are
    // emptied, so text from an earlier, longer build cannot remain in them.
    for (int part = build.splitParts + 1; part <= 10; ++part) engine.store().Write("-SPTR" + TwoDigits(part), "");
    int edited = 0;
    int created = 0;
    int changed = 0;
    const bool review = CountReviewItems(engine, edited, created, changed);
    // The summary is composed and kept in the document on every completed build; the message
    // further down appears only when CountReviewItems reports something. Counts of 0 get no line.
    document.ReviewSummary = "This document has the following review items:\r\n\r\n";
    if (edited) document.ReviewSummary += TwoDigits(edited) + " User Edited Paragraph(s) for Review\r\n\r\n";
    if (created) document.ReviewSummary += TwoDigits(created) + " User Created Paragraph(s) for Relocation\r\n\r\n";
    if (changed) document.ReviewSummary += TwoDigits(changed) + " Edit Original Paragraph(s) for Review\r\n\r\n";
    document.ReviewSummary +=
        CodeIsOneOf(session.CompanyCode, redundantParagraphNoteEditions)
            ? "NOTE: There are potentially redundant paragraphs, please review and delete as necessary"
            : "NOTE: Redundant review items may be deleted if required";
    if (view.ProductOutputKind == 2) ApplyRemoveFormPage(engine);
    engine.layout().LayoutDocument();
    const std::string& edition = session.CompanyCode;
    bool justify = false;
    // Under the print style "b3" falls to the other branch, and as it is in none of the lists
    // there, its document is not justified.
    if (CodeIsOneOf(edition, fillOnlyJustifiedEditions) && !printing.PrintStyle)
        justify = printing.FillSetting;
    else
        justify = (printing.FillSetting && CodeIsOneOf(edition, fillJustifiedEditions)) ||
                  (CodeIsOneOf(edition, printStyleJustifiedEditions) && printing.PrintStyle);
    if (CodeIsOneOf(edition, alwaysJustifiedEditions)) justify = true;
    // Comes after LayoutDocument because it adjusts lines that the layout has already made.
    if (justify) engine.layout().JustifyPageLine();
    engine.SetMousePointer(1);
    if (review) engine.messages().ShowMessage("Review Details", document.ReviewSummary, 48);
    if (view.ProductOutputKind == 1) engine.page().MarkDocumentCurrent();
    list.AnswerPerson = 1;
    document.ForcedDocumentLanguage = 0;
    if (build.listNamesLoaded) engine.listNames().ClearListNames();
    // Cleared last, so a build requested while the layout or the review message is still running
    // returns at the guard.
    document.Building = false;
}

}  // namespace torvaline
