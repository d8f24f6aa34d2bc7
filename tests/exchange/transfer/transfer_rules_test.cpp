/*
 * Checks how the transfer rules are read from a company's settings file, and which requests
 * Transfer turns down with a message of its own.
 */
#include "exchange/transfer/transfer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/session.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

using ::testing::ElementsAre;

class TransferRulesTest : public testing::EngineTest {};

TEST_F(TransferRulesTest, PlainFtpIsAllowedOnlyToTheHostsTheSettingNames) {
    engine().session().CompanyCode = "zz";
    EXPECT_TRUE(TransferRulesFor(engine()).plainFtpHosts.empty());
    // The file name starts with the company code set above. Both ";" and "," separate hosts,
    // blanks around a name are dropped, and the empty items after the last commas are left out.
    writeFile("zzprod.ini", "[Safety]\r\nAllow Plain FTP= old-server.local ; 10.0.0.7,,\r\n");
    const TransferRules rules = TransferRulesFor(engine());
    EXPECT_THAT(rules.plainFtpHosts, ElementsAre("old-server.local", "10.0.0.7"));
    EXPECT_EQ(rules.stallSeconds, 60);
}

TEST_F(TransferRulesTest, AServerMustBeNamedAndNoNameMayHoldALineBreak) {
    Transfer transfer;
    EXPECT_EQ(transfer.get("a.txt", home() / "a.txt"), "No FTP server has been named");
    transfer.setServer("ftp://127.0.0.1:1", "user\r\nDELE x", "pw");
    EXPECT_EQ(transfer.get("a.txt", home() / "a.txt"), "A line break cannot be part of an FTP name or path");
    transfer.setServer("127.0.0.1:1", "user", "pw");
    // A "?" in the pattern is refused, and the message quotes the pattern without its folder.
    EXPECT_EQ(transfer.getMatching("dir/a?b.txt", home()), "The file pattern 'a?b.txt' cannot be matched");
    EXPECT_FALSE(std::filesystem::exists(home() / "a.txt"));
}

}  // namespace
}  // namespace torvaline
