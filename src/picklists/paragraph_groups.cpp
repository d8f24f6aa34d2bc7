// The library list read once per run from the precedent index, and the custom category files
// appended as groups after a list's entries.
#include "picklists/paragraph_groups.h"

#include "document/assembly/assembly_services.h"
#include "document/assembly/wording/phrase_translation.h"
#include "document/editing/libraries/custom_library.h"
#include "engine/engine.h"
#include "foundation/system/messages.h"
#include "foundation/text/name_helpers.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "picklists/pick_lists.h"
#include "store/cells/answer_caches.h"

namespace torvaline {

namespace {

constexpr char HiddenKeyMark = '\xA0';
// The precedent index has no more entries than its 3-byte offsets allow; a walk that keeps
// finding labels stops there.
constexpr int MaxPrecedents = 65535;

// A "}" inside an entry is swapped for character 160, as the list loader does for the entries it
// adds.
std::string hiddenKeys(const std::string& text) { return Replace(text, "}", std::string(1, HiddenKeyMark)); }

}  // namespace

void LoadLibraryList(Engine& engine) {
    AnswerCaches& caches = engine.answerCaches();
    caches.ClearListArray();
    engine.pickLists().ListTitle = "Library";
    for (int n = 1; n <= MaxPrecedents; ++n) {
        const std::string label = Trim(LocatePrecedent(engine, "", 0, n));
        // An empty label or a "WP" label ends the whole walk, whereas a precedent whose text part
        // is empty is only left out and the walk goes on.
        if (label.empty() || label.starts_with("WP")) break;
        // The two offset reads below pass no label, so they depend on this call having located the
        // precedent first.
        LocatePrecedent(engine, label, 1, 0);
        const std::int32_t start = DecodeNumber3(LocatePrecedent(engine, "", 13, 0));
        const std::int32_t end = DecodeNumber3(LocatePrecedent(engine, "", 14, 0));
        const std::string record = ReadParagraphData(engine, start, end);
        // The record opens with a 3-byte length: a length of 20 takes characters 4 to 23.
        const std::string text = Mid(record, 4, DecodeNumber3(Left(record, 3)));
        const std::string part = hiddenKeys(SelectLanguagePart(engine, text, "P"));
        if (!part.empty()) caches.AddListArrayLine("   " + label + "   " + part);
    }
}

// Appends without clearing ListArray, so the caller clears it and sets CustomCategoryKey
// beforehand; the key's last character is the category letter ("CustomB" gives "B").
void ReadCustomCategoryFile(Engine& engine) {
    const std::string letter = Right(engine.pickLists().CustomCategoryKey, 1);
    AnswerCaches& caches = engine.answerCaches();
    const auto items = ReadCustomItems(engine, letter);
    for (int n = 1; n <= CustomCategoryItems; ++n) {
        const std::string& description = items[static_cast<std::size_t>(n)].description;
        const std::string text = RestoreEscapedText(items[static_cast<std::size_t>(n)].text);
        // An item is dropped only when both parts are empty. The others keep their own n, so gaps
        // do not renumber later entries.
        if (description.empty() && text.empty()) continue;
        caches.AddListArrayLine("   " + CustomItemEntry(letter, n) + "-" + description + " " + HiddenKeyMark + " " +
                                text);
    }
}

void AppendCustomCategoryLists(Engine& engine, std::string& request) {
    PickLists& lists = engine.pickLists();
    AnswerCaches& caches = engine.answerCaches();
    for (const CustomCategory& category : ReadCustomCategories(engine)) {
        lists.ListTitle = Replace(hiddenKeys(category.title), "&", "");
        // Without this, each group would repeat the entries of the groups before it.
        caches.ClearListArray();
        lists.CustomCategoryKey = "Custom" + category.letter;
        ReadCustomCategoryFile(engine);
        // The heading goes in even when the category has no items. A title "&Wills" with two
        // entries gives "|N*Wills|S...|S...".
        request += "|N*" + lists.ListTitle;
        for (int n = 1; n <= caches.GetListArrayCount(); ++n) request += "|S" + caches.GetListArrayLine(n);
    }
}

// Overwrites ListArray, so the list's own entries must already be in the request.
void AppendParagraphGroups(Engine& engine, std::string& request) {
    PickLists& lists = engine.pickLists();
    if (!lists.LibraryGroup) {
        const std::string title = lists.ListTitle;
        LoadLibraryList(engine);
        AnswerCaches& caches = engine.answerCaches();
        // Set even when the library is empty, so later calls do not walk the index again.
        lists.LibraryGroup.emplace();
        for (int n = 1; n <= caches.GetListArrayCount(); ++n) lists.LibraryGroup->push_back(caches.GetListArrayLine(n));
        // Loading set the title to "Library"; the restored one lasts only if no custom category
        // replaces it below.
        lists.ListTitle = title;
    }
    request += "|NLibrary";
    for (const std::string& entry : *lists.LibraryGroup) request += "|S" + entry;
    AppendCustomCategoryLists(engine, request);
}

}  // namespace torvaline
