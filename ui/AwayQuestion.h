#pragma once

#include <QString>
#include <cstdint>

class QWidget;
class WorkSession;

// Asks the user about the away time the work session found, one absence after the other,
// through the prompt seam: keep the time, take it off, or take it off and pause the action.
// Closing the box keeps the time. The clock goes on while the box is open.
void ask_about_away_time(QWidget* parent, WorkSession& session);

// A time in words, to the nearest minute (at least one): "1 minute", "25 minutes", "2 hours",
// "1 hour 5 minutes".
QString away_duration_text(int64_t seconds);
