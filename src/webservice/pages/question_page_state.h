// What the web page builders keep while one question page is written: the nine page buffers
// with their placeholders, the TableSet function, the window_onload call, the question
// states QT01 to QT30, the column totals of grid questions, the navigation frame state, and
// what the request dispatcher tells the builders about the request being answered.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace torvaline {

// What the dispatcher knows of the request that the page answers; set before a page is built.
struct PageRequest {
    std::string PageProductCode;  // the two-letter product of the request ("RS="), as kept
    std::string QueueToken;       // the reply-queue token of page addresses, or empty
    std::string ClientEndId;      // the session's client end id
    bool FromDll = false;         // the request came through the component path
    bool ShellMode = false;       // the program runs as the browser-hosted desktop shell
    std::string PendingOnLoadScript;
    int ScrollPosition = 0;  // the number after "CS="
    bool FollowOn = false;   // the dispatcher's follow-on flag
    bool operator==(const PageRequest&) const = default;
};

struct PageState {
    static constexpr int StateSlots = 30;
    static constexpr int ColumnTotals = 10;

    PageRequest Request;

    std::string PageHtml, BodyHtml, QuestionHtml, QuestionScripts, SectionImageHtml, SectionHeadingHtml, NavigationHtml,
        NavigationScripts, HeadScripts;
    std::string Quote = "\"";
    std::string TableSetScript;
    std::string OnLoadCall;
    // A line the next question page shows above its questions (what a command did), then
    // forgets.
    std::string PageNotice;
    // QT01 to QT30 as entries 1 to 30; entry 0 unused.
    std::array<std::string, StateSlots + 1> QuestionStates{};
    std::array<std::string, ColumnTotals + 1> ColumnTotalList{};
    bool ServiceObjectFlag = false;
    // The navigation frame's state, the tree frame's script and the section the page is in.
    std::string NavState;
    std::string NavTreeScript;
    std::string CurrentSectionTitle;
    // The section-image switch ("SECTION IMAGES = "), on in the service defaults.
    bool SectionImagesOn = true;
    // The language switch of the navigation column ("LANGUAGE ALLOWED = ").
    bool LanguageAllowed = false;
    // Whether the last strip written was a grid question.
    bool LastStripWasGrid = false;
    // How many template files the builders have read from the new-data folder: a page that
    // read one is made of a file besides the knowledge base.
    std::uint64_t TemplateReads = 0;
    // Whether the edition's page confirming a new interview is installed, as found for the
    // template path in the product load counted (-1 before any).
    struct InstalledTemplate {
        int load = -1;
        std::string path;
        bool installed = false;
    } NewConfirmationPage;
};

}  // namespace torvaline
