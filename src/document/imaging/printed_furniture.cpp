// What the printed page carries besides its lines: the drawn forms of the form pages and
// the edition's page designs behind the text, the letterhead slots of page 1, and after the
// rows the edited-by note, the institution's letterhead footer, the letter name and the
// running references and numbers of the editions that have them.
#include <cmath>

#include "document/assembly/document_assembly.h"
#include "document/assembly/document_table.h"
#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/font_helpers.h"
#include "document/imaging/page_editions.h"
#include "document/imaging/print_output.h"
#include "document/imaging/printed_page.h"
#include "document/layout/commentary.h"
#include "document/layout/document_layout.h"
#include "document/layout/pages/page_furniture.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/text/text.h"
#include "printing/forms/form_calls.h"
#include "questionnaire/presentation/answers/answer_formatting.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// Editions whose edited documents say who edited them.
constexpr CodeList editedByNoteEditions = "f7";
// Editions whose wills carry a dashed page number from the second page on, on the plain
// profile.
constexpr CodeList runningPageNumberEditions = "a3 e2";
// Editions whose "lc" application prints its reference at the head.
constexpr CodeList applicationReferenceEditions = "e8";
constexpr CodeList applicationReferenceProducts = "lc";

// The page designs drawn under the text, by edition; each with the products, profiles and
// pages it is drawn for where it is used.
constexpr CodeList tramLineBorderEditions = "c3 d1 c1 c7 b9 b8 c6";
constexpr CodeList fpFirstPageDesignEditions = "a4";
constexpr CodeList fpFirstPageDesignProducts = "fp";
constexpr CodeList companyDesignEditions = "c5 b7";  // "co"
constexpr CodeList trustDesignEditions = "b3";       // "te", and Georgia on some profiles
constexpr CodeList trustDesignProducts = "te";
constexpr CodeList copyMarkDesignEditions = "a9";
constexpr CodeList letterDesignEditions = "b9 c8";
constexpr CodeList plainPaperWillDesignEditions = "a1";
constexpr CodeList borderlessWillDesignEditions = "b1 d2";
constexpr CodeList wp1WillDesignEditions = "b2 a7";
constexpr CodeList attorneyFirstPageDesignEditions = "a6";

// Editions whose letterhead footer is drawn when the signing rules fix the foot.
constexpr CodeList letterheadFooterEditions = "a1";
// Editions that name the letter form at the foot of letters.
constexpr CodeList letterNameFootEditions = "a9";
// The company product, with its own first-page and letter designs.
constexpr CodeList companyProducts = "co";
constexpr CodeList letterDesignSjProducts = "sj";
// Products whose client reference foot carries the loaded file's name on every page.
constexpr CodeList referenceNameFootProducts = "cm";
// Products whose pages carry the estate planning header.
constexpr CodeList estateHeaderProducts = "ep";

// An answer without its status prefix.
std::string answerOf(Engine& engine, const std::string& name, const std::string& option = "ANY") {
    return Mid(engine.store().Look(name, option), 3);
}

bool holds(const std::string& text, std::string_view what) { return text.find(what) != std::string::npos; }

// The profile is compared at its padded width of eight characters, so "WP1" without the blanks
// does not count here, while an empty profile does.
bool plainPaper(const std::string& profile) { return profile == "WP1     " || profile.empty(); }

}  // namespace

bool IsDocumentEdited(Engine& engine) {
    // The edited state is a computed answer, given without a status.
    const std::string edited = engine.store().Look("EDITED", "ANY");
    // Both forms are accepted: a bare "1", and a "1" behind a two-character status.
    return edited == "1" || Mid(edited, 3) == "1";
}

// An empty text means no note, and paintEditedByNote prints nothing on it. The edition is tested
// first, so the other editions never look up the edited state.
std::string EditedByNote(Engine& engine) {
    if (!CodeIsOneOf(engine.session().CompanyCode, editedByNoteEditions) || !IsDocumentEdited(engine)) return {};
    return "This document has been edited by " + Trim(answerOf(engine, "ANSY1")) + ".";
}

