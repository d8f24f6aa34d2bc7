// The notes packed into and out of their one string, renumbered and reserved, and the notes
// window's model: the list refilled, a note shown, edited, deleted and printed.
#include "questionnaire/page/aids/notes.h"

#include <algorithm>
#include <cstdio>

#include "document/assembly/document_assembly.h"
#include "document/assembly/document_table.h"
#include "document/editing/document_editing.h"
#include "document/imaging/font_helpers.h"
#include "document/imaging/print_output.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "platform/printing/canvas.h"
#include "printing/printing.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_model.h"
#include "script/interpreter/script_interpreter.h"
#include "session/dialogs/check_form.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// Editions whose notes are general ones, kept in TMPSTN01 to TMPSTN10.
constexpr CodeList generalNoteEditions = "a4";

// The packed form's control characters are the codes 191 to 195 in this order. A note's own
// character in that range must be escaped when packing, or unpacking would take it for a
// separator.
constexpr char LineStart = '\xBF', LineEnd = '\xC0', PackedComma = '\xC1', PackedNul = '\xC2', Terminator = '\xC3';
constexpr unsigned char FirstPackedCode = 191, LastPackedCode = 195;
// One kind letter, two digits, a blank and a ten-character reference make 14, so the reference is
// read from character 5 and the text from character 15. Changing one of these means changing them
// all.
constexpr std::size_t HeaderLength = 14;
// Stands for a line break while PrintWrappedText works, so that a break is one character to search
// for, as a blank is.
constexpr char WrapMarker = '\xF3';

NoteTable& notesOf(Engine& engine) { return engine.page().NoteList; }
NotesWindowState& windowOf(Engine& engine) { return engine.page().NotesWindow; }

// Pads to two digits but does not cut: 7 gives "07" and 100 gives "100", which is why
// RenumberNotes shortens the result.
std::string twoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// The note index of list entry `index` (the notes in use, in index order).
int noteOfListEntry(const NoteTable& notes, int index) {
    // Counts used slots only. With slots 0 and 2 in use, list entry 1 is note 2; an entry beyond
    // the used notes gives -1.
    int seen = -1;
    for (int k = 0; k < static_cast<int>(notes.size()); ++k)
        if (!notes[static_cast<std::size_t>(k)].empty() && ++seen == index) return k;
    return -1;
}

// The reverse of noteOfListEntry, counting the used slots up to and including `note`. For an empty
// slot it gives the nearest used note before it, or -1 if there is none; NotesDeleteClick relies
// on that.
int listEntryOfNote(const NoteTable& notes, int note) {
    int seen = -1;
    for (int k = 0; k <= note && k < static_cast<int>(notes.size()); ++k)
        if (!notes[static_cast<std::size_t>(k)].empty()) ++seen;
    return seen;
}

// The list shows the first three characters, such as "Q01". Slot order must be kept here, since
// both index conversions count used slots in that order.
void refillList(Engine& engine) {
    NotesWindowState& window = windowOf(engine);
    window.List.clear();
    for (const std::string& note : notesOf(engine))
        if (!note.empty()) window.List.push_back(note.substr(0, 3));
}

// Selecting a list entry, as setting the list's index does: it clicks unless filling.
void selectEntry(Engine& engine, int index) {
    NotesWindowState& window = windowOf(engine);
    window.ListIndex = index;
    // While the window is filling, only ListIndex moves: CurrentNote and the text stay as they
    // were.
    if (!window.Filling) NotesListClick(engine, index);
}

// Raises the flag for a scope so that the handlers ignore changes made by code. The earlier value
// comes back on every way out, so scopes can nest; copying is barred because a copy would restore
// the flag twice.
class Filling {
public:
    explicit Filling(NotesWindowState& window) : window_(window), kept_(window.Filling) { window_.Filling = true; }
    ~Filling() { window_.Filling = kept_; }
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;

private:
    NotesWindowState& window_;
    bool kept_;
};

void unloadWindow(Engine& engine) {
    engine.page().NotesWindowOpen = false;
    windowOf(engine).Shown = false;
    engine.ui().showToolWindow("wqCnote", false);
}

}  // namespace

