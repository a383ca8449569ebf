#pragma once

#include <QFrame>

#include "app/Settings.h"
#include "ui/Page.h"

class QCheckBox;
class QSpinBox;
class WorkSession;

// A small rectangle painted in a colour setting; a click opens the colour dialog on it, and the
// colour chosen is in force at once.
class ColorPanel : public QFrame {
  Q_OBJECT

 public:
  ColorPanel(const char* name, WorkSession& session, int32_t Settings::*setting, bool hand_cursor,
             QWidget* parent);
  // Paints the panel in its setting's colour.
  void show_setting();
  QColor color() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void choose();

  WorkSession& m_session;
  int32_t Settings::*m_setting;
  QColor m_color;
};

// The user's preferences: colours, alerts, start-up, auto-save, snapshots and away time. A chosen
// colour is in force at once; the other options are taken over when the page is left with a page
// button.
class TfmOption : public TfmPage {
  Q_OBJECT

 public:
  TfmOption(Navigator& nav, WorkSession& session);
  bool sync(bool commit) override;

 private:
  QCheckBox* cbShowColor;
  QCheckBox* cbStartLast;
  QCheckBox* cbAlertDeletion;
  QCheckBox* cbAlertNotSaved;
  QCheckBox* cbAutoSave;
  QSpinBox* edtAutoSaveInterval;
  QSpinBox* edtSnapshotDays;
  QSpinBox* edtSnapshotWeeks;
  QSpinBox* edtAwayMinutes;
  std::vector<ColorPanel*> m_panels;
};
