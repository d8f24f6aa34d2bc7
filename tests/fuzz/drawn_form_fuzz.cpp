// The drawn-form item language: the input is a form file of the sample's data folder, read
// and drawn on the document view's recording canvas with the sample's answers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_engine.h"
#include "printing/forms/drawn_forms.h"
#include "printing/printing.h"
#include "store/cells/answer_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvaline;
    fuzz::FuzzEngine fuzz("zz");
    Engine& engine = fuzz.engine();
    engine.store().Write("SURNAME", ">*Smith");
    engine.store().Write("GNAMES", ">*John Albert");
    fuzz.writeFile("data/zzqef101.wqf", fuzz::InputText(data, size));
    engine.printing().forms().DrawFormFile("zzqef101.wqf", "");
    return 0;
}
