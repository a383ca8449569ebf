/*
 * Builds the export and import page and runs both actions from its buttons. The radio buttons are
 * made from kFormats in table order and joined to a button group whose ids are those table
 * indexes, so the checked id picks the format an export writes. Export asks for a file name, hands
 * the session's records to export_to and reports the files written. Import reads the chosen file
 * whole, lets the exchange code tell its format and parse it, and hands the batch to the session.
 * Both report through show_result, which hides the result label and the problem list whenever they
 * are empty.
 */
#include "ui/Exchange.h"

#include <QButtonGroup>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/ExchangeFormats.h"
#include "app/WorkSession.h"
#include "ui/CoreTexts.h"
#include "ui/Pictures.h"
#include "ui/Prompts.h"
#include "ui/Widgets.h"

namespace {

// The formats as the page offers them, in the order of its radio buttons.
struct FormatChoice {
  // The format handed to export_to when this choice is checked.
  ExportFormat format;
  // The object name the radio button gets.
  const char* button;
  // Kept untranslated here and passed through tr when the button is made; the ampersand marks the
  // button's shortcut letter.
  const char* caption;
  const char* suggested;  // the file name the file dialog offers
  // The file dialog's filter, likewise translated only when an export asks for a file.
  const char* filter;
};
// Entry i here is button id i in the group and the i-th pointer in the constructor's buttons
// array, so these orders must stay the same.
const FormatChoice kFormats[] = {
    {ExportFormat::Json, "rbtnJson",
     QT_TRANSLATE_NOOP("TfmExchange",
                       "&JSON: everything, to restore it or to move it to another "
                       "computer"),
     "vantrel-wizard.json", QT_TRANSLATE_NOOP("TfmExchange", "JSON files (*.json)")},
    {ExportFormat::Csv, "rbtnCsv",
     QT_TRANSLATE_NOOP("TfmExchange", "&CSV: a file per store, for spreadsheets"),
     "vantrel-wizard.csv", QT_TRANSLATE_NOOP("TfmExchange", "CSV files (*.csv)")},
    {ExportFormat::ICalendar, "rbtnIcs",
     QT_TRANSLATE_NOOP("TfmExchange",
                       "i&Calendar: actions, someday/maybe items and projects as "
                       "to-dos, the time ledger as events"),
     "vantrel-wizard.ics", QT_TRANSLATE_NOOP("TfmExchange", "iCalendar files (*.ics)")},
    {ExportFormat::TodoTxt, "rbtnTodoTxt",
     QT_TRANSLATE_NOOP("TfmExchange", "&todo.txt: the open actions, a line each"), "todo.txt",
     QT_TRANSLATE_NOOP("TfmExchange", "todo.txt lists (*.txt)")},
};

// A label made as named_label makes it, with its own font copied and set bold, so only the weight
// differs from other labels.
QLabel* section_heading(const QString& text, const char* name, QWidget* parent) {
  QLabel* label = named_label(text, name, parent);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

}  // namespace

TfmExchange::TfmExchange(Navigator& nav, WorkSession& session)
    : TfmPage(nav, session, "TfmExchange"), m_formats(new QButtonGroup(this)) {
  QLabel* lblTitle = page_heading(tr("Export and Import"), "lblTitle", this);
  QLabel* lblAbout = named_label(
      tr("Take your records to the programs you use besides this one, or bring theirs in."),
      "lblAbout", this);
  lblAbout->setWordWrap(true);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(18, 14, 18, 14);
  page->setSpacing(8);
  page->addWidget(lblTitle);
  page->addWidget(lblAbout);
  page->addSpacing(6);
  page->addWidget(section_heading(tr("Export"), "lblExport", this));
  // The members are filled through this array so that each one points at the button built from the
  // same kFormats entry.
  QRadioButton** buttons[] = {&rbtnJson, &rbtnCsv, &rbtnIcs, &rbtnTodoTxt};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QRadioButton(tr(kFormats[i].caption), this);
    b->setObjectName(kFormats[i].button);
    // The id is the table index that export_records reads back through checkedId.
    m_formats->addButton(b, i);
    page->addWidget(b);
    *buttons[i] = b;
  }
  // A QButtonGroup is exclusive by default, so once JSON is checked one of the four buttons stays
  // checked.
  rbtnJson->setChecked(true);
  btnExport = list_button(tr("&Export…"), "btnExport", this, 110);
  connect(btnExport, &QPushButton::clicked, this, [this] { export_records(); });
  page->addWidget(btnExport, 0, Qt::AlignLeft);

  page->addSpacing(10);
  page->addWidget(section_heading(tr("Import"), "lblImport", this));
  QLabel* lblImportAbout = named_label(
      tr("A JSON export of Vantrel Wizard (into a data folder that holds nothing yet, it puts "
         "everything back as it was), the to-dos of an iCalendar file, or a todo.txt list. What "
         "is here already is not added again."),
      "lblImportAbout", this);
  lblImportAbout->setWordWrap(true);
  page->addWidget(lblImportAbout);
  btnImport = list_button(tr("&Import…"), "btnImport", this, 110);
  connect(btnImport, &QPushButton::clicked, this, [this] { import_file(); });
  page->addWidget(btnImport, 0, Qt::AlignLeft);

