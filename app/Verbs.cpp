/*
 * Converts command results to and from JSON objects with keys exit, out and err, and keeps the
 * single list of commands that are looked up by name.
 */
#include "app/Verbs.h"

#include "app/BackupVerb.h"
#include "app/CaptureVerb.h"
#include "app/ExportVerb.h"
#include "app/ImportVerb.h"
#include "app/ReportVerb.h"
#include "app/SyncVerb.h"

QJsonObject VerbResult::to_json() const {
  return {{"exit", exit_code}, {"out", out}, {"err", err}};
}

VerbResult VerbResult::from_json(const QJsonObject& answer) {
  // An answer with no exit code reads as 1, so it counts as a failure.
  return {answer.value("exit").toInt(1), answer.value("out").toString(),
          answer.value("err").toString()};
}

const std::vector<const Verb*>& all_verbs() {
  static const CaptureVerb capture;
  static const BackupVerb backup;
  static const ExportVerb export_verb;
  static const ImportVerb import_verb;
  static const ReportVerb report;
  static const SyncVerb sync;
  // The statics are built on the first call, and this order is the order --help lists.
  static const std::vector<const Verb*> verbs{&capture,     &backup,      &report,
                                              &export_verb, &import_verb, &sync};
  return verbs;
}

const Verb* verb_named(const QString& name) {
  for (const Verb* v : all_verbs())
    if (v->name() == name) return v;
  return nullptr;
}
