// The line commands of a printed row, in their order: positioned text, the initials line,
// the page number and running header, spacers, deleted marks, chosen precedents, rules,
// pictures and the font-size directive.
#include "document/imaging/printed_page.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "document/assembly/assembly_services.h"
#include "document/assembly/wording/phrase_translation.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/font_helpers.h"
#include "document/imaging/line_commands.h"
#include "document/imaging/page_editions.h"
#include "document/imaging/print_output.h"
#include "document/imaging/printed_page_parts.h"
#include "document/imaging/stress_chart_drawing.h"
#include "document/layout/commentary.h"
#include "document/layout/document_layout.h"
#include "document/layout/pages/page_furniture.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/system_options.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/number_words.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "printing/forms/form_calls.h"
#include "printing/printing.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions whose rule-off commands draw a dashed rule across the page.
constexpr CodeList dashedRuleEditions = "a2 a1 a3";
// Editions whose "--RULE--" line is drawn a printer's ten points wide.
constexpr CodeList heavyRuleEditions = "a5";
// Editions whose page number prints at 10 points.
constexpr CodeList tenPointPageNumberEditions = "b4";
// Editions whose pages carry no page number.
constexpr CodeList unnumberedPageEditions = "b3";
// Editions whose page number stands centred on the page.
constexpr CodeList centredPageNumberEditions = "c8 d6 c1 b2 a7 a2 a1 c7 b9 d5 d4 b7";
// Editions whose running header names the case's CRM reference, and those whose power of
// attorney names the donor as its reference.
constexpr CodeList crmReferenceEditions = "b4";
constexpr CodeList donorReferenceEditions = "b2";

}  // namespace

using namespace printed_page_parts;

namespace {

// The drawing target of the line commands: the output device of the print run.
constexpr int outputDevice = 2;
// The initials line at a will page's foot: from this far inside the page's right edge to
// this far inside the device's width, this far above the foot.
constexpr double initialsLineFromRight = 3400;
constexpr double initialsLineEndInset = 1000;
constexpr double initialsLineRise = 300;
// "Spacer" rows: the line count stands three characters after the word, five wide.
constexpr int spacerCountAt = 9;
constexpr int spacerCountWidth = 5;
// A row's leading characters (its position and run codes) that a precedent's pieces keep.
constexpr int rowPrefixLength = 31;
// The precedent fields that give the chosen paragraph's offset and length.
constexpr int precedentOffsetField = 13;
constexpr int precedentLengthField = 14;
// Rules sit this far below the row; a PDF draws them ten device pixels wide.
constexpr double ruleDrop = 50;
constexpr double pdfRuleWidthFactor = 10;
constexpr int printedRuleWidth = 5;
// The dashed rule-off of some editions spans the page at a fixed width.
constexpr double dashedRuleLeft = 1000;
constexpr double dashedRuleRight = 10590;
constexpr int dashedRuleWidth = 15;
constexpr int plainRuleLineWidth = 3;
constexpr std::string_view fontSizeDirectiveWord = "NEWFONTSIZE=";

}  // namespace

bool PrintedPage::lineCommands(Row& row) {
    if (positionedText(row)) return true;
    paintInitialsLine();
    if (pageNumber(row) || spacer(row)) return true;
    takeDeletedMarks(row);
    placeChosenPrecedent(row);
    if (ruleOff(row) || bitmapCommand(row) || logoCommand(row) || ruleLine(row)) return true;
    fontSizeDirective(row);
    return false;
}

