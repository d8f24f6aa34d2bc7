// Record fields mapped to store names, as the database layer leaves them: one field row per
// name (an existing one is reused), mapped to the name alone, holding its value (without
// status prefix) in the current record.
#pragma once

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "database/database_access.h"
#include "engine/engine.h"

namespace torvaline::testing {

inline void MapRecordFields(Engine& engine, const std::map<std::string, std::string>& values) {
    RecordArray& records = engine.database().records;
    for (const auto& [name, value] : values) {
        int at = 1;
        while (at <= FieldRowCount && !records.field(at, DataSourceAt).empty() &&
               records.field(at, DataSourceAt) != name)
            ++at;
        // More names than field rows would leave the last ones unmapped.
        EXPECT_TRUE(records.actionData.set(at, FieldNameAt, name)) << name;
        (void)records.actionData.set(at, DataSourceAt, name);
        (void)records.actionData.set(at, records.CurrentRecord, value);
    }
}

}  // namespace torvaline::testing
