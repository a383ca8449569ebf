#include "ui/HoursChart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QDate>
#include <QGraphicsLayout>
#include <QLegend>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QStackedBarSeries>
#include <QValueAxis>

#include "stores/ReportTable.h"
#include "ui/CoreTexts.h"
#include "ui/DateTimePickers.h"

namespace {

constexpr int64_t kLabelledDays = 62;

// A day's label under its bar: its short name over its number for a week or two, month and day
// for up to two months, and for longer its date, not shown (the labels would run into each
// other). The chart's days are told apart by their labels, so no two are the same.
QString day_label(LocalDay day, int64_t days) {
  const QDate date = date_of_day(day);
  if (days <= 14)  // the labels are rich text
    return QLocale().dayName(date.dayOfWeek(), QLocale::ShortFormat) + QStringLiteral("<br>") +
           QString::number(date.day());
  if (days <= kLabelledDays) return QStringLiteral("%1/%2").arg(date.month()).arg(date.day());
  return date.toString(Qt::ISODate);
}

QIcon swatch(const QColor& color) {
  QPixmap square(12, 12);
  square.fill(Qt::transparent);
  QPainter p(&square);
  p.fillRect(QRect(1, 1, 10, 10), color);
  return QIcon(square);
}

}  // namespace

HoursChart::HoursChart(QWidget* parent) : QChartView(parent), m_legend(new QListWidget(parent)) {
  setObjectName("chtHours");
  setFrameShape(QFrame::NoFrame);
  setRenderHint(QPainter::Antialiasing);
  QChart* c = chart();
  c->setAnimationOptions(QChart::NoAnimation);
  c->setMargins(QMargins(2, 2, 2, 2));
  c->layout()->setContentsMargins(0, 0, 0, 0);  // the chart's white fills the view, as the legend's
  c->setBackgroundRoundness(0);
  c->legend()->hide();
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  setFont(small);
  m_legend->setObjectName("lvLegend");
  m_legend->setFont(small);
  m_legend->setFocusPolicy(Qt::NoFocus);
  m_legend->setSelectionMode(QAbstractItemView::NoSelection);
  m_legend->setUniformItemSizes(true);
  m_legend->setFrameShape(QFrame::NoFrame);
  m_legend->setTextElideMode(Qt::ElideMiddle);
}

void HoursChart::clear() {
  QChart* c = chart();
  c->removeAllSeries();
  for (QAbstractAxis* axis : c->axes()) {
    c->removeAxis(axis);
    delete axis;
  }
  c->setTitle({});
  m_legend->clear();
}

void HoursChart::set_hours(const DayChart& hours) {
  clear();
  QChart* c = chart();
  auto* bars = new QStackedBarSeries;
  for (const DayChart::Series& s : hours.series) {
    auto* set =
        new QBarSet(QString::fromStdString(row_label(s.group, core_texts::report_translate())));
    for (const int64_t seconds : s.seconds) *set << static_cast<double>(seconds) / 3600.0;
    bars->append(set);
  }
  c->addSeries(bars);
  // The theme gives each group its colour as it comes into the chart.
  for (QBarSet* set : bars->barSets())
    m_legend->addItem(new QListWidgetItem(swatch(set->color()), set->label()));
  auto* days = new QBarCategoryAxis;
  QStringList labels;
  for (LocalDay d = hours.range.first; d <= hours.range.last; ++d)
    labels << day_label(d, hours.range.days());
  days->append(labels);
  days->setLabelsVisible(hours.range.days() <= kLabelledDays);
  days->setLabelsFont(font());
  c->addAxis(days, Qt::AlignBottom);
  bars->attachAxis(days);
  auto* axis = new QValueAxis;
  axis->setTitleText(tr("Hours"));
  axis->setTitleFont(font());
  axis->setLabelsFont(font());
  axis->setLabelFormat(QStringLiteral("%.1f"));
  axis->setMin(0);
  if (hours.series.empty()) axis->setMax(1);
  c->addAxis(axis, Qt::AlignLeft);
  bars->attachAxis(axis);
  if (!hours.series.empty()) axis->applyNiceNumbers();
}

void HoursChart::set_too_long() {
  clear();
  chart()->setTitle(tr("The chart shows ranges of up to a year."));
}
