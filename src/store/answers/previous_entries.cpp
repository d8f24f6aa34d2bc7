// The previous-entry lists built from each kind's record file: the store read in multi-look
// mode for the length of one list, lead-ins dropped and address lines joined.
#include "store/answers/previous_entries.h"

#include <algorithm>
#include <array>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/kb/kb_lists.h"
#include "foundation/system/file_replace.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"
#include "store/computed/computed_names.h"
#include "store/computed/store_routines.h"
#include "store/parties/group_walk.h"

namespace torvaline {

namespace {

constexpr std::size_t recordLength = 10;
constexpr int duplicateLimit = 15;
constexpr char separator = '\xA7';  // §
constexpr std::array<std::string_view, 3> leadIns = {"c/o ", "both of ", "all of "};
constexpr int anyInstance = 60000;

// Multi-look mode for the length of one list, and off on every way out: a read left in
// that mode would walk the cells of whatever it reads next.
class MultiLook {
public:
    explicit MultiLook(AnswerStore& store) : store_(store) {}
    ~MultiLook() { set(false); }
    MultiLook(const MultiLook&) = delete;
    MultiLook& operator=(const MultiLook&) = delete;
    void set(bool on) { store_.Look(on ? "MULTILOOKON" : "MULTILOOKOFF"); }

private:
    AnswerStore& store_;
};

std::string withoutLeadIns(std::string entry) {
    for (const std::string_view leadIn : leadIns)
        if (entry.starts_with(leadIn)) entry.erase(0, leadIn.size());
    return entry;
}

// The address set's lines A to F on one line.
std::string addressEntry(AnswerStore& store) {
    std::string entry;
    for (char line = 'A'; line <= 'F'; ++line) {
        if (line != 'A') entry += ' ';
        entry += BlankUnansweredMarker(RTrim(Mid(store.Look(std::string("ADD") + line, "ANY"), 3)));
    }
    return Replace(RTrim(entry), "  ", " ");
}

}  // namespace

std::string BuildPreviousEntryList(Engine& engine, const std::string& kind) {
    const Session& session = engine.session();
    QuestionWalk walk(engine);
    walk.moveTo(session.QuestionCount);

    std::string records;
    if (!ReadWholeFile(engine.paths().toHost(session.NewDataPath + session.CompanyCode + kind + ".dat"), records))
        return {};
    AnswerStore& store = engine.store();
    std::vector<std::string>& scratch = engine.kbLists().List1;
    scratch.clear();

    MultiLook multiLook(store);
    for (std::size_t at = 0; at < records.size(); at += recordLength) {
        const std::string code = Replace(PadTo(records.substr(at, 8), 8), ".", " ");
        multiLook.set(code.starts_with("_"));
        const bool address = code == "ADDR    ";
        int duplicates = 0;
        for (bool more = true; more;) {
            std::string entry;
            if (address) {
                entry = addressEntry(store);
                more = false;
            } else {
                const std::string value = store.Look(code + EncodeNumber2(anyInstance), "ANY");
                entry = Mid(value, 3);
                if (!value.starts_with(">") || entry == "N/A" || entry == UnansweredMarker) break;
            }
            entry = withoutLeadIns(entry);
            if (entry.empty()) break;
            // Entries are kept with "}" as a no-break blank, and compared as kept.
            entry = Replace(entry, "}", "\xA0");
            if (std::find(scratch.begin(), scratch.end(), entry) == scratch.end()) {
                scratch.push_back(entry);
            } else if (++duplicates > duplicateLimit) {
                break;
            }
        }
    }

    std::string selection = store.computedNames().routines().PreviousEntrySelection(kind);
    if (selection.empty() || selection == ">*") selection = std::string(1, separator);
    for (const std::string& item : scratch) {
        const std::string marked = separator + item + separator;
        if (InStr(selection, marked) == 0) selection += item + separator;
    }
    return selection;
}

}  // namespace torvaline
