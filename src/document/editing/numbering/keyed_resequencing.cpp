// The keyed-layout resequencing. Both rule sets walk the rows in document order with level
// counters, numbering each row from its type letter and whether its group key (and, inside
// a nested group, its type letter) is the previous numbered row's; then only children are
// cleared (edition a2) or hidden with "#HIDE#" (the nested rule set). Each works on the
// table and puts columns 0 and 4 back as they were when a counter would pass 255.
#include <string>
#include <string_view>
#include <vector>

#include "document/assembly/document_assembly.h"
#include "document/editing/editing_editions.h"
#include "document/editing/numbering/numbering_codes.h"
#include "document/editing/numbering/resequencing.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// The trust document, whose keyed codes are walked as a trust's.
constexpr CodeList trustProducts = "tq";

using Columns = std::array<std::string, 10>;
const std::string fourZeros(4, '\0');
// Stands for "no row follows": a level of 255 is neither 1 nor 2, so the last row's lone first
// child is cleared like one whose group ends.
const std::string fourFull(4, '\xFF');
constexpr std::string_view unnumberedInsert = "XXX";  // a row just inserted in edition a2
// In the nested rule set a "P" row with the key before it continues that number, except
// under this key.
constexpr std::string_view repeatedTopKey = "3 ";

// Column 1 starting with "D" marks a deleted row; both walks leave its levels alone and do not let
// it become the previous row.
bool isDeleted(const Columns& row) { return !row[1].empty() && row[1][0] == 'D'; }
std::string typeOf(const std::string& code) { return Mid(code, TypeLetterAt, 1); }
bool isBlank(const std::string& letter) { return Trim(letter).empty(); }
bool emptyOrDot(const std::string& text) {
    const std::string t = Trim(text);
    return t.empty() || t == ".";
}
// The two key characters and the type letter, which stay while the levels after them are
// rewritten.
std::string head(const std::string& code) { return PadLevels(code, 3); }

// Columns 0 and 4 of rows 0 to the paragraph count, to put back after an error.
class NumberingSnapshot {
public:
    // Has to be built before anything is cleared. It keeps copies by row index, so rows must not
    // be added or removed between construction and `restore`.
    explicit NumberingSnapshot(DocumentTables& tables) : tables_(tables) {
        for (int row = 0; row <= tables.ParagraphCount; ++row)
            saved_.push_back({tables.Row(row)[0], tables.Row(row)[4]});
    }
    void restore() {
        for (int row = 0; row < static_cast<int>(saved_.size()); ++row) {
            tables_.Row(row)[0] = saved_[static_cast<std::size_t>(row)].first;
            tables_.Row(row)[4] = saved_[static_cast<std::size_t>(row)].second;
        }
    }

private:
    DocumentTables& tables_;
    std::vector<std::pair<std::string, std::string>> saved_;
};

bool jointWill(Engine& engine) { return engine.store().Look("WILLTYPE", "ANY") == "B"; }

// Column 0 also carries the "#HIDE#" marks, so those of an earlier run must go before new ones are
// set.
void clearNumberSave(DocumentTables& tables) {
    for (int row = 0; row <= tables.ParagraphCount; ++row) tables.Row(row)[0].clear();
}

// Level k (1 to 4) of a keyed code.
int level(const std::string& code, int k) { return CodeCharAt(code, FirstLevelAt + k - 1); }

