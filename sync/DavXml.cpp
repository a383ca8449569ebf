/*
 * Builds the XML bodies of the sync's PROPFIND and REPORT requests and reads a server's
 * multi-status answer into Resource records. Reading walks down through multistatus, response,
 * propstat and prop. Each level is a loop of readNextStartElement that handles the elements it
 * knows and skips the rest, so unknown elements never throw the walk off. Elements are matched by
 * namespace URI and local name, never by prefix. Every body goes through one writer helper that
 * declares the d and c prefixes on the root and lets a lambda fill it.
 */
#include "sync/DavXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <functional>

namespace dav {

namespace {

// Namespaces are compared as URIs, so the prefixes a server picks for them do not matter.
const QString kDav = QStringLiteral("DAV:");
const QString kCalDav = QStringLiteral("urn:ietf:params:xml:ns:caldav");

// The element's text, whatever it holds inside; the reader stands at its end afterwards.
QString text_of(QXmlStreamReader& r) {
  // IncludeChildElements keeps readElementText from failing when the element holds markup; trimmed
  // drops the whitespace of indented answers.
  return r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
}

// The hrefs inside the element (current-user-principal, calendar-home-set).
QStringList hrefs_in(QXmlStreamReader& r) {
  // Loops until the enclosing element ends, reading each href and skipping anything else, so the
  // reader stops at the enclosing end tag, as read_prop expects of every branch.
  QStringList hrefs;
  while (r.readNextStartElement()) {
    if (r.namespaceUri() == kDav && r.name() == u"href")
      hrefs << text_of(r);
    else
      r.skipCurrentElement();
  }
  return hrefs;
}

// An HTTP status line ("HTTP/1.1 404 Not Found") as its number; 0 when it is none.
int status_code(const QString& line) {
  // "HTTP/1.1 404 Not Found" splits into three parts and the second gives 404; a one-word line, or
  // a second word that is no number ("HTTP/1.1 OK"), gives 0.
  const QStringList parts = line.split(' ', Qt::SkipEmptyParts);
  return parts.size() >= 2 ? parts[1].toInt() : 0;
}

// Every branch must leave the reader at the end of the element it took, by reading its text or
// skipping it, or the next readNextStartElement would start inside that element.
void read_prop(QXmlStreamReader& r, Resource& res) {
  while (r.readNextStartElement()) {
    const auto ns = r.namespaceUri();
    const auto name = r.name();
    if (ns == kDav && name == u"getetag") {
      res.etag = text_of(r);
    } else if (ns == kDav && name == u"displayname") {
      res.display_name = text_of(r);
    } else if (ns == kCalDav && name == u"calendar-data") {
      // Neither trimmed nor read with children: the iCalendar text is kept exactly as the server
      // sent it.
      res.calendar_data = r.readElementText();
    } else if (ns == kDav && name == u"current-user-principal") {
      res.principal = hrefs_in(r);
    } else if (ns == kCalDav && name == u"calendar-home-set") {
      res.calendar_home = hrefs_in(r);
    } else if (ns == kDav && name == u"resourcetype") {
      // Each child of resourcetype is skipped after the test; only a CalDAV calendar child sets
      // the flag.
      while (r.readNextStartElement()) {
        if (r.namespaceUri() == kCalDav && r.name() == u"calendar") res.is_calendar = true;
        r.skipCurrentElement();
      }
    } else if (ns == kCalDav && name == u"supported-calendar-component-set") {
      while (r.readNextStartElement()) {
        // Each comp's name attribute (e.g. VTODO) is collected; the comp element's namespace is
        // not checked.
        if (r.name() == u"comp") res.components << r.attributes().value("name").toString();
        r.skipCurrentElement();
      }
    } else {
      r.skipCurrentElement();
    }
  }
}

void read_propstat(QXmlStreamReader& r, Resource& res) {
  // Properties go into a scratch Resource first, because the status that decides whether they
  // count may come after the prop element.
  Resource found;
  // A propstat without a status element counts as a success.
  int status = 200;
  while (r.readNextStartElement()) {
    if (r.namespaceUri() == kDav && r.name() == u"prop")
      read_prop(r, found);
    else if (r.namespaceUri() == kDav && r.name() == u"status")
      status = status_code(text_of(r));
    else
      r.skipCurrentElement();
  }
  if (status / 100 != 2) return;  // properties the resource does not have
  // Only non-empty values overwrite, so several propstats merge: one with 200 for getetag and one
  // with 404 for displayname leave the tag set and the name as it was.
  if (!found.etag.isEmpty()) res.etag = found.etag;
  if (!found.display_name.isEmpty()) res.display_name = found.display_name;
  if (!found.calendar_data.isEmpty()) res.calendar_data = found.calendar_data;
  if (!found.principal.isEmpty()) res.principal = found.principal;
  if (!found.calendar_home.isEmpty()) res.calendar_home = found.calendar_home;
  // Across propstats the flag can only turn on, never off.
  res.is_calendar = res.is_calendar || found.is_calendar;
  if (!found.components.isEmpty()) res.components = found.components;
}

// The response's own href and status are read here; per-property statuses stay inside
// read_propstat. A response with no status of its own keeps the 200 default.
Resource read_response(QXmlStreamReader& r) {
  Resource res;
  while (r.readNextStartElement()) {
    const bool dav = r.namespaceUri() == kDav;
    if (dav && r.name() == u"href")
      res.href = text_of(r);
    else if (dav && r.name() == u"status")
      res.status = status_code(text_of(r));
    else if (dav && r.name() == u"propstat")
      read_propstat(r, res);
    else
      r.skipCurrentElement();
  }
  return res;
}

// A request body: the root element with the DAV and CalDAV prefixes declared, its content
// written by `content`.
QByteArray body(const QString& ns, const QString& root,
                const std::function<void(QXmlStreamWriter&)>& content) {
  // Namespaces declared before the first start element go on the root, so every element below can
  // use d: and c: without declaring them again.
  QByteArray out;
  QXmlStreamWriter w(&out);
  w.writeStartDocument();
  w.writeNamespace(kDav, "d");
  w.writeNamespace(kCalDav, "c");
  w.writeStartElement(ns, root);
  // content writes between the root's start and end and must close every element it opens.
  content(w);
  w.writeEndElement();
  w.writeEndDocument();
  return out;
}

// Each pair is a namespace URI and local name written as an empty element inside d:prop; {kDav,
// "getetag"} gives <d:getetag/>.
QByteArray propfind(std::initializer_list<std::pair<QString, QString>> props) {
  return body(kDav, "propfind", [&](QXmlStreamWriter& w) {
    w.writeStartElement(kDav, "prop");
    for (const auto& [ns, name] : props) w.writeEmptyElement(ns, name);
    w.writeEndElement();
  });
}

}  // namespace

// The root must be DAV multistatus, or false comes back before anything is added. Resources are
// appended to out, which is not cleared first.
bool read_multistatus(const QByteArray& xml, Multistatus& out) {
  QXmlStreamReader r(xml);
  if (!r.readNextStartElement() || r.namespaceUri() != kDav || r.name() != u"multistatus")
    return false;
  while (r.readNextStartElement()) {
    if (r.namespaceUri() == kDav && r.name() == u"response")
      out.resources.push_back(read_response(r));
    else if (r.namespaceUri() == kDav && r.name() == u"sync-token")
      out.sync_token = text_of(r);
    else
      r.skipCurrentElement();
  }
  // A document that is cut short still leaves the responses read before the error in out, but the
  // false result tells the caller not to rely on them.
  return !r.hasError();
}

QByteArray propfind_principal() {
  return propfind({{kDav, "current-user-principal"},
                   {kDav, "resourcetype"},
                   {kDav, "displayname"},
                   {kCalDav, "supported-calendar-component-set"}});
}

QByteArray propfind_home() {
  return propfind({{kCalDav, "calendar-home-set"}});
}

QByteArray propfind_collections() {
  return propfind({{kDav, "resourcetype"},
                   {kDav, "displayname"},
                   {kCalDav, "supported-calendar-component-set"}});
}

QByteArray propfind_etags() {
  return propfind({{kDav, "getetag"}});
}

// sync-level 1 asks only for the collection's direct members.
QByteArray sync_collection(const QString& token) {
  return body(kDav, "sync-collection", [&](QXmlStreamWriter& w) {
    w.writeTextElement(kDav, "sync-token", token);
    w.writeTextElement(kDav, "sync-level", "1");
    w.writeStartElement(kDav, "prop");
    w.writeEmptyElement(kDav, "getetag");
    w.writeEndElement();
  });
}

// After the prop, each href is written as its own d:href element, in the given order.
QByteArray calendar_multiget(const QStringList& hrefs) {
  return body(kCalDav, "calendar-multiget", [&](QXmlStreamWriter& w) {
    w.writeStartElement(kDav, "prop");
    w.writeEmptyElement(kDav, "getetag");
    w.writeEmptyElement(kCalDav, "calendar-data");
    w.writeEndElement();
    for (const QString& href : hrefs) w.writeTextElement(kDav, "href", href);
  });
}

}  // namespace dav
