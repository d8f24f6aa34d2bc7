/*
 * Writes the document table out as the edits section of an interview file and reads it back, byte
 * for byte. A section is the tag NEWEDITS, ten fields for each of the 100 rows and the option
 * letters, each field being a three-byte length and its bytes. ReadEditsSection checks and refuses
 * without moving the position, and ApplyEditsSection then fills the table; LoadEditsSection does
 * without that refusal. When a section cannot be used, its bytes are kept and written back in
 * place of the table until the document is cleared. The second fixture takes whole saved files
 * down the same path.
 */
#include "document/editing/edits_section.h"

#include <gtest/gtest.h>

#include "document/editing/document_editing.h"
#include "document/editing/document_rows.h"
#include "document/editing/edit_state.h"
#include "engine/session.h"
#include "foundation/system/file_replace.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text_codec.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"
#include "store/interview_fixture.h"
#include "support/route_fixture.h"

namespace torvaline::testing {
namespace {

using Row = std::array<std::string, 10>;

class EditsSectionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        engine().session().CompanyCode = "zz";
        tables().Reset(100);
    }
    DocumentTables& tables() { return engine().document().tables(); }
    // A copy of rows 1 to 100, so a later load cannot change it; row 0 is skipped, and the table
    // must hold at least 101 entries.
    std::vector<Row> document() { return {tables().Document.begin() + 1, tables().Document.begin() + 101}; }
    // The statuses fixture with the columns the numbering and the layout fill.
    void putStatuses() {
        PutDocumentRows(engine(), ReadDocumentRows("statuses.rows"));
        // Resizing after the rows are put has to keep them; DocumentRowLimit then sets how many
        // rows the section writes.
        tables().Reset(100);
        tables().DocumentRowLimit = 100;
        for (int row = 1; row < tables().ParagraphCount; ++row) {
            Row& columns = tables().Row(row);
            // Columns 3 and 5 hold the numbering of the rows before and after, with START and END
            // at the two ends; row 2 gets the codes of rows 1 and 3.
            columns[3] = row == 1 ? "START" : tables().Row(row - 1)[4];
            columns[5] = tables().Row(row + 1)[4].empty() ? "END" : tables().Row(row + 1)[4];
            // The keys of the rows around, as the section keeps them (trimmed).
            columns[8] = row == 1 ? "Start" : Trim(tables().Row(row - 1)[1]);
            columns[9] = tables().Row(row + 1)[1].empty() ? "End" : Trim(tables().Row(row + 1)[1]);
        }
        tables().Row(3)[0] = "#HIDE#";
    }
    // An interview file's tail: the section and the two closing numbers.
    static std::string withTrailer(const std::string& section) { return section + " 8  0 "; }
    // Loads the section as the interview file's reader does; false when it is refused.
    bool load(const std::string& file) {
        // True means the section was accepted, not that its rows arrived: one with a corrupt
        // column 0 still returns true.
        std::size_t position = 0;
        const auto section = ReadEditsSection(engine(), file, position);
        if (!section) return false;
        ApplyEditsSection(engine(), *section, file.size());
        return true;
    }
    // An empty text gives three zero bytes, so an unused row is 10 x 3 = 30 bytes, or 27 in the
    // form with nine columns.
    static std::string field(const std::string& text) { return *EncodeNumber3(static_cast<int>(text.size())) + text; }
};

TEST_F(EditsSectionTest, SaveAndLoadGiveEveryColumnBackByteForByte) {
    putStatuses();
    const std::vector<Row> before = document();
    const std::string file = withTrailer(WriteEditsSection(engine()));
    ClearDocumentTable(engine());
    // Clearing the table keeps column 0, so it is emptied by hand; otherwise #HIDE# would be found
    // afterwards even if the load had skipped it.
    tables().Row(3)[0].clear();
    ASSERT_TRUE(load(file));
    const std::vector<Row> after = document();
    for (std::size_t row = 0; row < before.size(); ++row)
        for (std::size_t column = 0; column < 10; ++column)
            EXPECT_EQ(after[row][column], before[row][column]) << "row " << row + 1 << " column " << column;
    EXPECT_EQ(tables().Row(4)[7].find("\xA4 \xA8 \xAE"), tables().Row(4)[7].size() - 6)
        << "the three bytes the codec alone changes";
    EXPECT_EQ(WriteEditsSection(engine()) + " 8  0 ", file) << "written again the same";
}

