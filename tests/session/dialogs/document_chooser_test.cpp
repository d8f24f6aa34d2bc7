// The document chooser and the power-of-attorney choice, on the sample edition.
#include "session/dialogs/document_chooser.h"

#include <gtest/gtest.h>

#include <fstream>

#include "document/assembly/document_assembly.h"
#include "document/layout/document_layout.h"
#include "engine/session.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"
#include "session/session_fixture.h"

namespace torvaline {
namespace {

// Runs the chooser against a forms folder of its own under the test's home, with a scripted
// handler acting as the user. PendingAction carries the mode in and the answer out, so a test
// reads it after the window has closed.
class DocumentChooserTest : public testing::SessionTest {
protected:
    // The base set-up comes first, since home() and session() are used right after it. NewDataPath
    // ends in a separator here.
    void SetUp() override {
        SessionTest::SetUp();
        std::filesystem::create_directories(home() / "forms");
        session().NewDataPath = (home() / "forms").string() + "/";
    }
    // The tests care about a form file's name, so the content is a dummy.
    void formFile(const std::string& name) { std::ofstream(home() / "forms" / name) << "form"; }
    // Entries go in from index 1, and slot 0 stays empty. Clearing the whole list first leaves an
    // empty slot after the last entry, which is what ends the list for the chooser.
    void listDocuments(std::initializer_list<const char*> entries) {
        sessions().DocumentList.fill({});
        sessions().DocumentListSet = true;
        std::size_t at = 0;
        for (const char* entry : entries) sessions().DocumentList[++at] = entry;
    }
    // Opens the chooser in a mode and hands the window to `work`.
    void choose(const std::string& mode, std::function<void(OpenSelectWindow&)> work) {
        // The handler has to be registered before ShowOpenSelect, which runs it while the window
        // is up. By the time choose returns, anything `work` captured by reference has been filled
        // in.
        ui().onWindow("OpenSelect", [work](ModalWindow& shown) { work(static_cast<OpenSelectWindow&>(shown)); });
        session().PendingAction = mode;
        ShowOpenSelect(engine());
    }
    std::string& profile() { return engine().layout().PrinterProfile; }
};

// AAREP1 is listed without a form file, as is the EPA entry; NOFIL1 has neither ground and drops
// out. LPAPF1 is matched by LPAPF002.WQF, so neither the number nor the case of the extension has
// to agree. WILLF9 would match WILLF001.wqf as WILLF1 does, but it stands behind the empty entry,
// where reading stops.
TEST_F(DocumentChooserTest, FormsAreListedByReportCodeEpaTextOrAFormFileAndSorted) {
    formFile("WILLF001.wqf");
    formFile("LPAPF002.WQF");
    listDocuments({"WILLF1 Will form", "AAREP1 Assets report", "NOFIL1 No form file", "LPAPF1 Power of attorney",
                   "EPA - Property", "", "WILLF9 Past the first empty entry"});
    std::vector<std::string> listed;
    choose("Form", [&](OpenSelectWindow& window) {
        EXPECT_EQ(window.caption, "Select Form");
        listed = window.entries;
        window.closeBox();
    });
    EXPECT_EQ(listed, (std::vector<std::string>{"AAREP1 Assets report", "EPA - Property", "LPAPF1 Power of attorney",
                                                "WILLF1 Will form"}));
    EXPECT_EQ(session().PendingAction, "Cancel") << "the close box answers Cancel";
}

// Sorting puts CODIC1 at index 0 and WILLF1 at index 1, the reverse of the order they were listed
// in. The form name shares just its first six characters with the entry, yet index 1 is selected
// and OK answers with the full entry text.
TEST_F(DocumentChooserTest, TheCurrentDocumentIsPreselectedByItsFirstSixCharacters) {
    formFile("WILLF001.wqf");
    formFile("CODIC001.wqf");
    listDocuments({"WILLF1 Will form", "CODIC1 Codicil form"});
    engine().printing().formPages().FormDefinitionName = "WILLF1 another description";
    choose("Form", [](OpenSelectWindow& window) {
        EXPECT_TRUE(window.okEnabled);
        ASSERT_EQ(window.current, 1);
        window.ok();
    });
    EXPECT_EQ(session().PendingAction, "WILLF1 Will form");

    engine().printing().formPages().FormDefinitionName = "OTHER1";
    choose("Form", [](OpenSelectWindow& window) {
        EXPECT_EQ(window.current, 0) << "without a match the walk ends on the first entry";
        window.ok();
    });
    EXPECT_EQ(session().PendingAction, "CODIC1 Codicil form");
}

// The one entry has no form file, so the list comes up empty. The handler must still cancel after
// the refused OK, because the window is open at that point.
TEST_F(DocumentChooserTest, OkOnAnEmptyListBeepsAndKeepsTheWindowOpen) {
    listDocuments({"NOFIL1 No form file"});
    const int beeps = ui().beeps;
    bool stayed = false;
    choose("Form", [&](OpenSelectWindow& window) {
        window.ok();
        stayed = !window.closed;
        window.cancel();
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(ui().beeps, beeps + 1);
    EXPECT_EQ(session().PendingAction, "Cancel");
}

// The entries come from stored answers here, not from DocumentList: "A" for ATP3 and ATP5 brings
// in two documents. Unlike Form mode, OK starts disabled and does nothing until an entry is
// chosen; the double click on index 1 both selects and closes.
TEST_F(DocumentChooserTest, EpaModePreselectsNothingAndADoubleClickChoosesAtOnce) {
    store().Write("ATP3", "A");
    store().Write("ATP5", "A");
    store().Write("ATP4", "B");
    choose("EPA", [](OpenSelectWindow& window) {
        EXPECT_EQ(window.caption, "Select EPA");
        EXPECT_EQ(window.entries, (std::vector<std::string>{"EPAF - Financial EPA", "EPAG - Appointment of Guardian"}));
        EXPECT_FALSE(window.okEnabled);
        window.ok();
        EXPECT_FALSE(window.closed) << "nothing is chosen yet";
        window.doubleClick(1);
    });
    EXPECT_EQ(session().PendingAction, "EPAG - Appointment of Guardian");

    session().CompanyCode = "a5";
    choose("EPA", [](OpenSelectWindow& window) {
        EXPECT_EQ(window.entries.size(), 2u) << "a5 lists both whatever the answers are";
        window.cancel();
    });
}

// The chooser appears when both answers are "A"; a single "A" sets the profile directly, and two
// "B"s leave it empty. Cancel gives the same profile as choosing Personal Care and Welfare.
// Profiles are padded with spaces to eight characters, and the comparison includes the padding.
TEST_F(DocumentChooserTest, PowerOfAttorneyChoiceSetsTheProfile) {
    session().ProductCode = "pa";
    session().CompanyCode = "a5";
    struct Case {
        const char* property;
        const char* welfare;
        const char* chosen;  // nullptr: the chooser is not expected
        const char* profile;
    };
    const Case cases[] = {
        {"A", "A", "Cancel", "WP201B  "},
        {"A", "A", "EPA - Property", "WP201   "},
        {"A", "A", "EPA - Personal Care and Welfare", "WP201B  "},
        {"A", "B", nullptr, "WP201   "},
        {"B", "A", nullptr, "WP201B  "},
        {"B", "B", nullptr, ""},
    };
    for (const Case& c : cases) {
        store().Write("ANSPA5C", c.property);
        store().Write("ACW2", c.welfare);
        bool shown = false;
        ui().onWindow("OpenSelect", [&](ModalWindow& window) {
            shown = true;
            auto& chooser = static_cast<OpenSelectWindow&>(window);
            if (std::string(c.chosen) == "Cancel") return chooser.cancel();
            for (std::size_t i = 0; i < chooser.entries.size(); ++i)
                if (chooser.entries[i] == c.chosen) chooser.doubleClick(static_cast<int>(i));
        });
        // Reset to a value no case expects, so a profile left over from the previous row can't
        // pass for this row's result.
        profile() = "WP1     ";
        ChoosePowerOfAttorneyType(engine());
        EXPECT_EQ(shown, c.chosen != nullptr) << c.property << c.welfare;
        EXPECT_EQ(profile(), c.profile) << c.property << c.welfare;
    }
}

// One "A" answer leaves a single document, which is taken without asking and gets its own profile.
// The answer to ATP2 adds to the choice, so the window then appears, and closing it gives WP999.
TEST_F(DocumentChooserTest, AGuardianshipEditionWithOneDocumentShowsNoChooser) {
    session().ProductCode = "pa";
    session().CompanyCode = "vktb2";
    store().Write("ATP4", "A");
    bool shown = false;
    ui().onWindow("OpenSelect", [&](ModalWindow& window) {
        shown = true;
        window.closeBox();
    });
    // The handler closes the window if it does appear, so a wrongly shown chooser is reported by
    // the flag.
    ChoosePowerOfAttorneyType(engine());
    EXPECT_FALSE(shown);
    EXPECT_EQ(profile(), "WP6000  ");
    EXPECT_EQ(sessions().DocumentList[1], "EPAM - Medical EPA");

    store().Write("ATP2", "A");
    ChoosePowerOfAttorneyType(engine());
    EXPECT_TRUE(shown);
    EXPECT_EQ(profile(), "WP999   ") << "Cancel";

    // The answers stay in the store; the company code alone changes, so the untouched profile is
    // down to the edition.
    session().CompanyCode = "b2";
    profile() = "WP1     ";
    ChoosePowerOfAttorneyType(engine());
    EXPECT_EQ(profile(), "WP1     ") << "other editions: nothing happens";
}

}  // namespace
}  // namespace torvaline
