/*
 * Checks how the history window turns a client's stored records into rows under the columns set in
 * the product's ini file. The window reads the settings and the records while it is created, so
 * both must be in place before that. Its caption, columns and rows can then be read directly.
 */
#include "document/editing/libraries/document_history.h"

#include <gtest/gtest.h>

#include "database/database_access.h"
#include "document/editing/document_rows.h"
#include "engine/session.h"

namespace torvaline::testing {
namespace {

class DocumentHistoryTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        engine().session().CompanyCode = "zz";
        engine().session().ProductCode = "wq";
    }
    // Field rows 1 to n named, and their values in records 1, 2, ...
    void records(const std::vector<std::string>& names, const std::vector<std::vector<std::string>>& values) {
        // The data is laid out sideways: a field keeps its row, counted from 1, and a record is a
        // column, so value m of record k goes to row m + 1, column FirstRecordColumn + k.
        ActionData& data = engine().database().records.actionData;
        for (std::size_t m = 0; m < names.size(); ++m) (void)data.set(static_cast<int>(m + 1), FieldNameAt, names[m]);
        for (std::size_t k = 0; k < values.size(); ++k)
            for (std::size_t m = 0; m < values[k].size(); ++m)
                (void)data.set(static_cast<int>(m + 1), FirstRecordColumn + static_cast<int>(k), values[k][m]);
    }
};

TEST_F(DocumentHistoryTest, WithoutColumnsThereAreNoColumnsAndNoRows) {
    // The record has a date, but without column settings there is no place to show it.
    records({"DocDate"}, {{"2026-01-01"}});
    DocumentHistoryWindow window(engine(), "John Paul", "Smith");
    EXPECT_EQ(window.caption, "History of: John  Smith");
    EXPECT_TRUE(window.rows.empty());
    for (const HistoryColumn& column : window.columns) EXPECT_TRUE(column.caption.empty());
    // Creating the window sets this flag, even when there is nothing to list.
    EXPECT_TRUE(engine().database().action.HistoryWindowOpen);
}

TEST_F(DocumentHistoryTest, FieldsGoToTheirColumnsJoinedWithABlank) {
    // The key ends in the product code, wq. Its value has three parts: the caption, the field
    // names parted by blanks, and a sample text.
    writeFile("zzprod.ini",
              "[Products]\r\nProduct1=wq Will\r\n[History Dialog]\r\nColumn1wq=Date|DocDate RevDate|0000-00-00\r\n"
              "Column2wq=Document|DocName DocKind|Long document name\r\nColumn3wq=User|UserId|user\r\n");
    records({"DocName", "DocKind", "UserId", "DocDate", "RevDate"},
            {{"Will", "Draft", "jo", "2026-01-01", "2026-02-01"}, {"Codicil", "", "", "2026-03-01"}});
    DocumentHistoryWindow window(engine(), "Ann", "Jones");
    EXPECT_EQ(window.caption, "History of: Ann Jones");
    EXPECT_EQ(window.columns[0].caption, "Date ");
    EXPECT_EQ(window.columns[1].sample, "Long document name");
    ASSERT_EQ(window.rows.size(), 3u) << "two date fields of the first record give two rows";
    // Each value is added behind a blank, which explains the leading one. The second date adds to
    // the first, so the second row shows both.
    EXPECT_EQ(window.rows[0][0], " 2026-01-01");
    EXPECT_EQ(window.rows[1][0], " 2026-01-01 2026-02-01");
    EXPECT_EQ(window.rows[2][0], " 2026-03-01");
    EXPECT_TRUE(window.rows[2][1].empty()) << "the second record's names came before its row";
}

}  // namespace
}  // namespace torvaline::testing
