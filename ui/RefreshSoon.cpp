/*
 * Batches a page's refreshes. Changes made while the page is hidden only mark it stale. Changes
 * made while it is in sight queue a single refresh for the next event loop pass, however many
 * arrive before that pass runs.
 */
#include "ui/RefreshSoon.h"

#include <QWidget>

RefreshSoon::RefreshSoon(QWidget* page, std::function<void()> refresh, bool stale)
    : m_page(page), m_refresh(std::move(refresh)), m_stale(stale) {}

void RefreshSoon::changed() {
  if (m_page->isHidden()) {
    m_stale = true;
    return;
  }
  if (m_queued) return;
  m_queued = true;
  QMetaObject::invokeMethod(
      m_page,
      [this] {
        if (!m_queued) return;  // shown afresh meanwhile
        m_queued = false;
        if (m_page->isHidden())
          m_stale = true;
        else
          now();
      },
      Qt::QueuedConnection);
}

void RefreshSoon::now() {
  m_queued = false;
  m_stale = false;
  m_refresh();
}

void RefreshSoon::shown() {
  if (m_stale) now();
}
