// The plain-layout resequencing and the dispatch of `ResequenceNumbering`.
//
// The rows in sequence (numbered paragraphs) are moved to the top in their order, every
// other row below them in its order, and the permutation is kept. The renumbering walks the
// rows on top keeping `last`, the three levels of the row numbered before: a row whose code
// is one of the successors of `last` keeps it, any other row gets the successor its code
// comes nearest to, and a changed level 1 is carried to the later rows that shared it. Then
// the neighbour markers are written and every row goes back to its place; editions with
// "New Numbering" add the heading-group number as a fourth character.
#include "document/editing/numbering/resequencing.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "document/assembly/assembly_editions.h"
#include "document/assembly/document_assembly.h"
#include "document/editing/document_editing.h"
#include "document/editing/numbering/numbering_codes.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

// Editions whose numbering counts groups and offsets of their own.
constexpr CodeList plainPartsEditions = "a5";
// Editions that renumber with the new numbering once sound.
constexpr CodeList soundRenumberEditions = "b1";

using Columns = std::array<std::string, 10>;
const std::string zeroLevels(3, '\0');

constexpr CodeList keyedNestedEditions = "a1";  // and b3 with product e9
constexpr CodeList simplePlainEditions = "d2 b1";
constexpr CodeList headingGroupEditions = "b6 a4 a5";
constexpr CodeList keyedLayoutEditions = "a2 a1 b3";
// Editions whose renumbering leaves a row coded three Chr(0) alone.
constexpr CodeList zeroCodesKeptEditions = "a2 a1 b3 f7 b1 d2";
// Editions where "<<" in a text does not start a heading.
constexpr CodeList noHeadingMarkEditions = "a9 c2";
// Editions whose simple renumbering leaves rows with zero levels alone.
constexpr CodeList zeroLevelsKeptEditions = "b1";
// Editions whose codes are renumbered by key, and the edition whose "e9" product's codes are
// renumbered as nested ones.
constexpr CodeList keyedCodeEditions = "a2";
constexpr CodeList e9NestedEditions = "b3";
constexpr std::string_view councilCompanyType = "council";
constexpr int placeholderP = 80;
constexpr int placeholderQ = 81;
constexpr int unnumberedLevel = 255;

bool isDeleted(const Columns& row) { return !row[1].empty() && row[1][0] == 'D'; }
bool hasZeroLevels(const std::string& code) { return Left(code, 3) == zeroLevels; }

struct Levels {
    int a = 0, b = 0, c = 0;
    bool operator==(const Levels&) const = default;
    std::string chars() const { return LevelChars({a, b, c}); }
};
Levels levelsOf(const std::string& code) { return {CodeCharAt(code, 1), CodeCharAt(code, 2), CodeCharAt(code, 3)}; }
// The first three characters are these levels.
bool startsWith(const std::string& code, const Levels& l) { return code.size() >= 3 && levelsOf(code) == l; }

struct Successors {
    Levels s3, s2, s2b, s1, s1b;
    explicit Successors(const Levels& last)
        : s3{last.a, last.b, last.c + 1},
          s2{last.a, last.b + 1, 0},
          s2b{last.a, last.b + 1, 1},
          s1{last.a + 1, 0, 0},
          s1b{last.a + 1, 1, 0} {}
    bool has(const std::string& code) const {
        return startsWith(code, s3) || startsWith(code, s2) || startsWith(code, s2b) || startsWith(code, s1) ||
               startsWith(code, s1b);
    }
};

void replaceFirstThree(std::string& code, const Levels& levels) { code = levels.chars() + Mid(code, 4); }

// The table's row capacity set for one resequencing and put back however it ends.
class CapacityForResequencing {
public:
    explicit CapacityForResequencing(DocumentTables& tables) : tables_(tables), saved_(tables.DocumentRowLimit) {
        tables.Reset(tables.ParagraphCount + 10);
    }
    ~CapacityForResequencing() { tables_.DocumentRowLimit = saved_; }
    CapacityForResequencing(const CapacityForResequencing&) = delete;
    CapacityForResequencing& operator=(const CapacityForResequencing&) = delete;

private:
    DocumentTables& tables_;
    int saved_;
};