// Positioned text: "@(" x "," y "," font "," size ")" text, bold, in that font and size,
// the font put back after; the row is then done.
bool PrintedPage::positionedText(Row& row) {
    std::string& text = row.text;
    const int at = InStr(text, "@(");
    if (at == 0) return false;
    const int c1 = InStr(text, ",", at), c2 = c1 ? InStr(text, ",", c1 + 1) : 0, c3 = c2 ? InStr(text, ",", c2 + 1) : 0,
              close = c3 ? InStr(text, ")", c3 + 1) : 0;
    if (!close) return false;
    Canvas& device = engine_.surfaces().OutputDevice();
    FontHelpers& fonts = engine_.fontHelpers();
    guarded([&] {
        const std::string keptFont = device.FontName();
        const double keptSize = device.FontSize();
        device.SetFontUnderline(false);
        device.SetFontBold(true);
        TrySetFontName(device, Mid(text, c2 + 1, c3 - c2 - 1));
        fonts.SetPrinterFontSize(Val(Mid(text, c3 + 1, close - c3 - 1)));
        device.SetCurrentX(Val(Mid(text, at + 2, c1 - at - 2)));
        device.SetCurrentY(Val(Mid(text, c1 + 1, c2 - c1 - 1)));
        output_.PrintTextOut(outputDevice, Replace(Mid(text, close + 1), std::string(1, typedAnswerFill), ""), false);
        TrySetFontName(device, keptFont);
        fonts.SetPrinterFontSize(keptSize);
    });
    text.clear();
    return true;
}

// The initials line at the foot of every will page, in the editions that ask for one.
void PrintedPage::paintInitialsLine() {
    if (!runRules_.initialsLine) return;
    Canvas& device = engine_.surfaces().OutputDevice();
    guarded([&] {
        const double y = device.ScaleHeight() - initialsLineRise;
        output_.PrintLineOut(outputDevice, device.ScaleWidth() - initialsLineFromRight, y,
                             device.Width() - initialsLineEndInset, y, ColourBlack, "");
    });
}

// A "Spacer" row paints nothing; "Spacer 0" without diagonal lines draws its diagonal on
// the plain profile, from the row down the counted lines.
bool PrintedPage::spacer(Row& row) {
    std::string& text = row.text;
    if (!holds(text, "Spacer")) return false;
    SystemOptions& options = engine_.systemOptions();
    if (holds(text, "Spacer 0") && options.DiagonalLineMode == 0) {
        DocumentLayout& layout = engine_.layout();
        Canvas& device = engine_.surfaces().OutputDevice();
        const int at = InStr(text, "Spacer");
        const std::int32_t x1 = NumberBefore(text, at, 6), x2 = NumberBefore(text, at, 3);
        const int n = static_cast<int>(Val(Mid(text, at + spacerCountAt, spacerCountWidth)));
        const std::string profile = Trim(layout.PrinterProfile);
        guarded([&] {
            TrySetFontName(device, options.DocumentFontName);
            applyBaseSize();
            if (profile == "WP1" || profile.empty())
                output_.PrintLineOut(outputDevice, x1, row.y + n * layout.LinePitch, x2, row.y, ColourBlack, "");
        });
    }
    text.clear();
    return true;
}

// Each deleted mark becomes a blank; the row then prints struck through.
void PrintedPage::takeDeletedMarks(Row& row) {
    std::string& text = row.text;
    row.deleted = false;
    const int markLength = static_cast<int>(DeletedMark.size());
    while (holds(text, DeletedMark)) {
        const int at = InStr(text, DeletedMark);
        text = Replace(Left(text, at + markLength - 1), DeletedMark, " ") + Mid(text, at + markLength);
        row.deleted = true;
    }
}

