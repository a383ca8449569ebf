/*
 * Pairs a date picker and a time picker that together edit one date-time value held as a double.
 * show_value splits the value into date and time fields and value joins them again; both go
 * through the CxSystemTime fields. Two free functions convert between QDate and a count of days
 * from 1970-01-01.
 */
#include "ui/DateTimePickers.h"

#include <QDateEdit>
#include <QTimeEdit>

#include "common/misc/CxDateTime.h"

namespace {

// 1970-01-01 as a Julian day.
constexpr int64_t kJulianDayOf1970 = 2440588;

// A 24-hour clock with seconds.
QTimeEdit* time_picker(const char* name, QWidget* parent) {
  auto* picker = new QTimeEdit(parent);
  picker->setObjectName(name);
  picker->setDisplayFormat("HH:mm:ss");
  return picker;
}

}  // namespace

DateTimePickers::DateTimePickers(const char* date_name, const char* time_name, QWidget* parent)
    : date(make_date_picker(date_name, parent)), time(time_picker(time_name, parent)) {}

void DateTimePickers::show_value(double value) {
  CxSystemTime st;
  // A value that cannot be converted leaves both pickers as they were.
  if (!ole_to_system_time(value, st)) return;
  date->setDate(QDate(st.wYear, st.wMonth, st.wDay));
  time->setTime(QTime(st.wHour, st.wMinute, st.wSecond));
}

double DateTimePickers::value() const {
  const QDate d = date->date();
  const QTime t = time->time();
  CxSystemTime st;
  st.wYear = static_cast<uint16_t>(d.year());
  st.wMonth = static_cast<uint16_t>(d.month());
  st.wDay = static_cast<uint16_t>(d.day());
  st.wHour = static_cast<uint16_t>(t.hour());
  st.wMinute = static_cast<uint16_t>(t.minute());
  st.wSecond = static_cast<uint16_t>(t.second());
  double value = 0;
  system_time_to_ole(st, value);
  return value;
}

void DateTimePickers::set_enabled(bool enabled) {
  date->setEnabled(enabled);
  time->setEnabled(enabled);
}

QDateEdit* make_date_picker(const char* name, QWidget* parent) {
  auto* picker = new QDateEdit(parent);
  picker->setObjectName(name);
  picker->setCalendarPopup(true);
  picker->setDisplayFormat("MM/dd/yyyy");
  // Dates are limited to years 100 to 9999.
  picker->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
  return picker;
}

// Day 0 is 1970-01-01 and day 1 is 1970-01-02; day_of_date reverses this, so
// date_of_day(day_of_date(d)) gives d back.
QDate date_of_day(int64_t day) {
  return QDate::fromJulianDay(day + kJulianDayOf1970);
}

int64_t day_of_date(const QDate& date) {
  return date.toJulianDay() - kJulianDayOf1970;
}
