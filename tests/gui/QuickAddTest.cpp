#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include "support/DoStageFixture.h"
#include "ui/PageIds.h"
#include "ui/RecordListView.h"

namespace {

constexpr int32_t kCalls = 4;  // "@Calls", one of the default contexts
// The fixture's clock stands at Tuesday 2025-12-09 12:00; the Friday after is day 46003.
constexpr double kFriday = 46003;

// The quick-add line of the Actions page, typed into as the user types, in a British locale
// (day/month/year), with the filter that lists every open action.
class QuickAddTest : public DoStageFixture {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    DoStageFixture::SetUp();
    kitchen = add_project("Kitchen", kStatusNotStarted);
    g().settings.ShowActionMode = kShowAllActive;
    main().show_page(kPageActions, true);
    ASSERT_EQ(current_page(), kPageActions);
  }
  void TearDown() override {
    DoStageFixture::TearDown();
    QLocale::setDefault(m_locale);
  }

  QLineEdit* line() { return control<QLineEdit>(page(kPageActions), "edtQuickAdd"); }
  // What the preview says, its unbreakable blanks as blanks.
  QString preview() {
    return control<QLabel>(page(kPageActions), "lblQuickAddPreview")
        ->text()
        .replace(QChar(0x00A0), ' ');
  }
  void type_line(const QString& text) {
    line()->setFocus();
    line()->clear();
    QTest::keyClicks(line(), text);
  }
  void press(Qt::Key key) {
    QTest::keyClick(line(), key);
    QApplication::processEvents();
  }
  // The action of that name, or none.
  const Action* action_named(const char* name) {
    for (const Action* a : session().actions().records())
      if (a->name == name) return a;
    return nullptr;
  }
  const Context* context_named(const char* name) {
    for (const Context* c : session().contexts().records())
      if (c->name == name) return c;
    return nullptr;
  }
  const Project* project_named(const char* name) {
    for (const Project* p : session().projects().records())
      if (p->name == name) return p;
    return nullptr;
  }
  QStringList listed() {
    QStringList names;
    for (int r = 0; r < rows(kPageActions); ++r) names << cell(kPageActions, r, 0);
    return names;
  }

  Project* kitchen = nullptr;

 private:
  QLocale m_locale;
};

TEST_F(QuickAddTest, TheLineMakesTheActionItSaysAndThePreviewSaysItFirst) {
  add("Buy tiles");
  type_line("Call Sam about the tiles @calls +kit due:fri 17:00 !high ~30m");
  EXPECT_EQ(preview(),
            "“Call Sam about the tiles” · Context: @Calls · Project: Kitchen · Due: Fri "
            "12/12/2025 17:00 · Priority: High · Estimate: 30 min");
  press(Qt::Key_Return);

  const Action* a = action_named("Call Sam about the tiles");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->context_id, kCalls);
  EXPECT_EQ(a->project_id, kitchen->id);
  EXPECT_EQ(a->due, kFriday + 17.0 / 24);
  EXPECT_EQ(priority_of(a->priority_flags), kPriorityHigh);
  EXPECT_EQ(a->estimate_minutes, 30);
  EXPECT_EQ(a->status, kStatusNotStarted);
  EXPECT_EQ(a->action_type, kTypeAsap);
  EXPECT_EQ(a->state, kStateChanged);  // stored as the editor stores a new action
  EXPECT_TRUE(g().actions.dirty());
  // In the list at once, selected; the line is empty for the next one.
  EXPECT_EQ(listed(), QStringList({"Buy tiles", "Call Sam about the tiles"}));
  EXPECT_EQ(list(kPageActions)->selected_row(), 1);
  EXPECT_EQ(line()->text(), "");
  EXPECT_EQ(preview(), "Added “Call Sam about the tiles”.");
  EXPECT_TRUE(line()->hasFocus());
  // Its reminder comes at the due time, scheduled by the minute's reminder pass.
  run_seconds(60);
  const ReminderEntry* entry = g().alarms.entry_of(a);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(a->reminder_time, kFriday + 17.0 / 24);

  // A line the filter does not list is stored all the same, and the preview says where it went.
  click(kPageActions, "rbtnDelegated");
  type_line("Water the plants");
  EXPECT_EQ(preview(), "“Water the plants”");
  press(Qt::Key_Enter);
  ASSERT_NE(action_named("Water the plants"), nullptr);
  EXPECT_EQ(preview(), "Added “Water the plants”; the list's filter leaves it out.");
  EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(QuickAddTest, EscapeEmptiesTheLineAndAnEmptyLineMakesNothing) {
  type_line("Call Sam @calls");
  press(Qt::Key_Escape);
  EXPECT_EQ(line()->text(), "");
  EXPECT_EQ(preview(), "");
  press(Qt::Key_Return);
  type_line("   ");
  press(Qt::Key_Return);
  EXPECT_EQ(g().actions.count(), 0u);
  // The keyboard reaches the line from anywhere on the page: Alt+Q, its label's letter.
  control(page(kPageActions), "rbtnAll")->setFocus();
  QTest::keyClick(&main(), Qt::Key_Q, Qt::AltModifier);
  EXPECT_TRUE(line()->hasFocus());
  EXPECT_NE(line()->focusPolicy() & Qt::TabFocus, 0);
}

