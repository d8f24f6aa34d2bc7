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
#include "document/imaging/print_output.h"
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

constexpr double pageWidth = 11400;
constexpr double pageHeight = 16550;
constexpr int buttonYes = 6;
constexpr int yesNoWarning = 4 + 48;
constexpr char typedAnswerFill = '\x7f';

bool holds(const std::string& text, std::string_view what) { return text.find(what) != std::string::npos; }

// The text without its leading and trailing blanks, and where its trailing blanks start.
std::size_t trimmedEnd(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? 0 : last + 1;
}
std::string_view trimmedBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first, trimmedEnd(text) - first);
}

// Where "qef" first stands in the words, in any case; npos when nowhere.
std::size_t findQef(std::string_view words) {
    const auto is = [](char c, char lower) { return c == lower || c == lower - 'a' + 'A'; };
    for (std::size_t at = 0; at + 3 <= words.size(); ++at)
        if (is(words[at], 'q') && is(words[at + 1], 'e') && is(words[at + 2], 'f')) return at;
    return std::string_view::npos;
}

std::string answerText(Engine& engine, const std::string& name, const std::string& option = "") {
    return Mid(engine.store().Look(name, option), 3);
}

}  // namespace

double ResolutionFactor(double twipsPerPixelX) {
    if (twipsPerPixelX <= 0) return 1;
    const double factor = std::floor((4.8 / twipsPerPixelX + 0.0009) * 4) / 4;
    return factor == 0 ? 1 : factor;
}

std::string PageCountWord(int pages) {
    if (pages <= 0) return "";
    std::string words = NumberToWords(pages);
    // Each word capitalised: "thirty one " becomes "Thirty One ".
    bool start = true;
    for (char& c : words) {
        if (start && c != ' ') c = UCaseChar(c);
        start = c == ' ';
    }
    if (pages < 21 || pages % 10 != 0) words = RTrim(words);
    return words;
}

struct PrintedPage::Row {
    int row = 0;
    int bufferLine = 0;
    double y = 300;
    std::string text;
    bool deleted = false;
    bool enlarged = false;
};

int RunPrinterStep(const std::function<void()>& step) {
    try {
        step();
        return 0;
    } catch (const PrinterStepError& error) {
        return error.number();
    } catch (const std::exception&) {
        return 482;
    }
}

bool PrintedPage::guarded(const std::function<void()>& step) {
    while (!PrintAborted) {
        const int number = RunPrinterStep(step);
        if (number == 0) return true;
        Messages& messages = engine_.messages();
        const std::string prompt = "There was a problem printing this document.\r\nError:" + std::to_string(number) +
                                   "\r\nin print_document_page\r\nTry to print again?";
        // Where nobody can answer, the box is taken as No, so a failing page never loops.
        HeadlessUi* headless = engine_.headlessUi();
        if (headless && static_cast<Ui*>(headless) != &engine_.ui()) headless = nullptr;
        const bool nobody =
            messages.EngineHostMode || messages.MessagesSilenced || (headless && headless->replies.empty());
        int answer = 7;
        if (!nobody) {
            messages.ShowMessage("Printer Error", prompt, yesNoWarning);
            answer = messages.MessageResult;
        } else if (headless) {
            headless->shown.push_back({"Printer Error", prompt, yesNoWarning, {}, 0});
        }
        if (answer != buttonYes) PrintAborted = true;
    }
    return false;
}

void PrintedPage::applyBaseSize(double factor) {
    engine_.fontHelpers().SetPrinterFontSize(engine_.layout().ApplyBigPrintFontSize() * factor);
}

std::string PrintedPage::ReplacePageCountWords(const std::string& text, int bufferLine) {
    const int lines = engine_.layout().LinesPerPage();
    const int pages = lines > 0 ? bufferLine / lines : 0;
    std::string line = text;
    const std::string placeholder = "Twenty_Seven";
    if (const int at = InStr(line, placeholder); at > 0) {
        const std::string word = PageCountWord(pages);
        line = Left(line, at - 1) + word + Mid(line, at + static_cast<int>(placeholder.size()));
        const Canvas* view = engine_.surfaces().Part(0);
        const int shift =
            view ? static_cast<int>(std::nearbyint(view->TextWidth(word) - view->TextWidth(placeholder))) : 0;
        // The runs after the word move by its change of width; their marks come from the
        // run decoder, as a position byte or a field code may hold ">".
        for (const PageRun& run : shift ? DecodePageRuns(line) : std::vector<PageRun>{}) {
            if (run.start < static_cast<std::size_t>(at)) continue;
            for (std::size_t field : {run.start + 3, run.start + 5}) {
                const std::int32_t moved = DecodeNumber2(line.substr(field, 2)) + shift;
                line.replace(field, 2, EncodeNumber2(moved < 0 ? 0 : moved));
            }
        }
    }
    if (const int at = InStr(line, "page(s)"); at > 0)
        line = Left(line, at - 1) + (pages < 2 ? "page" : "pages") + Mid(line, at + 7);
    return line;
}

