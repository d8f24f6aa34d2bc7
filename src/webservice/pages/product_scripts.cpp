// The product script lists its buttons in fixed groups (client, navigation column,
// question table and pop-ups, numbered Go buttons), present by edition and profile, and
// writes their image objects, then their O, C and H sources. The style sheets are one rule
// a line; the charity script reads the categories of [Title List].
#include "webservice/pages/product_scripts.h"

#include <vector>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/file_replace.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "picklists/charity/charity_lists.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/markup_html.h"
#include "webservice/pages/popups/section_menus.h"

namespace torvaline {

namespace {

// A plain pointer, so a line that begins with a literal wraps it in std::string before adding
// CrLf; two pointers can't be added together.
constexpr const char* CrLf = "\r\n";
// Editions whose pages carry the client site's Mail, Site Help and Return buttons.
constexpr CodeList clientButtonEditions = "e1";
// Editions whose table has the numbered Go buttons.
constexpr CodeList numberedGoEditions = "g8 j7";
// Editions whose buttons show their first picture in every state.
constexpr CodeList copiedImageEditions = "e1";
// Editions whose style sheet has the heading rule first.
constexpr CodeList headingRuleFirstEditions = "e8";
// An edition's product whose navigation cells use a tiny font.
constexpr CodeList tinyCellEditions = "b1";
constexpr CodeList tinyCellProducts = "d8";
// The O images written with the lower-case folder.
constexpr const char* lowerFolderButtons[] = {"Mail", "SiteHelp", "Return", "PgUp2", "PgDn2"};
// These names become id selectors in the navigation style sheet, "PgUpT" giving "#PgUpT", so they
// have to match the ids of the caption cells in the navigation markup.
constexpr const char* captionCells[] = {"PgUpT", "PgDnT", "HomeT", "EndT",      "OverviewT",
                                        "SaveT", "NewT",  "ExitT", "SiteHelpT", "ContactUsT"};
// Compared with the text gathered so far, before the next list is read. The finished choices can
// therefore pass it by the length of one list.
constexpr std::size_t CharityBufferLimit = 180000;

// Button names by group, in the order they are written. An empty group adds no lines, which is how
// an edition or profile goes without those buttons.
struct Buttons {
    std::vector<std::string> client, navigation, table, numbered;
};

Buttons presentButtons(Engine& engine) {
    const ServiceProfile& p = engine.service().Settings.Current();
    const std::string& edition = engine.session().CompanyCode;
    const std::string& menu = p.Text(ProfileKey::MenuType);
    Buttons b;
    if (CodeIsOneOf(edition, clientButtonEditions)) b.client = {"Mail", "SiteHelp", "Return"};
    // The navigation column's pictures are left out when the menu type is one of the two tree
    // menus, even if the profile asks for navigation. Without this group there is no "F5", so
    // text() creates no Blank image either.
    if (p.Flag(ProfileKey::NavRqd) && menu != "GETOVL2" && menu != "GETOVL3")
        b.navigation = {"PgUp", "PgDn", "Home", "End", "F1", "F2", "F3", "F4", "F5"};
    b.table = {"PgUp2", "PgDn2", "Help", "Go", "List", "OK", "Cancel", "Goto"};
    if (CodeIsOneOf(edition, numberedGoEditions)) b.numbered = {"Go1", "Go2", "Go3", "Go4", "Go5"};
    return b;
}

// Builds the pre-load script in text_, which text() starts afresh and the private helpers append
// to. The suffix and the copied-picture choice are taken once in the constructor, so no reference
// to the engine is kept.
class ProductScript {
public:
    ProductScript(Engine& engine, Buttons buttons)
        : buttons_(std::move(buttons)),
          suffix_(engine.service().Settings.Current().Text(ProfileKey::Suffix)),
          copied_(CodeIsOneOf(engine.session().CompanyCode, copiedImageEditions)) {}

