/*
 * A small frameless tool window that stays on top and paints the running action's name and time.
 * Each counted second calls refresh, which repaints only when the text differs from what was
 * painted last. A left click opens the running action, a press in the top strip drags the window,
 * and the context menu can hide or show it, open the main window, collect or exit. m_visible
 * records the shown state the menu reports.
 */
#include "watcher/ZorvoActionWatcher.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "app/WorkSession.h"
#include "ui/Ansi.h"
#include "ui/Navigator.h"
#include "ui/Pictures.h"

namespace {

QFont verdana(bool bold, bool underline) {
  QFont f("Verdana");
  f.setPixelSize(11);
  f.setBold(bold);
  f.setUnderline(underline);
  return f;
}

}  // namespace

ZorvoActionWatcher::ZorvoActionWatcher(Navigator& nav, WorkSession& session)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint),
      m_nav(nav),
      m_session(session),
      m_title_font(verdana(true, false)),
      m_text_font(verdana(false, false)),
      m_link_font(verdana(false, true)) {
  setObjectName("ZorvoActionWatcher");
  setWindowTitle(title_text());
  setWindowIcon(pictures::program_icon());
  setAttribute(Qt::WA_OpaquePaintEvent);  // the paint covers every pixel
  // Showing the window does not take the focus from the window the user is working in.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setCursor(Qt::PointingHandCursor);
  setFixedSize(kWidth, kHeight);

  m_menu.setObjectName("pmWatcher");
  m_toggle = m_menu.addAction(tr("Hide Action Watcher"), this, [this] { toggle_shown(); });
  m_menu.addAction(tr("Open Vantrel Wizard"), this, [this] { m_nav.restore_main_window(); });
  m_menu.addAction(tr("Collect…"), this, [this] { m_nav.open_capture_window(); });
  m_menu.addSeparator();
  m_menu.addAction(tr("Exit Vantrel Wizard"), this, [this] { m_nav.request_exit(); });
  // The hide/show caption is set just before the menu opens, so it matches m_visible.
  connect(&m_menu, &QMenu::aboutToShow, this, [this] { update_menu(); });
  connect(&m_session, &WorkSession::second_counted, this, [this] { refresh(); });
}

void ZorvoActionWatcher::start_watcher() {
  QScreen* screen = QGuiApplication::primaryScreen();
  // With no primary screen, a 1024×768 area is assumed. The window goes one pixel in from the
  // right edge and 40 pixels below the top. For example, a 1920-wide area at x 0 gives x = 1919 −
  // kWidth.
  QRect desktop = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  move(desktop.x() + desktop.width() - kWidth - 1, desktop.y() + 40);
  show();
}

bool ZorvoActionWatcher::refresh() {
  // A hidden window paints nothing and reports false.
  if (!isVisible()) return false;
  // A second counted changes the time; a start or a pause elsewhere the name. Idle, with no
  // action running, nothing changes and nothing is painted.
  if (name_text() != m_painted_name || time_text() != m_painted_time) update();
  return true;
}

void ZorvoActionWatcher::toggle_shown() {
  // Uses its own flag rather than isVisible, and the flag follows the change.
  setVisible(!m_visible);
  m_visible = !m_visible;
}

void ZorvoActionWatcher::update_menu() {
  m_toggle->setText(m_visible ? tr("Hide Action Watcher") : tr("Show Action Watcher"));
}

QString ZorvoActionWatcher::title_text() {
  return tr("Vantrel Active Action");
}

QString ZorvoActionWatcher::name_text() const {
  const Action* a = m_session.actions().active_action();
  // The name is cut to its first 254 characters before conversion. With no active action it reads
  // "None".
  return a ? from_ansi(a->name.view().substr(0, 254)) : tr("None");
}

QString ZorvoActionWatcher::time_text() const {
  const Action* a = m_session.actions().active_action();
  // Hours are not wrapped. For example, 3725 seconds gives 01:02:05, and 360000 seconds gives
  // 100:00:00.
  int s = a ? a->spent_seconds : 0;
  return tr("Running Time: %1")
      .arg(QString::asprintf("%02d:%02d:%02d", s / 3600, s % 3600 / 60, s % 60));
}

void ZorvoActionWatcher::paintEvent(QPaintEvent*) {
  const int w = width();
  QPainter p(this);
  p.fillRect(rect(), QColor(255, 255, 160));
  p.setPen(QColor(0xC8, 0xC8, 0x80));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.setFont(m_title_font);
  p.setPen(Qt::black);
  p.drawText(QRect(0, 10, w, 24), Qt::AlignCenter | Qt::TextSingleLine, title_text());
  p.setFont(m_link_font);
  p.setPen(QColor(0, 0, 192));
  // The texts are recorded while painting, so refresh compares against what is actually on screen.
  m_painted_name = name_text();
  m_painted_time = time_text();
  p.drawText(QRect(10, 46, w - 30, 62), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
             m_painted_name);
  p.setFont(m_text_font);
  p.setPen(Qt::black);
  p.drawText(QRect(0, 120, w, 24), Qt::AlignCenter | Qt::TextSingleLine, m_painted_time);
}

void ZorvoActionWatcher::mousePressEvent(QMouseEvent* event) {
  // Other buttons are ignored here; the right button's menu comes through contextMenuEvent.
  if (event->button() != Qt::LeftButton) return;
  if (event->position().y() < kDragStrip) {
    // The strip is the window's title bar: let the window system move it when it can.
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    // When the system move is not available, the window follows the mouse itself. It keeps the
    // cursor's offset from the window's top-left corner until the button is released.
    m_dragging = true;
    m_drag_offset = event->globalPosition().toPoint() - pos();
    return;
  }
  // A click below the strip opens the running action and brings the main window back.
  m_nav.open_running_action();
  m_nav.restore_main_window();
}

void ZorvoActionWatcher::mouseMoveEvent(QMouseEvent* event) {
  if (m_dragging) move(event->globalPosition().toPoint() - m_drag_offset);
}

void ZorvoActionWatcher::mouseReleaseEvent(QMouseEvent*) {
  m_dragging = false;
}

void ZorvoActionWatcher::contextMenuEvent(QContextMenuEvent* event) {
  m_menu.popup(event->globalPos());
}
