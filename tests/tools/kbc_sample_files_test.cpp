#include "kbc/sample_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "foundation/system/file_replace.h"
#include "picklists/address/address_file.h"
#include "support/engine_fixture.h"

namespace torvaline::kbc {
namespace {

class KbcSampleFiles : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& name, const std::string& content) {
        const std::filesystem::path path = folder_.path() / name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    torvaline::testing::TempFolder folder_;
};

TEST_F(KbcSampleFiles, CharitySourcesBecomeThreeLineRecordsWithTheirCommasKept) {
    const auto source =
        write("zzCharB.charity.txt",
              "# a comment\n\nSmith, Jones and Partners Trust | 1 Row, Town | 12\nCaf\xC3\xA9 Fund |  | 7\r\n");
    const auto output = folder_.path() / "zzCharB.dat";
    ASSERT_FALSE(BuildCharityFile(source, output));
    std::string content;
    ASSERT_TRUE(ReadWholeFile(output, content));
    EXPECT_EQ(content, "Smith\xFE Jones and Partners Trust\r\n1 Row\xFE Town\r\n12\r\nCaf\xE9 Fund\r\n\r\n7\r\n");

    const auto bad = write("bad.charity.txt", "Good | a | 1\nNo number | a\n");
    const auto failure = BuildCharityFile(bad, folder_.path() / "bad.dat");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 2);
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "bad.dat"));
}

TEST_F(KbcSampleFiles, AddressSourcesBecomeTheAddressFile) {
    std::filesystem::create_directories(folder_.path() / "Address");
    const auto source = write("addresses.db.csv",
                              "postcode,organisation,premise,street,locality,town,county\n"
                              "ZZ1 1AA,,2,Quay Street,,Sampleton,Sampleshire\n");
    ASSERT_FALSE(BuildAddressFile(source, folder_.path() / "Address" / "addresses.db"));
    EXPECT_EQ(std::filesystem::status(folder_.path() / "Address" / "addresses.db").permissions(),
              std::filesystem::perms(0644))
        << "every user of the machine reads the sample's addresses";
    AddressFile file;
    ASSERT_TRUE(file.open(folder_.path() / "Address"));
    const std::vector<AddressRow> rows = file.find("zz1  1aa");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].street, "Quay Street");
    EXPECT_EQ(file.find("ZZ1 ???").size(), 1u);

    const auto noHeader = write("x.db.csv", "ZZ1 1AA,,2,Quay Street,,Sampleton,Sampleshire\n");
    EXPECT_TRUE(BuildAddressFile(noHeader, folder_.path() / "x.db"));
    const auto shortRow = write("y.db.csv", "postcode,organisation,premise,street,locality,town,county\nZZ1,,2\n");
    const auto failure = BuildAddressFile(shortRow, folder_.path() / "y.db");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 2);
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "y.db"));
}

// The service may run as a user of its own: a sample file only the building user could read
// made its addresses silently missing there.
TEST(BuiltSample, EveryFileIsReadableByEveryUser) {
    std::vector<std::string> unreadable;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TORVALINE_KB_DIR))
        if (entry.is_regular_file() &&
            (entry.status().permissions() & std::filesystem::perms::others_read) == std::filesystem::perms::none)
            unreadable.push_back(entry.path().string());
    EXPECT_EQ(unreadable, std::vector<std::string>{});
}

}  // namespace
}  // namespace torvaline::kbc
