// Form pages in documents: GETFORM rows stacked on form pages from measured form files,
// a part that does not fit carried to a new page under its first part, repeated parts
// numbered, unreadable and unsafe forms reported, and pages removed from the page images.
#include "document/layout/forms/form_page_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "document/imaging/document_view.h"
#include "document/layout/layout_fixture.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"

namespace torvaline {
namespace {

// Places GETFORM rows one at a time and reads back the table they fill. A cell is addressed by
// part first and page second, and placing fills both from 1.
class FormPageTableTest : public testing::LayoutTest {
protected:
    FormPageTable& table() { return layout().FormPages; }
    // A form file of the current product ("zq"): each section a frame `height` cm high at 3 cm.
    void writeForm(const std::string& name, const std::vector<std::pair<std::string, double>>& sections) {
        // Each section is its key followed by one frame line, both closed by the two bytes DC DD.
        // The frame starts 3 cm down, so a section of height 2 reaches from 3 to 5 cm.
        std::string content;
        for (const auto& [key, height] : sections)
            content += key + "\xDC\xDD" + "RectangleFrame 2,3,10," + std::to_string(height) +
                       ",,0,,,0.5,0,#000000,#000000,,\xDC\xDD";
        // The stream closes as it goes out of scope, so the whole file is written before a
        // following place() measures it. Binary mode keeps the separator bytes as they are.
        std::ofstream out(engine().paths().toHostForWriting(engine().session().NewDataPath + name + ".zqf"),
                          std::ios::binary);
        out << content;
    }
    void place(const std::string& row) { PlaceFormPart(layout(), row); }
    const FormPageCell& cell(int part, int page) { return table().Cell(part, page); }
    std::vector<std::string> titles() {
        std::vector<std::string> found;
        for (const auto& shown : ui().shown) found.push_back(shown.title);
        return found;
    }
};

TEST_F(FormPageTableTest, PartsOfOneGroupStackAndAnotherGroupStartsAPage) {
    writeForm("zzqef001", {{"<A", 2}, {"<B", 2}});
    writeForm("zzqef002", {{"<A", 2}});
    // The first two rows name one file and share page 1. The third part would fit below them, yet
    // it opens page 2 because it belongs to another file. The words after its line break do not
    // keep it from being placed.
    place("GETFORM zzqef001,<A,WHOLE");
    place("GETFORM zzqef001,<B,NO.SIZE");
    place("GETFORM zzqef002,<A,WHOLE\r\nwhat follows the code");
    EXPECT_TRUE(table().HasFormPages);
    ASSERT_EQ(table().PageCount, 2);
    EXPECT_EQ(cell(1, 1).file, "zzqef001.zqf");
    EXPECT_EQ(cell(1, 1).part, "<A");
    EXPECT_EQ(cell(1, 1).partTop, 1710);
    EXPECT_EQ(cell(1, 1).pageY, 1710) << "the first part stands where its form puts it";
    EXPECT_EQ(cell(2, 1).part, "<B");
    EXPECT_EQ(cell(2, 1).sizeMode, "NOSIZE");
    // 3 cm and 5 cm are about 1701 and 2835 twips and appear here as 1710 and 2850, the next
    // multiples of 30. The sum is 1740 + 1230 + 30 = 3000, so the second part begins at 3000
    // although its own form has it at 1710.
    EXPECT_EQ(cell(2, 1).pageY, 1740 + (2850 + 90 - 1710) + 30) << "below the first, 30 twips apart";
    EXPECT_EQ(cell(1, 2).file, "zzqef002.zqf");
    EXPECT_EQ(cell(1, 2).pageY, 1710);
    EXPECT_TRUE(cell(2, 2).file.empty());
}

TEST_F(FormPageTableTest, AWholeFormRowTakesACellOfItsOwn) {
    writeForm("zzqef003", {{"<PAGE", 2}});
    // No part is named, so the form keeps its own positions: the frame's 3 cm does not show in
    // partTop or pageY, which stay 0.
    place("GETFORM zzqef003");
    ASSERT_EQ(table().PageCount, 1);
    EXPECT_EQ(cell(1, 1).file, "zzqef003.zqf");
    EXPECT_EQ(cell(1, 1).part, "");
    EXPECT_EQ(cell(1, 1).sizeMode, "WHOLE");
    EXPECT_EQ(cell(1, 1).partTop, 0);
    EXPECT_EQ(cell(1, 1).pageY, 0);
}

TEST_F(FormPageTableTest, APartThatDoesNotFitGoesOnUnderTheFirstPartRepeated) {
    writeForm("zzqef001", {{"<Head", 10}, {"<Row", 10}});
    place("GETFORM zzqef001,<Head,WHOLE");
    place("GETFORM zzqef001,<Row,WHOLE");
    // Two parts of 10 cm fit below the 3 cm top, a third does not. It leaves slot 3 of page 1 and
    // lands in slot 2 of page 2, because slot 1 there goes to the repeated <Head.
    place("GETFORM zzqef001,<Row,WHOLE");
    ASSERT_EQ(table().PageCount, 2);
    EXPECT_TRUE(cell(3, 1).file.empty()) << "the third part left the first page";
    EXPECT_EQ(cell(1, 2).part, "<Head");
    // The minus sign is what tells a repeated part from one placed by its own row, so code that
    // reads these values has to allow for it.
    EXPECT_EQ(cell(1, 2).pageY, -1710) << "the repeated first part's values are negated";
    EXPECT_EQ(cell(1, 2).partTop, -1710);
    EXPECT_EQ(cell(2, 2).part, "<Row");
    EXPECT_EQ(cell(2, 2).pageY, cell(2, 1).pageY) << "in the place of the page before's second part";
}

TEST_F(FormPageTableTest, APartTallerThanAPageStandsAloneAndPlacingGoesOn) {
    writeForm("zzqef001", {{"<Small", 2}, {"<Huge", 40}});
    place("GETFORM zzqef001,<Small,WHOLE");
    place("GETFORM zzqef001,<Huge,WHOLE");
    // Repeating the 40 cm part above this one would leave no room on page 3, nor on any page after
    // it. So nothing is repeated here, and placing comes to an end instead of opening page after
    // page.
    place("GETFORM zzqef001,<Small,WHOLE");
    EXPECT_EQ(table().PageCount, 3);
    EXPECT_EQ(cell(1, 2).part, "<Huge");
    EXPECT_TRUE(cell(2, 2).file.empty());
    EXPECT_EQ(cell(1, 3).part, "<Small") << "no room under the huge part repeated: alone on the page";
    EXPECT_TRUE(cell(2, 3).file.empty());
}

// Until a form takes a cell every cell reads empty, as after a reset; a cell outside the
// table is refused either way.
TEST_F(FormPageTableTest, CellsReadEmptyUntilAFormTakesOneAndAgainAfterAReset) {
    // Reading goes through a const reference, because Cell on a table that is not const hands out
    // a cell that can be assigned to.
    const FormPageTable& cells = table();
    const auto expectEmptyAndBounded = [&](const char* when) {
        // Both indexes run from 0 to 50 inclusive. 0 is accepted although placing starts at 1,
        // while 51 and -1 throw.
        for (const auto& [part, page] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {50, 50}})
            EXPECT_TRUE(cells.Cell(part, page).file.empty()) << when << ": " << part << "," << page;
        for (const auto& [part, page] : std::vector<std::pair<int, int>>{{51, 1}, {1, 51}, {-1, 1}, {1, -1}})
            EXPECT_THROW((void)cells.Cell(part, page), std::out_of_range) << when << ": " << part << "," << page;
    };
    expectEmptyAndBounded("before any form");
    writeForm("zzqef003", {{"<PAGE", 2}});
    place("GETFORM zzqef003");
    ASSERT_EQ(cells.Cell(1, 1).file, "zzqef003.zqf");
    table().Reset();
    expectEmptyAndBounded("after a reset");
}

TEST_F(FormPageTableTest, FiftyPagesAreTheLimit) {
    for (int n = 0; n < 52; ++n) {
        const std::string name = "zzqef" + std::to_string(100 + n);
        writeForm(name, {{"<P", 2}});
        place("GETFORM " + name);
    }
    // Each form without a part takes a page, so the names ending in 100 to 149 fill the table, and
    // 150 and 151 are left out.
    EXPECT_EQ(table().PageCount, FormPageTable::Limit);
    EXPECT_EQ(cell(1, 50).file, "zzqef149.zqf");
    std::ifstream log(home() / "Torvaline.log");
    int lines = 0;
    for (std::string line; std::getline(log, line);) lines += line.find("more than 50 pages") != std::string::npos;
    EXPECT_EQ(lines, 1) << "one line for the forms left out";
}

TEST_F(FormPageTableTest, RepeatedPartsAreNumberedAcrossHeadings) {
    const char* parts[] = {"<Row", "<RowHeading", "<Row", "<Row", "<Other"};
    // The cells are filled by hand, so the count needs no form file. Each earlier cell with the
    // same part adds 10: the three <Row cells get 0, 10 and 20, and the <RowHeading between them
    // neither counts nor restarts the run.
    for (int i = 0; i < 5; ++i) table().Cell(i + 1, 1) = {"f.zqf", parts[i], 0, "WHOLE", 0, 0};
    table().Cell(1, 2) = {"f.zqf", "<Other", 0, "WHOLE", 0, 0};
    CountRepeatedGridEntries(layout());
    EXPECT_EQ(cell(1, 1).repeatOffset, 0);
    EXPECT_EQ(cell(2, 1).repeatOffset, 0) << "a heading is not counted";
    EXPECT_EQ(cell(3, 1).repeatOffset, 10);
    EXPECT_EQ(cell(4, 1).repeatOffset, 20);
    EXPECT_EQ(cell(5, 1).repeatOffset, 0);
    EXPECT_EQ(cell(1, 2).repeatOffset, 10) << "the count runs on across pages";
}

TEST_F(FormPageTableTest, UnreadableAndUnsafeFormsAreReportedOnceAndPlaceNothing) {
    writeForm("zzqef001", {{"<A", 2}});
    std::ofstream(home() / "outside.zqf") << "<A\xDC\xDDRectangleFrame 2,3,10,2,,0,,,0.5,0,#000000,#000000,,";
    for (const char* row : {"GETFORM ../outsid,<A,WHOLE", "GETFORM c:outside,<A,WHOLE", "GETFORM zzqef009,<A,WHOLE",
                            "GETFORM zzqef009,<A,WHOLE", "GETFORM zzqef001,<Missing,WHOLE"})
        place(row);
    // Five rows give four reports, because the second request for zzqef009 stays silent. In the
    // last row the file exists and only the part is absent.
    EXPECT_EQ(titles(), std::vector<std::string>(4, "Form page error"));
    // The number of pages is left open: whatever pages were begun, their cells must be empty.
    for (int page = 1; page <= table().PageCount; ++page)
        for (int part = 1; part <= 3; ++part) EXPECT_TRUE(cell(part, page).file.empty()) << part << "," << page;
}

TEST_F(FormPageTableTest, TheLayoutHandsItsFormPagesToThePainters) {
    writeForm("zzqef001", {{"<A", 2}, {"<B", 2}});
    setTexts({"GETFORM zzqef001,<A,WHOLE", "GETFORM zzqef001,<B,WHOLE", "GETFORM zzqef001,<B,WHOLE"});
    layout().LayoutDocument();
    EXPECT_EQ(layout().LastPageLine(), layout().LinesPerPage());
    const auto& items = engine().documentView().FormPageItems;
    ASSERT_EQ(items.count(1), 1u);
    // The painters' list counts from 0 and the table from 1, so index 1 here is Cell(2, 1). The
    // table's partTop and pageY arrive as start and end, and the second <B, at index 2, carries
    // its repeat offset of 10 as instance.
    const FormPageItem& second = items.at(1)[1];
    EXPECT_EQ(second.file, "zzqef001.zqf");
    EXPECT_EQ(second.sectionKey, "<B");
    EXPECT_EQ(second.start, cell(2, 1).partTop);
    EXPECT_EQ(second.end, cell(2, 1).pageY);
    EXPECT_EQ(items.at(1)[2].instance, 10);
    setTexts({"plain words"});
    layout().LayoutDocument();
    EXPECT_TRUE(engine().documentView().FormPageItems.empty()) << "a run without forms leaves none";
}

TEST_F(FormPageTableTest, RemovingAPageRenumbersThePictureReferences) {
    auto& images = engine().printing().formPages().FormPageFiles;
    for (int n = 1; n <= 5; ++n) images[static_cast<std::size_t>(n)] = "zzqef00" + std::to_string(n) + ".zqf";
    setTexts({"REMOVE FORM PAGE 003 @(3,1,1,1,1,gone)",
              "@(4,1,1,1,1,four) @(5,1,1,1,1,five) @(2,1,1,1,1,two) @(3,1,1,1,1,x(y))z"});
    const int lines = layout().LinesPerPage();
    ApplyRemoveFormPage(engine());
    // Files above the removed page move down one place and the last place is emptied. The
    // references in the rows follow: 4 becomes 3, 5 becomes 4, 2 stays, and those to page 3 are
    // cut out.
    EXPECT_EQ(images[3], "zzqef004.zqf");
    EXPECT_EQ(images[4], "zzqef005.zqf");
    EXPECT_TRUE(images[5].empty());
    EXPECT_EQ(engine().documentView().ScrollMax, 4 * lines - 1);
    auto& rows = engine().document().tables();
    EXPECT_EQ(rows.Row(1)[7], "REMOVE FORM PAGE 003 ");
    // A reference ends at the bracket that matches its first one. The one holding x(y) is
    // therefore removed whole, and only the z behind it remains.
    EXPECT_EQ(rows.Row(2)[7], "@(3,1,1,1,1,four) @(4,1,1,1,1,five) @(2,1,1,1,1,two) z");
}

}  // namespace
}  // namespace torvaline
