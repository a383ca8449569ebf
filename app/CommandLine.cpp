#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <cstdio>

#include "app/Apputil.h"
#include "app/CaptureVerb.h"
#include "app/SingleInstance.h"
#include "app/Verb.h"
#include "app/Verbs.h"
#include "app/WorkSession.h"
#include "common/misc/CxFile.h"
#include "ui/CaptureWindow.h"

namespace {

// The texts of the command line, in their own translation context.
struct CommandLine {
  Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

void print(std::FILE* to, const QString& text) {
  if (text.isEmpty()) return;
  const QByteArray bytes = text.toLocal8Bit();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), to);
  if (!text.endsWith('\n')) std::fputc('\n', to);
  std::fflush(to);
}

int finish(const VerbResult& result) {
  print(stdout, result.out);
  print(stderr, result.err);
  return result.exit_code;
}

// `text` broken into lines of at most `width` characters, each after `indent`.
QString wrapped(const QString& text, int width, const QString& indent) {
  QString out, line;
  for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
    if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
      out += indent + line + '\n';
      line.clear();
    }
    line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
  }
  if (!line.isEmpty()) out += indent + line;
  return out;
}

QString description() {
  QString text =
      wrapped(CommandLine::tr("Vantrel Wizard: collect, process, organize, review and do your "
                              "work. Without a command the program starts; with one it runs the "
                              "command and ends, through the running program when there is "
                              "one."),
              78, {}) +
      "\n\n" + CommandLine::tr("Commands:");
  for (const Verb* v : all_verbs())
    text += "\n  " + (v->name() == "capture" ? QStringLiteral("--capture [TEXT]") : v->name()) +
            "\n" + wrapped(v->summary(), 72, QStringLiteral("      "));
  return text;
}

// Runs the command in a work session of its own over the data folder, whose lock it holds, and
// saves what it changed the way the program saves.
VerbResult run_alone(const Verb& verb, const QJsonObject& request, const std::string& folder) {
  // No other copy saves here now: what a save that was cut short left behind can go.
  CxFile::remove_leftovers(folder);
  Globals g;
  g.use_folder(folder);
  WorkSession session(g);
  session.load_now();
  SoloHost host(session);
  VerbResult result;
  bool finished = false;
  QEventLoop wait;
  verb.run(host, request, [&](VerbResult r) {
    result = std::move(r);
    finished = true;
    wait.quit();
  });
  if (!finished) wait.exec();
  const std::vector<SaveFailure> failed = session.save_stores();
  if (!failed.empty()) {
    QString text = CommandLine::tr("Vantrel Wizard could not save these files:");
    for (const SaveFailure& f : failed) text += "\n  " + QString::fromStdString(describe(f));
    result = VerbResult::fail(text);
  }
  return result;
}

// The capture window, shown with no program running: each text typed goes where a text on the
// command line goes, through a copy of the program started meanwhile or on its own.
int capture_in_a_window(const Verb& verb) {
  QEventLoop wait;
  TfmCapture window([&verb](const QString& text) {
    const QJsonObject request = CaptureVerb::request_for(&text);
    CollectedText checked;
    if (QString problem = collect_problem(text, checked); !problem.isEmpty()) return problem;
    std::string folder;
    if (!data_folder(folder)) return CommandLine::tr("Vantrel Wizard cannot use its data folder.");
    SingleInstance instance(QString::fromStdString(folder));
    if (auto answer = instance.ask_running_copy(request, verb.answer_timeout_ms()))
      return VerbResult::from_json(*answer).err;
    if (instance.acquire(5000, false) != SingleInstance::Lock::Acquired)
      return CommandLine::tr(
                 "The data folder %1 is locked by a copy of Vantrel Wizard that does not answer.")
          .arg(QString::fromStdString(folder));
    return run_alone(verb, request, folder).err;
  });
  QObject::connect(&window, &TfmCapture::closed, &wait, &QEventLoop::quit);
  window.open();
  wait.exec();
  return 0;
}

}  // namespace

