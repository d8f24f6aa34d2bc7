// The values of the open questionnaire session that live for the whole run: which client of
// a mirror pair is open, how the views were last arranged, the save and open roads' own
// marks, the recent files, and what the user lookups keep. One lives in each Engine
// (`engine.sessions()`); the routines of session/files and session/users work on it.
#pragma once

#include <array>
#include <string>

namespace torvaline {

// The boxes of the logon and change-password windows, and the terminal the user works at.
struct LogonBoxes {
    std::string LogonUser;
    std::string LogonPassword;
    std::string ChangeUser;
    std::string ChangePassword;
    std::string ChangeNewPassword;
    std::string TerminalId = "Not Known";
};

struct QuestionnaireSessions {
    // The installation's kind, from the launch line and the settings.
    void SetCorporateMode(bool corporate) { CorporateMode = corporate; }
    void SetTrackerMode(bool tracker) { TrackerMode = tracker; }
    // The client of a mirror pair the interview now works on.
    void SelectPerson(int person) { CurrentPerson = person; }
    // The questionnaire and document views as they open and close.
    void SetQuestionnaireOpen(bool open) { QuestionnaireOpen = open; }
    void SetDocumentOpen(bool open) { DocumentOpen = open; }
    // The history event the next history script writes: a letter and its text.
    void RecordHistoryEvent(const std::string& code, const std::string& text) {
        LogonStatusCode = code;
        LogonStatusText = text;
    }
    // The page and the document open again at their tops.
    void ForgetScrollPositions() {
        RememberedPageScroll = 0;
        DocumentScrollPosition = 0;
    }
    // The other client's question position of a mirror pair.
    void KeepSecondPersonQuestion(int question) { SecondPersonQuestion = question; }
    // The next save asks for a new name.
    void AskForSaveAs() { SaveAsPending = "SaveAs"; }
    // The file opened last, for the editions that keep a re-opened file in memory.
    void RememberOpenedFile(const std::string& name) { PreviousFileName = name; }
    void SetClientReference(const std::string& reference) { ClientReference = reference; }
    // The per-product access string the scripts load (ACCESSK).
    void SetProductAccess(const std::string& access) { ProductAccessString = access; }
    // The user's name as the back office's logon gave it, for letters.
    void SetUserLetterName(const std::string& name) { UserLetterName = name; }

    // 1 in a corporate installation (files opened through the file explorer, new names
    // generated from the client reference), 0 in a counter installation (the common Open
    // and Save As dialogs).
    bool CorporateMode = false;
    // Started by the case-management system ("pretrack", "notrack"): the case system keeps
    // the database, so the path window shows no database row.
    bool TrackerMode = false;
    // The client of a mirror pair that is open: 1 or 2.
    int CurrentPerson = 1;
    // The questionnaire view (`paper`) and the document view (`Document2`) are shown.
    bool QuestionnaireOpen = false;
    bool DocumentOpen = false;
    // The questionnaire's answers changed since the document was built.
    bool QuestionnaireChanged = false;
    LogonBoxes Logon;
    // The File Save command is saving.
    bool FileSaveActive = false;
    // The history event of the file: a letter and its text.
    std::string LogonStatusCode;
    std::string LogonStatusText;
    // The questionnaire page `paper` has been loaded (its load runs on its first showing).
    bool PageLoaded = false;
    // The client reference of the open file.
    std::string ClientReference;
    // Which views were last arranged: 0 none, 1 questionnaire, 2 document, 3 both.
    int ViewArrangement = 0;
    // The page last shown: its product and its scroll value when the view was closed.
    std::string RememberedPageProduct;
    int RememberedPageScroll = 0;
    // The product of the document view's last opening, and its scroll value when closed.
    std::string PreviousDocumentProduct;
    int DocumentScrollPosition = 0;
    // "SaveAs" while a save under a new name is asked for.
    std::string SaveAsPending;
    // Set while NewQuestionnaire works: the loader then runs no "GTPRIM".
    bool NewQuestionnaireRunning = false;
    // The loader filled the store from the partner's file (the client switch reads it).
    bool PartnerRegenerated = false;
    // A full rebuild of the questions to ask is due at the end of the load.
    bool RebuildRequested = false;
    // The rebuild of the question list a command asked for: 0 none, 1 at the end of this
    // command, 2 at the end of the next; the page top before it and the top it moves to.
    int RebuildRequest = 0;
    int PreviousPageTop = 0;
    int TopQuestion = 0;
    bool FirstLoadDone = false;
    // The store was cleared since the last file load: a re-opened file is read again.
    bool StoreClearedSinceLoad = true;
    // The file name opened last (editions that keep a re-opened file in memory).
    std::string PreviousFileName;
    // The question an input check refused, for "Save Cancelled" (0 none).
    int InvalidInputQuestion = 0;
    // The other client's question position of a mirror pair, kept on the page's moves.
    int SecondPersonQuestion = 0;
    // The name the save prompt quotes in a corporate installation.
    std::string PromptDisplayName;
    // Whether the document view was open when a switch towards client 1 / client 2 began.
    bool DocumentOpenBeforeSwitchTo1 = false;
    bool DocumentOpenBeforeSwitchTo2 = false;
    // The rule section last read from the merge member (CR LF at both ends).
    std::string MergeRules;
    // The recent files: places 1 to 4 (5 while the list is rebuilt; 0 unused).
    std::array<std::string, 6> RecentFiles;
    // The "another region" notice: shown for the reference kept.
    bool RegionNoticeShown = false;
    std::string RegionNoticeReference;
    // The details of the current client's file as ReadClientFileDetails found them.
    std::string ClientFileDetails;
    // Edition d6: the reference made by the previous call.
    std::string LastAddressReference;
    // The "File Possible" switch of the product, cleared by two of the lock rules.
    bool FilePossible = true;
    bool LockedApplicationFlag = false;
    bool BatchRunActive = false;
    // The identified client's record values the lock rules read.
    std::string OwningBranch, UserAsscBranch, UserAsscBranch2, Originator;
    std::array<std::string, 11> UserChecks;  // UserChk1 to UserChk10
    // Which folder value the folder picker edits ("source", "database", ...).
    std::string PathKind;
    // Developer switches of the Set Product Path window that have no other home.
    bool ShowScriptLineTrace = false;
    bool LogTimes = false;
    bool ShowSnapTrace = false;
    // The per-product access string the scripts load (ACCESSK).
    std::string ProductAccessString;
    // The logon: set at start-up for the editions that log their users on; the user table
    // of nine columns of 50 rows that the logon scripts fill; the user's name as the
    // remote-user logon took it ("" when it took none).
    bool LogonRequired = false;
    // The product's documents as the document view last listed them from DOCIDS: entries
    // 1 to 20, each the 6-character code, a blank and the description, ending at the
    // first empty entry; until then the forms start-up read (`DocumentListSet` false).
    // The number listed, and one flag per DOCIDS record that DOCID3 enables.
    std::array<std::string, 21> DocumentList{};
    bool DocumentListSet = false;
    int DocumentCount = 0;
    std::array<bool, 61> DocumentEnabledFlags{};
    std::array<std::array<std::string, 50>, 9> UserTable;
    std::string UserLetterName;
};

}  // namespace torvaline
