// The main window's second start-up stage, run by the one-shot timer: the logon loop, the
// installed version, the product step and what the start does once a user is in.
#include "app/form1.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/commands/help_commands.h"
#include "app/form1_parts.h"
#include "app/windows/welcome_panel.h"
#include "database/database_access.h"
#include "database/libraries/crm_component.h"
#include "document/imaging/font_helpers.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/online/online_will_list.h"
#include "explorer/file_explorer.h"
#include "explorer/status/document_status.h"
#include "foundation/config/company_config.h"
#include "foundation/config/company_editions.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/config/product_settings.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/activity_list.h"
#include "foundation/kb/ask_skip_list.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/system/file_replace.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "foundation/text/text_codec.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/printing/font_metrics.h"
#include "platform/timers.h"
#include "platform/ui.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"
#include "questionnaire/flow/cross_reference.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/page/page_model.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/script_interpreter.h"
#include "session/dialogs/path_dialogs.h"
#include "session/files/new_questionnaire.h"
#include "session/files/questionnaire_open.h"
#include "session/files/session_state.h"
#include "session/users/logon.h"
#include "session/users/password_windows.h"
#include "store/answers/gift_records.h"
#include "store/cells/answer_caches.h"
#include "store/cells/answer_store.h"
#include "store/computed/computed_names.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// Editions whose Citrix host counts as a service user.
constexpr CodeList citrixHostEditions = "a3";
// Editions that read the Oracle connection settings file.
constexpr CodeList oracleConnectionEditions = "a2";
// Editions that check the installed version against the database's.
constexpr CodeList versionCheckEditions = "a7 a4 b4 a8 a1 a2";
// Editions whose laptop logon goes to the window.
constexpr CodeList laptopWindowEditions = "a6";
// Editions whose service users are of branch 862.
constexpr CodeList serviceBranchEditions = "a2";
// Editions whose service users open the "ad" product.
constexpr CodeList adminProductEditions = "c4 b4 c5 b7";
// Editions whose service users are of branch 00001.
constexpr CodeList serviceUserBranchEditions = "a1";
// Editions whose users open the "cm" product.
constexpr CodeList cmProductEditions = "a3";
// Editions whose laptop logon keeps the product and user as launched.
constexpr CodeList offlineLaptopEditions = "a9";
// Editions whose users are checked by USROK.
constexpr CodeList logonScriptEditions = "a6 a7 a9 b5 a3 a1 a8 c4 b4 c5 b7";
// Editions that go on to choose the product after a sound logon.
constexpr CodeList productStepEditions = "b5 a8 c4 b4 c5 b7";
// Editions that may change the password at logon.
constexpr CodeList changePasswordEditions = "b2 b3 b5 c9 a2 a1 b6 a4 e9";
// Editions that log on through the ATL library and read its reply.
constexpr CodeList atlLogonEditions = "b1";
// Editions that report a refused logon as "Incorrect login or user revoked".
constexpr CodeList revokedUserEditions = "a6 a3 a9 c2 b2 a7 a5";
// Editions whose level 2 users open the "fp" form.
constexpr CodeList levelTwoFormEditions = "a2 a1 b6 a4";
// Editions whose other users open the "zz" product.
constexpr CodeList zzProductEditions = "a6";
// Editions whose level 6 users open the will product.
constexpr CodeList levelSixWillEditions = "a2";
// Editions that keep "Set Product Path" for level 8 and above.
constexpr CodeList productPathLevelEditions = "a5";
// Editions that open the questionnaire once the product is chosen.
constexpr CodeList openAfterProductEditions = "a8 c4 b4 c5 b7";
// Editions with their own "Getting Started" panel.
constexpr CodeList gettingStartedEditions = "h6";
// Editions without the "Getting Started" panel.
constexpr CodeList noGettingStartedEditions = "f9 j6 g2 h5 g3 h2 j4 f8";
// Editions that log on to the CRM.
constexpr CodeList crmLoginEditions = "a5";
// Editions whose level 3 users may not edit the document.
constexpr CodeList levelThreeViewEditions = "b5 c4 c5 b7 c9";
// Editions that read the company's cross-reference settings.
constexpr CodeList companyCrossReferenceEditions = "a1";
// Editions that run USRSET on the will product.
constexpr CodeList userSettingsEditions = "b3 j2 b5 c9 a2 a1 b6 a4 e9";
// Editions that run USRSET on the open product.
constexpr CodeList ownProductSettingsEditions = "b3 j2";
// Editions besides the second group that offer the inbox's files.
constexpr CodeList inboxEditions = "c2 e2 f1 b5 c4 b4 c5 c9 f6 d1 d3 b7 c1 c7 b9 c8 b8 d4 c6 f3 d8";
// Editions that welcome the user to Gorvane.
constexpr CodeList gorvaneWelcomeEditions = "f2";
// Editions whose laptops may log on offline, without the ODBC script.
constexpr CodeList noOdbcOfflineEditions = "b2 a7";

}  // namespace