// Every slot ends with the terminator, empty ones too, so a note returns to the same slot.
// Carriage return and line feed are replaced only as a pair; a lone one passes through as it is.
std::string PackNoteTable(const NoteTable& notes) {
    std::string packed;
    for (const std::string& note : notes) {
        for (std::size_t k = 0; k < note.size(); ++k) {
            const unsigned char c = static_cast<unsigned char>(note[k]);
            if (c == '\r' && k + 1 < note.size() && note[k + 1] == '\n') {
                packed += LineStart;
                packed += LineEnd;
                ++k;
            } else if (c == ',') {
                packed += PackedComma;
            } else if (c == 0) {
                packed += PackedNul;
            } else if (c >= FirstPackedCode && c <= LastPackedCode) {
                packed += ',';
                // The digit is the code less 190: a note's own character 193 is packed as ",3".
                // Real commas have become PackedComma, so a comma in the packed text marks such an
                // escape.
                packed += static_cast<char>('0' + (c - 190));
            } else {
                packed += static_cast<char>(c);
            }
        }
        packed += Terminator;
    }
    return packed;
}

// Clears the table first, so slots the text does not reach stay empty; what lies beyond the last
// slot is dropped. A comma not followed by 1 to 5 is kept as a plain comma.
void UnpackNoteTable(NoteTable& notes, const std::string& packed) {
    notes.fill({});
    std::size_t index = 0;
    std::string note;
    for (std::size_t k = 0; k < packed.size() && index < notes.size(); ++k) {
        const char c = packed[k];
        if (c == Terminator) {
            notes[index++] = std::move(note);
            // Needed after the move, which leaves the string valid but with unspecified contents.
            note.clear();
        } else if (c == LineStart && k + 1 < packed.size() && packed[k + 1] == LineEnd) {
            note += "\r\n";
            ++k;
        } else if (c == PackedComma) {
            note += ',';
        } else if (c == PackedNul) {
            note += '\0';
        } else if (c == ',' && k + 1 < packed.size() && packed[k + 1] >= '1' && packed[k + 1] <= '5') {
            note += static_cast<char>(190 + (packed[k + 1] - '0'));
            ++k;
        } else {
            note += c;
        }
    }
    // A damaged text whose last note lost its terminator keeps that note.
    if (index < notes.size() && !note.empty()) notes[index] = std::move(note);
}

// Counts each kind separately in slot order: Q07, G03, Q09 become Q01, G01, Q02. Numbers therefore
// change when an earlier note goes, so they cannot serve as lasting references.
void RenumberNotes(NoteTable& notes) {
    int q = 0, d = 0, g = 0;
    for (std::string& note : notes) {
        if (note.empty()) continue;
        int* counter = note[0] == 'Q' ? &q : note[0] == 'D' ? &d : note[0] == 'G' ? &g : nullptr;
        if (!counter) continue;
        // Pads a damaged, too short note so that the replacement below has both its characters.
        if (note.size() < 3) note.resize(3, ' ');
        // Exactly characters 2 and 3: the 100th note of a kind shows "10" and keeps its text
        // in place, as the header's width is fixed.
        note.replace(1, 2, twoDigits(++*counter).substr(0, 2));
    }
}

// The free slot may lie between used ones, as NotesCloseClick can empty one without closing the
// gap. Gives -1 when the table is full, which callers must test before indexing.
int FirstFreeNote(const NoteTable& notes) {
    for (int k = 0; k < static_cast<int>(notes.size()); ++k)
        if (notes[static_cast<std::size_t>(k)].empty()) return k;
    return -1;
}

std::string PackNotes(Engine& engine) {
    std::string& packed = engine.page().PackedNotes;
    // Notes unchanged since they were read are written back as they came, byte for byte.
    NoteTable loaded{};
    UnpackNoteTable(loaded, packed);
    // The new packing also becomes the text that the next call compares against.
    if (loaded != notesOf(engine)) packed = PackNoteTable(notesOf(engine));
    return packed;
}

void UnpackNotes(Engine& engine, const std::string& packed) {
    // Keeps the text as it came, for PackNotes to compare with later.
    engine.page().PackedNotes = packed;
    UnpackNoteTable(notesOf(engine), packed);
    if (!notesOf(engine)[0].empty()) engine.commands().SetCommandEnabled("viewnotes", 1);
}

