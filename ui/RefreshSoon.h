#pragma once

#include <functional>

class QWidget;

// Shows a page afresh after what it shows has changed: once for all the changes that come
// together (a sync or an import that changes a thousand records, text typed fast), after the
// event loop's present pass; for a page out of sight, not before it is shown again. The page
// owns it and shows itself afresh only through it (now), so that it always knows whether the
// page is up to date.
class RefreshSoon {
 public:
  // `stale`: the page does not show anything yet.
  RefreshSoon(QWidget* page, std::function<void()> refresh, bool stale);

  // What the page shows changed.
  void changed();
  // Shows the page afresh now.
  void now();
  // The page is in sight again without being filled (Back and Forward): shows it afresh when
  // something changed meanwhile.
  void shown();
  // Whether something changed that the page does not show yet.
  bool stale() const { return m_stale; }

 private:
  QWidget* m_page;
  std::function<void()> m_refresh;
  bool m_queued = false;
  bool m_stale;
};