// Rows 1 to the capacity sorted: rows in sequence on top in their order. Column 0 stays
// with the row position. Gives the original row of each position and the count on top.
template <typename InSequence>
std::vector<int> sortRows(DocumentTables& tables, InSequence inSequence, int& live) {
    const int capacity = tables.DocumentRowLimit;
    std::vector<int> order(1, 0);
    for (int row = 1; row <= capacity; ++row)
        if (inSequence(tables.Row(row))) order.push_back(row);
    live = static_cast<int>(order.size()) - 1;
    for (int row = 1; row <= capacity; ++row)
        if (!inSequence(tables.Row(row))) order.push_back(row);
    std::vector<Columns> moved(static_cast<std::size_t>(capacity) + 1);
    for (int row = 1; row <= capacity; ++row) moved[static_cast<std::size_t>(row)] = tables.Row(row);
    for (int at = 1; at <= capacity; ++at) {
        Columns& target = tables.Row(at);
        Columns& source = moved[static_cast<std::size_t>(order[static_cast<std::size_t>(at)])];
        for (std::size_t c = 1; c < 10; ++c) target[c] = std::move(source[c]);
    }
    return order;
}

void unsortRows(DocumentTables& tables, const std::vector<int>& order) {
    const int capacity = static_cast<int>(order.size()) - 1;
    std::vector<Columns> moved(order.size());
    for (int at = 1; at <= capacity; ++at)
        moved[static_cast<std::size_t>(order[static_cast<std::size_t>(at)])] = tables.Row(at);
    for (int row = 1; row <= capacity; ++row) {
        Columns& target = tables.Row(row);
        for (std::size_t c = 1; c < 10; ++c) target[c] = std::move(moved[static_cast<std::size_t>(row)][c]);
    }
}

void writeNeighbourMarkers(DocumentTables& tables, int count) {
    for (int row = 1; row <= count; ++row) {
        Columns& columns = tables.Row(row);
        columns[3] = row == 1 ? std::string("START") : tables.Row(row - 1)[4];
        columns[5] = row == count ? std::string("END") : tables.Row(row + 1)[4];
    }
}

// A first sub-number (level 2 is 1) whose neighbours have another top number loses it;
// the same for a first sub-sub-number whose neighbours differ in the first two levels.
void dropLoneSubLevels(DocumentTables& tables, int count, bool thirdLevelToo) {
    for (int row = 1; row <= count; ++row) {
        std::string& code = tables.Row(row)[4];
        const int l1 = NumberLevel1(code);
        if (l1 != NumberLevel1(tables.Row(row - 1)[4]) && l1 != NumberLevel1(tables.Row(row + 1)[4]) &&
            NumberLevel2(code) == 1 && l1 != placeholderP)
            SetCodeCharAt(code, 2, '\0');
    }
    if (!thirdLevelToo) return;
    for (int row = 1; row <= count; ++row) {
        std::string& code = tables.Row(row)[4];
        if (Left(code, 2) != Left(tables.Row(row + 1)[4], 2) && Left(code, 2) != Left(tables.Row(row - 1)[4], 2) &&
            NumberLevel3(code) == 1 && NumberLevel1(code) != placeholderP)
            SetCodeCharAt(code, 3, '\0');
    }
}

// Later rows whose level 1 was `former` follow the row's new level 1.
void carryLevelOne(DocumentTables& tables, int row, int count, int former) {
    const std::string& code = tables.Row(row)[4];
    const int now = NumberLevel1(code);
    if (now == former) return;
    for (int later = row + 1; later <= count; ++later) {
        std::string& other = tables.Row(later)[4];
        if (!other.empty() && NumberLevel1(other) == former) other[0] = LevelChar(now);
    }
}

// A level 1 of "P" raises the next row's level 1 by one. Only a row being renumbered is
// raised: below the last of them stand the rows sorted out of the numbering (the title,
// deleted and layout rows), which a raise would number.
void raiseNextLevelOne(DocumentTables& tables, int row, int count) {
    if (row + 1 > count) return;
    std::string& next = tables.Row(row + 1)[4];
    if (!next.empty()) next[0] = LevelChar(NumberLevel1(next) + 1);
}

bool isHeadingMark(const std::string& text) {
    const int at = InStr(text, "<<");
    if (at == 0) return false;
    const std::string after = Mid(text, at + 2, 1);
    return after.empty() || after[0] < 'a' || after[0] > 'z';
}