// Page 1 never has the number. The cheap tests on edition, product and page come first, and the
// document table is opened only when they pass.
bool HasRunningPageNumber(Engine& engine, int page) {
    const Session& session = engine.session();
    if (!CodeIsOneOf(session.CompanyCode, runningPageNumberEditions) ||
        !CodeIsOneOf(session.ProductCode, WillQuestionnaireProducts) || page <= 1)
        return false;
    DocumentTables& tables = engine.document().tables();
    // Row 1 is read only once the table holds more than one entry. Eight characters are taken
    // before trimming, so a padded "WP1" matches and "WP100" does not.
    return tables.Document.size() > 1 && Trim(Left(tables.Row(1)[1], 8)) == "WP1";
}

// LargePrintMode is shared layout state: it is 1 only while the answers are read and gets its
// former value back before the return. An early return added in between would leave the mode
// changed for the rest of the page.
std::string EstatePlanningHeader(Engine& engine) {
    DocumentLayout& layout = engine.layout();
    const int kept = layout.LargePrintMode;
    layout.LargePrintMode = 1;
    const std::string choice = answerOf(engine, "RIS4");
    // "B" and "C" pick their own name answer; any other choice, an empty one included, falls to
    // the first person.
    const std::string person = choice == "B" ? "-PERSON2" : choice == "C" ? "-WHO" : "-PERSON1";
    const std::string header = "Statement of Estate Planning Advice for " + answerOf(engine, person);
    layout.LargePrintMode = kept;
    return header;
}

// The x offset is the item's own span and the y offset the span of the item after it. An item from
// 100 to 400 followed by one from 50 to 250 gives x = 300 and y = 200; with NOSIZE its own span
// serves for both, so y = 300. The last item of the array has no follower and keeps y = 0. An
// index past the array throws from at().
void FormItemOffsets(const std::array<FormPageItem, 50>& items, std::size_t index, int& x, int& y) {
    const FormPageItem& item = items.at(index);
    x = item.end - item.start;
    y = 0;
    if (Left(item.options, 6) == "NOSIZE")
        y = item.end - item.start;
    else if (index + 1 < items.size())
        y = items[index + 1].end - items[index + 1].start;
    // A span beyond 30000 either way is taken as no offset at all, and y is dropped with it; 30000
    // itself still counts.
    if (x < -30000 || x > 30000) x = y = 0;
}

// The design painter may leave its own scale and a bold or italic font on the printer: the
// page's scale and a plain font are put back before the lines are printed over it.
void PrintedPage::drawDesign(int design) {
    guarded([&] {
        LoadPageImage(engine_, design, 0);
        engine_.layout().RestorePrinterPage();
    });
}

// Paints in a fixed order: the acting design, then the page's forms, then the application
// reference, so that later items lie over earlier ones.
void PrintedPage::paintFurnitureFirst() {
    const Session& session = engine_.session();
    DocumentView& view = engine_.documentView();
    DocumentLayout& layout = engine_.layout();
    Canvas& device = engine_.surfaces().OutputDevice();
    // Three characters after the status are compared, so a longer answer that begins with "ACT"
    // counts too.
    if (CodeIsOneOf(session.CompanyCode, ActingAttorneyDesignEditions) &&
        CodeIsOneOf(session.ProductCode, AttorneyProducts) &&
        Mid(engine_.store().Look("ANSYST", "ANY"), 3, 3) == "ACT") {
        view.ColumnParity = 0;
        // The form loop below leaves the last item's offsets in the view, so they are zeroed
        // before a design is painted that must not be shifted by them.
        view.FormOffsetX = view.FormOffsetY = 0;
        drawDesign(910);
    }
    // The first slot decides for the whole page: when its file is empty, no form is drawn even if
    // later slots are filled.
    const auto items = view.FormPageItems.find(page_);
    if (items != view.FormPageItems.end() && !items->second[0].file.empty()) {
        // At least 1, since a layout without a line count would otherwise divide by zero.
        const int lines = layout.LinesPerPage() > 0 ? layout.LinesPerPage() : 1;
        guarded([&] {
            FormatPageNumber(engine_, page_, CInt(layout.LastPageLine() / static_cast<double>(lines)).value_or(0));
        });
        // An empty slot is skipped and does not end the loop, so forms behind a gap are still
        // drawn. An abort is noticed before each item, not in the middle of one.
        for (std::size_t i = 0; i < items->second.size() && !PrintAborted; ++i) {
            const FormPageItem& item = items->second[i];
            if (item.file.empty()) continue;
            // The offsets and the instance travel through the view, because DrawFormFile is handed
            // only the file and the section key; they have to be set before that call.
            FormItemOffsets(items->second, i, view.FormOffsetX, view.FormOffsetY);
            view.FormInstance = item.instance;
            guarded([&] { DrawFormFile(engine_, item.file, item.sectionKey); });
        }
    }
    // The dot is a precondition of the text below: without one, InStr gives 0 and Left would be
    // asked for -1 characters. "AB12.DAT" prints as "Application Reference: AB12".
    if (CodeIsOneOf(session.CompanyCode, applicationReferenceEditions) &&
        CodeIsOneOf(session.ProductCode, applicationReferenceProducts) && holds(session.CurrentFileName, "."))
        guarded([&] {
            const double kept = device.FontSize();
            const std::string reference =
                "Application Reference: " + Left(session.CurrentFileName, InStr(session.CurrentFileName, ".") - 1);
            // Set before the width is measured, as the centring depends on the text's width at
            // this size.
            device.SetFontSize(7);
            device.SetCurrentX((device.ScaleWidth() - device.TextWidth(reference)) / 2);
            device.SetCurrentY(device.ScaleHeight() - 100);
            output_.PrintTextOut(0, reference, true);
            device.SetFontSize(kept);
        });
}

