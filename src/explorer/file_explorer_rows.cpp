// The file explorer's rows: reading the record list, sorting and drawing the rows, and the
// selection, keys and column headings that act on them.
#include "explorer/file_explorer.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/file_explorer_parts.h"
#include "explorer/status/document_status.h"
#include "explorer/transfer_notice.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/config/product_settings.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/activity_list.h"
#include "foundation/kb/kb_file.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/system/file_helpers.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/printing/recording_canvas.h"
#include "questionnaire/page/answers/answer_dialogs.h"
#include "script/commands/store/answer_forms.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "session/users/access_levels.h"
#include "session/users/logon.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// Editions whose second client id is shown in brackets.
constexpr CodeList bracketedIdEditions = "b3 b5 a8 c4 b4 c5 b7 c9 a2 a1 a3 b6 a4";

// Editions whose names keep their case.
constexpr CodeList keptCaseEditions = "a8 d2 b1 a2 a1 a6 a3 a5";

// Editions besides the second group whose file paths are built from the row.
constexpr CodeList builtPathEditions = "e2 d1 d3 c1 c7 b9 c8 c3 b8 d4 c6 f2 f3 d8 c9 f6 f1";

// Editions that keep a row with a value but no second field.
constexpr CodeList valueRowEditions = "f5";

// Editions that keep every row.
constexpr CodeList keptRowEditions = "a9";

// Editions whose first client id is shown in brackets.
constexpr CodeList bracketedClientIdEditions = "a1";

// Editions whose cells join their values.
constexpr CodeList joinedCellEditions = "a3 a9";

// Editions whose masked column is always drawn masked.
constexpr CodeList alwaysMaskedEditions = "g1";

// Editions whose masked column is drawn plain.
constexpr CodeList plainColumnEditions = "e4 a8";

// Editions whose tracker rows are tagged, not chosen one at a time.
constexpr CodeList taggedTrackerEditions = "a3";

// Editions whose explorer menu is off once the rows are read.
constexpr CodeList noMenuEditions = "b3 b5 a8 c4 b4 c5 b7 c9 b1 a2 a1 b6 a4";

// Editions whose server browse button follows Open.
constexpr CodeList serverBrowseEditions = "b2 a7";

// Editions whose explorer ignores a double click on a row.
constexpr CodeList noDoubleClickEditions = "d2 b1 a2 a1 b6 a4";

constexpr Colour Grey = Rgb(128, 128, 128);

// The sort key of a date cell (a space, then d/m/yy or d/m/yyyy and a time): the year first.
std::string dateKey(const std::string& d) {
    if (Mid(d, 10, 1) == " ") return Mid(d, 8, 2) + Mid(d, 4, 4) + Mid(d, 2, 2) + " " + Mid(d, 11);
    return Mid(d, 8, 4) + Mid(d, 4, 4) + Mid(d, 2, 2) + " " + Mid(d, 13);
}

}  // namespace

std::string FileExplorer::Lowertext(const std::string& text) {
    std::string out = Trim(text);
    bool mark = true;
    for (char& c : out) {
        if (c == ' ' || c == '(') {
            mark = true;
        } else if (c >= 'A' && c <= 'Z') {
            if (mark)
                mark = false;
            else
                c = static_cast<char>(c + 32);
        }
    }
    return out;
}

