// The product's tables and the question rebuild: the input's first byte chooses a member of
// the sample's will data file, the rest replaces that member's content. The product's
// tables are read again from the file and the question list rebuilt in full.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/kb/kb_tables.h"
#include "foundation/system/file_replace.h"
#include "foundation/text/number_codes.h"
#include "fuzz/fuzz_engine.h"
#include "kbc/kb_builder.h"
#include "questionnaire/flow/question_list.h"

namespace {

// The members of a data file: its directory holds 50 entries of 20 bytes, the name in
// bytes 1-8, the offset in 13-15 and the length in 16-18.
std::vector<torvaline::kbc::KbMember> membersOf(const std::string& file) {
    std::vector<torvaline::kbc::KbMember> members;
    for (std::size_t entry = 0; entry < 50 && (entry + 1) * 20 <= file.size(); ++entry) {
        std::string name = file.substr(entry * 20, 8);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
        if (name.empty()) continue;
        const auto offset = static_cast<std::size_t>(torvaline::DecodeNumber3(file.substr(entry * 20 + 12, 3)));
        const auto length = static_cast<std::size_t>(torvaline::DecodeNumber3(file.substr(entry * 20 + 15, 3)));
        if (offset + length > file.size()) continue;
        members.push_back({name, file.substr(offset, length), name});
    }
    return members;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvaline;
    if (size == 0) return 0;
    fuzz::FuzzEngine fuzz("zz");
    Engine& engine = fuzz.engine();
    std::string file;
    if (!ReadWholeFile(fuzz.home() / "data" / "zzDATA.wqB", file)) return 0;
    std::vector<kbc::KbMember> members = membersOf(file);
    if (members.empty()) return 0;
    members[data[0] % members.size()].bytes = fuzz::InputText(data + 1, size - 1);
    std::string packed;
    if (kbc::PackDataFile(members, packed)) return 0;
    fuzz.writeFile("data/zzDATA.wqB", packed);
    engine.kbTables().InitProductTables();
    RebuildAllQuestions(engine);
    return 0;
}
