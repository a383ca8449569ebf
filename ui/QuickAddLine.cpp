/*
 * A quick-add line for actions, with a preview label under the field. Every edit parses the text
 * against the session's contexts and projects, the current time and the locale's date order. The
 * preview then shows either the parse problem in red or a one-line summary of what would be made.
 * Enter runs add(), which re-parses and settles each unknown context or project by asking the
 * user. It then stores any new context, then any new project, then the action. Finally it clears
 * the field, leaves a note and emits `added`.
 */
#include "ui/QuickAddLine.h"

#include <QCoreApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTime>
#include <QVBoxLayout>

#include "app/WorkSession.h"
#include "common/misc/CxDateTime.h"
#include "stores/EditedRecord.h"
#include "ui/Ansi.h"
#include "ui/EscapeClearsField.h"
#include "ui/Prompts.h"

namespace {

// Room for a description of the longest a name holds, with every marker beside it; what is
// longer than it may be is told in the preview rather than cut off unseen.
constexpr int kLongestLine = 2048;
// The preview shows this much of a long description.
constexpr int kShownDescription = 80;

QString quoted(const QString& text) {
  return QCoreApplication::translate("QuickAddLine", "“%1”").arg(text);
}

QString due_text(double due, bool has_time) {
  CxSystemTime st;
  // A due value that cannot be converted yields empty text.
  if (!ole_to_system_time(due, st)) return {};
  const QLocale locale;
  const QDate date(st.wYear, st.wMonth, st.wDay);
  QString text = locale.toString(date, QStringLiteral("ddd")) + ' ' +
                 locale.toString(date, QLocale::ShortFormat);
  if (has_time) {
    // Due times are whole minutes: the locale's seconds would only say ":00".
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // Removes the seconds field together with its separator, so "HH:mm:ss" becomes "HH:mm" and
    // "h:mm:ss AP" becomes "h:mm AP".
    format.remove(QRegularExpression(QStringLiteral("[:.]ss?")));
    text += ' ' + locale.toString(QTime(st.wHour, st.wMinute), format);
  }
  return text;
}

QString estimate_text(int32_t minutes) {
  // 45 gives "45 min", 120 gives "2 h" and 90 gives "1 h 30 min".
  if (minutes < 60) return QCoreApplication::translate("QuickAddLine", "%1 min").arg(minutes);
  if (minutes % 60 == 0)
    return QCoreApplication::translate("QuickAddLine", "%1 h").arg(minutes / 60);
  return QCoreApplication::translate("QuickAddLine", "%1 h %2 min")
      .arg(minutes / 60)
      .arg(minutes % 60);
}

QString priority_text(int32_t priority) {
  switch (priority) {
    case kPriorityHigh:
      return QCoreApplication::translate("QuickAddLine", "High");
    case kPriorityLow:
      return QCoreApplication::translate("QuickAddLine", "Low");
    default:
      // Every other value, the normal priority included, reads as Normal.
      return QCoreApplication::translate("QuickAddLine", "Normal");
  }
}

template <class Store>
QString name_of(const Store& store, int32_t id) {
  // Linear search over the store; an id that is not found gives an empty name.
  for (const auto* r : store.records())
    if (r->id == id) return from_ansi(r->name.view());
  return {};
}

}  // namespace

// Compares where the first d, M and y sit in the short date format. "yyyy-MM-dd" gives
// YearMonthDay, "M/d/yy" gives MonthDayYear and "dd.MM.yyyy" gives DayMonthYear. A format with no
// M but with a y counts as year first, and every remaining case is day first.
DateOrder date_order_of(const QLocale& locale) {
  const QString format = locale.dateFormat(QLocale::ShortFormat);
  const qsizetype day = format.indexOf('d');
  const qsizetype month = format.indexOf('M');
  const qsizetype year = format.indexOf('y');
  if (year >= 0 && (month < 0 || year < month)) return DateOrder::YearMonthDay;
  if (month >= 0 && day >= 0 && month < day) return DateOrder::MonthDayYear;
  return DateOrder::DayMonthYear;
}

QString quick_add_problem_text(const QuickAddProblem& problem) {
  // A problem without text turns into empty text.
  if (!problem.text) return {};
  QString text = QCoreApplication::translate(kQuickAddTextContext, problem.text);
  QStringList args;
  for (const std::string& a : problem.args) args << from_ansi(a);
  // All at once, so that a word holding "%2" is not filled in itself.
  switch (args.size()) {
    case 0:
      return text;
    case 1:
      return text.arg(args[0]);
    case 2:
      return text.arg(args[0], args[1]);
    // Arguments past the third are not filled in.
    default:
      return text.arg(args[0], args[1], args[2]);
  }
}

