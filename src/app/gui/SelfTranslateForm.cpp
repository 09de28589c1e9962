/*
 * Holds the translation editor dialog and the code that sends a language file. The constructor
 * builds the widgets, fills two language lists with signals blocked, loads the first lines and
 * only then connects its handlers. LoadTranslation fills a two-column table in which every entry
 * row carries its key on the translation cell; EditedLines reads the rows back into lines, and
 * btSaveClick writes them and can hand the file to SendLanguageFile, which posts the body that
 * MultipartBody builds. Any cell edit sets FDirty, and from then on a change of either list no
 * longer reloads the table.
 */
#include "app/gui/SelfTranslateForm.h"

#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeDatabase>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/MyApp.h"
#include "platform/FileNames.h"
#include "platform/MessageSink.h"
#include "platform/Shell.h"
#include "services/HttpClient.h"

using Services::Translator;

namespace {

// The messages of the editor and of sending. They live beside the window
// rather than in it: "Submit selected translation" sends without opening
// the editor and shows them as the editor was last translated (English
// until it was opened once).
struct TSelfTranslateTexts {
  // English defaults; Translate replaces them with keys 32011 to 32015.
  QString SaveFailed = QStringLiteral("Could not save the language file. Please select another location");
  QString Response = QStringLiteral("Received response:");
  QString SendFailed = QStringLiteral("Unable to send the file. Please send us the file by email");
  QString SendQuestion =
      QStringLiteral("Would you like to send the language file to us to be included on the official release?");
  QString NoServer = QStringLiteral(
      "No server is configured to receive translations, so the file was not sent. Please send us the file by "
      "email");
};

TSelfTranslateTexts& Texts() {
  // One shared instance, so the static SendLanguageFile shows the texts the last editor received
  // even when no editor is open.
  static TSelfTranslateTexts texts;
  return texts;
}

// The whole request, answered or not, ends within this time.
constexpr int kSendTimeoutMs = 30000;
// Column of the editable text; the row's key rides on its item.
constexpr int kTranslationColumn = 1;
constexpr int kKeyRole = Qt::UserRole;

// "Please send us the file by email (support@...)".
QString WithSupportAddress(const QString& text) {
  // The text is followed by the application's support address in parentheses.
  return text + QStringLiteral(" (") + MyApp().SupportAddress + QLatin1Char(')');
}

// The key of an entry line, as the reference lookup compares it.
QString KeyText(const QString& line) { return line.left(line.indexOf(QLatin1Char('='))); }

// A form-data header value in quotes: no quote, no line break.
QByteArray Quoted(const QString& value) {
  // Quotes become %22 and CR and LF are dropped, so a file name cannot close the quoted value or
  // end the header line; a"b.lng becomes "a%22b.lng".
  QString safe = value;
  safe.replace(QLatin1Char('"'), QStringLiteral("%22"));
  safe.remove(QLatin1Char('\r'));
  safe.remove(QLatin1Char('\n'));
  return '"' + safe.toUtf8() + '"';
}

// Plain field values get the same line-break removal, without quoting.
QByteArray FieldText(const QString& value) {
  QString safe = value;
  safe.remove(QLatin1Char('\r'));
  safe.remove(QLatin1Char('\n'));
  return safe.toUtf8();
}

// Every language the system knows, each with its code with and without the
// country, once per caption, sorted by caption; `keep` picks the codes.
template <typename TKeep>
void FillLanguages(QComboBox* cb, const QString& selected, TKeep keep) {
  cb->clear();
  QList<Services::TMyLocaleInfo> entries;
  QSet<QString> captions;
  for (const QLocale& locale : Services::SystemLocales()) {
    // Both the bare and the regional code are offered. Captions are compared in lower case, and
    // the first locale with a given caption wins.
    for (const bool withCountry : {false, true}) {
      const Services::TMyLocaleInfo info = Services::TNorvaneTranslator::GetMyLocaleInfo(locale, withCountry);
      if (!keep(info.CountryLanguage)) continue;
      const QString caption = info.Caption.toLower();
      if (captions.contains(caption)) continue;
      captions.insert(caption);
      entries << info;
    }
  }
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
    return collator.compare(a.Caption, b.Caption) < 0;
  });
  for (const Services::TMyLocaleInfo& info : entries) cb->addItem(info.Caption, info.CountryLanguage);
  // The match is exact and case-sensitive; when no entry matches, the index becomes -1 and
  // GetSelectedLanguage returns an empty code.
  cb->setCurrentIndex(cb->findData(selected, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// An empty code counts as unavailable without asking the translator.
bool Available(const QString& code) { return !code.isEmpty() && Translator().IsTranslationAvailable(code); }

}  // namespace

QByteArray LanguageFileBytes(const QStringList& lines) {
  // Starts with the UTF-8 byte-order mark, and every line, the last one included, ends with CR LF.
  QByteArray bytes("\xEF\xBB\xBF");
  for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
  return bytes;
}

TfmSelfTranslate::TfmSelfTranslate(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Translate yourself! (Thank you in advance!)"));
  setSizeGripEnabled(true);
  rbCreateNewTranslation = new QRadioButton(QStringLiteral("Create New Translation"), this);
  rbCreateNewTranslation->setChecked(true);
  cbLanguageLocale = new QComboBox(this);
  laBasedOn = new QLabel(QStringLiteral("Based on:"), this);
  rbEditExistingTranslation = new QRadioButton(QStringLiteral("Edit Existing Translation"), this);
  cbExistingLanguageLocale = new QComboBox(this);
  btLoad = new QPushButton(QStringLiteral("Load"), this);
  laStep3 = new QLabel(QStringLiteral("Translation:"), this);
  // The table starts with no rows and two columns: the reference text and the editable
  // translation.
  listTranslation = new QTableWidget(0, 2, this);
  listTranslation->setHorizontalHeaderLabels({QStringLiteral("Original"), QStringLiteral("Translation")});
  listTranslation->verticalHeader()->hide();
  listTranslation->horizontalHeader()->setStretchLastSection(true);
  listTranslation->setColumnWidth(0, 243);
  listTranslation->setColumnWidth(1, 292);
  listTranslation->setWordWrap(false);
  btSave = new QPushButton(QStringLiteral("Save"), this);
  for (QComboBox* cb : {cbLanguageLocale, cbExistingLanguageLocale}) {
    cb->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cb->setMinimumContentsLength(24);
  }

  auto* choice = new QGridLayout;
  choice->addWidget(rbCreateNewTranslation, 0, 0);
  choice->addWidget(cbLanguageLocale, 1, 0);
  choice->addWidget(laBasedOn, 1, 1);
  choice->addWidget(rbEditExistingTranslation, 0, 2);
  choice->addWidget(cbExistingLanguageLocale, 1, 2);
  choice->addWidget(btLoad, 1, 3);
  choice->setColumnStretch(0, 1);
  choice->setColumnStretch(2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btSave);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choice);
  layout->addWidget(laStep3);
  layout->addWidget(listTranslation, 1);
  layout->addLayout(buttons);
  resize(600, 480);

  // The lists are filled with signals blocked and before any connection exists, so the first load
  // has to be started explicitly.
  FillExistingLanguages();
  FillAllLanguages();
  btLoadClick();

  // No call is made here because the create mode starts checked with its controls visible. When
  // ShowSelfTranslate checks the edit mode, this signal hides them.
  connect(rbCreateNewTranslation, &QRadioButton::toggled, this, [this](bool on) { ShowBasedOnControls(on); });
  // Either list reloads the table only while no cell has been edited.
  connect(cbLanguageLocale, &QComboBox::currentIndexChanged, this, [this] { ListChanged(); });
  connect(cbExistingLanguageLocale, &QComboBox::currentIndexChanged, this, [this] { ListChanged(); });
  connect(btLoad, &QPushButton::clicked, this, [this] { btLoadClick(); });
  connect(btSave, &QPushButton::clicked, this, [this] { btSaveClick(); });
  // Programmatic fills also emit itemChanged, which is why LoadTranslation blocks the table's
  // signals.
  connect(listTranslation, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { CellChanged(item); });

  // Runs last, once every widget that Translate touches exists.
  Translator().Translate(this);
}

