// The paragraph file's records coded, read and written sorted, and its window's model in
// editor and questionnaire mode: the list, new, change and delete, asked before saving.
#include "document/editing/libraries/paragraph_file.h"

#include <algorithm>
#include <cctype>

#include "document/assembly/wording/phrase_translation.h"
#include "document/editing/document_editing.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/file_replace.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/system/shutdown_question.h"
#include "foundation/text/line_helpers.h"
#include "foundation/text/text.h"
#include "platform/devices/clipboard.h"
#include "questionnaire/page/answers/spelling.h"
#include "session/users/access_levels.h"

namespace torvaline {

namespace {

// Editions whose paragraph file is in the charity folder.
constexpr CodeList charityPathEditions = "a1";

// These three bytes stand in for comma, CR and LF inside a stored text. The file is cut into lines
// at CR LF and counted three lines a record, so a real line break in a text would shift the
// records after it. The cast to char matters: where char is signed these values are negative, and
// the comparisons in DecodeParagraphText hold only because both sides are char.
constexpr char codedComma = static_cast<char>(199);
constexpr char codedReturn = static_cast<char>(198);
constexpr char codedLineFeed = static_cast<char>(197);
constexpr CodeList dataFolderEditions = "b9 a6 a3 a2";
constexpr CodeList limitedEditions = "b1 d2";  // below level 9 the file is only read
// Editions that name a paragraph by its description when asking to delete it.
constexpr CodeList describedDeleteEditions = "d6 e3";
constexpr int YesNoQuestion = 4 + 32;
constexpr int RetryCancel = 5;

}  // namespace

// Compares character by character in lower case, so a shorter string comes before a longer one
// that starts with it. The cast to unsigned char is needed because tolower is undefined for
// negative values, which bytes above 127 have where char is signed. Strings that differ only in
// case count as equal, and std::sort may leave them in either order.
bool SortedListBefore(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

// Only the mode "QText" is looked for; other values give the editor's file, whose folder depends
// on the edition. The charity file carries no language number, so the languages share it, while
// the other names end in the current language.
std::string ParagraphFilePath(Engine& engine, const std::string& mode) {
    const Session& session = engine.session();
    const std::string language = std::to_string(session.CurrentLanguage);
    if (mode == "QText") {
        std::string folder = session.NewDataPath;
        // With NewDataPath "D:\Data", code "b9" and language 1 the result is
        // "D:\Data\b9_UserText1.dat". The editor paths below are joined as they stand, so those
        // folders must already end in a separator.
        if (!folder.empty() && folder.back() != '\\') folder += '\\';
        return folder + session.CompanyCode + "_UserText" + language + ".dat";
    }
    if (CodeIsOneOf(session.CompanyCode, charityPathEditions)) return session.CharityPath + "pdbase1.dat";
    if (IsFirstGroupEdition(session) || CodeIsOneOf(session.CompanyCode, dataFolderEditions))
        return session.SourcePath + "pdbase" + language + ".dat";
    return session.NewDataPath + "pdbase" + language + ".dat";
}

// Joins the lines first and then replaces the commas and whatever CR or LF is left, so the result
// has no line break and fills exactly one line of the file. "a,b" becomes a, the byte 199, b.
std::string EncodeParagraphText(const std::string& text) {
    std::string joined = text;
    std::string coded = JoinLinesWithAmpersands(joined);
    for (char& c : coded) {
        if (c == ',')
            c = codedComma;
        else if (c == '\r')
            c = codedReturn;
        else if (c == '\n')
            c = codedLineFeed;
    }
    return coded;
}

// Not an exact mirror of the coding: a coded return gives a space and a coded line feed gives "&&
// ", so a coded CR LF pair comes out as " && " before SplitAmpersandLines is given the text.
std::string DecodeParagraphText(const std::string& line) {
    std::string text;
    for (const char c : line) {
        if (c == codedComma)
            text += ',';
        else if (c == codedReturn)
            text += ' ';
        else if (c == codedLineFeed)
            text += "&& ";
        else
            text += c;
    }
    return SplitAmpersandLines(text);
}

std::vector<ParagraphRecord> ReadParagraphRecords(const std::string& content) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < content.size()) {
        // A CR LF standing right at the current position gives an empty line, which is how the
        // blank reference line of questionnaire mode is kept. A CR LF at the very end adds no
        // further line, because the loop stops once the content is used up.
        const std::size_t end = content.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(content.substr(at));
            break;
        }
        lines.push_back(content.substr(at, end - at));
        at = end + 2;
    }
    std::vector<ParagraphRecord> records;
    for (std::size_t i = 0; i + 2 < lines.size(); i += 3)
        records.push_back({DecodeParagraphText(lines[i]), lines[i + 1], lines[i + 2]});
    return records;
}

