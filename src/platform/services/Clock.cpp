/*
 * Converts between seconds since 1970 and calendar fields, and supplies the current time from the
 * system or from a settable fake. Date arithmetic goes from fields to a day number to wall seconds
 * and back, without consulting the time zone. Only conversions between a local date and an instant
 * go through the C library's zone rules. Clock's readings all derive from UnixTime, so a fake
 * moves them together; it is one unlocked global.
 */
#include "platform/services/Clock.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>

namespace {
constexpr std::int64_t kSecondsPerDay = 86400;
// 0001-01-01 00:00:00 and 9999-12-31 23:59:59 UTC.
constexpr double kMinUnixSeconds = -62135596800.0;
constexpr double kMaxUnixSeconds = 253402300799.0;

// Days since 1970-01-01 of a proleptic Gregorian date (eras of 400 years, March-based years).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // January and February count as the last months of the previous year, which puts the leap day at
  // the year's end.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to round down: -1 becomes
  // -400 / 400 = -1.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 0 for March, 31
  // for April, 61 for May.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 719468 moves the origin from 0000-03-01 to 1970-01-01, so that
  // 1970-01-01 itself gives 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365. The last day of an era, 146096, becomes 145999
  // and gives year 399, where a plain division would give 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Inverts the month formula of DaysFromCivil: day 31 gives (155 + 2) / 153 = 1, April, and the
  // day below comes out as 1.
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Wall-clock seconds since 1970-01-01 00:00:00 of the fields, as if they were UTC.
std::int64_t WallSeconds(const DateTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * kSecondsPerDay + t.hour * 3600 + t.minute * 60 + t.second;
}

DateTime FromWallSeconds(std::int64_t wall, int microsecond, DateTimeKind kind) {
  DateTime t;
  std::int64_t days = wall / kSecondsPerDay;
  std::int64_t rest = wall % kSecondsPerDay;
  // The remainder takes the sign of the dividend, so times before 1970 borrow a day: -1 becomes
  // day -1 with 86399 seconds, 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += kSecondsPerDay;
    --days;
  }
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  t.microsecond = microsecond;
  t.kind = kind;
  return t;
}

// Splits seconds with fractions into whole seconds (toward minus infinity) and microseconds.
void SplitSeconds(double seconds, std::int64_t& whole, int& micro) {
  double w = std::floor(seconds);
  long long us = std::llround((seconds - w) * 1e6);
  // Rounding can fill up the second: 1.9999997 gives 1000000 microseconds, which must carry to 2
  // seconds and 0.
  if (us >= 1000000) {
    us -= 1000000;
    w += 1;
  }
  whole = static_cast<std::int64_t>(w);
  micro = static_cast<int>(us);
}

// NaN becomes the epoch, since std::clamp would let it through and converting it to an integer is
// undefined. Infinities land on the limits.
double Clamp(double s) {
  if (std::isnan(s)) return 0;
  return std::clamp(s, kMinUnixSeconds, kMaxUnixSeconds);
}