// The successor a code that is none of them comes nearest to.
Levels nearestSuccessor(const Levels& cur, const Levels& last, const Successors& s, bool simple) {
    if (cur.b == 0) return s.s1;
    if (cur.c == 0) {
        const bool sameTop = simple ? cur.a == last.a && cur.b >= last.b : cur.a == last.a;
        if (sameTop || cur.a == last.a - 1 || (cur.a == last.a + 1 && cur.b == last.b + 1)) return s.s2;
        return s.s1b;
    }
    if (cur.a == last.a && cur.b == last.b) return s.s3;
    if (cur.a != last.a) return s.s1b;
    if (simple) return s.s2b;
    return cur.b == last.b - 1 ? s.s3 : s.s2b;
}

// Whole codes that stand for "the next number at this level".
struct Placeholder {
    std::array<int, 3> code;
    bool sub;  // the next second-level number, else the next third-level one
};
constexpr std::array<Placeholder, 6> placeholders = {{
    {{placeholderP, 0, 200}, false},
    {{placeholderP, placeholderP, placeholderP}, false},
    {{placeholderQ, 0, 200}, false},
    {{placeholderQ, placeholderP, placeholderP}, false},
    {{placeholderP, placeholderP, 0}, true},
    {{placeholderQ, placeholderP, 0}, true},
}};

const Placeholder* placeholderOf(const std::string& code) {
    if (code.size() != 3) return nullptr;
    for (const Placeholder& p : placeholders)
        if (Levels{p.code[0], p.code[1], p.code[2]} == levelsOf(code)) return &p;
    return nullptr;
}

void renumber(Engine& engine, int count, bool simple) {
    DocumentTables& tables = engine.document().tables();
    const std::string& edition = engine.session().CompanyCode;
    const bool keyed = CodeIsOneOf(edition, keyedLayoutEditions);
    dropLoneSubLevels(tables, count, !simple);
    Levels last;
    for (int row = 1; row <= count; ++row) {
        Columns& columns = tables.Row(row);
        std::string& code = columns[4];
        const Successors s(last);
        if (simple) {
            if (CodeIsOneOf(edition, zeroLevelsKeptEditions) && hasZeroLevels(code)) continue;
            const int former = NumberLevel1(code);
            if (!s.has(code)) {
                const Levels cur = levelsOf(code);
                if (cur.b == 0 && cur.a == placeholderP) raiseNextLevelOne(tables, row, count);
                replaceFirstThree(code, nearestSuccessor(cur, last, s, true));
            }
            last = levelsOf(code);
            carryLevelOne(tables, row, count, former);
            continue;
        }
        if (NumberLevel1(code) == unnumberedLevel) {
            last = {};
            carryLevelOne(tables, row, count, 0);
            continue;
        }
        if (const Placeholder* p = placeholderOf(code)) {
            code = (p->sub ? s.s2 : s.s3).chars();
        } else if (code.size() == 3 && CodeCharAt(code, 2) == placeholderP &&
                   (CodeCharAt(code, 3) == 0 || CodeCharAt(code, 3) == placeholderP)) {
            const int former = NumberLevel1(code);
            const Levels next = CodeCharAt(code, 3) == 0 ? s.s2 : s.s3;
            code = next.chars();
            last = next;
            carryLevelOne(tables, row, count, former);
            continue;
        }
        const int former = NumberLevel1(code);
        const bool ruleApplies = (!CodeIsOneOf(edition, zeroCodesKeptEditions) || !hasZeroLevels(code)) &&
                                 (!keyed || columns[7] != ".") && columns[6] != "I";
        if (ruleApplies) {
            const std::string flag = Mid(columns[1], 11, 1);
            if (flag == "U" || flag == "R") {
                code = zeroLevels;
            } else if (!hasZeroLevels(code)) {
                if (isHeadingMark(columns[7]) && !CodeIsOneOf(edition, noHeadingMarkEditions)) {
                    const Levels heading = InStr(Left(columns[7], 4), "^") > 0 ? s.s1b : s.s1;
                    replaceFirstThree(code, heading);
                    last = heading;
                } else if (!s.has(code)) {
                    const Levels cur = levelsOf(code);
                    if (cur.b == 0 && cur.a == placeholderP) raiseNextLevelOne(tables, row, count);
                    const Levels chosen = nearestSuccessor(cur, last, s, false);
                    replaceFirstThree(code, chosen);
                    last = chosen;
                } else {
                    last = levelsOf(code);
                }
            }
        }
        carryLevelOne(tables, row, count, former);
    }
}

