// The JSON export and its import: everything kept, bit for bit, and files that are not one, or
// hold records that cannot be read, refused or read as far as they can be.

#include "exchange/JsonImport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "exchange/ImportMerge.h"
#include "exchange/JsonExport.h"
#include "support/AddRecord.h"
#include "support/ExchangeFolder.h"
#include "support/RecordFill.h"

namespace {

// 2026-03-04 10:00:00 UTC.
constexpr int64_t kT0 = 1772618400;

// The dates that are hardest to keep: the first and last second the program can show, before
// 1899-12-30, a hair off a second, a fraction of one, and values that are no date at all.
const double kHardDates[] = {
    -657434.0,                      // 0100-01-01 00:00:00
    2958465.0 + 86399.0 / 86400.0,  // 9999-12-31 23:59:59
    -1.25,                          // 1899-12-29 06:00:00
    40262.0 - 10.0 / 1440.0,        // ten minutes to midnight, by arithmetic
    40262.5 + 0.3 / 86400.0,        // a third of a second past noon
    -0.0,
    1e300,
    2958466.0,  // the first day past the last
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
    std::bit_cast<double>(uint64_t{0x7ff0000000000123}),  // a NaN with a payload
    std::numeric_limits<double>::denorm_min(),
};

// Every byte a text can hold, 1 to 255: every character of the code page.
std::string every_byte() {
  // Byte 0 is left out: an imported text holding U+0000 is refused, as a case below shows.
  std::string s;
  for (int b = 1; b < 256; ++b) s += static_cast<char>(b);
  return s;
}

// Gives a store three filled records, one record with edge values in every field, and one record
// per hard date; seed offsets all ids, so no two records of a store share one.
template <class Store>
void fill(Store& store, int32_t seed) {
  using R = typename Store::Record;
  for (int i = 0; i < 3; ++i) {
    auto r = store.create();
    // Only the first of the three gets texts filled to their full length.
    RecordFill::fill(*r, seed + 1000 * i, /*full_texts=*/i == 0);
    r->id = seed + i;
    store.add_copy(r.get());
  }
  R edges;
  EdgeFill fill_edges;
  // Every field takes EdgeFill's value first; id, name and created are set after it.
  record_io::each_field(edges, fill_edges);
  edges.id = seed + 10;
  edges.name = every_byte();
  // Seed modulo the 13 hard dates picks one per store, e.g. seed 6 gives index 6, 1e300.
  edges.created = kHardDates[static_cast<std::size_t>(seed) % std::size(kHardDates)];
  store.add_copy(&edges);
  // A record with each hard date where it has reals.
  for (double d : kHardDates) {
    R r;
    // After the four records above, the count is 4, so the first hard-date record gets seed + 104
    // and the others follow; none meets seed to seed + 2 or seed + 10.
    r.id = static_cast<int32_t>(store.count()) + seed + 100;
    r.modified = d;
    // 510 bytes: every byte from 1 to 255, twice.
    r.notes = every_byte() + every_byte();
    store.add_copy(&r);
  }
}

// Stores with every kind of value, saved and read back as a start reads them.
void fill_everything(ExchangeFolder& f) {
  // Seeds 1 to 6 keep each store's identifiers apart from the others'.
  fill(f.inbox, 1);
  fill(f.contexts, 2);
  fill(f.projects, 3);
  fill(f.actions, 4);
  fill(f.someday, 5);
  fill(f.refs, 6);
  // The first action in store order: seed 4 gives id 4.
  const int32_t a = (*f.actions.records().begin())->id;
  // Stretches at two offsets, one east and one west of UTC, so both signs of offset are exported.
  ASSERT_EQ(f.ledger.add(a, {kT0, 3600}, {kT0 + 600, 3600}), ZorvoLedgerMgr::Problem::None);
  ASSERT_EQ(f.ledger.add(a, {kT0 + 900, -16200}, {kT0 + 1200, -16200}),
            ZorvoLedgerMgr::Problem::None);
  // The first two stretches stay in the ledger but stop counting; only the 100 seconds added next
  // count.
  f.ledger.reset(a);  // the stretches so far no longer count
  ASSERT_EQ(f.ledger.add(a, {kT0 + 2000, 20}, {kT0 + 2100, 20}), ZorvoLedgerMgr::Problem::None);
  // The first save and reload give the records as read back from disk; the second save writes them
  // the way the program itself would.
  ASSERT_TRUE(f.save());
  f.reload();
  // As the program writes them: a counter below the identifiers was raised by the reading.
  ASSERT_TRUE(f.save());
}

// Only the name is set; callers that need a particular id set it on the returned record.
template <class Store>
typename Store::Record* add_named(Store& store, const char* name) {
  typename Store::Record r;
  r.name = name;
  return store.add_copy(&r);
}

std::string english(const ExchangeMessage& m) {
  return m.english();
}

class JsonExchangeTest : public ::testing::Test {
 protected:
  // Disk syncs are skipped for speed, and TearDown turns syncing back on for the tests that
  // follow.
  void SetUp() override { CxFile::skip_disk_sync_for_testing(true); }
  void TearDown() override { CxFile::skip_disk_sync_for_testing(false); }
};

TEST_F(JsonExchangeTest, AnExportImportedIntoAnEmptyFolderGivesTheSameFilesAndTheSameExport) {
  ExchangeFolder from;
  fill_everything(from);
  const std::string exported = from.json();

  ExchangeFolder into;
  // After the reload the folder holds the default contexts, so the import can still restore it
  // whole.
  into.reload();  // a first start: the default contexts, nothing else
  const ImportOutcome outcome = import_batch(into.target(), read_ok(read_json(exported)));
  EXPECT_TRUE(outcome.restored_whole);
  EXPECT_TRUE(outcome.problems.empty()) << english(outcome.problems.front());
  ASSERT_TRUE(into.save());
  into.reload();

  // The round trip must give back the same export text and the same bytes in each store file.
  EXPECT_EQ(into.json(), exported);
  for (const char* file : {"ZorvoInbox.dat", "ZorvoCtx.dat", "ZorvoProj.dat", "ZorvoAct.dat",
                           "ZorvoSD.dat", "ZorvoRef.dat"})
    EXPECT_EQ(into.file(file), from.file(file)) << file;
  // The reset and the counting stretch must survive too: the first action's counted seconds match.
  EXPECT_EQ(into.ledger.counted_seconds((*from.actions.records().begin())->id),
            from.ledger.counted_seconds((*from.actions.records().begin())->id));
}

TEST_F(JsonExchangeTest, TheTextIsJsonWithTheSchemaTheReadmeDescribes) {
  ExchangeFolder f;
  // As the name's expectation below shows, byte 0x80 becomes U+20AC and 0x81 becomes U+0081.
  Action* a = add_record(f.actions, "Caf\xE9 \x80 \x81", kStatusPaused);
  a->id = 7;
  a->created = 46000.5;  // 2025-12-09 12:00:00
  // Three tenths of a second off: the "local" text shows the whole second, while "value" keeps the
  // exact double.
  a->due = 46000.5 + 0.3 / 86400.0;
  // A NaN is written as the hex text of its bits, since JSON numbers cannot hold it.
  a->spare_i[1] = std::numeric_limits<double>::quiet_NaN();
  const nlohmann::json doc = nlohmann::json::parse(f.json());
  EXPECT_EQ(doc["format"], "vantrel-wizard");
  EXPECT_EQ(doc["version"], 1);
  const nlohmann::json& action = doc["stores"]["actions"]["records"][0];
  EXPECT_EQ(action["id"], 7);
  EXPECT_EQ(action["name"], "Caf\u00e9 \u20ac \u0081");
  EXPECT_EQ(action["created"], "2025-12-09T12:00:00");
  // A date left unset is exported as null.
  EXPECT_TRUE(action["completed"].is_null());
  EXPECT_EQ(action["due"]["local"], "2025-12-09T12:00:00");
  EXPECT_EQ(action["due"]["value"].get<double>(), a->due);
  EXPECT_EQ(action["spare_i"][1]["value"], "0x7ff8000000000000");
  EXPECT_EQ(action["reserved_texts"].size(), 10u);
  EXPECT_EQ(doc["ledger"]["stretches"].size(), 0u);
  // The fields in file order.
  const nlohmann::ordered_json in_order = nlohmann::ordered_json::parse(f.json());
  std::vector<std::string> keys;
  for (const auto& [key, value] : in_order["stores"]["actions"]["records"][0].items())
    keys.push_back(key);
  ASSERT_EQ(keys.size(), 35u);
  EXPECT_EQ(keys[2], "project_id");
  EXPECT_EQ(keys[34], "reserved_texts");
}

// An empty or cut-off text is not JSON; a text "1" counts as no version; an array for "stores"
// counts as no stores.
TEST_F(JsonExchangeTest, FilesThatAreNoExportOfOursAreRefusedWithWhy) {
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"", "The file is not JSON"},
      {"BEGIN:VCALENDAR\r\n", "The file is not JSON"},
      {"{\"format\": \"vantrel-wizard\", \"version\": 1, \"stores\": {}", "The file is not JSON"},
      {"[1, 2]", "not an export of Vantrel Wizard"},
      {"{\"name\": \"something else\"}", "not an export of Vantrel Wizard"},
      {"{\"format\": \"vantrel-wizard\"}", "no \"version\""},
      {"{\"format\": \"vantrel-wizard\", \"version\": \"1\"}", "no \"version\""},
      {"{\"format\": \"vantrel-wizard\", \"version\": 2, \"stores\": {}}", "of version 2"},
      {"{\"format\": \"vantrel-wizard\", \"version\": 1}", "no \"stores\""},
      {"{\"format\": \"vantrel-wizard\", \"version\": 1, \"stores\": []}", "no \"stores\""},
  };
  for (const auto& c : cases) {
    const auto read = read_json(c.text);
    // read_json returns either a batch or the message that says why the text was refused.
    ASSERT_TRUE(std::holds_alternative<ExchangeMessage>(read)) << c.text;
    EXPECT_NE(english(std::get<ExchangeMessage>(read)).find(c.why), std::string::npos)
        << english(std::get<ExchangeMessage>(read));
  }
}