void PrintedPage::PrintDocumentPage(int& page) {
    Session& session = engine_.session();
    SystemOptions& options = engine_.systemOptions();
    DocumentLayout& layout = engine_.layout();
    FontHelpers& fonts = engine_.fontHelpers();
    Canvas& device = engine_.surfaces().OutputDevice();

    fonts.PendingFontName.clear();
    if (output_.PrintTrace) engine_.messages().ShowMessage("", "Print_document_page", 0);
    PrintAborted = false;
    if (page == 0) page = 1;
    page_ = page;
    const int lines = layout.LinesPerPage();
    firstLine_ = (page - 1) * lines + 1;
    paintFurnitureFirst();

    layout.LargePrintAnswer = engine_.store().Look("BIGPRINT");
    const double keptSize = options.FontSize;
    const std::string keptFont = options.DocumentFontName;
    if (session.CompanyCode == "b3") options.DocumentFontName = ResolvePrinterFont(engine_, "Georgia");

    xScale_ = session.CompanyCode == "d7" && CheckingCopy ? 1.04 : 1.0;
    FontSizeFromLine = false;
    guarded([&] { output_.SetPrinterTransparent(); });

    titleRuleDone_ = false;
    // The page's rows are painted from a copy, so that nothing painted changes the layout.
    lines_.clear();
    for (int row = 0; row <= lines - 2; ++row) lines_.push_back(layout.buffer().Line(firstLine_ + row));
    if (page_ == 1) paintLetterheadSlots();
    paintPageDesigns();

    resolution_ = ResolutionFactor(device.TwipsPerPixelX());
    guarded([&] {
        device.SetScaleWidth(pageWidth);
        device.SetScaleHeight(pageHeight);
        TrySetFontName(device, options.DocumentFontName);
        applyBaseSize();
        device.SetFontItalic(false);
    });

    guarded([&] { paintWillHeading(); });
    if (!PrintAborted && output_.PrintingActive == 1) guarded([&] { paintMarks(); });

    Row row;
    row.y = 300;
    for (row.row = 0; row.row <= lines - 2 && !PrintAborted; ++row.row) {
        row.bufferLine = firstLine_ + row.row;
        row.text = lines_[static_cast<std::size_t>(row.row)];
        paintRow(row);
        device.SetFontStrikethru(false);
        row.y += layout.LinePitch;
    }

    if (!PrintAborted) {
        paintEditedByNote();
        guarded([&] {
            device.SetFontUnderline(false);
            device.SetFontBold(false);
            TrySetFontName(device, options.EditFontName);
            applyBaseSize();
        });
        paintLetterheadFooter();
        paintSetFooter();
        paintFootTexts();
    }

    options.FontSize = keptSize;
    options.DocumentFontName = keptFont;
    FontSizeFromLine = false;
}

void PrintedPage::paintSetFooter() {
    const Session& session = engine_.session();
    DocumentLayout& layout = engine_.layout();
    FontHelpers& fonts = engine_.fontHelpers();
    Canvas& device = engine_.surfaces().OutputDevice();
    const bool everyPage = !IsListedCode("a6 a3", session.CompanyCode) && IsNotFirstGroupEdition(session);
    if (layout.FooterText.empty() || (page_ != 1 && !everyPage)) return;
    const bool a2 = session.CompanyCode == "a2";
    guarded([&] {
        // The footer of the SETFOOTER command, piece by piece, from the foot up.
        std::string footer = layout.FooterText;
        if (Left(footer, 2) == "\r\n") layout.FooterText = footer = Mid(footer, 3);
        fonts.SetPrinterFontSize(a2 ? 7.5 : 9.5);
        const double h = device.TextHeight("");
        const double y = pageHeight - (layout.FooterNumber ? layout.FooterNumber : a2 ? 6 : 4) * h;
        bool centre = false;
        for (const char* code : {"CTR", "ITL", "BLD", "\xA2ST"}) {
            std::string name = code;
            if (!holds(footer, name)) continue;
            if (name == "CTR") centre = true;
            if (name == "ITL") device.SetFontItalic(true);
            if (name == "BLD") device.SetFontBold(true);
            if (name == "\xA2ST") device.SetFontStrikethru(true);
            if (name == "\xA2ST" || HasFormatCode(footer, name))
                footer =
                    Replace(Left(footer, InStr(footer, code) + 2), code, "") + Mid(footer, InStr(footer, code) + 3);
        }
        footer = Trim(footer);
        device.SetCurrentY(y);
        while (true) {
            if (Left(footer, 5) == "FNT12") {
                fonts.SetPrinterFontSize(12);
                footer = Trim(Mid(footer, 6));
            } else {
                fonts.SetPrinterFontSize(a2 ? 8 : 9.5);
            }
            if (Left(footer, 2) == "&&") {
                footer = Trim(Mid(footer, 3));
                output_.PrintTextOut(2, "\r\n", true);
                continue;
            }
            if (Left(footer, 6) == "BLDOFF") {
                device.SetFontBold(false);
                std::string code = "BLDOFF";
                if (HasFormatCode(footer, code)) footer = Trim(Mid(footer, 7));
            }
            for (int open = InStr(footer, "{"); open > 0; open = InStr(footer, "{")) {
                const int close = InStr(footer, "}", open);
                if (close == 0) break;
                footer = Left(footer, open - 1) + Mid(footer, close + 1);
            }
            const int split = InStr(footer, "&&");
            const std::string piece = Replace(split ? Left(footer, split - 1) : footer, "_", " ");
            device.SetCurrentX(centre ? (pageWidth - device.TextWidth(piece)) / 2 : 100);
            footer = split ? Trim(Mid(footer, split + 3)) : std::string{};
            if (footer.empty()) {
                output_.PrintTextOut(2, piece, true);
                break;
            }
            output_.PrintTextOut(2, piece + "\r\n", true);
        }
    });
}

