#include "script/interpreter/command_table.h"

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "foundation/text/text.h"
#include "script/commands/flow_commands.h"
#include "script/commands/outside/neighbour_commands.h"
#include "script/interpreter/script_interpreter.h"
// Command groups wired into the table: one include per group header.
#include "database/connection/connection.h"
#include "database/connection/database_settings_commands.h"
#include "database/records/definition_commands.h"
#include "database/records/jet_build.h"
#include "database/exchange/fixed_records.h"
#include "database/locks/lock_files.h"
#include "database/records/set_data.h"
#include "database/records/value_commands.h"
#include "database/snap/snap_commands.h"
#include "script/interpreter/compare_conditions.h"
#include "script/commands/records/actiondata_commands.h"
#include "script/commands/files/archive_commands.h"
#include "script/commands/outside/browser_commands.h"
#include "script/commands/outside/back_office_commands.h"
#include "script/commands/date_commands.h"
#include "script/commands/files/document_commands.h"
#include "script/commands/xml/encoding_commands.h"
#include "script/commands/records/csv_export.h"
#include "script/commands/files/file_commands.h"
#include "script/commands/records/flat_data.h"
#include "script/commands/xml/html_pages.h"
#include "script/commands/files/interview_file_commands.h"
#include "script/commands/files/label_commands.h"
#include "script/commands/outside/mail_commands.h"
#include "script/commands/files/printer_commands.h"
#include "script/commands/outside/queue_commands.h"
#include "script/commands/files/pdf_files.h"
#include "script/commands/files/card_labels.h"
#include "script/commands/files/pdf_form_commands.h"
#include "script/commands/outside/plugin_commands.h"
#include "script/commands/records/practice_export.h"
#include "script/interpreter/inline_setters.h"
#include "picklists/address/address_commands.h"
#include "script/commands/store/pop_store.h"
#include "script/commands/records/record_statements.h"
#include "script/commands/records/field_conversions.h"
#include "script/commands/records/record_exchange.h"
#include "script/commands/store/status_keys.h"
#include "script/commands/store/store_population.h"
#include "script/commands/records/value_conversions.h"
#include "script/commands/xml/xml_documents.h"
#include "script/commands/store/reference_numbers.h"
#include "script/commands/store/store_utilities.h"
#include "script/commands/store/store_value_commands.h"
#include "script/control/answer_lists.h"
#include "script/control/client_guides.h"
#include "script/control/combined_texts.h"
#include "script/control/environment_commands.h"
#include "script/control/interview_control.h"
#include "script/control/window_words.h"
#include "script/control/user_messages.h"
#include "script/control/web_settings.h"
#include "questionnaire/page/answers/spelling.h"
#include "webservice/pages/controls/quote_tables.h"

