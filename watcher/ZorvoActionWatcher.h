#pragma once

#include <QMenu>
#include <QPoint>
#include <QWidget>

class Navigator;
class WorkSession;
struct Action;

// The small always-on-top window in the top-right corner that shows the running action and its
// running time, so the user sees the clock while working elsewhere. It follows the work
// session's clock: every counted second it paints what changed, and nothing when nothing did.
// The window also carries the program's small menu, which the notification-area icon shows too.
class ZorvoActionWatcher : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 160;
  static constexpr int kDragStrip = 24;  // the top strip works as a title bar

  ZorvoActionWatcher(Navigator& nav, WorkSession& session);

  // Shows the window in the top-right corner of the desktop.
  void start_watcher();
  // Paints afresh when what it shows has changed; false when the window is not shown.
  bool refresh();

  // The menu of the watcher and the notification-area icon; its first entry follows `visible`.
  QMenu* menu() { return &m_menu; }
  // Whether the user has the window shown (the menu's Hide/Show entry).
  bool user_visible() const { return m_visible; }
  // Hides the window when shown, shows it when hidden.
  void toggle_shown();

  // What the window shows.
  static QString title_text();
  QString name_text() const;
  QString time_text() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void update_menu();

  Navigator& m_nav;
  WorkSession& m_session;
  QFont m_title_font;
  QFont m_text_font;
  QFont m_link_font;
  QMenu m_menu;
  QAction* m_toggle;
  bool m_visible = true;
  QPoint m_drag_offset;
  bool m_dragging = false;
  // What the last paint showed, to paint only when it changes.
  QString m_painted_name;
  QString m_painted_time;
};
