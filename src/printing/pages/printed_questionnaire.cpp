// The printed questionnaire: every question of the print range built by the strip builder
// in print mode and copied onto grey-banded pages of 2335 by 3380 units from the strip's
// print items (tick boxes, text runs, text boxes). On the PDF writer the page is its 11400
// by 16550 twips and every position is multiplied by the PDF factors.
#include <cmath>

#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/font_helpers.h"
#include "document/imaging/printed_page.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/question_index.h"
#include "foundation/system/messages.h"
#include "foundation/text/name_helpers.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "printing/pages/page_helpers.h"
#include "printing/pages/page_state.h"
#include "printing/pages/printed_pages.h"
#include "printing/printing.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_build.h"
#include "script/commands/files/printer_commands.h"
#include "session/users/client_references.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"
#include "webservice/host/console/service_settings.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

// Editions whose questionnaire title keeps the client's name as typed, not surname first.
constexpr CodeList clientNameAsTypedEditions = "a2 a1";
// Editions whose questionnaire title names the codicil, trust and living will products.
constexpr CodeList productKindTitleEditions = "a2 a1";

// Editions whose printed questionnaire bears the attribution line.
constexpr CodeList attributionEditions = "f2";
// Editions that always print plainly.
constexpr CodeList plainPrintEditions = "b2";
// Editions that print the "edited" image on an edited will.
constexpr CodeList editedWillImageEditions = "a6";
// Products whose printed questionnaire is titled "Insurance" in the web service.
constexpr CodeList insuranceProducts = "iq";

constexpr double pageWidth = 2335, pageHeight = 3380;
// These are the PDF page's twips over the page units: 11400 / 2335 gives 4.8822 and 16550 / 3380
// gives 4.8964. They must change together with the scale set in PrintQuestionnairePageStart.
constexpr double pdfAcross = 4.882227, pdfDown = 4.89645;
// Strip positions are divided by these to get page units: a strip 840 high takes 840 / 4.2 = 200
// units of the page.
constexpr double screenAcross = 3.9, screenDown = 4.2;
// A question that would end below this moves to the next page. The closing bands reach 120 units
// past the last question, so at 3020 they end at 3140 and stay clear of the footer at 3250.
constexpr double pageFoot = 3020;
constexpr int printedStripWidth = 5448;
constexpr char bulletMark = '\xF4';
constexpr char sectionSign = '\xA7';

// Cuts out every closed "*IMG=...*" mark, so "a*IMG=x*b" becomes "ab". A mark without its closing
// "*" stays in the text, and the loop stops there because searching again would find the same
// mark.
std::string removeImages(std::string text) {
    for (int at = InStr(text, "*IMG="); at > 0; at = InStr(text, "*IMG=")) {
        const int end = InStr(text, "*", at + 5);
        if (end == 0) break;
        text = Left(text, at - 1) + Mid(text, end + 1);
    }
    return text;
}

// A tilde code is the "~" and the three characters after it: "a~123b" becomes "ab". The search
// goes on from the place of the cut, so codes that follow each other directly are all found. With
// `once` the later ones stay.
std::string removeTildeCodes(std::string text, bool once) {
    for (int at = InStr(text, "~"); at > 0; at = InStr(text, "~", at)) {
        text = Left(text, at - 1) + Mid(text, at + 4);
        if (once) break;
    }
    return text;
}

// Holds one run of the questionnaire. The drawing helpers take page units and apply the route's
// factors, so the layout methods need no case for the PDF. init() must come before any drawing.
// run() sets noShow_ and noSeparator_ for the question in hand and PrintQuestionStrip reads them.
// The page number and the current heading live in the shared page state.
class QuestionnairePrint {
public:
    explicit QuestionnairePrint(Engine& engine)
        : engine_(engine), state_(PagesState(engine)), options_(engine.systemOptions()) {}
    void run();
    // The factors and band ends of the current route.
    void init() {
        const bool pdf = engine_.printing().pdfRoute();
        fx_ = pdf ? pdfAcross : 1;
        fy_ = pdf ? pdfDown : 1;
        // Devices without the round caps start the bands at 61 instead of 79, so the bar itself
        // fills the corner that the cap would cover.
        noCap_ = pdf || InStr(d().DeviceName(), "PDFW") > 0;
        left_ = noCap_ ? 61 : 79;
    }

