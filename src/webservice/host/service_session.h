// The web questionnaire service's values about the user it is serving: whether the program
// runs as the service at all, and what the session file keeps for each user between two of
// that user's requests.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "webservice/host/console/service_settings.h"
#include "webservice/host/requests/question_groups.h"
#include "webservice/host/web_state.h"
#include "webservice/pages/controls/chain_panels.h"
#include "webservice/pages/controls/quote_tables.h"
#include "webservice/pages/popups/overview_list.h"
#include "webservice/pages/question_page_state.h"

namespace torvaline {

class BrowserShell;
class Engine;
struct ParkedWebSessions;

class ServiceSession {
public:
    // The top slots of the store that the session file fills with its housekeeping values
    // (973 to 1000): in the service new names stop before them.
    static constexpr int SessionHousekeepingSlots = 28;

    explicit ServiceSession(Engine& engine) : Settings(engine), engine_(engine) {}

    // The program runs as the web service: nobody can answer a box, and new names keep out
    // of the session file's housekeeping slots.
    [[nodiscard]] bool WebServiceRunning() const { return running_; }
    void SetWebServiceRunning(bool running);
    // The next instance number of the web question table: the questions-to-ask table's
    // instance code at WebItemCount, decoded (0 when the table has no items).
    int NextWebQuestionInstance();
    // Shows a text on line 3 of the service console's LED panel (SERVER DISPLAY); set by
    // the console's host.
    std::function<void(const std::string&)> ShowOnConsole;

    std::int16_t WebSessionFlag = 0;
    std::int16_t WebItemCount = 0;
    std::int16_t PageQuestionNumber = 0;  // the question the service's page shows
    std::int16_t PageLastQuestion = 0;    // the last question of the current web page
    // The last posted answer's value before it was stored, and the location number of the
    // question after it.
    std::string LastPostedPrevious;
    std::int32_t LastPostedNextLocation = 0;
    bool AutoSave = true;  // an ending web session is saved first ("AUTOSAVE = ")
    // The page settings of the script commands "INTERVIEW WIDTH = ", "INTERVIEW HEIGHT = ",
    // "BACKGROUND IMAGE = ", "QUESTION GRAPHICS = ", "SELECTION TYPE = " and
    // "OPTION FEEDBACK = ", and the section heading height of the pages.
    int InterviewWidth = 0;
    int InterviewHeight = 0;
    std::string BackgroundImage;
    bool QuestionGraphics = false;
    std::string SelectionType;
    bool OptionFeedback = false;
    int SectionHeadingHeight = 0;
    std::int16_t AlternatingPage = 1;  // 1 or 2
    std::int16_t ScreenWidthPixels = 0;
    std::int16_t ScreenHeightPixels = 0;
    std::string BrowserKind;
    // The address of the short-list page of the session being served (the pop-up that a
    // script's SHORTLIST opens), set by the host for each request.
    std::string ShortListAddress;
    // The last-activity time of each session slot, in seconds since midnight.
    std::map<int, std::int32_t> SlotActivityTimes;
    // The five texts the service keeps for the user it is serving.
    std::array<std::string, 5> SessionTexts;

    // The question groups of the web pages and the service's settings and profiles.
    QuestionGroups Groups;
    ServiceSettings Settings;
    // What the computed store names read of the service and its pages.
    WebState Web;
    // The question page being written and the request it answers.
    PageState Pages;
    // The overview list the last FormatOverviewAnswer built.
    OverviewLineList Overview;
    // The quote tables of each web session, dropped when its session ends.
    QuoteTableSets QuoteTables;
    // The schedule and chain panels' templates, once read.
    ChainPanelTemplates PanelTemplates;
    // The states of the sessions this process served and left, each as its session file
    // holds it (store/files/web_session_file.h).
    std::shared_ptr<ParkedWebSessions> ParkedSessions;
    // The desktop program's browser-hosted shell, once the start-up showed it
    // (webservice/shell/browser_shell.h).
    std::shared_ptr<BrowserShell> DesktopBrowserShell;

private:
    Engine& engine_;
    bool running_ = false;
};

}  // namespace torvaline