void keyedWalk(Engine& engine, DocumentTables& tables) {
    const bool joint = jointWill(engine);
    const bool tq = CodeIsOneOf(engine.session().ProductCode, trustProducts);
    int g1 = 0, g2 = 0, g3 = 0, g4 = 0;
    std::string prev;
    // Row 1 gets no number in this walk: its levels are zeroed and counting starts at row 2.
    tables.Row(1)[4] = head(tables.Row(1)[4]) + std::string(5, '\0');
    for (int row = 2; row <= tables.ParagraphCount; ++row) {
        Columns& columns = tables.Row(row);
        std::string& code = columns[4];
        if (code.size() >= 3 && code[2] == ' ') code[2] = 'L';
        // Rows passed over here or by the deleted and blank test below do not reach `prev = code`,
        // so a key group carries on across them.
        if (emptyOrDot(columns[7]) || Left(code, 3) == unnumberedInsert) continue;
        std::string letter = typeOf(code);
        auto write = [&] { code = head(code) + LevelChars({g1, g2, g3, g4}); };
        if (joint && letter == "P") {
            // In a joint will a "P" row takes the key and type letter of the row above, so the
            // branches below number it as one more row of that kind.
            code = head(tables.Row(row - 1)[4]) + Mid(code, 4);
            letter = typeOf(code);
        }
        if (joint && letter == "H" && !isDeleted(columns)) {
            ++g1;
            g2 = g3 = g4 = 0;
            write();
        }
        if (isDeleted(columns) || isBlank(letter)) continue;
        const bool newKey = Left(code, 2) != Left(prev, 2);
        if (letter == "A" || letter == "H") {
            if (newKey) {
                if (joint) {
                    ++g2;
                    // An "A" before the first "H" of a joint will finds no top number yet, so
                    // numbering opens at 1.1.
                    if (g1 == 0) g1 = g2 = 1;
                    g3 = 1;
                } else {
                    ++g1;
                    g2 = 1;
                    g3 = columns[7].starts_with("^") ? 0 : 1;
                }
                g4 = 0;
            } else {
                ++g3;
                g4 = 1;
            }
            write();
        } else if (letter == "B") {
            if (newKey) {
                if (joint) {
                    ++g3;
                    g4 = 1;
                } else {
                    ++g2;
                    g3 = 1;
                    g4 = 0;
                }
            } else {
                if (typeOf(prev) == "A") {
                    tables.Row(row - 1)[4] = head(prev) + LevelChars({g1, g2, g3, 0});
                    g4 = 0;
                }
                if (joint) {
                    ++g4;
                } else {
                    ++g3;
                    g4 = 0;
                }
            }
            write();
        } else if (letter == "C" || letter == "D") {
            if (newKey) {
                ++g2;
                g3 = g4 = 1;
            } else {
                if (g3 == 0) g3 = 1;
                ++g4;
            }
            write();
        } else if (letter == "P") {
            // In the trust product each "P" opens a new top number, even under an unchanged key;
            // otherwise only a new key does.
            if (newKey || tq) {
                ++g1;
                g2 = 0;
            }
            g3 = g4 = 0;
            write();
        } else if (letter == "S" || letter == "F" || letter == "I" || !joint) {
            code = head(code) + fourZeros;
        } else {
            ++g1;
            g2 = g3 = g4 = 0;
            write();
        }
        prev = code;
    }
    if (g1 == 0)
        for (int row = 2; row <= tables.ParagraphCount; ++row) {
            std::string& code = tables.Row(row)[4];
            if (!code.empty()) code = head(code) + Mid(code, 5) + '\0';
        }
}

// The levels of the row after `row` that the only-child tests compare with: the next row
// with a type letter and (before the paragraph count) a text; four Chr(255) after the last.
std::string nextLevels(DocumentTables& tables, int row) {
    for (int next = row + 1; next < static_cast<int>(tables.Document.size()); ++next) {
        const Columns& columns = tables.Row(next);
        if (isBlank(typeOf(columns[4]))) continue;
        if (next < tables.ParagraphCount && emptyOrDot(columns[7])) continue;
        return PadLevels(Mid(columns[4], FirstLevelAt, 4), 6);
    }
    return fourFull;
}

