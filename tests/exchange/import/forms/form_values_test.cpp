/*
 * Checks the conversions that turn an application form's raw texts into answers: dates, addresses,
 * titles, relationships and the instance numbers of repeating groups. They are called directly,
 * without an engine or an answer store; only the address split is handed a session. Addresses run
 * through a table of cases in which a line that is not written is kept apart from an empty text.
 * The other tests compare single calls, and no test depends on another having run.
 */
#include "exchange/import/forms/form_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/session.h"

namespace torvaline {
namespace {

// Year, month and day are taken by their place in the text. "2001-12-05" shows a swap of month and
// day, since both 05 and 12 could be either. An empty date gives an empty text, not bare slashes.
TEST(FormValues, DatesTurnByPositionAndAnEmptyDateStaysEmpty) {
    EXPECT_EQ(ConvertFormDate("2001-12-05"), "05/12/2001");
    EXPECT_EQ(ConvertFormDate("1961-04-23"), "23/04/1961");
    EXPECT_EQ(ConvertFormDate(""), "");
}

struct AddressCase {
    const char* what;
    AddressForm form;
    const char* postcode;
    const char* property;
    const char* full;
    std::vector<const char*> lines;  // A to F; nullptr: not written
};

// Text after the last comma is not written: "1 high street, york,uk" gives lines A and B and drops
// "uk", and an address without a comma gives no line but the postcode's. Line F comes from the
// separate postcode, not from the address. A property name takes line A and moves the street to B.
// The short form puts the segment after the street in D and takes the blank out of the postcode.
TEST(FormValues, AddressesSplitIntoTheLinesOfTheirForm) {
    const AddressCase cases[] = {
        {"three commas, no property name",
         AddressForm::Full,
         "LS1 4AB",
         "",
         "12 oak road,leeds,west yorkshire,LS1 4AB",
         {"12 Oak Road", " Leeds", " West Yorkshire", nullptr, nullptr, "LS1 4AB"}},
        {"three commas and a property name",
         AddressForm::Full,
         "LS1 4AB",
         "Rose Cottage",
         "12 oak road,leeds,west yorkshire,LS1 4AB",
         {"Rose Cottage", "12 Oak Road", " Leeds", " West Yorkshire", nullptr, "LS1 4AB"}},
        {"no comma",
         AddressForm::Full,
         "LS1 4AB",
         "",
         "12 oak road leeds",
         {nullptr, nullptr, nullptr, nullptr, nullptr, "LS1 4AB"}},
        {"a comma and blank already there gets two blanks",
         AddressForm::Full,
         "",
         "",
         "1 high street, york,uk",
         {"1 High Street", "  York", nullptr, nullptr, nullptr, nullptr}},
        {"a postcode segment ends the split",
         AddressForm::Full,
         "LS1 4AB",
         "",
         "12 oak road,ls1 4ab,leeds,england",
         {"12 Oak Road", nullptr, nullptr, nullptr, nullptr, "LS1 4AB"}},
        // The short form puts no blank after a comma, so a word just after one keeps its case.
        {"short form, no property name",
         AddressForm::Short,
         "LS1 4AB",
         "",
         "12 oak road,leeds,west yorkshire,england",
         {"12 Oak Road", nullptr, nullptr, "leeds", "west Yorkshire", "LS14AB"}},
        {"short form with a property name",
         AddressForm::Short,
         "LS1 4AB",
         "Rose Cottage",
         "12 oak road, leeds,england",
         {"Rose Cottage", "12 Oak Road", nullptr, " Leeds", nullptr, "LS14AB"}},
        {"short form, postcode segment without its blank",
         AddressForm::Short,
         "LS1 4AB",
         "",
         "1 mill lane,LS14AB,uk",
         {"1 Mill Lane", nullptr, nullptr, nullptr, nullptr, "LS14AB"}},
    };
    Session session;
    for (const AddressCase& c : cases) {
        const FormAddressLines split = SplitFormAddress(session, c.form, c.postcode, c.property, c.full);
        for (std::size_t k = 0; k < 6; ++k) {
            // The null test comes first because a std::string must not be built from a null
            // pointer.
            const std::optional<std::string> wanted =
                c.lines[k] ? std::optional<std::string>(c.lines[k]) : std::nullopt;
            EXPECT_EQ(split.lines[k], wanted) << c.what << ", line " << static_cast<char>('A' + k);
        }
    }
}

TEST(FormValues, TitlesOutsideTheFourAreOtherAndTheAttorneysRowLettersThem) {
    EXPECT_EQ(FormTitleOf("Mr"), FormTitle::Mr);
    EXPECT_EQ(FormTitleOf("Miss"), FormTitle::Miss);
    EXPECT_EQ(FormTitleOf("Dr"), FormTitle::Other);
    EXPECT_EQ(FormTitleOf("mr"), FormTitle::Other) << "titles are compared as written";
    EXPECT_EQ(FormTitleOf(""), FormTitle::None);
    // These letters belong to the attorney's row. The donor's own title is coded differently: Miss
    // is D here but B there.
    const std::pair<FormTitle, const char*> letters[] = {{FormTitle::Mr, "A"},    {FormTitle::Mrs, "B"},
                                                         {FormTitle::Ms, "C"},    {FormTitle::Miss, "D"},
                                                         {FormTitle::Other, "E"}, {FormTitle::None, ""}};
    for (const auto& [title, letter] : letters) EXPECT_EQ(AttorneyTitleLetter(title), letter);
}

// The first flag decides whether a possessive is added at all; without it the other two have no
// effect, as the last of the four calls shows.
TEST(FormValues, ARelationshipToClientBTakesThePossessiveAndIsLowerCased) {
    EXPECT_EQ(FormRelationship("Brother", true, true, false), "wifes brother");
    EXPECT_EQ(FormRelationship("Brother", true, true, true), "partners brother") << "partners wins";
    EXPECT_EQ(FormRelationship("Brother", true, false, false), "brother");
    EXPECT_EQ(FormRelationship("Brother", false, true, true), "brother");
    EXPECT_EQ(FormInstance(6800, 1), 6800);
    // Instances count from 1 and lie 20 apart: the third is 6800 + 2 * 20 = 6840.
    EXPECT_EQ(FormInstance(6800, 3), 6840);
}

}  // namespace
}  // namespace torvaline
