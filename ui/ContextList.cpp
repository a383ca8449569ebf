/*
 * Fills a combo box with the contexts and reads back the chosen context's id, with 0 standing for
 * "Not Specified".
 */
#include "ui/ContextList.h"

#include <QComboBox>
#include <QCoreApplication>

#include "stores/ZorvoCtxMgr.h"
#include "ui/Ansi.h"

void fill_context_list(QComboBox* list, const ZorvoCtxMgr& contexts, int32_t chosen_id) {
  list->clear();
  // The first item carries id 0, so an id that no context has, including 0, leaves "Not Specified"
  // chosen.
  list->addItem(QCoreApplication::translate("ContextList", "Not Specified"), 0);
  int chosen = 0;
  for (const Context* c : contexts.records()) {
    if (c->id == chosen_id) chosen = list->count();
    list->addItem(from_ansi(c->name.view()), c->id);
  }
  list->setCurrentIndex(chosen);
}

int32_t chosen_context(const QComboBox* list) {
  // With no current item the result is 0, the same as "Not Specified".
  return list->currentIndex() < 0 ? 0 : list->currentData().toInt();
}
