// Copy, Cut and Paste on the last answer box by its remembered selection: "?." never moved,
// and pasted text checked against the box's letters and digits.
#include "questionnaire/page/answers/answer_clipboard.h"

#include <algorithm>
#include <string_view>

#include "engine/engine.h"
#include "foundation/system/messages.h"
#include "platform/devices/clipboard.h"
#include "questionnaire/page/answers/answer_box_events.h"
#include "questionnaire/page/page_access.h"
#include "questionnaire/page/page_model.h"
#include "session/files/session_state.h"

namespace torvaline {

namespace {

// A box or clipboard text that holds this pair anywhere counts as holding the symbol, because
// has() is a plain substring search.
constexpr std::string_view RequiredSymbol = "?.";
constexpr int ExclamationOk = 48;

bool has(const std::string& text, std::string_view what) { return text.find(what) != std::string::npos; }
bool validBox(int index) { return index >= 0 && index < BoxCodeCount; }

// The page's active control, when it is an answer box.
AnswerBox* activeBox(Engine& engine) {
    PageModel& page = engine.page();
    return validBox(page.FocusedAnswerBox) ? &page.Qtxt(page.FocusedAnswerBox) : nullptr;
}

bool questionnaireOpen(Engine& engine) { return engine.sessions().QuestionnaireOpen; }

// The remembered selection, kept inside the box's text.
std::pair<int, int> rememberedSelection(Engine& engine, const AnswerBox& box) {
    // The entry may have been remembered for a longer text. With five characters, a start of 3 and
    // a length of 9 become {3, 2}, and a start of 8 becomes {5, 0}. Start plus length therefore
    // stays within the text, which the substr and erase calls of the callers rely on.
    const AnswerEntry& entry = engine.page().Entry;
    const int size = static_cast<int>(box.Text.size());
    const int start = std::clamp(entry.AnswerCaretStart, 0, size);
    return {start, std::clamp(entry.AnswerCaretLength, 0, size - start)};
}

// Copy and Cut: false when nothing was done.
bool copySelection(Engine& engine, int index) {
    // The symbol test comes first and looks at the whole text of the active box, whatever part is
    // selected. It is the one refusal here that shows a message.
    AnswerBox* active = activeBox(engine);
    if (active != nullptr && has(active->Text, RequiredSymbol)) {
        engine.messages().ShowMessage("Invalid Option", "Selected text forms part of Required Data symbol",
                                      ExclamationOk);
        return false;
    }
    if (active == nullptr || !questionnaireOpen(engine) || !validBox(index)) return false;
    PageModel& page = engine.page();
    page.FocusedAnswerBox = index;
    AnswerBox& box = page.Qtxt(index);
    // The clipboard is emptied after the tests have passed, so a refused Copy or Cut leaves its
    // old content in place.
    engine.clipboard().Clear();
    const auto [start, length] = rememberedSelection(engine, box);
    box.SelStart = start;
    box.SelLength = length;
    engine.clipboard().SetText(box.Text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
    return true;
}

bool hasLetters(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'z'; });
}
bool hasDigits(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void CopyAnswerText(Engine& engine) {
    if (!copySelection(engine, engine.page().FocusedAnswerBox)) return;
    UpdateEditCommands(engine, 1);
}

void CutAnswerText(Engine& engine) {
    PageModel& page = engine.page();
    const int index = page.Entry.CurrentAnswerBox;
    if (!copySelection(engine, index)) return;
    AnswerBox& box = page.Qtxt(index);
    // The copy left the text and the remembered entry as they were, so this yields the same range
    // that went to the clipboard.
    const auto [start, length] = rememberedSelection(engine, box);
    const std::string before = box.Text;
    box.Text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
    box.SelStart = start;
    box.SelLength = 0;
    // With an empty selection nothing was erased, and the change handling is not run.
    if (box.Text != before) AnswerBoxChange(engine, index);
    UpdateEditCommands(engine, 1);
}

void PasteIntoAnswer(Engine& engine) {
    PageModel& page = engine.page();
    const std::string clip = engine.clipboard().GetText();
    // Text with the symbol is dropped without a beep, unlike the refusals below.
    if (has(clip, RequiredSymbol)) return;
    const int index = page.Entry.CurrentAnswerBox;
    if (activeBox(engine) == nullptr || !questionnaireOpen(engine) || !validBox(index)) {
        SoundBeep(engine);
        return;
    }
    page.FocusedAnswerBox = index;
    if (clip.empty()) {
        SoundBeep(engine);
        return;
    }
    AnswerBox& box = page.Qtxt(index);
    const std::string& mask = box.Mask;
    // Despite its name, this is true for masks that refuse letters, and digitMask for masks that
    // refuse digits. With the mask "99/99", the text "12a" is refused because it has a letter. A
    // mask with characters of both sets refuses both kinds.
    const bool letterMask = mask.find_first_of("/9.") != std::string::npos;
    const bool digitMask = mask.find_first_of("aAC?") != std::string::npos;
    if ((hasLetters(clip) && letterMask) || (hasDigits(clip) && digitMask)) {
        SoundBeep(engine);
        return;
    }
    const std::string before = box.Text;
    // A box that shows the symbol is replaced as a whole, so no part of the symbol is left beside
    // the pasted text.
    if (has(box.Text, RequiredSymbol)) {
        box.Text = clip;
        box.SelStart = static_cast<int>(clip.size());
        box.SelLength = 0;
    } else {
        const auto [start, length] = rememberedSelection(engine, box);
        // With "ABCD", start 1 and length 2, pasting "xy" gives "AxyD" and puts the caret at 3,
        // just behind the pasted part.
        box.Text = box.Text.substr(0, static_cast<std::size_t>(start)) + clip +
                   box.Text.substr(static_cast<std::size_t>(start + length));
        box.SelStart = start + static_cast<int>(clip.size());
        box.SelLength = 0;
    }
    if (box.Text != before) AnswerBoxChange(engine, index);
    // This tests the text from before the paste, as the symbol is already gone from the box by
    // now.
    if (!has(before, RequiredSymbol)) UpdateEditCommands(engine, 1);
}

}  // namespace torvaline