// "SELECT_PARA(label,label)": the chosen precedent's pieces ("&&" between them) replace
// this row and the rows after it in the page's copy of the lines; the buffer keeps the
// command.
void PrintedPage::placeChosenPrecedent(Row& row) {
    std::string& text = row.text;
    const int at = InStr(text, "SELECT_PARA");
    if (at == 0) return;
    const int open = InStr(text, "(", at), comma = open ? InStr(text, ",", open) : 0,
              close = comma ? InStr(text, ")", comma) : 0;
    const std::string label = Right(FormOverlayName, 1) == "1" ? Mid(text, open + 1, comma - open - 1)
                                                               : Mid(text, comma + 1, close - comma - 1);
    const std::string prefix = Left(text, rowPrefixLength);
    LocatePrecedent(engine_, label, 1, 0);
    const std::int32_t offset = DecodeNumber3(LocatePrecedent(engine_, "", precedentOffsetField, 0));
    const std::int32_t length = DecodeNumber3(LocatePrecedent(engine_, "", precedentLengthField, 0));
    const std::string record = ReadParagraphData(engine_, offset, length);
    const int n = DecodeNumber3(Left(record, 3));
    std::string paragraph = SelectLanguagePart(engine_, Mid(record, 4, n), "P");
    std::size_t slot = static_cast<std::size_t>(row.row);
    const auto place = [&](const std::string& piece) {
        if (slot < lines_.size()) lines_[slot] = prefix + piece;
        ++slot;
    };
    for (int split = InStr(paragraph, "&&"); split > 0; split = InStr(paragraph, "&&")) {
        place(Left(paragraph, split - 1));
        paragraph = Mid(paragraph, split + 2);
    }
    place(paragraph);
    text = lines_[static_cast<std::size_t>(row.row)];
    if (holds(text, "SELECT_PARA")) text.clear();  // a precedent that names itself paints nothing
}

// A rule-off command draws its rule (dashed across the page in some editions); the row is
// then done.
bool PrintedPage::ruleOff(Row& row) {
    const std::optional<RuleOffCommand> rule = FindRuleOffCommand(row.text);
    if (!rule) return false;
    Canvas& device = engine_.surfaces().OutputDevice();
    const bool pdf = holds(UCase(device.DeviceName()), "PDFW");
    const int pdfWidth = static_cast<int>(resolution_ * pdfRuleWidthFactor);
    double x1 = rule->x1, x2 = rule->x2;
    int style = DrawStyleSolid;
    int width = pdf ? pdfWidth : printedRuleWidth;
    if (CodeIsOneOf(engine_.session().CompanyCode, dashedRuleEditions)) {
        x1 = dashedRuleLeft;
        x2 = dashedRuleRight;
        style = DrawStyleDash;
        width = pdf ? pdfWidth : dashedRuleWidth;
    }
    guarded([&] {
        device.SetDrawStyle(style);
        device.SetDrawWidth(width);
        output_.PrintLineOut(outputDevice, x1, row.y + ruleDrop, x2, row.y + ruleDrop, ColourBlack, "");
        device.SetDrawWidth(1);
    });
    row.text.clear();
    return true;
}

// A picture command ends the line, whether or not it is complete.
bool PrintedPage::bitmapCommand(Row& row) {
    const std::optional<PictureCommand> bitmap = FindBitmapCommand(row.text);
    if (!bitmap) return false;
    if (bitmap->complete) paintLogoPicture(PictureFile(bitmap->file), bitmap->x, bitmap->y);
    guarded([&] { output_.SetPrinterTransparent(); });
    row.text.clear();
    return true;
}

// The firm's logo, named by an answer: a file of the new-data folder only.
bool PrintedPage::logoCommand(Row& row) {
    const std::optional<PictureCommand> logoCommand = FindLogoCommand(row.text);
    if (!logoCommand) return false;
    const std::string logo = Trim(answerText(engine_,
                                             "\xE5"
                                             "ANSYLOG"));
    if (!logo.empty() && logoCommand->complete) paintLogoPicture(PictureFile(logo), logoCommand->x, logoCommand->y);
    row.text.clear();
    return true;
}

// "--RULE--" draws a rule across the text one line down (a heavy one in some editions).
bool PrintedPage::ruleLine(Row& row) {
    if (!holds(row.text, "--RULE--")) return false;
    DocumentLayout& layout = engine_.layout();
    Canvas& device = engine_.surfaces().OutputDevice();
    guarded([&] {
        if (CodeIsOneOf(engine_.session().CompanyCode, heavyRuleEditions)) {
            device.SetDrawMode(DrawModeCopyPen);
            device.SetFillStyle(FillStyleTransparent);
            device.SetDrawStyle(DrawStyleInsideSolid);
            device.SetDrawWidth(static_cast<int>(resolution_ * pdfRuleWidthFactor));
        } else {
            device.SetDrawWidth(plainRuleLineWidth);
        }
        const double y = row.y + layout.LinePitch;
        output_.PrintLineOut(outputDevice, layout.LeftMargin, y, layout.RightLimit, y, ColourBlack, "");
        device.SetDrawWidth(1);
    });
    row.text.clear();
    return true;
}

