// The template is read and its body taken; the quote grid's commands and rows and the
// general filling then work on that body in the order the knowledge base's templates
// expect. Any marker a step must find and does not is an error of the whole question.
#include "webservice/pages/controls/html_file_question.h"

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/controls/quote_tables.h"
#include "webservice/pages/controls/ratings_grid.h"
#include "webservice/pages/page_escape.h"
#include "webservice/pages/question_page.h"
#include "webservice/pages/question_page_state.h"
#include "webservice/pages/strip_body.h"
#include "webservice/pages/template_filling.h"
#include "webservice/pages/web_page_editions.h"

namespace torvaline {

namespace {

// The markers are built by appending the column number, and generalFilling steps over "$SEL" plus
// exactly one digit, so the offsets there and the '1' to '6' test in the constructor depend on
// this value staying in step with them.
constexpr int Columns = 6;
// The pop-up of the quote grid's PP and VE commands, and of its URLADDRESS.
constexpr int QuotePopupWidth = 620, QuotePopupHeight = 460;
// Used for the arguments that generalFilling puts in place of the first URLADDRESS.
constexpr int DetailsPopupWidth = 440, DetailsPopupHeight = 320;
constexpr int RatingsPopupWidth = 440, RatingsPopupHeight = 380;

std::string column(int n) { return std::to_string(n); }

class TemplateFill {
public:
    // The selected column stays empty unless the store value is a single digit from 1 to 6; no
    // button is then checked and [INITVALUE] becomes empty text.
    TemplateFill(Engine& engine, std::string body) : engine_(engine), body_(std::move(body)) {
        q_ = Pages(engine).Quote;
        ns_ = engine.service().BrowserKind == "NS";
        const std::string selected = TemplateValue(engine, "AQX1.101");
        if (selected.size() == 1 && selected[0] >= '1' && selected[0] <= '6') selected_ = selected;
    }

    const std::string& body() const { return body_; }

    // The PP and VE pop-ups, the CW request, and no row for an unused insurer.
    [[nodiscard]] bool quoteGridCommands() {
        body_ = Replace(body_, "PPCommand", popupScript("PP"));
        body_ = Replace(body_, "VECommand", popupScript("VE"));
        ReplaceFirst(body_, "CWCommand",
                     "parent.Main.location.replace(" + q_ + address("CW") + "|" + q_ + "+TableSet()+" + q_ + q_ + ")");
        for (int n = 1; n <= Columns; ++n)
            if (insurer(n).empty() && !CutSpan(body_, "<TR ID=Insurer" + column(n), "</TR>")) return false;
        return true;
    }

    [[nodiscard]] bool generalFilling() {
        for (int n = 1; n <= Columns; ++n) {
            const std::string marker = "[Del" + column(n) + "]";
            // A column with an insurer and no "N/Q" cover keeps its input and only loses the
            // marker. Otherwise the text from the input up to its closing cell tag becomes "N/A",
            // and the closing tag stays.
            if (!insurer(n).empty() && !QuoteColumnNotQuoted(engine_, n)) {
                body_ = Replace(body_, marker, "");
                continue;
            }
            const int at = InStr(body_, "<INPUT " + marker);
            // A column without such an input is no error; an input without a closing cell tag
            // after it is.
            if (at == 0) continue;
            const int end = InStr(body_, "</TD>", at);
            if (end == 0) return false;
            body_ = Left(body_, at - 1) + "N/A" + Mid(body_, end);
        }
        for (int n = 1; n <= Columns; ++n) {
            const int at = InStr(body_, "$SEL" + column(n) + " ");
            // The marker stands where the input's closing ">" belongs, so both outcomes write one.
            // "$SEL3" is five characters, so at + 5 resumes at the blank after the digit. This
            // must precede storeValues, which works on the "$" names.
            if (at > 0) body_ = Left(body_, at - 1) + (selected_ == column(n) ? "checked>" : ">") + Mid(body_, at + 5);
        }
        body_ = Replace(body_, "[INITVALUE]", selected_);
        body_ = Replace(body_, "DDash", "$-");
        // Store values go in before the no-quote search, because a cell may get its "N/Q" only
        // from them.
        storeValues();
        noQuoteCells();
        ReplaceFirst(
            body_, "URLADDRESS",
            QuotePopupArguments(engine_, ClientReferenceInAddress(engine_), DetailsPopupWidth, DetailsPopupHeight));
        return true;
    }

    [[nodiscard]] bool ratingsGrid() {
        return FillRatingsGrid(
            engine_, body_,
            QuotePopupArguments(engine_, ClientReferenceInAddress(engine_), RatingsPopupWidth, RatingsPopupHeight));
    }

private:
    std::string insurer(int n) { return TemplateValue(engine_, "TMPSTPI" + column(n)); }

