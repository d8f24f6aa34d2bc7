// The cover sheet and the signing memorandum: single pages of 11400 by 16550 twips whose
// lines are 271 apart, printed by the centred line printer of both.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "document/assembly/wording/phrase_translation.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/font_helpers.h"
#include "document/imaging/printed_page.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/config/system_options.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "printing/forms/form_calls.h"
#include "printing/output/barcodes.h"
#include "printing/pages/page_helpers.h"
#include "printing/pages/page_state.h"
#include "printing/pages/printed_pages.h"
#include "printing/printing.h"
#include "questionnaire/flow/cross_reference.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/text_measurement.h"
#include "session/users/client_references.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions whose will cover is titled "Last Will and Testament".
constexpr CodeList lastWillCoverEditions = "g5 h7 e5 f2 e6 f6 f3 d8 f1";
// Editions that ignore the title given in ANSYWH (besides the second group).
constexpr CodeList ownTitleIgnoredEditions = "c3 d1 c1 c7 b9 b8 c6";
// Editions whose cover is titled "Will".
constexpr CodeList plainWillTitleEditions = "e2 d5";
// Editions whose cover is titled "This is the Last Will".
constexpr CodeList thisLastWillTitleEditions = "a6 a5";
// Editions whose cover title is "Will" in the document's language; they also name the second client.
constexpr CodeList translatedWillTitleEditions = "b1 d2";
// Editions with the handed cover: titled "Will of", in 22 point.
constexpr CodeList handedCoverEditions = "c2 b2 a7";
// The edition whose cover carries its state's institution lines, reference and wider text.
constexpr CodeList stateCoverEditions = "c2";
// Editions whose firm line reads "Prepared by", lower on the page.
constexpr CodeList preparedByEditions = "e5 e6 h3";
// Editions whose firm block starts a line higher.
constexpr CodeList higherFirmEditions = "b7 e2 d1 d3 d4 c1 c7";
// The edition whose reference is built from UNION and REF.
constexpr CodeList unionReferenceEditions = "g5";
// Editions that print the file reference when ANSY76 asks for it.
constexpr CodeList askedReferenceEditions = "b8 c7";
// The edition that always prints the file reference.
constexpr CodeList fileReferenceEditions = "c1";
// The edition whose cover shows no date, the year for a reference and "by" for "of".
constexpr CodeList yearCoverEditions = "d5";
// Editions whose will cover draws the heading image (besides the second group).
constexpr CodeList headingImageEditions = "d4 d1 d3 b7 c1 c7 b9 c8 c3 b8 c6";
// Will products whose cover sheet carries the heading image.
constexpr CodeList headingImageProducts = "wq wi";
// The edition whose heading image comes only with the title.
constexpr CodeList laterHeadingEditions = "d1";
// Editions that draw the third will heading.
constexpr CodeList thirdHeadingEditions = "c1 c7 b9";
// Editions whose will cover has a two-line title, lower down.
constexpr CodeList smallTitleEditions = "c8 d5 d3 d4 b7";
// Editions whose two-line title is 25 point rather than 20.
constexpr CodeList largerSmallTitleEditions = "d3 d4 c8 b7";
// The edition that may take the firm's details from the answers (AM20).
constexpr CodeList firmFromAnswersEditions = "c7";
// Editions whose cover holds only the client's name in capitals: no border, date or title.
constexpr CodeList nameOnlyCoverEditions = "b9 c8";
// Editions whose non-solicitor firms print no solicitor line (besides the second group).
constexpr CodeList firmOnlyEditions = "b7 b8 b9 c1 c3 c6 c7 c8 d1 d3 d4 e2";
// The edition whose cover border is drawn inset.
constexpr CodeList insetBorderEditions = "e6";
// Editions whose cover carries no date line.
constexpr CodeList undatedCoverEditions = "e5 e6 d5 c1 c7";
// Editions that write "- of me -" under the title.
constexpr CodeList ofMeEditions = "c1 c7";
// Editions that add ANSIN14A to the client's name.
constexpr CodeList secondNameLineEditions = "d1 c1 c7";
// The edition that prints the will reference under the client's name.
constexpr CodeList referenceUnderNameEditions = "e5";
// The edition whose joint cover names the second client from GNAMES3 and SURNAME3.
constexpr CodeList secondClientNamesEditions = "a4";
// Editions with the boxed cover.
constexpr CodeList boxedCoverEditions = "a2 a1 b6 a4";

constexpr double pageWidth = 11400, pageHeight = 16550;
constexpr int coverPitch = 271;
// Four characters a day, found at (day - 1) * 4. The blank that ends the first part belongs to the
// ninth entry, " 9th"; dropping it would shift each later day.
constexpr std::string_view ordinals =
    " 1st 2nd 3rd 4th 5th 6th 7th 8th "
    "9th10th11th12th13th14th15th16th17th18th19th20th21st22nd23rd24th25th26th27th28th29th30th31st";