// The walk of the heading groups: rows 2 onward in document order, deleted rows passed
// over, up to the first row without a code, whose position is given back.
template <typename Visit>
int walkGroupRows(DocumentTables& tables, Visit visit) {
    const int capacity = tables.DocumentRowLimit;
    for (int row = 2; row <= capacity; ++row) {
        Columns& columns = tables.Row(row);
        if (isDeleted(columns)) continue;
        if (columns[4].empty()) return row;
        visit(row, columns);
    }
    return capacity + 1;
}

// A group's top numbers counted from its first: the offset taken off, none below 0.
void lowerTopNumber(std::string& code, int offset) {
    if (NumberLevel1(code) >= 1) code[0] = LevelChar(std::max(NumberLevel1(code) - offset, 0));
}

// The heading-group number of editions b6, a4 and a5: each "<<HEAD" row (uncoded) opens a
// group; a group whose rows all follow the offset of its first number gets a closing "c",
// any other has that offset taken off its top numbers.
void headingGroups(Engine& engine) {
    DocumentTables& tables = engine.document().tables();
    const bool a5 = CodeIsOneOf(engine.session().CompanyCode, plainPartsEditions);
    int flag = 0, heading = 0, groups = 0, offset = 0;
    auto close = [&](int from, int to) {
        for (int row = from; row <= to; ++row) {
            std::string& code = tables.Row(row)[4];
            if (code.empty()) continue;
            if (flag == 1)
                code = PadLevels(code, 4) + "c";
            else
                lowerTopNumber(code, offset);
        }
    };
    const int end = walkGroupRows(tables, [&](int row, Columns& columns) {
        if (hasZeroLevels(columns[4]) && (a5 || InStr(columns[7], "<<HEAD") > 0)) {
            if (heading > 0) close(heading, row - 1);
            heading = row;
            flag = 1;
            ++groups;
            offset = 0;
            for (int next = row + 1; next <= tables.ParagraphCount; ++next) {
                const Columns& n = tables.Row(next);
                if (!isDeleted(n) && !n[4].empty() && NumberLevel1(n[4]) >= 1) {
                    offset = NumberLevel1(n[4]) - 1;
                    break;
                }
            }
        }
        const int l1 = NumberLevel1(columns[4]);
        if (l1 != 0 && l1 != offset + 1 && columns[6] != "S" && columns[6] != "F") flag = 0;
        if (row == 2) groups = 1;
        columns[4] = PadLevels(columns[4], 3) + LevelChar(groups);
    });
    if (heading > 0) close(heading, end - 1);
    writeNeighbourMarkers(tables, tables.ParagraphCount);
}

// Edition b1's heading groups: the same numbering of groups, closed in the two forms the
// edition gives them (the last group's sub-numbered rows get the "c").
void headingGroupsB1(Engine& engine, int live) {
    DocumentTables& tables = engine.document().tables();
    const int capacity = tables.DocumentRowLimit;
    SaveNumberingCodes(engine);
    for (int row = 1; row <= capacity; ++row) tables.Row(row)[4] = Left(tables.Row(row)[4], 3);
    int groups = 0, heading = 0, offset = 0;
    const int end = walkGroupRows(tables, [&](int row, Columns& columns) {
        if (hasZeroLevels(columns[4]) && InStr(columns[7], "<<HEAD") > 0) {
            if (heading > 0)
                for (int r = heading; r < row; ++r) lowerTopNumber(tables.Row(r)[4], offset);
            heading = row;
            ++groups;
            if (row + 2 < tables.ParagraphCount) {
                offset = NumberLevel1(tables.Row(row + 1)[4]);
                if (offset < 1) offset = NumberLevel1(tables.Row(row + 2)[4]);
                if (offset < 1) offset = NumberLevel1(tables.Row(row + 3)[4]);
                --offset;
            }
        }
        columns[4] = PadLevels(columns[4], 3) + LevelChar(groups);
    });
    if (heading > 0) {
        for (int row = heading; row < end; ++row) {
            std::string& code = tables.Row(row)[4];
            if (code.empty()) continue;
            if (NumberLevel2(code) != 0)
                code = PadLevels(code, 4) + "c";
            else
                lowerTopNumber(code, offset);
        }
    }
    writeNeighbourMarkers(tables, live);
}

