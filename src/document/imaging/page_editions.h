// The edition rules that the printed page and the document view share: the initials line,
// the running page number's form and place, the will header and heading, how the will's
// title and accented capitals show, the page designs drawn under the text and the stress
// chart.
#pragma once

#include "foundation/config/editions.h"

namespace torvaline {

// Editions whose will pages carry a line at the foot for the testator's initials.
inline constexpr CodeList InitialsLineEditions = "d5 d3 d4 c8 b7";
// Editions whose page number is the bare number, the script's offset added.
inline constexpr CodeList BareNumberPageEditions = "f7";
// Editions whose page number reads "~n~".
inline constexpr CodeList TildePageNumberEditions = "a1";
// Editions that count their own pages: a power of attorney within the section between the
// listed page breaks, any other document up to the count of the layout's first pass.
inline constexpr CodeList OwnPageCountEditions = "b2 a7";
// Editions whose power of attorney numbers its pages in brackets, at the left.
inline constexpr CodeList BracketedAttorneyPageEditions = "a5";
// Editions whose page number is bold.
inline constexpr CodeList BoldPageNumberEditions = "a5";
// Editions whose will carries a rule and "Will of" the testator over the page number, and
// the edition that does so when the answer ANSY94N asks for it.
inline constexpr CodeList WillHeaderEditions = "b9 c1 c7";
inline constexpr CodeList AnsweredWillHeaderEditions = "b8";
// Editions that print the interview file's name at the foot of each page.
inline constexpr CodeList FileNameFootEditions = "c8";
// Editions whose enlarged will titles are italic.
inline constexpr CodeList ItalicTitleEditions = "a6 a3";
// Editions whose pages carry the client reference at the foot and whose estate plan carries
// its header and a dashed page number on each page.
inline constexpr CodeList ClientReferenceFootEditions = "a3";
// Editions that print the accented capitals as themselves; the others print them as the
// brackets they stand for.
inline constexpr CodeList AccentKeepingEditions = "c7 c3 b8 b4 a1 a4 a8";
// Editions that rule the will's title: "WILL " on any page, "Will " on the first.
inline constexpr CodeList RuledWillTitleEditions = "c9";
inline constexpr CodeList RuledFirstWillTitleEditions = "a5";
// Editions whose power of attorney marks deletions as italic underlined words: they show
// struck through and plain.
inline constexpr CodeList ItalicDeletionAttorneyEditions = "a5";
// The editions, with the second group, whose will products carry the will heading on the
// first page.
inline constexpr CodeList WillHeadingEditions = "b8 d1 b5 a8 c5 c1 c7 b9 c3 c6 h7";

// The page designs the printed page and the view both draw under the text: the acting power
// of attorney's (its status ANSYST "ACT"), the power of attorney's on WP201 and WP201B, the
// advance directive's ("ad") on WP9000 and the edition's own on WP100 (in print only after a
// TMPST answer on WP9000), and the lasting power's ("lg", "ad").
inline constexpr CodeList ActingAttorneyDesignEditions = "c2";
inline constexpr CodeList AttorneyProfileDesignEditions = "a5";
inline constexpr CodeList AdvanceDirectiveDesignEditions = "a8 c4 b4";
inline constexpr CodeList AdvanceDirectiveDesignProducts = "ad";
inline constexpr CodeList OwnDirectiveDesignEditions = "b4";
inline constexpr CodeList LastingDesignEditions = "b5";
inline constexpr CodeList LastingDesignProducts = "ad lg";
// The council's letter product, drawn on its own letter paper.
inline constexpr CodeList CouncilLetterProducts = "lc";

// Editions whose lines may draw a stress chart.
inline constexpr CodeList StressChartEditions = "e4";

}  // namespace torvaline
