#pragma once

#include "exchange/StoreSet.h"
#include "exchange/TextOut.h"

// The iCalendar export (RFC 5545), written by libical: one calendar with a VTODO for every
// project, action and someday/maybe item (as VtodoMapping.h maps them, each with a UID that
// stays the same while its record lives) and a VEVENT for every stretch of the time ledger
// that has a start and an end (time an action had before the ledger kept it has neither):
// DTSTART and DTEND in UTC, the action's name as SUMMARY, RELATED-TO the action's to-do, and
// X-VANTREL-SECONDS the seconds counted in it.
void write_ical(const ExportSource& source, TextOut& out);
