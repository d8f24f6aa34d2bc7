// The flat-file commands: a record found by its key and spread over the field rows' starts
// and widths into temporaries, and written back padded; the file's host path checked first.
#include "script/commands/records/flat_data.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "script/commands/files/pdf_files.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"
#include "script/interpreter/script_run.h"

namespace torvaline {

namespace {

// The products keyed on a short key in those editions.
constexpr CodeList shortKeyProducts = "cm ca j6 rp";

// Editions whose "cm", "ca", "j6" and "rp" records have five-character keys.
constexpr CodeList shortKeyEditions = "e9";

// The bytes a numeric field takes when its row gives no width, and the width WRITE FLATDATA uses
// for "WillNumber".
constexpr int numberWidth = 8;
// SET FLATDATA takes no length from the script; it picks one of these two sizes by the file's
// name.
constexpr int flatDataRecordSize = 1500;
constexpr int willListRecordSize = 8;

bool isNumber(const std::string& text) {
    const std::string trimmed = Trim(text);
    // Needed because strtod reads nothing from an empty text and leaves `end` at the terminator,
    // which the test below would take for a number.
    if (trimmed.empty()) return false;
    char* end = nullptr;
    (void)std::strtod(trimmed.c_str(), &end);
    // The whole text must have been consumed: "12" passes, "12A" stops at the 'A' and fails.
    return end != nullptr && *end == '\0';
}

// The types that have a fixed slot of numberWidth bytes instead of a width in column 3. The
// comparison is exact, so the type must be in capitals.
bool isNumberType(std::string_view type) {
    return type == "LONG" || type == "SINGLE" || type == "DOUBLE" || type == "CURRENCY" || type == "INTEGER";
}

// The host path of a flat file the script names; nothing, with a "Script Error" and
// FAILED, for a path outside the configured folders.
std::optional<std::filesystem::path> flatHostPath(ScriptContext& context, const std::string& path) {
    // The path is cleaned, trimmed and placed under the current folder before it is checked, so
    // the check applies to the path that will be opened. Callers just return on nothing, since the
    // failure is already recorded here.
    std::optional<std::filesystem::path> host = ConfinedHostPath(
        context.engine, UnderCurrentFolder(context.engine, Trim(CleanSubstitutedParts(context, path))));
    if (!host) {
        context.ScriptError("The flat file '" + Trim(path) + "' lies outside the working folders");
        context.Fail();
    }
    return host;
}

// Record `index` (from 0) of `length` bytes; nothing when the file cannot be read or the
// record lies past its end.
std::optional<std::string> readRecord(const std::filesystem::path& file, long long index, long long length) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error) || length <= 0 || index < 0) return std::nullopt;
    const auto size = static_cast<long long>(std::filesystem::file_size(file, error));
    // An index whose first byte is at or past the end has no record: with 19-byte records and a
    // file of 38 bytes, indexes 0 and 1 exist and 2 does not.
    if (error || index * length >= size) return std::nullopt;
    // Binary mode keeps the offsets exact; line ends in the file count as bytes of the record.
    std::ifstream in(file, std::ios::binary);
    if (!in.seekg(index * length)) return std::nullopt;
    std::string record(static_cast<std::size_t>(length), '\0');
    in.read(record.data(), length);
    // The last record may be shorter than the rest. In a file of 620 bytes, index 1 at length 500
    // yields 120 bytes, so a caller must not expect the full length.
    record.resize(static_cast<std::size_t>(in.gcount()));
    return record;
}

double storeNumber(Engine& engine, const std::string& name) {
    // The status prefix has to go before Val, which is to see the number itself.
    return Val(WithoutStatusPrefix(LookStore(engine, name, "ANY")));
}

void put(Engine& engine, const std::string& name, const std::string& value) { WriteStore(engine, name, value); }