// Writes `value` as exactly `width` decimal digits.
void PutDigits(std::string& out, int value, int width) {
  // Negative values print as zeros. The digits are filled in from the right, so any beyond `width`
  // are dropped, and `width` must not exceed the buffer's 8.
  if (value < 0) value = 0;
  char buf[8];
  for (int i = width - 1; i >= 0; --i) {
    buf[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.append(buf, static_cast<std::size_t>(width));
}

// The caller must ensure that `at + width` lies inside the text; TryParse does so by demanding 19
// characters first. Signs and blanks are refused, and `value` may hold a partial number after a
// failure.
bool ReadDigits(std::string_view text, std::size_t at, int width, int& value) {
  value = 0;
  for (int i = 0; i < width; ++i) {
    const char c = text[at + static_cast<std::size_t>(i)];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

struct FakeClock {
  bool active = false;
  double unixSeconds = 0;
};
FakeClock g_fake;
}  // namespace

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<DateTime> DateTime::From(int year, int month, int day, int hour, int minute, int second,
                                       DateTimeKind kind) {
  // The month is checked before DaysInMonth is asked. 29 February 2023 fails because that month
  // has 28 days.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return {};
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return {};
  DateTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  t.kind = kind;
  return t;
}

DateTime DateTime::FromUnixSeconds(double unixSeconds, DateTimeKind kind) {
  std::int64_t whole = 0;
  int micro = 0;
  SplitSeconds(Clamp(unixSeconds), whole, micro);
  if (kind == DateTimeKind::Utc) return FromWallSeconds(whole, micro, kind);
  const std::time_t t = static_cast<std::time_t>(whole);
  std::tm tm{};
  // If the zone conversion fails, the fields are read as UTC but still carry the requested kind.
  if (!localtime_r(&t, &tm)) return FromWallSeconds(whole, micro, kind);
  DateTime out;
  out.year = tm.tm_year + 1900;
  out.month = tm.tm_mon + 1;
  out.day = tm.tm_mday;
  out.hour = tm.tm_hour;
  out.minute = tm.tm_min;
  out.second = std::min(tm.tm_sec, 59);  // a leap second reads as :59
  out.microsecond = micro;
  out.kind = kind;
  return out;
}

std::int64_t DateTime::ToUnixSeconds() const {
  if (kind == DateTimeKind::Utc) return WallSeconds(*this);
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // A negative value makes mktime work out itself whether daylight saving applies.
  tm.tm_isdst = -1;
  errno = 0;
  const std::time_t t = std::mktime(&tm);
  // -1 is also the valid instant one second before 1970, so only errno, cleared above, tells a
  // failure apart.
  if (t == static_cast<std::time_t>(-1) && errno != 0) return WallSeconds(*this);  // outside the zone data
  return static_cast<std::int64_t>(t);
}

std::string DateTime::ToString() const {
  std::string out;
  out.reserve(19);
  PutDigits(out, month, 2);
  out += '/';
  PutDigits(out, day, 2);
  out += '/';
  PutDigits(out, year, 4);
  out += ' ';
  PutDigits(out, hour, 2);
  out += ':';
  PutDigits(out, minute, 2);
  out += ':';
  PutDigits(out, second, 2);
  return out;
}

bool DateTime::TryParse(std::string_view text, DateTime& out) {
  // MM/dd/yyyy HH:mm:ss
  if (text.size() != 19) return false;
  if (text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':') return false;
  int mo = 0, d = 0, y = 0, h = 0, mi = 0, s = 0;
  if (!ReadDigits(text, 0, 2, mo) || !ReadDigits(text, 3, 2, d) || !ReadDigits(text, 6, 4, y) ||
      !ReadDigits(text, 11, 2, h) || !ReadDigits(text, 14, 2, mi) || !ReadDigits(text, 17, 2, s)) {
    return false;
  }
  const std::optional<DateTime> t = From(y, mo, d, h, mi, s, DateTimeKind::Local);
  if (!t) return false;
  out = *t;
  return true;
}

DateTime DateTime::Date() const {
  DateTime t = *this;
  t.hour = t.minute = t.second = t.microsecond = 0;
  return t;
}

std::int64_t DateTime::DayNumber() const { return DaysFromCivil(year, month, day); }

double DateTime::SecondsSince(const DateTime& earlier) const {
  // The microsecond part may be negative: 12:00:00.1 minus 11:59:59.9 is 1 - 0.8 = 0.2.
  return static_cast<double>(WallSeconds(*this) - WallSeconds(earlier)) +
         (microsecond - earlier.microsecond) / 1e6;
}

// Adding 86400 lands on the same wall time the next day even across a daylight-saving change.
// Results are held within years 1 to 9999.
DateTime DateTime::AddSeconds(double seconds) const {
  const double wall = static_cast<double>(WallSeconds(*this)) + microsecond / 1e6 + seconds;
  std::int64_t whole = 0;
  int micro = 0;
  SplitSeconds(Clamp(wall), whole, micro);
  return FromWallSeconds(whole, micro, kind);
}

// ---------------------------------------------------------------------------------------------------------

double Clock::UnixTime() {
  if (g_fake.active) return g_fake.unixSeconds;
  std::timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Truncation differs from the rounding down in DateTime: at -0.5 this returns 0, while UtcNow
// reads 23:59:59 on the day before.
std::int64_t Clock::UnixSeconds() { return static_cast<std::int64_t>(std::trunc(UnixTime())); }

DateTime Clock::Now() { return DateTime::FromUnixSeconds(UnixTime(), DateTimeKind::Local); }

DateTime Clock::UtcNow() { return DateTime::FromUnixSeconds(UnixTime(), DateTimeKind::Utc); }

void Clock::SetFake(double unixSeconds) { g_fake = {true, unixSeconds}; }

void Clock::Advance(double seconds) {
  // Starting from the real time keeps the first Advance from jumping to 1970.
  if (!g_fake.active) SetFake(UnixTime());
  g_fake.unixSeconds += seconds;
}

void Clock::ClearFake() { g_fake = {}; }

bool Clock::IsFake() { return g_fake.active; }
