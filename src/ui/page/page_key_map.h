// One table from Qt key events to the Windows key codes, characters and shift masks that
// the questionnaire page's handlers take.
#pragma once

class QKeyEvent;

namespace torvaline {

struct PageKey {
    int keyCode = 0;    // the Windows key code (9 Tab, 13 Enter, 33 Page Up ...); 0 none
    int shift = 0;      // 1 Shift, 2 Ctrl, 4 Alt
    int character = 0;  // the character the key types (Windows-1252), 0 none
};

PageKey PageKeyOf(const QKeyEvent& event);

}  // namespace torvaline