void FileExplorer::LoadRecordList() {
    Engine& e = engine_;
    const Session& session = e.session();
    const std::string& edition = session.CompanyCode;
    const RecordArray& records = e.database().records;
    const int limit = static_cast<int>(Rows.selected.size()) - 1;
    for (auto& cells : Rows.cells) std::fill(cells.begin(), cells.end(), std::string{});
    std::fill(Rows.selected.begin(), Rows.selected.end(), 0);
    Rows.count = 0;
    ExplorerControl& info = control("infopan");
    if (records.ListRowCount == 0) {
        info.caption = " Records: 0 ";
        ScrollMax = 0;
        ScrollEnabled = false;
        return;
    }
    const bool bracketed = CodeIsOneOf(edition, bracketedIdEditions);
    const bool cased = !CodeIsOneOf(edition, keptCaseEditions) && !IsNotFirstGroupEdition(session);
    const bool builtPath = IsSecondGroupEdition(session) || CodeIsOneOf(edition, builtPathEditions);
    const int rowsToRead = std::min(e.database().action.DbRowLimit, limit);
    for (int r = 1; r <= rowsToRead; ++r) {
        const int column = FirstRecordColumn + r - 1;
        if (column > records.actionData.lastColumn()) break;
        for (int j = 1; j <= FieldRowCount; ++j) {
            const std::string& name = records.field(j, FieldNameAt);
            const std::string& value = records.field(j, column);
            const bool secondEmpty = records.field(2, column).empty();
            if (secondEmpty && !(CodeIsOneOf(edition, valueRowEditions) && !value.empty()) &&
                !CodeIsOneOf(edition, keptRowEditions))
                continue;
            if (name.empty()) break;
            if (j == 1) {
                if (Rows.count >= limit) break;
                ++Rows.count;
            }
            if (Rows.count == 0) continue;
            const int dot = InStr(name, ".");
            const std::string shortName = Mid(name, dot + 1);
            int k = 0;
            for (int c = 1; c <= 6 && k == 0; ++c) {
                const std::string& list = Columns[static_cast<std::size_t>(c)].fields;
                for (int at = InStr(list, shortName); at > 0 && !shortName.empty();
                     at = InStr(list, shortName, at + 1)) {
                    const std::string after = Mid(list, at + static_cast<int>(shortName.size()), 1);
                    if (after.empty() || after == ",") {
                        k = c;
                        break;
                    }
                }
            }
            if (k == 0) continue;
            std::string v = value;
            if (bracketed && Right(name, 1) == "2" && !Trim(v).empty()) v = " (" + Trim(v) + ")";
            if (CodeIsOneOf(edition, bracketedClientIdEditions) && name == "ClientID1") v = " (" + Trim(v) + ")";
            // The hidden path keeps its case: the file system tells names apart by it.
            if (LCase(name) != "status" && LCase(shortName) != "status" && cased && k <= 5) v = Lowertext(v);
            std::string& cell = Rows.cells[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(Rows.count - 1)];
            if (k <= 5) {
                cell += " " + Trim(v);
            } else if (!v.empty()) {
                if (builtPath) {
                    v = SourcePathText + Mid(Rows.cells[0][static_cast<std::size_t>(Rows.count - 1)], 2) + "." +
                        Mid(Rows.cells[1][static_cast<std::size_t>(Rows.count - 1)], 2);
                }
                cell = CodeIsOneOf(edition, joinedCellEditions) ? cell + v : v;
            }
        }
    }
    ScrollMax = std::max(Rows.count - VisibleRows, 0);
    ScrollEnabled = ScrollMax > 0;
    if (PageFirstRecord == 0) PageFirstRecord = 1;
    if (PageLastRecord == 0) PageLastRecord = std::min(PageSize, records.ListRowCount);
    const int last = std::min(PageLastRecord, records.ListRowCount);
    info.caption = " Records:" + signedText(PageFirstRecord) + " to" + signedText(last) + " ( of" +
                   signedText(records.ListRowCount) + ")";
}

