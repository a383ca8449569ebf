#pragma once

#include "exchange/StoreSet.h"
#include "exchange/TextOut.h"

// The export that keeps everything: every record of every store with every stored field
// (identifiers, links, times, the spare and reserved fields), each store's identifier counter,
// and the time ledger's stretches, in JSON (UTF-8). Imported into a data folder that holds
// nothing yet, it gives back the same stores, and an export of them the same text, byte for
// byte. The README describes the schema; in short:
//
//   {"format": "vantrel-wizard", "version": 1,
//    "stores": {"inbox": {"id_counter": N, "records": [{field: value, ...}, ...]}, ...},
//    "ledger": {"stretches": [{"id": ..., "action_id": ..., "start": ..., ...}, ...]}}
//
// Field values: an int32 as a number; a text as a string (Windows-1252 turned into Unicode,
// every byte a character); a date-time as below; a run of fields as an array.
//
// A date-time (days since 1899-12-30, local time) is null when not set (0), else the local
// text "YYYY-MM-DDTHH:MM:SS" when that text reads back as exactly the value, else an object
// with the exact value, {"value": 45356.70833333334, "local": "2024-03-05T17:00:00"}, whose
// "local" is only there for the reader (and only within the years 100 to 9999), and whose
// "value" is a string of the raw bits, "0x7ff8000000000000", for what no JSON number holds.
//
// A ledger moment is "YYYY-MM-DDTHH:MM:SS+HH:MM" (the local clock and its offset), or
// {"utc": seconds, "offset": seconds} when that text cannot hold it.

constexpr const char* kJsonFormatName = "vantrel-wizard";
constexpr int kJsonVersion = 1;

void write_json(const ExportSource& source, TextOut& out);
