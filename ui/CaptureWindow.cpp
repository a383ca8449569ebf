/*
 * Builds a small top-level window with one line for capturing text into the inbox, positioned near
 * the top of the primary screen each time it opens. Enter passes the text to the store callback;
 * an empty reply means it was stored, so the line clears and the window closes, while any other
 * reply is shown in red under the line. Escape closes the window, and each close emits closed.
 */
#include "ui/CaptureWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/Pictures.h"
#include "ui/Widgets.h"

// A top-level window that stays on top and has a title bar with only a close button.
TfmCapture::TfmCapture(Store store, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_store(std::move(store)) {
  setObjectName("TfmCapture");
  setWindowTitle(tr("Collect into the Inbox"));
  setWindowIcon(pictures::program_icon());
  edtCapture = new QLineEdit(this);
  edtCapture->setObjectName("edtCapture");
  edtCapture->setPlaceholderText(tr("What has your attention? Enter stores it, Escape closes."));
  edtCapture->setMinimumWidth(420);
  lblProblem = named_label({}, "lblProblem", this);
  lblProblem->setStyleSheet("color: #B00000");
  lblProblem->setWordWrap(true);
  lblProblem->hide();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 10, 12, 10);
  layout->addWidget(named_label(tr("Collect:"), "lblCapture", this));
  layout->addWidget(edtCapture);
  layout->addWidget(lblProblem);
  connect(edtCapture, &QLineEdit::returnPressed, this, &TfmCapture::store);
}

void TfmCapture::open() {
  edtCapture->clear();
  lblProblem->hide();
  // The size is fitted to the content first, so the frame measured next is the real one.
  adjustSize();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect r = frameGeometry();
    r.moveCenter(screen->availableGeometry().center());
    // Horizontally centred, with its top a quarter of the way down the available area: top 0 and
    // height 1000 put the window's top at 250.
    r.moveTop(screen->availableGeometry().top() + screen->availableGeometry().height() / 4);
    move(r.topLeft());
  }
  // Raising and activating bring the window in front of the others and give the line the keyboard.
  show();
  raise();
  activateWindow();
  edtCapture->setFocus();
}

void TfmCapture::store() {
  const QString problem = m_store(edtCapture->text());
  if (problem.isEmpty()) {
    edtCapture->clear();
    close();
    return;
  }
  lblProblem->setText(problem);
  lblProblem->show();
  // The problem label was hidden, so the window grows to make room for it.
  adjustSize();
}

void TfmCapture::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Emitted on every close: after a stored text, on Escape and from the title bar.
void TfmCapture::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  emit closed();
}
