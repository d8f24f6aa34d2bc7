// The edition rules of questionnaire files and users that other rooms read too: Save As,
// file versions and prefixes, will references, passwords and print management.
#pragma once

#include "foundation/config/editions.h"

namespace torvaline {

// Editions where importing, a new questionnaire and opening ask to save changes only when
// Save As is required.
inline constexpr CodeList SaveAsOptionalEditions = "a5";
// The edition whose passwords are at least 7 characters long.
inline constexpr CodeList SevenCharacterPasswordEditions = "a4";
// Editions whose files are of version 4.
inline constexpr CodeList VersionFourEditions = "b9";
// Editions whose file name prefix comes from the answer ANSIN12, which must be given before a
// save.
inline constexpr CodeList FilePrefixStoreEditions = "f1";
// Editions whose will product "iw" keeps its reference under WILLRF.
inline constexpr CodeList WillReferenceEditions = "b1";
// Editions with the "iw" product, which loads, opens and is chosen as a will product of its
// own, lists up to 500 records and has a taller browser window.
inline constexpr CodeList IwProductEditions = "b1";
inline constexpr CodeList IwProducts = "iw";
// Editions with the "Print Management" activity, which gives the print product code.
inline constexpr CodeList PrintManagementEditions = "e9";

}  // namespace torvaline