    std::string text();

private:
    // The folder's case depends on both the button and the state. With suffix "X1", "Mail" in
    // state O gives "img/UVRA_Mail_O_X1.jpg", while its C picture gives "IMG/UVRA_Mail_C_X1.jpg".
    std::string file(const std::string& name, char state) const {
        bool lower = false;
        if (state == 'O')
            for (const char* button : lowerFolderButtons) lower = lower || name == button;
        return std::string(lower ? "img/" : "IMG/") + "UVRA_" + name + "_" + state + "_" + suffix_ + ".jpg";
    }
    void source(const std::string& name, char state) {
        text_ += name + state + ".src=\"" + file(name, state) + "\";" + CrLf;
    }
    // The browser reads the O object's src when this line runs, so the O sources have to stand
    // earlier in the script than any copy; text() writes them before it calls laterStates.
    void copy(const std::string& name, char state) { text_ += name + state + ".src=" + name + "O.src;" + CrLf; }
    // The table buttons with the numbered Go buttons after Go.
    std::vector<std::string> tableAfterPaging() const;
    void laterStates(char state);

    Buttons buttons_;
    std::string suffix_;
    bool copied_;
    std::string text_;
};

std::vector<std::string> ProductScript::tableAfterPaging() const {
    std::vector<std::string> names = {"Help", "Go"};
    // With no numbered buttons this inserts nothing and "List" follows "Go" directly; otherwise
    // the order is Help, Go, Go1 to Go5, List and the rest.
    names.insert(names.end(), buttons_.numbered.begin(), buttons_.numbered.end());
    for (const char* name : {"List", "OK", "Cancel", "Goto"}) names.emplace_back(name);
    return names;
}

// Writes the sources of one state after O, either as copies of the O pictures or as files of their
// own. The paging pair comes before the table buttons in state C and after them in state H.
void ProductScript::laterStates(char state) {
    if (copied_) {
        for (const std::string& name : buttons_.client) copy(name, state);
        for (const std::string& name : buttons_.navigation) copy(name, state);
        // This list has no numbered Go buttons, which holds as long as copiedImageEditions and
        // numberedGoEditions share no edition. An edition put in both would need Go1 to Go5 copied
        // here as well.
        for (const char* name : {"Help", "Go", "List", "OK", "Cancel", "Goto", "PgDn2", "PgUp2"}) copy(name, state);
        return;
    }
    // The client buttons get no C or H source on this path. That fits because the editions that
    // have them are also the ones that copy pictures; an edition added to clientButtonEditions
    // alone would have those image objects without a source in two states.
    for (const std::string& name : buttons_.navigation) source(name, state);
    if (state == 'C') {
        source("PgUp2", state);
        source("PgDn2", state);
        for (const std::string& name : tableAfterPaging()) source(name, state);
        return;
    }
    // Blank has a single picture, so its source is written once, in the H pass. The test on the
    // navigation group matches the creation of the Blank object after "F5"; without it the script
    // would set src on a name that was not created.
    if (!buttons_.navigation.empty()) text_ += "Blank.src=\"IMG/UVRA_Blank_" + suffix_ + ".jpg\";" + CrLf;
    for (const std::string& name : tableAfterPaging()) source(name, state);
    source("PgUp2", state);
    source("PgDn2", state);
}

// Creates all the image objects first, since a source line fails in the browser if its object does
// not exist yet. Then come the O sources, then C, then H. The comment marks around the script hide
// it from browsers that do not run scripts.
std::string ProductScript::text() {
    text_ = std::string("<!--") + CrLf;
    std::vector<std::string> all = buttons_.client;
    all.insert(all.end(), buttons_.navigation.begin(), buttons_.navigation.end());
    for (const char* name : {"PgUp2", "PgDn2", "Help", "Go"}) all.emplace_back(name);
    all.insert(all.end(), buttons_.numbered.begin(), buttons_.numbered.end());
    for (const char* name : {"List", "OK", "Cancel", "Goto"}) all.emplace_back(name);
    for (const std::string& name : all) {
        // One button makes three objects: "Help" gives HelpO, HelpH and HelpC.
        for (char state : {'O', 'H', 'C'}) text_ += name + state + "=new Image(100,100);" + CrLf;
        if (name == "F5") text_ += std::string("Blank=new Image(100,100);") + CrLf;
    }
    for (const std::string& name : buttons_.client) source(name, 'O');
    source("PgUp2", 'O');
    source("PgDn2", 'O');
    for (const std::string& name : buttons_.navigation) source(name, 'O');
    for (const std::string& name : tableAfterPaging()) source(name, 'O');
    laterStates('C');
    laterStates('H');
    return text_ + "//-->" + CrLf;
}

// Gives one indented line. Selector "P" with Arial, 10pt and black becomes "  P
// {font-family:Arial;font-size: 10pt ;valign: bottom ; color: black}".
std::string rule(const std::string& selector, const std::string& font, const std::string& size,
                 const std::string& colour) {
    return "  " + selector + " {font-family:" + font + ";font-size: " + size + " ;valign: bottom ; color: " + colour +
           "}" + CrLf;
}

std::string pageStyleSheet(Engine& engine) {
    const ServiceProfile& p = engine.service().Settings.Current();
    const std::string& f = p.Text(ProfileKey::QFontName);
    const std::string& s = p.Text(ProfileKey::QFontSize);
    const std::string& colour = p.Text(ProfileKey::QTextColour);
    std::string css;
    if (CodeIsOneOf(engine.session().CompanyCode, headingRuleFirstEditions))
        css += std::string("  .hdng {color:#000080;font-size:12pt;}") + CrLf;
    css += rule("BODY", f, s, colour);
    // The headings take just the font name from the profile; their sizes and colours are fixed
    // here, so a change of question font size leaves them as they are.
    css += "  H1 {font-family:" + f + ";font-size: 15pt/17pt ;color:maroon}" + CrLf;
    css += "  H2 {font-family:" + f + ";font-size: 13pt/15pt ;color:blue}" + CrLf;
    css += rule("P", f, s, colour);
    css += rule("TD", f, s, colour);
    css += "  INPUT  {font-family:" + f + ";font-size:" + s + "; color: #000000}" + CrLf;
    css += "  TEXTAREA  {font-family:" + f + ";font-size: " + s + " ; color: #000000}" + CrLf;
    return css;
}

// Lays out the navigation frame: body and cell text, the column's width, and one rule for each
// caption cell with its background picture.
std::string navigationStyleSheet(Engine& engine, const std::string& pageProduct) {
    const ServiceProfile& p = engine.service().Settings.Current();
    const Session& session = engine.session();
    const std::string& f = p.Text(ProfileKey::QFontName);
    const std::string& s = p.Text(ProfileKey::QFontSize);
    const std::string& colour = p.Text(ProfileKey::NavTextColour);
    // Both the edition and the session's product must match. The tiny size then applies to the TD
    // rule and leaves BODY at the profile's size.
    const bool tinyCells =
        CodeIsOneOf(session.CompanyCode, tinyCellEditions) && CodeIsOneOf(session.ProductCode, tinyCellProducts);
    std::string css = rule("BODY", f, s, colour) + rule("TD", f, tinyCells ? "1pt" : s, colour);
    css += "  #Navigate {width:" + p.Text(ProfileKey::NavColWidth) + "}" + CrLf;
    // A caption gets what the menu button leaves of the column: a column of 150 with a button of
    // 30 gives 120.
    const std::string width = CStr(p.Integer(ProfileKey::NavColWidth) - Val(p.Text(ProfileKey::MenuButtonWidth)));
    // The same edition test names the style sheet file in WriteProductScripts, so the two must
    // change together. Here the code keeps its case; the file name uses it in upper case.
    const std::string code =
        CodeIsOneOf(session.CompanyCode, suffixProductEditions) ? p.Text(ProfileKey::Suffix) : pageProduct;
    for (const char* cell : captionCells)
        css += std::string("  #") + cell + " {height:" + p.Text(ProfileKey::NavImgHeight) + ";width:" + width +
               "; Background-Image:url('img/uvra_navtext_" + code + ".gif')}" + CrLf;
    return css;
}

// Writes the category list and, for each category, its charities as one JavaScript string. The
// letters A to Y are tried in turn, and one without a title in the edition's ini file is left out
// of both.
std::string charityScript(Engine& engine) {
    const std::string ini = engine.session().CompanyCode + "prod.ini";
    std::string options;
    std::string choices;
    for (char letter = 'A'; letter <= 'Y'; ++letter) {
        const std::string title = engine.messages().ReadIniValue("Title List", std::string(1, letter), ini);
        if (title.empty()) continue;
        options += "<OPTION>" + Replace(title, "'", "\xB4") + "</OPTION>";
        // Once the limit is reached no more lists are read, but the category keeps its option and
        // gets an empty Choices entry, so the page still finds a string at that index.
        std::string list = choices.size() < CharityBufferLimit ? ReadCharityFile(engine, letter) : std::string();
        // The list goes inside a single-quoted JavaScript string. Backslashes are doubled so they
        // are not read as escapes, and an apostrophe becomes the acute accent, byte B4, since it
        // would end the string.
        list = Replace(Replace(list, "\\", "\\\\"), "'", "\xB4");
        // The index is the letter's place in the alphabet, not a running count: with titles for A
        // and C alone, the entries are Choices[1] and Choices[3].
        choices += "Choices[" + std::to_string(letter - 'A' + 1) + "]='" + list + "';";
    }
    std::string text = std::string("<!--") + CrLf;
    text += std::string(
                "var ListStart =\"<SELECT size=10 id=Lister name=Lister style='width=350' LANGUAGE=javascript "
                "onclick='return Lister_onclick()' onkeyup='return Lister_onclick()'>\";") +
            CrLf;
    text += std::string("var ListEnd ='</SELECT>';") + CrLf;
    text += std::string("var Choices = new Array(100);") + CrLf;
    text += Trim(choices) + CrLf;
    // Apostrophes in the titles were replaced as the options were gathered; backslashes are
    // doubled here, once for the whole string. Doubling them in the loop too would show two in the
    // page.
    text += "var Options='" + Replace(options, "\\", "\\\\") + "';" + CrLf;
    text += std::string(
                "var OptStart=\"<SELECT id=Cats name=Cats size=10  style='WIDTH= 220px' LANGUAGE=javascript "
                "onclick='return Cats_onclick()' onkeyup='return Cats_onkeyup()'>\";") +
            CrLf;
    text += std::string("var OptEnd='</SELECT>';") + CrLf;
    return text + "//-->" + CrLf;
}

}  // namespace

// Prepares the contents of all four files before the first is replaced, then writes them in the
// order of the array. If the third fails, the first two have already been replaced and stay so.
void WriteProductScripts(Engine& engine, const std::string& pageProduct) {
    const ServiceProfile& p = engine.service().Settings.Current();
    const std::string pp = UCase(pageProduct);
    const std::string& edition = engine.session().CompanyCode;
    // In the suffix editions, products whose profiles share a suffix share one navigation style
    // sheet, and the last one written stands.
    const std::string nn = CodeIsOneOf(edition, suffixProductEditions) ? UCase(p.Text(ProfileKey::Suffix)) : pp;
    std::string webRoot = engine.service().Settings.values.webRoot;
    // The file names are joined straight onto the folder, so it needs a closing separator. An
    // empty setting stays empty, which leaves the bare file name instead of a path from the root.
    if (!webRoot.empty() && webRoot.back() != '\\' && webRoot.back() != '/') webRoot += "\\";

    const std::optional<std::string> script = LowerCaseImagePaths(ProductScript(engine, presentButtons(engine)).text());
    const struct {
        std::string name;
        std::optional<std::string> content;
    } files[] = {
        {"UVRA_Product_Script_" + pp + ".js", script},
        {"UVRA_Product_Script_" + pp + ".css", pageStyleSheet(engine)},
        {"UVRA_NavStyle_" + nn + ".css", navigationStyleSheet(engine, pageProduct)},
        {"UVRA_Charity_Script_" + pp + ".js", charityScript(engine)},
    };
    for (const auto& file : files) {
        // The content is tested before it is used, and a missing one counts as a failed write. As
        // the button script is the first entry, no file of the product is replaced when that
        // script has no content.
        const bool written =
            file.content && ReplaceFileAtomically(engine.paths().toHostForWriting(webRoot + file.name), *file.content);
        if (written) continue;
        engine.messages().ShowMessage("UVRA Launch Error", "Error Creating Product Script File", 0);
        return;
    }
}

}  // namespace torvaline
