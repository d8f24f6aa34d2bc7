// The special-character grid, the short-choice dialog and the record short list, each laid
// out, centred, shown through the Ui and read back.
#include "questionnaire/page/answers/answer_dialogs.h"

#include <algorithm>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/messages.h"
#include "foundation/system/shutdown_question.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_keys.h"
#include "questionnaire/page/page_model.h"

namespace torvaline {

namespace {

// Editions whose DA3 dialog has a status caption.
constexpr CodeList statusCaptionEditions = "f5";

constexpr double ScreenMargin = 300;
constexpr CodeList TwoClientEditions = "a2 a1 b6 a4";
constexpr int FieldsShown = 8;
constexpr int FieldWidthAt = 3, FieldNextAt = 4;

// Gives exactly `width` characters, padded or cut, so list columns line up; a width of zero or
// less gives an empty text.
std::string padTo(const std::string& text, int width) {
    if (width <= 0) return {};
    return Left(text + Space(width), width);
}

bool hiddenField(const std::string& name) {
    const std::string lower = LCase(name);
    return InStr(lower, "binaryfilepath") > 0 || InStr(lower, "filepath") > 0 || InStr(lower, "filelocation") > 0;
}

// The declared width may be a number or a type name. "12" gives 12 and "long" gives 10, while a
// text that is neither gives its own length.
int widthOf(const std::string& declared) {
    if (Val(declared) > 0) return static_cast<int>(Val(declared));
    const std::string type = UCase(Trim(declared));
    if (type == "INTEGER") return 5;
    if (type == "LONG") return 10;
    if (type == "DATE/TIME" || type == "TIMESTAMP") return 15;
    return static_cast<int>(declared.size());
}

}  // namespace

DialogArea CentreDialog(const DialogArea& owner, double width, double height, double workWidth, double workHeight) {
    // With an owner at 1000 that is 8000 wide, a dialog of 4000 starts at 3000. If the work area
    // is only 6000 wide, it would end at 7000 and is moved to 6000 - 4000 - 300 = 1700.
    DialogArea area{owner.left + (owner.width - width) / 2, owner.top + (owner.height - height) / 2, width, height};
    if (area.left + width > workWidth) area.left = workWidth - width - ScreenMargin;
    if (area.top + height > workHeight) area.top = workHeight - height - ScreenMargin;
    return area;
}

// Marked as cancelled from the start, so a window that closes without Ok gives the cancelled
// result.
SpecialCharacterDialog::SpecialCharacterDialog(Session& session) : session_(session) { session_.MarkCancelled(); }

// The first 32 columns are computed, 32 codes to a row: row 3 with column 1 is code 97, "a". The
// columns after them hold fixed characters, and a place outside the grid gives an empty text.
std::string SpecialCharacterDialog::CharacterAt(int column, int row) {
    if (row < FirstRow || row > LastRow || column < 0 || column > LastColumn) return {};
    if (column < 32) return std::string(1, static_cast<char>(row * 32 + column));
    if (column == 32) return row == FirstRow ? "%" : "\xBC";
    return row == FirstRow ? "\xBD" : "\xBE";
}

// Up and Down switch between the two rows without wrapping round. Right stops at column 31, the
// last one whose character is computed.
void SpecialCharacterDialog::KeyUp(int keyCode) {
    if (keyCode == keys::Up && Row == LastRow)
        Row = FirstRow;
    else if (keyCode == keys::Down && Row == FirstRow)
        Row = LastRow;
    else if (keyCode == keys::Left && Column > 0)
        --Column;
    else if (keyCode == keys::Right && Column <= 30)
        ++Column;
}

void SpecialCharacterDialog::MouseUp(double x, double y) {
    const double right = GridLeft + (LastColumn + 1) * CellWidth;
    const double top = CellTop(FirstRow), bottom = CellTop(LastRow + 1);
    // Clicks on or beyond the border are dropped before the division, so the cell found below lies
    // inside the grid.
    if (x <= GridLeft || x >= right || y <= top || y >= bottom) return;
    Column = static_cast<int>((x - GridLeft) / CellWidth);
    Row = static_cast<int>((y - RowOrigin) / CellHeight);
}

void SpecialCharacterDialog::Ok() {
    // Replaces the cancelled mark set by the constructor; the caller reads the choice from
    // PendingAction once the window has closed.
    session_.PendingAction = CharacterAt(Column, Row);
    Closed = true;
}

void SpecialCharacterDialog::Cancel() {
    session_.MarkCancelled();
    Closed = true;
}

std::string ShowSpecialCharacterDialog(Engine& engine) {
    SpecialCharacterDialog dialog(engine.session());
    engine.ui().showModalWindow("SPCHR", dialog);
    return engine.session().PendingAction;
}

ShortChoiceDialog::ShortChoiceDialog(Session& session, std::array<std::string, 3> options)
    : ChoiceOptionTexts(std::move(options)), session_(session) {
    session_.MarkCancelled();
}

// Works from the widest option down and from the right edge back. If the widest text is 1500, the
// inner width is raised to 2300 and the whole width is 2700; with two options the line is at 960,
// the buttons at 1080 and the height is 1800.
ShortChoiceDialog::Layout ShortChoiceDialog::LayOut(const std::function<double(const std::string&)>& textWidth) const {
    Layout layout;
    double widest = 0;
    for (const std::string& text : ChoiceOptionTexts) widest = std::max(widest, textWidth(text));
    const double inner = std::max(widest + 500, 2300.0);
    layout.width = inner + 400;
    layout.lineTop = ThirdVisible() ? 1320 : 960;
    layout.buttonTop = layout.lineTop + 120;
    layout.height = layout.buttonTop + 720;
    layout.lineRight = layout.width - 200;
    layout.cancelLeft = layout.width - 200 - ButtonWidth;
    layout.okLeft = layout.cancelLeft - 100 - ButtonWidth;
    return layout;
}

void ShortChoiceDialog::Ok() {
    // Ok with nothing selected still closes the window, but leaves the cancelled mark in
    // PendingAction.
    if (Selected >= 1 && Selected <= 3)
        session_.PendingAction = ChoiceOptionTexts[static_cast<std::size_t>(Selected - 1)];
    Closed = true;
}

void ShortChoiceDialog::Cancel() {
    session_.MarkCancelled();
    Closed = true;
}

std::string ShowShortChoiceDialog(Engine& engine, const std::string& first, const std::string& second,
                                  const std::string& third) {
    ShortChoiceDialog dialog(engine.session(), {first, second, third});
    engine.ui().showModalWindow("wqshortchoice", dialog);
    return engine.session().PendingAction;
}

ShortListDialog::ShortListDialog(Engine& engine) : engine_(engine) {
    engine_.SetMousePointer(11);
    const Session& session = engine_.session();
    if (CodeIsOneOf(session.CompanyCode, statusCaptionEditions) && AccessQuestionTable(engine_, 1, "") == "DA3     ")
        Caption = "   Status                    Group Name             Total    PGT     GT     CHT    WT     Time";
    // Must come before the sizes below, which are derived from the ListWidth that fill sets.
    fill();
    const int count = engine_.database().records.ListRowCount;
    ShortInfo = count < EntryLimit + 1 ? " Showing all" + Str(count) + " found" : " Showing 1st 50 found";
    CancelLeft = ListWidth - 1210;
    AcceptLeft = CancelLeft - 1360;
    // A list 2000 wide would need 2300 and gets the minimum of 4000.
    Width = std::clamp(ListWidth + 300, 4000.0, 9000.0);
    engine_.SetMousePointer(1);
    // The default result; Accept is what turns it into "OK".
    engine_.page().Entry.ShortListResult = "Cancel";
}

// Takes off the end of the entry, where fill puts its flag and record number. An entry shorter
// than that is returned whole.
std::string ShortListDialog::ShownText(const std::string& entry) {
    return entry.size() >= MarkerLength ? entry.substr(0, entry.size() - MarkerLength) : entry;
}

// Builds one list line per record, or two where the record holds a second client, and sorts them.
// Rows with nothing to show are left out.
void ShortListDialog::fill() {
    RecordArray& records = engine_.database().records;
    ActionData& table = records.actionData;
    const bool twoClients = CodeIsOneOf(engine_.session().CompanyCode, TwoClientEditions);
    // The last two characters carry the second-client flag and the record number as one byte. They
    // travel with the text, so Accept finds the right record after sorting.
    const auto entryOf = [](const std::string& line, bool second, int record) {
        return line + Space(70) + (second ? "1" : "0") + std::string(1, static_cast<char>(record));
    };
    const int records_ = std::min(records.ListRowCount, EntryLimit);
    for (int r = 1; r <= records_; ++r) {
        const int column = FirstRecordColumn - 1 + r;
        std::string line;
        bool split = false;
        std::size_t secondStart = 0;
        for (int f = 1; f <= FieldsShown; ++f) {
            const std::string name = table.cell(f, FieldNameAt);
            // Unused fields and file locations are not shown.
            if (name.empty() || hiddenField(name)) continue;
            const std::string next = table.cell(f, FieldNextAt);
            // "NEXT2" joins the two following fields into one column, each followed by a blank.
            // The count is a single digit, read from position 5.
            if (next.starts_with("NEXT")) {
                const int n = static_cast<int>(Val(Mid(next, 5, 1)));
                const int width = static_cast<int>(Val(table.cell(f, FieldWidthAt)));
                std::string text;
                for (int j = 1; j <= n; ++j) text += Trim(table.cell(f + j, column)) + " ";
                line += padTo(text, width) + " ";
                // Rows a NEXT count names past the table are not written.
                (void)table.set(f + 1, column, text);
                // The marks of the joined fields are cleared, so they do not start a join of their
                // own.
                for (int j = 1; j <= n; ++j)
                    if (table.cell(f + j, FieldNextAt).starts_with("NEXT")) (void)table.set(f + j, FieldNextAt, "");
                // Skips the joined fields; the loop's own step then moves on to the field after
                // them.
                f += n;
                continue;
            }
            const int width = widthOf(table.cell(f, FieldWidthAt));
            const std::string value = padTo(table.cell(f, column), width) + " ";
            // The first field whose name ends in "2" starts the second client's part: the line so
            // far is stored as the first client's entry, and a new line is begun for the second.
            if (twoClients && !split && name.ends_with("2")) {
                split = true;
                Entries.push_back(entryOf(line, false, r));
                ListWidth = 125.0 * static_cast<double>(line.size());
                // Keeps the first column and marks it with P. "Smith" padded to ten characters
                // becomes "Smith   P ", still ten long, so the second client's fields start where
                // the first client's did.
                const int blank = InStr(line, " ");
                int p = blank;
                while (p > 0 && p < static_cast<int>(line.size()) && line[static_cast<std::size_t>(p)] == ' ') ++p;
                const int firstAfter = p + 1;  // 1-based position of the first non-blank after it
                line = Left(line, std::max(0, firstAfter - 3)) + "P ";
                secondStart = line.size();
                line += value;
                continue;
            }
            line += value;
        }
        // The kept first column makes the line non-blank, so the part after secondStart is tested
        // by itself to drop an absent second client.
        const bool nothingSecond = split && Trim(line.substr(secondStart)).empty();
        if (Trim(line).empty() || nothingSecond) continue;
        Entries.push_back(entryOf(line, split, r));
        ListWidth = 125.0 * static_cast<double>(std::min<std::size_t>(line.size(), 150));
    }
    ListWidth = std::min(ListWidth, engine_.page().PageWidth - 1000);
    // Sorts by the whole text, so a position in Entries says nothing about the record number.
    std::sort(Entries.begin(), Entries.end());
}

void ShortListDialog::Accept() {
    // Without a valid selection the dialog stays open.
    if (Selected < 0 || Selected >= static_cast<int>(Entries.size())) return;
    const std::string& entry = Entries[static_cast<std::size_t>(Selected)];
    // Read as unsigned, matching the byte that fill wrote, so numbers above 127 stay positive.
    const int record = static_cast<unsigned char>(entry.back());
    RecordArray& records = engine_.database().records;
    // Copies all field rows of the chosen record into the current record's column, using the same
    // column formula as fill.
    for (int f = 1; f <= FieldRowCount; ++f)
        (void)records.actionData.set(f, records.CurrentRecord,
                                     records.actionData.cell(f, FirstRecordColumn - 1 + record));
    if (CodeIsOneOf(engine_.session().CompanyCode, TwoClientEditions) && entry.size() >= 2 &&
        entry[entry.size() - 2] == '1')
        engine_.messages().ShowMessage("Note", "The selected client is the second testator.", 0);
    engine_.page().Entry.ShortListResult = "OK";
    Closed = true;
}

void ShortListDialog::Cancel() {
    engine_.page().Entry.ShortListResult = "Cancel";
    Closed = true;
}

void ShortListDialog::closeBox() {
    // The answer "no" keeps the list open; anything else closes it as cancelled.
    if (ConfirmShutdown(engine_, 0) == "no") return;
    Cancel();
}

// On "OK" the chosen record is already in the current record's column, so the caller gets just the
// result word.
std::string ShowShortList(Engine& engine) {
    ShortListDialog dialog(engine);
    engine.ui().showModalWindow("wqshort", dialog);
    return engine.page().Entry.ShortListResult;
}

}  // namespace torvaline