void PrintedPage::paintRow(Row& row) {
    DocumentLayout& layout = engine_.layout();
    Canvas& device = engine_.surfaces().OutputDevice();
    std::string& text = row.text;
    const Session& session = engine_.session();
    const std::string& code = session.CompanyCode;
    const int lines = layout.LinesPerPage();
    const std::string profile = Trim(layout.PrinterProfile);
    if (code == "b3" && (profile == "WP6000" || profile == "WP1") && row.row == 1)
        guarded([&] {
            // The corner page number, its right end 300 inside the page.
            const int pages = static_cast<int>(std::floor(layout.LastPageLine() / static_cast<double>(lines) + 0.9999));
            const int page = (row.row + firstLine_ - 2) / lines + 1;
            PageNumberText = "Page " + std::to_string(page) + "/" + std::to_string(pages);
            device.SetCurrentX(device.ScaleWidth() - 300 - device.TextWidth(PageNumberText));
            device.SetCurrentY(device.ScaleHeight() - 600 - device.TextHeight("H"));
            output_.PrintTextOut(0, PageNumberText, true);
        });
    if (code == "d7")
        guarded([&] {
            const std::string note = GetPageMarginNote(layout, 1 + row.bufferLine / lines, row.bufferLine % lines);
            if (!note.empty()) PrintMarginText(engine_, note, static_cast<int>(row.y), 2);
        });
    if (PrintAborted) return;
    const bool tables =
        code == "b2" || code == "a7" || (code == "a3" && (session.ProductCode == "pa" || session.ProductCode == "ep"));
    if (tables && holds(text, "TABLE<")) text = DrawTableCells(text, row.y / layout.LinePitch, layout.LinePitch, 0);
    if (code == "e4")
        text = DrawStressChartLine(engine_, text, static_cast<int>(row.y / layout.LinePitch), layout.LinePitch, 0);
    text = ReplacePageCountWords(text, row.bufferLine);
    if (holds(text, "---Page Break ---")) text.clear();
    if (text.empty()) return;
    if (lineCommands(row) || text.empty()) return;

    std::vector<PageRun> runs = DecodePageRuns(text);
    if (runs.empty()) return;
    row.enlarged = runs.front().italic % 10 == 1 || row.bufferLine == 2;
    guarded([&] { TrySetFontName(device, engine_.systemOptions().DocumentFontName); });
    if (!lineFontSize(row, runs)) return;
    for (PageRun& run : runs) {
        if (PrintAborted) return;
        paintRun(row, run);
    }
}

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

    if (IsWillProduct(session) && IsListedCode("d5 d3 d4 c8 b7", session.CompanyCode))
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
        const std::string& code = session.CompanyCode;
        if (code == "a2" || code == "a1" || code == "a3") {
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
            if (session.CompanyCode == "a5") {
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
    if (session.CompanyCode == "b4") guarded([&] { engine_.fontHelpers().SetPrinterFontSize(10); });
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
    const bool a5pa = code == "a5" && session.ProductCode == "pa";
    const auto written = [&](int shown, int of) {
        return word + std::to_string(shown) + separator + std::to_string(of);
    };
    std::string number;
    if (code == "f7") {
        number = std::to_string(script.PageNumberOffset + page);
    } else if (pages <= 1) {
        number = " ";
    } else if (session.CompanyType == "council") {
        number = "";
    } else if (at > 13) {
        number = Mid(text, 13, at - 13) + (a5pa ? "(" + written(page, pages) + ")" : written(page, pages));
    } else if (code == "a1") {
        number = "~" + std::to_string(page) + "~";
    } else if ((code == "b2" || code == "a7") && session.ProductCode == "pa") {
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
    } else if (code == "b2" || code == "a7") {
        // Pages after the first pass's count carry no number.
        const int counted = layout.LastPageNumber;
        number = counted < 1 ? written(page, pages) : page > counted ? std::string{} : written(page, counted);
    } else {
        number = written(page, pages);
    }
    if (code == "b3") number.clear();
    PageNumberText = number;
    paintRunningHeader(row, number);
    guarded([&] {
        if (code == "c8") {
            const std::string& file = session.CurrentFileName;
            device.SetCurrentX(1100);
            device.SetCurrentY(device.ScaleHeight() - 600);
            output_.PrintTextOut(0, Left(file, 7) == "Unnamed" ? "Draft will" : file, true);
        }
        const double width = device.TextWidth(number);
        const bool centred = code == "c8" || IsListedCode("d6 c1 b2 a7 a2 a1 c7 b9 d5 d4 b7", code);
        device.SetCurrentX(centred ? (device.ScaleWidth() - width) / 2 : a5pa ? 1100 : layout.RightLimit - width - 50);
        device.SetCurrentY(row.y);
        device.SetFontBold(code == "a5");
        device.SetFontItalic(false);
        device.SetFontUnderline(false);
        output_.PrintTextOut(2, number, true);
    });
    if (code == "b4") guarded([&] { engine_.fontHelpers().SetPrinterFontSize(keptSize); });
    text.clear();
    return true;
}

void PrintedPage::paintRunningHeader(Row& row, std::string& number) {
    const Session& session = engine_.session();
    const std::string& code = session.CompanyCode;
    const DocumentLayout& layout = engine_.layout();
    Canvas& device = engine_.surfaces().OutputDevice();
    const std::string profile = Trim(layout.PrinterProfile);
    const bool header = (IsListedCode("b9 c1 c7", code) || (code == "b8" && answerText(engine_, "ANSY94N") == "A")) &&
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
        if (code == "b4")
            reference = "Reference: " + answerText(engine_, "TMPSTCRM") + "/" + answerText(engine_, "WILREF");
        else if (code == "b2" && session.ProductCode == "pa")
            reference = "Reference: " + Trim(answerText(engine_, "ANSIN12"));
        if (!reference.empty()) {
            device.SetCurrentX(1400);
            device.SetCurrentY(row.y);
            output_.PrintTextOut(2, reference, true);
        }
    });
}

