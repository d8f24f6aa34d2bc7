// The section builders read the overview list (entry k: its first question in characters
// 1-5, its title from the eleventh) and the profile's section names. The current section
// is the last entry whose first question is not past the page's first question.
#include "webservice/pages/popups/section_menus.h"

#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/event_log.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/presentation/strips/section_strips.h"
#include "script/interpreter/inline_setters.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/page_escape.h"
#include "webservice/pages/popups/overview_list.h"
#include "webservice/pages/question_page.h"

namespace torvaline {

namespace {

// Editions whose section slots start as "2" also after a matched section.
constexpr CodeList keepOpenSlotEditions = "b1";
// Editions whose carry-over starts one overview entry later.
constexpr CodeList laterCarryEditions = "g6";
// Editions whose active overlay code shows a plain picture.
constexpr CodeList plainActiveOverlayEditions = "g6 g1";
// Editions whose Save and Exit states follow the session values "-VKTSAVE" and "-VKTEXIT".
constexpr CodeList sessionButtonEditions = "a5";
// An edition's product whose Save state follows the answer "NOSAVE".
constexpr CodeList noSaveEditions = "b1";
// Both lists must match: product d8 outside edition b1 is never asked for "NOSAVE", and neither
// are other products of b1.
constexpr CodeList noSaveProducts = "d8";
// Editions whose section titles keep their case.
constexpr CodeList titleCaseEditions = "d8";

// The builders hold this reference while they write, so the current profile must not be replaced
// during a build.
const ServiceProfile& profile(Engine& engine) { return engine.service().Settings.Current(); }

// Works with 1-based positions, as Mid and InStr do. An empty list gives no parts at all, but an
// empty piece between two commas is kept: "A,,B" gives "A", "" and "B", so later names keep their
// slot numbers.
std::vector<std::string> splitAtCommas(const std::string& list) {
    std::vector<std::string> parts;
    if (list.empty()) return parts;
    int from = 1;
    for (;;) {
        const int comma = InStr(list, ",", from);
        parts.push_back(comma > 0 ? Mid(list, from, comma - from) : Mid(list, from));
        if (comma == 0) return parts;
        from = comma + 1;
    }
}

// Inner blanks go too, not just the outer ones, so the overview title "Real Estate" can match a
// section name written "RealEstate".
std::string withoutBlanks(const std::string& text) { return Replace(text, " ", ""); }

// One section of the overview. The title keeps its inner blanks for display, so comparisons with
// section names go through withoutBlanks.
struct OverviewEntry {
    int question = 0;
    std::string title;
};

// List entries are numbered from 1 and OverviewCount is one past the last one in use, so a count
// of 4 yields three entries. Entry k lands at index k - 1 of the result, which matters wherever an
// index is compared with an entry number.
std::vector<OverviewEntry> overviewEntries(Engine& engine) {
    const QuestionFlow& flow = engine.flow();
    std::vector<OverviewEntry> entries;
    for (int k = 1; k < flow.OverviewCount && k <= QuestionFlow::OverviewSize; ++k) {
        const std::string& entry = flow.OverviewList[static_cast<std::size_t>(k)];
        entries.push_back({OverviewEntryQuestion(entry), Trim(Mid(entry, 11, 30))});
    }
    return entries;
}

// The index (0-based) of the current section among the entries, -1 when none; with
// `listed` only entries whose title stands in the section names count.
int currentSection(Engine& engine, const std::vector<OverviewEntry>& entries, const std::string& listed) {
    int current = -1;
    const int first = engine.service().WebItemCount;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        // The loop goes on after a later section instead of stopping, so the last fitting entry in
        // list order wins. With first questions 1, 12 and 30 and a page starting at 15, the result
        // is index 1.
        if (entries[k].question > first) continue;
        // This is a substring search in the whole comma list, not a comparison name by name. An
        // empty `listed` turns the filter off.
        if (!listed.empty() && InStr(listed, withoutBlanks(entries[k].title)) == 0) continue;
        current = static_cast<int>(k);
    }
    return current;
}

// Cuts the profile's names to `limit`, so callers can index their fixed number of slots without a
// further check. Names left out are counted in the log.
std::vector<std::string> sectionNames(Engine& engine, std::size_t limit) {
    std::vector<std::string> names = splitAtCommas(profile(engine).Text(ProfileKey::NavSections));
    if (names.size() > limit) {
        AppendToLog(engine, "Navigation sections beyond " + std::to_string(limit) +
                                " left out: " + std::to_string(names.size() - limit));
        names.resize(limit);
    }
    return names;
}

std::string flag(bool on) { return on ? "1" : "0"; }

}  // namespace