// A first number at `depth` (2 to 4) with no second one after it under the same levels
// above is cleared.
void clearOnlyChildren(DocumentTables& tables, int depth) {
    for (int row = 0; row <= tables.ParagraphCount; ++row) {
        Columns& columns = tables.Row(row);
        std::string& code = columns[4];
        if (Left(code, 3) == unnumberedInsert || isBlank(typeOf(code)) || emptyOrDot(columns[7])) continue;
        const std::string own = Mid(code, FirstLevelAt, 4);
        const std::string self = own.empty() ? fourFull : PadLevels(own, 4);
        // The row below has not had its turn at this depth yet, so it is compared as the previous
        // depth left it.
        const std::string next = nextLevels(tables, row);
        bool deeperEmpty = true;
        for (int k = depth + 1; k <= 4; ++k) deeperEmpty = deeperEmpty && CodeCharAt(self, k) == 0;
        if (CodeCharAt(self, depth) != 1 || !deeperEmpty) continue;
        const int following = CodeCharAt(next, depth);
        if (Left(self, depth - 1) != Left(next, depth - 1) || (following != 2 && following != 1))
            SetCodeCharAt(code, FirstLevelAt + depth - 1, '\0');
    }
}

// Within a top number whose only sub-number is 1, the third level moves up to the second.
void raiseLoneSecondLevels(DocumentTables& tables) {
    int top = 99;
    for (int row = 0; row <= tables.ParagraphCount; ++row) {
        const std::string& code = tables.Row(row)[4];
        // The first row of a top number only sets `top`; the test for a lone sub-number starts
        // with the next row that has the same top number.
        if (level(code, 1) != top) {
            top = level(code, 1);
            continue;
        }
        if (level(code, 2) != 1) continue;
        const std::string second = std::string(1, LevelChar(top)) + '\x02';
        bool hasSecond = false;
        for (int other = 0; other <= tables.ParagraphCount && !hasSecond; ++other)
            hasSecond = Mid(tables.Row(other)[4], FirstLevelAt, 2) == second;
        if (hasSecond) continue;
        const std::string first = std::string(1, LevelChar(top)) + '\x01';
        for (int other = 0; other <= tables.ParagraphCount; ++other) {
            std::string& c = tables.Row(other)[4];
            if (Mid(c, FirstLevelAt, 2) != first) continue;
            const std::string padded = PadLevels(c, std::max<std::size_t>(c.size(), 7));
            c = Left(padded, 4) + Mid(padded, 6, 1) + '\0' + Mid(padded, 7);
        }
    }
}

// Outside a group `n` is 0 and `k1` is the top number; inside, `n` holds the group's number and
// `k1` counts below it. `demote` lasts until the key changes.
struct NestedCounters {
    bool inGroup = false;
    bool demote = false;
    int n = 0, k1 = 0, k2 = 0, k3 = 0, k4 = 0;
};

std::string demoted(const std::string& letter) {
    if (letter == "P") return "A";
    if (letter == "A") return "B";
    if (letter == "B") return "C";
    if (letter == "C") return "D";
    return letter;
}

