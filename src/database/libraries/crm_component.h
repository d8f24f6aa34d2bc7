// The CRM component of edition a5: a library named by the component's program identifier
// ("libDorvex.VantiveInterface.so") with the C entry points Connect, Perform and
// Disconnect, each passing fixed-size 8-bit text buffers. Perform takes the table, the
// "~"-joined field list, the criteria (field~operator~value~connector, ...) and the data,
// and answers in two counts, the error text ("0" when all went well) and the data, the
// records' values joined by "~" and closed by "§".
#pragma once

#include <cstdint>
#include <string>

namespace torvaline {

class DatabaseAccess;

inline constexpr const char* CrmLibraryName = "libDorvex.VantiveInterface.so";
inline constexpr std::size_t CrmTextSize = 4096;
inline constexpr std::size_t CrmDataSize = 65536;

// The entry points as the library exports them.
extern "C" {
using CrmConnectCall = int (*)(char* errorText, char* userId);
using CrmPerformCall = int (*)(std::int32_t* countA, std::int32_t* countB, char* errorText, const char* criteria,
                               const char* action, const char* table, const char* fieldList, char* data);
using CrmDisconnectCall = int (*)(char* errorText);
}

// The texts Perform is given, built from the record array and the search rows; false, after
// a message naming the field, when a value holds "~" or "§".
struct CrmRequest {
    std::string table, fieldList, criteria, data;
};
[[nodiscard]] bool BuildCrmRequest(DatabaseAccess& db, bool write, CrmRequest& request);

// Logs in (asking again while the user answers Yes to a refused login); DbConnected set
// when it worked.
void CrmLogin(DatabaseAccess& db);
void CrmLogout(DatabaseAccess& db);
void CrmReadRecord(DatabaseAccess& db, const std::string& action);
void CrmWriteRecord(DatabaseAccess& db);

}  // namespace torvaline
