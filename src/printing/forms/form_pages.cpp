// The current form's page files and copies, a page or page image drawn, the printer's and
// screen's fonts resolved, and answers fitted into a page's boxes.
#include "printing/forms/form_pages.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/font_helpers.h"
#include "document/layout/document_layout.h"
#include "document/layout/pages/page_hotspots.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/kb/kb_file.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "printing/forms/drawn_forms.h"
#include "printing/output/pictures.h"
#include "printing/printing.h"
#include "session/dialogs/document_chooser.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// The edition that takes the printer profile of the first document id while it has none.
constexpr CodeList firstProfileEditions = "a3";
// The edition whose "pa" forms keep their label size and only the WP1 profile, and which prints numbered form files.
constexpr CodeList fixedAttorneyFormEditions = "a9";
// The edition whose `numberedFormProducts` read numbered form files, and whose field lines count once.
constexpr CodeList numberedProductFormEditions = "e9";
// The edition whose forms in view mode 1 are read from ".rwf" files.
constexpr CodeList viewFormFileEditions = "d7";
// The edition whose "sj" label lines are 170 twips apart.
constexpr CodeList sjSpacingEditions = "b9";
constexpr CodeList sjSpacingProducts = "sj";

// Editions that print form D3QEF5 when ANSPA16 is answered other than "B".
constexpr CodeList d3qef5Editions = "d3 d4 c8 b7";
// Products whose forms edition e9 reads from numbered form files.
constexpr CodeList numberedFormProducts = "rp ca cm";
// Editions that read every form from a numbered form file.
constexpr CodeList numberedFormEditions = "g1 e1";
// Editions that do not clear the view part before a form page.
constexpr CodeList partsKeptEditions = "b5 b3";
// Editions that measure and draw form labels in bold.
constexpr CodeList boldMeasuredEditions = "b1 d2";
// Editions that draw form labels in bold.
constexpr CodeList boldDrawnEditions = "b5 a8 c4 b4 c5 c9 b1 d2";
// Editions whose label lines are 120 twips apart, but on printer profile WP1.
constexpr CodeList wideSpacingEditions = "b5 c9";
// Editions whose label lines are always 120 twips apart.
constexpr CodeList fixedSpacingEditions = "d6 e3";
// Editions whose document ids are matched by the whole form definition name.
constexpr CodeList formNameMatchEditions = "a2 a1";
// Editions that show form labels in bold but on page 900.
constexpr CodeList boldLabelPageEditions = "a2 a1";
// Editions whose label lines are 120 twips apart on pages 104, 105, 205 and 701 to 706.
constexpr CodeList widePageSpacingEditions = "a2 a1";

// The text loops step over this by its two characters, so a different line break would need those
// steps changed as well.
const std::string CrLf = "\r\n";

// The remainder is taken twice so that any number gives three digits: 7 gives "007", 1004 gives
// "004" and -1 gives "999". The buffer depends on that range.
std::string threeDigits(int n) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", ((n % 1000) + 1000) % 1000);
    return digits;
}

// Works only on the literal name "FillFont" and rewrites the caller's string in place. An answer
// that starts with ">" loses its first two characters, and an empty or blank result becomes Arial.
bool fillFont(Engine& engine, std::string& name) {
    if (name != "FillFont") return false;
    const std::string value = engine.store().Look("ANSYFNT", "ANY");
    name = value.empty() ? "Arial" : value[0] == '>' ? Mid(value, 3) : value;
    if (Trim(name).empty()) name = "Arial";
    return true;
}

// List order decides, not the closest match: "Arial" takes "Arial Narrow" if that is listed before
// "Arial". An empty name gives an empty result instead of being searched for.
std::string firstContaining(const std::vector<std::string>& fonts, const std::string& name) {
    if (name.empty()) return {};
    for (const std::string& font : fonts)
        if (InStrNoCase(font, name) > 0) return font;
    return {};
}

// Returns the name in the list's own spelling, which may differ in case from the one asked for;
// empty when nothing matches.
std::string exactly(const std::vector<std::string>& fonts, const std::string& name) {
    for (const std::string& font : fonts)
        if (EqualsNoCase(font, name)) return font;
    return {};
}