    std::string address(const std::string& kind) {
        return BaseRequestAddress(engine_) + UCase(engine_.session().ProductCode) + kind +
               ClientReferenceInAddress(engine_);
    }

    // PP and VE share one window name per product code, so opening one reuses the other's window
    // if it is still open. PassBack() runs in the browser at the click, and its result is appended
    // to the address.
    std::string popupScript(const std::string& kind) {
        return "window1=window.open(" + q_ + address(kind) + q_ + "+PassBack()," + q_ + "FQuote" +
               Pages(engine_).Request.PageProductCode + q_ + "," + q_ +
               CentredPopupFeatures(engine_, QuotePopupWidth, QuotePopupHeight) + q_ +
               ");if (window1.opener==null){window1.opener=self};";
    }

    void storeValues() {
        if (CodeIsOneOf(engine_.session().CompanyCode, ServiceObjectEditions)) {
            // Tested before the filling, which replaces the names. A "$-" made from DDash counts
            // as a "$" here too.
            if (InStr(body_, "$") > 0) Pages(engine_).ServiceObjectFlag = true;
            body_ = FillStoreNames(engine_, body_, EmptyStoreValue::Nothing, true);
            return;
        }
        body_ = FillStoreNames(engine_, body_, EmptyStoreValue::BlankOrQuoteGap);
    }

    // A cell reading "N/Q" can be clicked for the insurer's reasons: NS browsers get a link
    // to CL_onclick with the four characters before the cell's ">", others a hand pointer.
    void noQuoteCells() {
        for (int from = 1;;) {
            const int at = InStr(body_, "N/Q<", from);
            if (at == 0) return;
            const int close = InStrRev(body_, ">", at);
            if (close == 0) return;
            if (ns_) {
                // With the ">" at position 12, characters 8 to 11 are passed to CL_onclick; when
                // fewer than four precede it, those there are get passed.
                const std::string link = "<A href=# onclick='CL_onclick(" + q_ +
                                         Mid(body_, std::max(1, close - 4), std::min(4, close - 1)) + q_ +
                                         ");return false;'>N/Q</A>";
                body_ = Left(body_, close) + link + Mid(body_, at + 3);
                // The link itself contains "N/Q" followed by "<", so the search resumes just
                // behind it; starting earlier would match the same cell again without end.
                from = close + static_cast<int>(link.size()) + 1;
            } else {
                body_ = Left(body_, close - 1) + " style='cursor:hand'" + Mid(body_, close);
                // The inserted style is 20 characters long, which moves the "N/Q" to at + 20; at +
                // 22 is its "Q", so this cell is not found twice.
                from = at + 22;
            }
        }
    }

    Engine& engine_;
    std::string body_;
    std::string q_;
    bool ns_ = false;
    std::string selected_;
};

void writeError(Engine& engine, const std::string& name) {
    AppendQuestionHtml(engine, "<font color=red>Error or Missing HTML Source '" + EscapeHtml(name) + "'</font>");
}

}  // namespace

std::string HtmlFileTemplateName(const std::string& questionText, bool ns, bool& valid) {
    // The name stands between the quote after "HTMLFILE=" and the next quote.
    const std::string rest = Mid(questionText, 11);
    const int quote = InStr(rest, "\"");
    std::string name = quote > 0 ? Left(rest, quote - 1) : rest;
    valid = true;
    if (!ns) return name;
    const int dot = InStr(name, ".");
    if (dot == 0) {
        // The name is still returned, so that the error line can show it.
        valid = false;
        return name;
    }
    return Left(name, dot - 1) + "_NS" + Mid(name, dot);
}

void WriteHtmlFileQuestion(Engine& engine, const std::string& questionText) {
    bool valid = false;
    const std::string name = HtmlFileTemplateName(questionText, engine.service().BrowserKind == "NS", valid);
    const std::optional<std::string> file = valid ? ReadTemplateFile(engine, name) : std::nullopt;
    const std::optional<std::string> body = file ? TemplateBody(*file) : std::nullopt;
    // One error line covers an NS name without a dot, a file that was not read and a file without
    // a body.
    if (!body) return writeError(engine, name);
    TemplateFill fill(engine, *body);
    bool filled = false;
    if (InStr(name, "Ratings_Grid") > 0) {
        filled = fill.ratingsGrid();
    } else {
        // For a quote grid the commands come first, and their failure skips the general filling. A
        // partly filled body is dropped, since only a complete one is appended below.
        filled = (InStr(name, "Quote_Grid") == 0 || fill.quoteGridCommands()) && fill.generalFilling();
    }
    if (!filled) return writeError(engine, name);
    AppendQuestionHtml(engine, fill.body());
    Pages(engine).TableSetScript += "HTMLVal ";
}

}  // namespace torvaline
