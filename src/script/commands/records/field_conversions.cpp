// The field conversions, each a function over one value run by the shared walk over the
// field rows or the search rows: padding, dates and times, blanks, case, countries.
#include "script/commands/records/field_conversions.h"

#include <optional>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/kb_lists.h"
#include "foundation/system/messages.h"
#include "foundation/text/dates.h"
#include "foundation/text/text.h"
#include "foundation/text/text_codec.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_run.h"

namespace torvaline {

namespace {

// Editions whose searches are never padded.
constexpr CodeList noPadSearchEditions = "a2";

// The number of records most conversions here cover. RemoveSpaces and ManipulateRecord pass the
// database's DbRowLimit to the walk instead.
constexpr int recordBound = 50;
// Company codes for which EncodeFieldText hands the codec a shift of 1; other codes get 0.
constexpr CodeList codecShiftEditions = "b2 a7 b5 a8 c4 b4 c5 b7 c9";

RecordArray& recordsOf(ScriptContext& context) { return context.engine.database().records; }

// Records count from 1, so record 1 sits in FirstRecordColumn itself and record 50 lies 49 columns
// further on.
int recordColumn(int record) { return FirstRecordColumn - 1 + record; }

// Every field row 1 to 120 with a name (rows without one are passed over, not an end).
template <typename Visit>
void eachNamedRow(RecordArray& records, const std::string& field, Visit visit) {
    for (int row = 1; row <= FieldRowCount; ++row) {
        const std::string& name = records.field(row, FieldNameAt);
        // An empty `field` selects every named row. SetNotNull depends on this, and SET UPPERCASE
        // or SET LOWERCASE with a blank argument converts all named rows the same way.
        if (name.empty() || (!field.empty() && name != field)) continue;
        visit(row);
    }
}

// Removes the character wherever it stands, not just in front: "0102" without '0' becomes "12".
// The parameter is a copy, so the caller's text stays as it was.
std::string withoutChar(std::string text, char c) {
    std::erase(text, c);
    return text;
}

std::string withoutLeading(const std::string& text, char c) {
    // A text made up of nothing but `c` comes back empty: "0070" gives "70", while "000" gives "".
    std::size_t from = 0;
    while (from < text.size() && text[from] == c) ++from;
    return text.substr(from);
}

// The pad character of PADUPLEFT and PADUPRIGHT: "_" and "32" mean a blank.
char padCharacter(const std::string& pad) {
    // A missing pad also means a blank. "32" is the one character code understood; from other
    // texts the first character is taken, so "48" pads with '4'.
    if (pad.empty() || pad == "_" || pad == "32") return ' ';
    return pad.front();
}

// The field and single character of "field,c"; nothing without a comma.
struct FieldAndChar {
    std::string field;
    char c = ' ';
};
// Splits at the first comma: "AMOUNT,0" has it at position 7, giving the field "AMOUNT" and the
// character '0'. Whatever follows that one character is ignored, and a comma with nothing after it
// means a blank.
std::optional<FieldAndChar> fieldAndChar(const std::string& text) {
    const int comma = InStr(text, ",");
    if (comma == 0) return std::nullopt;
    const std::string after = Mid(text, comma + 1, 1);
    return FieldAndChar{Left(text, comma - 1), after.empty() ? ' ' : after.front()};
}

// PADDOWN and PADDOWNLEFT: the field walk, or the one store of "STORE name,c".
void padDown(ScriptContext& context, const std::string& argument, const char* word, bool leading) {
    // Trimming takes the blank off an argument such as "NAME, ", but fieldAndChar reads the bare
    // comma as a blank, so the meaning survives.
    const std::string work = Trim(argument);
    const auto parts = fieldAndChar(work);
    if (!parts) {
        context.ScriptError(std::string("There is an error in ") + word + " " + argument);
        return;
    }
    const char c = parts->c;
    if (work.starts_with("STORE ")) {
        // "STORE " is six characters long, so the name starts at the seventh: "STORE TMPST1,0"
        // addresses TMPST1.
        const std::string name = Mid(parts->field, 7);
        std::string value = LookStore(context.engine, name, "ANY");
        if (!leading) {
            value = withoutChar(value, c);
        } else if (value.starts_with('>')) {
            // For a value starting with '>' the first two characters are kept and the stripping
            // starts at the third, so ">=0070" becomes ">=70". Without this case the '>' in front
            // would keep the zeros from being seen as leading.
            value = Left(value, 2) + withoutLeading(Mid(value, 3), c);
        } else {
            value = withoutLeading(value, c);
        }
        WriteStore(context.engine, name, value);
        return;
    }
    // Only the record values change here; the search rows have their own command, PadDownSearch.
    WalkFieldValues(recordsOf(context), parts->field, recordBound, FieldWalk::StopAtEmpty,
                    [&](const std::string& v) { return leading ? withoutLeading(v, c) : withoutChar(v, c); });
}

// PADUPLEFT and PADUPRIGHT: the search rows as they are, then the records trimmed, with
// "Nil" read as "0".
void padUp(ScriptContext& context, const std::string& argument, const char* word, bool left) {
    // The argument must have the form "field,width,pad". In "ACCT,8,0" the commas are at 5 and 7,
    // which gives the field "ACCT", the width 8 and the pad '0'.
    const int first = InStr(argument, ",");
    const int second = first > 0 ? InStr(argument, ",", first + 1) : 0;
    if (second == 0) {
        context.ScriptError(std::string("There is an error in ") + word + " " + argument);
        return;
    }
    const std::string field = Left(argument, first - 1);
    const int width = static_cast<int>(Val(Mid(argument, first + 1, second - first - 1)));
    const char pad = padCharacter(Mid(argument, second + 1));
    // Joins a full width of pad characters to the value and cuts the result, so it comes out
    // exactly `width` long. With width 5 and '0', "42" becomes "00042" on the left and "42000" on
    // the right. A longer value is cut: "123456" keeps "23456" when padded left and "12345" when
    // padded right. A width of 0 or less empties the value.
    const auto padded = [&](const std::string& value) {
        if (width <= 0) return std::string();
        const std::string fill(static_cast<std::size_t>(width), pad);
        return left ? Right(fill + value, width) : Left(value + fill, width);
    };
    RecordArray& records = recordsOf(context);
    WalkSearchValues(records, field, true, padded);
    // SkipEmpty leaves empty records empty and goes on to the ones after them. A record holding
    // only blanks is not empty, so it is trimmed to nothing and then padded to the full width.
    WalkFieldValues(records, field, recordBound, FieldWalk::SkipEmpty, [&](const std::string& value) {
        const std::string trimmed = Trim(value);
        return padded(trimmed == "Nil" ? "0" : trimmed);
    });
}

// The field walk over records 1 to 50, then every search row: the date conversions.
void recordsThenAllSearchRows(ScriptContext& context, const std::string& field, const ValueConversion& convert) {
    RecordArray& records = recordsOf(context);
    WalkFieldValues(records, field, recordBound, FieldWalk::StopAtEmpty, convert);
    WalkSearchValues(records, field, false, convert);
}

// Recognises the data sources whose values SetFieldCase must leave in their own case; a prefix is
// enough.
bool isStatusSource(const std::string& text) { return text.starts_with("STATUS") || text.starts_with("SSTATUS"); }

}  // namespace

void WalkFieldValues(RecordArray& records, const std::string& field, int bound, FieldWalk walk,
                     const ValueConversion& convert) {
    ActionData& table = records.actionData;
    for (int row = 1; row <= FieldRowCount; ++row) {
        const std::string& name = table.cell(row, FieldNameAt);
        // The first row without a name ends the whole walk, so fields placed after a gap are not
        // reached. eachNamedRow differs in exactly this point.
        if (name.empty()) return;
        // There is no stop after a match: when several rows carry the same name, each of them is
        // converted.
        if (name != field) continue;
        for (int record = 1; record <= bound; ++record) {
            const int column = recordColumn(record);
            const std::string& value = table.cell(row, column);
            if (value.empty()) {
                // Leaves the records of this row only; later rows with the same name are still
                // walked. Converters can count on a value that is not empty, whichever mode is
                // chosen.
                if (walk == FieldWalk::StopAtEmpty) break;
                continue;
            }
            (void)table.set(row, column, convert(value));
        }
    }
}

void WalkSearchValues(RecordArray& records, const std::string& field, bool stopAtGap, const ValueConversion& convert) {
    for (int row = 1; row <= SearchRowCount; ++row) {
        // Rows are numbered from 1 and index the array directly, so element 0 is not touched.
        SearchRow& search = records.searchdata[static_cast<std::size_t>(row)];
        if (search[FieldNameAt].empty()) {
            if (stopAtGap) return;
            continue;
        }
        if (search[FieldNameAt] == field && !search[SearchValueAt].empty())
            search[SearchValueAt] = convert(search[SearchValueAt]);
    }
}

// Cuts by position, so "143005" becomes "14:30:05". An empty text would come out as bare colons;
// the walk PadUpTime uses does not pass one in.
std::string DigitsToTime(const std::string& digits) {
    if (digits == "0") return {};
    if (InStr(digits, ":") > 0) return digits;
    return Mid(digits, 1, 2) + ":" + Mid(digits, 3, 2) + ":" + Mid(digits, 5, 2);
}

// The word serves only the error message; the flag decides between removing the character
// everywhere and removing it in front.
void PadDown(ScriptContext& context, const std::string& argument) { padDown(context, argument, "PADDOWN", false); }
void PadDownLeft(ScriptContext& context, const std::string& argument) {
    padDown(context, argument, "PADDOWNLEFT", true);
}
void PadUpLeft(ScriptContext& context, const std::string& argument) { padUp(context, argument, "PADUPLEFT", true); }
void PadUpRight(ScriptContext& context, const std::string& argument) { padUp(context, argument, "PADUPRIGHT", false); }

void PadDownDate(ScriptContext& context, const std::string& argument) {
    Dates& dates = context.engine.dates();
    // The search rows are converted too, so that criteria and records hold the same digit form.
    // The argument is compared as written, without trimming.
    recordsThenAllSearchRows(context, argument, [&](const std::string& v) { return dates.DateToDigits(v); });
}

void PadUpDate(ScriptContext& context, const std::string& argument) {
    Dates& dates = context.engine.dates();
    // Works on the records alone: search values that PadDownDate turned into digits stay digits.
    WalkFieldValues(recordsOf(context), argument, recordBound, FieldWalk::StopAtEmpty,
                    [&](const std::string& v) { return dates.DigitsToDate(v); });
}

void PadUpTime(ScriptContext& context, const std::string& argument) {
    // A "0" is turned into an empty cell, and a later walk with StopAtEmpty ends at that record.
    WalkFieldValues(recordsOf(context), argument, recordBound, FieldWalk::StopAtEmpty, DigitsToTime);
}

void PadDownSearch(ScriptContext& context, const std::string& argument) {
    if (CodeIsOneOf(context.engine.session().CompanyCode, noPadSearchEditions)) return;
    const auto parts = fieldAndChar(argument);
    // A missing comma is passed over without a message, unlike in PADDOWN, which reports a script
    // error.
    if (!parts) return;
    const char c = parts->c;
    WalkSearchValues(recordsOf(context), parts->field, true,
                     [c](const std::string& v) { return withoutLeading(v, c); });
}

void PadUpSearch(ScriptContext& context, const std::string& argument) {
    if (CodeIsOneOf(context.engine.session().CompanyCode, noPadSearchEditions)) return;
    // Each blank becomes the SQL LIKE wildcard, so "SMITH JO" turns into "SMITH%JO".
    WalkSearchValues(recordsOf(context), Trim(argument), true,
                     [](const std::string& v) { return Replace(v, " ", "%"); });
}

void LeftTrim(ScriptContext& context, const std::string& argument) {
    const int comma = InStr(argument, ",");
    // The -1 stands for a missing comma and fails the range check below. That check comes before
    // the conversion to int, so an oversized number is never cast. Zero is allowed and empties the
    // value; "NAME,3" makes "MILLER" into "MIL".
    const double n = comma > 0 ? Val(Mid(argument, comma + 1)) : -1;
    if (comma == 0 || n < 0 || n > 32767) {
        context.engine.messages().ShowMessage("Error in Script", "Error in LEFT_TRIM\r\n" + argument, 0);
        return;
    }
    const int keep = static_cast<int>(n);
    WalkSearchValues(recordsOf(context), Trim(Left(argument, comma - 1)), true,
                     [keep](const std::string& v) { return Left(v, keep); });
}

void RemoveSpaces(ScriptContext& context, const std::string& argument) {
    RecordArray& records = recordsOf(context);
    const auto noBlanks = [](const std::string& v) { return withoutChar(v, ' '); };
    WalkSearchValues(records, argument, true, noBlanks);
    // Covers as many records as DbRowLimit says, not the fixed 50. A value of blanks alone becomes
    // empty.
    WalkFieldValues(records, argument, context.engine.database().action.DbRowLimit, FieldWalk::StopAtEmpty, noBlanks);
}

void CheckDelimiters(ScriptContext& context, const std::string& argument) {
    // Replaces every dot and hyphen, so "12.31-2020" becomes "12/31/2020". Nothing checks that the
    // value is a date, so the field named must be one.
    recordsThenAllSearchRows(context, argument,
                             [](const std::string& v) { return Replace(Replace(v, ".", "/"), "-", "/"); });
}

void SetFirst2Caps(ScriptContext& context, const std::string& argument) {
    RecordArray& records = recordsOf(context);
    const auto capitals = [](const std::string& value) {
        // Everything is lowered first, then the first letter and each letter after a blank is
        // raised. Other separators do not count: "ANN LEE-ROY" becomes "Ann Lee-roy".
        std::string out = LCase(value);
        bool upperNext = true;
        for (char& c : out) {
            if (upperNext) c = UCaseChar(c);
            upperNext = c == ' ';
        }
        return out;
    };
    eachNamedRow(records, argument, [&](int row) {
        for (int record = 1; record <= recordBound; ++record) {
            const int column = recordColumn(record);
            const std::string& value = records.actionData.cell(row, column);
            if (value.empty()) break;
            (void)records.actionData.set(row, column, capitals(value));
        }
    });
}

void SetFieldCase(ScriptContext& context, const std::string& argument) {
    // Only "U" means upper case; any other word value lowers the text.
    const bool upper = context.row.values[0] == "U";
    const auto convert = [upper](const std::string& v) { return upper ? UCase(v) : LCase(v); };
    const std::string field = Trim(argument);
    RecordArray& records = recordsOf(context);
    eachNamedRow(records, field, [&](int row) {
        const std::string& value = records.value(row);
        // Changes the current record only, not the whole row of records.
        if (isStatusSource(records.field(row, DataSourceAt)) || value.empty()) return;
        (void)records.actionData.set(row, records.CurrentRecord, convert(value));
    });
    for (int row = 1; row <= SearchRowCount; ++row) {
        SearchRow& search = records.searchdata[static_cast<std::size_t>(row)];
        // With an empty field every search row passes this test, even one without a name, as long
        // as it has a value.
        if (!field.empty() && search[FieldNameAt] != field) continue;
        if (isStatusSource(search[SearchSourceAt]) || search[SearchValueAt].empty()) continue;
        search[SearchValueAt] = convert(search[SearchValueAt]);
    }
}

void ConvertCountry(ScriptContext& context, const std::string& argument) {
    RecordArray& records = recordsOf(context);
    KbLists& lists = context.engine.kbLists();
    // Converts the current record only. An empty value is looked up as well, and whatever the
    // lookup returns is stored.
    eachNamedRow(records, argument, [&](int row) {
        (void)records.actionData.set(row, records.CurrentRecord, lists.LookupCountry(records.value(row)));
    });
}

void ManipulateRecord(ScriptContext& context, const std::string& argument) {
    WalkFieldValues(recordsOf(context), argument, context.engine.database().action.DbRowLimit, FieldWalk::StopAtEmpty,
                    [](const std::string& v) {
                        // Turns the name around at the first comma: "Smith,John" becomes "John
                        // Smith". A value without a comma stays as it is, so running the command
                        // again changes nothing once the comma is gone.
                        const int comma = InStr(v, ",");
                        return comma == 0 ? v : Mid(v, comma + 1) + " " + Left(v, comma - 1);
                    });
}

void EncodeFieldText(ScriptContext& context, const std::string& argument) {
    // The direction comes from the command's own row: "1" selects 1, anything else 0.
    const int direction = context.row.values[0] == "1" ? 1 : 0;
    const Session& session = context.engine.session();
    const int shift = CodeIsOneOf(session.CompanyCode, codecShiftEditions) ? 1 : 0;
    WalkFieldValues(recordsOf(context), argument, recordBound, FieldWalk::StopAtEmpty,
                    [&](const std::string& v) { return EncodeStoredText(session, v, direction, shift); });
}

void SetNotNull(ScriptContext& context, const std::string& /*argument*/) {
    RecordArray& records = recordsOf(context);
    // The empty field name makes this cover every named row; values already present in the current
    // record are kept.
    eachNamedRow(records, {}, [&](int row) {
        if (!records.value(row).empty()) return;
        const std::string& type = records.field(row, FieldTypeAt);
        std::string value;
        if (type == "INTEGER" || type == "LONG" || type == "SINGLE" || type == "DOUBLE") {
            value = "0";
        } else if (type != "DATE/TIME" && type != "TIMESTAMP") {
            // For other types the column may hold a width, and the value becomes that many blanks:
            // "12" gives twelve. A type that is no number, or a width beyond 32767, leaves the
            // value empty, as it does for dates.
            const double width = Val(type);
            if (width > 0 && width <= 32767) value = Space(static_cast<int>(width));
        }
        (void)records.actionData.set(row, records.CurrentRecord, value);
    });
}

}  // namespace torvaline
