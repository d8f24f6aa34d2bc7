// The user's record and branch, the access level, what the logon windows hold as typed,
// and the explorer's tracker, search and history fields.
#include "store/computed/user_names.h"
#include "explorer/file_explorer.h"
#include "foundation/config/editions.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "session/users/access_levels.h"

#include <array>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"
#include "foundation/text/name_helpers.h"
#include "foundation/text/text.h"
#include "store/cells/store_support.h"
#include "store/computed/computed_names.h"
#include "store/computed/name_table.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

// The edition whose users search no branch.
constexpr CodeList noBranchSearchEditions = "a2";
// The edition whose branch search also stops at level 4 (SEARBRAN) or above level 5.
constexpr CodeList levelBranchSearchEditions = "a1";
// The edition whose tracker document is its second detail.
constexpr CodeList trackerDetailEditions = "a8x";
// The edition whose tracker document is its first letter.
constexpr CodeList trackerLetterEditions = "a2";

enum class Form { AsKept, Trimmed, AnsweredTrimmed };

struct UserColumn {
    std::string_view name;
    std::string_view column;
    Form form;
};

// The names of the user's database record and its branch, by the record's column names.
constexpr std::array<UserColumn, 43> userColumns = {{
    {"USERSNAM", "UserSurname", Form::AnsweredTrimmed},
    {"USERFNAM", "UserForenames", Form::AnsweredTrimmed},
    {"USERSGEN", "UserGender", Form::AnsweredTrimmed},
    {"USERFOFF", "UserFileOffice", Form::Trimmed},
    {"USERBRAN", "UserBranch", Form::Trimmed},
    {"USERABRA", "UserAsscBranch", Form::Trimmed},
    {"USERABR2", "UserAsscBranch2", Form::Trimmed},
    {"OWNBRAN", "OwningBranch", Form::Trimmed},
    {"ORGNTR", "Originator", Form::AsKept},
    {"OK2FILE", "OK2File", Form::AsKept},
    {"BRANID", "BranchID", Form::AsKept},
    {"BRANOWN", "BranchOwnerID", Form::AsKept},
    {"BRANAME", "BranchName", Form::AsKept},
    {"BRANADD1", "BranchAddress1", Form::AsKept},
    {"BRANADD2", "BranchAddress2", Form::AsKept},
    {"BRANADD3", "BranchAddress3", Form::AsKept},
    {"BRANADD4", "BranchAddress4", Form::AsKept},
    {"BRANADD5", "BranchAddress5", Form::AsKept},
    {"BRAPADD1", "BranchPostalAddress1", Form::AsKept},
    {"BRAPADD2", "BranchPostalAddress2", Form::AsKept},
    {"BRAPADD3", "BranchPostalAddress3", Form::AsKept},
    {"BRAPADD4", "BranchPostalAddress4", Form::AsKept},
    {"BRAPADD5", "BranchPostalAddress5", Form::AsKept},
    {"BRANTEL", "BranchPhone", Form::AsKept},
    {"BRANFAX", "BranchFax", Form::AsKept},
    {"BRANFREE", "BranchFreeCall", Form::AsKept},
    {"BRANPRTN", "BranchPrinterName", Form::AsKept},
    {"BRANPAP1", "BranchPaper1", Form::AsKept},
    {"BRANPAP2", "BranchPaper2", Form::AsKept},
    {"BRANPAP3", "BranchPaper3", Form::AsKept},
    {"BRANFTR1", "BranchFooter1", Form::AsKept},
    {"BRANFTR2", "BranchFooter2", Form::AsKept},
    {"BRANFTR3", "BranchFooter3", Form::AsKept},
    {"BRANFTR4", "BranchFooter4", Form::AsKept},
    {"DBUSERNM", "dbusernm", Form::AsKept},
    {"DBUSERTN", "dbusertn", Form::AsKept},
    {"DBUSEREM", "dbuserem", Form::AsKept},
    {"DBUSERRN", "dbuserrn", Form::AsKept},
    {"DBAEID", "dbuseraei", Form::AsKept},
    {"DBEMPID", "dbusereid", Form::AsKept},
    {"SEARBRAN", "UserBranch", Form::Trimmed},
    {"SEARABRA", "UserAsscBranch", Form::Trimmed},
    {"SEARABR2", "UserAsscBranch2", Form::Trimmed},
}};

// The referral tracker's detail 0 is cut in some editions: the document after the file
// number, the file number alone, the person's letter, the product after the second blank.
constexpr CodeList trackerDocumentEditions = "a8 a2 a1 c2 b2 a7";
constexpr CodeList trackerFileNumberEditions = "c2 a8 a2 a1 a3 b2 a7";
constexpr CodeList trackerPersonEditions = "a3 b2";

std::string recordValue(NameCall& call, std::string_view column) {
    const auto& record = call.engine.scripts().CommandValues.UserRecord;
    const auto found = record.find(std::string(column));
    return found == record.end() ? std::string{} : found->second;
}

std::string shaped(std::string value, Form form) {
    switch (form) {
        case Form::AsKept: return value;
        case Form::Trimmed: return Trim(value);
        case Form::AnsweredTrimmed: return ">*" + Trim(value);
    }
    return value;
}

// The access level the tests compare: the product's own digit while each product has its
// own level, else the user's.
int accessLevel(NameCall& call) {
    if (call.engine.systemOptions().PerProductSecurity)
        return static_cast<int>(Val(GetProductAccessLevel(call.engine)));
    return static_cast<int>(Val(call.session().AccessLevel));
}