// Whether the canvas uses or would take the font; the canvas's font is left as it is, as
// the callers set the font they resolve themselves.
int trySet(Engine& engine, const Canvas& canvas, const std::string& name) {
    // -1 stands for yes and 0 for no, and the resolvers compare with -1. The font in use counts as
    // present without asking the font list.
    if (EqualsNoCase(canvas.FontName(), name)) return -1;
    return engine.fonts().HasFont(name) ? -1 : 0;
}

// The printer's last fallback: Univers and any other name become Arial, Times New Roman
// becomes Times; the first listed font that holds it, else Arial.
std::string fallback(const std::vector<std::string>& fonts, const std::string& name) {
    // The search is by part of the name, so "Times" accepts any listed font that contains it. The
    // final "Arial" is returned even when the list has no such font, so the result is not proof
    // that the font exists.
    std::string wanted = name;
    if (name == "Times New Roman")
        wanted = "Times";
    else if (name != "Times" && name != "Arial")
        wanted = "Arial";
    const std::string found = firstContaining(fonts, wanted);
    return found.empty() ? "Arial" : found;
}

// The wrapped text's height and width in the canvas's font, words wrapped at the width.
struct Wrapped {
    // The height counts whole lines; the width is that of the widest line, which can exceed the
    // wrapping width when a single word is wider.
    double height = 0, width = 0;
};
// Splits at CrLf first, then fills each paragraph word by word. With words 400 wide, blanks 50 and
// a width of 900, two words (850) share a line and the third (1300) starts another, giving two
// lines and a width of 850. Empty text counts as one line, and a CrLf at the end adds an empty
// one.
Wrapped wrapText(Canvas& label, const std::string& text, double width) {
    const double lineHeight = label.TextHeight("g");
    Wrapped out;
    int lines = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(CrLf, start);
        const std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string line;
        std::size_t from = 0;
        int paragraphLines = 1;
        while (from < paragraph.size()) {
            std::size_t blank = paragraph.find(' ', from);
            const std::size_t to = blank == std::string::npos ? paragraph.size() : blank;
            const std::string word = paragraph.substr(from, to - from);
            const std::string candidate = line.empty() ? word : line + " " + word;
            // The test for an empty line lets a word wider than the box stand on a line of its
            // own; without it such a word would add an empty line to the count.
            if (!line.empty() && label.TextWidth(candidate) > width) {
                out.width = std::max(out.width, label.TextWidth(line));
                ++paragraphLines;
                line = word;
            } else {
                line = candidate;
            }
            from = to + 1;
        }
        out.width = std::max(out.width, label.TextWidth(line));
        lines += paragraphLines;
        if (end == std::string::npos) break;
        start = end + 2;
    }
    out.height = lines * lineHeight;
    return out;
}

}  // namespace

// Only the first five characters of the definition name are used: "D3QEF5" with page 7 and product
// "rp" gives "D3QEF007.rpF".
std::string FormPages::pageFileName(int page) const {
    return Left(FormDefinitionName, 5) + threeDigits(page) + "." + Left(engine_.session().ProductCode, 2) + "F";
}

// A failed check counts as no file. The profile is padded to eight characters, the width
// LookupDocumentId also gives most profiles, and other code here trims it before comparing.
int DetectFormTestFile(Engine& engine) {
    std::error_code error;
    if (!std::filesystem::exists(engine.paths().toHost("BFTest"), error)) return 0;
    engine.layout().PrinterProfile = "WP500   ";
    return 1;
}

// PendingAction works both ways: it is set to "Form" before the chooser opens and holds the chosen
// form name afterwards. With one document or none, the caller must have put the name there
// already. "Cancel" leaves the current form as it was.
void FormPages::SelectDocument(int documentCount) {
    Session& s = engine_.session();
    if (documentCount > 1) {
        s.PendingAction = "Form";
        ShowOpenSelect(engine_);
        if (s.PendingAction == "Cancel") return;
    }
    FormDefinitionName = s.PendingAction;
    // Characters 3 to 5 of the name decide this. For the editions in viewFormFileEditions, view
    // mode 1 also changes which file load_image opens.
    if (Mid(FormDefinitionName, 3, 3) == "REP") engine_.printing().SetDocumentViewMode(1);
    ImageIndex = 1;
    LookupDocumentId();
}

