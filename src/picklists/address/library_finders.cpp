// The two library finders: QuickAddress (its matches picked in `wqQASpicklist`, up to five
// lines written from "ADDB" on) and postcoding (the record array's field rows 1 to 6 sent
// as one fixed-width record and filled from the record that comes back).
#include <filesystem>

#include "database/database_access.h"
#include "engine/engine.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/name_helpers.h"
#include "foundation/text/text.h"
#include "picklists/address/address_file.h"
#include "picklists/address/address_finders.h"
#include "picklists/address/qas_pick_list.h"
#include "questionnaire/page/answers/answer_tidy.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// The one non-zero result of opening the library that the lookup treats as success.
constexpr int AcceptedOpenCode = -1814;
// A search with this result carries on; its text is kept and shown as a warning once the address
// has been written.
constexpr int FoundWithNote = -9811;
constexpr int NoSuchLine = -1040;
constexpr int InformationIcon = 64;
constexpr int ExclamationIcon = 48;
// Five lines of 31 characters and a postcode of 9 make a record of 164 characters.
constexpr int LineWidth = 31, PostcodeWidth = 9, LineCount = 5;

void setFlags(Engine& engine, bool failed) { engine.scripts().ReportOutcome(!failed); }

// The library is made on first use and owned by the finders' state, so a form placed there
// beforehand is used instead.
QuickAddressLibrary& quickAddress(Engine& engine) {
    AddressFinders& finders = Finders(engine);
    if (!finders.quickAddress) finders.quickAddress = MakeFileQuickAddressLibrary(engine);
    return *finders.quickAddress;
}

// Runs open, search, count, pick and format in that order. Every return after the search calls
// QARapid_EndSearch first, and a new return must do the same.
void qasLookup(Engine& engine) {
    QuickAddressLibrary& library = quickAddress(engine);
    // The outcome starts as failed and changes only when a line is written, so errors and "&Undo"
    // need not set it.
    setFlags(engine, true);
    // A finished lookup ends its search but leaves the library open, so the next one closes it
    // before starting again.
    library.QARapid_Close();
    library.QAInitialise(1);
    const int opened = library.QARapid_Open(QasSettingsFile, "");
    if (opened != 0 && opened != AcceptedOpenCode) {
        // The lookup ends; the program and the interview stay.
        ShowQasError(engine, opened);
        library.QARapid_Close();
        return;
    }
    const std::string value = engine.store().Look("ADDF" + Finders(engine).AddressStoreSuffix);
    std::string postcode = value.starts_with('?') ? std::string() : Mid(value, 3);
    if (postcode.size() >= 2 && postcode.size() <= 5) postcode += " ???";
    std::string note;
    // The two nulls are added as a counted string, because a literal would end at the first of
    // them.
    const int searched = library.QARapid_Search(postcode + std::string(2, '\0'));
    if (searched == FoundWithNote) {
        note = "Error " + std::to_string(searched) + " : " + QasErrorText(engine, searched);
    } else if (searched != 0) {
        ShowQasError(engine, searched);
        library.QARapid_EndSearch();
        return;
    }
    const int count = library.QARapid_Count();
    if (count < 0) {
        ShowQasError(engine, count);
        library.QARapid_EndSearch();
        return;
    }
    const int index = ShowQasPickList(engine, count);
    if (index < 0) {
        // "&Undo": nothing is written.
        library.QARapid_EndSearch();
        return;
    }
    static constexpr char storeLetters[] = {'B', 'C', 'D', 'E', 'F'};
    int counted = 0, last = 0;
    for (int line = 0; line < LineCount; ++line) {
        std::string buffer;
        last = library.QARapid_FormatLine(index, line, buffer);
        const std::string text = CutAtNullChar(buffer);
        if (last == NoSuchLine || text.empty()) continue;
        counted = line == LineCount - 1 ? LineCount : counted + 1;
        engine.store().Write(AddressStoreName(engine, storeLetters[counted - 1]), ">*" + text);
        setFlags(engine, false);
    }
    // `last` holds the result of the fifth line only. Its text takes the place of the search's
    // note, so one warning at most appears.
    if (last != 0)
        engine.messages().ShowMessage("Warning", QasErrorText(engine, last), InformationIcon);
    else if (!note.empty())
        engine.messages().ShowMessage("Warning", note, InformationIcon);
    library.QARapid_EndSearch();
}

// The result is exactly `width` characters, which keeps the later fields of the record at their
// offsets. The inner cut shortens a long value, the blanks fill a short one and the outer cut
// removes the surplus.
std::string fixedField(const std::string& value, int width) {
    return Left(Left(AddNullTerminator(value), width) + Space(width), width);
}

// Used only with the marker file "testing" when the library is missing.
const std::string DemonstrationAddress[] = {"1 Demonstration Road", "Sampleton", "Testshire", "", "", "DE1 1MO"};

}  // namespace

std::string QasErrorText(Engine& engine, int code) {
    if (code >= 0) return {};
    std::string buffer;
    quickAddress(engine).QAErrorMessage(code, buffer);
    return CutAtNullChar(buffer);
}

void ShowQasError(Engine& engine, int code) {
    if (code >= 0) return;
    engine.messages().ShowMessage("QuickAddress Pro API Error",
                                  "Error: " + std::to_string(code) + ".\r\n" + QasErrorText(engine, code), 0);
}

// With fewer than two matches there is nothing to choose, and index 0 is returned without a
// window. Otherwise the window leaves its answer in the shared state, with -1 for no choice.
int ShowQasPickList(Engine& engine, int count) {
    if (count < 2) return 0;
    QasPickList window(engine, count);
    engine.ui().showModalWindow("wqQASpicklist", window);
    return Finders(engine).QasChosenIndex;
}

