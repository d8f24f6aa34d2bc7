// The flat-file and CSV readers: the input's first two bytes give the record number and the
// counter, the rest is the file. Every GET FLAT ITEM layout reads it, READ and SET FLATDATA
// read it into the record array over a fixed layout of four fields, and the record array is
// written again as a CSV file and a flat file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "database/database_access.h"
#include "fuzz/fuzz_engine.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/script_interpreter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvaline;
    if (size < 2) return 0;
    fuzz::FuzzEngine fuzz;
    Engine& engine = fuzz.engine();
    fuzz.writeFile("in.dat", fuzz::InputText(data + 2, size - 2));
    const std::string body =
        "GET FLAT ITEM C:\\in.dat><GET FLAT ITEM1 C:\\in.dat,16,12><GET FLAT ITEM2 C:\\in.dat>"
        "<GET FLAT ITEM3 C:\\in.dat,100><GET FLAT ITEM5 C:\\in.dat,100><GET FLAT ITEM6 C:\\in.dat,100>"
        "<GET FLAT ITEM7 C:\\in.dat,25><READ FLATDATA C:\\in.dat,42,6><SET FLATFILE C:\\in.dat>"
        "<SET FLATDATA RECNO,5><WRITE CSV FILE C:\\out.csv><WRITE FLATDATA C:\\out.dat,40>";
    if (!fuzz.writeScriptT(body)) return 0;

    RecordArray& records = engine.database().records;
    struct Field {
        const char* name;
        const char* width;
        int start;
    } const fields[] = {{"Code", "4", 1}, {"Name", "10", 5}, {"Count", "INTEGER", 15}, {"Born", "8", 23}};
    int row = 0;
    for (const Field& field : fields) {
        ++row;
        records.actionData.set(row, TableAt, "WILLS");
        records.actionData.set(row, FieldNameAt, field.name);
        records.actionData.set(row, FieldTypeAt, field.width);
        records.actionData.set(row, StartPositionColumn, std::to_string(field.start));
    }
    records.searchdata[1][2] = "Name";
    WriteStore(engine, "TMPST3", std::to_string(data[0] % 8));
    WriteStore(engine, "RECNO", std::to_string(data[0] % 8));
    engine.scripts().ScriptCounter = static_cast<std::int16_t>(data[1] % 8);
    engine.scripts().RunBudget = 20'000;
    engine.scripts().RunScript("T");
    return 0;
}
