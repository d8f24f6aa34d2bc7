/*
 * Checks a list on disk that remembers which font file serves a family and style, so that a later
 * run can skip the search. Entries are kept together with stamps of the folders searched, and a
 * new object on the same path hands them out only while those folders still match. The tests play
 * successive runs by creating one object after another on one list file, changing folders or the
 * file's text in between. What cannot be verified or read has to yield nothing, which sends the
 * caller back to a fresh search.
 */
#include "platform/printing/kept_font_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace torvaline {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Works in a temporary folder. The local font folder and the folders above the list are not
// created here, so keeping an entry also has to make the list's parent folders.
class KeptFontFilesTest : public ::testing::Test {
protected:
    KeptFontFilesTest() {
        fs::create_directories(fonts() / "truetype");
        // Four bytes are enough, as these tests look entries up by name and never open the file as
        // a font.
        std::ofstream(fonts() / "truetype" / "Serif.ttf") << "font";
    }
    fs::path fonts() const { return temp.path() / "fonts"; }
    fs::path local() const { return temp.path() / "local-fonts"; }
    fs::path list() const { return temp.path() / "cache" / "torvaline" / "font-files"; }
    // The folders a lookup read, stamped now: the font folder and its subfolder, and the
    // local folder, missing.
    std::vector<FontFolderStamp> stamps() const {
        // A missing folder has a stamp too, so that its later creation counts as a change.
        return {FontFolderStamp::Of(fonts()), FontFolderStamp::Of(fonts() / "truetype"), FontFolderStamp::Of(local())};
    }
    KeptFontFile serif() const { return {fonts() / "truetype" / "Serif.ttf", 0, "Liberation Serif", "Bold Italic"}; }
    TempFolder temp;
};

TEST_F(KeptFontFilesTest, AFileKeptIsFoundByTheNextRunByFamilyAndStyle) {
    {
        KeptFontFiles kept(list());
        EXPECT_FALSE(kept.find("Liberation Serif", "Bold Italic")) << "nothing kept yet";
        kept.keep(stamps(), serif());
        // Serif.ttc does not exist on disk, yet its entry is found below: the stamps of the
        // folders decide whether an entry holds, not a check of each file. The index 2 picks one
        // font within a collection and has to survive the round trip.
        kept.keep(stamps(), {fonts() / "truetype" / "Serif.ttc", 2, "Liberation Serif", "Regular"});
    }
    // The first object is gone by now, so what this one finds can only have come from the file.
    const KeptFontFiles next(list());
    const auto bold = next.find("Liberation Serif", "Bold Italic");
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->file, serif().file);
    EXPECT_EQ(bold->index, 0);
    const auto regular = next.find("Liberation Serif", "Regular");
    ASSERT_TRUE(regular);
    EXPECT_EQ(regular->index, 2);
    EXPECT_FALSE(next.find("Liberation Serif", "Italic"));
    EXPECT_FALSE(next.find("Liberation Sans", "Regular"));
}