// The position of the matching DOCIDS record is the key to the other tables: the same position
// gives the page range in DOCID2 and the copy count variable in DOCID3. The page files that exist
// are then gathered from that range. A table that can't be read ends the lookup there, and the
// fields not yet reached keep their earlier values.
void FormPages::LookupDocumentId() {
    ++DocumentLookups;
    Session& s = engine_.session();
    const std::string& edition = s.CompanyCode;
    Printing& printing = engine_.printing();
    if (printing.PrintingActive() == 0) {
        // The first two characters of the stored answer are skipped. This has to come before the
        // DOCIDS loop, because the loop matches on the name set here.
        const std::string answer = Mid(LastQuestionAnswer(engine_, "ANSPA16", ""), 3);
        if (answer != "B" && !answer.empty() && CodeIsOneOf(edition, d3qef5Editions)) FormDefinitionName = "D3QEF5";
    }
    const auto ids = engine_.kbFile().ReadKbRecords("DOCIDS", 7);
    if (!ids) return;
    // Counts the records looked at, including the matching one. When none matches it ends at the
    // last record, whose position then serves for the other tables.
    std::size_t reached = 0;
    for (const std::vector<std::string>& record : *ids) {
        ++reached;
        if (CodeIsOneOf(edition, firstProfileEditions) && Trim(PrinterProfile).empty()) PrinterProfile = record[2];
        bool match = false;
        if (CodeIsOneOf(edition, formNameMatchEditions)) {
            match = Trim(record[0]) == Trim(FormDefinitionName);
            if (match) PrinterProfile = record[2];
        } else {
            // Six characters are compared here, while the other branch compares whole trimmed
            // names. Only this branch pads the profile to eight characters.
            match = Left(record[0], 6) == Left(FormDefinitionName, 6);
            if (match) {
                PrinterProfile = record[2];
                PrinterProfile.resize(std::max<std::size_t>(PrinterProfile.size(), 8), ' ');
            }
        }
        if (match) break;
        // Runs for each record passed over without a match, so a profile other than WP1 left from
        // an earlier form does not survive. A matching record leaves the loop before this and
        // keeps its profile.
        if (CodeIsOneOf(edition, fixedAttorneyFormEditions) && CodeIsOneOf(s.ProductCode, AttorneyProducts) &&
            Trim(PrinterProfile) != "WP1")
            PrinterProfile.clear();
    }
    // This range stands when DOCID2 is empty or can't be read.
    FirstFormPage = 1;
    LastFormPage = 30;
    const auto ranges = engine_.kbFile().ReadKbRecords("DOCID2", 2);
    if (!ranges) return;
    if (!ranges->empty()) {
        // When the table is shorter than the position reached, its last row is used.
        const auto& range = (*ranges)[std::min(reached, ranges->size()) - 1];
        FirstFormPage = static_cast<int>(Val(range[0]));
        LastFormPage = static_cast<int>(Val(range[1]));
    }
    const auto copies = engine_.kbFile().ReadKbRecords("DOCID3", 3);
    if (!copies) return;
    CopyCountVariable = copies->empty() ? std::string{} : Trim((*copies)[std::min(reached, copies->size()) - 1][2]);
    // Old names must go first, since a shorter form would otherwise keep the tail of the previous
    // one. Names are stored from slot 1, so a slot number can be used as an image number.
    FormPageFiles.fill({});
    int count = 0;
    // Replaces the range and the definition name after the table lookups, so the change affects
    // the files sought below but not the record that was matched.
    if ((CodeIsOneOf(edition, FirstGroupOwnEditions) && CodeIsOneOf(s.ProductCode, AttorneyProducts) &&
         printing.PrintingActive() == 0 && !printing.output().PdfExportActive) ||
        FirstFormPage == 0) {
        FirstFormPage = 1;
        LastFormPage = 4;
        // A "1" after the first two characters moves the range: MATH167 gives pages 201 to 204.
        // When several are answered "1" the last in this list wins, and with none the range stays
        // 1 to 4.
        for (const auto& [name, first] :
             {std::pair{"MATH166", 101}, std::pair{"MATH167", 201}, std::pair{"MATH168", 301}})
            if (Mid(LastQuestionAnswer(engine_, name, ""), 3) == "1") {
                FirstFormPage = first;
                LastFormPage = first + 3;
            }
        FormDefinitionName = edition + "qef";
    }
    // Pages without a file are skipped and leave no gap: if only pages 1, 2 and 4 exist they fill
    // slots 1, 2 and 3. A slot number is therefore not a page number.
    for (int page = FirstFormPage; page <= LastFormPage && count < 30; ++page) {
        const std::string name = pageFileName(page);
        std::error_code error;
        if (std::filesystem::is_regular_file(engine_.paths().toHost(s.NewDataPath + name), error))
            FormPageFiles[static_cast<std::size_t>(++count)] = name;
    }
    // At least one page is counted even when no file was found, while PageLineCount keeps its old
    // value in that case.
    FormPageCount = count == 0 ? 1 : count;
    if (count > 0) PageLineCount = count;
    if (!CopyCountVariable.empty()) {
        std::string value = engine_.store().Look(CopyCountVariable, "ANY");
        // Only values longer than two characters lose their first two, so a bare "3" is read as it
        // stands.
        if (value.size() > 2) value = Mid(value, 3);
        const int copyCount = static_cast<int>(Val(value));
        if (copyCount > 1) {
            // With 3 files and a copy count of 2, slots 4 to 6 repeat slots 1 to 3, and
            // FormPageCount goes from 3 to 6.
            if (count < 8)
                for (int n = 1; n <= count && count + n <= 30; ++n)
                    FormPageFiles[static_cast<std::size_t>(count + n)] = FormPageFiles[static_cast<std::size_t>(n)];
            PageLineCount *= copyCount;
            FormPageCount *= copyCount;
        }
    }
    ++FormPageMenuUpdates;
}

