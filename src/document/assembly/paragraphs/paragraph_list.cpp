// The paragraph list rebuilt by walking the precedent chain, its entries numbered, its cells
// read by mode, and paragraph data and location texts read.
#include "document/assembly/paragraphs/paragraph_list.h"

#include <fstream>
#include <set>

#include "database/database_access.h"
#include "document/assembly/assembly_editions.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/paragraphs/paragraph_number.h"
#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/kb/kb_file.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/page/page_model.h"
#include "script/interpreter/script_interpreter.h"
#include "store/answers/unasked_purge.h"

namespace torvaline {

namespace {

// Editions whose section cells hold the footnote label.
constexpr CodeList footnoteSectionEditions = "d7";
// Editions whose numbering keeps each row's whole numbering cell and numbers no entries here.
constexpr CodeList ownNumberingEditions = "a2 a1";
// Editions whose precedent search counts again from each main paragraph.
constexpr CodeList restartedSearchEditions = "b2 a7";
// Editions (with councils) that run DOC1 before the walk, and those whose powers of
// attorney run ATTORN and INFO over the purged answers.
constexpr CodeList doc1ScriptEditions = "a3 b3 b5 c4 b4 c5 b7 j8";
constexpr CodeList attorneyScriptEditions = "a5 c2";
// Editions whose level-2 numbers advance by tens.
constexpr CodeList tensAdvanceEditions = "d2 b1";

// A name cell is the label padded to 8 characters followed by two 3-character codes, so entry 2
// starts at character 15. Field reads the parts at offsets 1, 9 and 12.
constexpr int NameWidth = 14;
// A numbering cell is a 2-character class, a type character, a "+" or other mark, and three level
// bytes at characters 5 to 7.
constexpr int NumberingWidth = 7;

// Cuts a longer text as well as filling a shorter one: a cell of the wrong length would shift
// every later entry in its string.
std::string Padded(const std::string& text, int width) { return Left(text + Space(width), width); }

const std::string ZeroLevels(3, '\0');

}  // namespace

// Entries count from 1: entry 3 at width 7 starts at character 15.
std::string ParagraphList::Cell(const std::string& cells, int width, int entry) const {
    return Mid(cells, (entry - 1) * width + 1, width);
}

// Modes 1 to 14 only read the list as it stands; every other mode, 0 included, throws it away and
// walks the chain again.
std::string ParagraphList::AccessParagraphList(int mode) {
    if (mode >= 1 && mode <= 14) return Field(mode);
    return Rebuild();
}

// Reads for CurrentParagraph, counted from 1, except modes 6 and 8, which look for
// SearchPrecedentLabel among all entries.
std::string ParagraphList::Field(int mode) {
    const Session& session = engine_.session();
    const int i = CurrentParagraph;
    const bool wholeCell =
        CodeIsOneOf(session.CompanyCode, ownNumberingEditions) ||
        (CodeIsOneOf(session.CompanyCode, E9ProductEditions) && CodeIsOneOf(session.ProductCode, E9Products));
    switch (mode) {
        case 1: return Mid(NameCells, (i - 1) * NameWidth + 1, 8);
        case 2: return Mid(NameCells, (i - 1) * NameWidth + 9, 3);
        case 3: return Mid(NameCells, (i - 1) * NameWidth + 12, 3);
        case 4:
            return wholeCell ? Cell(NumberingCells, NumberingWidth, i)
                             : Mid(NumberingCells, (i - 1) * NumberingWidth + 5, 3);
        // The levels of the entry before: for i = 3 this starts at character 12, the level bytes
        // of entry 2. The first entry has none before it and gets three zero bytes.
        case 5: return i <= 1 ? ZeroLevels : Mid(NumberingCells, (i - 2) * NumberingWidth + 5, 3);
        case 6: {
            const std::string wanted = Padded(SearchPrecedentLabel, 8);
            const bool restarts = CodeIsOneOf(session.CompanyCode, restartedSearchEditions);
            int count = 0;
            for (int k = 1; k <= EntryCount(); ++k) {
                // With 5 paragraphs reached and both offsets 0, entries 1 to 5 are counted.
                // ReviewCountOffset is 1 while Rebuild runs, which lets the count go one entry
                // further.
                if (!(k - 1 + BuildCountOffset < ParagraphsReached + ReviewCountOffset)) break;
                const std::string label = Mid(NameCells, (k - 1) * NameWidth + 1, 8);
                // The reset comes before the label test, so a search for WP116 itself still counts
                // this entry as 1.
                if (restarts && label == "WP116   " && Cell(PersonCells, 1, k) == "2") count = 0;
                if (label == wanted) ++count;
            }
            return std::to_string(count);
        }
        case 7: {
            const std::string code = Cell(InstanceCells, 2, i);
            // An entry without a whole code yields two zero bytes, so the result is two characters
            // long either way.
            return code.size() == 2 ? code : std::string(2, '\0');
        }
        case 8: {
            const std::string wanted = Padded(SearchPrecedentLabel, 8);
            for (int k = 1; k <= EntryCount(); ++k) {
                if (Mid(NameCells, (k - 1) * NameWidth + 1, 8) != wanted) continue;
                // The first entry with the label decides. If it is the latest one reached or lies
                // beyond it, the answer is empty and no later match is tried.
                if (k >= ParagraphsReached) return {};
                const std::string levels = Mid(NumberingCells, (k - 1) * NumberingWidth + 5, 3);
                // Level bytes are read unsigned, since NumberEntries may store 255, which a signed
                // char would turn into -1.
                int l1 = static_cast<unsigned char>(levels[0]);
                int l2 = static_cast<unsigned char>(levels[1]);
                int l3 = static_cast<unsigned char>(levels[2]);
                int l4 = 0;
                const int saved = CurrentParagraph;
                // FormatParagraphNumber is given the engine but not the entry, so CurrentParagraph
                // stands at k for the call. It must be put back, or later reads would answer for
                // entry k.
                CurrentParagraph = k;
                std::string text = FormatParagraphNumber(engine_, l1, l2, l3, l4);
                CurrentParagraph = saved;
                return text;
            }
            return {};
        }
        // The levels of the entry after: for i = 2 this starts at character 19, inside the cell of
        // entry 3.
        case 9: return Mid(NumberingCells, i * NumberingWidth + 5, 3);
        case 10: return Cell(NumberingCells, NumberingWidth, i);
        case 11: return Cell(StarCells, 8, i);
        case 12: return Cell(PersonCells, 1, i);
        case 13:
            // The width must match what Walk appends for the same edition: two characters of
            // footnote label, or one digit.
            return CodeIsOneOf(session.CompanyCode, footnoteSectionEditions) ? Cell(SectionCells, 2, i)
                                                                             : Cell(SectionCells, 1, i);
        default: return Cell(HashCells, 8, i);
    }
}

void ParagraphList::Trace(const std::string& line) {
    if (!engine_.commands().BuildInfoOn) return;
    engine_.commands().AppendBuildInfo(line + "\r\n");
    if (!engine_.commands().LogFileOpen) return;
    // The log is opened and closed for each line, so lines already traced are on disk if the walk
    // stops early. Binary mode keeps the line ends exactly as written.
    std::ofstream log(engine_.paths().toHost("Build Info.Log"), std::ios::binary | std::ios::app);
    log << line << "\r\n";
}

// Clears the list, runs the edition's scripts, walks the chain and then numbers the entries. It
// returns "OK", or an empty text when the row limit cut the walk; a walk ended by a circle of
// jumps still returns "OK", with WalkProblem set.
std::string ParagraphList::Rebuild() {
    Engine& engine = engine_;
    Session& session = engine.session();
    PrecedentIndex& index = engine.document().index();
    if (engine_.commands().BuildInfoOn) engine_.commands().BuildInfoText.clear();
    index.FootnoteLabel.clear();
    AnswerPerson = 1;
    ReviewCountOffset = 1;
    PrecedentReviewActive = 1;
    index.JtSwitch = 0;
    index.StSwitch = 0;
    // The cell strings run in parallel, entry i of one belonging to entry i of the others, so they
    // are emptied together and Walk extends them together.
    NameCells.clear();
    NumberingCells.clear();
    SectionCells.clear();
    InstanceCells.clear();
    StarCells.clear();
    HashCells.clear();
    PersonCells.clear();
    ParagraphsReached = 0;
    ListParagraphCount = 0;
    WalkProblem.clear();
    InstanceBase(engine) =
        CodeIsOneOf(session.CompanyCode, RecordNumberBaseEditions) ? engine.database().NextNumber : 0;
    const int savedQuestion = session.CurrentQuestion;
    // Scripts and walk run with the current question one past the last. Both ways out below call
    // restore, which puts the question back and sets the review fields to their resting values.
    session.CurrentQuestion = session.QuestionCount + 1;

    const auto restore = [&] {
        session.CurrentQuestion = savedQuestion;
        ReviewCountOffset = 0;
        PrecedentReviewActive = 0;
        AnswerPerson = 1;
    };
    if (CodeIsOneOf(session.CompanyCode, doc1ScriptEditions) || session.CompanyType == "council")
        engine.scripts().RunScript("DOC1", "NO MESSAGE");
    if (CodeIsOneOf(session.CompanyCode, attorneyScriptEditions) &&
        CodeIsOneOf(session.ProductCode, AttorneyProducts)) {
        PurgeUnaskedAnswers(engine);
        engine.scripts().RunScript("ATTORN", "NO MESSAGE");
        engine.scripts().RunScript("INFO", "NO MESSAGE");
    }
    bool cut = false;
    Walk(cut);
    // The entries gathered before the cut stay in the cells, but unnumbered: their level bytes are
    // still the placeholders from Walk.
    if (cut) {
        restore();
        return {};
    }
    if (!CodeIsOneOf(session.CompanyCode, ownNumberingEditions)) NumberEntries();
    restore();
    return "OK";
}

// Each turn looks up the cursor's label: a "GOTO" result moves the cursor, an "ADDIN" result adds
// an entry and follows its successor, and any other result ends the walk.
void ParagraphList::Walk(bool& cut) {
    Engine& engine = engine_;
    Session& session = engine.session();
    PrecedentIndex& index = engine.document().index();
    const int rowLimit = engine.document().tables().DocumentRowLimit;
    std::string cursor = DocumentStartLabel.empty() ? "WP1" : DocumentStartLabel;
    // A chain of jumps that comes back to a label without adding a paragraph would never end.
    std::set<std::string> jumpedSinceAdd;
    // A pending answer edit stops the walk without setting cut, so Rebuild still numbers what has
    // been gathered.
    while (engine.page().PendingAnswerEdit.empty()) {
        if (Trim(cursor).empty() || cursor == "BADENTRY") return;
        const std::string r = index.LocatePrecedent(cursor, 0, 0);
        if (r.starts_with("GOTO")) {
            Trace("Goto " + Mid(r, 5));
            // Labels are compared at 8 characters, so "WP1" and its blank-padded form are the
            // same. If A jumps to B and B back to A, the second visit to A fails to insert and
            // ends the walk.
            if (!jumpedSinceAdd.insert(Padded(cursor, 8)).second) {
                WalkProblem = "The precedents jump in a circle at " + Trim(cursor) +
                              " without adding a paragraph; the document ends there";
                engine.messages().ShowMessage("Precedent Error", WalkProblem, 48);
                return;
            }
            cursor = Mid(r, 5);
            continue;
        }
        if (!r.starts_with("ADDIN")) {
            Trace(r);
            return;
        }
        Trace("Added Paragraph " + Mid(r, 6));
        // Once a paragraph is added, the same labels may be jumped through again. A circle that
        // does add paragraphs is ended by the row limit instead.
        jumpedSinceAdd.clear();
        const std::string label = Padded(Mid(r, 6, 8), 8);
        ++ParagraphsReached;
        // Tested before anything is appended: with a limit of 200, the 201st paragraph sets the
        // count back to 200 and leaves no partial entry in the cells.
        if (ParagraphsReached > rowLimit) {
            --ParagraphsReached;
            WalkProblem = "The document was cut at " + Trim(label) + ": it holds at most " + std::to_string(rowLimit) +
                          " paragraphs, and the paragraphs from " + Trim(label) + " on are left out";
            engine.messages().ShowMessage("Document Cut", WalkProblem, 48);
            cut = true;
            return;
        }
        NameCells += label + index.LocatePrecedent(label, 13, 0) + index.LocatePrecedent(label, 14, 0);
        // The three bytes hold the place of the levels that NumberEntries overwrites. Editions
        // that skip it keep them as they are.
        NumberingCells += Padded(index.LocatePrecedent(label, 15, 0), 4) + std::string("\x05\x06\x07");
        if (CodeIsOneOf(session.CompanyCode, footnoteSectionEditions))
            SectionCells += Padded(Right(RTrim(index.FootnoteLabel), 2), 2);
        else
            SectionCells += std::to_string(index.JtSwitch + index.StSwitch);
        InstanceCells += EncodeNumber2(InstanceBase(engine) + InstanceDigit(engine));
        StarCells += Padded(index.StarGroupName, 8);
        HashCells += Padded(index.HashGroupName, 8);
        PersonCells += std::to_string(AnswerPerson);
        ++ListParagraphCount;
        SectionAdvanceFlag(engine) = true;
        cursor = index.LocatePrecedent(label, 10, 0);
        Trace("Then went to " + cursor);
        if (cursor == Space(8)) return;
    }
}

// An entry of the same class as the one before keeps the main number and raises level 2, or level
// 3 if marked "+"; a new class takes the next main number. Starting from -1, ordinary entries of
// class "1 ", "1 ", "1 " with "+", then "2 " get 0-1-0, 0-2-0, 0-2-1 and 1-1-0.
void ParagraphList::NumberEntries() {
    const Session& session = engine_.session();
    const bool startAtZero = CodeIsOneOf(session.CompanyCode, FirstGroupOwnEditions) &&
                             CodeIsOneOf(session.ProductCode, WillQuestionnaireProducts);
    const bool tensAdvance = CodeIsOneOf(session.CompanyCode, tensAdvanceEditions);
    // The main number is raised before use, so 0 here makes the first entry 1, and -1 makes it 0.
    int l1 = startAtZero ? 0 : -1;
    int l2 = 0;
    int l3 = 0;
    std::string previousClass;
    const int n = static_cast<int>(NumberingCells.size() / NumberingWidth);
    const auto levels = [](int a, int b, int c) {
        return std::string{static_cast<char>(a & 0xFF), static_cast<char>(b & 0xFF), static_cast<char>(c & 0xFF)};
    };
    for (int i = 1; i <= n; ++i) {
        const std::size_t at = static_cast<std::size_t>(i - 1) * NumberingWidth;
        const std::string c = NumberingCells.substr(at, 2);
        const char t = NumberingCells[at + 2];
        const char p = NumberingCells[at + 3];
        int number = l1 + 1;
        if (t != 'L' && t != '-') {
            // Class "0 " never continues the entry before it: each such entry takes a new main
            // number.
            if (c == previousClass && c != "0 ") {
                number = l1;
                if (p == '+')
                    ++l3;
                else {
                    ++l2;
                    l3 = 0;
                }
            } else if (t != 'I' && t != '^' && t != '\\') {
                l2 = 1;
                l3 = 0;
            } else if (t == 'I') {
                // An "I" entry shows zero levels but uses up a main number. The continue leaves
                // previousClass alone, so a following entry of the earlier class carries on under
                // the raised number, with level 2 starting at 1.
                NumberingCells.replace(at + 4, 3, levels(0, 0, 0));
                l1 = number;
                l2 = l3 = 0;
                continue;
            } else {
                // Entries of type "^" or "\" stand at level 2 zero, so the next one of their class
                // becomes 1.
                l2 = 0;
                l3 = 0;
            }
            // Going from instance 19 to 20 takes a further main number, while 10 to 19 stay
            // together. It comes on top of a class change: from main number 3, both at once give
            // 5.
            if (tensAdvance && i > 1 &&
                DecodeNumber2(Cell(InstanceCells, 2, i)) / 10 != DecodeNumber2(Cell(InstanceCells, 2, i - 1)) / 10) {
                ++number;
                l2 = l3 = 0;
            }
            previousClass = c;
            NumberingCells.replace(at + 4, 3, levels(number, l2, l3));
            l1 = number;
        } else {
            // Types "L" and "-" leave previousClass unchanged. With the main number at 2, class "0
            // " stores zeros and leaves it at 2, "5 " stores zeros and raises it to 3, and "99"
            // stores 255 in the first level and also raises it to 3.
            const int value = static_cast<int>(Val(c));
            if (value == 0) {
                NumberingCells.replace(at + 4, 3, levels(0, 0, 0));
            } else {
                NumberingCells.replace(at + 4, 3, value == 99 ? levels(255, 0, 0) : levels(0, 0, 0));
                l1 = number;
                l2 = l3 = 0;
            }
        }
    }
}

// Reads the bytes from start up to but not including end, counted from the beginning of the
// member. A bad range gives an empty text and a short read gives what was there, both with a
// message; a section that does not open gives an empty text without one.
std::string ParagraphList::ReadParagraphData(std::int32_t start, std::int32_t end) {
    KbFile& kb = engine_.kbFile();
    std::string name = kb.MakeKbFileName("pdat", "p");
    const std::string shownName = name;
    if (kb.OpenKbSection(name) == 0) return {};
    std::string text;
    std::string fault;
    // Checked before the seek, because a range outside the member would read bytes belonging to
    // something else in the data file. An end equal to the member's length is still allowed.
    if (start < 0 || end < start || end > kb.KbRecordLength) {
        fault = "the record from " + std::to_string(start) + " to " + std::to_string(end) +
                " runs past the end of the member";
    } else {
        // The sum is made in 64 bits, so a large member offset plus start cannot overflow.
        kb.DataFile().seek(static_cast<std::int64_t>(kb.KbRecordOffset) + start);
        text = kb.DataFile().read(end - start);
        if (static_cast<std::int32_t>(text.size()) != end - start) fault = "the data file ends inside the record";
    }
    // Reached with or without a fault, and before the message, so the file is not held open while
    // the message shows.
    kb.CloseKbFile();
    if (!fault.empty())
        engine_.messages().ShowMessage("Read Error",
                                       "Error: " + fault +
                                           "\r\n\r\nAn error has occured when reading precedent file: " + shownName +
                                           "\r\n\r\nYour document may NOT be correct or complete",
                                       0);
    return text;
}

// The result starts with ">*", and is that alone when the label has no question location.
// Otherwise the label's two codes, the same ones Walk puts in the name cells, give the range to
// read.
std::string ParagraphList::GetLocationParagraphText(const std::string& label) {
    PrecedentIndex& index = engine_.document().index();
    if (index.LocatePrecedent(label, 1, 0) == "No Question Location") return ">*";
    const std::string record = ReadParagraphData(DecodeNumber3(index.LocatePrecedent(label, 13, 0)),
                                                 DecodeNumber3(index.LocatePrecedent(label, 14, 0)));
    // The record opens with its text length in three characters; the text starts at character 4,
    // and anything beyond that length is left out.
    const std::int32_t length = DecodeNumber3(Left(record, 3));
    return ">*" + SelectLanguagePart(engine_, Mid(record, 4, length), "P");
}

}  // namespace torvaline
