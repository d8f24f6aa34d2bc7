// The script commands' XML documents: the input is the XML a script collected, a reply of
// the back-office system, and a document file the scripts open. It is read into the record
// array over the sample's client fields, its reply values are taken into the store, the
// file is opened and counted by path, and the quote system's reply is summarised.
#include <cstddef>
#include <cstdint>
#include <string>

#include "database/database_access.h"
#include "fuzz/fuzz_engine.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/script_interpreter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvaline;
    fuzz::FuzzEngine fuzz;
    Engine& engine = fuzz.engine();
    const std::string xml = fuzz::InputText(data, size);
    fuzz.writeFile("in.xml", xml);
    fuzz.writeFile("XMLReturn.txt", xml);
    const std::string body =
        "PUSH XMLSTRING2XML><XML2ACTIONDATA><GET XML VALUE BY TAG Surname,1,TMPST1>"
        "<GET XML VALUE BY TAG WillNumber,2,TMPST2,O><GET XML VALUE BY TAG Name,1,TMPST3,S>"
        "<OPEN XML DOCUMENT C:\\in.xml><SET XML NODE //*><SET XML NODE /OnlineWill/Client>"
        "<XML2ACTIONDATA><CLOSE XML DOCUMENT><READXMLRESPONSE><WRITE XML FILE C:\\out.xml>";
    if (!fuzz.writeScriptT(body)) return 0;

    RecordArray& records = engine.database().records;
    const char* fields[] = {"Surname", "Forenames", "WillNumber", "Name", "Value"};
    int row = 0;
    for (const char* field : fields) {
        ++row;
        records.actionData.set(row, TableAt, "Clients");
        records.actionData.set(row, FieldNameAt, field);
    }
    records.TableCount = row;
    engine.scripts().XmlStringBuffer = xml;
    engine.scripts().RunBudget = 20'000;
    engine.scripts().RunScript("T");
    return 0;
}
