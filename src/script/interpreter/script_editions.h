// Edition lists of the script commands: a command that behaves differently in some
// editions keeps their codes in one named table beside the behaviour.
#pragma once

#include <algorithm>
#include <string_view>

#include "engine/session.h"

namespace torvaline {

template <typename List>
bool EditionIsOneOf(const Session& session, const List& editions) {
    return std::find(std::begin(editions), std::end(editions), session.CompanyCode) != std::end(editions);
}

}  // namespace torvaline
