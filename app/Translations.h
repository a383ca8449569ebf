#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

// The program's texts in the user's language, when a translation for it ships with the program:
// share/vantrel-wizard/translations/vantrel-wizard_<language>.qm, made by the build from
// translations/vantrel-wizard_<language>.ts. Without one, the program shows its own texts.
class Translations {
 public:
  Translations() = default;
  Translations(const Translations&) = delete;
  Translations& operator=(const Translations&) = delete;
  // Takes the translations out of force again.
  ~Translations();

  // Puts the program's translation for `locale` (its languages in order of preference) from
  // `folder` in force, and with it Qt's own for the same language (the standard buttons, the
  // colour dialog), so that the windows speak one language. False, changing nothing, when the
  // folder holds none for the locale. Before the first window is made: a text is translated
  // when its widget is made.
  bool load(const QString& folder, const QLocale& locale);

 private:
  QTranslator m_program;
  QTranslator m_qt;
  bool m_program_installed = false;
  bool m_qt_installed = false;
};

// Where the program's translations are: beside the installed program, or, when it runs where
// it was built, in the build folder.
QString translations_folder();
