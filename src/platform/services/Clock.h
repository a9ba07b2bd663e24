#pragma once
// Wall-clock dates and the device clock. Every date the game turns into text goes through
// DateTime::ToString / TryParse, which use one fixed invariant form whatever the process locale is:
// a stored date must read back the same after the player changes language or region.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class DateTimeKind { Local, Utc };

struct DateTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  int microsecond = 0;
  /// Which clock the fields are read on; only matters when converting to or from an instant.
  DateTimeKind kind = DateTimeKind::Local;

  /// A date-time from its parts, or nothing for an impossible one (month 13, 31 April, 29 February of a
  /// common year, hour 24, year outside 1..9999 ...).
  static std::optional<DateTime> From(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                      DateTimeKind kind = DateTimeKind::Local);
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  /// The instant `unixSeconds` (fractions kept to the microsecond) read on the given clock. Clamped to
  /// years 1..9999.
  static DateTime FromUnixSeconds(double unixSeconds, DateTimeKind kind = DateTimeKind::Utc);
  /// Whole seconds since 1970-01-01 00:00:00 UTC of this date-time on its clock (local dates go through
  /// the time zone; a wall time skipped or repeated by a daylight-saving change resolves as the C
  /// library's mktime does).
  std::int64_t ToUnixSeconds() const;

  /// "MM/dd/yyyy HH:mm:ss", 24-hour, zero-padded, e.g. "12/26/2026 14:05:09". Fractions are dropped.
  std::string ToString() const;
  /// Reads exactly the ToString form (nothing before or after, every field its full width) into a local
  /// date-time. False, leaving `out` alone, for anything else or an impossible date.
  static bool TryParse(std::string_view text, DateTime& out);

  /// Midnight at the start of this date, same clock.
  DateTime Date() const;
  /// Calendar days since 1970-01-01 of this date (negative before). Day differences computed from it
  /// never shift with time zones or daylight saving.
  std::int64_t DayNumber() const;
  /// Wall-clock seconds from `earlier` to this, fractions included (negative when `earlier` is later).
  /// The kinds and time zones are ignored: 12:00 local minus 11:00 UTC is one hour, wherever the player is.
  double SecondsSince(const DateTime& earlier) const;
  /// This wall-clock time moved by `seconds` (fractions kept to the microsecond).
  DateTime AddSeconds(double seconds) const;

  /// Orders by the wall-clock fields, then the kind.
  auto operator<=>(const DateTime&) const = default;
};

class Clock {
 public:
  /// Local date and time now, with microseconds.
  static DateTime Now();
  static DateTime UtcNow();
  /// Whole seconds since 1970-01-01 UTC, truncated toward zero.
  static std::int64_t UnixSeconds();
  /// Seconds since 1970-01-01 UTC with fractions.
  static double UnixTime();

  /// Tests: the clock reads `unixSeconds` until moved or cleared.
  static void SetFake(double unixSeconds);
  /// Moves the fake clock (starting one at the real time when none is set); negative sets it back.
  static void Advance(double seconds);
  static void ClearFake();
  static bool IsFake();
};