TEST_F(EditsSectionTest, EveryRowOfTheTableIsWrittenAndAnUnusedOneIsThirtyBytes) {
    PutDocumentRows(engine(),
                    ParseDocumentRows("WP A | 1 0 0 | | One.\nWP B | 2 0 0 | | Two.\nWP C | 3 0 0 | | Three."));
    tables().DocumentRowLimit = 100;
    engine().editing().OptionLetters = "ED";
    const std::string section = WriteEditsSection(engine());
    std::string used;
    // Columns 2 and 7, the two texts, are encoded before their length is taken; the other eight go
    // in as they are. The 97 unused rows add 2910 zero bytes.
    for (int row = 1; row <= 3; ++row)
        for (std::size_t column = 0; column < 10; ++column)
            used += field(column == 2 || column == 7 ? EncodeEditsText(engine(), tables().Row(row)[column])
                                                     : tables().Row(row)[column]);
    EXPECT_EQ(section, "NEWEDITS" + used + std::string(97 * 30, '\0') + field("ED"));
}

TEST_F(EditsSectionTest, TheOlderFormWithoutTagOrColumnZeroLoads) {
    std::string section;
    // The nine fields are columns 1 to 9. Column 0 has no field here and is not cleared by the
    // load, so the value set below must survive.
    section += field("WP12345678") + field("Original") + field("START") + field(std::string("\x01\x00\x00", 3));
    section += field("END") + field("") + field("Current") + field("Start") + field("End");
    for (int row = 2; row <= 100; ++row) section += std::string(27, '\0');
    tables().Row(1)[0] = "kept";
    ASSERT_TRUE(load(withTrailer(section)));
    EXPECT_EQ(tables().Row(1)[0], "kept");
    EXPECT_EQ(tables().Row(1)[1], "WP12345678 ") << "a 10-character key gains its review flag";
    EXPECT_EQ(tables().Row(1)[4], std::string("\x01\x00\x00", 3));
    EXPECT_EQ(tables().Row(1)[7], EncodeStoredText(engine().session(), "Current", 2, 0));
    EXPECT_EQ(DocumentEditState(engine()), 1);
}

TEST_F(EditsSectionTest, AFileEndingAfterTheRowsLoadsAndKeepsTheSessionsOptionLetters) {
    putStatuses();
    engine().editing().OptionLetters = "ED";
    std::string section = WriteEditsSection(engine());
    // The letters ED take 3 + 2 = 5 bytes. The session's letters change to XY afterwards, so a
    // kept value can be told from one read.
    section.resize(section.size() - 5);  // no option letters
    engine().editing().OptionLetters = "XY";
    ASSERT_TRUE(load(section));
    EXPECT_EQ(engine().editing().OptionLetters, "XY");
    EXPECT_EQ(tables().Row(2)[1].substr(0, 2), "WP");
}

TEST_F(EditsSectionTest, TwoCharacterCodesGainABlankAndColumnZeroLosesItsNulls) {
    std::string section = "NEWEDITS" + field(std::string("1\0", 2)) + field("WP12345678 ") + field("") + field("") +
                          field("\x02.") + field("") + field("") + field("") + field("") + field("");
    for (int row = 2; row <= 100; ++row) section += std::string(30, '\0');
    ASSERT_TRUE(load(section + field("")));
    EXPECT_EQ(tables().Row(1)[0], "1");
    EXPECT_EQ(tables().Row(1)[4], " \x02.");
}

