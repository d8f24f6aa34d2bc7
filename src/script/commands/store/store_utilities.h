// Small script commands that move values between the answer store and program-wide
// values: POP TABLE (a grid cell), SET GLOBAL (the user's branch), SET HBPEOPLE (a list of
// people split into temporaries), APPLY TEXT (the next printable line of a long text), SET
// SHORTLIST SORT and SERVER DISPLAY (a line on the web service's console); with the query
// the web pages address the service with and the printing of a store value.
#pragma once

#include <string>

namespace torvaline {

class Engine;
struct ScriptContext;

void PopTable(ScriptContext& context, const std::string& argument);
void SetGlobal(ScriptContext& context, const std::string& argument);
void SetHbPeople(ScriptContext& context, const std::string& argument);
void ApplyText(ScriptContext& context, const std::string& argument);
void SetShortlistSort(ScriptContext& context, const std::string& argument);
void ServerDisplay(ScriptContext& context, const std::string& argument);
// GET BENEFICIARIES (the beneficiary lists built again from the answers) and GET BEN ITEMS
// (their sentence of the items answered "Yes").
void GetBeneficiaries(ScriptContext& context, const std::string& argument);
void GetBenItems(ScriptContext& context, const std::string& argument);
// SET LVDEFSET = c: the interview's default set, one character.
void SetLvDefSet(ScriptContext& context, const std::string& argument);

// The query the web pages put after the web server page's address to send the service a
// control message.
std::string GetControlMessageQuery();
// Prints the text followed by the store's value as one text run of the print output.
void PrintStoreValueLine(Engine& engine, const std::string& text, const std::string& storeName);

}  // namespace torvaline
