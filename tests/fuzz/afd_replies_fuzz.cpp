// The AFD address finder's reply: the input is what its server sent for a postcode, read
// on the sample's will. The premises it lists are offered in the selection dialog, where
// the last one is picked; with a postcode text (an odd-sized input) the address goes back
// as the dialog's result, otherwise into the address answers. A pick is always one of the
// premises offered.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_engine.h"
#include "picklists/address/address_finders.h"
#include "picklists/selection/select_dialog.h"
#include "platform/ui.h"
#include "questionnaire/page/page_model.h"
#include "support/route_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvaline;
    fuzz::FuzzEngine fuzz("zz");
    Engine& engine = fuzz.engine();
    testing::AskEverySlot(engine);
    std::string picked;
    engine.headlessUi()->onWindow("SelectDlg", [&picked](ModalWindow& window) {
        auto& dialog = static_cast<SelectDlg&>(window);
        if (dialog.Items.empty()) return dialog.cancel();
        picked = dialog.Items.back().text;
        dialog.clickItem(static_cast<int>(dialog.Items.size()));
        dialog.ok();
    });
    const std::string postcode = size % 2 == 1 ? ">*ZZ1 1AA" : "";
    TakeAfdReply(engine, postcode, fuzz::InputText(data, size));
    const std::string& result = engine.page().DialogResult;
    if (!postcode.empty() && result != "Cancel" && !result.starts_with(picked)) __builtin_trap();
    return 0;
}