    // Drawing in page units.
    Canvas& d() { return PrintDevice(engine_); }
    void box(double x1, double y1, double x2, double y2, int grey) {
        FillBox(engine_, x1 * fx_, y1 * fy_, x2 * fx_, y2 * fy_, Rgb(grey, grey, grey));
    }
    void frame(double x1, double y1, double x2, double y2) {
        engine_.printing().output().PrintLineOut(2, x1 * fx_, y1 * fy_, x2 * fx_, y2 * fy_, ColourBlack, "B");
    }
    void line(double x1, double y1, double x2, double y2, int grey) {
        engine_.printing().output().PrintLineOut(2, x1 * fx_, y1 * fy_, x2 * fx_, y2 * fy_, Rgb(grey, grey, grey), "");
    }
    void text(double x, double y, const std::string& s) { PrintAt(engine_, x * fx_, y * fy_, s); }
    // The device measures in its own units. Dividing by the factor gives page units again, so the
    // result can be used with positions that text() multiplies.
    double width(const std::string& s) { return d().TextWidth(s) / fx_; }
    double height(const std::string& s) { return d().TextHeight(s) / fy_; }
    void font(const char* name, double size, bool bold) {
        if (!d().SetFontName(ResolveDocumentFont(engine_, name))) (void)d().SetFontName(name);
        d().SetFontSize(size);
        d().SetFontBold(bold);
    }
    // The circle spans 30 units each way from (90, y) and rounds a band's left corner. The radius
    // needs the across factor alone, because caps are not drawn on the PDF route and both factors
    // are 1 elsewhere.
    void cap(double y) {
        if (noCap_) return;
        const int dark = options_.PrintShadeGrey;
        FillCircle(engine_, 90 * fx_, y * fy_, 30 * fx_, Rgb(dark, dark, dark));
    }
    // White lettering needs the dark band behind it, which plain printing leaves out. The colour
    // goes back to black so that later texts are not printed white.
    void headingText(double x, double y, const std::string& s) {
        d().SetForeColor(state_.PlainPrint ? ColourBlack : ColourWhite);
        text(x, y, s);
        d().SetForeColor(ColourBlack);
    }
    // Right-aligned to 2210 by measuring in the current font, so the caller must set the font
    // first.
    void pageFlag(double y) {
        const std::string flag = "Page " + std::to_string(state_.QuestionnairePage);
        headingText(2210 - width(flag), y, flag);
    }

    void PrintQuestionnairePageStart();
    void PrintQuestionnaireTitleBand(double y, const std::string& title, bool page);
    void PrintSectionHeadingBand(double y, const std::string& heading, bool page);
    void PrintContinuedBand(double y);
    void PrintFinishBand(double y, const std::string& words);
    void ClearPageBelow(double y) { box(0, y, pageWidth, pageHeight, 255); }
    void PrintQuestionStrip(double y, double h);
    void PrintTickBox(double x, double y, bool ticked);
    void PrintStripTextRun(double x, double y, const std::string& words);
    void PrintStripTextBox(double x, double y, double w, double h, const std::string& words);
    void PrintQuestionnaireEditedImage();
    void footer();

private:
    std::string titleText();
    void printSignature(double y);

    Engine& engine_;
    PrintedPagesState& state_;
    const SystemOptions& options_;
    double fx_ = 1, fy_ = 1;
    double left_ = 79;
    bool noCap_ = false;
    bool noShow_ = false, noSeparator_ = false;
};

// Sets its own font and colour because it is called at the start of a page and again at the end of
// the run, after the lower part of the last page has been painted white.
void QuestionnairePrint::footer() {
    Canvas& c = d();
    font("Times New Roman", 8, true);
    c.SetFontTransparent(true);
    c.SetForeColor(ColourBlack);
    const DateTime now = engine_.clock().now();
    char date[16], time[8];
    std::snprintf(date, sizeof date, "%02d/%02d/%04d", now.day, now.month, now.year);
    std::snprintf(time, sizeof time, "%02d:%02d", now.hour, now.minute);
    text(60, 3250, ComposeFileIdText(engine_, 0) + " ... Printed  " + date + " " + time);
}