namespace {

// The size factor of a will's title lines, with the bold and font some editions give them.
struct TitleSize {
    double factor = 4;
    int bold = -1;  // -1 as the run says
    const char* font = nullptr;
};

TitleSize titleSize(const std::string& code) {
    if (IsListedCode("e5 e6 a2 f2 g5 b6 a4", code)) return {3};
    if (code == "b4") return {2.4, 1};
    if (code == "c9") return {3.2, 0, "Gill Sans MT"};
    if (code == "c4") return {2.4, 1, "Garamond"};
    if (IsListedCode("f3 d8 f6 f1", code)) return {3.5, -1, "Cloister_Black-Light"};
    if (IsListedCode("a6 a3 a9 c2 b2 a7 e2", code)) return {2};
    if (code == "a1") return {2.5};
    return {4};
}

}  // namespace

bool PrintedPage::lineFontSize(Row& row, std::vector<PageRun>& runs) {
    Session& session = engine_.session();
    const std::string& code = session.CompanyCode;
    Canvas& device = engine_.surfaces().OutputDevice();
    const int commentary = GetCommentaryMode(engine_);
    bool ownText = true;
    // A heading printed in place of a title line: centred, bold, at its own size.
    const auto heading = [&](const std::string& words, double size, double y) {
        engine_.fontHelpers().SetPrinterFontSize(size);
        device.SetFontBold(true);
        device.SetFontStrikethru(false);
        const std::string text = TranslateDocumentPhrase(engine_, words);
        device.SetCurrentX((device.ScaleWidth() - device.TextWidth(Replace(text, " ", "_"))) / 2);
        device.SetCurrentY(y);
        output_.PrintTextOut(0, text, true);
        ownText = false;
    };
    guarded([&] {
        if (IsWillProduct(session) && row.bufferLine >= 1 && row.bufferLine <= 3) {
            const TitleSize title = titleSize(code);
            applyBaseSize(title.factor);
            if (title.bold >= 0) device.SetFontBold(title.bold == 1);
            if (title.font) TrySetFontName(device, ResolvePrinterFont(engine_, title.font));
            if (commentary == 2) {
                const SystemOptions& options = engine_.systemOptions();
                std::string words = "COMMENTARY";
                if (options.CommentaryIncludeHeading == "No")
                    words.clear();
                else if (options.CommentaryIncludeHeading == "Replace")
                    words = options.CommentaryReplaceHeading;
                else if (answerText(engine_, "ANSEC42") == "A")
                    words = "COMMENTARY AND DIRECTIONS FOR EXECUTING YOUR WILL";
                const bool shortHeading = words.size() < 20;
                heading(words, shortHeading ? 18 : 14, shortHeading ? 600 : 400);
            } else if (!runs.empty() && (IsListedCode("a6 a3 a2 a1 b6 a4", code) || IsFirstGroupEdition(session))) {
                if (code == "a1") {
                    heading("LAST WILL", 18, 800);
                } else {
                    applyBaseSize(2);
                    if (code == "a6" || code == "a3") {
                        device.SetFontItalic(true);
                        runs.front().italic = 10;
                    }
                }
            }
        } else if (row.enlarged) {
            applyBaseSize(1.5);
            if (IsFirstGroupEdition(session) || IsListedCode("a6 a3 a5", code)) {
                runs.front().bold = 0;
                if (!IsListedCode("a9 c2 b2", code)) runs.front().italic = 10;
            }
        } else {
            applyBaseSize(commentary == 2 ? 0.96 : 1);
        }
    });
    return ownText;
}

