#pragma once

#include <QColor>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "ui/Prompts.h"

// Answers the program's prompts from a script, and records every prompt. A message nobody
// scripted an answer for fails the test (and is answered Cancel), so no test blocks on a
// dialog and no question goes unnoticed. Puts itself in force for as long as it lives.
class ScriptedPrompts : public Prompts {
 public:
  struct Message {
    QString caption;
    QString text;
    Icon icon;
    int buttons;
    QStringList answers;  // a question's own answers (ask)
  };

  ScriptedPrompts();
  ~ScriptedPrompts() override;

  // The answer to the next message (a Prompts::Button; for a question of its own, the index of
  // its answer).
  void answer(int button) { m_answers.push_back(button); }
  // The answer to the next colour dialog; none is a cancelled dialog.
  void answer_color(std::optional<QColor> color) { m_colors.push_back(color); }
  // The answer to the next file dialog (to save or to open); none is a cancelled dialog.
  void answer_file(std::optional<QString> file) { m_files.push_back(std::move(file)); }
  // The answer to the next password question; none is a cancelled one.
  void answer_password(std::optional<QString> password) {
    m_passwords.push_back(std::move(password));
  }
  int passwords_asked() const { return m_passwords_asked; }
  // The captions of the file dialogs asked so far, and the names they suggested.
  const std::vector<QString>& file_captions() const { return m_file_captions; }

  const std::vector<Message>& messages() const { return m_messages; }
  const std::vector<QString>& urls() const { return m_urls; }
  // Runs `during` while the next message is open, as a real box's own event loop runs what
  // comes meanwhile (the clock's ticks, say).
  void while_open(std::function<void()> during) { m_during = std::move(during); }
  // Takes back the answers no message has used yet.
  void withdraw_answers() { m_answers.clear(); }
  void forget() {
    m_messages.clear();
    m_urls.clear();
  }

  int message(QWidget* parent, const QString& caption, const QString& text, Icon icon,
              int buttons) override;
  int ask(QWidget* parent, const QString& caption, const QString& text, const QStringList& answers,
          int if_closed) override;
  std::optional<QColor> choose_color(QWidget* parent, const QColor& initial) override;
  std::optional<QString> choose_file_to_save(QWidget* parent, const QString& caption,
                                             const QString& suggested,
                                             const QString& filter) override;
  std::optional<QString> choose_file_to_open(QWidget* parent, const QString& caption,
                                             const QString& filter) override;
  void open_url(const QString& url) override { m_urls.push_back(url); }
  std::optional<QString> ask_password(QWidget* parent, const QString& caption,
                                      const QString& text) override;

  // The colour the last colour dialog opened with.
  QColor last_initial_color() const { return m_last_initial; }

 private:
  // Records a message, runs what runs while it is open, and gives the next scripted answer.
  int next_answer(const Message& message);

  std::deque<int> m_answers;
  std::deque<std::optional<QColor>> m_colors;
  std::deque<std::optional<QString>> m_files;
  std::deque<std::optional<QString>> m_passwords;
  int m_passwords_asked = 0;
  std::vector<QString> m_file_captions;
  std::vector<Message> m_messages;
  std::vector<QString> m_urls;
  QColor m_last_initial;
  std::function<void()> m_during;
};
