#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "stores/QuickAdd.h"

class QLabel;
class QLineEdit;
class QLocale;
class WorkSession;

// The Actions page's quick-add line: one line of text that makes one action (the syntax is
// parse_quick_add's), with a preview under it of what the line says, as it is typed. Enter
// makes the action and empties the line; Escape empties it. A context or project the stores do
// not have is offered first (Yes makes it, No keeps the word in the description, Cancel stores
// nothing and keeps the line); a line with a problem stores nothing and shows why.
class QuickAddLine : public QWidget {
  Q_OBJECT

 public:
  // `listed` tells whether the page's list shows an action, so that the preview can say where
  // an action the list's filter leaves out went.
  QuickAddLine(WorkSession& session, std::function<bool(const Action&)> listed, QWidget* parent);

  QLineEdit* field() const { return edtQuickAdd; }

 signals:
  // An action was made from the line.
  void added(const Action* action);

 private:
  QuickAdd read(const QuickAddOptions& options = {}) const;
  void show_preview();
  void show_problem(const QuickAddProblem& problem);
  void show_note(const QString& text, bool problem);
  // Makes the action, after asking about the names the stores do not have.
  void add();
  // Yes, No or Cancel to making a context or a project of that name.
  int offer(const QString& caption, const QString& question);
  QString summary(const QuickAdd& parsed) const;

  WorkSession& m_session;
  std::function<bool(const Action&)> m_listed;
  QLabel* lblQuickAdd;
  QLineEdit* edtQuickAdd;
  QLabel* lblQuickAddPreview;
};

// The order of day, month and year in the locale's short date.
DateOrder date_order_of(const QLocale& locale);
// A problem of a quick-add line as the user reads it: translated, its words filled in.
QString quick_add_problem_text(const QuickAddProblem& problem);
