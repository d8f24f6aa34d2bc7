// The body layout and the navigation column. The column is one table with a row per
// button; each row is an image cell (active with its mouse handlers, or a blank image) and
// a caption cell, in the order the profile's button side gives. The click functions are
// written whether or not their row is, for the frame pages that call them.
#include "webservice/pages/page_layout.h"

#include <filesystem>
#include <vector>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/text/text.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/page_escape.h"
#include "webservice/pages/question_page.h"

namespace torvaline {

namespace {

// Editions whose layout has no spacer rows around the columns.
constexpr CodeList plainLayoutEditions = "e1 g6 g1";
// Editions whose column shows the Previous and Next rows.
constexpr CodeList pagingRowEditions = "e1 d8 g6 g1";
// Editions whose column has the Exit row.
constexpr CodeList exitRowEditions = "g8 a5";
// Editions without the two spacer rows.
constexpr CodeList noSpacerEditions = "e1 d8 g6";
// Editions whose buttons are narrower.
constexpr CodeList narrowButtonEditions = "g1";
// Editions that show their client's site: its banner and colours, the Site Help, Contact
// Us and Return rows, the logo under the column; and the edition's product that does too.
constexpr CodeList clientSiteEditions = "e1";
constexpr CodeList clientSiteProductEditions = "b1";
constexpr CodeList clientSiteProducts = "d8";
// Editions whose New and Exit buttons confirm in a pop-up and whose Return closes the window.
constexpr CodeList confirmingEditions = "b1";
// Page products of the confirming editions without the New row.
constexpr CodeList newlessProducts = "sw d8";
// Editions whose question column's spacer takes the question colour.
constexpr CodeList colouredSpacerEditions = "g6 g1";
// Products whose client-site contact popup stays small.
constexpr CodeList smallContactProducts = "e1";

// The background column beside the navigation, by edition and page product.
struct BackgroundColumnRow {
    const char* edition;
    const char* product;
    const char* cell;
};
constexpr BackgroundColumnRow backgroundColumns[] = {
    {"e1", "cq",
     "<TD id=navcolumn2 height=340 name=navcolumn2 background='img\\uvra_nav_backgroung_e1.jpg' bgcolor=#f1f2f5 "
     "vAlign=top Width="},
    {"g1", "os",
     "<TD id=navcolumn2 height=340 name=navcolumn2 background='img\\uvra_nav_backgroung_os.jpg' bgcolor=#B4ACFF "
     "vAlign=top Width="},
    {"g6", "ce", "<TD id=navcolumn2 height=340 name=navcolumn2 bgcolor=#b4b4ff vAlign=top Width="},
    {"g6", "ib", "<TD id=navcolumn2 height=340 name=navcolumn2 bgcolor=#31319C vAlign=top Width="},
};

// The captions of Home, End and Overview by edition; "" the default row.
struct CaptionRow {
    const char* edition;
    const char* home;
    const char* end;
    const char* overview;
};
constexpr CaptionRow captionRows[] = {
    {"e1", "First Question&nbsp;", "Final Question&nbsp;", "Overview&nbsp;"},
    {"g6", "First Question", "Final Question", "Overview"},
    {"g1", "Goto Top", "Goto End", "Overview"},
    {"", "Goto first question", "Goto final question", "Overview/Locator"},
};

const CaptionRow& captionsOf(const std::string& edition) {
    for (const CaptionRow& row : captionRows)
        if (edition == row.edition) return row;
    return captionRows[std::size(captionRows) - 1];
}

const ServiceProfile& profile(Engine& engine) { return engine.service().Settings.Current(); }

std::string popupAddress(Engine& engine, const std::string& command) {
    const PageRequest& request = Pages(engine).Request;
    return BaseRequestAddress(engine) + UCase(request.PageProductCode) + command + PercentEncode(request.ClientEndId);
}

std::string popupFunction(Engine& engine, const std::string& function, const std::string& address,
                          const std::string& passBack, const std::string& window, int width, int height) {
    const std::string& q = Pages(engine).Quote;
    return "function " + function + "() {window1=window.open(" + q + address + q + passBack + "," + q + window +
           Pages(engine).Request.PageProductCode + q + "," + q + CentredPopupFeatures(engine, width, height) + q +
           ");if (window1.opener==null){window1.opener=self}}";
}

struct NavRow {
    std::string id, alt, caption, click;
    bool active = true;
    bool blankId = false;  // a spacer: its caption cell carries its own id
    std::string cellId{};  // set for every row once the rows are chosen
};

// Whether the edition installs the page that confirms a new interview: looked for once per
// product load (a page installed later shows from the next reload), not on every page.
bool confirmationInstalled(Engine& engine) {
    const Session& session = engine.session();
    PageState::InstalledTemplate& known = Pages(engine).NewConfirmationPage;
    const int load = engine.kbTables().LoadCount;
    std::string path = session.NewDataPath + session.CompanyCode + "_New_Sure_pop_up.htm";
    if (known.load != load || known.path != path) {
        std::error_code error;
        known.installed = std::filesystem::is_regular_file(engine.paths().toHost(path), error);
        known.load = load;
        known.path = std::move(path);
    }
    return known.installed;
}

class NavigationColumn {
public:
    explicit NavigationColumn(Engine& engine)
        : engine_(engine), p_(profile(engine)), q_(Pages(engine).Quote), edition_(engine.session().CompanyCode) {}

