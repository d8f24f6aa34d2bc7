// Drawn-form text: the "$" fields filled from the answers, the width table that wrapping
// measures with, and the text frame with its calibration, wrapping, justification, bold
// words, dot leaders and hot spots.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "document/assembly/paragraphs/reference_substitution.h"
#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/font_helpers.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "printing/forms/char_width_table.h"
#include "printing/forms/drawn_forms.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// The edition whose form text drops "VSM" texts, fills fields as councils do, is narrower and may overflow its box.
constexpr CodeList ownFormTextEditions = "d6";
// The edition whose form text shows the pound sign as "$" and does not justify a line before a break.
constexpr CodeList justifiedBreakEditions = "a3";
// The edition whose 12-point form text is narrower.
constexpr CodeList narrowTwelvePointEditions = "e3";
// The edition whose form text in Verdana is narrower still.
constexpr CodeList narrowVerdanaEditions = "b3";
// The edition whose printer fonts are not calibrated against the wrapping widths.
constexpr CodeList uncalibratedEditions = "d7";
// The edition whose form text beginning "/" is not a reference.
constexpr CodeList referenceFreeTextEditions = "j8";

// Editions whose form text takes "<<" fields and the view's zoom, as councils' does.
constexpr CodeList viewScaledEditions = "d6 e3";

// Editions whose "UPR" mark puts the rest of the text in capitals.
constexpr CodeList upperMarkEditions = "c3 b8";
// Editions that keep the bytes the others print as brackets.
constexpr CodeList bracketBytesKeptEditions = "c7 c3 b8 b4 a1 a4 a8";
// Editions that keep square brackets in form text (but in the "sj" product).
constexpr CodeList squareBracketsKeptEditions = "c1 c7 b9 d1";
// Editions that print an answer "Z" rather than leave it blank.
constexpr CodeList zAnswerShownEditions = "a5 a1 a2";
// Editions whose form text writes the pound sign as "$".
constexpr CodeList formDollarEditions = "a5 h1";
// Editions that pad an underlined word ending in a blank while printing.
constexpr CodeList underlinePaddedEditions = "b5 a8 c4 b4 c5 b7";
// Products whose form texts lose their square brackets in every edition.
constexpr CodeList squareBracketsDroppedProducts = "sj";

