#include "foundation/text/identity_checks.h"

#include <gtest/gtest.h>

#include <string>

namespace torvaline {
namespace {

TEST(IdentityChecks, EmailAddressesOfTheUsualFormPassAndOthersFail) {
    struct Case {
        const char* address;
        int result;
    };
    const Case cases[] = {
        {"jane.doe@example.com", 0},
        {"Jane.Doe@Example.COM", 0},
        {"j_d-1@mail.example.co.uk", 0},
        {"jane+wills@example.com", 0},   // sub-addressing
        {"o'brien@example.com", 0},      // apostrophes in names
        {"o'brien@exa'mple.com", 1},     // but not in domains
        {"jane@example.solicitors", 0},  // long top-level domain
        {"jane@example.c", 0},
        {"jane@example.info", 0},
        {"jane@exam+ple.com", 1},  // "+" only before the "@"
        {"jane@@example.com", 1},
        {"jane@home@example.com", 1},
        {"@example.com", 1},
        {"jane@", 1},
        {"jane", 1},
        {"jane@example", 1},
        {".jane@example.com", 1},
        {"jane.@example.com", 1},
        {"jane@.example.com", 1},
        {"jane@example.com.", 1},
        {"ja..ne@example.com", 1},
        {"jane@example..com", 1},
        {"jane doe@example.com", 1},
        {"jane@exa mple.com", 1},
        {"jan\xE9@example.com", 1},
        {"", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(ValidateEmailAddress(c.address), c.result) << c.address;
}

TEST(IdentityChecks, IdNumbersPassOnlyWithTheirLuhnCheckDigit) {
    struct Case {
        const char* number;
        int result;
    };
    const Case cases[] = {
        {"8001015009087", 0},  {"8001015009088", 1},
        {"9202204720083", 0},  {"9202204720082", 1},
        {"800101500908", 1},                           // 12 digits
        {"80010150090870", 1},                         // 14 digits
        {"80010150090A7", 1},  {"8001015009087 ", 0},  // a trailing blank is trimmed
        {" 8001015009087", 1}, {"", 0},                // an unanswered optional number passes
        {"0000000000000", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ValidateIdNumber(c.number), c.result) << c.number;
}

TEST(IdentityChecks, AnyChangedDigitMakesAnIdNumberFail) {
    const std::string good = "8001015009087";
    ASSERT_EQ(ValidateIdNumber(good), 0);
    for (std::size_t place = 0; place < good.size(); ++place)
        for (char digit = '0'; digit <= '9'; ++digit) {
            if (digit == good[place]) continue;
            std::string changed = good;
            changed[place] = digit;
            EXPECT_EQ(ValidateIdNumber(changed), 1) << changed;
        }
}

TEST(IdentityChecks, ALetterIsNeverACheckDigit) {
    // 870520001308 and 750615012346 take the check digit 0, 800101500908 the check digit 7.
    EXPECT_EQ(ValidateIdNumber("8705200013080"), 0);
    EXPECT_EQ(ValidateIdNumber("870520001308A"), 1);
    EXPECT_EQ(ValidateIdNumber("7506150123460"), 0);
    EXPECT_EQ(ValidateIdNumber("750615012346X"), 1);
    EXPECT_EQ(ValidateIdNumber("800101500908X"), 1);
}

}  // namespace
}  // namespace torvaline
