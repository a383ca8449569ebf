// fuzz_seed_corpus FOLDER: writes the seed inputs of every fuzz target into FOLDER/<target>/,
// each one written by the program's own writers: store files with ordinary records, with every
// text as long as its field allows, with extreme values and with spare fields set, one cut
// short; settings files as the program writes them and as people edit them; time ledgers as
// the clock and the user's edits write them, and one cut short; what the program knows of a
// sync server; exports in every format an import reads, and a list as people write them.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Apputil.h"
#include "common/misc/WinUtil.h"
#include "exchange/JsonExport.h"
#include "exchange/TodoTxt.h"
#include "sync/SyncState.h"
#ifdef ZORVO_FUZZ_ICAL
#include "ical/IcalExport.h"
#endif
#include "support/RecordFill.h"

namespace fs = std::filesystem;

namespace {

bool g_ok = true;

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void put(const fs::path& folder, const std::string& name, const std::string& bytes) {
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  g_ok = g_ok && out.good();
}

// Saves `store` with the program's writer and keeps the file as the seed `name`.
template <class Store>
void seed(Store& store, const fs::path& folder, const std::string& name) {
  g_ok = g_ok && store.save();
  put(folder, name, read_all(store.default_path()));
}

template <class Store>
void store_seeds(const fs::path& corpus, const std::string& target) {
  using R = typename Store::Record;
  const fs::path folder = corpus / target;
  fs::create_directories(folder);
  const std::string work = (corpus / ".work").string() + platform::path_separator();
  fs::create_directories(work);
  Store store;
  store.set_folder(work);
  seed(store, folder, "empty");

  auto add = [&store](auto fill) {
    std::unique_ptr<R> r = store.create();
    fill(*r);
    store.add_copy(r.get());
  };
  for (int i = 0; i < 3; ++i) add([i](R& r) { RecordFill::fill(r, 100 * (i + 1)); });
  seed(store, folder, "ordinary");
  std::string whole = read_all(store.default_path());
  put(folder, "cut-short", whole.substr(0, whole.size() / 2));

  store.clear();
  add([](R& r) { RecordFill::fill(r, 7, true); });
  add([](R& r) { RecordFill::fill(r, 9000, true); });
  seed(store, folder, "full-length-texts");

  store.clear();
  add([](R& r) {
    EdgeFill edges;
    record_io::each_field(r, edges);
  });
  add([](R& r) { RecordFill::fill(r, -5); });
  seed(store, folder, "extreme-values");
  fs::remove_all(work);
}

void settings_seeds(const fs::path& corpus) {
  const fs::path folder = corpus / "settings";
  fs::create_directories(folder);
  const std::string work = (corpus / ".work").string() + platform::path_separator();
  fs::create_directories(work);
  CxIniUtil ini(work, kSettingsFile);
  Settings settings;
  g_ok = g_ok && save_settings(ini, settings);
  put(folder, "defaults", read_all(ini.File()));

  // A file someone kept other things in, with Windows line ends; the program's keys written
  // into it, with values it must bring into range.
  std::string edited =
      "; notes\r\n[Other]\r\nkey=value\r\n\r\n[zorvo-wizard]\r\nUnknownKey=1\r\n"
      "AutoSaveInterval=1073741824\r\nHighColor=abc\r\n  ShowActionMode = -7x\r\n";
  put(folder, "edited-by-hand", edited);
  std::ofstream(ini.File(), std::ios::binary) << edited;
  settings.AutoSaveInterval = 120;
  settings.LastID = -2147483647 - 1;
  g_ok = g_ok && save_settings(ini, settings);
  put(folder, "written-into-an-edited-file", read_all(ini.File()));
  put(folder, "byte-order-mark", "\xEF\xBB\xBF" + read_all(ini.File()));
  fs::remove_all(work);
}

void ledger_seeds(const fs::path& corpus) {
  const fs::path folder = corpus / "ledger";
  fs::create_directories(folder);
  const std::string work = (corpus / ".work").string() + platform::path_separator();
  fs::create_directories(work);
  ZorvoLedgerMgr ledger;
  ledger.set_folder(work);
  const auto keep = [&](const std::string& name) {
    g_ok = g_ok && ledger.save();
    put(folder, name, read_all(ledger.default_path()));
  };
  Action a, b;
  a.id = 1;
  b.id = 2;
  // Stretches the clock made, one still open, across a change of the clock's offset.
  for (int64_t t = 0; t < 150; ++t) ledger.count_second(&a, {1772618400 + t, 3600});
  keep("running");
  ledger.count_second(&b, {1772618400 + 151, 7200});
  ledger.close_open();
  // Edits, a reset and time carried over from before the ledger.
  ledger.add(1, {1772600000, 3600}, {1772603600, 3600});
  ledger.split(1, {1772618400 + 20, 3600});
  ledger.remove(2);
  ledger.reset(2);
  ZorvoActionMgr actions;
  Action old;
  old.id = 3;
  old.spent_seconds = 99999;
  actions.add_copy(&old);
  ledger.reconcile(actions);
  keep("edited");
  const std::string whole = read_all(ledger.default_path());
  put(folder, "cut-short", whole.substr(0, whole.size() - 20));
  fs::remove_all(work);
}

// What the program knows of a sync server: none yet, a list with tasks (texts with every kind of
// byte, another client's properties), and a file cut short.
void sync_state_seeds(const fs::path& corpus) {
  const fs::path folder = corpus / "sync_state";
  fs::create_directories(folder);
  const std::string work = (corpus / ".work").string() + platform::path_separator();
  fs::create_directories(work);
  SyncStateFile file;
  file.set_folder(work);
  SyncState state;
  const auto keep = [&](const std::string& name) {
    g_ok = g_ok && file.save(state);
    put(folder, name, read_all(file.default_path()));
  };
  keep("none-yet");
  state.ensure_origin();
  state.collection = "/sam/tasks/";
  state.sync_token = "http://radicale.org/ns/sync/abc";
  state.last = {46090.5, false, "The server cannot be reached."};
  for (int32_t id = 1; id <= 3; ++id) {
    SyncEntry e;
    e.action_id = id;
    e.uid = state.uid_for_action(id);
    e.href = "/sam/tasks/" + e.uid + ".ics";
    e.etag = "\"tag-" + std::to_string(id) + "\"";
    e.base.summary = "Call \x93Sam\x94 " + std::to_string(id);
    e.base.notes = std::string("line one\nline two\0three", 23);
    e.base.due = 46091.75;
    e.base.priority = kPriorityHigh;
    e.base.context = "@Calls";
    e.server_text = "BEGIN:VCALENDAR\r\nX-OTHER:kept\r\nEND:VCALENDAR\r\n";
    state.entries.push_back(e);
  }
  keep("three-tasks");
  const std::string whole = read_all(file.default_path());
  put(folder, "cut-short", whole.substr(0, whole.size() - 20));
  fs::remove_all(work);
}

// An export of stores with every kind of value, in each format an import reads, and a list and
// a calendar as other programs write them.
void import_seeds(const fs::path& corpus) {
  const fs::path folder = corpus / "import";
  fs::create_directories(folder);
  Globals g;
  const auto fill = [](auto& store, int32_t seed) {
    using R = typename std::remove_reference_t<decltype(store)>::Record;
    R r;
    RecordFill::fill(r, seed);
    r.id = 1;
    store.add_copy(&r);
    R edges;
    EdgeFill edge_fill;
    record_io::each_field(edges, edge_fill);
    edges.id = 2;
    store.add_copy(&edges);
  };
  int32_t seed = 0;
  each_record_type([&]<class R>() { fill(ImportTarget::of_all(g).of<R>(), seed += 10); });
  for (Action* a : g.actions.records()) a->project_id = 1, a->context_id = 2;
  g.ledger.add(1, {1772600000, 3600}, {1772603600, 3600});
  const ExportSource source = ExportSource::of_all(std::as_const(g));
  StringOut json, todo;
  write_json(source, json);
  write_todo_txt(source, todo);
  put(folder, "export.json", json.text);
  put(folder, "export.txt", todo.text);
  put(folder, "list.txt",
      "(A) 2026-01-12 Call Mom +Family @Phone due:2026-01-16 rec:1w\n"
      "x 2026-01-10 2026-01-01 Return the books\r\n(B)\nFix due:2026-13-01\n");
#ifdef ZORVO_FUZZ_ICAL
  StringOut calendar;
  write_ical(source, calendar);
  put(folder, "export.ics", calendar.text);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || !*argv[1]) {
    std::fprintf(stderr, "usage: fuzz_seed_corpus FOLDER\n");
    return 2;
  }
  const fs::path corpus = argv[1];
  store_seeds<ZorvoInboxItemMgr>(corpus, "inbox");
  store_seeds<ZorvoCtxMgr>(corpus, "contexts");
  store_seeds<ZorvoProjectMgr>(corpus, "projects");
  store_seeds<ZorvoActionMgr>(corpus, "actions");
  store_seeds<ZorvoSomedayMgr>(corpus, "someday");
  store_seeds<ZorvoRefMgr>(corpus, "references");
  settings_seeds(corpus);
  ledger_seeds(corpus);
  sync_state_seeds(corpus);
  import_seeds(corpus);
  if (!g_ok) std::fprintf(stderr, "fuzz_seed_corpus: could not write the seeds into %s\n", argv[1]);
  return g_ok ? 0 : 1;
}