// The record's parts written into the temporaries of one GET FLAT ITEM layout; false when
// the record has too few commas (GET FLAT ITEM2).
bool spreadRecord(Engine& engine, const std::string& layout, const std::string& record, int keyLength) {
    const auto part = [&](int from, int count) { return Mid(record, from, count); };
    if (layout.empty()) {
        // Eight bytes and eleven make up the 19 that GetFlatItem sets as the length for this
        // layout.
        put(engine, "TMPST1", part(1, 8));
        put(engine, "TMPST2", part(9, 11));
    } else if (layout == "1") {
        const Session& session = engine.session();
        // A key length given by the script wins over the edition's rule; without one, the company
        // and product codes together decide between the five-character and the eight-character
        // key.
        if (keyLength > 0) {
            put(engine, "TMPST1", part(1, keyLength));
        } else if (CodeIsOneOf(session.CompanyCode, shortKeyEditions) &&
                   CodeIsOneOf(session.ProductCode, shortKeyProducts)) {
            put(engine, "TMPST1", part(1, 5));
            put(engine, "TMPSTZ1", Trim(part(6, 8)));
        } else {
            put(engine, "TMPST1", part(1, 8));
        }
    } else if (layout == "2") {
        // TMPST3 is left out because it holds the record number for this layout. "A,B,C,D" puts A,
        // B and C into TMPST1, TMPST2 and TMPST4, and D into TMPST5 along with any further commas.
        static constexpr const char* names[] = {"TMPST1", "TMPST2", "TMPST4"};
        int from = 1;
        for (const char* name : names) {
            const int comma = InStr(record, ",", from);
            // Temporaries filled before the missing comma keep their new values, so a script must
            // look at the failure flag before using them.
            if (comma == 0) return false;
            put(engine, name, Trim(Mid(record, from, comma - from)));
            from = comma + 1;
        }
        put(engine, "TMPST5", Trim(Mid(record, from)));
    } else if (layout == "3") {
        put(engine, "TMPST1", part(1, 8));
        put(engine, "TMPST2", part(9, 20));
    } else if (layout == "5") {
        // Five parts of eight bytes start at 1, 9, 17, 25 and 33, so the text after them begins at
        // 41.
        for (int k = 0; k < 5; ++k) put(engine, "TMPST" + CStr(k + 1), part(1 + k * 8, 8));
        put(engine, "TMPST6", part(41, 50));
    } else if (layout == "6") {
        put(engine, "TMPST0", part(1, 3));
        // Five parts of two bytes follow the three in front, at 4, 6, 8, 10 and 12; the rest
        // begins at 14.
        for (int k = 0; k < 5; ++k) put(engine, "TMPST" + CStr(k + 1), part(4 + k * 2, 2));
        put(engine, "TMPST6", part(14, 60));
    } else if (layout == "7") {
        put(engine, "TMPSTLOC", part(1, 23));
        put(engine, "TMPSTPGS", part(24, 2));
    }
    return true;
}

// The width of a field row when column 3 holds a number above 0, else 0.
int fieldWidth(const RecordArray& records, int row) {
    const std::string& type = records.field(row, FieldTypeAt);
    // Column 3 holds either a width or a type name: "20" gives 20, "LONG" gives 0, and on 0 the
    // callers turn to isNumberType.
    return isNumber(type) && Val(type) > 0 ? static_cast<int>(Val(type)) : 0;
}

// Start positions count from 1, as Mid does.
int fieldStart(const RecordArray& records, int row) {
    return static_cast<int>(Val(records.field(row, StartPositionColumn)));
}

}  // namespace

