/*
 * Lists every page that the main window creates, each as an identifier paired with a factory that
 * builds the page from the navigator and the work session.
 */
#include "ui/PageTable.h"

#include "ui/Action.h"
#include "ui/Alarm.h"
#include "ui/Context.h"
#include "ui/Exchange.h"
#include "ui/Find.h"
#include "ui/Home.h"
#include "ui/Inbox.h"
#include "ui/Oneaction.h"
#include "ui/Onecontext.h"
#include "ui/Oneitem.h"
#include "ui/Oneproject.h"
#include "ui/Oneref.h"
#include "ui/Onesomeday.h"
#include "ui/Option.h"
#include "ui/PageIds.h"
#include "ui/Plan.h"
#include "ui/Ref.h"
#include "ui/Report.h"
#include "ui/Restore.h"
#include "ui/Review.h"
#include "ui/Someday.h"
#include "ui/Stretches.h"
#include "ui/Sync.h"
#include "ui/Tool.h"

namespace {

// The lambda captures nothing and simply constructs Page from the two references, so each call of
// make returns a newly created page.
template <class Page>
PageSlot slot(int32_t page_id) {
  return {page_id, [](Navigator& n, WorkSession& s) -> TfmPage* { return new Page(n, s); }};
}

}  // namespace

// The order here is the order of creation, not of the identifiers: kPageRestore comes before
// kPageReports, and 1012 has no slot.
std::vector<PageSlot> standard_pages() {
  return {
      slot<TfmHome>(kPageHome),
      slot<TfmInbox>(kPageInbox),
      slot<TfmPlan>(kPageProcess),
      slot<TfmReview>(kPageReview),
      slot<TfmAction>(kPageActions),
      slot<TfmTool>(kPageTools),
      slot<TfmOneItem>(kPageOneItem),
      slot<TfmOneAction>(kPageOneAction),
      slot<TfmOneProject>(kPageOneProject),
      slot<TfmOption>(kPageOptions),
      slot<TfmContext>(kPageContexts),
      slot<TfmOneContext>(kPageOneContext),
      slot<TfmSomeday>(kPageSomeday),
      slot<TfmOneSomeday>(kPageOneSomeday),
      slot<TfmRef>(kPageRef),
      slot<TfmOneRef>(kPageOneRef),
      slot<TfmAlarm>(kPageAlarm),
      slot<TfmFind>(kPageFind),
      slot<TfmRestore>(kPageRestore),
      slot<TfmReport>(kPageReports),
      slot<TfmExchange>(kPageExchange),
      slot<TfmStretches>(kPageStretches),
      slot<TfmSync>(kPageSync),
  };
}
