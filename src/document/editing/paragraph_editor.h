// The paragraph editor `ParaEdit` ("Paragraph Edit Area") and the document font dialog
// `DocFont` ("Document Font Selection"), headless: what each shows and what its buttons do.
// The Qt windows (ui/document/editing_windows.h) show them and forward their events.
#pragma once

#include <string>
#include <vector>

#include "platform/ui.h"

namespace torvaline {

class Engine;

class ParagraphEditor final : public ModalWindow {
public:
    struct HistoryItem {
        std::string context;  // the version's text, cleaned
        std::string when;
        int version = 0;      // its row of the edit history
        bool ticked = false;  // a version of this paragraph
    };

    // The load: PendingAction holds the row's review flag; the editor is filled from the
    // current row and, in editions a5 and a1, the edit history is listed.
    explicit ParagraphEditor(Engine& engine);

    // Fills the two text areas and the caption from the current row.
    void FillParagraphEditor();
    // What typing `c` puts into the text: "$" gives "§", "{" and "}" give nothing.
    static std::string TypedText(char c);
    // The edit area getting the focus: "New Paragraph" is selected whole.
    [[nodiscard]] bool SelectsAllOnFocus() const;
    // F12: the special characters window; its characters go in at the caret.
    void SpecialCharacters();
    void Spell();
    void SelectHistory(int index);
    void Adopt();
    void Accept();
    void ClearReview();
    void Cancel();
    void closeBox() override { Cancel(); }

    int width = 7905, height = 4110;
    std::string idCaption = "001/User Inserted ";
    std::string originalText;
    std::string editText;
    int caret = 0;
    bool clearReviewEnabled = false;
    bool acceptEnabled = true;
    bool historyVisible = false;
    std::vector<HistoryItem> history;
    int selectedHistory = -1;
    bool adoptEnabled = false;
    bool closed = false;

private:
    void fillHistory();
    Engine& engine_;
};

// Shows the editor modally over the current row; PendingAction is empty afterwards.
void ShowParagraphEditor(Engine& engine);
// Stores the edited text in the current row (the chevron check, " &&" line breaks, no
// trailing blanks, the inline fields put back before their suffixes), recomputes its status
// and lays the document out again.
void AcceptParagraphEdit(Engine& engine, const std::string& editedText);
// Blanks the current row's review flag.
void ClearReviewNote(Engine& engine);

class DocumentFontDialog final : public ModalWindow {
public:
    explicit DocumentFontDialog(Engine& engine);
    void Ok();
    void Cancel();
    void closeBox() override { Cancel(); }

    std::vector<std::string> fonts;
    int selectedFont = -1;
    std::vector<std::string> sizes = {"10", "12", "14"};
    int selectedSize = -1;
    std::string menuCaption;  // the main window's menu item after OK
    bool closed = false;

private:
    Engine& engine_;
};

// Shows the document font dialog modally; PendingAction is "Cancel" afterwards.
void ShowDocumentFontDialog(Engine& engine);

}  // namespace torvaline
