#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// The WebDAV and CalDAV request bodies the sync sends, and what it reads of a server's
// multi-status answers, through Qt's XML stream reader and writer.
namespace dav {

// One resource of a multi-status answer, with the properties the sync asks for.
struct Resource {
  QString href;  // as the server wrote it: a path, or a whole address
  // The response's own status where it has one (404: a member gone since the sync token);
  // else 200.
  int status = 200;
  QString etag;
  QString display_name;
  QString calendar_data;
  QStringList principal;      // current-user-principal
  QStringList calendar_home;  // calendar-home-set
  bool is_calendar = false;
  // What the calendar holds; empty: the server did not say (anything).
  QStringList components;
};

struct Multistatus {
  std::vector<Resource> resources;
  QString sync_token;  // a sync-collection answer's new token
};

// Reads a 207 answer; false for one that is not a multi-status document.
bool read_multistatus(const QByteArray& xml, Multistatus& out);

// PROPFIND bodies: who the user is (and whether the address is a calendar already), where the
// user's calendars are, and what a collection is.
QByteArray propfind_principal();
QByteArray propfind_home();
QByteArray propfind_collections();
// The members' tags, for a server without sync tokens.
QByteArray propfind_etags();
// The changes since `token` (empty: every member), with their tags.
QByteArray sync_collection(const QString& token);
// The whole tasks at `hrefs`, with their tags.
QByteArray calendar_multiget(const QStringList& hrefs);

}  // namespace dav
