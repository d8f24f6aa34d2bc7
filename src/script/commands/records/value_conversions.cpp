// CONVERT VALUES: the target's items read, each answer converted by its code table, divisor,
// numeric part or share, and the result made SQL-safe.
#include "script/commands/records/value_conversions.h"

#include <cmath>
#include <optional>
#include <vector>

#include "database/database_access.h"
#include "database/sql/build_sql.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/script_interpreter.h"
#include "script/interpreter/script_run.h"

namespace torvaline {

namespace {

// A longer item list is reported to the user and nothing is written.
constexpr std::size_t maxItems = 100;
// Placeholder inside a replacement text; common() puts the group's value of _D223Y in its place.
constexpr std::string_view groupVariable = "- _D223Y";

// The tolerance lets quotients such as 100 / 33.333..., which may miss 3 by a rounding error,
// count as whole.
bool isWhole(double value) { return std::fabs(value - std::round(value)) < 1e-9; }

// The range is checked before the cast because casting a NaN, an infinity or a number too large
// for long long is undefined; such values read as "0".
std::string wholeText(double value) {
    if (!std::isfinite(value) || std::fabs(value) > 1e15) return "0";
    return std::to_string(static_cast<long long>(value));
}

// The items after the target; a trailing comma adds no empty item.
std::vector<std::string> splitItems(const std::string& text) {
    // Positions are 1-based. "a,,b" gives three items, the middle one empty; "a,b," gives two, and
    // an empty text none.
    std::vector<std::string> items;
    int from = 1;
    for (;;) {
        const int comma = InStr(text, ",", from);
        if (comma == 0) {
            if (from <= static_cast<int>(text.size())) items.push_back(Mid(text, from));
            return items;
        }
        items.push_back(Mid(text, from, comma - from));
        from = comma + 1;
    }
}

// A status prefix is two characters, ">" and one more, so ">*Yes" gives "Yes"; a value without ">"
// is returned as it stands.
std::string withoutPrefix(const std::string& value) { return value.starts_with('>') ? Mid(value, 3) : value; }

// Carries out one CONVERT VALUES statement. The target cell first holds the name of the variable
// to convert, or "-" when the items themselves supply the value; the result then overwrites that
// name.
class Conversion {
public:
    Conversion(Engine& engine) : engine_(engine), db_(engine.database()) {}

    // SQL-safe, and without thousands commas when the value reads as a positive number.
    std::string safe(const std::string& value) const {
        std::string out = EscapeSqlText(db_, value);
        if (Val(out) > 0) out = Replace(out, ",", "");
        return out;
    }

    // Every run from "?." to the next ".?" (or the end) removed, made safe after each.
    std::string withoutUnanswered(std::string value) const {
        // The closing ".?" is sought from start + 2, so the point of "?." cannot serve as its
        // beginning. "a?.b.?c" becomes "ac". The search restarts at the front because the text has
        // changed; a text without "?." comes back untouched.
        for (int start = InStr(value, "?."); start > 0; start = InStr(value, "?.")) {
            const int end = InStr(value, ".?", start + 2);
            value = Left(value, start - 1) + (end > 0 ? Mid(value, end + 2) : std::string());
            value = safe(value);
        }
        return value;
    }

    // A variable at instance NextNumber ("^" in the name: the group's first instance),
    // read over the whole question table, without its status prefix.
    std::string variable(std::string name) const {
        // With "^" the instance drops to the start of its ten: 23 becomes 20.
        std::int32_t instance = engine_.database().NextNumber;
        if (InStr(name, "^") > 0) {
            name = Replace(name, "^", "");
            instance -= instance % 10;
        }
        Session& session = engine_.session();
        KeptCurrentQuestion kept(session);
        session.CurrentQuestion = session.QuestionCount;
        return withoutPrefix(LookStore(engine_, StoreCellName(name, instance), ""));
    }

    // Cuts two characters without testing for ">", unlike withoutPrefix, so a value of one or two
    // characters comes back empty.
    std::string groupValue(const std::string& name) const {
        return Mid(LookStore(engine_, StoreCellName(name, engine_.database().NextNumber), "ANY"), 3);
    }

    // Chooses between three forms: a named source goes to common(); "-" with more than two items
    // goes to count(); "-" with one or two items writes the first as text, without its quotes. An
    // argument without a comma writes nothing.
    void run(const std::string& argument) {
        const int comma = InStr(argument, ",");
        if (comma == 0) return;
        const std::string target = Left(argument, comma - 1);
        const std::vector<std::string> items = splitItems(Mid(argument, comma + 1));
        if (items.size() > maxItems) {
            engine_.messages().ShowMessage(
                "Script Error", "CONVERT VALUES takes at most 100 items\r\nScript Line: CONVERT VALUES " + argument,
                48);
            return;
        }
        const std::string source = withoutPrefix(LookStore(engine_, target, ""));
        if (source != "-") return common(target, source, items);
        if (items.size() > 2) return count(target, items);
        if (items.empty()) return;
        WriteStore(engine_, target, Trim(safe(withoutUnanswered(Replace(items[0], "\"", "")))));
    }

private:
    // A missing item reads as empty, so a list of odd length gives its last key an empty
    // replacement.
    std::string item(const std::vector<std::string>& items, std::size_t i) const {
        return i < items.size() ? items[i] : std::string();
    }

