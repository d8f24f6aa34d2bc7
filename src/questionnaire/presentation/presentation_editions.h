// The edition rules of the question wording and answer texts that other rooms read too:
// council wording, dollar signs, insert markers, untranslated words, outstanding questions.
#pragma once

#include "foundation/config/editions.h"

namespace torvaline {

// Editions whose knowledge bases write "£" and "§" for "$".
inline constexpr CodeList DollarEditions = "g4 b3 g2 g9 f8 f2 a6 a3 a5 h1";
// Editions besides councils with third languages.
inline constexpr CodeList CouncilLanguageEditions = "c1";
// Editions besides councils that are worded as councils are: escaped symbols restored, Q5
// markers dropped from phrases.
inline constexpr CodeList CouncilWordingEditions = "c1";
// The edition whose answers (but the ANYFN and QTYFN ones) expand their insert markers where
// they are referred to.
inline constexpr CodeList InsertMarkerEditions = "d7";
// Editions whose answer words (yes, no) are shown as written, not translated.
inline constexpr CodeList UntranslatedWordEditions = "a2";
// Editions whose PR questions count as outstanding, so that NOSAVERQD and NODOCUPDATE hold
// for them.
inline constexpr CodeList OutstandingCountEditions = "a9";
// Products whose question strips and grid rows are two text lines high.
inline constexpr CodeList DoubleRowProducts = "um";

}  // namespace torvaline