// Rebuilds the list only when PendingAction asks for it. Another request, such as "add general",
// is left in place for ShowNotesWindow to act on.
void RefreshNotesList(Engine& engine) {
    Session& session = engine.session();
    NotesWindowState& window = windowOf(engine);
    if (session.PendingAction.starts_with("rebuild")) {
        // The number starts at character 9: "rebuild 3" gives 3, and a plain "rebuild" gives 0.
        const int wanted = static_cast<int>(Val(Mid(session.PendingAction, 9)));
        session.PendingAction.clear();
        RenumberNotes(notesOf(engine));
        refillList(engine);
        const bool shown = static_cast<int>(window.List.size()) > wanted;
        window.ListEnabled = window.TextEnabled = window.DeleteEnabled = shown;
        if (shown) selectEntry(engine, wanted);
    }
    // An empty list gives -1, which NotesListClick turns into no current note.
    selectEntry(engine, static_cast<int>(window.List.size()) - 1);
}

void CloseNotesWindow(Engine& engine) {
    if (!engine.page().NotesWindowOpen) return;
    // Edition a4's Close posts the note and keeps the window; a close from code unloads it.
    if (!NotesCloseClick(engine)) unloadWindow(engine);
}

namespace {

// The key's first character is the kind and the rest the reference, cut or padded to ten, so the
// key must not be empty. The number stays blank until RenumberNotes fills it. A full table gives
// -1 and changes nothing.
int reserveNote(Engine& engine, const std::string& key) {
    NoteTable& notes = notesOf(engine);
    const int place = FirstFreeNote(notes);
    if (place >= 0)
        notes[static_cast<std::size_t>(place)] = std::string(1, key[0]) + "   " + Left(key.substr(1) + Space(10), 10);
    return place;
}

std::string currentDocumentKey(Engine& engine) {
    DocumentTables& tables = engine.document().tables();
    const int row = engine.editing().CurrentRow;
    // Row 0 is not taken as a document. Without a current row the key is empty, and the note is
    // reserved with a blank reference.
    if (row < 1 || row >= static_cast<int>(tables.Document.size())) return {};
    return Left(tables.Row(row)[1], 8);
}

}  // namespace

int ReserveQuestionNote(Engine& engine) {
    // These two columns belong to the session's CurrentQuestion, so callers set it first.
    // NotesListClick builds the same pair to find the question again; the two places must stay
    // alike.
    return reserveNote(engine, "Q" + AccessQuestionTable(engine, 1, "") + AccessQuestionTable(engine, 7, ""));
}

void AddNote(Engine& engine) {
    // Comes first so that the open note is posted, or dropped if blank, before a slot is sought
    // for the new one.
    CloseNotesWindow(engine);
    Session& session = engine.session();
    if (CodeIsOneOf(session.CompanyCode, generalNoteEditions)) {
        session.PendingAction = "add general";
        ShowCommentsWindow(engine);
        return;
    }
    const QuestionnaireSessions& views = engine.sessions();
    // The document view lies over the open questionnaire, so it is asked about first.
    const bool onDocument = views.DocumentOpen;
    if (onDocument || views.QuestionnaireOpen) {
        const int choice = AskTwoChoice(engine, std::string("Which type of note do you wish to add?,") +
                                                    (onDocument ? "Document" : "Question") + ",General");
        // No choice made: nothing is reserved, though a notes window open before has been closed
        // by now.
        if (choice == 0) return;
        if (choice == 1) {
            // CurrentQuestion is lent to the reservation and may be moved again by the selection
            // in ShowNotesWindow, so it is restored only after the window is up.
            const int kept = session.CurrentQuestion;
            if (!onDocument) session.CurrentQuestion = engine.page().FocusedQuestion;
            const int place =
                onDocument ? reserveNote(engine, "D" + currentDocumentKey(engine)) : ReserveQuestionNote(engine);
            // With a full table the window still opens on the existing notes, with none added.
            session.PendingAction = place >= 0 ? "rebuild" + Str(place) : std::string("rebuild");
            ShowNotesWindow(engine);
            session.CurrentQuestion = kept;
            return;
        }
    }
    session.PendingAction = "add general";
    ShowNotesWindow(engine);
}

