/*
 * Asks the user what to do with the away time the session found, one absence at a time, and writes
 * time lengths in words. ask_about_away_time asks again for as long as the session's away state
 * yields a question, shows the length and the action's name in a prompt with three answers, and
 * hands the chosen answer back. away_duration_text rounds seconds to minutes and joins hours and
 * minutes from translated pieces.
 */
#include "ui/AwayQuestion.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

#include "app/SessionAway.h"
#include "app/WorkSession.h"
#include "ui/Ansi.h"
#include "ui/Prompts.h"

namespace {

// Translates in the context "AwayQuestion", the same context the QT_TRANSLATE_NOOP marks below
// use.
QString text(const char* source) {
  return QCoreApplication::translate("AwayQuestion", source);
}

// The answers in the order of the buttons; closing the box is the first.
constexpr AwayAnswer kAnswers[] = {AwayAnswer::Keep, AwayAnswer::TakeOff,
                                   AwayAnswer::TakeOffAndPause};

}  // namespace

QString away_duration_text(int64_t seconds) {
  // Adding 30 before dividing rounds to the nearest minute, with at least one: 10 s gives 1, 89 s
  // gives 1, 90 s gives 2, and 3900 s gives 65, which is 1 hour and 5 minutes.
  const int64_t minutes = std::max<int64_t>((seconds + 30) / 60, 1);
  const int64_t hours = minutes / 60;
  const int64_t rest = minutes % 60;
  QString in_minutes = rest == 1 ? text(QT_TRANSLATE_NOOP("AwayQuestion", "1 minute"))
                                 : text(QT_TRANSLATE_NOOP("AwayQuestion", "%1 minutes")).arg(rest);
  if (hours == 0) return in_minutes;
  QString in_hours = hours == 1 ? text(QT_TRANSLATE_NOOP("AwayQuestion", "1 hour"))
                                : text(QT_TRANSLATE_NOOP("AwayQuestion", "%1 hours")).arg(hours);
  if (rest == 0) return in_hours;
  // The two parts are joined through a translated "%1 %2", so a translation can reorder or
  // separate them.
  return text(QT_TRANSLATE_NOOP("AwayQuestion", "%1 %2")).arg(in_hours, in_minutes);
}

void ask_about_away_time(QWidget* parent, WorkSession& session) {
  SessionAway& away = session.away();
  while (const std::optional<AwayTime> asked = away.question()) {
    // An action that cannot be found leaves its name empty in the question.
    const Action* action = session.actions().find(asked->absence.action_id);
    const QString question =
        text(QT_TRANSLATE_NOOP("AwayQuestion",
                               "You were away for %1 while \"%2\" was running.\n\nKeep the time "
                               "on the action, take it off, or take it off and pause the action?"))
            .arg(away_duration_text(asked->counted_seconds),
                 action ? from_ansi(action->name.view()) : QString());
    const QStringList answers = {
        text(QT_TRANSLATE_NOOP("AwayQuestion", "&Keep the Time")),
        text(QT_TRANSLATE_NOOP("AwayQuestion", "&Take It Off")),
        text(QT_TRANSLATE_NOOP("AwayQuestion", "Take It Off and &Pause")),
    };
    // Button 0, Keep the Time, is the default answer.
    const int chosen = prompts().ask(parent, text(QT_TRANSLATE_NOOP("AwayQuestion", "Away Time")),
                                     question, answers, 0);
    // A result outside 0 to 2 is clamped: below zero gives Keep, above two gives TakeOffAndPause.
    away.answer(kAnswers[std::clamp(chosen, 0, 2)]);
  }
}