std::string PrintedPage::cleanWords(std::string words) const {
    const std::string& code = engine_.session().CompanyCode;
    std::ranges::replace(words, '\xA7', '$');
    // Every part from "{" to the next "}" is left out; a "{" before a typed answer's fill
    // byte opens no group.
    for (std::size_t from = 0;;) {
        std::size_t open = words.find('{', from);
        while (open != std::string::npos && open + 1 < words.size() && words[open + 1] == typedAnswerFill)
            open = words.find('{', open + 1);
        if (open == std::string::npos) break;
        const std::size_t close = words.find('}', open);
        if (close == std::string::npos) break;
        words.erase(open, close - open + 1);
        from = open;
    }
    for (char& c : words) {
        if (c == '`' || c == '_')
            c = ' ';
        else if (c == '[')
            c = '(';
        else if (c == ']')
            c = ')';
    }
    const bool keepsAccents =
        code == "a1" || code == "c7" || code == "c3" || code == "b8" || code == "b4" || code == "a4" || code == "a8";
    if (!keepsAccents)
        for (char& c : words) {
            if (c == '\xD9')
                c = '[';
            else if (c == '\xDA')
                c = ']';
            else if (c == '\xD2')
                c = '(';
            else if (c == '\xD3')
                c = ')';
        }
    if (IsListedCode("a9 c2 b2 a7", code)) std::ranges::replace(words, '=', '_');
    if (code == "a3") std::ranges::replace(words, '\xA3', '$');
    return words;
}

void PrintedPage::paintRun(Row& row, PageRun& run) {
    Canvas& device = engine_.surfaces().OutputDevice();
    FontHelpers& fonts = engine_.fontHelpers();
    std::string words = cleanWords(run.words);
    if (IsParagraphMarker(words)) return;  // every paragraph marker, whatever its number
    guarded([&] {
        // The size before the run is put back after it, so an enlarged run enlarges itself only.
        const double keptSize = device.FontSize();
        device.SetFontBold(run.bold != 0);
        device.SetFontItalic(run.italic > 9);
        device.SetFontUnderline(false);
        device.SetFontUnderline(run.line % 10 > 0 || (CheckingCopy && !run.format.empty()));
        device.SetFontStrikethru(run.line / 10 > 0 || row.deleted);
        if (run.italic % 10 == 1) applyBaseSize(1.5);
        device.SetCurrentX(std::floor(run.printerX * xScale_));
        device.SetCurrentY(row.y);
        device.SetForeColor(ColourBlack);
        const Session& session = engine_.session();
        if (session.CompanyCode == "a5" && session.ProductCode == "pa" && device.FontItalic() &&
            device.FontUnderline() && !device.FontBold()) {
            // This product's italic underlined words are deletions: struck through and plain.
            device.SetFontStrikethru(true);
            device.SetFontItalic(false);
            device.SetFontUnderline(false);
        }
        if (IsListedCode("a9 c2 b2 a7", session.CompanyCode) &&
            (words == " " + std::string(69, '_') || words == " " + std::string(64, '_'))) {
            // A signature line drawn as a rule, long or short.
            const bool pdf = holds(UCase(device.DeviceName()), "PDFW");
            device.SetDrawStyle(DrawStyleSolid);
            device.SetDrawWidth(pdf ? static_cast<int>(resolution_ * 10) : 5);
            output_.PrintLineOut(2, words.size() == 70 ? 1680 : 2380, row.y + 250, 10950, row.y + 250, ColourBlack,
                                 "B");
            device.SetDrawWidth(1);
        } else {
            paintWords(row, words);
        }
        titleRules(words);
        fonts.SetPrinterFontSize(keptSize);
        device.SetFontUnderline(false);
        device.SetFontItalic(false);
        device.SetFontBold(false);
    });
}

