// The overview (locator) list the engine control shows: one row per section and per point
// of the overview, from the knowledge base's member "sects", or, when it begins "AUTO",
// from the sections of the question table and the questions' "OVL" texts.
#pragma once

#include <string>

namespace torvaline {

class Engine;

inline constexpr char OverviewFieldMark = '\x86';

// The list text of the engine record "L": "LTlfa|DOverview", then per row "|", "N" (a row
// with display flags or colour digits) or "S", the text, character 134, the flags or
// digits, character 134 and "Q" with the row's question. CurrentQuestion is kept.
std::string BuildOverviewList(Engine& engine);

}  // namespace torvaline