void PrintedPage::paintLetterheadSlots() {
    // Page 1's slots 6 and 7 name a letterhead design; the token itself never prints. The
    // page is painted from its own copy of the lines, so the layout keeps the token.
    for (const std::size_t slot : {std::size_t{5}, std::size_t{6}}) {
        // The slots count from 0, so 5 and 6 are the page's sixth and seventh lines; a shorter
        // page ends the loop.
        if (slot >= lines_.size()) break;
        const int at = InStr(lines_[slot], "LETTERHEAD");
        if (at == 0) continue;
        // "LETTERHEAD" has 10 characters and the design number is the three behind it:
        // "LETTERHEAD912" draws design 912.
        drawDesign(static_cast<int>(Val(Mid(lines_[slot], at + 10, 3))));
        lines_[slot].clear();
    }
}

// The blocks below are separate tests in a row, not alternatives, so a page that meets several
// gets several designs, painted in this order. A design number has no meaning without its edition,
// since numbers such as 990 and 999 recur in several blocks.
void PrintedPage::paintPageDesigns() {
    const Session& session = engine_.session();
    const std::string& code = session.CompanyCode;
    const std::string& product = session.ProductCode;
    SystemOptions& options = engine_.systemOptions();
    DocumentLayout& layout = engine_.layout();
    const std::string& profile = layout.PrinterProfile;
    // Tests on `profile` need the name padded to eight characters, as in "WP100   ", and tests on
    // `trimmed` need it without blanks. A name written in the wrong form never matches.
    const std::string trimmed = Trim(profile);
    const int border = options.DocumentBorderStyle;
    const bool first = page_ == 1;
    const bool will = IsWillProduct(session);
    // Writes the shared font option and not the device, so the choice outlasts the design it comes
    // with.
    const auto georgia = [&] { options.DocumentFontName = ResolvePrinterFont(engine_, "Georgia"); };

    if (CodeIsOneOf(code, AttorneyProfileDesignEditions) && CodeIsOneOf(product, AttorneyProducts) &&
        (Left(profile, 8) == "WP201   " || Left(profile, 8) == "WP201B  ")) {
        // Page 1 takes 901 for WP201 and 902 for WP201B. Later pages draw nothing, but the branch
        // is still taken, so the tram-line test after it is not tried for them.
        if (first) drawDesign(Left(profile, 8) == "WP201   " ? 901 : 902);
    } else if (product == GetDefaultProductCode(session) &&
               (CodeIsOneOf(code, tramLineBorderEditions) || IsSecondGroupEdition(session)) && border == 1 &&
               plainPaper(profile)) {
        drawDesign(first ? 999 : 996);  // tram-line borders
    }
    if (CodeIsOneOf(code, fpFirstPageDesignEditions) && CodeIsOneOf(product, fpFirstPageDesignProducts) &&
        border == 0 && (profile == "WP100   " || profile == "WP200   ")) {
        if (first) {
            drawDesign(999);
        } else {
            // Later pages get no design; the font options are set instead, which affects whatever
            // reads them from then on.
            options.DocumentFontName = "Times New Roman";
            options.FontSize = 12;
        }
    }
    // The profile is tested by exclusion, so any name other than these two, even an empty one,
    // draws the design on page 1.
    if (CodeIsOneOf(code, companyDesignEditions) && CodeIsOneOf(product, companyProducts) && first &&
        profile != "WP100   " && profile != "WP200   ")
        drawDesign(990);
    if (CodeIsOneOf(code, AdvanceDirectiveDesignEditions) && CodeIsOneOf(product, AdvanceDirectiveDesignProducts) &&
        first) {
        const bool tmpst = answerOf(engine_, "TMPST1W", "") == "Y" || answerOf(engine_, "TMPST2W", "") == "Y";
        // On WP9000 an edition without its own design draws 990 at once, while one that has its
        // own needs a "Y" in either answer. Without that "Y" it draws nothing, because the second
        // test asks for WP100.
        if (profile == "WP9000  " && (!CodeIsOneOf(code, OwnDirectiveDesignEditions) || tmpst))
            drawDesign(990);
        else if (CodeIsOneOf(code, OwnDirectiveDesignEditions) && profile == "WP100   ")
            drawDesign(900);
    }
    // A will product joins the lasting products here only while the layout holds its foot
    // reservation fixed.
    if (CodeIsOneOf(code, LastingDesignEditions) &&
        (CodeIsOneOf(product, LastingDesignProducts) ||
         (CodeIsOneOf(product, WillQuestionnaireProducts) && layout.FootReserveFixed == 1)))
        drawDesign(!first ? 991 : DriverPdfCopy ? 992 : 990);
    // Here the profile decides both the pages and the font. WP1 has a design on every page and
    // leaves the font alone; WP2000 sets design and Georgia on page 1 only; WP5000 sets both on
    // every page; WP6000 draws on page 1 but sets Georgia on every page.
    if (CodeIsOneOf(code, trustDesignEditions) && CodeIsOneOf(product, trustDesignProducts)) {
        if (trimmed == "WP1") {
            drawDesign(first ? 990 : 991);
        } else if (trimmed == "WP2000") {
            if (first) {
                drawDesign(995);
                georgia();
            }
        } else if (trimmed == "WP5000") {
            drawDesign(992);
            georgia();
        } else if (trimmed == "WP6000") {
            if (first) drawDesign(995);
            georgia();
        }
    }
    if (CodeIsOneOf(code, copyMarkDesignEditions)) {
        if (trimmed == "WP1") {
            // The two marks are independent: a copy that is both duplicate and draft gets 902 and
            // then 903 on the same page.
            if (DuplicateCopy) drawDesign(902);
            if (DraftCopy) drawDesign(903);
        } else if (!CodeIsOneOf(product, AttorneyProducts) && DuplicateCopy && trimmed == "WP15000") {
            drawDesign(904);
        }
    }
    if (CodeIsOneOf(code, letterDesignEditions) && first) {
        // Any one of three routes makes it a letter: a will product on one of three profiles, the
        // second product list on WP5000, or the company product on WP1000 or WP2000 with the
        // answer "A". The answer is looked up last, only when the rest of its route holds.
        const bool letter = (CodeIsOneOf(product, WillQuestionnaireProducts) &&
                             (profile == "WP20000 " || profile == "WP21000 " || profile == "WP22000 ")) ||
                            (CodeIsOneOf(product, letterDesignSjProducts) && trimmed == "WP5000") ||
                            (CodeIsOneOf(product, companyProducts) && (trimmed == "WP1000" || trimmed == "WP2000") &&
                             answerOf(engine_, "CO500", "") == "A");
        if (letter) drawDesign(990);
    }
    // This test and the two after it name different editions, so at most one of them draws 999.
    // They differ in the profile: plain paper here, any profile in the next, and the padded "WP1"
    // alone in the third, where an empty profile does not pass.
    if (CodeIsOneOf(code, plainPaperWillDesignEditions) && border == 0 && will && plainPaper(profile) &&
        !engine_.scripts().ScriptAbort)
        drawDesign(999);
    if (CodeIsOneOf(code, borderlessWillDesignEditions) && border == 0 && will) drawDesign(999);
    if (CodeIsOneOf(code, wp1WillDesignEditions) && border == 0 && will && profile == "WP1     ") drawDesign(999);
    if (CodeIsOneOf(code, attorneyFirstPageDesignEditions) && CodeIsOneOf(product, AttorneyProducts) && first &&
        border == 0 && (profile == "WP17000 " || profile == "WP1000  "))
        drawDesign(991);
    if (CodeIsOneOf(code, MarginNoteEditions)) {
        // The view is told the page before its margin design is drawn, as drawDesign passes on
        // only the design number.
        engine_.documentView().FormPageNumber = page_;
        const std::string note = GetMarginNote(layout, page_);
        // The design number is characters 6 to 8 of the note.
        drawDesign(static_cast<int>(Val(Mid(note, 6, 3))));
    }
}

