// The enduring power of attorney's backsheet: the donor, "TO" and the attorneys joined by
// "AND" and "OR", the double rules and titles, centred in the right half of a 2335 by 3380
// page.
#include "document/imaging/drawing_surfaces.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "foundation/config/system_options.h"
#include "foundation/text/text.h"
#include "printing/pages/page_helpers.h"
#include "printing/pages/page_state.h"
#include "printing/pages/printed_pages.h"
#include "printing/printing.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// The rows of the backsheet are 52 page units apart: 255 twips of the full page.
constexpr int backsheetPitch = 255;

// Prints one backsheet from top to bottom. The row and the column mode live in the shared page
// state, and each print moves the row on, so the order of the calls is the order on the page. The
// layout's line pitch must already be the backsheet's.
class Backsheet {
public:
    explicit Backsheet(Engine& engine) : engine_(engine), state_(PagesState(engine)) {}
    void run();

private:
    Canvas& d() { return PrintDevice(engine_); }
    // Prints at the row; the row moves on by the lines used plus `after`.
    void print(const std::string& text, int after = 1) {
        // The printer advances the line it is given, so it gets a copy, and the row moves by the
        // rule here: a text in three pieces returns 2 and, with `after` 1, moves the row by 3.
        int line = state_.CentredTextRow;
        const int more = PrintCentredWrappedText(engine_, line, text, state_.CentredTextMode);
        state_.CentredTextRow += more + after;
    }
    // Leaves bold on, whatever it was before, for the names that follow.
    void plain(const std::string& text) {
        d().SetFontBold(false);
        print(text);
        d().SetFontBold(true);
    }
    void institution() {
        print(state_.wording.BacksheetInstitution[0], 0);
        print(state_.wording.BacksheetInstitution[1]);
    }
    void rules(double y) {
        d().SetDrawWidth(3);
        engine_.printing().output().PrintLineOut(2, 1290, y, 2190, y, ColourBlack, "");
        d().SetDrawWidth(3);
        engine_.printing().output().PrintLineOut(2, 1290, y + 6, 2190, y + 6, ColourBlack, "");
        d().SetDrawWidth(1);
    }
    std::string name(const char* store) { return Trim(Mid(engine_.store().Look(store, "ANY"), 3)); }

    Engine& engine_;
    PrintedPagesState& state_;
};

void Backsheet::run() {
    Canvas& c = d();
    AnswerStore& store = engine_.store();
    SetEditorFont(engine_);
    c.SetFontUnderline(true);
    // PrintCentredWrappedText scales its geometry by these two sizes: the column centre 8550
    // becomes 8550 * 2335 / 11400 = 1751, and a pitch of 255 becomes about 52.
    c.SetScaleWidth(2335);
    c.SetScaleHeight(3380);
    // Mode 1 centres the text in the right half of the page.
    state_.CentredTextMode = 1;
    c.SetFontSize(12);
    c.SetFontItalic(false);
    c.SetFontUnderline(false);
    c.SetFontBold(true);
    state_.CentredTextRow = 15;
    std::string donor = store.Look("ANSIN12 ", "ANY");
    // An answer starting with '>' loses that character and the one after it.
    if (!donor.empty() && donor[0] == '>') donor = RTrim(Mid(donor, 3));
    print(CollapseSpaces(donor));
    c.SetFontSize(12);
    std::string first = name("ANSPA6  ");
    if (first.empty()) first = name("ANSPA9  ");
    const std::string second = name("ANSPA12 "), third = name("ANSPA8D "), fourth = name("ANSPA8M ");
    plain("TO");
    const std::string before = store.Look("ANSPA5B", "ANY");
    // With either answer the institution stands directly after "TO", and "AND" then joins the
    // first attorney to it.
    const bool named = before == "A" || before == "B";
    if (named) institution();
    if (!first.empty()) {
        if (named) plain("AND");
        print(first);
    }
    if (!second.empty()) {
        plain("AND");
        print(second);
    }
    if (!third.empty()) {
        plain("OR");
        print(third);
    }
    if (!fourth.empty()) {
        plain("AND");
        print(fourth);
    }
    if (store.Look("ANSPA5A", "ANY") == "A") institution();
    if (store.Look("ANSPA8C", "ANY") == "C") {
        plain("OR");
        institution();
    }
    if (store.Look("ANSPA8R", "ANY") == "A") {
        plain("OR");
        institution();
    }
    // The last plain() call has left bold on, so it is switched off here for the rules and titles.
    c.SetFontBold(false);
    rules(2790);
    // The titles take fixed rows, however far the names ran. Row 58 lies at about 58 * 52.08 =
    // 3021 units, between the double rules at 2790 and 3150.
    state_.CentredTextRow = 58;
    c.SetFontSize(12);
    print("ENDURING");
    state_.CentredTextRow = 59;
    print("POWER OF ATTORNEY", -1);
    rules(3150);
    c.SetFontSize(11);
    state_.CentredTextRow = 64;
    // The line is passed at exactly 80 characters, padded with blanks or cut.
    print(Left(state_.wording.BacksheetOfficeLine + Space(80), 80));
}

}  // namespace

// The wording has to be read first, because the page takes the institution and office lines from
// it. The pitch belongs to the whole layout, so the caller's value is kept and put back after
// printing.
void print_backsheet(Engine& engine) {
    DocumentLayout& layout = engine.layout();
    const int pitch = layout.LinePitch;
    ReadEditionWording(engine);
    layout.LinePitch = backsheetPitch;
    // Each attempt builds a new Backsheet, and run() sets the row and mode itself, so a repeat
    // starts again at the top.
    RetryPrintStep(engine, "print_backsheet", [&] { Backsheet(engine).run(); });
    layout.LinePitch = pitch;
}

}  // namespace torvaline
