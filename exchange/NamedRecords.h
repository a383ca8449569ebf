#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/misc/CxDateTime.h"
#include "exchange/ImportOrigin.h"

// The contexts or the projects a file names by their names (a "+word" of a todo.txt line, a
// calendar's category), each made once, at its first mention, with an identifier of the
// file's own (negative, as records from elsewhere have); named again, with other capitals, it
// is the same one, as the import finds them in the stores.
template <class R>
class NamedRecords {
 public:
  explicit NamedRecords(std::vector<R>& made) : m_made(made) {}

  int32_t id_of(const std::string& name) {
    auto [at, added] =
        m_ids.emplace(import_origin::name_key(name), -static_cast<int32_t>(m_ids.size()) - 1);
    if (added) {
      R record;
      record.id = at->second;
      record.name = name;
      record.created = record.modified = now();
      m_made.push_back(std::move(record));
    }
    return at->second;
  }

 private:
  std::vector<R>& m_made;
  std::unordered_map<std::string, int32_t> m_ids;
};