void AddGeneralNote(Engine& engine) {
    NoteTable& notes = notesOf(engine);
    NotesWindowState& window = windowOf(engine);
    const int place = FirstFreeNote(notes);
    if (place < 0) return;
    // The letter and 13 blanks fill the 14-character header; a general note has no reference.
    // RenumberNotes must follow to give it its number before the list is refilled.
    notes[static_cast<std::size_t>(place)] = "G" + Space(13);
    RenumberNotes(notes);
    refillList(engine);
    const int entry = listEntryOfNote(notes, place);
    const bool shown = entry < static_cast<int>(window.List.size());
    window.ListEnabled = window.TextEnabled = window.DeleteEnabled = shown;
    if (shown) selectEntry(engine, entry);
    engine.commands().SetCommandEnabled("save", 1);
}

void ShowNotesWindow(Engine& engine) {
    PageModel& page = engine.page();
    if (page.NotesWindowOpen) {
        RefreshNotesList(engine);
        return;
    }
    NotesWindowState& window = windowOf(engine);
    window = NotesWindowState{};
    {
        // Keeps the refresh from clicking an entry, which could scroll the questionnaire before
        // the final selection below.
        Filling filling(window);
        RefreshNotesList(engine);
    }
    page.NotesWindowOpen = true;
    Session& session = engine.session();
    if (session.PendingAction == "add general") {
        // Replaces the request so that it is not carried out twice.
        session.PendingAction = "rebuild 0";
        AddGeneralNote(engine);
        selectEntry(engine, static_cast<int>(window.List.size()) - 1);
    }
    const int free = FirstFreeNote(notesOf(engine));
    // The note before the first free slot is selected: with slots 0 to 2 in use, free is 3 and
    // last is 2. A full table gives its last slot, and no note at all gives -1.
    const int last = free < 0 ? static_cast<int>(notesOf(engine).size()) - 1 : free - 1;
    selectEntry(engine, last < 0 ? -1 : listEntryOfNote(notesOf(engine), last));
    window.Shown = true;
    engine.ui().showToolWindow("wqCnote", true);
}

// Makes the entry's note current and loads its text. For a question note with the questionnaire
// open, it also searches the questions for the stored reference and moves the page to the match.
void NotesListClick(Engine& engine, int index) {
    NotesWindowState& window = windowOf(engine);
    if (window.Filling) return;
    NoteTable& notes = notesOf(engine);
    window.ListIndex = index;
    window.CurrentNote = index < 0 ? -1 : noteOfListEntry(notes, index);
    if (window.CurrentNote < 0) return;
    const std::string& note = notes[static_cast<std::size_t>(window.CurrentNote)];
    {
        // Without this, showing a note could count as an edit and enable saving.
        Filling filling(window);
        window.Text = Mid(note, 15);
        window.TextEnabled = true;
    }
    if (note[0] != 'Q' || !engine.sessions().QuestionnaireOpen) return;
    Session& session = engine.session();
    const std::string reference = Mid(note, 5, 10);
    const int kept = session.CurrentQuestion;
    for (int q = 1; q <= session.QuestionCount; ++q) {
        // The table is read through CurrentQuestion, so the search has to move it; the old value
        // returns below if nothing matches.
        session.CurrentQuestion = q;
        // Compared with all ten stored characters, padding included, so the two columns together
        // must fill the reference exactly to match.
        if (AccessQuestionTable(engine, 1, "") + AccessQuestionTable(engine, 7, "") != reference) continue;
        PageModel& page = engine.page();
        page.SectionQuestion = 0;
        page.FocusedQuestion = q;
        page.FocusMoveDirection = 1;
        page.SuppressUiEvents = true;
        // The scroll bar counts from 0 and questions from 1. Events are held back around the
        // change because the redraw is called directly below.
        page.VScroll1.Value = q - 1;
        page.SuppressUiEvents = false;
        DrawQuestionStrips(engine, 1);
        session.CurrentQuestion = q;
        page.FirstShownQuestion = q;
        return;
    }
    session.CurrentQuestion = kept;
}

void NotesTextChanged(Engine& engine, const std::string& text) {
    NotesWindowState& window = windowOf(engine);
    // An empty list is tested as well because NotesDeleteClick leaves CurrentNote at 0, not -1,
    // after the last note goes.
    if (window.Filling || window.List.empty() || window.CurrentNote < 0) return;
    std::string& note = notesOf(engine)[static_cast<std::size_t>(window.CurrentNote)];
    // Replaces everything after the first 14 characters, so kind, number and reference survive the
    // edit.
    note = Left(note, static_cast<int>(HeaderLength)) + text;
    window.Text = text;
    engine.commands().SetCommandEnabled("save", 1);
    window.CloseCaption = "Save";
}

