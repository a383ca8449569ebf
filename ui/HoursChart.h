#pragma once

#include <QChartView>
#include <cstdint>

#include "stores/TimeReport.h"

class QListWidget;

// The Reports page's chart (chtHours): the hours of each day of the range as a bar, stacked by
// project or by context. Its legend is a list of its own (lvLegend), for the page to put beside
// it: a chart's legend shares its width between the groups and cuts their names, where a list
// gives each a line. A range longer than a year is not drawn: its bars would be thinner than a
// line.
class HoursChart : public QChartView {
  Q_OBJECT

 public:
  static constexpr int64_t kLongestRange = 366;

  explicit HoursChart(QWidget* parent);
  QListWidget* legend() const { return m_legend; }
  // Draws the chart in place of what it showed.
  void set_hours(const DayChart& hours);
  // Shows no bars: the range is longer than kLongestRange days.
  void set_too_long();

 private:
  void clear();

  QListWidget* m_legend;
};
