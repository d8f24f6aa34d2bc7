// The small modal dialogs of answer entry, as models the windows show: the special-character
// grid `SPCHR`, the option dialog `wqshortchoice` of a choice field, and the record short
// list `wqshort`. Each is shown through the Ui by its name; its result is left where the
// callers read it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace torvaline {

class Engine;
struct Session;

// A dialog's place on the screen (twips): centred over `owner` (or the work area), pulled
// back 300 twips inside the work area where it would pass it.
struct DialogArea {
    double left = 0, top = 0, width = 0, height = 0;
};
DialogArea CentreDialog(const DialogArea& owner, double width, double height, double workWidth, double workHeight);

// `SPCHR`: rows 6 and 7 of 32 accented letters (codes 192 to 255), and four more cells
// (column 32: "%" and "¼", column 33: "½" and "¾"). Result in PendingAction.
class SpecialCharacterDialog final : public ModalWindow {
public:
    static constexpr double CellWidth = 180, CellHeight = 240, GridLeft = 120, RowOrigin = -1000;
    static constexpr double FormWidth = 6520, HighlightWidth = 195, HighlightHeight = 255;
    static constexpr int FirstRow = 6, LastRow = 7, LastColumn = 33;

    explicit SpecialCharacterDialog(Session& session);
    // The character of a cell; "" outside the grid.
    static std::string CharacterAt(int column, int row);
    static double CellLeft(int column) { return GridLeft + column * CellWidth; }
    static double CellTop(int row) { return RowOrigin + row * CellHeight; }

    int Column = 0, Row = FirstRow;
    void KeyUp(int keyCode);
    void MouseUp(double x, double y);
    void Ok();
    void Cancel();
    void closeBox() override { Cancel(); }
    bool Closed = false;

private:
    Session& session_;
};
// Shows `SPCHR` and gives its result ("Cancel" or the character).
std::string ShowSpecialCharacterDialog(Engine& engine);

// `wqshortchoice`: two or three option buttons. Result in PendingAction.
class ShortChoiceDialog final : public ModalWindow {
public:
    ShortChoiceDialog(Session& session, std::array<std::string, 3> options);
    std::array<std::string, 3> ChoiceOptionTexts;
    int Selected = 0;  // 1 to 3; 0 none
    [[nodiscard]] bool ThirdVisible() const { return !ChoiceOptionTexts[2].empty(); }
    // The layout (twips) for option texts of the widths `textWidth` gives.
    struct Layout {
        double width = 0, height = 0, lineTop = 0, lineRight = 0, buttonTop = 0, okLeft = 0, cancelLeft = 0;
        std::array<double, 3> optionTops{240, 600, 960};
        double optionWidth = 4215;
    };
    static constexpr double ButtonWidth = 1095;
    Layout LayOut(const std::function<double(const std::string&)>& textWidth) const;
    void Ok();
    void Cancel();
    void closeBox() override { Cancel(); }
    bool Closed = false;

private:
    Session& session_;
};
// Shows `wqshortchoice` with the options and gives PendingAction ("Cancel" or the choice).
std::string ShowShortChoiceDialog(Engine& engine, const std::string& first, const std::string& second,
                                  const std::string& third);

// `wqshort`: one line per record of the record table (at most 50), fields in fixed-width
// columns; each entry ends with 70 blanks, "1" for a second client's line (else "0") and
// the character whose code is the record number. Result in ShortListResult.
class ShortListDialog final : public ModalWindow {
public:
    static constexpr int EntryLimit = 50;
    static constexpr int MarkerLength = 72;
    explicit ShortListDialog(Engine& engine);
    std::string Caption = "Short List";
    std::vector<std::string> Entries;  // sorted, as the list shows them
    std::string ShortInfo;
    double ListWidth = 0;  // twips
    double Width = 0;      // the dialog's width
    double AcceptLeft = 0, CancelLeft = 0;
    int Selected = 0;  // 0-based entry
    // The entry's text without its marker, as shown.
    static std::string ShownText(const std::string& entry);
    void Accept();
    void Cancel();
    void closeBox() override;
    bool Closed = false;

private:
    void fill();
    Engine& engine_;
};
// Shows `wqshort` after ListTable and ListRowCount are filled; gives ShortListResult.
std::string ShowShortList(Engine& engine);

}  // namespace torvaline