void BuildSectionImage(Engine& engine) {
    if (!Pages(engine).SectionImagesOn) return;
    const std::string& q = Pages(engine).Quote;
    AppendSectionImage(engine, "<A Href=#><IMG border=0 ID=SectImg Name=SectImg src=" + q +
                                   "img/UVRA_Section_Image_IN_" + profile(engine).Text(ProfileKey::Suffix) + ".jpg" +
                                   q + "></A>");
}

void BuildSectionHeading(Engine& engine) {
    PageState& pages = Pages(engine);
    const std::vector<OverviewEntry> entries = overviewEntries(engine);
    // Without a current section the index is -1, and the heading is still drawn, with an empty
    // title.
    const int current = currentSection(engine, entries, {});
    const std::string title = current >= 0 ? entries[static_cast<std::size_t>(current)].title : std::string();
    if (!pages.SectionImagesOn) return;
    const ServiceProfile& p = profile(engine);
    const std::string& q = pages.Quote;
    AppendSectionHeading(engine, "<TABLE border=0 cellPadding=0 cellSpacing=0>");
    AppendSectionHeading(engine, "<TR>");
    AppendSectionHeading(engine, "<TD width = " + p.Text(ProfileKey::NavColWidth) +
                                     " height=" + std::to_string(engine.service().SectionHeadingHeight) +
                                     " style=" + q + "BACKGROUND-IMAGE: url(img/UVRA_Section_Background_" +
                                     p.Text(ProfileKey::Suffix) + ".jpg);" + q +
                                     "><P align=Center><FONT size=2 color=" + p.Text(ProfileKey::NavTextColour) +
                                     "><STRONG>" + EscapeHtml(title) + "</STRONG></P></TD></TR></TABLE>");
}