// Ten characters a month, found at (month - 1) * 10; the comma marks where the name ends and the
// blanks only fill the entry.
constexpr std::string_view months =
    "January,  February, March,    April,    May,      June,     July,     August,   September,October,  November, "
    "December, ";
// An address or ACN with this text counts as not given, and the firm block leaves its line out.
constexpr std::string_view unknownAddress = "?........?";

void pageSetUp(Engine& engine) {
    Canvas& d = PrintDevice(engine);
    d.SetScaleWidth(pageWidth);
    d.SetScaleHeight(pageHeight);
    engine.layout().LinePitch = coverPitch;
}

std::string option(Engine& engine, const std::string& name) {
    return engine.crossReference().AccessCrossReference(3, name);
}

}  // namespace

// A blank is only remembered, and written when another character follows text already taken. Runs
// therefore shrink to one blank, and those at either end disappear: "  Ann   Lee " becomes "Ann
// Lee". Tabs and line ends count as ordinary characters.
std::string CollapseSpaces(const std::string& text) {
    std::string out;
    bool blank = false;
    for (const char c : text) {
        if (c == ' ') {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// Reads dd/mm/yyyy by position, so the separators are not checked. "05/09/2024" takes " 5th" at
// offset 16 and "September," at offset 80, and becomes "5th September 2024".
std::string CoverDateText(const std::string& date) {
    const int day = static_cast<int>(Val(Mid(date, 1, 2)));
    const int month = static_cast<int>(Val(Mid(date, 4, 2)));
    // Besides giving an empty text for a bad date, this keeps both offsets inside their tables.
    // The day is not checked against its month, so 31/02 still gives "31st February".
    if (day < 1 || day > 31 || month < 1 || month > 12) return {};
    const std::string monthName = std::string(months.substr(static_cast<std::size_t>(month - 1) * 10, 10));
    return CollapseSpaces(std::string(ordinals.substr(static_cast<std::size_t>(day - 1) * 4, 4)) + " " +
                          Left(monthName, InStr(monthName, ",") - 1) + " " + Right(Mid(date, 7, 4), 4));
}

// Prints the text in as many pieces as it needs and returns the number of extra pieces: 0 for one
// line, 2 for three. `line` is advanced as well, once per piece, so a caller works from its own
// starting line plus the result, or sets the line anew. An empty text still prints one empty
// piece.
int PrintCentredWrappedText(Engine& engine, int& line, const std::string& text, int columnMode) {
    Canvas& d = PrintDevice(engine);
    PrintOutput& output = engine.printing().output();
    const bool c2 = CodeIsOneOf(engine.session().CompanyCode, stateCoverEditions);
    // The geometry is of the 11400 by 16550 page; a page of another scale (the backsheet's
    // 2335 by 3380) takes it in proportion.
    const double across = d.ScaleWidth() / pageWidth, down = d.ScaleHeight() / pageHeight;
    // 8550 is the middle of the right half, 5700 to 11400, and 5700 is the middle of the whole
    // page.
    const double centre = (columnMode == 1 ? 8550 : 5700) * across;
    const double limit = (columnMode == 1 ? (c2 ? 2850 : 2450) : (c2 ? 11400 : 11000)) * across;
    const double pitch = engine.layout().LinePitch * down;
    int printed = 0;
    std::string rest = text;
    do {
        int cut = 0;
        // The cut falls at the first blank whose preceding text reaches the limit, so a piece can
        // run past the limit by part of a word. With a limit of 11000 and words ending at 9000,
        // 10800 and 11300, the piece ends after the third word. Text with no such blank is printed
        // whole.
        for (int at = InStr(rest, " "); at > 0; at = InStr(rest, " ", at + 1)) {
            if (d.TextWidth(Left(rest, at - 1)) < limit) continue;
            cut = at;
            break;
        }
        const std::string piece = cut > 0 ? Left(rest, cut - 1) : rest;
        // The blank at the cut is dropped; without a cut the rest becomes empty, which ends the
        // loop.
        rest = cut > 0 ? Mid(rest, cut + 1) : std::string();
        d.SetCurrentX(centre - d.TextWidth(piece) / 2);
        d.SetCurrentY(d.TextHeight("W") * printed + line * pitch);
        output.PrintTextOut(2, piece, false);
        ++printed;
        ++line;
    } while (!rest.empty());
    return printed - 1;
}

namespace {

// Prints one cover sheet. run() picks the boxed cover or the general one. The general cover first
// gathers the firm's details, the solicitor setting, the titles and the handed style into the
// members and locals, and then prints downwards. The later steps read those members, so they must
// be filled before the first block is printed.
class CoverSheet {
public:
    explicit CoverSheet(Engine& engine) : engine_(engine), state_(PagesState(engine)) {}
    void run();

private:
    Canvas& d() { return PrintDevice(engine_); }
    // Prints a block at `line` and gives the line `step` lines below its last.
    int block(int line, const std::string& text, int step) {
        int at = line;
        const int more = PrintCentredWrappedText(engine_, at, text, handed_ ? 1 : 0);
        return line + more + step;
    }
    void boxed();
    void general();
    std::string dateText();
    std::vector<std::string> title();
    void firmBlock();
    void titleArea(const std::vector<std::string>& titles);
    void headingImage(bool withD1);
    void references(int& line);
    // Either answer alone makes the cover a joint one; note that the two use different letters.
    bool joint() {
        return engine_.store().Look("JOINT1", "ANY") == "B" || engine_.store().Look("JOINT2", "ANY") == "C";
    }
    std::string clientName() { return CollapseSpaces(AnswerWithoutPrefix(engine_, "ANSIN12")); }
    bool landscape() { return engine_.printing().printer().Orientation == 2; }

    Engine& engine_;
    PrintedPagesState& state_;
    // Moves each block to the right half of the page, and chooses other heading parts and images.
    // It is set in general() and stays false for the boxed cover.
    bool handed_ = false;
    std::string solicitor_;
    std::array<std::string, 5> firm_;  // name, address, telephone, fax, e-mail
    // beforeFirm_ is filled only for the edition that takes the firm from the answers; otherwise
    // it is empty and its line is left out.
    std::string acn_, beforeFirm_;
};

// Draws an open corner of two pairs of lines, 50 apart, running right and down from the top left,
// then the title and names, then the signing notice. Everything is placed at fixed lines or
// positions and none of the class's firm details are used.
void CoverSheet::boxed() {
    Canvas& c = d();
    c.SetDrawWidth(2);
    FillBox(engine_, 1200, 1100, 5500, 1100 + 1, ColourBlack);
    FillBox(engine_, 1250, 1150, 5500, 1150 + 1, ColourBlack);
    FillBox(engine_, 1200, 1100, 1200 + 1, 5300, ColourBlack);
    FillBox(engine_, 1250, 1150, 1250 + 1, 5300, ColourBlack);
    c.SetFontItalic(true);
    c.SetFontUnderline(false);
    c.SetFontBold(false);
    c.SetFontSize(21);
    const bool afrikaans = GetLanguageNumber(engine_) == 2;
    // The line is set again before each call because the call moves it on.
    int line = 24;
    PrintCentredWrappedText(engine_, line, afrikaans ? "Testament" : "Last Will", 0);
    line = 26;
    PrintCentredWrappedText(engine_, line, afrikaans ? "van" : "of", 0);
    c.SetFontSize(18);
    line = 28;
    PrintCentredWrappedText(engine_, line, Trim(AnswerWithoutPrefix(engine_, "ANSIN12")), 0);
    if (joint()) {
        line = 30;
        PrintCentredWrappedText(engine_, line, "&", 0);
        std::string second;
        if (CodeIsOneOf(engine_.session().CompanyCode, secondClientNamesEditions)) {
            // Two empty answers leave the joining blank, which Trim removes, so the empty test
            // below works and the next pair of names is tried.
            second = Trim(AnswerWithoutPrefix(engine_, "GNAMES3") + " " + AnswerWithoutPrefix(engine_, "SURNAME3"));
            if (second.empty())
                second = Trim(AnswerWithoutPrefix(engine_, "GNAMES2") + " " + AnswerWithoutPrefix(engine_, "SURNAME2"));
        } else {
            // The first of these answers that holds any text names the second client; the order is
            // the order of preference.
            for (const char* name : {"INH", "INW", "ANSIN28", "ANSIN51"}) {
                second = Trim(AnswerWithoutPrefix(engine_, name));
                if (!second.empty()) break;
            }
        }
        line = 32;
        PrintCentredWrappedText(engine_, line, second, 0);
    }
    c.SetFontSize(13);
    c.SetFontItalic(false);
    const std::array<const char*, 4> english = {
        "IMPORTANT", "Before signing this Will, read through the text to check that it is correct.",
        "If you are satisfied with the text, carefully read the instructions on the information",
        "sheet at the back and then sign the Will in accordance with those instructions."};
    const std::array<const char*, 4> afrikaansText = {
        "BELANGRIK", "Voordat u die Testament onderteken, lees die teks deur om na te gaan dat dit korrek is.",
        "As u tevrede is met die inhoud lees die instruksies op die inligtingsblad aan die end",
        "sorgvuldig deur en onderteken die Testament ooreenkomstig daardie instruksies."};
    const auto& notice = afrikaans ? afrikaansText : english;
    PrintOutput& output = engine_.printing().output();
    // The vertical position is set once. The lines after it rely on each printed text moving the
    // pen down, so only the left edge is set again.
    c.SetCurrentX(1200);
    c.SetCurrentY(11000);
    c.SetFontUnderline(true);
    output.PrintTextOut(2, notice[0], false);
    c.SetFontUnderline(false);
    c.SetCurrentX(1200);
    // The empty text leaves a free line between the heading and the notice.
    output.PrintTextOut(2, "", false);
    for (std::size_t k = 1; k < notice.size(); ++k) {
        c.SetCurrentX(1200);
        output.PrintTextOut(2, notice[k], false);
    }
}

// Gives fifteen blanks in place of the date unless ANSSIG1 is "A", so the cover then shows "Date :
// " followed by blank space. The edition that shows a year as its reference gets the blanks
// whatever the answer.
std::string CoverSheet::dateText() {
    if (CodeIsOneOf(engine_.session().CompanyCode, yearCoverEditions) || engine_.store().Look("ANSSIG1", "ANY") != "A")
        return Space(15);
    // The file's date as the store gives it, dd/mm/yyyy.
    return CoverDateText(engine_.store().Look("TRUEDATE", "ANY"));
}

// Later steps override earlier ones: the product's name from the catalogue or a built-in title,
// then the client's own title, then the edition's fixed title. The result has at least two
// entries, because titleArea reads the first two without checking.
std::vector<std::string> CoverSheet::title() {
    Session& s = engine_.session();
    std::vector<std::string> lines;
    std::string name;
    // The search does not stop at a match, so with several rows of the same code the last one
    // gives the name.
    for (const std::string& row : engine_.catalogue().Rows())
        if (ProductCatalogue::RowCode(row) == s.ProductCode) {
            name = Trim(Mid(row, 3));
            // A bracketed addition is cut off: "Will (single)" becomes "Will". InStr gives 0 when
            // there is none, and the name stays whole.
            if (const int at = InStr(name, " ("); at > 1) name = Left(name, at - 1);
        }
    // The built-in titles are a fallback for a product without a name in the catalogue.
    if (!name.empty()) {
        lines = {TranslateDocumentPhrase(engine_, name)};
    } else if (IsWillProduct(s)) {
        if (engine_.systemOptions().NumberingStyle == 3)
            lines = {"Trust, Disposition", "& Settlement"};
        else if (CodeIsOneOf(s.CompanyCode, lastWillCoverEditions))
            lines = {"Last Will and Testament"};
        else
            lines = {"-WILL-"};
    } else if (IsPowerOfAttorneyProduct(s)) {
        lines = {"-POWER OF ATTORNEY-"};
    }
    const bool noTitle = IsSecondGroupEdition(s) || CodeIsOneOf(s.CompanyCode, ownTitleIgnoredEditions);
    if (!noTitle) {
        const std::string own = Trim(AnswerWithoutPrefix(engine_, "ANSYWH"));
        // Replaces the whole list, so a two-line title becomes a single line here.
        if (!own.empty()) lines = {TranslateDocumentPhrase(engine_, own)};
    }
    // From here on the edition decides, even over a title the client gave.
    if (CodeIsOneOf(s.CompanyCode, plainWillTitleEditions)) lines = {"Will"};
    if (CodeIsOneOf(s.CompanyCode, thisLastWillTitleEditions)) lines = {"This is the Last Will"};
    if (CodeIsOneOf(s.CompanyCode, translatedWillTitleEditions)) lines = {TranslateDocumentPhrase(engine_, "Will")};
    if (CodeIsOneOf(s.CompanyCode, handedCoverEditions)) {
        lines = {TranslateDocumentPhrase(engine_, "Will of")};
        if (CodeIsOneOf(s.CompanyCode, stateCoverEditions)) lines.push_back(TranslateDocumentPhrase(engine_, "Will"));
    }
    if (lines.empty()) lines.emplace_back();
    // Fills the list up to the two entries that titleArea reads.
    if (lines.size() < 2) lines.emplace_back();
    return lines;
}

// Prints the firm's lines downwards, each block giving the line where the next begins, so a
// wrapped name or address pushes the rest down. The references come last, at whatever line is
// reached.
void CoverSheet::firmBlock() {
    Canvas& c = d();
    Session& s = engine_.session();
    const bool prepared = CodeIsOneOf(s.CompanyCode, preparedByEditions);
    int line = prepared ? 53 : 48;
    if (CodeIsOneOf(s.CompanyCode, higherFirmEditions)) --line;
    c.SetFontSize(14);
    c.SetFontBold(true);
    c.SetFontUnderline(!prepared);
    // The text before the firm is printed plain, after which the firm name's bold and underline
    // are set up again.
    if (!beforeFirm_.empty()) {
        c.SetFontBold(false);
        c.SetFontUnderline(false);
        line = block(line, beforeFirm_, 2);
        c.SetFontBold(true);
        c.SetFontUnderline(!prepared);
    }
    line = block(line, (prepared ? "Prepared by " : "") + firm_[0], 2);
    c.SetFontBold(false);
    c.SetFontUnderline(false);
    // In landscape the line is not printed, but two lines are still skipped further down, so the
    // details after it stand where they would below a one-line entry.
    if (solicitor_ == "Yes" && !landscape())
        line = block(line, option(engine_, "Partnership") == "Yes" ? "Solicitors" : "Solicitor", 2);
    if (CodeIsOneOf(s.CompanyCode, stateCoverEditions)) {
        const std::string state = Trim(AnswerWithoutPrefix(engine_, "ANSYST"));
        if (state == "SA") {
            LoadPageImage(engine_, 998, 0);
            for (const std::string& text : state_.wording.SaInstitutionLines)
                if (!text.empty()) line = block(line, text, 1);
            // The institution lines are one apart; the extra line gives the same gap of two that
            // the other states leave after theirs.
            ++line;
        } else if (state == "ACT") {
            line = block(line, state_.wording.ActInstitutionLine, 2);
        } else {
            line = block(line, state_.wording.OtherInstitutionLine, 2);
        }
    }
    if (landscape() && solicitor_ == "Yes") line += 2;
    // Each detail is tested on its own, and a missing one takes no space: with no telephone number
    // the fax moves up into its line. "N/A" and the unknown address text both count as missing.
    if (option(engine_, "Company Details On Cover Sheet") == "Yes") {
        if (!firm_[1].empty() && firm_[1] != unknownAddress) line = block(line, firm_[1], 2);
        if (!firm_[2].empty() && firm_[2] != "N/A") line = block(line, "Telephone : " + firm_[2], 1);
        if (!firm_[3].empty() && firm_[3] != "N/A") line = block(line, "Fax : " + firm_[3], 2);
        if (!firm_[4].empty() && firm_[4] != "N/A") line = block(line, "Email : " + firm_[4], 2);
        if (!acn_.empty() && acn_ != unknownAddress) line = block(line, "ACN : " + acn_, 1);
    }
    (void)s;
    references(line);
}

// At most one reference is printed, from the first branch that fits, and `line` moves on past it.
void CoverSheet::references(int& line) {
    Canvas& c = d();
    Session& s = engine_.session();
    const std::string file = s.CurrentFileName;
    if (CodeIsOneOf(s.CompanyCode, unionReferenceEditions)) {
        // Drops one character of the answer, where most other answers here lose two. With a prefix
        // "P" and answers ">12" and ">7" the reference reads "P\12\7".
        const auto part = [&](const char* name) { return Trim(Mid(engine_.store().Look(name, "ANY"), 2)); };
        line = block(line, state_.wording.ReferencePrefix + "\\" + part("UNION") + "\\" + part("REF"), 1);
    } else if (CodeIsOneOf(s.CompanyCode, askedReferenceEditions) && engine_.store().Look("ANSY76", "ANY") == "A") {
        line = block(line + 3, "Reference: " + file, 2);
    } else if (CodeIsOneOf(s.CompanyCode, fileReferenceEditions)) {
        line = block(line + 3, "Reference : " + file, 1);
    } else if (CodeIsOneOf(s.CompanyCode, yearCoverEditions)) {
        c.SetFontSize(12);
        // The year comes from the engine's clock at the time of printing, not from the file's
        // date.
        line = block(line + 1, std::to_string(engine_.clock().now().year), 1);
    } else if (CodeIsOneOf(s.CompanyCode, stateCoverEditions) &&
               Trim(AnswerWithoutPrefix(engine_, "ANSYST")) == "TAS") {
        line = block(line + 3, "Reference No: " + AnswerWithoutPrefix(engine_, "VEZI"), 1);
    }
}

// Draws the will heading and loads the page image behind it, for the editions that have one.
// Passing false leaves out the editions whose heading comes only together with the title, as the
// landscape cover does.
void CoverSheet::headingImage(bool withD1) {
    Canvas& c = d();
    Session& s = engine_.session();
    const bool set = IsSecondGroupEdition(s) || CodeIsOneOf(s.CompanyCode, headingImageEditions);
    if (!set || (!withD1 && CodeIsOneOf(s.CompanyCode, laterHeadingEditions))) return;
    // The heading is drawn at 40 points, so the font's name and size are kept here and put back
    // before the image is loaded.
    const std::string font = c.FontName();
    const double size = c.FontSize();
    c.SetFontSize(40);
    const double pitch = engine_.layout().LinePitch;
    double y = (handed_ ? 14 : 13) * pitch;
    // The handed style wins over the edition's third heading. It also starts one line lower, at 14
    // * 271 = 3794 twips instead of 3523.
    int part = handed_ ? 2 : CodeIsOneOf(s.CompanyCode, thirdHeadingEditions) ? 3 : 1;
    DrawWillHeading(engine_, engine_.printing().output(), y, part);
    // If the earlier font cannot be selected again, Arial takes its place, and a failure of that
    // is accepted.
    if (!c.SetFontName(font)) (void)c.SetFontName("Arial");
    c.SetFontSize(size);
    // 995 is used without a solicitor line, 997 for a partnership and 998 for other solicitors;
    // the handed versions are each ten lower, 985, 987 and 988.
    int image = handed_ ? 985 : 995;
    if (solicitor_ == "Yes")
        image = option(engine_, "Partnership") == "Yes" ? (handed_ ? 987 : 997) : (handed_ ? 988 : 998);
    LoadPageImage(engine_, image, 0);
}

// The order of the tests matters: landscape is tried first, so a landscape will gets at most the
// heading image and no title text, even for the editions with a two-line title. A product that is
// neither a will nor a power of attorney prints no title. The font is left at 14 points.
void CoverSheet::titleArea(const std::vector<std::string>& titles) {
    Canvas& c = d();
    Session& s = engine_.session();
    const auto titleLine = [&](int line, const std::string& text) { block(line, text, 1); };
    if (IsWillProduct(s) && landscape()) {
        if (CodeIsOneOf(s.ProductCode, WillQuestionnaireProducts)) headingImage(false);
    } else if (IsWillProduct(s) &&
               (CodeIsOneOf(s.CompanyCode, smallTitleEditions) || engine_.systemOptions().NumberingStyle == 3)) {
        c.SetFontSize(CodeIsOneOf(s.CompanyCode, largerSmallTitleEditions) ? 25 : 20);
        // The second line is always at 16. The first is at 15 for the listed editions, and at 14
        // when only the numbering style chose this branch, as for "Trust, Disposition" over "&
        // Settlement".
        titleLine(CodeIsOneOf(s.CompanyCode, smallTitleEditions) ? 15 : 14, titles[0]);
        titleLine(16, titles[1]);
    } else if (IsWillProduct(s)) {
        // headingImage makes the same test, but its result is needed here to choose between the
        // image and a printed title; otherwise an edition without an image would get neither.
        const bool set = IsSecondGroupEdition(s) || CodeIsOneOf(s.CompanyCode, headingImageEditions);
        if (CodeIsOneOf(s.ProductCode, headingImageProducts) && set) {
            headingImage(true);
            if (engine_.store().Look("ANSYHS", "ANY") == "J") titleLine(14, "Will");
        } else {
            c.SetFontSize(CodeIsOneOf(s.CompanyCode, handedCoverEditions) ? 22 : 40);
            titleLine(14, titles[0]);
        }
    } else if (IsPowerOfAttorneyProduct(s)) {
        c.SetFontSize(20);
        titleLine(14, titles[0]);
    }
    c.SetFontSize(14);
}

// Gathers all the details first and prints afterwards. handed_ must be known before the first
// block, because it decides which half of the page the text goes to, and solicitor_ before the
// title, because it selects the heading image.
void CoverSheet::general() {
    Session& s = engine_.session();
    Canvas& c = d();
    firm_ = {option(engine_, "Company"), option(engine_, "Address"), option(engine_, "Telephone"),
             option(engine_, "Fax"), ""};
    // The second company replaces all the details together, so none of the first company's lines
    // are mixed in. The settings supply no e-mail, which is why the last entry is empty.
    if (engine_.store().Look("COM", "ANY") == "B")
        firm_ = {option(engine_, "Company2"), option(engine_, "Address2"), option(engine_, "Telephone2"),
                 option(engine_, "Fax2"), ""};
    acn_ = option(engine_, "ACN Number");
    if (acn_ == "N/A") acn_.clear();
    if (CodeIsOneOf(s.CompanyCode, firmFromAnswersEditions)) {
        const std::string am20 = engine_.store().Look("AM20", "ANY");
        if (am20 == "A" || am20 == "C") {
            const std::string am5 = engine_.store().Look("AM5", "ANY");
            // AM5 selects one of three sets of answers, and any other value leaves the AM10 set.
            // Each set holds a name, an address, a telephone number and an e-mail.
            std::array<const char*, 4> names = {"AM10", "AM12", "AM14", "AM16"};
            if (am5 == "A") names = {"ANSY352", "ANSY354", "ANSY356", "ANSY358"};
            if (am5 == "B") names = {"ANSY362", "ANSY364", "ANSY366", "ANSY368"};
            if (am5 == "C") names = {"ANSY372", "ANSY374", "ANSY376", "ANSY378"};
            beforeFirm_ = Trim(AnswerWithoutPrefix(engine_, "AM25"));
            for (std::size_t k = 0; k < names.size(); ++k)
                firm_[k == 3 ? 4 : k] = AnswerWithoutPrefix(engine_, names[k]);
            firm_[3].clear();
        }
    }
    const bool nonSolicitor =
        option(engine_, "Partnership") == "NonSolicitor" || CodeIsOneOf(s.CompanyCode, nameOnlyCoverEditions);
    const bool firmOnly = IsSecondGroupEdition(s) || CodeIsOneOf(s.CompanyCode, firmOnlyEditions);
    // "No" needs both conditions: a firm that is not a solicitor, and an edition that prints the
    // firm alone. Otherwise the setting decides. The result is compared with "Yes" later, so any
    // other text also means no solicitor line.
    solicitor_ = nonSolicitor && firmOnly ? "No" : option(engine_, "Solicitor On Cover Sheet");
    const std::string date = dateText();
    const std::vector<std::string> titles = title();
    handed_ = option(engine_, "Cover Sheet Style") == "Handed" || CodeIsOneOf(s.CompanyCode, handedCoverEditions);
    if (!CodeIsOneOf(s.CompanyCode, nameOnlyCoverEditions)) {
        // The border goes around the whole page, so the landscape and handed covers, which do not
        // fill it in that way, are printed without one.
        if (!landscape() && !handed_) {
            if (CodeIsOneOf(s.CompanyCode, insetBorderEditions)) {
                c.SetFillStyle(FillStyleTransparent);
                c.SetDrawStyle(DrawStyleInsideSolid);
                c.SetDrawWidth(static_cast<int>(5 * c.TwipsPerPixelX() / 4.8));
                engine_.printing().output().PrintLineOut(2, 1100, 1000, 10400, 15550, ColourBlack, "B");
                c.SetDrawStyle(DrawStyleSolid);
                c.SetDrawWidth(1);
            } else {
                engine_.printing().output().PrintLineOut(2, 250, 250, 11150, 16300, ColourBlack, "B");
            }
        }
        if (!CodeIsOneOf(s.CompanyCode, undatedCoverEditions)) {
            c.SetFontUnderline(true);
            block(5, TranslateDocumentPhrase(engine_, "Date") + " : " + date, 1);
            c.SetFontUnderline(false);
        }
        titleArea(titles);
    }
    c.SetFontSize(14);
    c.SetFontBold(false);
    block(21,
          CodeIsOneOf(s.CompanyCode, ofMeEditions)        ? "- of me -"
          : CodeIsOneOf(s.CompanyCode, yearCoverEditions) ? "by"
                                                          : "of",
          1);
    // These editions end here with the name in capitals; the firm's block, the references and the
    // bar code below are not reached.
    if (CodeIsOneOf(s.CompanyCode, nameOnlyCoverEditions)) {
        c.SetFontBold(false);
        c.SetFontSize(18);
        block(32, UCase(clientName()), 1);
        return;
    }
    c.SetFontBold(true);
    c.SetFontSize(18);
    std::string name = AnswerWithoutPrefix(engine_, "ANSIN12");
    if (CodeIsOneOf(s.CompanyCode, secondNameLineEditions)) name += " " + AnswerWithoutPrefix(engine_, "ANSIN14A");
    // When ANSIN14A is empty, the blank that joins it to the name is left at the end, and the
    // collapsing removes it.
    block(26, CollapseSpaces(name), 1);
    if (CodeIsOneOf(s.CompanyCode, translatedWillTitleEditions) && joint()) {
        c.SetFontBold(false);
        c.SetFontSize(14);
        block(28, TranslateDocumentPhrase(engine_, "and"), 1);
        AnswerStore& store = engine_.store();
        // The second client's name is the same answer, ANSIN12, seen as person 2. The view is
        // shared by the whole store, so it is put back at once; otherwise the firm and reference
        // answers read further down would be looked up for the second person.
        const int person = store.PersonView;
        store.PersonView = 2;
        const std::string second = clientName();
        store.PersonView = person;
        c.SetFontBold(true);
        c.SetFontSize(18);
        block(30, second, 1);
    }
    c.SetFontBold(false);
    if (CodeIsOneOf(s.CompanyCode, referenceUnderNameEditions)) {
        c.SetFontSize(14);
        block(30, CollapseSpaces(AnswerWithoutPrefix(engine_, "WILLREF")), 1);
    }
    firmBlock();
    if (engine_.store().Look("ANSYBCP", "ANY") == "A") PrintDocumentBarcode(engine_);
}

// Sets up the page before either cover is printed, and afterwards turns underline, bold and italic
// off so that they do not carry over to what is printed next.
void CoverSheet::run() {
    Canvas& c = d();
    SetEditorFont(engine_);
    c.SetFontUnderline(true);
    pageSetUp(engine_);
    if (CodeIsOneOf(engine_.session().CompanyCode, boxedCoverEditions)) {
        boxed();
        // The boxed cover has its bar code printed here; the general one prints its own at the end
        // of general().
        if (engine_.store().Look("ANSYBCP", "ANY") == "A") PrintDocumentBarcode(engine_);
    } else {
        general();
    }
    c.SetFontUnderline(false);
    c.SetFontBold(false);
    c.SetFontItalic(false);
}

}  // namespace

// The wording is read before printing, because the firm's block takes its institution lines and
// reference prefix from it. Each attempt builds a new CoverSheet, so no details are left over from
// a failed one.
void print_coversheet(Engine& engine) {
    ReadEditionWording(engine);
    RetryPrintStep(engine, "print_coversheet", [&] { CoverSheet(engine).run(); });
}

namespace {

// The memo's instruction items: comma- or line-separated texts.
std::vector<std::string> instructionItems(const std::string& content) {
    // Separators inside double quotes belong to the item, and the quotes themselves are dropped:
    // "a, b",,c gives three items, the second of them empty. A quote that is not closed makes the
    // rest of the text one item.
    std::vector<std::string> items;
    std::string item;
    bool quoted = false;
    for (std::size_t k = 0; k < content.size(); ++k) {
        const char ch = content[k];
        if (ch == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && (ch == ',' || ch == '\n' || ch == '\r')) {
            // A carriage return with its line feed counts as one separator; otherwise each line
            // end would add an empty item.
            if (ch == '\r' && k + 1 < content.size() && content[k + 1] == '\n') ++k;
            items.push_back(Trim(item));
            item.clear();
            continue;
        }
        item += ch;
    }
    // The last item needs no separator after it, and a blank remainder is not added.
    if (!Trim(item).empty()) items.push_back(Trim(item));
    return items;
}

void memo(Engine& engine) {
    Session& s = engine.session();
    const std::filesystem::path file = engine.paths().toHost(s.NewDataPath + s.CompanyCode + "sign.dat");
    std::ifstream in(file, std::ios::binary);
    // Without the edition's text file no memo is printed, and this returns before the device or
    // the pitch is changed.
    if (!in) return;
    std::stringstream content;
    content << in.rdbuf();
    Canvas& c = PrintDevice(engine);
    PrintOutput& output = engine.printing().output();
    const SystemOptions& options = engine.systemOptions();
    SetEditorFont(engine);
    pageSetUp(engine);
    const std::string firm = option(engine, "Company");
    const std::string telephone = option(engine, "Telephone");
    c.SetFontBold(true);
    c.SetFontSize(14);
    int line = 2;
    PrintCentredWrappedText(engine, line, "M E M O R A N D U M", 0);
    c.SetFontBold(false);
    c.SetFontSize(options.FontSize);
    line = 5;
    int first = line;
    int more = PrintCentredWrappedText(engine, line, "From", 0);
    // The call has already moved `line`, so the next line is counted from the saved start: "From"
    // at 5 puts the firm at 7, and a firm name in two pieces then puts "to" at 7 + 1 + 2 = 10.
    line = first + more + 2;
    first = line;
    more = PrintCentredWrappedText(engine, line, firm, 0);
    line = first + more + 2;
    first = line;
    more = PrintCentredWrappedText(engine, line, "to", 0);
    line = first + more + 2;
    first = line;
    more = PrintCentredWrappedText(engine, line, ComposeFileIdText(engine, 0), 0);
    line = first + more + 4;
    c.SetFontUnderline(true);
    PrintCentredWrappedText(engine, line, "Instructions for signing your Will", 0);
    c.SetFontUnderline(false);
    // The spouse's paragraphs print for a client whose marital status answer is "A".
    const bool spouse = engine.store().Look("ANSIN24", "ANY") == "A";
    bool lastWasSpouse = false;
    int n = 1;
    QuestionPresentation& presentation = engine.presentation();
    for (std::string paragraph : instructionItems(content.str())) {
        // Set before the skip, so a final spouse's paragraph that is left out still counts when
        // the signature line is placed below.
        lastWasSpouse = paragraph.rfind("Your spouse", 0) == 0;
        if (lastWasSpouse && !spouse) continue;
        // Thirty characters are replaced, counted from the start of the marker. The marker has 12,
        // so the 18 after it go too, and the text file must keep them free. The number is padded
        // or cut to 30, which leaves the paragraph's length unchanged.
        if (const int at = InStr(paragraph, "$phonenumber"); at > 0)
            paragraph = Left(paragraph, at - 1) + Left(telephone + Space(30), 30) + Mid(paragraph, at + 30);
        const bool hanging = Left(paragraph, 5) == "*****";
        // Five blanks replace the five stars and give the paragraph its indent.
        if (hanging) paragraph = Space(5) + Mid(paragraph, 6);
        MeasureTextLines(engine, paragraph, 8940, 1);
        // The measuring leaves its result in the shared presentation object, with the lines parted
        // by CR LF, so it is copied before anything else can measure.
        std::string lines = presentation.WrappedText;
        // The measuring keeps no leading blanks: the stars' five come back on the first line.
        if (hanging && Left(lines, 5) != Space(5)) lines = Space(5) + lines;
        bool firstLine = true;
        while (!lines.empty()) {
            const int end = InStr(lines, "\r\n");
            std::string text = end > 0 ? Left(lines, end - 1) : lines;
            lines = end > 0 ? Mid(lines, end + 2) : std::string();
            // Later lines of a starred paragraph get the same five blanks as its first, so the
            // whole paragraph stays indented.
            if (hanging && !firstLine) text = Space(5) + text;
            firstLine = false;
            n += 2;
            c.SetCurrentX(200);
            c.SetCurrentY(900 + 50 * n);
            output.PrintTextOut(2, text, false);
        }
    }
    c.SetFontUnderline(true);
    // The underlined blanks form the line to sign on. It stands three lines higher, at 58 * 271 =
    // 15718 twips instead of 16531, when the text file ends with a spouse's paragraph.
    line = lastWasSpouse ? 58 : 61;
    PrintCentredWrappedText(engine, line, Space(28), 0);
    c.SetFontUnderline(false);
}

}  // namespace

void print_memo(Engine& engine) {
    // A repeated attempt starts the memo from the beginning and reads the text file again.
    RetryPrintStep(engine, "print_memo", [&] { memo(engine); });
}

}  // namespace torvaline