// "NEWFONTSIZE=size[,"font"]" sets the document's font from this line on; the directive is
// blanked out of the row up to its ">>>".
void PrintedPage::fontSizeDirective(Row& row) {
    std::string& text = row.text;
    const int m = InStr(text, fontSizeDirectiveWord);
    if (m == 0) return;
    SystemOptions& options = engine_.systemOptions();
    const int sizeAt = m + static_cast<int>(fontSizeDirectiveWord.size());
    if (const int c = InStr(text, ","); c > 0) {
        if (const int q = InStr(text, "\"", c + 2); q > 0)
            options.DocumentFontName = Replace(Mid(text, c + 2, q - c - 2), "_", " ");
        options.FontSize = Val(Mid(text, sizeAt, c - sizeAt));
    } else {
        options.FontSize = Val(Mid(text, sizeAt));
    }
    Canvas& device = engine_.surfaces().OutputDevice();
    guarded([&] {
        TrySetFontName(device, options.DocumentFontName);
        applyBaseSize();
    });
    FontSizeFromLine = true;
    const int end = InStr(text, ">>>", m);
    const int length = (end ? end : static_cast<int>(text.size()) + 1) - m;
    SetMid(text, m, Space(length), length);
}

bool PrintedPage::pageNumber(Row& row) {
    std::string& text = row.text;
    const bool slash = holds(text, "(Page/Pages)");
    if (!slash && !holds(text, "(Page of Pages)")) return false;
    Session& session = engine_.session();
    DocumentLayout& layout = engine_.layout();
    Canvas& device = engine_.surfaces().OutputDevice();
    const Printing& script = engine_.printing();
    const int lines = layout.LinesPerPage();
    int pages = static_cast<int>(std::floor(layout.LastPageLine() / static_cast<double>(lines) + 0.9999));
    int page = (row.row + firstLine_ - 2) / lines + 1;
    const double keptSize = device.FontSize();
    if (CodeIsOneOf(session.CompanyCode, tenPointPageNumberEditions))
        guarded([&] { engine_.fontHelpers().SetPrinterFontSize(10); });
    if (script.PageNumberOffset == -1) {
        text.clear();
        return true;
    }
    if (script.PageNumberOffset > 0 && script.PageNumberTotal > 0) {
        pages = script.PageNumberTotal;
        page += script.PageNumberOffset;
    }
    const std::string separator = slash ? "/" : " " + TranslateDocumentPhrase(engine_, "of") + " ";
    const std::string word = TranslateDocumentPhrase(engine_, "Page ");
    const int at = InStr(text, slash ? "(Page/Pages)" : "(Page of Pages)");
    const std::string& code = session.CompanyCode;
    const bool a5pa =
        CodeIsOneOf(code, BracketedAttorneyPageEditions) && CodeIsOneOf(session.ProductCode, AttorneyProducts);
    const auto written = [&](int shown, int of) {
        return word + std::to_string(shown) + separator + std::to_string(of);
    };
    std::string number;
    if (CodeIsOneOf(code, BareNumberPageEditions)) {
        number = std::to_string(script.PageNumberOffset + page);
    } else if (pages <= 1) {
        number = " ";
    } else if (session.CompanyType == "council") {
        number = "";
    } else if (at > 13) {
        number = Mid(text, 13, at - 13) + (a5pa ? "(" + written(page, pages) + ")" : written(page, pages));
    } else if (CodeIsOneOf(code, TildePageNumberEditions)) {
        number = "~" + std::to_string(page) + "~";
    } else if (CodeIsOneOf(code, OwnPageCountEditions) && CodeIsOneOf(session.ProductCode, AttorneyProducts)) {
        // Numbered within the section between the listed page breaks.
        int start = 1, end = pages;
        std::string list = layout.PageBreakList;
        for (int comma = InStr(list, ","); comma > 0; comma = InStr(list, ",")) {
            const int listed = static_cast<int>(Val(Left(list, comma - 1)));
            list = Mid(list, comma + 1);
            if (listed <= page)
                start = std::max(start, listed);
            else if (listed - 1 < end)
                end = listed - 1;
        }
        number = written(page - start + 1, end - start + 1);
    } else if (CodeIsOneOf(code, OwnPageCountEditions)) {
        // Pages after the first pass's count carry no number.
        const int counted = layout.LastPageNumber;
        number = counted < 1 ? written(page, pages) : page > counted ? std::string{} : written(page, counted);
    } else {
        number = written(page, pages);
    }
    if (CodeIsOneOf(code, unnumberedPageEditions)) number.clear();
    PageNumberText = number;
    paintRunningHeader(row, number);
    guarded([&] {
        if (CodeIsOneOf(code, FileNameFootEditions)) {
            const std::string& file = session.CurrentFileName;
            device.SetCurrentX(1100);
            device.SetCurrentY(device.ScaleHeight() - 600);
            output_.PrintTextOut(0, Left(file, 7) == "Unnamed" ? "Draft will" : file, true);
        }
        const double width = device.TextWidth(number);
        const bool centred = CodeIsOneOf(code, centredPageNumberEditions);
        device.SetCurrentX(centred ? (device.ScaleWidth() - width) / 2 : a5pa ? 1100 : layout.RightLimit - width - 50);
        device.SetCurrentY(row.y);
        device.SetFontBold(CodeIsOneOf(code, BoldPageNumberEditions));
        device.SetFontItalic(false);
        device.SetFontUnderline(false);
        output_.PrintTextOut(2, number, true);
    });
    if (CodeIsOneOf(code, tenPointPageNumberEditions))
        guarded([&] { engine_.fontHelpers().SetPrinterFontSize(keptSize); });
    text.clear();
    return true;
}

