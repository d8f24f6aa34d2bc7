/*
 * Checks the address texts computed from lettered answer lines, in the one-line forms (ADDR, ADDN)
 * and the form with line separators (ADDX). The tests write the lines, choose an edition and read
 * the computed name with look; the edition at the time of the lookup decides the form, so one set
 * of answers can be read under several. The remaining tests run the routines that copy a person's
 * earlier address, test for a recipient and expand placeholders in document rows.
 */
#include "store/parties/address_blocks.h"

#include <vector>

#include "document/assembly/document_assembly.h"
#include "foundation/kb/activity_list.h"
#include "store/names_fixture.h"

namespace torvaline::testing {
namespace {

class AddressBlocksTest : public NamesTest {
protected:
    void SetUp() override {
        NamesTest::SetUp();
        edition("zz");
    }
    // Lines A to I of an ADD set, "" for a line left unanswered.
    void addressSet(const std::string& identifier, const std::vector<std::string>& lines) {
        // Index 0 gives ADDA and index 5 gives ADDF, followed by the identifier. An empty line is
        // still written, as a bare ">*", so a second call with the same identifier replaces the
        // earlier lines.
        for (std::size_t line = 0; line < lines.size(); ++line)
            write("ADD" + std::string(1, static_cast<char>('A' + line)) + identifier, ">*" + lines[line]);
    }
};

TEST_F(AddressBlocksTest, OneLineFormCollapsesEmptyLines) {
    addressSet("0001", {"1 High St", "", "Town", "", "", "AB1 2CD"});
    EXPECT_EQ(look("ADDR0001"), ">A1 High St Town AB1 2CD");
    edition("c3");
    EXPECT_EQ(look("ADDR0001"), ">A1 High St Town AB1_2CD") << "the postcode kept whole";
    edition("zz");
    EXPECT_EQ(look("ADDR0009"), ">A?........?") << "an address name with no lines reads unanswered";
    EXPECT_EQ(look("ADDN0009"), ">A");
}

TEST_F(AddressBlocksTest, TheThreeCharacterEditionD11KeepsThePostcodeWholeAndD1DoesNot) {
    addressSet("0001", {"1 High St", "", "Town", "", "", "AB1 2CD"});
    edition("d11");
    EXPECT_EQ(look("ADDR0001"), ">A1 High St Town AB1_2CD");
    edition("d1");
    EXPECT_EQ(look("ADDR0001"), ">A1 High St Town AB1 2CD") << "d11 is an edition of its own, never d1";
}

TEST_F(AddressBlocksTest, LineFormPutsEachLineOnItsOwn) {
    addressSet("0001", {"1 High St", "", "Town", "", "", "AB1 2CD"});
    EXPECT_EQ(look("ADDX0001"), ">A1 High St && Town && AB1 2CD");
    addressSet("0002", {"", "Flat 2", "Town"});
    // The empty first line leaves no separator in front of "Flat 2".
    EXPECT_EQ(look("ADDX0002"), ">AFlat 2 && Town");
    edition("a3");
    EXPECT_EQ(look("ADDX0001"), ">A1 High St && Town AB1 2CD") << "edition a3 runs the lower lines together";
    edition("a9");
    EXPECT_EQ(look("ADDX0002"), ">AFlat 2 Town &&");
}

TEST_F(AddressBlocksTest, PowerOfAttorneyFormsEndTheirFirstLinesWithLineBreaks) {
    addressSet("0001", {"1 High St", "Village", "Town", "County", "AB1"});
    engine().activity().ActivityText = "LPA Health";
    // The activity text alone selects this form, as the edition is still zz. The first three lines
    // end in a line break, and the rest are joined by a blank.
    EXPECT_EQ(look("ADDX0001"), ">A1 High St\r\nVillage\r\nTown\r\nCounty AB1");
}

TEST_F(AddressBlocksTest, EditionA6EndsWithTheStateOfThePostcode) {
    edition("a6");
    addressSet("0001", {"1 High St", "", "", "", "Canberra", "2600"});
    // Lines B, C and D are empty, so four blanks stand between the street and the town; one pass
    // that halves pairs leaves two. The state's name takes the place of the postcode.
    EXPECT_EQ(look("ADDR0001"), ">A1 High St  Canberra AUSTRALIAN CAPITAL TERRITORY") << "one pass over the blanks";
    addressSet("0001", {"1 High St", "", "", "", "Melbourne", "3999"});
    EXPECT_EQ(look("ADDR0001"), ">A1 High St  Melbourne");
    EXPECT_EQ(StateFromPostcode("4000"), "QUEENSLAND");
    EXPECT_EQ(StateFromPostcode("8999"), "");
    EXPECT_EQ(StateFromPostcode("NSW"), "") << "a postcode that is not a number";
}

TEST_F(AddressBlocksTest, AddressBlockCopiesTheSetAlreadyEnteredForThePerson) {
    write("WADDQ001", ">*Mary Smith");
    write("WADDA001", ">*?........?");
    // The underscore here against the blank in WADDQ001 shows that the two spellings count as the
    // same person.
    write("WADDR005", ">*Mary_Smith");
    write("WADDA005", ">*2 Low Rd");
    write("WADDC005", ">*Town");
    // WADDA001 is slot 2: its question is not asked yet; the rest are.
    routeAllBut({2});
    BuildAddressBlock(engine());
    EXPECT_EQ(store().cells().Value(2), ">*2 Low Rd");
    EXPECT_EQ(look("WADDC001", "ANY"), ">*Town");
}

TEST_F(AddressBlocksTest, AddressBlockLeavesAnAskedSetAlone) {
    write("WADDQ001", ">*Mary Smith");
    write("WADDA001", ">*1 Own St");
    // The names match here as well, so it is the answered WADDA001 that holds the copy back.
    write("WADDR005", ">*Mary Smith");
    write("WADDA005", ">*2 Low Rd");
    BuildAddressBlock(engine());
    EXPECT_EQ(look("WADDA001"), ">*1 Own St");
}

TEST_F(AddressBlocksTest, RecipientTestLooksAtTheFirstAddaCellThenOnlyWaddaCells) {
    write("WADDA001", ">*1 High St");
    write("WADDR001", ">*Mary__Smith");
    EXPECT_EQ(IsAddressRecipientGiven(engine(), "WADDQ002", ">*Mary Smith"), "0") << "no ADDA cell at all";
    // The store is started afresh so that the ADDA cell can be written ahead of the same WADD
    // answers; with it in place the result turns from "0" to "1".
    access("INIT", "LOOK");
    write("ADDA0003", ">*3 Side St");
    write("WADDA001", ">*1 High St");
    write("WADDR001", ">*Mary__Smith");
    EXPECT_EQ(IsAddressRecipientGiven(engine(), "WADDQ002", ">*Mary Smith"), "1");
    EXPECT_EQ(IsAddressRecipientGiven(engine(), "ADDQ0002", ">*Mary Smith"), "0") << "ADD questions look at ADDA cells";
}

TEST_F(AddressBlocksTest, EditionE6WritesTheAddressOnceAfterTheClientsName) {
    edition("e6");
    write("INH", ">*John Smith");
    // The blanks fill the name up to eight characters ("ADDA1   "); the placeholder in the row is
    // written without them.
    addressSet("1   ", {"1 High St", "Town"});
    DocumentTables& tables = engine().document().tables();
    tables.BuildRow(1)[2] = "Heading";
    tables.BuildRow(2)[2] = "I, {INH}John {INH}Smith, declare";
    ExpandAddressPlaceholders(engine());
    EXPECT_EQ(tables.BuildRow(2)[2], "I, {INH}John {INH}Smith of {ADDA1}1 {ADDA1}High {ADDA1}St {ADDA1}Town, declare");
    edition("zz");
    // The first call has changed the row, so it is set back before the check that edition zz
    // leaves it alone.
    tables.BuildRow(2)[2] = "I, {INH}John {INH}Smith, declare";
    ExpandAddressPlaceholders(engine());
    EXPECT_EQ(tables.BuildRow(2)[2], "I, {INH}John {INH}Smith, declare") << "edition e6 only";
}

}  // namespace
}  // namespace torvaline::testing