    void build();

private:
    std::string imageCell(const NavRow& row) const;
    std::string captionCell(const NavRow& row) const;
    void scripts(bool previous, bool next, bool languageRow, bool newRowOutsideClientSite);

    Engine& engine_;
    const ServiceProfile& p_;
    const std::string& q_;
    const std::string& edition_;
    int buttonWidth_ = 50;
};

std::string NavigationColumn::imageCell(const NavRow& row) const {
    const std::string& suffix = p_.Text(ProfileKey::Suffix);
    const std::string width = std::to_string(buttonWidth_);
    const std::string& id = row.id;
    std::string cell;
    cell.reserve(320 + 8 * id.size() + row.alt.size() + row.click.size());
    if (!row.active)
        return AppendParts(cell, "<TD width=", width, " ><IMG ID=", id, " Name=", id, " alt=", q_, row.alt, q_,
                           " src=", q_, "img/UVRA_Blank_", suffix, ".jpg", q_, "></TD>");
    return AppendParts(cell, "<TD width=", width, " ><A HREF=# onMouseOver=", q_, id, ".src=", id, "H.src", q_,
                       " onclick=", q_, " ", row.click, "();return false", q_, " onMouseOut=", q_, id, ".src=", id,
                       "O.src", q_, " onMouseDown=", q_, id, ".src=", id, "C.src", q_, "><IMG border=0 ID=", id,
                       " Name=", id, " alt=", q_, row.alt, q_, " src=", q_, "img/UVRA_", id, "_O_", suffix, ".jpg", q_,
                       "></A></TD>");
}

std::string NavigationColumn::captionCell(const NavRow& row) const {
    const int width = p_.Integer(ProfileKey::NavColWidth) - buttonWidth_;
    std::string cell;
    cell.reserve(220 + 2 * row.cellId.size() + row.caption.size());
    AppendParts(cell, "<TD id=", row.cellId);
    if (row.blankId) AppendParts(cell, " Name=", UCase(Left(row.cellId, 2)), Mid(row.cellId, 3));
    // Every caption cell names its width: a bare number is an attribute of its own to a
    // browser, and the cell would lose it.
    return AppendParts(cell, " width=", std::to_string(width), " align=center style=", q_,
                       "BACKGROUND-IMAGE: url(img/UVRA_Option_Background_", p_.Text(ProfileKey::Suffix), ".jpg)", q_,
                       "><P><FONT ; Color=", p_.Text(ProfileKey::NavTextColour), ">", row.caption, "</P></TD>");
}

void NavigationColumn::build() {
    const Session& session = engine_.session();
    const ServiceSession& service = engine_.service();
    const PageRequest& request = Pages(engine_).Request;
    if (CodeIsOneOf(edition_, narrowButtonEditions)) buttonWidth_ = 44;
    const bool previous = service.WebItemCount >= 2;
    const bool next = service.PageLastQuestion < session.QuestionCount - 1;
    const bool clientSite = CodeIsOneOf(edition_, clientSiteEditions);
    const bool clientSiteProduct =
        CodeIsOneOf(edition_, clientSiteProductEditions) && CodeIsOneOf(session.ProductCode, clientSiteProducts);
    const bool languageRow =
        clientSite && request.PageProductCode == GetDefaultProductCode(session) && Pages(engine_).LanguageAllowed;
    const bool newRowOutsideClientSite =
        p_.Flag(ProfileKey::NewButton) && !clientSite &&
        !(CodeIsOneOf(edition_, confirmingEditions) && CodeIsOneOf(request.PageProductCode, newlessProducts));
    const CaptionRow& captions = captionsOf(edition_);

    std::vector<NavRow> rows;
    if (CodeIsOneOf(edition_, pagingRowEditions)) {
        rows.push_back({"PgUp", "Move to Previous Question", "Previous&nbsp;", "PgUpClick", previous});
        rows.push_back({"PgDn", "Move to Next Question", "Next&nbsp;", "PgDnClick", next});
    }
    rows.push_back({"Home", "Move to Top of Questionnaire", captions.home, "HomeClick", previous});
    rows.push_back({"End", "Move to End of Questionnaire", captions.end, "EndClick", next});
    if (p_.Flag(ProfileKey::OverviewButton))
        rows.push_back({"F1", "Display Overview Locator", captions.overview, "F1Click"});
    if (p_.Flag(ProfileKey::SaveButton)) rows.push_back({"F2", "Save Current Interview", "Save Interview ", "F2Click"});
    if (languageRow) rows.push_back({"F4", "Change Interview Language", "Language ", "F4Click"});
    if (p_.Flag(ProfileKey::ExitButton) && CodeIsOneOf(edition_, exitRowEditions))
        rows.push_back({"F5", "Save and Exit Questionnaire", "Save and Exit ", "F5Click"});
    if (clientSite || clientSiteProduct) {
        rows.push_back({"SiteHelp", "Site Help", "Site Help ", "SiteHelpClick"});
        rows.push_back({"Mail", "Contact Us", "Contact Us ", "ContactUsClick"});
    }
    if (newRowOutsideClientSite || (clientSite && p_.Flag(ProfileKey::NewButton)))
        rows.push_back({"F3", "Clear Current Interview", "New ", "F3Click"});
    if (clientSite) rows.push_back({"Return", "Return to previous site", "Return to Site ", "ReturnClick"});
    for (NavRow& row : rows) row.cellId = "Nav" + row.id;
    if (!CodeIsOneOf(edition_, noSpacerEditions)) {
        for (const char* spacer : {"1", "2"}) {
            NavRow row{std::string("Sp") + spacer, "", "&nbsp;", "", false, true};
            row.cellId = std::string("SpImg") + spacer;
            rows.push_back(row);
        }
    }

    AppendNavigation(engine_, "<TABLE width =" + p_.Text(ProfileKey::NavColWidth) +
                                  " border=0 cellPadding=0 cellSpacing=0 height=* bgbgcolor=>");
    const bool captionFirst = p_.Integer(ProfileKey::MenuButtonSide) == 1;
    for (const NavRow& row : rows) {
        const std::string image = imageCell(row);
        const std::string caption = captionCell(row);
        AppendNavigation(engine_, "<TR>");
        AppendNavigation(engine_, captionFirst ? caption : image);
        AppendNavigation(engine_, captionFirst ? image : caption);
        AppendNavigation(engine_, "</TR>");
    }
    AppendNavigation(engine_, "</TABLE>");
    if (clientSite) {
        AppendNavigation(engine_, "<TABLE width =" + p_.Text(ProfileKey::NavColWidth) +
                                      " border=0 cellPadding=0 cellSpacing=0 height=* bgbgcolor=>");
        AppendNavigation(engine_, "<TR>");
        AppendNavigation(engine_,
                         "<TD ID=SpTorvLogo Name=SPTorvLogo align=center ><IMG src=img\\uvra_vkt_logo_e1.jpg></TD>");
        AppendNavigation(engine_, "</TR>");
        AppendNavigation(engine_, "</TABLE>");
    }
    scripts(previous, next, languageRow, newRowOutsideClientSite);
}

void NavigationColumn::scripts(bool previous, bool next, bool languageRow, bool newRowOutsideClientSite) {
    const Session& session = engine_.session();
    const std::string& pp = Pages(engine_).Request.PageProductCode;
    const bool ns = engine_.service().BrowserKind == "NS";
    const bool clientSite = CodeIsOneOf(edition_, clientSiteEditions);
    const bool clientSiteProduct =
        CodeIsOneOf(edition_, clientSiteProductEditions) && CodeIsOneOf(session.ProductCode, clientSiteProducts);
    const bool confirming = CodeIsOneOf(edition_, confirmingEditions);
    if (previous) {
        AppendNavigationScript(engine_, "function PgUpClick() {return SendPackage(FPQ)}");
        AppendNavigationScript(engine_, "function HomeClick() {return SendPackage(FTP)}");
    }
    if (next) {
        AppendNavigationScript(engine_, "function PgDnClick() {return SendPackage(FNQ)}");
        AppendNavigationScript(engine_, "function EndClick() {return SendPackage(FEN)}");
    }
    if (p_.Flag(ProfileKey::OverviewButton))
        AppendNavigationScript(engine_, popupFunction(engine_, "F1Click", popupAddress(engine_, "F1"), "+PassBack()",
                                                      "TorvList", ns ? 494 : 500, ns ? 306 : 300));
    if (p_.Flag(ProfileKey::SaveButton))
        AppendNavigationScript(engine_, "function F2Click() {return SendPackage(FF2)}");
    if (languageRow) AppendNavigationScript(engine_, "function F4Click() {return SendPackage(FF4)}");
    if (p_.Flag(ProfileKey::ExitButton)) {
        if (CodeIsOneOf(edition_, exitRowEditions)) {
            AppendNavigationScript(engine_, "function F5Click() {return SendPackage(FF5)}");
        } else if (confirming) {
            const std::string address = BaseRequestAddress(engine_) + UCase(pp) + "CN" +
                                        PercentEncode(Pages(engine_).Request.ClientEndId) + "EXITRS=" + pp;
            AppendNavigationScript(engine_, popupFunction(engine_, "F5Click", address, "", "ConfirmNew", 400, 190));
        } else {
            AppendNavigationScript(engine_, popupFunction(engine_, "F5Click", popupAddress(engine_, "XT"),
                                                          "+PassBack()", "ExitConfirmation", 350, 145));
        }
    }
    const std::string& suffix = p_.Text(ProfileKey::Suffix);
    if (p_.Flag(ProfileKey::SiteHelpButton) || clientSite || clientSiteProduct) {
        const std::string page = clientSite ? "e1cqhelp/e1cqhelpintrof.htm"
                                 : clientSiteProduct
                                     ? "b1d8help/b1d8helpintrof.htm"
                                     : edition_ + suffix + "help/" + edition_ + suffix + "helpintrof.htm";
        AppendNavigationScript(engine_, popupFunction(engine_, "SiteHelpClick", page, "", "TorvList", 640, 480));
    }
    if (p_.Flag(ProfileKey::ContactUsButton) || clientSite || clientSiteProduct) {
        const std::string page = clientSite ? "e1cqhelp/E1cqContactDetails.htm"
                                 : clientSiteProduct
                                     ? "b1d8help/b1d8contactdetails.htm"
                                     : edition_ + suffix + "help/" + edition_ + suffix + "ContactDetails.htm";
        const int height =
            (clientSite || clientSiteProduct) && !CodeIsOneOf(session.ProductCode, smallContactProducts) ? 320 : 180;
        AppendNavigationScript(engine_, popupFunction(engine_, "ContactUsClick", page, "", "ContactUs", 500, height));
    }
    // New clears every answer: where the edition installs its confirmation page, the button
    // asks through it first, as the client editions' buttons do.
    if (newRowOutsideClientSite && !confirmationInstalled(engine_)) {
        AppendNavigationScript(engine_, "function F3Click() {return SendPackage(FF3)}");
    } else if (p_.Flag(ProfileKey::NewButton) && (clientSite || confirming || newRowOutsideClientSite)) {
        const std::string address = BaseRequestAddress(engine_) + UCase(pp) + "CN" +
                                    PercentEncode(Pages(engine_).Request.ClientEndId) + "RS=" + pp;
        AppendNavigationScript(engine_, popupFunction(engine_, "F3Click", address, "", "ConfirmNew", 400, 190));
    }
    if (clientSite) {
        const std::string& exit = p_.Text(ProfileKey::ExitURL2);
        AppendNavigationScript(engine_, "function ReturnClick() {parent.document.location.replace(" + q_ +
                                            EscapeScriptString(exit.empty() ? "/" : exit) + q_ + ");}");
    } else if (confirming) {
        AppendNavigationScript(engine_, "function ReturnClick() {return top.window.close();}");
    }
}

void questionCell(Engine& engine, bool spacerColoured) {
    const ServiceProfile& p = profile(engine);
    const std::string spacer = spacerColoured
                                   ? "<TD Width=5 bgcolor=" + p.Text(ProfileKey::QBackColour) + ">&nbsp;</TD>"
                                   : "<TD Width=5>&nbsp;</TD>";
    AppendBody(engine,
               "<TD  bgcolor=" + p.Text(ProfileKey::QBackColour) + " vAlign=top Width=* > *QUESTION* </TD>" + spacer);
}

}  // namespace

void BuildPageLayout(Engine& engine) {
    const ServiceProfile& p = profile(engine);
    const std::string& edition = engine.session().CompanyCode;
    const std::string& menu = p.Text(ProfileKey::MenuType);
    if (!p.Flag(ProfileKey::NavRqd) || menu == "GETOVL2" || menu == "GETOVL3") {
        AppendBody(engine, "<TABLE border=0 cellPadding=0 cellSpacing=0 width=100% height=* bgcolor=" +
                               p.Text(ProfileKey::QBackColour) + ">");
        AppendBody(engine, "<TR>");
        AppendBody(engine, "<TD vAlign=top> *QUESTION* </TD>");
        AppendBody(engine, "</TR></TABLE>");
        return;
    }
    const bool plain = CodeIsOneOf(edition, plainLayoutEditions);
    const std::string& back = p.Text(ProfileKey::BackColour);
    const std::string outer = "<TABLE border=0 cellPadding=0 cellSpacing=0 width=100% height=* bgcolor=" + back + ">";
    AppendBody(engine, outer);
    if (!plain) AppendBody(engine, "<TR><TD Height=5 width=100% cols=1><IMG src='img\\uvratx.gif'></TD></TR></TABLE>");
    AppendBody(engine, "<TABLE  border=0 cellPadding=0 cellSpacing=0 width=100% height=* bgcolor=" + back + ">");
    if (!plain) AppendBody(engine, "<TR><TD Width=5>&nbsp;</TD>");
    const int side = p.Integer(ProfileKey::NavSide);
    if (side == 0) questionCell(engine, false);
    const std::string& width = p.Text(ProfileKey::NavColWidth);
    const bool clientSite = CodeIsOneOf(edition, clientSiteEditions);
    AppendBody(engine, clientSite ? "<TD id=navcolumn name=navcolumn bgcolor=#f1f2f5 vAlign=top Width=" + width + ">"
                                  : "<TD valign=top Width=" + width + ">");
    AppendBody(engine, "<TABLE border=0 cellPadding=0 cellSpacing=0>");
    if (clientSite) {
        const std::string& home = p.Text(ProfileKey::ExitURL1);
        AppendBody(engine,
                   "<TR><TD><A Href=# onClick='return false;'><IMG border=0 id=Nav2 Name=Nav2 "
                   "src='img/e1_kova_nav2.jpg'></A></TD><TD><A Href=# "
                   "onclick='parent.document.location.replace(\"" +
                       EscapeHtml(EscapeScriptString(home.empty() ? "/" : home)) +
                       "\");return false;'><IMG border=0 id=KovaHome Name=KovaHome "
                       "src=\"img/e1_kova_home.jpg\"></A></TD></TR></TABLE>");
    } else {
        AppendBody(engine, "<TR><TD><A Href=#><IMG border=0 id=TorvLogo Name=TorvLogo src=\"img/UVRA_TorvalineLogo_" +
                               p.Text(ProfileKey::Suffix) + ".jpg\"></A></TD></TR></TABLE>");
    }
    AppendBody(engine, "*SECTIONIMAGE* *SECTIONHEADING* *NAVIGATION* ");
    const std::string& product = Pages(engine).Request.PageProductCode;
    for (const BackgroundColumnRow& row : backgroundColumns) {
        if (edition != row.edition || product != row.product) continue;
        AppendBody(engine, std::string("<TABLE border=0 cellSpacing=0 cellpadding=0><TR>") + row.cell + width +
                               ">&nbsp;</TD></TR></TABLE>");
    }
    AppendBody(engine, "</TD>");
    if (side == 1) questionCell(engine, CodeIsOneOf(edition, colouredSpacerEditions));
    AppendBody(engine, "<TD Width=5>&nbsp;</TD></TR></TABLE>");
    if (plain) return;
    AppendBody(engine, outer);
    AppendBody(engine, "<TR><TD Height=5><IMG src='img\\uvratx.gif'></TD></TR></TABLE>");
}

void BuildNavigationColumn(Engine& engine) { NavigationColumn(engine).build(); }

}  // namespace torvaline
