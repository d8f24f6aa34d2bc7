// The whole-store commands: the copy set aside and answers brought back, compared, renamed
// and swapped, and answers reformatted as amounts or words.
#include "script/commands/store/store_value_commands.h"

#include <cstdint>
#include <iterator>
#include <limits>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/text/amount_layout.h"
#include "foundation/text/number_words.h"
#include "foundation/text/text.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/cells/instances.h"

namespace torvaline {

namespace {

// A name as the names text holds it: padded with blanks to at least 8 characters.
std::string paddedName(const std::string& name) {
    std::string padded = name;
    if (padded.size() < 8) padded.resize(8, ' ');
    return padded;
}

// Slot of the first cell of a names text that begins with the name, or 0. A name counts
// only at the start of a cell (never inside another cell), as the store's own look-ups find it.
int cellOfName(const std::string& names, const std::string& name) {
    const std::string key = paddedName(name);
    for (std::size_t at = names.find(key); at != std::string::npos; at = names.find(key, at + 1))
        if (at % StoreCells::CellWidth == 0) return static_cast<int>(at) / StoreCells::CellWidth + 1;
    return 0;
}

int liveCellOfName(StoreCells& cells, const std::string& name) {
    const int at = cells.Find(paddedName(name));
    return at == 0 ? 0 : StoreCells::SlotOfPosition(at);
}

std::string sourceValue(const SourceStore& source, int slot) {
    return slot > 0 && static_cast<std::size_t>(slot) < source.Values.size()
               ? source.Values[static_cast<std::size_t>(slot)]
               : std::string{};
}

// The whole-number value of a stored text without its prefix; 0 when it is not a number.
std::int32_t wholeNumberOf(const std::string& value) {
    const double number = Fix(Val(WithoutStatusPrefix(value)));
    if (number > std::numeric_limits<std::int32_t>::max() || number < std::numeric_limits<std::int32_t>::min())
        return 0;
    return static_cast<std::int32_t>(number);
}

bool splitAtComma(const std::string& text, std::string& first, std::string& second) {
    const int comma = InStr(text, ",");
    if (comma == 0) return false;
    first = Left(text, comma - 1);
    second = Mid(text, comma + 1);
    return true;
}

// The three answers named by "a b c" (the third name is the rest after the second blank),
// each from character 3 for up to 100 characters, joined by blanks; false for a side
// without two blanks.
template <typename ValueOf>
bool joinedAnswers(const std::string& side, ValueOf valueOf, std::string& joined) {
    const int first = InStr(side, " ");
    const int second = first == 0 ? 0 : InStr(side, " ", first + 1);
    if (second == 0) return false;
    const std::string names[] = {Left(side, first - 1), Mid(side, first + 1, second - first - 1),
                                 Mid(side, second + 1)};
    joined.clear();
    for (std::size_t i = 0; i < std::size(names); ++i) {
        if (i > 0) joined += ' ';
        joined += Mid(valueOf(names[i]), 3, 100);
    }
    return true;
}

// Reads and writes of CONVERT TO COMMA and CONVERT TO WORDS see the whole question table.
class WholeTable {
public:
    explicit WholeTable(Session& session) : kept_(session) { session.CurrentQuestion = session.QuestionCount; }

private:
    KeptCurrentQuestion kept_;
};

}  // namespace

std::string WithThousandsCommas(const std::string& digits) {
    const int length = static_cast<int>(digits.size());
    std::string result;
    for (int i = length; i >= 1; --i) {
        result.insert(result.begin(), digits[static_cast<std::size_t>(i - 1)]);
        if (i > 1 && (length - i) % 3 == 2) result.insert(result.begin(), ',');
    }
    return result;
}

void CountExists(ScriptContext& context, const std::string& argument) {
    context.Succeed();
    if (!IsInstanceNumberUsed(context.engine, wholeNumberOf(LookStore(context.engine, argument)))) context.Fail();
}

void CopyData(ScriptContext& context, const std::string& /*argument*/) {
    const StoreCells& cells = context.engine.store().cells();
    SourceStore& source = context.scripts.Source;
    source.Names = cells.StoreNames();
    source.Values.assign(static_cast<std::size_t>(cells.StoreSize()) + 1, std::string{});
    for (int slot = 1; slot <= cells.StoreSize(); ++slot)
        source.Values[static_cast<std::size_t>(slot)] = cells.Value(slot);
}

// The live cell keeps its name and instance: only the answer comes back. (Writing the name
// over the cell would blank the instance of a repeating group's member.)
void PushData(ScriptContext& context, const std::string& argument) {
    StoreCells& cells = context.engine.store().cells();
    const SourceStore& source = context.scripts.Source;
    const int sourceSlot = cellOfName(source.Names, argument);
    const int liveSlot = liveCellOfName(cells, argument);
    if (sourceSlot == 0 || liveSlot == 0) return;
    const std::string from = sourceValue(source, sourceSlot);
    if (from.size() > 2)
        cells.SetValue(liveSlot, Left(cells.Value(liveSlot), 2) + Mid(from, 3));
    else
        cells.SetValue(liveSlot, from);
}

void CompareData(ScriptContext& context, const std::string& argument) {
    StoreCells& cells = context.engine.store().cells();
    const SourceStore& source = context.scripts.Source;
    std::string sourceSide;
    std::string liveSide;
    std::string sourceText;
    std::string liveText;
    const auto sourceAnswer = [&](const std::string& name) {
        return sourceValue(source, cellOfName(source.Names, name));
    };
    const auto liveAnswer = [&](const std::string& name) { return cells.Value(liveCellOfName(cells, name)); };
    const bool complete = splitAtComma(argument, sourceSide, liveSide) &&
                          joinedAnswers(sourceSide, sourceAnswer, sourceText) &&
                          joinedAnswers(liveSide, liveAnswer, liveText);
    if (complete && sourceText == liveText)
        context.Succeed();
    else
        context.Fail();
}

void ChangeStore(ScriptContext& context, const std::string& argument) {
    std::string oldName;
    std::string newName;
    if (!splitAtComma(argument, oldName, newName)) return;
    StoreCells& cells = context.engine.store().cells();
    if (const int slot = liveCellOfName(cells, oldName); slot > 0) cells.SetCode(slot, newName);
}

void SwapData(ScriptContext& context, const std::string& argument) {
    std::string firstName;
    std::string secondName;
    if (!splitAtComma(argument, firstName, secondName)) return;
    StoreCells& cells = context.engine.store().cells();
    const int first = liveCellOfName(cells, firstName);
    const int second = liveCellOfName(cells, secondName);
    if (first == 0 || second == 0) return;
    const std::string a = cells.Value(first);
    const std::string b = cells.Value(second);
    if (a.size() > 2 && b.size() > 2) {
        cells.SetValue(first, Left(a, 2) + Mid(b, 3));
        cells.SetValue(second, Left(b, 2) + Mid(a, 3));
    } else {
        cells.SetValue(first, b);
        cells.SetValue(second, a);
    }
}

void FormatStore(ScriptContext& context, const std::string& argument) {
    std::string name;
    std::string pattern;
    if (!splitAtComma(argument, name, pattern)) return;
    const std::string value = LookStore(context.engine, name, "ANY");
    const AmountLayout layout = AlignAmountText(value, pattern);
    if (layout.tooWide) {
        // The amount is kept as it is rather than cut to the pattern.
        context.ScriptError("The amount '" + WithoutStatusPrefix(value) + "' has more digits than the pattern '" +
                            pattern + "' has places.\r\nScript Line: " + context.statement);
        return;
    }
    WriteStore(context.engine, name, layout.text);
}

void ConvertToComma(ScriptContext& context, const std::string& argument) {
    WholeTable whole(context.engine.session());
    std::string value = LookStore(context.engine, argument);
    if (!value.empty() && value.front() == '>') value = Trim(Mid(value, 3));
    WriteStore(context.engine, argument, ">*" + Trim(WithThousandsCommas(value)));
}

void ConvertToWords(ScriptContext& context, const std::string& argument) {
    WholeTable whole(context.engine.session());
    const std::int32_t number = wholeNumberOf(LookStore(context.engine, argument));
    std::string words = NumberToWords(number < 0 ? 0 : number);
    if (!words.empty()) words[0] = UCaseChar(words[0]);
    WriteStore(context.engine, argument, ">*" + Trim(words));
}

}  // namespace torvaline
