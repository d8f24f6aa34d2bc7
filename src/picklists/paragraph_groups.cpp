#include "picklists/paragraph_groups.h"

#include <fstream>

#include "document/assembly/assembly_services.h"
#include "document/assembly/phrase_translation.h"
#include "engine/engine.h"
#include "engine/stand_ins.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/name_helpers.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "picklists/pick_lists.h"
#include "store/cells/answer_caches.h"

namespace torvaline {

namespace {

constexpr char HiddenKeyMark = '\xA0';
constexpr int CategoryItems = 100;
// The precedent index has no more entries than its 3-byte offsets allow; a walk that keeps
// finding labels stops there.
constexpr int MaxPrecedents = 65535;

std::string hiddenKeys(const std::string& text) { return Replace(text, "}", std::string(1, HiddenKeyMark)); }

// One value of a line written by the custom paragraph window: a double-quoted text.
std::string quotedValue(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = Trim(line);
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') return line.substr(1, line.size() - 2);
    return line;
}

// The product INI file in the working folder.
std::string productIniPath(Engine& engine) { return engine.session().CompanyCode + "prod.ini"; }

}  // namespace

void LoadLibraryList(Engine& engine) {
    AnswerCaches& caches = engine.answerCaches();
    caches.ClearListArray();
    engine.pickLists().ListTitle = "Library";
    for (int n = 1; n <= MaxPrecedents; ++n) {
        const std::string label = Trim(LocatePrecedent(engine, "", 0, n));
        if (label.empty() || label.starts_with("WP")) break;
        LocatePrecedent(engine, label, 1, 0);
        const std::int32_t start = DecodeNumber3(LocatePrecedent(engine, "", 13, 0));
        const std::int32_t end = DecodeNumber3(LocatePrecedent(engine, "", 14, 0));
        const std::string record = ReadParagraphData(engine, start, end);
        const std::string text = Mid(record, 4, DecodeNumber3(Left(record, 3)));
        const std::string part = hiddenKeys(SelectLanguagePart(engine, text, "P"));
        if (!part.empty()) caches.AddListArrayLine("   " + label + "   " + part);
    }
}

void ReadCustomCategoryFile(Engine& engine) {
    const Session& session = engine.session();
    const std::string key = engine.pickLists().CustomCategoryKey;
    const std::string letter = Right(key, 1);
    std::ifstream in(engine.paths().toHost(session.DatabasePath + session.CompanyCode + "Custom" + letter + ".txt"),
                     std::ios::binary);
    if (!in) return;
    AnswerCaches& caches = engine.answerCaches();
    std::string description, text;
    for (int n = 1; n <= CategoryItems; ++n) {
        if (!std::getline(in, description) || !std::getline(in, text)) return;
        description = quotedValue(description);
        text = RestoreEscapedText(quotedValue(text));
        if (description.empty() && text.empty()) continue;
        const std::string number = Right("0" + std::to_string(n % 100), 2);
        caches.AddListArrayLine("   CP-" + letter + number + "-" + description + " " + HiddenKeyMark + " " + text);
    }
}

void AppendCustomCategoryLists(Engine& engine, std::string& request) {
    PickLists& lists = engine.pickLists();
    AnswerCaches& caches = engine.answerCaches();
    const std::string ini = productIniPath(engine);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string key = std::string("Custom") + letter;
        const std::string value = hiddenKeys(engine.messages().ReadIniValue("Custom Catagories", key, ini));
        if (value.empty()) continue;
        lists.ListTitle = Replace(value, "&", "");
        caches.ClearListArray();
        lists.CustomCategoryKey = key;
        ReadCustomCategoryFile(engine);
        request += "|N*" + lists.ListTitle;
        for (int n = 1; n <= caches.GetListArrayCount(); ++n) request += "|S" + caches.GetListArrayLine(n);
    }
}

void AppendParagraphGroups(Engine& engine, std::string& request) {
    PickLists& lists = engine.pickLists();
    if (!lists.LibraryGroup) {
        const std::string title = lists.ListTitle;
        LoadLibraryList(engine);
        AnswerCaches& caches = engine.answerCaches();
        lists.LibraryGroup.emplace();
        for (int n = 1; n <= caches.GetListArrayCount(); ++n) lists.LibraryGroup->push_back(caches.GetListArrayLine(n));
        lists.ListTitle = title;
    }
    request += "|NLibrary";
    for (const std::string& entry : *lists.LibraryGroup) request += "|S" + entry;
    AppendCustomCategoryLists(engine, request);
}

}  // namespace torvaline
