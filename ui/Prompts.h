#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// Everything that asks the user something or hands something to the desktop goes through one
// Prompts object: message boxes, the colour dialog and opening web pages. The program uses the
// Qt one; tests put in a scripted one, so no test ever blocks on a modal dialog.
class Prompts {
 public:
  enum class Icon { Question, Error, Warning, Information };
  // Buttons, combinable; the answer is one of them.
  enum Button : int {
    Ok = 1,
    Yes = 2,
    No = 4,
    Cancel = 8,
    Retry = 16,
    Discard = 32,  // shown as "Exit Without Saving"
  };

  virtual ~Prompts() = default;
  virtual int message(QWidget* parent, const QString& caption, const QString& text, Icon icon,
                      int buttons) = 0;
  // A question whose answers are buttons of their own (`answers`, the first the default): the
  // index of the answer given, or `if_closed` when the box is closed without one.
  virtual int ask(QWidget* parent, const QString& caption, const QString& text,
                  const QStringList& answers, int if_closed) = 0;
  // The chosen colour, or none when the user cancels.
  virtual std::optional<QColor> choose_color(QWidget* parent, const QColor& initial) = 0;
  // The file the user chooses to write (`suggested` its first name) or to read, with the file
  // dialog's `filter` ("CSV files (*.csv)"); none when the user cancels.
  virtual std::optional<QString> choose_file_to_save(QWidget* parent, const QString& caption,
                                                     const QString& suggested,
                                                     const QString& filter) = 0;
  virtual std::optional<QString> choose_file_to_open(QWidget* parent, const QString& caption,
                                                     const QString& filter) = 0;
  virtual void open_url(const QString& url) = 0;
  // A password the user types (shown as dots); none when the user cancels.
  virtual std::optional<QString> ask_password(QWidget* parent, const QString& caption,
                                              const QString& text) = 0;
};

// The prompts in force. The program starts with the Qt ones.
Prompts& prompts();
// Puts `p` in force (tests); nullptr brings back the Qt ones.
void set_prompts(Prompts* p);

// For as long as it lives nobody is asked anything: every message is answered as a box closed
// without a choice is (Cancel, else No, else OK; a question of its own answers as closed), no
// colour is chosen and nothing is opened. For what the program does when the system ends it, with
// nobody at the screen.
class NobodyToAsk {
 public:
  NobodyToAsk();
  ~NobodyToAsk();
  NobodyToAsk(const NobodyToAsk&) = delete;
  NobodyToAsk& operator=(const NobodyToAsk&) = delete;

 private:
  Prompts& m_before;
};

// The "Confirmation" question asked before deleting: Yes, No and Cancel; true only for Yes.
bool confirm(QWidget* parent, const QString& text);
// The "Error" box of a refused input: OK only.
void show_error(QWidget* parent, const QString& text);

// Hands a web address or a document to the desktop; an empty text opens nothing.
bool open_document(const QString& text);