    // The order matters: the divisor is applied first, so the keys are compared with the divided
    // value.
    void common(const std::string& target, const std::string& source, const std::vector<std::string>& items) {
        std::string value = safe(variable(source));
        const std::string second = item(items, 1);
        if (second.starts_with("/")) {
            double divisor = 0;
            // "/_NAME" takes a percentage from a group variable: a part of 25 gives the divisor 4,
            // so 200 becomes 50. An empty or zero part divides by 100.
            if (second.starts_with("/_")) {
                const double part = Val(groupValue(Mid(second, 2)));
                divisor = part == 0 ? 100 : 100 / part;
            } else {
                divisor = Val(Mid(second, 2));
            }
            // Halves are rounded up: 125 with "/10" gives 12.5 and then 13. A divisor of zero
            // leaves the value as it was.
            if (divisor != 0) value = wholeText(std::floor(Val(value) / divisor + 0.5));
        }
        // A first key of "-" ends the statement without a write, so the target keeps the source
        // name.
        if (item(items, 0) == "-") return;
        // The first matching key ends the loop. A special replacement whose key does not match
        // converts the value and goes on, so later keys are compared with the converted value.
        for (std::size_t i = 0; i < items.size(); i += 2) {
            const std::string& key = items[i];
            const std::string replacement = item(items, i + 1);
            bool matched = false;
            if (key == "<>0")
                matched = NumericPart(value) != "0";
            else if (key == "=0")
                matched = NumericPart(value) == "0";
            else
                matched = key == value;
            if (matched) {
                value = replacement;
                if (InStr(value, groupVariable) > 0) {
                    value = Replace(value, groupVariable, groupValue("_D223Y"));
                    // The group value was inserted after safe() had run, so thousands commas are
                    // removed again here.
                    if (Val(value) > 0) value = Replace(value, ",", "");
                }
                break;
            }
            std::optional<std::string> special;
            if (replacement == "VAL OR NULL")
                special = NumericPart(value);
            else if (replacement == "PTG AS SHARE NU")
                special = PercentAsShare(value, 0);
            else if (replacement == "PTG AS SHARE DE")
                special = PercentAsShare(value, 1);
            // A conversion that yields "0" leaves an empty text; no conversion at all leaves the
            // value alone.
            if (special) value = *special == "0" ? std::string() : *special;
        }
        WriteStore(engine_, target, Trim(withoutUnanswered(value)));
    }

    // Items are pairs of variable name and expected value. A match on the first pair writes "1" at
    // once, whatever the others hold; otherwise the number of matching later pairs is written.
    void count(const std::string& target, const std::vector<std::string>& items) {
        int equal = 0;
        for (std::size_t i = 0; i < items.size(); i += 2) {
            const bool same = safe(variable(items[i])) == item(items, i + 1);
            if (i == 0 && same) return WriteStore(engine_, target, "1");
            if (same) ++equal;
        }
        WriteStore(engine_, target, std::to_string(equal));
    }

    Engine& engine_;
    const DatabaseAccess& db_;
};

}  // namespace

// Other characters are skipped, not treated as an end: "1,250.75" gives "1250" and "12-3" gives
// "123". The zero test comes before the sign is applied, so "-0.5" gives "0".
std::string NumericPart(const std::string& text) {
    std::string taken;
    bool negative = false;
    for (const char c : text) {
        if ((c >= '0' && c <= '9') || c == '.')
            taken += c;
        else if (c == '-' && taken.empty())
            negative = true;
    }
    const double whole = std::trunc(Val(taken));
    if (whole == 0) return "0";
    return wholeText(negative ? -whole : whole);
}

// A slash without a blank means a plain fraction, returned unreduced ("6/16" gives 6 and 16);
// anything else is read as a percentage.
std::string PercentAsShare(const std::string& text, int part) {
    double numerator = 1;
    double denominator = 0;
    const int blank = InStr(text, " ");
    const int slash = InStr(text, "/");
    if (blank > 0 || slash == 0) {
        if (blank > 0) {
            const std::string fraction = Mid(text, blank + 1);
            const int over = InStr(fraction, "/");
            const double a = over > 0 ? Val(Left(fraction, over - 1)) : 0;
            // With a blank but no slash there is no fraction: a is 0, and b merely has to differ
            // from 0 so that the whole number alone makes the share.
            const double b = over > 0 ? Val(Mid(fraction, over + 1)) : Val(text);
            if (b == 0) return "0";
            const double whole = Val(Left(text, blank - 1));
            const double share = whole > 0 ? whole + a / b : a / b;
            if (share == 0) return "0";
            denominator = 100 / share;
        } else if (const double p = Val(text); p != 0) {
            denominator = 100 / p;
        }
        // Both sides grow tenfold until the denominator is whole: for "66 2/3", 1 over 1.5 becomes
        // 10 over 15. Seven rounds at most; "37.5" ends as 10000000 over 26666666.
        for (int i = 0; i < 7 && !isWhole(denominator); ++i) {
            denominator *= 10;
            numerator *= 10;
        }
        // The 0.5 keeps a denominator a hair below a whole number, such as 2.9999999999, from
        // being cut to 2; one that never became whole is simply cut.
        denominator = std::floor(denominator + (isWhole(denominator) ? 0.5 : 0));
    } else {
        // CInt may give no number; either side missing makes the result "0".
        const auto n = CInt(std::trunc(Val(Left(text, slash - 1))));
        const auto d = CInt(std::trunc(Val(Mid(text, slash + 1))));
        if (!n || !d) return "0";
        numerator = *n;
        denominator = *d;
    }
    return wholeText(part == 0 ? numerator : denominator);
}

void ConvertValues(Engine& engine, const std::string& argument) { Conversion(engine).run(argument); }

void ConvertValuesCommand(ScriptContext& context, const std::string& argument) {
    ConvertValues(context.engine, argument);
}

}  // namespace torvaline
