#pragma once

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "app/Apputil.h"
#include "exchange/ImportBatch.h"
#include "exchange/JsonExport.h"
#include "exchange/StoreSet.h"
#include "support/TempFolder.h"

// A data folder's stores and time ledger (the program's Globals, without the program), for the
// export and import tests: filled, exported, imported into, saved and read again.
class ExchangeFolder : public Globals {
 public:
  ExchangeFolder() { use_folder(m_dir.path()); }

  ExportSource source() const { return ExportSource::of_all(*this); }
  ImportTarget target() { return ImportTarget::of_all(*this); }

  std::string json() const {
    StringOut out;
    write_json(source(), out);
    return out.text;
  }
  // Saves everything, each store whether changed or not; false when a file was not written.
  bool save() {
    bool ok = ledger.save();
    each_record_type([this, &ok]<class R>() { ok = target().of<R>().save() && ok; });
    return ok;
  }
  // Reads everything again, as a start does (a missing context file gives the defaults).
  void reload() {
    each_record_type([this]<class R>() { target().of<R>().reload(); });
    ledger.load();
  }
  std::string file(const std::string& name) const { return read_file(m_dir.file(name)); }
  const std::string& path() const { return m_dir.path(); }

 private:
  TempFolder m_dir;
};

// The batch a reader made of a file; a refusal fails the test.
inline ImportBatch read_ok(std::variant<ImportBatch, ExchangeMessage> read) {
  if (const auto* refused = std::get_if<ExchangeMessage>(&read)) {
    ADD_FAILURE() << "refused: " << refused->english();
    return {};
  }
  return std::move(std::get<ImportBatch>(read));
}
