// The search over every store: what a query finds (capitals and accents aside), how the results
// are grouped and where the places found are, and how the search follows the stores' changes.

#include "stores/Search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Stores {
  ZorvoInboxItemMgr inbox;
  ZorvoActionMgr actions;
  ZorvoProjectMgr projects;
  ZorvoSomedayMgr someday;
  ZorvoRefMgr refs;
  ZorvoCtxMgr contexts;
  SearchIndex index{inbox, actions, projects, someday, refs, contexts};

  template <class Store>
  typename Store::Record* add(Store& store, const char* name, const char* notes = "") {
    typename Store::Record r;
    r.name = name;
    r.notes = notes;
    return store.add_copy(&r);
  }
};

// A text with every place found in brackets.
std::string marked(std::string_view text, std::span<const MatchSpan> marks) {
  std::string out;
  std::size_t at = 0;
  for (const MatchSpan& m : marks) {
    out.append(text.substr(at, m.start - at)).append("[");
    out.append(text.substr(m.start, m.length)).append("]");
    at = m.start + m.length;
  }
  return out.append(text.substr(at));
}

// One line a hit: its kind, its name and its notes, the places found marked.
template <class R>
void describe(const char* kind, const std::vector<Hit<R>>& hits, const SearchResults& found,
              std::vector<std::string>& lines) {
  for (const Hit<R>& hit : hits)
    lines.push_back(std::string(kind) + ": " +
                    marked(hit.record->name.view(), found.name_marks(hit)) + " / " +
                    marked(hit.record->notes.view(), found.notes_marks(hit)));
}

std::vector<std::string> described(const SearchResults& found) {
  std::vector<std::string> lines;
  describe("inbox", found.inbox, found, lines);
  describe("action", found.actions, found, lines);
  describe("project", found.projects, found, lines);
  describe("someday", found.someday, found, lines);
  describe("reference", found.refs, found, lines);
  describe("context", found.contexts, found, lines);
  return lines;
}

class SearchTest : public ::testing::Test {
 protected:
  SearchTest() {
    call = s.add(s.inbox, "Call the Plumber", "about the tap");
    add_processed("Plumber, processed already");
    s.add(s.actions, "Fix the tap", "ask the PLUMBER first, then the plumber's mate");
    s.add(s.projects, "Caf\xE9 Ol\xE9 opening", "");
    s.add(s.someday, "Learn Espa\xF1ol", "CAF\xC9 lessons");
    s.add(s.refs, "\xC9lan vital", "\x8Cuvre compl\xE8te of Bergson");
    s.add(s.contexts, "@Caf\xE9", "");
    s.add(s.refs, "aaaa",
          "\x8A"
          "koda \x9F"
          "e");
  }

  void add_processed(const char* name) {
    InboxItem item;
    item.name = name;
    item.process_status = kProcessed;
    s.inbox.add_copy(&item);
  }

  Stores s;
  InboxItem* call = nullptr;
};

TEST_F(SearchTest, FindsAcrossStoresWithoutRegardToCaseOrAccents) {
  const struct {
    const char* query;
    std::vector<std::string> found;
  } cases[] = {
      // Every kind in its group, in the order the results list them; a processed inbox item is
      // not looked at; every place in a text, capitals or not.
      {"plumber",
       {"inbox: Call the [Plumber] / about the tap",
        "action: Fix the tap / ask the [PLUMBER] first, then the [plumber]'s mate"}},
      // Spaces around the query do not count; within it they do.
      {"  the tap ",
       {"inbox: Call the Plumber / about [the tap]",
        "action: Fix [the tap] / ask "
        "the PLUMBER first, then the "
        "plumber's mate"}},
      // Accents on either side do not count.
      {"cafe",
       {"project: [Caf\xE9] Ol\xE9 opening / ", "someday: Learn Espa\xF1ol / [CAF\xC9] lessons",
        "context: @[Caf\xE9] / "}},
      {"CAF\xC9",
       {"project: [Caf\xE9] Ol\xE9 opening / ", "someday: Learn Espa\xF1ol / [CAF\xC9] lessons",
        "context: @[Caf\xE9] / "}},
      {"espanol", {"someday: Learn [Espa\xF1ol] / CAF\xC9 lessons"}},
      {"elan", {"reference: [\xC9lan] vital / \x8Cuvre compl\xE8te of Bergson"}},
      {"complete", {"reference: \xC9lan vital / \x8Cuvre [compl\xE8te] of Bergson"}},
      // The letters Windows-1252 keeps apart from the others: Œ is its own letter, Š and Ÿ bare.
      {"\x9Cuvre", {"reference: \xC9lan vital / [\x8Cuvre] compl\xE8te of Bergson"}},
      {"oeuvre", {}},
      {"skoda ye",
       {"reference: aaaa / [\x8A"
        "koda \x9F"
        "e]"}},
      // Places found do not overlap.
      {"aa",
       {"reference: [aa][aa] / \x8A"
        "koda \x9F"
        "e"}},
      {"aaa",
       {"reference: [aaa]a / \x8A"
        "koda \x9F"
        "e"}},
      // Nothing to look for finds nothing; a text found nowhere finds nothing.
      {"", {}},
      {"   ", {}},
      {"plumbers", {}},
      {"processed", {}},
  };
  for (const auto& c : cases) {
    SearchResults found = s.index.search(c.query);
    EXPECT_EQ(described(found), c.found) << c.query;
    EXPECT_EQ(found.total(), c.found.size()) << c.query;
  }
}

