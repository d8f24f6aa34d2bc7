// The web front and the dispatcher: each input line is the query of a service address as a
// browser may send it ("{ID}" stands for the session opened before). The front maps it onto
// a request envelope, stamped by the engine's clock, or refuses it; the host serves every
// envelope on the sample's will, and a reply echoes the stamp of its request.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/text/text.h"
#include "fuzz/fuzz_web_session.h"
#include "webservice/host/requests/http_front.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvaline;
    const std::string input = fuzz::InputText(data, size);
    (void)DecodeFrontText(input);
    (void)ReplyPage(input);
    fuzz::FuzzWebSession web;
    if (!web.ready()) __builtin_trap();
    FrontSettings settings;
    settings.productCode = "wq";
    std::size_t at = 0;
    for (int line = 0; line < 6 && at <= input.size(); ++line) {
        std::size_t end = input.find('\n', at);
        if (end == std::string::npos) end = input.size();
        const std::string query = Replace(input.substr(at, end - at), "{ID}", web.id());
        at = end + 1;
        const std::string stamp = fuzz::StampNow(web.engine());
        const std::string nonce = "NONCE0000000" + Format(10 + line, "00");
        const auto request = MapFrontQuery(query, line % 2 == 1, settings, stamp, nonce);
        if (!request) continue;
        const auto reply = web.serve(request->body, request->label);
        if (reply) {
            if (reply->find("|OUT|" + stamp + "|") == std::string::npos) __builtin_trap();
            (void)ReplyPage(*reply);
        }
        if (web.engine().endRequested()) break;
    }
    return 0;
}
