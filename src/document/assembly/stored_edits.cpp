// MergeStoredEdits: each built row matched to a stored one by key, the user's edits,
// deletions and created rows carried over, and inserted numbering continued.
#include "document/assembly/stored_edits.h"

#include <algorithm>
#include <array>
#include <vector>

#include "document/assembly/document_assembly.h"
#include "document/assembly/document_build.h"
#include "document/editing/document_editing.h"
#include "document/editing/edit_state.h"
#include "document/editing/numbering/paragraph_numbering.h"
#include "document/editing/numbering/resequencing.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

// Editions whose kept inserted paragraphs continue the numbering.
constexpr CodeList continuedNumberingEditions = "a2";

using BuildRow = std::array<std::string, 9>;
using DocumentRow = std::array<std::string, 10>;

// A row key is read by position: characters 1-2 hold the status, 3-10 the part that identifies the
// row, and 11 the review mark.
std::string Status(const std::string& key) { return Left(key, 2); }
// Leaves out the status and the review mark, so a row still matches after its status or mark has
// changed.
std::string MatchKey(const std::string& key) { return Mid(key, 3, 8); }

// The padding guarantees that index 10 exists even for a short or empty key; whatever stood past
// the mark is cut off.
void SetReviewMark(std::string& key, char mark) {
    key = Left(key + Space(11), 11);
    key[10] = mark;
}

// A stored row as a build row: columns 1-5 and its row type, current text and previous key.
BuildRow FromStored(const DocumentRow& stored) {
    // Column 0 stays empty, and the stored column 9 (the next key) is left behind because a build
    // row ends at column 8.
    BuildRow row;
    for (int c = 1; c <= 8; ++c) row[static_cast<std::size_t>(c)] = stored[static_cast<std::size_t>(c)];
    return row;
}

// A numbering code: characters 1-3 the row's own codes, 4-7 its levels 1-4.
constexpr std::size_t LevelsAt = 3;
using Levels = std::array<int, 4>;

// Levels are raw character values, not digits: after the three codes, characters of value 2 and 1
// give {2, 1, 0, 0}. The unsigned cast keeps values above 127 positive, and a code too short for a
// level reads as 0 there.
Levels LevelsOf(const std::string& numbering) {
    Levels levels{};
    for (std::size_t k = 0; k < 4; ++k)
        if (LevelsAt + k < numbering.size()) levels[k] = static_cast<unsigned char>(numbering[LevelsAt + k]);
    return levels;
}

// A row that carries a number: not deleted, with a type letter and a text other than ".".
bool IsNumberedRow(const DocumentRow& row) {
    const std::string text = Trim(row[7]);
    // The size test must come before the look at the third character, so that a short code counts
    // as unnumbered.
    return !row[1].starts_with("D") && row[4].size() > 2 && row[4][2] != ' ' && !text.empty() && text != ".";
}

// Whether `levels` come straight after `before`: the same levels down to one that is one
// more (or 1 under a level that had none), with no deeper level.
bool ContinuesNumbering(const Levels& before, const Levels& levels) {
    // After {2, 3, 0, 0}, the levels {2, 4, 0, 0}, {2, 3, 1, 0} and {3, 0, 0, 0} continue the
    // numbering, while {2, 5, 0, 0} and {2, 4, 1, 0} do not. With no numbered row above, `before`
    // is all zeros and only {1, 0, 0, 0} passes. Levels that are all zero never pass, so such a
    // row gets a new number.
    int deepest = 3;
    while (deepest > 0 && levels[static_cast<std::size_t>(deepest)] == 0) --deepest;
    for (int k = 0; k < deepest; ++k)
        if (levels[static_cast<std::size_t>(k)] != before[static_cast<std::size_t>(k)]) return false;
    const int level = levels[static_cast<std::size_t>(deepest)];
    const int previous = before[static_cast<std::size_t>(deepest)];
    return level == previous + 1 || (previous == 0 && level == 1);
}

// Edition a2's inserted rows (numbering "XXX" and levels) keep their numbers only where
// they still follow the row before them; otherwise they are numbered after the nearest
// numbered row above. Either way the rows after them are renumbered from theirs.
void ContinueInsertedNumbering(Engine& engine, int rows) {
    DocumentTables& tables = engine.document().tables();
    DocumentEditing& editing = engine.editing();
    const int last = std::min(rows + 1, static_cast<int>(tables.Document.size()) - 1);
    // The rows must be visited from the top: each search upwards reads numbers that earlier turns
    // may just have changed, so several inserted rows in succession build on one another.
    for (int r = 1; r <= last; ++r) {
        DocumentRow& row = tables.Row(r);
        if (!row[4].starts_with("XXX")) continue;
        Levels before{};
        for (int above = r - 1; above >= 1; --above)
            if (IsNumberedRow(tables.Row(above))) {
                before = LevelsOf(tables.Row(above)[4]);
                break;
            }
        editing.CurrentRow = r;
        if (!ContinuesNumbering(before, LevelsOf(row[4]))) {
            // The new number is the numbering's; the row keeps its text.
            const std::string text = row[7];
            NumberNewParagraph(engine, "1", r);
            // The row is fetched again instead of written through `row`, since the call before it
            // is given the whole engine and with it the tables.
            tables.Row(r)[7] = text;
            continue;
        }
        const Levels levels = LevelsOf(row[4]);
        // ApplyNumberingCode is passed only the engine, so the row, its levels and the first level
        // are handed over in the editing state and must be set before the call. The levels go back
        // to raw characters, the reverse of LevelsOf.
        editing.ChosenLevels.clear();
        for (const int level : levels) editing.ChosenLevels += static_cast<char>(level);
        editing.ApplyFromLevel1 = levels[0];
        ApplyNumberingCode(engine);
    }
}

}  // namespace

