// The two name tables. Rows are in the order of recognition; within a stage the rows are
// alternatives. The rows of stage 32 are the names that no earlier stage takes, found by
// key 8 through a hash map. Names whose values other subsystems keep name that subsystem in
// their owner column and read the value there.
#include "store/computed/name_table.h"
#include "document/assembly/document_assembly.h"
#include "document/layout/document_layout.h"
#include "explorer/file_explorer.h"
#include "foundation/system/main_commands.h"
#include "script/commands/xml/xml_state.h"
#include "session/files/session_state.h"

#include <array>

#include "database/database_access.h"
#include "document/editing/edit_state.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/file_details.h"
#include "foundation/config/system_options.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "picklists/pick_lists.h"
#include "platform/clock.h"
#include "printing/forms/form_pages.h"
#include "printing/forms/pdf_overlays.h"
#include "printing/printing.h"
#include "questionnaire/page/page_model.h"
#include "script/commands/outside/outside_state.h"
#include "script/interpreter/inline_setters.h"
#include "script/interpreter/script_interpreter.h"
#include "session/users/client_references.h"
#include "store/cells/answer_store.h"
#include "store/cells/session_values.h"
#include "store/computed/computed_names.h"
#include "store/computed/date_number_names.h"
#include "store/computed/greeting_names.h"
#include "store/computed/identifiers.h"
#include "store/computed/overview_paragraph.h"
#include "store/computed/program_names.h"
#include "store/computed/state_names.h"
#include "store/computed/store_routines.h"
#include "store/computed/user_names.h"
#include "store/files/interview_file.h"
#include "store/parties/group_names.h"
#include "store/parties/party_names.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/controls/chain_panels.h"

