// The read, in order: the system-parameters product only notes its open mode; a second
// read is refused; the launch file must exist (else the program ends) and a leftover
// "Return_" file is deleted; the activities are narrowed; a new interview starts and
// GTPRIM runs; the interview file is chosen and loaded; with scripts and rebuilds held
// off the client details are written; then one refresh rebuilds the question list.
// The new interview stays marked unchanged: its answers are the launch file's, which
// remains for the next start.
#include "exchange/crm/crm_launch_file.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include <pugixml.hpp>

#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/crm/crm_link.h"
#include "exchange/crm/crm_read_map.h"
#include "exchange/crm/exchange_xml_file.h"
#include "exchange/crm/xml_node_text.h"
#include "exchange/import/bulk_load.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/kb/activity_list.h"
#include "foundation/system/direct_message_box.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/client_switch.h"
#include "session/files/new_questionnaire.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

constexpr int exclamationOk = 48;
constexpr int okOnly = 0;
const std::string CrLf = "\r\n";

// A read error: the description is shown under "CRM XML Read Error".
struct ReadError {
    std::string description;
};

struct LaunchValues {
    std::string reference, activity, person, binaryFile;
};

class LaunchRead {
public:
    explicit LaunchRead(Engine& engine) : engine_(engine), session_(engine.session()), link_(engine.crmLink()) {}

    CrmReadOutcome run() {
        if (CodeIsOneOf(session_.ProductCode, SystemParameterProducts)) {
            session_.PendingAction = "Read System Questionnaire";
            return CrmReadOutcome::NotRead;
        }
        if (link_.ReadingLaunchFile) {
            engine_.messages().ShowMessage("Timing Error", "Application is already reading CRM file...", exclamationOk);
            return CrmReadOutcome::NotRead;
        }
        if (!launchFilePresent()) {
            engine_.EndProgram();
            return CrmReadOutcome::ProgramEnded;
        }
        std::error_code error;
        const std::filesystem::path leftover = ExchangeFile(engine_, "Return_" + link_.LaunchId + ".xml");
        if (std::filesystem::is_regular_file(leftover, error)) std::filesystem::remove(leftover, error);

        link_.ReadingLaunchFile = true;
        try {
            read();
        } catch (const ReadError& failure) {
            return failed(failure.description);
        } catch (const std::exception& failure) {
            return failed(failure.what());
        }
        link_.ReadingLaunchFile = false;
        return CrmReadOutcome::Done;
    }

private:
    // False, after its message, when there is no launch file to read.
    bool launchFilePresent() {
        const std::string& id = link_.LaunchId;
        const std::string shownName = ExchangeFolder(engine_) + "\\Launch_" + id + ".XML";
        if (!IsSafeExchangeId(id)) {
            engine_.messages().ShowMessage(
                "Missing XML Directory",
                "The client id \"" + id + "\" cannot name a launch file" + CrLf + "This application will now close",
                exclamationOk);
            return false;
        }
        std::error_code error;
        if (std::filesystem::is_regular_file(ExchangeFile(engine_, "Launch_" + id + ".xml"), error)) return true;
        engine_.messages().ShowMessage(
            "Missing XML Directory", "Unable to locate '" + shownName + "'" + CrLf + "This application will now close",
            exclamationOk);
        return false;
    }

    void read() {
        pugi::xml_document launch;
        // A file that does not parse reads as a document without elements.
        (void)LoadExchangeXml(ExchangeFile(engine_, "Launch_" + link_.LaunchId + ".xml"), launch);
        const LaunchValues values{ReadXmlNodeText(launch, "CRMReference"), ReadXmlNodeText(launch, "ActivityID"),
                                  ReadXmlNodeText(launch, "PersonIndicator"),
                                  ReadXmlNodeText(launch, "BinaryFilename")};
        if (!values.reference.empty() && !IsSafeExchangeId(values.reference))
            throw ReadError{"The client reference \"" + values.reference + "\" cannot name an interview file"};
        const std::string activity = narrowedActivity(values.activity);
        keepOnly(activity);
        NewQuestionnaire(engine_, 0);
        // The new interview lists the activities again: the one asked for stays the only one.
        keepOnly(activity);
        engine_.scripts().RunScript("GTPRIM", "NO MESSAGE");
        chooseInterviewFile(values);

        MainCommands& commands = engine_.commands();
        commands.ShowFileNameInMenu(session_.SourcePath + session_.CurrentFileName);
        BeginBulkLoad(engine_);
        AnswerStore& store = engine_.store();
        const std::string userName = Mid(store.Look("ANSYUN"), 3), userTitle = Mid(store.Look("ANSYUT"), 3);
        if (link_.InterviewOnlyMode && !userName.empty()) {
            if (Mid(store.Look("US10"), 3).empty()) store.Write("US10", ">*" + userName);
            if (Mid(store.Look("US20"), 3).empty()) store.Write("US20", ">*" + userTitle);
        }
        WriteLaunchDetailsToStore(engine_, launch, session_.ProductCode, link_.InterviewOnlyMode);
        FinishBulkLoad(engine_);
    }

