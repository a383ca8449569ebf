// todo.txt both ways: the lines the export writes, what each line of a list becomes, and a list
// imported twice.

#include "exchange/TodoTxt.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "exchange/ImportMerge.h"
#include "exchange/TimeText.h"
#include "support/ExchangeFolder.h"
#include "support/FakeClock.h"

namespace {

// Reads a date through time_text and adds `seconds` to it. The result is used unchecked, so every
// text passed here must be a valid date.
double date(const char* text, int seconds = 0) {
  return *time_text::read_date_text(text, seconds);
}

class TodoTxtTest : public ::testing::Test {
 protected:
  void SetUp() override { CxFile::skip_disk_sync_for_testing(true); }
  void TearDown() override { CxFile::skip_disk_sync_for_testing(false); }

  FakeClock clock{46000.5};  // 2025-12-09 12:00
};

TEST_F(TodoTxtTest, AnOpenActionIsALineWithItsPriorityDatesProjectAndContext) {
  ExchangeFolder f;
  Project kitchen;
  kitchen.id = 4;
  kitchen.name = "Kitchen tiles";
  f.projects.add_copy(&kitchen);
  Context calls;
  calls.id = 2;
  calls.name = "@Calls";
  f.contexts.add_copy(&calls);
  Context home;
  home.id = 3;
  home.name = "At home";
  f.contexts.add_copy(&home);

  // Priority becomes (A), (B) or (C), and spaces in names become underscores. A context without
  // "@" gets one, due is written as a day only and scheduled as t:. An id with no record (99) is
  // left off, and completed and disabled actions are not written.
  const struct {
    const char* name;
    int32_t priority;
    int32_t status;
    int32_t project, context;
    double due, scheduled;
    const char* line;  // none: not written
  } cases[] = {
      {"Call the tiler", kPriorityHigh, kStatusNotStarted, 4, 2, date("2025-12-11", 17 * 3600), 0,
       "(A) 2025-12-09 Call the tiler +Kitchen_tiles @Calls due:2025-12-11"},
      {"Caf\xE9 \x80 plan", kPriorityNormal, kStatusPaused, 0, 3, 0, date("2025-12-10"),
       "(B) 2025-12-09 Caf\u00e9 \u20ac plan @At_home t:2025-12-10"},
      {"Two\r\nlines", kPriorityLow, kStatusRunning, 99, 99, 0, 0, "(C) 2025-12-09 Two  lines"},
      {"Done", kPriorityNormal, kStatusCompleted, 0, 0, 0, 0, nullptr},
      {"Off", kPriorityNormal, kStatusDisabled, 0, 0, 0, 0, nullptr},
  };
  std::string expected;
  // Names held in Windows-1252 are written as UTF-8, and a CR LF in a name becomes two spaces so
  // the action stays on one line.
  for (const auto& c : cases) {
    auto a = f.actions.create();
    a->name = c.name;
    a->priority_flags = with_priority(a->priority_flags, c.priority);
    a->status = c.status;
    a->project_id = c.project;
    a->context_id = c.context;
    a->due = c.due;
    a->scheduled = c.scheduled;
    f.actions.add_copy(a.get());
    // Only cases with a line add to the expected text, in the order the actions were added.
    if (c.line) expected += std::string(c.line) + "\n";
  }
  StringOut out;
  write_todo_txt(f.source(), out);
  EXPECT_EQ(out.text, expected);
}

TEST_F(TodoTxtTest, EachLineBecomesAnActionAndALineThatCannotIsNamed) {
  const std::string list =
      "(A) 2025-11-30 Call Mom +Family @Phone due:2025-12-12 rec:1w\n"
      "x 2025-12-01 2025-11-20 Buy tiles +Kitchen_tiles\r\n"
      "\n"
      "   (D) Low one +family @phone +Other @Else  \n"
      "Read https://example.org/a:b t:2025-12-20\n"
      "(B) +Family @Phone\n"
      "Fix due:2025-13-01\n"
      "Plain caf\u00e9 \u2603\n" +
      std::string(512, 'x') + "\n";
  // Of the nine lines, five become actions, three are named as problems and the blank third line
  // is passed over without a message.
  const ImportBatch batch = read_ok(read_todo_txt(list));
  const std::vector<Action>& actions = batch.of<Action>().records;
  ASSERT_EQ(actions.size(), 5u);

  // An unknown key such as rec:1w stays in the name, and a due day gets the time 23:59.
  EXPECT_EQ(actions[0].name, "Call Mom rec:1w");
  EXPECT_EQ(priority_of(actions[0].priority_flags), kPriorityHigh);
  EXPECT_EQ(actions[0].created, date("2025-11-30"));
  EXPECT_EQ(actions[0].due, date("2025-12-12", 23 * 3600 + 59 * 60));
  EXPECT_EQ(actions[0].status, kStatusNotStarted);

  EXPECT_EQ(actions[1].name, "Buy tiles");
  EXPECT_EQ(actions[1].status, kStatusCompleted);
  EXPECT_EQ(actions[1].completed, date("2025-12-01"));
  EXPECT_EQ(actions[1].created, date("2025-11-20"));

  // Leading and trailing blanks are dropped and (D) reads as low priority. Only the first + and @
  // set the project and context; later ones stay in the name.
  EXPECT_EQ(actions[2].name, "Low one +Other @Else");
  EXPECT_EQ(priority_of(actions[2].priority_flags), kPriorityLow);
  EXPECT_EQ(actions[2].created, 46000.5);  // no date on the line: when it was read

  // The link stays in the name despite its colons, while t: sets the scheduled date and the
  // scheduled type.
  EXPECT_EQ(actions[3].name, "Read https://example.org/a:b");
  EXPECT_EQ(actions[3].scheduled, date("2025-12-20"));
  EXPECT_EQ(actions[3].action_type, kTypeScheduled);
  // Back in Windows-1252, é is one byte, and the snowman, which that code page lacks, becomes "?".
  EXPECT_EQ(actions[4].name, "Plain caf\xE9 ?");

  // "+Family" and "+family" are one project, "@Phone" and "@phone" one context.
  const std::vector<Project>& projects = batch.of<Project>().records;
  // Matching ignores case and keeps the first spelling, "Family"; "Kitchen_tiles" comes back with
  // a space.
  ASSERT_EQ(projects.size(), 2u);
  EXPECT_EQ(projects[0].name, "Family");
  EXPECT_EQ(projects[1].name, "Kitchen tiles");
  EXPECT_EQ(actions[0].project_id, projects[0].id);
  EXPECT_EQ(batch.of<Context>().records[0].name, "@Phone");
  EXPECT_EQ(actions[2].context_id, actions[0].context_id);

  std::vector<std::string> problems;
  for (const ExchangeMessage& m : batch.problems) problems.push_back(m.english());
  // Problem line numbers count every line of the file, the blank one included, and 512 characters
  // is one over the limit.
  EXPECT_EQ(problems,
            (std::vector<std::string>{
                "Line 6 is left out: it has no description.",
                "Line 7 is left out: \"due:2025-13-01\" is not a date (YYYY-MM-DD).",
                "Line 9 is left out: its description is longer than the 511 characters an "
                "action's holds."}));
}

TEST_F(TodoTxtTest, AFileThatIsNotTextIsRefused) {
  // A NUL byte, or a lone 0xE9 that is not valid UTF-8, refuses the whole file with a single
  // message instead of a batch.
  for (const std::string& bytes : {std::string("Buy\0tiles\n", 10), std::string("caf\xE9\n")}) {
    const auto read = read_todo_txt(bytes);
    ASSERT_TRUE(std::holds_alternative<ExchangeMessage>(read));
    EXPECT_EQ(std::get<ExchangeMessage>(read).english(),
              "The file is not a todo.txt list: it is not text (UTF-8).");
  }
}

TEST_F(TodoTxtTest, AnExportedListImportedElsewhereTwiceAddsItsActionsOnce) {
  ExchangeFolder from;
  from.reload();
  Project kitchen;
  kitchen.id = from.projects.new_id();
  kitchen.name = "Kitchen tiles";
  from.projects.add_copy(&kitchen);
  for (const char* name : {"Call the tiler", "Buy grout"}) {
    auto a = from.actions.create();
    a->name = name;
    a->project_id = kitchen.id;
    a->context_id = (*from.contexts.records().begin())->id;  // ".Project"
    from.actions.add_copy(a.get());
  }
  StringOut list;
  write_todo_txt(from.source(), list);

  ExchangeFolder into;
  into.reload();
  // Both folders are reloaded the same way, so ".Project" already exists in the destination and
  // only the project and the two actions are new.
  const ImportOutcome first = import_batch(into.target(), read_ok(read_todo_txt(list.text)));
  EXPECT_EQ(first.added[record_type_index<Action>()], 2u);
  EXPECT_EQ(first.added[record_type_index<Project>()], 1u);
  EXPECT_EQ(first.added[record_type_index<Context>()], 0u) << "\".Project\" is there already";
  const ImportOutcome second = import_batch(into.target(), read_ok(read_todo_txt(list.text)));
  EXPECT_EQ(second.added_total(), 0u);
  EXPECT_EQ(into.actions.count(), 2u);
  StringOut again;
  write_todo_txt(into.source(), again);
  // Exporting the destination gives the same text, so the list survives the trip unchanged.
  EXPECT_EQ(again.text, list.text);
}

}  // namespace
