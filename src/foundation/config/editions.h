// Named tests of the edition and product codes that the program decides behaviour by.
// Codes are compared exactly: two lower-case letters (or a letter and a digit).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace torvaline {

class Engine;
struct Session;

// Whether `code` is one of a list of codes written with single blanks between them
// ("a3 c2 b2"): the form every edition and product list of the program is kept in.
bool IsListedCode(std::string_view list, std::string_view code);

bool IsFirstGroupEdition(const Session& session);
bool IsNotFirstGroupEdition(const Session& session);
bool IsSecondGroupEdition(const Session& session);
bool IsNotSecondGroupEdition(const Session& session);

// The will product's code: "wq", but in edition b1 the open product when it is one of that
// edition's alternative will products ("sw", "d8"). Callers use it wherever the will
// product is meant.
std::string GetDefaultProductCode(const Session& session);

bool IsPowerOfAttorneyProduct(const Session& session);
// "fm" in any edition; "fp" in the editions that treat it as the same form family.
bool IsFpOrFmProduct(const Session& session);
// Whether the open questionnaire is a will questionnaire.
bool IsWillProduct(const Session& session);
// Whether the installation offers a will product: the open product is one, or a row of the
// product table (rows 1 to 20, as loaded) starts with the will product's code in any case.
bool HasWillProduct(const Session& session, std::span<const std::string> productRows);

// The client firm the product "mo" was made for, when it is open; "" otherwise.
std::string GetProductClientName(const Session& session);

// The M value of the logged-on user from the user slots of the store, or "NO USER MALE"
// when no slot holds the user.
std::string GetCurrentUserM(Engine& engine);

}  // namespace torvaline