// The order counts: the mode is taken from PendingAction before MarkCancelled is called, readFile
// needs the mode to pick the file, and fillList and refresh need the records. The session is
// marked cancelled from the start; in this window only Accept and Insert put a result into
// PendingAction.
ParagraphFileWindow::ParagraphFileWindow(Engine& engine) : engine_(engine) {
    Session& session = engine_.session();
    questionMode = session.PendingAction == "QuestionText";
    insertVisible = questionMode;
    referenceVisible = !questionMode;
    if (questionMode) caption = engine_.commands().ribbon("P_Custom").tooltip;
    readFile();
    fillList();
    session.MarkCancelled();
    refresh();
}

// Used by refresh, which turns a refusal into disabled controls; choosing and accepting a
// paragraph stay possible.
bool ParagraphFileWindow::mayChange() const {
    return !(CodeIsOneOf(engine_.session().CompanyCode, limitedEditions) && AccessLevelBelow(engine_, 9));
}

// The key decides whether a slot is in use: the description in questionnaire mode, the reference
// in editor mode. A slot with an empty key is not listed, not found by SelectEntry, not written to
// the file, and is taken again by New.
bool ParagraphFileWindow::keyEmpty(int slot) const {
    const ParagraphRecord& record = records[static_cast<std::size_t>(slot)];
    return questionMode ? record.description.empty() : record.reference.empty();
}

// In editor mode SelectEntry takes the reference back out of this text by cutting at the first
// dash, so the form of the entry and that search must change together.
std::string ParagraphFileWindow::entryOf(int slot) const {
    const ParagraphRecord& record = records[static_cast<std::size_t>(slot)];
    return questionMode ? record.description : record.reference + " - " + record.description;
}

// A file that cannot be read leaves recordCount at 0 and the list empty, without a message. At
// most ParagraphFileCapacity records are taken in.
void ParagraphFileWindow::readFile() {
    std::string content;
    const auto path = engine_.paths().toHost(ParagraphFilePath(engine_, questionMode ? "QText" : ""));
    if (!ReadWholeFile(path, content)) return;
    const std::vector<ParagraphRecord> read = ReadParagraphRecords(content);
    recordCount = std::min<int>(static_cast<int>(read.size()), ParagraphFileCapacity);
    // Slot 0 stays unused so that selected can use 0 for none; the first record read goes to slot
    // 1.
    for (int i = 0; i < recordCount; ++i) records[static_cast<std::size_t>(i + 1)] = read[static_cast<std::size_t>(i)];
}

// Builds the whole content in slot order, not in list order, and goes through every slot rather
// than up to recordCount. Slots with an empty key are passed over, so gaps in memory do not reach
// the file. The description and reference are cut to 50 and 8 characters, and in questionnaire
// mode the reference line is written empty so that a record still has three lines.
bool ParagraphFileWindow::writeFile() {
    std::string content;
    for (int slot = 1; slot <= ParagraphFileCapacity; ++slot) {
        if (keyEmpty(slot)) continue;
        const ParagraphRecord& record = records[static_cast<std::size_t>(slot)];
        content += EncodeParagraphText(record.text) + "\r\n" + Left(record.description, 50) + "\r\n" +
                   (questionMode ? std::string() : Left(record.reference, 8)) + "\r\n";
    }
    const std::string stored = ParagraphFilePath(engine_, questionMode ? "QText" : "");
    // Repeats until the file is replaced or the user answers something other than Retry. The
    // content is built once, before the loop, so each attempt writes the same records.
    for (;;) {
        if (ReplaceFileAtomically(engine_.paths().toHostForWriting(stored), content)) return true;
        engine_.messages().ShowMessage("Database Busy", "Paragraph database file busy on " + stored, RetryCancel);
        if (engine_.messages().MessageResult != ButtonRetry) return false;
    }
}

// Rebuilds the list from the slots. Earlier positions mean nothing after the sort, so the
// selection is dropped and a caller that wants it kept must find its entry again, as Save does.
void ParagraphFileWindow::fillList() {
    entries.clear();
    for (int slot = 1; slot <= recordCount; ++slot)
        if (!keyEmpty(slot)) entries.push_back(entryOf(slot));
    std::sort(entries.begin(), entries.end(), SortedListBefore);
    selectedEntry = -1;
}

