// The edition rules that the main window's commands share.
#pragma once

#include "foundation/config/editions.h"

namespace torvaline {

// Editions that save a will or power of attorney by Save As unless it is pending or required.
inline constexpr CodeList SaveAsDefaultEditions = "a5";
// Editions besides councils whose language is reset: to the first on an activity click, back
// one when the knowledge base reloads.
inline constexpr CodeList LanguageResetEditions = "c1";
// Products besides the will products whose Quendale clients import an application form.
inline constexpr CodeList ApplicationFormProducts = "lp";

}  // namespace torvaline
