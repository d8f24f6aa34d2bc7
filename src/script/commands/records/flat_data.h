// Script commands for flat files of fixed-length records: the GET FLAT ITEM family reads
// one record into script temporaries; READ FLATDATA, WRITE FLATDATA and SET FLATDATA read
// and write a record laid out by the record array's field rows (width in column 3, start
// position in column 2056); SET FLATFILE names the file SET FLATDATA reads.
#pragma once

#include <string>

namespace torvaline {

struct ScriptContext;

// The row's values (CommandValues) name the layout: "" GET FLAT ITEM, "1", "2", "3", "5",
// "6", "7" the numbered ones.
void GetFlatItem(ScriptContext& context, const std::string& argument);
void ReadFlatData(ScriptContext& context, const std::string& argument);
void WriteFlatData(ScriptContext& context, const std::string& argument);
void SetFlatData(ScriptContext& context, const std::string& argument);
void SetFlatFile(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
