#pragma once

#include <QPixmap>

#include "ui/Page.h"

class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// Export and import, reached from the Tools page: every record written in an open format (JSON,
// CSV, iCalendar, todo.txt) to a file the user chooses, and the records of a JSON export, a
// calendar or a todo.txt list taken in, as the export and import commands do. The page says
// what was written or imported, and names the records an import left out.
class TfmExchange : public TfmPage {
  Q_OBJECT

 public:
  TfmExchange(Navigator& nav, WorkSession& session);
  // What the last export or import said stays until the next one (the reminders an import
  // brings up may come in between); leaving is never refused.
  bool sync(bool) override { return true; }

  // The picture of the Tools page's link.
  static QPixmap picture(int size = 40);

 private:
  void export_records();
  void import_file();
  void show_result(const QString& text, const QStringList& problems = {});

  QButtonGroup* m_formats;
  QRadioButton* rbtnJson;
  QRadioButton* rbtnCsv;
  QRadioButton* rbtnIcs;
  QRadioButton* rbtnTodoTxt;
  QPushButton* btnExport;
  QPushButton* btnImport;
  QLabel* lblResult;
  QPlainTextEdit* memProblems;
};