// Must run after init() and again after every new page. The scale makes the device count in page
// units, or in twips on the PDF route, and the light panel has to go down before the texts it
// would otherwise cover.
void QuestionnairePrint::PrintQuestionnairePageStart() {
    Canvas& c = d();
    const bool pdf = engine_.printing().pdfRoute();
    c.SetScaleWidth(pdf ? 11400 : pageWidth);
    c.SetScaleHeight(pdf ? 16550 : pageHeight);
    c.SetFillStyle(FillStyleSolid);
    c.SetDrawMode(DrawModeCopyPen);
    if (!state_.PlainPrint) box(30, 30, 2300, 3350, options_.PrintShadeLight);
    font("Times New Roman", 8, true);
    c.SetFontTransparent(true);
    if (CodeIsOneOf(engine_.session().CompanyCode, attributionEditions)) text(1800, 30, state_.wording.AttributionLine);
    footer();
}

// Two overlapping bars, y + 60 to 151 and y + 140 to 230, make one double-height band. The caps at
// y + 90 and y + 200 round its upper and lower left corners. run() moves on by 240 for it.
void QuestionnairePrint::PrintQuestionnaireTitleBand(double y, const std::string& title, bool page) {
    const int dark = options_.PrintShadeGrey;
    if (!state_.PlainPrint) {
        box(left_, y + 60, 2270, y + 151, dark);
        box(62, y + 90, 80, y + 180, dark);
        cap(y + 90);
        box(left_, y + 140, 2270, y + 230, dark);
        box(62, y + 110, 80, y + 230, dark);
        cap(y + 200);
    }
    font("Arial", 14, true);
    headingText(120, y + 110, title);
    if (page) {
        font("Arial", 12, true);
        pageFlag(y + 80);
    }
}

// The bar ends at y + 151, but the narrow piece at its left runs on to y + 180. That is where the
// questions start, so it joins the dark edge PrintQuestionStrip draws. The callers count 180 units
// for the band.
void QuestionnairePrint::PrintSectionHeadingBand(double y, const std::string& heading, bool page) {
    const int dark = options_.PrintShadeGrey;
    if (!state_.PlainPrint) {
        box(left_, y + 60, 2270, y + 151, dark);
        box(61, y + 90, 80, y + 180, dark);
        cap(y + 90);
    }
    font("Arial", 12, true);
    headingText(120, y + 80, heading);
    if (page) pageFlag(y + 80);
}

// Closes the page and starts the next one, so the band has to be drawn before NewPrintPage.
// Transparent text is set again for the new page, and the caller must follow with
// PrintQuestionnairePageStart.
void QuestionnairePrint::PrintContinuedBand(double y) {
    const int dark = options_.PrintShadeGrey;
    if (!state_.PlainPrint) {
        box(left_, y + 30, 2270, y + 120, dark);
        box(61, y, 80, y + 90, dark);
        cap(y + 90);
    }
    font("Arial", 12, true);
    headingText(1930, y + 45, "Continued...");
    engine_.printing().output().NewPrintPage(2);
    engine_.printing().output().SetPrinterTransparent();
}

void QuestionnairePrint::PrintFinishBand(double y, const std::string& words) {
    const int dark = options_.PrintShadeGrey;
    if (!state_.PlainPrint) {
        box(left_, y + 30, 2270, y + 120, dark);
        box(61, y, 80, y + 90, dark);
        cap(y + 90);
    } else {
        // Without the dark band, a rule two units high marks the end of the questions.
        box(left_, y + 30, 2270, y + 32, ColourBlack);
    }
    font("Arial", 12, true);
    headingText(120, y + 45, words);
}

void QuestionnairePrint::PrintTickBox(double x, double y, bool ticked) {
    box(x, y, x + 40, y + 40, 255);
    frame(x, y, x + 40, y + 40);
    if (ticked) {
        line(x, y, x + 40, y + 40, 0);
        line(x, y + 40, x + 40, y, 0);
    }
}

