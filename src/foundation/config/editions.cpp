// The named edition and product tests, and the few that read the catalogue or the current
// user: the default product, the client name of a product, the user's level.
#include "foundation/config/editions.h"

#include <algorithm>
#include <array>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

constexpr CodeList firstGroupEditions = "a9 c2 b2 a7 e2";
constexpr CodeList secondGroupEditions = "d9 f4 d5";

constexpr CodeList powerOfAttorneyProducts = "pa pe pi e4";

// The "fm" form family, and the "fp" product the editions of `fpAsFmEditions` count in it.
constexpr CodeList formFamilyProducts = "fm";
constexpr CodeList fpProducts = "fp";
// Editions whose "fp" product belongs to the "fm" form family.
constexpr CodeList fpAsFmEditions = "a2 a1 b6 a4";

// Products that are will questionnaires in every edition, besides the will product itself.
constexpr CodeList willFamilyProducts = "we wi d4";
// Editions where every product counts as a will questionnaire.
constexpr CodeList allWillEditions = "g7";
// Editions whose codicil and trust products are will questionnaires too.
constexpr CodeList codicilWillEditions = "a2 a1";
constexpr CodeList codicilWillProducts = "vq cq tq";

// A setting of the installation: the firm the bespoke product "mo" was made for.
constexpr std::string_view clientFirmProduct = "mo";
constexpr std::string_view clientFirmName = "Marlow & Osgood Solicitors";

// The user slots of the store: the user id answer ends in "B", its M value in "M".
constexpr std::array<std::string_view, 13> userSlots = {
    "ANSY60", "ANSY61", "ANSY62", "ANSY63",  "ANSY64",  "ANSY65",  "ANSY66",
    "ANSY67", "ANSY68", "ANSY69", "ANSY100", "ANSY101", "ANSY102",
};

bool isWillOrFamily(const Session& session) {
    return session.ProductCode == GetDefaultProductCode(session) ||
           CodeIsOneOf(session.ProductCode, willFamilyProducts);
}

std::string lookAny(Engine& engine, std::string_view code) {
    std::string name(code);
    std::string op = "LOOK";
    std::string option = "ANY";
    return engine.store().AccessStore(name, op, option);
}

}  // namespace

// One pass over the list's characters, comparing in place: the lists are asked on every
// store read.
bool IsListedCode(std::string_view list, std::string_view code) {
    // A word of the list never holds a blank, so neither can a code it lists.
    if (code.empty() || code.find(' ') != std::string_view::npos) return false;
    for (std::size_t at = list.find(code); at != std::string_view::npos; at = list.find(code, at + 1)) {
        const std::size_t end = at + code.size();
        if ((at == 0 || list[at - 1] == ' ') && (end == list.size() || list[end] == ' ')) return true;
    }
    return false;
}

bool IsFirstGroupEdition(const Session& session) { return CodeIsOneOf(session.CompanyCode, firstGroupEditions); }
bool IsNotFirstGroupEdition(const Session& session) { return !IsFirstGroupEdition(session); }
bool IsSecondGroupEdition(const Session& session) { return CodeIsOneOf(session.CompanyCode, secondGroupEditions); }
bool IsNotSecondGroupEdition(const Session& session) { return !IsSecondGroupEdition(session); }

std::string GetDefaultProductCode(const Session& session) {
    if (CodeIsOneOf(session.CompanyCode, AlternativeWillEditions) &&
        CodeIsOneOf(session.ProductCode, AlternativeWillProducts))
        return session.ProductCode;
    return "wq";
}

bool IsSecondWillProduct(const Session& session) {
    return CodeIsOneOf(session.CompanyCode, AlternativeWillEditions) &&
           CodeIsOneOf(session.ProductCode, SecondWillProducts);
}

bool IsPowerOfAttorneyProduct(const Session& session) {
    return CodeIsOneOf(session.ProductCode, powerOfAttorneyProducts);
}

bool IsFpOrFmProduct(const Session& session) {
    if (CodeIsOneOf(session.ProductCode, formFamilyProducts)) return true;
    return CodeIsOneOf(session.ProductCode, fpProducts) && CodeIsOneOf(session.CompanyCode, fpAsFmEditions);
}

bool IsWillProduct(const Session& session) {
    if (CodeIsOneOf(session.CompanyCode, allWillEditions)) return true;
    if (CodeIsOneOf(session.CompanyCode, codicilWillEditions) && CodeIsOneOf(session.ProductCode, codicilWillProducts))
        return true;
    return isWillOrFamily(session);
}

bool HasWillProduct(const Session& session, std::span<const std::string> productRows) {
    if (isWillOrFamily(session)) return true;
    const std::string willCode = GetDefaultProductCode(session);
    return std::any_of(productRows.begin(), productRows.end(),
                       [&](const std::string& row) { return LCase(Left(row, 2)) == willCode; });
}

std::string GetProductClientName(const Session& session) {
    return session.ProductCode == clientFirmProduct ? std::string(clientFirmName) : std::string{};
}

std::string GetCurrentUserM(Engine& engine) {
    const std::string user = UCase(engine.session().UserId);
    std::string result = "NO USER MALE";
    for (const std::string_view slot : userSlots) {
        const std::string id = Mid(lookAny(engine, std::string(slot) + "B"), 3);
        if (UCase(id) == user) result = Mid(lookAny(engine, std::string(slot) + "M"), 3);
    }
    return result;
}

}  // namespace torvaline