namespace torvaline {

namespace {

using enum CommandMatch;

// The words of each group in the order they are tested. Where one word begins with
// another of its group, the longer one stands first wherever both are reachable.
constexpr CommandRow Rows[] = {
    {"ACTIONDATA2STORE ", Prefix, 18, ActionDataToStore, "script command library"},
    {"ADD ENTRY ", Prefix, 11, AddAnswerEntry, "answer list commands"},
    {"ADDDELIMITERS ", Prefix, 15, AddDelimiters, "combine-data expressions"},
    {"ADDRESS LABEL", Prefix, 0, AddressLabel, "script command library"},
    {"ADD CHECK DIGIT ", Prefix, 17, AddCheckDigit, "reference numbers and counters"},
    {"ADD EMAIL ATTACHMENT ", Prefix, 22, AddEmailAttachment, "script command library"},
    {"ADD EMAIL CC RECIPIENT ", Prefix, 24, AddEmailCcRecipient, "script command library"},
    {"ADD EMAIL RECIPIENT ", Prefix, 21, AddEmailRecipient, "script command library"},
    {"ADD PLUGIN PARAMETER ", Prefix, 22, AddPluginParameter, "script command library"},
    {"ADD TO EXPORT ", Prefix, 15, AddToExport, "script command library"},
    {"ADD TO HTML ", Prefix, 13, AddToHtml, "script command library"},
    {"ADD TO XML", Prefix, 0, AddToXml, "script command library"},
    {"ADD2EXCEPTION ", Prefix, 15, AddToException, "record-array exchange commands"},
    {"ADDRESS ENGINE", Prefix, 0, AddressEngineCommand, "address lookup"},
    {"ADDTO ", Prefix, 7, AddToFields, "script command library"},
    {"ALLOW PRIMARY KEY UPDATE", Prefix, 0, SetPrimaryKeyUpdate, "database access", {"1"}},
    {"APPEND CONTENT ", Prefix, 16, AppendContent, "script command library"},
    {"APPEND PAGE ", Prefix, 13, AppendPage, "script command library"},
    {"APPLY TEXT ", Prefix, 12, ApplyText, "script command library"},
    {"AUTOSAVE = ", Prefix, 12, SetWebSetting, "web questionnaire settings"},
    {"AXXIA EXPORT", Prefix, 0, PracticeSystemExport, "script command library"},
    {"BACK2FRONT ", Prefix, 12, NamesSurnameFirst, "answer list commands"},
    {"BACKGROUND COLOUR = ", Prefix, 21, SetWebSetting, "web questionnaire settings"},
    {"BACKGROUND IMAGE = ", Prefix, 20, SetWebSetting, "web questionnaire settings"},
    {"BEGIN XML", Prefix, 0, BeginXml, "script command library"},
    {"BEGIN PREVIOUS RESPONSE MODE", Prefix, 0, BeginPreviousResponses, "interview control"},
    {"BINARY STATUS", Prefix, 0, BinaryStatus, "status keys"},
    {"BUILD DATABASE", Prefix, 0, BuildDatabase, "database access"},
    {"CACHE ACTIONDATA ", Prefix, 18, CacheActionData, "script command library"},
    {"CALCULATE DAYS ", Prefix, 16, CalculateDays, "date commands"},
    {"CHANGE DATE FORMAT ", Prefix, 20, ChangeDateFormat, "date commands"},
    {"CHANGE STORE ", Prefix, 14, ChangeStore, "answer store value commands"},
    {"CHECK INTERNET", Prefix, 0, CheckInternet, "environment and user commands"},
    {"CHECK QUESTION REF EXISTS ", Prefix, 27, CheckQuestionRefExists, "interview control"},
    {"CHECK QUESTION REF EXITS ", Prefix, 26, CheckQuestionRefExists, "interview control"},
    {"CHECK DATE FORMAT ", Prefix, 19, CheckDateFormat, "date commands"},
    {"CHECK DATABASE", Prefix, 0, CheckDatabase, "database access"},
    {"CHECK DELIMITERS ", Prefix, 18, CheckDelimiters, "record-array field conversions"},
    {"CHECK SAVED", Prefix, 0, CheckSaved, "questionnaire sessions"},
    {"CHECK VALID REFERENCE ", Prefix, 23, CmdCheckValidReference, "compare conditions"},
    {"CLEAN FILE", Prefix, 0, CleanFile, "main window"},
    {"CLEAR BEN ARRAY ", Prefix, 17, ClearBenArray, "answer store services"},
    {"CLEAR REC ARRAY", Prefix, 0, ClearRecArray, "record-array exchange commands"},
    {"CLEAR EXCEPTION", Prefix, 0, ClearException, "inline setters"},
    {"CLEAR PLUGIN PARAMETERS", Prefix, 0, ClearPluginParameters, "script command library"},
    {"CLEAR XML", Prefix, 0, ClearXml, "interpreter"},
    {"CLEAR", Prefix, 0, ClearRecordArray, "script command library"},
    {"CLOSE DOCUMENT VIEW", Prefix, 0, CloseDocumentViewWord, "environment and user commands"},
    {"CLOSE EXPORT", Prefix, 0, CloseExportFile, "database access"},
    {"CLOSE PREVIOUS RESPONSE MODE", Prefix, 0, ClosePreviousResponses, "interview control"},
    {"CLOSE SNAP", Prefix, 0, CloseSnap, "database access"},
    {"CLOSE XML DOCUMENT", Prefix, 0, CloseXmlDocument, "script command library"},
    {"COMBINE DATA2 ", Prefix, 15, CombineData, "combine-data expressions", {"2"}},
    {"COMBINE DATA3 ", Prefix, 15, CombineData, "combine-data expressions", {"3"}},
    {"COMBINE DATA4 ", Prefix, 15, CombineData, "combine-data expressions", {"4"}},
    {"COMBINE DATA5 ", Prefix, 15, CombineData, "combine-data expressions", {"5"}},
    {"COMBINE DATA6 ", Prefix, 15, CombineData, "combine-data expressions", {"6"}},
    {"COMBINE DATA7 ", Prefix, 15, CombineData, "combine-data expressions", {"7"}},
    {"COMBINE DATA ", Prefix, 14, CombineData, "combine-data expressions", {""}},
    {"COMPARE DATA ", Prefix, 14, CompareData, "answer store value commands"},
    {"COMPAREC ", Prefix, 10, CmdCompare, "compare conditions", {"", "C", "", "0"}},
    {"COMPAREI ", Prefix, 10, CmdCompare, "compare conditions", {"", "instring", "", "0"}},
    {"COMPARE2 ", Prefix, 10, CmdCompare, "compare conditions", {"ANY", "", "", "0"}},
    {"COMPARE# ", Prefix, 10, CmdCompare, "compare conditions", {"", "1", "", "0"}},
    {"COMPARE2# ", Prefix, 11, CmdCompare, "compare conditions", {"ANY", "1", "", "0"}},
    {"COMPARE ACTIONDATA ", Prefix, 20, CompareActionData, "record-array exchange commands"},
    {"COMPARE ", Prefix, 9, CmdCompare, "compare conditions", {"", "", "", "0"}},
    {"COMPAREG ", Prefix, 10, CmdCompare, "compare conditions", {"", "1", ">", "0"}},
    {"COMPAREL ", Prefix, 10, CmdCompare, "compare conditions", {"", "1", "<", "0"}},
    {"COMPARE_LCASE ", Prefix, 15, CmdCompare, "compare conditions", {"", "", "", "-1"}},
    {"CONCAT_NEXT", Prefix, 0, ConcatNext, "script command library"},
    {"CONDITION SCRIPTS OFF", Prefix, 0, ConditionScriptsOff, "inline setters"},
    {"CONDITION SCRIPTS ON", Exact, 0, ConditionScriptsOn, "inline setters"},
    {"CONVERT COUNTRY ", Prefix, 17, ConvertCountry, "record-array field conversions"},
    {"CONVERT TO WORDS ", Prefix, 18, ConvertToWords, "answer store value commands"},
    {"CONVERT TO COMMA ", Prefix, 18, ConvertToComma, "answer store value commands"},
    {"CONVERT VALUES ", Prefix, 16, ConvertValuesCommand, "value conversions"},
    {"COPY DATA", Prefix, 0, CopyData, "answer store value commands"},
    {"COPY FILE ", Prefix, 11, CopyFile, "script command library"},
    {"COPY FILE2 ", Prefix, 12, CopyFile2, "script command library"},
    {"COUNT EXISTS ", Prefix, 14, CountExists, "answer store value commands"},
    {"CREATE REFERENCE ", Prefix, 18, CreateReference, "reference numbers and counters"},
    {"CREATE DIRECTORY ", Prefix, 18, CreateDirectory, "script command library"},
    {"CREATE DOCUMENT ", Prefix, 17, CreateDocument, "script command library"},
    {"CREATE SELFEXTRACT ", Prefix, 20, CreateSelfExtract, "script command library"},
    {"CREATE ZIPEXE FOR CURRENT FILE", Prefix, 31, CreateZipExeForCurrentFile, "script command library"},
    {"DATE2LONG ", Prefix, 11, DayCountField, "date commands", {"DATE2LONG"}},
    {"DBDISCONNECT ", Prefix, 0, DbDisconnectCommand, "database access"},
    {"DBMODE ", Prefix, 0, DbModeStatement, "record statements"},
    {"DBOPENFLAG =", Prefix, 13, SetDbOpenFlag, "database access"},
    {"DEBUG", Prefix, 0, DebugLine, "inline setters"},
    {"DELETE ENTRY ", Prefix, 14, DeleteAnswerEntry, "answer list commands"},
    {"DECRYPT ", Prefix, 9, EncodeFieldText, "record-array field conversions", {"1"}},
    {"DECRYPT_AES256 ", Prefix, 16, DecryptAes256, "AES decryption of the script command library"},
    {"DEFINE VAR ", Prefix, 12, DefineVar, "inline setters"},
    {"DEFAULT FILELOC", Prefix, 0, DefaultFileLocation, "database access"},
    {"DELETE RECORD", Prefix, 0, DeleteRecordStatement, "record statements"},
    {"DIR ", Prefix, 4, DirTest, "script command library"},
    {"DIRDATE ", Prefix, 8, DirDate, "script command library"},
    {"DIRPSN2 ", Prefix, 8, DirPsn2, "script command library"},
    {"DISMISS SELFEXTRACT", Prefix, 0, DismissSelfExtract, "script command library"},
    {"DISPLAY FORM ", Prefix, 14, SetTextWord, "inline setters"},
    {"DO HTML TRANSACTION ", Prefix, 21, DoHtmlTransaction, "script command library"},
    {"DO HTML TRANSACTION2 ", Prefix, 22, DoHtmlTransaction, "script command library", {"2"}},
    {"DO PLUGIN FUNCTION ", Prefix, 20, DoPluginFunction, "script command library"},
    {"DO SCRIPT2 ", Prefix, 12, DoScript2, "interpreter"},
    {"DO SCRIPT ", Prefix, 11, DoScript, "interpreter"},
    {"DO SEARCH", Prefix, 0, DoSearchStatement, "record statements"},
    {"DO SPECIAL MIRROR POPULATE", Prefix, 0, DoSpecialMirrorPopulate, "answer store services"},
    {"DO XML TRANSACTION", Prefix, 0, DoXmlTransaction, "script command library"},
    {"DUPLICATE_PDF_PAGE ", Prefix, 20, DuplicatePdfPage, "script command library"},
    {"ENCRYPT ", Prefix, 9, EncodeFieldText, "record-array field conversions", {"0"}},
    {"ENCRYPT2STORE ", Prefix, 15, EncryptToStore, "script command library"},
    {"END HTML PAGE ", Prefix, 15, EndHtmlPage, "script command library"},
    {"END LABEL", Prefix, 0, EndLabel, "script command library"},
    {"END ZEBRA", Prefix, 0, EndZebra, "script command library"},
    {"END MATRIX", Prefix, 0, EndMatrix, "interpreter"},
    {"END PRINTJOB", Exact, 0, EndPrintJob, "printing"},
    {"END XML PAGE", Exact, 0, EndXmlPage, "script command library"},
    {"ENDDOC", Prefix, 0, EndDoc, "printing"},
    {"ERRORLOG FROM ", Prefix, 15, ImportErrorLog, "database access"},
    {"EXIT ALLOWED = ", Prefix, 16, SetWebSetting, "web questionnaire settings"},
    {"EXIT SCRIPT", Prefix, 0, ExitScript, "interpreter"},
    {"EXPORT DATA", Prefix, 0, ExportDataRecords, "database access"},
    {"EXECUTE SQL ", Prefix, 13, ExecuteSql, "script command library"},
    {"FILE", Prefix, 0, NoEffect, "interpreter"},
    {"FIRST ACTIONDATA RECORD", Prefix, 0, FirstActionDataRecord, "script command library"},
    {"FIRST SNAP RECORD", Prefix, 0, MoveFirstSnapRecord, "database access"},
    {"FORMAT STORE ", Prefix, 14, FormatStore, "answer store value commands"},
    {"FORWARD DATE ", Prefix, 14, ForwardDate, "date commands"},
    {"FTP CLOSE", Prefix, 0, FtpClose, "script command library", {""}},
    {"FTPSEND ", Prefix, 9, FtpTransfer, "script command library", {"1"}},
    {"FTP ", Prefix, 5, FtpTransfer, "script command library", {""}},
    {"GET ADDRESS", Prefix, 0, GetAddress, "inline setters"},
    {"GET AFD ADDRESS", Prefix, 0, GetAfdAddressCommand, "address lookup"},
    {"GET BENEFICIARIES", Prefix, 0, GetBeneficiaries, "answer store services"},
    {"GET INDEX CONTENT", Prefix, 0, GetIndexContent, "client guides"},
    {"GET BEN ITEMS ", Prefix, 15, GetBenItems, "answer store services"},
    {"GET EXPORT RULES ", Prefix, 18, GetExportRules, "script command library"},
    {"GET XML VALUE BY TAG ", Prefix, 22, GetXmlValueByTag, "script command library"},
    {"GET FLAT ITEM1 ", Prefix, 16, GetFlatItem, "script command library", {"1"}},
    {"GET FLAT ITEM2 ", Prefix, 16, GetFlatItem, "script command library", {"2"}},
    {"GET FLAT ITEM3 ", Prefix, 16, GetFlatItem, "script command library", {"3"}},
    {"GET FLAT ITEM5 ", Prefix, 16, GetFlatItem, "script command library", {"5"}},
    {"GET FLAT ITEM6 ", Prefix, 16, GetFlatItem, "script command library", {"6"}},
    {"GET FLAT ITEM7 ", Prefix, 16, GetFlatItem, "script command library", {"7"}},
    {"GET FLAT ITEM ", Prefix, 15, GetFlatItem, "script command library"},
    {"GET URL RESPONSE ", Prefix, 18, GetUrlResponse, "script command library"},
    {"GET WILLS PRINTED", Prefix, 0, GetWillsPrinted, "document assembly"},
    {"GLOBAL SPELL", Prefix, 0, GlobalSpellCommand, "questionnaire page"},
    {"GOSUB SCRIPT ", Prefix, 14, GosubScript, "interpreter"},
    {"GOTO QUESTION ", Prefix, 15, GotoQuestion, "questionnaire page"},
    {"GOTO_LABEL ", Prefix, 12, GotoLabel, "interpreter"},
    {"GOTO LABEL ", Prefix, 12, GotoLabel, "interpreter"},
    {"GRAPHICS SUFFIX = ", Prefix, 19, SetWebSetting, "web questionnaire settings"},
    {"HIDE REDRAW ", Prefix, 0, NoEffect, "interpreter"},
    {"HTML NAVIGATE ", Prefix, 15, HtmlNavigate, "script command library"},
    {"HTML REPORT LOAD", Prefix, 0, HtmlReport, "script command library", {"load"}},
    {"HTML REPORT ADDCOL1 ", Prefix, 21, HtmlReport, "script command library", {"addEntry", "1"}},
    {"HTML REPORT ADDCOL2 ", Prefix, 21, HtmlReport, "script command library", {"addEntry", "2"}},
    {"HTML REPORT RUNNINGTOTAL ", Prefix, 26, HtmlReport, "script command library", {"addEntry", "3"}},
    {"HTML REPORT END", Prefix, 0, HtmlReport, "script command library", {"endreport"}},
    {"IF ATLERROR", Prefix, 0, IfAtlError, "interpreter"},
    {"IF FAILED", Prefix, 0, IfFailed, "interpreter"},
    {"IF NOT ATLERROR", Prefix, 0, IfNotAtlError, "interpreter"},
    {"IF NOT FAILED", Prefix, 0, IfNotFailed, "interpreter"},
    {"IF LOADFAILED", Prefix, 0, IfLoadFailed, "interpreter"},
    {"IF SUCCESS", Prefix, 0, IfSuccess, "interpreter"},
    {"IMPORT FROM ", Prefix, 13, ImportDataFile, "database access"},
    {"INCREMENT BILL NUMBER", Prefix, 0, IncrementBillNumber, "answer list commands"},
    {"INCREMENT COUNTER", Prefix, 0, IncrementCounter, "reference numbers and counters"},
    {"INCREMENT OFFSET", Exact, 0, IncrementOffset, "reference numbers and counters"},
    {"INCREMENT STORE ", Prefix, 17, IncrementStoreValue, "answer list commands"},
    {"INCREMENT XMLCOUNT", Prefix, 0, IncrementXmlCount, "inline setters"},
    {"INCREMENT ", Prefix, 11, IncrementRunningNumber, "reference numbers and counters"},
    {"INI_SYNC", Prefix, 0, IniSync, "script command library"},
    {"INIT EXSOL", Prefix, 0, InitExsol, "script command library"},
    {"INITIALISE PLUGIN", Prefix, 0, InitialisePlugin, "script command library"},
    {"INITIALISE SELFEXTRACT", Prefix, 0, InitialiseSelfExtract, "script command library"},
    {"INTERVIEW WIDTH = ", Prefix, 19, SetWebSetting, "web questionnaire settings"},
    {"INTERVIEW HEIGHT = ", Prefix, 20, SetWebSetting, "web questionnaire settings"},
    {"KILL APP ", Prefix, 10, KillApp, "foundation services"},
    {"KILL DEFINITIONS", Prefix, 0, KillDefinitions, "database access"},
    {"KILL FILE ", Prefix, 11, KillFile, "script command library"},
    {"KILL SEARCH", Prefix, 0, KillSearch, "database access"},
    {"KILL ", Prefix, 6, Kill, "script command library"},
    {"LABEL PRINT ", Prefix, 13, LabelPrint, "script command library"},
    {"LANGUAGE ALLOWED = ", Prefix, 20, SetWebSetting, "web questionnaire settings"},
    {"LAUNCH BROWSER ", Prefix, 16, LaunchBrowser, "script command library"},
    {"LEFTTRIM ", Prefix, 10, LeftTrim, "record-array field conversions"},
    {"LIVEDATA2ACTIONDATA", Prefix, 20, LiveDataToActionData, "script command library"},
    {"LOAD AND PRINT", Prefix, 16, LoadAndPrint, "script command library"},
    {"LOAD EPLIVEDATA", Prefix, 0, LoadEpLiveData, "script command library"},
    {"LOAD FILE", Prefix, 11, LoadFile, "script command library"},
    {"LOAD COMMON", Prefix, 0, LoadCommon, "answer store services"},
    {"LOAD INFO ", Prefix, 11, LoadInfo, "script command library"},
    {"LOAD NEXTFILE", Prefix, 15, LoadNextFile, "script command library"},
    {"LOAD PLUGIN ", Prefix, 13, LoadPluginCommand, "script command library"},
    {"LOAD SOURCE ", Prefix, 13, LoadSource, "script command library"},
    {"LOCK DATABASE ", Prefix, 15, LockDatabaseCommand, "database access"},
    {"LOG TIIS = ", Prefix, 12, SetTrueFlagWord, "inline setters"},
    {"LONG2DATE ", Prefix, 11, DayCountField, "date commands", {"LONG2DATE"}},
    {"LPA SAVE ", Prefix, 10, LpaSave, "script command library"},
    {"MANIPULATE RECORD ", Prefix, 19, ManipulateRecord, "record-array field conversions"},
    {"MARKETING CARD", Prefix, 0, MarketingCard, "script command library"},
    {"MARKASDONE ", Prefix, 12, MarkAsDone, "inline setters"},
    {"MATHUSESSCOUNT=", Prefix, 16, SetMathUsesSessionCount, "document assembly"},
    {"MESSAGE CONFIRM ", Prefix, 17, MessageConfirm, "user messages and timed events"},
    {"MESSAGE USER ", Prefix, 14, MessageUser, "user messages and timed events"},
    {"MIRROR PART ONE", Prefix, 0, MirrorPartOne, "inline setters"},
    {"MIRROR PART TWO", Prefix, 0, MirrorPartTwo, "questionnaire sessions"},
    {"MIRROR WILL SWITCH", Prefix, 0, MirrorWillSwitch, "answer store services"},
    {"MOVE FILE ", Prefix, 11, MoveFile, "script command library"},
    {"MOVE PSFILE", Prefix, 12, MovePsFile, "script command library"},
    {"MOVE_PDF", Prefix, 10, MovePdf, "script command library"},
    {"NAVIGATION = ", Prefix, 14, SetWebSetting, "web questionnaire settings"},
    {"NAVIGATION ACCESS1 = ", Prefix, 22, SetTextWord, "inline setters"},
    {"NAVIGATION ACCESS2 = ", Prefix, 22, SetTextWord, "inline setters"},
    {"NAVIGATION ACCESS3 = ", Prefix, 22, SetTextWord, "inline setters"},
    {"NAVIGATION BUTTON HEIGHT = ", Prefix, 28, SetWebSetting, "web questionnaire settings"},
    {"NAVIGATION BUTTON SIDE = ", Prefix, 0, SetWebSetting, "web questionnaire settings"},
    {"NAVIGATION BUTTON WIDTH = ", Prefix, 27, SetWebSetting, "web questionnaire settings"},
    {"NAVIGATION COLUMN WIDTH = ", Prefix, 27, SetWebSetting, "web questionnaire settings"},
    {"NAVIGATION FOOTER HEIGHT = ", Prefix, 28, SetWebSetting, "web questionnaire settings"},
    {"NAVIGATION HEADER HEIGHT = ", Prefix, 28, SetWebSetting, "web questionnaire settings"},
    {"NAVIGATION IMAGE HEIGHT = ", Prefix, 27, SetWebSetting, "web questionnaire settings"},
    {"NAVIGATION LOGO HEIGHT = ", Prefix, 26, SetWebSetting, "web questionnaire settings"},
    {"NAVIGATION SECTION COUNT = ", Prefix, 28, SetWebSetting, "web questionnaire settings"},
    {"NAVIGATION SECTION HEIGHT = ", Prefix, 29, SetWebSetting, "web questionnaire settings"},
    {"NAVIGATION SECTIONS = ", Prefix, 23, SetWebSetting, "web questionnaire settings"},
    {"NAVIGATION SIDE = ", Prefix, 0, SetWebSetting, "web questionnaire settings"},
    {"NAVIGATION TEXT COLOUR = ", Prefix, 26, SetWebSetting, "web questionnaire settings"},
    {"NAVIGATION TYPE = ", Prefix, 19, SetWebSetting, "web questionnaire settings"},
    {"NET LOG OFF", Exact, 0, SetFlagWord, "inline setters"},
    {"NEW ALLOWED = ", Prefix, 15, SetWebSetting, "web questionnaire settings"},
    {"NEW DOCUMENT", Prefix, 14, NewDocument, "script command library"},
    {"NEW EMAIL", Prefix, 0, NewEmail, "script command library"},
    {"NEW QUEST", Prefix, 11, StartNewQuestion, "interview control"},
    {"NEW XML TRANSACTION", Prefix, 0, NoEffect, "inline setters"},
    {"NEXT ACTIONDATA RECORD", Exact, 0, NextActionDataRecord, "script command library"},
    {"NEXT QUESTION", Prefix, 0, NextWebQuestion, "inline setters"},
    {"NEXT SNAP RECORD", Prefix, 0, MoveNextSnapRecord, "database access"},
    {"NEXT ", Prefix, 0, NextWord, "reference numbers and counters"},
    {"NO PRIMARY KEY UPDATE", Prefix, 0, SetPrimaryKeyUpdate, "database access", {"0"}},
    {"NOSHOW SINGLE SHORTLIST", Prefix, 0, SetFlagWord, "inline setters"},
    {"ODBC CONNECT", Prefix, 0, NoEffect, "interpreter"},
    {"ON END ", Prefix, 8, OnEnd, "user messages and timed events"},
    {"OPEN EXPORT ", Prefix, 13, OpenExportFile, "database access"},
    {"OPTION FEEDBACK = ", Prefix, 19, SetWebSetting, "web questionnaire settings"},
    {"OPEN XML DOCUMENT ", Prefix, 19, OpenXmlDocument, "script command library"},
    {"OVERVIEW LOCATOR = ", Prefix, 20, SetWebSetting, "web questionnaire settings"},
    {"OVERVIEW TO XML", Exact, 0, OverviewToXml, "script command library"},
    {"PADDOWN ", Prefix, 9, PadDown, "record-array field conversions"},
    {"PADDOWNDATE ", Prefix, 13, PadDownDate, "record-array field conversions"},
    {"PADDOWNLEFT ", Prefix, 13, PadDownLeft, "record-array field conversions"},
    {"PADDOWNSEARCH ", Prefix, 15, PadDownSearch, "record-array field conversions"},
    {"PADUPDATE ", Prefix, 11, PadUpDate, "record-array field conversions"},
    {"PADUPLEFT ", Prefix, 11, PadUpLeft, "record-array field conversions"},
    {"PADUPRIGHT ", Prefix, 12, PadUpRight, "record-array field conversions"},
    {"PADUPSEARCH ", Prefix, 13, PadUpSearch, "record-array field conversions"},
    {"PADUPTIME ", Prefix, 11, PadUpTime, "record-array field conversions"},
    {"PAGE NUMBER OFFSET ", Prefix, 20, SetNumberWord, "inline setters"},
    {"PAGE NUMBER TOTAL ", Prefix, 19, SetNumberWord, "inline setters"},
    {"PASS URL DATA ", Prefix, 15, PassUrlData, "script command library"},
    {"POP ACTIONDATA ", Prefix, 16, PopActionData, "script command library"},
    {"POP ARRAY ", Prefix, 11, PopArray, "record-array exchange commands"},
    {"POP DATA", Prefix, 10, PopData, "store population from record data"},
    {"POP SEARCH", Prefix, 0, PopSearch, "database access"},
    {"POP STORE ", Prefix, 11, CmdPopStore, "POP STORE command"},
    {"POP SWITCH ", Prefix, 12, PopSwitch, "record-array exchange commands"},
    {"POP TABLE ", Prefix, 11, PopTable, "script command library"},
    {"POP TRACKER INFO", Prefix, 0, PopTrackerInfo, "script command library"},
    {"POP UP ", Prefix, 8, PopUp, "script command library"},
    {"POPULATE USERS", Prefix, 0, PopulateUsers, "script command library"},
    {"POPULATE", Prefix, 10, Populate, "store population from record data"},
    {"POPQUOTE ", Prefix, 10, CmdPopQuote, "web page generation"},
    {"POSTARRAY ", Prefix, 11, PostDocumentListLine, "combine-data expressions"},
    {"PRINT AUDIT", Prefix, 0, CmdPrintAudit, "script command library"},
    {"PRINT BARCODE ", Prefix, 15, CmdPrintBarcode, "script command library"},
    {"PRINT DOCUMENT ", Prefix, 16, PrintDocument, "script command library"},
    {"PRINT END", Prefix, 0, CmdPrintEnd, "script command library"},
    {"PRINTPDF ", Prefix, 10, PrintPdf, "script command library"},
    {"PRINT HEADER", Prefix, 0, CmdPrintHeader, "script command library"},
    {"PRINT ", Prefix, 7, CmdPrint, "script command library"},
    {"PRINTER FONTNAME = ", Prefix, 20, CmdPrinterFontName, "script command library"},
    {"PRINTER FONTSIZE = ", Prefix, 20, CmdPrinterFontSize, "script command library"},
    {"PRINTER INIT", Prefix, 0, CmdPrinterInit, "script command library"},
    {"PRINTERBINS2ACTIONDATA", Prefix, 0, PrinterBinsToActionData, "script command library"},
    {"PRINTERS2ACTIONDATA", Prefix, 0, PrintersToActionData, "script command library"},
    {"PRINTERFONTS2ACTIONDATA", Prefix, 0, PrinterFontsToActionData, "script command library"},
    {"PRINTX = ", Prefix, 10, CmdPrintX, "script command library"},
    {"PRINTY = ", Prefix, 10, CmdPrintY, "script command library"},
    {"PROVE DATA ", Prefix, 12, ProveData, "record-array exchange commands"},
    {"PUSH DATA ", Prefix, 11, PushData, "answer store value commands"},
    {"PUSH XMLSTRING2XML", Prefix, 0, PushXmlStringToXml, "script command library"},
    {"PUSH REC ARRAY ", Prefix, 16, PushRecArray, "record-array exchange commands"},
    {"QAS ENGINE", Prefix, 0, QasEngineCommand, "address lookup"},
    {"QUESTION BACKGROUND COLOUR = ", Prefix, 30, SetWebSetting, "web questionnaire settings"},
    {"QUESTION GRAPHICS = ", Prefix, 21, SetWebSetting, "web questionnaire settings"},
    {"QUESTION REF COLOUR = ", Prefix, 23, SetWebSetting, "web questionnaire settings"},
    {"QUESTION TEXT COLOUR = ", Prefix, 24, SetWebSetting, "web questionnaire settings"},
    {"QUESTION TEXT FONT = ", Prefix, 22, SetWebSetting, "web questionnaire settings"},
    {"QUESTION TEXT SIZE = ", Prefix, 22, SetWebSetting, "web questionnaire settings"},
    {"QUESTIONNAIRE MODE = ", Prefix, 22, SetQuestionnaireMode, "document assembly"},
    {"READ DOCUMENTS", Prefix, 0, ReadDocuments, "script command library"},
    {"READ FLATDATA ", Prefix, 15, ReadFlatData, "script command library"},
    {"READ RECORD", Prefix, 0, ReadRecordStatement, "record statements"},
    {"READXMLRESPONSE", Prefix, 0, ReadXmlResponse, "record statements"},
    {"REBUILD DOCUMENT", Prefix, 0, RebuildDocument, "document assembly"},
    {"REDIM ACTIONDATA ", Prefix, 18, RedimActionDataCommand, "database access"},
    {"REFRESH", Prefix, 0, RefreshWord, "interview control"},
    {"RELEASE ", Prefix, 9, ReleaseCharacter, "record-array exchange commands"},
    {"RELOAD LPA PDF", Prefix, 0, ReloadLpaPdf, "printing"},
    {"REMOVE DATABASE LOCK ", Prefix, 22, RemoveDatabaseLock, "database access"},
    {"REMOVE SPACES ", Prefix, 15, RemoveSpaces, "record-array field conversions"},
    {"REPEAT WRITE ", Prefix, 14, RepeatWrite, "database access"},
    {"REPORT ", Prefix, 8, ReportLine, "script command library"},
    {"RERUN SCRIPT", Prefix, 0, RerunScript, "interpreter"},
    {"RESET OPTIONS FORWARD", Prefix, 0, ResetOptionsForward, "environment and user commands"},
    {"RESOLVEEVENT ", Prefix, 14, ResolveEvent, "date commands"},
    {"RESTART ISERVER ", Prefix, 17, RestartIserver, "script command library"},
    {"RESET FILENAME", Prefix, 0, ResetFilename, "script command library"},
    {"RESET PDF PAGES", Exact, 0, ResetPdfPages, "script command library"},
    {"RETRIEVE", Prefix, 0, NoEffect, "interpreter"},
    {"ROTATE ", Prefix, 8, RotateFields, "script command library"},
    {"SAVE ALLOWED = ", Prefix, 16, SaveAllowedWord, "inline setters"},
    {"SAVE FILE", Prefix, 0, SaveFile, "script command library"},
    {"SAVE NOTREQUIRED", Prefix, 0, SaveNotRequired, "main window"},
    {"SAVE REQUIRED", Prefix, 0, SaveRequired, "inline setters"},
    {"SET AUS_STATE", Prefix, 15, SetAusState, "inline setters"},
    {"SET STIME", Exact, 0, NoEffect, "inline setters"},
    {"SET FTIME", Exact, 0, NoEffect, "inline setters"},
    {"SET CLIENT GUIDES", Prefix, 0, SetClientGuidesWord, "client guides"},
    {"SET BEN ARRAY ", Prefix, 15, SetBenArray, "answer store services"},
    {"SET TORVPDF ON", Prefix, 0, SetTorvPdfOn, "printing"},
    {"SET TORVPDF OFF", Prefix, 0, SetFlagWord, "inline setters"},
    {"SET TORVPDF FILEPATH ", Prefix, 22, SetTorvPdfFilepath, "printing"},
    {"SET DEFAULT ", Prefix, 13, SetDefault, "answer store services"},
    {"SET DOCUMENT ", Prefix, 14, SetDocument, "script command library"},
    {"SECTION IMAGES = ", Prefix, 18, SetWebSetting, "web questionnaire settings"},
    {"SECTION HEADINGS = ", Prefix, 20, SetWebSetting, "web questionnaire settings"},
    {"SELECT DEFAULT PRINTER", Prefix, 0, SelectDefaultPrinter, "script command library"},
    {"SELECT PRINTER ", Prefix, 16, SelectPrinter, "script command library"},
    {"SELECTION TYPE = ", Prefix, 18, SetWebSetting, "web questionnaire settings"},
    {"SEND EMAIL", Prefix, 0, SendEmail, "script command library"},
    {"SEND NOTES EMAIL", Prefix, 0, SendNotesEmail, "script command library"},
    {"SEND OUTLOOK EMAIL", Prefix, 0, SendOutlookEmail, "script command library"},
    {"SENDTOCURRENT", Prefix, 0, SetFlagWord, "inline setters"},
    {"SERVER DISPLAY ", Prefix, 16, ServerDisplay, "script command library"},
    {"SET ACCESS ", Prefix, 12, SetAccess, "environment and user commands"},
    {"SET ACTIONDATA RECORD ", Prefix, 23, SetActionDataRecord, "script command library"},
    {"SET ACTIVITY LIST", Prefix, 0, SetActivityList, "foundation services"},
    {"SET ACTIVITYLIST", Prefix, 0, SetActivityList, "foundation services"},
    {"SET ADO1 ", Prefix, 10, CmdSetAdo, "database access", {"1"}},
    {"SET ADO2 ", Prefix, 10, CmdSetAdo, "database access", {"2"}},
    {"SET BASE ", Prefix, 10, SetBase, "database access"},
    {"SET COMMON ", Prefix, 12, SetCommon, "reference numbers and counters"},
    {"SET CONTENT = ", Prefix, 15, SetContent, "inline setters"},
    {"SET LVDEFSET = ", Prefix, 0, SetLvDefSet, "foundation services"},
    {"SET COLOURCONVERT1 ", Prefix, 20, SetWebSetting, "web questionnaire settings"},
    {"SET COLOURCONVERT2 ", Prefix, 20, SetWebSetting, "web questionnaire settings"},
    {"SET COLOURCONVERT ", Prefix, 19, SetWebSetting, "web questionnaire settings"},
    {"SET DATABASE ", Prefix, 14, SetDatabase, "database access"},
    {"SET DATA", Prefix, 0, SetData, "database access"},
    {"SET DATE FORMAT ", Prefix, 17, SetDateFormat, "date commands"},
    {"SET DBACCESS ", Prefix, 14, SetDbAccess, "database access"},
    {"SET DBSERVER ", Prefix, 14, CmdSetDbServer, "database access"},
    {"SET DBVERSION ", Prefix, 15, SetDbVersion, "database access"},
    {"SET DESCRIPTION ", Prefix, 17, SetDescription, "database access"},
    {"SET DLOCK ", Prefix, 0, SetDLock, "inline setters"},
    {"SET EMAIL BODY ", Prefix, 16, SetEmailBody, "inline setters"},
    {"SET EMAIL SUBJECT ", Prefix, 19, SetTextWord, "inline setters"},
    {"SET ENABLED ", Prefix, 0, SetEnabled, "main window"},
    {"SET ENVIRONMENT ", Prefix, 17, SetEnvironment, "database access"},
    {"SET EXPORT DIRECTORY =", Prefix, 23, SetExportDirectory, "script command library"},
    {"SET FAILED", Prefix, 0, SetFailed, "interpreter"},
    {"SET FIELD ", Prefix, 11, SetField, "database access", {""}},
    {"SET FILE SUFFIX ", Prefix, 17, SetFileSuffix, "script command library"},
    {"SET FILE ", Prefix, 10, SetFileMode, "script command library"},
    {"SET CURRENT FILENAME ", Prefix, 22, SetTextWord, "inline setters"},
    {"SET FILEPATH ", Prefix, 14, SetFilePath, "script command library"},
    {"SET FILEPATTERN ", Prefix, 17, SetFilePattern, "script command library"},
    {"SET FIRST2CAPS ", Prefix, 16, SetFirst2Caps, "record-array field conversions"},
    {"SET FLATDATA ", Prefix, 14, SetFlatData, "script command library"},
    {"SET FLATFILE ", Prefix, 14, SetFlatFile, "script command library"},
    {"SET FREE INDEX ", Prefix, 16, SetFreeIndex, "database access"},
    {"SET FROM FILE", Prefix, 0, NoEffect, "interpreter"},
    {"SET INI FILEPATH ", Prefix, 18, SetIniFilePath, "inline setters"},
    {"SET GLOBAL ", Prefix, 12, SetGlobal, "script command library"},
    {"SET HBPEOPLE ", Prefix, 14, SetHbPeople, "script command library"},
    {"SET HTML", Prefix, 0, SetHtml, "script command library"},
    {"SET IDED", Prefix, 0, SetIded, "inline setters"},
    {"SET INDEX FIELD ", Prefix, 17, SetField, "database access", {"INDEX"}},
    {"SET INDEX VALUE ", Prefix, 17, SetIndexValue, "database access"},
    {"SET INDEX ", Prefix, 11, SetIndex, "database access"},
    {"SET LANGUAGE ", Prefix, 14, SetLanguage, "environment and user commands"},
    {"SET LOWERCASE", Prefix, 15, SetFieldCase, "record-array field conversions", {"L"}},
    {"SET MAXRECORDS ", Prefix, 16, SetMaxRecords, "record-array exchange commands"},
    {"SET MOVEFORWARD", Prefix, 0, SetFlagWord, "inline setters"},
    {"SET NOT NULL", Prefix, 0, SetNotNull, "record-array field conversions"},
    {"SET NEWW", Prefix, 0, SetNewW, "inline setters"},
    {"SET NUMREAD ", Prefix, 13, SetNumRead, "script command library"},
    {"SET ODBCDRIVER ", Prefix, 16, SetOdbcDriver, "database access"},
    {"SET ODBCINIPATH ", Prefix, 17, SetOdbcIniPath, "database access"},
    {"SET ODBCDSN ", Prefix, 13, SetOdbcDsn, "database access"},
    {"SET OFFSET ", Prefix, 12, SetOffset, "database access"},
    {"SET OVL ", Prefix, 9, SetTextWord, "inline setters"},
    {"SET PANELMESSAGE ", Prefix, 18, SetPanelMessage, "inline setters"},
    {"SET PASSHTML = ", Prefix, 16, SetTrueFlagWord, "inline setters"},
    {"SET PASSSCROLL = ", Prefix, 18, SetTrueFlagWord, "inline setters"},
    {"SET PASSWORD ", Prefix, 14, SetPassword, "database access"},
    {"SET PDF DIRECTORY =", Prefix, 20, SetPdfDirectory, "script command library"},
    {"SET PDF FILENAME =", Prefix, 19, SetPdfFilename, "script command library"},
    {"SET PDF PAGE OFFSET", Prefix, 0, SetPdfPageOffset, "script command library"},
    {"SET PERSON ", Prefix, 12, SetPersonWord, "questionnaire sessions"},
    {"SET PROGRAM ", Prefix, 13, SetProgramName, "database access"},
    {"SET PRODID", Prefix, 11, SetTextWord, "inline setters"},
    {"SET PROXYPASSWORD ", Prefix, 19, NoEffect, "interpreter"},
    {"SET PROXYUSER ", Prefix, 15, NoEffect, "interpreter"},
    {"SET SELFEXTRACT ", Prefix, 17, SetSelfExtract, "script command library"},
    {"SET QASSUFFIX ", Prefix, 15, SetQasSuffixCommand, "address lookup"},
    {"SET QUESTIONNAIRE BACK COLOUR ", Prefix, 31, SetQuestionnaireBackColour, "document layout"},
    {"SET QUESTIONNAIRE TEXT COLOUR ", Prefix, 31, SetNumberWord, "inline setters"},
    {"SET QLOCK", Prefix, 0, SetQLock, "inline setters"},
    {"SET SCOUNTID ", Prefix, 14, SetScountId, "database access"},
    {"SET SEARCH ", Prefix, 12, SetSearch, "database access"},
    {"SET SHORTLIST SORT ", Prefix, 20, SetShortlistSort, "script command library"},
    {"SET SHORTLIST TITLES ", Prefix, 22, SetShortlistList, "record-array exchange commands", {"T"}},
    {"SET SHORTLIST WIDTHS ", Prefix, 22, SetShortlistList, "record-array exchange commands", {"W"}},
    {"SET SNAP RECORD ", Prefix, 17, MoveSnapRecord, "database access"},
    {"SET SORTBY ", Prefix, 12, SetSortBy, "database access"},
    {"SET SORT ", Prefix, 10, SetSort, "database access"},
    {"SET SOURCE_DBPATH", Prefix, 0, SetSourceDbPath, "inline setters"},
    {"SET SOURCE PATH ", Prefix, 17, SetTextWord, "inline setters"},
    {"SET STATUS ", Prefix, 12, SetStatusCommand, "status keys"},
    {"SET SYSTEM ", Prefix, 12, SetDatabaseSystem, "database access"},
    {"SET TABLECOUNT ", Prefix, 16, SetTableCount, "database access"},
    {"SET TABLE ", Prefix, 11, SetTable, "database access"},
    {"SET TARGET_DBPATH", Exact, 0, SetTargetDbPath, "inline setters"},
    {"SET UPPERCASE", Prefix, 15, SetFieldCase, "record-array field conversions", {"U"}},
    {"SET USERID ", Prefix, 12, SetUserId, "database access"},
    {"SET VAT RATE ", Prefix, 14, SetVatRate, "database access"},
    {"SET WINDOW = ", Prefix, 14, SetTrueFlagWord, "inline setters"},
    {"SET WINDOW SIZE = ", Prefix, 19, SetTextWord, "inline setters"},
    {"SET XML DIRECTORY =", Prefix, 20, SetXmlDirectory, "script command library"},
    {"SET XML FILENAME =", Prefix, 19, SetXmlFilename, "script command library"},
    {"SET XML NODE ", Prefix, 14, SetXmlNode, "script command library"},
    {"SET XML VALUE ", Prefix, 15, SetXmlValue, "script command library"},
    {"SET XMLCOUNT ", Prefix, 14, SetNumberWord, "inline setters"},
    {"SHELL ", Prefix, 7, ShellCommand, "environment and user commands"},
    {"SHORTLIST", Prefix, 11, ShortlistStatement, "record statements"},
    {"SHOW CANCEL BUTTON", Prefix, 0, ShowCancelButton, "inline setters"},
    {"SHOW EXSOL IMAGE ", Prefix, 18, ShowExsolImage, "script command library"},
    {"SHOW SINGLE SHORTLIST", Prefix, 0, SetFlagWord, "inline setters"},
    {"SLEEP ", Prefix, 7, SleepSeconds, "inline setters"},
    {"SNAP2STORE ", Prefix, 12, SnapToStore, "database access"},
    {"SORT ACTIONDATA ", Prefix, 17, SortActionData, "script command library"},
    {"SPOOL PRINTJOB", Prefix, 0, SpoolPrintJob, "inline setters"},
    {"START HTML PAGE ", Prefix, 17, StartHtmlPage, "script command library"},
    {"START LABEL", Prefix, 0, StartLabel, "script command library"},
    {"START ZEBRA", Prefix, 0, StartZebra, "script command library"},
    {"START MATRIX", Prefix, 13, StartMatrix, "interpreter"},
    {"START XML PAGE", Prefix, 0, StartXmlPage, "script command library"},
    {"STOP", Prefix, 0, StopScript, "interpreter"},
    {"STORE2ACTIONDATA ", Prefix, 18, StoreToActionData, "record-array exchange commands"},
    {"SUBMIT CURRENT", Prefix, 0, SubmitCurrent, "script command library"},
    {"SWAP DATA ", Prefix, 11, SwapData, "answer store value commands"},
    {"SWITCH ACTIVITY ", Prefix, 17, SwitchActivity, "interview control"},
    {"SWOP DFORMAT", Prefix, 14, SwopDateFormat, "date commands"},
    {"TESTLIVE ", Prefix, 10, TestLive, "environment and user commands"},
    {"TERMINATE", Exact, 0, Terminate, "interpreter"},
    {"TESTAGE ", Prefix, 9, TestAge, "date commands"},
    {"TEST REC ARRAY ", Prefix, 16, TestRecArray, "record-array exchange commands"},
    {"TIMED EVENT ", Prefix, 13, TimedEventWord, "user messages and timed events"},
    {"TOBRU CLEAR PARAMETERS", Prefix, 0, BackOfficeClearParameters, "script command library"},
    {"TOBRU DO FUNCTION ", Prefix, 19, BackOfficeDoFunction, "script command library"},
    {"TOBRU INITIALISE", Prefix, 0, BackOfficeInitialise, "script command library"},
    {"TOBRU SET PARAMETER ", Prefix, 21, BackOfficeSetParameter, "script command library"},
    {"TRANSLATE ", Prefix, 11, Translate, "store population from record data"},
    {"UNCACHE ACTIONDATA ", Prefix, 20, UncacheActionData, "script command library"},
    {"UNLOCK DATABASE ", Prefix, 17, UnlockDatabaseCommand, "database access"},
    {"UPDATE REQUIRED", Prefix, 0, UpdateRequiredWord, "composed-page imaging"},
    {"UPDATE STATUS", Prefix, 0, UpdateStatus, "file status"},
    {"UPLOAD PDF FILE", Prefix, 17, UploadPdfFile, "script command library"},
    {"UPPERSEARCH OFF", Prefix, 0, UpperSearchOff, "database access"},
    {"VALIDATE PASSWORD ", Prefix, 19, ValidatePassword, "environment and user commands"},
    {"VANSPLIT ", Prefix, 10, VanSplit, "record-array exchange commands"},
    {"VERSION COMPARE ", Prefix, 17, CmdVersionCompare, "compare conditions"},
    {"VIEW DOCUMENT", Prefix, 0, ViewDocument, "questionnaire sessions"},
    {"VIEW QUESTIONNAIRE", Prefix, 0, ViewQuestionnaire, "questionnaire sessions"},
    {"WRITE CSV FILE ", Prefix, 16, WriteCsvFile, "script command library"},
    {"WRITE FLATDATA ", Prefix, 16, WriteFlatData, "script command library"},
    {"WRITE TO INI ", Prefix, 14, WriteToIni, "script command library"},
    {"WRITE TO FILE ", Prefix, 15, WriteToFile, "script command library"},
    {"WRITE XML FILE ", Prefix, 16, WriteXmlFile, "script command library"},
    {"WRITE XML ", Prefix, 11, WriteXml, "script command library"},
    {"XEROX TRAY ", Prefix, 12, XeroxTray, "inline setters"},
    {"XML2ACTIONDATA", Prefix, 0, XmlToActionData, "script command library"},
    {"ZEBRA PRINT ", Prefix, 13, ZebraPrint, "script command library"},
    {"ZERO COUNTER", Prefix, 0, ZeroCounter, "reference numbers and counters"},
    {"ZIPFILE ", Prefix, 9, ZipFile, "script command library"},
};

static_assert(std::size(Rows) == 501);

constexpr CommandRow PreTableRows[] = {
    {"SET FORM STOP = ", Prefix, 17, SetFormStop, "interpreter"},
    {"USE SCRIPT FROM", Prefix, 17, UseScriptFrom, "interpreter"},
    {":", Prefix, 0, NoEffect, "interpreter"},
    {"FAIL TEST", Prefix, 0, FailTest, "interpreter"},
    {"WRITE MULTI ", Prefix, 13, WriteRecordStatement, "record statements"},
    {"WRITE RECORD", Exact, 0, WriteRecordStatement, "record statements"},
    {"UPDATE RECORD", Exact, 0, WriteRecordStatement, "record statements"},
    {"INSERT RECORD", Exact, 0, WriteRecordStatement, "record statements"},
};

std::uint16_t groupKey(std::string_view text) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(text[0]) << 8 |
                                      static_cast<unsigned char>(text[1]));
}