// Prints word by word, moving `at` on by the width of each. Empty words between several blanks
// print nothing, so such blanks shrink to one. Codes are looked for in each word by itself, and
// "BLD" therefore makes one word bold.
void QuestionnairePrint::PrintStripTextRun(double x, double y, const std::string& words) {
    Canvas& c = d();
    font("Arial", 10, false);
    c.SetForeColor(ColourBlack);
    double at = x;
    const std::string clean = removeImages(words);
    std::size_t start = 0;
    while (start <= clean.size()) {
        std::size_t end = clean.find(' ', start);
        if (end == std::string::npos) end = clean.size();
        std::string word = clean.substr(start, end - start);
        start = end + 1;
        if (Left(word, 3) == "TAB") {
            if (Mid(word, 4, 1) != "(") {
                // Moves to the next tab stop right of `at`. The stops are 600 / 4.2 = 142.86 units
                // apart, so from 200 the text goes on at 285.71.
                const double step = 600 / screenDown;
                at = (std::floor(at / step) + 1) * step;
                word = Mid(word, 4);
            } else {
                const int close = InStr(word, ")");
                const std::string number = close > 0 ? Mid(word, 5, close - 5) : Mid(word, 5);
                // The number is a position in strip units: "TAB(390)" gives 390 / 3.9 + 30 = 130.
                // Without the closing bracket the whole rest of the word is taken as the number
                // and nothing of it is printed.
                at = Val(number) / screenAcross + 30;
                word = close > 0 ? Mid(word, close + 2) : std::string();
            }
        }
        // Underscores become blanks only after the text was split, so they hold words together and
        // keep several blanks in a row.
        for (char& ch : word)
            if (ch == '_') ch = ' ';
        word = removeTildeCodes(word, false);
        std::string code = "BLD";
        if (HasFormatCode(word, code) == 1) {
            word = Replace(word, "BLD", "");
            c.SetFontBold(true);
        }
        code = "CTR";
        const bool centre = HasFormatCode(word, code) == 1;
        if (centre) word = Replace(word, "CTR", "");
        // Character 108 of Wingdings is a filled round bullet. The font name is put back
        // afterwards because the following words are printed in it.
        if (Trim(word) == std::string(1, bulletMark)) {
            const std::string name = c.FontName();
            if (!c.SetFontName("Wingdings")) (void)c.SetFontName("DejaVu Sans");
            text(at, y, std::string(1, static_cast<char>(108)));
            at += width(std::string(1, static_cast<char>(108)));
            (void)c.SetFontName(name);
        } else if (!word.empty()) {
            // Centres on the page and ignores where the line had got to. Later words follow on
            // from the centred one.
            if (centre) at = pageWidth / 2 - width(word) / 2;
            const std::string shown = " " + word;
            text(at, y, shown);
            at += width(shown);
        }
        c.SetFontBold(false);
        if (end == clean.size()) break;
    }
}

// Takes the codes out first, because they would count in the measured widths, then draws the box
// and fills it line by line. Lines are printed while a whole line height still fits above y + h.
void QuestionnairePrint::PrintStripTextBox(double x, double y, double w, double h, const std::string& words) {
    Canvas& c = d();
    std::string t = removeImages(Replace(words, "&& ", "\r\n"));
    const bool heading = InStr(t, "HDG") > 0;
    if (heading) t = Replace(t, "HDG", "");
    std::string code = "CTR";
    const bool centred = InStr(t, "CTR") > 0;
    if (HasFormatCode(t, code) == 1) t = Replace(t, "CTR", "");
    const bool right = InStr(t, "RGT") > 0;
    if (right) t = Replace(t, "RGT", "");
    code = "BLD";
    const bool bold = InStr(t, "BLD") > 0;
    if (HasFormatCode(t, code) == 1) t = Replace(t, "BLD", "");
    t = removeTildeCodes(t, true);
    font("ARIAL", engine_.session().CompanyType == "council" ? 8.25 : 9, bold);
    double lineHeight = height("H");
    if (std::abs(c.TextHeight("H") - 52.18528) < 1e-5) {
        c.SetFontSize(8.5);
        lineHeight *= 0.85;
    }
    // The drawn box is 7 units lower than its given height, which leaves a gap to a box directly
    // beneath. The white or mid-grey filling is left out in plain printing, but the frame is kept.
    if (!state_.PlainPrint) box(x, y, x + w, y + h - 7, heading ? 128 : 255);
    frame(x, y, x + w, y + h - 7);
    c.SetForeColor(ColourBlack);
    const double usable = w - 12;
    double lineX = x;
    // The start is worked out once from the width of the whole text, up to 120 characters. With x
    // 100, w 412 and a text 200 wide, a right-aligned text has lineX 288 and prints from 294 to
    // 494, 18 short of the box's edge.
    if (t.size() < 121) {
        if (centred)
            lineX = x + (usable - width(t)) / 2 - 6;
        else if (right)
            lineX = x + w - 18 - width(t) - 6;
    }
    double cy = y + 6;
    double lastY = y + 6;
    bool printedAny = false;
    while (!t.empty() && cy <= y + h - lineHeight) {
        // The longest run of whole words narrower than the box; a break after a word ends it.
        int take = 0;
        int at = 1;
        const int size = static_cast<int>(t.size());
        while (at <= size) {
            int next = InStr(t, " ", at);
            const int brk = InStr(t, "\r\n", at);
            bool breakHere = false;
            if (brk > 0 && (next == 0 || brk < next)) {
                next = brk;
                breakHere = true;
            }
            const int end = next == 0 ? size + 1 : next;
            std::string run = Left(t, end - 1);
            if (width(run) >= usable) break;
            take = end - 1;
            if (breakHere) {
                // Two blanks replace the two characters of the line break, so the length and
                // `take` stay valid. LTrim then removes them before the next line.
                t = Left(t, brk - 1) + "  " + Mid(t, brk + 2);
                break;
            }
            if (next == 0) break;
            at = end + 1;
        }
        // Nothing fitted, so one character goes and the measuring starts again. The text gets
        // shorter on every such pass, which lets the loop end although cy does not move.
        if (take == 0) {
            t = Mid(t, 2);
            continue;
        }
        if (take >= 300) take = 75;
        std::string run = Left(t, take);
        // The characters are exchanged one for one in the cut line only. While the text is being
        // wrapped, words joined by an underscore still count as one.
        for (char& ch : run) {
            if (ch == '_') ch = ' ';
            if (ch == sectionSign) ch = '$';
        }
        text(lineX + 6, cy, run);
        printedAny = true;
        lastY = cy;
        cy += lineHeight;
        t = LTrim(Mid(t, take + 1));
    }
    // Text is left over when the box is full. The dots go on the line after the last printed one,
    // or at y + 6, the place of the first line, when none was printed.
    if (!Trim(t).empty()) text(x, (printedAny ? lastY : y + 6 - lineHeight) + lineHeight, "...");
}

