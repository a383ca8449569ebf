/*
 * Checks the date helpers on day numbers counted from 1899-12-30, with the time as a fraction of a
 * day. It covers formatting to the nearest second, a fixed placeholder for values that cannot be
 * split, elapsed time without wrapping hours, splitting into and joining from calendar fields, and
 * the clock under FakeClock. It also checks the UTC offset a typed local time gets.
 */
#include "common/misc/CxDateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "support/FakeClock.h"

namespace {

TEST(DateTimeText, FormatsToTheNearestSecond) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {40262.5, "03/25/2010 12:00:00"},
      {40262.0, "03/25/2010 00:00:00"},
      {0.0, "12/30/1899 00:00:00"},
      // Ten minutes before midnight lies a hair below 23:50:00 in floating point.
      {40262.0 - 10.0 / 1440.0, "03/24/2010 23:50:00"},
      {40262.0 + 0.4 / 86400.0, "03/25/2010 00:00:00"},
      {40262.0 + 0.6 / 86400.0, "03/25/2010 00:00:01"},
      {40262.0 - 0.2 / 86400.0, "03/25/2010 00:00:00"},  // rounds up across midnight
      {40262.75 + 59.0 / 1440.0, "03/25/2010 18:59:00"},
      // Before 1899-12-30 the integer part counts days back; the time of day stays positive.
      {-1.25, "12/29/1899 06:00:00"},
      {-657434.0, "01/01/0100 00:00:00"},
      {2958465.0 + 86399.0 / 86400.0, "12/31/9999 23:59:59"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_date_time(c.value), c.text) << c.value;
}

TEST(DateTimeText, AValueThatCannotBeSplitGivesAFixedText) {
  const double inf = std::numeric_limits<double>::infinity();
  // -657435 and 2958466 lie one day outside the first and last values the previous test formats.
  for (double v :
       {-657435.0, 2958466.0, 1e300, -1e300, inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_FALSE(CxDateTime(v).IsValid()) << v;
    EXPECT_EQ(format_date_time(v), "--/--/---- --:--:--") << v;
  }
}

TEST(DateTimeText, ElapsedTimeDoesNotWrapHours) {
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {0, "00 : 00 : 00"},     {59, "00 : 00 : 59"},      {3661, "01 : 01 : 01"},
      {86399, "23 : 59 : 59"}, {360000, "100 : 00 : 00"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_elapsed(c.seconds), c.text) << c.seconds;
}

TEST(DateTimeFields, SplitAndJoinAgree) {
  CxSystemTime st;
  ASSERT_TRUE(ole_to_system_time(40262.5, st));
  EXPECT_EQ(st.wYear, 2010);
  EXPECT_EQ(st.wMonth, 3);
  EXPECT_EQ(st.wDay, 25);
  EXPECT_EQ(st.wDayOfWeek, 4);  // a Thursday
  EXPECT_EQ(st.wHour, 12);
  double v = 0;
  ASSERT_TRUE(system_time_to_ole(st, v));
  EXPECT_EQ(v, 40262.5);

  // 1899-12-29 06:00 gives -1.25: the integer part steps one day back and the fraction still adds
  // six hours.
  CxSystemTime before{1899, 12, 0, 29, 6, 0, 0, 0};
  ASSERT_TRUE(system_time_to_ole(before, v));
  EXPECT_EQ(v, -1.25);

  // February 30 does not exist, so the join refuses it.
  CxSystemTime bad{2010, 2, 0, 30, 0, 0, 0, 0};
  EXPECT_FALSE(system_time_to_ole(bad, v));
}

TEST(Clock, ReadsWholeSecondsAndCanBeSet) {
  double real = now();
  EXPECT_GT(real, 40000.0);
  double seconds = real * 86400.0;
  // now() reads whole seconds, so the value in seconds is within a millisecond of an integer.
  EXPECT_NEAR(seconds, std::round(seconds), 1e-3);
  {
    FakeClock clock(40262.5);
    EXPECT_EQ(now(), 40262.5);
    clock.advance_seconds(60);
    EXPECT_EQ(format_date_time(now()), "03/25/2010 12:01:00");
  }
  // Leaving the scope ends the fake, so now() reads the real clock again, far past 2010.
  EXPECT_GT(now(), 40262.5 + 1000);
}

TEST(Clock, ATypedLocalTimeTakesTheOffsetOfItsDay) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX only: the Windows time zone cannot be set for one process";
#else
  // Central European time without the time zone files: UTC+1, UTC+2 from the last Sunday of
  // March at 02:00 to the last Sunday of October at 03:00.
  const char* was = std::getenv("TZ");
  const std::optional<std::string> before = was ? std::optional<std::string>(was) : std::nullopt;
  // A POSIX rule string needs no zone files; tzset makes the C library read it before
  // zoned_of_local runs.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  const struct {
    int64_t local;  // 2026-03-29 (the change) 01:30 and 03:30, 2026-07-01 12:00, 2026-12-01 12:00
    int32_t offset;
  } cases[] = {{1774747800, 3600}, {1774755000, 7200}, {1782907200, 7200}, {1796126400, 3600}};
  // 01:30 on the day of the change comes before 02:00 and keeps +1 h, while 03:30 gets +2 h.
  // local() must give back the same local seconds.
  for (const auto& c : cases) {
    const CxZonedTime z = zoned_of_local(c.local);
    EXPECT_EQ(z.offset, c.offset) << c.local;
    EXPECT_EQ(z.local(), c.local);
  }
  // TZ is restored, or removed if it was unset, so later tests see the original zone.
  if (before)
    setenv("TZ", before->c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  // While the clock is fixed for a test, the offset set for it.
  FakeClock clock(40262.5);
  // -18000 is five hours west, so a local time converts to UTC by adding 18000 seconds.
  set_utc_offset_for_testing(-18000);
  EXPECT_EQ(zoned_of_local(1782907200).utc, 1782907200 + 18000);
  set_utc_offset_for_testing(std::nullopt);
#endif
}

}  // namespace