// Letter case and order still count: "Smith & Co., Ltd." becomes "SmithCoLtd", so a change of
// spacing or of the listed punctuation alone is no change of wording.
std::string NormaliseForCompare(const std::string& text) {
    std::string out;
    for (const char c : text)
        if (std::string("&.\r\n ,").find(c) == std::string::npos && c != AnswerStart && c != AnswerEnd) out += c;
    return out;
}

// Runs in a fixed order: copy the tables, match the stored rows, place the created rows, check the
// size, write the tables, then number. Without keep mode the matching is skipped and the built
// texts go in as they are.
void MergeStoredEdits(Engine& engine) {
    DocumentAssembly& document = engine.document();
    DocumentTables& tables = document.tables();
    ParagraphList& list = document.paragraphs();
    const int limit = tables.DocumentRowLimit;
    int n = std::min(list.ListParagraphCount, limit - 1);
    // ParagraphCount is one more than the number of rows, as set at the end of the merge; the
    // clamp covers an empty table and a count beyond the limit.
    const int m = std::clamp(tables.ParagraphCount - 1, 0, limit);
    // Built aside: the tables change only when the merge is whole.
    std::vector<BuildRow> build(tables.Build.begin(),
                                tables.Build.begin() + std::min<std::ptrdiff_t>(tables.Build.size(), n + 1));
    build.resize(static_cast<std::size_t>(n) + 1);
    std::vector<DocumentRow> stored = tables.Document;
    stored.resize(static_cast<std::size_t>(limit) + 2);

    // AccessParagraphList reads the entry under the list's cursor, so the cursor is moved for the
    // call and put back afterwards.
    const auto instanceOf = [&](int entry) {
        const int saved = list.CurrentParagraph;
        list.CurrentParagraph = entry;
        std::string code = list.AccessParagraphList(7);
        list.CurrentParagraph = saved;
        return code;
    };
    // Each record is the stored key, the instance code and the first three numbering characters.
    // The lookup further down takes 13 characters as key and instance and reads the codes from 14,
    // so it relies on an 11-character key and a 2-character instance code.
    std::vector<std::string> edited;
    for (int r = 1; r <= limit; ++r)
        if (Status(stored[static_cast<std::size_t>(r)][1]) == "UE")
            edited.push_back(stored[static_cast<std::size_t>(r)][1] + instanceOf(r) +
                             Left(stored[static_cast<std::size_t>(r)][4], 3));

    const Session& session = engine.session();
    const bool keep = session.PendingAction == "CreateandKeep" || document.ScriptKeepsEdits;
    // Rows with no place of their own go in from row 2 onwards. Both passes below share this
    // counter, so such rows keep their order and row 1 stays first.
    int insertAt = 1;
    const auto insertRow = [&](int at, BuildRow row) {
        build.insert(build.begin() + at, std::move(row));
        ++n;
    };
    if (keep) {
        // The current text starts as the built text; only a matched user edit replaces it below.
        for (int r = 1; r <= n; ++r) build[static_cast<std::size_t>(r)][7] = build[static_cast<std::size_t>(r)][2];
        for (int r = 1; r <= limit; ++r) {
            DocumentRow& row = stored[static_cast<std::size_t>(r)];
            // The neighbours' keys are taken from the stored order before anything moves; the
            // second pass finds the place of created rows by them.
            row[8] = r == 1 ? "Start" : stored[static_cast<std::size_t>(r - 1)][1];
            row[9] = r < m ? stored[static_cast<std::size_t>(r + 1)][1] : "End";
        }
        for (int r = 1; r < n && r <= m; ++r) {
            DocumentRow& row = stored[static_cast<std::size_t>(r)];
            if (Status(row[1]) != "UC") continue;
            // Only the row's own codes change; the levels from the fourth character on stay, as do
            // zero characters.
            for (std::size_t k = 0; k < 3 && k < row[4].size(); ++k)
                if (row[4][k] != '\0') row[4][k] = 'P';
        }
        for (int s = 1; s <= m; ++s) {
            const DocumentRow& old = stored[static_cast<std::size_t>(s)];
            const std::string status = Status(old[1]);
            if (status != "WP" && status != "OP" && status != "UE" && status != "DE" && status != "DP") continue;
            int found = 0;
            const int last = n == 1 ? 1 : n - 1;
            for (int b = 1; b <= last && !found; ++b)
                if (MatchKey(build[static_cast<std::size_t>(b)][1]) == MatchKey(old[1])) found = b;
            if (found) {
                BuildRow& row = build[static_cast<std::size_t>(found)];
                // The stored key brings its status along, which is how a deletion or an edit
                // survives the rebuild; the review mark starts blank again.
                row[1] = Left(old[1], 10) + " ";
                if (old[7] != old[2]) {
                    if (status == "UE") row[7] = old[7];
                    // The two built texts are compared, not the user's: "C" means the wording
                    // beneath the edit has changed. "Pay 100." against "Pay 100" leaves the mark
                    // blank, except in a one-row document, where the comparison is exact.
                    const bool changed =
                        n == 1 ? row[2] != old[2] : NormaliseForCompare(row[2]) != NormaliseForCompare(old[2]);
                    SetReviewMark(row[1], changed ? 'C' : ' ');
                }
            } else if (status[1] == 'E') {
                // The build no longer has this row. Edited and deleted rows (UE, DE) are kept and
                // marked "U"; unmatched WP, OP and DP rows are dropped.
                BuildRow row = FromStored(old);
                SetReviewMark(row[1], 'U');
                insertRow(++insertAt, std::move(row));
            }
        }
        // Created rows come second, so that carried-over rows can serve as neighbours. With A, X,
        // B stored and A, B built, X goes in at 2, after A; if A is gone, it goes before B. A
        // second created row Y after X then finds X as its neighbour. With neither neighbour left,
        // the row is marked "R".
        for (int s = 1; s <= m; ++s) {
            const DocumentRow& old = stored[static_cast<std::size_t>(s)];
            if (Status(old[1]) != "UC") continue;
            int found = 0;
            for (int b = 1; b <= n && !found; ++b)
                if ((b > 1 && MatchKey(build[static_cast<std::size_t>(b - 1)][1]) == MatchKey(old[8])) ||
                    MatchKey(build[static_cast<std::size_t>(b)][1]) == MatchKey(old[9]))
                    found = b;
            BuildRow row = FromStored(old);
            SetReviewMark(row[1], found ? ' ' : 'R');
            insertRow(found ? found : ++insertAt, std::move(row));
        }
    }
    // Only the insertions of keep mode can pass the limit, as n starts within it. Returning here
    // leaves the table rows and the paragraph count untouched.
    if (n > limit - 1) {
        document.BuildProblem = "The edited document cannot take all its stored edits: it would hold " +
                                std::to_string(n) + " rows, and it holds at most " + std::to_string(limit - 1) +
                                ". The previous document and its edits are kept.";
        engine.messages().ShowMessage("Document Edits", document.BuildProblem, 48);
        return;
    }

    std::vector<DocumentRow> merged(tables.Document.size());
    for (std::size_t r = 0; r < merged.size() && r < tables.Document.size(); ++r) merged[r][0] = tables.Document[r][0];
    for (int b = 1; b <= n; ++b) {
        const BuildRow& row = build[static_cast<std::size_t>(b)];
        // A row marked "-" leaves its position blank; the rows after it don't move up, and its key
        // still serves as neighbour key for the rows beside it.
        if (row[6] == "-") continue;
        DocumentRow& out = merged[static_cast<std::size_t>(b)];
        for (int c = 1; c <= 5; ++c) out[static_cast<std::size_t>(c)] = row[static_cast<std::size_t>(c)];
        out[6] = row[6];
        out[7] = keep ? row[7] : row[2];
        if (keep) {
            const std::string ownKey = row[1] + instanceOf(b);
            for (const std::string& record : edited)
                if (Left(record, 13) == ownKey && out[4].size() >= 3) out[4].replace(0, 3, Mid(record, 14, 3));
        }
        out[8] = b == 1 ? (keep ? "Start   " : "Start") : build[static_cast<std::size_t>(b - 1)][1];
        out[9] = b == n ? (keep ? "End     " : "End") : build[static_cast<std::size_t>(b + 1)][1];
    }
    tables.Document = std::move(merged);
    for (int b = 1; b <= n && static_cast<std::size_t>(b) < tables.Build.size(); ++b)
        tables.Build[static_cast<std::size_t>(b)] = build[static_cast<std::size_t>(b)];
    // The count and the rows must be in place before the numbering runs, and inserted rows are
    // continued last because they are compared with the numbers above them.
    tables.ParagraphCount = n + 1;
    ResequenceNumbering(engine);
    if (keep && CodeIsOneOf(session.CompanyCode, continuedNumberingEditions)) ContinueInsertedNumbering(engine, n);
}

}  // namespace torvaline