void nestedWalk(Engine& engine, DocumentTables& tables) {
    const Session& session = engine.session();
    const bool b3 = CodeIsOneOf(session.CompanyCode, SingleLevelEditions);
    NestedCounters k;
    std::string prev;
    tables.Row(1)[4] = head(tables.Row(1)[4]) + std::string(5, '\0');
    for (int row = 1; row <= tables.ParagraphCount; ++row) {
        Columns& columns = tables.Row(row);
        std::string& code = columns[4];
        if (code.empty()) continue;
        const bool newKey = Left(code, 2) != Left(prev, 2);
        if (newKey) k.demote = false;
        auto write = [&] {
            // The extra zero inside a group keeps the top number at character 5 in both cases:
            // `k1` outside, where `n` is the leading zero, and `n` inside. The later steps count
            // from that character.
            code = head(code) + (k.inGroup ? std::string(1, '\0') : std::string()) +
                   LevelChars({k.n, k.k1, k.k2, k.k3, k.k4});
        };
        std::string letter = typeOf(code);
        bool passedOver = false;
        for (bool again = true; again;) {
            again = false;
            // Inside a group the type letter counts as well, so a "B" after an "A" with the same
            // key starts a new number there, while outside it continues the old one.
            const bool sameGroup = Left(code, k.inGroup ? 3 : 2) == Left(prev, k.inGroup ? 3 : 2);
            if (k.demote) letter = demoted(letter);
            if (letter == "X") {
                k.inGroup = true;
                // The group takes the next outer number and "Y" hands it back. After 3, the "X"
                // row is 4, its rows are 4.1, 4.2 and so on, and the next new outer number is 5.
                k.n = k.k1 + 1;
                k.k1 = 0;
                code = head(code) + '\0' + LevelChars({k.n, k.k1, k.k2, k.k3});
                break;
            }
            if (letter == "Y" && k.inGroup) {
                k.inGroup = false;
                k.k1 = k.n;
                k.n = 0;
                code = head(code) + fourZeros;
                break;
            }
            if (letter == "H" && !isDeleted(columns) && Trim(columns[7]) != ".") letter = "A";
            if (isBlank(letter)) {
                letter = row == 1 ? "P" : "A";
                SetCodeCharAt(code, TypeLetterAt, letter[0]);
            }
            const std::string text = Trim(columns[7]);
            // A row passed over keeps the levels it had and does not become `prev`, so the next
            // row is compared with the last row that counted.
            if (isDeleted(columns) || text.empty() || text == "." || text == "_") {
                passedOver = true;
                break;
            }
            if (letter == "A") {
                if (!sameGroup) {
                    ++k.k1;
                    k.k2 = 1;
                } else {
                    ++k.k2;
                }
                k.k3 = k.k4 = 0;
                write();
            } else if (letter == "B") {
                if (!sameGroup) {
                    // The first row of a new group opens each level down to its own: after top
                    // number 3 a "B" gets 4.1.1 and the next "B" of the group 4.1.2.
                    ++k.k1;
                    k.k2 = k.k3 = 1;
                } else {
                    ++k.k3;
                }
                k.k4 = 0;
                write();
            } else if (letter == "C") {
                if (!sameGroup) {
                    ++k.k1;
                    k.k2 = k.k3 = 1;
                    k.k4 = 0;
                } else {
                    ++k.k4;
                }
                write();
            } else if (letter == "D") {
                if (!sameGroup) {
                    ++k.k1;
                    k.k2 = k.k3 = k.k4 = 1;
                } else {
                    ++k.k4;
                }
                write();
            } else if (letter == "P") {
                if (newKey) {
                    if (row == 1 && b3) {
                        k = NestedCounters{};
                        k.k1 = 1;
                    } else {
                        ++k.k1;
                        k.k2 = k.k3 = k.k4 = 0;
                    }
                    write();
                } else if (Left(code, 2) == repeatedTopKey) {
                    ++k.k1;
                    k.k2 = k.k3 = k.k4 = 0;
                    write();
                } else {
                    // A second "P" under the same key goes round again one letter lower, as do the
                    // lettered rows after it. "P", "P", "A" under one key give 1, 1.1 and 1.1.1.
                    // The letter is read afresh so that it is lowered only once.
                    k.demote = true;
                    again = true;
                    letter = typeOf(code);
                }
            } else if (letter == "L" || letter == "S" || letter == "F") {
                code = head(code) + std::string(5, '\0');
            } else if (letter == "I") {
                code = head(code) + std::string(6, '\0');
            }
        }
        if (!passedOver) prev = code;
    }
}

