/*
 * Checks the window for the user's own paragraphs, from the category list and the item numbers to
 * saving, deleting and the clipboard buttons. A category is one text file in which an item is
 * known only by its position, so empty items have to be written as well. The window reads the
 * categories and the first file when it is created, so the tests write their files before that.
 * Edits stay in the window until a save, and a second window then shows what really reached the
 * file.
 */
#include "document/editing/libraries/custom_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "document/editing/document_rows.h"
#include "engine/session.h"
#include "foundation/system/file_replace.h"
#include "platform/devices/clipboard.h"

namespace torvaline::testing {
namespace {

class CustomLibraryTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        engine().session().CompanyCode = "zz";
        engine().session().DatabasePath = "db\\";
        // The letter behind "Custom" names both the category's file and its items. The "&" in the
        // first name is a menu mark and does not appear in the caption.
        writeFile("zzprod.ini", "[Custom Catagories]\r\nCustomA=Guardianship &Clauses\r\nCustomB=Funeral Wishes\r\n");
    }
    // A category file holding the items given (coded values), the rest empty, cut after
    // `lines` lines when given.
    void writeCategory(const std::string& letter, const std::map<int, std::pair<std::string, std::string>>& given,
                       int lines = 200) {
        std::string content;
        for (int n = 1; n <= CustomCategoryItems && n * 2 <= lines; ++n) {
            const auto at = given.find(n);
            const auto [description, text] = at == given.end() ? std::pair<std::string, std::string>() : at->second;
            content += "\"" + description + "\"\r\n\"" + text + "\"\r\n";
        }
        writeFile("db/zzCustom" + letter + ".txt", content);
    }
    std::string category(const std::string& letter) {
        std::string content;
        if (!ReadWholeFile(home() / "db" / ("zzCustom" + letter + ".txt"), content)) return {};
        return content;
    }
    static int lineCount(const std::string& content) {
        int lines = 0;
        // The search goes on two characters later, behind the line end just counted. Line breaks
        // inside an item are coded on saving and so do not add to the count.
        for (std::size_t at = content.find("\r\n"); at != std::string::npos; at = content.find("\r\n", at + 2)) ++lines;
        return lines;
    }
};

TEST_F(CustomLibraryTest, CommasQuotesAndLineBreaksSurviveASaveAndANewReading) {
    // Commas, quotes and line breaks each become a single character, so that an item stays on its
    // line between its quotes. The expected text is split into pieces because "b" and "c" are hex
    // digits and would otherwise be read as part of the escape before them.
    EXPECT_EQ(CROUT("a, \"b\"\r\nc"),
              "a\xC0 \xC1"
              "b\xC1\xBF"
              "c");
    writeCategory("A", {});
    const std::string description = "Guardian, \"named\"";
    const std::string text = "I appoint \"X\", of Y,\r\nas guardian\r\nof my children";
    {
        // This window lives in its own block, so the one created later can take the item only from
        // the file.
        CustomParagraphWindow window(engine());
        EXPECT_EQ(window.menuCaption, "Category: Guardianship Clauses");
        ASSERT_EQ(window.categories.size(), 2u);
        EXPECT_EQ(window.categories[1].letter, "B");
        window.New();
        EXPECT_EQ(window.current, "CP-A01");
        EXPECT_TRUE(window.saveEnabled);
        window.EditBoxes(description, text);
        window.Save();
        EXPECT_FALSE(window.changed);
        EXPECT_FALSE(window.saveEnabled);
    }
    EXPECT_EQ(lineCount(category("A")), 200) << "empty items are written too";
    CustomParagraphWindow again(engine());
    ASSERT_EQ(again.entries, (std::vector<std::string>{"CP-A01"}));
    EXPECT_EQ(again.description, description) << "the first entry is shown on load";
    EXPECT_EQ(again.text, text);
}

TEST_F(CustomLibraryTest, EntriesNameTheItemsLastTwoDigitsAndItemHundredOpens) {
    // Item 100 is named by its last two digits, CP-B00, and so sorts to the front, while its
    // number in the window stays 100.
    writeCategory("B", {{7, {"Seven", "Text seven"}}, {100, {"Hundred", "Text\xBFhundred"}}, {12, {"", "Only text"}}});
    CustomParagraphWindow window(engine());
    window.ChooseCategory(1);
    EXPECT_EQ(window.menuCaption, "Category: Funeral Wishes");
    ASSERT_EQ(window.entries, (std::vector<std::string>{"CP-B00", "CP-B07", "CP-B12"}));
    EXPECT_EQ(window.currentItem, 100);
    EXPECT_EQ(window.text, "Text\r\nhundred");
    // The argument is the place in the list, not the item's number: 2 is CP-B12.
    window.ChooseItem(2);
    EXPECT_EQ(window.text, "Only text") << "an item with text but no description is listed";
    window.EditBoxes("Now described", "Only text");
    window.Save();
    CustomParagraphWindow again(engine());
    // A new window opens on the first category, so B has to be chosen again before its items can
    // be reached.
    again.ChooseCategory(1);
    again.ChooseItem(2);
    EXPECT_EQ(again.description, "Now described");
}

