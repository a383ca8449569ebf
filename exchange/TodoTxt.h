#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "exchange/ExchangeMessage.h"
#include "exchange/ImportBatch.h"
#include "exchange/StoreSet.h"
#include "exchange/TextOut.h"

// The todo.txt format (one task a line, UTF-8), both ways:
//
//   (A) 2026-03-04 Call the tiler about the grout +Kitchen_tiles @Calls due:2026-03-06
//   x 2026-03-05 2026-03-01 Buy tiles +Kitchen_tiles
//
// An action is a line: its priority as "(A)" High, "(B)" Normal, "(C)" Low; the date it was
// made; its description (line breaks as blanks); "+" and its project's name, "@" and its
// context's name (without a leading "@"), blanks in either as "_"; "due:" its due date and
// "t:" its scheduled date (the day it is meant to start).
//
// The export writes the open actions (neither completed nor disabled), in store order. The
// import makes an action of every line: a completed one of a line that starts with "x" and the
// date it was done; a priority D to Z is Low, none Normal; the first "+word" and "@word" name
// its project and context, made when none has that name (capitals, "_" for a blank and a
// leading "@" aside); a due date is due at the end of that day (23:59). Other words, "key:value"
// tags and further projects and contexts stay in the description.

void write_todo_txt(const ExportSource& source, TextOut& out);

// Reads a list. What is not text (bytes that are not UTF-8, a NUL) is refused; a line that
// makes no action (no description, a description too long, a date that is none) is left out
// and named. Every action made remembers its line (ImportOrigin.h).
std::variant<ImportBatch, ExchangeMessage> read_todo_txt(std::string_view text);