// A sub-level that neither neighbour shares is cleared: character `cleared` when the
// characters from 5 to `compared` differ from both neighbours'.
void clearLoneNestedLevel(DocumentTables& tables, std::string_view letters, int compared) {
    auto notDot = [&](int row) { return Trim(tables.Row(row)[7]) != "."; };
    const int width = compared - 4;
    for (int row = 2; row <= tables.ParagraphCount; ++row) {
        std::string& code = tables.Row(row)[4];
        // The test for an empty letter is needed because `find` reports an empty string as found
        // at position 0.
        if (letters.find(typeOf(code)) == std::string_view::npos || typeOf(code).empty()) continue;
        // Four zeros end before character 5, so a missing neighbour yields an empty text and
        // cannot match a row that has levels.
        std::string above = fourZeros, below = fourZeros;
        for (int r = row - 1; r >= 2; --r)
            if (notDot(r)) {
                above = tables.Row(r)[4];
                break;
            }
        for (int r = row + 1; r <= tables.ParagraphCount; ++r)
            if (notDot(r)) {
                below = tables.Row(r)[4];
                break;
            }
        const std::string mine = Mid(code, 5, width);
        // With `compared` 5 only the top number is compared and the second level cleared: 3.1
        // between rows of 2 and 4 becomes 3. With 6 the first two levels are compared and the
        // third is cleared.
        if (mine != Mid(above, 5, width) && mine != Mid(below, 5, width)) SetCodeCharAt(code, compared + 1, '\0');
    }
}

void hideOnlyChildren(DocumentTables& tables, int depth) {
    std::string group(1, '\xFF');
    for (int row = 2; row <= tables.ParagraphCount; ++row) {
        const std::string self = Mid(tables.Row(row)[4], 5);
        // A "_" row directly below is stepped over, as the walk gave it no number.
        const int after = row + 1 <= tables.ParagraphCount && Trim(tables.Row(row + 1)[7]) == "_" ? row + 2 : row + 1;
        const std::string next =
            static_cast<std::size_t>(after) < tables.Document.size() ? Mid(tables.Row(after)[4], 5) : std::string();
        // The row that opens a group is not hidden itself. At depth 2, in 3.1.0, 3.1.1, 3.2.0 the
        // middle row is marked, because its third level is 1 and the next row leaves 3.1.
        if (Left(self, depth) != group) {
            group = Left(self, depth);
        } else if (CodeCharAt(self, depth + 1) == 1 && Left(next, depth) != group) {
            tables.Row(row)[0] = "#HIDE#";
        }
    }
}

}  // namespace

void ResequenceKeyedCodes(Engine& engine) {
    DocumentTables& tables = engine.document().tables();
    NumberingSnapshot snapshot(tables);
    try {
        clearNumberSave(tables);
        keyedWalk(engine, tables);
        for (int depth = 4; depth >= 2; --depth) clearOnlyChildren(tables, depth);
        raiseLoneSecondLevels(tables);
    } catch (const std::exception&) {
        snapshot.restore();
        engine.messages().ShowMessage("Error", "An error was encountered in resequencing the paragraph numbering", 48);
    }
}

void ResequenceNestedCodes(Engine& engine) {
    DocumentTables& tables = engine.document().tables();
    NumberingSnapshot snapshot(tables);
    try {
        clearNumberSave(tables);
        nestedWalk(engine, tables);
        clearLoneNestedLevel(tables, "HAB", 5);
        clearLoneNestedLevel(tables, "BH", 6);
        for (int depth = CodeIsOneOf(engine.session().CompanyCode, SingleLevelEditions) ? 1 : 2; depth <= 3; ++depth)
            hideOnlyChildren(tables, depth);
        for (int row = 2; row <= tables.ParagraphCount; ++row) {
            std::string& code = tables.Row(row)[4];
            // Drops the leading zero at character 4, so 0.4.1.2.0 becomes 4.1.2.0. This has to
            // come last, as the clearing and hiding steps above expect the top number at character
            // 5.
            if (!code.empty()) code = PadLevels(head(code) + Mid(code, 5), 7);
        }
    } catch (const std::exception&) {
        snapshot.restore();  // silently, as the rule set has no message of its own
    }
}

}  // namespace torvaline
