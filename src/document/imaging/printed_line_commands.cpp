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

bool PrintedPage::lineCommands(Row& row) {
    Session& session = engine_.session();
    SystemOptions& options = engine_.systemOptions();
    DocumentLayout& layout = engine_.layout();
    FontHelpers& fonts = engine_.fontHelpers();
    Canvas& device = engine_.surfaces().OutputDevice();
    std::string& text = row.text;
    const bool pdf = holds(UCase(device.DeviceName()), "PDFW");

    // Positioned text: "@(" x "," y "," font "," size ")" text.
    if (const int at = InStr(text, "@("); at > 0) {
        const int c1 = InStr(text, ",", at), c2 = c1 ? InStr(text, ",", c1 + 1) : 0,
                  c3 = c2 ? InStr(text, ",", c2 + 1) : 0, close = c3 ? InStr(text, ")", c3 + 1) : 0;
        if (close) {
            guarded([&] {
                const std::string keptFont = device.FontName();
                const double keptSize = device.FontSize();
                device.SetFontUnderline(false);
                device.SetFontBold(true);
                TrySetFontName(device, Mid(text, c2 + 1, c3 - c2 - 1));
                fonts.SetPrinterFontSize(Val(Mid(text, c3 + 1, close - c3 - 1)));
                device.SetCurrentX(Val(Mid(text, at + 2, c1 - at - 2)));
                device.SetCurrentY(Val(Mid(text, c1 + 1, c2 - c1 - 1)));
                output_.PrintTextOut(2, Replace(Mid(text, close + 1), std::string(1, typedAnswerFill), ""), false);
                TrySetFontName(device, keptFont);
                fonts.SetPrinterFontSize(keptSize);
            });
            text.clear();
            return true;
        }
    }

    if (IsWillProduct(session) && CodeIsOneOf(session.CompanyCode, InitialsLineEditions))
        guarded([&] {
            // The initials line at the foot of every will page.
            output_.PrintLineOut(2, device.ScaleWidth() - 3400, device.ScaleHeight() - 300, device.Width() - 1000,
                                 device.ScaleHeight() - 300, ColourBlack, "");
        });
    if (pageNumber(row)) return true;

    if (holds(text, "Spacer 0") && options.DiagonalLineMode == 0) {
        const int at = InStr(text, "Spacer");
        const std::int32_t x1 = NumberBefore(text, at, 6), x2 = NumberBefore(text, at, 3);
        const int n = static_cast<int>(Val(Mid(text, at + 9, 5)));
        const std::string profile = Trim(layout.PrinterProfile);
        guarded([&] {
            TrySetFontName(device, options.DocumentFontName);
            applyBaseSize();
            if (profile == "WP1" || profile.empty())
                output_.PrintLineOut(2, x1, row.y + n * layout.LinePitch, x2, row.y, ColourBlack, "");
        });
    }
    if (holds(text, "Spacer")) {
        text.clear();
        return true;
    }

    row.deleted = false;
    while (holds(text, DeletedMark)) {
        text =
            Replace(Left(text, InStr(text, DeletedMark) + static_cast<int>(DeletedMark.size()) - 1), DeletedMark, " ") +
            Mid(text, InStr(text, DeletedMark) + static_cast<int>(DeletedMark.size()));
        row.deleted = true;
    }

    if (const int at = InStr(text, "SELECT_PARA"); at > 0) {
        // The chosen precedent's pieces replace this row and the rows after it in the
        // page's copy of the lines; the buffer keeps the command.
        const int open = InStr(text, "(", at), comma = open ? InStr(text, ",", open) : 0,
                  close = comma ? InStr(text, ")", comma) : 0;
        const std::string label = Right(FormOverlayName, 1) == "1" ? Mid(text, open + 1, comma - open - 1)
                                                                   : Mid(text, comma + 1, close - comma - 1);
        const std::string prefix = Left(text, 31);
        LocatePrecedent(engine_, label, 1, 0);
        const std::int32_t offset = DecodeNumber3(LocatePrecedent(engine_, "", 13, 0));
        const std::int32_t length = DecodeNumber3(LocatePrecedent(engine_, "", 14, 0));
        const std::string record = ReadParagraphData(engine_, offset, length);
        const int n = DecodeNumber3(Left(record, 3));
        std::string paragraph = SelectLanguagePart(engine_, Mid(record, 4, n), "P");
        std::size_t slot = static_cast<std::size_t>(row.row);
        std::vector<std::string> pieces;
        for (int split = InStr(paragraph, "&&"); split > 0; split = InStr(paragraph, "&&")) {
            pieces.push_back(Left(paragraph, split - 1));
            paragraph = Mid(paragraph, split + 2);
        }
        pieces.push_back(paragraph);
        for (const std::string& piece : pieces) {
            if (slot < lines_.size()) lines_[slot] = prefix + piece;
            ++slot;
        }
        text = lines_[static_cast<std::size_t>(row.row)];
        if (holds(text, "SELECT_PARA")) text.clear();  // a precedent that names itself paints nothing
    }

    if (const std::optional<RuleOffCommand> rule = FindRuleOffCommand(text)) {
        double x1 = rule->x1, x2 = rule->x2;
        int style = DrawStyleSolid;
        int width = pdf ? static_cast<int>(resolution_ * 10) : 5;
        if (CodeIsOneOf(session.CompanyCode, dashedRuleEditions)) {
            x1 = 1000;
            x2 = 10590;
            style = DrawStyleDash;
            width = pdf ? static_cast<int>(resolution_ * 10) : 15;
        }
        guarded([&] {
            device.SetDrawStyle(style);
            device.SetDrawWidth(width);
            output_.PrintLineOut(2, x1, row.y + 50, x2, row.y + 50, ColourBlack, "");
            device.SetDrawWidth(1);
        });
        text.clear();
        return true;
    }

    // A picture command ends the line, whether or not it is complete.
    if (const std::optional<PictureCommand> bitmap = FindBitmapCommand(text)) {
        if (bitmap->complete) paintLogoPicture(PictureFile(bitmap->file), bitmap->x, bitmap->y);
        guarded([&] { output_.SetPrinterTransparent(); });
        text.clear();
        return true;
    }

    if (const std::optional<PictureCommand> logoCommand = FindLogoCommand(text)) {
        // The firm's logo, named by an answer: a file of the new-data folder only.
        const std::string logo = Trim(answerText(engine_,
                                                 "\xE5"
                                                 "ANSYLOG"));
        if (!logo.empty() && logoCommand->complete) paintLogoPicture(PictureFile(logo), logoCommand->x, logoCommand->y);
        text.clear();
        return true;
    }

    if (holds(text, "--RULE--")) {
        guarded([&] {
            if (CodeIsOneOf(session.CompanyCode, heavyRuleEditions)) {
                device.SetDrawMode(DrawModeCopyPen);
                device.SetFillStyle(FillStyleTransparent);
                device.SetDrawStyle(DrawStyleInsideSolid);
                device.SetDrawWidth(static_cast<int>(resolution_ * 10));
            } else {
                device.SetDrawWidth(3);
            }
            output_.PrintLineOut(2, layout.LeftMargin, row.y + layout.LinePitch, layout.RightLimit,
                                 row.y + layout.LinePitch, ColourBlack, "");
            device.SetDrawWidth(1);
        });
        text.clear();
        return true;
    }

    if (const int m = InStr(text, "NEWFONTSIZE="); m > 0) {
        if (const int c = InStr(text, ","); c > 0) {
            if (const int q = InStr(text, "\"", c + 2); q > 0)
                options.DocumentFontName = Replace(Mid(text, c + 2, q - c - 2), "_", " ");
            options.FontSize = Val(Mid(text, m + 12, c - m - 12));
        } else {
            options.FontSize = Val(Mid(text, m + 12));
        }
        guarded([&] {
            TrySetFontName(device, options.DocumentFontName);
            applyBaseSize();
        });
        FontSizeFromLine = true;
        const int end = InStr(text, ">>>", m);
        const int length = (end ? end : static_cast<int>(text.size()) + 1) - m;
        SetMid(text, m, Space(length), length);
    }
    return false;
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
    const bool a5pa = CodeIsOneOf(code, BracketedAttorneyPageEditions) && session.ProductCode == "pa";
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
    } else if (CodeIsOneOf(code, OwnPageCountEditions) && session.ProductCode == "pa") {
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
                        session.ProductCode == "wq" && engine_.systemOptions().DocumentBorderStyle != 1 &&
                        (profile == "WP1" || profile.empty()) && GetCommentaryMode(engine_) != 2;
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
        else if (CodeIsOneOf(code, donorReferenceEditions) && session.ProductCode == "pa")
            reference = "Reference: " + Trim(answerText(engine_, "ANSIN12"));
        if (!reference.empty()) {
            device.SetCurrentX(1400);
            device.SetCurrentY(row.y);
            output_.PrintTextOut(2, reference, true);
        }
    });
}

}  // namespace torvaline
