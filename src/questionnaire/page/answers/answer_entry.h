// What the answer boxes' key, focus, mouse and clipboard handlers keep between events: the
// caret memory the menu commands act on, the selection before a masked key, the caret of
// the last mouse press, the password values kept out of the boxes, and the key-format class
// of the question being answered.
#pragma once

#include <map>
#include <string>

#include "questionnaire/page/answers/popup_list.h"
#include "questionnaire/page/answers/rich_answers.h"

namespace torvaline {

struct AnswerEntry {
    // The last used box, its caret and selection (written by every key, focus and mouse event).
    int AnswerCaretStart = 0;
    int AnswerCaretLength = 0;
    int CurrentAnswerBox = -1;
    // The selection before a masked key: put back when the key is refused.
    int MaskEditStart = 0;
    int MaskEditLength = 0;
    // The caret and box of the last mouse press on a box.
    int ClickCaretStart = 0;
    int ClickCaretLength = 0;
    int ClickedAnswerBox = -1;
    // Set by the strip redraw while typing has started: the next key-up moves the caret on.
    bool CaretAdvancePending = false;
    // A click on the strip picture made the question current: the box's own click stops once.
    bool StripClickHandled = false;
    // The short list's result: "OK" (the chosen record is the current one) or "Cancel".
    std::string ShortListResult = "Cancel";
    // The current question's key-format class (its OH="..." keyword).
    std::string KeyFormatClass;
    // The real text of password answers, by slot ('1', '2', or the last character of the
    // store name). Never logged or shown; emptied when a questionnaire starts or closes.
    std::map<char, std::string> HiddenAnswerValues;
    void ClearHiddenAnswerValues() { HiddenAnswerValues.clear(); }
    // The rich-text answer box and its pop-up list.
    RichAnswerBox Rich;
    PopupList Popup;
    // Runs of the auto-insert refresh, for tests.
    int AutoInsertRuns = 0;
};

}  // namespace torvaline
