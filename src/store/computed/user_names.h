// User, branch and form-field names: the logged-on user's record and branch, the access
// level, what the user typed into the logon and change-password windows, and the referral
// tracker, search and history fields of the file explorer.
#pragma once

#include <string>

namespace torvaline {

struct NameCall;

std::string UserRecordValue(NameCall& call);    // "USERID", "BRANAME", "DBUSERNM" ... by column
std::string AccessLevelText(NameCall& call);    // "ACCESS"
std::string SearchBranch(NameCall& call);       // "SEARBRAN", "SEARABRA", "SEARABR2"
std::string BranchBrokerCode(NameCall& call);   // "KOVABCD"
std::string LogonName(NameCall& call);          // "LOG_" names
std::string TypedPassword(NameCall& call);      // "CHA_PWD", "CHA_NEW"
std::string TrackerDocument(NameCall& call);    // "TR_DOC"
std::string TrackerFileNumber(NameCall& call);  // "TR_WILNO"
std::string TrackerPerson(NameCall& call);      // "TR_PRSON"
std::string TrackerProduct(NameCall& call);     // "TR_PROD"
std::string SearchField(NameCall& call);        // "SEARGEN1" to "SEARGEN6"
std::string StatusFilterText(NameCall& call);   // "SEARSTAT"
std::string HistoryKeyPart(NameCall& call);     // "HISTID", "HISTPSN", "SHOW..." names
std::string ClientProfile(NameCall& call);      // "UPROFILE"

}  // namespace torvaline