void PrintedPage::titleRules(const std::string& words) {
    const Session& session = engine_.session();
    const DocumentLayout& layout = engine_.layout();
    Canvas& device = engine_.surfaces().OutputDevice();
    if (titleRuleDone_ || layout.PrinterProfile != "WP1     ") return;
    const bool c9 = session.CompanyCode == "c9" && Left(words, 5) == "WILL ";
    const bool a5 = session.CompanyCode == "a5" && Left(words, 5) == "Will " && page_ == 1;
    if (!c9 && !a5) return;
    device.SetDrawMode(DrawModeCopyPen);
    device.SetFillStyle(FillStyleTransparent);
    device.SetDrawStyle(DrawStyleInsideSolid);
    const double width = device.TextWidth(words), height = device.TextHeight(words);
    if (c9) {
        // Two rules after the title word, above and below it.
        device.SetDrawWidth(static_cast<int>(resolution_ * 2));
        for (const double y : {height - 300, height + 500})
            output_.PrintLineOut(2, layout.LeftMargin + width + 100, y, layout.RightLimit - 2300, y, ColourBlack, "");
        device.SetDrawWidth(1);
    } else {
        device.SetDrawWidth(static_cast<int>(resolution_ * 10));
        output_.PrintLineOut(2, layout.LeftMargin + width, height, layout.RightLimit, height, ColourBlack, "");
    }
    titleRuleDone_ = true;
}

void PrintedPage::paintWords(Row& row, std::string words) {
    Canvas& device = engine_.surfaces().OutputDevice();
    FontHelpers& fonts = engine_.fontHelpers();
    {
        while (words.starts_with("/DF") || words.starts_with("/UC") || words.starts_with("/LC")) {
            if (Left(words, 3) == "/DF") {
                fonts.SetPrinterFontSize(11);
                words = RTrim(Mid(words, 4));
            }
            if (const int at = InStr(words, "/UC"); at > 0) words = Left(words, at - 1) + UCase(Mid(words, at + 3));
            if (const int at = InStr(words, "/LC"); at > 0) words = Left(words, at - 1) + LCase(Mid(words, at + 3));
        }
        const std::string_view trimmed = trimmedBlanks(words);
        // The words as printed: without the typed answers' fill bytes and the trailing blanks.
        const auto printed = [](std::string_view text) {
            std::string out;
            out.reserve(text.size());
            for (const char c : text.substr(0, trimmedEnd(text)))
                if (c != typedAnswerFill) out += c;
            return out;
        };
        const auto glyph = [&](char character, double size) {
            const std::string font = device.FontName();
            const double kept = device.FontSize();
            TrySetFontName(device, "wingdings");
            device.SetFontSize(size);
            output_.PrintTextOut(0, std::string(1, character), true);
            TrySetFontName(device, font);
            device.SetFontSize(kept);
        };
        const std::string treeFile =
            words.starts_with("bmpTREE1") || words.starts_with("bmpTREE2") || words.starts_with("bmpASST.")
                ? StructurePictureFile(engine_, words)
                : std::string{};
        const std::size_t form = findQef(words);
        const Session& session = engine_.session();
        if (words.starts_with("SIGNBMP")) {
            PrintSignatureImage(Trim(Mid(words, 8)));
        } else if (!treeFile.empty() && engine_.surfaces().PrintBMP().LoadPicture(treeFile)) {
            // The picture fills the 20 rows above its line.
            const Canvas& holder = engine_.surfaces().PrintBMP();
            const double pitch = engine_.layout().LinePitch;
            output_.PaintPrinterPicture(
                0, holder, 2000, device.CurrentY() - 20 * pitch, 7900,
                20 * pitch * (output_.PdfExportActive ? 1 : 1.282), 0, 0, holder.Width() / holder.TwipsPerPixelX(),
                holder.Height() / holder.TwipsPerPixelY(), RasterSourceCopy, treeFile, resolution_, 1);
        } else if (trimmed == "(BOX)") {
            const double x = device.CurrentX(), y = device.CurrentY();
            output_.PrintLineOut(2, x, y, x + 250, y + 390, ColourBlack, "B");
            device.SetCurrentX(x);
            device.SetCurrentY(y);
        } else if (trimmed == "\xBE") {
            glyph('\x6E', 6);
        } else if (trimmed == "\xBA") {
            const std::string& code = engine_.session().CompanyCode;
            const bool small =
                code == "d9" || code == "a8" || code == "c4" || code == "b4" || code == "c5" || code == "b7";
            glyph('\x6C', small ? 7 : 9);
        } else if (words.starts_with('\xAB')) {
            fonts.SetPrinterFontSize(7);
            output_.PrintTextOut(0, printed(std::string_view(words).substr(1)), true);
        } else if (form != std::string::npos && form + 6 < words.size() && words[form + 6] == '.') {
            paintFormRun(words);
        } else if (words.starts_with("FSI")) {
            output_.PrintTextOut(2, printed(std::string_view(words).substr(3)), true);
        } else if (session.CompanyCode == "a3" && session.ProductCode == "cm" && page_ == 1) {
            // The first page's heading rows of this product stand closer together.
            if (row.row <= 10) {
                device.SetCurrentY(7 * engine_.layout().LinePitch + 0.8 * engine_.layout().LinePitch * (row.row - 7));
                fonts.SetPrinterFontSize(8);
            }
            output_.PrintTextOut(2, printed(words), true);
        } else {
            if (output_.PrintTrace) engine_.messages().ShowMessage("", "printing text:" + words, 0);
            output_.PrintTextOut(2, printed(words), true);
        }
    }
}

