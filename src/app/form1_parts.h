// What the rooms of the main window's start-up share: the line end of its messages, the twips
// of a pixel, two text tests and the user's letter details before a user record is read.
#pragma once

#include <string>
#include <string_view>

#include "app/form1.h"
#include "foundation/text/text.h"

namespace torvaline {

inline const std::string CrLf = "\r\n";
inline constexpr int TwipsPerPixel = 15;

[[nodiscard]] inline bool startsWithNoCase(const std::string& text, std::string_view prefix) {
    return EqualsNoCase(Left(text, static_cast<int>(prefix.size())), prefix);
}

[[nodiscard]] inline bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// The user's letter details before (or without) a user record.
inline void SetUserDetailDefaults(StartupValues& values) {
    values.UserContact = "No Contact Defined";
    values.UserTelephone = "No Tel Defined";
    values.UserLetterRef = "No Ref Defined";
    values.UserLetterName = "No Name Defined";
    values.UserLetterTitle = "No Title Defined";
}

}  // namespace torvaline
