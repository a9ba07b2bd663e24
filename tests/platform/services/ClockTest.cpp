#include <gtest/gtest.h>

#include <clocale>
#include <ctime>
#include <functional>
#include <locale>
#include <memory>

#include "platform/services/Clock.h"
#include "platform/services/ServiceTestSupport.h"

namespace {
constexpr double kInstant = 1798293909.25;  // 12/26/2026 14:05:09.25 UTC

class ClockTest : public ::testing::Test {
 protected:
  ~ClockTest() override { Clock::ClearFake(); }
};

/// Runs the test body in a fixed time zone (a POSIX rule, so no zone files are needed).
class ScopedZone {
 public:
  explicit ScopedZone(const char* tz) : env_(std::make_unique<ScopedEnv>("TZ", tz)) { ::tzset(); }
  ~ScopedZone() {
    env_.reset();
    ::tzset();
  }

 private:
  std::unique_ptr<ScopedEnv> env_;
};

/// A C++ locale that writes numbers with '.' between every digit and ',' for the decimal point: any
/// date text that went through a stream would come out different under it.
struct OddDigits : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\1"; }
};

/// Restores the C and C++ locales.
struct LocaleGuard {
  std::string c = std::setlocale(LC_ALL, nullptr);
  std::locale cpp;
  ~LocaleGuard() {
    std::setlocale(LC_ALL, c.c_str());
    std::locale::global(cpp);
  }
};

/// Every date text written under one locale reads back as the same instant under every other.
void ExpectSameInstantAcrossLocales(const std::vector<std::function<void()>>& locales) {
  LocaleGuard guard;
  Clock::SetFake(kInstant);
  for (std::size_t w = 0; w < locales.size(); ++w) {
    locales[w]();
    const DateTime written = Clock::Now();
    const std::string text = written.ToString();
    for (std::size_t r = 0; r < locales.size(); ++r) {
      locales[r]();
      DateTime read;
      ASSERT_TRUE(DateTime::TryParse(text, read)) << text << " written under locale " << w << ", read under " << r;
      EXPECT_EQ(read.ToUnixSeconds(), 1798293909) << text;
      EXPECT_EQ(read.ToString(), text);
    }
  }
}

void ClassicLocale() {
  std::setlocale(LC_ALL, "C");
  std::locale::global(std::locale::classic());
}
}  // namespace

TEST_F(ClockTest, TextFormIsInvariantAndPadded) {
  struct Case {
    DateTime t;
    const char* text;
  };
  const Case cases[] = {
      {*DateTime::From(2026, 12, 26, 14, 5, 9), "12/26/2026 14:05:09"},
      {*DateTime::From(1, 1, 1), "01/01/0001 00:00:00"},
      {*DateTime::From(9999, 12, 31, 23, 59, 59), "12/31/9999 23:59:59"},
      {*DateTime::From(2024, 2, 29, 0, 0, 1), "02/29/2024 00:00:01"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.t.ToString(), c.text);
    DateTime back;
    ASSERT_TRUE(DateTime::TryParse(c.text, back)) << c.text;
    EXPECT_EQ(back, c.t) << c.text;
  }
  // Fractions are not part of the text.
  EXPECT_EQ(DateTime::FromUnixSeconds(kInstant).ToString(), "12/26/2026 14:05:09");
}

