// The notes: the packed form, renumbering and the notes window's list, text and deletion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "questionnaire/page/aids/notes.h"
#include "questionnaire/page/page_model.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

using ::testing::ElementsAre;

const std::string Terminator(1, '\xC3');

TEST(NotePackingTest, PackingThenUnpackingGivesBackEveryNote) {
    NoteTable notes{};
    notes[0] = "G01           one, two, three";
    notes[1] = "Q01 ANSIN12   line one\r\nline two";
    notes[2] = std::string("D01 WP1       a \0 NUL", 21);
    notes[3] = "G02           \xC0 la carte \xBF? \xC1\xC2\xC3 and \xBF\xC0";
    notes[5] = "G03           after a gap";
    const std::string packed = PackNoteTable(notes);
    EXPECT_EQ(std::count(packed.begin(), packed.end(), '\xC3'), 100);
    EXPECT_EQ(packed.find(std::string(1, '\0')), std::string::npos);
    NoteTable back{};
    UnpackNoteTable(back, packed);
    EXPECT_EQ(back, notes);
}

TEST(NotePackingTest, OlderAndDamagedTexts) {
    struct Case {
        std::string packed;
        std::vector<std::string> first;
    };
    const Case cases[] = {
        {std::string(100, '\xC3'), {"", "", ""}},
        {"a\xBF\xC0"
         "b\xC1"
         "c\xC2"
         "d" +
             Terminator + "second" + Terminator,
         {"a\r\nb,c" + std::string(1, '\0') + "d", "second", ""}},
        {"no terminator", {"no terminator", "", ""}},
        {"", {"", "", ""}},
    };
    for (const Case& c : cases) {
        NoteTable notes{};
        notes.fill("old");
        UnpackNoteTable(notes, c.packed);
        EXPECT_EQ(std::vector<std::string>(notes.begin(), notes.begin() + 3), c.first);
        EXPECT_EQ(notes[99], "");
    }
    std::string tooMany;
    for (int k = 0; k < 150; ++k) tooMany += "n" + std::to_string(k) + Terminator;
    NoteTable notes{};
    UnpackNoteTable(notes, tooMany);
    EXPECT_EQ(notes[0], "n0");
    EXPECT_EQ(notes[99], "n99");
}

TEST(NotePackingTest, NumbersRunPerKind) {
    NoteTable notes{};
    notes[0] = "Q   ANSIN12   a";
    notes[1] = "G" + std::string(13, ' ');
    notes[2] = "Q99 ANSIN13   b";
    notes[3] = "D   WP1       c";
    RenumberNotes(notes);
    EXPECT_THAT(std::vector<std::string>(
                    {notes[0].substr(0, 3), notes[1].substr(0, 3), notes[2].substr(0, 3), notes[3].substr(0, 3)}),
                ElementsAre("Q01", "G01", "Q02", "D01"));
    EXPECT_EQ(FirstFreeNote(notes), 4);
}

class NotesWindowTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
    }
    NoteTable& notes() { return engine().page().NoteList; }
    NotesWindowState& window() { return engine().page().NotesWindow; }
};

TEST_F(NotesWindowTest, NoNotesLeaveViewNotesOff) {
    engine().commands().SetCommandEnabled("viewnotes", 0);
    UnpackNotes(engine(), std::string(100, '\xC3'));
    EXPECT_FALSE(engine().commands().IsCommandEnabled("viewnotes"));
    EXPECT_EQ(PackNotes(engine()), std::string(100, '\xC3'));
    UnpackNotes(engine(), "G01           kept" + Terminator);
    EXPECT_TRUE(engine().commands().IsCommandEnabled("viewnotes"));
}

TEST_F(NotesWindowTest, AGeneralNoteIsAddedEditedAndSaved) {
    notes()[0] = "Q01 ANSIN12   call the client";
    engine().session().PendingAction = "add general";
    ShowNotesWindow(engine());
    EXPECT_TRUE(ui().toolWindows["wqCnote"]);
    EXPECT_TRUE(engine().page().NotesWindowOpen);
    EXPECT_THAT(window().List, ElementsAre("Q01", "G01"));
    EXPECT_EQ(window().CurrentNote, 1);
    EXPECT_TRUE(window().TextEnabled);
    NotesTextChanged(engine(), "Send the draft\r\nby Friday");
    EXPECT_EQ(notes()[1], "G01           Send the draft\r\nby Friday");
    EXPECT_EQ(window().CloseCaption, "Save");
    NotesListClick(engine(), 0);
    EXPECT_EQ(window().Text, "call the client");
    EXPECT_TRUE(NotesCloseClick(engine()));
    EXPECT_FALSE(ui().toolWindows["wqCnote"]);
    EXPECT_FALSE(engine().page().NotesWindowOpen);
}

TEST_F(NotesWindowTest, ANoteEmptiedOfItsTextIsDroppedOnClosing) {
    engine().session().PendingAction = "add general";
    ShowNotesWindow(engine());
    EXPECT_EQ(notes()[0], "G01" + std::string(11, ' '));
    NotesTextChanged(engine(), "   ");
    EXPECT_TRUE(NotesCloseClick(engine()));
    EXPECT_EQ(notes()[0], "");
}

TEST_F(NotesWindowTest, DeletingMovesTheLaterNotesDown) {
    notes()[0] = "Q01 ANSIN12   first";
    notes()[1] = "G01           second";
    notes()[2] = "Q02 ANSIN13   third";
    engine().session().PendingAction = "rebuild 0";
    ShowNotesWindow(engine());
    NotesListClick(engine(), 0);
    ui().queueReply(ButtonCancel);
    NotesDeleteClick(engine());
    EXPECT_EQ(notes()[0], "Q01 ANSIN12   first");
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_EQ(ui().shown.back().title, "Delete Note");
    EXPECT_EQ(ui().shown.back().prompt, "Delete note Q01\r\nAre you sure?");
    ui().queueReply(ButtonOk);
    NotesDeleteClick(engine());
    EXPECT_THAT(window().List, ElementsAre("G01", "Q01"));
    EXPECT_EQ(notes()[1], "Q01 ANSIN13   third");
    EXPECT_EQ(window().Text, "second");
    ui().queueReply(ButtonOk);
    NotesDeleteClick(engine());
    ui().queueReply(ButtonOk);
    NotesDeleteClick(engine());
    EXPECT_TRUE(window().List.empty());
    EXPECT_EQ(window().CurrentNote, 0);
    EXPECT_FALSE(window().TextEnabled);
    EXPECT_FALSE(window().DeleteEnabled);
    EXPECT_EQ(notes()[0], "");
}

TEST_F(NotesWindowTest, EditionA4PostsTheNoteToItsScript) {
    engine().session().CompanyCode = "a4";
    notes()[0] = "G01           for the file";
    engine().session().PendingAction = "rebuild 0";
    ShowNotesWindow(engine());
    EXPECT_FALSE(NotesCloseClick(engine()));
    for (const char* name : {"TMPSTN01", "TMPSTN10"}) {
        EXPECT_TRUE(engine().store().Look(name).starts_with(">*G01 ")) << name;
        EXPECT_TRUE(engine().store().Look(name).ends_with(" for the file")) << name;
    }
    EXPECT_TRUE(ui().toolWindows["wqCnote"]);
}

TEST_F(NotesWindowTest, AFullListTakesNoGeneralNote) {
    notes().fill("G01           full");
    AddGeneralNote(engine());
    EXPECT_EQ(notes()[99], "G01           full");
}

}  // namespace
}  // namespace torvaline