const std::string CrLf = "\r\n";
constexpr char BoldMark = '\xF4';
const std::string CalibrationSample = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string pad8(std::string code) {
    code.resize(8, ' ');
    return code;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The frame's text made ready: bracket substitutes of most editions, and in d6, e3 and the
// council editions the "<<cell>>" field marks taken out, the first one becoming the frame's
// hot spot. False when the frame draws nothing, also when the text cannot be prepared.
bool prepareFrameText(Engine& engine, DrawnForms& forms, double x, double y, double width, bool printingNow,
                      std::string& text, Colour& colour, FormHotSpot*& spot) {
    const Session& s = engine.session();
    const std::string& edition = s.CompanyCode;
    const bool council = s.CompanyType == "council";
    try {
        text = Trim(text);
        if (CodeIsOneOf(edition, upperMarkEditions) && startsWith(text, "UPR")) text = UCase(text.substr(3));
        if (!CodeIsOneOf(edition, bracketBytesKeptEditions))
            for (char& c : text) {
                if (c == '\xD9')
                    c = '[';
                else if (c == '\xDA')
                    c = ']';
                else if (c == '\xD3')
                    c = ')';
            }
        if (CodeIsOneOf(edition, ownFormTextEditions) && startsWith(text, "VSM")) return false;
        if (CodeIsOneOf(edition, viewScaledEditions) || council) {
            const std::size_t open = text.find("<<");
            const std::size_t close = open == std::string::npos ? open : text.find(">>", open + 12);
            if (close != std::string::npos) {
                auto& slots = forms.FormHotSpots[static_cast<std::size_t>(engine.documentView().ColumnParity & 1)];
                for (FormHotSpot& slot : slots)
                    if (slot.cell.empty()) {
                        slot = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                static_cast<std::int16_t>(x + width), 0, text.substr(open + 2, close - open - 2)};
                        spot = &slot;
                        break;
                    }
            }
            for (std::size_t at = text.find("<<"); at != std::string::npos; at = text.find("<<", at)) {
                const std::size_t end = text.find(">>", at + 2);
                if (end == std::string::npos) break;
                text.erase(at, end + 2 - at);
            }
            if (forms.FieldMarkMode == 1 && !printingNow) colour = Rgb(0, 0, 110);
            text = Replace(text, "  " + CrLf, " " + CrLf);
            if (!startsWith(text, "     ")) text = Trim(text);
        }
        text = Replace(text, "\xA7", "$");
        if (CodeIsOneOf(edition, justifiedBreakEditions)) text = Replace(text, "\xA3", "$");
        if (text.empty()) text = " ";
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// A line of a text frame: its words, how it is justified, and the text after its dot leader.
struct FrameLine {
    std::string text;
    char justification;
    std::string leader;
};

// "<B>" to "</B>" printed bold: each word between them starts with the bold mark.
void markBoldWords(std::string& words) {
    const std::size_t open = words.find("<B>");
    if (open == std::string::npos) return;
    words.erase(open, 3);
    std::size_t close = words.find("</B>", open);
    if (close == std::string::npos) close = words.size();
    std::string marked;
    bool wordStart = true;
    for (std::size_t i = open; i < close; ++i) {
        if (wordStart && words[i] != ' ') marked += BoldMark;
        wordStart = words[i] == ' ';
        marked += words[i];
    }
    words = words.substr(0, open) + marked + words.substr(close);
    if (const std::size_t end = words.find("</B>"); end != std::string::npos) words.erase(end, 4);
}

// The frame's lines: hard breaks, words that fit the width, and the dot leader ("->>"),
// which ends the text when printing and starts the next line on screen. A justified last
// line is drawn flush left (in a3 also the line before a hard break).
std::vector<FrameLine> wrapFrameLines(DrawnForms& forms, std::string words, double width,
                                      const std::string& justification, const std::string& edition, bool printingNow) {
    std::vector<FrameLine> lines;
    const char code = justification.size() == 1 ? justification[0] : '?';
    std::size_t pos = 0;
    for (bool textEnds = false; !textEnds;) {
        const std::size_t hard = words.find(CrLf, pos);
        const std::size_t paraEnd = hard == std::string::npos ? words.size() : hard;
        std::string line, leader;
        bool atBreak = false;
        std::size_t next = pos;
        for (std::size_t e = pos, first = 1;; first = 0) {
            std::size_t to = words.find(' ', first ? pos + 1 : e + 1);
            if (to == std::string::npos || to > paraEnd) to = paraEnd;
            const std::string candidate = words.substr(pos, to - pos);
            if (const std::size_t mark = candidate.find("->>"); mark != std::string::npos) {
                // The line ends before the word that holds the leader mark.
                const std::size_t blank = candidate.rfind(' ', mark);
                const std::size_t wordStart = blank == std::string::npos ? 0 : blank + 1;
                line = candidate.substr(0, wordStart);
                leader = Replace(words.substr(pos + wordStart), "->>", "   ");
                textEnds = true;
                break;
            }
            if (to == paraEnd && hard != std::string::npos) {
                line = candidate;
                atBreak = true;
                next = hard + 2;
                break;
            }
            if (!first && forms.MeasureTextWidth(candidate) > width) {
                line = words.substr(pos, e - pos);
                next = e + 1;
                break;
            }
            e = to;
            if (to >= words.size()) {
                line = candidate;
                textEnds = true;
                break;
            }
        }
        char drawn = code;
        if (textEnds && code == 'J' && leader.empty()) drawn = 'L';
        if (atBreak && CodeIsOneOf(edition, justifiedBreakEditions) && code == 'J') drawn = 'L';
        lines.push_back({line, drawn, leader});
        if (!leader.empty() && !printingNow) {
            // On screen the leader text simply starts the next line.
            words = Trim(leader);
            pos = 0;
            textEnds = words.empty();
            lines.back().leader.clear();
            continue;
        }
        pos = next;
        if (!textEnds && pos > words.size()) textEnds = true;
    }
    return lines;
}

// Where a line starts and what each blank adds; a justification code the frame does not
// know draws nothing.
struct LinePlace {
    double left = 0, extraPerBlank = 0;
    bool draws = true;
};
LinePlace placeLine(const FrameLine& line, double x, double width, double lineWidth) {
    switch (line.justification) {
        case 'L': return {x, 0, true};
        case 'R': return {x + width - lineWidth, 0, true};
        case 'C': return {x + (width - lineWidth) / 2, 0, true};
        case 'J': {
            const auto blanks = std::count(line.text.begin(), line.text.end(), ' ');
            return {x, blanks > 0 ? (width - lineWidth) / static_cast<double>(blanks) : 0, true};
        }
        default: return {x, 0, false};
    }
}

// The words of a line, each with the blank after it.
std::vector<std::string> wordsWithBlanks(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t blank = text.find(' ', from);
        blank = blank == std::string::npos ? text.size() : blank + 1;
        pieces.push_back(text.substr(from, blank - from));
        from = blank;
    }
    return pieces;
}

}  // namespace

