#pragma once

#include <QKeyEvent>
#include <QLineEdit>

// A line that Escape empties, so that what was typed goes at one key; an empty line lets
// Escape pass on to the page.
class EscapeClearsField : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape && !text().isEmpty()) {
      clear();
      return;
    }
    QLineEdit::keyPressEvent(event);
  }
};
