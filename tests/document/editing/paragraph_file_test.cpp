/*
 * Checks how paragraph texts are coded for a line-based file and how the window over that file
 * lists, edits, deletes and hands on its records. The fixture writes records straight to disk, a
 * window reads them as it is constructed, and the results are checked in the window's fields, the
 * file and the session. The file and the session must therefore be ready before a window is made.
 * PendingAction works both ways: the window looks at it on opening and leaves its outcome there.
 */
#include "document/editing/libraries/paragraph_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "document/editing/document_rows.h"
#include "engine/session.h"
#include "foundation/system/file_replace.h"
#include "platform/devices/clipboard.h"

namespace torvaline::testing {
namespace {

class ParagraphFileTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        engine().session().CompanyCode = "zz";
        engine().session().NewDataPath = "data\\";
    }
    // A file of records "ref|description|text" a line (the text's "\n" a line break).
    void writeRecords(const std::vector<std::array<std::string, 3>>& records) {
        std::string content;
        // On disk the text comes first and the reference last, the reverse of the order in the
        // braces. A record is three lines, so a raw line break in the text would shift the fields
        // after it; coding the text prevents that.
        for (const auto& [reference, description, text] : records)
            content += EncodeParagraphText(text) + "\r\n" + description + "\r\n" + reference + "\r\n";
        writeFile("data/pdbase1.dat", content);
    }
    std::string fileContent() {
        std::string content;
        // An unreadable file also gives an empty string, so an empty result alone does not prove
        // that the file exists.
        if (!ReadWholeFile(home() / "data" / "pdbase1.dat", content)) return {};
        return content;
    }
};

TEST_F(ParagraphFileTest, TextsComeBackWithTheirCommasAndLineBreaks) {
    const std::string text = "One, two\r\nthree  four";
    const std::string coded = EncodeParagraphText(text);
    EXPECT_EQ(coded.find(','), std::string::npos);
    EXPECT_EQ(coded.find('\r'), std::string::npos);
    // The round trip is not exact: a space appears before the line break, and the two spaces
    // before "four" become one.
    EXPECT_EQ(DecodeParagraphText(coded), "One, two \r\nthree four");
    const std::vector<ParagraphRecord> read = ReadParagraphRecords(coded + "\r\nDesc\r\nREF1\r\nCut\r\nshort");
    ASSERT_EQ(read.size(), 1u) << "a record cut short is left out";
    EXPECT_EQ(read[0].reference, "REF1");
}

TEST_F(ParagraphFileTest, TheWindowListsSelectsAndSavesTheFile) {
    writeRecords({{"GIFT", "A gift", "I give, devise"}, {"FUN", "Funeral", "My funeral"}});
    engine().session().PendingAction = "";
    ParagraphFileWindow window(engine());
    EXPECT_EQ(engine().session().PendingAction, "Cancel");
    // GIFT was written first but FUN is listed first, so an index into the list is not a position
    // in the file.
    ASSERT_EQ(window.entries, (std::vector<std::string>{"FUN - Funeral", "GIFT - A gift"}));
    EXPECT_FALSE(window.boxesEnabled) << "nothing selected yet";
    window.entries.push_back("NODASH");
    window.SelectEntry(2);
    EXPECT_EQ(window.selected, 0) << "an entry without a dash selects nothing";
    EXPECT_TRUE(window.text.empty());
    window.entries.pop_back();

    window.TypeSearch("gi");
    EXPECT_EQ(window.text, "I give, devise");
    EXPECT_TRUE(window.boxesEnabled);
    window.EditBoxes("GIFT", "A gift", "I give, and bequeath");
    EXPECT_TRUE(window.saveEnabled);
    window.Save();
    EXPECT_FALSE(window.changed);
    EXPECT_NE(fileContent().find("bequeath"), std::string::npos);

    // Accept hands the text on as a single line: the space after P2 goes and the line break
    // becomes " && ".
    window.text = "P2 Second\r\nline";
    window.Accept();
    EXPECT_EQ(engine().session().PendingAction, "P2Second && line");
}

TEST_F(ParagraphFileTest, DeletingTheOnlyRecordLeavesAnEmptyFileAndAGreyList) {
    writeRecords({{"ONLY", "Only one", "Text"}});
    ParagraphFileWindow window(engine());
    window.SelectEntry(0);
    // The reply has to be queued first, because Delete asks its question while it runs.
    ui().queueReply(ButtonYes);
    window.Delete();
    EXPECT_EQ(ui().shown.back().prompt, "Delete 'ONLY' now?");
    EXPECT_TRUE(fileContent().empty());
    EXPECT_TRUE(window.entries.empty());
    EXPECT_FALSE(window.listEnabled);
    EXPECT_FALSE(window.deleteEnabled);
    EXPECT_FALSE(window.acceptEnabled);
}

TEST_F(ParagraphFileTest, AFullFileAllowsNoNewRecordAndTwoEditionsOnlyReadItBelowLevelNine) {
    std::vector<std::array<std::string, 3>> records;
    // Exactly the capacity is written, so New must be off once the limit is reached, not only when
    // it is passed.
    for (int i = 1; i <= ParagraphFileCapacity; ++i) records.push_back({"R" + std::to_string(i), "D", "T"});
    writeRecords(records);
    {
        ParagraphFileWindow full(engine());
        EXPECT_FALSE(full.newEnabled);
    }
    writeRecords({{"GIFT", "A gift", "Text"}});
    engine().session().CompanyCode = "b1";
    engine().session().AccessLevel = "5";
    ParagraphFileWindow limited(engine());
    limited.SelectEntry(0);
    EXPECT_EQ(limited.text, "Text");
    EXPECT_FALSE(limited.boxesEnabled);
    EXPECT_FALSE(limited.newEnabled);
    EXPECT_FALSE(limited.deleteEnabled);
    limited.EditBoxes("X", "Y", "Z");
    EXPECT_EQ(limited.text, "Text") << "the boxes cannot be changed";
    // Insert still works when the boxes are locked: the text travels by the clipboard and
    // PendingAction asks for the paste.
    limited.Insert();
    EXPECT_EQ(engine().session().PendingAction, "Paste From Clipboard");
    EXPECT_EQ(engine().clipboard().GetText(), "Text");
}

TEST_F(ParagraphFileTest, AMissingFileGivesAnEmptyListAndNewStartsARecord) {
    // Set before the window is made, since the constructor takes question mode from it.
    engine().session().PendingAction = "QuestionText";
    ParagraphFileWindow window(engine());
    EXPECT_TRUE(window.questionMode);
    EXPECT_TRUE(window.entries.empty());
    EXPECT_EQ(ParagraphFilePath(engine(), "QText"), "data\\zz_UserText1.dat");
    window.New();
    EXPECT_EQ(window.entries, (std::vector<std::string>{"New Item"}));
    EXPECT_EQ(window.description, "New Item");
    EXPECT_TRUE(window.boxesEnabled);
}

}  // namespace
}  // namespace torvaline::testing
