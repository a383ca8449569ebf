#pragma once

#include <cstdint>
#include <string>

#include "stores/TimeReport.h"
#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoCtxMgr.h"
#include "stores/ZorvoLedgerMgr.h"
#include "stores/ZorvoProjectMgr.h"
#include "ui/Page.h"
#include "ui/RefreshSoon.h"

class HoursChart;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class ReportList;

// Where the time went, reached from the Tools page and the Home page: the stretches of work of
// a range of days (today, this week, last week, this month, or any two dates) added up by
// action, project, context or day, with the total, each day's hours as a chart stacked by
// project or by context, and the report or every stretch as a CSV file or on the clipboard.
// The page follows the ledger and the records while it is in sight (what changes together is
// counted once; the running stretch is written once a minute), and when it is next shown
// otherwise.
class TfmReport : public TfmPage {
  Q_OBJECT

 public:
  TfmReport(Navigator& nav, WorkSession& session);
  // Filling counts afresh (today may be another day); leaving is never refused.
  bool sync(bool commit) override;
  void set_page_visible(bool visible) override;

 private:
  DayRange chosen_range() const;
  // The dates of a named range (today's) go into the pickers.
  void show_range_dates();
  // A date was picked: the range is the user's own.
  void date_picked(QDateEdit* picked);
  void rebuild();
  ReportSources sources() const;
  void ask_for_stretches();
  void copy_report();
  void export_report();
  void export_stretches();
  // Writes `csv` to a file the user chooses; says so when it cannot.
  void save_csv(const QString& caption, const QString& suggested, const std::string& csv);

  QComboBox* cbRange;
  QDateEdit* pkFrom;
  QDateEdit* pkTo;
  QComboBox* cbGroupBy;
  QComboBox* cbStackBy;
  ReportList* lvReport;
  QLabel* lblTotal;
  QLabel* lblNote;
  HoursChart* chtHours;
  QPushButton* btnCopy;
  QPushButton* btnExportReport;
  QPushButton* btnExportStretches;

  TimeReport m_report;
  RefreshSoon m_rebuild;
  ZorvoLedgerMgr::Listeners::Subscription m_ledger_changes;
  ZorvoActionMgr::Listeners::Subscription m_action_changes;
  ZorvoProjectMgr::Listeners::Subscription m_project_changes;
  ZorvoCtxMgr::Listeners::Subscription m_context_changes;
};