void PrintedPage::paintRunningHeader(Row& row, std::string& number) {
    const Session& session = engine_.session();
    const std::string& code = session.CompanyCode;
    const DocumentLayout& layout = engine_.layout();
    Canvas& device = engine_.surfaces().OutputDevice();
    const std::string profile = Trim(layout.PrinterProfile);
    const bool header = (CodeIsOneOf(code, WillHeaderEditions) ||
                         (CodeIsOneOf(code, AnsweredWillHeaderEditions) && answerText(engine_, "ANSY94N") == "A")) &&
                        CodeIsOneOf(session.ProductCode, WillQuestionnaireProducts) &&
                        engine_.systemOptions().DocumentBorderStyle != 1 && (profile == "WP1" || profile.empty()) &&
                        GetCommentaryMode(engine_) != 2;
    guarded([&] {
        if (header) {
            // A rule over the page-number row and "Will of" the testator at the head.
            output_.PrintLineOut(2, 1100, row.y - 50, device.ScaleWidth() - 500, row.y - 50, ColourBlack, "");
            const std::string title = "Will of " + Trim(answerText(engine_, "ANSIN12"));
            const bool underlined = device.FontUnderline();
            device.SetFontUnderline(true);
            device.SetCurrentX(device.ScaleWidth() - 200 - device.TextWidth(title));
            device.SetCurrentY(220);
            output_.PrintTextOut(2, title, true);
            device.SetFontUnderline(underlined);
            number = Replace(number, "/", " of ");
        }
        engine_.fontHelpers().SetPrinterFontSize(engine_.systemOptions().FontSize);
        std::string reference;
        if (CodeIsOneOf(code, crmReferenceEditions))
            reference = "Reference: " + answerText(engine_, "TMPSTCRM") + "/" + answerText(engine_, "WILREF");
        else if (CodeIsOneOf(code, donorReferenceEditions) && CodeIsOneOf(session.ProductCode, AttorneyProducts))
            reference = "Reference: " + Trim(answerText(engine_, "ANSIN12"));
        if (!reference.empty()) {
            device.SetCurrentX(1400);
            device.SetCurrentY(row.y);
            output_.PrintTextOut(2, reference, true);
        }
    });
}

}  // namespace torvaline
