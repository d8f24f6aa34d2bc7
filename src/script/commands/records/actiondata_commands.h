// Script commands on the record array: the record walk, SORT ACTIONDATA, CONCAT_NEXT, the
// named copies of CACHE and UNCACHE ACTIONDATA, the field values carried into the answer
// store and the session values (ACTIONDATA2STORE, POP ACTIONDATA, LIVEDATA2ACTIONDATA),
// the user table of POPULATE USERS, the referral tracker's boxes, ADDTO and SET FILE
// SUFFIX; with the operations other parts call: the mapped field value the answer store
// reads, the date conversion of the back-office replies and the write of a field by name.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "database/records/action_data.h"

namespace torvaline {

class Engine;
struct ScriptContext;

// `ActionDataCache`: slots 1 to 20 hold named copies of the record array (slot 0 the copy
// made when every name is taken), slot 21 is the work area of SORT ACTIONDATA. A slot
// keeps the record count of the array it copied, so UNCACHE gives back both.
struct ActionDataCache {
    static constexpr int NamedSlots = 20;
    static constexpr int SortSlot = 21;
    std::array<ActionData, SortSlot + 1> copies;
    std::array<int, SortSlot + 1> recordCounts{};
    std::array<std::string, NamedSlots + 1> names{};  // `ActionDataCacheNames`, 1 to 20
    // Set by POPULATE USERS when any user entry has a password.
    bool PasswordsPresent = false;
};

void FirstActionDataRecord(ScriptContext& context, const std::string& argument);
void NextActionDataRecord(ScriptContext& context, const std::string& argument);
void SetActionDataRecord(ScriptContext& context, const std::string& argument);
void SetNumRead(ScriptContext& context, const std::string& argument);
void RotateFields(ScriptContext& context, const std::string& argument);
void SortActionData(ScriptContext& context, const std::string& argument);
void ConcatNext(ScriptContext& context, const std::string& argument);
void CacheActionData(ScriptContext& context, const std::string& argument);
void UncacheActionData(ScriptContext& context, const std::string& argument);
void PopActionData(ScriptContext& context, const std::string& argument);
void ActionDataToStore(ScriptContext& context, const std::string& argument);
void LiveDataToActionData(ScriptContext& context, const std::string& argument);
void PopulateUsers(ScriptContext& context, const std::string& argument);
void PopTrackerInfo(ScriptContext& context, const std::string& argument);
void AddToFields(ScriptContext& context, const std::string& argument);
void SetFileSuffix(ScriptContext& context, const std::string& argument);

// The joining of CONCAT_NEXT, also run by the SHORTLIST statement for some editions.
void ConcatNextFields(Engine& engine);
// Every "DATE/TIME" field's values of records 1 to 50 turned year-first (`Date_UK2SA`).
void ConvertActionDataDates(Engine& engine);
// The value written into record `record` of the first field row named `fieldName`; nothing
// when no row has that name.
void SetActionDataFieldByName(Engine& engine, int record, const std::string& fieldName, const std::string& value);
// The values (records 1 onward, to the last filled) of the field named `field` in the
// cache slot named `slot`; nothing for an unknown slot or field.
std::vector<std::string> ReadCachedRecordField(Engine& engine, const std::string& slot, const std::string& field);
// The first field row named exactly `fieldName` (1 to 120), or 0.
int ActionDataFieldRow(const RecordArray& records, const std::string& fieldName);

// The value the current database record gives a store name, with its status prefix.
std::string ReadMappedFieldValue(Engine& engine, const std::string& storeName);

}  // namespace torvaline
