// The case-management system's parameter file: the input is KESP.PAR in the case folder of
// the sample (in the case system's edition), read as the program does when the system
// hands it a document. Whatever it names, the read ends, and ends its reading state.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/session.h"
#include "exchange/case/case_files.h"
#include "exchange/case/case_link.h"
#include "foundation/kb/kb_tables.h"
#include "fuzz/fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvaline;
    fuzz::FuzzEngine fuzz("zz");
    Engine& engine = fuzz.engine();
    engine.session().CompanyCode = "e6";
    engine.session().SourcePath = "files\\";
    // The case folder must be the user's own, writable by nobody else.
    fuzz.writeFile("KESP/KESP.PAR", fuzz::InputText(data, size));
    std::filesystem::permissions(fuzz.home() / "KESP", std::filesystem::perms::owner_all);
    ReadCaseLaunchParameters(engine);
    if (engine.caseLink().ReadingParameters) __builtin_trap();
    return 0;
}