// The second start-up stage.

void Form1::runScript(const std::string& id) {
    if (scriptRunner)
        scriptRunner(id);
    else
        engine_.scripts().RunScript(id, "NO MESSAGE", 0);
}

bool Form1::isServiceUser() const {
    const std::string& user = engine_.session().UserId;
    for (const std::string& id : serviceUserIds)
        if (!id.empty() && EqualsNoCase(id, user)) return true;
    return CodeIsOneOf(engine_.session().CompanyCode, citrixHostEditions) &&
           contains(LCase(commandLine_), "citrixhost");
}

Form1::LoopExit Form1::logonLoop() {
    Session& session = engine_.session();
    ScriptInterpreter& scripts = engine_.scripts();
    const std::string& edition = session.CompanyCode;
    const std::string lowerLine = LCase(commandLine_);
    for (;;) {
        values.StatusText = "Connecting to Database...";
        if (!(CodeIsOneOf(edition, noOdbcOfflineEditions) && contains(lowerLine, "laptop") &&
              contains(lowerLine, "offline")))
            runScript("ODBC");
        const std::string dsn = productIni("TIIS Settings", "ODBCDSN" + values.PresentationStyle);
        const std::string user = productIni("TIIS Settings", "UserID" + values.PresentationStyle);
        const std::string password = productIni("TIIS Settings", "Password" + values.PresentationStyle);
        if (!dsn.empty()) values.DatabaseDsn = dsn;
        if (!user.empty()) values.DatabaseUserId = user;
        if (!password.empty()) values.DatabasePassword = EncodeStoredText(session, password, 1, 0);
        if (CodeIsOneOf(edition, oracleConnectionEditions)) {
            const std::string file = session.SourcePath + "Oracle Connection.INI";
            const std::string oracleUser = engine_.messages().ReadIniValue("ODBC Security", "User ID", file);
            const std::string oraclePassword = engine_.messages().ReadIniValue("ODBC Security", "Password", file);
            if (!oracleUser.empty()) values.DatabaseUserId = EncodeStoredText(session, oracleUser, 1, 0);
            if (!oraclePassword.empty()) values.DatabasePassword = EncodeStoredText(session, oraclePassword, 1, 0);
        }
        readInstalledVersion();

        if (CodeIsOneOf(edition, versionCheckEditions) && !engine_.session().TestingMode) {
            runScript("GTVER");
            if (WithoutStatusPrefix(engine_.store().Look("TMPSTVER")) != values.InstalledVersion ||
                WithoutStatusPrefix(engine_.store().Look("TMPSTVDT")) != values.InstalledBuildDate) {
                engine_.messages().ShowMessage(
                    "Important Notice",
                    "Torvaline has detected a later version of this application, and so is unable to continue.\r"
                    "Please contact your System Administrator for action.\rThis application will now shut down.",
                    48);
                return LoopExit::End;
            }
        }

        bool toWindow = false;
        if (CodeIsOneOf(edition, laptopWindowEditions)) {
            if (contains(lowerLine, "laptop")) {
                session.UserId = "NOUSERID";
                toWindow = true;
            } else if (WithoutStatusPrefix(engine_.store().Look("ANSYYRLA")) == "B") {
                engine_.messages().ShowMessage("",
                                               "This machine is not configured to use YRLA integration, and not got "
                                               "the correct laptop command line",
                                               0);
                return LoopExit::End;
            }
        }
        if (!toWindow && isServiceUser()) {
            if (CodeIsOneOf(edition, serviceBranchEditions)) session.UserBranch = "862";
            if (CodeIsOneOf(edition, adminProductEditions)) {
                session.ProductCode = "ad";
                return LoopExit::ProductStep;
            }
            if (CodeIsOneOf(edition, serviceUserBranchEditions)) {
                session.UserBranch = "00001";
                values.UserFileOffice = "C";
                runScript("USROK");
            }
            if (CodeIsOneOf(edition, cmProductEditions)) session.ProductCode = "cm";
            return LoopExit::SkipToStep10;
        }
        if (!toWindow) {
            values.StatusText = "Looking for users...";
            runScript("USRTST");
            values.StatusText.clear();
            if (scripts.ScriptFailedFlag != 0) {
                engine_.messages().ShowMessage("Important Notice",
                                               "Torvaline has not detected any user setup.\rYou must now allocate at "
                                               "least one user with access level 9 to ensure your system is secure.",
                                               48);
                return LoopExit::SkipToStep10;
            }
            values.AtlErrorText.clear();
            const bool laptopA9 = CodeIsOneOf(edition, offlineLaptopEditions) && contains(lowerLine, "laptop");
            if (!laptopA9 && CodeIsOneOf(edition, logonScriptEditions)) {
                if (CodeIsOneOf(session.ProductCode, WillQuestionnaireProducts) ||
                    !CodeIsOneOf(edition, offlineLaptopEditions))
                    session.ProductCode = GetDefaultProductCode(session);
                if (CodeIsOneOf(edition, adminProductEditions)) session.ProductCode = "ad";
                if (CodeIsOneOf(edition, cmProductEditions)) session.ProductCode = "cm";
                if (!CodeIsOneOf(edition, offlineLaptopEditions)) session.UserId = GetWindowsLogonUser(engine_);
                runScript("USROK");
                if (scripts.ScriptSuccessFlag != 0) {
                    if (CodeIsOneOf(edition, productStepEditions)) return LoopExit::ProductStep;
                    return LoopExit::SkipToStep10;
                }
            }
        }

        // The logon window; its own attempt limit ends the program.
        if (CodeIsOneOf(edition, changePasswordEditions) && session.PendingAction == "Change Password") {
            session.PendingAction.clear();
            ShowChangePasswordWindow(engine_);
        }
        ShowLogonWindow(engine_, values.TempFileMode);
        if (!engine_.sessions().UserLetterName.empty()) values.UserLetterName = engine_.sessions().UserLetterName;
        if (CodeIsOneOf(edition, atlLogonEditions)) values.AtlErrorText = engine_.database().AtlErrorText;
        if (CodeIsOneOf(edition, revokedUserEditions) && scripts.ScriptFailedFlag != 0) {
            engine_.messages().ShowMessage("Logon Error", "Incorrect login or user revoked", 48);
            continue;
        }
        if (!CodeIsOneOf(edition, atlLogonEditions)) return LoopExit::ProductStep;
        const std::string reply = LCase(values.AtlErrorText);
        auto areaDown = [&]() {
            values.AtlErrorText.clear();
            session.PendingAction.clear();
            engine_.messages().ShowMessage("Area Down", "Unable to login\r\ntry again?", 36);
            return engine_.messages().MessageResult == ButtonYes;
        };
        if (reply == "area down - try later") {
            if (areaDown()) continue;
            return LoopExit::End;
        }
        if (reply == "password incorrect" || reply == "unidentified user id" || reply == "user id revoked") {
            values.AtlErrorText.clear();
            session.PendingAction.clear();
            continue;
        }
        if (reply == "change password" || reply == "password expired") {
            values.AtlErrorText.clear();
            session.PendingAction.clear();
            for (;;) {
                ShowChangePasswordWindow(engine_);
                const std::string again = LCase(values.AtlErrorText);
                if (again == "area down - try later") {
                    if (!areaDown()) return LoopExit::End;
                    continue;
                }
                if (again == "password invalid" || again == "password incorrect" || again == "unidentified user id" ||
                    again == "user id revoked") {
                    values.AtlErrorText.clear();
                    continue;
                }
                return LoopExit::ProductStep;
            }
        }
        return LoopExit::ProductStep;
    }
}

