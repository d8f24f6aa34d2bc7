// The CRM component as the tests stand it in: the login takes the user of TORVALINE_CRM_USER
// (refused when it is empty); Perform keeps its texts, one a line, in the file named by
// TORVALINE_CRM_REQUEST and answers with the counts, error text and data of
// TORVALINE_CRM_COUNTS ("a,b"), TORVALINE_CRM_ERROR and TORVALINE_CRM_DATA. With
// TORVALINE_CRM_HOLD naming a file, each call waits until that file is there (at most 30 s)
// and removes it: the component is busy until the test lets it answer.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {
const char* value(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

void holdWhileBusy() {
    const char* hold = std::getenv("TORVALINE_CRM_HOLD");
    if (!hold || !*hold) return;
    for (int turn = 0; turn < 3000 && !std::filesystem::exists(hold); ++turn)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::filesystem::remove(hold);
}
}  // namespace

extern "C" int Connect(char* errorText, char* userId) {
    holdWhileBusy();
    std::strcpy(errorText, "0");
    std::strncpy(userId, value("TORVALINE_CRM_USER"), 4000);
    return 0;
}

extern "C" int Perform(std::int32_t* countA, std::int32_t* countB, char* errorText, const char* criteria,
                       const char* action, const char* table, const char* fieldList, char* data) {
    holdWhileBusy();
    if (const char* path = std::getenv("TORVALINE_CRM_REQUEST"))
        std::ofstream(path, std::ios::binary) << criteria << "\n"
                                              << action << "\n"
                                              << table << "\n"
                                              << fieldList << "\n"
                                              << data << "\n";
    *countA = std::atoi(value("TORVALINE_CRM_COUNTS"));
    const char* comma = std::strchr(value("TORVALINE_CRM_COUNTS"), ',');
    *countB = comma ? std::atoi(comma + 1) : 0;
    std::strncpy(errorText, value("TORVALINE_CRM_ERROR"), 4000);
    std::strncpy(data, value("TORVALINE_CRM_DATA"), 60000);
    return 0;
}

extern "C" int Disconnect(char* errorText) {
    std::strcpy(errorText, "0");
    return 0;
}
