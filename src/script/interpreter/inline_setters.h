// Command words that set a program-wide value read elsewhere, or make a small change to
// the store or the session: flags, texts and numbers of the web service, the database
// layer, printing and e-mail, the save state, and a few store helpers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "script/interpreter/script_run.h"

namespace torvaline {

// The values these words set, read by the parts that use them.
struct InlineSettings {
    bool SingleShortlist = false;     // SHORTLIST picks a single match by itself
    bool LogToFile = false;           // service and database logging
    bool NetLogOff = false;           // the web service logs the user off
    bool SendToCurrent = false;       // the web service sends to the current page
    bool DLockOn = false;             // document locks
    bool QuestionLock = false;        // questionnaire and document locks
    bool MoveForward = false;         // the web service moves to the next page
    std::int16_t WebSessionFlag = 0;  // the interview is new, not yet saved under its name
    std::int16_t SaveAsRequired = 0;  // the file belongs to an identified client
    bool PassHtml = false;
    bool PassScroll = false;
    bool WebWindowMode = false;
    std::string WebWindowSize;
    std::string WebContentText;
    std::string OverlayName;        // the web page overlay
    std::string PresentationStyle;  // the web pages' presentation style
    std::string DisplayFormName;    // the document view's form
    std::string IniFilePath;        // the INI file of WRITE TO INI
    std::string EmailSubject;
    std::string EmailBody;
    std::int16_t QuestionnaireTextColour = 0;
    std::int16_t XmlCounter = 0;  // also the store name "XMLCOUNT"
    std::string ExceptionText;    // the exception log's text
    bool SpoolPrintJob = false;
    std::string SpoolFileName;
    bool ProgressShown = false;                   // PDF output on
    bool SaveAllowed = true;                      // the interview may be saved
    bool StartupDone = false;                     // pick lists redraw the page after their script
    std::array<std::string, 3> NavigationAccess;  // NAVIGATION ACCESS1 to 3
    // The browser presentation layer's parameters, kept with the web session; POP STORE to
    // "UVRAPAR1" to "UVRAPAR5" sets them.
    std::array<std::string, 5> PresentationParameters;
};

// Words that set one flag to a fixed value (the word tells which flag and value).
void SetFlagWord(ScriptContext& context, const std::string& argument);
// Words whose flag is set when the argument in upper case is "TRUE".
void SetTrueFlagWord(ScriptContext& context, const std::string& argument);
// Words that set one text to the argument (as given or trimmed, by word).
void SetTextWord(ScriptContext& context, const std::string& argument);
// Words that set one 16-bit number to the argument's number value.
void SetNumberWord(ScriptContext& context, const std::string& argument);

void ConditionScriptsOff(ScriptContext& context, const std::string& argument);
void ConditionScriptsOn(ScriptContext& context, const std::string& argument);
void SetDLock(ScriptContext& context, const std::string& argument);
void SetQLock(ScriptContext& context, const std::string& argument);
void SetNewW(ScriptContext& context, const std::string& argument);
void SetIded(ScriptContext& context, const std::string& argument);
void SetContent(ScriptContext& context, const std::string& argument);
void SetIniFilePath(ScriptContext& context, const std::string& argument);
// SET EXPORT DIRECTORY =: the folder, trimmed, ending in a backslash. SET PDF FILENAME =:
// the name, ".pdf" appended unless it ends so in any case.
// NEXT QUESTION: the web page's first question becomes its last question + 1.
void NextWebQuestion(ScriptContext& context, const std::string& argument);
void SetEmailBody(ScriptContext& context, const std::string& argument);
// SET SOURCE_DBPATH and SET TARGET_DBPATH: the database folder becomes the explorer's
// source folder or its destination folder.
void SetSourceDbPath(ScriptContext& context, const std::string& argument);
void SetTargetDbPath(ScriptContext& context, const std::string& argument);
void IncrementXmlCount(ScriptContext& context, const std::string& argument);
void ClearException(ScriptContext& context, const std::string& argument);
void SpoolPrintJob(ScriptContext& context, const std::string& argument);
void SaveAllowedWord(ScriptContext& context, const std::string& argument);
void SaveRequired(ScriptContext& context, const std::string& argument);
void SaveNotRequired(ScriptContext& context, const std::string& argument);
void SetAusState(ScriptContext& context, const std::string& argument);
void MirrorPartOne(ScriptContext& context, const std::string& argument);
// DEFINE VAR name: the name takes a value slot of the session table.
void DefineVar(ScriptContext& context, const std::string& argument);
void DebugLine(ScriptContext& context, const std::string& argument);
void MarkAsDone(ScriptContext& context, const std::string& argument);
void SetEnabled(ScriptContext& context, const std::string& argument);
void SetPanelMessage(ScriptContext& context, const std::string& argument);
void ShowCancelButton(ScriptContext& context, const std::string& argument);
void SleepSeconds(ScriptContext& context, const std::string& argument);
void GetAddress(ScriptContext& context, const std::string& argument);
void XeroxTray(ScriptContext& context, const std::string& argument);

// The Australian state of a postcode ("NSW", "ACT" ...); empty for a postcode in no range.
std::string AustralianState(int postcode);

}  // namespace torvaline
