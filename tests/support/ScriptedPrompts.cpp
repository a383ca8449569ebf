/*
 * Answers each kind of dialog from its own queue, so messages, colours, files and passwords are
 * scripted independently, each in the order the program asks. Messages and questions both go
 * through next_answer, which records them before answering, and file dialogs record their
 * captions. An empty queue fails the test and returns that dialog's cancelled form. The
 * constructor installs the object as the program's prompts and the destructor removes it, then
 * fails the test for any answer left unused.
 */
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <utility>

ScriptedPrompts::ScriptedPrompts() {
  set_prompts(this);
}

ScriptedPrompts::~ScriptedPrompts() {
  set_prompts(nullptr);
  // Leftover answers mean the program asked fewer questions than the test scripted, which would
  // otherwise pass unnoticed.
  EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " scripted answer(s) were never asked for";
  EXPECT_TRUE(m_colors.empty()) << "a scripted colour was never asked for";
  EXPECT_TRUE(m_files.empty()) << "a scripted file was never asked for";
  EXPECT_TRUE(m_passwords.empty()) << "a scripted password was never asked for";
}

int ScriptedPrompts::message(QWidget*, const QString& caption, const QString& text, Icon icon,
                             int buttons) {
  return next_answer({caption, text, icon, buttons, {}});
}

int ScriptedPrompts::ask(QWidget*, const QString& caption, const QString& text,
                         const QStringList& answers, int) {
  // A question is recorded with no buttons and with its own answers; the if_closed answer is
  // ignored because the script gives every answer.
  return next_answer({caption, text, Icon::Question, 0, answers});
}

int ScriptedPrompts::next_answer(const Message& message) {
  m_messages.push_back(message);
  // std::exchange empties m_during before the callback runs, so it serves only this one message,
  // and a message it opens itself does not run it again.
  if (auto during = std::exchange(m_during, {})) during();
  if (m_answers.empty()) {
    ADD_FAILURE() << "unexpected prompt \"" << message.caption.toStdString()
                  << "\": " << message.text.toStdString();
    // Cancel lets the program go on as if the user dismissed the box.
    return Cancel;
  }
  int a = m_answers.front();
  m_answers.pop_front();
  return a;
}

std::optional<QColor> ScriptedPrompts::choose_color(QWidget*, const QColor& initial) {
  m_last_initial = initial;
  if (m_colors.empty()) {
    ADD_FAILURE() << "unexpected colour dialog";
    return std::nullopt;
  }
  auto c = m_colors.front();
  m_colors.pop_front();
  return c;
}

namespace {

std::optional<QString> next_file(std::deque<std::optional<QString>>& files,
                                 std::vector<QString>& captions, const QString& caption) {
  captions.push_back(caption);
  if (files.empty()) {
    ADD_FAILURE() << "unexpected file dialog \"" << caption.toStdString() << "\"";
    return std::nullopt;
  }
  // An empty optional in the queue stands for a cancelled dialog: it is used up like any answer
  // but yields nullopt.
  const bool chosen = files.front().has_value();
  const QString file = chosen ? *files.front() : QString();
  files.pop_front();
  if (!chosen) return std::nullopt;
  return file;
}

}  // namespace

std::optional<QString> ScriptedPrompts::choose_file_to_save(QWidget*, const QString& caption,
                                                            const QString&, const QString&) {
  return next_file(m_files, m_file_captions, caption);
}

std::optional<QString> ScriptedPrompts::choose_file_to_open(QWidget*, const QString& caption,
                                                            const QString&) {
  return next_file(m_files, m_file_captions, caption);
}

std::optional<QString> ScriptedPrompts::ask_password(QWidget*, const QString& caption,
                                                     const QString&) {
  // Counted before the empty check, so a question with no scripted answer still counts as asked.
  ++m_passwords_asked;
  if (m_passwords.empty()) {
    ADD_FAILURE() << "nobody scripted an answer to the password question " << caption.toStdString();
    return std::nullopt;
  }
  const QString typed = m_passwords.front().value_or(QString());
  const bool cancelled = !m_passwords.front().has_value();
  m_passwords.pop_front();
  if (cancelled) return std::nullopt;
  return typed;
}
