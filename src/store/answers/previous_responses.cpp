// The related interview files found and loaded into the previous-responses tables, their
// names reconciled and, for the second client, turned round; and the look-ups scripts make.
#include "store/answers/previous_responses.h"

#include <array>
#include <filesystem>
#include <string_view>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/direct_message_box.h"
#include "foundation/system/file_helpers.h"
#include "foundation/system/file_replace.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "script/commands/outside/back_office_commands.h"
#include "store/cells/answer_store.h"
#include "store/cells/session_values.h"
#include "store/cells/store_support.h"
#include "store/files/interview_file.h"
#include "store/files/questionnaire_reconcile.h"
#include "store/files/value_blocks.h"

namespace torvaline {

namespace {

// The edition whose related files come from the back office or the network folder.
constexpr CodeList backOfficeFileEditions = "a9";

constexpr std::array<std::string_view, 5> headerWords = {"HDR", "HD2", "HD3", "HD4", "HD5"};
constexpr std::size_t namesLength = static_cast<std::size_t>(PreviousResponseTable::Entries) * StoreCells::CellWidth;
constexpr std::string_view commonFileTitle = "Error Reading Common Information";
constexpr int okOnly = 0;

PreviousResponseStore& previousResponses(Engine& engine) { return engine.store().sessionValues().PreviousResponses; }

// The value slot of the cell starting at a names position, or 0 past the values.
std::size_t valueSlot(const PreviousResponseTable& table, int position) {
    const auto slot = static_cast<std::size_t>(position / StoreCells::CellWidth + 1);
    return position > 0 && slot < table.Values.size() && slot < table.Flags.size() ? slot : 0;
}

// The first cell of an 8-character code (padded with blanks) in a table's names.
int codePosition(const PreviousResponseTable& table, const std::string& code) {
    return FirstCellStart(table.Names, PadTo(code, 8));
}

// A related file's names go through the questionnaire reconciliation, which works out the
// instance step and, in one edition, reads the header word of the file it is given. Both
// belong to the open interview, so the reconciliation is handed the related file's word and
// both are put back afterwards.
std::string reconcileRelatedNames(Engine& engine, const std::string& headerWord, std::string names) {
    InterviewFiles& files = engine.interviewFiles();
    const std::string openHeaderWord = files.HeaderWord;
    const int openStep = engine.session().InstanceStep;
    files.HeaderWord = headerWord;
    names = ReconcileQuestionnaire(engine, std::move(names));
    files.HeaderWord = openHeaderWord;
    engine.session().InstanceStep = openStep;
    return names;
}

std::string sessionText(Engine& engine, const std::string& name) { return TextAfterPrefix(engine.store().Look(name)); }
bool isAnswered(Engine& engine, const std::string& name) { return !engine.store().Look(name).empty(); }

void emptyTable(PreviousResponseTable& table) { table = PreviousResponseTable{}; }

// The path of one of the client's related files: in edition a9 the folder and the file
// name, fetched from the back office or taken from the network folder as its file mode
// says; elsewhere the session value holds the whole path.
std::string relatedFilePath(Engine& engine, std::string folder, const std::string& fileName) {
    if (!CodeIsOneOf(engine.session().CompanyCode, backOfficeFileEditions)) return folder;
    if (engine.commands().startup.TempFileMode == 2) {
        folder = engine.commands().startup.StartDirectory + "\\temp\\";
        DownloadBackOfficeFile(engine, fileName);
    } else if (engine.commands().startup.TempFileMode == 1 && IsFolderMissing(engine, folder) != 0) {
        folder = sessionText(engine, "-NETPATH");
    }
    return folder + fileName;
}

void exchangeNames(Engine& engine, const std::string& first, const std::string& second) {
    ReassignPreviousResponseCodes(engine, first, second, second);
}

// The common file was the first person's: its answers are turned round to read from the
// second person's side. Every test reads the open interview.
void turnRoundForSecondPerson(Engine& engine) {
    SessionValues& values = engine.store().sessionValues();
    SwapPreviousResponseValues(engine, "ANSIN11", "SET");
    const std::string partnerDigit = isAnswered(engine, "GNAMES3") ? "3" : "2";
    SwapPreviousResponseValues(engine, "GNAMES", "GNAMES" + partnerDigit);
    SwapPreviousResponseValues(engine, "SURNAME", "SURNAME" + partnerDigit);
    SwapPreviousResponseValues(engine, "DOB1", "AA12");
    SwapPreviousResponseValues(engine, "VEZI1", "VEZI2");
    SwapPreviousResponseValues(engine, "PREFNAM1", "PREFNAM2");
    if (isAnswered(engine, "ANSIN24A"))
        values.RenamePreviousResponse("ANSIN24A", "ANSIN24");
    else
        values.RenamePreviousResponse("ANSIN24", "ANSIN24A");
    if (!CodeIsOneOf(engine.session().ProductCode, WillQuestionnaireProducts))
        SwapPreviousResponseValues(engine, "ANSIN14", engine.store().Look("ANSIN11") == "A" ? "IN26A" : "IN27A");
    for (const std::string variant : {"27", "26"}) {
        if (!isAnswered(engine, "ANSIN" + variant + "W")) continue;
        exchangeNames(engine, "ANSIN15A", "ANSIN" + variant + "X");
        exchangeNames(engine, "ANSIN18", "ANSIN" + variant + "W");
    }
}

}  // namespace

std::string GetPreviousResponse(Engine& engine, std::string& name, const std::string& currentValue, std::int16_t flag) {
    PreviousResponseStore& store = previousResponses(engine);
    store.PreviousResponseFlag = -1;
    const bool groupName = name.starts_with("_");
    if (!groupName) name = Left(name, 8);
    const std::string key = groupName ? name : PadTo(name, 8);
    for (PreviousResponseTable* table : {static_cast<PreviousResponseTable*>(&store), &store.Second}) {
        const std::size_t slot = valueSlot(*table, FirstCellStart(table->Names, key));
        if (slot == 0) continue;
        const std::string& value = table->Values[slot];
        std::int16_t& state = table->Flags[slot];
        if (value != currentValue && state == 1) state = 0;
        if (flag != 0) state = flag;
        store.PreviousResponseFlag = state;
        return value;
    }
    return currentValue;
}

void SwapPreviousResponseValues(Engine& engine, const std::string& name, const std::string& other) {
    PreviousResponseTable& table = previousResponses(engine);
    const std::size_t slot = valueSlot(table, codePosition(table, name));
    if (other != "SET") {
        const std::size_t otherSlot = valueSlot(table, codePosition(table, other));
        if (slot != 0 && otherSlot != 0) std::swap(table.Values[slot], table.Values[otherSlot]);
        return;
    }
    if (slot == 0) return;
    std::string& letter = table.Values[slot];
    letter = letter == "A" ? "B" : "A";
    if (engine.store().Look("SSEX", "ANY") == "B") letter = letter == "A" ? "B" : "A";
}

void ReassignPreviousResponseCodes(Engine& engine, const std::string& from, const std::string& to,
                                   const std::string& replaced) {
    PreviousResponseTable& table = previousResponses(engine);
    const int fromAt = codePosition(table, from);
    const int replacedAt = replaced.empty() ? 0 : codePosition(table, replaced);
    if (fromAt > 0) SetMid(table.Names, fromAt, PadTo(to, 8));
    if (replacedAt > 0) SetMid(table.Names, replacedAt, PadTo(from, 8));
}

bool LoadPreviousResponseFile(Engine& engine, const std::string& path, PreviousResponseTable& table,
                              std::string& errorText) {
    std::string file;
    if (!ReadWholeFile(engine.paths().toHost(path), file)) {
        errorText = "File not found";
        return false;
    }
    const std::string headerWord = file.substr(0, 3);
    std::size_t namesStart = 0;
    if (TextIsOneOf(headerWord, headerWords) && file.size() >= 6) {
        // A details length above 10,000 is read from its last two characters, as every
        // reader of these files does.
        auto detailsLength = static_cast<std::size_t>(DecodeNumber3(std::string_view(file).substr(3, 3)));
        if (detailsLength > 10'000)
            detailsLength = static_cast<std::size_t>(DecodeNumber2(std::string_view(file).substr(4, 2)));
        namesStart = 6 + detailsLength;
    }
    if (file.size() < namesStart + namesLength) {
        errorText = "Input past end of file";
        return false;
    }
    std::size_t position = namesStart + namesLength;
    const std::vector<std::string> values = ReadPlainStoreValues(file, position, PreviousResponseTable::Entries);

    emptyTable(table);
    table.Names = reconcileRelatedNames(engine, headerWord, file.substr(namesStart, namesLength));
    for (std::size_t slot = 1; slot <= values.size(); ++slot) table.Values[slot] = values[slot - 1];
    return true;
}

void OpenInterviewFilePaths(Engine& engine) {
    PreviousResponseStore& store = previousResponses(engine);
    emptyTable(store);
    emptyTable(store.Second);

    const Session& session = engine.session();
    const std::string digit = Right(session.CurrentFileName, 1);
    const std::string willId = sessionText(engine, "-WQID");
    const std::string attorneyId = sessionText(engine, "-PAID");
    const bool willInterview = CodeIsOneOf(session.ProductCode, WillQuestionnaireProducts);
    // The other product's file comes first; the second file is this product's own.
    const bool willFirst = willInterview ? attorneyId.empty() : !willId.empty();
    const bool secondWanted = willInterview ? !attorneyId.empty() : !willId.empty();
    auto pathOf = [&](bool will) {
        return will ? relatedFilePath(engine, sessionText(engine, "-WQPATH"), willId + ".WQ" + digit)
                    : relatedFilePath(engine, sessionText(engine, "-PAPATH"), attorneyId + ".PA" + digit);
    };
    std::string error;
    if (!LoadPreviousResponseFile(engine, pathOf(willFirst), store, error) || !secondWanted) return;
    // The second file only adds its answers: without it the first still stands.
    (void)LoadPreviousResponseFile(engine, pathOf(!willFirst), store.Second, error);
}

void LoadCommonFile(Engine& engine) {
    // Field rows 2 and 3 of the first record: the file's folder and name.
    const RecordArray& records = engine.database().records;
    const std::string path = records.field(2, FirstRecordColumn) + records.field(3, FirstRecordColumn);
    if (InStr(LCase(path), "unnamed") != 0) return;
    std::error_code ignored;
    const std::filesystem::path host = engine.paths().toHost(path);
    if (std::filesystem::is_regular_file(host, ignored) && std::filesystem::file_size(host, ignored) == 0) {
        ShowBoxDirectly(engine, std::string(commonFileTitle),
                        "Unable to load common file: " + path + "\r\n A file exists but is of zero length.", okOnly);
        return;
    }
    std::string error;
    if (!LoadPreviousResponseFile(engine, path, previousResponses(engine), error)) {
        ShowBoxDirectly(engine, std::string(commonFileTitle),
                        "Unable to load common file:" + path + "\r\nError:" + error, okOnly);
        return;
    }
    if (!sessionText(engine, "-SELDOCP").starts_with("2")) return;
    turnRoundForSecondPerson(engine);
}

}  // namespace torvaline