// The rows in the order of a sorted list that ignores case: a stable sort of whole rows, so
// a cell holding the separator character stays in its own column and every cell keeps its
// text (a date that is not in the day/month/year form sorts by a meaningless key).
void FileExplorer::sortRows() {
    const int n = Rows.count;
    if (ExplorerMode == "Tracker") {
        for (int i = 0; i < 5; ++i) control("Detail" + std::to_string(i)).text.clear();
        State.TrackerAction.clear();
        State.TrackerReferredTo.clear();
        State.TrackerComments.clear();
    }
    if (SortColumn == "Column0") {
        ScrollValue = 0;
        ListSorted = 1;
        return;
    }
    if (SortColumn.size() != 7 || SortColumn.compare(0, 6, "Column") != 0 || SortColumn[6] < '1' || SortColumn[6] > '5')
        return;
    const int k = SortColumn[6] - '0';
    const bool date = isDateFormat(Columns[static_cast<std::size_t>(k)].format);
    std::vector<int> order(static_cast<std::size_t>(n));
    std::vector<std::string> keys(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        order[static_cast<std::size_t>(i)] = i;
        const std::string& cell = Rows.cells[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(i)];
        keys[static_cast<std::size_t>(i)] = LCase(date ? dateKey(cell) : cell);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
    int& fill = Rows.fillIndex[static_cast<std::size_t>(k)];
    bool second = Rows.newestFirst == -1;
    if (fill + 1 == n && (Rows.newResult == 0 || k > 2)) second = true;
    for (int c = 1; c <= 5; ++c)
        if (c != k) Rows.fillIndex[static_cast<std::size_t>(c)] = -9;
    if (k == 1 && !second) Rows.newResult = 0;
    const bool reversed = (k == 1 || k == 3) ? !second : second;
    ExplorerRows sorted = Rows;
    for (int i = 0; i < n; ++i) {
        const int to = reversed ? n - 1 - i : i;
        const int from = order[static_cast<std::size_t>(i)];
        for (std::size_t c = 0; c < 6; ++c)
            sorted.cells[c][static_cast<std::size_t>(to)] = Rows.cells[c][static_cast<std::size_t>(from)];
        sorted.selected[static_cast<std::size_t>(to)] = Rows.selected[static_cast<std::size_t>(from)];
    }
    // The next sort of this column takes the other order.
    fill = second ? -1 : n - 1;
    Rows.cells = std::move(sorted.cells);
    Rows.selected = std::move(sorted.selected);
    ScrollValue = 0;
    ListSorted = 1;
}

void FileExplorer::drawStatusCell(Canvas& canvas, const std::string& cell, double y) {
    const std::string& mask = Columns[5].format;
    const bool always = CodeIsOneOf(engine_.session().CompanyCode, alwaysMaskedEditions);
    for (int i = 1; i <= static_cast<int>(cell.size()); ++i) {
        const std::string m = Mid(mask, i, 1);
        if (m == "S" || m == " " || always) {
            const char c = cell[static_cast<std::size_t>(i - 1)];
            canvas.SetForeColor(static_cast<unsigned char>(c) >= 97 ? Grey : ColourBlack);
            canvas.SetCurrentX(130.0 * i - 85);
            canvas.SetCurrentY(y);
            canvas.Print(std::string(1, c), true);
            continue;
        }
        const std::string rest = UCase(Mid(cell, i));
        const bool plain = CodeIsOneOf(engine_.session().CompanyCode, plainColumnEditions);
        canvas.SetForeColor(ColourBlack);
        canvas.Print((plain ? "" : " - ") + rest, true);
        return;
    }
}

void FileExplorer::drawRows() {
    for (int s = 0; s < 5; ++s) {
        Canvas& canvas = surface(s);
        canvas.Cls();
        canvas.SetFontBold(false);
        canvas.SetForeColor(ColourBlack);
    }
    for (int r = 0; r < Rows.count; ++r) {
        const double y = static_cast<double>(RowHeight) * r;
        for (int s = 0; s < 5; ++s) {
            Canvas& canvas = surface(s);
            const std::string& cell = Rows.cells[static_cast<std::size_t>(s)][static_cast<std::size_t>(r)];
            if (s == 3) {
                ExplorerControl& list = control("flist3");
                const int wide = static_cast<int>(canvas.TextWidth(cell + "  "));
                if (wide > list.width) list.width = wide;
            }
            if (s == 4) {
                canvas.SetCurrentX(100);
                canvas.SetCurrentY(y);
                drawStatusCell(canvas, cell, y);
                continue;
            }
            canvas.SetCurrentX(0);
            canvas.SetCurrentY(y);
            canvas.Print(cell + " ", true);
        }
    }
}

void FileExplorer::display_files() {
    if (ListSorted != 1) sortRows();
    drawRows();
}

// ---- Selection, keys and headings -------------------------------------------------------

void FileExplorer::ShowHighlight(int row) {
    if (!rowsHaveIndex(row)) return;
    Rows.selected[static_cast<std::size_t>(row)] = 1;
    Canvas& canvas = surface(0);
    const std::string& cell = Rows.cells[0][static_cast<std::size_t>(row)];
    const double w = canvas.TextWidth(cell);
    const double y = static_cast<double>(RowHeight) * row;
    canvas.Line(10, y, 70 + w, y + RowHeight, HighlightColour, LineShape::FilledBox);
    canvas.SetForeColor(HighlightTextColour);
    canvas.SetCurrentX(0);
    canvas.SetCurrentY(y);
    canvas.Print(cell + " ", true);
    canvas.SetForeColor(ColourBlack);
    ExplorerControl& frame = control("flistlab");
    frame.top = RowHeight * row;
    frame.width = static_cast<int>(w) + 70;
    frame.height = RowHeight;
    if (ExplorerMode == "Open") frame.visible = true;
}

void FileExplorer::RemoveHighlight(int row) {
    if (!rowsHaveIndex(row)) return;
    Canvas& canvas = surface(0);
    const std::string& cell = Rows.cells[0][static_cast<std::size_t>(row)];
    const double y = static_cast<double>(RowHeight) * row;
    canvas.Line(10, y, 70 + canvas.TextWidth(cell), y + RowHeight, ColourWhite, LineShape::FilledBox);
    canvas.SetForeColor(ColourBlack);
    canvas.SetCurrentX(0);
    canvas.SetCurrentY(y);
    canvas.Print(cell + " ", true);
    Rows.selected[static_cast<std::size_t>(row)] = 0;
}

void FileExplorer::ListMouseUp(int /*surface*/, int /*button*/, double /*x*/, double y) {
    Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    if (ExplorerMode == "HOST" && State.HubButtonDown) return;
    engine_.SetMousePointer(13);
    SelectedRow = y < 0 ? -1 : static_cast<int>(y / RowHeight);
    const bool single =
        ExplorerMode == "Open" || (ExplorerMode == "Tracker" && !CodeIsOneOf(edition, taggedTrackerEditions));
    const bool tagging = ExplorerMode == "HOST" ||
                         (ExplorerMode == "Tracker" && CodeIsOneOf(edition, taggedTrackerEditions)) ||
                         ExplorerMode == "Archive" || FilingMode;
    if (single && (!FilingMode || session.PendingAction == "Doubleclick")) {
        session.PendingAction.clear();
        for (int r = 0; r < Rows.count; ++r)
            if (Rows.selected[static_cast<std::size_t>(r)] == 1) {
                RemoveHighlight(r);
                break;
            }
    }
    if (tagging && rowsHaveIndex(SelectedRow) && SelectedRow < Rows.count &&
        Rows.selected[static_cast<std::size_t>(SelectedRow)] == 1) {
        RemoveHighlight(SelectedRow);
        control("flistlab").top = RowHeight * SelectedRow;
    } else if (y >= 0 && y < static_cast<double>(RowHeight) * Rows.count) {
        ShowHighlight(SelectedRow);
        if (ExplorerMode == "Tracker") ShowTrackerRow();
    }
    updateButtons();
    engine_.SetMousePointer(1);
}

void FileExplorer::updateButtons() {
    const std::string& edition = engine_.session().CompanyCode;
    const int n = selectedCount();
    SelectedFileName.clear();
    for (int r = 0; r < Rows.count; ++r)
        if (Rows.selected[static_cast<std::size_t>(r)] == 1)
            SelectedFileName = Rows.cells[0][static_cast<std::size_t>(r)];
    State.SelectedFirstColumn = SelectedFileName;
    ExplorerControl& open = control("OpenButton");
    ExplorerControl& history = control("HistoryButton");
    if (ExplorerMode == "Open" || ExplorerMode == "Tracker") {
        if (n == 0) {
            open.enabled = history.enabled = Menu.enabled = false;
            if (FilingMode) control("DownloadButton").enabled = control("UploadButton").enabled = false;
        } else {
            if (FilingMode) {
                const bool down =
                    control("S_Server").pressed || (control("S_Local").pressed && control("D_Disk").pressed);
                (down ? control("DownloadButton") : control("UploadButton")).enabled = true;
            }
            open.enabled = n == 1;
            Menu.enabled = history.enabled = true;
        }
    }
    if (ExplorerMode == "HOST") open.enabled = n >= 1;
    if (ExplorerMode == "Archive" || FilingMode) {
        control("infopan").caption = signedText(n) + " files tagged out of" + signedText(Rows.count);
        control("CopyButton").enabled = control("MoveButton").enabled = n >= 1;
        if (control("DeleteButton").visible) control("DeleteButton").enabled = n >= 1;
    }
    if (ExplorerMode == "Open") {
        if (n == 1) {
            open.enabled = history.enabled = Menu.enabled = true;
        } else {
            open.enabled = history.enabled = false;
            if (CodeIsOneOf(edition, noMenuEditions)) Menu.enabled = false;
        }
    }
    if (CodeIsOneOf(edition, serverBrowseEditions)) control("SBrowseButton").enabled = open.enabled;
}

void FileExplorer::FrameClick() { ListMouseUp(0, 1, 300, control("flistlab").top + 15); }

void FileExplorer::FrameDoubleClick() {
    Session& session = engine_.session();
    engine_.sessions().PreviousFileName.clear();
    if (CodeIsOneOf(session.CompanyCode, noDoubleClickEditions)) return;
    if (ExplorerMode != "Open" && ExplorerMode != "Tracker") return;
    SelectedRow = (control("flistlab").top + 15) / RowHeight;
    if (SelectedRow >= Rows.count) return;
    std::fill(Rows.selected.begin(), Rows.selected.end(), 0);
    Rows.selected[static_cast<std::size_t>(SelectedRow)] = 1;
    control("flistlab").enabled = false;
    session.PendingAction.clear();
    OpenSelectedFile();
    CloseRequested = true;
}

bool FileExplorer::KeyDown(int keyCode) {
    engine_.commands().RestartIdleClock();
    if (keyCode != 38 && keyCode != 40) return false;
    ExplorerControl& frame = control("flistlab");
    const int row = frame.top / RowHeight;
    const int to = keyCode == 38 ? row - 1 : row + 1;
    if (to >= 0 && to < Rows.count) {
        if (ExplorerMode == "Tracker") {
            RemoveHighlight(row);
            frame.top = RowHeight * to;
            ShowHighlight(to);
            SelectedRow = to;
            ShowTrackerRow();
            updateButtons();
        } else {
            frame.top = RowHeight * to;
        }
    }
    const int focus = frame.top / RowHeight;
    if (focus < ScrollValue) ScrollValue = focus;
    if (focus > ScrollValue + VisibleRows - 1) ScrollValue = std::min(focus - (VisibleRows - 1), ScrollMax);
    return true;
}

void FileExplorer::HeadingMouseDown(int p, double mouseX) {
    if (p < 0 || p > 4) return;
    const int x = static_cast<int>(mouseX) / 15 * 15;
    const int width = control("Heading" + std::to_string(p)).width;
    if (x < 75 && p == 0) {
        LeftDragStart = 100;
    } else if (x > width - 75 && p == 4) {
        RightDragStart = 0;
    } else if (x > width - 75) {
        RightDragStart = x;
        LeftDragStart = 100;
    } else if (x < 75) {
        LeftDragStart = x;
        RightDragStart = 0;
    } else {
        RightDragStart = 0;
        LeftDragStart = 100;
    }
    if (!engine_.systemOptions().StatusFacility && p == 3 && RightDragStart == x) LeftDragStart = RightDragStart = 0;
}

void FileExplorer::HeadingMouseMove(int p, int button, double mouseX) {
    if (p < 0 || p > 4 || mouseX > 12000) return;
    const int x = static_cast<int>(mouseX) / 15 * 15;
    ExplorerControl& heading = control("Heading" + std::to_string(p));
    if (x < 75 && p == 0) {
        LeftDragStart = 100;
        return;
    }
    if (x > heading.width - 75 && p == 4) {
        RightDragStart = 0;
        return;
    }
    if (x == LeftDragStart || x == RightDragStart) return;
    if (!engine_.systemOptions().StatusFacility && x > heading.width - 75) return;
    SizingPointer = x > heading.width - 75 || x < 75;
    if (button != 1) return;
    // The border between headings a and a + 1 moves by d, when both stay wider than their
    // captions by 60 twips.
    const auto moveBorder = [&](int a, int d) {
        ExplorerControl& left = control("Heading" + std::to_string(a));
        ExplorerControl& right = control("Heading" + std::to_string(a + 1));
        const int leftWidth = left.width + d, rightWidth = right.width - d;
        if (leftWidth <= textWidth(left.caption) + 60 || rightWidth <= textWidth(right.caption) + 60) return false;
        left.width = leftWidth;
        right.width = rightWidth;
        right.left += d;
        ExplorerControl& surface = control("flist" + std::to_string(a + 1));
        surface.left = right.left - control("Heading0").left;
        surface.width = right.width + 1000;
        control("search" + std::to_string(a)).width = left.width;
        control("search" + std::to_string(a + 1)).left = right.left;
        control("search" + std::to_string(a + 1)).width = right.width;
        return true;
    };
    if (RightDragStart != 0) {
        if (moveBorder(p, x - RightDragStart)) RightDragStart = x;
    } else if (LeftDragStart != 100 && p > 0) {
        if (moveBorder(p - 1, x - LeftDragStart)) LeftDragStart = x;
    }
}

void FileExplorer::HeadingClick(int index) {
    if (index < 0 || index > 4) return;
    if (RightDragStart > 0 || LeftDragStart < 100) return;
    Rows.newestFirst = 0;
    SortColumn = "Column" + std::to_string(index + 1);
    ListSorted = 0;
    display_files();
}

}  // namespace torvaline