// The rows of each group, in table order, found by the group's two characters.
class GroupIndex {
public:
    GroupIndex() {
        for (std::size_t i = 0; i < std::size(Rows); ++i) {
            const std::uint16_t key = groupKey(Rows[i].word);
            auto group = std::lower_bound(groups_.begin(), groups_.end(), key, keyLess);
            if (group == groups_.end() || group->key != key) group = groups_.insert(group, Group{key, {}});
            group->rows.push_back(&Rows[i]);
        }
    }

    const std::vector<const CommandRow*>* rowsOf(std::string_view statement) const {
        if (statement.size() < 2) return nullptr;
        const std::uint16_t key = groupKey(statement);
        const auto group = std::lower_bound(groups_.begin(), groups_.end(), key, keyLess);
        if (group == groups_.end() || group->key != key) return nullptr;
        return &group->rows;
    }

private:
    struct Group {
        std::uint16_t key;
        std::vector<const CommandRow*> rows;
    };
    static bool keyLess(const Group& group, std::uint16_t key) { return group.key < key; }
    std::vector<Group> groups_;
};

bool matches(const CommandRow& row, std::string_view statement) {
    if (row.match == Exact) return statement == row.word;
    return statement.substr(0, row.word.size()) == row.word;
}

}  // namespace

std::span<const CommandRow> CommandRows() { return Rows; }

const CommandRow* FindCommand(std::string_view statement) {
    static const GroupIndex index;
    const auto* rows = index.rowsOf(statement);
    if (!rows) return nullptr;
    for (const CommandRow* row : *rows)
        if (matches(*row, statement)) return row;
    return nullptr;
}

const CommandRow* FindPreTableCommand(std::string_view statement) {
    if (statement.empty()) return nullptr;
    // Most statements share no first character with these words: they are passed at once.
    for (const CommandRow& row : PreTableRows)
        if (row.word[0] == statement[0] && matches(row, statement)) return &row;
    return nullptr;
}

std::string CommandArgument(const CommandRow& row, const std::string& statement) {
    if (row.argumentFrom < 1 || static_cast<std::size_t>(row.argumentFrom) > statement.size()) return {};
    return statement.substr(static_cast<std::size_t>(row.argumentFrom) - 1);
}

void MissingService(ScriptContext& context, const std::string& /*argument*/) {
    context.ScriptError("The script command '" + Trim(std::string(context.row.word)) + "' needs the " +
                        std::string(context.row.service) + ", which this version does not have yet." +
                        "\r\nScript Line: " + context.statement);
    context.Fail();
}

}  // namespace torvaline
