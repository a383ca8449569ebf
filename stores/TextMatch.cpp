/*
 * Folds single bytes of Windows-1252 text so that matching and ordering ignore case. Two tables
 * are built at compile time: one maps each byte to its small letter, and the other also maps
 * accented letters to bare ones for searching. fold_case, contains_folded and compare_folded use
 * the first table, and fold_for_search uses the second.
 */
#include "stores/TextMatch.h"

#include <algorithm>
#include <array>

namespace {

// Each byte's small letter: A-Z, the accented capitals 0xC0-0xDE (but the multiplication sign
// 0xD7), and the four capitals Windows-1252 puts in 0x80-0x9F (Š, Œ, Ž, Ÿ).
constexpr std::array<unsigned char, 256> make_folds() {
  std::array<unsigned char, 256> folds{};
  for (int b = 0; b < 256; ++b) folds[b] = static_cast<unsigned char>(b);
  // Adding 0x20 turns a capital into its small letter, for example 'A' (0x41) becomes 'a' (0x61).
  for (int b = 'A'; b <= 'Z'; ++b) folds[b] = static_cast<unsigned char>(b + 0x20);
  for (int b = 0xC0; b <= 0xDE; ++b)
    if (b != 0xD7) folds[b] = static_cast<unsigned char>(b + 0x20);
  folds[0x8A] = 0x9A;
  folds[0x8C] = 0x9C;
  folds[0x8E] = 0x9E;
  folds[0x9F] = 0xFF;
  return folds;
}
constexpr std::array<unsigned char, 256> kFolds = make_folds();

unsigned char fold(char c) {
  return kFolds[static_cast<unsigned char>(c)];
}

// Each byte's small letter, and for the accented letters of Windows-1252 their bare letter.
constexpr std::array<unsigned char, 256> make_search_folds() {
  std::array<unsigned char, 256> folds = make_folds();
  const struct {
    int from;
    int to;
    char bare;
  } accented[] = {
      {0xE0, 0xE5, 'a'}, {0xE7, 0xE7, 'c'}, {0xE8, 0xEB, 'e'}, {0xEC, 0xEF, 'i'},
      {0xF1, 0xF1, 'n'}, {0xF2, 0xF6, 'o'}, {0xF8, 0xF8, 'o'}, {0xF9, 0xFC, 'u'},
      {0xFD, 0xFD, 'y'}, {0xFF, 0xFF, 'y'}, {0x9A, 0x9A, 's'}, {0x9E, 0x9E, 'z'},
  };
  // The test uses folds[b], which is already lowercased, so an accented capital also ends up as
  // its bare letter.
  for (int b = 0; b < 256; ++b)
    for (const auto& a : accented)
      if (folds[b] >= a.from && folds[b] <= a.to) folds[b] = static_cast<unsigned char>(a.bare);
  return folds;
}
constexpr std::array<unsigned char, 256> kSearchFolds = make_search_folds();

}  // namespace

std::string fold_case(std::string_view text) {
  std::string folded(text.size(), '\0');
  std::transform(text.begin(), text.end(), folded.begin(),
                 [](char c) { return static_cast<char>(fold(c)); });
  return folded;
}

bool contains_folded(std::string_view text, std::string_view folded) {
  if (folded.empty()) return true;
  if (folded.size() > text.size()) return false;
  auto found = std::search(text.begin(), text.end(), folded.begin(), folded.end(),
                           [](char t, char f) { return static_cast<char>(fold(t)) == f; });
  return found != text.end();
}

int compare_folded(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char fa = fold(a[i]), fb = fold(b[i]);
    if (fa != fb) return fa < fb ? -1 : 1;
  }
  // When the folded bytes tie, the shorter string comes first.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Equal folded strings are then ordered by raw bytes, so "A" comes before "a" (0x41 < 0x61).
  // Only identical strings give 0.
  return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

void fold_for_search(std::string_view text, std::string& out) {
  // Folding is one byte to one byte, so the output is as long as the text and reuses the buffer of
  // out.
  out.resize(text.size());
  std::transform(text.begin(), text.end(), out.begin(), [](char c) {
    return static_cast<char>(kSearchFolds[static_cast<unsigned char>(c)]);
  });
}

std::string fold_for_search(std::string_view text) {
  std::string folded;
  fold_for_search(text, folded);
  return folded;
}