TEST_F(EditsSectionTest, ACorruptColumnZeroEmptiesTheDocumentAndTheSectionIsWrittenBackUnchanged) {
    putStatuses();
    std::string section = WriteEditsSection(engine());
    // Row 3's column 0 ("#HIDE#") made eleven bytes long.
    const std::size_t at = section.find(field("#HIDE#"));
    ASSERT_NE(at, std::string::npos);
    // The 9 bytes of length and text become 14, with the length saying 11, so the fields behind
    // still line up and column 0 alone is at fault.
    section.replace(at, 9, field("#HIDE#....."));
    putStatuses();
    ASSERT_TRUE(load(withTrailer(section)));
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Binary File Load Error");
    EXPECT_EQ(
        ui().shown[0].prompt,
        "The Edits within this Binary file are corrupt.\r\nLoading of document portion of this file has been aborted!");
    EXPECT_EQ(DocumentEditState(engine()), 0);
    EXPECT_EQ(WriteEditsSection(engine()), section);

    // The quiet editions stop at the row: the rows before it are read, none after it stays.
    ui().shown.clear();
    engine().session().CompanyCode = "c3";
    putStatuses();
    ASSERT_TRUE(load(withTrailer(section)));
    EXPECT_TRUE(ui().shown.empty());
    EXPECT_EQ(tables().Row(2)[1].substr(0, 2), "WP");
    EXPECT_TRUE(tables().Row(3)[1].empty());
    EXPECT_TRUE(tables().Row(4)[7].empty());
    // The kept bytes win over the table: rows 1 and 2 are in it, yet the section is written back
    // as it was read.
    EXPECT_EQ(WriteEditsSection(engine()), section);

    // A rebuilt document is written from the table again.
    ClearDocumentTable(engine());
    EXPECT_NE(WriteEditsSection(engine()), section);
}

TEST_F(EditsSectionTest, ASectionCutShortIsRefusedOrToldNeverHalfRead) {
    putStatuses();
    const std::string section = WriteEditsSection(engine());
    // The cuts leave nothing, just the 8-byte tag, or part of the rows. Missing option letters are
    // accepted in another test; missing rows are not.
    for (const std::size_t cut : {std::size_t{0}, std::size_t{8}, std::size_t{200}, section.size() - 20}) {
        SCOPED_TRACE(cut);
        std::size_t position = 0;
        EXPECT_FALSE(ReadEditsSection(engine(), section.substr(0, cut), position).has_value());
        EXPECT_EQ(position, 0u);
    }
    // Read without the interview file's checks (a reloaded document): told, and kept.
    putStatuses();
    const std::string cut = section.substr(0, 500);
    std::size_t position = 0;
    // This call reports the damage itself, moves the position to the end of the input and keeps
    // the cut bytes for the next write.
    LoadEditsSection(engine(), cut, position);
    EXPECT_EQ(position, cut.size());
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Binary File Load Error");
    EXPECT_EQ(DocumentEditState(engine()), 0);
    EXPECT_EQ(WriteEditsSection(engine()), cut);
}

