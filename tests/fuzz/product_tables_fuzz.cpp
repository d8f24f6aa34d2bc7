// The product's tables and the question rebuild on members of their real size: the input's
// first byte chooses a member of the sample's will data file, the next two give a place in
// it (base-256, taken modulo the member's length plus one), and the rest overwrites the
// member from there, running on past its end when longer. The product's tables are read
// again from the file and the question list rebuilt in full; a member left as it was gives
// the sample's own question count.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/session.h"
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

int rebuiltQuestionCount(torvaline::fuzz::FuzzEngine& fuzz, const std::vector<torvaline::kbc::KbMember>& members) {
    using namespace torvaline;
    std::string packed;
    if (kbc::PackDataFile(members, packed)) return -1;
    fuzz.writeFile("data/zzDATA.wqB", packed);
    fuzz.engine().kbTables().InitProductTables();
    RebuildAllQuestions(fuzz.engine());
    return fuzz.engine().session().QuestionCount;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvaline;
    if (size < 3) return 0;
    fuzz::FuzzEngine fuzz("zz");
    std::string file;
    if (!ReadWholeFile(fuzz.home() / "data" / "zzDATA.wqB", file)) __builtin_trap();
    std::vector<kbc::KbMember> members = membersOf(file);
    if (members.empty()) __builtin_trap();
    // The sample's own count, from its data file packed again as it stands.
    static const int sampleCount = rebuiltQuestionCount(fuzz, members);
    if (sampleCount <= 0) __builtin_trap();

    std::string& member = members[data[0] % members.size()].bytes;
    const std::size_t place = (static_cast<std::size_t>(data[1]) * 256 + data[2]) % (member.size() + 1);
    const std::string patch = fuzz::InputText(data + 3, size - 3);
    const std::string before = member;
    member.replace(place, std::min(patch.size(), member.size() - place), patch);
    const int count = rebuiltQuestionCount(fuzz, members);
    if (member == before && count != sampleCount) __builtin_trap();
    return 0;
}