QuickAddLine::QuickAddLine(WorkSession& session, std::function<bool(const Action&)> listed,
                           QWidget* parent)
    : QWidget(parent), m_session(session), m_listed(std::move(listed)) {
  setObjectName("pnlQuickAdd");
  lblQuickAdd = new QLabel(tr("&Quick add:"), this);
  lblQuickAdd->setObjectName("lblQuickAdd");
  edtQuickAdd = new EscapeClearsField(this);
  edtQuickAdd->setObjectName("edtQuickAdd");
  edtQuickAdd->setMaxLength(kLongestLine);
  edtQuickAdd->setPlaceholderText(
      tr("A new action, e.g. Call Sam @Calls +Kitchen due:fri 17:00 !high ~30m, then Enter"));
  edtQuickAdd->setToolTip(
      tr("@context  +project  due:today, tomorrow, fri, in 3 days, a date, 17:00 or 5pm  "
         "!high, !normal, !low  ~30m, ~2h, ~1h30m\nEverything else is the description; "
         "a backslash keeps a marker as text (\\@home)."));
  lblQuickAdd->setBuddy(edtQuickAdd);
  lblQuickAddPreview = new QLabel(this);
  lblQuickAddPreview->setObjectName("lblQuickAddPreview");
  lblQuickAddPreview->setTextFormat(Qt::PlainText);
  lblQuickAddPreview->setWordWrap(true);
  // Two lines kept for it, so that the list does not move up and down while the user types.
  lblQuickAddPreview->setMinimumHeight(2 * lblQuickAddPreview->fontMetrics().lineSpacing());
  lblQuickAddPreview->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto* line = new QHBoxLayout;
  line->setSpacing(8);
  line->addWidget(lblQuickAdd);
  line->addWidget(edtQuickAdd, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(3);
  layout->addLayout(line);
  layout->addWidget(lblQuickAddPreview);

  // Every keystroke re-parses the line, so the preview always matches the field.
  connect(edtQuickAdd, &QLineEdit::textChanged, this, &QuickAddLine::show_preview);
  connect(edtQuickAdd, &QLineEdit::returnPressed, this, &QuickAddLine::add);
}

QuickAdd QuickAddLine::read(const QuickAddOptions& options) const {
  // The preview reads with default options. add() passes the choices made so far, so words the
  // user chose to keep as text parse as description.
  return parse_quick_add(to_ansi(edtQuickAdd->text()), m_session.contexts(), m_session.projects(),
                         now(), date_order_of(QLocale()), options);
}

void QuickAddLine::show_note(const QString& text, bool problem) {
  QPalette look = palette();
  // Each note starts from the widget's own palette, so a normal note after a problem loses the
  // red.
  if (problem) look.setColor(QPalette::WindowText, QColor(0xC0, 0x10, 0x10));
  lblQuickAddPreview->setPalette(look);
  lblQuickAddPreview->setText(text);
}

void QuickAddLine::show_problem(const QuickAddProblem& problem) {
  show_note(quick_add_problem_text(problem), true);
}

void QuickAddLine::show_preview() {
  // A blank line clears the preview instead of showing an empty description.
  if (edtQuickAdd->text().trimmed().isEmpty()) return show_note({}, false);
  const QuickAdd parsed = read();
  if (parsed.problem) return show_problem(*parsed.problem);
  show_note(summary(parsed), false);
}

QString QuickAddLine::summary(const QuickAdd& parsed) const {
  QString description = from_ansi(parsed.description);
  // A 100-character description shows as its first 79 characters plus an ellipsis, 80 in all.
  if (description.size() > kShownDescription)
    description = description.left(kShownDescription - 1) + QChar(0x2026);
  QStringList parts{quoted(description)};
  auto name = [](const QString& shown, bool unknown) {
    return unknown ? tr("%1 (new)").arg(shown) : shown;
  };
  if (parsed.context.given) {
    // Id 0 means the name matched no record. The typed name is shown with "(new)", because add()
    // will offer to make it.
    const bool unknown = parsed.context.id == 0;
    parts << tr("Context: %1")
                 .arg(name(unknown ? from_ansi(parsed.context.unknown)
                                   : name_of(m_session.contexts(), parsed.context.id),
                           unknown));
  }
  if (parsed.project.given) {
    const bool unknown = parsed.project.id == 0;
    parts << tr("Project: %1")
                 .arg(name(unknown ? from_ansi(parsed.project.unknown)
                                   : name_of(m_session.projects(), parsed.project.id),
                           unknown));
  }
  // A due of 0 and a priority of 0 mean none was given, and so no part is shown.
  if (parsed.due != 0) parts << tr("Due: %1").arg(due_text(parsed.due, parsed.due_has_time));
  if (parsed.priority != 0) parts << tr("Priority: %1").arg(priority_text(parsed.priority));
  if (parsed.estimate_minutes)
    parts << tr("Estimate: %1").arg(estimate_text(*parsed.estimate_minutes));
  // Each part but the description on one line: the preview breaks between them.
  for (qsizetype i = 1; i < parts.size(); ++i) parts[i].replace(' ', QChar(0x00A0));
  return parts.join(QStringLiteral(" \u00B7 "));
}

// Yes, No or Cancel. Under NobodyToAsk this answers Cancel, so add() stores nothing.
int QuickAddLine::offer(const QString& caption, const QString& question) {
  return prompts().message(this, caption, question, Prompts::Icon::Question,
                           Prompts::Yes | Prompts::No | Prompts::Cancel);
}

void QuickAddLine::add() {
  // A blank line adds nothing and shows no note.
  if (edtQuickAdd->text().trimmed().isEmpty()) return;
  // Every question is answered before anything is stored, so that Cancel at the last stores
  // nothing at all. The line is read afresh after each answer: a word kept as text moves into
  // the description, which must still fit.
  QuickAddOptions options;
  bool make_context = false;
  bool make_project = false;
  QuickAdd parsed;
  // Each pass asks at most one question, the context first and then the project, and re-reads with
  // the answers so far. For example, in "Call @new +plan", Yes to the context sets make_context;
  // No to the project sets unknown_project_as_text; the next read has nothing left to ask, so the
  // loop ends.
  for (;;) {
    parsed = read(options);
    // A problem on any pass, including one caused by a word moved into the description, stops
    // before anything is stored.
    if (parsed.problem) return show_problem(*parsed.problem);
    const bool ask_context = !parsed.context.unknown.empty() && !make_context;
    const bool ask_project = !parsed.project.unknown.empty() && !make_project;
    if (!ask_context && !ask_project) break;
    const QString word =
        from_ansi(ask_context ? parsed.context.unknown : "+" + parsed.project.unknown);
    const int answer =
        ask_context
            ? offer(tr("New Context"),
                    tr("There is no context %1.\n\nYes makes the context; No keeps %2 in the "
                       "action's description.")
                        .arg(quoted(from_ansi(parsed.context.unknown)), quoted(word)))
            : offer(tr("New Project"),
                    tr("There is no open project %1.\n\nYes makes the project; No keeps %2 in "
                       "the action's description.")
                        .arg(quoted(from_ansi(parsed.project.unknown)), quoted(word)));
    if (answer == Prompts::Cancel) return;
    bool& make = ask_context ? make_context : make_project;
    bool& as_text = ask_context ? options.unknown_context_as_text : options.unknown_project_as_text;
    (answer == Prompts::Yes ? make : as_text) = true;
  }

  int32_t context_id = 0;
  int32_t project_id = 0;
  // After the loop, a name that is still unknown is one the user said Yes to.
  if (!parsed.context.unknown.empty()) {
    EditedRecord<ZorvoCtxMgr> edit(m_session.contexts());
    edit.edit(m_session.create<Context>());
    const Context* made =
        m_session.store_edit(edit, [&](Context& c) { c.name = parsed.context.unknown; });
    // A failed context stops before the project and the action are made.
    if (!made) return show_note(tr("The context could not be made; nothing was stored."), true);
    context_id = made->id;
  }
  if (!parsed.project.unknown.empty()) {
    EditedRecord<ZorvoProjectMgr> edit(m_session.projects());
    edit.edit(m_session.create<Project>());
    const Project* made =
        m_session.store_edit(edit, [&](Project& p) { p.name = parsed.project.unknown; });
    // The context, if one was made, stays stored; only the project and the action are left out.
    if (!made)
      return show_note(tr("The project could not be made; nothing else was stored."), true);
    project_id = made->id;
  }
  EditedRecord<ZorvoActionMgr> edit(m_session.actions());
  edit.edit(m_session.create<Action>());
  // context_id and project_id stay 0 unless the record was made just above.
  const Action* action = m_session.store_edit(
      edit, [&](Action& a) { apply_quick_add(parsed, a, context_id, project_id); });
  if (!action) return show_note(tr("The action could not be stored."), true);

  {
    // The line goes, and with it its preview; the note of what was made takes its place.
    QSignalBlocker quiet(edtQuickAdd);
    edtQuickAdd->clear();
  }
  const QString name = quoted(from_ansi(action->name.view()));
  // With no `listed` callback, the note is always the plain "Added".
  show_note(m_listed && !m_listed(*action)
                ? tr("Added %1; the list's filter leaves it out.").arg(name)
                : tr("Added %1.").arg(name),
            false);
  emit added(action);
}