TEST_F(CustomLibraryTest, TypingWithNoItemChosenStoresNothing) {
    writeCategory("A", {});
    CustomParagraphWindow window(engine());
    EXPECT_TRUE(window.current.empty());
    // Typing turns on saving even without an item, but there is no number to store the text under.
    // The save then writes the file back with its hundred empty pairs.
    window.EditBoxes("Stray", "typing");
    EXPECT_TRUE(window.saveEnabled);
    window.Save();
    EXPECT_EQ(category("A"), [] {
        std::string empty;
        for (int n = 0; n < 2 * CustomCategoryItems; ++n) empty += "\"\"\r\n";
        return empty;
    }());
}

TEST_F(CustomLibraryTest, DeleteTakesTheEntryAwayAndNewFindsTheFreeNumbers) {
    std::map<int, std::pair<std::string, std::string>> items;
    // Only number 100 is left free, so the first New takes it and the second finds the category
    // full.
    for (int n = 1; n <= 99; ++n) items[n] = {"D" + std::to_string(n), "T"};
    writeCategory("A", items);
    CustomParagraphWindow window(engine());
    window.New();
    EXPECT_EQ(window.current, "CP-A00") << "with 1 to 99 taken New takes 100";
    window.EditBoxes("Hundred", "T");
    window.Save();
    window.New();
    EXPECT_EQ(ui().shown.back().title, "New") << "a full category says so";
    EXPECT_EQ(window.entries.size(), 100u);

    // CP-A00 sorts first, so place 0 is item 100.
    window.ChooseItem(0);
    // The answer has to be waiting before Delete asks its question.
    ui().queueReply(ButtonOk);
    window.Delete();
    EXPECT_EQ(ui().shown.back().prompt, "Delete Current Item?");
    EXPECT_EQ(window.entries.size(), 99u) << "the deleted entry leaves the list at once";
    EXPECT_EQ(std::count(window.entries.begin(), window.entries.end(), "CP-A00"), 0);
    EXPECT_EQ(lineCount(category("A")), 200);
    // An empty item is eight characters, twice two quotes and a line end, so finding the last one
    // eight before the end shows that the file closes with an empty item.
    EXPECT_EQ(category("A").rfind("\"\"\r\n\"\"\r\n"), category("A").size() - 8) << "item 100 emptied";
}

TEST_F(CustomLibraryTest, UnsavedChangesAreAskedForAndASaveThatFailsKeepsThem) {
    writeCategory("A", {{1, {"One", "Text one"}}});
    {
        CustomParagraphWindow window(engine());
        // Item 1 is already chosen when the window opens, so the edit goes to it and leaves an
        // unsaved change for Exit to ask about.
        window.EditBoxes("One", "Changed");
        ui().queueReply(ButtonYes);
        window.Exit();
        EXPECT_EQ(ui().shown.back().title, "Update");
        EXPECT_TRUE(window.closed);
    }
    EXPECT_NE(category("A").find("Changed"), std::string::npos);

    std::filesystem::remove(home() / "db" / "zzCustomA.txt");
    // A folder under the file's name makes the save fail.
    std::filesystem::create_directory(home() / "db" / "zzCustomA.txt");  // cannot be replaced
    CustomParagraphWindow window(engine());
    window.New();
    window.EditBoxes("New", "Lost?");
    window.Save();
    EXPECT_EQ(ui().shown.back().title, "Save");
    EXPECT_TRUE(window.changed) << "the changes stay to be saved again";
    EXPECT_TRUE(window.saveEnabled);
}

TEST_F(CustomLibraryTest, MissingSectionsAndFilesGiveEmptyOrPartialLists) {
    writeCategory("A", {{1, {"One", "1"}}, {2, {"Two", "2"}}, {3, {"Three", "3"}}}, 5);
    CustomParagraphWindow partial(engine());
    EXPECT_EQ(partial.entries, (std::vector<std::string>{"CP-A01", "CP-A02"})) << "a cut-short item is not read";
    partial.ChooseCategory(1);
    EXPECT_TRUE(partial.entries.empty()) << "no file for category B";

    writeFile("zzprod.ini", "[Other]\r\n");
    CustomParagraphWindow none(engine());
    // Without the section there is one category with a made-up name and no letter, so its file
    // path has no letter either.
    ASSERT_EQ(none.categories.size(), 1u);
    EXPECT_EQ(none.menuCaption, "Category: Catagory1");
    EXPECT_EQ(CustomParagraphFilePath(engine(), none.letter), "db\\zzCustom.txt");
}

TEST_F(CustomLibraryTest, ClipboardButtonsWorkOnTheBoxLastFocused) {
    writeCategory("A", {{1, {"Funeral wishes", "I wish to be cremated"}}});
    CustomParagraphWindow window(engine());
    window.Copy();
    EXPECT_EQ(ui().beeps, 1) << "no box remembered";
    window.Remember(CustomParagraphWindow::Box::Text, 2, 4);
    window.Copy();
    EXPECT_EQ(engine().clipboard().GetText(), "wish");
    window.Cut();
    EXPECT_EQ(window.text, "I  to be cremated");
    EXPECT_TRUE(window.changed);
    // A length of 0 selects nothing, so Cut beeps and the clipboard keeps "wish", which Paste then
    // puts in at position 0.
    window.Remember(CustomParagraphWindow::Box::Description, 0, 0);
    window.Cut();
    EXPECT_EQ(ui().beeps, 2) << "nothing selected";
    window.Paste();
    EXPECT_EQ(window.description, "wishFuneral wishes");
}

}  // namespace
}  // namespace torvaline::testing