Invocation read_command_line(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(description());
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption capture("capture",
                                   CommandLine::tr("Adds TEXT to the inbox; see above."));
  parser.addOption(capture);
  parser.addPositionalArgument("command", CommandLine::tr("The command to run (see above)."),
                               "[command]");
  const bool read = parser.parse(arguments);

  Invocation what;
  // "<command> --help" is the command's own help, with its options (below).
  if (read && parser.isSet(help) && parser.positionalArguments().isEmpty()) {
    print(stdout, parser.helpText());
    what.kind = Invocation::Kind::Done;
    return what;
  }
  if (read && parser.isSet(version)) {
    print(stdout,
          QCoreApplication::applicationName() + ' ' + QCoreApplication::applicationVersion());
    what.kind = Invocation::Kind::Done;
    return what;
  }
  const QStringList words = parser.positionalArguments();
  const Verb* verb = nullptr;
  if (read && parser.isSet(capture)) {
    verb = verb_named("capture");
  } else if (!words.isEmpty()) {
    verb = verb_named(words.first());
    if (!verb) {
      print(stderr, CommandLine::tr("%1: there is no command \"%2\". Try --help.")
                        .arg(QCoreApplication::applicationName(), words.first()));
      what.kind = Invocation::Kind::Done;
      what.exit_code = 2;
      return what;
    }
    // The command's own options, read again with the rest of the line.
    parser.clearPositionalArguments();
    parser.addPositionalArgument(verb->name(), verb->summary(), verb->name());
    verb->add_options(parser);
    QStringList rest = arguments;
    rest.removeAt(rest.indexOf(words.first(), 1));
    if (parser.parse(rest) && parser.isSet(help)) {
      print(stdout, parser.helpText());
      what.kind = Invocation::Kind::Done;
      return what;
    }
  }
  if (!parser.errorText().isEmpty()) {
    print(stderr, QCoreApplication::applicationName() + ": " + parser.errorText() + "\n" +
                      CommandLine::tr("Try --help."));
    what.kind = Invocation::Kind::Done;
    what.exit_code = 2;
    return what;
  }
  if (!verb) return what;
  auto request = verb->request(parser);
  if (const QString* problem = std::get_if<QString>(&request)) {
    print(stderr, *problem);
    what.kind = Invocation::Kind::Done;
    what.exit_code = 2;
    return what;
  }
  what.kind = Invocation::Kind::RunVerb;
  what.verb = verb;
  what.request = std::get<QJsonObject>(request);
  return what;
}

int run_verb(const Verb& verb, const QJsonObject& request) {
  std::string folder;
  if (!data_folder(folder))
    return finish(
        VerbResult::fail(CommandLine::tr("Vantrel Wizard cannot use its data folder: there is none "
                                         "for this user, or it cannot be made.")));
  SingleInstance instance(QString::fromStdString(folder));
  // A copy that runs answers at once; one that holds the lock only to save (another command)
  // lets it go within a moment. One that holds it and never answers is not waited for long
  // (ZORVO_LOCK_WAIT_MS sets how long, for a script that knows better).
  bool set = false;
  const int wait_ms = qEnvironmentVariableIntValue("ZORVO_LOCK_WAIT_MS", &set);
  const int longest_wait_ms = set && wait_ms >= 0 ? wait_ms : 10000;
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    if (auto answer = instance.ask_running_copy(request, verb.answer_timeout_ms()))
      return finish(VerbResult::from_json(*answer));
    if (verb.shows_window(request)) return capture_in_a_window(verb);
    switch (instance.acquire(250, false)) {
      case SingleInstance::Lock::Acquired:
        return finish(run_alone(verb, request, folder));
      case SingleInstance::Lock::Unavailable:
        return finish(VerbResult::fail(
            CommandLine::tr(
                "Vantrel Wizard cannot use its data folder %1: the lock file %2 cannot be made "
                "there. Make sure that you may write in the folder and that its disk is not full.")
                .arg(QString::fromStdString(folder), instance.lock_file())));
      case SingleInstance::Lock::HeldElsewhere:
        break;
    }
    if (waited.elapsed() > longest_wait_ms)
      return finish(VerbResult::fail(
          CommandLine::tr(
              "The data folder %1 is locked by a copy of Vantrel Wizard that does not answer. If a "
              "copy is running, end it; otherwise delete the file %2.")
              .arg(QString::fromStdString(folder), instance.lock_file())));
  }
}