void Form1::readInstalledVersion() {
    values.InstalledVersion = productIni("Version Control", "Version");
    values.InstalledBuildDate = productIni("Version Control", "Build Date");
    StartupState& startup = engine_.commands().startup;
    startup.BuildVersion = values.InstalledVersion;
    startup.BuildDate = values.InstalledBuildDate;
}

bool Form1::productStep() {
    Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    if (session.PendingAction == "Cancel") return false;
    if (session.CurrentLanguage == 0) session.CurrentLanguage = 1;
    auto reload = [&] {
        engine_.answerCaches().ClearLocationCache();
        engine_.kbTables().InitProductTables();
        RebuildQuestionList(engine_, "FULL");
    };
    if (CodeIsOneOf(edition, levelTwoFormEditions) && session.AccessLevel == "2") {
        session.ProductCode = "fp";
        reload();
    } else if (CodeIsOneOf(edition, zzProductEditions)) {
        session.ProductCode = "zz";
        reload();
    }
    if (CodeIsOneOf(edition, levelSixWillEditions) && session.AccessLevel == "6")
        session.ProductCode = GetDefaultProductCode(session);
    if (CodeIsOneOf(edition, productPathLevelEditions) && Val(session.AccessLevel) < 8)
        menuEnabled["Set Product Path"] = false;
    engine_.catalogue().LoadProductTable();
    session.PendingAction = "initactivity";
    engine_.activity().LoadActivityList();
    engine_.productSettings().InitialiseProductSettings(0);
    if (CodeIsOneOf(edition, openAfterProductEditions)) OpenQuestionnaire(engine_);
    reload();
    session.PendingAction.clear();
    return true;
}