void PrintedPage::paintEditedByNote() {
    const std::string note = EditedByNote(engine_);
    if (note.empty()) return;
    Canvas& device = engine_.surfaces().OutputDevice();
    DocumentLayout& layout = engine_.layout();
    guarded([&] {
        device.SetCurrentX(1370);
        // Two line pitches short of the full page: 60 lines at a pitch of 240 give 300 + 58 * 240
        // = 14220.
        device.SetCurrentY(300 + (layout.LinesPerPage() - 2) * layout.LinePitch);
        // The rows are already printed and the last one may have left any of these styles on, so
        // each is cleared by name.
        device.SetFontBold(false);
        device.SetFontStrikethru(false);
        device.SetFontItalic(false);
        device.SetFontUnderline(false);
        engine_.fontHelpers().SetPrinterFontSize(8);
        output_.PrintTextOut(0, note, false);
        // Puts the page's own text size back after the 8 points of the note.
        applyBaseSize();
    });
}

void PrintedPage::paintLetterheadFooter() {
    const Session& session = engine_.session();
    // The signing-area rules never fix the reservation in this edition; the guard stands.
    if (!CodeIsOneOf(session.CompanyCode, letterheadFooterEditions) || engine_.layout().FootReserveFixed != 1) return;
    Canvas& device = engine_.surfaces().OutputDevice();
    // A form name ending in "a" selects the Afrikaans set: other design numbers, address answers,
    // office answers and labels.
    const bool english = Right(FormOverlayName, 1) != "a";
    const std::string letterhead = Trim(answerOf(engine_, "ANSE500", ""));
    if (letterhead == "C") {
        // Letterhead "C" is a complete design, so the method returns without composing any text.
        // The other letterheads draw a design only for an e-mail copy and print their texts over
        // it.
        drawDesign(EmailCopy ? (english ? 908 : 918) : (english ? 910 : 920));
        return;
    }
    if (EmailCopy) drawDesign(912);
    const auto answer = [&](const std::string& name) { return Trim(answerOf(engine_, name)); };
    const bool regional = letterhead == "B";
    std::string address;
    for (const char* part : {"A", "B", "C", "D"})
        address += (address.empty() ? "" : ", ") + answer((english ? "ANSYADD" : "ANSYAD2") + std::string(part));
    address += ".";
    std::string contacts;
    // Tested before the language, so a regional letterhead has these labels and the Docex entry
    // whatever the form name ends in.
    if (regional)
        contacts = "Telephone " + answer("ANSYTEL") + "  Facsimile " + answer("ANSYFAX") + "  Docex " +
                   answer("ANSYDX") + " Website " + answer("ANSYWWW");
    else if (english)
        contacts =
            "Telephone " + answer("ANSYTEL") + "  Facsimile " + answer("ANSYFAX") + " Website " + answer("ANSYWWW");
    else
        contacts =
            "Telefoon " + answer("ANSYTEL") + "  Faksimilee " + answer("ANSYFAX") + " Webtuiste " + answer("ANSYWWW");
    // The row digit is appended to this prefix: "3" reads ANSY1O3 in English and ANSY1O13
    // otherwise.
    const std::string office = english ? "ANSY1O" : "ANSY1O1";
    guarded([&] {
        const double kept = device.FontSize();
        device.SetFontSize(10);
        // One height, taken at size 10 before the fonts change, spaces all the rows evenly
        // although their own sizes differ.
        const double h = device.TextHeight("H");
        device.SetFontItalic(false);
        device.SetFontUnderline(false);
        const auto place = [&](int k, const std::string& text, const char* font, double size, bool bold,
                               double raise = 0, bool continued = false) {
            (void)device.SetFontName(font);
            device.SetFontSize(size);
            device.SetFontBold(bold);
            // Rows are counted up from the foot: with h = 200, row 1 starts 230 above the bottom
            // edge and row 6 starts 1230 above it.
            device.SetCurrentY(device.ScaleHeight() - k * h - 30 - raise);
            PrintRightAligned(text, continued ? -1 : 0);
        };
        place(6, regional ? InstitutionRegionalName : InstitutionName, "Arial Black", 9.375, false);
        place(5, address, "Arial", 9.375, true);
        place(4, contacts, "Arial Narrow", 9.375, true);
        place(3, answer(office + "3"), "Arial Narrow", 7.5, true);
        // Shares row 3 with the text printed just before, so it is passed as continued and ends in
        // a blank that parts the two. It is raised by 18 against its neighbour, which is set in
        // another font.
        place(3, answer(office + "2") + " ", "Arial Black", 7.5, true, 18, true);
        place(2, answer(office + "4"), "Arial Narrow", 7.5, false);
        place(1, answer(office + "5"), "Arial Narrow", 7.5, false);
        device.SetFontSize(kept);
    });
}

