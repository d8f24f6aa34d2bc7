// A plug-in for the tests, written against plugin_abi.h. Its functions:
//   "Echo3"    returns three values: the parameter count, the first text and "third"; result 0
//   "Warn"     result 0 with error 1002 "Partial answer"
//   "Fail"     result 7 with error 55 "Refused"
//   "Records"  returns a record array whose field row 1 names two fields with two records,
//              after one plain value "table"; the first parameter's table (when given) must
//              hold "Surname" at row 1, column 2 or the result is 9
//   "SendXMLDoc" the same as "Records"
#include <cstring>

#include "script/commands/outside/plugin_abi.h"

extern "C" int torvaline_plugin_abi(void) { return TORVALINE_PLUGIN_ABI; }
extern "C" int torvaline_plugin_initialise(void) { return 0; }

namespace {
void put(const TorvalinePluginHost* host, const char* text) { host->return_value(host->context, text, strlen(text)); }
}  // namespace

extern "C" int32_t torvaline_plugin_call(const char* function, const TorvalinePluginParameter* parameters, size_t count,
                                         const TorvalinePluginHost* host) {
    if (strcmp(function, "Echo3") == 0) {
        char number[16];
        number[0] = static_cast<char>('0' + static_cast<int>(count % 10));
        number[1] = 0;
        put(host, number);
        if (count > 0 && parameters[0].kind == TORVALINE_PARAMETER_TEXT)
            host->return_value(host->context, parameters[0].text, parameters[0].length);
        else
            put(host, "");
        put(host, "third");
        return 0;
    }
    if (strcmp(function, "Warn") == 0) {
        host->set_error(host->context, 1002, "Partial answer", 14);
        put(host, "ignored");
        return 0;
    }
    if (strcmp(function, "Fail") == 0) {
        host->set_error(host->context, 55, "Refused", 7);
        return 7;
    }
    if (strcmp(function, "Records") == 0 || strcmp(function, "SendXMLDoc") == 0) {
        if (count > 0 && parameters[0].kind == TORVALINE_PARAMETER_TABLE) {
            const size_t at = static_cast<size_t>(parameters[0].columns) + 2;
            if (parameters[0].cellLengths[at] != 7 || memcmp(parameters[0].cells[at], "Surname", 7) != 0) return 9;
        }
        put(host, "table");
        /* rows 0-2, columns 0-6: row 1 and 2 are fields; records 1 and 2 at columns 5 and 6 */
        static const char* const cells[3 * 7] = {"",  "",  "",         "", "", "",      "",
                                                 "a", "b", "Surname",  "", "", "Smith", "Jones",
                                                 "c", "",  "Forename", "", "", "Ann",   ""};
        size_t lengths[3 * 7];
        for (int k = 0; k < 21; ++k) lengths[k] = strlen(cells[k]);
        host->return_table(host->context, 3, 7, cells, lengths);
        return 0;
    }
    return 1;
}