void NotesDeleteClick(Engine& engine) {
    NotesWindowState& window = windowOf(engine);
    NoteTable& notes = notesOf(engine);
    if (window.CurrentNote < 0) return;
    std::string& current = notes[static_cast<std::size_t>(window.CurrentNote)];
    engine.messages().ShowMessage("Delete Note", "Delete note " + current.substr(0, 3) + "\r\nAre you sure?", 49);
    if (engine.messages().MessageResult == ButtonCancel) return;
    current.clear();
    // Moves the used notes together without changing their order, which the numbering depends on.
    // From here on `current` refers to whatever note has moved into the slot.
    std::stable_partition(notes.begin(), notes.end(), [](const std::string& note) { return !note.empty(); });
    RenumberNotes(notes);
    refillList(engine);
    // The deletion is an unsaved change of the interview.
    engine.commands().SetCommandEnabled("save", 1);
    if (window.List.empty()) {
        window.CurrentNote = 0;
        window.Text.clear();
        window.TextEnabled = window.DeleteEnabled = false;
        return;
    }
    // The slot now holds the note that followed the deleted one. Of three notes, deleting the
    // second selects entry 1, the former third; deleting the third leaves its slot empty and also
    // selects entry 1, the new last.
    const int entry = std::min(listEntryOfNote(notes, window.CurrentNote), static_cast<int>(window.List.size()) - 1);
    selectEntry(engine, entry);
}

// Returns true when the window was unloaded and false when it stays, which CloseNotesWindow uses
// to finish the close itself.
bool NotesCloseClick(Engine& engine) {
    NotesWindowState& window = windowOf(engine);
    NoteTable& notes = notesOf(engine);
    if (window.CurrentNote >= 0 && window.CurrentNote < static_cast<int>(notes.size())) {
        std::string& note = notes[static_cast<std::size_t>(window.CurrentNote)];
        if (CodeIsOneOf(engine.session().CompanyCode, generalNoteEditions)) {
            for (int n = 1; n <= 10; ++n) engine.store().Write("TMPSTN" + twoDigits(n), ">*" + note);
            engine.scripts().RunScript("POSTNT", "NOMESSAGE");
            return false;
        }
        // A note with nothing but blanks after its header is dropped, so a slot reserved and never
        // written does not linger.
        if (Trim(Mid(note, 15)).empty()) note.clear();
        if (!notes[0].empty() && engine.commands().FileNameCaption.find("No Binary File") == std::string::npos)
            engine.commands().SetCommandEnabled("viewnotes", 1);
    }
    unloadWindow(engine);
    return true;
}

// Prints word by word from the canvas's present position, so the caller places the first row.
// `row` is left at the last row used, even after a page change, for the caller to go on from; an
// empty text prints nothing and leaves it alone.
void PrintWrappedText(Canvas& canvas, const std::string& source, int& row, const WrapLayout& layout) {
    std::string text;
    for (std::size_t k = 0; k < source.size(); ++k) {
        if (source[k] == '\r' && k + 1 < source.size() && source[k + 1] == '\n') {
            text += WrapMarker;
            ++k;
        } else {
            text += source[k];
        }
    }
    const auto newRow = [&] {
        ++row;
        // Past the bottom a new page begins and counting restarts at row 0, before the position is
        // set for the new page.
        if (layout.rowTop(row) > layout.pageBottom) {
            layout.newPage();
            row = 0;
        }
        canvas.SetCurrentY(layout.rowTop(row));
        canvas.SetCurrentX(layout.margin);
    };
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of(std::string{' ', WrapMarker}, at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        bool byMarker = end < text.size() && text[end] == WrapMarker;
        std::size_t next = end < text.size() ? end + 1 : end;
        // A word already at the margin gains nothing from a new row, so it stays and is cut below
        // if too wide.
        if (canvas.CurrentX() + canvas.TextWidth(word) > layout.right && canvas.CurrentX() != layout.margin) newRow();
        if (word.size() > 1 && layout.margin + canvas.TextWidth(word) > layout.right) {
            while (word.size() > 1 && layout.margin + canvas.TextWidth(word) > layout.right) word.pop_back();
            // Only the part that fits is printed, and the next round starts at the rest. At least
            // one character is kept, so the loop moves on; the break mark, if any, still lies
            // ahead and must not act yet.
            next = at + word.size();
            byMarker = false;
        }
        canvas.Print(" " + word, true);
        if (byMarker) newRow();
        at = next;
    }
}