TEST_F(JsonExchangeTest, BadRecordsAreLeftOutAndNamedAndTheGoodOnesImported) {
  const struct {
    const char* record;
    const char* why;  // empty: read
  } cases[] = {
      {R"({"id": 1, "name": "fine", "due": "2026-03-04T17:00:00"})", ""},
      {R"({"id": 2})", ""},
      {R"([1])", "Record 3 of \"actions\" is left out: it is not an object with an \"id\""},
      {R"({"name": "no id"})", "Record 4 of \"actions\" is left out"},
      {R"({"id": 5, "status": "open"})", "(id 5) is left out: its \"status\" is not a whole"},
      {R"({"id": 6, "status": 4294967296})", "its \"status\" is beyond the whole numbers"},
      {R"({"id": 7, "due": "2026-02-30T10:00:00"})", "its \"due\" is not a date-time"},
      {R"({"id": 8, "due": {"local": "2026-03-04T10:00:00"}})", "its \"due\" is not a date-time"},
      {R"({"id": 9, "delegate": 12})", "its \"delegate\" is not a text"},
      {R"({"id": 10, "spare_e": [1]})", "its \"spare_e\" is not a list of as many values"},
      {R"({"id": 11, "reserved_texts": ["", "", "", "", "", "", "", "", "", "ten chars!"]})",
       "its \"reserved_texts\" is longer than its field holds"},
      {R"({"id": 12, "notes": "a\u0000b"})", "holds the character U+0000"},
      {R"({"id": 1, "name": "the same id"})", "(id 1) is left out: a record before it has its id"},
      {R"({"id": 14, "name": "\u20ac\u0081\u2603", "unknown": true})", ""},
  };
  std::string records;
  // The cases are joined with commas into one records array, in table order.
  for (const auto& c : cases) records += std::string(records.empty() ? "" : ",") + c.record;
  // id_counter 3 lies below several ids; reading does not fail on it.
  const std::string text = R"({"format": "vantrel-wizard", "version": 1, "stores": {"actions":)"
                           R"( {"id_counter": 3, "records": [)" +
                           records + "]}}}";
  ImportBatch batch = read_ok(read_json(text));
  std::vector<int32_t> read;
  for (const Action& a : batch.of<Action>().records) read.push_back(a.id);
  // Only 1, 2 and 14 are read; the second record with id 1 is refused because an earlier record
  // has that id.
  EXPECT_EQ(read, (std::vector<int32_t>{1, 2, 14}));
  // U+20AC and U+0081 go back to bytes 0x80 and 0x81, the snowman has no byte and becomes '?', and
  // the unknown key is ignored.
  EXPECT_EQ(batch.of<Action>().records.back().name, "\x80\x81?");  // no byte for the snowman
  std::vector<std::string> problems;
  for (const ExchangeMessage& m : batch.problems) problems.push_back(english(m));
  std::size_t at = 0;
  // Problems come in record order, one for each case with a reason, and there are no others.
  for (const auto& c : cases) {
    if (!*c.why) continue;
    ASSERT_LT(at, problems.size()) << c.record;
    EXPECT_NE(problems[at].find(c.why), std::string::npos) << problems[at];
    ++at;
  }
  EXPECT_EQ(at, problems.size());

  ExchangeFolder into;
  const ImportOutcome outcome = import_batch(into.target(), std::move(batch));
  // The id 2 record counts among the three added, so a record that holds only an id is imported
  // whole.
  EXPECT_EQ(outcome.added[record_type_index<Action>()], 3u);
  EXPECT_EQ(outcome.problems.size(), problems.size());
}

