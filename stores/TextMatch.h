#pragma once

#include <string>
#include <string_view>

// Finding and ordering the program's texts (single bytes in the Windows-1252 code page) without
// regard to case: "Plumber", "PLUMBER" and "plumber" are one word, and so are "Élan" and "élan".

// A text with every capital letter of the code page made small.
std::string fold_case(std::string_view text);
// Whether `text` holds `folded`, a text already made small by fold_case, ignoring case.
bool contains_folded(std::string_view text, std::string_view folded);
// The order of two texts ignoring case: below 0, 0 or above 0 as for std::string::compare; texts
// that differ only in case are ordered by their bytes, so that the order is total.
int compare_folded(std::string_view a, std::string_view b);

// What a search compares: every capital made small as fold_case does, and every accented letter
// of the code page made its bare letter ("Élan", "ELAN" and "élan" are all "elan"). One byte
// stays one byte, so a place found in the folded text is the same place in the text itself;
// letters that are two in their bare form (æ, œ, ß) therefore stay as they are.
std::string fold_for_search(std::string_view text);
// The same into `out`, reusing its memory.
void fold_for_search(std::string_view text, std::string& out);
