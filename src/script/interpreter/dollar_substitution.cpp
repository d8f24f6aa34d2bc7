// The "$" references of a statement found, their values read (substring and instance numbers
// parsed) and put in; password values are masked in the copy the trace shows.
#include "script/interpreter/dollar_substitution.h"

#include <algorithm>
#include <string_view>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/cells/instances.h"

namespace torvaline {

namespace {

// Editions whose dollar substitutions look a value up exactly, not in any form.
constexpr CodeList exactLookEditions = "b3";

// Names whose values never appear in a trace.
constexpr std::string_view PasswordNames[] = {"LOG_PWD", "CHA_PWD", "CHA_NEW"};
constexpr std::string_view MaskedValue = "********";

bool isPasswordName(std::string_view name) {
    const std::string_view code = name.substr(0, name.find('('));
    return std::any_of(std::begin(PasswordNames), std::end(PasswordNames),
                       [code](std::string_view password) { return EqualsNoCase(code, password); });
}

// Val of the numbers a reference carries (a substring's start and length, an instance): the
// usual plain digits are read directly, anything else as Val reads it.
double numberOf(std::string_view text) {
    if (!text.empty() && text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int value = 0;
        for (const char c : text) value = value * 10 + (c - '0');
        return value;
    }
    return Val(text);
}

bool endsName(char c, bool quoteEnds) {
    return c == ' ' || c == ',' || c == ':' || c == '"' || c == '|' || (c == '\'' && quoteEnds);
}

struct Replacement {
    std::size_t end;         // the replaced text is [dollar, end)
    std::string_view value;  // what takes its place: part of the looked-up value, or "ERROR"
};

// The replacement of the reference whose name ends at `nameEnd`: the whole value, or for
// "NAME:start:length" the part it names. Without a second ":" the whole value is taken.
Replacement replacementOf(const std::string& text, std::size_t nameEnd, std::string_view value) {
    if (nameEnd + 1 < text.size() && text[nameEnd] == ':') {
        const std::size_t second = text.find(':', nameEnd + 1);
        if (second != std::string::npos) {
            std::size_t lengthEnd = text.find(' ', second + 1);
            if (lengthEnd == std::string::npos) lengthEnd = text.size();
            const double start = numberOf(std::string_view(text).substr(nameEnd + 1, second - nameEnd - 1));
            const double length = numberOf(std::string_view(text).substr(second + 1, lengthEnd - second - 1));
            if (length < 1) return {lengthEnd, "ERROR"};
            // As Mid takes it: a start below 1 counts from the first character.
            const auto clamp = [](double v) { return static_cast<int>(std::clamp(v, -2.0e9, 2.0e9)); };
            const int from = clamp(start);
            const std::size_t first = from < 1 ? 0 : static_cast<std::size_t>(from - 1);
            if (first >= value.size()) return {lengthEnd, {}};
            return {lengthEnd, value.substr(first, static_cast<std::size_t>(clamp(length)))};
        }
    }
    return {nameEnd, value};
}

}  // namespace

SubstitutionResult SubstituteReferences(const std::string& statement, const ReferenceLookup& lookup) {
    SubstitutionResult result;
    SubstituteReferences(statement, lookup, result);
    return result;
}

void SubstituteReferences(const std::string& statement, const ReferenceLookup& lookup, SubstitutionResult& result) {
    std::string& text = result.text;
    text = statement;
    result.spans.clear();
    result.runaway = false;
    const bool quoteEnds = statement.find("$!") == std::string::npos;
    std::vector<std::size_t> secret;  // indexes into spans of password values
    std::size_t insertedEnd = 0;      // from the last replaced "$" to here the text was inserted
    int nested = 0;
    std::string name;
    for (std::size_t from = 0;;) {
        const std::size_t dollar = text.find('$', from);
        if (dollar == std::string::npos) break;
        from = dollar + 1;
        if (from < text.size() && text[from] == '\\') continue;
        if (dollar < insertedEnd && ++nested > MaxNestedReferences) {
            result.runaway = true;
            break;
        }
        std::size_t nameEnd = from;
        while (nameEnd < text.size() && !endsName(text[nameEnd], quoteEnds)) ++nameEnd;
        name.assign(text, from, nameEnd - from);
        const std::string value = lookup(name);
        const Replacement replacement = replacementOf(text, nameEnd, value);

        const std::size_t replacedLength = replacement.end - dollar;
        const std::size_t valueLength = replacement.value.size();
        text.replace(dollar, replacedLength, replacement.value);
        // Spans and the inserted region holding the reference grow or shrink with it; one
        // that ends inside the replaced text now ends with the value.
        const auto grown = [&](std::size_t end) {
            return end > dollar + replacedLength ? end - replacedLength + valueLength : dollar + valueLength;
        };
        for (SubstitutedSpan& span : result.spans)
            if (dollar >= span.start && dollar < span.start + span.length)
                span.length = grown(span.start + span.length) - span.start;
        insertedEnd = dollar < insertedEnd ? grown(insertedEnd) : dollar + valueLength;
        if (isPasswordName(name)) secret.push_back(result.spans.size());
        result.spans.push_back({dollar, valueLength});
    }
    result.traced = text;
    // Mask from the right, so earlier offsets stay valid.
    std::sort(secret.begin(), secret.end(),
              [&](std::size_t a, std::size_t b) { return result.spans[a].start > result.spans[b].start; });
    for (const std::size_t index : secret) {
        const SubstitutedSpan& span = result.spans[index];
        if (span.start + span.length <= result.traced.size())
            result.traced.replace(span.start, span.length, MaskedValue);
    }
}

std::string ReferenceValue(Engine& engine, ScriptInterpreter& scripts, const std::string& name) {
    const std::string_view view(name);
    const std::size_t open = name.find('(', 1);
    const bool instanced =
        name.starts_with('_') || name.starts_with("@_") || IsInstancedVariable(engine.session(), view.substr(0, open));
    std::string cell;
    if (instanced) {
        std::int32_t instance = scripts.ScriptOffset + engine.database().NextNumber;
        if (open != std::string::npos) {
            // "(n)": the closing parenthesis ends the number as it ends Val's reading.
            std::string_view number = view.substr(open + 1);
            if (number.ends_with(')') && number.find(')') == number.size() - 1) number.remove_suffix(1);
            instance = static_cast<std::int32_t>(std::clamp(numberOf(number), -1.0, 65536.0));
        }
        cell.assign(view.substr(0, std::min<std::size_t>(open, 8)));
        cell.resize(8, ' ');
        cell += EncodeNumber2(instance);
    } else {
        cell = name;
    }
    std::string op = "LOOK";
    std::string option = CodeIsOneOf(engine.session().CompanyCode, exactLookEditions) ? "" : "ANY";
    std::string value = engine.store().AccessStore(cell, op, option);
    if (value.starts_with('>')) value.erase(0, std::min<std::size_t>(2, value.size()));
    return value;
}

}  // namespace torvaline