TEST_F(ClockTest, MalformedOrImpossibleTextsDoNotParse) {
  const char* bad[] = {
      "",                        // empty
      "12/26/2026",              // no time
      "12/26/2026 14:05",        // no seconds
      "12/26/2026 14:05:09 ",    // trailing space
      " 12/26/2026 14:05:09",    // leading space
      "12/26/2026 14:05:09\n",   // line break
      "1/2/2026 14:05:09",       // not padded
      "12/26/2026 2:05:09 PM",   // 12-hour form
      "26.12.2026 14:05:09",     // another culture
      "2026-12-26T14:05:09",     // ISO form
      "12-26-2026 14:05:09",     // wrong separators
      "+1/26/2026 14:05:09",     // sign
      "12/26/20x6 14:05:09",     // letter
      "13/01/2026 00:00:00",     // month 13
      "00/10/2026 00:00:00",     // month 0
      "04/31/2026 00:00:00",     // 31 April
      "02/29/2025 00:00:00",     // not a leap year
      "02/29/1900 00:00:00",     // century, not a leap year
      "12/26/0000 00:00:00",     // year 0
      "12/26/2026 24:00:00",     // hour 24
      "12/26/2026 23:60:00",     // minute 60
      "12/26/2026 23:59:60",     // leap second
  };
  for (const char* text : bad) {
    DateTime out = *DateTime::From(2000, 1, 1);
    const DateTime before = out;
    bool parsed = true;
    EXPECT_NO_THROW(parsed = DateTime::TryParse(text, out)) << text;
    EXPECT_FALSE(parsed) << "'" << text << "'";
    EXPECT_EQ(out, before) << text;
  }
  std::string withNul = "12/26/2026 14:05:09";
  withNul[4] = '\0';
  DateTime out;
  EXPECT_FALSE(DateTime::TryParse(withNul, out));
  DateTime leap;
  EXPECT_TRUE(DateTime::TryParse("02/29/2000 12:00:00", leap));
}

TEST_F(ClockTest, SameInstantUnderAnOddCppLocale) {
  ExpectSameInstantAcrossLocales({ClassicLocale, [] {
                                    std::setlocale(LC_ALL, "C");
                                    std::locale::global(std::locale(std::locale::classic(), new OddDigits));
                                  }});
}

TEST_F(ClockTest, SameInstantUnderANamedSystemLocale) {
  const char* named = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "ar_SA.UTF-8"}) {
    LocaleGuard guard;
    if (std::setlocale(LC_ALL, name)) {
      named = name;
      break;
    }
  }
  if (!named) GTEST_SKIP() << "no German, French, Russian or Arabic locale installed; only the C locale was checked";
  ExpectSameInstantAcrossLocales({ClassicLocale, [named] {
                                    std::setlocale(LC_ALL, named);
                                    std::locale::global(std::locale(named));
                                  }});
}

TEST_F(ClockTest, UnixSecondsConvertBothWays) {
  struct Case {
    std::int64_t unix;
    int y, mo, d, h, mi, s;
  };
  const Case cases[] = {
      {0, 1970, 1, 1, 0, 0, 0},
      {-1, 1969, 12, 31, 23, 59, 59},
      {951868799, 2000, 2, 29, 23, 59, 59},
      {-2203891200, 1900, 3, 1, 0, 0, 0},
      {1798293909, 2026, 12, 26, 14, 5, 9},
      {-62135596800, 1, 1, 1, 0, 0, 0},
      {253402300799, 9999, 12, 31, 23, 59, 59},
  };
  for (const Case& c : cases) {
    const DateTime t = DateTime::FromUnixSeconds(static_cast<double>(c.unix));
    EXPECT_EQ(t, *DateTime::From(c.y, c.mo, c.d, c.h, c.mi, c.s, DateTimeKind::Utc)) << c.unix;
    EXPECT_EQ(t.ToUnixSeconds(), c.unix);
  }
  // Fractions below zero floor to the earlier second.
  const DateTime before = DateTime::FromUnixSeconds(-0.5);
  EXPECT_EQ(before.second, 59);
  EXPECT_EQ(before.microsecond, 500000);
  // Out of range clamps to the first and last representable seconds.
  EXPECT_EQ(DateTime::FromUnixSeconds(1e15).year, 9999);
  EXPECT_EQ(DateTime::FromUnixSeconds(-1e15).year, 1);
}