TfmSelfTranslate::~TfmSelfTranslate() { Translator().RemoveForm(this); }

QString TfmSelfTranslate::ShowSelfTranslate(const QString& aLanguage, const QString& AppInternalName,
                                            const QString& AppVersion, const QString& aUrlHome, QWidget* parent) {
  QString result = aLanguage;
  // The form lives on the stack and is destroyed on return; without a parent, the active window is
  // used.
  TfmSelfTranslate form(parent ? parent : QApplication::activeWindow());
  form.UrlHome = aUrlHome;
  form.AppName = AppInternalName;
  form.AppVer = AppVersion;
  // When the current language is the default one, the editor opens in edit mode.
  if (Translator().Language() == Translator().GetDefaultLanguage()) form.rbEditExistingTranslation->setChecked(true);
  // Only btSaveClick accepts, after a successful save, so the result changes only then.
  if (form.exec() == QDialog::Accepted) result = form.GetTargetLanguage();
  return result;
}

void TfmSelfTranslate::Translate(quint16 iKey, const QString& value) {
  TSelfTranslateTexts& texts = Texts();
  switch (iKey) {
    case 32001: setWindowTitle(value); break;
    case 32002: rbCreateNewTranslation->setText(value); break;
    case 32003: rbEditExistingTranslation->setText(value); break;
    case 32004: laBasedOn->setText(value); break;
    case 32005: laStep3->setText(value); break;
    case 32007: btLoad->setText(value); break;
    // The header items exist because setHorizontalHeaderLabels created them in the constructor.
    case 32008: listTranslation->horizontalHeaderItem(0)->setText(value); break;
    case 32009: listTranslation->horizontalHeaderItem(1)->setText(value); break;
    case 32010: btSave->setText(value); break;
    case 32011: texts.SaveFailed = value; break;
    case 32012: texts.Response = value; break;
    case 32013: texts.SendFailed = value; break;
    case 32014: texts.SendQuestion = value; break;
    case 32015: texts.NoServer = value; break;
    default: break;
  }
}