void PrintedPage::paintFootTexts() {
    const Session& session = engine_.session();
    const std::string& code = session.CompanyCode;
    const std::string& product = session.ProductCode;
    Canvas& device = engine_.surfaces().OutputDevice();
    FontHelpers& fonts = engine_.fontHelpers();
    const auto at = [&](double x, double y, double size, const std::string& text) {
        // The size is changed and put back through the font helper, not on the device, so that the
        // size the helper remembers stays in step with the one in use.
        const double kept = device.FontSize();
        fonts.SetPrinterFontSize(size);
        device.SetCurrentX(x);
        device.SetCurrentY(y);
        output_.PrintTextOut(2, text, true);
        fonts.SetPrinterFontSize(kept);
    };
    const auto centred = [&](double y, double size, const std::string& text) {
        const double kept = device.FontSize();
        // The size has to be in force before the width is measured. `at` then keeps and restores
        // this smaller size, so the caller's own size comes back only with the last line here.
        fonts.SetPrinterFontSize(size);
        at((device.ScaleWidth() - device.TextWidth(text)) / 2, y, size, text);
        fonts.SetPrinterFontSize(kept);
    };
    // Lower-cased for the name tests only; the foot prints the form name as written.
    const std::string lowered = LCase(FormOverlayName);
    if (CodeIsOneOf(code, letterNameFootEditions) && engine_.layout().PrinterProfile != "WP1" &&
        Left(lowered, 4) != "will" && Left(lowered, 8) != "attorney" && Left(lowered, 5) != "power")
        guarded([&] { at(1420, device.ScaleHeight() - 1200, 7, "Letter: " + FormOverlayName); });
    const std::string dashed = "- " + std::to_string(page_) + " -";
    if (CodeIsOneOf(code, ClientReferenceFootEditions))
        guarded([&] {
            DocumentLayout& layout = engine_.layout();
            const int lines = layout.LinesPerPage() > 0 ? layout.LinesPerPage() : 1;
            // Rounds up to whole pages: at 50 lines a page, a last line of 100 gives 2.9999 and so
            // 2 pages, and 101 gives 3.0199 and so 3.
            const int pages = static_cast<int>(std::floor(layout.LastPageLine() / static_cast<double>(lines) + 0.9999));
            // The listed products print the reference with the file name on every page; the others
            // print a reference on the last page only, and from a different answer.
            if (CodeIsOneOf(product, referenceNameFootProducts))
                at(1350, device.ScaleHeight() - 250, 8, answerOf(engine_, "CLNTREF", "") + " - " + LoadAndPrintName);
            else if (page_ == pages)
                at(1350, device.ScaleHeight() - 250, 8, answerOf(engine_, "-CLNTREF", ""));
            // Comes on top of the reference foot, on every page: the header 550 below the top edge
            // and the dashed number 550 above the bottom one.
            if (CodeIsOneOf(product, estateHeaderProducts)) {
                at(1350, 550, 8, EstatePlanningHeader(engine_));
                centred(device.ScaleHeight() - 550, 10, dashed);
            }
        });
    if (HasRunningPageNumber(engine_, page_)) guarded([&] { centred(550, 10, dashed); });
}

}  // namespace torvaline
