/*
 * Checks the online import's lower layers, from the bytes of a fetched result to single variables
 * in the store. The free functions are tested on literal strings without an engine. Most tests
 * built on OnlineFieldsTest load a small will document first and then read fields, persons and
 * addresses from it; those reads use the document LoadWillData left behind, so the load must come
 * before the expectations. The last test loads no document and compares stored cells byte for
 * byte.
 */
#include "exchange/import/online_import.h"

#include <gtest/gtest.h>

#include "exchange/import/online_will_fixture.h"
#include "script/commands/xml/xml_state.h"

namespace torvaline {
namespace {

using testing::OnlineWillTest;

// The UTF-8 byte order mark takes three bytes, so the text behind it starts at byte 4, counted
// from one.
const std::string Bom = "\xEF\xBB\xBF";

TEST(OnlineResultFileTest, TheFormsAreTestedAtBytePositionsFromTheFourth) {
    EXPECT_EQ(OnlineErrorText(Bom + "Error: account not found"), "Error: account not found");
    EXPECT_FALSE(OnlineErrorText("Error: no mark, so bytes 4 to 8 read \"or: n\""));
    EXPECT_FALSE(OnlineErrorText(Bom + "<MUQIData/>"));
    EXPECT_EQ(OnlineDocumentText(Bom + "<MUQIData/>", "<MUQ"), "<MUQIData/>");
    // Without the mark bytes 4 to 7 are not "<MUQ": the text is loaded whole.
    EXPECT_EQ(OnlineDocumentText("<MUQIData/>", "<MUQ"), "<MUQIData/>");
    // Both calls give the same text by different ways: with the mark, the form is found at byte 4
    // and the text is taken from there; without it, nothing matches and the text comes back whole.
    EXPECT_EQ(OnlineDocumentText(Bom + "<?xml version=\"1.0\"?><ROOT/>", "<?xml"), "<?xml version=\"1.0\"?><ROOT/>");
    EXPECT_EQ(OnlineDocumentText("<?xml version=\"1.0\"?><ROOT/>", "<?xml"), "<?xml version=\"1.0\"?><ROOT/>");
}

TEST(OnlineFieldReadersTest, TheCleanUpsAsOneTable) {
    struct Case {
        std::string text;
        bool hardSpaces;
        std::string reduced;  // ImportFieldText's clean-up
        std::string cleaned;  // CleanImportedText
    };
    // The reduced column is a single pass that turns two blanks into one: three blanks become 1 +
    // 1 = 2, and four become two pairs, so also 2. The cleaned column goes on until one blank is
    // left. It also drops an "&NBSP;" in other letter case without leaving a blank ("AB"), while
    // the lower-case form becomes a blank in both columns if hardSpaces is set.
    const Case cases[] = {
        {"John&nbsp;&nbsp;Smith", true, "John Smith", "John Smith"},
        {"John&nbsp;&nbsp;Smith", false, "John&nbsp;&nbsp;Smith", "John Smith"},
        {"a   b", true, "a  b", "a b"},
        {"a    b", true, "a  b", "a b"},
        {"A&NBSP;B", true, "A&NBSP;B", "AB"},
        {"A&nbsp;B", true, "A B", "A B"},
        {"A&NbSp;&nbsp;B", true, "A&NbSp; B", "A B"},
        {"  edge  ", true, " edge ", " edge "},
        {"", true, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReduceImportedText(c.text, c.hardSpaces), c.reduced) << c.text;
        EXPECT_EQ(CleanImportedText(c.text), c.cleaned) << c.text;
    }
}

TEST(OnlineFieldReadersTest, CountsAreTheNumberTheTextBeginsWith) {
    EXPECT_EQ(ImportedCount("3 children"), 3);
    EXPECT_EQ(ImportedCount(""), 0);
    EXPECT_EQ(ImportedCount("many"), 0);
    EXPECT_EQ(ImportedCount("-4"), 0);
    EXPECT_EQ(ImportedCount("999"), 999);
    // The exponent is read as part of the number, and the result is cut to 1000000. A negative
    // number counts as 0, as "-4" shows.
    EXPECT_EQ(ImportedCount("1e99"), 1000000);
}

TEST(OnlineFieldReadersTest, EntryIdsTakeLettersDigitsDashesAndUnderlines) {
    for (const char* good : {"77", "ab-CD_9"}) EXPECT_TRUE(IsValidEntryId(good)) << good;
    // The whole text must match and must not be empty; even a newline at the end makes the id
    // invalid.
    for (const char* bad : {"", "7 7", "../x", "a;b", "77\n", "x'y"}) EXPECT_FALSE(IsValidEntryId(bad)) << bad;
}

class OnlineFieldsTest : public OnlineWillTest {};

TEST_F(OnlineFieldsTest, FieldsAreFoundByBothAttributesAndAQuoteIsData) {
    load({{"Person010000", "qyPSNName1", "John&nbsp;&nbsp;Smith"},
          {"Person02'0000", "qyPSNName1", "O'Neill"},
          {"qyCH03010000", "qyPSNPersonID", "Person02'"},
          {"Person010000", "qyPSNName1", "a second match is not read"}});
    EXPECT_EQ(import().ImportFieldText("qyPSNName1", "Person010000"), "John Smith");
    EXPECT_EQ(import().ImportFieldText("qyPSNName1", "Person010000", false), "John&nbsp;&nbsp;Smith");
    // The reference holds "Person02'" and "0000" is appended to make the record name. The
    // apostrophe has to survive both lookups, by record and by field.
    EXPECT_EQ(import().ResolvePersonRecord("qyCH03010000"), "Person02'0000");
    EXPECT_EQ(import().ImportFieldText("qyPSNName1", import().ResolvePersonRecord("qyCH03010000")), "O'Neill");
    EXPECT_EQ(import().ImportFieldText("qyPSNName1", "Person030000"), "");
    EXPECT_EQ(import().ImportFieldText("qyPSNName2", "Person010000"), "");
    // With no reference the person part is empty and just the suffix is left, a record name that
    // finds no fields.
    EXPECT_EQ(import().ResolvePersonRecord("qyCH03020000"), "0000");
}

TEST_F(OnlineFieldsTest, AnAddressIsJoinedOnlyWhenGiven) {
    load({{"Person040000", "qyPSNAddResOpt", "Y"},
          {"Person040000", "qyPSNAddResLine1", "1  Mill Lane"},
          {"Person040000", "qyPSNAddResLine3", "Fenwick"},
          {"Person040000", "qyPSNAddResPstCd", "FN1&NBSP;2BB"},
          {"Person050000", "qyPSNAddResLine1", "not given"}});
    EXPECT_EQ(import().ReadImportedAddress("Person040000"), "1 Mill Lane Fenwick FN12BB ");
    EXPECT_EQ(import().ReadImportedAddress("Person050000"), "");
}

TEST_F(OnlineFieldsTest, ADocumentThatDoesNotParseLeavesTheSharedDocumentEmpty) {
    load({{"Person010000", "qyPSNName1", "John"}});
    EXPECT_FALSE(import().LoadWillData("<MUQIData><Ref sf=\"tmp.qyPSNName1\""));
    // The document loaded before must be gone as well; otherwise the next read would still find
    // "John" from the earlier will.
    EXPECT_FALSE(XmlDocumentBuild(engine()).first_child());
    EXPECT_EQ(import().ImportFieldText("qyPSNName1", "Person010000"), "");
}

TEST_F(OnlineFieldsTest, AVariableTakesItsIndexFlagsAndARepeatingGroupItsInstance) {
    // ANSIN12 is a text question marked "**" with a blank status; ANSIN11 a choice.
    import().SetImportedVariable("ANSIN12", 0, "Jones");
    // A text is stored as ">", a state character and the text. An empty value gets a blank as its
    // state, so "> " is all that is stored.
    EXPECT_EQ(raw("ANSIN12"), ">*Jones");
    import().SetImportedVariable("ANSIN12", 0, "");
    EXPECT_EQ(raw("ANSIN12"), "> ");
    import().SetImportedVariable("ANSIN11", 0, "A");
    EXPECT_EQ(raw("ANSIN11"), "A");
    import().SetImportedVariable("NOQUEST", 0, "as it is");
    EXPECT_EQ(raw("NOQUEST"), "as it is");
    import().SetImportedVariable("_G103", 6800, "Anna");
    // The name is the code padded to 8 characters, then the instance in two bytes, high byte
    // first: 6800 = 26 * 256 + 144, which is 0x1A 0x90.
    const std::string name = std::string("_G103   ") + '\x1A' + '\x90';
    EXPECT_EQ(testing::CellValue(engine(), name), ">*Anna");
    // Codes that are no repeating group ignore the instance.
    import().SetImportedVariable("ADDA", 6800, "12 High Street");
    EXPECT_EQ(raw("ADDA"), ">*12 High Street");
}

}  // namespace
}  // namespace torvaline
