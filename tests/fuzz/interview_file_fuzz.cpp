// The interview reader: any file LOADs or is refused whole, and one that loads saves again
// into a file that loads.
#include <cstddef>
#include <cstdint>

#include "engine/session.h"
#include "foundation/config/editions.h"
#include "fuzz/fuzz_engine.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvaline;
    fuzz::FuzzEngine fuzz;
    Engine& engine = fuzz.engine();
    // Editions of the three value-block and trailer forms: plain, scrambled, with history.
    static constexpr const char* editions[] = {"zz", "e8", "a1"};
    engine.session().CompanyCode = editions[size % 3];
    fuzz.writeFile("fuzz.wq1", fuzz::InputText(data, size));
    std::string name = "LOAD";
    std::string path = "fuzz.wq1";
    std::string option;
    engine.store().AccessStore(name, path, option);
    if (engine.interviewFiles().LoadFailedFlag != 0) return 0;
    name = "SAVE";
    path = "again.wq1";
    engine.store().AccessStore(name, path, option);
    if (engine.scripts().ScriptSuccessFlag != 1) return 0;
    // What this program wrote, it reads back.
    name = "LOAD";
    path = "again.wq1";
    engine.store().AccessStore(name, path, option);
    if (engine.interviewFiles().LoadFailedFlag != 0) __builtin_trap();
    return 0;
}
