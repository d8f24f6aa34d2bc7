// Fresh identifiers made from the current date and time, for the computed names
// "NewUnique" and "J7NEWTX".
#pragma once

#include <string>

namespace torvaline {

class Engine;

class Identifiers {
public:
    explicit Identifiers(Engine& engine) : engine_(engine) {}

    // 20 upper-case letters: the minute (YYMMDDHHMM, digit d as the letter 65 + d), then
    // ten letters from the system's random source.
    std::string MakeUniqueId();
    // "J7" and 19 upper-case letters: the second (YYMMDDHHMMSS) and the hundredths since
    // midnight in seven digits, each digit as a letter of a fixed alphabet. Never the same
    // as the one made before it: within one hundredth the hundredths are stepped on.
    std::string MakeReferenceId();

private:
    Engine& engine_;
    std::string lastReferenceSecond_;  // YYMMDDHHMMSS of the last reference made
    long lastReferenceHundredths_ = -1;
};

}  // namespace torvaline
