#include "app/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

Translations::~Translations() {
  if (m_qt_installed) QCoreApplication::removeTranslator(&m_qt);
  if (m_program_installed) QCoreApplication::removeTranslator(&m_program);
}

bool Translations::load(const QString& folder, const QLocale& locale) {
  if (m_program_installed || !m_program.load(locale, "vantrel-wizard", "_", folder)) return false;
  m_program_installed = QCoreApplication::installTranslator(&m_program);
  // Qt's own texts only along with ours: a program half in one language and half in another
  // is worse than one in English.
  if (m_qt.load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    m_qt_installed = QCoreApplication::installTranslator(&m_qt);
  return m_program_installed;
}

QString translations_folder() {
  const QString installed = QDir(QCoreApplication::applicationDirPath())
                                .filePath(QStringLiteral(ZORVO_TRANSLATIONS_FROM_BIN));
  for (const QString& folder : {installed, QStringLiteral(ZORVO_BUILD_TRANSLATIONS)})
    if (QDir(folder).exists()) return QDir::cleanPath(folder);
  return QDir::cleanPath(installed);
}
