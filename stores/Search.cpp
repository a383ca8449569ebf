/*
 * Counts what a search found, and runs a search across the six stores. The constructor hands each
 * SearchPart its store together with the shared m_tell forwarder. search trims the query, folds it
 * once with fold_for_search, and has each part in turn append its hits to one SearchResults.
 */
#include "stores/Search.h"

std::size_t SearchResults::count(FoundKind kind) const {
  switch (kind) {
    case FoundKind::InboxItem:
      return inbox.size();
    case FoundKind::Action:
      return actions.size();
    case FoundKind::Project:
      return projects.size();
    case FoundKind::Someday:
      return someday.size();
    case FoundKind::Reference:
      return refs.size();
    case FoundKind::Context:
      return contexts.size();
  }
  // A value outside the enum counts as nothing found.
  return 0;
}

std::size_t SearchResults::total() const {
  return inbox.size() + actions.size() + projects.size() + someday.size() + refs.size() +
         contexts.size();
}

void find_all(std::string_view text, std::string_view query, std::vector<MatchSpan>& out) {
  // An empty query would match at every position, and the loop would never move past it.
  if (query.empty()) return;
  // The next look starts at the end of the last match, so matches never overlap: "aa" in "aaaa"
  // gives spans at 0 and 2.
  for (std::size_t at = text.find(query); at != std::string_view::npos;
       at = text.find(query, at + query.size()))
    out.push_back({static_cast<uint32_t>(at), static_cast<uint32_t>(query.size())});
}

SearchIndex::SearchIndex(const ZorvoInboxItemMgr& inbox, const ZorvoActionMgr& actions,
                         const ZorvoProjectMgr& projects, const ZorvoSomedayMgr& someday,
                         const ZorvoRefMgr& refs, const ZorvoCtxMgr& contexts)
    : m_inbox(inbox, m_tell),
      m_actions(actions, m_tell),
      m_projects(projects, m_tell),
      m_someday(someday, m_tell),
      m_refs(refs, m_tell),
      m_contexts(contexts, m_tell) {}

SearchResults SearchIndex::search(std::string_view query) const {
  SearchResults found;
  const std::size_t first = query.find_first_not_of(" \t\r\n");
  // A query of blanks only finds nothing, and the parts are not asked at all.
  if (first == std::string_view::npos) return found;
  query = query.substr(first, query.find_last_not_of(" \t\r\n") - first + 1);
  const std::string folded = fold_for_search(query);
  // Every part appends to the same found.spans, and each hit stores indices into it, so all parts
  // must share this one results object.
  m_inbox.search(folded, found.inbox, found.spans);
  m_actions.search(folded, found.actions, found.spans);
  m_projects.search(folded, found.projects, found.spans);
  m_someday.search(folded, found.someday, found.spans);
  m_refs.search(folded, found.refs, found.spans);
  m_contexts.search(folded, found.contexts, found.spans);
  return found;
}
