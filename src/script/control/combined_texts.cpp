// COMBINE DATA's references substituted into the text and its finishing steps (widths,
// justification, whole numbers, removals), POSTARRAY and ADDDELIMITERS.
#include "script/control/combined_texts.h"

#include <optional>

#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/status/document_status.h"
#include "foundation/config/editions.h"
#include "foundation/kb/activity_list.h"
#include "foundation/text/text.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"

namespace torvaline {

namespace {

// The edition whose joined paths lose only the blanks beside a backslash.
constexpr CodeList folderBlanksEditions = "a7";
// The edition whose joined paths lose the blank before "documentImages\".
constexpr CodeList documentImagesEditions = "a3";

// The widest field a justification call may ask for (a 16-bit width).
constexpr int MaxFieldWidth = 32767;

void badExpression(ScriptContext& context, const std::string& what) {
    context.ScriptError("Bad " + what + " data expression\r\nScript Line: " + context.statement +
                        "\r\nPlease check definition");
}

// A "$" reference's value: as stored, without the status prefix of a value that has one.
std::string referenceValue(Engine& engine, const std::string& name) {
    const std::string value = LookStore(engine, name, "ANY");
    return value.starts_with('>') ? Mid(value, 3) : value;
}

// Replaces "$" name references (the name runs to the next blank or the end). COMBINE DATA
// goes on after each replaced "$" and passes over "$\"; POSTARRAY starts again at the
// beginning each time. Nothing when the references do not run out within the limit.
std::optional<std::string> substituteReferences(Engine& engine, std::string text, bool fromStart) {
    int from = 1;
    for (int round = 0;; ++round) {
        const int dollar = InStr(text, "$", from);
        if (dollar == 0) return text;
        if (!fromStart && Mid(text, dollar + 1, 1) == "\\") {
            from = dollar + 1;
            continue;
        }
        if (round >= CombineRoundLimit) return std::nullopt;
        const int blank = InStr(text, " ", dollar + 1);
        const int nameEnd = blank == 0 ? static_cast<int>(text.size()) + 1 : blank;
        const std::string name = Mid(text, dollar + 1, nameEnd - dollar - 1);
        text = Left(text, dollar - 1) + referenceValue(engine, name) + Mid(text, nameEnd);
        from = fromStart ? 1 : dollar + 1;
    }
}

struct JustifyCall {
    int start = 0;       // where the call's letters begin
    int after = 0;       // the first character after its ")" (or past the end)
    std::string text;    // the text argument
    std::string width;   // the width argument
    bool zeros = false;  // "RZ(" and "LZ(" pad with "0"
    bool right = false;
};

// The first call of the first kind in `kinds` that the text holds; nothing when none.
// `malformed` is set when the call has no comma after its "(".
std::optional<JustifyCall> findCall(const std::string& text, std::initializer_list<const char*> kinds,
                                    bool& malformed) {
    for (const char* kind : kinds) {
        const int start = InStr(text, kind);
        if (start == 0) continue;
        JustifyCall call;
        call.start = start;
        call.right = kind[0] == 'R';
        call.zeros = kind[1] == 'Z';
        const int comma = InStr(text, ",", start + 3);
        if (comma == 0) {
            malformed = true;
            return std::nullopt;
        }
        const int close = InStr(text, ")", comma + 1);
        const int widthEnd = close == 0 ? static_cast<int>(text.size()) + 1 : close;
        call.text = Mid(text, start + 3, comma - start - 3);
        call.width = Mid(text, comma + 1, widthEnd - comma - 1);
        call.after = widthEnd + 1;
        return call;
    }
    return std::nullopt;
}

// The text in a field of `width` characters, padded with `pad`: always the full width.
std::string justified(const std::string& text, int width, char pad, bool right) {
    if (width <= 0) return {};
    const std::string padding(static_cast<std::size_t>(width), pad);
    return right ? Right(padding + text, width) : Left(text + padding, width);
}

std::optional<int> fieldWidth(const std::string& width) {
    const auto number = CInt(Val(width));
    if (!number || *number > MaxFieldWidth) return std::nullopt;
    return *number;
}

int wholeNumber(const std::string& text) {
    const auto number = CInt(Val(text));
    return number ? *number : 0;
}

void removeAll(std::string& text, std::string_view find) { text = Replace(text, find, ""); }

}  // namespace

std::string FinishCombinedText(const std::string& input, int mode, const std::string& edition) {
    std::string text = input;
    switch (mode) {
        case 2: removeAll(text, " "); break;
        case 3: {
            for (const std::string_view joint : {",,", ", ,", ",  ,"}) text = Replace(text, joint, ",");
            for (;;) {
                text = Trim(text);
                if (!text.ends_with(',')) break;
                text.pop_back();
            }
            const int last = InStrRev(text, ", ");
            if (last > 1) text = Left(text, last - 1) + " and " + Mid(text, last + 2);
            break;
        }
        case 4: {
            const int lastSlash = InStrRev(text, "\\");
            if (lastSlash == 0)
                removeAll(text, " ");
            else if (!CodeIsOneOf(edition, folderBlanksEditions))
                text = Left(text, lastSlash) + Replace(Mid(text, lastSlash + 1), " ", "");
            else {
                text = Replace(text, "\\ ", "\\");
                text = Replace(text, " \\", "\\");
            }
            if (CodeIsOneOf(edition, documentImagesEditions))
                text = Replace(text, " documentImages\\", "documentImages\\");
            break;
        }
        case 5:
            if (text.find_first_not_of(' ') == std::string::npos) text.clear();
            break;
        case 6: text = Replace(text, "  ", " "); break;
        case 7: removeAll(text, " ~ "); break;
        default: break;
    }
    return text;
}

void CombineData(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const int comma = InStr(argument, ",");
    if (comma == 0) return badExpression(context, "combined");
    const std::string target = Left(argument, comma - 1);
    std::optional<std::string> built = substituteReferences(engine, Mid(argument, comma + 1), false);
    if (!built) return badExpression(context, "combined");
    std::string text = std::move(*built);
    for (int round = 0;; ++round) {
        bool malformed = false;
        const std::optional<JustifyCall> call = findCall(text, {"RJ(", "LJ("}, malformed);
        if (malformed || (call && round >= CombineRoundLimit)) return badExpression(context, "combined");
        if (!call) break;
        const std::optional<int> width = fieldWidth(call->width);
        if (!width) return badExpression(context, "combined");
        text = Left(text, call->start - 1) + justified(RTrim(call->text), *width, ' ', call->right) +
               Mid(text, call->after);
    }
    text = FinishCombinedText(text, wholeNumber(std::string(context.row.values[0])), engine.session().CompanyCode);
    if (target == "ACCESSK")
        engine.sessions().SetProductAccess(text);
    else if (target == "STATUSK")
        engine.status().UserStatusKeys = text;
    else
        WriteStore(engine, target, text);
}

void PostDocumentListLine(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const int comma = InStr(argument, ",");
    const int row = wholeNumber(comma == 0 ? argument : Left(argument, comma - 1));
    if (row < 1 || row > 5) {
        context.ScriptError("Document list row " + std::to_string(row) +
                            " is not 1 to 5\r\nScript Line: " + context.statement + "\r\nPlease check definition");
        return;
    }
    std::optional<std::string> built =
        substituteReferences(engine, Trim(comma == 0 ? std::string() : Mid(argument, comma + 1)), true);
    if (!built) return badExpression(context, "document list");
    std::string text = std::move(*built);
    for (int round = 0;; ++round) {
        bool malformed = false;
        const std::optional<JustifyCall> call = findCall(text, {"RJ(", "LJ(", "RZ(", "LZ("}, malformed);
        if (malformed) return;  // an empty argument part: nothing is stored
        if (!call) break;
        if (round >= CombineRoundLimit) return badExpression(context, "document list");
        const std::string field = Trim(call->text);
        if (field.empty() || Trim(call->width).empty()) return;
        const std::optional<int> width = fieldWidth(call->width);
        if (!width) return badExpression(context, "document list");
        text = Left(text, call->start - 1) + justified(field, *width, call->zeros ? '0' : ' ', call->right) +
               Mid(text, call->after);
    }
    engine.activity().ActivityDocumentLines[static_cast<std::size_t>(row)] = text;
}

void AddDelimiters(ScriptContext& context, const std::string& argument) {
    const int first = InStr(argument, ",");
    const int second = first == 0 ? 0 : InStr(argument, ",", first + 1);
    if (second == 0) return badExpression(context, "adddelimiter");
    const std::string target = Left(argument, first - 1);
    const std::string text = Mid(argument, first + 1, second - first - 1);
    const std::string delimiter = Mid(argument, second + 1);
    if (target.empty() || text.empty() || delimiter.empty()) return badExpression(context, "adddelimiter");
    WriteStore(context.engine, target, delimiter + text + delimiter);
}

}  // namespace torvaline