QString TfmSelfTranslate::GetSelectedLanguage(const QComboBox* cb) {
  return cb->currentIndex() < 0 ? QString() : cb->currentData().toString();
}

void TfmSelfTranslate::ShowBasedOnControls(bool show) {
  laBasedOn->setVisible(show);
  cbLanguageLocale->setVisible(show);
}

QString TfmSelfTranslate::GetTargetLanguage() const {
  // In edit mode the target is the chosen existing language; otherwise it is the language chosen
  // from the full list.
  return GetSelectedLanguage(rbEditExistingTranslation->isChecked() ? cbExistingLanguageLocale : cbLanguageLocale);
}

// The reference always comes from the existing list, so in edit mode a language is shown beside
// itself.
QString TfmSelfTranslate::GetBasedOnLanguage() const { return GetSelectedLanguage(cbExistingLanguageLocale); }

void TfmSelfTranslate::FillExistingLanguages() {
  // Blocked so that refilling does not reach ListChanged and reload the table.
  const QSignalBlocker quiet(cbExistingLanguageLocale);
  FillLanguages(cbExistingLanguageLocale, Translator().Language(), Available);
}

void TfmSelfTranslate::FillAllLanguages() {
  const QSignalBlocker quiet(cbLanguageLocale);
  FillLanguages(cbLanguageLocale, Translator().GetDefaultLanguage(), [](const QString&) { return true; });
}