TEST_F(EditsSectionTest, LargeFilesReadBlankLengthBytesAsZeroOnlyWhereExactLengthsDoNotFit) {
    putStatuses();
    // A text of 32 characters: its length is the byte 32, which must stay 32.
    tables().Row(2)[7] = std::string(32, 'x');
    const std::string section = WriteEditsSection(engine());
    const std::string padding(260'000, ' ');
    const std::vector<Row> before = document();
    // Every length fits as written, so the byte 32 is read as 32 although the padding makes the
    // file a large one.
    ASSERT_TRUE(load(section + padding.substr(0, 5) + " 8  0 " + padding));
    EXPECT_EQ(document(), before);

    // An older large file wrote a zero byte of a length as a blank.
    std::string older = section;
    const std::size_t key = older.find(field(tables().Row(1)[1]));
    ASSERT_NE(key, std::string::npos);
    // The key is 11 bytes long and the first of its three length bytes is zero. As a blank it no
    // longer fits when read exactly, so it is taken as zero; row 2's length of 32 in the same file
    // must still count as 32.
    older[key] = ' ';
    ASSERT_TRUE(load(older + " 8  0 " + padding));
    EXPECT_EQ(document(), before);
    EXPECT_FALSE(load(older + " 8  0 ")) << "a small file has no blank lengths";
}

TEST_F(EditsSectionTest, NoCutOfASectionCrashesOrLeavesHalfADocument) {
    putStatuses();
    const std::string section = WriteEditsSection(engine());
    // Steps of 97 move the cut 7 bytes on within the 30-byte unused rows, so it lands in different
    // fields and also inside lengths.
    for (std::size_t cut = 1; cut < section.size(); cut += 97) {
        SCOPED_TRACE(cut);
        putStatuses();
        std::size_t position = 0;
        LoadEditsSection(engine(), section.substr(0, cut), position);
        EXPECT_EQ(DocumentEditState(engine()), 0);
        EXPECT_EQ(WriteEditsSection(engine()), section.substr(0, cut));
    }
}

// The section inside a whole interview file, saved and loaded by the answer store.
class EditsInInterviewFileTest : public EngineTest {
protected:
    // An interview is loaded first so that the tests save and reload a filled store, and the
    // messages of that load are dropped, so each test sees its own.
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("interview");
        engine().session().CompanyCode = "zz";
        engine().session().ProductCode = "wq";
        std::vector<int> slots;
        for (int slot = 1; slot <= engine().store().cells().StoreSize(); ++slot) slots.push_back(slot);
        AskSlots(engine(), slots);
        writeFile("will.wq1", BuildInterviewFixture(home() / "will.wq1.src"));
        engine().editing().OptionLetters = "ED";
        access("LOAD", "will.wq1");
        ui().shown.clear();
    }
    void access(std::string name, std::string path) {
        std::string option;
        engine().store().AccessStore(name, path, option);
    }
    std::string contentOf(const std::string& name) {
        std::string content;
        EXPECT_TRUE(ReadWholeFile(home() / name, content));
        return content;
    }
    DocumentTables& tables() { return engine().document().tables(); }
};

TEST_F(EditsInInterviewFileTest, TheDocumentComesBackFromASavedInterview) {
    PutDocumentRows(engine(), ReadDocumentRows("statuses.rows"));
    tables().Reset(100);
    tables().Row(3)[0] = "#HIDE#";
    const auto before = tables().Document;
    access("SAVE", "copy.wq1");
    ClearDocumentTable(engine());
    access("LOAD", "copy.wq1");
    EXPECT_TRUE(ui().shown.empty());
    for (int row = 1; row <= 8; ++row)
        for (std::size_t column = 0; column < 10; ++column)
            EXPECT_EQ(tables().Row(row)[column], before[static_cast<std::size_t>(row)][column]) << row << " " << column;
    // State 2 shows that a deleted row came back as deleted.
    EXPECT_EQ(DocumentEditState(engine()), 2);
}

TEST_F(EditsInInterviewFileTest, ACorruptSectionIsToldAndSavedAgainByteForByte) {
    PutDocumentRows(engine(), ReadDocumentRows("statuses.rows"));
    tables().Reset(100);
    tables().Row(3)[0] = "#HIDE#";
    access("SAVE", "copy.wq1");
    std::string file = contentOf("copy.wq1");
    const std::string hidden = *EncodeNumber3(6) + "#HIDE#";
    const std::size_t at = file.find(hidden);
    ASSERT_NE(at, std::string::npos);
    // The new length goes in with the longer text, so the reader finds the rest of the file five
    // bytes further on.
    file.replace(at, hidden.size(), *EncodeNumber3(11) + "#HIDE#.....");
    writeFile("corrupt.wq1", file);
    access("LOAD", "corrupt.wq1");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Binary File Load Error");
    EXPECT_EQ(DocumentEditState(engine()), 0);
    access("SAVE", "corrupt.wq1");
    EXPECT_EQ(contentOf("corrupt.wq1"), file);
}

}  // namespace
}  // namespace torvaline::testing