// Draws one row per overlay code and writes the matching click functions into the navigation
// script. BuildSectionButtons also names its functions N1Click, N2Click and so on, so if both
// wrote to one page the later definitions would replace the earlier ones.
void BuildOverlayMenu(Engine& engine) {
    PageState& pages = Pages(engine);
    const std::string& q = pages.Quote;
    const std::string& suffix = profile(engine).Text(ProfileKey::Suffix);
    const std::string& edition = engine.session().CompanyCode;
    const std::string& list = engine.scripts().Settings.OverlayName;
    // Each code takes three characters, two for the code and one for the separator, and the last
    // separator may be absent. Rounding covers both cases: 8 characters (2.67) and 9 characters
    // (3.0) both give three codes, and an empty list gives none.
    const int codes = static_cast<int>(std::lround(list.size() / 3.0));
    const std::string firstCode = Left(Trim(AccessQuestionTable(engine, 1, {})), 2);
    const std::string& clientEnd = pages.Request.ClientEndId;
    AppendSectionImage(engine, "<TABLE border=0 cellPadding=0 cellSpacing=0>");
    AppendSectionImage(engine, "<TD><IMG border=0 id=SIHeading name=SIHeading src = " + q + "img/uvra_OVLHeading_" +
                                   suffix + ".jpg" + q + "></TD>");
    for (int i = 1; i <= codes; ++i) {
        // Code 2 starts at character 4, just past the first code and its separator.
        const std::string c = Mid(list, 3 * (i - 1) + 1, 2);
        const bool active = c == firstCode;
        // The digits select picture files: 0 is the normal state and 1 the mouse-over state. Code
        // "IN" uses 2 and 3 once "AIN4" holds "A", either alone or as its second character, and 4
        // and 5 before that.
        std::string normal = "0", over = "1";
        if (c == "IN") {
            const bool answered =
                Mid(engine.store().Look("AIN4", "ANY"), 2, 1) == "A" || engine.store().Look("AIN4", "ANY") == "A";
            normal = answered ? "2" : "4";
            over = answered ? "3" : "5";
        }
        const std::string x = "SI" + c;
        AppendSectionImage(engine, "<TR>");
        // The plain picture has no link, so no click function or mouse-over images are written for
        // it. In other editions the active code stays a link like the rest.
        if (active && CodeIsOneOf(edition, plainActiveOverlayEditions)) {
            AppendSectionImage(engine, "<TD><IMG border=0 id=" + x + " name=" + x + " src = " + q + "img/uvra_" + c +
                                           "_6_" + suffix + ".jpg" + q + "></TD>");
        } else {
            AppendSectionImage(engine, "<TD><A Href=# onmouseover=" + q + x + ".src=" + x + over + ".src" + q +
                                           " onmouseout=" + q + x + ".src=" + x + normal + ".src" + q +
                                           " onclick=" + q + "N" + std::to_string(i) + "Click();return false" + q +
                                           " ><IMG border=0 id=" + x + " name=" + x + " src = " + q + "img/uvra_" + c +
                                           "_" + normal + "_" + suffix + ".jpg" + q + "></A></TD>");
            // The mouse handlers above read the variables x0, x1 and so on by name, so both
            // pictures must be declared in the script under exactly these digits. Loading them
            // here also lets the swap happen without a wait.
            for (const std::string& d : {normal, over}) {
                AppendNavigationScript(engine, x + d + "=new Image(500,500);");
                AppendNavigationScript(engine, x + d + ".src='img/uvra_" + c + "_" + d + "_" + suffix + ".jpg';");
            }
            // The reply is "JV", the client end id and the two-character code. The function number
            // must equal the one in the onclick above.
            AppendNavigationScript(engine, "function N" + std::to_string(i) + "Click() {RetVal=" + q + "JV" +
                                               EscapeScriptString(clientEnd) + c + q + ";return SendPackage(RetVal)}");
        }
        AppendSectionImage(engine, "</TR>");
    }
    AppendSectionImage(engine, "<TD><IMG border=0 id=SIFooter name=SIFooter src = " + q + "img/uvra_OVLFooter_" +
                                   suffix + ".jpg" + q + "></TD>");
    AppendSectionImage(engine, "</TABLE>");
}

void BuildSectionButtons(Engine& engine) {
    PageState& pages = Pages(engine);
    const std::string& q = pages.Quote;
    const ServiceProfile& p = profile(engine);
    const std::string& suffix = p.Text(ProfileKey::Suffix);
    std::vector<std::string> slots(SectionButtonSlots, "Blank");
    const std::vector<std::string> names = sectionNames(engine, SectionButtonSlots);
    for (std::size_t k = 0; k < names.size(); ++k) slots[k] = names[k];
    // Buttons are drawn in pairs, so an odd count is rounded up: five names use six slots, and the
    // sixth keeps "Blank". SectionButtonSlots must be even, or a full list would reach past the
    // end of `slots`.
    std::size_t used = names.size() + names.size() % 2;

    const std::vector<OverviewEntry> entries = overviewEntries(engine);
    const int current = currentSection(engine, entries, {});
    const std::string title =
        current >= 0 ? LCase(withoutBlanks(entries[static_cast<std::size_t>(current)].title)) : std::string();
    std::string access;
    const auto& lists = engine.scripts().Settings.NavigationAccess;
    // The last access list that contains the current title wins. Without a current section
    // `access` stays empty, so named slots get state 2 and no links.
    for (std::size_t k = 0; k < lists.size(); ++k) {
        if (k == 2 && entries.size() < 3) continue;
        if (!title.empty() && InStr(LCase(lists[k]), title) > 0) access = LCase(lists[k]);
    }
    // The division is in floating point, so an odd column width keeps its half: 155 gives 77.5 for
    // each button.
    const std::string half = CStr(p.Integer(ProfileKey::NavColWidth) / 2.0);
    const std::string& clientEnd = pages.Request.ClientEndId;
    AppendSectionImage(engine, "<TABLE border=0 cellPadding=0 cellSpacing=0>");
    for (std::size_t k = 0; k < used; k += 2) {
        AppendSectionImage(engine, "<TR>");
        for (std::size_t slot = k; slot < k + 2; ++slot) {
            const std::string& name = slots[slot];
            const std::string plain = LCase(withoutBlanks(name));
            // State 2 means the section is not in the access list, 1 that it is the current one,
            // and 0 that it can be chosen. Only state 0 gets a link and a click function. The
            // comparison ignores case and blanks, but the picture file uses the name as written.
            const std::string state = InStr(access, plain) == 0 ? "2" : plain == title ? "1" : "0";
            const std::string number = std::to_string(slot + 1);
            if (state == "0") {
                AppendSectionImage(engine, "<TD><A Href=# onclick=" + q + "N" + number + "Click();return false" + q +
                                               " ><IMG border=0 id=SI" + number + " name=SI" + number + " src = " + q +
                                               "img/uvra_" + name + "_0_" + suffix + ".jpg" + q + " WIDTH=" + half +
                                               "></A></TD>");
                AppendNavigationScript(engine, "function N" + number + "Click() {RetVal=" + q + "JT" +
                                                   EscapeScriptString(clientEnd) + EscapeScriptString(name) + q +
                                                   ";return SendPackage(RetVal)}");
            } else {
                AppendSectionImage(engine, "<TD><IMG border=0 id=SI" + number + " name=SI" + number + " src = " + q +
                                               "img/uvra_" + name + "_" + state + "_" + suffix + ".jpg" + q +
                                               " WIDTH=" + half + "></TD>");
            }
        }
        AppendSectionImage(engine, "</TR>");
    }
    AppendSectionImage(engine, "</TABLE>");
}

