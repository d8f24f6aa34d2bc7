// The data-file reader: every member the directory names is searched for and read whole
// and by lines; no reader may pass the end of the file or of the member.
#include <cstddef>
#include <cstdint>

#include "foundation/kb/kb_file.h"
#include "fuzz/fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvaline;
    fuzz::FuzzEngine fuzz;
    Engine& engine = fuzz.engine();
    const std::string file = fuzz::InputText(data, size);
    fuzz.writeFile("data/zzDATA.wqB", file);
    KbFile& kb = engine.kbFile();
    for (std::size_t entry = 0; entry < 50 && (entry + 1) * 20 <= file.size(); ++entry) {
        const std::string name = file.substr(entry * 20, 8);
        if (name.find_first_of(std::string_view("\0.", 2)) != std::string::npos) continue;
        const std::string member = name + ".wq";
        if (const auto bytes = kb.ReadKbMember(member);
            bytes && kb.KbRecordLength >= 0 && bytes->size() > static_cast<std::size_t>(kb.KbRecordLength))
            __builtin_trap();  // more than the member holds
        // The lines of a broken member may be none; that they are read without a fault is
        // what counts.
        static_cast<void>(kb.ReadKbMemberLines(member));
        static_cast<void>(kb.ReadKbMemberLines(member, 1));
        std::string searched = member;
        if (kb.OpenKbSection(searched) == 1) {
            kb.DataFile().seek(kb.KbRecordOffset);
            for (int line = 0; line < 10000 && kb.MemberBytesLeft() > 0; ++line) kb.ReadKbLine(7);
            if (kb.DataFile().position() > kb.KbRecordOffset + static_cast<std::int64_t>(kb.KbRecordLength))
                __builtin_trap();  // read past the member's end
            kb.CloseKbFile();
        }
    }
    return 0;
}