void PrintedPage::paintLogoPicture(const std::string& file, int x, int y) {
    if (file.empty()) return;
    Canvas& device = engine_.surfaces().OutputDevice();
    guarded([&] {
        Canvas& holder = engine_.surfaces().PrintBMP();
        if (!holder.LoadPicture(file)) return;
        const double tpx = device.TwipsPerPixelX(), tpy = device.TwipsPerPixelY();
        const auto scale = device.SaveScale();
        // The logo painter works in units of 15 twips.
        device.SetScaleWidth(device.Width() / 15);
        device.SetScaleHeight(device.Height() / 15);
        output_.PaintPrinterPicture(2, holder, CInt(x / 15.0).value_or(0), CInt(y / 15.0).value_or(0),
                                    holder.Width() / 15, holder.Height() / 15, 0, 0, holder.Width() / tpx,
                                    holder.Height() / tpy, RasterSourceCopy, file);
        device.RestoreScale(scale);
        device.SetScaleWidth(pageWidth);
        device.SetScaleHeight(pageHeight);
    });
}

void PrintedPage::paintFormRun(std::string words) {
    Canvas& device = engine_.surfaces().OutputDevice();
    words = Trim(Replace(Replace(words, "\r", ""), "\n", ""));
    if (words.size() > 1 && words.back() == '.') words.pop_back();
    // The drawn-form painter sets its own font and scale; this run's are put back after it.
    const std::string name = device.FontName();
    const double size = device.FontSize();
    const bool bold = device.FontBold(), italic = device.FontItalic(), strike = device.FontStrikethru(),
               underline = device.FontUnderline();
    const double width = device.ScaleWidth(), height = device.ScaleHeight();
    DrawFormFile(engine_, words, "");
    TrySetFontName(device, name);
    device.SetFontSize(size);
    device.SetFontBold(bold);
    device.SetFontItalic(italic);
    device.SetFontStrikethru(strike);
    device.SetFontUnderline(underline);
    device.SetScaleWidth(width);
    device.SetScaleHeight(height);
}

std::string PrintedPage::PictureFile(const std::string& name, bool network) const {
    // A picture named in a paragraph or an answer is a file of the new-data folder: no
    // folder, drive or parent part, and after the path mapper it must still lie there.
    const std::string trimmed = Trim(name);
    const PathMapper& paths = engine_.paths();
    std::error_code error;
    std::filesystem::path folder, file;
    if (network && Left(trimmed, 2) == "\\\\") {
        if (holds(trimmed, "..")) return {};
        folder = paths.networkRoot();
        file = paths.toHost(trimmed);
    } else {
        if (trimmed.empty() || holds(trimmed, "..") || holds(trimmed, "\\") || holds(trimmed, "/") ||
            holds(trimmed, ":"))
            return {};
        folder = paths.toHost(engine_.session().NewDataPath);
        file = paths.toHost(engine_.session().NewDataPath + trimmed);
    }
    std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
    if (!root.has_filename()) root = root.parent_path();
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(file, error);
    if (error) return {};
    if (network) {
        const auto [end, ignored] = std::mismatch(root.begin(), root.end(), canonical.begin(), canonical.end());
        if (end != root.end()) return {};
    } else if (canonical.parent_path() != root) {
        return {};
    }
    if (!std::filesystem::is_regular_file(canonical, error)) return {};
    return canonical.string();
}

