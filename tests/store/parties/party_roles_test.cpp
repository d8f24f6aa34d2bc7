/*
 * Checks which role names point to the second client, and how a birth date is read from an
 * identity number. Both work from stored answers, so a test writes the answers and then calls the
 * function with the engine. The date is fixed at 1 January 2026 because the age test depends on
 * it.
 */
#include "store/parties/party_roles.h"

#include <algorithm>
#include <vector>

#include "store/names_fixture.h"

namespace torvaline::testing {
namespace {

class PartyRolesTest : public NamesTest {
protected:
    void SetUp() override {
        NamesTest::SetUp();
        edition("zz");
        at(2026, 1, 1);
    }
    // The function answers -1 for yes, so the comparison is with that value and not with true.
    bool second(const char* role) { return IsSecondPartyRole(engine(), role) == -1; }
    // A 13-digit identity number with its Luhn check digit.
    static std::string idNumber(const std::string& twelve) {
        int sum = 0;
        for (std::size_t at = 0; at < 12; ++at) {
            // Digits are taken from the right, and the first is doubled because the check digit
            // will stand after it. A doubled value above 9 loses 9, so 8 becomes 16 and then 7.
            // The argument must have exactly twelve digits.
            int digit = twelve[11 - at] - '0';
            if (at % 2 == 0) digit = digit * 2 > 9 ? digit * 2 - 9 : digit * 2;
            sum += digit;
        }
        // For 850712500008 the sum is 31, so the check digit is 10 - 1 = 9. The outer remainder
        // turns 10 into 0 when the sum ends in 0.
        return twelve + std::to_string((10 - sum % 10) % 10);
    }
};

TEST_F(PartyRolesTest, RolesOfTheSecondClientFollowGenderAndStatus) {
    struct Case {
        const char* sex;
        const char* sameSex;
        const char* status;
        std::vector<const char*> secondRoles;
        const char* description;
    };
    const std::vector<Case> cases = {
        {"B", "B", "", {"INW"}, "two women: the wife is the second client"},
        {"A", "", "", {"MALE"}, "a man and a woman: the man's wife"},
        {"B", "", "", {"FEMALE"}, "a woman and a man"},
        {"A", "B", "", {"INH"}, "two men"},
        {"A", "", "H", {"INH", "FEMALE"}, "status H, first client male"},
        {"B", "", "H", {"INW", "MALE"}, "status H, first client female"},
    };
    for (const Case& c : cases) {
        write("GNAMES2", ">*Sam");
        // Every case writes all three answers, blanks included, so none carries over from the case
        // before.
        write("ANSIN11", c.sex);
        write("SSEX", c.sameSex);
        write("ANSIN24", c.status);
        // All the roles are tried in each case, so one wrongly claimed for the second client fails
        // as well. OTHER is never expected.
        for (const char* role : {"INW", "INH", "MALE", "FEMALE", "OTHER"}) {
            const bool expected =
                std::find(c.secondRoles.begin(), c.secondRoles.end(), std::string_view(role)) != c.secondRoles.end();
            EXPECT_EQ(second(role), expected) << c.description << ": " << role;
        }
    }
    // The last case left MALE pointing to the second client, so clearing the name is what turns it
    // off.
    write("GNAMES2", "");
    EXPECT_FALSE(second("MALE")) << "no second client";
}

TEST_F(PartyRolesTest, BirthDateFromTheIdentityNumber) {
    write("AIN302", ">*" + idNumber("850712500008"));
    EXPECT_EQ(DateOfBirthFromIdNumber(engine(), 1), "12/07/1985");
    write("AIN302A", ">*" + idNumber("050712500008"));
    // Two-digit years need a century: 85 becomes 1985 and 05 becomes 2005, which makes the person
    // 20 on the fixed date.
    EXPECT_EQ(DateOfBirthFromIdNumber(engine(), 2), "12/07/2005") << "not put in 1905";
    write("AIN302A", ">*" + idNumber("120712500008"));
    // "1" is the result for a refused number. Here the person would be 13.
    EXPECT_EQ(DateOfBirthFromIdNumber(engine(), 2), "1") << "a child born in 2012 is under age";
    std::string wrongCheck = idNumber("850712500008");
    // Moves the check digit on by one, with 9 going round to 0, so it is sure to be wrong.
    wrongCheck.back() = static_cast<char>('0' + (wrongCheck.back() - '0' + 1) % 10);
    write("AIN302", ">*" + wrongCheck);
    EXPECT_EQ(DateOfBirthFromIdNumber(engine(), 1), "1") << "a wrong check digit";
    // The check digit is computed for this number too, so the month alone is at fault.
    write("AIN302", ">*" + idNumber("851312500008"));
    EXPECT_EQ(DateOfBirthFromIdNumber(engine(), 1), "1") << "no thirteenth month";
    edition("b1", "sw");
    // Both stored numbers are refused by now: AIN302 for its month, AIN302A for the age.
    EXPECT_EQ(look("ID2DOB"), "1") << "read through the computed name";
}

}  // namespace
}  // namespace torvaline::testing