void TfmSelfTranslate::LoadTranslation(const QString& reference, const QString& target) {
  QStringList referenceLines;
  if (Available(reference)) Translator().GetLanguageFile(reference, referenceLines);
  QStringList lines;
  bool haveLines = false;
  // The target's own lines are preferred. When the target has no texts or an empty file, the
  // reference lines are used, so a new language starts with the reference text in both columns.
  if (Available(target)) {
    Translator().GetLanguageFile(target, lines);
    haveLines = true;
  }
  if ((!haveLines || lines.isEmpty()) && Available(reference)) {
    lines = referenceLines;
    haveLines = true;
  }
  if (!haveLines) return;  // neither has texts: the editor keeps its lines

  // Filling the cells is no edit of the user's.
  const QSignalBlocker quiet(listTranslation);
  // Clearing to zero rows first drops the previous items before the new rows are created.
  listTranslation->setRowCount(0);
  listTranslation->setRowCount(int(lines.size()));
  for (int row = 0; row < lines.size(); ++row) {
    const QString& line = lines.at(row);
    auto* original = new QTableWidgetItem;
    original->setFlags(original->flags() & ~Qt::ItemIsEditable);
    auto* translation = new QTableWidgetItem;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // With no '=' the line gets no key data, so EditedLines writes it back exactly as shown.
    if (eq < 0) {
      // A section header (or a line that is no entry): shown, kept as it is.
      original->setText(line);
      translation->setText(line);
      translation->setFlags(translation->flags() & ~Qt::ItemIsEditable);
      QFont bold = translation->font();
      bold.setBold(true);
      original->setFont(bold);
      translation->setFont(bold);
    } else {
      const QString key = KeyText(line);
      const QString value = line.mid(eq + 1);
      QString referenceText;
      // A linear scan with a case-insensitive key comparison. Keys are compared as written,
      // surrounding spaces included, and the first match wins.
      for (const QString& candidate : referenceLines)
        if (candidate.contains(QLatin1Char('=')) && KeyText(candidate).compare(key, Qt::CaseInsensitive) == 0) {
          referenceText = candidate.mid(candidate.indexOf(QLatin1Char('=')) + 1);
          break;
        }
      // Falls back to the line's own value when the reference has no text for the key.
      original->setText((referenceText.isEmpty() ? value : referenceText).trimmed());
      translation->setText(value.trimmed());
      // The trimmed key marks the row as an entry and is what EditedLines writes back.
      translation->setData(kKeyRole, key.trimmed());
    }
    listTranslation->setItem(row, 0, original);
    listTranslation->setItem(row, kTranslationColumn, translation);
  }
}

QStringList TfmSelfTranslate::EditedLines() const {
  QStringList lines;
  for (int row = 0; row < listTranslation->rowCount(); ++row) {
    const QTableWidgetItem* item = listTranslation->item(row, kTranslationColumn);
    if (!item) continue;
    const QVariant key = item->data(kKeyRole);
    // Rows without key data, the section headers, are copied verbatim.
    if (!key.isValid()) {
      lines << item->text();
      continue;
    }
    // One entry is one line: a pasted line break would split it.
    QString value = item->text();
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Written with spaces around '='; key Title with text " Hello " becomes "Title = Hello".
    lines << key.toString() + QStringLiteral(" = ") + value.trimmed();
  }
  return lines;
}

void TfmSelfTranslate::btLoadClick() { LoadTranslation(GetBasedOnLanguage(), GetTargetLanguage()); }

void TfmSelfTranslate::ListChanged() {
  // Once the user has edited a cell, a list change never reloads the table; Load still does.
  if (!FDirty) btLoadClick();
}

void TfmSelfTranslate::CellChanged(QTableWidgetItem* item) {
  if (item) FDirty = true;
}

void TfmSelfTranslate::btSaveClick() {
  // The first attempt uses the translator's write path plus the target code and ".lng".
  QString fileName = Translator().GetPathToWrite() + GetTargetLanguage() + QStringLiteral(".lng");
  bool saved = false;
  // The first pass writes without asking; every later pass asks for a place, and cancelling leaves
  // without accepting the dialog.
  for (bool first = true; !saved; first = false) {
    if (!first) {
      const QString chosen = Platform::FileDialogs().GetSaveFileName(
          QStringLiteral("Save the language file"), QFileInfo(fileName).path(), fileName,
          QStringLiteral("Language files (*.lng);;All files (*)"));
      if (chosen.isEmpty()) return;
      fileName = chosen;
    }
    if (listTranslation->rowCount() == 0) continue;  // nothing to write: ask for another place
    if (FileNames::WriteWhole(fileName, LanguageFileBytes(EditedLines()))) {
      saved = true;
    } else {
      // After a failed write the loop goes on and asks for another location.
      Platform::ShowMessageBox(Texts().SaveFailed, Platform::TMessageKind::Error);
    }
  }
  // Sending is offered only when the file exists and the user agrees; after a save the dialog is
  // accepted either way.
  if (FileNames::IsFile(fileName) &&
      Platform::ShowMessageBox(Texts().SendQuestion, Platform::TMessageKind::Question))
    SendLanguageFile(GetTargetLanguage(), fileName, AppName, AppVer, UrlHome);
  accept();
}

