/*
 * Puts the Prompts interface into effect with two implementations. QtPrompts shows real Qt
 * dialogs, and SilentPrompts shows nothing and answers as a box closed without a choice. A
 * file-scope pointer names the one in force. prompts() returns it and set_prompts replaces it.
 * NobodyToAsk switches to the silent one for its lifetime and then puts back whatever was in force
 * before, so nested scopes unwind in reverse order. confirm, show_error and open_document always
 * go through prompts(), so they follow whichever implementation is in force.
 */
#include "ui/Prompts.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {

// What a message box closed without a choice answers.
int unanswered(int buttons) {
  // Cancel wins over No, and No wins over Ok; any other set answers Ok. For example, Yes|No|Cancel
  // gives Cancel, Yes|No gives No, and Ok alone gives Ok.
  return (buttons & Prompts::Cancel) ? Prompts::Cancel
         : (buttons & Prompts::No)   ? Prompts::No
                                     : Prompts::Ok;
}

class QtPrompts : public Prompts {
 public:
  int message(QWidget* parent, const QString& caption, const QString& text, Icon icon,
              int buttons) override {
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(text);
    box.setIcon(icon == Icon::Question  ? QMessageBox::Question
                : icon == Icon::Error   ? QMessageBox::Critical
                : icon == Icon::Warning ? QMessageBox::Warning
                                        : QMessageBox::Information);
    // Only buttons whose bit is set in `buttons` are added; the same table turns the clicked Qt
    // button back into our value after exec.
    const std::pair<Button, QMessageBox::StandardButton> map[] = {
        {Yes, QMessageBox::Yes},     {No, QMessageBox::No},           {Ok, QMessageBox::Ok},
        {Retry, QMessageBox::Retry}, {Discard, QMessageBox::Discard}, {Cancel, QMessageBox::Cancel},
    };
    for (auto [ours, theirs] : map) {
      if (!(buttons & ours)) continue;
      QPushButton* b = box.addButton(theirs);
      if (ours == Discard)
        b->setText(QCoreApplication::translate("Prompts", "Exit Without Saving"));
    }
    box.exec();
    // When the clicked button matches none of the added ones, the answer is the one a box closed
    // without a choice gives.
    for (auto [ours, theirs] : map)
      if (box.standardButton(box.clickedButton()) == theirs) return ours;
    return unanswered(buttons);
  }

  int ask(QWidget* parent, const QString& caption, const QString& text, const QStringList& answers,
          int if_closed) override {
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(text);
    box.setIcon(QMessageBox::Question);
    QList<QPushButton*> buttons;
    for (const QString& a : answers) buttons << box.addButton(a, QMessageBox::ActionRole);
    // With no answers there is nothing to show, so no box opens and `if_closed` is returned at
    // once.
    if (buttons.isEmpty()) return if_closed;
    box.setDefaultButton(buttons.first());
    // Escape presses the `if_closed` answer only when it is a valid index. For example, answers
    // {"Save", "Drop"} with if_closed 1 make Escape choose "Drop". An index such as -1 is simply
    // returned when the box is closed.
    if (if_closed >= 0 && if_closed < buttons.size()) box.setEscapeButton(buttons[if_closed]);
    box.exec();
    // indexOf gives -1 when the clicked button is not one of the answers, and that falls back to
    // `if_closed`.
    const auto chosen = buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return chosen >= 0 ? static_cast<int>(chosen) : if_closed;
  }

  std::optional<QColor> choose_color(QWidget* parent, const QColor& initial) override {
    QColor c = QColorDialog::getColor(initial, parent);
    // QColorDialog returns an invalid colour when cancelled, and that becomes no colour.
    if (!c.isValid()) return std::nullopt;
    return c;
  }

  void open_url(const QString& url) override { QDesktopServices::openUrl(QUrl(url)); }

  std::optional<QString> choose_file_to_save(QWidget* parent, const QString& caption,
                                             const QString& suggested,
                                             const QString& filter) override {
    const QString file = QFileDialog::getSaveFileName(parent, caption, suggested, filter);
    // An empty file name from the dialog means it was cancelled.
    if (file.isEmpty()) return std::nullopt;
    return file;
  }
  std::optional<QString> choose_file_to_open(QWidget* parent, const QString& caption,
                                             const QString& filter) override {
    const QString file = QFileDialog::getOpenFileName(parent, caption, {}, filter);
    if (file.isEmpty()) return std::nullopt;
    return file;
  }
  std::optional<QString> ask_password(QWidget* parent, const QString& caption,
                                      const QString& text) override {
    bool ok = false;
    const QString typed =
        QInputDialog::getText(parent, caption, text, QLineEdit::Password, {}, &ok);
    // `ok` is false only on cancel; an accepted empty entry is still returned, as an empty string.
    if (!ok) return std::nullopt;
    return typed;
  }
};

class SilentPrompts : public Prompts {
 public:
  int message(QWidget*, const QString&, const QString&, Icon, int buttons) override {
    return unanswered(buttons);
  }
  int ask(QWidget*, const QString&, const QString&, const QStringList&, int if_closed) override {
    return if_closed;
  }
  std::optional<QColor> choose_color(QWidget*, const QColor&) override { return std::nullopt; }
  std::optional<QString> choose_file_to_save(QWidget*, const QString&, const QString&,
                                             const QString&) override {
    return std::nullopt;
  }
  std::optional<QString> choose_file_to_open(QWidget*, const QString&, const QString&) override {
    return std::nullopt;
  }
  void open_url(const QString&) override {}
  std::optional<QString> ask_password(QWidget*, const QString&, const QString&) override {
    return std::nullopt;
  }
};

QtPrompts g_qt_prompts;
SilentPrompts g_silent_prompts;
// The Qt prompts are in force from program start.
Prompts* g_prompts = &g_qt_prompts;

}  // namespace

Prompts& prompts() {
  return *g_prompts;
}

void set_prompts(Prompts* p) {
  // Null puts the Qt prompts back, so g_prompts is never null.
  g_prompts = p ? p : &g_qt_prompts;
}

// The reference taken here is the one restored in the destructor, so an outer NobodyToAsk or a
// test's prompts come back afterwards.
NobodyToAsk::NobodyToAsk() : m_before(prompts()) {
  g_prompts = &g_silent_prompts;
}

NobodyToAsk::~NobodyToAsk() {
  g_prompts = &m_before;
}

bool confirm(QWidget* parent, const QString& text) {
  // No, Cancel and a closed box all give false.
  return prompts().message(parent, QCoreApplication::translate("Prompts", "Confirmation"), text,
                           Prompts::Icon::Question,
                           Prompts::Yes | Prompts::No | Prompts::Cancel) == Prompts::Yes;
}

void show_error(QWidget* parent, const QString& text) {
  prompts().message(parent, QCoreApplication::translate("Prompts", "Error"), text,
                    Prompts::Icon::Error, Prompts::Ok);
}

bool open_document(const QString& text) {
  // True means the text was handed to the desktop; the result of opening it is not checked.
  if (text.isEmpty()) return false;
  prompts().open_url(text);
  return true;
}
