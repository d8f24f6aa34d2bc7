// Dates written to a format text, the "NOW" and "USER" names, and the extra names: spacing,
// covers, beneficiaries, help notes, previous responses and the greeting.
#include "store/computed/greeting_names.h"

#include <array>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/dates.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "questionnaire/flow/cross_reference.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/cells/session_values.h"
#include "store/cells/store_support.h"
#include "store/cells/store_value_format.h"
#include "store/computed/computed_names.h"
#include "store/computed/name_table.h"
#include "store/computed/state_names.h"
#include "store/computed/store_routines.h"
#include "store/files/interview_file.h"
#include "store/parties/beneficiary_lists.h"

namespace torvaline {

namespace {

// Editions whose long date is written with slashes.
constexpr CodeList slashedDateEditions = "a3";

// Both the length given to an empty topic list and the highest slot HelpNote accepts, so the two
// stay in step.
constexpr int helpTopicSlots = 50;
constexpr int arrowPointer = 1;
constexpr int busyPointer = 11;
constexpr int informationIcon = 64;

std::string two(int value) { return Format(value, "00"); }
std::string four(int value) { return Format(value, "0000"); }

// Today in a format text such as "DD/MM/YYYY": "YYYY", "YY", "MMMM", "MMM", "MM", "M", "DD"
// and "D" in either case; any other character is written as it stands.
std::string formatDate(const DateTime& date, const std::string& format) {
    struct Token {
        std::string_view code;
        std::string (*text)(const DateTime&);
    };
    // The first match wins, so a longer code must stand before any code it begins with. With "MM"
    // ahead of "MMMM", a month name would come out as its number written twice.
    static constexpr std::array<Token, 8> tokens = {{
        {"YYYY", [](const DateTime& d) { return four(d.year); }},
        {"YY", [](const DateTime& d) { return two(d.year % 100); }},
        {"MMMM", [](const DateTime& d) { return std::string(EnglishMonthName(d.month)); }},
        {"MMM", [](const DateTime& d) { return Left(EnglishMonthName(d.month), 3); }},
        {"MM", [](const DateTime& d) { return two(d.month); }},
        {"M", [](const DateTime& d) { return CStr(d.month); }},
        {"DD", [](const DateTime& d) { return two(d.day); }},
        {"D", [](const DateTime& d) { return CStr(d.day); }},
    }};
    // Codes are matched in the upper-case copy while other characters are copied from the
    // original, so literal text keeps its case. One index serves both strings, which must
    // therefore have the same length.
    const std::string upper = UCase(format);
    std::string result;
    std::size_t at = 0;
    while (at < format.size()) {
        const Token* found = nullptr;
        for (const Token& token : tokens)
            if (std::string_view(upper).substr(at).starts_with(token.code)) {
                found = &token;
                break;
            }
        // There is no way to quote literal text: a letter that is also a code is replaced wherever
        // it stands, so on the 5th "Date" would come out as "5ate".
        if (!found) {
            result += format[at++];
            continue;
        }
        result += found->text(date);
        at += found->code.size();
    }
    return result;
}

}  // namespace

std::string FormatDatePattern(const DateTime& date, const std::string& format) { return formatDate(date, format); }

namespace {

// One row of the "NOW" table. The function gets the engine for settings and session, and the clock
// reading that NowValue took for this call.
struct NowName {
    std::string_view key;
    std::string (*value)(Engine& engine, const DateTime& now);
};

std::string dayMonthYear(const DateTime& now, std::string_view separator) {
    return two(now.day) + std::string(separator) + two(now.month) + std::string(separator) + four(now.year);
}
std::string time(const DateTime& now, std::string_view separator) {
    return two(now.hour) + std::string(separator) + two(now.minute);
}
std::string longTime(const DateTime& now) { return time(now, ":") + ":" + two(now.second); }

// Keys are compared whole, so their order does not matter and "NOWDATE" cannot catch "NOWDATEL". A
// key must not exceed eight characters, because NowValue cuts the name to that length before
// comparing.
constexpr std::array<NowName, 15> nowNames = {{
    {"NOWDAY", [](Engine& e, const DateTime&) { return FormatDayOrdinal(e.clock()); }},
    {"NOWDAY2", [](Engine&, const DateTime& now) { return ">*" + CStr(now.day); }},
    {"NOWMONTH", [](Engine& e, const DateTime&) { return FormatMonthName(e.clock()); }},
    {"NOWYEAR", [](Engine&, const DateTime& now) { return four(now.year); }},
    {"NOWDATEL",
     [](Engine& e, const DateTime& now) {
         // On 5 March 2024 edition a3 gives "05/03/2024" and the others "05-03-2024".
         return dayMonthYear(now, CodeIsOneOf(e.session().CompanyCode, slashedDateEditions) ? "/" : "-");
     }},
    {"NOWDATEO", [](Engine&, const DateTime& now) { return dayMonthYear(now, "/"); }},
    {"NOWDATES",
     [](Engine&, const DateTime& now) { return four(now.year) + "-" + two(now.month) + "-" + two(now.day); }},
    {"NOWDATEB",
     [](Engine& e, const DateTime& now) {
         // Without a configured format the value has seconds, as in "05-03-2024 09:07:30"; with
         // one, the formatted date is followed by hours and minutes only.
         const std::string& format = e.database().settings.DateFormat;
         if (format.empty()) return dayMonthYear(now, "-") + " " + longTime(now);
         return formatDate(now, format) + " " + time(now, ":");
     }},
    {"NOWDATE",
     [](Engine& e, const DateTime& now) {
         // Without a configured format the digits run together, as in "05032024".
         const std::string& format = e.database().settings.DateFormat;
         return format.empty() ? dayMonthYear(now, "") : formatDate(now, format);
     }},
    {"NOWMONT3", [](Engine&, const DateTime& now) { return Left(EnglishMonthName(now.month), 3); }},
    {"NOWTIMEL", [](Engine&, const DateTime& now) { return longTime(now); }},
    {"NOWTIMEP", [](Engine&, const DateTime& now) { return time(now, "") + two(now.second) + "00"; }},
    {"NOWTIME", [](Engine&, const DateTime& now) { return time(now, ":"); }},
    {"NOWTIMES", [](Engine&, const DateTime& now) { return time(now, "-"); }},
    // The month and the year's last two digits, the form of a card's expiry.
    {"NOWDATEC", [](Engine&, const DateTime& now) { return two(now.month) + "/" + two(now.year % 100); }},
}};

// Ties a name to a column of the user record. The unset text stands in only for a column that is
// absent; a column that is present but empty gives an empty value.
struct ProfileField {
    std::string_view key;
    std::string_view column;
    std::string_view unset;  // what the field says until a user record is copied in
    bool trimmed;
};

// The "USERCHK" values lose their outer blanks, while the other fields are returned exactly as the
// record holds them.
constexpr std::array<ProfileField, 17> profileFields = {{
    {"USERCHK1", "UserChk1", "", true},
    {"USERCHK2", "UserChk2", "", true},
    {"USERCHK3", "UserChk3", "", true},
    {"USERCHK4", "UserChk4", "", true},
    {"USERCHK5", "UserChk5", "", true},
    {"USERCHK6", "UserChk6", "", true},
    {"USERCHK7", "UserChk7", "", true},
    {"USERCHK8", "UserChk8", "", true},
    {"USERCHK9", "UserChk9", "", true},
    {"USERCNT", "UserContact", "No Contact Defined", false},
    {"USERREF", "UserLetterRef", "No Ref Defined", false},
    {"USERTEL", "UserTelephone", "No Tel Defined\"", false},
    {"USERNAM", "UserLetterName", "No Name Defined", false},
    {"USERTIT", "UserLetterTitle", "No Title Defined", false},
    {"USERSPEC", "UserSpecialisation", "", false},
    {"USEROWNR", "UserOwnerID", "", false},
    {"USERPREF", "UserPreferredName", "", false},
}};

// Returns the shared startup list itself, not a copy. An empty list is given its blank slots
// first, so that HelpNote can look at the first topic without a separate test for emptiness.
std::vector<std::string>& helpTopics(NameCall& call) {
    std::vector<std::string>& topics = call.engine.commands().startup.HelpTopicList;
    if (topics.empty()) topics.assign(helpTopicSlots, std::string{});
    return topics;
}

// Lower case lets CoverFirm and KeyRetirement compare without regard to how the answer was
// capitalised.
std::string firmAnswer(NameCall& call) { return LCase(call.raw("ANSY1", "ANY")); }

}  // namespace

std::string NowValue(Engine& engine, const std::string& name) {
    // Whatever follows the eighth character, such as an instance, is ignored, and the padding of a
    // short name is trimmed: "NOWDAY  01" is looked up as "NOWDAY". A name not in the table gives
    // an empty value.
    const std::string key = Trim(Left(name, 8));
    for (const NowName& entry : nowNames)
        if (entry.key == key) return entry.value(engine, engine.clock().now());
    return {};
}

std::string UserProfileValue(Engine& engine, const std::string& name) {
    const std::string key = Trim(Left(name, 8));
    const auto& record = engine.scripts().CommandValues.UserRecord;
    for (const ProfileField& field : profileFields) {
        if (field.key != key) continue;
        // The record is searched by column name, not by the key: "USERTEL" looks for
        // "UserTelephone".
        const auto found = record.find(std::string(field.column));
        const std::string value = found == record.end() ? std::string(field.unset) : found->second;
        return field.trimmed ? Trim(value) : value;
    }
    return {};
}

std::string AlternativeSpacing(NameCall& call) {
    // Only the exact text "On" gives "1"; any other setting gives "0".
    return call.engine.crossReference().AccessCrossReference(3, "Alternative Spacing") == "On" ? "1" : "0";
}

// The firm texts are kept as the answer reads in lower case, its prefix included
// (">a" and the firm's name for item A). An unset firm matches nothing.
std::string CoverFirm(NameCall& call) {
    const std::string answer = firmAnswer(call);
    const auto& firms = call.engine.company().CoverFirms;
    // The position of the first matching firm decides the cover: the first two entries give "1"
    // and later ones "2". Reordering CoverFirms therefore changes the result.
    for (std::size_t firm = 0; firm < firms.size(); ++firm)
        if (!firms[firm].empty() && firms[firm] == answer) return firm < 2 ? "1" : "2";
    return "0";
}

// The words may stand anywhere in the answer, so its prefix does not matter. The text searched for
// must stay in lower case, as firmAnswer returns it.
std::string KeyRetirement(NameCall& call) { return InStr(firmAnswer(call), "key retirement") > 0 ? "1" : "0"; }

std::string RoundItemInstance(NameCall& call) {
    // The work is done on the call's own name, which is changed in place for whatever reads it
    // next; the empty value returned carries nothing.
    RoundNameInstance(call.name, call.engine.session().InstanceStep);
    return {};
}

// Character 7 chooses the table ("1" the first), character 8 the column A to G; the row
// is the script offset. A letter or row outside the table gives ">*" alone.
std::string BeneficiaryDetail(NameCall& call) {
    const BeneficiaryLists& lists = call.engine.store().beneficiaries();
    // Any seventh character other than "1" selects the second list.
    const auto& list = Mid(call.name, 7, 1) == "1" ? lists.BeneficiaryList1 : lists.BeneficiaryList2;
    const std::string column = Mid(call.name, 8, 1);
    const int row = call.engine.scripts().ScriptOffset;
    if (column.empty() || column[0] < 'A' || column[0] > 'G') return ">*";
    // The script offset counts rows from 0. With "1C" as characters 7 and 8 and an offset of 2,
    // the value is the third row, third column of the first list.
    if (row < 0 || row >= static_cast<int>(list.size())) return ">*";
    return ">*" + list[static_cast<std::size_t>(row)][static_cast<std::size_t>(column[0] - 'A')];
}

std::string BeneficiaryCount(NameCall& call) {
    const std::string letter = Mid(call.name, 7, 1);
    // M and N are not count letters. They give ">*" alone, whereas an accepted letter with no
    // stored count gives ">*0".
    const bool known =
        letter.size() == 1 && ((letter[0] >= 'A' && letter[0] <= 'L') || (letter[0] >= 'O' && letter[0] <= 'T'));
    if (!known) return ">*";
    const auto& counts = call.engine.store().beneficiaries().BeneficiaryCounts;
    const auto found = counts.find(letter[0]);
    return ">*" + CStr(found == counts.end() ? 0 : found->second);
}

std::string PreviousResponse(NameCall& call) {
    ComputedNames& names = call.names;
    AnswerStore& store = call.engine.store();
    const std::string& name = call.name;
    // Declining is set first so that the early returns below need not set it. An empty name and a
    // hit are handled, and a failed lookup carries on.
    call.decided = Outcome::Declines;
    if (name.empty()) {
        call.decided = Outcome::Handles;
        return {};
    }
    // In these products a name starting with "_" is declined before any lookup when characters 9
    // and 10 decode to an instance from 14000 to 14399. Two blanks count as instance 0 and are not
    // decoded.
    if (CodeIsOneOf(call.session().ProductCode, WillQuestionnaireProducts) && name.starts_with("_")) {
        const std::string code = Mid(name, 9, 2);
        const int instance = code == "  " ? 0 : DecodeNumber2(code);
        if (instance >= 14000 && instance <= 14399) return {};
    }
    // The first part is padded to eight characters so that the rest of the name always starts at
    // position 9, as the steps below expect.
    std::string key = PadTo(Left(name, 8), 8) + Mid(name, 9);
    // Names starting with "_" keep their ending; other names of ten or more characters lose the
    // last two, so "ABCDEFGH01" is looked up as "ABCDEFGH".
    if (name.size() > 9 && !name.starts_with("_")) key = Left(key, static_cast<int>(key.size()) - 2);
    if (key.starts_with("_COUNT")) return {};
    const bool caret = key.starts_with("^");
    // Taking off the caret shortens the key by one. For a "_" name a blank is put in at position 8
    // to keep the ending in its place: "^_ABCDEF01" becomes "_ABCDEF 01". Other names simply lose
    // the caret.
    if (caret) key = key.size() > 1 && key[1] == '_' ? Mid(key, 2, 7) + " " + Mid(key, 9) : Mid(key, 2);

    const PreviousResponseStore& previous = store.sessionValues().PreviousResponses;
    // In multi-look mode the search resumes just after the last hit, so repeated calls step
    // through the matches. A miss sets the hit back to 0, and the next search starts from the
    // beginning again.
    const int from = store.MultiLookMode ? names.PreviousResponseHit + 1 : 1;
    const int hit = FindAtCellStart(previous.Names, key, from);
    // Stored on a miss too, as 0, so that no earlier position is left behind.
    store.LastFoundPosition = hit;
    if (hit == 0) {
        names.PreviousResponseHit = 0;
        call.decided = Outcome::CarriesOn;
        return {};
    }
    // The hit is a position in the names text, not an index, and must be converted before it can
    // select a value. A slot beyond the stored values gives an empty value that still counts as
    // found.
    const std::size_t slot = static_cast<std::size_t>(StoreCells::SlotOfPosition(hit));
    std::string value = slot < previous.Values.size() ? previous.Values[slot] : std::string{};
    // A caret asks for the first word only: "John Smith" gives "John", and a value without a blank
    // is kept whole.
    if (caret) value = Left(value, InStr(value, " ") > 0 ? InStr(value, " ") - 1 : static_cast<int>(value.size()));
    names.PreviousResponseValueTaken = true;
    names.PreviousResponseHit = hit;
    call.decided = Outcome::Handles;
    return value;
}

std::string PreviousResponseSearch(NameCall& call) {
    // The search must run before ResolvedValue is read for the return, since the routine hands
    // back only whether it found something.
    const bool found = call.routines().SearchPreviousResponses(call.name, call.op, call.option);
    call.decided = found ? Outcome::Handles : Outcome::CarriesOn;
    return call.names.ResolvedValue;
}

std::string HelpNote(NameCall& call) {
    std::vector<std::string>& topics = helpTopics(call);
    const int slot = static_cast<int>(Val(Mid(call.name, 6, 2)));
    // Asking for the first note while its slot is empty shows the notice. The arrow pointer is set
    // while the message is up and the busy one afterwards. The call then goes on and returns ">*"
    // with no text.
    if (slot == 1 && topics[0].empty()) {
        call.engine.SetMousePointer(arrowPointer);
        call.engine.messages().ShowMessage(
            "Please Note", "Help Notes have not been viewed in questionnaire and will not be included in document",
            informationIcon);
        call.engine.SetMousePointer(busyPointer);
    }
    // Slots count from 1 in the name and from 0 in the list, so 0 must be turned away before the
    // subtraction below.
    if (slot < 1 || slot > helpTopicSlots) return ">*";
    const std::string& topic = topics[static_cast<std::size_t>(slot - 1)];
    if (topic.starts_with("_HP")) return ">*";
    // The marks "BLD" and "ITL" are removed wherever they occur and underscores become blanks, so
    // "BLDMy_Note" gives ">*My Note".
    return Replace(Replace(Replace(">*" + topic, "BLD", ""), "ITL", ""), "_", " ");
}

std::string HelpNoteViewed(NameCall& call) {
    // Up to three characters of the name, with "_" in front, must equal a whole topic; a topic
    // that merely begins with them does not count.
    const std::string wanted = "_" + Trim(Mid(call.name, 6, 3));
    for (const std::string& topic : helpTopics(call))
        if (topic == wanted) return "Y";
    return "N";
}

std::string Greeting(NameCall& call) {
    const int hour = call.engine.clock().now().hour;
    // Afternoon runs from 12:00 to 17:59, because only the hour is compared and 17 is not yet
    // evening.
    if (hour < 12) return "Good morning";
    if (hour > 17) return "Good evening";
    return "Good afternoon";
}

}  // namespace torvaline
