// The calendar's model: the month chart filled from the weekday of the 1st, the scroll bar
// stepping months, Today, and the chosen date formatted to the caller's mask.
#include "questionnaire/page/answers/calendar_dialog.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include "engine/engine.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "questionnaire/page/page_model.h"

namespace torvaline {

namespace {

// Each month takes exactly ten characters, padded with blanks, because monthName cuts by position:
// September starts at 80. Changing the padding would shift the later months.
constexpr std::string_view MonthNames =
    "January   February  March     April     May       June      July      August    September October   "
    "November  December  ";
constexpr std::string_view DayNames = "MonTueWedThuFriSatSun";
constexpr std::array<std::string_view, 7> WeekdayNames{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                       "Friday", "Saturday", "Sunday"};

// Builds the date without checking it, so 31 April can be formed; a caller that may pass such a
// day has to ask ok().
std::chrono::year_month_day ymd(int year, int month, int day) {
    return {std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
            std::chrono::day{static_cast<unsigned>(day)}};
}

// Monday 0 … Sunday 6.
int weekdayOf(int year, int month, int day) {
    return static_cast<int>(std::chrono::weekday{std::chrono::sys_days{ymd(year, month, day)}}.iso_encoding()) - 1;
}

// Month must be 1 to 12; 0 would put the offset far past the end and make substr throw.
std::string monthName(int month) {
    return RTrim(std::string(MonthNames.substr(static_cast<std::size_t>(month - 1) * 10, 10)));
}

std::string twoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

}  // namespace

CalendarDialog::CalendarDialog(Engine& engine, std::string mask) : engine_(engine), mask_(std::move(mask)) {
    // Set before the window shows, so a dialog that ends without Accept still reads as cancelled.
    engine_.page().DialogResult = "Cancel";
    const DateTime now = engine_.clock().now();
    Today = {now.day, now.month, now.year};
    Shown = Selected = Today;
    displaymonth(true);
}

std::string CalendarDialog::DayName(int column) {
    return std::string(DayNames.substr(static_cast<std::size_t>(column) * 3, 3));
}

Colour CalendarDialog::DayNameFill(int column) { return column < 5 ? Rgb(0, 192, 192) : Rgb(0, 128, 128); }

// Blank cells are grey. Today and the clicked cell each have a colour, with a third for a cell
// that is both. The click is remembered as a row and column, so the month and year must match too,
// or the same square would light up in other months.
Colour CalendarDialog::CellFill(int row, int column) const {
    const int day = Grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (day == 0) return Rgb(128, 128, 128);
    const bool today = day == Today.day && Shown.month == Today.month && Shown.year == Today.year;
    const bool selected = SelectedByClick && !todayShown_ && row == SelectedRow && column == SelectedColumn &&
                          Shown.month == Selected.month && Shown.year == Selected.year;
    if (today) return selected ? Rgb(255, 128, 128) : Rgb(255, 0, 0);
    return selected ? Rgb(127, 255, 255) : ColourWhite;
}

// Rebuilds the heading, grid and selection text from Shown and Selected, so it must run after
// either changes. Passing true also hides the clicked-cell highlight.
void CalendarDialog::displaymonth(bool today) {
    todayShown_ = today;
    MonthText = monthName(Shown.month) + ", " + std::to_string(Shown.year);
    // The offset is the number of blank cells before the 1st. March 2025 begins on a Saturday, so
    // it is 5 and position 6 holds day 1.
    const int offset = weekdayOf(Shown.year, Shown.month, 1);
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < Columns; ++column) {
            const int p = row * Columns + column + 1;
            int& cell = Grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            cell = 0;
            // The ok() test ends the month: day 31 of April fails and its cell stays 0, which also
            // marks it as not clickable.
            if (p > offset && ymd(Shown.year, Shown.month, p - offset).ok()) cell = p - offset;
        }
    // Taken from Selected, not Shown, so scrolling to another month leaves it as it was, for
    // example "Wednesday, Mar 5 2025".
    const std::string month = monthName(Selected.month).substr(0, 3);
    SelectedText =
        std::string(WeekdayNames[static_cast<std::size_t>(weekdayOf(Selected.year, Selected.month, Selected.day))]) +
        ", " + month + " " + std::to_string(Selected.day) + " " + std::to_string(Selected.year);
}

