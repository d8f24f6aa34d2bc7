// POPULATE: the mapping of field rows to store variables and translation pairs read, each
// record value translated and written, and the question list rebuilt; TRANSLATE.
#include "script/commands/store/store_population.h"

#include "app/commands/locator_commands.h"
#include "database/database_access.h"
#include "database/sql/build_sql.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/dates.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/flow_support.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "script/commands/records/matrix_lists.h"
#include "script/commands/store/status_keys.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/script_interpreter.h"
#include "script/interpreter/script_run.h"
#include "session/users/client_references.h"

namespace torvaline {

namespace {

constexpr std::size_t maxPairs = 10;

bool keepsUntrimmed(const std::string& mapping) {
    return mapping.starts_with("FILEINDX") || mapping.starts_with("TMPSTIDX") || mapping.starts_with("TMPSTDTA");
}

// "Smith, John (Jnr)" as "John Smith"; nothing for a name without a comma.
std::optional<std::string> forenamesFirst(std::string value) {
    if (const int bracket = InStr(value, "("); bracket > 0) value = Trim(Left(value, bracket - 1));
    const int comma = InStr(value, ",");
    if (comma == 0) return std::nullopt;
    return Trim(Mid(value, comma + 1)) + " " + Trim(Left(value, comma - 1));
}

// The pair a record value stands for: one whose database value is the whole value wins,
// else the first whose database value begins with it ("Y" finds "Yes").
const PopulateMapping::Pair* matchingPair(const PopulateMapping& mapping, const std::string& value) {
    const PopulateMapping::Pair* byStart = nullptr;
    for (const auto& pair : mapping.pairs) {
        if (pair.databaseValue == value) return &pair;
        if (!byStart && Left(pair.databaseValue, static_cast<int>(value.size())) == value) byStart = &pair;
    }
    return byStart;
}

class Population {
public:
    explicit Population(Engine& engine) : engine_(engine), db_(engine.database()) {}

    // False, with the fault shown, when a mapping cannot be read: nothing is written then.
    bool check(int column) {
        const RecordArray& r = db_.records;
        for (int row = 1; row <= r.TableCount && row <= FieldRowCount; ++row) {
            const std::string& text = r.field(row, DataSourceAt);
            const PopulateMapping mapping = ReadPopulateMapping(text);
            if (mapping.tooManyPairs) return fault(row, "has more than 10 translation pairs");
            if (!mapping.pairs.empty() && mapping.pairs[0].databaseValue == "*s") {
                const std::string value = Trim(UnescapeDbText(db_, r.field(row, column)));
                if (!value.empty() && !forenamesFirst(value)) return fault(row, "holds a name without a comma");
            }
        }
        return true;
    }

    void row(int row, int column) {
        const RecordArray& r = db_.records;
        const std::string& text = r.field(row, DataSourceAt);
        const std::string& recordValue = r.field(row, column);
        PopulateMapping mapping = ReadPopulateMapping(text);
        std::string name = mapping.storeName;
        if (Trim(name) == "OLADD") name = currentQuestionVariable();
        if (name.starts_with("MATRIX")) {
            std::string value = UnescapeDbText(db_, recordValue);
            (void)FindMatrixEntry(engine_, static_cast<std::int16_t>(Val(Mid(name, 7, 2))), value);
            return;
        }
        if (text.starts_with("STATUS,")) MarkStatusKeys(engine_, recordValue);
        std::string value = UnescapeDbText(db_, recordValue);
        if (!keepsUntrimmed(text)) value = Trim(value);
        const bool grid = InStr(name, ".") > 0;
        if (mapping.pairs.empty()) return write(name, grid ? value : ">*" + value);

        if (!value.empty() && mapping.pairs[0].databaseValue == "*s") {
            mapping.pairs[0].databaseValue = "*";
            value = forenamesFirst(value).value_or(value);
        }
        const std::string& first = mapping.pairs[0].databaseValue;
        if (first != "*") {
            if (value.empty()) {
                for (const auto& pair : mapping.pairs)
                    if (pair.databaseValue == "*") write(name, "");
                return;
            }
            if (const auto* pair = matchingPair(mapping, value)) {
                if (name == "STATUS" && !grid) return setStatusString(pair->storeValue);
                write(name, pair->storeValue);
            }
            return;
        }
        if (mapping.pairs.size() > 1 && mapping.pairs[1].databaseValue == "N/A")
            return write(name, value.empty() ? ">B" : ">A" + value);
        if (grid) return write(name, value);
        write(name, ">*" + (value.empty() ? std::string(UnansweredDate) : value));
    }

private:
    bool fault(int row, const std::string& what) {
        engine_.messages().ShowMessage("Script Error",
                                       "The translation of field " + db_.records.field(row, FieldNameAt) + " " + what +
                                           ":\r\n" + db_.records.field(row, DataSourceAt) +
                                           "\r\nNothing has been taken from the record.",
                                       48);
        return false;
    }