// `y` is the strip's top on the page and `h` its height in page units. The not-shown panel goes
// first so that it lies behind the rest. A tick box at X 390, Y 420 of a strip at y 1000 lands at
// 130, 1105.
void QuestionnairePrint::PrintQuestionStrip(double y, double h) {
    QuestionPresentation& p = engine_.presentation();
    const int dark = options_.PrintShadeGrey;
    // Plain printing prints no grey, the not-shown panel included.
    if (noShow_ && !state_.PlainPrint) box(80, y, 2270, y + h + 1, 210);
    for (const PrintedChoice& tick : p.PrintedChoices)
        PrintTickBox(tick.X / screenAcross + 30, tick.Y / screenDown + y + 5, tick.Chosen != 0);
    for (const PrintedWord& word : p.PrintedWordTable)
        PrintStripTextRun(word.X / screenAcross + 30, word.Y / screenDown + y, word.Text);
    for (const PrintedBox& b : p.PrintedBoxTable)
        PrintStripTextBox(b.Left / screenAcross + 30, b.Top / screenDown + y, b.Width / screenAcross,
                          b.Height / screenDown, b.Text);
    if (!state_.PlainPrint) {
        // Continues the dark left edge from the band above. The extra unit overlaps the next
        // strip, so no light line shows between them.
        box(61, y, 80, y + h + 1, dark);
        if (!noSeparator_) line(100, y + h, 2270, y + h, dark);
    }
}

void QuestionnairePrint::PrintQuestionnaireEditedImage() {
    Session& s = engine_.session();
    const bool pdf = engine_.printing().pdfRoute();
    const std::string path = s.NewDataPath + s.CompanyCode + "edited.bmp";
    const int failed = RunPrinterStep([&] {
        Canvas& picture = engine_.surfaces().PrintBMP();
        // A picture that cannot be loaded is raised as a printer error, so it ends in the same
        // message as a failed paint. The questionnaire goes on printing without the image.
        if (!picture.LoadPicture(engine_.paths().toHost(path))) throw PrinterStepError(53, "edited.bmp");
        const double x = pdf ? 3500 : 1750, y = pdf ? 875 : 375;
        engine_.printing().output().PaintPrinterPicture(2, picture, x, y, picture.Width(), picture.Height(), 0, 0,
                                                        picture.Width() / picture.TwipsPerPixelX(),
                                                        picture.Height() / picture.TwipsPerPixelY(), RasterSourceCopy);
    });
    if (failed != 0) engine_.messages().ShowMessage("Print Error", "Failed to print Edited Image", 0);
}