bool DrawnForms::LoadCharWidthTable() {
    if (CharWidthTableLoaded) return true;
    const std::optional<CharWidths> table = ReadCharWidthTable(engine_.paths().homeFolder());
    if (!table) return false;
    CharWidthTable = *table;
    CharWidthTableLoaded = true;
    return true;
}

std::string DrawnForms::SubstituteFormFields(std::string text) {
    Session& s = engine_.session();
    const std::string& edition = s.CompanyCode;
    const bool council = s.CompanyType == "council";
    const int savedQuestion = s.CurrentQuestion;
    s.CurrentQuestion = s.QuestionCount;
    std::string result;
    try {
        if (!text.empty() && text[0] == '/' && !CodeIsOneOf(edition, referenceFreeTextEditions) && !council)
            text = SubstituteReference(engine_, text.substr(1));
        if (!CodeIsOneOf(edition, squareBracketsKeptEditions) ||
            CodeIsOneOf(s.ProductCode, squareBracketsDroppedProducts)) {
            text.erase(std::remove(text.begin(), text.end(), '['), text.end());
            text.erase(std::remove(text.begin(), text.end(), ']'), text.end());
        }
        // A value that brings its own field back is a field again, so the rounds are bounded.
        const std::size_t rounds = std::max<std::size_t>(text.size(), 1);
        for (std::size_t round = 0; round < rounds; ++round) {
            const std::size_t dollar = text.find('$');
            if (dollar == std::string::npos) break;
            std::size_t end = text.find(' ', dollar + 1);
            if (end == std::string::npos) end = text.size();
            std::string field = text.substr(dollar + 1, end - dollar - 1);
            if (field.empty()) {
                text.erase(dollar, 1);
                continue;
            }
            bool instance = false;
            int n = 0;
            const std::size_t open = field.find('(');
            if (open != std::string::npos) {
                const std::size_t close = field.find(')', open + 1);
                if (close != std::string::npos) {
                    instance = true;
                    n = static_cast<int>(Val(field.substr(open + 1))) + FormInstanceOffset;
                    field = field.substr(0, open) + field.substr(close + 1);
                }
            }
            std::string list;
            bool mapped = false;
            if (const std::size_t comma = field.find(','); comma != std::string::npos) {
                field += text.substr(end);
                end = text.size();
                const std::size_t first = field.find(',');
                list = field.substr(first + 1);
                field = field.substr(0, first);
                mapped = true;
            }
            int a = 0, b = 0;
            if (const std::size_t colon = field.find(':'); colon != std::string::npos) {
                a = static_cast<int>(Val(field.substr(colon + 1)));
                const std::size_t second = field.find(':', colon + 1);
                b = second == std::string::npos ? 0 : static_cast<int>(Val(field.substr(second + 1)));
                field = field.substr(0, colon);
            }
            std::string value;
            const bool indexEntry = startsWith(field, "-IDXL");
            if (indexEntry) {
                const int k = static_cast<int>(Val(field.substr(5)));
                auto entry = [](const std::vector<std::string>& entries, int number) {
                    return number >= 1 && static_cast<std::size_t>(number) <= entries.size()
                               ? entries[static_cast<std::size_t>(number) - 1]
                               : std::string{};
                };
                const std::string entryText = entry(IndexEntryText, k), entryRef = entry(IndexEntryRef, k);
                value = ">*" + entryText;
                if (!entryText.empty() && !entryRef.empty()) value = Trim(value) + " ->> " + entryRef;
            } else {
                value = engine_.store().Look(instance ? pad8(field) + EncodeNumber2(n) : field, "");
            }
            if (value.size() > 1 && value[0] == '>') value = value.substr(2);
            static const std::string unanswered = "?........?";
            if ((value == "Z" && !CodeIsOneOf(edition, zAnswerShownEditions)) ||
                (value.size() <= unanswered.size() && unanswered.compare(0, value.size(), value) == 0))
                value.clear();
            if (a > 0 && b > 0) value = Mid(value, a, b);
            if (mapped) value = MapFieldValue(value, list);
            if (council) value = Trim(Replace(value, " )", ")"));
            if ((CodeIsOneOf(edition, ownFormTextEditions) || council) && !indexEntry && !startsWith(field, "MATH")) {
                // The hot-spot marker names the cell the field reads.
                std::string code = field;
                if (startsWith(field, "TMPSTA")) {
                    std::string alias = engine_.store().Look("X" + field.substr(0, 7), "");
                    if (alias.size() > 1 && alias[0] == '>') alias = alias.substr(2);
                    if (!alias.empty()) code = alias;
                }
                value = "<<" + pad8(code) + EncodeNumber2(instance ? n : 0) + ">>" + value;
            }
            text = text.substr(0, dollar) + value + text.substr(end);
        }
        // A blank before a comma goes, up to the first one whose blank follows another.
        for (std::size_t at = text.find(" ,"); at != std::string::npos; at = text.find(" ,", at)) {
            if (at > 0 && text[at - 1] == ' ') break;
            text.erase(at, 1);
        }
        result = Replace(text, "&&", CrLf);
    } catch (const std::exception&) {
        result.clear();
    }
    s.CurrentQuestion = savedQuestion;
    return result;
}

