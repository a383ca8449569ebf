#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/IdleSource.h"
#include "app/SessionAway.h"
#include "common/misc/CxDateTime.h"
#include "stores/ActionRules.h"
#include "support/ProgramFixture.h"
#include "ui/AwayQuestion.h"

namespace {

// The desk as the test has it: when the keyboard or the mouse was last touched, and the lock.
struct Desk {
  int64_t last_input = 0;
  std::optional<bool> locked = false;
};

// Tells the away watch what the desk says, on the program's clock.
class FakeIdle : public IdleSource {
 public:
  explicit FakeIdle(const Desk& desk) : m_desk(desk) {}
  IdleReading read() override { return {now_zoned().utc - m_desk.last_input, m_desk.locked}; }

 private:
  const Desk& m_desk;
};

// A running action, "Write the report", started at T (noon on the fixture's clock).
class AwayTimeTest : public ExitingProgramFixture {
 protected:
  void SetUp() override {
    start();
    session().clock().stop();  // the test counts the seconds
    session().away().set_idle_source(std::make_unique<FakeIdle>(desk));
    // The watch looks every 15 ticks: from a look on, so that the looks fall where said.
    while (session().tick_count() % 15 != 0) run_seconds(1);
    t0 = now_zoned().utc;
    EditedRecord<ZorvoActionMgr> edit(session().actions());
    edit.edit(session().create<Action>());
    action = session().store_edit(edit, [](Action& a) { a.name = "Write the report"; });
    ASSERT_NE(action, nullptr);
    session().start_or_pause(*action);
  }

  // The user at the keyboard for that many seconds, touching it every second.
  void work(int seconds) {
    run_seconds(seconds, [this](uint32_t) { desk.last_input = now_zoned().utc; });
  }
  void leave(int seconds) { run_seconds(seconds); }
  // What the ledger holds of the action: "start-end seconds", from T, open ones marked.
  std::vector<std::string> stretches() {
    std::vector<std::string> held;
    for (const Stretch* s : g().ledger.of_action(action->id))
      held.push_back(std::to_string(s->start.utc - t0) + "-" + std::to_string(s->end.utc - t0) +
                     " " + std::to_string(s->seconds) + (s->open() ? " open" : ""));
    return held;
  }

  Desk desk;
  int64_t t0 = 0;
  const Action* action = nullptr;
};

constexpr const char* kQuestion =
    "You were away for 25 minutes while \"Write the report\" was running.\n\nKeep the time on "
    "the action, take it off, or take it off and pause the action?";

struct AnswerCase {
  int answer;  // the index of the button
  std::vector<std::string> stretches;
  int32_t spent;
  int32_t status;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << "answer " << c.answer;
}

class AwayAnswerTest : public AwayTimeTest, public ::testing::WithParamInterface<AnswerCase> {};

// At work for a minute, away from T+60 (seen at the look of T+660) until the look of T+1560,
// back at T+1561 and seen back at the look of T+1575; the question stays open two minutes,
// which the clock goes on counting.
TEST_P(AwayAnswerTest, TheAnswerKeepsOrTakesOffTheAwayTimeAndTheSecondsCountedMeanwhile) {
  const AnswerCase& c = GetParam();
  work(60);
  leave(1500);
  EXPECT_TRUE(prompts.messages().empty());  // not while the user is away
  prompts.answer(c.answer);
  prompts.while_open([this] { run_seconds(120); });
  work(15);
  ASSERT_EQ(prompts.messages().size(), 1u);
  const ScriptedPrompts::Message& m = prompts.messages()[0];
  EXPECT_EQ(m.caption, "Away Time");
  EXPECT_EQ(m.text, kQuestion);
  EXPECT_EQ(m.answers, (QStringList{"&Keep the Time", "&Take It Off", "Take It Off and &Pause"}));
  EXPECT_EQ(stretches(), c.stretches);
  EXPECT_EQ(action->spent_seconds, c.spent);
  EXPECT_EQ(action->status, c.status);
  // Asked once: the next looks find the user at work.
  work(60);
  EXPECT_EQ(prompts.messages().size(), 1u);
  EXPECT_EQ(action->spent_seconds, c.spent + (c.status == kStatusRunning ? 60 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AwayAnswerTest,
    ::testing::Values(
        // Kept: every second counted, those while the question was open too.
        AnswerCase{0, {"0-1695 1695 open"}, 1695, kStatusRunning},
        // Taken off: what was counted after the user came back stays, in a stretch of its own.
        AnswerCase{1, {"0-60 60", "1560-1695 135 open"}, 60 + 135, kStatusRunning},
        // And paused: everything from the moment the user went away goes.
        AnswerCase{2, {"0-60 60"}, 60, kStatusPaused}));

TEST_F(AwayTimeTest, NothingIsAskedWhenNothingWasCountedWhileAwayOrTheOptionIsOff) {
  const struct {
    const char* name;
    std::function<void()> absence;
  } cases[] = {
      {"nothing ran",
       [this] {
         session().start_or_pause(*action);
         leave(1500);
       }},
      {"shorter than the option", [this] { leave(500); }},
      {"the option off",
       [this] {
         Settings s = session().settings();
         s.AwayMinutes = 0;
         session().change_settings(s);
         leave(1500);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    work(60);
    c.absence();
    work(30);
    EXPECT_TRUE(prompts.messages().empty());  // an unexpected question fails the test, too
    Settings s = session().settings();
    s.AwayMinutes = 10;
    session().change_settings(s);
    if (action->status != kStatusRunning) session().start_or_pause(*action);
  }
}

// Away from T+60, the screen locked at T+600 and the machine asleep from T+960 for an hour:
// the stretch ended when the clock stopped; on waking the screen is still locked for half a
// minute (counted), then the user unlocks it.
TEST_F(AwayTimeTest, AwayTimeBeforeASleepIsTakenOffTheStretchThatEndedThere) {
  work(60);
  leave(540);
  desk.locked = true;
  leave(360);
  clock.advance_seconds(3600);
  leave(30);  // woken, still locked
  desk.locked = false;
  prompts.answer(1);
  work(15);
  ASSERT_EQ(prompts.messages().size(), 1u);
  // Fifteen minutes before the sleep, and half a minute counted after it, still locked.
  EXPECT_TRUE(prompts.messages()[0].text.startsWith("You were away for 16 minutes while"));
  EXPECT_EQ(stretches(), (std::vector<std::string>{"0-60 60", "4590-4605 15 open"}));
  EXPECT_EQ(action->spent_seconds, 60 + 15);
}

TEST(AwayQuestionText, SaysHowLongInWords) {
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {{20, "1 minute"},           {89, "1 minute"},   {90, "2 minutes"},
               {1500, "25 minutes"},       {3600, "1 hour"},   {3900, "1 hour 5 minutes"},
               {7260, "2 hours 1 minute"}, {36000, "10 hours"}};
  for (const auto& c : cases) EXPECT_EQ(away_duration_text(c.seconds), c.text) << c.seconds;
}

}  // namespace
