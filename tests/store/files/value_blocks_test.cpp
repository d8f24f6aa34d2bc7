#include "store/files/value_blocks.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/system/file_replace.h"
#include "store/files/interview_file.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

// A file whose values block starts at `start`, padded beyond 10,000 characters by what
// follows the block (an interview file's edits section).
std::string fileWith(const std::string& block, std::size_t start = 10) {
    return std::string(start, 'N') + block + std::string(10'001, 'E');
}

TEST(ValueBlocks, PlainValuesAreReadUpToTheirLineEndsWithCommasRestored) {
    const std::string file = fileWith("one\x15 two\r\n\r\n   three\r\n");
    std::size_t position = 10;
    const auto values = ReadPlainStoreValues(file, position, 10);
    EXPECT_EQ(values, (std::vector<std::string>{"one, two", "", "   three"}));
    EXPECT_EQ(position, 10u + 22u);
    EXPECT_EQ(file[position], 'E');
}

TEST(ValueBlocks, FileOfTenThousandCharactersOrFewerHoldsNoValues) {
    const std::string file = std::string(10, 'N') + "one\r\ntwo\r\n" + std::string(9'000, 'E');
    std::size_t position = 10;
    EXPECT_TRUE(ReadPlainStoreValues(file, position).empty());
    EXPECT_EQ(position, 10u);
}

TEST(ValueBlocks, PlainReaderStopsAtItsLimitAtTheStartOfTheNextLine) {
    std::string block;
    for (int line = 1; line <= 1001; ++line) block += "v" + std::to_string(line) + "\r\n";
    const std::string file = fileWith(block);
    std::size_t position = 10;
    const auto values = ReadPlainStoreValues(file, position);
    ASSERT_EQ(values.size(), 1000u);
    EXPECT_EQ(values.back(), "v1000");
    EXPECT_EQ(file.substr(position, 7), "v1001\r\n");

    std::size_t skipped = 10;
    SkipStoreValues(file, skipped);
    EXPECT_EQ(skipped, position);
}

TEST(ValueBlocks, WrittenPlainBlockKeepsCommasAndTurnsLineBreaksIntoAmpersands) {
    const std::string block = WritePlainStoreValues({"a, b", "line\r\nbreak", "lone\rcr\nlf", ""});
    EXPECT_EQ(block, "a\x15 b\r\nline&&break\r\nlone&cr&lf\r\n\r\n");
    std::size_t position = 10;
    EXPECT_EQ(ReadPlainStoreValues(fileWith(block), position),
              (std::vector<std::string>{"a, b", "line&&break", "lone&cr&lf", ""}));
}

TEST(ValueBlocks, ScrambledBlockHoldsAThousandValuesAndTheSignature) {
    std::vector<std::string> values(1000);
    values[0] = ">*Smith, John";
    values[1] = "two\r\nlines";
    values[999] = "last";
    const std::string signature("\x00\xFF\x1B", 3);
    const auto block = WriteScrambledStoreValues(values, signature);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->find("Smith"), std::string::npos);

    const std::string file = "HEAD" + *block + "rest";
    std::size_t position = 4;
    std::vector<std::string> read;
    std::string readSignature;
    ASSERT_TRUE(ReadScrambledStoreValues(file, position, read, readSignature));
    ASSERT_EQ(read.size(), 1000u);
    EXPECT_EQ(read[0], ">*Smith, John");
    EXPECT_EQ(read[1], "two&&lines");
    EXPECT_EQ(read[2], "");
    EXPECT_EQ(read[999], "last");
    EXPECT_EQ(readSignature, signature);
    EXPECT_EQ(file.substr(position), "rest");
}

TEST(ValueBlocks, ScrambledBlockCutShortReadsNothing) {
    const auto block = WriteScrambledStoreValues({"a"}, "sig");
    ASSERT_TRUE(block);
    const std::string file = block->substr(0, block->size() - 2);
    std::size_t position = 0;
    std::vector<std::string> values = {"kept"};
    std::string signature = "kept";
    EXPECT_FALSE(ReadScrambledStoreValues(file, position, values, signature));
    EXPECT_EQ(position, 0u);
    EXPECT_EQ(values, std::vector<std::string>{"kept"});
}

TEST(ValueBlocks, SignaturePixelsTakeTheirGreyFromTwoBitsEach) {
    // Pixel k uses bits 2k (170) and 2k+1 (85): 0b11'10'01'00 gives 0, 170, 85, 255.
    const SignaturePicture picture = DrawSignatureImage(std::string(1, static_cast<char>(0b11100100)));
    ASSERT_EQ(picture.points.size(), 4u);
    EXPECT_EQ(picture.points[0].grey, 0);
    EXPECT_EQ(picture.points[1].grey, 170);
    EXPECT_EQ(picture.points[2].grey, 85);
    EXPECT_EQ(picture.points[3].grey, 255);
    EXPECT_EQ(picture.points[3].xTwips, 45);
    EXPECT_EQ(picture.widthTwips, 6330);
    EXPECT_EQ(picture.heightTwips, 4360);
}

TEST(ValueBlocks, SignatureRowsAre422PixelsAndAWhiteCharacterIs255) {
    const std::string signature(224 * 422 / 4, '\xFF');
    ASSERT_EQ(signature.size(), 23'632u);
    const SignaturePicture picture = DrawSignatureImage(signature);
    ASSERT_EQ(picture.points.size(), 224u * 422u);
    EXPECT_EQ(picture.points[421].xTwips, 421 * 15);
    EXPECT_EQ(picture.points[421].yTwips, 0);
    EXPECT_EQ(picture.points[422].xTwips, 0);
    EXPECT_EQ(picture.points[422].yTwips, 15);
    EXPECT_EQ(picture.points.back().yTwips, 223 * 15);
    for (const auto& point : picture.points) ASSERT_EQ(point.grey, 255);
}

class CopySavedInterviewFileTest : public testing::EngineTest {};

TEST_F(CopySavedInterviewFileTest, SavedFileIsCopiedIntoTheDuplicateFolderAndFailuresAreIgnored) {
    engine().session().SourcePath = "files\\";
    engine().session().CurrentFileName = "Smith.wq1";
    engine().company().DuplicateDestinationPath = "copies\\";
    CopySavedInterviewFile(engine());  // no file yet: nothing happens
    EXPECT_FALSE(std::filesystem::exists(home() / "copies" / "Smith.wq1"));

    writeFile("files/Smith.wq1", std::string("HD5\0saved", 9));
    CopySavedInterviewFile(engine());
    std::string copy;
    ASSERT_TRUE(ReadWholeFile(home() / "copies" / "Smith.wq1", copy));
    EXPECT_EQ(copy, std::string("HD5\0saved", 9));
}

}  // namespace
}  // namespace torvaline