TEST_F(SearchTest, CountsByKind) {
  SearchResults found = s.index.search("caf");
  EXPECT_EQ(found.count(FoundKind::InboxItem), 0u);
  EXPECT_EQ(found.count(FoundKind::Project), 1u);
  EXPECT_EQ(found.count(FoundKind::Someday), 1u);
  EXPECT_EQ(found.count(FoundKind::Context), 1u);
  EXPECT_EQ(found.total(), 3u);
  EXPECT_FALSE(found.empty());
  EXPECT_TRUE(s.index.search("zzz").empty());
}

TEST_F(SearchTest, FollowsTheStoresChanges) {
  std::vector<std::string> told;
  s.index.on_change([&told](bool going) { told.push_back(going ? "going" : "changed"); });
  ASSERT_EQ(s.index.search("plumber").total(), 2u);

  // Added and changed records are found as they are now.
  Action* added = s.add(s.actions, "Pay the plumber");
  EXPECT_EQ(s.index.search("plumber").actions.size(), 2u);
  call->name = "Call the electrician";
  s.inbox.touch(call);
  EXPECT_EQ(described(s.index.search("electric")),
            (std::vector<std::string>{"inbox: Call the [electric]ian / about the tap"}));
  // An inbox item processed in the meantime leaves the results; one that is back to be
  // processed comes back.
  call->process_status = kProcessed;
  s.inbox.touch(call);
  EXPECT_TRUE(s.index.search("electric").empty());
  call->process_status = kNotProcessed;
  s.inbox.touch(call);
  EXPECT_EQ(s.index.search("electric").total(), 1u);
  EXPECT_EQ(told, (std::vector<std::string>{"changed", "changed", "changed", "changed"}));

  // A change that leaves the texts as they were (a counted second) is not told.
  told.clear();
  added->spent_seconds = 60;
  s.actions.changed_quietly(added);
  EXPECT_TRUE(told.empty());

  // Removed records are not found, one or many; the notice comes while they are whole.
  s.actions.remove(added);
  EXPECT_EQ(s.index.search("plumber").actions.size(), 1u);
  std::vector<RefItem*> refs;
  for (RefItem* r : s.refs.records()) refs.push_back(r);
  s.refs.remove_many(refs);
  EXPECT_TRUE(s.index.search("aa").empty());
  EXPECT_TRUE(s.index.search("elan").empty());
  s.someday.clear();
  EXPECT_TRUE(s.index.search("espanol").empty());
  EXPECT_EQ(told, (std::vector<std::string>{"going", "going", "going", "changed"}));

  // Many removals one at a time, and records added in between: every place given back keeps
  // the others where they were.
  std::vector<Project*> projects;
  for (int i = 0; i < 20; ++i)
    projects.push_back(s.add(s.projects, ("Project " + std::to_string(i)).c_str()));
  for (int i = 0; i < 20; i += 2) s.projects.remove(projects[static_cast<std::size_t>(i)]);
  s.add(s.projects, "Project 20");
  for (int i = 1; i < 10; i += 2) s.projects.remove(projects[static_cast<std::size_t>(i)]);
  std::vector<std::string> names;
  for (const auto& hit : s.index.search("project").projects)
    names.emplace_back(hit.record->name.view());
  EXPECT_EQ(names, (std::vector<std::string>{"Project 11", "Project 13", "Project 15", "Project 17",
                                             "Project 19", "Project 20"}));
}

TEST(SearchIndexTest, ChangesBeforeTheFirstSearchAreFoundByIt) {
  Stores s;
  Action* a = s.add(s.actions, "Water the plants");
  a->name = "Water the roses";
  s.actions.touch(a);
  s.add(s.actions, "Prune the roses");
  s.actions.remove(s.add(s.actions, "Roses catalogue"));
  SearchResults found = s.index.search("ROSES");
  ASSERT_EQ(found.actions.size(), 2u);
  EXPECT_EQ(found.actions[0].record, a);
}

TEST(FoldForSearchTest, OneByteForEachByte) {
  std::string every;
  for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
  const std::string folded = fold_for_search(every);
  ASSERT_EQ(folded.size(), every.size());
  EXPECT_EQ(fold_for_search(folded), folded);
  // Every accented capital and small letter is its bare small letter; signs stay.
  EXPECT_EQ(fold_for_search("\xC0\xC1\xC2\xC3\xC4\xC5\xE0\xE5\xC7\xE7\xC8\xCB\xE8\xEB"),
            "aaaaaaaacceeee");
  EXPECT_EQ(fold_for_search("\xCC\xCF\xEC\xEF\xD1\xF1\xD2\xD6\xD8\xF2\xF6\xF8"), "iiiinnoooooo");
  EXPECT_EQ(fold_for_search("\xD9\xDC\xF9\xFC\xDD\xFD\xFF\x9F\x8A\x9A\x8E\x9E"),
            "uuuuyyyyssz"
            "z");
  EXPECT_EQ(fold_for_search("\xC6\xE6\x8C\x9C\xDF\xD7\xF7\xD0\xDE"),
            "\xE6\xE6\x9C\x9C\xDF\xD7\xF7\xF0\xFE");
  EXPECT_EQ(fold_for_search("ABC xyz 123 @#!"), "abc xyz 123 @#!");
}

}  // namespace