// The text after the first blank, "" when there is none.
std::string afterBlank(const std::string& text, int blanks) {
    int at = 0;
    for (int blank = 0; blank < blanks; ++blank) {
        at = InStr(text, " ", at + 1);
        if (at == 0) return {};
    }
    return Mid(text, at + 1);
}

// A password box of the logon windows: the traces mask its value where a script line
// takes it (the script's substitution knows these names).
std::string secretBox(const std::string& box) { return Trim(box); }

}  // namespace

std::string UserRecordValue(NameCall& call) {
    const std::string key = call.key8();
    if (key == "USERID") return call.session().UserId;
    for (const UserColumn& entry : userColumns)
        if (entry.name == key) return shaped(recordValue(call, entry.column), entry.form);
    return {};
}

std::string AccessLevelText(NameCall& call) {
    if (call.engine.systemOptions().PerProductSecurity) return GetProductAccessLevel(call.engine);
    return call.session().AccessLevel;
}

std::string SearchBranch(NameCall& call) {
    const std::string& edition = call.session().CompanyCode;
    const int level = accessLevel(call);
    if (CodeIsOneOf(edition, noBranchSearchEditions)) return {};
    if (call.key8() == "SEARBRAN") {
        if (level == 6 || level == 8 || (CodeIsOneOf(edition, levelBranchSearchEditions) && level == 4)) return {};
    } else if (CodeIsOneOf(edition, levelBranchSearchEditions) && level > 5) {
        return {};
    }
    return UserRecordValue(call);
}

std::string BranchBrokerCode(NameCall& call) { return call.text("AINBRN") + "_/_" + call.text("AINBROK"); }

std::string LogonName(NameCall& call) {
    call.name = call.key8();
    LogonBoxes& boxes = call.engine.sessions().Logon;
    if (call.name == "LOG_ID") return Trim(boxes.LogonUser);
    if (call.name == "LOG_PWD") return secretBox(boxes.LogonPassword);
    return Mid(call.raw("\xE0" + call.name), 3);
}

std::string TypedPassword(NameCall& call) {
    LogonBoxes& boxes = call.engine.sessions().Logon;
    return secretBox(call.key8() == "CHA_PWD" ? boxes.ChangePassword : boxes.ChangeNewPassword);
}

std::string TrackerDocument(NameCall& call) {
    const ExplorerState& explorer = call.engine.explorer().State;
    const std::string& edition = call.session().CompanyCode;
    if (CodeIsOneOf(edition, trackerDetailEditions)) return Trim(explorer.TrackerDetails[1]);
    if (!CodeIsOneOf(edition, trackerDocumentEditions)) return {};
    const std::string document = afterBlank(Trim(explorer.TrackerDetails[0]), 1);
    return CodeIsOneOf(edition, trackerLetterEditions) ? Left(document, 1) : document;
}

std::string TrackerFileNumber(NameCall& call) {
    const std::string detail = Trim(call.engine.explorer().State.TrackerDetails[0]);
    const int blank = InStr(detail, " ");
    return CodeIsOneOf(call.session().CompanyCode, trackerFileNumberEditions) && blank > 0 ? Left(detail, blank - 1)
                                                                                           : detail;
}

std::string TrackerPerson(NameCall& call) {
    const std::string detail = Trim(call.engine.explorer().State.TrackerDetails[0]);
    return CodeIsOneOf(call.session().CompanyCode, trackerPersonEditions) ? Left(afterBlank(detail, 1), 1) : detail;
}

std::string TrackerProduct(NameCall& call) {
    const std::string detail = Trim(call.engine.explorer().State.TrackerDetails[0]);
    return CodeIsOneOf(call.session().CompanyCode, trackerPersonEditions) ? afterBlank(detail, 2) : detail;
}

// The search fields go into the explorer's database query: apostrophes are escaped so that
// a typed name cannot end the query's text.
std::string SearchField(NameCall& call) {
    const std::size_t field = static_cast<std::size_t>(call.key8()[7] - '1');
    return EscapeApostrophes(call.session(), call.engine.explorer().State.SearchFields[field]);
}

// Lower-case status letters among the first 13 are kept as the characters 128 higher, the
// form the explorer's database stores them in.
std::string StatusFilterText(NameCall& call) {
    std::string filter = call.engine.explorer().State.StatusFilter;
    for (std::size_t at = 0; at < filter.size() && at < 13; ++at)
        if (filter[at] >= 'a' && filter[at] <= 'z') filter[at] = static_cast<char>(filter[at] + 128);
    return filter;
}

std::string HistoryKeyPart(NameCall& call) {
    struct KeyPart {
        std::string_view name;
        bool second;
        int start;
        int length;
    };
    constexpr std::array<KeyPart, 7> parts = {{{"HISTID", false, 1, 8},
                                               {"SHOWNUM", false, 3, 5},
                                               {"SHOWBNCH", false, 9, 3},
                                               {"HISTPSN", true, 1, 8},
                                               {"SHOWCLT", true, 1, 8},
                                               {"SHOWID", true, 1, 1},
                                               {"SHOWPSN", true, 10, 1}}};
    const ExplorerState& explorer = call.engine.explorer().State;
    const std::string key = call.key8();
    for (const KeyPart& part : parts)
        if (part.name == key)
            return Mid(part.second ? explorer.HistoryKey2 : explorer.HistoryKey1, part.start, part.length);
    return {};
}

std::string ClientProfile(NameCall& call) {
    const WebState& web = call.engine.service().Web;
    const auto found = web.ClientProfiles.find(web.ClientEndId);
    return found == web.ClientProfiles.end() ? std::string{} : found->second;
}

}  // namespace torvaline