TEST_F(QuickAddTest, AnUnknownContextOrProjectIsOfferedFirst) {
  const struct {
    const char* line;
    std::vector<int> answers;
    const char* stored;  // the action's description; null: nothing stored
    const char* new_context;
    const char* new_project;
  } cases[] = {
      {"Pick up the parcel @Errands", {Prompts::Yes}, "Pick up the parcel", "@Errands", nullptr},
      {"Pick up the parcel @Errands",
       {Prompts::No},
       "Pick up the parcel @Errands",
       nullptr,
       nullptr},
      {"Pick up the parcel @Errands", {Prompts::Cancel}, nullptr, nullptr, nullptr},
      {"Paint the door +Hallway", {Prompts::Yes}, "Paint the door", nullptr, "Hallway"},
      {"Paint the door @Errands +Hallway",
       {Prompts::Yes, Prompts::No},
       "Paint the door +Hallway",
       "@Errands",
       nullptr},
      // Cancel at the last question stores nothing at all, not even what the first made.
      {"Paint the door @Errands +Hallway",
       {Prompts::Yes, Prompts::Cancel},
       nullptr,
       nullptr,
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const uint32_t contexts = g().contexts.count();
    const uint32_t projects = g().projects.count();
    const uint32_t actions = g().actions.count();
    type_line(c.line);
    EXPECT_NE(preview().indexOf("(new)"), -1) << preview().toStdString();
    prompts.forget();
    for (int answer : c.answers) prompts.answer(answer);
    press(Qt::Key_Return);
    ASSERT_EQ(prompts.messages().size(), c.answers.size());
    EXPECT_EQ(prompts.messages()[0].caption,
              QString(c.line).contains('@') ? "New Context" : "New Project");
    EXPECT_EQ(prompts.messages()[0].buttons, Prompts::Yes | Prompts::No | Prompts::Cancel);

    EXPECT_EQ(g().contexts.count(), contexts + (c.new_context ? 1 : 0));
    EXPECT_EQ(g().projects.count(), projects + (c.new_project ? 1 : 0));
    if (!c.stored) {
      EXPECT_EQ(g().actions.count(), actions);
      EXPECT_EQ(line()->text(), c.line);  // kept for another try
      continue;
    }
    const Action* a = action_named(c.stored);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(line()->text(), "");
    if (c.new_context) {
      const Context* made = context_named(c.new_context);
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(a->context_id, made->id);
      // Removed again, so that the next case finds it unknown too.
      session().remove(made);
    }
    if (c.new_project) {
      const Project* made = project_named(c.new_project);
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(a->project_id, made->id);
      session().remove(made);
    }
    EXPECT_EQ(a->context_id == 0, c.new_context == nullptr);
  }
}

TEST_F(QuickAddTest, AProblemIsShownAndEnterStoresNothing) {
  add_project("Kitchen garden", kStatusNotStarted);
  const struct {
    const char* line;
    const char* problem;
  } cases[] = {
      {"Ring the bank @A",
       "“@A” starts more than one context's name (@Agendas, @Anywhere): "
       "type more of it."},
      {"Buy seeds +kitchen", ""},  // the equal name wins: no problem
      {"Buy seeds +kitch",
       "“+kitch” starts more than one project's name (Kitchen, Kitchen "
       "garden): type more of it."},
      {"Dentist due:12/31/2025",
       "“12/31/2025” is no date in the order day/month/year, but "
       "would be in another: write it as day/month/year or as "
       "year-month-day (2025-12-31)."},
      {"@calls !high",
       "Describe the action, not only its context, project, due time, priority "
       "or estimate."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    type_line(c.line);
    if (!*c.problem) {
      EXPECT_EQ(preview(), "“Buy seeds” · Project: Kitchen");
      continue;
    }
    EXPECT_EQ(preview(), c.problem);
    press(Qt::Key_Return);
    EXPECT_EQ(g().actions.count(), 0u);
    EXPECT_EQ(line()->text(), c.line);
    EXPECT_EQ(preview(), c.problem);
  }
  EXPECT_TRUE(prompts.messages().empty());
  // A description one character too long for its field is refused, saying how long it may be.
  type_line(QString(512, 'a'));
  EXPECT_EQ(preview(),
            "The description is 512 characters long; an action's description holds at most 511.");
  press(Qt::Key_Return);
  EXPECT_EQ(g().actions.count(), 0u);
  type_line(QString(511, 'a') + " !low");
  press(Qt::Key_Return);
  ASSERT_EQ(g().actions.count(), 1u);
  EXPECT_EQ(g().actions.first()->name.size(), 511u);
}

}  // namespace
