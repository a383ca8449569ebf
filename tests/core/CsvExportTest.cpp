// The CSV export: a file a store, RFC 4180 as a spreadsheet reads it, checked with Python's csv
// module, an independent reader.

#include "exchange/CsvExport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

#include "support/ExchangeFolder.h"

namespace {

// What Python's csv module reads from the file: its rows, as JSON.
nlohmann::json rows_read_by_python(const std::string& file) {
#ifdef _WIN32
  (void)file;
  // On Windows the reader gives no rows; the test skips itself there before it reads anything.
  return {};
#else
  // The file path is passed as the script's first argument. newline='' lets the csv module handle
  // line breaks inside quoted fields itself.
  const std::string command =
      "/usr/bin/python3 -c \"import csv, json, sys; "
      "print(json.dumps(list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8')))))\" " +
      file;
  std::FILE* p = popen(command.c_str(), "r");
  if (!p) return {};
  std::string out;
  char buf[4096];
  // Collects the printed JSON until fread returns zero at the end of the output.
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int status = pclose(p);
  EXPECT_EQ(status, 0) << "python3 could not read " << file << ": " << out;
  // A non-zero exit fails the test. Text that is not JSON parses to a discarded value instead of
  // throwing, so the size checks that follow fail rather than abort.
  return nlohmann::json::parse(out, nullptr, false);
#endif
}

TEST(CsvExportTest, EveryStoreIsAFileWithAHeaderRowThatASpreadsheetReads) {
#ifdef _WIN32
  GTEST_SKIP() << "the independent reader is the build machine's Python, which Wine has not";
#endif
  ExchangeFolder f;
  Action a;
  a.id = 3;
  // The name holds a quote, a comma, a CRLF and two CP1252 bytes. The cell must therefore be
  // quoted, with its quotes doubled and its bytes written as UTF-8.
  a.name = "Call \"Sam\", then the tiler\r\nabout the grout \x80 caf\xE9";
  a.due = 46000.75;  // 2025-12-09 18:00:00
  a.reserved_ints[9] = -7;
  a.spare_i[0] = 1e300;
  f.actions.add_copy(&a);
  ASSERT_EQ(f.ledger.add(3, {1772618400, 3600}, {1772618700, 3600}), ZorvoLedgerMgr::Problem::None);

  EXPECT_EQ(csv_keys(f.source()),
            (std::vector<std::string>{"inbox", "contexts", "projects", "actions", "someday",
                                      "reference", "ledger"}));
  for (const std::string& key : csv_keys(f.source())) {
    FileOut out;
    ASSERT_TRUE(out.open(f.path() + key + ".csv"));
    ASSERT_TRUE(write_csv(f.source(), key, out));
    ASSERT_TRUE(out.commit());
  }
  const std::string text = f.file("actions.csv");
  EXPECT_TRUE(text.starts_with("id,state,project_id,")) << text.substr(0, 40);
  // The record row follows the header's CRLF and starts with id 3, then state 0.
  EXPECT_NE(text.find("\r\n3,0,"), std::string::npos);

  const nlohmann::json actions = rows_read_by_python(f.path() + "actions.csv");
  ASSERT_EQ(actions.size(), 2u) << actions.dump();
  const nlohmann::json& header = actions[0];
  const nlohmann::json& row = actions[1];
  ASSERT_EQ(header.size(), row.size());
  const auto cell = [&](const std::string& column) {
    for (std::size_t i = 0; i < header.size(); ++i)
      if (header[i] == column) return row[i].get<std::string>();
    ADD_FAILURE() << "no column " << column;
    return std::string();
  };
  EXPECT_EQ(cell("name"), "Call \"Sam\", then the tiler\r\nabout the grout \u20ac caf\u00e9");
  EXPECT_EQ(cell("due"), "2025-12-09 18:00:00");
  EXPECT_EQ(cell("completed"), "");
  // Array columns are numbered from 1, so reserved_ints[9] lands in reserved_ints_10.
  EXPECT_EQ(cell("reserved_ints_10"), "-7");
  EXPECT_EQ(cell("reserved_texts_1"), "");
  EXPECT_EQ(cell("spare_i_1"), "1e+300");
  EXPECT_EQ(header.size(), 60u);  // 35 fields, six of them runs of 2 to 10

  const nlohmann::json ledger = rows_read_by_python(f.path() + "ledger.csv");
  ASSERT_EQ(ledger.size(), 2u);
  // Both times carry the +01:00 offset given with the stretch; 1772618700 minus 1772618400 gives
  // the 300 seconds.
  EXPECT_EQ(ledger[1], (nlohmann::json{"1", "3", "2026-03-04T11:00:00+01:00",
                                       "2026-03-04T11:05:00+01:00", "300", "0", "1"}));
  EXPECT_EQ(rows_read_by_python(f.path() + "inbox.csv").size(), 1u);  // the header alone
}

}  // namespace
