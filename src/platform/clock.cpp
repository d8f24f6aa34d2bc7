// The system clock and the tests' manual clock: date and time, the day's milliseconds and
// sleeps, the manual one moved on by hand with its carry into days, months and years.
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace torvaline {

namespace {

constexpr std::int64_t kMillisPerDay = 24 * 3600 * 1000;

std::int64_t millisOfDay(const DateTime& t) {
    return ((t.hour * 60LL + t.minute) * 60 + t.second) * 1000 + t.millisecond;
}

// The date and time `millis` later, carrying into the days, months and years.
DateTime later(const DateTime& t, std::int64_t millis) {
    using namespace std::chrono;
    const std::int64_t total = millisOfDay(t) + millis;
    const std::int64_t dayCarry = total / kMillisPerDay;
    const std::int64_t ofDay = total % kMillisPerDay;
    const year_month_day start(year(t.year), month(static_cast<unsigned>(t.month)), day(static_cast<unsigned>(t.day)));
    const year_month_day date(sys_days(start) + days(dayCarry));
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(ofDay / 3600000),
            static_cast<int>(ofDay / 60000 % 60),
            static_cast<int>(ofDay / 1000 % 60),
            static_cast<int>(ofDay % 1000)};
}

}  // namespace

double Clock::secondsSinceMidnight() const {
    const DateTime t = now();
    // Whole hundredths, as the scripts' timer counts them.
    return t.hour * 3600.0 + t.minute * 60.0 + t.second + (t.millisecond / 10) / 100.0;
}

DateTime SystemClock::now() const {
    using namespace std::chrono;
    const auto nowPoint = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(nowPoint);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int millis = static_cast<int>(duration_cast<milliseconds>(nowPoint.time_since_epoch()).count() % 1000);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, millis};
}

std::int64_t SystemClock::monotonicMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::sleepMillis(int millis) {
    if (millis > 0) std::this_thread::sleep_for(std::chrono::milliseconds(millis));
}

ManualClock::ManualClock(DateTime start) : current_(start) {}
DateTime ManualClock::now() const { return current_; }
std::int64_t ManualClock::monotonicMillis() const { return monotonic_; }
void ManualClock::sleepMillis(int millis) { advanceMillis(millis); }
void ManualClock::set(const DateTime& when) { current_ = when; }
void ManualClock::advanceMillis(std::int64_t millis) {
    if (millis <= 0) return;  // time never goes back; set() moves the date and time anywhere
    monotonic_ += millis;
    current_ = later(current_, millis);
}

}  // namespace torvaline