// The flags are set broadly and then narrowed, with the access test last so that it overrides the
// rest. It leaves acceptEnabled and listEnabled alone, which lets a user without the right to
// change still pick a paragraph.
void ParagraphFileWindow::refresh() {
    const bool any = recordCount > 0;
    deleteEnabled = spellEnabled = acceptEnabled = any;
    saveEnabled = changed;
    newEnabled = false;
    // Looks for one free slot and stops at the first. In questionnaire mode both the reference and
    // the description must be empty for a slot to count as free here.
    for (int slot = 1; slot <= ParagraphFileCapacity && !newEnabled; ++slot)
        newEnabled = records[static_cast<std::size_t>(slot)].reference.empty() &&
                     (!questionMode || records[static_cast<std::size_t>(slot)].description.empty());
    boxesEnabled = boxesWhite = selected > 0;
    spellEnabled = spellEnabled && selected > 0;
    listEnabled = !entries.empty();
    if (!mayChange()) {
        boxesEnabled = false;
        newEnabled = deleteEnabled = saveEnabled = spellEnabled = false;
    }
}

// The flag is cleared whatever the answer, so the same edit is not asked about twice. Callers run
// this before they replace or hand over the boxes.
void ParagraphFileWindow::askToSave() {
    if (!changed) return;
    engine_.messages().ShowMessage("Unsaved Changes", "You have unsaved changes to this Paragraph File\r\nSave Now?",
                                   YesNoQuestion);
    if (engine_.messages().MessageResult == ButtonYes) Save();
    changed = false;
}

void ParagraphFileWindow::SelectEntry(int index) {
    if (engine_.commands().SuppressUiEvents || index < 0 || index >= static_cast<int>(entries.size())) return;
    askToSave();
    const std::string entry = entries[static_cast<std::size_t>(index)];
    selectedEntry = index;
    // List entries hold no slot number, so the slot is found by comparing text. In editor mode
    // "AB12 - Gift" is cut at the dash to "AB12" and compared with each reference, trimmed on both
    // sides. Where two slots share a key, the lower slot is shown.
    selected = 0;
    for (int slot = 1; slot <= ParagraphFileCapacity && selected == 0; ++slot) {
        const ParagraphRecord& record = records[static_cast<std::size_t>(slot)];
        if (questionMode) {
            if (!keyEmpty(slot) && Trim(record.description) == Trim(entry)) selected = slot;
        } else if (const std::size_t dash = entry.find('-'); dash != std::string::npos) {
            std::string before = entry.substr(0, dash);
            if (!before.empty() && before.back() == ' ') before.pop_back();
            if (!keyEmpty(slot) && Trim(record.reference) == Trim(before)) selected = slot;
        }
    }
    // When no slot matches, an empty record is shown, which clears the boxes instead of leaving
    // the former paragraph in them.
    const ParagraphRecord shown = selected > 0 ? records[static_cast<std::size_t>(selected)] : ParagraphRecord{};
    reference = shown.reference;
    description = shown.description;
    text = shown.text;
    changed = false;
    refresh();
}

// Selects the first entry in sorted order that starts with the typed text, ignoring case and
// trailing spaces. An empty search matches the start of every entry and so picks the first one.
// Without a match only the list selection goes; the boxes keep their contents.
void ParagraphFileWindow::TypeSearch(const std::string& typed) {
    std::string search = RTrim(typed);
    for (char& c : search)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string start = Left(entries[i], static_cast<int>(search.size()));
        if (EqualsNoCase(start, search)) return SelectEntry(static_cast<int>(i));
    }
    selectedEntry = -1;
}

// Letters, digits, space and backspace pass. This keeps a typed dash out of the reference, where
// SelectEntry would take it for the separator of the list entry.
bool ParagraphFileWindow::AcceptsKey(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '\b';
}

// Changes only the boxes; the record in its slot stays as it was until Save copies them over. The
// cuts at 8 and 50 match those in writeFile, so what is shown is what will be stored.
void ParagraphFileWindow::EditBoxes(const std::string& newReference, const std::string& newDescription,
                                    const std::string& newText) {
    if (!boxesEnabled) return;
    reference = Left(newReference, 8);
    description = Left(newDescription, 50);
    text = newText;
    changed = true;
    refresh();
}

void ParagraphFileWindow::New() {
    askToSave();
    for (int slot = 1; slot <= ParagraphFileCapacity; ++slot) {
        if (!keyEmpty(slot)) continue;
        ParagraphRecord& record = records[static_cast<std::size_t>(slot)];
        // The placeholder goes into whichever field is the key, so the slot counts as used at
        // once. "New Item" is exactly the 8 characters a reference may have. The record is in
        // memory only, but the next Save writes it with the others.
        record = questionMode ? ParagraphRecord{"", "New Item", ""} : ParagraphRecord{"", "", "New Item"};
        recordCount = std::max(recordCount + 1, slot);
        entries.push_back(entryOf(slot));
        std::sort(entries.begin(), entries.end(), SortedListBefore);
        selectedEntry = static_cast<int>(std::find(entries.begin(), entries.end(), entryOf(slot)) - entries.begin());
        selected = slot;
        reference = record.reference;
        description = record.description;
        text.clear();
        break;
    }
    changed = false;
    refresh();
}

