// The condition searches of the store: cells on the route visited in order, the SAID and
// section tests, sums of shares, trust and charity checks, and the name lists loaded.
#include "store/cells/store_searches.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "document/assembly/assembly_services.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/activity_list.h"
#include "foundation/system/file_replace.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "store/cells/answer_caches.h"
#include "store/cells/answer_store.h"
#include "store/cells/instances.h"
#include "store/cells/store_support.h"
#include "store/parties/address_blocks.h"

namespace torvaline {

namespace {

// SaidBefore compares the checked value, status prefix included, with the store's answer for each
// of these codes; one match settles the test before the other cells are searched.
constexpr std::array<std::string_view, 4> clientNameCodes = {"ANSIN12", "INW", "INH", "ANSIN28"};
// Editions whose "SAID" test passes over some codes or asks more of the route.
constexpr CodeList childTestEditions = "b1 d2 a2 b6 a4";
// Written out to 8 characters with their blanks, because they are compared with the first 8
// characters of a cell.
constexpr std::array<std::string_view, 3> childTestSkipped = {"_G103   ", "_G108   ", "_G114   "};
constexpr CodeList markedQuestionEditions = "a8 c2 b2 a7 a5 c1 c7";
constexpr CodeList partnerSkipEditions = "a6 a3 a9 e2";
constexpr std::array<std::string_view, 2> partnerSkipped = {"ANSIN15B", "ANSIN16A"};
// The trailing blanks belong to the search key: without them a prefix search for "_D68A" would
// also stop at longer codes that begin the same way.
constexpr std::array<std::string_view, 2> index1Codes = {"_D68A   ", "_D19s   "};
constexpr std::array<std::string_view, 9> lifeInterestCodes = {
    "AND235l ", "AND369l ", "AND535l ", "AND635l ", "_D287l  ", "_D327l  ", "_D787l  ", "_D19l   ", "NRBST   "};

// The current question moved for the length of a test, and put back on every way out.
class QuestionShift {
public:
    QuestionShift(Engine& engine, int by) : session_(engine.session()), saved_(session_.CurrentQuestion) {
        session_.CurrentQuestion += by;
    }
    ~QuestionShift() { session_.CurrentQuestion = saved_; }
    QuestionShift(const QuestionShift&) = delete;
    QuestionShift& operator=(const QuestionShift&) = delete;

private:
    // Declared before saved_, which is initialised through it; members are set in the order of
    // their declaration.
    Session& session_;
    int saved_;
};

// Calls `visit(position)` for every cell whose characters begin with `key`, in cell order,
// until it returns true. Returns whether it did.
template <typename Visit>
bool anyCell(const StoreCells& cells, const std::string& key, Visit visit) {
    // Find gives 0 when nothing is left, which ends the loop. Going on by a whole cell width leads
    // from one cell start to the next, so a cell is visited once.
    for (int at = cells.Find(key, 1); at > 0; at = cells.Find(key, at + StoreCells::CellWidth))
        if (visit(at)) return true;
    return false;
}

// Takes a character position in the names text, as Find gives it, not a slot number. Callers rule
// out 0 first.
const std::string& valueAt(Engine& engine, int position) {
    return engine.store().cells().Value(StoreCells::SlotOfPosition(position));
}

// The value a search compares: unanswered counts as empty, a text loses its status prefix,
// a bare letter is compared whole.
std::string comparedValue(const std::string& value) {
    if (InStr(value, "?.") > 0) return {};
    // Only values of three characters or more lose their first two: ">*Smith" becomes "Smith",
    // while "A" stays "A".
    return value.size() > 2 ? value.substr(2) : value;
}

std::string flag(bool on) { return on ? "1" : "0"; }

std::string readFile(Engine& engine, const std::string& storedPath) {
    std::string content;
    // A file that cannot be read counts as an empty one, so the list made from it names nothing.
    if (!ReadWholeFile(engine.paths().toHost(storedPath), content)) content.clear();
    return content;
}

// The codes of the referred-person list: each record cut before its first ".", as 8 characters.
std::vector<std::string> referredCodes(const std::string& records) {
    std::vector<std::string> codes;
    std::size_t start = 0;
    while (start < records.size()) {
        std::size_t end = records.find('\n', start);
        // The last record need not end in a line feed.
        if (end == std::string::npos) end = records.size();
        std::string record = records.substr(start, end - start);
        start = end + 1;
        if (!record.empty() && record.back() == '\r') record.pop_back();
        // A blank line would otherwise become a key of eight blanks.
        if (record.empty()) continue;
        const int dot = InStr(record, ".");
        // The record "ANSIN12.1" has its dot at 8, so 7 characters are kept and padded to "ANSIN12
        // ", which matches that code with whatever instance follows.
        codes.push_back(PadTo(dot > 0 ? Left(record, dot - 1) : record, 8));
    }
    return codes;
}

// The edition's test of a cell that holds the same text as the value being checked.
bool referredCellCounts(Engine& engine, int position, const std::string& op) {
    // The edition groups are tried in order and the first that applies decides; an edition in none
    // of them gets the plain route test of mode 6.
    const Session& session = engine.session();
    const std::string code = Left(engine.store().cells().Cell(StoreCells::SlotOfPosition(position)), 8);
    if (CodeIsOneOf(session.CompanyCode, childTestEditions)) {
        if (TextIsOneOf(code, childTestSkipped)) return false;
        return CellOnRoute(engine, position, op == "RSAID" ? 26 : 6);
    }
    if (CodeIsOneOf(session.CompanyCode, markedQuestionEditions)) {
        // Both route tests are made with the paragraph offset at 0. The offset is put back before
        // returning, so no return may be added between the two settings.
        const int offset = QuestionTableParagraphOffset(engine);
        SetQuestionTableParagraphOffset(engine, 0);
        const bool counts = CellOnRoute(engine, position, 6) && CellOnRoute(engine, position, 27);
        SetQuestionTableParagraphOffset(engine, offset);
        return counts;
    }
    if (CodeIsOneOf(session.CompanyCode, partnerSkipEditions) && TextIsOneOf(code, partnerSkipped)) return false;
    return CellOnRoute(engine, position, 6);
}

}  // namespace

// Turns the position into its slot and asks the question table about that slot by its number code;
// any number but 0 means yes. A position below 1, as a failed search gives, or a slot that has no
// number code is not on the route.
bool CellOnRoute(Engine& engine, int position, int mode) {
    if (position < 1) return false;
    const auto slotCode = EncodeNumber3(StoreCells::SlotOfPosition(position));
    return slotCode && Val(AccessQuestionTable(engine, mode, *slotCode)) != 0;
}

// Finds the question that has the cell's code among its items of type "*" or "#" and whose own
// cell has the same instance (characters 9 and 10). The result is that question's slot as a number
// code, ready for AccessQuestionTable, or empty when there is none.
std::string FieldCellOwner(Engine& engine, const std::string& cell) {
    if (cell.size() < 10 || cell[0] == '\0') return {};
    Session& session = engine.session();
    AnswerCaches& caches = engine.answerCaches();
    const StoreCells& cells = engine.store().cells();
    // The question table is read through CurrentQuestion, which the loop moves. The loop is left
    // only by its condition or its end, so the line that puts the question back is reached; a
    // return inside would skip it.
    const int kept = session.CurrentQuestion;
    std::string owner;
    for (int question = 1; question <= session.QuestionCount && owner.empty(); ++question) {
        session.CurrentQuestion = question;
        const std::string label = AccessQuestionTable(engine, 1, "");
        for (int item = 2; item <= AnswerCaches::MaxItems; ++item) {
            const std::string type = caches.GetCachedItemType(label, item);
            if ((type != "*" && type != "#") ||
                Left(caches.GetCachedItemName(label, item) + Space(8), 8) != cell.substr(0, 8))
                continue;
            const std::string slot = AccessQuestionTable(engine, 2, "");
            const int number = DecodeNumber3(slot);
            // The range is checked before the cell is read, since the decoded text may not give a
            // slot of the store.
            if (number >= 1 && number <= cells.StoreSize() && cells.Cell(number).substr(8, 2) == cell.substr(8, 2))
                owner = slot;
            // The first item with the code settles this question, whether or not the instance
            // agreed; the search then goes on with the next question.
            break;
        }
    }
    session.CurrentQuestion = kept;
    return owner;
}

// Asks for the cell itself first and walks the questions for an owner only when that fails, as the
// walk goes through the items of each question.
bool CellOrFieldOnRoute(Engine& engine, int position, int mode) {
    if (CellOnRoute(engine, position, mode)) return true;
    if (position < 1) return false;
    const std::string owner = FieldCellOwner(engine, engine.store().cells().Cell(StoreCells::SlotOfPosition(position)));
    return !owner.empty() && Val(AccessQuestionTable(engine, mode, owner)) != 0;
}

// Gives "1" or "0" for the four pairs of conditions handled here and nothing for any other op, so
// the caller can tell "not mine" from "false".
std::optional<std::string> SearchByOp(Engine& engine, const std::string& name, const std::string& op,
                                      const std::string& option) {
    const StoreCells& cells = engine.store().cells();
    const Session& session = engine.session();
    auto matches = [&](const std::string& value, bool containing) {
        if (IsLiteraryMatch(session, value, option)) return true;
        return containing ? InStr(value, option) > 0 : value == option;
    };

    if (op == "EVER" || op == "ECONT") {
        const bool containing = op == "ECONT";
        // Set by a cell on the route that does not match; cells off the route neither match nor
        // fail.
        bool failed = false;
        const bool found = anyCell(cells, name, [&](int at) {
            if (!CellOnRoute(engine, at)) return false;
            if (matches(comparedValue(valueAt(engine, at)), containing)) return true;
            failed = true;
            return false;
        });
        // An empty option also holds when no cell on the route was tested: nothing asked counts as
        // an empty answer.
        return flag(found || (option.empty() && !failed));
    }
    if (op == "NEVER") {
        // Compares exactly, without the literary match that EVER allows. With no cell on the route
        // the result is "1".
        const bool found = anyCell(cells, name, [&](int at) {
            return CellOnRoute(engine, at) && comparedValue(valueAt(engine, at)) == option;
        });
        return flag(!found);
    }
    if (op == "NOTEVER" || op == "NOTNEVER") {
        const bool ever = op == "NOTEVER";
        // A name with no cell at all is treated as an empty answer: NOTEVER is "1" for an empty
        // option, NOTNEVER for any other.
        if (cells.Find(name, 1) == 0) return flag(ever ? option.empty() : !option.empty());
        const bool differs = anyCell(cells, name, [&](int at) {
            return CellOnRoute(engine, at, 16) && comparedValue(valueAt(engine, at)) != option;
        });
        // With "A" and "B" on the route and option "A", the "B" differs, so NOTEVER gives "1" and
        // NOTNEVER "0".
        return flag(ever ? differs : !differs);
    }
    return std::nullopt;
}

std::string SaidBefore(Engine& engine, const std::string& name, const std::string& op) {
    AnswerStore& store = engine.store();
    const StoreCells& cells = store.cells();
    const Session& session = engine.session();

    // Relies on the position left by the store's previous lookup, so that lookup has to come
    // before this call.
    int own = store.LastFoundPosition;
    std::string value = own > 0 ? valueAt(engine, own) : std::string{};
    if (InStr(value, UnansweredMarker) > 0) return "0";
    // For a name that is not a group code the cell is looked up again from SearchStart, and
    // LastFoundPosition is moved to it for whoever reads it next.
    if (!IsGroupCode(session, name)) {
        own = cells.Find(Left(name, 8), store.SearchStart);
        store.LastFoundPosition = own;
        value = own > 0 ? valueAt(engine, own) : std::string{};
    }
    if (IsPowerOfAttorneyActivity(engine) && (name.starts_with("ADDQ") || name.starts_with("WADDQ")))
        return IsAddressRecipientGiven(engine, name, value);

    // Nothing given cannot have been given before.
    const std::string said = TextAfterPrefix(value);
    if (said.empty()) return "0";
    for (const std::string_view client : clientNameCodes)
        if (value == store.Look(std::string(client), "ANY")) return "1";

    std::vector<std::string> codes = referredCodes(store.ReferredNames);
    // The name's own code is searched too, so the same text under another instance counts as
    // given.
    codes.push_back(PadTo(Left(name, 8), 8));
    for (const std::string& code : codes) {
        if (IsExemptReferredCode(session, code)) continue;
        const bool given = anyCell(cells, code, [&](int at) {
            // The cell being checked would match itself, so it is passed over, as are cells whose
            // code begins with "AD".
            if (at == own || Left(cells.Cell(StoreCells::SlotOfPosition(at)), 2) == "AD") return false;
            // The texts are compared first, so the question table is asked only about cells that
            // hold the same text.
            if (TextAfterPrefix(valueAt(engine, at)) != said) return false;
            return referredCellCounts(engine, at, op);
        });
        if (given) return "1";
    }
    return "0";
}

std::string FirstInSection(Engine& engine, const std::string& instance) {
    AnswerStore& store = engine.store();
    const std::string& names = store.cells().StoreNames();
    store.LastFoundPosition = 0;
    for (int at = InStr(names, instance, 9); at > 0;) {
        // Left at the last occurrence looked at, even one inside a code; only the result "FOUND"
        // says that it stands on an instance.
        store.LastFoundPosition = at;
        // The instance is characters 9 and 10 of a cell, so a true match stands at 9, 19, 29 and
        // so on.
        if (at % StoreCells::CellWidth == 9) return "FOUND";
        const int nextInstanceField = ((at - 1) / StoreCells::CellWidth + 1) * StoreCells::CellWidth + 9;
        at = InStr(names, instance, nextInstanceField);
    }
    return {};
}

std::string SumOfCode(Engine& engine, const std::string& name) {
    // Stays in force until the function returns, so the route tests below are made from the
    // question before the current one.
    const QuestionShift asked(engine, -1);
    std::string code;
    bool tableCell = false;
    int row = 0;
    int column = 0;
    if (name.starts_with("+_")) {
        // "+_D19.203" gives "_D19.203": the dot is at 5, the row is 2, the column 3, and the code
        // becomes "_D19" with four blanks, 8 characters again.
        code = Mid(name, 2, 8);
        const int dot = InStr(code, ".");
        if (dot > 0) {
            const std::string cell = Mid(code, dot + 1);
            tableCell = true;
            row = static_cast<int>(Val(Left(cell, 1)));
            column = static_cast<int>(Val(Mid(cell, 2, 2)));
            code = Left(code, dot - 1) + "    ";
        }
    } else {
        // "+ANSIN12" becomes "ANSIN12 ": seven characters and a blank fill the code part of a
        // cell.
        code = Mid(name, 2, 7) + " ";
    }

    double total = 0;
    // The visitor returns false throughout so that every cell of the code is added; the result of
    // the search is not needed.
    anyCell(engine.store().cells(), code, [&](int at) {
        if (!CellOnRoute(engine, at)) return false;
        const std::string& value = valueAt(engine, at);
        total += Val(tableCell ? GetGridCellText(value, row, column, false) : Mid(value, 3));
        return false;
    });
    // The sign is dropped from the total, not from each share: 3 and -5 give "2".
    return CStr(std::fabs(total));
}

std::string Index1Answer(Engine& engine) {
    for (const std::string_view code : index1Codes) {
        // The value is compared whole, so only the bare letter counts and not a text with a status
        // prefix.
        const bool found = anyCell(engine.store().cells(), std::string(code),
                                   [&](int at) { return CellOnRoute(engine, at) && valueAt(engine, at) == "A"; });
        if (found) return "A";
    }
    // One blank, not an empty text, stands for no such answer.
    return " ";
}

std::string LifeInterestTest(Engine& engine) {
    // A cell of one of these codes on the route is enough; its value is not looked at.
    for (const std::string_view code : lifeInterestCodes)
        if (anyCell(engine.store().cells(), std::string(code), [&](int at) { return CellOnRoute(engine, at); }))
            return "1";
    return "0";
}

// A trust answer "C" to a question already asked on this page counts: the test looks one
// question further on.
std::string TrustCheck(Engine& engine) {
    const QuestionShift ahead(engine, 1);
    const StoreCells& cells = engine.store().cells();
    for (int slot = 1; slot <= cells.StoreSize(); ++slot) {
        // The "d" is sought in characters 3 to 8, so the first two characters and the instance
        // cannot supply it. The route is asked last, for the few cells that pass.
        if (InStr(Mid(cells.Cell(slot), 3, 6), "d") == 0 || cells.Value(slot) != "C") continue;
        if (CellOnRoute(engine, StoreCells::PositionOfSlot(slot))) return "1";
    }
    return "0";
}

std::string CountCharities(Engine& engine) {
    std::set<std::string, std::less<>> codes;
    const std::string_view list = GetFixedVariableList();
    // The list is codes of 8 characters run together; a shorter remainder at its end is ignored.
    for (std::size_t at = 0; at + 8 <= list.size(); at += 8) codes.emplace(list.substr(at, 8));

    const StoreCells& cells = engine.store().cells();
    int count = 0;
    // Counts cells, not codes: one code with two instances on the route adds 2.
    for (int slot = 1; slot <= cells.StoreSize(); ++slot)
        if (codes.contains(Left(cells.Cell(slot), 8)) && CellOnRoute(engine, StoreCells::PositionOfSlot(slot))) ++count;
    return CStr(count);
}

bool IsExcludedAddress(Engine& engine, const std::string& name) {
    if (!IsDocumentBuilding(engine)) return false;
    const Session& session = engine.session();
    // Editions of the first group decide by product; the others follow the ExcludeAddress system
    // option.
    const bool excluding = IsFirstGroupEdition(session) ? !CodeIsOneOf(session.ProductCode, AttorneyProducts)
                                                        : engine.systemOptions().ExcludeAddress;
    if (!excluding) return false;
    const std::string code = RTrim(Left(name, 8));
    if (code == "_D155" || name.starts_with("ADD")) return false;
    // The list is searched as read from its file, where a record is the code filled with dots to 8
    // characters and a carriage return: "_D19" is looked for as "_D19....". The minimum keeps the
    // unsigned subtraction from wrapping round.
    const std::string record = code + std::string(8 - std::min<std::size_t>(code.size(), 8), '.') + "\r";
    return InStr(engine.store().ExcludedAddressNames, record) > 0;
}

// Both lists belong to the data path and company code in the session at the time of the call, and
// replace what was loaded before.
void LoadNameLists(Engine& engine) {
    const Session& session = engine.session();
    AnswerStore& store = engine.store();
    store.ReferredNames = readFile(engine, session.NewDataPath + session.CompanyCode + "qnames.dat");
    store.ExcludedAddressNames = readFile(engine, session.NewDataPath + session.CompanyCode + "qaddrs.dat");
}

}  // namespace torvaline
