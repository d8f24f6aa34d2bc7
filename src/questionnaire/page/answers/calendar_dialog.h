// The date window `Calendar`: a Monday-first month chart of six rows by seven columns, a
// scroll bar stepping the month, Today, Accept (the selected date in the caller's mask)
// and Cancel, the default button. The result is left in the page's DialogResult.
#pragma once

#include <array>
#include <string>

#include "platform/printing/canvas.h"
#include "platform/ui.h"

namespace torvaline {

class Engine;

class CalendarDialog final : public ModalWindow {
public:
    static constexpr double CellWidth = 477, CellHeight = 256;
    static constexpr int Rows = 6, Columns = 7;
    static constexpr int BarMiddle = 5500, BarMax = 11000;

    // Loads the window on today's month for a date answer of `mask` ("DD/MM/CCYY" …).
    CalendarDialog(Engine& engine, std::string mask);

    struct Date {
        int day = 1, month = 1, year = 2000;
    };
    Date Shown, Selected, Today;
    int SelectedColumn = -1, SelectedRow = -1;
    bool SelectedByClick = false;
    int PreviousBar = BarMiddle, Bar = BarMiddle;
    std::array<std::array<int, Columns>, Rows> Grid{};  // day numbers, 0 for none
    std::string MonthText;                              // MonthDisplay
    std::string SelectedText;                           // Label1
    bool Closed = false;

    // The fill of a chart cell as `displaymonth` draws it.
    Colour CellFill(int row, int column) const;
    // The fill of a day name's box (Monday to Friday light, weekend dark).
    static Colour DayNameFill(int column);
    static std::string DayName(int column);

    // Draws the shown month; with `today` set no cell is marked.
    void displaymonth(bool today);
    // A click on the chart at (x, y) twips.
    void ChartClick(double x, double y);
    // The scroll bar's new value.
    void BarChanged(int value);
    void TodayClick();
    void Accept();
    void Cancel();
    void closeBox() override { Cancel(); }

    // The date in a mask's order ("05/03/2009" for "DD/MM/CCYY").
    static std::string FormatDate(const Date& date, const std::string& mask);

private:
    Engine& engine_;
    std::string mask_;
    bool todayShown_ = true;
};

// Shows `Calendar` for a date answer of the mask and gives DialogResult.
std::string ShowCalendar(Engine& engine, const std::string& mask);

}  // namespace torvaline
