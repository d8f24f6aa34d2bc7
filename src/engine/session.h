// The program-wide session values: set at start-up and by the open questionnaire, and
// read everywhere. One Session lives in each Engine.
#pragma once

#include <string>

namespace torvaline {

struct Session {
    std::string CompanyCode;    // the edition code, two lower-case letters (variants have three)
    std::string ProductCode;    // the product code, two lower-case letters ("wq" the will)
    std::string CompanyType;    // from the product INI file, lower case ("council")
    int CurrentQuestion = 0;    // 1-based cursor of the question table
    int QuestionCount = 0;      // entries of the last completed walk
    int FirstQuestion = 0;      // end of the route of the last walk
    int RouteEnd = 0;           // the last question on the route, saved with the interview
    std::string PendingAction;  // open modes, dialog results and one-off requests
    // A dialog or list ended without a choice: the pending action says "Cancel".
    void MarkCancelled() { PendingAction = "Cancel"; }
    std::string UserId = "NOUSERID";
    std::string AccessLevel = "9";
    std::string CurrentFileName;  // file name of the open interview
    // The open file's 25-character status (explorer/status/document_status.h); "" none yet.
    std::string StatusString;
    // Data paths, in their stored (Windows) form, ending in a backslash.
    std::string NewDataPath;   // knowledge-base data folder
    std::string SourcePath;    // interview files and their lock files
    std::string ExplorerPath;  // where files are written to and listed from
    std::string DatabasePath;
    std::string CharityPath;
    std::string PdfDirectory;
    std::string OutputFolder;  // the PDF writer's output folder and file name
    std::string OutputFileName;
    int OutputDevice = 0;  // printer, PDF writer, page picture or preview
    // Launch values, fixed at start-up.
    std::string LaunchLine;     // the launch line as given
    std::string TestMode;       // "t" when the launch line asks for testing
    std::string ServiceTitle;   // the application title a launch line may give
    int ServiceLaunchMode = 0;  // 0 desktop, 1 "asp", 2 engine control, 3 "uvra"
    std::string UserBranch = "None";
    int CurrentLanguage = 1;    // 1-based language of question and list texts
    int OtherLanguage = 1;      // the language list answers are re-expressed in
    int LanguageCount = 1;      // 1 for a single-language knowledge base
    int InstanceStep = 10;      // positions between instances of a repeating group (10 or 20)
    bool TestingMode = false;   // the developer's testing mode (the marker file "testing", ...)
    int BrowserMode = 0;        // 0 desktop, 1 browser presentation service, -1 browser shell
    bool HybridLaunch = false;  // launched in hybrid mode
    bool ResizeForms = false;   // windows are made a little taller for large fonts
};

}  // namespace torvaline
