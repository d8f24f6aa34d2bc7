// The comments window `wqComments` of edition a4: ten numbered comment items of the
// interview, each with the date of its last change, its text and the change record of the
// last save, kept in the answer store as session values "-COMND", "-COMNT" and "-COMST"
// with the item's two digits. The window adds, amends, deletes and prints them; a save
// runs the knowledge base's "COMUPD".
#pragma once

#include <array>
#include <functional>
#include <string>

namespace torvaline {

class Canvas;
class Engine;

constexpr int CommentItemCount = 10;

// What the window shows and holds until it saves.
struct CommentsWindowState {
    std::array<std::string, CommentItemCount> Entries;  // "nn" + blank + date
    std::array<std::string, CommentItemCount> Texts;
    std::array<std::string, CommentItemCount> Records;  // change records made in this window
    int ListIndex = -1;
    std::string Text;  // CommentArea
    bool TextEnabled = false;
    bool SelectWholeText = false;  // the box takes the focus with its text selected
    bool AddEnabled = false;
    bool DeleteEnabled = false;
    bool CancelEnabled = false;
    bool UpdateEnabled = true;
    std::string UpdateCaption = "&Close";
    bool Filling = false;
    bool Shown = false;
};

// Loads the items from the store and shows the window (modeless, topmost).
void ShowCommentsWindow(Engine& engine);
// The window's events.
void CommentsListClick(Engine& engine, int index);
void CommentsAddClick(Engine& engine);
void CommentsTextChanged(Engine& engine, const std::string& text);
void CommentsDeleteClick(Engine& engine);
// "&Close" unloads; "&Update" saves the items, runs COMUPD and unloads.
void CommentsUpdateClick(Engine& engine);
// Cancel and every close of the window: pending changes are offered for saving first.
void CommentsCancelClick(Engine& engine);
void CommentsQueryUnload(Engine& engine);
void CommentsPrintClick(Engine& engine);

// Prints the comments on `canvas`; `newPage` starts a continuation page.
void DrawCommentsPrint(Engine& engine, Canvas& canvas, const std::function<void()>& newPage);

}  // namespace torvaline