// Scale and font must be set before the line height is measured, as the result depends on both. It
// is taken once at size 12, so a larger heading does not alter it.
SheetPage::SheetPage(Canvas& canvas, std::function<void()> newPage) : canvas_(canvas), newPage_(std::move(newPage)) {
    canvas.SetScaleWidth(ScaleWidth);
    canvas.SetScaleHeight(ScaleHeight);
    // A canvas whose table lacks Arial prints in its own font.
    [[maybe_unused]] const bool arial = canvas.SetFontName("Arial");
    canvas.SetFontSize(12);
    lineHeight_ = canvas.TextHeight("W");
}

// `row` is passed by reference because a page change sets it to 0, and the caller has to count on
// from there.
void SheetPage::place(int& row, double x) {
    if (rowTop(row) > pageBottom_) {
        newPage_();
        row = 0;
    }
    canvas_.SetCurrentX(x);
    canvas_.SetCurrentY(rowTop(row));
}

// Leaves bold off whatever it was before, so a caller needing bold afterwards must set it again.
void SheetPage::printBold(const std::string& text) {
    canvas_.SetFontBold(true);
    canvas_.Print(text, true);
    canvas_.SetFontBold(false);
}

WrapLayout SheetPage::wrap(double margin, double right) const {
    // The row function holds `this`, so the layout must not be used after its SheetPage is gone.
    return WrapLayout{margin, right, pageBottom_, [this](int row) { return rowTop(row); }, newPage_};
}

void DrawNotesPrint(Engine& engine, Canvas& canvas, const std::function<void(bool general)>& newPage) {
    constexpr double TagLeft = 250, TextLeft = 500;
    bool general = true;
    // `general` is captured by reference, so a page change reports the kind being printed at that
    // moment, not the one at the start.
    SheetPage page(canvas, [&] { newPage(general); });
    int row = 1;
    const auto heading = [&](const std::string& text) {
        page.place(row, TagLeft);
        page.printBold(text);
    };
    std::string client = engine.store().Look("ANSIN12", "ANY");
    heading("Notes for: " + Mid(client, 3));
    row = 3;
    const DateTime today = engine.clock().now();
    page.place(row, TagLeft);
    canvas.Print("Date: " + twoDigits(today.day) + "/" + twoDigits(today.month) + "/" + std::to_string(today.year),
                 true);
    row = 6;
    const WrapLayout layout = page.wrap(TextLeft, SheetPage::ScaleWidth);
    const std::pair<char, const char*> kinds[] = {
        {'G', "General Notes"}, {'Q', "Question Notes"}, {'D', "Document Notes"}};
    // Goes through the whole table once for each kind, so notes are grouped by kind yet keep their
    // slot order. A title is printed even when its kind has no notes.
    for (const auto& [kind, title] : kinds) {
        if (kind != 'G') {
            general = false;
            row += 5;
        }
        heading(title);
        for (const std::string& note : notesOf(engine)) {
            if (note.empty() || note[0] != kind) continue;
            ++row;
            page.place(row, TagLeft);
            canvas.Print(note.substr(0, 3), true);
            canvas.SetCurrentX(TextLeft);
            // Skips the 14-character header. The row steps around this call leave one blank row
            // between notes.
            PrintWrappedText(canvas, Mid(note, 15), row, layout);
            ++row;
        }
    }
}

// The kind being printed decides how a continuation page starts: general notes use the canvas, the
// other kinds the print output. The message follows only if the job reports success.
void NotesPrintClick(Engine& engine) {
    PrintOutput& output = engine.printing().output();
    const bool printed = engine.printing().PrintSheetJob("3", 2, [&](Canvas& printer) {
        DrawNotesPrint(engine, printer, [&](bool general) {
            if (general)
                printer.NewPage();
            else
                output.NewPrintPage(2);
        });
    });
    if (printed) engine.messages().ShowMessage("Notes", "Notes Printed", 64);
}

}  // namespace torvaline
