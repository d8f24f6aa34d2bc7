// The route diagram's grid filled row by row down the question table, a new column where a
// variable returns, loop and end marks, and the page written from it.
#include "webservice/host/engine/route_diagram.h"

#include <array>
#include <string>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "questionnaire/flow/question_table.h"

namespace torvaline {

namespace {

constexpr int LastColumn = 60;
constexpr int LastRow = 600;
// Columns are used in threes, starting at 1, 4, 7 and so on. From 55 a new one may still start at
// 58 and fill cells 58 to 60; from 58 no further one fits.
constexpr int LastNewColumn = 57;
constexpr const char* CrLf = "\r\n";

// Lays the route out in a grid and then writes the grid as a page. A step takes three neighbouring
// cells of one row: the variable or a one-letter mark, the location, and the line mark. layOut
// works on one group of three columns at a time, and page reads the finished grid.
class RouteDiagram {
public:
    explicit RouteDiagram(Engine& engine) : engine_(engine) {}
    std::string build();

private:
    std::string& cell(int column, int row) {
        return grid_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    }
    // The next row with its three cells; false when the grid is full (the route then ends
    // with "D" on its last row).
    bool next(const std::string& a, const std::string& b, const std::string& c);
    void put(int row, const std::string& a, const std::string& b, const std::string& c);
    void line(int from, int to, const std::string& mark, const std::string& top);
    bool layOut();
    std::string page();

