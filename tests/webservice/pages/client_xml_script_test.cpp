// The sample's script CLXML: an imported client's XML file answers the will's names and
// address through the store's "!" look-ups.
#include <gtest/gtest.h>

#include <filesystem>

#include "script/commands/xml/xml_state.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "support/route_fixture.h"
#include "support/sample_edition.h"

namespace torvaline::testing {
namespace {

class ClientXmlScriptTest : public SampleEditionTest {
protected:
    void SetUp() override {
        SampleEditionTest::SetUp();
        AskEverySlot(engine());
    }
    std::string stored(const std::string& name) { return engine().store().Look(name, "ANY"); }
};

TEST_F(ClientXmlScriptTest, TheClientFileAnswersTheNamesAndTheAddress) {
    engine().scripts().RunScript("CLXML", "NO MESSAGE");
    EXPECT_EQ(stored("GNAMES"), ">*Margaret Ann");
    EXPECT_EQ(stored("SURNAME"), ">*Holloway");
    EXPECT_EQ(stored("ADDA1"), ">*12 Orchard Row");
    EXPECT_EQ(stored("ADDF1"), ">*NN15 6QT");
    EXPECT_EQ(stored("ANSIN12"), ">*Margaret Ann Holloway");
    EXPECT_EQ(stored("TMPSTADL"), ">*12 Orchard Row, Kettering and NN15 6QT");
    EXPECT_EQ(LoadedXmlDocument(engine()), nullptr) << "the document is closed again";
    EXPECT_TRUE(ui().shown.empty());
}

// Full names typed for the client the file held belong to that client: the imported client
// is named by the imported names.
TEST_F(ClientXmlScriptTest, TheImportedNamesReplaceFullNamesTypedBefore) {
    engine().store().Write("ANSIN12", ">AJohn Albert Smith");
    engine().scripts().RunScript("CLXML", "NO MESSAGE");
    EXPECT_EQ(stored("ANSIN12"), ">*Margaret Ann Holloway");
}

TEST_F(ClientXmlScriptTest, WithoutAClientFileNothingIsAnswered) {
    std::filesystem::remove(home() / "clients" / "client.xml");
    engine().store().Write("SURNAME", ">*Lee");
    engine().scripts().RunScript("CLXML", "NO MESSAGE");
    EXPECT_EQ(stored("SURNAME"), ">*Lee");
    EXPECT_EQ(stored("GNAMES").rfind(">*", 0), std::string::npos);
}

}  // namespace
}  // namespace torvaline::testing