    std::string currentQuestionVariable() {
        const std::string slot = AccessQuestionTable(engine_, 2, "");
        return slot.empty() ? std::string{} : StoreCall(engine_, slot, "STORENAM2", "");
    }

    void setStatusString(const std::string& value) { StatusStringOf(engine_) = value; }

    void write(const std::string& name, const std::string& value) {
        if (InStr(name, ".") > 0) return WriteMatrixCell(engine_, name, value);
        WriteStore(engine_, StoreCellName(name, CurrentInstance(engine_)), value);
    }

    Engine& engine_;
    DatabaseAccess& db_;
};

}  // namespace

PopulateMapping ReadPopulateMapping(const std::string& text) {
    PopulateMapping mapping;
    int comma = InStr(text, ",");
    if (comma == 0) {
        mapping.storeName = text;
        return mapping;
    }
    mapping.storeName = Left(text, comma - 1);
    std::vector<std::string> items;
    int from = comma + 1;
    for (;;) {
        comma = InStr(text, ",", from);
        items.push_back(comma > 0 ? Mid(text, from, comma - from) : Mid(text, from));
        if (comma == 0) break;
        from = comma + 1;
    }
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
        if (mapping.pairs.size() == maxPairs) {
            mapping.tooManyPairs = true;
            break;
        }
        mapping.pairs.push_back({items[i], items[i + 1]});
    }
    return mapping;
}

void PopulateData(Engine& engine, const std::string& argument, PopulateRebuild rebuild) {
    const int record = static_cast<int>(Val(argument));
    const int column = FirstRecordColumn + record;
    Population population(engine);
    if (record < 0 || !population.check(column)) return;
    const RecordArray& r = engine.database().records;
    for (int row = 1; row <= r.TableCount && row <= FieldRowCount; ++row) population.row(row, column);

    engine.page().ClearSectionQuestion();
    engine.scripts().MarkPopulationDone();
    if (rebuild == PopulateRebuild::Yes && argument != "FILELIST") {
        RebuildQuestionList(engine, "FULL");
        engine.commands().SetCurrentFileCaption(" " + ComposeFileIdText(engine, 0));
        engine.session().CurrentQuestion = 1;
    }
    ShowOutstandingQuestionNote(engine, 0, "");
}

void TranslateFieldValues(Engine& engine, const std::string& argument) {
    const int p = InStr(argument, ",");
    const int q = p > 0 ? InStr(argument, ",", p + 1) : 0;
    if (q == 0) {
        engine.messages().ShowMessage("Script Error", "Error in script TRANSLATE\r\n" + argument, 48);
        return;
    }
    const std::string field = Trim(Left(argument, p - 1));
    const std::string oldValue = Mid(argument, p + 1, q - p - 1);
    std::string newValue = Mid(argument, q + 1);
    if (newValue == "\" \"") newValue = " ";
    ActionData& table = engine.database().records.actionData;
    for (int row = 1; row <= FieldRowCount; ++row) {
        const std::string& name = table.cell(row, FieldNameAt);
        if (name.empty()) break;
        if (name != field) continue;
        for (int column = FirstRecordColumn; column < FirstRecordColumn + 50; ++column)
            if (table.cell(row, column) == oldValue) (void)table.set(row, column, newValue);
    }
}

void PopData(ScriptContext& context, const std::string& argument) {
    PopulateData(context.engine, argument, PopulateRebuild::No);
}

void Populate(ScriptContext& context, const std::string& argument) {
    PopulateData(context.engine, argument, PopulateRebuild::Yes);
    if (argument.empty()) context.scripts.Settings.StartupDone = true;
}

void Translate(ScriptContext& context, const std::string& argument) { TranslateFieldValues(context.engine, argument); }

}  // namespace torvaline
