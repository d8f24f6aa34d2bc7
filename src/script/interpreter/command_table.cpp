// The command rows of each group, the group found by a statement's first characters and the
// row by its match rule; the argument cut where the row says it begins.
#include "script/interpreter/command_table.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "foundation/text/text.h"
#include "script/commands/flow_commands.h"
#include "script/commands/outside/neighbour_commands.h"
#include "script/interpreter/script_interpreter.h"
// Command groups wired into the table: one include per group header.
#include "database/connection/connection.h"
#include "database/connection/database_settings_commands.h"
#include "database/exchange/fixed_records.h"
#include "database/locks/lock_files.h"
#include "database/records/definition_commands.h"
#include "database/records/jet_build.h"
#include "database/records/set_data.h"
#include "database/records/value_commands.h"
#include "database/snap/snap_commands.h"
#include "picklists/address/address_commands.h"
#include "questionnaire/page/answers/spelling.h"
#include "script/commands/date_commands.h"
#include "script/commands/files/archive_commands.h"
#include "script/commands/files/card_labels.h"
#include "script/commands/files/document_commands.h"
#include "script/commands/files/file_commands.h"
#include "script/commands/files/interview_file_commands.h"
#include "script/commands/files/label_commands.h"
#include "script/commands/files/pdf_files.h"
#include "script/commands/files/pdf_form_commands.h"
#include "script/commands/files/printer_commands.h"
#include "script/commands/outside/back_office_commands.h"
#include "script/commands/outside/browser_commands.h"
#include "script/commands/outside/mail_commands.h"
#include "script/commands/outside/plugin_commands.h"
#include "script/commands/outside/queue_commands.h"
#include "script/commands/records/actiondata_commands.h"
#include "script/commands/records/csv_export.h"
#include "script/commands/records/field_conversions.h"
#include "script/commands/records/flat_data.h"
#include "script/commands/records/practice_export.h"
#include "script/commands/records/record_exchange.h"
#include "script/commands/records/record_statements.h"
#include "script/commands/records/value_conversions.h"
#include "script/commands/store/pop_store.h"
#include "script/commands/store/reference_numbers.h"
#include "script/commands/store/status_keys.h"
#include "script/commands/store/store_population.h"
#include "script/commands/store/store_utilities.h"
#include "script/commands/store/store_value_commands.h"
#include "script/commands/xml/encoding_commands.h"
#include "script/commands/xml/html_pages.h"
#include "script/commands/xml/xml_documents.h"
#include "script/control/answer_lists.h"
#include "script/control/client_guides.h"
#include "script/control/combined_texts.h"
#include "script/control/environment_commands.h"
#include "script/control/interview_control.h"
#include "script/control/user_messages.h"
#include "script/control/web_settings.h"
#include "script/control/window_words.h"
#include "script/interpreter/compare_conditions.h"
#include "script/interpreter/inline_setters.h"
#include "webservice/pages/controls/quote_tables.h"

