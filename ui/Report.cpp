/*
 * Builds the report page and keeps it current. The range choice, the two date pickers and the
 * grouping choices feed rebuild. rebuild counts the ledger's stretches with the action, project
 * and context records into m_report, then shows it in the list, the total and note labels and, for
 * a short enough range, the stacked hours chart. Every change, whether from the controls or from
 * the four stores the page listens to, goes through m_rebuild, so many changes give one rebuild
 * and a hidden page waits until it is shown. m_report also feeds copying, both exports and the
 * double-click to an action's stretches.
 */
#include "ui/Report.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "app/WorkSession.h"
#include "stores/ReportTable.h"
#include "ui/CoreTexts.h"
#include "ui/DateTimePickers.h"
#include "ui/HoursChart.h"
#include "ui/PageIds.h"
#include "ui/Prompts.h"
#include "ui/ReportList.h"
#include "ui/Stretches.h"
#include "ui/Widgets.h"

namespace {

// The chart's groups beyond these are one series: a legend of more is no longer read.
constexpr std::size_t kMostSeries = 8;
// The range choice of the user's own dates.
constexpr int kCustomRange = -1;

// Each item carries its int value as item data. Callers read the choice back with currentData, not
// with the index, so the order of the items may differ from the enum.
QComboBox* choice(const char* name, QWidget* parent,
                  std::initializer_list<std::pair<QString, int>> items) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  for (const auto& [text, value] : items) box->addItem(text, value);
  return box;
}

// The mnemonic letter marked with & moves focus to `buddy`.
QLabel* buddy_label(const QString& text, const char* name, QWidget* buddy, QWidget* parent) {
  QLabel* label = named_label(text, name, parent);
  label->setBuddy(buddy);
  return label;
}

}  // namespace