// Builds a string read by position, so each part must keep its width and order. Characters 1 to 5
// hold "3" and the page-turning flags, 6 to 11 the button flags, 12 to 16 fillers, 17 and 18 the
// section count, and the slot digits start at 19.
void BuildNavigationState(Engine& engine) {
    PageState& pages = Pages(engine);
    const ServiceProfile& p = profile(engine);
    Session& session = engine.session();
    const ServiceSession& service = engine.service();
    const std::string& edition = session.CompanyCode;
    const bool previous = service.WebItemCount >= 2;
    // The last question that can have a successor is QuestionCount - 2: with a count of 20, a page
    // ending at 18 has a next page and one ending at 19 has none.
    const bool next = service.PageLastQuestion < session.QuestionCount - 1;
    std::string state = "3" + flag(previous) + flag(next) + flag(previous) + flag(next);
    state += flag(p.Flag(ProfileKey::OverviewButton));
    bool save = p.Flag(ProfileKey::SaveButton);
    if (save && CodeIsOneOf(edition, sessionButtonEditions))
        save = InStr(engine.store().Look("-VKTSAVE", "ANY"), "1") > 0;
    if (save && CodeIsOneOf(edition, noSaveEditions) && CodeIsOneOf(session.ProductCode, noSaveProducts)) {
        // The lookup runs with CurrentQuestion moved to QuestionCount. The old value is put back
        // straight afterwards, because the session is shared and later steps must see the real
        // position.
        const int kept = session.CurrentQuestion;
        session.CurrentQuestion = session.QuestionCount;
        std::string noSave = engine.store().Look("NOSAVE");
        session.CurrentQuestion = kept;
        // Drops the ">" and the character after it, so ">1-" is read as "-", which hides Save.
        if (noSave.starts_with(">")) noSave = Mid(noSave, 3);
        if (noSave == "-") save = false;
    }
    state += flag(save);
    state += flag(p.Flag(ProfileKey::NewButton));
    bool exit = p.Flag(ProfileKey::ExitButton);
    if (exit && CodeIsOneOf(edition, sessionButtonEditions))
        exit = InStr(engine.store().Look("-VKTEXIT", "ANY"), "1") > 0;
    state += flag(exit);
    state += flag(p.Flag(ProfileKey::SiteHelpButton));
    state += flag(p.Flag(ProfileKey::ContactUsButton));
    state += "xxxxx";
    // Keeps the field two digits wide: 5 becomes "05".
    state += Right("00" + std::to_string(p.Integer(ProfileKey::NavCount)), 2);

    const std::vector<std::string> names = sectionNames(engine, NavigationStateSlots);
    const std::vector<OverviewEntry> entries = overviewEntries(engine);
    const std::string& listed = p.Text(ProfileKey::NavSections);
    // Here only sections named in the profile can be current, unlike in the heading and the
    // buttons. With no names at all there is none, since an empty list would otherwise switch the
    // filter off.
    const int current = listed.empty() ? -1 : currentSection(engine, entries, listed);
    std::string title = current >= 0 ? entries[static_cast<std::size_t>(current)].title : std::string();
    if (!CodeIsOneOf(edition, titleCaseEditions)) title = UCase(title);
    pages.CurrentSectionTitle = title;
    const int carryFrom = CodeIsOneOf(edition, laterCarryEditions) ? 2 : 1;
    bool carried = false;
    for (int slot = 0; slot < NavigationStateSlots; ++slot) {
        // An unmatched slot is "2" until an earlier slot has started the carry-over, then "0".
        // With names A, B, C, entries A, B and B current, the digits start "010": A is the first
        // entry and starts nothing, B does, so C and the slots after it get "0". Editions that
        // keep slots open would have "2" there.
        std::string digit = carried && !CodeIsOneOf(edition, keepOpenSlotEditions) ? "0" : "2";
        if (static_cast<std::size_t>(slot) < names.size()) {
            bool matchedLater = false;
            for (std::size_t k = 0; k < entries.size(); ++k) {
                if (withoutBlanks(entries[k].title) != names[static_cast<std::size_t>(slot)]) continue;
                // If a title occurs more than once, the last matching entry sets the digit. The
                // name is compared as written, so case counts.
                digit = static_cast<int>(k) == current ? "1" : "0";
                if (static_cast<int>(k) + 1 > carryFrom) matchedLater = true;
            }
            // Set only after this slot's own digit is settled, so it affects later slots alone.
            if (matchedLater) carried = true;
        }
        state += digit;
    }
    state += "00";
    state += "0000000000";
    const bool suffixProduct =
        CodeIsOneOf(edition, suffixProductEditions) ||
        (CodeIsOneOf(edition, suffixPageEditions) && CodeIsOneOf(session.ProductCode, WillQuestionnaireProducts) &&
         CodeIsOneOf(pages.Request.PageProductCode, suffixPageProducts));
    // Padding before the cut keeps the field two characters wide even for a short or empty code.
    state += Left((suffixProduct ? p.Text(ProfileKey::Suffix) : pages.Request.PageProductCode) + "  ", 2);
    pages.NavState = state;
}

