// The comments window's model: items read from and saved to their session values, each with
// its date, the list, add, delete, update and cancel, and the printed listing.
#include "questionnaire/page/aids/comments.h"

#include "document/imaging/print_output.h"
#include "engine/engine.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/printing/canvas.h"
#include "printing/printing.h"
#include "questionnaire/page/aids/notes.h"
#include "questionnaire/page/page_model.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/computed/date_number_names.h"

namespace torvaline {

namespace {

// Yes and No, No the default.
constexpr int YesNoSecondDefault = 4 + 256;

// Returns a reference into the page model, so what one handler sets is there for the next; the
// state outlives the window itself.
CommentsWindowState& windowOf(Engine& engine) { return engine.page().CommentsWindow; }

// Turns a zero-based index into the two digits used in store keys and list entries: 0 gives "01",
// and 9 gives "010", cut from the right to "10".
std::string itemNumber(int index) { return Right("0" + std::to_string(index + 1), 2); }

std::string noCommentText(int index) {
    return "*** No comment recorded for item " + itemNumber(index) + " ***\r\n\r\nYou can add a note here if you wish.";
}

// Guards the handlers that index the arrays with ListIndex, which is -1 until a list entry is
// clicked.
bool selected(const CommentsWindowState& window) {
    return window.ListIndex >= 0 && window.ListIndex < CommentItemCount;
}

// The item's list entry takes today's date.
void datedToday(Engine& engine, int index) {
    CommentsWindowState& window = windowOf(engine);
    std::string& entry = window.Entries[static_cast<std::size_t>(index)];
    entry = Left(entry, 3) + ShortDate(engine.clock());
}

// Filling is raised while the box takes the placeholder, because CommentsTextChanged would
// otherwise store that text as the item's comment. The earlier value is put back rather than
// false, so a caller already filling stays protected. The box is locked, leaving Add as the way to
// begin a text.
void showPlaceholder(CommentsWindowState& window, int index) {
    const bool kept = window.Filling;
    window.Filling = true;
    window.Text = noCommentText(index);
    window.Filling = kept;
    window.TextEnabled = false;
    window.AddEnabled = true;
    window.DeleteEnabled = false;
}

void unload(Engine& engine) {
    CommentsWindowState& window = windowOf(engine);
    window.Shown = false;
    engine.ui().showToolWindow("wqComments", false);
}

// Writes all ten items, changed or not, so an untouched item gets an empty change record in place
// of the one from an earlier save. The two characters ">*" before each value are what the Mid(...,
// 3) of the reading side drops.
void save(Engine& engine) {
    CommentsWindowState& window = windowOf(engine);
    AnswerStore& store = engine.store();
    for (int i = 0; i < CommentItemCount; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        // An entry is two digits, a blank and the date, so the date starts at character 4; a
        // deleted item's entry ends at the blank and gives an empty date.
        store.Write("-COMND" + itemNumber(i), ">*" + Mid(window.Entries[k], 4));
        store.Write("-COMNT" + itemNumber(i), ">*" + window.Texts[k]);
        store.Write("-COMST" + itemNumber(i), ">*" + window.Records[k]);
    }
    // Runs after the loop, so the script finds the new values of all items in the store.
    engine.scripts().RunScript("COMUPD", "NO MESSAGE");
    window.UpdateCaption = "&Close";
}

// The button's caption doubles as the flag for unsaved changes: "&Update" means some are pending.
// With any other caption this returns without asking and without closing the window.
void offerUpdate(Engine& engine) {
    CommentsWindowState& window = windowOf(engine);
    if (window.UpdateCaption != "&Update") return;
    Messages& messages = engine.messages();
    messages.ShowMessage(
        "Save Comments",
        "There are new or modified comments which required saving.\r\nDo you wish to save these changes?",
        YesNoSecondDefault);
    // Any answer but Yes drops the changes: nothing is written, and the edited arrays are replaced
    // when ShowCommentsWindow next runs.
    if (messages.MessageResult == ButtonYes) {
        save(engine);
    } else {
        window.UpdateEnabled = false;
    }
    unload(engine);
    window.CancelEnabled = false;
    window.UpdateCaption = "&Close";
}

}  // namespace

// Starts from a fresh state, so unsaved edits and change records of an earlier showing are gone
// and the records cover this showing alone.
void ShowCommentsWindow(Engine& engine) {
    CommentsWindowState& window = windowOf(engine);
    window = CommentsWindowState{};
    window.Filling = true;
    for (int i = 0; i < CommentItemCount; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        // Drops the two-character prefix that save writes. A stored ">*" with no date leaves an
        // entry of just the number and a blank.
        const std::string date = Trim(Mid(engine.store().Look("-COMND" + itemNumber(i), "ANY"), 3));
        window.Texts[k] = Mid(engine.store().Look("-COMNT" + itemNumber(i), "ANY"), 3);
        window.Entries[k] = itemNumber(i) + " " + date;
    }
    window.UpdateCaption = "&Close";
    window.Filling = false;
    window.Shown = true;
    engine.ui().showToolWindow("wqComments", true);
}

void CommentsListClick(Engine& engine, int index) {
    CommentsWindowState& window = windowOf(engine);
    if (window.Filling || index < 0 || index >= CommentItemCount) return;
    window.ListIndex = index;
    // The item is taken from the entry's own digits, not from its place in the list: "03 ..."
    // gives 3, less 1, so item 2. An entry without a usable number gives -1 and is ignored.
    const int item = static_cast<int>(Val(Left(window.Entries[static_cast<std::size_t>(index)], 2))) - 1;
    if (item < 0 || item >= CommentItemCount) return;
    const std::string& text = window.Texts[static_cast<std::size_t>(item)];
    if (text.empty()) {
        showPlaceholder(window, item);
        return;
    }
    // Filling was false on entry, as the guard above returns otherwise, so plain false is right
    // afterwards.
    window.Filling = true;
    window.Text = text;
    window.Filling = false;
    window.TextEnabled = true;
    window.AddEnabled = false;
    window.DeleteEnabled = true;
}

void CommentsAddClick(Engine& engine) {
    CommentsWindowState& window = windowOf(engine);
    if (!selected(window)) return;
    const int i = window.ListIndex;
    datedToday(engine, i);
    // Must be set before CommentsTextChanged runs below: that function writes "amended" only into
    // an empty record, so the item keeps "added". It also replaces a "deleted" record when a
    // removed item is added again.
    window.Records[static_cast<std::size_t>(i)] = "Comments (" + itemNumber(i) + ") added";
    window.TextEnabled = true;
    window.SelectWholeText = true;
    window.AddEnabled = false;
    window.DeleteEnabled = true;
    // Filling the box is a change of the text, as a user's typing is.
    CommentsTextChanged(engine, "Type your new note here");
    window.UpdateCaption = "&Update";
}

// Handles typing as well as the starter text from CommentsAddClick. The text goes into Texts at
// once, so switching items loses nothing, but the store is untouched until save. A text typed down
// to nothing counts as no comment: the next click on the item shows the placeholder.
void CommentsTextChanged(Engine& engine, const std::string& text) {
    CommentsWindowState& window = windowOf(engine);
    if (window.Filling || !selected(window)) return;
    const int i = window.ListIndex;
    window.Text = text;
    window.Texts[static_cast<std::size_t>(i)] = text;
    window.UpdateCaption = "&Update";
    window.CancelEnabled = true;
    window.Filling = true;
    datedToday(engine, i);
    std::string& record = window.Records[static_cast<std::size_t>(i)];
    // The first record stands, so typing into an item just added does not turn "added" into
    // "amended".
    if (record.empty()) record = "Comments (" + itemNumber(i) + ") amended";
    window.Filling = false;
}

// Empties the item but keeps its place, so the other items hold their numbers. The store changes
// at the next save, when the cleared date and text are written over the old ones.
void CommentsDeleteClick(Engine& engine) {
    CommentsWindowState& window = windowOf(engine);
    if (!selected(window)) return;
    const int i = window.ListIndex;
    const std::size_t k = static_cast<std::size_t>(i);
    Messages& messages = engine.messages();
    messages.ShowMessage("Delete Comment", "Ready to delete comment:" + Left(window.Entries[k], 2) + "\r\nContinue?",
                         YesNoSecondDefault);
    if (messages.MessageResult != ButtonYes) return;
    showPlaceholder(window, i);
    window.UpdateCaption = "&Update";
    // Keeps the two digits and the blank, which CommentsListClick needs to find the item.
    window.Entries[k] = Left(window.Entries[k], 3);
    window.Texts[k].clear();
    window.Records[k] = "Comments (" + itemNumber(i) + ") deleted";
}

// Saving sets the caption back to "&Close" before the window goes, so a later close finds nothing
// to offer.
void CommentsUpdateClick(Engine& engine) {
    if (windowOf(engine).UpdateCaption == "&Update") save(engine);
    unload(engine);
}

void CommentsCancelClick(Engine& engine) { offerUpdate(engine); }

void CommentsQueryUnload(Engine& engine) {
    offerUpdate(engine);
    // offerUpdate has already unloaded the window if changes were pending; this covers the case
    // where there were none.
    if (windowOf(engine).Shown) unload(engine);
}

// Prints from the window's state, not from the store, so edits not yet saved appear on paper too.
void DrawCommentsPrint(Engine& engine, Canvas& canvas, const std::function<void()>& newPage) {
    constexpr double LabelLeft = 250, ValueLeft = 750, NumberLeft = 250, DateLeft = 350, TextLeft = 700;
    SheetPage page(canvas, newPage);
    int row = 1;
    const auto labelled = [&](int atRow, const std::string& label, const std::string& value) {
        // Sets the shared row so that the loop over the items carries on below the last label.
        row = atRow;
        page.place(row, LabelLeft);
        page.printBold(label);
        if (value.empty()) return;
        canvas.SetCurrentX(ValueLeft);
        canvas.Print(value, true);
    };

    canvas.SetFontSize(24);
    canvas.SetFontBold(true);
    page.place(row, 0);
    // Size and bold are set before this line because the centring needs the width of the title as
    // it will be printed. printBold then switches bold off for what follows.
    canvas.SetCurrentX((SheetPage::ScaleWidth - canvas.TextWidth("COMMENTS")) / 2);
    page.printBold("COMMENTS");
    canvas.SetFontSize(12);

    labelled(5, "Will Number: ", Mid(engine.store().Look("WILLNO", "ANY"), 3));
    labelled(6, "Testator: ", Mid(engine.store().Look("ANSIN12", "ANY"), 3));
    labelled(7, "Date: ", ShortDate(engine.clock()));
    labelled(9, "Comments:", "");

    const CommentsWindowState& window = windowOf(engine);
    const WrapLayout layout = page.wrap(TextLeft, SheetPage::ScaleWidth - 200);
    for (int i = 0; i < CommentItemCount; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        if (window.Texts[k].empty()) continue;
        // With the step at the end of the loop this leaves one blank row between items: after the
        // label on row 9, one-line comments land on rows 10 and 12.
        ++row;
        page.place(row, NumberLeft);
        canvas.Print(Left(window.Entries[k], 3), true);
        canvas.SetCurrentX(DateLeft);
        canvas.Print(Mid(window.Entries[k], 4), true);
        canvas.SetCurrentX(TextLeft);
        PrintWrappedText(canvas, window.Texts[k], row, layout);
        ++row;
    }
}

void CommentsPrintClick(Engine& engine) {
    // Bound outside the job because continuation pages go through it, not through the canvas
    // passed to the lambda.
    PrintOutput& output = engine.printing().output();
    const bool printed = engine.printing().PrintSheetJob(
        "3", 2, [&](Canvas& printer) { DrawCommentsPrint(engine, printer, [&] { output.NewPrintPage(2); }); });
    if (printed) engine.messages().ShowMessage("Comments", "Comments Printed", 64);
}

}  // namespace torvaline