// m_rebuild starts stale, so the constructor fills nothing. The first sync or showing of the page
// does the first rebuild.
TfmReport::TfmReport(Navigator& nav, WorkSession& session)
    : TfmPage(nav, session, "TfmReport"),
      m_rebuild(
          this, [this] { rebuild(); }, true) {
  QLabel* lblTitle = page_heading(tr("Where the Time Went"), "lblTitle", this);

  cbRange = choice("cbRange", this,
                   {{tr("Today"), static_cast<int>(RangeChoice::Today)},
                    {tr("This Week"), static_cast<int>(RangeChoice::ThisWeek)},
                    {tr("Last Week"), static_cast<int>(RangeChoice::LastWeek)},
                    {tr("This Month"), static_cast<int>(RangeChoice::ThisMonth)},
                    {tr("Custom"), kCustomRange}});
  // This Week is chosen before any signal is connected, so no rebuild starts here. The pickers get
  // its dates only at the first rebuild, which calls show_range_dates.
  cbRange->setCurrentIndex(1);
  pkFrom = make_date_picker("pkFrom", this);
  pkTo = make_date_picker("pkTo", this);
  cbGroupBy = choice("cbGroupBy", this,
                     {{tr("Action"), static_cast<int>(Grouping::Action)},
                      {tr("Project"), static_cast<int>(Grouping::Project)},
                      {tr("Context"), static_cast<int>(Grouping::Context)},
                      {tr("Day"), static_cast<int>(Grouping::Day)}});
  cbGroupBy->setCurrentIndex(1);
  cbStackBy = choice("cbStackBy", this,
                     {{tr("Project"), static_cast<int>(Grouping::Project)},
                      {tr("Context"), static_cast<int>(Grouping::Context)}});

  auto* choices = new QHBoxLayout;
  choices->setSpacing(6);
  choices->addWidget(buddy_label(tr("&Range:"), "lblRange", cbRange, this));
  choices->addWidget(cbRange);
  choices->addSpacing(6);
  choices->addWidget(buddy_label(tr("&From"), "lblFrom", pkFrom, this));
  choices->addWidget(pkFrom);
  choices->addWidget(buddy_label(tr("&to"), "lblTo", pkTo, this));
  choices->addWidget(pkTo);
  choices->addStretch();
  choices->addWidget(buddy_label(tr("&Group by:"), "lblGroupBy", cbGroupBy, this));
  choices->addWidget(cbGroupBy);

  lvReport = new ReportList(this);
  lblTotal = named_label({}, "lblTotal", this);
  QFont bold = lblTotal->font();
  bold.setBold(true);
  lblTotal->setFont(bold);
  lblNote = named_label({}, "lblNote", this);
  lblNote->setWordWrap(true);

  chtHours = new HoursChart(this);
  chtHours->setFixedWidth(330);
  chtHours->legend()->setFixedSize(330, 76);
  // The report on the left, its chart on the right: the names keep the width they need.
  auto* report_side = new QVBoxLayout;
  report_side->addWidget(lvReport, 1);
  report_side->addWidget(lblTotal);
  report_side->addWidget(lblNote);
  auto* chart_line = new QHBoxLayout;
  chart_line->addWidget(buddy_label(tr("Hours a day &by:"), "lblStackBy", cbStackBy, this));
  chart_line->addWidget(cbStackBy, 1);
  auto* chart_side = new QVBoxLayout;
  chart_side->addLayout(chart_line);
  chart_side->addWidget(chtHours, 1);
  chart_side->addWidget(chtHours->legend());
  auto* sides = new QHBoxLayout;
  sides->setSpacing(12);
  sides->addLayout(report_side, 1);
  sides->addLayout(chart_side);

  btnCopy = list_button(tr("&Copy"), "btnCopy", this);
  btnExportReport = list_button(tr("&Export Report…"), "btnExportReport", this, 130);
  btnExportStretches = list_button(tr("Export &Stretches…"), "btnExportStretches", this, 140);
  btnCopy->setToolTip(tr("Copies the report to the clipboard, for a spreadsheet or a text."));
  btnExportStretches->setToolTip(
      tr("Writes every stretch of work, with its start and end, to a CSV file."));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnCopy);
  buttons->addWidget(btnExportReport);
  buttons->addWidget(btnExportStretches);
  buttons->addStretch();

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(18, 12, 18, 12);
  page->setSpacing(7);
  page->addWidget(lblTitle);
  page->addLayout(choices);
  page->addLayout(sides, 1);
  page->addLayout(buttons);
  m_first_field = cbRange;
  QWidget* const tab_order[] = {cbRange,   pkFrom,          pkTo,
                                cbGroupBy, lvReport,        cbStackBy,
                                btnCopy,   btnExportReport, btnExportStretches};
  for (std::size_t i = 1; i < std::size(tab_order); ++i)
    setTabOrder(tab_order[i - 1], tab_order[i]);

  connect(cbRange, &QComboBox::currentIndexChanged, this, [this] {
    show_range_dates();  // at once: the dates follow the choice, also before the report does
    m_rebuild.changed();
  });
  for (QDateEdit* picker : {pkFrom, pkTo})
    connect(picker, &QDateEdit::dateChanged, this, [this, picker] { date_picked(picker); });
  for (QComboBox* box : {cbGroupBy, cbStackBy})
    connect(box, &QComboBox::currentIndexChanged, this, [this] { m_rebuild.changed(); });
  connect(lvReport, &QAbstractItemView::doubleClicked, this, [this] { ask_for_stretches(); });
  // Return and Enter also open the selected action's stretches. WidgetShortcut makes them fire
  // only while the list has focus.
  for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* open_key =
        new QShortcut(QKeySequence(key), lvReport, nullptr, nullptr, Qt::WidgetShortcut);
    connect(open_key, &QShortcut::activated, this, [this] { ask_for_stretches(); });
  }
  connect(btnCopy, &QPushButton::clicked, this, [this] { copy_report(); });
  connect(btnExportReport, &QPushButton::clicked, this, [this] { export_report(); });
  connect(btnExportStretches, &QPushButton::clicked, this, [this] { export_stretches(); });

  // One generic lambda serves all four stores, whatever each one passes. The subscriptions are
  // held in members of the page.
  auto changed = [this](const auto&) { m_rebuild.changed(); };
  m_ledger_changes = session.ledger().listen(changed);
  m_action_changes = session.actions().listen(changed);
  m_project_changes = session.projects().listen(changed);
  m_context_changes = session.contexts().listen(changed);
}

// now() also clears a queued rebuild, so a change still pending does not rebuild a second time
// after this one.
bool TfmReport::sync(bool commit) {
  if (!commit) m_rebuild.now();
  return true;
}

void TfmReport::set_page_visible(bool visible) {
  TfmPage::set_page_visible(visible);
  // Only a stale page rebuilds when shown; a page that is up to date is shown as it was.
  if (visible) m_rebuild.shown();
}

DayRange TfmReport::chosen_range() const {
  return {day_of_date(pkFrom->date()), day_of_date(pkTo->date())};
}

void TfmReport::show_range_dates() {
  const int chosen = cbRange->currentData().toInt();
  if (chosen == kCustomRange) return;
  // The range is taken from today's day, so a named range such as Today gives a different range on
  // a later day.
  const DayRange range = range_of(static_cast<RangeChoice>(chosen), day_of(now()));
  // The pickers are silenced while set, so date_picked does not run and turn the named choice into
  // Custom.
  const QSignalBlocker from_quiet(pkFrom), to_quiet(pkTo);
  pkFrom->setDate(date_of_day(range.first));
  pkTo->setDate(date_of_day(range.last));
}