void reportResequencingError(Engine& engine) {
    engine.messages().ShowMessage("Error", "An error was encountered in resequencing the paragraph numbering", 48);
}

// The sort, the renumbering, the markers and the way back, for both plain rule sets. An
// error puts every row back in its place before it is reported.
template <typename InSequence>
bool sortRenumberAndUnsort(Engine& engine, InSequence inSequence, bool simple, int& live) {
    DocumentTables& tables = engine.document().tables();
    const std::vector<int> order = sortRows(tables, inSequence, live);
    try {
        if (simple)
            RenumberPlainCodesSimple(engine, live);
        else
            RenumberPlainCodes(engine, live);
        writeNeighbourMarkers(tables, live);
    } catch (const std::exception&) {
        unsortRows(tables, order);
        return false;
    }
    unsortRows(tables, order);
    return true;
}

void resequenceGeneral(Engine& engine) {
    auto inSequence = [](const Columns& row) {
        return row[2] != "^." && row[2] != "." && !isDeleted(row) && !row[1].empty() && !hasZeroLevels(row[4]);
    };
    int live = 0;
    bool sound = sortRenumberAndUnsort(engine, inSequence, false, live);
    if (sound && CodeIsOneOf(engine.session().CompanyCode, headingGroupEditions) && engine.editing().NewNumberingOn) {
        try {
            headingGroups(engine);
        } catch (const std::exception&) {
            sound = false;
        }
    }
    if (!sound) reportResequencingError(engine);
}

void councilRule(Engine& engine) {
    DocumentTables& tables = engine.document().tables();
    for (int row = 1; row <= tables.ParagraphCount && static_cast<std::size_t>(row) < tables.Document.size(); ++row) {
        std::string& code = tables.Row(row)[4];
        code = Mid(code, 2, 3) + Left(code, 1) + Mid(code, 5);
    }
}

}  // namespace

void RenumberPlainCodes(Engine& engine, int count) { renumber(engine, count, false); }
void RenumberPlainCodesSimple(Engine& engine, int count) { renumber(engine, count, true); }

void SaveNumberingCodes(Engine& engine) {
    DocumentTables& tables = engine.document().tables();
    for (int row = 1; row <= 200 && static_cast<std::size_t>(row) < tables.Document.size(); ++row)
        tables.Row(row)[0] = tables.Row(row)[4];
}

void ResequencePlainCodes(Engine& engine) {
    auto inSequence = [](const Columns& row) { return !isDeleted(row) && !row[1].empty() && !hasZeroLevels(row[4]); };
    int live = 0;
    bool sound = sortRenumberAndUnsort(engine, inSequence, true, live);
    if (sound && CodeIsOneOf(engine.session().CompanyCode, soundRenumberEditions) && engine.editing().NewNumberingOn) {
        try {
            headingGroupsB1(engine, live);
        } catch (const std::exception&) {
            sound = false;
        }
    }
    if (!sound) reportResequencingError(engine);
}

void ResequenceNumbering(Engine& engine) {
    const Session& session = engine.session();
    const std::string& edition = session.CompanyCode;
    // The rows have changed: the table is what a save writes from now on.
    engine.editing().UnreadEditsSection.reset();
    if (session.CompanyType == councilCompanyType) {
        councilRule(engine);
        return;
    }
    DocumentTables& tables = engine.document().tables();
    CapacityForResequencing capacity(tables);
    engine.SetMousePointer(11);
    if (CodeIsOneOf(edition, keyedCodeEditions))
        ResequenceKeyedCodes(engine);
    else if (CodeIsOneOf(edition, keyedNestedEditions) ||
             (CodeIsOneOf(edition, e9NestedEditions) && CodeIsOneOf(session.ProductCode, E9Products)))
        ResequenceNestedCodes(engine);
    else if (CodeIsOneOf(edition, simplePlainEditions))
        ResequencePlainCodes(engine);
    else
        resequenceGeneral(engine);
    engine.SetMousePointer(1);
}

}  // namespace torvaline
