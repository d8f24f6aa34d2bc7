/*
 * Looks up single values in a loaded XML document by a node path, a record index and a key, and
 * checks how they are cleaned for display. Path and index are state of the engine that stays set
 * between calls, so they must be written before the lookup, whether it is called directly or
 * reached through the store. One company code switches the source to the text of a quote reply.
 */
#include "webservice/pages/controls/xml_value_lookup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/session.h"
#include "script/commands/xml/xml_state.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"

namespace torvaline::testing {
namespace {

class XmlValueLookupTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The company code chooses where values are read from; the quote reply test replaces it
        // with another.
        engine().session().CompanyCode = "zz";
        XmlState& xml = XmlStateOf(engine());
        ASSERT_TRUE(xml.LoadedXmlDocument.load_file(
            (std::filesystem::path(TORVALINE_FIXTURES_DIR) / "quotes" / "data" / "client.xml").c_str(),
            XmlParseOptions));
        xml.DocumentLoaded = true;
    }
    // Sets path and index on each call, so no case depends on the one before it.
    std::string lookup(const std::string& path, int index, const std::string& key) {
        XmlNodePath(engine()) = path;
        XmlRecordIndex(engine()) = static_cast<std::int16_t>(index);
        return LookupXmlNodeValue(engine(), key);
    }
};

TEST_F(XmlValueLookupTest, ValuesAreCleanedOfSignsAndWordings) {
    struct Case {
        const char* path;
        int index;
        const char* key;
        const char* value;
    } cases[] = {
        {"Root/Client", 0, "Surname", "Holloway"},
        {"Root/Client", 0, "Estate", "250,000"},    // "&#163;" as the document writes it
        {"Root/Client", 1, "Estate", "1,200,500"},  // the pound sign itself
        {"Root/Client/Share", 0, "Interest", "5"},
        {"Root/Client/Share", 1, "Interest", "12.5"},
        {"Root/Client/Share", 0, "ShareToReceive", "50"},
        {"Root/Client/Share", 1, "ShareToReceive", "one 33.33333"},  // not a number as a whole
        {"Root/Client/Share", 2, "ShareToReceive", "12 1/2"},
        {"Root/Client/Share", 0, "Description", "Three"},
        {"Root/Client/Share", 1, "Description", "One Thousand Two Hundred And Fifty"},
        {"Root/Client/Share", 2, "Description", "Residue"},
        {"Root/Client/Relationship", 0, "@To='Applicant'", ""},
        {"Root/Client/Relationship", 0, "@To='Partner'", "Husband "},
        {"Root/Client", 0, "!Type", "Applicant"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lookup(c.path, c.index, c.key), c.value) << c.path << " " << c.index << " " << c.key;
    // An element with children gives all their texts run together with no separator.
    EXPECT_THAT(lookup("Root", 0, "Client"), ::testing::StartsWith("Margaret AnnHolloway12 Orchard Row"))
        << "the text of everything below the node";
}

TEST_F(XmlValueLookupTest, AnyFailureGivesAnEmptyValue) {
    EXPECT_EQ(lookup("Root/Client", 0, "Missing"), "");
    EXPECT_EQ(lookup("Root/Client", 4, "Surname"), "") << "no node at the index";
    // A malformed path must end as an empty value too, not as an error that reaches the caller.
    EXPECT_EQ(lookup("Root/[[", 0, "Surname"), "") << "a path that is no XPath";
    EXPECT_EQ(lookup("Root/Client", 0, "!Missing"), "");
    // The document and its flag are cleared together, so that the flag does not claim a document
    // that is gone.
    XmlStateOf(engine()).LoadedXmlDocument.reset();
    XmlStateOf(engine()).DocumentLoaded = false;
    EXPECT_EQ(lookup("Root/Client", 0, "Surname"), "");
}

TEST_F(XmlValueLookupTest, TheStoreAnswersExclamationNamesThroughTheLookup) {
    XmlNodePath(engine()) = "Root/Client";
    XmlRecordIndex(engine()) = 0;
    EXPECT_EQ(engine().store().Look("!Surname"), "Holloway");
    // The store takes off the first exclamation mark and passes on the rest, so the lookup
    // receives !Type.
    EXPECT_EQ(engine().store().Look("!!Type"), "Applicant");
}

TEST_F(XmlValueLookupTest, TheQuoteReplyEditionReadsAnElementOfTheIndexedQuoteBlock) {
    engine().session().CompanyCode = "e1";
    XmlStateOf(engine()).QuoteReplyText =
        "<Reply><Quote><Insurer>Alder</Insurer><Premium>100</Premium></Quote>"
        "<Quote><Insurer>Birch</Insurer><Premium>212.50</Premium></Quote></Reply>";
    // Quote blocks count from 1, unlike the document's records, so 2 is Birch and both 0 and 3
    // find nothing. A value found carries the status prefix, while a failed lookup stays entirely
    // empty.
    EXPECT_EQ(lookup("", 2, "Premium"), ">*212.50");
    EXPECT_EQ(lookup("", 1, "Insurer"), ">*Alder");
    EXPECT_EQ(lookup("", 3, "Premium"), "");
    EXPECT_EQ(lookup("", 0, "Premium"), "");
    EXPECT_EQ(lookup("", 1, "Excess"), "");
}

}  // namespace
}  // namespace torvaline::testing
