#pragma once

#include <QCoreApplication>
#include <QString>
#include <vector>

#include "sync/DavClient.h"
#include "sync/SyncPlan.h"
#include "sync/TaskCodec.h"

// A calendar of the user's that holds tasks.
struct TaskList {
  QString url;
  QString name;
};

// One sync: the account, the list (its name or address; empty: the account's only list that
// holds tasks), what the program knows of the server, and the actions as they are now.
struct SyncJob {
  QString list;
  SyncState state;
  std::vector<LocalAction> actions;
  double now = 0;
};

// What a sync did. Its plan's steps say which were done; the state holds where the list's
// changes were read up to, to be kept with the entries the steps give once the actions got
// theirs.
struct SyncOutcome {
  enum class Result { Done, Partly, Failed };
  Result result = Result::Failed;
  QString message;  // for the user, in words
  SyncState state;
  SyncPlan plan;
  int requests = 0;
};

// The account's task lists: the well-known address, the user's principal, the calendar home
// and its calendars that hold tasks. Empty, with `problem` said in words, when none could be
// found.
std::vector<TaskList> find_task_lists(DavClient& client, QString& problem);

// Syncs the actions with the list through `client`, off the window's thread.
SyncOutcome run_sync(DavClient& client, const TaskCodec& codec, SyncJob job);

// What went wrong with an answer, in words for the user.
QString describe_failure(const DavAnswer& answer);