namespace torvaline {

namespace {

using enum Match;
using enum Guard;
using enum Outcome;
using O = Owner;

// Gives "1" or "0", so a false state is still a value and not an empty text. Rows that must show
// "off" as empty build their text themselves: EDITED gives "1" only when the edit state is 2 and
// otherwise an empty string.
std::string flag(bool on) { return on ? "1" : "0"; }
// Everything numeric goes through double here, so int counters and flags convert without a cast at
// the row. Whole numbers stay exact up to 2^53, far above the counts and page numbers used in the
// tables. Only the digits come back, with no ">*" in front; a row that needs the mark wraps the
// result in answered().
std::string number(double value) { return CStr(value); }
// Puts the ">*" mark in front of a text. CURPAGE uses it, so page 3 is given as ">*3", while
// PAGENO uses number() alone and gives the bare digits. An empty text gives ">*" and not an empty
// string, so a marked row's value is never empty. The view is copied before the function returns,
// which is why a temporary such as number(...) can be passed in.
std::string answered(std::string_view text) { return ">*" + std::string(text); }

// One function serves the party rows of stages 12, 17, 18, 24, 25 and 32. Only the call is handed
// on, not the row, so PartyName has to work from what the call holds. CLNTSALI shows why that
// matters: it stands in stage 18 under guard E9 and again in stage 25 under SalutationEditions,
// and both rows end in this same function. A change for one stage therefore reaches the others.
std::string partyName(NameCall& c) { return PartyName(c); }
// Run for its effect on the store and not for a value. The five TMPST rows of stage 7 point here
// and are marked Declines, so the text the user gets does not come from this function. Nothing
// here remembers that the values were filled before, so each lookup that reaches one of these rows
// calls the fill again.
std::string trustWorkingValues(NameCall& c) {
    FillTrustWorkingValues(c.engine);
    // The empty text is a placeholder that fits the signature shared by the resolver functions. It
    // must not be taken as the name's value, so a row using this function should keep its Declines
    // outcome.
    return {};
}
// Shared by the three prefix rows of stage 21. The name goes on exactly as it was asked for: those
// rows come before stage 30, where a leading "@" is removed, so for "@-" names the "@" is still in
// front when the session values receive it. Moving the rows below stage 30 would hand over a
// different, shortened name. The operand is passed along with the name.
std::string sessionValue(NameCall& c) { return c.engine.store().sessionValues().AccessSessionValue(c.name, c.op); }
// Runs from the stage 4 row, which matches every name that gets that far and then carries on. The
// flag is switched on in stage 30 for "@" names, so it has to be cleared before that stage.
// Without this step a flag still set from an "@" name would also put "_" for the blanks in the
// value of a plain name.
std::string clearUnderscore(NameCall& c) {
    c.names.UnderscoreResult = false;
    return {};
}
// Runs from the stage 13 row for every name not taken by the earlier stages, then carries on. It
// empties the shared result text so that later rows marked AsResolved, such as _CH22 in stage 17,
// start from nothing and cannot pick up a text left there before. NEXTINC in stage 5 also uses
// that text, but it returns a copy and ends its lookup before this row is reached.
std::string clearResolved(NameCall& c) {
    c.names.ResolvedValue.clear();
    // As in clearUnderscore, the empty return is no answer; the row's CarriesOn outcome sends the
    // name on to the next stage.
    return {};
}
// The "@" is taken off with the next 8 characters (10 when "_" follows it, the group
// codes' instance), blanks trimmed; the value is then given with "_" for its blanks.
std::string takeUnderscorePrefix(NameCall& c) {
    // Mid counts from 1, so starting at 2 drops the "@". For "@CLNT2NM" the second character is
    // "C", up to 8 characters are taken and the name becomes "CLNT2NM". For "@_D96M3E 2" it is
    // "_", so 10 are taken and "_D96M3E 2" keeps its instance. The size test comes first so that a
    // lone "@" takes the 8-character branch. The result is written back to the call because the
    // rows of stages 31 to 33 must match the name without its "@".
    c.name = Trim(Mid(c.name, 2, c.name.size() > 1 && c.name[1] == '_' ? 10 : 8));
    // Set only here, and only for "@" names that no earlier stage took. Names with their own "@"
    // rows, such as @TMPST7, @INW and @CLNTSALI, are matched in stages 7, 24 and 25 and keep their
    // "@", so they do not turn the flag on through this step.
    c.names.UnderscoreResult = true;
    // The row carries on after this function: only the name and the flag have changed, and the
    // value is still to be found by the stages below.
    return {};
}
// Reads the counter without moving it, so asking for SCOUNTER twice in a row gives the same
// digits. The "^COUNTER" row of stage 20 reads the same counter plus one: with the counter at 4,
// SCOUNTER gives "4" and "^COUNTER" gives "5". Neither row stores anything back.
std::string scriptCounter(NameCall& c) { return number(c.engine.scripts().ScriptCounter); }
// Serves the last stage of both tables under the prefix "NOW". Its rows are marked
// HandlesWhenNotEmpty, so an empty text means that the name was not recognised and is not given
// out as a value. NOWLONG has its own row in stage 32, ahead of this one, and so does not depend
// on the prefix.
std::string nowValue(NameCall& c) { return c.names.ResolveNowVariable(c.name); }
// The catch-all for names that begin with "USER". The fixed ones, such as USERID and USERBRAN, are
// found by key in stage 32 and do not come this far. Because an empty result counts as not
// handled, a profile value that is really empty looks the same to the row as a name that does not
// exist.
std::string userValue(NameCall& c) { return c.names.ResolveUserVariable(c.name); }
// Returned by reference, so no copy is made, but the text belongs to the session and follows every
// change made there. Callers should use it at once and not keep it. STATUS shows its first 24
// characters, and MIRRORCK looks only at its last one: a status ending in "2" gives "1", any other
// gives "0".
const std::string& fileStatus(NameCall& c) { return c.engine.session().StatusString; }
// Both rows of stage 26 use it, so ATLWNO and CURCOL1 give the same text although they are matched
// in different ways, one by Op and the other by Prefix. The column is passed on as the explorer
// holds it, neither trimmed nor marked with ">*".
std::string explorerKey(NameCall& c) { return c.engine.explorer().State.ExplorerKeyColumn; }
// Builds the fixed 60-character texts of ALLONES and ALLZERO. The round brackets matter: with
// braces, std::string{60, digit} would be read as a list of two characters and give a text of
// length 2.
std::string allOf(char digit) { return std::string(60, digit); }
// The client reference: a prefix letter, a five-digit number and a three-character branch.
const std::string& clientReference(NameCall& c) { return c.engine.sessions().ClientReference; }

// Columns: stage, key, kind of match, guard, owner, resolver, outcome. Row order is part of the
// meaning. EXTDLLEN and EXTDLLED stand before the prefix EXTDLL, and the TR_ names before "TR_",
// because the short prefix would match them too. Keys such as "_D96    " are padded to eight
// characters so that a prefix match does not also take "_D96M". The TR_ and Index rows have a null
// resolver, which must be tested for before calling. Stage 32 keys are looked up by key 8, so keep
// them within eight characters and unique in that stage.
constexpr NameRow systemRows[] = {
    // Group instance and children.
    {1, "SETMAIN ", Prefix, None, O::StoreGroups, &SetMainInstance, Handles},
    {2, "GETCHILD", Key8, None, O::StoreGroups, &ChildName, Handles},
    {2, "RELATED", Key8, None, O::StoreGroups, &ChildRelationship, Handles},
    {2, "CHILDREN", Key8, None, O::StoreGroups,
     [](NameCall& c) { return number(static_cast<double>(c.engine.store().groups().ChildList.size())); }, Handles},
    {3, "_D96    ", Prefix, FirstGroupLongName, O::StoreGroups, &RoundD96Instance, CarriesOn},
    {3, "_D96M   ", Prefix, FirstGroupLongName, O::StoreGroups, &RoundD96Instance, CarriesOn},
    {3, "_D96MD  ", Prefix, FirstGroupLongName, O::StoreGroups, &RoundD96Instance, CarriesOn},
    {3, "_D96M3E ", Prefix, FirstGroupLongName, O::StoreGroups, &RoundD96Instance, CarriesOn},
    {3, "_D96M3E1", Prefix, FirstGroupLongName, O::StoreGroups, &RoundD96Instance, CarriesOn},
    {3, "_D96M3H ", Prefix, FirstGroupLongName, O::StoreGroups, &RoundD96Instance, CarriesOn},
    {3, "_D96M3J ", Prefix, FirstGroupLongName, O::StoreGroups, &RoundD96Instance, CarriesOn},
    {3, "_D96M1A ", Prefix, FirstGroupLongName, O::StoreGroups, &RoundD96Instance, CarriesOn},
    {3, "_D96M1D ", Prefix, FirstGroupLongName, O::StoreGroups, &RoundD96Instance, CarriesOn},
    {3, "_D96M1J ", Prefix, FirstGroupLongName, O::StoreGroups, &RoundD96Instance, CarriesOn},
    {3, "_D96M5  ", Prefix, FirstGroupLongName, O::StoreGroups, &RoundD96Instance, CarriesOn},
    {4, "", Always, None, O::Resolvers, &clearUnderscore, CarriesOn},
    // Questions ahead.
    {5, "NEXTINC", Prefix, None, O::Resolvers,
     [](NameCall& c) {
         // The call comes first because the routine's result is not returned to this row; it is
         // picked up from ResolvedValue on the next line. Swapping the two would give the text
         // left there before the routine ran.
         c.routines().NextIncrementNumber();
         // The lambda returns a copy, since a deduced return type drops the reference. The value
         // given for NEXTINC therefore stays the same when ResolvedValue is later cleared or
         // filled for another name.
         return c.names.ResolvedValue;
     }, Handles},
    {5, "ResetForward", Whole, None, O::Resolvers,
     [](NameCall& c) {
         // Looking this name up is a command: the work is done as a side effect, and each lookup
         // does it again. The row matches the whole name, so a longer name that merely starts with
         // "ResetForward" does not set it off.
         c.routines().ResetForwardAnswers();
         // Here the empty text is the answer and the row handles the name, unlike the NOW and USER
         // rows, where empty means "not mine". The type is written out because a lambda cannot
         // deduce its return type from a bare "return {}", and it has to be std::string to fit the
         // table's resolver column.
         return std::string{};
     }, Handles},
    {6, "APPVER2", TrimmedPrefix, None, O::Resolvers, &UpdateFileName, Handles},
    {6, "APPVER", Key8, None, O::Startup, [](NameCall& c) { return answered(ProgramVersion(c.engine)); }, Handles},
    // Edition a1's trust-institution working values are filled, then read from the cells.
    {7, "TMPST7", Key8, A1WillLook, O::StoreFamilies, &trustWorkingValues, Declines},
    {7, "TMPST7A", Key8, A1WillLook, O::StoreFamilies, &trustWorkingValues, Declines},
    {7, "@TMPST7", Key8, A1WillLook, O::StoreFamilies, &trustWorkingValues, Declines},
    {7, "@TMPST7A", Key8, A1WillLook, O::StoreFamilies, &trustWorkingValues, Declines},
    {7, "TMPST8", Key8, A1WillLook, O::StoreFamilies, &trustWorkingValues, Declines},
    // The overlay list.
    {8, "ovlSTART", Prefix, None, O::Resolvers, &StartOverlay, CarriesOn},
    {8, "ovlCNT", Prefix, None, O::Resolvers, &CountDownOverlay, Handles},
    {8, "ovlCOUNT", Prefix, None, O::Resolvers,
     [](NameCall& c) { return answered(number(c.routines().OverlayCount)); }, Handles},
    {8, "ovlITEM", Prefix, None, O::Resolvers, &NextOverlayItem, Handles},
    {9, "NewUnique", Prefix, None, O::Resolvers,
     [](NameCall& c) { return c.engine.identifiers().MakeUniqueId(); }, Handles},
    {10, "PreNames", Prefix, None, O::StoreFamilies, &PreviousEntries, Handles},
    {10, "PreAdds", Prefix, None, O::StoreFamilies, &PreviousEntries, Handles},
    {10, "PreGrps", Prefix, None, O::StoreFamilies, &PreviousEntries, Handles},
    {10, "PreGifts", Prefix, None, O::StoreFamilies, &PreviousEntries, Handles},
    {11, "J7SRVURL", Prefix, None, O::WebPages, &StyleServerRequest, Handles},
    {11, "J7NEWTX", Key8, None, O::Resolvers,
     [](NameCall& c) { return answered(c.engine.identifiers().MakeReferenceId()); }, Handles},
    {11, "J7SCHED", Key8, None, O::WebPages,
     [](NameCall& c) { return answered(BuildScheduleHtml(c.engine)); }, Handles},
    {11, "J7CHAIN", Key8, None, O::WebPages,
     [](NameCall& c) { return answered(BuildChainHtml(c.engine)); }, Handles},
    {11, "LOCKED", TrimmedPrefix, None, O::Sessions, &LockedState, Handles},
    {11, "OVLPARA", TrimmedPrefix, None, O::StoreFamilies,
     [](NameCall& c) { return answered(FormatOverviewParagraph(c.engine, Mid(c.name, 8, 1))); }, Handles},
    {12, "RANDOMID", Prefix, None, O::Resolvers, &RandomIdentifier, Handles},
    {12, "PWRCCNT", Prefix, None, O::Resolvers, &PowerCount, Handles},
    {12, "QMODE   ", Prefix, None, O::Foundation,
     [](NameCall& c) { return number(c.engine.systemOptions().QuestionnaireMode); }, Handles},
    {12, "HOWMANY", Prefix, None, O::Resolvers,
     [](NameCall& c) { return c.routines().CountHowManyQuestions(); }, Handles},
    {12, "MED_NAME", Prefix, None, O::StoreFamilies, &partyName, Handles},
    {12, "MED_ADDR", Prefix, None, O::StoreFamilies, &partyName, Handles},
    {12, "COMPUPTO", Prefix, None, O::Resolvers, &CompletedUpTo, Handles},
    {12, "Version", Prefix, None, O::Foundation,
     [](NameCall& c) { return Trim(c.engine.fileDetails().GetFileDetail("Version")); }, Handles},
    {12, "EXTDLLEN", Key8, None, O::Commands,
     [](NameCall& c) { return number(OutsideStateOf(c.engine).Plugins.PluginResultNumber); }, Handles},
    {12, "EXTDLLED", Key8, None, O::Commands,
     [](NameCall& c) { return OutsideStateOf(c.engine).Plugins.PluginResultText; }, Handles},
    {12, "EXTDLL", Prefix, None, O::Commands, &PluginResult, Handles},
    {12, "EXDOCREF", Prefix, None, O::Printing,
     [](NameCall& c) { return c.engine.printing().LastDocumentReference; }, Handles},
    {12, "LOG_", Prefix, None, O::Sessions, &LogonName, Handles},
    // From here a name is not handled unless its row handles it.
    {13, "", Always, None, O::Resolvers, &clearResolved, CarriesOn},
    {14, "CURPSECT", Prefix, None, O::Assembly,
     [](NameCall& c) { return c.engine.layout().CurrentParagraphSection; }, Handles},
    {14, "UPROFILE", Prefix, None, O::WebHost, &ClientProfile, Handles},
    {14, "ACTIV", Prefix, None, O::Foundation, &ActivityPart, Handles},
    {14, "STATD", Prefix, None, O::Explorer, &StatusKeyText, Handles},
    {14, "STATL", Prefix, None, O::Explorer, &StatusKeyText, Handles},
    {15, "BINARYSTATUS", Whole, None, O::Explorer, &BinaryStatus, Declines},
    {16, "PPQPID", Prefix, None, O::WebPages, &QuoteProviderId, Handles},
    {16, "PRODID", Prefix, None, O::WebPages,
     [](NameCall& c) { return UCase(c.engine.scripts().Settings.PresentationStyle); }, Handles},
    {16, "PRODTYPE", Prefix, None, O::Resolvers, [](NameCall& c) { return UCase(c.session().ProductCode); }, Handles},
    {17, "AA1", Key8, Council, O::StoreFamilies, &partyName, Handles},
    {17, "_CH22", Key8, Council, O::StoreFamilies, &partyName, AsResolved},
    {18, "CLNTSALI", Prefix, E9, O::StoreFamilies, &partyName, Handles},
    {18, "CLNTSALN", Prefix, E9, O::StoreFamilies, &partyName, Handles},
    {18, "CLNTSALT", Prefix, E9, O::StoreFamilies, &partyName, Handles},
    {19, "UVRAPAR1", Prefix, None, O::WebHost, &RequestParameter, Handles},
    {19, "UVRAPAR2", Prefix, None, O::WebHost, &RequestParameter, Handles},
    {19, "UVRAPAR3", Prefix, None, O::WebHost, &RequestParameter, Handles},
    {19, "UVRAPAR4", Prefix, None, O::WebHost, &RequestParameter, Handles},
    {19, "UVRAPAR5", Prefix, None, O::WebHost, &RequestParameter, Handles},
    {20, "OSQUESTS", Prefix, None, O::Resolvers, &OutstandingQuestionList, Handles},
    {20, "OSQUESTT", Prefix, None, O::Resolvers, &OutstandingQuestionList, Handles},
    {20, "^COUNTER", Prefix, None, O::Scripts,
     [](NameCall& c) { return number(c.engine.scripts().ScriptCounter + 1); }, Handles},
    {20, "NUMBREAD", Prefix, None, O::Commands,
     [](NameCall& c) { return number(c.engine.database().records.ListRowCount); }, Handles},
    {20, "FILEEXT", UpperPrefix, None, O::Resolvers, &FileExtension, Handles},
    {20, "RECEIPT", Prefix, None, O::Foundation, [](NameCall& c) { return c.engine.company().ReceivedBy; }, Handles},
    {20, "ZERO", Prefix, None, O::Resolvers, [](NameCall&) { return std::string("0"); }, Handles},
    {20, "ALLONES", Prefix, None, O::Resolvers, [](NameCall&) { return allOf('1'); }, Handles},
    {20, "ALLZERO", Prefix, None, O::Resolvers, [](NameCall&) { return allOf('0'); }, Handles},
    {20, "DUEDAT", Prefix, None, O::Resolvers, &DueDateInWords, Handles},
    {20, "RANDOMNO", Prefix, None, O::Resolvers, &RandomNumber, Handles},
    {21, "@-", Prefix, None, O::AnswerStore, &sessionValue, Handles},
    {21, "-", Prefix, None, O::AnswerStore, &sessionValue, Handles},
    {21, "KSTORE", Prefix, None, O::AnswerStore, &sessionValue, Handles},
    // From here a name is handled unless its row says otherwise.
    {23, "BLDNO", Prefix, None, O::Startup,
     [](NameCall& c) { return answered(c.engine.commands().startup.BuildVersion); }, Handles},
    {23, "BLDDATE", Prefix, None, O::Startup,
     [](NameCall& c) { return answered(c.engine.commands().startup.BuildDate); }, Handles},
    {24, "INW", Key9, PartyNameEditions, O::StoreFamilies, &partyName, Handles},
    {24, "@INW", Key9, PartyNameEditions, O::StoreFamilies, &partyName, Handles},
    {24, "^INW", Key9, PartyNameEditions, O::StoreFamilies, &partyName, Handles},
    {24, "INH", Key9, PartyNameEditions, O::StoreFamilies, &partyName, Handles},
    {24, "@INH", Key9, PartyNameEditions, O::StoreFamilies, &partyName, Handles},
    {24, "^INH", Key9, PartyNameEditions, O::StoreFamilies, &partyName, Handles},
    {24, "ANSIN51", Key9, PartyNameEditions, O::StoreFamilies, &partyName, Handles},
    {24, "@ANSIN51", Key9, PartyNameEditions, O::StoreFamilies, &partyName, Handles},
    {24, "^ANSIN51", Key9, PartyNameEditions, O::StoreFamilies, &partyName, Handles},
    {24, "ANSIN28", Key9, PartyNameEditions, O::StoreFamilies, &partyName, Handles},
    {24, "@ANSIN28", Key9, PartyNameEditions, O::StoreFamilies, &partyName, Handles},
    {24, "^ANSIN28", Key9, PartyNameEditions, O::StoreFamilies, &partyName, Handles},
    {25, "INTSALI", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "INTSALU", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "WILLTYPE", Key9, SalutationWillProduct, O::StoreFamilies, &partyName, Handles},
    {25, "AHISHER", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "AHIMHER", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "AHESHE", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "ACLIENTS", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "CLNTSALI", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "@CLNTSALI", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "CLNTSA1I", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "@CLNTSA1I", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "CLNTSA2I", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "@CLNTSA2I", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "CLNTSAEI", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "@CLNTSAEI", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "CLNTFN1", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "@CLNTFN1", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "CLNTFN2", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "@CLNTFN2", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "CLNTSALS", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "@CLNTSALS", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "CLNTSA1S", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "@CLNTSA1S", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "CLNTSA2S", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "@CLNTSA2S", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "FULLNAM1", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "FULLNAM2", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "CLNTNAM2", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "CLNTNAM3", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "CLNT2", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {25, "SIGNTEXT", Key9, SalutationEditions, O::StoreFamilies, &partyName, Handles},
    {26, "ATLWNO    ", Op, None, O::Explorer, &explorerKey, Handles},
    {26, "CURCOL1", Prefix, None, O::Explorer, &explorerKey, Handles},
    {27, "ANYFN", Prefix, D7, O::Assembly, &InsertTexts, Handles},
    {27, "QTYFN", Prefix, D7, O::Assembly, &InsertTexts, Handles},
    {27, "ANYCHOOS", Prefix, D7, O::Assembly, &QuestionsMentioning, Handles},
    {27, "ANYINSER", Prefix, D7, O::Assembly, &QuestionsMentioning, Handles},
    {28, "TR_DOC", Key8, None, O::Explorer, &TrackerDocument, Handles},
    {28, "TR_WILNO", Key8, None, O::Explorer, &TrackerFileNumber, Handles},
    {28, "TR_PRSON", Key8, None, O::Explorer, &TrackerPerson, Handles},
    {28, "TR_PROD", Key8, None, O::Explorer, &TrackerProduct, Handles},
    {28, "TR_USEID", Key8, None, O::Explorer,
     [](NameCall& c) { return Trim(c.engine.explorer().State.TrackerDetails[1]); }, Handles},
    {28, "TR_ACTN", Key8, None, O::Explorer,
     [](NameCall& c) { return Trim(c.engine.explorer().State.TrackerAction); }, Handles},
    {28, "TR_REFER", Key8, None, O::Explorer,
     [](NameCall& c) { return Trim(c.engine.explorer().State.TrackerReferredTo); }, Handles},
    {28, "TR_MEMO", Key8, None, O::Explorer,
     [](NameCall& c) { return Trim(c.engine.explorer().State.TrackerComments); }, Handles},
    {28, "TR_", Prefix, None, O::Explorer, nullptr, Declines},
    {29, "!", Prefix, None, O::WebPages, &XmlNodeValue, Handles},
    {30, "@", Prefix, None, O::Resolvers, &takeUnderscorePrefix, CarriesOn},
    {31, "GETSUBMONTH", Prefix, None, O::Resolvers, &BillingMonth, Handles},
    {32, "", Index, None, O::Resolvers, nullptr, Handles},

    // Stage 32: party names, in every edition.
    {32, "ANSYADDR", Key8, None, O::StoreFamilies, &partyName, Handles},
    {32, "ANSYBDDR", Key8, None, O::StoreFamilies, &partyName, Handles},
    {32, "ANSYCDDR", Key8, None, O::StoreFamilies, &partyName, Handles},
    {32, "ANSYDDDR", Key8, None, O::StoreFamilies, &partyName, Handles},
    {32, "ALLG103", Key8, None, O::StoreFamilies, &partyName, Handles},
    {32, "CLNT2NM", Key8, None, O::StoreFamilies, &partyName, Handles},
    {32, "FNTESTR1", Key8, None, O::StoreFamilies, &partyName, Handles},
    {32, "FNTESTR2", Key8, None, O::StoreFamilies, &partyName, Handles},
    {32, "ONTESTR1", Key8, None, O::StoreFamilies, &partyName, Handles},
    {32, "ONTESTR2", Key8, None, O::StoreFamilies, &partyName, Handles},
    {32, "SNTESTR1", Key8, None, O::StoreFamilies, &partyName, Handles},
    {32, "SNTESTR2", Key8, None, O::StoreFamilies, &partyName, Handles},
    {32, "TESTAT2", Key8, None, O::StoreFamilies, &partyName, Handles},
    {32, "INIT1", Key8, None, O::StoreFamilies, &partyName, Handles},
    {32, "INIT2", Key8, None, O::StoreFamilies, &partyName, Handles},
    {32, "JOINTAC", Key8, None, O::StoreFamilies, &partyName, Handles},
    {32, "SURNAME1", Key8, None, O::StoreFamilies, &partyName, Handles},
    {32, "VANNAMES", Key8, None, O::StoreFamilies, &partyName, Handles},

    // Stage 32: questionnaire and document state.
    {32, "ACTION", Key8, None, O::Sessions,
     [](NameCall& c) { return c.engine.sessions().LogonStatusCode; }, Handles},
    {32, "DESCRIPT", Key8, None, O::Sessions,
     [](NameCall& c) { return c.engine.sessions().LogonStatusText; }, Handles},
    {32, "CALCED", Key8, None, O::Page,
     [](NameCall& c) { return number(c.engine.page().CalculationState); }, Handles},
    {32, "COMENTRY", Key8, None, O::Startup,
     [](NameCall& c) { return flag(c.engine.commands().startup.CommentaryShown); }, Handles},
    {32, "CPAGENUM", Key8, None, O::Printing,
     [](NameCall& c) { return number(c.engine.printing().formPages().ImageIndex); }, Handles},
    {32, "CURFPAGE", Key8, None, O::Printing,
     [](NameCall& c) { return answered(number(c.engine.printing().FormImagePage)); }, Handles},
    {32, "CURPAGE", Key8, None, O::Imaging,
     [](NameCall& c) { return answered(number(c.engine.layout().ComposedPageNumber)); }, Handles},
    {32, "CURPERSN", Key8, None, O::Explorer, &CurrentPersonDigit, Handles},
    {32, "DIAGBOX", Key8, None, O::Resolvers, &DiagramNumber, Handles},
    {32, "DIAGSHLF", Key8, None, O::Resolvers, &DiagramNumber, Handles},
    {32, "DOCPAGS", Key8, None, O::Layout, &DocumentPages, Handles},
    {32, "DOCSTYLE", Key8, None, O::Foundation,
     [](NameCall& c) { return number(c.engine.systemOptions().DocumentBorderStyle); }, Handles},
    {32, "EDITED", Key8, None, O::Editing,
     [](NameCall& c) { return DocumentEditState(c.engine) == 2 ? std::string("1") : std::string{}; }, Handles},
    {32, "EPOWERNO", Key8, None, O::PickLists,
     [](NameCall& c) { return answered(number(c.engine.pickLists().DefinedListBox)); }, Handles},
    {32, "ERRTEXT", Key8, None, O::Scripts, [](NameCall& c) { return c.engine.scripts().Settings.ExceptionText; }, Handles},
    {32, "EXMODE", Key8, None, O::Explorer,
     [](NameCall& c) { return answered(c.engine.explorer().State.ExplorerMode); }, Handles},
    {32, "HEADOFF", Key8, None, O::Resolvers, &HeadingOff, Handles},
    {32, "IDED", Key8, None, O::Sessions,
     [](NameCall& c) { return number(c.engine.scripts().Settings.SaveAsRequired); }, Handles},
    {32, "MIRRORCK", Key8, None, O::Explorer,
     [](NameCall& c) { return flag(Right(fileStatus(c), 1) == "2"); }, Handles},
    {32, "NEWW", Key8, None, O::Scripts,
     [](NameCall& c) { return number(c.engine.scripts().Settings.WebSessionFlag); }, Handles},
    {32, "NUMBTYP", Key8, None, O::Foundation,
     [](NameCall& c) { return number(c.engine.systemOptions().NumberingStyle); }, Handles},
    {32, "OFFSET", Key8, None, O::Scripts, [](NameCall& c) { return Str(c.engine.scripts().ScriptOffset); }, Handles},
    {32, "PAGENO", Key8, None, O::Printing,
     [](NameCall& c) { return number(c.engine.printing().formPages().PageLineCount); }, Handles},
    {32, "PAGENUMO", Key8, None, O::Scripts,
     [](NameCall& c) { return number(c.engine.printing().PageNumberOffset); }, Handles},
    {32, "PAGENUMT", Key8, None, O::Scripts,
     [](NameCall& c) { return number(c.engine.printing().PageNumberTotal); }, Handles},
    {32, "PERSON", Key8, None, O::AnswerStore, &PersonServed, Handles},
    {32, "PERSON1", Key8, None, O::AnswerStore, &SelectPerson, Handles},
    {32, "PERSON2", Key8, None, O::AnswerStore, &SelectPerson, Handles},
    {32, "PERSON3", Key8, None, O::AnswerStore, &SelectPerson, Handles},
    {32, "POFFSET", Key8, None, O::Printing,
     [](NameCall& c) { return number(c.engine.printing().pdfForms().PdfPageOffset()); }, Handles},
    {32, "PRINTING", Key8, None, O::Printing,
     [](NameCall& c) {
         // Bound by reference so that both tests below read the live printing object and no copy
         // is made.
         Printing& printing = c.engine.printing();
         // Either sign is enough. A form overlay name that is not empty gives "1" at once, and
         // PrintingActive() is then not called. Otherwise the state must be exactly 1: a state of
         // 2 with no overlay name gives "0". PRINTREF returns the same overlay name, so whenever
         // PRINTREF has a text PRINTING is "1", but PRINTING can be "1" while PRINTREF is empty.
         return flag(!printing.painter().FormOverlayName.empty() || printing.PrintingActive() == 1);
     }, Handles},
    {32, "PRINTREF", Key8, None, O::Printing,
     [](NameCall& c) { return c.engine.printing().painter().FormOverlayName; }, Handles},
    {32, "SAVERQD", Key8, None, O::Foundation,
     [](NameCall& c) { return flag(c.engine.commands().UnsavedChanges); }, Handles},
    {32, "SCOUNTER", Key8, None, O::Scripts, &scriptCounter, Handles},
    {32, "SCOUNTV", Key8, None, O::Scripts, [](NameCall& c) { return number(c.engine.database().NextNumber); }, Handles},
    {32, "STATITEM", Key8, None, O::Startup, [](NameCall& c) { return c.engine.commands().startup.StatusItem; }, Handles},
    {32, "STATUS", Key8, None, O::Explorer,
     [](NameCall& c) { return Left(fileStatus(c), 24); }, Handles},
    {32, "TSTAT", Key8, None, O::Explorer, &TypedStatusLetter, Handles},
    {32, "TSTATUS", Key8, None, O::Explorer, &TypedStatusLetter, Handles},
    {32, "UPDATDOC", Key8, None, O::Sessions,
     [](NameCall& c) { return number(c.engine.page().UpdateRequired); }, Handles},
    {32, "VARNSEL", Key8, None, O::Layout,
     [](NameCall& c) { return flag(c.engine.layout().WillTypeStyleFlag); }, Handles},
    {32, "VIEWINGD", Key8, None, O::Sessions,
     [](NameCall& c) { return std::string(c.engine.sessions().DocumentOpen ? "A" : "B"); }, Handles},
    {32, "VIEWING", Key8, None, O::Sessions,
     [](NameCall& c) {
         // Stricter than VIEWINGD, which looks at the document alone. With the document and the
         // questionnaire both open, VIEWINGD gives "A" and VIEWING gives "B"; with only the
         // document open both give "A"; with no document open both give "B". The letters are those
         // that DEF_YES and DEF_NO return. The conversion to std::string is needed because a
         // lambda returning a plain character pointer would not fit the resolver column.
         return std::string(c.engine.sessions().DocumentOpen && !c.engine.sessions().QuestionnaireOpen ? "A" : "B");
     }, Handles},

    // Stage 32: program, file, path, database and web names.
    {32, "KOVAVER", Key8, None, O::Startup, [](NameCall& c) { return ProgramVersion(c.engine); }, Handles},
    {32, "32BIT", Key8, None, O::Resolvers, [](NameCall&) { return std::string("1"); }, Handles},
    {32, "COMPANY", Key8, None, O::Resolvers,
     [](NameCall& c) { return UCase(Left(c.session().CompanyCode, 2)); }, Handles},
    {32, "PRODUCT", Key8, None, O::Resolvers,
     [](NameCall& c) { return UCase(Left(c.session().ProductCode, 2)); }, Handles},
    {32, "DOCTYPE", Key8, None, O::Resolvers,
     [](NameCall& c) { return UCase(Left(c.session().ProductCode, 1)); }, Handles},
    {32, "FORM", Key8, None, O::Printing,
     [](NameCall& c) { return UCase(Left(c.engine.printing().formPages().FormDefinitionName, 5)); }, Handles},
    {32, "LANG", Key8, None, O::Foundation, [](NameCall& c) { return number(c.session().CurrentLanguage); }, Handles},
    {32, "LAPTOP", Key8, None, O::Startup,
     [](NameCall& c) { return flag(InStr(c.session().LaunchLine, ",laptop") > 0); }, Handles},
    {32, "ONLINE", Key8, None, O::Resolvers, [](NameCall& c) { return flag(c.routines().PageServiceMode()); }, Handles},
    {32, "CORP", Key8, None, O::WebHost,
     [](NameCall& c) { return flag(c.engine.sessions().CorporateMode); }, Handles},
    {32, "PUBLIC", Key8, None, O::WebHost,
     [](NameCall& c) { return flag(!c.engine.sessions().CorporateMode); }, Handles},
    {32, "PCID", Key8, None, O::Sessions, [](NameCall& c) { return c.engine.sessions().Logon.TerminalId; }, Handles},
    {32, "TESTING", Key8, None, O::Startup,
     [](NameCall& c) { return flag(c.engine.session().TestingMode); }, Handles},
    {32, "TESTMODE", Key8, None, O::Startup, [](NameCall& c) { return flag(c.session().TestMode == "t"); }, Handles},
    {32, "LVDEFSET", Key8, None, O::Foundation,
     [](NameCall& c) { return answered(c.engine.fileDetails().GetFileDetail("DefaultSet")); }, Handles},
    {32, "DBTYPE", Key8, None, O::Startup,
     [](NameCall& c) { return number(static_cast<int>(c.engine.database().settings.Environment)); }, Handles},
    {32, "DBPATH", Key8, None, O::Foundation, [](NameCall& c) { return c.session().DatabasePath; }, Handles},
    {32, "ORACLE", Key8, None, O::Database,
     [](NameCall& c) { return flag(c.engine.database().settings.DbDriverKind == "oracle"); }, Handles},
    {32, "SNAPPOS", Key8, None, O::Database, &RecordPosition, Handles},
    {32, "ATLERROR", Key8, None, O::Database,
     [](NameCall& c) {
         // A reference is enough: the text is read twice in the next line, and the new string
         // built there is what leaves the row.
         const std::string& error = c.engine.database().AtlErrorText;
         // Only the first character is put in upper case; the rest, from position 2 on, keeps its
         // own case. "no rows in TABLE" becomes "*>No rows in TABLE". Changing the case of the
         // whole text instead would alter names quoted inside the message.
         return "*>" + UCase(Left(error, 1)) + Mid(error, 2);
     }, Handles},
    {32, "CURDIR", Key8, None, O::Resolvers, [](NameCall& c) { return CurrentFolderPath(c.engine); }, Handles},
    {32, "DPATH", Key8, None, O::Explorer, [](NameCall& c) { return c.session().ExplorerPath; }, Handles},
    {32, "SPATH", Key8, None, O::Foundation, [](NameCall& c) { return c.session().SourcePath; }, Handles},
    {32, "FILEPATH", Key8, None, O::Foundation, [](NameCall& c) { return c.session().SourcePath; }, Handles},
    {32, "TEMPPATH", Key8, None, O::Startup,
     [](NameCall& c) { return c.engine.commands().startup.StartDirectory + "\\temp\\"; }, Handles},
    {32, "MONTHDIR", Key8, None, O::Sessions,
     [](NameCall& c) { return c.session().SourcePath + FormatReferenceDate(c.engine, "-TXID"); }, Handles},
    {32, "FILENAM2", Key8, None, O::Sessions, [](NameCall& c) { return c.session().CurrentFileName; }, Handles},
    {32, "FILENAME", Key8, None, O::Sessions, &FileNameStem, Handles},
    {32, "FILELOC", Key8, None, O::Sessions, &FileLocation, Handles},
    {32, "FILEMODE", Key8, None, O::Resolvers, &FileMode, Handles},
    {32, "FILESRC", Key8, None, O::Explorer,
     [](NameCall& c) {
         // Taken by reference, so the whole explorer state is not copied just to read two flags.
         const ExplorerState& explorer = c.engine.explorer().State;
         // With search paging off there is no source to name, and the row answers with an empty
         // text. It still handles the name, so no later stage is asked. A script testing FILESRC
         // has three cases to cover: empty, "NETWORK" and "LOCAL".
         if (!explorer.SearchPagingOn) return std::string{};
         // The hub button counts only once paging is known to be on; a button left down with
         // paging off does not give "NETWORK". Both returns in this lambda must have the type
         // std::string, or the compiler could not deduce one return type for it.
         return std::string(explorer.HubButtonDown ? "NETWORK" : "LOCAL");
     }, Handles},
    {32, "FILEDATE", Key8, None, O::Resolvers, &FileTimeStamp, Handles},
    {32, "SUFFIXID", Key8, None, O::Sessions,
     [](NameCall& c) { return Right(c.session().CurrentFileName, 1); }, Handles},
    {32, "UNNAMED", Key8, None, O::Sessions,
     [](NameCall& c) { return flag(InStr(LCase(c.session().CurrentFileName), "unnamed") > 0); }, Handles},
    {32, "TESTREG", Key8, None, O::Resolvers, &RegistrationFile, Handles},
    {32, "ARC_FILE", Key8, None, O::Explorer, [](NameCall& c) { return c.engine.explorer().State.ArchiveName; }, Handles},
    {32, "ARC_EXT", Key8, None, O::Explorer,
     [](NameCall& c) { return c.engine.explorer().State.ArchiveExtension; }, Handles},
    {32, "ARC_PATH", Key8, None, O::Explorer,
     [](NameCall& c) { return c.engine.explorer().State.ArchiveFolder; }, Handles},
    {32, "ARC_SUFF", Key8, None, O::Explorer,
     [](NameCall& c) { return Right(c.engine.explorer().State.ArchiveExtension, 1); }, Handles},
    {32, "CURPDFNM", Key8, None, O::Commands,
     [](NameCall& c) { return Trim(c.engine.scripts().CommandValues.LastPdfName); }, Handles},
    {32, "PDFFILEL", Key8, None, O::Commands,
     [](NameCall& c) { return Trim(c.engine.scripts().CommandValues.LastPdfLocation); }, Handles},
    {32, "CUREXPNM", Key8, None, O::Commands,
     [](NameCall& c) { return Trim(c.engine.scripts().CommandValues.LastExportName); }, Handles},
    {32, "EXPFILEL", Key8, None, O::Commands,
     [](NameCall& c) { return Trim(c.engine.scripts().CommandValues.LastExportLocation); }, Handles},
    {32, "REMTPATH", Key8, None, O::Foundation,
     [](NameCall& c) { return c.engine.systemOptions().RemotePath; }, Handles},
    {32, "PDFPATH", Key8, None, O::Foundation, [](NameCall& c) { return c.engine.systemOptions().PdfPath; }, Handles},
    {32, "REMHUBID", Key8, None, O::Foundation,
     [](NameCall& c) { return c.engine.systemOptions().HubUserId; }, Handles},
    {32, "REMLEGID", Key8, None, O::Foundation,
     [](NameCall& c) { return c.engine.systemOptions().LegalUserId; }, Handles},
    {32, "REMEPID", Key8, None, O::Foundation,
     [](NameCall& c) { return c.engine.systemOptions().EstatePlanUserId; }, Handles},
    {32, "REMEMAIL", Key8, None, O::Foundation,
     [](NameCall& c) { return c.engine.systemOptions().HubEmailAddress; }, Handles},
    {32, "RELEMAIL", Key8, None, O::Foundation,
     [](NameCall& c) { return c.engine.systemOptions().LegalEmailAddress; }, Handles},
    {32, "REEMAIL", Key8, None, O::Foundation,
     [](NameCall& c) { return c.engine.systemOptions().EstatePlanEmailAddress; }, Handles},
    {32, "PROPAR01", Key8, None, O::WebPages, &StyleParameter, Handles},
    {32, "PROPAR02", Key8, None, O::WebPages, &StyleParameter, Handles},
    {32, "PROPAR03", Key8, None, O::WebPages, &StyleParameter, Handles},
    {32, "PROPAR04", Key8, None, O::WebPages, &StyleParameter, Handles},
    {32, "PROPAR05", Key8, None, O::WebPages, &StyleParameter, Handles},
    {32, "PROPAR06", Key8, None, O::WebPages, &StyleParameter, Handles},
    {32, "PROPAR07", Key8, None, O::WebPages, &StyleParameter, Handles},
    {32, "PROPAR08", Key8, None, O::WebPages, &StyleParameter, Handles},
    {32, "PROPAR09", Key8, None, O::WebPages, &StyleParameter, Handles},
    {32, "PROPAR10", Key8, None, O::WebPages, &StyleParameter, Handles},
    {32, "SESSION", Key8, None, O::WebHost, [](NameCall& c) { return c.engine.service().Web.SessionId; }, Handles},
    {32, "XMLCOUNT", Key8, None, O::Commands,
     [](NameCall& c) { return number(c.engine.scripts().Settings.XmlCounter); }, Handles},
    {32, "XMLSTR", Key8, None, O::Commands, [](NameCall& c) { return XmlStateOf(c.engine).XmlValueText; }, Handles},
    {32, "XMLNODES", Key8, None, O::Commands, [](NameCall& c) { return c.routines().CountXmlNodes(); }, Handles},
    {32, "TOBR_ERR", Key8, None, O::Commands,
     [](NameCall& c) { return OutsideStateOf(c.engine).BackOffice.BackOfficeError; }, Handles},
    {32, "TOBRU_ID", Key8, None, O::Commands,
     [](NameCall& c) { return number(OutsideStateOf(c.engine).BackOffice.BackOfficeResult); }, Handles},
    {32, "TOBR_INS", Key8, None, O::Explorer,
     [](NameCall& c) { return Trim(c.engine.explorer().State.BackOfficeInstance); }, Handles},
    {32, "TOBRMODE", Key8, None, O::Startup,
     [](NameCall& c) {
         // Read once into a constant, so that the range test and the digits given out come from
         // the same value.
         const int mode = c.engine.commands().startup.TempFileMode;
         // Only modes 0, 1 and 2 are shown, as "0", "1" and "2". Any other mode, such as -1 or 3,
         // gives an empty text, which the row still hands out as the value of TOBRMODE. A new mode
         // needs the upper limit raised here, or it will read as empty.
         return mode >= 0 && mode <= 2 ? number(mode) : std::string{};
     }, Handles},
    {32, "TOBRUPID", Key8, None, O::Startup,
     [](NameCall& c) { return c.engine.commands().startup.BackOfficeProcessId; }, Handles},
    {32, "bmpTREE1", Key8, None, O::Resolvers,
     [](NameCall& c) { return c.routines().CheckDocumentImage(c.key8()); }, Handles},
    {32, "bmpTREE2", Key8, None, O::Resolvers,
     [](NameCall& c) { return c.routines().CheckDocumentImage(c.key8()); }, Handles},
    {32, "bmpASST", Key8, None, O::Resolvers,
     [](NameCall& c) { return c.routines().CheckDocumentImage(c.key8()); }, Handles},

    // Stage 32: dates, numbers, identifiers and references.
    {32, "SYSDATE", Key8, None, O::Resolvers, [](NameCall& c) { return ShortDate(c.engine.clock()); }, Handles},
    {32, "SYSTIME", Key8, None, O::Resolvers, [](NameCall& c) { return ShortTime(c.engine.clock()); }, Handles},
    {32, "SYSDATEB", Key8, None, O::Resolvers,
     [](NameCall& c) { return ShortDate(c.engine.clock()) + " " + ShortTime(c.engine.clock()); }, Handles},
    {32, "THISYEAR", Key8, None, O::Resolvers,
     [](NameCall& c) { return Format(c.engine.clock().now().year, "0000"); }, Handles},
    {32, "THISCENT", Key8, None, O::Resolvers,
     [](NameCall& c) { return Left(Format(c.engine.clock().now().year, "0000"), 2); }, Handles},
    {32, "MONTHYR", Key8, None, O::Resolvers, &MonthAndYear, Handles},
    {32, "MONYEAR", Key8, None, O::Resolvers, &MonthAndYear, Handles},
    {32, "TRUEDATE", Key8, None, O::Resolvers, &InterviewFileDate, Handles},
    {32, "DOBCHK", Key8, None, O::Resolvers, &AgeInYears, Handles},
    {32, "ID2DOB", Key8, None, O::StoreFamilies, &BirthDateFromId, Handles},
    {32, "ID2DOB2", Key8, None, O::StoreFamilies, &BirthDateFromId, Handles},
    {32, "SIGNDATE", Key8, None, O::Resolvers, &SigningDate, Handles},
    {32, "NOWLONG", Key8, None, O::Resolvers, [](NameCall& c) { return c.routines().FormatTimestamp14(); }, Handles},
    {32, "NEWNUMID", Key8, None, O::Resolvers, &NewNumberId, Handles},
    {32, "COMREF", Key8, None, O::Commands, [](NameCall& c) { return clientReference(c); }, Handles},
    {32, "WILLREF", Key8, None, O::Commands,
     [](NameCall& c) { return Left(clientReference(c), 6) + "." + Mid(clientReference(c), 7, 3); }, Handles},
    {32, "WILLPFX", Key8, None, O::Commands, [](NameCall& c) { return Left(clientReference(c), 1); }, Handles},
    {32, "WILLNUM", Key8, None, O::Commands, [](NameCall& c) { return Mid(clientReference(c), 2, 5); }, Handles},
    {32, "WILLBNCH", Key8, None, O::Commands, [](NameCall& c) { return Mid(clientReference(c), 7, 3); }, Handles},
    {32, "LOGNUM", Key8, None, O::Commands, [](NameCall& c) { return Left(clientReference(c), 5); }, Handles},
    {32, "MGXKEY1", Key8, None, O::Startup, &ScanImageKey, Handles},
    {32, "MGXKEY2", Key8, None, O::Startup, &ScanImageKey, Handles},
    {32, "MGXKEY3", Key8, None, O::Startup, &ScanImageKey, Handles},
    {32, "ONE", Key8, None, O::Resolvers, [](NameCall&) { return std::string("1"); }, Handles},
    {32, "NULL", Key8, None, O::Resolvers, [](NameCall&) { return std::string{}; }, Handles},
    {32, "DUMMY", Key8, None, O::Resolvers, [](NameCall&) { return std::string(">*1"); }, Handles},
    {32, "DUMMYSTR", Key8, None, O::Resolvers, [](NameCall&) { return std::string(">*DUMMY"); }, Handles},
    {32, "DEF_YES", Key8, None, O::Resolvers, [](NameCall&) { return std::string("A"); }, Handles},
    {32, "DEF_NO", Key8, None, O::Resolvers, [](NameCall&) { return std::string("B"); }, Handles},

    // Stage 32: user, branch and form-field names.
    {32, "ACCESS", Key8, None, O::Sessions, &AccessLevelText, Handles},
    {32, "USERID", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "USERSNAM", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "USERFNAM", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "USERSGEN", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "USERFOFF", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "USERBRAN", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "USERABRA", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "USERABR2", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "USEREXT", Key8, None, O::Sessions,
     [](NameCall& c) { return GetCurrentUserExtension(c.engine); }, Handles},
    {32, "OWNBRAN", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "SEARBRAN", Key8, None, O::Commands, &SearchBranch, Handles},
    {32, "SEARABRA", Key8, None, O::Commands, &SearchBranch, Handles},
    {32, "SEARABR2", Key8, None, O::Commands, &SearchBranch, Handles},
    {32, "BRANID", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "BRANOWN", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "BRANAME", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "BRANADD1", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "BRANADD2", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "BRANADD3", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "BRANADD4", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "BRANADD5", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "BRAPADD1", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "BRAPADD2", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "BRAPADD3", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "BRAPADD4", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "BRAPADD5", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "BRANTEL", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "BRANFAX", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "BRANFREE", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "BRANPRTN", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "BRANPAP1", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "BRANPAP2", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "BRANPAP3", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "BRANFTR1", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "BRANFTR2", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "BRANFTR3", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "BRANFTR4", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "DBUSERNM", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "DBUSERTN", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "DBUSEREM", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "DBUSERRN", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "DBAEID", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "DBEMPID", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "ORGNTR", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "OK2FILE", Key8, None, O::Commands, &UserRecordValue, Handles},
    {32, "KOVABCD", Key8, None, O::Resolvers, &BranchBrokerCode, Handles},
    {32, "CHA_ID", Key8, None, O::Sessions,
     [](NameCall& c) { return Trim(c.engine.sessions().Logon.ChangeUser); }, Handles},
    {32, "CHA_PWD", Key8, None, O::Sessions, &TypedPassword, Handles},
    {32, "CHA_NEW", Key8, None, O::Sessions, &TypedPassword, Handles},
    {32, "SEARGEN", Key8, None, O::Explorer,
     [](NameCall& c) { return c.engine.explorer().State.GeneralSearch; }, Handles},
    {32, "SEARGEN1", Key8, None, O::Explorer, &SearchField, Handles},
    {32, "SEARGEN2", Key8, None, O::Explorer, &SearchField, Handles},
    {32, "SEARGEN3", Key8, None, O::Explorer, &SearchField, Handles},
    {32, "SEARGEN4", Key8, None, O::Explorer, &SearchField, Handles},
    {32, "SEARGEN5", Key8, None, O::Explorer, &SearchField, Handles},
    {32, "SEARGEN6", Key8, None, O::Explorer, &SearchField, Handles},
    {32, "SEARSTAT", Key8, None, O::Explorer, &StatusFilterText, Handles},
    {32, "HISTID", Key8, None, O::Explorer, &HistoryKeyPart, Handles},
    {32, "HISTPSN", Key8, None, O::Explorer, &HistoryKeyPart, Handles},
    {32, "SHOWCLT", Key8, None, O::Explorer, &HistoryKeyPart, Handles},
    {32, "SHOWID", Key8, None, O::Explorer, &HistoryKeyPart, Handles},
    {32, "SHOWNUM", Key8, None, O::Explorer, &HistoryKeyPart, Handles},
    {32, "SHOWPSN", Key8, None, O::Explorer, &HistoryKeyPart, Handles},
    {32, "SHOWBNCH", Key8, None, O::Explorer, &HistoryKeyPart, Handles},

    {33, "NOW", Prefix, None, O::Resolvers, &nowValue, HandlesWhenNotEmpty},
    {33, "USER", Prefix, None, O::Commands, &userValue, HandlesWhenNotEmpty},
};

// Stage numbers start again at 1 and have no relation to those of systemRows. In stage 5 the
// BENDET, BENNUM and _AM rows must stay above the row with the empty key: that one matches any
// name its guard lets through, so rows meant to be tried first belong before it. The _AM35 and
// _AM20 keys occur twice with the same resolver but different guards and outcomes: under
// B2A7LongName the name is declined, while under A3LongName it carries on, so the
// previous-response row sees it after the instance was worked on.
constexpr NameRow extraRows[] = {
    {1, "ALTSPACE", Prefix, None, O::Flow, &AlternativeSpacing, Handles},
    {2, "COVER", Prefix, C3B8, O::Resolvers, &CoverFirm, Handles},
    {2, "KEYRET", Prefix, C3B8, O::Resolvers, &KeyRetirement, Handles},
    {3, "PFILEDAT", UpperKey8, None, O::Commands,
     [](NameCall& c) { return c.engine.scripts().CommandValues.DirDateText; }, Handles},
    {3, "PFILEPSN", UpperKey8, None, O::Sessions, [](NameCall& c) { return number(c.engine.sessions().CurrentPerson); },
     Handles},
    {3, "PFILEPS2", UpperKey8, None, O::Commands,
     [](NameCall& c) { return c.engine.scripts().CommandValues.DirPsn2Text; }, Handles},
    {3, "PARTNER", UpperKey8, None, O::Foundation, [](NameCall& c) { return c.engine.company().PartnerCode; }, Handles},
    {3, "WILSPRTD", UpperKey8, None, O::Assembly,
     [](NameCall& c) { return c.engine.document().reportCodes().ReportNumber; }, Handles},
    {3, "WILSPRCD", UpperKey8, None, O::Assembly,
     [](NameCall& c) { return c.engine.document().reportCodes().ReportCode; }, Handles},
    {3, "EXP_COL1", UpperKey8, None, O::Explorer,
     [](NameCall& c) { return c.engine.explorer().State.SelectedFirstColumn; }, Handles},
    {4, "_AM30   ", Prefix, B2A7LongName, O::StoreGroups, &RoundItemInstance, Declines},
    {4, "_AM31   ", Prefix, B2A7LongName, O::StoreGroups, &RoundItemInstance, Declines},
    {4, "_AM32   ", Prefix, B2A7LongName, O::StoreGroups, &RoundItemInstance, Declines},
    {4, "_AM33   ", Prefix, B2A7LongName, O::StoreGroups, &RoundItemInstance, Declines},
    {4, "_AM34   ", Prefix, B2A7LongName, O::StoreGroups, &RoundItemInstance, Declines},
    {4, "_AM35   ", Prefix, B2A7LongName, O::StoreGroups, &RoundItemInstance, Declines},
    {4, "_AM20   ", Prefix, B2A7LongName, O::StoreGroups, &RoundItemInstance, Declines},
    {5, "BENDET", Prefix, A3, O::StoreGroups, &BeneficiaryDetail, Handles},
    {5, "BENNUM", Prefix, A3, O::StoreGroups, &BeneficiaryCount, Handles},
    {5, "_AM35   ", Prefix, A3LongName, O::StoreGroups, &RoundItemInstance, CarriesOn},
    {5, "_AM20   ", Prefix, A3LongName, O::StoreGroups, &RoundItemInstance, CarriesOn},
    {5, "", Always, A3LookNotCm, O::AnswerStore, &PreviousResponse, AsResolved},
    {5, "EVER", Op, A3, O::AnswerStore, &PreviousResponseSearch, AsResolved},
    {5, "NEVER", Op, A3, O::AnswerStore, &PreviousResponseSearch, AsResolved},
    {5, "NOTEVER", Op, A3, O::AnswerStore, &PreviousResponseSearch, AsResolved},
    {5, "NOTNEVER", Op, A3, O::AnswerStore, &PreviousResponseSearch, AsResolved},
    {6, "HELPG", Prefix, None, O::Startup, &HelpNote, Handles},
    {7, "HELPT", Prefix, None, O::Startup, &HelpNoteViewed, Handles},
    {8, "GREETING", Key8, None, O::Resolvers, &Greeting, Handles},
    {9, "NOW", Prefix, None, O::Resolvers, &nowValue, HandlesWhenNotEmpty},
    {9, "USER", Prefix, None, O::Commands, &userValue, HandlesWhenNotEmpty},
};

// Indexed by the numeric value of Owner, so the texts must stand in the order of that enumeration.
// A text added or moved in the middle shifts every name after it without any compile error. The
// stated size catches a 22nd text, but not a missing one: a shorter list would leave empty texts
// at the end. Change the size, the list and the enumeration together.
constexpr std::array<std::string_view, 21> ownerNames = {"computed names",
                                                         "answer store",
                                                         "store groups",
                                                         "store families",
                                                         "foundation",
                                                         "script interpreter",
                                                         "questionnaire flow",
                                                         "questionnaire page",
                                                         "document assembly",
                                                         "document layout",
                                                         "page imaging",
                                                         "start-up and main window",
                                                         "questionnaire sessions",
                                                         "printing",
                                                         "document editing",
                                                         "database access",
                                                         "script commands",
                                                         "web service host",
                                                         "web pages",
                                                         "file explorer",
                                                         "pick lists"};

}  // namespace

// The span points straight at the constant table, which lives as long as the program, so callers
// may keep the span or the address of a row. Its length comes from the array, so an added row is
// included without any count to update. The rows are read-only and must be walked in their given
// order, since that order decides which row takes a name.
std::span<const NameRow> SystemNameTable() { return systemRows; }
// Kept as a span of its own and not joined to the system rows: the stage numbers of the two tables
// overlap, so a stage number means something only together with its table. As with the system
// table, the storage is constant and outlives any caller.
std::span<const NameRow> ExtraNameTable() { return extraRows; }
// Recognises the two clearing rows, stages 4 and 13 of the system table, by comparing function
// addresses. That is why both are named functions: wrapping one in a lambda at its row would give
// another address, and this would quietly return false. takeUnderscorePrefix also carries on, but
// it changes the name as well, so it is rightly left out. Rows with a null resolver give false.
// The test has to be in this source file because both functions are local to it.
bool ClearsResultOnly(const NameRow& row) { return row.resolve == &clearUnderscore || row.resolve == &clearResolved; }

// The index is not checked, so the owner must be one of the 21 named values; a number cast to
// Owner from elsewhere could read past the end. The view returned points to a string literal and
// stays valid for the whole run, so callers need not copy it.
std::string_view OwnerName(Owner owner) { return ownerNames[static_cast<std::size_t>(owner)]; }

}  // namespace torvaline
