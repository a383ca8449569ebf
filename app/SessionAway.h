#pragma once

#include <QObject>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "app/IdleSource.h"
#include "stores/AwayWatch.h"

class WorkSession;

// An absence to ask the user about, and what it cost its action.
struct AwayTime {
  Absence absence;
  int64_t counted_seconds = 0;  // counted on the action while the user was away
};

enum class AwayAnswer { Keep, TakeOff, TakeOffAndPause };

// The work session's watch for away time. Every AwayWatch::kLookSeconds ticks of the session's
// clock it reads the idle source (which never makes it wait) and hands what it says to the
// away rule (stores/AwayWatch.h); with AwayMinutes 0 the source is not read at all. An absence
// that cost an action at least AwayMinutes (give or take one look) is put to the user after
// the tick (away_time_found), one at a time: the box does not stop the clock, and an absence
// found while it is open waits for its answer. The answer goes through the session's intents:
// ended stretches are cut where the user was away, the running one keeps what it counted
// after the user came back (take_off_away_time), and "pause" pauses the action.
class SessionAway : public QObject {
  Q_OBJECT

 public:
  explicit SessionAway(WorkSession& session);
  ~SessionAway() override;
  SessionAway(const SessionAway&) = delete;
  SessionAway& operator=(const SessionAway&) = delete;

  // The desktop's source, or a test's; none: nothing is looked at.
  void set_idle_source(std::unique_ptr<IdleSource> source);
  // A tick of the session's clock, the `tick_count`th since start-up.
  void tick(uint32_t tick_count);

  // The away time to ask about now, the oldest first; none when nothing (or nothing that still
  // cost anything) waits.
  std::optional<AwayTime> question();
  // The answer to the last question.
  void answer(AwayAnswer answer);

 signals:
  // After a tick: question() has away time to ask about.
  void away_time_found();

 private:
  void take_off(const Absence& absence, bool pause);

  WorkSession& m_session;
  std::unique_ptr<IdleSource> m_source;
  AwayWatch m_watch;
  std::deque<Absence> m_waiting;
  std::optional<Absence> m_asked;
  // away_time_found was sent and its questions are not all answered yet.
  bool m_asking = false;
};