// First settles the file name, then draws it on the output device while printing or on the current
// view part otherwise, and finally puts the page scales back. A blank number does nothing.
void FormPages::load_image(const std::string& number, int forceNumbered) {
    if (Trim(number).empty()) return;
    Session& s = engine_.session();
    const std::string& edition = s.CompanyCode;
    Printing& printing = engine_.printing();
    const bool printingNow = printing.PrintingActive() == 1;
    const int n = static_cast<int>(Val(number));
    std::string file;
    // Any of these conditions builds the name from the number itself, as "g1qef007.rpf" for
    // edition g1, product rp and number 7. Otherwise the number is a slot in FormPageFiles.
    // Numbers from 900 up do not use the slots.
    if ((CodeIsOneOf(edition, numberedProductFormEditions) && CodeIsOneOf(s.ProductCode, numberedFormProducts)) ||
        (CodeIsOneOf(edition, fixedAttorneyFormEditions) && printingNow) ||
        CodeIsOneOf(edition, numberedFormEditions) || n >= 900 || forceNumbered) {
        file = edition + "qef" + threeDigits(n) + "." + s.ProductCode + "f";
        if (engine_.company().EditionRulesActive && (n == 996 || n == 999)) {
            const ProductPictures pictures = ReadProductPictures(engine_);
            const long long expected = n == 996 ? pictures.watermarkLength996 : pictures.watermarkLength999;
            std::error_code error;
            const auto size = std::filesystem::file_size(engine_.paths().toHost(s.NewDataPath + file), error);
            // A negative expected length switches the check off. A file whose size can't be read
            // counts as a mismatch, and the exception stops the page before anything is drawn.
            if (expected >= 0 && (error || static_cast<long long>(size) != expected)) {
                engine_.messages().ShowMessage(
                    "Validation Error",
                    "KOVA watermark file is of unexpected length" + CrLf + "Unable to display document", 48);
                throw std::runtime_error("the watermark page image has an unexpected length");
            }
        }
    } else {
        // Only the slot route records the number; a numbered form file leaves CurrentImageNumber
        // as it was.
        CurrentImageNumber = n;
        if (n >= 1 && n < 30) file = FormPageFiles[static_cast<std::size_t>(n)];
    }
    // Comes last because it replaces whatever name was chosen above, for example with
    // "d7QEF007.rwf".
    if (CodeIsOneOf(edition, viewFormFileEditions) && printing.DocumentViewMode() == 1)
        file = "d7QEF" + threeDigits(n) + ".rwf";
    if (printing.output().PrintTrace) engine_.messages().ShowMessage("", "load_image - bmpfilename =" + file, 0);
    Canvas& device = engine_.surfaces().OutputDevice();
    DrawnForms& forms = printing.forms();
    engine_.SetMousePointer(11);
    // The names built above contain a dot, but an empty slot does not, so an empty name also takes
    // the device route outside printing.
    if (printingNow || file.find('.') == std::string::npos) {
        device.SetScaleWidth(11400);
        device.SetScaleHeight(16550);
        forms.DrawFormFile(file, "");
        PageFormDrawn = 1;
        device.SetScaleWidth(11400);
        device.SetScaleHeight(16550);
    } else {
        DocumentView& view = engine_.documentView();
        Canvas* part = engine_.surfaces().Part(view.ColumnParity);
        if (part) {
            // The part is hidden while it is cleared and redrawn, and shown again at the end of
            // the method. The mask keeps the index at 0 or 1.
            view.Parts[static_cast<std::size_t>(view.ColumnParity & 1)].visible = false;
            if (!CodeIsOneOf(edition, partsKeptEditions)) part->Cls();
            for (auto& picture : view.Parts) picture.height = ViewPictureHeight * forms.ViewZoom;
            for (int index : {0, 1})
                if (Canvas* each = engine_.surfaces().Part(index)) {
                    each->SetScaleWidth(ViewPageWidth);
                    each->SetScaleHeight(ViewPageHeight);
                }
            // Paints a strip 60 units high along the bottom edge. It is called before and after
            // the form so that the form's own drawing cannot leave it covered. The fill style goes
            // back to transparent so that later boxes are not filled.
            auto band = [&] {
                part->SetFillStyle(FillStyleSolid);
                part->Line(0, part->ScaleHeight() - 60, part->ScaleWidth(), part->ScaleHeight(), Rgb(80, 80, 128),
                           LineShape::FilledBox);
                part->SetFillStyle(FillStyleTransparent);
            };
            band();
            forms.DrawFormFile(file, "");
            band();
            PageFormDrawn = 1;
        }
    }
    engine_.SetMousePointer(1);
    // Repeated for both routes, so that whatever is drawn next starts from the same page units
    // whatever the form drawing did to the scales.
    for (int index : {0, 1})
        if (Canvas* each = engine_.surfaces().Part(index)) {
            each->SetScaleWidth(ViewPageWidth);
            each->SetScaleHeight(ViewPageHeight);
        }
    device.SetScaleWidth(11400);
    device.SetScaleHeight(16550);
    DocumentView& view = engine_.documentView();
    view.Parts[static_cast<std::size_t>(view.ColumnParity & 1)].visible = true;
    ++view.Refreshes;
}

