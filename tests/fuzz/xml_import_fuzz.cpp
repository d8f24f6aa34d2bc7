// The XML imports on the sample's will: the input's first byte chooses the reader, the rest
// is the XML. 0: an application form read into the store (first or second client); 1: the
// online will service's data, every section imported; 2: the customer-relationship launch
// file, read at start-up into the interview.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/session.h"
#include "exchange/crm/crm_launch_file.h"
#include "exchange/crm/crm_link.h"
#include "exchange/import/forms/application_form.h"
#include "exchange/import/online_import.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/kb/activity_list.h"
#include "fuzz/fuzz_engine.h"
#include "support/route_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvaline;
    if (size == 0) return 0;
    fuzz::FuzzEngine fuzz("zz");
    Engine& engine = fuzz.engine();
    testing::AskEverySlot(engine);
    const std::string xml = fuzz::InputText(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            fuzz.writeFile("forms/form.xml", xml);
            ImportApplicationFormXml(engine, "forms\\form.xml", data[0] & 4);
            break;
        case 1: {
            OnlineImport import(engine);
            if (import.LoadWillData(xml)) import.ImportAllSections();
            break;
        }
        default: {
            engine.catalogue().LoadProductTable();
            engine.activity().LoadActivityList();
            CrmLink& link = engine.crmLink();
            link.CrmLinkedMode = true;
            link.LaunchId = "C1001";
            const auto folder = engine.paths().toHostForWriting(engine.session().ExplorerPath);
            std::filesystem::create_directories(folder);
            std::ofstream(folder / "Launch_C1001.xml", std::ios::binary) << xml;
            (void)ReadCrmLaunchFile(engine);
            break;
        }
    }
    return 0;
}
