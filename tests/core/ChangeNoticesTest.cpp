// What a store tells its listeners: records added, changed and removed (one or many at a
// time), and a new set of records replacing the old; and how listening behaves when listeners
// come and go while a notice is being told.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoInboxItemMgr.h"
#include "support/FakeClock.h"
#include "support/TempFolder.h"

namespace {

using Kind = Change<InboxItem>::Kind;

// One line per notice: its kind and the names of its records, read while the notice is told
// (a removed record must still be whole), or "all" for every record.
struct Log {
  explicit Log(const ZorvoInboxItemMgr& store)
      : listening(store.listen([this](const Change<InboxItem>& change) { record(change); })) {}
  void record(const Change<InboxItem>& change) {
    static const char* const kKinds[] = {"added", "changed", "removed", "replaced"};
    std::string line = kKinds[static_cast<int>(change.kind)];
    if (change.all) line += " all";
    for (const InboxItem* r : change.records) line += " " + std::string(r->name.view());
    lines.push_back(line);
  }
  std::vector<std::string> lines;
  ZorvoInboxItemMgr::Listeners::Subscription listening;
};

class ChangeNoticesTest : public ::testing::Test {
 protected:
  InboxItem* add(const char* name) {
    InboxItem item;
    item.name = name;
    return store.add_copy(&item);
  }

  TempFolder dir;
  FakeClock clock{46000.5};
  ZorvoInboxItemMgr store;
};

TEST_F(ChangeNoticesTest, EveryChangeIsToldWithItsRecords) {
  store.set_folder(dir.path());
  Log log(store);
  InboxItem* a = add("a");
  InboxItem* b = add("b");
  InboxItem* c = add("c");
  InboxItem* d = add("d");
  store.touch(b);
  store.changed_quietly(c);
  store.remove(a);
  // Many at once: one notice, in store order, whatever order they were named in; one named twice
  // or not in the store is passed over.
  InboxItem outside;
  EXPECT_EQ(store.remove_many({d, &outside, b, d}), 2u);
  ASSERT_TRUE(store.save());
  store.reload();
  add("e");
  store.clear();
  const std::vector<std::string> expected{
      "added a",     "added b",     "added c",  "added d",  "changed b", "changed c",   "removed a",
      "removed b d", "removed all", "replaced", "replaced", "added e",   "removed all", "replaced",
  };
  EXPECT_EQ(log.lines, expected);
  EXPECT_TRUE(store.dirty());
}

TEST_F(ChangeNoticesTest, RemovingManyIsOneWalkAndKeepsTheRestInOrder) {
  std::vector<InboxItem*> all;
  for (int i = 0; i < 1000; ++i) all.push_back(add(std::to_string(i).c_str()));
  std::vector<InboxItem*> odd;
  for (std::size_t i = 1; i < all.size(); i += 2) odd.push_back(all[i]);
  EXPECT_EQ(store.remove_many(odd), 500u);
  ASSERT_EQ(store.count(), 500u);
  int expected = 0;
  for (const InboxItem* r : std::as_const(store).records()) {
    EXPECT_EQ(r->name.view(), std::to_string(expected));
    expected += 2;
  }
  // The cursor walk and a look-up by position still agree after the walk that removed them.
  EXPECT_EQ(store.first()->name.view(), "0");
  EXPECT_EQ(store.next()->name.view(), "2");
  EXPECT_EQ(store.remove_many({}), 0u);
}

TEST_F(ChangeNoticesTest, TakingOverFromALoaderTellsTheOldGoneAndTheNewIn) {
  add("old");
  ZorvoInboxItemMgr loaded;
  InboxItem item;
  item.name = "new";
  loaded.add_copy(&item);
  Log log(store);
  Log loader_log(loaded);
  store.take_over(loaded);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"removed all", "replaced"}));
  EXPECT_TRUE(loader_log.lines.empty());  // its records moved, none was freed
  ASSERT_EQ(store.count(), 1u);
  EXPECT_EQ(store.first()->name, "new");
}

// A listener may subscribe others or end subscriptions, its own among them, while it is told:
// a newcomer hears from the next notice on, one that went hears nothing more, and the rest are
// each told once.
TEST_F(ChangeNoticesTest, ListenersMayComeAndGoWhileTheyAreTold) {
  std::vector<std::string> heard;
  ZorvoInboxItemMgr::Listeners::Subscription first, second, third, newcomer;
  auto named = [&heard](const char* who) {
    return [&heard, who](const Change<InboxItem>&) { heard.push_back(who); };
  };
  first = store.listen([&](const Change<InboxItem>& change) {
    heard.push_back("first");
    if (change.kind != Kind::Added) return;
    newcomer = store.listen(named("newcomer"));
    third = {};  // ends one not yet told
    first = {};  // and its own
  });
  second = store.listen(named("second"));
  third = store.listen(named("third"));
  add("a");
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
  heard.clear();
  add("b");
  EXPECT_EQ(heard, (std::vector<std::string>{"second", "newcomer"}));
  heard.clear();
  newcomer = {};
  second = {};
  add("c");
  EXPECT_TRUE(heard.empty());
}

// The running action's cache, an editor's record: whoever holds a reference hears of its
// removal, also among many, and a start or a pause is told for both actions it switches.
TEST(ActionNoticesTest, TheRunningActionIsForgottenAndItsSwitchesAreTold) {
  ZorvoActionMgr actions;
  auto add = [&actions](const char* name) {
    Action a;
    a.name = name;
    return actions.add_copy(&a);
  };
  Action* a = add("a");
  Action* b = add("b");
  Action* c = add("c");
  std::vector<std::string> changed;
  auto listening = actions.listen([&](const Change<Action>& change) {
    if (change.kind == Change<Action>::Kind::Changed)
      for (const Action* r : change.records) changed.push_back(std::string(r->name.view()));
  });
  actions.set_active(a, kStatusPaused);
  actions.set_active(b, kStatusPaused);
  EXPECT_EQ(changed, (std::vector<std::string>{"a", "a", "b"}));
  actions.remove_many({c, b});
  EXPECT_EQ(actions.active_action(), nullptr);
  EXPECT_EQ(a->status, kStatusPaused);
  EXPECT_EQ(actions.count(), 1u);
}

}  // namespace