void QuestionnairePrint::printSignature(double y) {
    // The signature window's picture, else the signature kept with the interview.
    if (state_.signaturePicture) {
        if (const Canvas* picture = state_.signaturePicture()) {
            engine_.printing().output().PaintPrinterPicture(
                2, *picture, 110 * fx_, (y + 120) * fy_, 6330 / screenAcross * fx_, 3360 / screenDown * fy_, 0, 0,
                6330 / picture->TwipsPerPixelX(), 3360 / picture->TwipsPerPixelY(), RasterSourceCopy);
            return;
        }
    }
    const SignaturePicture& kept = engine_.interviewFiles().SignatureImage;
    for (const SignaturePicture::Point& point : kept.points) {
        // White points and points outside the 6330 by 3360 area are left out. Each of the others
        // becomes a small box of 15 twips a side: one at 390, 420 lands at 210 across and y + 220
        // down.
        if (point.grey >= 255 || point.xTwips > 6330 || point.yTwips > 3360) continue;
        const double px = 110 + point.xTwips / screenAcross, py = y + 120 + point.yTwips / screenDown;
        box(px, py, px + 15 / screenAcross, py + 15 / screenDown, point.grey);
    }
}

// Two kinds have their own wording, and every other kind, such as "Codicil", gets the general
// title. The cut to 60 characters applies to the general title alone.
std::string QuestionnairePrint::titleText() {
    Session& s = engine_.session();
    const std::string& kind = state_.QuestionnairePrintKind;
    std::string client = ComposeFileIdText(engine_, 1);
    const bool keep = CodeIsOneOf(s.CompanyCode, clientNameAsTypedEditions);
    if (kind == "Will") return "Questionnaire for the Will for " + (keep ? client : FormatSurnameFirst(client));
    if (kind == "Power of Attorney")
        return "Questionnaire for the PoA for " + (keep ? client : FormatSurnameFirst(client));
    if (client.size() > 60) client = Left(client, 60) + "...";
    return "Questionnaire for " + client;
}

