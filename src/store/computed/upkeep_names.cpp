// Dates in words, calculation and paragraph names handed to the document, status letters,
// the deletion of group items and the re-expansion of list names.
#include "store/computed/upkeep_names.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>

#include "document/assembly/assembly_services.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/paragraphs/calculations.h"
#include "document/assembly/wording/dates_in_words.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/status/document_status.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/kb/list_names.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "questionnaire/flow/cross_reference.h"
#include "script/commands/records/matrix_lists.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"
#include "store/computed/computed_names.h"
#include "store/files/interview_file.h"
#include "store/parties/group_names.h"

namespace torvaline {

namespace {

constexpr CodeList shortDatePart1Editions = "c5 a1 a8 c4 b7";
constexpr CodeList keyedStatusEditions = "a1 c5 b3 b2 a7 a9 a3 b5 a8 c4 b4 b7 c9 b1 a2 b6 a4";
constexpr CodeList emptyCaptionEditions = "a9 b2 a7";
constexpr std::array<std::string_view, 7> weekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                          "Thursday", "Friday", "Saturday"};
constexpr int statusLetterCount = 20;
constexpr int listNameSlots = 990;  // the housekeeping slots after these keep their values

// The date text the word routines take: day and month as two characters with a leading
// blank instead of a zero, the year as four digits (" 5/ 3/2001").
std::string dateText(int day, int month, int year) {
    auto blankPadded = [](int number) { return Right(" " + CStr(number), 2); };
    return blankPadded(day) + "/" + blankPadded(month) + "/" + CStr(year);
}

std::string todayText(const Clock& clock) {
    const DateTime now = clock.now();
    return dateText(now.day, now.month, now.year);
}

std::string weekdayOf(const DateTime& when) {
    using namespace std::chrono;
    const year_month_day date{year{when.year}, month{static_cast<unsigned>(when.month)},
                              day{static_cast<unsigned>(when.day)}};
    return std::string(weekdayNames[weekday(sys_days(date)).c_encoding()]);
}

}  // namespace

std::string DateInWords(Engine& engine) {
    const Session& session = engine.session();
    std::string date = todayText(engine.clock());
    if (InStrNoCase(session.CurrentFileName, "unnamed.") == 0) {
        std::error_code error;
        const std::filesystem::path file = engine.paths().toHost(session.NewDataPath + session.CurrentFileName);
        const auto changed = std::filesystem::last_write_time(file, error);
        if (!error) {
            const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(changed));
            std::tm local{};
            if (localtime_r(&seconds, &local) != nullptr)
                date = dateText(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
        }
    }
    return FormatDateInWords(engine, date);
}

std::string ShortDateInWords(Engine& engine, const std::string& name) {
    const std::string selector = Mid(name, 8, 1);
    const std::string part = CodeIsOneOf(engine.session().CompanyCode, shortDatePart1Editions) ? "1" : selector;
    const std::string text = FormatDatePartInWords(engine, todayText(engine.clock()), part);
    return selector == "2" ? weekdayOf(engine.clock().now()) + " " + text : text;
}

std::string MatrixRowValue(Engine& engine, const std::string& name) {
    return EvaluateMatrixRow(engine, static_cast<std::int16_t>(Val(Mid(name, 7, 2))));
}

std::string MathValue(Engine& engine, const std::string& name) {
    if (RTrim(Left(name, 8)).size() != 7) return "ERROR";
    return EvaluateMathExpression(engine, Mid(name, 5, 3));
}

std::string CalculationStoreValue(Engine& engine, const std::string& name) {
    std::string store = name;
    if (store.size() > 8) store = RTrim(Left(store, static_cast<int>(store.size()) - 2));
    return ">*" + GetCalcStoreValue(engine, store);
}

std::string LocationParagraph(Engine& engine, const std::string& name) {
    const std::string label = Mid(name, 4, 1) == "-" ? Mid(name, 5, 7) : Mid(name, 2, 7);
    return GetLocationParagraphText(engine, label);
}