void GetFlatItem(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const std::string layout(context.row.values[0]);
    // Clears the flag first, so that a failure seen afterwards belongs to this command.
    context.scripts.ClearFailure();
    // The unnumbered and the "2" layouts take their record from TMPST3; the others from the
    // script counter, with the record length as argument.
    std::string file = argument;
    long long length = layout.empty() ? 19 : 500;
    long long index = 0;
    int keyLength = 0;
    if (layout.empty() || layout == "2") {
        // The number counts from 0: with TMPST3 at 2 and a length of 19, reading starts at byte
        // offset 38, the third record.
        index = static_cast<long long>(storeNumber(engine, "TMPST3"));
    } else {
        // These layouts expect "file,length", and layout "1" may add a key length as a third part.
        // Only there is the third part checked and used; for the others it is ignored.
        const int first = InStr(argument, ",");
        if (first == 0) return context.Fail();
        file = Left(argument, first - 1);
        const int second = InStr(argument, ",", first + 1);
        const std::string lengthText =
            second > 0 ? Mid(argument, first + 1, second - first - 1) : Mid(argument, first + 1);
        if (!isNumber(lengthText) || (second > 0 && layout == "1" && !isNumber(Mid(argument, second + 1))))
            return context.Fail();
        length = static_cast<long long>(Val(lengthText));
        if (second > 0 && layout == "1") keyLength = static_cast<int>(Val(Mid(argument, second + 1)));
        index = context.scripts.ScriptCounter;
    }
    const std::optional<std::filesystem::path> host = flatHostPath(context, file);
    if (!host) return;
    const std::optional<std::string> record = readRecord(*host, index, length);
    // A record that cannot be read and one with too few commas end in the same flag.
    if (!record || !spreadRecord(engine, layout, *record, keyLength)) context.scripts.MarkFailed();
}

void ReadFlatData(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const int first = InStr(argument, ",");
    const int second = first > 0 ? InStr(argument, ",", first + 1) : 0;
    // The argument is "file,length,column". With a comma missing the command returns before
    // clearing the flag, so an earlier failure remains visible.
    if (second == 0) return;
    const long long length = static_cast<long long>(Val(Mid(argument, first + 1, second - first - 1)));
    const int column = static_cast<int>(Val(Mid(argument, second + 1)));
    context.scripts.ClearFailure();
    const std::optional<std::filesystem::path> host = flatHostPath(context, Left(argument, first - 1));
    if (!host) return;
    const std::optional<std::string> record =
        readRecord(*host, static_cast<long long>(storeNumber(engine, "TMPST3")), length);
    if (!record) {
        context.scripts.MarkFailed();
        return;
    }
    RecordArray& records = engine.database().records;
    for (int row = 1; row <= FieldRowCount; ++row) {
        // Rows without a table are passed over, not taken as the end, so the field rows may have
        // gaps.
        if (records.field(row, TableAt).empty()) continue;
        const int start = fieldStart(records, row);
        std::string value;
        if (const int width = fieldWidth(records, row); width > 0) {
            value = Mid(*record, start, width);
            // A field with "Date" in its name is stored as digits and gets its hyphens here:
            // "20240131" becomes "2024-01-31".
            if (InStr(records.field(row, FieldNameAt), "Date") > 0)
                value = Mid(value, 1, 4) + "-" + Mid(value, 5, 2) + "-" + Mid(value, 7, 2);
            else
                value = Trim(value);
        } else if (isNumberType(records.field(row, FieldTypeAt))) {
            value = Trim(Mid(*record, start, numberWidth));
        } else {
            // With neither a width nor a numeric type the row has no known extent, and its cell
            // keeps what it held.
            continue;
        }
        (void)records.actionData.set(row, column, value);
    }
}