// Whatever changed the folders the list was found among, the next run finds nothing in it
// and looks the files up again; the fonts as they stand are the truth.
TEST_F(KeptFontFilesTest, TheListIsDroppedOnceAFolderItWasFoundAmongChanged) {
    const auto later = [](const fs::path& folder) {
        // The time is moved by five whole seconds because a real change made right after the stamp
        // could fall within the file system's time resolution and leave the time equal.
        fs::last_write_time(folder, fs::last_write_time(folder) + std::chrono::seconds(5));
    };
    struct Case {
        const char* change;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a font added to its folder", [&] { later(fonts() / "truetype"); }},
        {"a folder added under the top folder", [&] { later(fonts()); }},
        {"a missing standard folder made", [this] { fs::create_directories(local()); }},
        {"a folder replaced by another",
         [this] {
             // The same times as before, another folder in its place.
             const auto top = fs::last_write_time(fonts());
             // Both times are read before the rename and put back after it, since renaming and
             // creating alter them. The old folder is moved aside and not deleted, so the two
             // exist together and cannot share one identity in the file system. Times alone cannot
             // tell them apart.
             const auto time = fs::last_write_time(fonts() / "truetype");
             fs::rename(fonts() / "truetype", temp.path() / "old");
             fs::create_directories(fonts() / "truetype");
             fs::last_write_time(fonts() / "truetype", time);
             fs::last_write_time(fonts(), top);
         }},
        {"a folder removed", [this] { fs::remove_all(fonts() / "truetype"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Clears the list and whatever the previous case made, such as the local folder, so each
        // case starts from the same state.
        fs::remove_all(temp.path());
        fs::create_directories(fonts() / "truetype");
        KeptFontFiles(list()).keep(stamps(), serif());
        // Without this check, a list that never worked would pass every case below.
        ASSERT_TRUE(KeptFontFiles(list()).find("Liberation Serif", "Bold Italic")) << "unchanged, it holds";
        c.make();
        EXPECT_FALSE(KeptFontFiles(list()).find("Liberation Serif", "Bold Italic"));
    }
}

TEST_F(KeptFontFilesTest, ADamagedListOrOneOfOtherFoldersIsNotTaken) {
    KeptFontFiles(list()).keep(stamps(), serif());
    std::string text;
    {
        std::ifstream in(list());
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Replaces the list with the given text and reports whether a new object still finds the entry
    // that was kept first.
    const auto written = [&](const std::string& changed) {
        std::ofstream(list(), std::ios::trunc) << changed;
        return KeptFontFiles(list()).find("Liberation Serif", "Bold Italic").has_value();
    };
    // Writing the unchanged text back must still work, which shows that the refusals below come
    // from the edits and not from the rewriting.
    ASSERT_TRUE(written(text));
    EXPECT_FALSE(written("torvaline font files 2" + text.substr(text.find('\n')))) << "another version";
    // The bad line concerns another font, yet the good entry is refused as well: one unreadable
    // line discards the whole list.
    EXPECT_FALSE(written(text + "font\tLiberation Sans\tRegular\tnine\t/x.ttf\n")) << "a number that is not one";
    EXPECT_FALSE(written(text + "fonts\tLiberation Sans\n")) << "a line of no known kind";
    EXPECT_FALSE(written(text.substr(0, text.find("font\t")))) << "no font kept is no harm";

    // A file kept among other folders drops what was kept among the earlier ones.
    KeptFontFiles kept(list());
    kept.keep(stamps(), serif());
    // The stamps now name one folder instead of three. A list holds a single set of folders, so
    // the new set replaces the old one along with its entries.
    kept.keep({FontFolderStamp::Of(fonts())}, {fonts() / "Sans.ttf", 0, "Liberation Sans", "Regular"});
    const KeptFontFiles next(list());
    EXPECT_FALSE(next.find("Liberation Serif", "Bold Italic"));
    EXPECT_TRUE(next.find("Liberation Sans", "Regular"));
}

// A name the list's lines cannot hold is not kept (it is looked up each run); a run without
// a cache folder keeps nothing and finds nothing.
TEST_F(KeptFontFilesTest, WhatTheListCannotHoldIsLookedUpEachRun) {
    KeptFontFiles kept(list());
    // A tab separates the fields of a line, so a path containing one could not be read back. Only
    // this entry is left out; the next one is still written.
    kept.keep(stamps(), {fonts() / "Tab\tName.ttf", 0, "Liberation Serif", "Regular"});
    kept.keep(stamps(), serif());
    const KeptFontFiles next(list());
    EXPECT_FALSE(next.find("Liberation Serif", "Regular"));
    EXPECT_TRUE(next.find("Liberation Serif", "Bold Italic"));

    // An empty path means there is no list file. Entries then live in the object alone, and a
    // second object starts with none.
    KeptFontFiles nowhere({});
    nowhere.keep(stamps(), serif());
    EXPECT_TRUE(nowhere.find("Liberation Serif", "Bold Italic")) << "kept for the run itself";
    EXPECT_FALSE(KeptFontFiles({}).find("Liberation Serif", "Bold Italic"));
}

}  // namespace
}  // namespace torvaline
