// The edition rules of the question page that other rooms read too.
#pragma once

#include "foundation/config/editions.h"

namespace torvaline {

// Editions that update the signature state.
inline constexpr CodeList SignatureEditions = "e8";
// Editions whose "g3" product reads answers A to E as numbers and locks by the question.
inline constexpr CodeList LettersAsNumbersEditions = "e4";
inline constexpr CodeList LettersAsNumbersProducts = "g3";

}  // namespace torvaline