QByteArray TfmSelfTranslate::MultipartBody(const QString& aLanguage, const QString& fileName,
                                           const QByteArray& fileBytes, const QString& AppInternalName,
                                           const QString& AppVersion, const QByteArray& boundary) {
  QByteArray body;
  // Each field is a part made of the delimiter, its Content-Disposition header, a blank line and
  // the value.
  const auto field = [&](const char* name, const QString& value) {
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" +
            FieldText(value) + "\r\n";
  };
  field("type", AppInternalName);
  field("version", AppVersion);
  field("language", aLanguage);
  // The media type is chosen by the file name's extension only; the bytes are not inspected.
  const QString mediaType = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).name();
  body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=" +
          Quoted(QFileInfo(fileName).fileName()) + "\r\nContent-Type: " + mediaType.toLatin1() + "\r\n\r\n" +
          fileBytes + "\r\n--" + boundary + "--\r\n";
  return body;
}

bool TfmSelfTranslate::SendLanguageFile(const QString& aLanguage, const QString& aFileName,
                                        const QString& AppInternalName, const QString& AppVersion,
                                        const QString& aUrlHome) {
  const TSelfTranslateTexts& texts = Texts();
  // With no product page, the message shows the file's path so that it can be sent by hand, and
  // nothing is read.
  if (aUrlHome.isEmpty()) {
    Platform::ShowMessageBox(WithSupportAddress(texts.NoServer) + QStringLiteral("\n\n") +
                                 QDir::toNativeSeparators(aFileName),
                             Platform::TMessageKind::Information);
    return false;
  }
  QFile file(aFileName);
  QByteArray bytes;
  bool read = FileNames::IsFile(aFileName) && file.open(QIODevice::ReadOnly);
  if (read) {
    // At most one byte over the limit is read, so an oversized file is detected without reading it
    // whole and is not sent.
    bytes = file.read(Services::kMaxLanguageFileBytes + 1);
    read = file.error() == QFileDevice::NoError && bytes.size() <= Services::kMaxLanguageFileBytes;
  }
  THttpResult result;
  // No request is made when the file could not be read.
  if (read) {
    QByteArray boundary;
    // A random 64-bit hex suffix is drawn again until it does not occur in the file's bytes, as
    // MultipartBody requires.
    do {
      boundary = "VarnokaFormBoundary" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    } while (bytes.contains(boundary));
    QString address = aUrlHome;
    // Exactly one slash joins the page and the script, so both ".../app" and ".../app/" lead to
    // ".../app/lib/translate.php".
    if (!address.endsWith(QLatin1Char('/'))) address += QLatin1Char('/');
    result = THttpClient::Post(address + QStringLiteral("lib/translate.php"),
                               MultipartBody(aLanguage, aFileName, bytes, AppInternalName, AppVersion, boundary),
                               {{"Content-Type", "multipart/form-data; boundary=" + boundary}}, kSendTimeoutMs);
  }
  if (!result.Ok) {
    Platform::ShowMessageBox(WithSupportAddress(texts.SendFailed), Platform::TMessageKind::Information);
    return false;
  }
  // The server's answer is decoded as UTF-8 and shown beneath the Response text.
  Platform::ShowMessageBox(texts.Response + QLatin1Char('\n') + QString::fromUtf8(result.Body),
                           Platform::TMessageKind::Information);
  return true;
}