// Stretch 1 mixes a text start with an object end; stretch 2's start lacks its offset; stretch 3
// has no start.
TEST_F(JsonExchangeTest, BadStretchesAreLeftOutAndNamed) {
  const std::string text = R"({"format": "vantrel-wizard", "version": 1, "stores": {},)"
                           R"( "ledger": {"stretches": [)"
                           R"({"id": 1, "action_id": 1, "start": "2026-03-04T11:00:00+01:00",)"
                           R"( "end": {"utc": 1772618700, "offset": 3600}, "seconds": 300,)"
                           R"( "flags": 0, "counts": false},)"
                           R"({"id": 2, "action_id": 1, "start": "2026-03-04T11:00:00",)"
                           R"( "end": "2026-03-04T11:05:00+01:00", "seconds": 300, "flags": 0},)"
                           R"({"id": 3, "action_id": 1, "end": "2026-03-04T11:05:00+01:00"}]}})";
  const ImportBatch batch = read_ok(read_json(text));
  ASSERT_EQ(batch.stretches.size(), 1u);
  // 11:00 at +01:00 is 10:00 UTC, which is kT0.
  EXPECT_EQ(batch.stretches[0].stretch.start, (CxZonedTime{kT0, 3600}));
  // The end's utc 1772618700 is kT0 + 300.
  EXPECT_EQ(batch.stretches[0].stretch.end, (CxZonedTime{kT0 + 300, 3600}));
  EXPECT_FALSE(batch.stretches[0].counts);
  ASSERT_EQ(batch.problems.size(), 2u);
  EXPECT_EQ(english(batch.problems[0]),
            "Stretch 2 of the ledger is left out: its \"start\" is not a moment (a text "
            "\"YYYY-MM-DDTHH:MM:SS+HH:MM\" or {\"utc\": seconds, \"offset\": seconds}).");
  EXPECT_EQ(english(batch.problems[1]),
            "Stretch 3 of the ledger is left out: its \"start\" is missing.");
}