// Copies the boxes into the selected slot, writes the file and rebuilds the list. A record whose
// key was emptied drops out of both. SuppressUiEvents is held meanwhile so that a change of the
// list selection does not run SelectEntry, which would reload the boxes.
void ParagraphFileWindow::Save() {
    MainCommands& commands = engine_.commands();
    commands.SuppressUiEvents = true;
    if (selected > 0) records[static_cast<std::size_t>(selected)] = {RTrim(text), RTrim(description), RTrim(reference)};
    const bool written = writeFile();
    // Taken before fillList, which resets the selection; the entry is then looked up by its text,
    // since a changed key may have moved it in the sorted list.
    const std::string savedEntry = selected > 0 ? entryOf(selected) : std::string();
    fillList();
    const auto at = std::find(entries.begin(), entries.end(), savedEntry);
    if (selected > 0 && at != entries.end()) selectedEntry = static_cast<int>(at - entries.begin());
    // After a failed write the flag stays set, so the refresh below leaves the save control on for
    // users who may change the file.
    if (written) changed = false;
    commands.SuppressUiEvents = false;
    refresh();
}

void ParagraphFileWindow::Delete() {
    askToSave();
    const std::string named =
        CodeIsOneOf(engine_.session().CompanyCode, describedDeleteEditions) ? description : reference;
    engine_.messages().ShowMessage("Delete Paragraph", "Delete '" + named + "' now?", YesNoQuestion);
    if (engine_.messages().MessageResult != ButtonYes || selected < 1) return;
    // Closes the gap by moving each later slot down one: deleting slot 3 of 5 puts 4 into 3 and 5
    // into 4, and the empty slot 6 into 5. The last slot is cleared afterwards, as it would
    // otherwise stand twice when all slots are full.
    for (int slot = selected; slot < ParagraphFileCapacity; ++slot)
        records[static_cast<std::size_t>(slot)] = records[static_cast<std::size_t>(slot + 1)];
    records[ParagraphFileCapacity] = {};
    recordCount = std::max(recordCount - 1, 0);
    reference.clear();
    description.clear();
    text.clear();
    // Must be 0 before Save, which would otherwise write the emptied boxes over the record that
    // has just moved into this slot.
    selected = 0;
    Save();
    selectedEntry = -1;
}

// Hands the paragraph back through PendingAction as one line joined with ampersands. Only the
// first "P2 " loses its space, and that happens before SelectLanguagePart is given the text.
void ParagraphFileWindow::Accept() {
    askToSave();
    std::string chosen = text;
    if (const std::size_t at = chosen.find("P2 "); at != std::string::npos) chosen.replace(at, 3, "P2");
    chosen = SelectLanguagePart(engine_, chosen, "P");
    engine_.session().PendingAction = JoinLinesWithAmpersands(chosen);
    closed = true;
}

// The questionnaire's way out: the text goes to the clipboard as it stands in the box, without a
// language choice or joined lines, and PendingAction holds only the instruction to paste.
void ParagraphFileWindow::Insert() {
    askToSave();
    engine_.clipboard().Clear();
    engine_.clipboard().SetText(text);
    engine_.session().PendingAction = "Paste From Clipboard";
    closed = true;
}

void ParagraphFileWindow::Paste() {
    if (!boxesEnabled) return;
    text += engine_.clipboard().GetText();
    changed = true;
    refresh();
}

// An empty result leaves the text alone. Otherwise the text goes through EditBoxes, so it is
// marked as changed and still needs saving.
void ParagraphFileWindow::SpellCheck() {
    if (!spellEnabled) return;
    const std::string checked = SpellCheckText(engine_, text, -1);
    if (!checked.empty()) EditBoxes(reference, description, checked);
}

void ParagraphFileWindow::Cancel() {
    askToSave();
    engine_.session().MarkCancelled();
    closed = true;
}

// Unlike Cancel this first asks about the shutdown, and "no" leaves the window open with nothing
// touched. It puts its own question about changes instead of using askToSave.
void ParagraphFileWindow::closeBox() {
    if (ConfirmShutdown(engine_, 0) == "no") return;
    if (changed) {
        engine_.messages().ShowMessage("Entry Has Changes", "Update Database Now?", YesNoQuestion);
        if (engine_.messages().MessageResult == ButtonYes) Save();
    }
    engine_.session().MarkCancelled();
    closed = true;
}

void ShowParagraphFileWindow(Engine& engine) {
    ParagraphFileWindow window(engine);
    engine.ui().showModalWindow("Pdbase", window);
}

}  // namespace torvaline