// Despite the name nothing is set: this only reports whether the output device has or could take
// the font.
int FormPages::TrySetPrinterFont(const std::string& fontName) {
    return trySet(engine_, engine_.surfaces().OutputDevice(), fontName);
}

int FormPages::TrySetScreenFont(const std::string& fontName) {
    return trySet(engine_, engine_.printing().forms().ScreenTarget(), fontName);
}

// Tries the name as given, then a listed font containing it, then the Times or Arial fallback. A
// "FillFont" argument is changed for the caller too. On an exception the user sees a message and
// the result is empty.
std::string FormPages::ResolvePrinterFont(std::string& fontName) {
    try {
        fillFont(engine_, fontName);
        if (TrySetPrinterFont(fontName) == -1) return fontName;
        const std::vector<std::string> fonts = engine_.surfaces().OutputDevice().Fonts();
        if (std::string found = firstContaining(fonts, fontName); !found.empty()) return found;
        return fallback(fonts, fontName);
    } catch (const std::exception&) {
        engine_.messages().ShowMessage("Setting Pfont", "An error occured trying to set the font:" + fontName, 1);
        return {};
    }
}

std::string FormPages::ResolveScreenFont(std::string& fontName) {
    fillFont(engine_, fontName);
    if (TrySetScreenFont(fontName) == -1) return fontName;
    const std::vector<std::string> fonts = engine_.printing().forms().ScreenTarget().Fonts();
    // The substitutions below work on a copy, so they do not reach the caller's string.
    std::string name = fontName;
    if (std::string found = exactly(fonts, name); !found.empty()) return found;
    // "Courier" is first sought as "Courier 10" and only later by its plain name. If the list
    // holds just "Courier New", this search fails and the last one, after the name is turned back,
    // finds it.
    if (name == "Courier") name = "Courier 10";
    if (std::string found = firstContaining(fonts, name); !found.empty()) return found;
    if (name == "Univers") name = "Arial";
    if (std::string found = exactly(fonts, name); !found.empty()) return found;
    if (name == "Courier 10") name = "Courier";
    if (std::string found = firstContaining(fonts, name); !found.empty()) return found;
    // A missing Times New Roman falls back as the printer's does.
    return fallback(fonts, name);
}

