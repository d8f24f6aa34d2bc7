// The notes of an interview: up to 100 question, document and general notes in the page
// model's NoteList, packed into one string for the interview and web
// session files, and the notes window `wqCnote` that lists, shows, edits, deletes and
// prints them and moves the page to a question note's question.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace torvaline {

class Canvas;
class Engine;

using NoteTable = std::array<std::string, 100>;

// The packed form: every note followed by character 195; inside a note CR LF as 191 192,
// "," as 193, character 0 as 194, and a note's own characters 191 to 195 as "," and the
// digit of their code less 190. Unpacking reads the older form, which never held ",", the
// same way; past the 100th terminator the rest is ignored.
std::string PackNoteTable(const NoteTable& notes);
void UnpackNoteTable(NoteTable& notes, const std::string& packed);
// Gives every note the next two-digit number of its kind, walking from entry 0.
void RenumberNotes(NoteTable& notes);
// The index of the first free entry; -1 when all are in use.
int FirstFreeNote(const NoteTable& notes);

// The interview's notes packed, and unpacked from a loaded file (which enables
// "viewnotes" when note 0 is in use).
std::string PackNotes(Engine& engine);
void UnpackNotes(Engine& engine, const std::string& packed);

// What the notes window shows.
struct NotesWindowState {
    std::vector<std::string> List;  // tags of the notes in use, in index order
    int ListIndex = -1;             // the list's selection
    bool ListEnabled = true;
    int CurrentNote = -1;
    std::string Text;  // Text1: the current note from its 15th character
    bool TextEnabled = false;
    bool DeleteEnabled = false;
    std::string CloseCaption = "&Close";
    bool Shown = false;
    bool Filling = false;  // set while code fills the list or the text
};

// Opens the window (modeless) with the pending action, or refreshes it when open.
void ShowNotesWindow(Engine& engine);
// With PendingAction "rebuild <index>": renumbers, refills the list and selects that note;
// then selects the last entry.
void RefreshNotesList(Engine& engine);
// Closes the notes window as its Close does, when it is open.
void CloseNotesWindow(Engine& engine);
// A question note for the current question in the first free entry: its index, or -1 when
// all 100 are in use.
int ReserveQuestionNote(Engine& engine);
// The main menu's "Add Note": asks which kind of note (question or general with the page
// open, document or general with the document view open), reserves a question or document
// note and opens the notes window on it; a general note is made by the window. Edition a4
// opens the comments window instead.
void AddNote(Engine& engine);
// A general note in the first free entry (nothing when the list is full).
void AddGeneralNote(Engine& engine);
// The window's events.
void NotesListClick(Engine& engine, int index);
void NotesTextChanged(Engine& engine, const std::string& text);
void NotesDeleteClick(Engine& engine);
// Close ("&Close" or "Save"): true when the window unloads.
[[nodiscard]] bool NotesCloseClick(Engine& engine);
void NotesPrintClick(Engine& engine);

// Prints every note on `canvas` as the notes print lays them out; `newPage(general)` starts
// the next page (the device's own page for general notes, the continuation page for the
// others).
void DrawNotesPrint(Engine& engine, Canvas& canvas, const std::function<void(bool general)>& newPage);

// The word wrap of the notes and comments prints: the text from the canvas's position,
// words ending at a blank or a line break, rows below `rowTop(row)`, a row past
// `pageBottom` starting a page with the row counter at 0.
struct WrapLayout {
    double margin = 500;
    double right = 0;
    double pageBottom = 0;
    std::function<double(int row)> rowTop;
    std::function<void()> newPage;
};
void PrintWrappedText(Canvas& canvas, const std::string& text, int& row, const WrapLayout& layout);

// The page of the notes and comments prints: 2335 by 3380 units in Arial 12, row r at
// (4 + r) heights of "W"; a row below 60/63 of the page starts the next page at row 0.
class SheetPage {
public:
    static constexpr double ScaleWidth = 2335, ScaleHeight = 3380;
    SheetPage(Canvas& canvas, std::function<void()> newPage);
    double rowTop(int row) const { return lineHeight_ * (4 + row); }
    // Moves to `row` at x, on the next page when the row is past the page's foot.
    void place(int& row, double x);
    // Prints `text` in bold at the current place.
    void printBold(const std::string& text);
    WrapLayout wrap(double margin, double right) const;

private:
    Canvas& canvas_;
    std::function<void()> newPage_;
    double lineHeight_ = 0;
    double pageBottom_ = ScaleHeight * 60 / 63;
};

}  // namespace torvaline
