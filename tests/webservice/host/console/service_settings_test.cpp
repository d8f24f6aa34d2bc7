/*
 * Checks how the service's settings are read from zzprod.ini and what they govern: profiles,
 * queue, script limits, connections and logs. A test edits the ini file in home(), has it read by
 * LoadServiceSettings, RereadFirstConnection or start(), and then compares values or log files.
 * The order matters, since the values compared are those of the last reading. Profile keys carry a
 * two-letter product prefix such as wq, so several profiles share one section.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/session.h"
#include "foundation/text/text_codec.h"
#include "platform/data/message_queue.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "support/silent_server.h"
#include "webservice/host/host_fixture.h"
#include "webservice/host/service_run.h"
#include "webservice/host/service_session.h"

namespace torvaline {
namespace {

class ServiceSettingsTest : public testing::HostTest {
protected:
    // Puts the lines at the top of the section, where they are found before any older key.
    void addIni(const std::string& section, const std::string& lines) {
        // The whole file is read, changed in memory and written back. Lines of a later call land
        // above those of an earlier one, so a test can override its own settings. A missing
        // section is added at the end of the file.
        std::string text = read("zzprod.ini");
        const std::string header = "[" + section + "]";
        const auto at = text.find(header);
        if (at == std::string::npos)
            text += "\r\n" + header + "\r\n" + lines;
        else
            text.insert(text.find('\n', at) + 1, lines);
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the settings are loaded. Binary mode keeps the CR LF pairs as they are.
        std::ofstream(home() / "zzprod.ini", std::ios::binary) << text;
    }
    // Gives an empty string for a file that cannot be opened, so a missing log shows up as a
    // search that finds nothing.
    std::string read(const std::string& name) {
        std::ifstream file(home() / name, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // Takes a whole section out of the settings file.
    void removeSection(const std::string& section) {
        std::string text = read("zzprod.ini");
        const auto at = text.find("[" + section + "]");
        if (at == std::string::npos) return;
        // The next section is found by a bracket at the start of a line. The erase takes the line
        // end before it too, which leaves that header at the start of a line; the last section is
        // erased to the end of the file.
        const auto next = text.find("\n[", at);
        text.erase(at, next == std::string::npos ? std::string::npos : next + 1 - at);
        std::ofstream(home() / "zzprod.ini", std::ios::binary) << text;
    }
    ServiceSettings& settings() { return engine().service().Settings; }
};

TEST_F(ServiceSettingsTest, WithoutTiisSettingsTheDefaultsApply) {
    // The sample file has values of its own, so the section must go before the defaults can be
    // seen.
    removeSection("TIIS Settings");
    settings().LoadServiceSettings();
    EXPECT_EQ(settings().values.queuePrefix, ".\\PRIVATE$");
    EXPECT_FALSE(settings().values.mqSeries);
    EXPECT_TRUE(settings().values.queueServer.empty());
    ASSERT_EQ(settings().currentProfile, 1);
    const ServiceProfile& profile = settings().Current();
    EXPECT_EQ(profile.Prefix(), "wq");
    struct Case {
        ProfileKey key;
        std::string value;
    };
    const Case cases[] = {
        {ProfileKey::TextPrevious, "Previous"},
        {ProfileKey::TextNext, "Next"},
        {ProfileKey::TextHome, "Home"},
        {ProfileKey::TextEnd, "End"},
        {ProfileKey::TextOverview, "Overview"},
        {ProfileKey::TextSiteHelp, "Site Help"},
        {ProfileKey::TextContactUs, "Contact Us"},
        {ProfileKey::TextSave, "Save"},
        {ProfileKey::TextNew, "New"},
        {ProfileKey::TextExit, "Exit"},
        {ProfileKey::MenuButtonWidth, "50"},
        {ProfileKey::ASPURL, "/Velto/Vkt_iis2.asp"},
        {ProfileKey::URL, "/Velto/Vkt_iis.jsp"},
        {ProfileKey::PickListStyle, "0"},
        {ProfileKey::NavRqd, "False"},
        {ProfileKey::NavColWidth, "0"},
    };
    // Compared as text, since that is the form a profile keeps; the key's name is shown when a
    // case fails.
    for (const Case& c : cases) EXPECT_EQ(profile.Text(c.key), c.value) << ProfileKeyRowOf(c.key).name;
    EXPECT_EQ(ProfileKeyTable().size(), 79U);
    EXPECT_EQ(ProfileKeyRowOf(ProfileKey::ProParam10).name, "ProParam10");
}

TEST_F(ServiceSettingsTest, TheSampleEditionServesTheWillProfile) {
    settings().LoadServiceSettings();
    EXPECT_EQ(settings().values.queuePrefix, ".\\PRIVATE$") << "ASPQ is empty";
    // This comes from the sample's file: with the key missing the flag is False.
    EXPECT_TRUE(settings().Current().Flag(ProfileKey::NavRqd));
    EXPECT_EQ(settings().Current().Integer(ProfileKey::NavSide), 1);
    EXPECT_EQ(settings().Current().Text(ProfileKey::ProParam01), "Torvaline Sample Practice");
    EXPECT_EQ(settings().values.frontTimeoutSeconds, 130);
    EXPECT_FALSE(settings().values.writeTiisLog);
    start();
    std::string name = "PROPAR01", op = "LOOK", option;
    EXPECT_EQ(engine().store().AccessStore(name, op, option), "Torvaline Sample Practice")
        << "the scripts read the current profile's free parameters";
}

TEST_F(ServiceSettingsTest, KeysAreReadWithTheProfilesPrefix) {
    addIni("TIIS Settings",
           "ASPQ=SERVER2\\PRIVATE$\r\nMQSeries=true\r\nwqNavColWidth=12.5\r\nwqNavRqd=True\r\n"
           "wqTextNext=Onward\r\nwqQBackColour=#E0E0E0\r\nxaTextNext=Alt next\r\n"
           "Queue Server=127.0.0.1:7000\r\n");
    // AltProduct19 ties product 19 to the product being served, here in capitals, and so makes xa
    // a second profile beside wq.
    addIni("Products", "Product19=xa Alternate Will\r\nAltProduct19=WQ\r\n");
    settings().LoadServiceSettings();
    EXPECT_EQ(settings().values.queuePrefix, "SERVER2\\PRIVATE$");
    EXPECT_FALSE(settings().values.mqSeries) << "only \"True\" switches it on";
    EXPECT_EQ(settings().values.queueServer, "127.0.0.1:7000");
    ASSERT_EQ(settings().profiles.size(), 2U);
    // Halves round to the even number: 12.5 gives 12 and, further down, 13.5 gives 14. Rounding
    // halves up would give 13 here.
    EXPECT_EQ(settings().Current().Integer(ProfileKey::NavColWidth), 12);
    EXPECT_TRUE(settings().Current().Flag(ProfileKey::NavRqd));
    EXPECT_EQ(settings().Current().Text(ProfileKey::TextNext), "Onward");
    // The list counts from 0 while currentProfile counts from 1, so the second profile is at index
    // 1.
    EXPECT_EQ(settings().profiles[1].Prefix(), "xa");
    EXPECT_EQ(settings().profiles[1].Text(ProfileKey::TextNext), "Alt next");
    EXPECT_EQ(ProfileInteger("13.5"), 14);
    EXPECT_EQ(ProfileInteger(""), 0);
}

// The service's queue server answers each command within "Queue Command Seconds" (5 when
// missing) or the call fails: a server that takes the connection and answers nothing holds
// the start-up no longer than that.
TEST_F(ServiceSettingsTest, TheQueueServerMustAnswerWithinTheCommandSeconds) {
    testing::SilentServer server;
    ASSERT_GT(server.port(), 0);
    struct Case {
        std::string lines;
        int seconds;
    };
    // The case without the key must come first, because lines added in one pass stay in the file
    // for the next.
    const Case cases[] = {{"", 5}, {"Queue Command Seconds=1\r\n", 1}};
    for (const Case& limit : cases) {
        SCOPED_TRACE(limit.seconds);
        // In the second pass these lines stand above those of the first, so the one-second limit
        // is the one found.
        addIni("TIIS Settings", limit.lines + "Queue Server=127.0.0.1:" + std::to_string(server.port()) + "\r\n");
        settings().LoadServiceSettings();
        // Real time is measured here, not the test clock, so the first case takes at least about
        // five seconds to run.
        const auto begun = std::chrono::steady_clock::now();
        std::string error;
        EXPECT_EQ(MakeServiceQueue(engine(), {}, error), nullptr);
        const auto took = std::chrono::steady_clock::now() - begun;
        EXPECT_NE(error.find("did not answer in time"), std::string::npos) << error;
        // The 20 milliseconds allow for a wait that ends slightly early; the upper bound leaves a
        // second for the rest of the call.
        EXPECT_GE(took, std::chrono::seconds(limit.seconds) - std::chrono::milliseconds(20));
        EXPECT_LT(took, std::chrono::seconds(limit.seconds + 1));
    }
}

// One request's scripts may work a few seconds, not the desktop's minutes: a looping
// script must not hold every other session.
TEST_F(ServiceSettingsTest, ScriptRunsAreBoundByTheServicesSeconds) {
    settings().LoadServiceSettings();
    // Loading the settings also hands the limit to the script interpreter, so it holds without a
    // start of the host.
    EXPECT_EQ(engine().scripts().RunSecondsLimit, ServiceSettingsValues::DefaultScriptSeconds);
    EXPECT_LT(ServiceSettingsValues::DefaultScriptSeconds, ScriptInterpreter::DefaultRunSeconds);
    addIni("TIIS Settings", "Script Seconds=2\r\n");
    settings().LoadServiceSettings();
    EXPECT_EQ(engine().scripts().RunSecondsLimit, 2);
}

TEST_F(ServiceSettingsTest, TheStartDefaultsOfTheProfileAndThePages) {
    settings().LoadServiceSettings();
    // Comes after the load, because the defaults are put into the profile that the load made
    // current.
    settings().ApplyServiceDefaults();
    const ServiceProfile& profile = settings().Current();
    EXPECT_EQ(profile.Text(ProfileKey::Suffix), "m6");
    EXPECT_TRUE(profile.Flag(ProfileKey::NavRqd));
    EXPECT_FALSE(profile.Flag(ProfileKey::OSButtons));
    EXPECT_TRUE(profile.Flag(ProfileKey::SaveButton));
    EXPECT_FALSE(profile.Flag(ProfileKey::ExitButton));
    EXPECT_EQ(profile.Integer(ProfileKey::NavColWidth), 400);
    EXPECT_EQ(profile.Integer(ProfileKey::NavImgHeight), 195);
    EXPECT_EQ(profile.Text(ProfileKey::OSColour), "#A00000");
    EXPECT_EQ(profile.Text(ProfileKey::QBackColour), "#C0C0C0");
    EXPECT_EQ(profile.Text(ProfileKey::QFontName), "Tahoma");
    EXPECT_EQ(profile.Text(ProfileKey::QRefColour), "Red");
    // Held by reference, so the AutoSave check near the end sees what the second
    // ApplyServiceDefaults changed.
    const ServiceSession& service = engine().service();
    EXPECT_EQ(service.InterviewWidth, 1000);
    EXPECT_EQ(service.InterviewHeight, 1000);
    EXPECT_EQ(service.BackgroundImage, "Default_m6.jpg");
    EXPECT_TRUE(service.QuestionGraphics);
    EXPECT_EQ(service.SelectionType, "RADIO");
    EXPECT_FALSE(service.OptionFeedback);
    EXPECT_EQ(service.SectionHeadingHeight, 45);
    EXPECT_TRUE(service.AutoSave);
    EXPECT_FALSE(settings().values.writeUvraTiisLog);
    // The company code selects the edition, and the defaults read it when they are applied, hence
    // the second call.
    engine().session().CompanyCode = "b1";
    settings().ApplyServiceDefaults();
    EXPECT_FALSE(service.AutoSave) << "edition b1 does not save an ending session";
    // Puts back zz, the code in the names of the fixture's files.
    engine().session().CompanyCode = "zz";
}

TEST_F(ServiceSettingsTest, TheFirstConnectionIsReadAgainKeepingWhatIsEmpty) {
    settings().LoadServiceSettings();
    // The fields are data source, database, user and password. Marked old values show which ones
    // the rereading replaced and which it kept.
    settings().values.first = {"OldDsn", "OldDb", "olduser", "oldpass"};
    addIni("TIIS Settings", "wqODBCDSN=NewDsn\r\nwqUserID=\r\nwqPassword=secret\r\n");
    settings().RereadFirstConnection();
    const DatabaseConnection& first = settings().values.first;
    EXPECT_EQ(first.dataSource, "NewDsn");
    EXPECT_EQ(first.databaseName, "OldDb");
    EXPECT_EQ(first.userId, "olduser");
    // The password in the file passes through the stored-text codec when read, so the plain word
    // written above has to be encoded in the same way for the comparison.
    EXPECT_EQ(first.password, EncodeStoredText(engine().session(), "secret", 1, 0));
    EXPECT_EQ(settings().values.firstSaved.dataSource, "") << "the saved copy is the one first loaded";
}

TEST_F(ServiceSettingsTest, TheTiisLogIsOwnerOnlyAndKeepsNoPostedValues) {
    addIni("Debug Default", "Write TIIS Log=yes\r\n");
    settings().LoadServiceSettings();
    EXPECT_FALSE(settings().values.writeTiisLog) << "\"yes\" is not \"Yes\"";
    // This line goes in above the earlier "yes", so it is the one found when start() loads the
    // settings.
    addIni("Debug Default", "Write TIIS Log=Yes\r\n");
    start();
    const std::string id = newSession();
    // Posts an answer to question 1. The log must name the command NA but hold nothing of the
    // answer.
    post(id, "NA", "|Quest=1|01:>*Secret Password|");
    dispatch();
    const std::string log = read("zz_wq_TIISLog.txt");
    EXPECT_NE(log.find("XXX 15/06/2026 10:00:00 - STARTED"), std::string::npos);
    EXPECT_NE(log.find("--> 15/06/2026 10:00:00 - OK"), std::string::npos);
    EXPECT_NE(log.find("command NA"), std::string::npos);
    EXPECT_EQ(log.find("Secret"), std::string::npos);
    // The word struct is needed because the function stat hides the type of the same name.
    struct stat status {};
    ASSERT_EQ(stat((home() / "zz_wq_TIISLog.txt").c_str(), &status), 0);
    // st_mode also holds the file type, so the mask keeps just the permission bits: read and write
    // for the owner, nothing for others.
    EXPECT_EQ(status.st_mode & 0777, 0600U);
}

TEST_F(ServiceSettingsTest, TheEventLogRecordsRequests) {
    // Must be in the file before start(), which reads the settings.
    addIni("TIIS Settings", "Event Log=On\r\n");
    start();
    const std::string id = newSession();
    post(id, "CL", "page");
    dispatch();
    const std::string log = read("EventLog.txt");
    // The log joins command and data without a gap, so CL with "page" reads CLpage.
    EXPECT_NE(log.find("15/06/2026 10:00:00 - Client Request Received : CLpage\r\n"), std::string::npos);
    // A finished request is followed by a line holding a single space, which parts the entries.
    EXPECT_NE(log.find("Client Request Complete\r\n \r\n"), std::string::npos);
}

}  // namespace
}  // namespace torvaline
