#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;

// The small window that collects one thought into the inbox from anywhere: one line, on top of
// the other windows and focused; Enter stores the text and closes the window, Escape closes it.
// A text that cannot be stored keeps the window open and says why.
class TfmCapture : public QWidget {
  Q_OBJECT

 public:
  // Stores a text; what went wrong, for the user, or an empty text when it was stored.
  using Store = std::function<QString(const QString& text)>;

  explicit TfmCapture(Store store, QWidget* parent = nullptr);

  // Shows the window empty, in front, with the keyboard in its line.
  void open();

 signals:
  void closed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void store();

  Store m_store;
  QLineEdit* edtCapture;
  QLabel* lblProblem;
};
