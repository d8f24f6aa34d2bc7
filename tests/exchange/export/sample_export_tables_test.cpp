// The sample's save script fills the export's tables: `files` with the saved interview and
// `common` with its client and partner, which the Export to PDF window then lists and puts
// into ClientData.XML.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/export/client_xml.h"
#include "exchange/export/export_window.h"
#include "foundation/config/system_options.h"
#include "platform/data/database.h"
#include "questionnaire/flow/question_list.h"
#include "session/files/questionnaire_save.h"
#include "store/cells/answer_store.h"
#include "support/sample_edition.h"

namespace torvaline {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Starts from an interview holding a client and a partner. save() runs the program's save on it
// and rows() reads back the database file the save filled, so a test compares stored rows, not the
// engine's own state.
class SampleExportTablesTest : public testing::SampleEditionTest {
protected:
    void SetUp() override {
        SampleEditionTest::SetUp();
        engine().systemOptions().StatusFacility = true;
        AnswerStore& store = engine().store();
        // Typed answers carry the prefix >* and choices are a bare letter; the tables are expected
        // to hold the text without the prefix. ANSIN24 decides on the partner: B brings one in, A
        // leaves the client single.
        for (const auto& [code, value] :
             std::vector<std::pair<std::string, std::string>>{{"ANSIN11", "A"},
                                                              {"ANSIN12", ">*John Andrew Smith"},
                                                              {"GNAMES", ">*John Andrew"},
                                                              {"SURNAME", ">*Smith"},
                                                              {"DOB1", ">*04/07/1975"},
                                                              {"ADDA1", ">*2 Mill Lane"},
                                                              {"ADDC1", ">*Fenwick"},
                                                              {"ADDF1", ">*FN1 2BB"},
                                                              {"ANSIN24", "B"},
                                                              {"ANSIN22", ">*Mary Smith"},
                                                              {"DOB2", ">*09/10/1977"}})
            store.Write(code, value);
        // The answers of questions asked: a save keeps only those.
        RebuildQuestionList(engine(), "FULL");
    }
    // The save command's own save, without its questions.
    void save(const std::string& name) {
        // SaveQuestionnaire takes only the engine, so folder, name and action must be in the
        // session before the call. The folder keeps its closing backslash: the path expected in
        // the table is the folder and the name put together.
        engine().session().SourcePath = "files\\";
        engine().session().CurrentFileName = name;
        engine().session().PendingAction = "DeviceSave";
        SaveQuestionnaire(engine());
    }
    // Gives each row as texts, so a number compares as "1". A failure to open or query comes back
    // as one row with the error's text, which makes the failed comparison print the cause instead
    // of an empty result.
    std::vector<std::vector<std::string>> rows(const std::string& query) {
        DbError error;
        std::unique_ptr<Database> file = OpenSqliteDatabase(engine().database().JetFilePath(), true, {}, error);
        DbResult result;
        if (!file) return {{"no database: " + error.text}};
        if (const auto failed = file->run(query, {}, result)) return {{failed->text}};
        std::vector<std::vector<std::string>> out;
        for (const auto& row : result.rows) {
            out.emplace_back();
            for (const DbValue& value : row) out.back().push_back(value.asText());
        }
        return out;
    }
};

TEST_F(SampleExportTablesTest, ASaveRecordsTheFileAndItsTwoPersonsOnceAndTheExportReadsThem) {
    save("Smith Will.wq1");
    // The second save of the same name must replace the first one's records; ElementsAre would
    // fail on a duplicate row.
    save("Smith Will.wq1");
    for (const auto& m : ui().shown) ADD_FAILURE() << m.title << ": " << m.prompt;
    EXPECT_THAT(rows("SELECT filename, filetype, fileclient, filepath FROM files"),
                ElementsAre(ElementsAre("Smith Will", "wq1", "John Andrew Smith", "files\\Smith Will.wq1")));
    EXPECT_THAT(rows("SELECT person, fileclient, filename, gender, dob, address1, address2, postcode FROM common "
                     "ORDER BY person"),
                ElementsAre(ElementsAre("1", "John Andrew Smith", "Smith Will", "Male", "04/07/1975", "2 Mill Lane",
                                        "Fenwick", "FN1 2BB"),
                            ElementsAre("2", "Mary Smith", "Smith Will", "", "09/10/1977", "", "", "")));

    // A single client's next file has no partner's record.
    engine().store().Write("ANSIN24", "A");
    // ANSIN24 is the only answer changed. The test leaves the partner's name and date of birth in
    // the store, so the choice alone must keep person 2 out.
    save("Single Will.wq1");
    EXPECT_THAT(rows("SELECT person FROM common WHERE filename = 'Single Will'"), ElementsAre(ElementsAre("1")));

    Export2PDF window(engine());
    window.RefreshData();
    // Three saves and three person records come to two rows, because the window lists one row for
    // each file.
    ASSERT_EQ(window.tracking.RecordCount(), 2);
    // Both files have the same client, so this value does not tell them apart. The partner found
    // in the XML below does: only Smith Will has one.
    EXPECT_EQ(window.tracking.value(2, TrackClient), "John Andrew Smith");
    EXPECT_EQ(window.tracking.value(2, TrackLongPath), "files\\");
    // The row to export is chosen through the table's current record, so it has to be set before
    // ExportClient2XML gets the table.
    window.tracking.current = 2;
    ClientXmlExport xml(engine());
    xml.ExportClient2XML(window.tracking, 1, engine().session().DatabasePath + "zzdata.mdb", "files\\");
    // A row exported without an error holds a single blank here, not an empty text.
    EXPECT_EQ(window.tracking.value(2, TrackXmlError), " ");
    std::ifstream in(home() / "files" / ClientXmlFileName);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_THAT(text.str(), HasSubstr("<FirstName>John</FirstName><MiddleNames>Andrew</MiddleNames><LastName>Smith"
                                      "</LastName><Gender>Male</Gender><DOB>04/07/1975</DOB><Address1>2 Mill Lane"));
    // Values the partner lacks still appear as empty elements: Mary Smith has one given name, so
    // PartnerMiddleNames is there with no text.
    EXPECT_THAT(text.str(),
                HasSubstr("<PartnerFirstName>Mary</PartnerFirstName><PartnerMiddleNames></PartnerMiddleNames>"
                          "<PartnerLastName>Smith</PartnerLastName><PartnerGender></PartnerGender>"
                          "<PartnerDOB>09/10/1977</PartnerDOB>"));
}

}  // namespace
}  // namespace torvaline