void Form1::Timer2Timer() {
    Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    timer2Enabled = false;
    timer2Ran = true;
    if (unattendedLaunch()) {
        visible = false;
        // The job runs from the window's activation. While it runs (its notice window lets
        // the timers tick) its own end ends the program; a window never activated (started
        // minimised, no window system) runs it now, so the launch never ends without it.
        if (unattendedJob_ == UnattendedJob::Running) return;
        Activate();
        end();
        return;
    }
    if (CodeIsOneOf(edition, gettingStartedEditions) && values.ShowGettingStarted) {
        // Continue names the window after the application, unless the service runs.
        if (!ShowWelcomePanel(engine_, values.ShowGettingStarted) && session.ServiceLaunchMode == 0)
            caption = engine_.messages().ApplicationTitle;
        menuChecked["Show Getting Started Panel"] = values.ShowGettingStarted;
    }
    if (session.PendingAction == "EXIT") {
        menuChecked["QuestionnaireButton"] = false;
        menuEnabled["Open &Questionnaire"] = false;
        engine_.sessions().SetQuestionnaireOpen(false);
        return;
    }
    engine_.SetMousePointer(1);
    TestDatabaseAtStart(engine_);
    if (CodeIsOneOf(edition, noGettingStartedEditions)) {
        menuVisible["Show Getting Started Panel"] = false;
        menuVisible["GettingStartedSeparator"] = false;
    }
    readInstalledVersion();
    values.UserModeThree =
        CodeIsOneOf(edition, UserModeEditions) && engine_.company().ReadProductIni("Company", "User Mode") == "3";

    bool productStepDue = true;
    if (values.CorporateMode == 1 && engine_.sessions().LogonRequired) {
        if (!(session.CompanyType == "council" && !values.ClientSearchId.empty())) {
            if (CodeIsOneOf(edition, crmLoginEditions)) {
                CrmLogin(engine_.database());
                engine_.scripts().RunScript("LOGON", "NO MESSAGE", 0);
                if (Val(session.AccessLevel) == 0) {
                    engine_.messages().ShowMessage(
                        "Logon Error",
                        "You have no valid access level for this application.\r\nPlease contact the help desk.", 48);
                    end();
                    return;
                }
                engine_.systemOptions().Set_System_Options();
            } else if (!values.UserModeThree) {
                const LoopExit exit = logonLoop();
                if (exit == LoopExit::End) {
                    end();
                    return;
                }
                productStepDue = exit == LoopExit::ProductStep;
            }
        }
        if (productStepDue && !productStep()) {
            end();
            return;
        }
    }
    if (CodeIsOneOf(edition, levelThreeViewEditions) && session.AccessLevel == "3") {
        menuVisible["Edit Document"] = false;
        menuVisible["EditDocumentButton"] = false;
    }
    if (CodeIsOneOf(edition, companyCrossReferenceEditions)) {
        engine_.crossReference().AccessCrossReference(2, engine_.company().GetCompanyIniPath());
        InitialiseToolbar();
        engine_.systemOptions().Set_System_Options();
        engine_.activity().LoadActivityList();
    }
    if (CodeIsOneOf(edition, userSettingsEditions)) {
        const std::string keptProduct = session.ProductCode;
        if (!CodeIsOneOf(edition, ownProductSettingsEditions)) session.ProductCode = GetDefaultProductCode(session);
        runScript("USRSET");
        engine_.sessions().RecordHistoryEvent("L", "Logged on");
        values.LogonStatusCode = "L";
        values.LogonStatusText = "Logged on";
        runScript("USRLOG");
        values.LogonStatusText.clear();
        engine_.sessions().LogonStatusText.clear();
        session.ProductCode = keptProduct;
        engine_.kbTables().InitProductTables();
    }
    if (CodeIsOneOf(edition, companyCrossReferenceEditions))
        for (int entry = 1; entry <= 9; ++entry)
            values.ProductAccess[static_cast<std::size_t>(entry)] =
                productIni("Product Access", "Access" + std::to_string(entry));
    if (IsSecondGroupEdition(session) || CodeIsOneOf(edition, inboxEditions)) OfferInboxFiles(engine_);
    if (engine_.session().HybridLaunch) {
        OpenQuestionnaire(engine_);
        ShowImportFromService(engine_);
    }
    if (!CodeIsOneOf(edition, noGettingStartedEditions) && values.ShowGettingStarted && engine_.session().TestingMode &&
        !CodeIsOneOf(edition, gettingStartedEditions)) {
        const std::string title =
            CodeIsOneOf(edition, gorvaneWelcomeEditions) ? "Welcome to Gorvane" : "Welcome to Torvaline";
        const std::string maker = CodeIsOneOf(edition, gorvaneWelcomeEditions) ? "From Gorvane" : "From Torvaline";
        engine_.messages().ShowMessage(title,
                                       "Wills and related documents drafted by interview" + CrLf + maker + CrLf + CrLf +
                                           "Help is available at any time using the F1 Key" + CrLf + CrLf +
                                           "View 'Getting Started' Now?" + CrLf,
                                       36);
        if (engine_.messages().MessageResult == ButtonYes) {
            std::error_code error;
            const std::filesystem::path data = engine_.paths().toHost(session.NewDataPath);
            const std::string chm = "torv" + edition + ".chm";
            const std::string hlp = "torv" + edition + ".hlp";
            if (std::filesystem::is_regular_file(FindEntryNoCase(data, chm), error)) {
                ShowHelp(engine_, session.NewDataPath + chm, 4010);
                engine_.messages().ForgetMessageResult();
                return;
            }
            if (std::filesystem::is_regular_file(FindEntryNoCase(data, hlp), error))
                ShowHelp(engine_, session.NewDataPath + hlp, 4010);
            else
                ShowHelp(engine_, values.HelpFile, 4010);
        }
        engine_.messages().ForgetMessageResult();
    }
    enabled = true;
}

}  // namespace torvaline