TEST_F(JsonExchangeTest, IntoAFolderWithRecordsTheyJoinThemLinkedAndASecondImportAddsNothing) {
  ExchangeFolder from;
  from.reload();
  Project* p = add_named(from.projects, "Kitchen");
  p->id = 1;
  Context* calls = nullptr;
  // The action's context is taken from the default contexts the reload made.
  for (Context* c : from.contexts.records())
    if (c->name == "@Calls") calls = c;
  Action* a = add_record(from.actions, "Call the tiler", kStatusRunning);
  a->id = 1;
  a->project_id = p->id;
  a->context_id = calls->id;
  a->created = 46000.25;
  InboxItem* item = add_record(from.inbox, "Someday: a boat", kProcessed);
  item->id = 1;
  SomedayItem* boat = add_named(from.someday, "A boat");
  boat->id = 1;
  boat->source_item_id = item->id;
  item->someday_id = boat->id;
  const std::string exported = from.json();

  ExchangeFolder into;
  into.reload();
  add_named(into.projects, "Garden")->id = into.projects.new_id();
  Action* running = add_record(into.actions, "Mow", kStatusRunning);
  running->id = into.actions.new_id();

  // The folder already holds records, so this import merges into it and does not restore it whole.
  ImportOutcome first = import_batch(into.target(), read_ok(read_json(exported)));
  EXPECT_FALSE(first.restored_whole);
  // Project, action, inbox item and someday item are added; @Calls is matched to this folder's
  // context of that name.
  EXPECT_EQ(first.added_total(), 4u);  // the contexts are this folder's, by their names
  ASSERT_EQ(into.actions.count(), 2u);
  const Action* imported = *std::next(into.actions.records().begin());
  EXPECT_EQ(imported->name, "Call the tiler");
  EXPECT_EQ(imported->status, kStatusPaused) << "one action runs: the one that ran here";
  EXPECT_EQ(imported->state, kStateChanged);
  EXPECT_EQ(imported->created, 46000.25);
  const Project* kitchen = *std::next(into.projects.records().begin());
  // Links are rewritten to the new identifiers: the action points to the imported Kitchen, the
  // second project here.
  EXPECT_EQ(imported->project_id, kitchen->id);
  EXPECT_NE(imported->id, a->id);
  const SomedayItem* boat_here = *into.someday.records().begin();
  const InboxItem* item_here = *into.inbox.records().begin();
  EXPECT_EQ(boat_here->source_item_id, item_here->id);
  // Both directions of the item's someday link point to the records as they are numbered here.
  EXPECT_EQ(item_here->someday_id, boat_here->id);

  // Everything of the export is now found here, so the second import adds nothing and counts all
  // of it as already there.
  const ImportOutcome second = import_batch(into.target(), read_ok(read_json(exported)));
  EXPECT_EQ(second.added_total(), 0u);
  EXPECT_EQ(second.already_there, first.already_there + first.added_total());
  EXPECT_EQ(into.actions.count(), 2u);
}

TEST_F(JsonExchangeTest, DatesAndMomentsReadBackBitForBit) {
  // Each hard date travels alone in a fresh folder, as the created date of one reference record.
  for (double d : kHardDates) {
    ExchangeFolder f;
    add_named(f.refs, "r")->created = d;
    const ImportBatch batch = read_ok(read_json(f.json()));
    ASSERT_EQ(batch.of<RefItem>().records.size(), 1u);
    // Comparing the bits tells -0.0 from 0 and keeps the NaN payload, which == could not.
    EXPECT_EQ(std::bit_cast<uint64_t>(batch.of<RefItem>().records[0].created),
              std::bit_cast<uint64_t>(d))
        << d;
  }
}

}  // namespace
