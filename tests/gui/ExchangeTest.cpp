// Export and import in the running program: the Export and Import page reached from the Tools
// page and driven through its widgets, and the export and import commands through the running
// program (its pages following at once) and on their own.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <nlohmann/json.hpp>

#include "app/ExchangeFormats.h"
#include "support/CommandRun.h"
#include "support/ProgramFixture.h"
#include "ui/PageIds.h"

namespace {

const char* const kList =
    "(A) 2025-12-01 Call the tiler +Kitchen @Calls due:2025-12-12\n"
    "Buy grout +Kitchen\n"
    "(B)\n";

// Test fixture for the Export and Import page: helpers to reach it, read what it shows, run the
// export and import commands in the home folder, and name files there.
class ExchangeTest : public ExitingProgramFixture {
 protected:
  // The page is reached the way a user reaches it, through the Tools page. The ASSERT only ends
  // this helper, so a caller that must stop on a wrong page needs its own check.
  void show_exchange_page() {
    click("lblTools");
    click(kPageTools, "lblExchange");
    ASSERT_EQ(current_page(), kPageExchange);
  }
  QString result() { return control<QLabel>(page(kPageExchange), "lblResult")->text(); }
  QString problems() {
    return control<QPlainTextEdit>(page(kPageExchange), "memProblems")->toPlainText();
  }
  // Collects the action names in store order, so a whole import can be compared with a single
  // vector.
  std::vector<std::string> action_names() {
    std::vector<std::string> names;
    for (const Action* a : session().actions().records()) names.emplace_back(a->name.view());
    return names;
  }
  Ran run(const QStringList& arguments) { return run_command(home.path(), arguments); }
  // Joins the path and the name with no separator, so home.path() must end in one; the export
  // message below is checked against that path with its last character chopped.
  std::string file(const char* name) const { return home.path() + name; }
  // Adds one inbox record through the session, as a capture would; the test stops if the session
  // refuses it.
  void collect(const char* name) {
    CollectedText text;
    text.name = name;
    ASSERT_TRUE(session().collect(text));
  }
};

TEST_F(ExchangeTest, TheToolsPageLeadsToThePageAndItExportsInTheFormatChosen) {
  start();
  // The name goes in as the stores' own bytes; the JSON export below must carry the same name as
  // Unicode text.
  collect("Caf\xE9 \x80 with Sam");
  // Both the label and the button on the Tools page must open the same page.
  for (const char* link : {"lblExchange", "btnExchange"}) {
    click("lblTools");
    click(kPageTools, link);
    EXPECT_EQ(current_page(), kPageExchange) << link;
  }
  show_exchange_page();
  // JSON is the format chosen when the page first shows.
  EXPECT_TRUE(control<QRadioButton>(page(kPageExchange), "rbtnJson")->isChecked());

  prompts.answer_file(std::nullopt);  // the dialog cancelled: nothing is written
  click(kPageExchange, "btnExport");
  EXPECT_TRUE(result().isEmpty());

  prompts.answer_file(QString::fromStdString(file("all.json")));
  click(kPageExchange, "btnExport");
  const nlohmann::json doc = nlohmann::json::parse(read_file(file("all.json")));
  EXPECT_EQ(doc["stores"]["inbox"]["records"][0]["name"], "Caf\u00e9 \u20ac with Sam");
  // The message names the file and then the folder, the folder without its trailing separator.
  EXPECT_EQ(
      result(),
      QString("Exported to all.json in %1.").arg(QString::fromStdString(home.path()).chopped(1)));
  EXPECT_EQ(prompts.file_captions().back(), "Export");

  // CSV writes one file per store, named from the chosen file: tasks.csv gives tasks-inbox.csv,
  // tasks-contexts.csv and so on.
  click(kPageExchange, "rbtnCsv");
  prompts.answer_file(QString::fromStdString(file("tasks.csv")));
  click(kPageExchange, "btnExport");
  EXPECT_TRUE(result().startsWith("Exported to tasks-inbox.csv, tasks-contexts.csv, "))
      << result().toStdString();
  EXPECT_TRUE(read_file(file("tasks-inbox.csv")).starts_with("id,state,name,"));

  click(kPageExchange, "rbtnTodoTxt");
  prompts.answer_file(QString::fromStdString(file("todo.txt")));
  click(kPageExchange, "btnExport");
  EXPECT_TRUE(file_exists(file("todo.txt")));
  click(kPageExchange, "rbtnIcs");
  prompts.answer_file(QString::fromStdString(file("tasks.ics")));
  click(kPageExchange, "btnExport");
  EXPECT_TRUE(read_file(file("tasks.ics")).starts_with("BEGIN:VCALENDAR\r\n"));

  // A folder that cannot be written: said, and nothing else changes.
  prompts.answer(Prompts::Ok);
  // The Ok queued above answers the error message box that this failed write brings up.
  prompts.answer_file(QString::fromStdString(file("no-such-folder/tasks.ics")));
  click(kPageExchange, "btnExport");
  ASSERT_FALSE(prompts.messages().empty());
  EXPECT_TRUE(prompts.messages().back().text.startsWith("The export could not be written: "))
      << prompts.messages().back().text.toStdString();
}

TEST_F(ExchangeTest, ThePageImportsAListNamesWhatItLeftOutAndAddsNothingTheSecondTime) {
  start();
  write_file(file("todo.txt"), kList);
  show_exchange_page();
  prompts.answer_file(QString::fromStdString(file("todo.txt")));
  click(kPageExchange, "btnImport");
  // "@Calls" is one of the contexts there.
  EXPECT_EQ(result(), "From todo.txt: Records added: 3; there already: 1. These were left out:");
  // The bare "(B)" third line of kList has a priority but no text, so it is the one line reported.
  EXPECT_EQ(problems(), "Line 3 is left out: it has no description.");
  EXPECT_EQ(action_names(), (std::vector<std::string>{"Call the tiler", "Buy grout"}));

  prompts.answer_file(QString::fromStdString(file("todo.txt")));
  click(kPageExchange, "btnImport");
  // A second import finds everything from the first: the 3 added plus the 1 already there gives 0
  // added and 4 there already.
  EXPECT_EQ(result(), "From todo.txt: Records added: 0; there already: 4. These were left out:");
  EXPECT_EQ(session().actions().count(), 2u);
  // What the last import said stays when the page is shown again.
  main().show_page(kPageActions, true);
  show_exchange_page();
  EXPECT_TRUE(result().startsWith("From todo.txt: Records added: 0; there already: 4."));

  // A file that is not what it claims: refused, nothing stored.
  write_file(file("broken.json"), "{\"format\": \"vantrel-wizard\", ");
  // Answers the error box so that the refused import does not wait on a dialog.
  prompts.answer(Prompts::Ok);
  prompts.answer_file(QString::fromStdString(file("broken.json")));
  click(kPageExchange, "btnImport");
  ASSERT_FALSE(prompts.messages().empty());
  EXPECT_EQ(prompts.messages().back().caption, "Error");
  EXPECT_TRUE(prompts.messages().back().text.startsWith(
      "Nothing was imported from broken.json. The file is not JSON: "))
      << prompts.messages().back().text.toStdString();
  EXPECT_EQ(session().actions().count(), 2u);

  // A refused import also clears the result of the import before it.
  EXPECT_TRUE(result().isEmpty());
  write_file(file("more.txt"), "Sweep the yard\n");
  prompts.answer_file(QString::fromStdString(file("more.txt")));
  click(kPageExchange, "btnImport");
  // With nothing left out, the message ends after the count and the problems box stays hidden.
  EXPECT_EQ(result(), "From more.txt: Records added: 1.");
  EXPECT_FALSE(control(page(kPageExchange), "memProblems")->isVisible());
}

TEST_F(ExchangeTest, TheCommandsGoThroughTheRunningProgramAndItsPageFollows) {
  start();
  collect("Buy tiles");
  main().show_page(kPageActions, true);
  const int shown = rows(kPageActions);

  write_file(file("todo.txt"), kList);
  Ran ran = run({"import", QString::fromStdString(file("todo.txt"))});
  // Exit code 1 means records were added but some lines were left out, which is reported on
  // stderr.
  EXPECT_EQ(ran.exit_code, 1);
  EXPECT_EQ(ran.err.trimmed(),
            "From todo.txt: Records added: 3; there already: 1. Left out:\n"
            "  Line 3 is left out: it has no description.");
  // The Actions page is showing while the command runs, and it grows by the two imported actions
  // with no further step.
  EXPECT_EQ(rows(kPageActions), shown + 2) << "the page shows the imported actions at once";
  ran = run({"import", QString::fromStdString(file("todo.txt"))});
  // Running the same import again adds nothing, so there are still two actions.
  EXPECT_EQ(session().actions().count(), 2u);

  // Without --output the export goes to stdout, which is parsed directly.
  ran = run({"export", "--format", "json"});
  ASSERT_EQ(ran.exit_code, 0) << ran.err.toStdString();
  const nlohmann::json doc = nlohmann::json::parse(ran.out_bytes.toStdString());
  EXPECT_EQ(doc["stores"]["inbox"]["records"][0]["name"], "Buy tiles");
  EXPECT_EQ(doc["stores"]["actions"]["records"].size(), 2u);

  ran = run({"export", "--format", "todotxt"});
  EXPECT_EQ(ran.exit_code, 0);
  EXPECT_TRUE(ran.out.contains("(A) 2025-12-01 Call the tiler +Kitchen @Calls due:2025-12-12\n"))
      << ran.out.toStdString();

  // Wrong usage and unreadable input each end with exit code 2 and a message on stderr.
  const struct {
    QStringList arguments;
    int exit_code;
    const char* said;
  } wrong[] = {
      {{"export"}, 2, "Give the format"},
      {{"export", "--format", "xml"}, 2, "There is no format \"xml\""},
      {{"export", "--format", "csv"}, 2, "A CSV export is a file per store"},
      {{"import"}, 2, "Give one file to import"},
      {{"import", "no-such-file.json"}, 2, "The file no-such-file.json cannot be read"},
  };
  for (const auto& w : wrong) {
    ran = run(w.arguments);
    EXPECT_EQ(ran.exit_code, w.exit_code) << w.arguments.join(' ').toStdString();
    EXPECT_TRUE(ran.err.contains(w.said)) << ran.err.toStdString();
  }
  // A file whose content does not match its extension is refused whole, with exit code 2.
  write_file(file("tasks.ics"), "not a calendar");
  ran = run({"import", QString::fromStdString(file("tasks.ics"))});
  EXPECT_EQ(ran.exit_code, 2);
  EXPECT_TRUE(ran.err.contains("Nothing was imported from tasks.ics. The file is not iCalendar"))
      << ran.err.toStdString();
}

TEST_F(ExchangeTest, AloneAnExportImportedIntoAnEmptyFolderExportsTheSame) {
  start();
  collect("Renew the passport");
  write_file(file("todo.txt"), kList);
  // Imports straight through the session, without the page, so that the stores hold the inbox
  // record and the list before the program ends.
  session().import_records(std::get<ImportBatch>(read_import(ImportFormat::TodoTxt, kList)));
  exit_program();
  // The program is ended and dropped, so the commands below run alone instead of through it.
  program.reset();

  // With --output the export writes the file and leaves stdout empty.
  Ran ran = run({"export", "--format", "json", "--output", QString::fromStdString(file("a.json"))});
  ASSERT_EQ(ran.exit_code, 0) << ran.err.toStdString();
  EXPECT_TRUE(ran.out.isEmpty());
  const std::string exported = read_file(file("a.json"));

  // A fresh, empty folder for the round trip.
  TempFolder other;
  ran = run_command(other.path(), {"import", QString::fromStdString(file("a.json"))});
  ASSERT_EQ(ran.exit_code, 0) << ran.err.toStdString();
  ran = run_command(other.path(), {"export", "--format", "json"});
  ASSERT_EQ(ran.exit_code, 0) << ran.err.toStdString();
  // Importing the export into the empty folder and exporting again must give back the same bytes.
  EXPECT_EQ(ran.out_bytes.toStdString(), exported);
  // Imported again: everything is there already.
  ran = run_command(other.path(), {"import", QString::fromStdString(file("a.json"))});
  EXPECT_EQ(ran.exit_code, 0);
  ran = run_command(other.path(), {"export", "--format", "json"});
  // The repeated import changed nothing, so the export is still byte for byte the same.
  EXPECT_EQ(ran.out_bytes.toStdString(), exported);
}

}  // namespace