void TfmReport::date_picked(QDateEdit* picked) {
  // The other date follows one moved past it: the range is never empty.
  QDateEdit* other = picked == pkFrom ? pkTo : pkFrom;
  // Example: From is moved to the 12th while To is the 10th, so To is set to the 12th. It is set
  // silently, so date_picked does not run again for it.
  if (pkFrom->date() > pkTo->date()) {
    const QSignalBlocker quiet(other);
    other->setDate(picked->date());
  }
  // Picking any date makes the range custom. cbRange is silenced so its handler does not put a
  // named range's dates back into the pickers.
  if (cbRange->currentData().toInt() != kCustomRange) {
    const QSignalBlocker quiet(cbRange);
    cbRange->setCurrentIndex(cbRange->findData(kCustomRange));
  }
  m_rebuild.changed();
}

ReportSources TfmReport::sources() const {
  return {m_session.ledger().stretches(), m_session.actions(), m_session.projects(),
          m_session.contexts()};
}

void TfmReport::rebuild() {
  show_range_dates();  // a named range moves on at midnight
  const DayRange range = chosen_range();
  m_report =
      build_report(sources(), range, static_cast<Grouping>(cbGroupBy->currentData().toInt()));
  lvReport->set_report(m_report);
  const ReportTranslate& translate = core_texts::report_translate();
  lblTotal->setText(QString::fromStdString(total_line(m_report, translate)));
  const std::string note = carried_note(m_report, translate);
  lblNote->setText(QString::fromStdString(note));
  lblNote->setVisible(!note.empty());
  // A range longer than HoursChart::kLongestRange days gets no chart, only set_too_long. The
  // report itself is built for a range of any length.
  if (range.days() > HoursChart::kLongestRange) {
    chtHours->set_too_long();
  } else {
    const auto stack_by = static_cast<Grouping>(cbStackBy->currentData().toInt());
    chtHours->set_hours(build_day_chart(sources(), range, stack_by, kMostSeries));
  }
}

void TfmReport::ask_for_stretches() {
  const ReportRow* row = lvReport->selected();
  // Only in a report grouped by action does a record row's key hold an action id. Other groupings
  // and other kinds of row open nothing.
  if (m_report.grouping != Grouping::Action || !row || row->kind != RowKind::Record) return;
  // A deleted action's time is kept, but there is no action left to correct.
  if (const Action* action = m_session.actions().find(static_cast<int32_t>(row->key)))
    TfmStretches::open(m_nav, *action, kPageReports);
}

void TfmReport::copy_report() {
  const ReportTable table = report_table(m_report, core_texts::report_translate());
  // The clipboard takes ownership of the mime data.
  auto* copied = new QMimeData;
  // A spreadsheet takes the columns from the tabs; a program that reads CSV, from the CSV.
  copied->setText(QString::fromStdString(tab_separated(table)));
  copied->setData(QStringLiteral("text/csv"), QByteArray::fromStdString(csv_of(table)));
  QApplication::clipboard()->setMimeData(copied);
}

void TfmReport::export_report() {
  // The name uses the range of m_report as last built, which may differ from the pickers while a
  // rebuild is still queued.
  const QString name = QStringLiteral("time-report-%1-to-%2.csv")
                           .arg(QString::fromStdString(iso_date(m_report.range.first)),
                                QString::fromStdString(iso_date(m_report.range.last)));
  save_csv(tr("Export the Report"), name,
           csv_of(report_table(m_report, core_texts::report_translate())));
}

void TfmReport::export_stretches() {
  // Every stretch in the ledger is written, whatever range is chosen, since no range is passed.
  save_csv(tr("Export Every Stretch of Work"), QStringLiteral("stretches.csv"),
           stretches_csv(sources(), core_texts::report_translate()));
}

void TfmReport::save_csv(const QString& caption, const QString& suggested, const std::string& csv) {
  // The save dialog opens in the Documents folder with the suggested name.
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const std::optional<QString> file = prompts().choose_file_to_save(
      this, caption, QDir(folder).filePath(suggested), tr("CSV files (*.csv)"));
  if (!file) return;
  // Written beside the file and put in its place at once: a failed write leaves what was there.
  QSaveFile out(*file);
  // Each step runs only if the one before succeeded. A short write stops before commit, and an
  // uncommitted QSaveFile discards its temporary file, leaving the target untouched.
  const bool written =
      out.open(QIODevice::WriteOnly) &&
      out.write(csv.data(), static_cast<qint64>(csv.size())) == static_cast<qint64>(csv.size()) &&
      out.commit();
  if (!written)
    show_error(this, tr("The file %1 could not be written: %2").arg(*file, out.errorString()));
}
