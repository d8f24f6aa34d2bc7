#include "foundation/text/html_escape.h"

#include <gtest/gtest.h>

#include <string>

namespace torvaline {
namespace {

struct EscapeCase {
    HtmlEscape mode;
    std::string text;
    std::string escaped;
    const char* why;
};

TEST(HtmlEscape, EachFormWritesItsCharactersAsEntitiesAndKeepsTheRest) {
    using enum HtmlEscape;
    const EscapeCase cases[] = {
        {Attribute, "Tom & <Jo> \"x\" O'Brien", "Tom &amp; &lt;Jo&gt; &quot;x&quot; O&#39;Brien", "all five"},
        {Attribute, "x' onmouseover='y", "x&#39; onmouseover=&#39;y", "a quote cannot end a single-quoted attribute"},
        {Attribute, "&amp;", "&amp;amp;", "text escaped already is escaped again"},
        {Attribute, "a&&b", "a&amp;&amp;b", "no line-break markers outside the pages"},
        {Attribute, "one\r\ntwo\ttab", "one\r\ntwo\ttab", "line ends and tabs as they are"},
        {Attribute, std::string("caf\xE9\0z", 6), std::string("caf\xE9\0z", 6), "8-bit bytes and NUL as they are"},
        {Attribute, "", "", "nothing"},
        {PageText, "a&&b & c", "a&&b &amp; c", "the stored line-break marker stays"},
        {PageText, "&&&", "&&&amp;", "a marker, then a lone ampersand"},
        {PageText, "<'\">", "&lt;&#39;&quot;&gt;", "quotes as in attributes"},
        {RichText, "a<b> & \"c\" 'd'", "a&lt;b&gt; &amp; \"c\" 'd'", "quotes are plain text between tags"},
        {RichText, "one\r\ntwo\nthree\r", "one<br>two<br>three", "line feeds break lines, carriage returns go"},
        {Xml, "A&B <'\">", "A&amp;B &lt;&apos;&quot;&gt;", "XML's own entity for the apostrophe"},
    };
    for (const EscapeCase& c : cases) EXPECT_EQ(EscapeHtml(c.text, c.mode), c.escaped) << c.why;
}

TEST(HtmlEscape, TheWebPagesFormIsTheDefault) {
    EXPECT_EQ(EscapeHtml("a&&b <c>"), EscapeHtml("a&&b <c>", HtmlEscape::PageText));
}

}  // namespace
}  // namespace torvaline