void WriteFlatData(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const int comma = InStr(argument, ",");
    if (comma == 0) return;
    // A negative length is raised to 0; converted to size_t it would ask for an enormous string.
    const int length = std::max(0, static_cast<int>(Val(Mid(argument, comma + 1))));
    // Starting from blanks means that bytes no field covers are written as blanks.
    std::string record(static_cast<std::size_t>(length), ' ');
    const RecordArray& records = engine.database().records;
    for (int row = 1; row <= FieldRowCount; ++row) {
        if (records.field(row, TableAt).empty()) continue;
        const std::string& name = records.field(row, FieldNameAt);
        const std::string& value = records.value(row);
        const int start = fieldStart(records, row);
        std::string placed;
        // "WillNumber" takes eight bytes whatever column 3 says, and is placed as text from the
        // left.
        int width = name == "WillNumber" ? numberWidth : fieldWidth(records, row);
        if (width > 0) {
            if (InStr(name, "Date") > 0) {
                // The inverse of the reading side: "2024-01-31" is cut to "20240131". The eight
                // blanks fill up an empty or short value, and a width below 8 cuts the digits.
                placed = Left(Left(Mid(value, 1, 4) + Mid(value, 6, 2) + Mid(value, 9, 2) + Space(8), 8),
                              std::min(width, 8));
            } else {
                placed = Left(value + Space(width), width);
            }
        } else if (isNumberType(records.field(row, FieldTypeAt))) {
            const std::string number = Trim(CStr(Val(value)));
            // A number that does not fit is never written cut: the record is not written.
            if (static_cast<int>(number.size()) > numberWidth) {
                context.ScriptError("WRITE FLATDATA: the value of the field " + name + " (" + number +
                                    ") is wider than 8 characters; no record was written");
                // The file has not been opened yet, so leaving here appends nothing.
                return context.Fail();
            }
            // Numbers are set to the right: "42" becomes six blanks and the two digits. Texts, by
            // contrast, are filled up on their right.
            placed = Right(Space(numberWidth) + number, numberWidth);
        } else {
            continue;
        }
        // A field whose start lies outside the record is left out, and the other fields are still
        // written.
        if (start < 1 || start > length) continue;
        SetMid(record, start, placed);
    }
    const std::optional<std::filesystem::path> host = flatHostPath(context, Left(argument, comma - 1));
    if (!host) return;
    // Appending keeps the existing records. Each one takes two bytes more than its length because
    // of the CR and LF, so records written with length 200 line up for READ FLATDATA at 202.
    std::ofstream out(*host, std::ios::binary | std::ios::app);
    out << UCase(record) << "\r\n";
}

// The name is kept as written and resolved at each SET FLATDATA, so the current folder at that
// moment applies.
void SetFlatFile(ScriptContext& context, const std::string& argument) { context.scripts.DataFiles.FlatFile = argument; }

void SetFlatData(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const int comma = InStr(argument, ",");
    if (comma == 0) return;
    const std::string& flatFile = context.scripts.DataFiles.FlatFile;
    const long long size = InStr(UCase(flatFile), "WILLLIST") > 0 ? willListRecordSize : flatDataRecordSize;
    const long long number = static_cast<long long>(storeNumber(engine, Trim(Left(argument, comma - 1))));
    const int column = static_cast<int>(Val(Mid(argument, comma + 1)));
    const std::optional<std::filesystem::path> host = flatHostPath(context, flatFile);
    if (!host) return;
    // This record number counts from 1, unlike TMPST3 in the reading commands. A number of 0
    // becomes index -1, which readRecord refuses; the cells then stay unchanged.
    const std::optional<std::string> record = readRecord(*host, number - 1, size);
    if (!record) return;
    RecordArray& records = engine.database().records;
    for (int row = 1; row <= FieldRowCount && !records.field(row, FieldNameAt).empty(); ++row)
        (void)records.actionData.set(row, column, Mid(*record, fieldStart(records, row), fieldWidth(records, row)));
    // Only filling the first record column also refreshes the search rows.
    if (column != FirstRecordColumn) return;
    // Carries values over to the search rows of the same name. When two field rows share a name,
    // the later one's value remains.
    for (int row = 1; row <= FieldRowCount && !records.field(row, FieldNameAt).empty(); ++row)
        for (int criterion = 1; criterion <= SearchRowCount; ++criterion)
            if (records.searchdata[static_cast<std::size_t>(criterion)][2] == records.field(row, FieldNameAt))
                records.searchdata[static_cast<std::size_t>(criterion)][SearchValueAt] = records.value(row);
}

}  // namespace torvaline