void CalendarDialog::ChartClick(double x, double y) {
    // The sign is tested before the cast because truncation goes toward zero: -0.5 would otherwise
    // land in column 0.
    const int column = x < 0 ? -1 : static_cast<int>(x / CellWidth);
    const int row = y < 0 ? -1 : static_cast<int>(y / CellHeight);
    if (column < 0 || column >= Columns || row < 0 || row >= Rows ||
        Grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == 0) {
        engine_.ui().beep();
        return;
    }
    SelectedColumn = column;
    SelectedRow = row;
    SelectedByClick = true;
    Selected = {Grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)], Shown.month, Shown.year};
    displaymonth(false);
}

// Only the direction of the move counts: a change steps one month, however far the bar jumped.
// Selected is left alone, so Accept still returns the last chosen date.
void CalendarDialog::BarChanged(int value) {
    Bar = value;
    if (value == PreviousBar) return;
    bool newYear = false;
    if (value > PreviousBar) {
        if (++Shown.month > 12) {
            Shown.month = 1;
            ++Shown.year;
            newYear = true;
        }
    } else if (--Shown.month < 1) {
        Shown.month = 12;
        --Shown.year;
        newYear = true;
    }
    Shown.day = 1;
    // Crossing a year, as from December 2024 to January 2025, recentres the bar. PreviousBar takes
    // the same value, so a change event reporting the middle position returns early instead of
    // stepping another month.
    PreviousBar = newYear ? BarMiddle : value;
    if (newYear) Bar = BarMiddle;
    displaymonth(false);
}

void CalendarDialog::TodayClick() {
    // Both bar values move together, so the recentred bar is not taken for a scroll.
    PreviousBar = Bar = BarMiddle;
    Shown = Selected = Today;
    SelectedByClick = false;
    displaymonth(true);
}

std::string CalendarDialog::FormatDate(const Date& date, const std::string& mask) {
    const std::string d = twoDigits(date.day), m = twoDigits(date.month), y = std::to_string(date.year);
    // The mask may stand inside the list button's definition.
    const auto is = [&](std::string_view form) { return mask.find(form) != std::string::npos; };
    // The first form found in the mask wins. For 5 March 2025 this one gives "2025-03-05"; a mask
    // holding none of the five forms, an empty one included, falls through to "05/03/2025".
    if (is("CCYY-MM-DD")) return y + "-" + m + "-" + d;
    if (is("CCYY/MM/DD")) return y + "/" + m + "/" + d;
    if (is("CCYY-DD-MM")) return y + "-" + d + "-" + m;
    if (is("CCYY/DD/MM")) return y + "/" + d + "/" + m;
    if (is("DD-MM-CCYY")) return d + "-" + m + "-" + y;
    return d + "/" + m + "/" + y;
}

void CalendarDialog::Accept() {
    // With no click made, Selected is still today's date, and that is what the caller gets.
    engine_.page().DialogResult = FormatDate(Selected, mask_);
    Closed = true;
}

void CalendarDialog::Cancel() {
    engine_.page().DialogResult = "Cancel";
    Closed = true;
}

// The answer travels through the page's DialogResult, not the dialog, which is local to this call.
// Callers get a formatted date or the word "Cancel" and must tell them apart.
std::string ShowCalendar(Engine& engine, const std::string& mask) {
    CalendarDialog dialog(engine, mask);
    engine.ui().showModalWindow("Calendar", dialog);
    return engine.page().DialogResult;
}

}  // namespace torvaline
