// Rows of a result read into the record array: the input's lines are client records (fields
// between "|": "#" before a field makes it an integer, "~" a real number, "!" a null),
// written with bound values into the sample's client table on SQLite. The sample's scripts
// then search them into the record array, show the short list, take the record into the
// interview and export the register as fixed records, which the export must write whenever
// a row went in.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "database/database_access.h"
#include "engine/session.h"
#include "foundation/text/text.h"
#include "fuzz/fuzz_engine.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "support/route_fixture.h"

namespace {

torvaline::DbValue fieldValue(const std::string& field) {
    using torvaline::DbValue;
    if (field.empty()) return DbValue::Text({});
    const std::string rest = field.substr(1);
    switch (field[0]) {
        case '#': {
            // A number past the 64-bit range (or none at all) is clamped before it is made an
            // integer: the conversion of such a double is undefined.
            const double number = torvaline::Val(rest);
            constexpr double limit = 9.0e18;
            if (!(number == number)) return DbValue::Int(0);
            return DbValue::Int(static_cast<std::int64_t>(std::clamp(number, -limit, limit)));
        }
        case '~': return DbValue::Real(torvaline::Val(rest));
        case '!': return DbValue::Null();
        default: return DbValue::Text(field);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvaline;
    fuzz::FuzzEngine fuzz("zz");
    Engine& engine = fuzz.engine();
    testing::AskEverySlot(engine);
    engine.session().DatabasePath = "files\\";
    ScriptInterpreter& scripts = engine.scripts();
    scripts.RunBudget = 20'000;
    // The table script makes the database and closes it again; the rows go in over a
    // connection opened on the file it made. The set-up does not depend on the input.
    scripts.RunScript("ZZTABL");
    DatabaseAccess& db = engine.database();
    db.DB_Connect();
    if (!db.connection) __builtin_trap();
    const std::string input = fuzz::InputText(data, size);
    const std::string insert =
        "INSERT INTO Clients (WillNumber, Surname, Forenames, DOB, Notes, Fee, Sex) VALUES (?, ?, ?, ?, ?, ?, ?)";
    std::string firstSurname;
    int rows = 0;
    std::size_t at = 0;
    for (int row = 0; row < 30 && at < input.size(); ++row) {
        std::size_t end = input.find('\n', at);
        if (end == std::string::npos) end = input.size();
        const std::string line = input.substr(at, end - at);
        at = end + 1;
        std::vector<DbValue> values;
        std::size_t from = 0;
        for (int k = 0; k < 7; ++k) {
            const std::size_t bar = from <= line.size() ? line.find('|', from) : std::string::npos;
            values.push_back(fieldValue(from <= line.size() ? line.substr(from, bar - from) : std::string()));
            from = bar == std::string::npos ? line.size() + 1 : bar + 1;
        }
        if (row == 0) firstSurname = values[1].asText();
        DbResult ignored;
        if (!db.connection->run(insert, values, ignored)) ++rows;
    }
    engine.store().Write("SURNAME", ">*" + firstSurname);
    for (const char* script : {"CLFIND", "CLEXPT"}) scripts.RunScript(script);
    std::error_code missing;
    if (rows > 0 && !std::filesystem::exists(fuzz.home() / "files" / "clients.txt", missing)) __builtin_trap();
    return 0;
}
