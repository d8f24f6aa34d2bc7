/*
 * Exercises reading and writing element text in a pugi document, with engine text in Windows-1252
 * on one side and UTF-8 in the document on the other. A table of before and after documents drives
 * the placing test, which compares the serialised result, the return value and the message box.
 * Two edge cases, a null context and an emptied value, follow in a test of their own.
 */
#include "exchange/crm/xml_node_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "support/engine_fixture.h"

namespace torvaline {
namespace {

using ::testing::HasSubstr;

// Raw format adds no line breaks or indentation, so the result can be compared with a literal. A
// childless element comes out self-closed, while one holding an empty text node keeps both its
// tags.
std::string Serialised(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

// The path starts below the root, so ROOT is not part of it, and the first of two matching
// elements wins. Text of nested elements is joined in document order: x, y and z give xyz.
TEST(ReadXmlNodeText, ReadsBelowTheRootAndGivesEmptyForEverythingElse) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(
        "<ROOT><A><B>one</B><B>two</B><Empty/></A><Mixed>x<I>y</I>z</Mixed><Name>Ren\xC3\xA9</Name></ROOT>"));
    EXPECT_EQ(ReadXmlNodeText(document, "A/B"), "one");
    EXPECT_EQ(ReadXmlNodeText(document, "A/Empty"), "");
    EXPECT_EQ(ReadXmlNodeText(document, "A/Missing"), "");
    EXPECT_EQ(ReadXmlNodeText(document, "a/B"), "") << "element names keep their case";
    EXPECT_EQ(ReadXmlNodeText(document, "Mixed"), "xyz");
    EXPECT_EQ(ReadXmlNodeText(document, "Name"), "Ren\xE9") << "engine text is Windows-1252";
    pugi::xml_document unloaded;
    EXPECT_EQ(ReadXmlNodeText(unloaded, "A/B"), "");
}

// Instances count from 1. A number past the end appends one element and fills no gap: instance 3
// with one X present leaves two. Where fails is set, after equals before.
struct PlacingCase {
    const char* what;
    const char* before;
    const char* contextPath;  // below the document, empty for the root element
    const char* parentPath;
    const char* name;
    std::int16_t instance;
    const char* after;
    bool fails;
};

const PlacingCase placingCases[] = {
    {"-1 replaces the one element", "<R><P><X>old</X></P></R>", "", "P", "X", -1, "<R><P><X>new</X></P></R>", false},
    {"-1 appends after the parent's children", "<R><P><Y>y</Y></P></R>", "", "P", "X", -1,
     "<R><P><Y>y</Y><X>new</X></P></R>", false},
    {"-1 with no parent path always appends under the context", "<R><P><X>old</X></P></R>", "P", "", "X", -1,
     "<R><P><X>old</X><X>new</X></P></R>", false},
    {"instance 1 sets the first", "<R><X>a</X><X>b</X></R>", "", "", "X", 1, "<R><X>new</X><X>b</X></R>", false},
    {"instance 1 appends when there is none", "<R><Y/></R>", "", "", "X", 1, "<R><Y/><X>new</X></R>", false},
    {"instance 3 of 1 appends one", "<R><P><X>a</X></P></R>", "", "P", "X", 3, "<R><P><X>a</X><X>new</X></P></R>",
     false},
    {"instance 2 of 3 replaces and drops children", "<R><P><X>a</X><X>b<Phone>1</Phone></X><X>c</X></P></R>", "", "P",
     "X", 2, "<R><P><X>a</X><X>new</X><X>c</X></P></R>", false},
    {"a missing parent changes nothing", "<R><P/></R>", "", "Q", "X", -1, "<R><P/></R>", true},
    {"a missing parent changes nothing for an instance too", "<R><P/></R>", "", "Q", "X", 2, "<R><P/></R>", true},
    {"instance 0 selects nothing", "<R><X>a</X></R>", "", "", "X", 0, "<R><X>a</X></R>", true},
};

class XmlElementPlacing : public testing::EngineTest, public ::testing::WithParamInterface<PlacingCase> {};

TEST_P(XmlElementPlacing, PlacesTheValueOrReportsWhyNot) {
    const PlacingCase& c = GetParam();
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(c.before));
    pugi::xml_node context = document.document_element();
    // child() looks up a direct child only, so contextPath can name one element but not hold a
    // path with slashes.
    if (*c.contextPath) context = context.child(c.contextPath);
    const bool placed = SetXmlElementText(engine(), document, context, c.parentPath, c.name, "new", c.instance);
    EXPECT_EQ(Serialised(document), c.after);
    EXPECT_EQ(placed, !c.fails);
    // ASSERT stops the test here on a wrong count, since the checks below index the first box.
    ASSERT_EQ(ui().shown.size(), c.fails ? 1u : 0u);
    if (c.fails) {
        EXPECT_EQ(ui().shown[0].title, "Error");
        EXPECT_THAT(ui().shown[0].prompt, HasSubstr("\r\nError placing value in XML document"));
        EXPECT_EQ(ui().shown[0].prompt.rfind("Error", 0), 0u);
    }
}

// GoogleTest allows only letters, digits and underscores in these names, so the index is used and
// not the what text with its spaces.
INSTANTIATE_TEST_SUITE_P(Cases, XmlElementPlacing, ::testing::ValuesIn(placingCases),
                         [](const auto& test) { return "Case" + std::to_string(test.index); });

class XmlElementPlacingEdges : public testing::EngineTest {};

TEST_F(XmlElementPlacingEdges, AMissingContextFailsAndTheValueIsStoredAsUtf8) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<R/>"));
    EXPECT_FALSE(SetXmlElementText(engine(), document, pugi::xml_node(), "", "X", "v", -1));
    EXPECT_TRUE(SetXmlElementText(engine(), document, document.document_element(), "", "X", "Ren\xE9", 1));
    EXPECT_EQ(Serialised(document), "<R><X>Ren\xC3\xA9</X></R>");
    EXPECT_TRUE(SetXmlElementText(engine(), document, document.document_element(), "", "X", "", 1));
    EXPECT_EQ(Serialised(document), "<R><X></X></R>") << "an emptied element keeps its end tag";
    // The single box belongs to the call with the null context; the two successful calls show
    // none.
    EXPECT_EQ(ui().shown.size(), 1u);
}

}  // namespace
}  // namespace torvaline
