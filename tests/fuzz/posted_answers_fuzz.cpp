// The posted answers of a question page: the input is what the browser posts after the
// page's check ("NN:answer|NN:answer|..."), stored on the sample's first page; the next
// page is then built from the store it left.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_web_session.h"
#include "webservice/host/requests/posted_answers.h"
#include "webservice/host/service_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvaline;
    fuzz::FuzzWebSession web;
    if (!web.ready()) return 0;
    Engine& engine = web.engine();
    const std::string input = fuzz::InputText(data, size);
    (void)ComposedAnswerValue(engine, input);
    std::string posted = "|Quest=" + std::to_string(engine.service().WebItemCount) + "|" + input;
    std::vector<std::string> refused;
    StorePostedAnswers(engine, posted, &refused);
    (void)web.serve(web.id() + "|IN|10:00:02|NX", web.id());
    return 0;
}