TEST_F(ClockTest, LocalTimeFollowsTheTimeZone) {
  {
    ScopedZone zone("BVT-3");  // three hours east of UTC, no daylight saving
    Clock::SetFake(kInstant);
    const DateTime local = Clock::Now();
    const DateTime utc = Clock::UtcNow();
    EXPECT_EQ(local.ToString(), "12/26/2026 17:05:09");
    EXPECT_EQ(utc.ToString(), "12/26/2026 14:05:09");
    EXPECT_EQ(local.kind, DateTimeKind::Local);
    EXPECT_EQ(local.microsecond, 250000);
    EXPECT_EQ(local.ToUnixSeconds(), 1798293909);
    EXPECT_EQ(utc.ToUnixSeconds(), 1798293909);
    // Wall-clock difference ignores the zones, as stored local dates are compared with local now.
    EXPECT_DOUBLE_EQ(local.SecondsSince(utc), 3 * 3600.0);
    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParse(local.ToString(), parsed));
    EXPECT_EQ(parsed.ToUnixSeconds(), 1798293909);
  }
  {
    ScopedZone zone("CET-1CEST,M3.5.0,M10.5.0/3");  // daylight saving in summer
    const DateTime summer = *DateTime::From(2026, 7, 1, 12, 0, 0);
    const DateTime winter = *DateTime::From(2026, 1, 15, 12, 0, 0);
    EXPECT_EQ(summer.ToUnixSeconds(), 1782900000);
    EXPECT_EQ(winter.ToUnixSeconds(), 1768474800);
    EXPECT_EQ(DateTime::FromUnixSeconds(1782900000, DateTimeKind::Local), summer);
    EXPECT_EQ(DateTime::FromUnixSeconds(1768474800, DateTimeKind::Local), winter);
  }
}

TEST_F(ClockTest, FakeClockIsSetMovedAndCleared) {
  Clock::SetFake(1000.75);
  EXPECT_TRUE(Clock::IsFake());
  EXPECT_EQ(Clock::UnixSeconds(), 1000);
  Clock::Advance(0.5);
  EXPECT_EQ(Clock::UnixSeconds(), 1001);
  EXPECT_DOUBLE_EQ(Clock::UnixTime(), 1001.25);
  Clock::Advance(-2000);  // set back before 1970: truncated toward zero
  EXPECT_DOUBLE_EQ(Clock::UnixTime(), -998.75);
  EXPECT_EQ(Clock::UnixSeconds(), -998);
  EXPECT_EQ(Clock::UtcNow().ToString(), "12/31/1969 23:43:21");

  Clock::ClearFake();
  EXPECT_FALSE(Clock::IsFake());
  EXPECT_GT(Clock::UnixSeconds(), 1700000000);  // the real clock is back: any date after 2023
}

TEST_F(ClockTest, CalendarArithmetic) {
  const DateTime a = *DateTime::From(2024, 2, 28, 23, 30, 0);
  const DateTime b = a.AddSeconds(3600.5);
  EXPECT_EQ(b.ToString(), "02/29/2024 00:30:00");
  EXPECT_EQ(b.microsecond, 500000);
  EXPECT_DOUBLE_EQ(b.SecondsSince(a), 3600.5);
  EXPECT_DOUBLE_EQ(a.SecondsSince(b), -3600.5);
  EXPECT_EQ(a.AddSeconds(-86400 * 365.0).ToString(), "02/28/2023 23:30:00");

  EXPECT_EQ(b.Date().ToString(), "02/29/2024 00:00:00");
  EXPECT_EQ(b.Date().microsecond, 0);
  EXPECT_EQ(DateTime::From(2024, 3, 1)->DayNumber() - DateTime::From(2024, 2, 28)->DayNumber(), 2);
  EXPECT_EQ(DateTime::From(2025, 3, 1)->DayNumber() - DateTime::From(2025, 2, 28)->DayNumber(), 1);
  EXPECT_EQ(DateTime::From(1970, 1, 1)->DayNumber(), 0);
  EXPECT_EQ(DateTime::From(1969, 12, 31)->DayNumber(), -1);
  EXPECT_LT(a, b);

  EXPECT_FALSE(DateTime::From(2023, 2, 29));
  EXPECT_TRUE(DateTime::From(2000, 2, 29));
  EXPECT_FALSE(DateTime::From(2026, 6, 31));
  EXPECT_FALSE(DateTime::From(2026, 1, 1, -1));
}
