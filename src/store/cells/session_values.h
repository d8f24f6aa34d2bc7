// The store's two small tables beside the answer cells: the session table, which holds the
// values named "-..." that live for the interview session and the hundred numbered slots
// "KSTORE00" to "KSTORE99", and the previous-responses store, the answers of an earlier
// interview that the questionnaire offers for reuse.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace torvaline {

class Engine;

// The answers of an earlier interview: a names text of 10-character cells as in the answer
// store, values 1 to 1000 (cell k owns value k), kept as loaded, and the adoption state of
// each: 0 offered, 1 adopted, 2 declined.
struct PreviousResponseTable {
    static constexpr int Entries = 1000;
    std::string Names;
    std::vector<std::string> Values = std::vector<std::string>(Entries + 1);
    std::vector<std::int16_t> Flags = std::vector<std::int16_t>(Entries + 1);
};

// Two tables searched in order: the store itself is the first (most related file), Second
// the other. PreviousResponseFlag is left by every lookup: -1 when no table has the name,
// else the cell's adoption state.
struct PreviousResponseStore : PreviousResponseTable {
    PreviousResponseTable Second;
    std::int16_t PreviousResponseFlag = -1;
};

// Position (1-based) of the first cell of a names text that begins with `find`, or 0.
// Matching only at cell starts keeps a code from matching the tail of another.
int FirstCellStart(const std::string& names, std::string_view find);

class SessionValues {
public:
    static constexpr int NumberedSlots = 100;  // rows 0 to 99: "KSTORE" and two digits
    static constexpr int FirstNamedRow = 100;
    static constexpr int LastNamedRow = 5899;
    static constexpr int PackedCells = 5900;  // edition a3 keeps its names in DirectoryBuffer

    explicit SessionValues(Engine& engine);

    // Whether AccessStore hands this name to the session table: "-" names, "@-" names and
    // "KSTORE" slots.
    [[nodiscard]] static bool IsSessionName(std::string_view name);
    // Reads (op "LOOK": ">*" and the value, or "") or writes (any other op: the op text
    // becomes the value; result "") a session name. A "@-" name is the same name without
    // its "@", its result with every blank turned into "_". A write that finds the table
    // full is noted with the store's access that made it.
    std::string AccessSessionValue(const std::string& name, const std::string& op);
    // Writes a session name as AccessSessionValue does; false when the table is full (the
    // value is lost and the user has been told).
    [[nodiscard]] bool WriteSessionValue(const std::string& name, const std::string& text);

    // Registers a name ahead of any value (the scripts' store-name definition); false when
    // the table is full (the user has been told).
    [[nodiscard]] bool DefineStoreName(const std::string& name);
    // A new questionnaire: the named values are emptied (their names stay) and the packed
    // index is made anew. Numbered slots keep their values.
    void ClearForNewQuestionnaire();
    // A web user disconnected: names and values of the named rows emptied, the packed
    // index made anew.
    void ClearForDisconnect();
    // Every row emptied, the numbered slots too, and the packed index made anew.
    void ClearAll();
    // The packed index as at start-up: 5,900 free cells "|        |".
    void BuildDirectoryBuffer();

    struct Row {
        std::string name;
        std::string value;
        bool operator==(const Row&) const = default;
    };
    // Rows 0 to 5900: the numbered slots, then the named values of the general layout.
    const std::vector<Row>& SessionTable() const { return table_; }
    // Writes the value of one row (0 to 5900) as it is given; other rows are ignored.
    void SetRowValue(int row, std::string value);
    // The table to change in place; taking it counts as a change of every row.
    std::vector<Row>& EditSessionTable();
    // Edition a3: the packed index of 5,900 cells of 10 characters, "|" + name + "|" or free,
    // and the values of its cells (entries 1 to 5900). The numbered slots stay apart.
    const std::string& DirectoryBuffer() const;
    const std::vector<std::string>& PackedValues() const;
    // Both to change in place; taking them counts as a change.
    std::string& EditDirectoryBuffer();
    std::vector<std::string>& EditPackedValues();

    // Moves on with every change to the named rows, the packed index or its values (the
    // numbered slots leave it), and no two contents of these share a stamp anywhere in the
    // process: a stamp seen again means they are as they were then.
    std::uint64_t ChangeStamp() const { return stamp_; }
    // Every row of the table from this one on is empty.
    int RowsInUse() const { return rowsInUse_; }
    // Finds the rows in use again after the table was changed in place (a table taken with
    // EditSessionTable counts as in use to its end until then).
    void RecountRowsInUse();

    // The named rows that hold anything, and in edition a3 the packed index with the values
    // of cells 100 to 5899, taken out while another web session is served.
    struct Parked {
        std::vector<std::pair<int, Row>> rows;
        bool packed = false;
        std::string directory;
        std::vector<std::string> packedValues;  // cells 100 to 5899
        std::uint64_t stamp = 0;                // 0: the content taken out was not all there was
    };
    // Takes the parked part out and leaves every row (the numbered slots too) empty; the
    // packed index goes with it only in the packed layout (`packed`).
    Parked Park(bool packed);
    // Makes the tables what Park took out, as a web session file gives them back: no
    // numbered slot and, but for the packed layout's own, a free packed index.
    void Unpark(Parked&& parked);

    PreviousResponseStore PreviousResponses;
    // Renames the first cell holding `find` (a whole 10-character cell, or an 8-character
    // code whose instance stays).
    void RenamePreviousResponse(const std::string& find, const std::string& newName);
    // Sets the value of the first cell holding `find`.
    void SetPreviousResponse(const std::string& find, const std::string& text);
    // Empties the store, in edition a3 with product "cm" only.
    void ClearPreviousResponseStore();

private:
    [[nodiscard]] bool packedLayout() const;
    void changed();
    void rowUsed(int row);
    void emptyRows();
    std::string readValue(const std::string& name);
    [[nodiscard]] bool writeValue(const std::string& name, std::string text);
    int findNamedRow(const std::string& key) const;
    int findPackedCell(const std::string& key) const;
    int takePackedCell(const std::string& key);
    void tellFullTable(bool shownDirectly);
    // Makes the packed index and its values, fresh, where they were not made yet.
    void makePacked();

    std::vector<Row> table_;
    // The packed index and its values; until first changed (packedMade_ false) they are the
    // fresh index, read from one copy the process keeps.
    std::string directory_;
    std::vector<std::string> packedValues_;
    bool packedMade_ = false;
    std::uint64_t stamp_ = 0;
    int rowsInUse_ = 0;
    // The packed index is as BuildDirectoryBuffer makes it, and every packed value empty.
    bool freshDirectory_ = false;
    Engine& engine_;
};

}  // namespace torvaline
