#include "script/commands/date_commands.h"

#include <chrono>
#include <cstdint>
#include <limits>

#include "engine/engine.h"
#include "platform/clock.h"
#include "script/interpreter/script_run.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_neighbours.h"

namespace torvaline {

namespace {

std::chrono::sys_days dayOf(int year, int month, int day) {
    return std::chrono::sys_days(std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) /
                                 std::chrono::day(static_cast<unsigned>(day)));
}

}  // namespace

void CalculateDays(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    long days = 0;
    if (const auto date = ReadDateValue(engine, argument)) {
        const DateTime now = engine.clock().now();
        const long difference = (dayOf(now.year, now.month, now.day) - dayOf(date->year, date->month, date->day)).count();
        if (difference <= std::numeric_limits<std::int16_t>::max()) days = difference < 0 ? 0 : difference;
    }
    engine.store().Write("-REMDAYS", ">*" + std::to_string(days));
}

}  // namespace torvaline