namespace torvaline {

namespace {

using enum CommandMatch;

// The words of each group in the order they are tested. Where one word begins with
// another of its group, the longer one stands first wherever both are reachable.
constexpr CommandRow Rows[] = {
    {"ACTIONDATA2STORE ", Prefix, 18, ActionDataToStore},
    {"ADD ENTRY ", Prefix, 11, AddAnswerEntry},
    {"ADDDELIMITERS ", Prefix, 15, AddDelimiters},
    {"ADDRESS LABEL", Prefix, 0, AddressLabel},
    {"ADD CHECK DIGIT ", Prefix, 17, AddCheckDigit},
    {"ADD EMAIL ATTACHMENT ", Prefix, 22, AddEmailAttachment},
    {"ADD EMAIL CC RECIPIENT ", Prefix, 24, AddEmailCcRecipient},
    {"ADD EMAIL RECIPIENT ", Prefix, 21, AddEmailRecipient},
    {"ADD PLUGIN PARAMETER ", Prefix, 22, AddPluginParameter},
    {"ADD TO EXPORT ", Prefix, 15, AddToExport},
    {"ADD TO HTML ", Prefix, 13, AddToHtml},
    {"ADD TO XML", Prefix, 0, AddToXml},
    {"ADD2EXCEPTION ", Prefix, 15, AddToException},
    {"ADDRESS ENGINE", Prefix, 0, AddressEngineCommand},
    {"ADDTO ", Prefix, 7, AddToFields},
    {"ALLOW PRIMARY KEY UPDATE", Prefix, 0, SetPrimaryKeyUpdate, {"1"}},
    {"APPEND CONTENT ", Prefix, 16, AppendContent},
    {"APPEND PAGE ", Prefix, 13, AppendPage},
    {"APPLY TEXT ", Prefix, 12, ApplyText},
    {"AUTOSAVE = ", Prefix, 12, SetWebSetting},
    {"AXXIA EXPORT", Prefix, 0, PracticeSystemExport},
    {"BACK2FRONT ", Prefix, 12, NamesSurnameFirst},
    {"BACKGROUND COLOUR = ", Prefix, 21, SetWebSetting},
    {"BACKGROUND IMAGE = ", Prefix, 20, SetWebSetting},
    {"BEGIN XML", Prefix, 0, BeginXml},
    {"BEGIN PREVIOUS RESPONSE MODE", Prefix, 0, BeginPreviousResponses},
    {"BINARY STATUS", Prefix, 0, BinaryStatus},
    {"BUILD DATABASE", Prefix, 0, BuildDatabase},
    {"CACHE ACTIONDATA ", Prefix, 18, CacheActionData},
    {"CALCULATE DAYS ", Prefix, 16, CalculateDays},
    {"CHANGE DATE FORMAT ", Prefix, 20, ChangeDateFormat},
    {"CHANGE STORE ", Prefix, 14, ChangeStore},
    {"CHECK INTERNET", Prefix, 0, CheckInternet},
    {"CHECK QUESTION REF EXISTS ", Prefix, 27, CheckQuestionRefExists},
    {"CHECK QUESTION REF EXITS ", Prefix, 26, CheckQuestionRefExists},
    {"CHECK DATE FORMAT ", Prefix, 19, CheckDateFormat},
    {"CHECK DATABASE", Prefix, 0, CheckDatabase},
    {"CHECK DELIMITERS ", Prefix, 18, CheckDelimiters},
    {"CHECK SAVED", Prefix, 0, CheckSaved},
    {"CHECK VALID REFERENCE ", Prefix, 23, CmdCheckValidReference},
    {"CLEAN FILE", Prefix, 0, CleanFile},
    {"CLEAR BEN ARRAY ", Prefix, 17, ClearBenArray},
    {"CLEAR REC ARRAY", Prefix, 0, ClearRecArray},
    {"CLEAR EXCEPTION", Prefix, 0, ClearException},
    {"CLEAR PLUGIN PARAMETERS", Prefix, 0, ClearPluginParameters},
    {"CLEAR XML", Prefix, 0, ClearXml},
    {"CLEAR", Prefix, 0, ClearRecordArray},
    {"CLOSE DOCUMENT VIEW", Prefix, 0, CloseDocumentViewWord},
    {"CLOSE EXPORT", Prefix, 0, CloseExportFile},
    {"CLOSE PREVIOUS RESPONSE MODE", Prefix, 0, ClosePreviousResponses},
    {"CLOSE SNAP", Prefix, 0, CloseSnap},
    {"CLOSE XML DOCUMENT", Prefix, 0, CloseXmlDocument},
    {"COMBINE DATA2 ", Prefix, 15, CombineData, {"2"}},
    {"COMBINE DATA3 ", Prefix, 15, CombineData, {"3"}},
    {"COMBINE DATA4 ", Prefix, 15, CombineData, {"4"}},
    {"COMBINE DATA5 ", Prefix, 15, CombineData, {"5"}},
    {"COMBINE DATA6 ", Prefix, 15, CombineData, {"6"}},
    {"COMBINE DATA7 ", Prefix, 15, CombineData, {"7"}},
    {"COMBINE DATA ", Prefix, 14, CombineData, {""}},
    {"COMPARE DATA ", Prefix, 14, CompareData},
    {"COMPAREC ", Prefix, 10, CmdCompare, {"", "C", "", "0"}},
    {"COMPAREI ", Prefix, 10, CmdCompare, {"", "instring", "", "0"}},
    {"COMPARE2 ", Prefix, 10, CmdCompare, {"ANY", "", "", "0"}},
    {"COMPARE# ", Prefix, 10, CmdCompare, {"", "1", "", "0"}},
    {"COMPARE2# ", Prefix, 11, CmdCompare, {"ANY", "1", "", "0"}},
    {"COMPARE ACTIONDATA ", Prefix, 20, CompareActionData},
    {"COMPARE ", Prefix, 9, CmdCompare, {"", "", "", "0"}},
    {"COMPAREG ", Prefix, 10, CmdCompare, {"", "1", ">", "0"}},
    {"COMPAREL ", Prefix, 10, CmdCompare, {"", "1", "<", "0"}},
    {"COMPARE_LCASE ", Prefix, 15, CmdCompare, {"", "", "", "-1"}},
    {"CONCAT_NEXT", Prefix, 0, ConcatNext},
    {"CONDITION SCRIPTS OFF", Prefix, 0, ConditionScriptsOff},
    {"CONDITION SCRIPTS ON", Exact, 0, ConditionScriptsOn},
    {"CONVERT COUNTRY ", Prefix, 17, ConvertCountry},
    {"CONVERT TO WORDS ", Prefix, 18, ConvertToWords},
    {"CONVERT TO COMMA ", Prefix, 18, ConvertToComma},
    {"CONVERT VALUES ", Prefix, 16, ConvertValuesCommand},
    {"COPY DATA", Prefix, 0, CopyData},
    {"COPY FILE ", Prefix, 11, CopyFile},
    {"COPY FILE2 ", Prefix, 12, CopyFile2},
    {"COUNT EXISTS ", Prefix, 14, CountExists},
    {"CREATE REFERENCE ", Prefix, 18, CreateReference},
    {"CREATE DIRECTORY ", Prefix, 18, CreateDirectory},
    {"CREATE DOCUMENT ", Prefix, 17, CreateDocument},
    {"CREATE SELFEXTRACT ", Prefix, 20, CreateSelfExtract},
    {"CREATE ZIPEXE FOR CURRENT FILE", Prefix, 31, CreateZipExeForCurrentFile},
    {"DATE2LONG ", Prefix, 11, DayCountField, {"DATE2LONG"}},
    {"DBDISCONNECT ", Prefix, 0, DbDisconnectCommand},
    {"DBMODE ", Prefix, 0, DbModeStatement},
    {"DBOPENFLAG =", Prefix, 13, SetDbOpenFlag},
    {"DEBUG", Prefix, 0, DebugLine},
    {"DELETE ENTRY ", Prefix, 14, DeleteAnswerEntry},
    {"DECRYPT ", Prefix, 9, EncodeFieldText, {"1"}},
    {"DECRYPT_AES256 ", Prefix, 16, DecryptAes256},
    {"DEFINE VAR ", Prefix, 12, DefineVar},
    {"DEFAULT FILELOC", Prefix, 0, DefaultFileLocation},
    {"DELETE RECORD", Prefix, 0, DeleteRecordStatement},
    {"DIR ", Prefix, 4, DirTest},      // the argument starts at the word's own blank
    {"DIRDATE ", Prefix, 8, DirDate},  // the argument starts at the word's own blank
    {"DIRPSN2 ", Prefix, 8, DirPsn2},  // the argument starts at the word's own blank
    {"DISMISS SELFEXTRACT", Prefix, 0, DismissSelfExtract},
    {"DISPLAY FORM ", Prefix, 14, SetTextWord},
    {"DO HTML TRANSACTION ", Prefix, 21, DoHtmlTransaction},
    {"DO HTML TRANSACTION2 ", Prefix, 22, DoHtmlTransaction, {"2"}},
    {"DO PLUGIN FUNCTION ", Prefix, 20, DoPluginFunction},
    {"DO SCRIPT2 ", Prefix, 12, DoScript2},
    {"DO SCRIPT ", Prefix, 11, DoScript},
    {"DO SEARCH", Prefix, 0, DoSearchStatement},
    {"DO SPECIAL MIRROR POPULATE", Prefix, 0, DoSpecialMirrorPopulate},
    {"DO XML TRANSACTION", Prefix, 0, DoXmlTransaction},
    {"DUPLICATE_PDF_PAGE ", Prefix, 20, DuplicatePdfPage},
    {"ENCRYPT ", Prefix, 9, EncodeFieldText, {"0"}},
    {"ENCRYPT2STORE ", Prefix, 15, EncryptToStore},
    {"END HTML PAGE ", Prefix, 15, EndHtmlPage},
    {"END LABEL", Prefix, 0, EndLabel},
    {"END ZEBRA", Prefix, 0, EndZebra},
    {"END MATRIX", Prefix, 0, EndMatrix},
    {"END PRINTJOB", Exact, 0, EndPrintJob},
    {"END XML PAGE", Exact, 0, EndXmlPage},
    {"ENDDOC", Prefix, 0, EndDoc},
    {"ERRORLOG FROM ", Prefix, 15, ImportErrorLog},
    {"EXIT ALLOWED = ", Prefix, 16, SetWebSetting},
    {"EXIT SCRIPT", Prefix, 0, ExitScript},
    {"EXPORT DATA", Prefix, 0, ExportDataRecords},
    {"EXECUTE SQL ", Prefix, 13, ExecuteSql},
    {"FILE", Prefix, 0, NoEffect},
    {"FIRST ACTIONDATA RECORD", Prefix, 0, FirstActionDataRecord},
    {"FIRST SNAP RECORD", Prefix, 0, MoveFirstSnapRecord},
    {"FORMAT STORE ", Prefix, 14, FormatStore},
    {"FORWARD DATE ", Prefix, 14, ForwardDate},
    {"FTP CLOSE", Prefix, 0, FtpClose, {""}},
    {"FTPSEND ", Prefix, 9, FtpTransfer, {"1"}},
    {"FTP ", Prefix, 5, FtpTransfer, {""}},
    {"GET ADDRESS", Prefix, 0, GetAddress},
    {"GET AFD ADDRESS", Prefix, 0, GetAfdAddressCommand},
    {"GET BENEFICIARIES", Prefix, 0, GetBeneficiaries},
    {"GET INDEX CONTENT", Prefix, 0, GetIndexContent},
    {"GET BEN ITEMS ", Prefix, 15, GetBenItems},
    {"GET EXPORT RULES ", Prefix, 18, GetExportRules},
    {"GET XML VALUE BY TAG ", Prefix, 22, GetXmlValueByTag},
    {"GET FLAT ITEM1 ", Prefix, 16, GetFlatItem, {"1"}},
    {"GET FLAT ITEM2 ", Prefix, 16, GetFlatItem, {"2"}},
    {"GET FLAT ITEM3 ", Prefix, 16, GetFlatItem, {"3"}},
    {"GET FLAT ITEM5 ", Prefix, 16, GetFlatItem, {"5"}},
    {"GET FLAT ITEM6 ", Prefix, 16, GetFlatItem, {"6"}},
    {"GET FLAT ITEM7 ", Prefix, 16, GetFlatItem, {"7"}},
    {"GET FLAT ITEM ", Prefix, 15, GetFlatItem},
    {"GET URL RESPONSE ", Prefix, 18, GetUrlResponse},
    {"GET WILLS PRINTED", Prefix, 0, GetWillsPrinted},
    {"GLOBAL SPELL", Prefix, 0, GlobalSpellCommand},
    {"GOSUB SCRIPT ", Prefix, 14, GosubScript},
    {"GOTO QUESTION ", Prefix, 15, GotoQuestion},
    {"GOTO_LABEL ", Prefix, 12, GotoLabel},
    {"GOTO LABEL ", Prefix, 12, GotoLabel},
    {"GRAPHICS SUFFIX = ", Prefix, 19, SetWebSetting},
    {"HIDE REDRAW ", Prefix, 0, NoEffect},
    {"HTML NAVIGATE ", Prefix, 15, HtmlNavigate},
    {"HTML REPORT LOAD", Prefix, 0, HtmlReport, {"load"}},
    {"HTML REPORT ADDCOL1 ", Prefix, 21, HtmlReport, {"addEntry", "1"}},
    {"HTML REPORT ADDCOL2 ", Prefix, 21, HtmlReport, {"addEntry", "2"}},
    {"HTML REPORT RUNNINGTOTAL ", Prefix, 26, HtmlReport, {"addEntry", "3"}},
    {"HTML REPORT END", Prefix, 0, HtmlReport, {"endreport"}},
    {"IF ATLERROR", Prefix, 0, IfAtlError},
    {"IF FAILED", Prefix, 0, IfFailed},
    {"IF NOT ATLERROR", Prefix, 0, IfNotAtlError},
    {"IF NOT FAILED", Prefix, 0, IfNotFailed},
    {"IF LOADFAILED", Prefix, 0, IfLoadFailed},
    {"IF SUCCESS", Prefix, 0, IfSuccess},
    {"IMPORT FROM ", Prefix, 13, ImportDataFile},
    {"INCREMENT BILL NUMBER", Prefix, 0, IncrementBillNumber},
    {"INCREMENT COUNTER", Prefix, 0, IncrementCounter},
    {"INCREMENT OFFSET", Exact, 0, IncrementOffset},
    {"INCREMENT STORE ", Prefix, 17, IncrementStoreValue},
    {"INCREMENT XMLCOUNT", Prefix, 0, IncrementXmlCount},
    {"INCREMENT ", Prefix, 11, IncrementRunningNumber},
    {"INI_SYNC", Prefix, 0, IniSync},
    {"INIT EXSOL", Prefix, 0, InitExsol},
    {"INITIALISE PLUGIN", Prefix, 0, InitialisePlugin},
    {"INITIALISE SELFEXTRACT", Prefix, 0, InitialiseSelfExtract},
    {"INTERVIEW WIDTH = ", Prefix, 19, SetWebSetting},
    {"INTERVIEW HEIGHT = ", Prefix, 20, SetWebSetting},
    {"KILL APP ", Prefix, 10, KillApp},
    {"KILL DEFINITIONS", Prefix, 0, KillDefinitions},
    {"KILL FILE ", Prefix, 11, KillFile},
    {"KILL SEARCH", Prefix, 0, KillSearch},
    {"KILL ", Prefix, 6, Kill},
    {"LABEL PRINT ", Prefix, 13, LabelPrint},
    {"LANGUAGE ALLOWED = ", Prefix, 20, SetWebSetting},
    {"LAUNCH BROWSER ", Prefix, 16, LaunchBrowser},
    {"LEFTTRIM ", Prefix, 10, LeftTrim},
    {"LIVEDATA2ACTIONDATA", Prefix, 20, LiveDataToActionData},
    {"LOAD AND PRINT", Prefix, 16, LoadAndPrint},  // the word lacks its blank; the argument starts past it
    {"LOAD EPLIVEDATA", Prefix, 0, LoadEpLiveData},
    {"LOAD FILE", Prefix, 11, LoadFile},  // the word lacks its blank; the argument starts past it
    {"LOAD COMMON", Prefix, 0, LoadCommon},
    {"LOAD INFO ", Prefix, 11, LoadInfo},
    {"LOAD NEXTFILE", Prefix, 15, LoadNextFile},  // the word lacks its blank; the argument starts past it
    {"LOAD PLUGIN ", Prefix, 13, LoadPluginCommand},
    {"LOAD SOURCE ", Prefix, 13, LoadSource},
    {"LOCK DATABASE ", Prefix, 15, LockDatabaseCommand},
    {"LOG TIIS = ", Prefix, 12, SetTrueFlagWord},
    {"LONG2DATE ", Prefix, 11, DayCountField, {"LONG2DATE"}},
    {"LPA SAVE ", Prefix, 10, LpaSave},
    {"MANIPULATE RECORD ", Prefix, 19, ManipulateRecord},
    {"MARKETING CARD", Prefix, 0, MarketingCard},
    {"MARKASDONE ", Prefix, 12, MarkAsDone},
    {"MATHUSESSCOUNT=", Prefix, 16, SetMathUsesSessionCount},
    {"MESSAGE CONFIRM ", Prefix, 17, MessageConfirm},
    {"MESSAGE USER ", Prefix, 14, MessageUser},
    {"MIRROR PART ONE", Prefix, 0, MirrorPartOne},
    {"MIRROR PART TWO", Prefix, 0, MirrorPartTwo},
    {"MIRROR WILL SWITCH", Prefix, 0, MirrorWillSwitch},
    {"MOVE FILE ", Prefix, 11, MoveFile},
    {"MOVE PSFILE", Prefix, 12, MovePsFile},
    {"MOVE_PDF", Prefix, 10, MovePdf},  // the word lacks its blank; the argument starts past it
    {"NAVIGATION = ", Prefix, 14, SetWebSetting},
    {"NAVIGATION ACCESS1 = ", Prefix, 22, SetTextWord},
    {"NAVIGATION ACCESS2 = ", Prefix, 22, SetTextWord},
    {"NAVIGATION ACCESS3 = ", Prefix, 22, SetTextWord},
    {"NAVIGATION BUTTON HEIGHT = ", Prefix, 28, SetWebSetting},
    {"NAVIGATION BUTTON SIDE = ", Prefix, 0, SetWebSetting},
    {"NAVIGATION BUTTON WIDTH = ", Prefix, 27, SetWebSetting},
    {"NAVIGATION COLUMN WIDTH = ", Prefix, 27, SetWebSetting},
    {"NAVIGATION FOOTER HEIGHT = ", Prefix, 28, SetWebSetting},
    {"NAVIGATION HEADER HEIGHT = ", Prefix, 28, SetWebSetting},
    {"NAVIGATION IMAGE HEIGHT = ", Prefix, 27, SetWebSetting},
    {"NAVIGATION LOGO HEIGHT = ", Prefix, 26, SetWebSetting},
    {"NAVIGATION SECTION COUNT = ", Prefix, 28, SetWebSetting},
    {"NAVIGATION SECTION HEIGHT = ", Prefix, 29, SetWebSetting},
    {"NAVIGATION SECTIONS = ", Prefix, 23, SetWebSetting},
    {"NAVIGATION SIDE = ", Prefix, 0, SetWebSetting},
    {"NAVIGATION TEXT COLOUR = ", Prefix, 26, SetWebSetting},
    {"NAVIGATION TYPE = ", Prefix, 19, SetWebSetting},
    {"NET LOG OFF", Exact, 0, SetFlagWord},
    {"NEW ALLOWED = ", Prefix, 15, SetWebSetting},
    {"NEW DOCUMENT", Prefix, 14, NewDocument},  // the word lacks its blank; the argument starts past it
    {"NEW EMAIL", Prefix, 0, NewEmail},
    {"NEW QUEST", Prefix, 11, StartNewQuestion},  // the word lacks its blank; the argument starts past it
    {"NEW XML TRANSACTION", Prefix, 0, NoEffect},
    {"NEXT ACTIONDATA RECORD", Exact, 0, NextActionDataRecord},
    {"NEXT QUESTION", Prefix, 0, NextWebQuestion},
    {"NEXT SNAP RECORD", Prefix, 0, MoveNextSnapRecord},
    {"NEXT ", Prefix, 0, NextWord},
    {"NO PRIMARY KEY UPDATE", Prefix, 0, SetPrimaryKeyUpdate, {"0"}},
    {"NOSHOW SINGLE SHORTLIST", Prefix, 0, SetFlagWord},
    {"ODBC CONNECT", Prefix, 0, NoEffect},
    {"ON END ", Prefix, 8, OnEnd},
    {"OPEN EXPORT ", Prefix, 13, OpenExportFile},
    {"OPTION FEEDBACK = ", Prefix, 19, SetWebSetting},
    {"OPEN XML DOCUMENT ", Prefix, 19, OpenXmlDocument},
    {"OVERVIEW LOCATOR = ", Prefix, 20, SetWebSetting},
    {"OVERVIEW TO XML", Exact, 0, OverviewToXml},
    {"PADDOWN ", Prefix, 9, PadDown},
    {"PADDOWNDATE ", Prefix, 13, PadDownDate},
    {"PADDOWNLEFT ", Prefix, 13, PadDownLeft},
    {"PADDOWNSEARCH ", Prefix, 15, PadDownSearch},
    {"PADUPDATE ", Prefix, 11, PadUpDate},
    {"PADUPLEFT ", Prefix, 11, PadUpLeft},
    {"PADUPRIGHT ", Prefix, 12, PadUpRight},
    {"PADUPSEARCH ", Prefix, 13, PadUpSearch},
    {"PADUPTIME ", Prefix, 11, PadUpTime},
    {"PAGE NUMBER OFFSET ", Prefix, 20, SetNumberWord},
    {"PAGE NUMBER TOTAL ", Prefix, 19, SetNumberWord},
    {"PASS URL DATA ", Prefix, 15, PassUrlData},
    {"POP ACTIONDATA ", Prefix, 16, PopActionData},
    {"POP ARRAY ", Prefix, 11, PopArray},
    {"POP DATA", Prefix, 10, PopData},  // the word lacks its blank; the argument starts past it
    {"POP SEARCH", Prefix, 0, PopSearch},
    {"POP STORE ", Prefix, 11, CmdPopStore},
    {"POP SWITCH ", Prefix, 12, PopSwitch},
    {"POP TABLE ", Prefix, 11, PopTable},
    {"POP TRACKER INFO", Prefix, 0, PopTrackerInfo},
    {"POP UP ", Prefix, 8, PopUp},
    {"POPULATE USERS", Prefix, 0, PopulateUsers},
    {"POPULATE", Prefix, 10, Populate},  // the word lacks its blank; the argument starts past it
    {"POPQUOTE ", Prefix, 10, CmdPopQuote},
    {"POSTARRAY ", Prefix, 11, PostDocumentListLine},
    {"PRINT AUDIT", Prefix, 0, CmdPrintAudit},
    {"PRINT BARCODE ", Prefix, 15, CmdPrintBarcode},
    {"PRINT DOCUMENT ", Prefix, 16, PrintDocument},
    {"PRINT END", Prefix, 0, CmdPrintEnd},
    {"PRINTPDF ", Prefix, 10, PrintPdf},
    {"PRINT HEADER", Prefix, 0, CmdPrintHeader},
    {"PRINT ", Prefix, 7, CmdPrint},
    {"PRINTER FONTNAME = ", Prefix, 20, CmdPrinterFontName},
    {"PRINTER FONTSIZE = ", Prefix, 20, CmdPrinterFontSize},
    {"PRINTER INIT", Prefix, 0, CmdPrinterInit},
    {"PRINTERBINS2ACTIONDATA", Prefix, 0, PrinterBinsToActionData},
    {"PRINTERS2ACTIONDATA", Prefix, 0, PrintersToActionData},
    {"PRINTERFONTS2ACTIONDATA", Prefix, 0, PrinterFontsToActionData},
    {"PRINTX = ", Prefix, 10, CmdPrintX},
    {"PRINTY = ", Prefix, 10, CmdPrintY},
    {"PROVE DATA ", Prefix, 12, ProveData},
    {"PUSH DATA ", Prefix, 11, PushData},
    {"PUSH XMLSTRING2XML", Prefix, 0, PushXmlStringToXml},
    {"PUSH REC ARRAY ", Prefix, 16, PushRecArray},
    {"QAS ENGINE", Prefix, 0, QasEngineCommand},
    {"QUESTION BACKGROUND COLOUR = ", Prefix, 30, SetWebSetting},
    {"QUESTION GRAPHICS = ", Prefix, 21, SetWebSetting},
    {"QUESTION REF COLOUR = ", Prefix, 23, SetWebSetting},
    {"QUESTION TEXT COLOUR = ", Prefix, 24, SetWebSetting},
    {"QUESTION TEXT FONT = ", Prefix, 22, SetWebSetting},
    {"QUESTION TEXT SIZE = ", Prefix, 22, SetWebSetting},
    {"QUESTIONNAIRE MODE = ", Prefix, 22, SetQuestionnaireMode},
    {"READ DOCUMENTS", Prefix, 0, ReadDocuments},
    {"READ FLATDATA ", Prefix, 15, ReadFlatData},
    {"READ RECORD", Prefix, 0, ReadRecordStatement},
    {"READXMLRESPONSE", Prefix, 0, ReadXmlResponse},
    {"REBUILD DOCUMENT", Prefix, 0, RebuildDocument},
    {"REDIM ACTIONDATA ", Prefix, 18, RedimActionDataCommand},
    {"REFRESH", Prefix, 0, RefreshWord},
    {"RELEASE ", Prefix, 9, ReleaseCharacter},
    {"RELOAD LPA PDF", Prefix, 0, ReloadLpaPdf},
    {"REMOVE DATABASE LOCK ", Prefix, 22, RemoveDatabaseLock},
    {"REMOVE SPACES ", Prefix, 15, RemoveSpaces},
    {"REPEAT WRITE ", Prefix, 14, RepeatWrite},
    {"REPORT ", Prefix, 8, ReportLine},
    {"RERUN SCRIPT", Prefix, 0, RerunScript},
    {"RESET OPTIONS FORWARD", Prefix, 0, ResetOptionsForward},
    {"RESOLVEEVENT ", Prefix, 14, ResolveEvent},
    {"RESTART ISERVER ", Prefix, 17, RestartIserver},
    {"RESET FILENAME", Prefix, 0, ResetFilename},
    {"RESET PDF PAGES", Exact, 0, ResetPdfPages},
    {"RETRIEVE", Prefix, 0, NoEffect},
    {"ROTATE ", Prefix, 8, RotateFields},
    {"SAVE ALLOWED = ", Prefix, 16, SaveAllowedWord},
    {"SAVE FILE", Prefix, 0, SaveFile},
    {"SAVE NOTREQUIRED", Prefix, 0, SaveNotRequired},
    {"SAVE REQUIRED", Prefix, 0, SaveRequired},
    {"SET AUS_STATE", Prefix, 15, SetAusState},  // the word lacks its blank; the argument starts past it
    {"SET STIME", Exact, 0, NoEffect},
    {"SET FTIME", Exact, 0, NoEffect},
    {"SET CLIENT GUIDES", Prefix, 0, SetClientGuidesWord},
    {"SET BEN ARRAY ", Prefix, 15, SetBenArray},
    {"SET TORVPDF ON", Prefix, 0, SetTorvPdfOn},
    {"SET TORVPDF OFF", Prefix, 0, SetFlagWord},
    {"SET TORVPDF FILEPATH ", Prefix, 22, SetTorvPdfFilepath},
    {"SET DEFAULT ", Prefix, 13, SetDefault},
    {"SET DOCUMENT ", Prefix, 14, SetDocument},
    {"SECTION IMAGES = ", Prefix, 18, SetWebSetting},
    {"SECTION HEADINGS = ", Prefix, 20, SetWebSetting},
    {"SELECT DEFAULT PRINTER", Prefix, 0, SelectDefaultPrinter},
    {"SELECT PRINTER ", Prefix, 16, SelectPrinter},
    {"SELECTION TYPE = ", Prefix, 18, SetWebSetting},
    {"SEND EMAIL", Prefix, 0, SendEmail},
    {"SEND NOTES EMAIL", Prefix, 0, SendNotesEmail},
    {"SEND OUTLOOK EMAIL", Prefix, 0, SendOutlookEmail},
    {"SENDTOCURRENT", Prefix, 0, SetFlagWord},
    {"SERVER DISPLAY ", Prefix, 16, ServerDisplay},
    {"SET ACCESS ", Prefix, 12, SetAccess},
    {"SET ACTIONDATA RECORD ", Prefix, 23, SetActionDataRecord},
    {"SET ACTIVITY LIST", Prefix, 0, SetActivityList},
    {"SET ACTIVITYLIST", Prefix, 0, SetActivityList},
    {"SET ADO1 ", Prefix, 10, CmdSetAdo, {"1"}},
    {"SET ADO2 ", Prefix, 10, CmdSetAdo, {"2"}},
    {"SET BASE ", Prefix, 10, SetBase},
    {"SET COMMON ", Prefix, 12, SetCommon},
    {"SET CONTENT = ", Prefix, 15, SetContent},
    {"SET LVDEFSET = ", Prefix, 0, SetLvDefSet},
    {"SET COLOURCONVERT1 ", Prefix, 20, SetWebSetting},
    {"SET COLOURCONVERT2 ", Prefix, 20, SetWebSetting},
    {"SET COLOURCONVERT ", Prefix, 19, SetWebSetting},
    {"SET DATABASE ", Prefix, 14, SetDatabase},
    {"SET DATA", Prefix, 0, SetData},
    {"SET DATE FORMAT ", Prefix, 17, SetDateFormat},
    {"SET DBACCESS ", Prefix, 14, SetDbAccess},
    {"SET DBSERVER ", Prefix, 14, CmdSetDbServer},
    {"SET DBVERSION ", Prefix, 15, SetDbVersion},
    {"SET DESCRIPTION ", Prefix, 17, SetDescription},
    {"SET DLOCK ", Prefix, 0, SetDLock},
    {"SET EMAIL BODY ", Prefix, 16, SetEmailBody},
    {"SET EMAIL SUBJECT ", Prefix, 19, SetTextWord},
    {"SET ENABLED ", Prefix, 0, SetEnabled},
    {"SET ENVIRONMENT ", Prefix, 17, SetEnvironment},
    {"SET EXPORT DIRECTORY =", Prefix, 23, SetExportDirectory},
    {"SET FAILED", Prefix, 0, SetFailed},
    {"SET FIELD ", Prefix, 11, SetField, {""}},
    {"SET FILE SUFFIX ", Prefix, 17, SetFileSuffix},
    {"SET FILE ", Prefix, 10, SetFileMode},
    {"SET CURRENT FILENAME ", Prefix, 22, SetTextWord},
    {"SET FILEPATH ", Prefix, 14, SetFilePath},
    {"SET FILEPATTERN ", Prefix, 17, SetFilePattern},
    {"SET FIRST2CAPS ", Prefix, 16, SetFirst2Caps},
    {"SET FLATDATA ", Prefix, 14, SetFlatData},
    {"SET FLATFILE ", Prefix, 14, SetFlatFile},
    {"SET FREE INDEX ", Prefix, 16, SetFreeIndex},
    {"SET FROM FILE", Prefix, 0, NoEffect},
    {"SET INI FILEPATH ", Prefix, 18, SetIniFilePath},
    {"SET GLOBAL ", Prefix, 12, SetGlobal},
    {"SET HBPEOPLE ", Prefix, 14, SetHbPeople},
    {"SET HTML", Prefix, 0, SetHtml},
    {"SET IDED", Prefix, 0, SetIded},
    {"SET INDEX FIELD ", Prefix, 17, SetField, {"INDEX"}},
    {"SET INDEX VALUE ", Prefix, 17, SetIndexValue},
    {"SET INDEX ", Prefix, 11, SetIndex},
    {"SET LANGUAGE ", Prefix, 14, SetLanguage},
    {"SET LOWERCASE", Prefix, 15, SetFieldCase, {"L"}},  // the word lacks its blank; the argument starts past it
    {"SET MAXRECORDS ", Prefix, 16, SetMaxRecords},
    {"SET MOVEFORWARD", Prefix, 0, SetFlagWord},
    {"SET NOT NULL", Prefix, 0, SetNotNull},
    {"SET NEWW", Prefix, 0, SetNewW},
    {"SET NUMREAD ", Prefix, 13, SetNumRead},
    {"SET ODBCDRIVER ", Prefix, 16, SetOdbcDriver},
    {"SET ODBCINIPATH ", Prefix, 17, SetOdbcIniPath},
    {"SET ODBCDSN ", Prefix, 13, SetOdbcDsn},
    {"SET OFFSET ", Prefix, 12, SetOffset},
    {"SET OVL ", Prefix, 9, SetTextWord},
    {"SET PANELMESSAGE ", Prefix, 18, SetPanelMessage},
    {"SET PASSHTML = ", Prefix, 16, SetTrueFlagWord},
    {"SET PASSSCROLL = ", Prefix, 18, SetTrueFlagWord},
    {"SET PASSWORD ", Prefix, 14, SetPassword},
    {"SET PDF DIRECTORY =", Prefix, 20, SetPdfDirectory},
    {"SET PDF FILENAME =", Prefix, 19, SetPdfFilename},
    {"SET PDF PAGE OFFSET", Prefix, 0, SetPdfPageOffset},
    {"SET PERSON ", Prefix, 12, SetPersonWord},
    {"SET PROGRAM ", Prefix, 13, SetProgramName},
    {"SET PRODID", Prefix, 11, SetTextWord},
    {"SET PROXYPASSWORD ", Prefix, 19, NoEffect},
    {"SET PROXYUSER ", Prefix, 15, NoEffect},
    {"SET SELFEXTRACT ", Prefix, 17, SetSelfExtract},
    {"SET QASSUFFIX ", Prefix, 15, SetQasSuffixCommand},
    {"SET QUESTIONNAIRE BACK COLOUR ", Prefix, 31, SetQuestionnaireBackColour},
    {"SET QUESTIONNAIRE TEXT COLOUR ", Prefix, 31, SetNumberWord},
    {"SET QLOCK", Prefix, 0, SetQLock},
    {"SET SCOUNTID ", Prefix, 14, SetScountId},
    {"SET SEARCH ", Prefix, 12, SetSearch},
    {"SET SHORTLIST SORT ", Prefix, 20, SetShortlistSort},
    {"SET SHORTLIST TITLES ", Prefix, 22, SetShortlistList, {"T"}},
    {"SET SHORTLIST WIDTHS ", Prefix, 22, SetShortlistList, {"W"}},
    {"SET SNAP RECORD ", Prefix, 17, MoveSnapRecord},
    {"SET SORTBY ", Prefix, 12, SetSortBy},
    {"SET SORT ", Prefix, 10, SetSort},
    {"SET SOURCE_DBPATH", Prefix, 0, SetSourceDbPath},
    {"SET SOURCE PATH ", Prefix, 17, SetTextWord},
    {"SET STATUS ", Prefix, 12, SetStatusCommand},
    {"SET SYSTEM ", Prefix, 12, SetDatabaseSystem},
    {"SET TABLECOUNT ", Prefix, 16, SetTableCount},
    {"SET TABLE ", Prefix, 11, SetTable},
    {"SET TARGET_DBPATH", Exact, 0, SetTargetDbPath},
    {"SET UPPERCASE", Prefix, 15, SetFieldCase, {"U"}},  // the word lacks its blank; the argument starts past it
    {"SET USERID ", Prefix, 12, SetUserId},
    {"SET VAT RATE ", Prefix, 14, SetVatRate},
    {"SET WINDOW = ", Prefix, 14, SetTrueFlagWord},
    {"SET WINDOW SIZE = ", Prefix, 19, SetTextWord},
    {"SET XML DIRECTORY =", Prefix, 20, SetXmlDirectory},
    {"SET XML FILENAME =", Prefix, 19, SetXmlFilename},
    {"SET XML NODE ", Prefix, 14, SetXmlNode},
    {"SET XML VALUE ", Prefix, 15, SetXmlValue},
    {"SET XMLCOUNT ", Prefix, 14, SetNumberWord},
    {"SHELL ", Prefix, 7, ShellCommand},
    {"SHORTLIST", Prefix, 11, ShortlistStatement},  // the word lacks its blank; the argument starts past it
    {"SHOW CANCEL BUTTON", Prefix, 0, ShowCancelButton},
    {"SHOW EXSOL IMAGE ", Prefix, 18, ShowExsolImage},
    {"SHOW SINGLE SHORTLIST", Prefix, 0, SetFlagWord},
    {"SLEEP ", Prefix, 7, SleepSeconds},
    {"SNAP2STORE ", Prefix, 12, SnapToStore},
    {"SORT ACTIONDATA ", Prefix, 17, SortActionData},
    {"SPOOL PRINTJOB", Prefix, 0, SpoolPrintJob},
    {"START HTML PAGE ", Prefix, 17, StartHtmlPage},
    {"START LABEL", Prefix, 0, StartLabel},
    {"START ZEBRA", Prefix, 0, StartZebra},
    {"START MATRIX", Prefix, 13, StartMatrix},
    {"START XML PAGE", Prefix, 0, StartXmlPage},
    {"STOP", Prefix, 0, StopScript},
    {"STORE2ACTIONDATA ", Prefix, 18, StoreToActionData},
    {"SUBMIT CURRENT", Prefix, 0, SubmitCurrent},
    {"SWAP DATA ", Prefix, 11, SwapData},
    {"SWITCH ACTIVITY ", Prefix, 17, SwitchActivity},
    {"SWOP DFORMAT", Prefix, 14, SwopDateFormat},  // the word lacks its blank; the argument starts past it
    {"TESTLIVE ", Prefix, 10, TestLive},
    {"TERMINATE", Exact, 0, Terminate},
    {"TESTAGE ", Prefix, 9, TestAge},
    {"TEST REC ARRAY ", Prefix, 16, TestRecArray},
    {"TIMED EVENT ", Prefix, 13, TimedEventWord},
    {"TOBRU CLEAR PARAMETERS", Prefix, 0, BackOfficeClearParameters},
    {"TOBRU DO FUNCTION ", Prefix, 19, BackOfficeDoFunction},
    {"TOBRU INITIALISE", Prefix, 0, BackOfficeInitialise},
    {"TOBRU SET PARAMETER ", Prefix, 21, BackOfficeSetParameter},
    {"TRANSLATE ", Prefix, 11, Translate},
    {"UNCACHE ACTIONDATA ", Prefix, 20, UncacheActionData},
    {"UNLOCK DATABASE ", Prefix, 17, UnlockDatabaseCommand},
    {"UPDATE REQUIRED", Prefix, 0, UpdateRequiredWord},
    {"UPDATE STATUS", Prefix, 0, UpdateStatus},
    {"UPLOAD PDF FILE", Prefix, 17, UploadPdfFile},  // the word lacks its blank; the argument starts past it
    {"UPPERSEARCH OFF", Prefix, 0, UpperSearchOff},
    {"VALIDATE PASSWORD ", Prefix, 19, ValidatePassword},
    {"VANSPLIT ", Prefix, 10, VanSplit},
    {"VERSION COMPARE ", Prefix, 17, CmdVersionCompare},
    {"VIEW DOCUMENT", Prefix, 0, ViewDocument},
    {"VIEW QUESTIONNAIRE", Prefix, 0, ViewQuestionnaire},
    {"WRITE CSV FILE ", Prefix, 16, WriteCsvFile},
    {"WRITE FLATDATA ", Prefix, 16, WriteFlatData},
    {"WRITE TO INI ", Prefix, 14, WriteToIni},
    {"WRITE TO FILE ", Prefix, 15, WriteToFile},
    {"WRITE XML FILE ", Prefix, 16, WriteXmlFile},
    {"WRITE XML ", Prefix, 11, WriteXml},
    {"XEROX TRAY ", Prefix, 12, XeroxTray},
    {"XML2ACTIONDATA", Prefix, 0, XmlToActionData},
    {"ZEBRA PRINT ", Prefix, 13, ZebraPrint},
    {"ZERO COUNTER", Prefix, 0, ZeroCounter},
    {"ZIPFILE ", Prefix, 9, ZipFile},
};

static_assert(std::size(Rows) == 501);
// A row is found by the group of its word's first two characters: every word has both.
static_assert(std::ranges::all_of(Rows, [](const CommandRow& row) { return row.word.size() >= 2; }));
// A row's argument begins right after its word, or at no place (0); the rows commented
// above begin one character before or after.
static_assert(std::ranges::all_of(Rows, [](const CommandRow& row) {
    const auto at = static_cast<std::size_t>(row.argumentFrom);
    return at == 0 || (at >= row.word.size() && at <= row.word.size() + 2);
}));

constexpr CommandRow PreTableRows[] = {
    {"SET FORM STOP = ", Prefix, 17, SetFormStop},
    {"USE SCRIPT FROM", Prefix, 17, UseScriptFrom},  // the word lacks its blank; the argument starts past it
    {":", Prefix, 0, NoEffect},
    {"FAIL TEST", Prefix, 0, FailTest},
    {"WRITE MULTI ", Prefix, 13, WriteRecordStatement},
    {"WRITE RECORD", Exact, 0, WriteRecordStatement},
    {"UPDATE RECORD", Exact, 0, WriteRecordStatement},
    {"INSERT RECORD", Exact, 0, WriteRecordStatement},
};

std::uint16_t groupKey(std::string_view text) {
    assert(text.size() >= 2);
    return static_cast<std::uint16_t>(static_cast<unsigned char>(text[0]) << 8 | static_cast<unsigned char>(text[1]));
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

}  // namespace torvaline
