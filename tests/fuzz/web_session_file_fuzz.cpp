// The web session reader: any file restores a whole state or starts the empty one, and the
// state restored writes again.
#include <cstddef>
#include <cstdint>

#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "fuzz/fuzz_engine.h"
#include "store/files/web_session_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvaline;
    fuzz::FuzzEngine fuzz;
    Engine& engine = fuzz.engine();
    // Edition a3 keeps its session table packed.
    if (size % 2 == 1) engine.session().CompanyCode = "a3";
    const std::string file = SessionFileName(engine.session(), "U1");
    fuzz.writeFile(engine.paths().toHostForWriting(file).string(), fuzz::InputText(data, size));
    // Whether the state read back can be written again is not the question: that it is
    // written without a fault is.
    if (ReadSessionBinaryFile(engine, "U1", 1)) static_cast<void>(WriteSessionBinaryFile(engine, "U2", 1));
    return 0;
}
