// The client guides chosen from the answers and kept in the file details, and the index
// page's rows built from them for the drawn forms.
#include "script/control/client_guides.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/file_details.h"
#include "foundation/text/text.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

namespace {

// One guide question and the store names that select it; a value under any one of them is enough.
// The slashes around the question belong to the stored text.
struct GuideTopic {
    std::vector<std::string_view> stores;
    std::string_view question;
};

// The table is built once, on the first call. Its order is the order of the guides in the file
// details and so on the index page.
const std::vector<GuideTopic>& guideTopics() {
    static const std::vector<GuideTopic> topics = {
        {{"PDA1a", "PdA1a", "PDA1b", "PdA1b"}, "/Why should I have an Enduring Power of Attorney?/"},
        {{"TRTDT1", "TrTDT1"}, "/Why should I consider a testamentary discretionary trust?/"},
        {{"TRLIT1", "TrLIT1"}, "/Why should I consider using a testamentary life interest?/"},
        {{"TRPRT1", "TrPRT1"}, "/How can I protect a beneficiary with special needs?/"},
        {{"TREDF1", "TrEDF1"}, "/How can I provide for my children's education in my Will?/"},
        {{"SDBDB", "SdBDB", "SDNBD", "SdNBD"}, "/Why should I make a binding death benefit nomination?/"},
        {{"SDCAP", "SdCAP"}, "/Why should I consider establishing a child allocated pension?/"},
        {{"SDRB", "SdRB"},
         "/Why should I consider transferring my superannuation benefit using a reversionary pension?/"},
        {{"SDB", "SdB"}, "/Will my Death Benefit ETP be subject to tax in the hands of my beneficiaries?/"},
        {{"ENFTR", "EnFTR"}, "/How do I transfer control of my family trust?/"},
        {{"ENCO"}, "/How do I transfer control of my family company?/"},
    };
    return topics;
}

constexpr int IndexSessionValues = 60;

// The pieces of `text` that end with "//"; what follows the last "//" is not one.
std::vector<std::string> piecesBeforeDoubleSlash(const std::string& text) {
    // Positions count from 1. "a//b//c" gives "a" and "b": the first mark is at 2, the search goes
    // on from 4, and "c" has no mark after it.
    std::vector<std::string> pieces;
    int from = 1;
    for (int at = InStr(text, "//"); at > 0; at = InStr(text, "//", from)) {
        pieces.push_back(Mid(text, from, at - from));
        from = at + 2;
    }
    return pieces;
}

// The kind decides the layout: "S" gets 13 blanks at its end, "M" goes into capitals with its
// first word set to a fixed width, and other kinds get just the replacements.
std::string headingDisplay(const std::string& kind, std::string display) {
    display = Replace(display, ":", "");
    display = Replace(display, "_", " ");
    display = Replace(display, ")", ")    ");
    if (kind == "S") return display + Space(13);
    if (kind != "M") return display;
    // The first word and its blank take five places; a heading of one word stays whole.
    const int blank = InStr(display, " ");
    // A single word is padded to five places but not cut: "Will" becomes "WILL " and "Summary"
    // becomes "SUMMARY".
    if (blank == 0) return UCase(Left(display + Space(5), std::max<int>(5, static_cast<int>(display.size()))));
    // "1. Assets" has its blank at 3, so "1. " is filled up to five places and "ASSETS" starts at
    // the sixth.
    return UCase(Left(Left(display, blank) + Space(5), 5) + Mid(display, blank + 1));
}

}  // namespace

std::string ChosenClientGuides(Engine& engine) {
    KeptCurrentQuestion kept(engine.session());
    engine.session().CurrentQuestion = engine.session().FirstQuestion;
    std::string guides;
    for (const GuideTopic& topic : guideTopics())
        for (const std::string_view store : topic.stores)
            if (!Mid(LookStore(engine, store, ""), 3).empty()) {
                // Leaving the loop here adds a question once even when several of its stores hold
                // a value. Two chosen questions give "/A?//B?/", and the doubled slash between
                // them is where BuildIndexContent later separates them.
                guides += topic.question;
                break;
            }
    return guides;
}

void SetClientGuides(Engine& engine) { engine.fileDetails().SetFileDetail("CG=", ChosenClientGuides(engine)); }

void SetClientGuidesWord(ScriptContext& context, const std::string&) { SetClientGuides(context.engine); }

// Each heading is "kind,display,link" closed by "//". For the kinds M, S, M the rows are 1, 3 and
// 5: a main heading leaves a blank row below it and, after the first, one above it. "CLIENT
// GUIDES" then goes to row 8 and the guides start at row 10.
IndexContentTable BuildIndexContent(const std::string& headings, const std::string& guides) {
    IndexContentTable table{};
    int r = 0;
    const auto put = [&](int row, IndexContentRow content) {
        // Rows past 100 are dropped silently while the row counter runs on, so a long list loses
        // its end and writes nothing outside the table.
        if (row >= 1 && row <= IndexContentRows) table[static_cast<std::size_t>(row)] = std::move(content);
    };
    for (const std::string& item : piecesBeforeDoubleSlash(headings)) {
        const int first = InStr(item, ",");
        const int second = first > 0 ? InStr(item, ",", first + 1) : 0;
        // An item with fewer than two commas is passed over and takes no row. Further commas
        // belong to the link.
        if (second == 0) continue;
        const std::string kind = Left(item, first - 1);
        r += kind == "M" && r > 0 ? 2 : 1;
        put(r, {kind, headingDisplay(kind, Mid(item, first + 1, second - first - 1)), Mid(item, second + 1)});
        if (kind == "M") ++r;
    }
    // This heading is written even when no guide was chosen.
    put(r + 2, {{}, "CLIENT GUIDES", {}});
    r += 3;
    // The last guide ends in a single "/", and the added one completes the "//" that closes it. An
    // empty text becomes "/" and gives no rows.
    for (const std::string& piece : piecesBeforeDoubleSlash(guides + "/"))
        put(++r, {"C", Replace(piece, "/", "") + Space(15), {}});
    return table;
}

std::string IndexFieldText(const IndexContentRow& row) {
    return row.link.empty() ? row.display : row.display + " ->> " + row.link;
}

// The built rows go to the scripts' IndexContent; the store gets one fixed value under "-IDXL01"
// to "-IDXL60", and "-RIS4" from the file details.
void GetIndexContent(ScriptContext& context, const std::string&) {
    Engine& engine = context.engine;
    const FileDetailLists& details = engine.fileDetails();
    for (int n = 1; n <= IndexSessionValues; ++n) WriteStore(engine, "-IDXL" + Format(n, "00"), ">*TESTINDEXITEM,1");
    context.scripts.IndexContent =
        BuildIndexContent(details.GetLiveDataFileDetail("IndexSectHeadings"), details.GetLiveDataFileDetail("CG"));
    WriteStore(engine, "-RIS4", ">*" + details.GetLiveDataFileDetail("RIS4"));
}

}  // namespace torvaline