std::string ParagraphCountOfName(Engine& engine, const std::string& name) {
    engine.document().paragraphs().SearchPrecedentLabel = Left(name, 8);
    return AccessParagraphList(engine, 6);
}

std::string ParagraphNumberOfName(Engine& engine, const std::string& name) {
    engine.document().paragraphs().SearchPrecedentLabel = " " + Mid(name, 2, 7);
    std::string number = AccessParagraphList(engine, 8);
    const int dot = InStr(number, ".", 2);
    if (dot >= 2) number = Left(number, dot - 1);
    const int bracket = InStr(number, ")", 2);
    if (bracket >= 2) number = Left(number, bracket);
    return number;
}

// Searched from where name searches begin, as the plain read would.
bool IsCrossReferencedName(Engine& engine, const std::string& name) {
    if (!name.starts_with("ANSY") && !name.starts_with("SIGTYPE")) return false;
    if (CodeIsOneOf(engine.session().ProductCode, SystemParameterProducts)) return false;
    const AnswerStore& store = engine.store();
    return store.cells().Find(PadTo(Left(name, 8), 8), std::max(store.SearchStart, 1)) == 0;
}

std::string CrossReferenceValue(Engine& engine, const std::string& name) {
    return engine.crossReference().AccessCrossReference(7, Left(name, 8));
}

std::string StatusLetters(Engine& engine) {
    const DocumentStatus& keys = engine.status();
    const std::string& edition = engine.session().CompanyCode;
    const std::string status = Left(engine.session().StatusString, statusLetterCount);
    std::string letters;
    if (!CodeIsOneOf(edition, keyedStatusEditions)) {
        // Keys not reached are marked by their lower-case letters moved up by 128.
        for (char c : status)
            letters += c >= 'a' && c <= 'z' ? static_cast<char>(static_cast<unsigned char>(c) + 128) : c;
        return letters;
    }
    const bool captionOptional = CodeIsOneOf(edition, emptyCaptionEditions);
    for (int position = 1; position <= statusLetterCount && position <= static_cast<int>(status.size()); ++position) {
        const StatusKey& key = keys.Keys[static_cast<std::size_t>(position)];
        const char letter = status[static_cast<std::size_t>(position - 1)];
        if (key.AType != "P" || (key.Desc.empty() && !captionOptional)) continue;
        if (letter >= 'A' && letter <= 'Z') letters += letter;
    }
    return letters;
}

void DeleteGroupItems(Engine& engine) {
    StoreGroups& groups = engine.store().groups();
    const StoreGroups::Deletion& request = groups.DeletionRequest;
    const int step = request.mode == "7" ? 1 : groups.InstanceStep();
    StoreCells& cells = engine.store().cells();
    for (int slot = 1; slot <= cells.StoreSize(); ++slot) {
        if (!cells.Cell(slot).starts_with("_")) continue;
        const int instance = cells.Instance(slot);
        if (instance >= request.first && instance <= request.last) {
            cells.FreeCell(slot);
        } else if (instance > request.last && instance <= request.lastMoved) {
            cells.SetInstanceCode(slot, EncodeNumber2(instance - step));
        }
    }
    engine.commands().SetCommandEnabled("save", true);
}

// The list names held in the answers are re-expressed in the language now chosen; the user
// is reminded that typed text is not translated.
void ExpandStoredListNames(Engine& engine, const std::string& op) {
    engine.SetMousePointer(11);
    ListNames& listNames = engine.listNames();
    listNames.LoadListNames();
    StoreCells& cells = engine.store().cells();
    for (int slot = 1; slot <= std::min(listNameSlots, cells.StoreSize()); ++slot) {
        const std::string& value = cells.Value(slot);
        if (value.size() > 2) cells.SetValue(slot, listNames.ExpandListNames(value, 0));
    }
    listNames.ClearListNames();
    engine.SetMousePointer(1);
    if (engine.scripts().LanguageSwitchByScript || engine.session().BrowserMode != 0 || op == "1") return;
    engine.messages().ShowMessage("Translation Check", GetTranslationNote(), 64);
}

}  // namespace torvaline