void QuestionnairePrint::run() {
    Session& s = engine_.session();
    Printing& printing = engine_.printing();
    PageModel& page = engine_.page();
    QuestionPresentation& presentation = engine_.presentation();
    ServiceSession& service = engine_.service();
    // Outside the web service and browser mode the caller's choice of plain printing stands. The
    // edition's rule comes after the setting so that the setting cannot undo it.
    if (service.WebServiceRunning() || s.BrowserMode == 1)
        state_.PlainPrint = service.Settings.Current().Text(ProfileKey::PrintMode) == "1";
    if (CodeIsOneOf(s.CompanyCode, plainPrintEditions)) state_.PlainPrint = true;
    printing.PrintAborted() = false;
    // The strip just before the first one in the ring is borrowed to build the questions in; with
    // FirstStrip 0 that is slot StripCount - 1. Its width is put back at the end, and the strips
    // are drawn again because its content was overwritten.
    const int spare = (page.FirstStrip + StripCount - 1) % StripCount;
    QuestStrip& strip = page.Quest(spare);
    const double savedWidth = strip.Width;
    strip.Width = printedStripWidth;
    init();
    PrintQuestionnairePageStart();
    state_.QuestionnairePage = 1;
    double y = 0;
    PrintClientDataTags(engine_);
    // The kind of the title.
    std::string& kind = state_.QuestionnairePrintKind;
    kind.clear();
    if (service.WebServiceRunning()) {
        if (CodeIsOneOf(s.ProductCode, insuranceProducts)) kind = "Insurance";
    } else {
        if (IsWillProduct(s)) kind = "Will";
        if (CodeIsOneOf(s.CompanyCode, productKindTitleEditions)) {
            static const std::pair<const char*, const char*> kinds[] = {
                {"cq", "Codicil"}, {"dq", "Other Document"}, {"tq", "Trust Document"}, {"vq", "Living Will"}};
            bool named = false;
            for (const auto& [code, name] : kinds)
                if (s.ProductCode == code) {
                    kind = name;
                    named = true;
                }
            // The default product counts as a will only when the table above gave it no name. The
            // list after this one is tried last and overrides an earlier kind.
            if (!named && s.ProductCode == GetDefaultProductCode(s)) kind = "Will";
        }
        static const std::pair<const char*, const char*> every[] = {
            {"pa", "Power of Attorney"}, {"aq", "Asset Report"}, {"fq", "Form"}, {"sq", "System Parameters"}};
        for (const auto& [code, name] : every)
            if (s.ProductCode == code) kind = name;
    }
    PrintQuestionnaireTitleBand(0, titleText(), true);
    if (kind == "Will" && CodeIsOneOf(s.CompanyCode, editedWillImageEditions) &&
        engine_.store().Look("EDITED", "ANY") == "1")
        PrintQuestionnaireEditedImage();
    y += 240;
    const int savedQuestion = s.CurrentQuestion;
    engine_.questionIndex().GetPrintQuestionFlag("INIT", 0);
    // The range is held to the questions that exist. With the state's defaults of 1 and 0 no
    // question is printed, just the title and the finish.
    const int last = std::min(state_.PrintQuestionTo, s.QuestionCount);
    for (int question = std::max(1, state_.PrintQuestionFrom); question <= last; ++question) {
        if (printing.PrintAborted()) break;
        s.CurrentQuestion = question;
        strip.Visible = false;
        // Cleared before the build, because a title left by the previous question would be taken
        // for a new section.
        presentation.PrintedSectionTitle.clear();
        BuildQuestionStrip(engine_, spare, question, 1, 0, 0, 0, 0, 0);
        const QuestionOptions& o = presentation.Options;
        noShow_ = o.NoShow != 0;
        noSeparator_ = o.LoseLine != 0 || o.NoEndGap != 0 || o.FillSolid != 0;
        const std::string heading = presentation.PrintedSectionTitle;
        double h = std::round(strip.Height / screenDown);
        if (!heading.empty()) h += 180;
        // A question is not split: the break comes before it. With y 2700 and a strip of 200 units
        // plus a heading of 180 the end would be 3080, so it moves; without the heading it ends at
        // 2900 and stays.
        if (y + h > pageFoot) {
            PrintContinuedBand(y);
            PrintQuestionnairePageStart();
            y = 0;
            ++state_.QuestionnairePage;
            if (!heading.empty()) {
                PrintSectionHeadingBand(0, heading, true);
                state_.CurrentHeading = heading;
                y += 180;
                h -= 180;
            } else {
                // The question belongs to the section begun earlier, so the new page repeats that
                // heading with dots after it.
                PrintSectionHeadingBand(0, state_.CurrentHeading + "... ", true);
                y += 180;
            }
        } else if (!heading.empty()) {
            // The band's bar starts 60 units below its y. Moving up by 30 halves the gap after the
            // previous question.
            y -= 30;
            PrintSectionHeadingBand(y, heading, y < 1);
            state_.CurrentHeading = heading;
            y += 180;
            h -= 180;
        }
        if (o.SignatureDisplay != 0) printSignature(y);
        // Strips of three page units or less have nothing drawn, though their height still counts.
        // A strip 12 high rounds to 3 and is skipped, one 15 high rounds to 4 and is printed.
        if (h > 15 / screenDown) PrintQuestionStrip(y, h);
        y += h;
    }
    PrintFinishBand(y, "Finish");
    y += 180;
    // Removes the light panel below the finish band. This also paints over the footer from the
    // start of the page, so it is printed once more.
    ClearPageBelow(y);
    footer();
    text(1800, 3250, state_.wording.AttributionLine);
    state_.QuestionnaireY = y;
    s.CurrentQuestion = savedQuestion;
    strip.Width = savedWidth;
    const int active = printing.PrintingActive();
    // The strips are redrawn with the printing flag off, and the flag then returns to the value it
    // had before.
    printing.SetPrintingActive(0);
    DrawQuestionStrips(engine_, 1);
    printing.SetPrintingActive(active);
}

}  // namespace

// init() is needed for the factors, but no page is started here, so the caller must already have
// set the page scale.
void PrintStripTextRun(Engine& engine, double x, double y, const std::string& text) {
    QuestionnairePrint print(engine);
    print.init();
    print.PrintStripTextRun(x, y, text);
}

void PrintStripTextBox(Engine& engine, double x, double y, double width, double height, const std::string& text) {
    QuestionnairePrint print(engine);
    print.init();
    print.PrintStripTextBox(x, y, width, height, text);
}

void print_questionnaire(Engine& engine, const std::string&) {
    ReadEditionWording(engine);
    // The whole questionnaire is one step, so answering Yes after a failure builds a new print
    // object and starts again from the title.
    RetryPrintStep(engine, "print_questionnaire", [&] { QuestionnairePrint(engine).run(); });
}

}  // namespace torvaline