    Engine& engine_;
    std::array<std::array<std::string, LastRow + 1>, LastColumn + 3> grid_{};
    // column_ is the first of the three columns in use and row_ the last row filled in it. The two
    // highest values bound both the search for earlier questions and the page.
    int column_ = 1, row_ = 0, highestRow_ = 0, highestColumn_ = 0;
    // True once an end mark stands in the grid; build adds a closing "D" when it is still false.
    bool ended_ = false;
};

void RouteDiagram::put(int row, const std::string& a, const std::string& b, const std::string& c) {
    cell(column_, row) = a;
    cell(column_ + 1, row) = b;
    cell(column_ + 2, row) = c;
    highestRow_ = std::max(highestRow_, row);
    highestColumn_ = std::max(highestColumn_, column_ + 2);
}

bool RouteDiagram::next(const std::string& a, const std::string& b, const std::string& c) {
    // Row 600 is kept for the closing mark: ordinary steps fill rows up to 599, and the next one
    // puts "D" on 600 instead.
    if (row_ + 1 >= LastRow) {
        row_ = LastRow;
        put(row_, "D", "B", "B");
        ended_ = true;
        return false;
    }
    put(++row_, a, b, c);
    return true;
}

// The mark of a loop or repeat line: column c + 2 from the row above the current one up to
// the earlier question, and its top just above that question.
void RouteDiagram::line(int from, int to, const std::string& mark, const std::string& top) {
    // With the mark row at 10 and the earlier question at 4, rows 9 down to 4 get the line and row
    // 3 gets its top.
    for (int row = from; row >= to && row >= 0; --row) cell(column_ + 2, row) = mark;
    if (to - 1 >= 0) cell(column_ + 2, to - 1) = top;
}

// False when the grid ran out.
bool RouteDiagram::layOut() {
    Session& session = engine_.session();
    if (!next("S", "B", "B")) return false;
    for (int q = 1; q <= session.QuestionCount; ++q) {
        session.CurrentQuestion = q;
        // Padded to eight characters, a variable cannot equal a one-letter mark in the search
        // below, and page can tell the two apart by length.
        const std::string variable = Left(AccessQuestionTable(engine_, 1, {}) + Space(8), 8);
        const std::string location = std::to_string(DecodeNumber2(AccessQuestionTable(engine_, 7, {})));
        int found = 0;
        bool loop = false;
        // The search covers the current column group, not those to its left. found ends up as the
        // lowest row with this variable, while loop is set if one of its rows has the same
        // location.
        for (int row = 1; row <= highestRow_; ++row) {
            if (cell(column_, row) != variable) continue;
            found = row;
            if (cell(column_ + 1, row) == location) loop = true;
        }
        if (found > 0 && loop) {
            if (!next("L", "L", "L")) return false;
            line(row_ - 1, found, "Z", "X");
            // The route has closed on itself, so the remaining questions are not drawn.
            ended_ = true;
            return true;
        }
        if (found > 0) {
            if (!next("R", "R", "R")) return false;
            line(row_ - 1, found, "V", "T");
            // No room for another column: the layout stops with ended_ still false, and build adds
            // the "D".
            if (column_ > LastNewColumn) return true;
            column_ += 3;
            // The new column starts level with the earlier question. If that is row 5, "W" goes on
            // row 5 and the returning question on row 6.
            row_ = found;
            put(row_, "W", "B", "B");
        }
        bool room = true;
        if (variable == "END     ") {
            room = next("F", "B", "B");
            ended_ = true;
        } else if (variable == "PREEND  " || variable == "OOOOOOOO") {
            // When the first mark fills the grid, the second is not tried, because next has
            // already written the closing "D".
            room = next("P", "B", "B") && next(variable == "PREEND  " ? "F" : "A", "B", "B");
            ended_ = true;
        } else {
            room = next(variable, location, "B");
        }
        if (!room) return false;
    }
    return true;
}

std::string RouteDiagram::page() {
    const DateTime now = engine_.clock().now();
    std::string text = "<HTML><HEAD><META NAME=\"UVRA Inter-View\" Content=\"Documents Inter-View\"><TITLE></TITLE>";
    text += std::string("<SCRIPT>") + CrLf +
            "parent.Header.LastRefresh.innerText='Last updated: " + Format(now.day, "00") + "/" +
            Format(now.month, "00") + "/" + Format(now.year, "0000") + " " + Format(now.hour, "00") + ":" +
            Format(now.minute, "00") + ":" + Format(now.second, "00") + "';" + CrLf + "</SCRIPT>" + CrLf +
            "<BODY bgcolor=#008585>" + CrLf + "<STYLE>" + CrLf + "TD {font-family:Arial;font-size=9;color=black}" +
            CrLf + "</STYLE>" + CrLf;
    // Three cells are 51, 34 and 17 wide, 102 together; a highest column of 6 gives two groups and
    // a width of 204.
    text +=
        "<TABLE width= " + std::to_string((highestColumn_ + 2) / 3 * 102) + " border=0 cellspacing=0 cellpadding=0>";
    auto image = [](const std::string& id, const char* size, int part, const std::string& mark) {
        // The image name is made of the cell's part and its mark: part 1 with "S" is dbc1S.gif,
        // and an empty cell uses "b", as in dbc1b.gif.
        return "<TD id=" + id + " width=" + size + " height=17><IMG src=img/dbc" + std::to_string(part) +
               (mark.empty() ? std::string("b") : mark) + ".gif></TD>";
    };
    // One blank row follows the last one used, unless the grid is already full to row 600.
    for (int k = 1; k <= highestRow_ + 1 && k <= LastRow; ++k) {
        text += "<TR>";
        for (int c = 1; c <= highestColumn_; c += 3) {
            const std::string suffix = "_" + std::to_string(k);
            const std::string ids[3] = {"D" + std::to_string(c) + suffix, "D" + std::to_string(c + 1) + suffix,
                                        "D" + std::to_string(c + 2) + suffix};
            const std::string& first = cell(c, k);
            // More than one character means a variable, written as text over a background image; a
            // single character is a mark with an image of its own.
            if (first.size() > 1) {
                text +=
                    "<TD id=" + ids[0] + " width=51 height=17 align=center background=img/dbc1Q.gif>" + first + "</TD>";
                text += "<TD id=" + ids[1] + " width=34 height=17 align=center background=img/dbc2Q.gif>" +
                        cell(c + 1, k) + "</TD>";
                text += image(ids[2], "17", 3, cell(c + 2, k));
            } else if (first.size() == 1) {
                text += image(ids[0], "51", 1, first) + image(ids[1], "34", 2, cell(c + 1, k)) +
                        image(ids[2], "17", 3, cell(c + 2, k));
            } else {
                text += image(ids[0], "51", 1, {}) + image(ids[1], "34", 2, {}) + image(ids[2], "17", 3, {});
            }
        }
        text += "</TR>";
    }
    return text + "</TABLE>" + CrLf + "</BODY></HTML>";
}

std::string RouteDiagram::build() {
    Session& session = engine_.session();
    const int kept = session.CurrentQuestion;
    AccessQuestionTable(engine_, 0, {});
    // layOut returns false when the grid ran out, and next has then already put the "D" on the
    // last row.
    if (layOut() && !ended_) next("D", "B", "B");
    // The layout moves CurrentQuestion through the table, so it is put back before the page is
    // written.
    session.CurrentQuestion = kept;
    return page();
}

}  // namespace

std::string BuildQuestionRouteDiagram(Engine& engine) { return RouteDiagram(engine).build(); }

}  // namespace torvaline
