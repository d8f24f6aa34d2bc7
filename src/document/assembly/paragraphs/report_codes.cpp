// The report number's five-letter code from its letter tables, and the date reference code.
#include "document/assembly/paragraphs/report_codes.h"

#include "database/database_access.h"
#include "document/assembly/document_assembly.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "platform/data/database.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions whose documents carry a report number code.
constexpr CodeList reportNumberEditions = "c7";

// Value v is the character at place v + 1.
constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// One ten-letter table per digit position of the report number.
constexpr std::array<std::string_view, 5> DigitLetters = {"QWERTYUIOP", "ASDFGHJKLZ", "XCVBNMQAZW", "SXEDCRFVTG",
                                                          "BYHNUJMIKO"};

char alphabetCharacter(int value) {
    return value >= 0 && value < static_cast<int>(Alphabet.size()) ? Alphabet[static_cast<std::size_t>(value)]
                                                                   : Alphabet[0];
}

// The history records printed since 2012 that carry no mark get "N"; the values are bound.
void markHistoryRecords(Engine& engine) {
    DatabaseAccess& database = engine.database();
    if (!database.connection) database.DB_Connect();
    if (!database.connection) return;
    const bool postgres = database.connection->dialect() == SqlDialect::Postgres;
    const std::string sql = std::string("Update history set WillLR = ? where WillLP > ") +
                            (postgres ? "CAST(? AS DATE)" : "?") + " and WillLR is NULL";
    DbResult result;
    if (const auto error = database.connection->run(sql, {DbValue::Text("N"), DbValue::Text("2012-01-01")}, result))
        database.SetOutcome(true, false);
}

}  // namespace

void MakeReportNumberCode(Engine& engine) {
    if (!CodeIsOneOf(engine.session().CompanyCode, reportNumberEditions)) return;
    markHistoryRecords(engine);
    engine.scripts().RunScript("REPORT", "");
    std::string value = engine.store().Look("TMPSTNR");
    if (value.starts_with(">*")) value = Mid(value, 3);
    ReportCodes& codes = engine.document().reportCodes();
    codes.ReportNumber = Right("00000" + Trim(value), 5);
    codes.ReportCode.clear();
    for (std::size_t k = 0; k < DigitLetters.size(); ++k) {
        const char digit = codes.ReportNumber[k];
        const int v = digit >= '0' && digit <= '9' ? digit - '0' : 0;
        codes.ReportCode += DigitLetters[k][static_cast<std::size_t>(v)];
    }
}

std::string MakeDateReferenceCode(Engine& engine) {
    const DateTime now = engine.clock().now();
    const std::array<int, 8> values = {now.day,  now.month,       now.year / 100,  now.year % 10,
                                       now.hour, now.minute / 10, now.second / 10, now.second % 10};
    ReportCodes& codes = engine.document().reportCodes();
    codes.DateReference.clear();
    for (std::size_t k = 0; k < values.size(); ++k) {
        codes.DateReferenceCells[k] = alphabetCharacter(values[k]);
        codes.DateReference += codes.DateReferenceCells[k];
    }
    return codes.DateReference;
}

}  // namespace torvaline