std::string PrintedPage::DrawTableCells(const std::string& text, double row, double pitch, int pagePicture) {
    DrawingSurfaces& surfaces = engine_.surfaces();
    Canvas& printer = surfaces.OutputDevice();
    const bool printing = output_.PrintingActive == 1;
    Canvas* surface = printing ? &printer : surfaces.Part(pagePicture);
    if (!surface) return text;
    surfaces.SetOutputDevice(surface);
    std::string rest = text;
    bool painted = false;
    for (int at = InStr(rest, "TABLE<"); at > 0; at = InStr(rest, "TABLE<")) {
        surface->SetFontBold(false);
        const int next = InStr(rest, ">>>", at);
        std::string token = next ? Mid(rest, at, next - 1 - at) : Mid(rest, at);
        if (!next && !token.empty() && token.back() == ' ') token.pop_back();  // the run's closing blank
        rest = next ? Replace(Mid(rest, next + 3), "\xA3", "$") : std::string{};
        token = Replace(token, "\xA3", "$");
        const int comma = InStr(token, ","), close = comma ? InStr(token, ">", comma) : 0;
        if (!close) continue;
        const double left = Val(Mid(token, 7, comma - 7)) + 1970 - (printing ? 200 : 0);
        const double width = Val(Mid(token, comma + 1, close - comma - 1)) - 50;
        std::string cell = Mid(token, close + 1);
        const auto take = [&cell](const std::string& marker) {
            const int found = InStr(cell, marker);
            if (found) cell = Left(cell, found - 1) + Mid(cell, found + static_cast<int>(marker.size()));
            return found > 0;
        };
        const bool fullHeight = take("<+>");
        const bool heading = take("<H>") || take("<H1>") || take("<H2>");
        const bool right = take("<R>");
        const bool centred = take("<C>");
        const bool bold = take("<B>");
        double top = row * pitch, height = pitch;
        if (!fullHeight) {
            top += 0.15 * pitch;
            height = 0.85 * pitch;
        }
        output_.PrintLineOut(2, left, top, left + width, top + height,
                             heading ? Rgb(161, 213, 228) : Rgb(191, 243, 255), "BF");
        const double w = printer.TextWidth(Trim(cell));
        const double x = centred ? left + width / 2 - 14 - w / 2 : right ? left + width - 30 - w : left + 30;
        surface->SetCurrentX(x);
        surface->SetCurrentY(top + 15);
        surface->SetForeColor(ColourBlack);
        surface->SetFontBold(bold);
        output_.PrintTextOut(2, cell, true);
        painted = true;
    }
    surfaces.SetOutputDevice(&printer);
    return painted ? std::string{} : text;
}

void PrintedPage::PrintRightAligned(const std::string& text, int continueAt) {
    if (text.empty()) return;
    Canvas& device = engine_.surfaces().OutputDevice();
    if (continueAt != -1) RightEdge = device.ScaleWidth() - 100;
    try {
        for (std::size_t k = text.size(); k-- > 0;) {
            const std::string character(1, text[k]);
            const double x = RightEdge - device.TextWidth(character);
            device.SetCurrentX(x);
            output_.PrintTextOut(2, character, true);
            RightEdge = x;
        }
    } catch (const std::exception&) {
        engine_.messages().ShowMessage("Center Text Error", "Error Centering Text", 0);
    }
}

void PrintedPage::PrintCentredWords(const std::string& text) {
    if (text.empty()) return;
    Canvas& device = engine_.surfaces().OutputDevice();
    try {
        const std::vector<std::string> words = SplitAtBlanks(text);
        const auto bold = [](const std::string& word) { return Left(word, 3) == "BLD"; };
        double total = 0;
        for (const std::string& word : words) {
            device.SetFontBold(bold(word));
            total += device.TextWidth(bold(word) ? Mid(word, 4) : word);
        }
        device.SetCurrentX((device.ScaleWidth() - total) / 2);
        for (const std::string& word : words) {
            device.SetFontBold(bold(word));
            output_.PrintTextOut(2, " " + Replace(bold(word) ? Mid(word, 4) : word, "_", " "), true);
        }
    } catch (const std::exception&) {
        engine_.messages().ShowMessage("Center Text Error", "Error Centering Text", 0);
    }
}

void PrintedPage::PrintSignatureImage(const std::string& file) {
    Canvas& device = engine_.surfaces().OutputDevice();
    Canvas& holder = engine_.surfaces().PrintBMP();
    const std::string path = PictureFile(file, true);
    if (path.empty() || !holder.LoadPicture(path)) {
        engine_.messages().ShowMessage("Missing Image",
                                       "Missing Signature Image File '" + file + "'\r\nNo signature printed", 0);
        return;
    }
    const double width = device.userX(holder.Width()), height = device.userY(holder.Height());
    output_.PaintPrinterPicture(2, holder, device.CurrentX(), device.CurrentY(), width / 3, height / 3, 0, 0,
                                holder.Width() / holder.TwipsPerPixelX(), holder.Height() / holder.TwipsPerPixelY(),
                                RasterSourceCopy, path);
}

int PrintLaidOutDocument(Engine& engine, Canvas& canvas) {
    DrawingSurfaces& surfaces = engine.surfaces();
    DocumentLayout& layout = engine.layout();
    const int lines = layout.LinesPerPage();
    if (lines < 2) return -1;
    const int pages = static_cast<int>(std::floor(layout.LastPageLine() / static_cast<double>(lines) + 0.9999));
    surfaces.SetOutputDevice(&canvas);
    PrintOutput output(engine);
    output.PrintingActive = 1;
    PrintedPage painter(engine, output);
    int painted = 0;
    for (int page = 1; page <= pages && !painter.PrintAborted; ++page) {
        if (page > 1) output.NewPrintPage(2);
        int number = page;
        painter.PrintDocumentPage(number);
        if (!painter.PrintAborted) ++painted;
    }
    const bool made = output.EndPrintDocument(2);
    surfaces.SetOutputDevice(nullptr);
    return made && !painter.PrintAborted ? painted : -1;
}

}  // namespace torvaline
