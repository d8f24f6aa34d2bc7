// The edition rules of bilingual lists that the document wording reads too.
#pragma once

#include "foundation/config/editions.h"

namespace torvaline {

// Editions whose will takes its languages from an answer (AIN1H), never from the session.
inline constexpr CodeList AnswerLanguageEditions = "a2";

}  // namespace torvaline