    // The product entry whose code the activity asked for is (the last one), else the
    // activity's own text.
    std::string narrowedActivity(const std::string& asked) {
        std::string activity = asked;
        for (const std::string& entry : engine_.catalogue().ProductRows)
            if (!entry.empty() && Left(entry, 2) == LCase(asked)) activity = entry;
        return activity;
    }

    // Keeps only that activity, as product entry 1 and the activity box's one item.
    void keepOnly(const std::string& activity) {
        MainCommands& commands = engine_.commands();
        commands.SuppressUiEvents = true;
        ProductCatalogue& catalogue = engine_.catalogue();
        ActivityList& activities = engine_.activity();
        for (std::string& entry : catalogue.ProductRows) entry.clear();
        activities.ActivityRows.fill({});
        catalogue.ProductRows[1] = activity;
        session_.ProductCode = LCase(Left(activity, 2));
        // The caption is the title, between the code and the blank before "(" (the whole
        // text when a "(" comes before any title).
        const int bracket = InStr(activity, "(");
        std::string caption = bracket == 0 ? Mid(activity, 4) : bracket >= 5 ? Mid(activity, 4, bracket - 5) : activity;
        activities.entries = {caption};
        activities.ActivityRows[1] = activity;
        activities.ListIndex = 0;
        activities.ActivityText = caption;
        commands.SuppressUiEvents = false;
    }

    bool existsInDataPath(const std::string& name) {
        std::error_code error;
        return std::filesystem::is_regular_file(engine_.paths().toHost(session_.SourcePath + name), error);
    }

    void load(const std::string& path) {
        std::string name = "LOAD", op = path, option;
        engine_.store().AccessStore(name, op, option);
        if (engine_.interviewFiles().LoadFailedFlag != 0)
            ShowBoxDirectly(engine_, "Load failed", "Unable to load expected binary file" + path, okOnly);
    }

    // A named interview file is loaded: the one the launch file gives, when it lies in the
    // data or exchange folder; else the client's own file of the reference, when it exists,
    // so that a save never replaces it with a near-empty interview. A second client of a
    // will without a file of its own starts from the first client's file.
    void chooseInterviewFile(const LaunchValues& values) {
        const std::string& product = session_.ProductCode;
        const std::string stem = values.reference + "." + product;
        bool fromLaunch = false;
        if (!values.binaryFile.empty()) {
            if (LiesInsideFolders(engine_, values.binaryFile, {session_.SourcePath, ExchangeFolder(engine_)})) {
                load(values.binaryFile);
                fromLaunch = true;
            } else {
                ShowBoxDirectly(engine_, "Load failed",
                                "The interview file \"" + values.binaryFile +
                                    "\" lies outside the data and exchange folders and was not loaded",
                                exclamationOk);
            }
        }
        if (!fromLaunch && values.person == "2") {
            const std::string second = stem + "2";
            if (existsInDataPath(second)) {
                load(session_.SourcePath + second);
            } else if (LCase(product) == "wq") {
                const std::string first = stem + "1";
                load(session_.SourcePath + first);
                session_.CurrentFileName = first;
                engine_.commands().ShowFileNameInMenu(session_.SourcePath + first);
                SwitchToSecondPerson(engine_);
            }
        } else if (!fromLaunch && values.person == "1" && existsInDataPath(stem + "1")) {
            load(session_.SourcePath + stem + "1");
        }
        session_.CurrentFileName = stem + values.person;
    }

    CrmReadOutcome failed(const std::string& description) {
        EndBulkLoad(engine_);
        engine_.commands().SuppressUiEvents = false;
        link_.ReadingLaunchFile = false;
        engine_.messages().ShowMessage("CRM XML Read Error", description, exclamationOk);
        return CrmReadOutcome::Failed;
    }

    Engine& engine_;
    Session& session_;
    CrmLink& link_;
};

}  // namespace

CrmReadOutcome ReadCrmLaunchFile(Engine& engine) { return LaunchRead(engine).run(); }

}  // namespace torvaline
