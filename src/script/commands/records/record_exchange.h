// Single values carried between the answer store and the current record of the record
// array, record values tested, the script's key/value list, and the texts other parts
// read later: exception details, short-list titles and widths, PDF overlay actions.
#pragma once

#include <array>
#include <string>
#include <utility>

namespace torvaline {

struct ScriptContext;

// What the record statements and the exchange commands keep between statements.
struct RecordStatementState {
    static constexpr std::size_t RecArraySize = 1000;
    std::array<std::pair<std::string, std::string>, RecArraySize> RecArray{};  // (key, value)
    std::string ShortlistTitles, ShortlistWidths;                              // separated by the character 129
    std::string CurrentTableKind;    // "CDB...", "XML...", "QMESSAGE" or other
    std::string XmlResponseText;     // the quote system's last reply
    std::string PendingPopupScript;  // the browser line the next page runs
    int LastComparedFieldRow = 0;    // the field row COMPARE ACTIONDATA named last
};

void StoreToActionData(ScriptContext& context, const std::string& argument);
void CompareActionData(ScriptContext& context, const std::string& argument);
void ProveData(ScriptContext& context, const std::string& argument);
void PopSwitch(ScriptContext& context, const std::string& argument);
void ReleaseCharacter(ScriptContext& context, const std::string& argument);
void VanSplit(ScriptContext& context, const std::string& argument);
void PushRecArray(ScriptContext& context, const std::string& argument);
void TestRecArray(ScriptContext& context, const std::string& argument);
void ClearRecArray(ScriptContext& context, const std::string& argument);
void SetMaxRecords(ScriptContext& context, const std::string& argument);
void AddToException(ScriptContext& context, const std::string& argument);
// SET SHORTLIST TITLES and SET SHORTLIST WIDTHS (the word tells which).
void SetShortlistList(ScriptContext& context, const std::string& argument);
void PopArray(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
