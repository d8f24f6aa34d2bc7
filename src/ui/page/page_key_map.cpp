// PageKeyOf: a Qt key event looked up in the key table, letters and digits by their upper-case
// code and Ctrl with a letter as its control character.
#include "ui/page/page_key_map.h"

#include <QKeyEvent>
#include <array>

#include "foundation/text/codepage.h"
#include "questionnaire/page/page_keys.h"

namespace torvaline {

namespace {

struct KeyRow {
    int qtKey;
    int keyCode;
    int character;
};

constexpr std::array<KeyRow, 20> keyRows = {{
    {Qt::Key_Backspace, keys::Backspace, 8},
    {Qt::Key_Tab, keys::Tab, 9},
    {Qt::Key_Backtab, keys::Tab, 9},
    {Qt::Key_Return, keys::Enter, 13},
    {Qt::Key_Enter, keys::Enter, 13},
    {Qt::Key_Shift, keys::Shift, 0},
    {Qt::Key_Control, keys::Ctrl, 0},
    {Qt::Key_Alt, keys::Alt, 0},
    {Qt::Key_Escape, keys::Escape, 27},
    {Qt::Key_Space, keys::Space, 32},
    {Qt::Key_PageUp, keys::PageUp, 0},
    {Qt::Key_PageDown, keys::PageDown, 0},
    {Qt::Key_End, keys::End, 0},
    {Qt::Key_Home, keys::Home, 0},
    {Qt::Key_Left, keys::Left, 0},
    {Qt::Key_Up, keys::Up, 0},
    {Qt::Key_Right, keys::Right, 0},
    {Qt::Key_Down, keys::Down, 0},
    {Qt::Key_Delete, keys::Delete, 0},
    {Qt::Key_F12, keys::F12, 0},
}};

}  // namespace

PageKey PageKeyOf(const QKeyEvent& event) {
    PageKey key;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & Qt::ShiftModifier) key.shift |= keys::ShiftMask;
    if (modifiers & Qt::ControlModifier) key.shift |= keys::CtrlMask;
    if (modifiers & Qt::AltModifier) key.shift |= keys::AltMask;
    const int qtKey = event.key();
    if (qtKey == Qt::Key_Backtab) key.shift |= keys::ShiftMask;
    for (const KeyRow& row : keyRows)
        if (row.qtKey == qtKey) {
            key.keyCode = row.keyCode;
            key.character = row.character;
            return key;
        }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        key.keyCode = keys::F1 + (qtKey - Qt::Key_F1);
        return key;
    }
    // Letters and digits have the key code of their upper-case character; Ctrl with a
    // letter types the control character of that letter.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) key.keyCode = qtKey;
    if ((key.shift & keys::CtrlMask) != 0 && qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        key.character = qtKey - Qt::Key_A + 1;
        return key;
    }
    const std::string typed = Utf8ToCp1252(event.text().toStdString());
    if (typed.size() == 1) key.character = static_cast<unsigned char>(typed[0]);
    return key;
}

}  // namespace torvaline
