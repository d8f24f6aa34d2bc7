// RunPopupCommand: the page's answers stored first, then help, the locator, pick lists and
// their paging and search, chosen values, and the quote frames, each into the page buffer.
#include "webservice/host/requests/popup_commands.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/text/text.h"
#include "picklists/address/address_finders.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "webservice/host/requests/frame_pages.h"
#include "webservice/host/requests/page_stepping.h"
#include "webservice/host/requests/posted_answers.h"
#include "webservice/host/requests/session_commands.h"
#include "webservice/host/service_host.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/controls/quote_tables.h"
#include "webservice/pages/markup_html.h"
#include "webservice/pages/popups/popup_pages.h"
#include "webservice/pages/question_page.h"

namespace torvaline {

namespace {

// The position is the cover digit less one, so digit 2 means "Contents". The range check in
// quoteDetails relies on there being eight names.
constexpr const char* CoverNames[] = {"Motor",        "Contents", "Computer",    "All Risk",
                                      "Motor Cycles", "Caravans", "Water Craft", "Accident"};

Engine& engineOf(ServiceHost& host) { return host.engine(); }
AnswerStore& store(ServiceHost& host) { return host.engine().store(); }
bool nsBrowser(ServiceHost& host) { return host.engine().service().BrowserKind == "NS"; }
// For this browser kind "PQ_Ratings_Grid.htm" becomes "PQ_Ratings_Grid_NS.htm", so a template
// named through here is needed under both names.
std::string nsVariant(ServiceHost& host, const std::string& name) {
    return nsBrowser(host) ? Replace(name, ".htm", "_NS.htm") : name;
}

// The pop-up of `kind` into the host's page buffer.
void popup(ServiceHost& host, const std::string& kind, const std::string& title, const std::string& code,
           CommandEnding& ending) {
    // The page is built in the service's page object and then taken over into the host's buffer.
    // Setting the ending is what makes the buffer go out in place of the question page.
    host.PreparePageRequest();
    BuildPopupPage(engineOf(host), kind, title, code);
    host.PageHtml = host.engine().service().Pages.PageHtml;
    ending = CommandEnding::SendPageBuffer;
}

// The page's answers are stored before its pop-up opens.
void storeAndRebuild(ServiceHost& host, bool full) {
    // The table is rebuilt in full for either value of `full`; the argument is the flag of
    // RebuildQuestionsFull, which adds the extra passes for edition a5.
    StorePagePostedAnswers(host);
    RebuildQuestionsFull(engineOf(host), full);
}

// A chosen value as the posted answers carry it.
std::string postedValue(const std::string& value) { return Replace(Replace(value, "%", "[PCT]"), "|", "[PIPE]"); }

// Stores `values` as the answers of places 01 on of question `question`, unless the text
// they came from holds ":Cancel"; the page is then rebuilt and shown.
void storeChoice(ServiceHost& host, int question, const std::string& whole, const std::vector<std::string>& values) {
    Engine& engine = engineOf(host);
    ServiceSession& service = engine.service();
    // WebItemCount is lent to the chosen question while its values are stored and must be put back
    // before returning, or the user would land on another page.
    const std::int16_t kept = service.WebItemCount;
    engine.session().CurrentQuestion = service.WebItemCount;
    service.WebItemCount = static_cast<std::int16_t>(question);
    // The whole text is searched rather than the separate values, so a cancel mark is found
    // wherever it stands. Nothing is stored then, but the rebuild still runs.
    const bool cancelled = InStr(whole, ":Cancel") > 0;
    // The premises picked from an address finder's list fill the address's answers.
    const bool address = !cancelled && !values.empty() && TakeBrowserAddressChoice(engine, question, values.front());
    if (!cancelled && !address) {
        // The values are written in the form a page posts: "A" and "50%" become
        // "|01:A|02:50[PCT]". Percent signs and bars are replaced because a bare bar would start a
        // new answer.
        std::string posted;
        for (std::size_t k = 0; k < values.size(); ++k)
            posted += "|" + Format(static_cast<int>(k) + 1, "00") + ":" + postedValue(values[k]);
        // Places beyond the current page are refused as a page's own answers are.
        std::vector<std::string> refused;
        StorePostedAnswers(engine, posted, &refused);
        for (const std::string& line : refused) {
            host.serviceNotes.push_back(line);
            service.Settings.WriteEventLog("Client Request Refused : " + line, false);
        }
    }
    // The rebuild runs while WebItemCount still names the chosen question; the page's own position
    // comes back after it.
    ProfileRebuild(engine);
    service.WebItemCount = kept;
}

// The result has three values whatever the text holds, so "12" is posted as "|01:12|02:|03:" with
// the last two places empty.
std::vector<std::string> dialogValues(const std::string& text) {
    const auto split = SplitValueDialogText(text);
    return {split.begin(), split.end()};
}

// These commands work on a list that is already open. Its question, first row and search text live
// in store cells between requests, written by the "LI" command and changed here.
void listControl(ServiceHost& host, CommandEnding& ending) {
    AnswerStore& s = store(host);
    std::string text = host.PostedText;
    // Six characters go: the four of "|RS=" and the two after them, so "|RS=01NX" leaves "NX".
    if (text.starts_with("|RS=")) text = Mid(text, 7);
    const std::string code = Left(text, 2);
    if (code == "CT") {
        // A new choice starts its list from the first row and without a search text.
        s.Write("TMPSTCHC", Mid(text, 3));
        s.Write("TMPSTCTP", "1");
        s.Write("TMPSTSCR", "");
    } else if (code == "NX") {
        // Paging moves the first row by ten, from 1 to 11.
        s.Write("TMPSTCTP", Trim(Str(Val(s.Look("TMPSTCTP")) + 10)));
    } else if (code == "PR") {
        // Going back stops at row 1, so 5 gives 1 and not -5.
        s.Write("TMPSTCTP", Trim(Str(std::max(1.0, Val(s.Look("TMPSTCTP")) - 10))));
    } else if (code == "SX") {
        s.Write("TMPSTSCR", DecodeChosenText(Mid(text, InStr(text, "SX") + 2)));
        // A new search changes what the list holds, so an old row position would no longer fit.
        s.Write("TMPSTCTP", "1");
    } else if (code == "CR") {
        // The text is decoded before it is split, so an encoded bar separates values here. The
        // "OC" command splits first and keeps such a bar inside its value.
        const std::string dialog = DecodeChosenText(Mid(text, 3));
        // The question number is the first three characters of the cell, so "012C" gives 12.
        storeChoice(host, static_cast<int>(Val(Left(s.Look("TMPSTCQN"), 3))), dialog, dialogValues(dialog));
        // Returning here skips the pop-up below; the ending is still the one set by
        // RunPopupCommand, and the question page is shown.
        return;
    } else {
        // An unknown code changes nothing and falls back to the question page.
        return;
    }
    popup(host, "List", "Select:", s.Look("TMPSTCQN"), ending);
}

std::string readTemplate(ServiceHost& host, const std::string& name) {
    return ReadServiceTemplate(engineOf(host), name);
}

void quoteFrameSet(ServiceHost& host, bool excess, CommandEnding& ending) {
    Engine& engine = engineOf(host);
    // The marker "PCFrameContent" is 14 characters long, and its first occurrence is replaced by
    // the address of the frame's content. That address carries "VP" or "PC", the commands
    // RunPopupCommand answers with the heading selection or the ratings grid. A template without
    // the marker goes out as read.
    std::string page = readTemplate(host, excess ? "PQ_VE_FrameSet.htm" : "PQ_PC_FrameSet.htm");
    if (const int at = InStr(page, "PCFrameContent"); at > 0)
        page = Left(page, at - 1) + ServiceBaseAddress(host) + UCase(engine.session().ProductCode) +
               (excess ? "VP" : "PC") + CurrentSessionId(host) + "|" + Mid(page, at + 14);
    host.PageHtml = page;
    ending = CommandEnding::SendPageBuffer;
}

void quoteDetails(ServiceHost& host, CommandEnding& ending) {
    Engine& engine = engineOf(host);
    AnswerStore& s = store(host);
    const std::string& text = host.PostedText;
    std::string page;
    // Two requests share this command. Text starting with "|RE" asks for a definition or policy
    // extract; other text asks why an insurer did not quote.
    if (!text.starts_with("|RE")) {
        page = readTemplate(host, nsVariant(host, "PQ_Reasons_Not_quoted.htm"));
        // The fourth character is the cover and the fifth the insurer. For "2" and "3" the name
        // comes from TMPSTIN3, the reasons from TMPSTR23, and the cover is "Contents".
        const std::string insurer = Mid(text, 5, 1);
        const std::string cover = Mid(text, 4, 1);
        s.Write("TMPSTINS", s.Look("TMPSTIN" + insurer));
        const int c = static_cast<int>(Val(cover));
        // A cover outside 1 to 8 leaves the name empty; the check also keeps the index inside
        // CoverNames.
        s.Write("TMPSTTYP", std::string(">*") + (cover.size() == 1 && c >= 1 && c <= 8 ? CoverNames[c - 1] : ""));
        s.Write("TMPSTNTS", ">*" + RejectionReasonsText(s.Look("TMPSTR" + cover + insurer)));
    } else {
        std::string flag, code;
        // In "|RE1ABC" the flag is "1", the character before the last three, and the code is
        // "ABC". Text of four characters or fewer leaves both empty.
        if (text.size() > 4) {
            flag = Mid(text, static_cast<int>(text.size()) - 3, 1);
            code = Right(text, 3);
        }
        // The cell is written before either script runs and before the template's store values are
        // filled in.
        s.Write("TMPSTCDF", ">*" + code);
        if (flag == "0") {
            engine.scripts().RunScript("GETCDF", "NO MESSAGE");
            page = readTemplate(host, nsVariant(host, "PQ_Criteria_Definitions.htm"));
        } else {
            // The flag chooses the source cell, so "1" reads TMPSTPI1.
            s.Write("TMPSTCPI", s.Look("TMPSTPI" + flag));
            engine.scripts().RunScript("GETCEX", "NO MESSAGE");
            page = readTemplate(host, nsVariant(host, "PQ_Policy_Extracts_Definitions.htm"));
        }
    }
    // The values go into the page as HTML text.
    host.PageHtml = SubstituteStoreValues(engine, page, StoreValuesForHtml);
    ending = CommandEnding::SendPageBuffer;
}

}  // namespace

std::array<std::string, 3> SplitValueDialogText(const std::string& text) {
    std::array<std::string, 3> values;
    const int first = InStr(text, "|");
    // Positions count from 1 and 0 means no bar, in which case the whole text is the first value.
    if (first == 0) {
        values[0] = text;
        return values;
    }
    values[0] = Left(text, first - 1);
    // For "12|34|x" the bars stand at 3 and 6, so the second value is the two characters from
    // position 4, "34".
    const int second = InStr(text, "|", first + 1);
    values[1] = second > 0 ? Mid(text, first + 1, second - first - 1) : Mid(text, first + 1);
    // The third value takes all that is left, further bars included: "a|b|c|d" ends with "c|d".
    if (second > 0) values[2] = Mid(text, second + 1);
    return values;
}

// The reasons become plain lines, grouped under the number of the rejection they belong to. For a
// rejection with id 2 and the reason "Age", the result is an item line for 2 followed by "  Age".
std::string RejectionReasonsText(const std::string& reasons) {
    std::string out;
    int lastItem = 0;
    int from = 1;
    for (;;) {
        // The search finds the tag by its first seven characters, so the character after them is
        // checked: a letter there means a longer element name, and the search goes on behind it.
        int at = InStr(reasons, "<Reason", from);
        // "<Reasons" and the like are other elements.
        while (at > 0 && std::isalpha(static_cast<unsigned char>(
                             Mid(reasons, at + 7, 1).empty() ? ' ' : Mid(reasons, at + 7, 1)[0])))
            at = InStr(reasons, "<Reason", at + 7);
        if (at == 0) break;
        const int close = InStr(reasons, "</Reason", at);
        // A reason without an end tag stops the reading; the lines gathered so far are still
        // returned.
        if (close == 0) break;
        // The rejection tag is looked for only between the previous reason's end and this one.
        // When it is absent, the reason belongs to the rejection already named.
        if (const int rejection = InStr(Mid(reasons, from, at - from), "<Rejection id="); rejection > 0) {
            // The found position is relative to `from`, so it is turned back into one in the whole
            // text and moved past the 14 characters of the tag's opening.
            std::string number = Mid(reasons, from + rejection - 1 + 14);
            if (number.starts_with("\"") || number.starts_with("'")) number = number.substr(1);
            const int item = static_cast<int>(Val(number));
            // The item line is written when the number changes, so several reasons of one
            // rejection share it. A number of 0 at the start equals the initial value and gets no
            // line.
            if (item != lastItem) {
                out += "Item:" + Str(item) + "\r\n";
                lastItem = item;
            }
        }
        const int tagEnd = InStr(reasons, ">", at);
        if (tagEnd > 0 && tagEnd < close) out += "  " + Mid(reasons, tagEnd + 1, close - tagEnd - 1) + "\r\n";
        from = close + 8;
    }
    return out;
}

std::string DecodeChosenText(const std::string& text) { return PercentDecode(text); }

bool RunPopupCommand(ServiceHost& host, const std::string& command, CommandEnding& ending) {
    Engine& engine = engineOf(host);
    ServiceSession& service = engine.service();
    Session& session = engine.session();
    // This is set before the command is recognised, so `ending` is overwritten even when the
    // result is false. Branches that fill the page buffer change it afterwards.
    ending = CommandEnding::ShowPage;
    if (command == "HP" || command == "F1" || command == "LI") {
        session.CurrentQuestion = service.WebItemCount;
        // The answers go in before the pop-up is built, so that neither they nor the route they
        // open are lost while it is shown.
        storeAndRebuild(host, command == "F1");
        if (command == "HP") {
            popup(host, "Help", "Help:", host.RequestTarget, ending);
        } else if (command == "F1") {
            popup(host, "OverView", "View/Select Question:", {}, ending);
        } else {
            AnswerStore& s = store(host);
            s.Write("TMPSTCHC", "");
            // The target is kept because the later "CC" requests read the list's question from
            // this cell.
            s.Write("TMPSTCQN", host.RequestTarget);
            // A target ending in "C" opens the list at its first row with no search; any other
            // target keeps the row and search text left in the store.
            if (host.RequestTarget.ends_with("C")) {
                s.Write("TMPSTCTP", "1");
                s.Write("TMPSTSCR", "");
            }
            popup(host, "List", "Select:", host.RequestTarget, ending);
        }
    } else if (command == "CC") {
        listControl(host, ending);
    } else if (command == "OD" || command == "OC") {
        const std::string text = Mid(host.PostedText, 2);
        std::vector<std::string> values;
        if (command == "OD") {
            // The text stays a single value here, so bars in it are kept and not taken as
            // separators.
            values.push_back(DecodeChosenText(text));
        } else {
            // Splitting comes before decoding, so a bar the user typed, sent encoded, stays within
            // its value.
            for (std::string& value : dialogValues(text)) values.push_back(DecodeChosenText(value));
        }
        storeChoice(host, static_cast<int>(Val(host.RequestTarget)), DecodeChosenText(text), values);
    } else if (command == "PP" || command == "VE") {
        quoteFrameSet(host, command == "VE", ending);
    } else if (command == "PC") {
        host.PreparePageRequest();
        host.PageHtml = BuildQuoteGrid(engine, readTemplate(host, nsVariant(host, "PQ_Ratings_Grid.htm")));
        ending = CommandEnding::SendPageBuffer;
    } else if (command == "VP") {
        // This template is sent as read, without store values filled in.
        host.PageHtml = readTemplate(host, "PQ_Excess_headingSelection.htm");
        ending = CommandEnding::SendPageBuffer;
    } else if (command == "PU") {
        quoteDetails(host, ending);
    } else {
        return false;
    }
    return true;
}

}  // namespace torvaline