void BuildNavigationTreeScript(Engine& engine) {
    PageState& pages = Pages(engine);
    // Runs before the overview lines are read; keep this order, as the loops below use the list as
    // it stands after this call.
    FormatOverviewAnswer(engine);
    const OverviewLineList& neighbours = OverviewListOf(engine);
    const int first = engine.service().WebItemCount;
    // The current heading is found in a first pass, because a later "+" line may still replace it
    // and the items below need the final answer.
    int current = -1;
    for (std::size_t k = 0; k < neighbours.OverviewLines.size(); ++k) {
        // A line without a stored question number counts as 0, so it always passes the test
        // against the page's first question.
        const int question = k < neighbours.OverviewLineQuestions.size() ? neighbours.OverviewLineQuestions[k] : 0;
        if (neighbours.OverviewLines[k].starts_with("+") && question <= first) current = static_cast<int>(k);
    }
    std::string script = "parent.NavT.ClearItems();\r\n";
    for (std::size_t k = 0; k < neighbours.OverviewLines.size(); ++k) {
        const std::string& line = neighbours.OverviewLines[k];
        if (!line.starts_with("+")) continue;
        const int question = k < neighbours.OverviewLineQuestions.size() ? neighbours.OverviewLineQuestions[k] : 0;
        // The leading "+" is only a marker and is cut off. The last argument flags the current
        // heading: with headings at 1, 12 and 30 and a page starting at 15, only the one at 12
        // gets 1.
        script += "parent.NavT.AddItem('" + EscapeScriptString(Mid(line, 2)) + "'," + std::to_string(question) + ",0," +
                  (static_cast<int>(k) == current ? "1);" : "0);") + "\r\n";
    }
    pages.NavTreeScript = script + "parent.NavT.redraw();\r\n";
}

}  // namespace torvaline
