// The unique and reference identifiers made from the date and time; the reference letters
// are fixed by the references already handed out.
#include "store/computed/identifiers.h"

#include <string_view>

#include "engine/engine.h"
#include "foundation/text/random_source.h"
#include "platform/clock.h"

namespace torvaline {

namespace {

// The letters standing for the digits 0 to 9 in references. References already handed
// out were written with them: never change them.
constexpr std::string_view referenceAlphabet = "JGPQWNFZCS";
constexpr int randomLetters = 10;
constexpr long hundredthsModulus = 10'000'000;  // seven digits

std::string twoDigits(int value) {
    value = ((value % 100) + 100) % 100;
    return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

std::string minuteDigits(const DateTime& when) {
    return twoDigits(when.year) + twoDigits(when.month) + twoDigits(when.day) + twoDigits(when.hour) +
           twoDigits(when.minute);
}

std::string sevenDigits(long value) {
    std::string digits(7, '0');
    for (int i = 6; i >= 0 && value > 0; --i, value /= 10)
        digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    return digits;
}

}  // namespace

std::string Identifiers::MakeUniqueId() {
    std::string id;
    for (char digit : minuteDigits(engine_.clock().now())) id += static_cast<char>('A' + (digit - '0'));
    for (int i = 0; i < randomLetters; ++i) id += static_cast<char>('A' + RandomBelow(26));
    return id;
}

std::string Identifiers::MakeReferenceId() {
    const DateTime now = engine_.clock().now();
    const std::string second = minuteDigits(now) + twoDigits(now.second);
    long hundredths = ((now.hour * 60L + now.minute) * 60L + now.second) * 100L + now.millisecond / 10;
    if (second == lastReferenceSecond_ && hundredths <= lastReferenceHundredths_)
        hundredths = lastReferenceHundredths_ + 1;
    lastReferenceSecond_ = second;
    lastReferenceHundredths_ = hundredths;

    std::string id = "J7";
    for (char digit : second + sevenDigits(hundredths % hundredthsModulus))
        id += referenceAlphabet[static_cast<std::size_t>(digit - '0')];
    return id;
}

}  // namespace torvaline