QasPickList::QasPickList(Engine& engine, int matchCount) : engine_(engine) {
    MatchesLabel = "Matches: " + Str(matchCount);
    QuickAddressLibrary& library = quickAddress(engine);
    for (int index = 0; index < matchCount; ++index) {
        std::string buffer;
        const int result = library.QARapid_ListItem(index, buffer);
        if (result < 0) {
            ShowQasError(engine, result);
            continue;
        }
        Items.push_back(CutAtNullChar(buffer));
    }
    // Set before the window is shown, so ending it without a choice counts as "&Undo".
    Finders(engine).QasChosenIndex = -1;
}

// An index outside the list is ignored and the earlier selection stays.
void QasPickList::select(int index) {
    if (index >= 0 && index < static_cast<int>(Items.size())) Selected = index;
}
// The selection is 0 even when the list is empty, so that case has to be turned into -1 here.
void QasPickList::choose() {
    Finders(engine_).QasChosenIndex = Items.empty() ? -1 : Selected;
    Closed = true;
}
void QasPickList::keyPress(char key) {
    if (key == '\r' || key == '\n') choose();
}
void QasPickList::undo() {
    Finders(engine_).QasChosenIndex = -1;
    Closed = true;
}

void FindAddressQas(Engine& engine) {
    try {
        qasLookup(engine);
    } catch (const std::exception& error) {
        engine.messages().ShowMessage("Error in Postcode", std::string("Error: 0 ") + error.what(), 0);
    }
}

void FindAddressPostcoding(Engine& engine) {
    DatabaseAccess& db = engine.database();
    RecordArray& records = db.records;
    const int column = records.CurrentRecord;
    const auto value = [&](int row) { return records.actionData.cell(row, column); };
    // A named second field means the address has six fields of its own; otherwise the whole of it
    // lives in field 1.
    const bool fullForm = !records.field(2, FieldNameAt).empty();
    std::string record;
    std::string shortRowOne;
    if (fullForm) {
        for (int row = 1; row <= LineCount; ++row) record += fixedField(value(row), LineWidth);
        record += fixedField(value(6), PostcodeWidth);
    } else {
        // The single field may hold a house number and a postcode: "12 AB1 2CD" puts "12" in the
        // first line of the record and "AB1 2CD" in its postcode part. Without a leading number
        // above zero, the whole text goes into the postcode part.
        const std::string first = value(1);
        std::size_t digits = 0;
        const std::string trimmed = LTrim(first);
        while (digits < trimmed.size() && std::isdigit(static_cast<unsigned char>(trimmed[digits]))) ++digits;
        const long number = digits > 0 ? static_cast<long>(Val(trimmed.substr(0, digits))) : 0;
        shortRowOne = number > 0 ? Trim(trimmed.substr(digits)) : first;
        record = fixedField(number > 0 ? std::to_string(number) : std::string(), LineWidth);
        for (int line = 2; line <= LineCount; ++line) record += fixedField("", LineWidth);
        record += fixedField(shortRowOne, PostcodeWidth);
    }
    AddressFinders& finders = Finders(engine);
    if (!finders.postcodingLibrary) finders.postcodingLibrary = MakeFilePostcodingLibrary(engine);
    std::vector<std::string> parts;
    if (!finders.postcodingLibrary->available()) {
        std::error_code error;
        // The error_code form makes a failed check count as "not there" instead of throwing.
        const bool testing = std::filesystem::exists(FindEntryNoCase(engine.paths().homeFolder(), "testing"), error);
        if (!testing) {
            engine.messages().ShowMessage("Postcode Error", "An Error" + Str(53) + " occured", ExclamationIcon);
            return;
        }
        parts.assign(std::begin(DemonstrationAddress), std::end(DemonstrationAddress));
    } else {
        std::string message(100, '\0');
        int extra = 0;
        engine.SetMousePointer(11);
        const int result = finders.postcodingLibrary->postcoding(0, record, message, extra);
        engine.SetMousePointer(1);
        engine.scripts().ClearFailure();
        message = CutAtNullChar(message);
        if (result == 0) {
            engine.messages().ShowMessage("Address Error", message, ExclamationIcon);
            engine.scripts().MarkFailed();
            return;
        }
        // Closing the choice without an address is no failure: the flag is already cleared and the
        // fields keep their values.
        if (message == "No address was selected") return;
        // substr throws when it starts past the end, so a short record is filled to 164 characters
        // first. The lines then start at 0, 31, 62, 93 and 124, and the postcode at 155.
        record.resize(LineCount * LineWidth + PostcodeWidth, ' ');
        for (int line = 0; line < LineCount; ++line)
            parts.push_back(CutAtNullChar(record.substr(static_cast<std::size_t>(line) * LineWidth, LineWidth)));
        parts.push_back(CutAtNullChar(record.substr(LineCount * LineWidth, PostcodeWidth)));
    }
    engine.scripts().ClearFailure();
    ActionData& data = records.actionData;
    if (fullForm) {
        // `parts` has six entries from the record and from the demonstration address alike, so row
        // 6 finds its postcode.
        for (int row = 1; row <= 6; ++row) (void)data.set(row, column, parts[static_cast<std::size_t>(row - 1)]);
        return;
    }
    std::string joined;
    // No blank is added until there is some text, so empty parts at the front leave none.
    for (const std::string& part : parts) joined += (joined.empty() ? "" : " ") + part;
    (void)data.set(1, column, Trim(TidyAnswerText(engine, joined, "")));
}

}  // namespace torvaline
