// The instanced-code lists, the tests of whether an instance is in use, and the default
// answers scripts set, the current question put back after.
#include "store/cells/instances.h"

#include <algorithm>
#include <array>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"
#include "store/cells/session_values.h"
#include "store/cells/store_support.h"
#include "store/store_editions.h"

namespace torvaline {

namespace {

// The edition whose "ep" variables are instanced.
constexpr CodeList instancedEstateEditions = "a3";
constexpr CodeList instancedEstateProducts = "ep";

// Each of these begins with one of instancedStarts, so they must be tested before the starts:
// "ENCO1" would otherwise count through "ENCO".
constexpr std::array<std::string_view, 28> notInstancedCodes = {
    "ENFTRHx", "ENFTR",  "ENFTR1", "ENFTR12", "EnFTRHx", "EnFTR",   "EnFTR1", "EnFTR12", "ENCOx",  "ENCO",
    "ENCO1",   "ENCO12", "EnCOx",  "EnCO",    "EnCO1",   "EnCO12",  "ENPUTx", "ENPUT",   "EnPUTx", "EnPUT",
    "ENSOBx",  "ENSOBH", "ENPINx", "ENPINH",  "SDBUPCL", "SdBUPCL", "SDBUP",  "SdBUP"};
// The second client's spellings ("Pd" for "PD") count too.
constexpr std::array<std::string_view, 16> instancedCodes = {
    "PDW3-1cc", "PDW3-1c",  "PDW3-1d", "PDW3-1cd", "PDW3-1dc", "PDW3-1df", "PDW3-1dg", "PDW3-1dd",
    "PDW4-2bd", "PDW4-2bb", "PDW4-2b", "PDW4-2c",  "PDW4-2cd", "PDW4-2cb", "PDW4-2cg", "PDW4-2ch"};
constexpr std::array<std::string_view, 10> instancedStarts = {"ENSO",  "ENPI", "SD",   "ENCO",  "ENFTR",
                                                              "ENPUT", "Sd",   "EnCO", "EnFTR", "EnPUT"};

// Only a leading "Pd" is respelled: "PdW3-1c" is looked up as "PDW3-1c".
bool isListedInstancedCode(std::string_view code) {
    if (TextIsOneOf(code, instancedCodes)) return true;
    if (!code.starts_with("Pd")) return false;
    return TextIsOneOf("PD" + std::string(code.substr(2)), instancedCodes);
}

// Whether a 2-character code stands in the instance field (characters 9 and 10) of a cell.
bool inInstanceField(const std::string& names, const std::string& code) {
    // Offset 8 is the ninth character of the first cell, then 18, 28 and so on, so the same two
    // characters inside a variable code never count.
    for (std::size_t at = 8; at + code.size() <= names.size(); at += StoreCells::CellWidth)
        if (names.compare(at, code.size(), code) == 0) return true;
    return false;
}

}  // namespace

bool IsInstancedVariable(const Session& session, std::string_view name) {
    if (!CodeIsOneOf(session.CompanyCode, instancedEstateEditions) ||
        !CodeIsOneOf(session.ProductCode, instancedEstateProducts))
        return false;
    // The lists hold codes without padding, so the instance is cut off and the blanks trimmed
    // before comparing.
    const std::string code = Trim(name.substr(0, 8));
    if (TextIsOneOf(code, notInstancedCodes)) return false;
    if (isListedInstancedCode(code)) return true;
    return std::any_of(instancedStarts.begin(), instancedStarts.end(),
                       [&code](std::string_view start) { return code.starts_with(start); });
}

// A leading "_" counts in every edition and product; other names depend on the session.
bool IsGroupCode(const Session& session, std::string_view name) {
    return name.starts_with("_") || IsInstancedVariable(session, name);
}

bool IsInstanceNumberUsed(Engine& engine, std::int32_t number) {
    // 0 stands for "no instance", so it is reported as used without a look at the cells.
    if (number == 0) return true;
    return inInstanceField(engine.store().cells().StoreNames(), EncodeNumber2(number));
}

// Unlike IsInstanceNumberUsed, this gives 0 no special treatment, and for the
// PreviousStoreProducts it searches the earlier responses' names instead of the store's cells, not
// both.
bool ContainsInstanceCode(Engine& engine, std::int32_t number) {
    const std::string code = EncodeNumber2(number);
    if (CodeIsOneOf(engine.session().ProductCode, PreviousStoreProducts))
        return inInstanceField(engine.store().sessionValues().PreviousResponses.Names, code);
    return inInstanceField(engine.store().cells().StoreNames(), code);
}

// Takes "code,value": "SDAB,Yes" has its comma at 5, so the code is "SDAB" padded to 8 and the
// value is "Yes".
void SetDefaultAnswer(Engine& engine, const std::string& text) {
    const int comma = InStr(text, ",");
    if (comma == 0) return;  // no value given: nothing to default

    Session& session = engine.session();
    AnswerStore& store = engine.store();
    // Puts the current question back on every way out, the early return below and an exception
    // included.
    struct QuestionRestore {
        Session& session;
        int saved;
        ~QuestionRestore() { session.CurrentQuestion = saved; }
    } restore{session, session.CurrentQuestion};
    session.CurrentQuestion = session.RouteEnd;

    const std::string code = PadTo(Left(text, comma - 1), 8);
    const std::string value = Mid(text, comma + 1);
    std::string name = code;
    // With the instance added the name is 10 characters and Find matches one whole cell; a plain
    // 8-character code matches the first cell with that code, whatever its instance.
    if (IsGroupCode(session, code)) name += EncodeNumber2(engine.database().NextNumber);

    // A name that no cell holds yet goes straight to the write. One already there keeps its
    // answer, unless that is a placeholder (a leading ">" with "?." in it) or "-RELD" reads as
    // "1".
    if (store.cells().Find(name) > 0) {
        const std::string answer = store.Look(name, "ANY");
        const bool placeholder = answer.starts_with(">") && InStr(answer, "?.") > 0;
        const bool reload = TextAfterPrefix(store.Look("-RELD")) == "1";
        if (!placeholder && !reload) return;
    }
    // Two or more characters are marked as text, "Yes" becoming ">AYes"; a single character such
    // as "Y", or an empty value, is written as it stands.
    store.Write(name, value.size() > 1 ? ">A" + value : value);
}

}  // namespace torvaline
