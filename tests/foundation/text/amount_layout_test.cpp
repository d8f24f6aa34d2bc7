/*
 * Checks the two ways an amount is fitted to a mask such as "9,999.99". FormatAmountByPattern
 * handles typed entries, and AlignAmountText handles stored values, which may carry a
 * two-character prefix such as ">*". Both return the text with a tooWide flag, and an amount that
 * does not fit comes back unchanged so that no digit is lost.
 */
#include "foundation/text/amount_layout.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "support/edition_session.h"

namespace torvaline {
namespace {

TEST(AmountLayout, TypedWholePartsAreRightAlignedBeforeTheMasksPoint) {
    const Session session = testing::EditionSession("zz");
    struct Case {
        const char* entry;
        const char* mask;
        const char* laidOut;
    };
    // For "15  .50" the whole part "15" is moved right within the mask's four places, giving "
    // 15.50". The literal with \xA7 is split because a following 5 would otherwise be read as part
    // of the hexadecimal escape.
    const Case cases[] = {
        {"15  .50", "9999.99", "  15.50"},
        {"1234.50", "9999.99", "1234.50"},
        {"1 5 .50", "9999.99", "   1.50"},  // the whole part ends at its first blank
        {" 1 5.50", "9999.99", "  15.50"},  // unless it begins with one
        {"    .75", "9999.99", "    .75"},
        {"15  ", "9999", "15  "},  // a mask without decimals leaves the entry
        {"\xA7"
         "5  .00",
         "9999.99", "  $5.00"},  // given in its shown form
    };
    for (const Case& c : cases) {
        const AmountLayout layout = FormatAmountByPattern(session, c.entry, c.mask);
        EXPECT_EQ(layout.text, c.laidOut) << c.entry;
        EXPECT_FALSE(layout.tooWide) << c.entry;
    }
}

TEST(AmountLayout, ATypedAmountTooWideForItsMaskIsReportedAndKept) {
    const Session session = testing::EditionSession("zz");
    // The limit is the number of whole places, not the total length: "1234567" is as long as
    // "9999.99" but has seven whole digits for four places.
    for (const char* entry : {"12345.50", "123456", "1234567"}) {
        const AmountLayout layout = FormatAmountByPattern(session, entry, "9999.99");
        EXPECT_TRUE(layout.tooWide) << entry;
        EXPECT_EQ(layout.text, entry);
    }
}

struct AlignCase {
    const char* value;
    const char* mask;
    const char* laidOut;
};

// Taking the array by reference lets the compiler deduce its length. Rows passed here must fit
// their masks, since tooWide is expected to be false.
template <std::size_t N>
void expectAligned(const AlignCase (&cases)[N]) {
    for (const AlignCase& c : cases) {
        const AmountLayout layout = AlignAmountText(c.value, c.mask);
        EXPECT_EQ(layout.text, c.laidOut) << c.value << " in " << c.mask;
        EXPECT_FALSE(layout.tooWide) << c.value;
    }
}

TEST(AmountLayout, StoredAmountsGetTheirMasksWidthDecimalsAndSeparators) {
    // The prefix is kept outside the mask's width. For ">*1500" the twelve places after it hold
    // "1,500.00" behind four blanks. A value that already has a point stays at the left and is
    // padded behind, as does one whose mask has no decimals.
    const AlignCase cases[] = {
        {">*1500", "9,999,999.99", ">*    1,500.00"},
        {">*1234567", "9,999,999.99", ">*1,234,567.00"},
        {">*500", "9,999,999.99", ">*      500.00"},
        {">*-1500", "9,999,999.99", ">*   -1,500.00"},
        {">*12.5", "9,999,999.99", ">*12.50       "},  // a typed point is not moved
        {">*12.", "9,999.99", ">*12.00   "},
        {">*1500", "9999.99", ">*1500.00"},
        {">*1500", "9999", ">*1500"},
        {">*15", "9999", ">*15  "},
        {"1500", "9,999.99", "1,500.00"},  // without a status prefix the whole field is the amount
        {"15", "9999.99", "  15.00"},
    };
    expectAligned(cases);
}

TEST(AmountLayout, SeparatorsNeverOverwriteADigit) {
    // In ">*12345.5" the digits stay where they were typed and so occupy the places where the mask
    // has commas. The commas are then left out, giving "12345.50" and four blanks.
    const AlignCase cases[] = {
        {">*12345", "99999.99", ">*12345.00"},
        {">*12345.5", "9,999,999.99", ">*12345.50    "},
        {">*1234567.5", "9,999,999.99", ">*1234567.50  "},
    };
    expectAligned(cases);
}

TEST(AmountLayout, AStoredAmountTooWideForItsMaskIsReportedAndKept) {
    struct Case {
        const char* value;
        const char* mask;
    };
    // Eight whole digits exceed the seven places of "9,999,999.99", with or without a typed point.
    // The last row has as many characters as its mask and is still too wide.
    const Case cases[] = {
        {">*12345678", "9,999,999.99"}, {">*99999999.5", "9,999,999.99"}, {">*123456", "9999.99"}, {">*12345", "9999"},
        {">*1234567", "9999.99"},
    };
    for (const Case& c : cases) {
        const AmountLayout layout = AlignAmountText(c.value, c.mask);
        EXPECT_TRUE(layout.tooWide) << c.value << " in " << c.mask;
        EXPECT_EQ(layout.text, c.value);
    }
}

TEST(AmountLayout, ALaidOutAmountComesBackAsItIs) {
    // The second pass meets text that already holds separators, padding and decimals, so laying
    // out a field again on each display must not shift it or report it as too wide.
    for (const char* value : {">*1500", ">*1234567", ">*12.5", ">*-1500"}) {
        const std::string once = AlignAmountText(value, "9,999,999.99").text;
        const AmountLayout twice = AlignAmountText(once, "9,999,999.99");
        EXPECT_EQ(twice.text, once) << value;
        EXPECT_FALSE(twice.tooWide) << value;
    }
}

}  // namespace
}  // namespace torvaline
