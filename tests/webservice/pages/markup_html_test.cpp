/*
 * Runs short sample texts through the markup functions and compares the HTML that comes back,
 * mostly byte for byte, so even odd blanks and mixed tag case are pinned. Marker conversion goes
 * through html(), which picks the browser kind first. The store tests write an answer and then
 * expand a "$" reference in one of the modes raw, HTML or script. The underscore and image path
 * functions take only a string and need no session state.
 */
#include "webservice/pages/markup_html.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "webservice/pages/page_fixture.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;

class MarkupHtmlTest : public WebPageTest {
protected:
    // The browser kind is written to the service before converting, because MarkupToHtml takes no
    // kind of its own. It stays set for later calls in the same test.
    std::string html(const std::string& text, const std::string& kind = "IE") {
        engine().service().BrowserKind = kind;
        return MarkupToHtml(engine(), text);
    }
};

TEST_F(MarkupHtmlTest, MarkersBecomeTags) {
    struct Case {
        const char* text;
        const char* kind;
        const char* html;
    };
    // A marker governs the word it is attached to and ends at the next blank: "Say BLDthis now"
    // makes only "this" bold. Colour markers keep a blank inside the FONT element as well as the
    // one after it. Kind NS doubles the bold tags where IE has one pair. In the last case the
    // blanks before ")", "," and "." go, while the one after "(" stays.
    const Case cases[] = {
        {"~120word next", "IE", "<FONT color=#C0FF00>word </FONT> next"},
        {"a ~HEX0A0B0Cword", "IE", "a <FONT color=#0A0B0C>word </FONT>"},
        {"BLDTitle of it", "IE", "<B>Title</B> of it"},
        {"BLDTitle of it", "NS", "<B><B>Title</B></B> of it"},
        {"Say BLDthis now", "IE", "Say <B>this</B> now"},
        {"CTRBLDHeading", "IE", "<B>Heading</B>"},
        {"ITLnote and UDLline", "IE", "<EM>note</EM> and <U>line</U>"},
        {"-", "IE", ""},
        {"a_b c", "IE", "a b c"},
        {"Costs ( net ) , paid .", "IE", "Costs ( net), paid."},
    };
    for (const Case& c : cases) EXPECT_EQ(html(c.text, c.kind), c.html) << c.text;
}

TEST_F(MarkupHtmlTest, AnImageKeepsItsUnderscoresWhileOtherUnderscoresBecomeBlanks) {
    // The underscores of the generated file name must survive the step that turns "See_this" into
    // "See this"; otherwise the browser would ask for an image that has another name.
    EXPECT_EQ(html("See_this *IMG=seal* now"), "See this <IMG SRC=\"img/UVRA_seal_m6.jpg\"> now");
    EXPECT_EQ(html("An !IMG=logo! too"), "An <IMG SRC=\"img/UVRA_logo_m6.jpg\"> too");
    EXPECT_EQ(html("Open *IMG=seal"), "Open *IMG=seal") << "an opening without its end stays";
}

TEST_F(MarkupHtmlTest, LinesBecomeOneRowTablesAndTabsSplitTheirLine) {
    // A line break is what brings in the tables: the texts without a break or tab in the tests
    // above come back with no table around them.
    const std::string two = html("First\r\nSecond");
    EXPECT_EQ(
        two,
        "<table border=0 cellPadding=0 cellSpacing=0 height=10><tr><td valign=top ><P>First</P></td></tr></table>"
        "<table border=0 cellPadding=0 cellSpacing=0 height=10><tr><td valign=top ><P>Second</P></td></tr></table>");
    // The tab closes the first cell and opens a second that takes the remaining width. The
    // argument 260 comes out as a first cell of width 20.
    EXPECT_EQ(html("Name TAB(260)Value"),
              "<table border=0 cellPadding=0 cellSpacing=0 height=10><tr><td valign=top  width=20><P>Name "
              "</TD><TD valign=top width=*><P>Value</P></td></tr></table>");
}

TEST_F(MarkupHtmlTest, EveryLineOfALongTextIsKept) {
    std::string text;
    // The closing "</P>" in the expected texts makes each match exact, so "line10" could not pass
    // for "line100".
    for (int line = 1; line <= 100; ++line) text += "line" + std::to_string(line) + "\r\n";
    const std::string out = html(text);
    EXPECT_THAT(out, HasSubstr("<P>line88</P>"));
    EXPECT_THAT(out, HasSubstr("<P>line89</P>"));
    EXPECT_THAT(out, HasSubstr("<P>line100</P>"));
}

TEST_F(MarkupHtmlTest, StoreValuesFillReferencesAndAreEscapedForWhereTheyGo) {
    // The leading ">*" of the stored value never reaches the output, in any of the modes tried
    // here.
    answer("GNAMES", ">*Ann <b>\"O'Neil\"</b>");
    EXPECT_EQ(SubstituteStoreValues(engine(), "Does $GNAMES have", StoreValuesRaw), "Does Ann <b>\"O'Neil\"</b> have");
    EXPECT_EQ(SubstituteStoreValues(engine(), "Does $GNAMES<BR>", StoreValuesForHtml),
              "Does Ann &lt;b&gt;&quot;O&#39;Neil&quot;&lt;/b&gt;<BR>")
        << "the name ends before the \"<\"";
    answer("FUNERAL", ">*one\r\ntwo \"x\" </script>");
    // In a script the line break becomes \n, double quotes become escaped single ones, and "<" and
    // ">" become \x3C and \x3E. A raw "</script>" in an answer would otherwise end the script
    // block in the middle of the string.
    EXPECT_EQ(SubstituteStoreValues(engine(), "var n='$FUNERAL ';", StoreValuesForScript),
              "var n='one\\ntwo \\'x\\' \\x3C/script\\x3E ';");
    EXPECT_EQ(SubstituteStoreValues(engine(), "a $ b", StoreValuesRaw), "a  b") << "a \"$\" before a blank goes";
}