double DrawnForms::MeasureTextWidth(std::string_view text) {
    Canvas& screen = ScreenTarget();
    const std::string& name = screen.FontName();
    int column = -1;
    if (name.find("Arial") != std::string::npos) column = 0;
    if (name.find("Times New Roman") != std::string::npos) column = 4;
    if (column < 0 || !LoadCharWidthTable()) return engine_.surfaces().OutputDevice().TextWidth(text);
    if (screen.FontBold()) column += 1;
    if (screen.FontItalic()) column += 2;
    double sum = 0;
    bool boldWord = false;
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (c == BoldMark) {
            boldWord = true;
            continue;
        }
        if (c == ' ') boldWord = false;
        if (code == 0) continue;
        const int used = boldWord && !screen.FontBold() ? column + 1 : column;
        sum += CharWidthTable[code][static_cast<std::size_t>(used)];
    }
    return std::floor(sum / 12 * TableFontSize + 0.9);
}

void DrawnForms::DrawTextFrame(double x, double y, double width, double height, const std::string& fontName,
                               float fontSize, const std::string& justification, const std::string& format,
                               float lineDensity, Colour colour, std::string text) {
    const Session& s = engine_.session();
    const std::string& edition = s.CompanyCode;
    const bool council = s.CompanyType == "council";
    const bool printingNow = engine_.printing().PrintingActive() == 1;
    const bool measuring = FormMeasureMode == -1;
    Canvas& device = engine_.surfaces().OutputDevice();
    Canvas& screen = ScreenTarget();
    PrintOutput& output = engine_.printing().output();
    FormPages& pages = engine_.printing().formPages();
    FormHotSpot* spot = nullptr;
    if (!prepareFrameText(engine_, *this, x, y, width, printingNow, text, colour, spot)) return;

    auto frame = [&](std::string words, bool calibrate) {
        std::string screenFont = fontName, printerFont = fontName;
        const std::string screenName = pages.ResolveScreenFont(screenFont);
        if (!screenName.empty() && !screen.SetFontName(screenName)) throw std::runtime_error("font");
        double f = 1;
        if (CodeIsOneOf(edition, ownFormTextEditions) ||
            (CodeIsOneOf(edition, narrowTwelvePointEditions) && fontSize == 12))
            f = 0.975;
        if (CodeIsOneOf(edition, narrowVerdanaEditions) && fontName == "Verdana") f = 0.85;
        double n = fontSize > 0 ? fontSize : 10;
        screen.SetFontSize(n * 0.74 * f);
        const std::string printerName = pages.ResolvePrinterFont(printerFont);
        if (!printerName.empty() && !device.SetFontName(printerName)) throw std::runtime_error("font");
        TableFontSize = std::floor(n / 0.24) * 0.24;
        const bool bold = !format.empty() && format[0] == 'B';
        const bool italic = format.size() > 1 && format[1] == 'I';
        const bool underline = format.size() > 2 && format[2] == 'U';
        for (Canvas* c : {&screen, &device}) {
            c->SetFontBold(bold);
            c->SetFontItalic(italic);
            c->SetFontUnderline(underline);
        }
        device.SetFontSize(n);
        // The printer's text is never wider than the widths the wrapping assumes.
        if (calibrate && !CodeIsOneOf(edition, uncalibratedEditions))
            while (n > 1 && device.TextWidth(CalibrationSample) > MeasureTextWidth(CalibrationSample)) {
                n -= 0.1;
                device.SetFontSize(n);
            }
        double screenSize = 0.74 * n * f;
        if (council && !printingNow) screenSize = 0.67 * n * f;
        if (CodeIsOneOf(edition, viewScaledEditions) || council) screenSize = 0.74 * n * f * ViewZoom * 0.94;
        screen.SetFontSize(screenSize);
        const double r = lineDensity == 0 ? 1 : lineDensity;
        const double pitch = std::nearbyint(std::nearbyint(16550 / 11.2 / r) * 0.98);
        (printingNow ? device : screen).SetForeColor(colour);
        if (printingNow) {
            device.SetDrawWidth(1);
            device.SetFillStyle(FillStyleSolid);
            device.SetDrawMode(DrawModeCopyPen);
            device.SetDrawStyle(DrawStyleSolid);
        }
        markBoldWords(words);

        const std::vector<FrameLine> lines = wrapFrameLines(*this, words, width, justification, edition, printingNow);

        const double lift = printingNow ? engine_.fontHelpers().MeasurePrinterLineHeight() : 0;
        int drawnLines = 0;
        double lineY = y;
        for (const FrameLine& line : lines) {
            if (!(CodeIsOneOf(edition, ownFormTextEditions) || council) && drawnLines * pitch >= height + 100) break;
            lineY = y + drawnLines * pitch + lift;
            ++drawnLines;
            const double lineWidth = MeasureTextWidth(line.text);
            const LinePlace place = placeLine(line, x, width, lineWidth);
            const double lineX = place.left, extra = place.extraPerBlank;
            if (place.draws) {
                double runX = lineX;
                for (std::string word : wordsWithBlanks(line.text)) {
                    if (runX > 31000) runX = 0;
                    const double advance = MeasureTextWidth(word) * 1.02 + extra;
                    if (CodeIsOneOf(edition, formDollarEditions)) word = Replace(word, "\xA3", "$");
                    const bool boldWord = !word.empty() && word[0] == BoldMark;
                    if (boldWord) word.erase(0, 1);
                    Canvas& on = printingNow ? device : screen;
                    if (boldWord) on.SetFontBold(true);
                    const bool box = Trim(word) == "\xBE";
                    std::string kept;
                    double keptSize = 0;
                    if (box) {
                        kept = on.FontName();
                        keptSize = on.FontSize();
                        (void)on.SetFontName("Wingdings");
                        on.SetFontSize(8);
                        word = "n";
                    }
                    if (printingNow && CodeIsOneOf(edition, underlinePaddedEditions) && on.FontUnderline() &&
                        word.size() > 1 && word.back() == ' ' && !Trim(word).empty())
                        word = "  " + word;
                    on.SetCurrentX(runX);
                    on.SetCurrentY(lineY);
                    if (printingNow)
                        output.PrintTextOut(2, word, true);
                    else if (!measuring)
                        screen.Print(word, true);
                    if (box) {
                        (void)on.SetFontName(kept);
                        on.SetFontSize(keptSize);
                    }
                    if (boldWord) on.SetFontBold(bold);
                    runX += advance;
                }
            }
            FormTop = std::min(FormTop, lineY);
            if (!line.leader.empty() && printingNow) {
                for (double dot = 9800; dot > lineX + lineWidth; dot -= 40) {
                    device.SetCurrentX(dot);
                    device.SetCurrentY(lineY);
                    output.PrintTextOut(2, ".", true);
                }
                device.SetCurrentX(9990);
                device.SetCurrentY(lineY);
                output.PrintTextOut(2, Trim(line.leader), true);
                break;
            }
        }
        if (!startsWith(GetFormOption, "NOSIZE")) FormBottom = std::max(FormBottom, lineY + 2 * screen.TextHeight("H"));
        if (spot) spot->bottom = static_cast<std::int16_t>(std::nearbyint(lineY + 1.2 * screen.TextHeight("H")));
        if (printingNow) device.SetFillStyle(FillStyleTransparent);
    };
    try {
        frame(text, true);
    } catch (const std::exception&) {
        try {
            frame("Bad Font!", false);
        } catch (const std::exception&) {}
    }
}

}  // namespace torvaline
