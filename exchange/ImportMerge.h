#pragma once

#include "exchange/ImportBatch.h"
#include "exchange/StoreSet.h"

// Takes the records of a batch into the stores.
//
// A whole export of ours into a data folder that holds nothing yet (holds_nothing_yet) is put
// back as it was: every record with its identifier, each store's counter and the time ledger.
//
// Otherwise the records join what is there: each gets a new identifier in its store and the
// links between them (an action's project and context, the inbox item a record came from, ...)
// follow; a link to a record the file does not hold is cleared. A record the stores have
// already (ImportBatch::Match) is not added again, and the records of the file that link to it
// link to the one there. No imported action comes in running, whatever it was: the one that
// runs goes on alone. The ledger's stretches are taken only by a data folder that holds
// nothing: elsewhere the time of an imported action is its own spent time, which the ledger
// takes as time from before it at the next start.
//
// Records are added as the stores add any (their listeners told), not touched: their state is
// "changed" and their times stay the file's.
ImportOutcome import_batch(const ImportTarget& target, ImportBatch batch);

// Whether the stores hold nothing the user made: no record but the default contexts as they
// were made, and no stretch in the ledger.
bool holds_nothing_yet(const ExportSource& stores);