TEST_F(MarkupHtmlTest, PanelsTheProgramBuiltGoIntoHtmlAsBuilt) {
    // The same mode escapes the markup in GNAMES above. Here the value is markup already, and
    // escaping it would show its tags as text.
    answer("TMPSTZZ1", ">*<TABLE><TR><TD>Kept page</TD></TR></TABLE>");
    EXPECT_EQ(SubstituteStoreValues(engine(), "$TMPSTZZ1 ", StoreValuesForHtml),
              "<TABLE><TR><TD>Kept page</TD></TR></TABLE> ");
}

TEST_F(MarkupHtmlTest, AStoreValueReferringToItselfStopsAfterTheBoundedRounds) {
    // Each round replaces the reference with "again $WITNES1", so two rounds give "start again
    // again $WITNES1". The test asks for at least two rounds and a remaining reference, not for an
    // exact number.
    answer("WITNES1", ">*again $WITNES1");
    const std::string out = SubstituteStoreValues(engine(), "start $WITNES1", StoreValuesRaw);
    EXPECT_THAT(out, HasSubstr("$WITNES1")) << "the reference is left as it stands";
    EXPECT_THAT(out, HasSubstr("start again again"));
}

TEST_F(MarkupHtmlTest, UnderscoresOfEmailAddressesStay) {
    // The decision is made word by word: the word with "@" keeps its underscore, while "call_us"
    // in the same text loses it.
    EXPECT_EQ(UnderscoresToSpaces("mail first_last@example.org or call_us"), "mail first_last@example.org or call us");
    EXPECT_EQ(UnderscoresToSpaces("plain"), "plain");
}

TEST_F(MarkupHtmlTest, ImagePathsAreLoweredInTheirThreeForms) {
    struct Case {
        const char* html;
        const char* lowered;
    };
    // How far the lowering reaches depends on the form. An unquoted path runs to the ">", which is
    // why "ALT=Go" is lowered along with it; a quoted path stops at its closing quote, so
    // "ID=Help" keeps its capitals; "url(" stops at ")".
    const Case cases[] = {
        {"<IMG SRC=img/UVRA_Go.JPG ALT=Go>x", "<IMG SRC=img/uvra_go.jpg alt=go>x"},
        {"<IMG src=\"IMG/UVRA_Help_O.jpg\" ID=Help>", "<IMG src=\"img/uvra_help_o.jpg\" ID=Help>"},
        {"<IMG src='Img/A.GIF'>", "<IMG src='img/a.gif'>"},
        {"<IMG src = \"IMG/B.GIF\">", "<IMG src = \"img/b.gif\">"},
        {"style=\"url(IMG/Back.JPG) Top\"", "style=\"url(img/back.jpg) Top\""},
        {"<A HREF=\"Page.HTM\">Text</A>", "<A HREF=\"Page.HTM\">Text</A>"},
        // At the very start, right after another "src", and beside an "=" that belongs to
        // no "src".
        {"src=IMG/A.GIF>", "src=img/a.gif>"},
        {"srcSRC='IMG/A.GIF'", "srcSRC='img/a.gif'"},
        {"x=1 SrC = 'IM/A.GIF' y='IMG/B'", "x=1 SrC = 'im/a.gif' y='IMG/B'"},
        // Neither form: a blank on one side only, or nothing after the "=".
        {"src =IMG/A.GIF> src= 'IMG/B.GIF' src =", "src =IMG/A.GIF> src= 'IMG/B.GIF' src ="},
    };
    for (const Case& c : cases) {
        const auto lowered = LowerCaseImagePaths(c.html);
        // An empty result must stop the test here, since the next line reads the value.
        ASSERT_TRUE(lowered) << c.html;
        EXPECT_EQ(*lowered, c.lowered);
    }
    // One broken reference per form: no closing quote, no ">", no ")". The result is then empty
    // rather than a partly lowered text.
    EXPECT_FALSE(LowerCaseImagePaths("<IMG src=\"IMG/Broken.jpg"));
    EXPECT_FALSE(LowerCaseImagePaths("<IMG SRC=img/x.jpg"));
    EXPECT_FALSE(LowerCaseImagePaths("url(img/x.jpg"));
    // In place, a page with a reference that has no end is left whole, the references
    // before it too.
    const std::string broken = "<IMG src='Img/A.GIF'><IMG SRC=IMG/X.jpg";
    std::string page = broken;
    EXPECT_FALSE(LowerCaseImagePathsInPlace(page));
    EXPECT_EQ(page, broken);
}

TEST_F(MarkupHtmlTest, TheBrandBannerUsesTheProfileSuffix) {
    EXPECT_EQ(BuildBrandBanner(engine()),
              "<TABLE border=0 cellPadding=0 cellSpacing=0><TR><TD><IMG border=0 id=Nav2 Name=Nav2 "
              "src='img/m6_kova_nav2.jpg'></TD><TD><IMG border=0 id=KovaHome Name=KovaHome "
              "src=\"img/m6_kova_makeup.jpg\"></TD></TR></TABLE>");
}

}  // namespace
}  // namespace torvaline::testing
