// Reference numbers made by each edition's rule (will numbers, dates, GUIDs) with their check
// digit, and the running number, loop counter and instance offset raised.
#include "script/commands/store/reference_numbers.h"

#include <array>
#include <bit>
#include <cstdint>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/status/document_status.h"
#include "foundation/config/editions.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/windows_helpers.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "questionnaire/flow/cross_reference.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/script_interpreter.h"
#include "script/interpreter/script_run.h"
#include "session/files/session_state.h"

namespace torvaline {

namespace {

// Editions whose will number rises by its own rule.
constexpr CodeList willNumberReferenceEditions = "c9";
// Editions whose invoice scripts take the next invoice number.
constexpr CodeList invoiceNumberEditions = "e9";
// Editions whose references are GUIDs.
constexpr CodeList guidReferenceEditions = "a6";
// Editions whose "-GUID" reference is a GUID.
constexpr CodeList guidOnAskEditions = "a7";

// References of the form prefix "-" date code "-" time code, by where the prefix comes from.
constexpr CodeList affiliateCodeEditions = "b9 c8";
constexpr CodeList branchPrefixEditions = "a3";
constexpr CodeList scrambledUserEditions = "a8 c4 b4 c5 b7 a9 c2";
// References of the form yyyymmddhhmm "_" user id.
constexpr CodeList timestampEditions = "b2 a7";

// Running numbers (INCREMENT) by edition.
constexpr CodeList willNumberPrefixEditions = "e5";
constexpr CodeList checkDigitEditions = "b1 e1 d8";
constexpr CodeList internalReferenceEditions = "a2 a1 b6 a4";
constexpr std::array<std::string_view, 2> invoiceScripts = {"INVN", "INVNC"};

// The installation's tables of the user-id scramble. References already made carry their
// output, so they never change.
constexpr std::string_view scrambleSource = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
constexpr std::string_view scrambleOutput =
    "R6EXS8TGLHD1U9QC74IY3BOKJPNAVMZ0WF52ATFEY6PVWI2CMZSL4U09R71JO8X3HNQGKDB5CRVJFA5UYLS04P9OEMNHGKX317IQBD2T86WZ0TK";
// The scramble adds a place from 1 to 8 to a place in the source, so a character added or lost in
// either text would shift the codes made; a wrong length stops the build.
static_assert(scrambleSource.size() == 37 && scrambleOutput.size() == 111);

std::string twoDigits(int value) { return Format(value, "00"); }

std::string zeroFilled(double value, int digits) { return Format(value, std::string(digits, '0')); }

// n + 1 as a plain whole number.
std::string plusOne(double n) { return CStr(n + 1); }

// Seven digits and their check digit: the will-number form.
std::string withCheckDigit(double number) {
    // The check digit weighs positions, so the zeros in front count too: 1 becomes "0000001", its
    // sum is 2 * (1+2+3+4+5+6) + 3 * 7 = 63, and the result is "00000013".
    const std::string digits = zeroFilled(number, 7);
    return digits + CheckDigit(digits);
}

// The old will number without its check digit, raised by one; a value of one digit starts at 1.
std::string nextWillNumber(std::string_view value) {
    // The last character is dropped unread as the old check digit: "00000013" gives 1, and the
    // result is "00000023". An empty value counts from 0 as well.
    const double base = value.size() <= 1 ? 0 : Val(Left(value, static_cast<int>(value.size()) - 1));
    return withCheckDigit(base + 1);
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, since it indexes the table directly.
    return month == 2 && isLeapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// The 16-bit counters stop at their largest value.
void stepUp(std::int16_t& counter) {
    // Without the test, a step from 32767 would wrap to -32768.
    if (counter < INT16_MAX) ++counter;
}

// Carries from unit to unit and returns at the first one that does not overflow. 28 February 2024
// 23:59 becomes 29 February 00:00; 31 December 23:59 runs through all the carries to 1 January of
// the next year.
void addOneMinute(DateTime& when) {
    if (++when.minute < 60) return;
    when.minute = 0;
    if (++when.hour < 24) return;
    when.hour = 0;
    if (++when.day <= daysInMonth(when.year, when.month)) return;
    when.day = 1;
    if (++when.month <= 12) return;
    when.month = 1;
    ++when.year;
}

}  // namespace

std::string CheckDigit(std::string_view text) {
    long sum = 0;
    // The cast makes the character unsigned, as popcount requires. '1' (0x31) and '2' (0x32) both
    // have three bits set, so exchanging them leaves the digit unchanged. An empty text gives "0".
    for (std::size_t i = 0; i < text.size(); ++i)
        sum += static_cast<long>(i + 1) * std::popcount(static_cast<unsigned char>(text[i]));
    return std::to_string(sum % 10);
}

// Both the letter and its place choose the output character, so a repeated letter reads a
// different index at each place. The result is eight characters long even for an empty text.
std::string ScrambleReferenceCode(std::string_view text) {
    std::string source = UCase(Left(text, 8));
    source.resize(8, ' ');
    std::string result;
    for (std::size_t p = 1; p <= 8; ++p) {
        const std::size_t at = scrambleSource.find(source[p - 1]);
        // Places count from 1 here, and a character outside the source alphabet is treated like
        // its first letter, 'A'.
        const std::size_t found = at == std::string_view::npos ? 1 : at + 1;
        // The index runs from 1 ('A' in the first place) to 8 + 37 - 1 = 44 (a blank in the
        // eighth), well inside the output's 111 characters.
        result += scrambleOutput[p + found - 1];
    }
    return result;
}

std::string ReferenceDateCode(const DateTime& when) {
    const int y = when.year - 2000;
    std::string code;
    if (y < 10) {
        code += 'Z';
        code += static_cast<char>(64 + y);
    } else {
        // Tens start with 'A' for 1 but units with 'A' for 0, hence 64 and 65: 2024 gives 64 + 2 =
        // 'B' and 65 + 4 = 'E'.
        code += static_cast<char>(64 + y / 10);
        code += static_cast<char>(65 + y % 10);
    }
    code += static_cast<char>(64 + when.month);
    return code;
}

// The first edition list that matches decides. Some editions number the client with the raised
// value, others with the value found in the field while the field moves on to the next one.
RaisedNumber RaiseRunningNumber(const Session& session, std::string_view argument, std::string_view value,
                                std::string_view scriptName) {
    const double n = Val(value);
    // The client reference comes from the old value: "41" leaves "42" in the field and gives
    // "W00041001".
    if (CodeIsOneOf(session.CompanyCode, willNumberPrefixEditions))
        return {plusOne(n), true, ClientReferenceOfField(session, value)};
    if (CodeIsOneOf(session.CompanyCode, checkDigitEditions)) {
        // Reads the first seven characters, where nextWillNumber drops the last one; the two agree
        // on a full eight-character number, but a bare "5" becomes 6 here and 1 there.
        const std::string raised = withCheckDigit(Val(Left(value, 7)) + 1);
        return {raised, true, raised};
    }
    if (CodeIsOneOf(session.CompanyCode, willNumberReferenceEditions)) {
        const std::string raised = argument == "WILLNUM" ? nextWillNumber(value) : zeroFilled(n + 1, 8);
        return {raised, true, raised};
    }
    if (CodeIsOneOf(session.CompanyCode, internalReferenceEditions)) {
        // The internal reference is raised on its own and leaves the client reference alone: "7"
        // becomes "0008".
        if (argument == "INTREF") return {zeroFilled(n + 1, 4), false, {}};
        const std::string raised = nextWillNumber(value);
        return {raised, true, raised};
    }
    // The invoice takes the old number, in eight digits, and the field keeps the next: "12" gives
    // reference "00000012" and field "13". Other scripts of this edition fall through to the
    // five-digit form below.
    if (CodeIsOneOf(session.CompanyCode, invoiceNumberEditions) &&
        std::find(invoiceScripts.begin(), invoiceScripts.end(), scriptName) != invoiceScripts.end())
        return {plusOne(n), true, zeroFilled(n, 8)};
    return {plusOne(n), true, zeroFilled(n, 5)};
}

std::string ClientReferenceOfField(const Session& session, std::string_view value) {
    if (!CodeIsOneOf(session.CompanyCode, willNumberPrefixEditions)) return std::string(value);
    // The zeros in front guarantee five characters for Right to take: "41" becomes "0000041", then
    // "00041". A longer value loses its leading characters.
    return "W" + Right("00000" + std::string(value), 5) + "001";
}

// The GUID test comes first because edition a7 is also in the timestamp list: it gets a GUID for
// "-GUID" and a timestamp for other arguments.
std::string MakeReference(Engine& engine, const std::string& argument) {
    const Session& session = engine.session();
    if (CodeIsOneOf(session.CompanyCode, guidReferenceEditions) ||
        (CodeIsOneOf(session.CompanyCode, guidOnAskEditions) && argument == "-GUID"))
        return MakeGuidText();

    DateTime now = engine.clock().now();
    std::string prefix;
    bool dashed = true;
    if (CodeIsOneOf(session.CompanyCode, affiliateCodeEditions))
        prefix = engine.crossReference().AccessCrossReference(3, "Affiliate Code");
    else if (CodeIsOneOf(session.CompanyCode, branchPrefixEditions))
        prefix = session.UserBranch;
    else if (CodeIsOneOf(session.CompanyCode, scrambledUserEditions))
        prefix = ScrambleReferenceCode(session.UserId);
    else if (CodeIsOneOf(session.CompanyCode, timestampEditions))
        dashed = false;
    else
        return {};

    // The reference counts minutes only: one made again within the same minute moves on
    // to the next minute, so that two files never get the same reference.
    std::string& last = engine.scripts().References.lastReference;
    std::string reference;
    // If the last reference was made for 10:05 and the clock still says 10:05, the first pass
    // matches it and the second ends with 10:06. The whole text is rebuilt, date code included,
    // because the added minute can cross into another day, month or year.
    for (;;) {
        // On 15 March 2024 at 10:05 this is "151005", giving prefix "-BEC-151005" or
        // "202403151005_" and the user id.
        const std::string dayAndTime = twoDigits(now.day) + twoDigits(now.hour) + twoDigits(now.minute);
        if (dashed)
            reference = prefix + "-" + ReferenceDateCode(now) + "-" + dayAndTime;
        else
            reference = Format(now.year, "0000") + twoDigits(now.month) + dayAndTime + "_" + session.UserId;
        if (reference != last) break;
        addOneMinute(now);
    }
    // last refers to the interpreter's own state, so this assignment is what the next call
    // compares with.
    last = reference;
    return reference;
}

void CreateReference(ScriptContext& context, const std::string& argument) {
    // The argument is both the store name and the text tested for "-GUID". WithoutStatusPrefix
    // takes the ">*" off again on reading; an edition without a rule stores ">*" alone.
    WriteStore(context.engine, argument, ">*" + MakeReference(context.engine, argument));
}

void AddCheckDigit(ScriptContext& context, const std::string& argument) {
    // The stored number is taken whole, with no old check digit removed: "12" becomes "00000129",
    // and a second run would start from 129.
    const std::string digits = zeroFilled(Val(WithoutStatusPrefix(LookStore(context.engine, argument))), 7);
    std::string& reference = context.engine.sessions().ClientReference;
    reference = digits + CheckDigit(digits);
    WriteStore(context.engine, argument, reference);
}

void SetCommon(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    // The empty test must come first, as front() needs at least one character. '\xA5' is the yen
    // sign as a single byte.
    if (argument.empty() || argument.front() != '\xA5') {
        const RecordArray& records = engine.database().records;
        const std::string field = Trim(argument);
        // The first row with this name wins; if none has it, the client reference stays as it was.
        for (int row = 1; row <= FieldRowCount; ++row) {
            if (records.field(row, FieldNameAt) != field) continue;
            engine.sessions().SetClientReference(ClientReferenceOfField(engine.session(), records.value(row)));
            return;
        }
        return;
    }
    // Position 2 skips the yen sign. A store value is used as it is, without the reformatting a
    // field value gets in edition e5.
    engine.sessions().SetClientReference(WithoutStatusPrefix(LookStore(engine, Mid(argument, 2), "ANY")));
}

void IncrementRunningNumber(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    RecordArray& records = engine.database().records;
    // Done before the loop, so the search value is row 1's number as it was before raising.
    records.searchdata[1][SearchValueAt] = records.value(1);
    for (int row = 1; row <= FieldRowCount; ++row) {
        const std::string& source = records.field(row, DataSourceAt);
        const int comma = InStr(source, ",");
        // A data source may carry more after a comma; the part before it must equal the argument
        // exactly.
        if ((comma > 0 ? Left(source, comma - 1) : source) != argument) continue;
        const RaisedNumber raised =
            RaiseRunningNumber(engine.session(), argument, records.value(row), context.scripts.ScriptName);
        (void)records.actionData.set(row, records.CurrentRecord, raised.fieldValue);
        // The loop does not stop at a match, so with several bound rows the last one that sets a
        // client reference decides it.
        if (raised.setsClientReference) engine.sessions().SetClientReference(raised.clientReference);
        engine.status().RefreshStatusMenu();
        engine.commands().SetCommandEnabled("save", 1);
    }
}

void ZeroCounter(ScriptContext& context, const std::string&) { context.scripts.ScriptCounter = 0; }

void IncrementCounter(ScriptContext& context, const std::string&) { stepUp(context.scripts.ScriptCounter); }

// CurrentInstance adds this offset to the database's NextNumber, so a step here moves the scripts
// to the next instance.
void IncrementOffset(ScriptContext& context, const std::string&) { stepUp(context.scripts.ScriptOffset); }

void NextWord(ScriptContext& context, const std::string&) {
    // Position 6 is the first character after "NEXT "; the word is read from the statement, not
    // from the argument.
    if (Trim(Mid(context.statement, 6)) == "OFFSET") stepUp(context.scripts.ScriptOffset);
}

}  // namespace torvaline
