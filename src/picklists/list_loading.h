// Loading a pick list by its kind into the shared list buffer (`ListArray`), with its title
// in `ListTitle`. A list has up to three sources, read in order: its primary source (a
// pick-list file of earlier referrals, a knowledge-base list member, the clicked button's
// definition or the overview's sections), the previous values an earlier interview handed
// over, and the answers of earlier questions that offer a list of the same kind.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// `LoadListByKind`: `kind` is the 8-character list kind; the gift kinds ("SPECA   " ...)
// come back as "DONOTFIND". CurrentQuestion is restored, except in products "lp" and "f6",
// which read the pick-list file one question before the page's target question. Failures
// keep the entries read so far; those of a pick-list file, a definition or the earlier
// answers say "Problem getting list" (unless in the browser shell).
void LoadListByKind(Engine& engine, std::string& kind);

// A knowledge-base list line's "$name" references replaced by the answers (an unanswered
// one by 11 underscores when the line has only one reference); the substitution stops
// after a bounded number of rounds, leaving the rest as written.
std::string SubstituteListReferences(Engine& engine, std::string line);

// An earlier answer holding "%": the digits before it masked with underscores.
std::string MaskShareDigits(std::string answer);

}  // namespace torvaline