// Shrinks the font on a hidden label until the text fits its box, or moves the text to the rider
// table and leaves a reference. The result is then broken into lines and drawn on the printer or
// the view part, but only if pageCode is the page in view. The caller's text and fontSize are both
// updated. Exceptions end the drawing silently.
void FormPages::DrawFittedText(std::string& text, const std::string& fontKey, double& fontSize, int x, int y, int width,
                               int height, int riderOnly, int alignment, int pageCode) {
    const Session& s = engine_.session();
    const std::string& edition = s.CompanyCode;
    DrawingSurfaces& surfaces = engine_.surfaces();
    Printing& printing = engine_.printing();
    const bool printingNow = printing.PrintingActive() == 1;
    if (height == 0) height = 200;
    try {
        // Measuring and drawing weights are separate: edition b5 draws in bold but measures in
        // regular, while b1 and d2 use bold for both.
        const bool measureBold = CodeIsOneOf(edition, boldMeasuredEditions) ||
                                 (CodeIsOneOf(edition, boldLabelPageEditions) && pageCode != 900);
        const bool drawBold =
            CodeIsOneOf(edition, boldDrawnEditions) || (CodeIsOneOf(edition, boldLabelPageEditions) && pageCode != 900);
        for (int index : {0, 1})
            if (Canvas* part = surfaces.Part(index)) {
                if (!engine_.documentView().DocumentInView) {
                    part->SetScaleWidth(ViewPageWidth);
                    part->SetScaleHeight(ViewPageHeight);
                }
                // Text with a hotspot code is dark blue, other text purple.
                part->SetForeColor(FieldHotspotCode.empty() ? Rgb(128, 0, 128) : Rgb(0, 0, 128));
            }
        // The measuring label.
        Canvas& label = surfaces.PseudoForm1();
        // The label is shared, so its scale is saved here and put back after each use. Twips are
        // needed because the box sizes are compared directly with its measurements.
        const Canvas::ScaleSettings kept = label.SaveScale();
        label.SetScaleMode(ScaleMode::Twips);
        const std::string font = ResolveDocumentFont(engine_, fontKey);
        TrySetFontName(label, font);
        label.SetFontBold(measureBold);
        const double startSize = fontSize;
        double size = fontSize;
        for (;;) {
            label.SetFontSize(size);
            // The size is read back because a canvas may take a nearby size instead; the size
            // really in use is the one tested and returned.
            size = label.FontSize();
            // These forms keep the size they came with, so they are neither shrunk nor moved to a
            // rider.
            if (CodeIsOneOf(edition, fixedAttorneyFormEditions) && CodeIsOneOf(s.ProductCode, AttorneyProducts)) break;
            const Wrapped wrapped = wrapText(label, text, width);
            const double line = label.TextHeight("g");
            const bool oneLine = wrapped.height <= line;
            // Either test is enough. A short single line needs only to fit in width, compared in
            // whole pixels of 15 twips: 1510 against a box of 1500 passes, as both give 100.
            // Otherwise the wrapped height, rounded down, must fit the box.
            if ((text.size() < 1024 && oneLine && std::floor(wrapped.width / 15) <= std::floor(width / 15.0)) ||
                height >= std::floor(wrapped.height))
                break;
            // Long texts and rider-only fields go to the rider at the first failure, others once
            // the size is below 8. From 8.5 the sizes tried are 8.3, 8.1 and 7.9, and a failure at
            // 7.9 moves the text.
            if (!text.empty() && (text.size() >= 1024 || size < 8 || riderOnly == 1)) {
                // Slots start at 1, and an equal text found first shares its number, so a repeated
                // answer takes one rider. The short reference goes back to the starting size. With
                // no slot left the text stays and is drawn at the size reached.
                for (std::size_t slot = 1; slot < RiderTextTable.size(); ++slot)
                    if (RiderTextTable[slot] == text || RiderTextTable[slot].empty()) {
                        RiderTextTable[slot] = text;
                        text = "See Rider #" + std::to_string(slot) + " ";
                        size = startSize;
                        break;
                    }
                break;
            }
            size -= 0.2;
        }
        fontSize = size;
        label.SetFontSize(size);
        // Must be worked out before the label's scale is restored. Lines are drawn at 0.8 of the
        // letter height, closer together than wrapText counts them, unless an edition below sets a
        // fixed distance.
        double spacing = 0.8 * label.TextHeight("T");
        if ((CodeIsOneOf(edition, widePageSpacingEditions) &&
             ((pageCode >= 701 && pageCode <= 706) || pageCode == 104 || pageCode == 105 || pageCode == 205)) ||
            (CodeIsOneOf(edition, wideSpacingEditions) && Trim(printing.formPages().PrinterProfile) != "WP1"))
            spacing = 120;
        if (CodeIsOneOf(edition, fixedSpacingEditions)) spacing = 120;
        if (CodeIsOneOf(edition, sjSpacingEditions) && CodeIsOneOf(s.ProductCode, sjSpacingProducts)) spacing = 170;
        label.RestoreScale(kept);
        // Wraps the image index into the page range: with 4 pages from 101, index 6 gives page 102
        // and index 0 gives page 104. The second remainder is what handles indexes below 1.
        const int pageInView = FormPageCount > 0
                                   ? ((ImageIndex - 1) % FormPageCount + FormPageCount) % FormPageCount + FirstFormPage
                                   : FirstFormPage;
        const bool inView = pageCode == pageInView;
        DocumentView& view = engine_.documentView();
        // Hotspots exist only on screen and cover the whole box, not just the text. The last
        // argument is 0 for odd page codes and 1 for even ones.
        if (!printingNow && !FieldHotspotCode.empty() && inView) {
            ++HotspotCount;
            AddPageHotspot(engine_, HotspotCount, FieldHotspotCode, x, y, width, height, ((pageCode - 1) % 2 + 2) % 2);
        }
        Canvas& device = surfaces.OutputDevice();
        Canvas* screen = surfaces.Part(view.ColumnParity);
        // Takes the line by value because it rewrites it. The counter is the line's distance from
        // the top in steps of spacing, and `last` marks the piece left over after the loop.
        auto drawLine = [&](std::string line, int counter, bool last) {
            if (!inView) return;
            if (printingNow) {
                // ResolvePrinterFont may change its argument, so it gets a copy and the document
                // font stays the same for the next line.
                std::string name = font;
                TrySetFontName(device, ResolvePrinterFont(name));
                engine_.fontHelpers().SetPrinterFontSize(static_cast<float>(size));
                device.SetFontSize(size);
                device.SetFontBold(drawBold);
                // The mark is looked for only on the last piece and is cut off before printing.
                // Italic is switched off again afterwards so that it does not carry over.
                const bool italic = last && Left(line, 3) == "ITL";
                if (italic) {
                    line = Mid(line, 4);
                    device.SetFontItalic(true);
                }
                device.SetCurrentY(y + spacing * counter + engine_.fontHelpers().MeasurePrinterLineHeight() +
                                   0.15 * device.TextHeight("H"));
                // A backtick is a blank that does not break: the line breaking looks for real
                // blanks only, so the words it joins stay together until it is replaced here.
                line = Replace(Replace(line, "`", " "), "\xA7", "$");
                if (last) line = Replace(line, "_", " ");
                const double w = device.TextWidth(line);
                // Alignment 1 is right, 2 is centred, anything else left, within the width divided
                // by 1.18. For x 1000, width 2360 and text 500 wide, right starts at 2500 and
                // centred at 1750.
                device.SetCurrentX(alignment == 1   ? x + width / 1.18 - w
                                   : alignment == 2 ? x + width / 1.18 / 2 - w / 2
                                                    : x);
                printing.output().PrintTextOut(2, line, true);
                if (italic) device.SetFontItalic(false);
            } else if (screen) {
                TrySetFontName(*screen, font);
                screen->SetFontItalic(false);
                // The screen gets 0.77 of the measured size; line breaks still come from the label
                // at full size, so both outputs break alike.
                screen->SetFontSize(size * 0.77);
                screen->SetFontBold(drawBold);
                screen->SetCurrentY(y + spacing * counter + (last ? 7 : 0));
                line = Replace(line, "`", " ");
                if (!last) line = Replace(line, "\xA7", "$");
                const double w = screen->TextWidth(line);
                screen->SetCurrentX(alignment == 1   ? x + width / 1.18 - w
                                    : alignment == 2 ? x + width / 1.18 / 2 - w / 2
                                                     : x);
                screen->Print(line, true);
            }
        };
        // Breaking into lines, measured on the label at the final size.
        label.SetScaleMode(ScaleMode::Twips);
        label.SetFontSize(size);
        int counter = 0;
        // `start` is where the current line begins and `at` is the end of the words already
        // accepted for it.
        std::size_t start = 0, at = 0;
        std::string walk = text;
        while (at < walk.size()) {
            if (walk.compare(at, 2, CrLf) == 0) {
                drawLine(walk.substr(start, at - start), counter, false);
                at += 2;
                start = at;
                // A CrLf moves down by up to two steps, one from each test, while an ordinary wrap
                // moves down by one.
                if (!CodeIsOneOf(edition, FirstGroupOwnEditions)) ++counter;
                if (!CodeIsOneOf(edition, numberedProductFormEditions) && Left(FieldHotspotCode, 4) != "ADDX")
                    ++counter;
                continue;
            }
            // One character replaces another, so the positions in `start` and `at` remain valid.
            std::replace(walk.begin(), walk.end(), '_', ' ');
            // Searching from the next character makes sure that each accepted word moves `at`
            // forward.
            std::size_t blank = walk.find(' ', at + 1);
            const std::size_t crlf = walk.find(CrLf, at + 1);
            std::size_t end = std::min(blank == std::string::npos ? walk.size() : blank,
                                       crlf == std::string::npos ? walk.size() : crlf);
            const bool firstWord = start == 0 && at == 0;
            // A word at the start of a line is accepted whatever its width; otherwise an overlong
            // word would be put off to a new line without end.
            if (firstWord || label.TextWidth(walk.substr(start, end - start)) <= width || at == start) {
                at = end;
                if (at < walk.size() && walk[at] == ' ') ++at;
                continue;
            }
            // `at` stays where it is, so the word that did not fit is looked at again as the first
            // of the next line. Trim removes the blank left behind the last accepted word.
            drawLine(Trim(walk.substr(start, at - start)), counter, false);
            start = at;
            ++counter;
        }
        label.RestoreScale(kept);
        // Text ending in a CrLf leaves nothing here, and a blank rest is not drawn.
        const std::string rest = Trim(walk.substr(std::min(start, walk.size())));
        if (!rest.empty()) drawLine(rest, counter, true);
        // The caller gets back the text as laid out: underscores turned into blanks, or the rider
        // reference in place of the answer.
        text = walk;
    } catch (const std::exception&) {}
}

}  // namespace torvaline