  page->addSpacing(10);
  lblResult = named_label({}, "lblResult", this);
  lblResult->setWordWrap(true);
  lblResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
  page->addWidget(lblResult);
  memProblems = new QPlainTextEdit(this);
  memProblems->setObjectName("memProblems");
  memProblems->setReadOnly(true);
  memProblems->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Stretch factor 1 gives the problem list the room the other widgets leave over.
  page->addWidget(memProblems, 1);
  page->addStretch();
  m_first_field = rbtnJson;
  // Hides the empty result label and the problem list until the first export or import.
  show_result({});
}

// An empty text hides the label and an empty list hides the problem box, so a call with only {}
// clears both.
void TfmExchange::show_result(const QString& text, const QStringList& problems) {
  lblResult->setText(text);
  lblResult->setVisible(!text.isEmpty());
  memProblems->setPlainText(problems.join('\n'));
  memProblems->setVisible(!problems.isEmpty());
}

void TfmExchange::export_records() {
  // checkedId is -1 only when no button is checked; the max then falls back to entry 0, JSON.
  const FormatChoice& choice = kFormats[std::max(0, m_formats->checkedId())];
  const std::optional<QString> file = prompts().choose_file_to_save(
      this, tr("Export"), QString::fromLatin1(choice.suggested), tr(choice.filter));
  // The dialog was cancelled: nothing is written and the last result stays shown.
  if (!file) return;
  const ExportResult r = export_to(choice.format, m_session.export_source(), file->toStdString());
  // The old result is cleared before the error shows, so an earlier success is never reported
  // beside it.
  if (!r.failure.empty()) {
    show_result({});
    show_error(this,
               tr("The export could not be written: %1").arg(QString::fromStdString(r.failure)));
    return;
  }
  // Only the file names are listed, with the folder named once, taken from the first file written:
  // two CSV files a.csv and b.csv in one folder read "Exported to a.csv, b.csv in" that folder.
  QStringList names;
  for (const std::string& written : r.written)
    names << QFileInfo(QString::fromStdString(written)).fileName();
  show_result(tr("Exported to %1 in %2.")
                  .arg(names.join(QStringLiteral(", ")),
                       QFileInfo(QString::fromStdString(r.written.front())).absolutePath()));
}

void TfmExchange::import_file() {
  const std::optional<QString> chosen = prompts().choose_file_to_open(
      this, tr("Import"),
      tr("Exports, calendars and todo.txt lists (*.json *.ics *.ical *.txt);;All files (*)"));
  if (!chosen) return;
  // Messages name the file alone; import_format_of gets this name too, with the contents, to tell
  // the format.
  const QString name = QFileInfo(*chosen).fileName();
  QFile file(*chosen);
  if (!file.open(QIODevice::ReadOnly)) {
    show_error(this, tr("The file %1 cannot be read: %2").arg(name, file.errorString()));
    return;
  }
  const QByteArray bytes = file.readAll();
  // The view reads the bytes in place, without a copy; bytes lives to the end of the function.
  const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  auto read = read_import(import_format_of(name.toStdString(), view), view);
  // read_import yields either a message saying why the file was refused or a batch of records; a
  // refusal clears the old result and imports nothing.
  if (const auto* refused = std::get_if<ExchangeMessage>(&read)) {
    show_result({});
    show_error(this,
               tr("Nothing was imported from %1. %2").arg(name, core_texts::exchange(*refused)));
    return;
  }
  // The batch is moved into the session, which returns the counts for the summary and the records
  // it left out.
  const ImportOutcome outcome = m_session.import_records(std::move(std::get<ImportBatch>(read)));
  QStringList problems;
  for (const ExchangeMessage& m : outcome.problems) problems << core_texts::exchange(m);
  QString text = tr("From %1: %2").arg(name, core_texts::import_summary(outcome));
  // The left-out records follow in the problem box, a line each, under this sentence.
  if (!problems.isEmpty()) text += ' ' + tr("These were left out:");
  show_result(text, problems);
}

QPixmap TfmExchange::picture(int size) {
  return pictures::painted(size, 40, [](QPainter& p) {
    // A sheet with one arrow leaving it and one coming in: records going out and coming in.
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.6));
    p.setBrush(QColor(0xFA, 0xFA, 0xF2));
    p.drawRect(QRectF(11, 5, 18, 30));
    p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1.4));
    for (double y : {11.0, 16.0, 21.0, 26.0}) p.drawLine(QPointF(14, y), QPointF(26, y));
    const auto arrow = [&p](QPointF from, QPointF to, const QColor& colour) {
      p.setPen(QPen(colour, 3.2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(from, to);
      // The head points whichever way the arrow runs: for the first arrow, 22 to 35, dir is 1, so
      // the tip lies at x 38 and the back corners at x 32, 4.5 above and below the line.
      const double dir = to.x() > from.x() ? 1.0 : -1.0;
      QPolygonF head;
      head << to + QPointF(dir * 3, 0) << to + QPointF(-dir * 3, -4.5)
           << to + QPointF(-dir * 3, 4.5);
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
      p.drawPolygon(head);
    };
    arrow(QPointF(22, 12), QPointF(35, 12), QColor(0x30, 0x80, 0x40));
    arrow(QPointF(18, 28), QPointF(5, 28), QColor(0x30, 0x60, 0xA0));
  });
}
