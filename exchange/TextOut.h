#pragma once

#include <string>
#include <string_view>

#include "common/misc/CxFile.h"

// Where an export writes its text, a piece at a time, so that a large export never stands
// whole in memory on its way to a file.
class TextOut {
 public:
  virtual ~TextOut() = default;
  virtual void write(std::string_view text) = 0;
};

// Into memory.
class StringOut : public TextOut {
 public:
  void write(std::string_view piece) override { text.append(piece); }
  std::string text;
};

// Into a file, saved as safely as the stores: the file is replaced by what was written only
// at commit, whole, and a failure at any step leaves the file that was there as it was.
class FileOut : public TextOut {
 public:
  bool open(const std::string& path) { return m_file.Open(path, "wb"); }
  void write(std::string_view piece) override { m_file.WriteBytes(piece); }
  bool commit() { return m_file.Commit(); }
  // Why opening or committing failed, for the user.
  std::string error_text() const { return cx_error_text(m_file.error()); }

 private:
  CxFile m_file;
};
