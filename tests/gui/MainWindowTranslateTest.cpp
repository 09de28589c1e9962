// The main window in another language: texts at start from the stored
// language, the Language menu, a switch that reaches every registered
// window (texts the window keeps for later included), and the menu's way to
// the translation editor and to sending a translation.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "app/MyApp.h"
#include "app/ParsedTransactionView.h"
#include "app/SettingsKeys.h"
#include "app/ShellTexts.h"
#include "app/Storage.h"
#include "app/gui/MainWindow.h"
#include "app/gui/MainWindowTranslate.h"
#include "app/gui/SelfTranslateForm.h"
#include "check/StatementCheck.h"
#include "platform/KnownFolders.h"
#include "platform/Shell.h"
#include "services/Translator.h"
#include "support/PdfWriter.h"
#include "support/SampleStatements.h"
#include "support/TestEnvironment.h"
#include "ui_MainWindow.h"

namespace {

class TOtherWindow : public Services::ITranslatable {
 public:
  void Translate(quint16 iKey, const QString& value) override {
    if (iKey == 10003) Browse = value;
  }
  QString GetTranslateSectionName() const override { return QStringLiteral("TfmMain"); }
  void PostTranslate() override {}
  QString Browse;
};

// Records the open and save dialogs' captions and filters and cancels them.
class TCaptionDialogs : public Platform::IFileDialogs {
 public:
  TCaptionDialogs() { Platform::SetFileDialogs(this); }
  ~TCaptionDialogs() override { Platform::SetFileDialogs(nullptr); }
  QStringList GetOpenFileNames(const QString& caption, const QString&, const QString&,
                               const QString& filter) override {
    Shown << caption + QLatin1Char('|') + filter;
    return {};
  }
  QString GetSaveFileName(const QString& caption, const QString&, const QString&, const QString& filter) override {
    Shown << caption + QLatin1Char('|') + filter;
    return {};
  }
  QStringList Shown;
};

class MainWindowTranslateTest : public ::testing::Test {
 protected:
  MainWindowTranslateTest() {
    FFolders.RoamingAppDataPath = FDir.filePath(QStringLiteral("config"));
    FFolders.DocumentsPath = FDir.filePath(QStringLiteral("docs"));
    FFolders.DownloadsPath = FDir.filePath(QStringLiteral("downloads"));
    FFolders.TempPath = FDir.path();
    Platform::SetKnownFolders(&FFolders);
    InitStorages(QStringLiteral("VARNOKA"));
    Services::ResetTranslator();
  }
  ~MainWindowTranslateTest() override {
    FWindow.reset();
    Services::ResetTranslator();
    ResetStorages();
    Platform::SetKnownFolders(nullptr);
  }
  TfmMain& Start() {
    FWindow = std::make_unique<TfmMain>(AppStorage(), QStringList());
    return *FWindow;
  }
  Ui::TfmMain& Ui() { return FWindow->Controls(); }
  QString Header(const QString& english) {
    const QStringList& header = TParsedTransactionView::Header();
    return Ui().lvImport->headerItem()->text(int(header.indexOf(english)));
  }
  QList<QAction*> LanguageItems() {
    Ui().mnLanguage->popup(QPoint(0, 0));  // runs the menu's aboutToShow
    Ui().mnLanguage->hide();
    QList<QAction*> items;
    for (QAction* item : Ui().mnLanguage->actions())
      if (!item->data().toString().isEmpty()) items << item;
    return items;
  }

  QTemporaryDir FDir;
  TestSupport::TScopedPlatform FPlatform;
  Platform::TFixedKnownFolders FFolders;
  std::unique_ptr<TfmMain> FWindow;
};

TEST_F(MainWindowTranslateTest, TheStoredLanguageTranslatesTheWindowAtStart) {
  AppStorage().WriteString(SettingsKeys::kLanguage, QStringLiteral("de"));
  Start();
  EXPECT_EQ(Services::Translator().Language(), "de");
  EXPECT_EQ(Ui().btReadFile->text(), "Durchsuchen");
  EXPECT_EQ(Ui().mnFile->title(), "Datei");
  EXPECT_EQ(Ui().edFileName->placeholderText(), "Dateinamen hier eingeben oder über „Durchsuchen“ laden...");
  EXPECT_EQ(Header("Date"), "Datum");
  EXPECT_EQ(Header("Check #"), "Scheck-Nr.");
  EXPECT_EQ(FWindow->Translation().Text(10044, "Save data to..."), "Daten speichern unter...");
  // The side panels' labels, the tabs and the Convert button too.
  EXPECT_EQ(Ui().laTarget->text(), "Zielprogramm:");
  EXPECT_EQ(Ui().laOFXEncoding->text(), "Zeichensatz:");
  EXPECT_EQ(Ui().btSave->text(), "Konvertieren");
  EXPECT_EQ(Ui().pcMain->tabText(Ui().pcMain->indexOf(Ui().tsSource)), "Quelle");
  // The open dialog speaks it too, and follows a change.
  TCaptionDialogs dialogs;
  Ui().btReadFile->click();
  Services::Translator().SetLanguage(QStringLiteral("en"));
  Ui().btReadFile->click();
  EXPECT_EQ(dialogs.Shown, QStringList({"Datei mit Buchungen auswählen|PDF Files (*.pdf *.PDF);;Alle Dateien (*)",
                                        "Select a file with transactions|PDF Files (*.pdf *.PDF);;All Files (*)"}));
  // The user data folder comes first in the search.
  EXPECT_EQ(Services::Translator().GetPathToWrite(), TMainWindowTranslation::UserDataFolder());
}

TEST_F(MainWindowTranslateTest, TheLanguageMenuListsOneEntryPerLanguageWithTexts) {
  AppStorage().WriteString(SettingsKeys::kLanguage, QStringLiteral("EN-CA"));
  Start();
  const QList<QAction*> items = LanguageItems();
  QStringList captions, codes, checked;
  for (QAction* item : items) {
    captions << item->text();
    codes << item->data().toString();
    if (item->isChecked()) checked << item->data().toString();
  }
  EXPECT_EQ(codes, QStringList({"de", "en", "en-ca", "es", "fr", "it", "pl", "pt", "ru", "uk"}));
  EXPECT_EQ(captions, QStringList({"de - Deutsch", "en - English", "en - English ( Canada )", "es - español",
                                   "fr - français", "it - italiano", "pl - polski", "pt - português",
                                   "ru - русский", "uk - українська"}));
  EXPECT_EQ(checked, QStringList({"en-ca"}));  // the code matches without regard to case
  // The fixed items stay first; Submit only for a language file on disk.
  const QList<QAction*> all = Ui().mnLanguage->actions();
  ASSERT_GE(all.size(), 3);
  EXPECT_EQ(all[0], Ui().mnAddEditTranslation);
  EXPECT_EQ(all[1], Ui().Submitselectedtranslation1);
  EXPECT_TRUE(all[2]->isSeparator());
  EXPECT_FALSE(Ui().Submitselectedtranslation1->isEnabled());
  // Opening the menu again builds the same list, not a second one.
  EXPECT_EQ(LanguageItems().size(), 10);
}

TEST_F(MainWindowTranslateTest, ChoosingALanguageRetranslatesEveryWindowAndIsStored) {
  AppStorage().WriteString(SettingsKeys::kLanguage, QStringLiteral("de"));
  Start();
  TOtherWindow other;
  Services::Translator().Translate(&other);
  EXPECT_EQ(other.Browse, "Durchsuchen");

  QAction* canadian = nullptr;
  for (QAction* item : LanguageItems())
    if (item->data().toString() == "en-ca") canadian = item;
  ASSERT_NE(canadian, nullptr);
  FWindow->Translation().LanguageItemClick(canadian);

  EXPECT_EQ(AppStorage().ReadString(SettingsKeys::kLanguage, QString()), "en-ca");
  EXPECT_EQ(Ui().btReadFile->text(), "Browse");
  EXPECT_EQ(other.Browse, "Browse");
  EXPECT_EQ(Header("Check #"), "Cheque #");
  EXPECT_EQ(Ui().ckOpenAfterSave->text(), "Open after convert");
  EXPECT_EQ(FWindow->Translation().Text(10044, QString()), "Save data to...");

  // A language file the user wrote wins over the built-in one, and the menu
  // then offers to submit it.
  QFile file(TMainWindowTranslation::UserDataFolder() + "en-ca.lng");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("\xEF\xBB\xBF[TfmMain]\r\n10003 = Browse, eh\r\n");
  file.close();
  Services::Translator().SetLanguage("en-ca");
  EXPECT_EQ(Ui().btReadFile->text(), "Browse, eh");
  EXPECT_EQ(Header("Check #"), "Cheque #");  // keys the file lacks keep their text
  LanguageItems();
  EXPECT_TRUE(Ui().Submitselectedtranslation1->isEnabled());
  Services::Translator().RemoveForm(&other);
}

TEST_F(MainWindowTranslateTest, TheEditorSavesALanguageTheWindowThenSpeaksAndSubmitSaysWhereItCannotSend) {
  TMyApp identity;  // names no web site, whatever the build says
  identity.Version = QStringLiteral("3.0.9.1");
  SetMyApp(identity);
  Start();
  // The editor runs modally; the test works it once it shows.
  bool edited = false;
  QTimer::singleShot(0, FWindow.get(), [&] {
    auto* form = dynamic_cast<TfmSelfTranslate*>(QApplication::activeModalWidget());
    if (!form) return;
    form->rbEditExistingTranslation->setChecked(true);
    form->cbExistingLanguageLocale->setCurrentIndex(form->cbExistingLanguageLocale->findData(QStringLiteral("de")));
    QTableWidget* list = form->listTranslation;
    for (int row = 0; row < list->rowCount(); ++row)
      if (list->item(row, 1)->data(Qt::UserRole).toString() == "10003") list->item(row, 1)->setText("Stöbern");
    FPlatform.Messages.Answer = false;  // not sent
    form->btSaveClick();
    edited = true;
  });
  QTimer guard;  // never left hanging should the editor not show
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  guard.start(20000);
  FWindow->Translation().mnAddEditTranslationClick();
  ASSERT_TRUE(edited);
  EXPECT_EQ(Services::Translator().Language(), "de");
  EXPECT_EQ(Ui().btReadFile->text(), "Stöbern");
  EXPECT_EQ(Ui().mnFile->title(), "Datei");
  EXPECT_EQ(AppStorage().ReadString(SettingsKeys::kLanguage, QStringLiteral("none")), "none");  // not stored

  // The saved file is on disk, so it may be submitted; this build names no
  // web site, so it is not sent and the user is told where to send it.
  LanguageItems();
  EXPECT_TRUE(Ui().Submitselectedtranslation1->isEnabled());
  FPlatform.Messages.Messages.clear();
  Ui().Submitselectedtranslation1->trigger();
  ASSERT_EQ(FPlatform.Messages.Messages.size(), 1);
  EXPECT_TRUE(FPlatform.Messages.Messages[0].contains(MyApp().SupportAddress));
  EXPECT_TRUE(FPlatform.Messages.Messages[0].contains(TMainWindowTranslation::UserDataFolder() + "de.lng"));
  ResetMyApp();
}

// The messages about reading and saving and the notes under the account
// boxes speak the window's language, and follow a change of it; without a
// window (batch mode) the messages stay English.
TEST_F(MainWindowTranslateTest, MessagesAndAccountNotesFollowTheLanguageWhileBatchTextsStayEnglish) {
  const QString notPdf = FDir.filePath(QStringLiteral("letter.pdf"));
  {
    QFile file(notPdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("This is a letter, not a statement.\n");
  }
  const QString scan = FDir.filePath(QStringLiteral("scan.pdf"));
  TestSupport::TPdfWriter blank;
  blank.AddPage();
  blank.Save(scan);
  FileNames::TWriteResult noFolder;
  noFolder.Failure = FileNames::TWriteFailure::NoSuchFolder;
  auto loadBoth = [&] {
    FPlatform.Messages.Messages.clear();
    FWindow->LoadInputFile(notPdf);
    FWindow->LoadInputFile(scan);
    return FPlatform.Messages.Messages;
  };

  // English first: the language file's texts are the program's own.
  AppStorage().WriteString(SettingsKeys::kLanguage, QStringLiteral("en"));
  Start();
  const QString defaultNote = Ui().laDefaultAccountNumber->text();
  const QString readNote = Ui().laReadFromStatement->text();
  EXPECT_TRUE(defaultNote.startsWith("No account number was found on this statement")) << defaultNote.toStdString();
  const QStringList english = loadBoth();
  EXPECT_EQ(english, QStringList({"I could not read this file as a PDF file.",
                                  "I could not find any text data in this file. Please make sure it is not scanned "
                                  "PDF file, and it has transaction data."}));
  EXPECT_EQ(ShellTexts::CannotSave(noFolder), "Cannot save to this file: no such folder");

  Services::Translator().SetLanguage(QStringLiteral("de"));
  EXPECT_EQ(loadBoth(), QStringList({"Diese Datei konnte nicht als PDF-Datei gelesen werden.",
                                     "In dieser Datei wurden keine Textdaten gefunden. Bitte stellen Sie sicher, "
                                     "dass es sich nicht um eine gescannte PDF-Datei handelt und dass sie "
                                     "Buchungsdaten enthält."}));
  EXPECT_EQ(ShellTexts::CannotSave(noFolder), "In diese Datei kann nicht gespeichert werden: Ordner nicht vorhanden");
  EXPECT_EQ(ShellTexts::DamagedFile("page 1"),
            "Diese Datei ist beschädigt, ihr Text konnte nicht gelesen werden (page 1).");
  EXPECT_TRUE(Ui().laDefaultAccountNumber->text().startsWith("Auf diesem Kontoauszug wurde keine Kontonummer"));
  EXPECT_TRUE(Ui().laReadFromStatement->text().startsWith("Eingefärbte Felder"));

  // Back to English: the very texts of before.
  Services::Translator().SetLanguage(QStringLiteral("en"));
  EXPECT_EQ(loadBoth(), english);
  EXPECT_EQ(Ui().laDefaultAccountNumber->text(), defaultNote);
  EXPECT_EQ(Ui().laReadFromStatement->text(), readNote);

  // Without the window, German chosen or not, the texts are English.
  Services::Translator().SetLanguage(QStringLiteral("de"));
  FWindow.reset();
  EXPECT_EQ(ShellTexts::CannotRead(), "I could not read this file as a PDF file.");
  EXPECT_EQ(ShellTexts::CannotSave(noFolder), "Cannot save to this file: no such folder");
}

}  // namespace

namespace {

// The keys the program reads, found where it reads them: Text(key, ...),
// Counted(key, ...), a window's "case key:", a key table's "..., key}" and the
// update window's key names; the check's phrases follow CheckKey.
QSet<int> KeysTheProgramReads() {
  const QRegularExpression read(QStringLiteral(
      R"((?:\bText|\bCounted)\(\s*(\d{5})\b|\bcase (\d{5}):|,\s*(\d{5})\}|\bk\w+ = (\d{5}),)"));
  QSet<int> keys;
  QDirIterator files(QStringLiteral(VARNOKA_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                     QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(file.readAll());
    for (auto match = read.globalMatch(text); match.hasNext();) {
      const QRegularExpressionMatch m = match.next();
      for (int group = 1; group <= 4; ++group)
        if (m.hasCaptured(group) && !m.captured(group).isEmpty()) keys.insert(m.captured(group).toInt());
    }
  }
  for (int p = 0; p < int(StatementCheck::TPhrase::Count_); ++p)
    keys.insert(ShellTexts::CheckKey(StatementCheck::TPhrase(p)));
  return keys;
}

// A built-in language file as "section/key" -> value.
QMap<QString, QString> BuiltInTexts(const QString& code) {
  QMap<QString, QString> texts;
  QStringList lines;
  Services::Translator().GetLanguageFile(code, lines);
  QString section;
  for (const QString& line : lines) {
    if (line.startsWith(QLatin1Char('['))) {
      section = line.mid(1).section(QLatin1Char(']'), 0, 0);
      continue;
    }
    quint16 key = 0;
    QString value;
    Services::ParseLanguageEntry(line, key, value);
    if (key != 0) texts.insert(section + QLatin1Char('/') + QString::number(key), value);
  }
  return texts;
}

QStringList Placeholders(const QString& text) {
  QStringList found;
  for (auto m = QRegularExpression(QStringLiteral("%\\d|%s")).globalMatch(text); m.hasNext();) {
    const QString p = m.next().captured();
    if (!found.contains(p)) found << p;
  }
  found.sort();
  return found;
}

// Every key the program reads is in every built-in language, in the section
// of the window that reads it, with the placeholders of the English text and,
// for a text that counts something, one form per plural form of the language.
TEST_F(MainWindowTranslateTest, EveryKeyTheProgramReadsIsInEveryBuiltInLanguage) {
  const QSet<int> keys = KeysTheProgramReads();
  // The search found the keys of every window and of the check.
  for (const int known : {10003, 10043, 10072, 10313, 10322, 10323, 10343, 10348, 10350, 31001, 31005, 32015})
    EXPECT_TRUE(keys.contains(known)) << known;
  auto sectionOf = [](int key) {
    return key >= 32000 ? QStringLiteral("TfmSelfTranslate")
           : key >= 31000 ? QStringLiteral("TfmSelfUpdate")
                          : QStringLiteral("TfmMain");
  };
  const QMap<QString, QString> english = BuiltInTexts(QStringLiteral("en"));
  for (const char* name : {"de", "en", "en-ca", "es", "fr", "it", "pl", "pt", "ru", "uk"}) {
    const QString code = QString::fromLatin1(name);
    SCOPED_TRACE(name);
    const QMap<QString, QString> texts = BuiltInTexts(code);
    const bool threeForms = code == "pl" || code == "ru" || code == "uk";
    for (const int key : keys) {
      const QString at = sectionOf(key) + QLatin1Char('/') + QString::number(key);
      SCOPED_TRACE(at.toStdString());
      ASSERT_TRUE(texts.contains(at));
      const QString value = texts.value(at);
      EXPECT_FALSE(value.trimmed().isEmpty());
      const QStringList englishForms = english.value(at).split(QLatin1Char('|'));
      const QStringList forms = value.split(QLatin1Char('|'));
      EXPECT_EQ(forms.size(), englishForms.size() == 1 ? 1 : threeForms ? 3 : 2) << value.toStdString();
      for (const QString& form : forms)
        EXPECT_EQ(Placeholders(form), Placeholders(englishForms.last())) << form.toStdString();
    }
  }
  // The English file holds the program's own texts for the check.
  for (int p = 0; p < int(StatementCheck::TPhrase::Count_); ++p) {
    const auto phrase = StatementCheck::TPhrase(p);
    EXPECT_EQ(english.value(QStringLiteral("TfmMain/%1").arg(ShellTexts::CheckKey(phrase))),
              StatementCheck::EnglishOf(phrase));
  }
}

// Counted texts take the form the number asks for: Polish, Russian and
// Ukrainian have three (1; 2-4, 22-24 but not 12-14; the rest, where Russian
// and Ukrainian say 21 as they say 1).
TEST_F(MainWindowTranslateTest, PluralsComeOutRightInEveryLanguage) {
  const struct {
    const char* Language;
    int Rows;
    const char* Line;
  } cases[] = {
      {"pl", 1, "zgadza się: saldo początkowe 100.00 + 1 wiersz = saldo końcowe 50.00"},
      {"pl", 2, "zgadza się: saldo początkowe 100.00 + 2 wiersze = saldo końcowe 50.00"},
      {"pl", 5, "zgadza się: saldo początkowe 100.00 + 5 wierszy = saldo końcowe 50.00"},
      {"pl", 12, "zgadza się: saldo początkowe 100.00 + 12 wierszy = saldo końcowe 50.00"},
      {"pl", 21, "zgadza się: saldo początkowe 100.00 + 21 wierszy = saldo końcowe 50.00"},
      {"pl", 22, "zgadza się: saldo początkowe 100.00 + 22 wiersze = saldo końcowe 50.00"},
      {"ru", 1, "сходится: входящий остаток 100.00 + 1 строка = исходящий остаток 50.00"},
      {"ru", 2, "сходится: входящий остаток 100.00 + 2 строки = исходящий остаток 50.00"},
      {"ru", 5, "сходится: входящий остаток 100.00 + 5 строк = исходящий остаток 50.00"},
      {"ru", 11, "сходится: входящий остаток 100.00 + 11 строк = исходящий остаток 50.00"},
      {"ru", 21, "сходится: входящий остаток 100.00 + 21 строка = исходящий остаток 50.00"},
      {"ru", 22, "сходится: входящий остаток 100.00 + 22 строки = исходящий остаток 50.00"},
      {"uk", 1, "сходиться: вхідний залишок 100.00 + 1 рядок = вихідний залишок 50.00"},
      {"uk", 22, "сходиться: вхідний залишок 100.00 + 22 рядки = вихідний залишок 50.00"},
      {"uk", 25, "сходиться: вхідний залишок 100.00 + 25 рядків = вихідний залишок 50.00"},
      {"de", 1, "stimmt: Anfangssaldo 100.00 + 1 Zeile = Endsaldo 50.00"},
      {"de", 22, "stimmt: Anfangssaldo 100.00 + 22 Zeilen = Endsaldo 50.00"},
      {"fr", 0, "concorde : solde initial 100.00 + 0 ligne = solde final 50.00"},
      {"fr", 2, "concorde : solde initial 100.00 + 2 lignes = solde final 50.00"},
      {"en", 1, "reconciled: opening 100.00 + 1 row = closing 50.00"},
      {"en", 22, "reconciled: opening 100.00 + 22 rows = closing 50.00"},
  };
  Start();
  StatementCheck::TReport report;
  report.Outcome = StatementCheck::TOutcome::Reconciled;
  report.Figures.Opening = 100;
  report.Figures.Closing = 50;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Language) + " " + std::to_string(c.Rows));
    Services::Translator().SetLanguage(QString::fromLatin1(c.Language));
    report.Rows = c.Rows;
    EXPECT_EQ(ShellTexts::CheckLine(report, false).toStdString(), c.Line);
  }
  // The window's messages count the same way.
  Services::Translator().SetLanguage(QStringLiteral("pl"));
  EXPECT_EQ(ShellTexts::RowsRead(22, ShellTexts::FilesCount(5), 1),
            QStringLiteral("Odczytano 22 transakcje z 5 plików; pominięto 1 duplikat wiersza już wymienionego"));
  EXPECT_EQ(ShellTexts::ReadAgain(5), QStringLiteral("Wczytać wyciąg ponownie? Twoje zmiany w 5 wierszach zostaną utracone."));
  Services::Translator().SetLanguage(QStringLiteral("ru"));
  EXPECT_EQ(ShellTexts::RowsRead(21, QStringLiteral("a.pdf"), 2),
            QStringLiteral("Прочитана 21 операция из a.pdf; пропущены 2 дубликата уже показанных строк"));
  EXPECT_EQ(ShellTexts::UnwritableText(5, 1, QStringLiteral("Windows-1252")),
            QStringLiteral("В кодировке Windows-1252 нельзя записать 5 символов в 1 получателе; они заменены на «?». "
                           "Кодировка Unicode их сохраняет"));
  // Without the window the texts are English again.
  FWindow.reset();
  EXPECT_EQ(ShellTexts::RowsRead(1, QStringLiteral("a.pdf"), 0), QStringLiteral("1 transaction read from a.pdf"));
  EXPECT_EQ(ShellTexts::PluralForm(QStringLiteral("pl"), 22), 1);
}

// The check's line of a statement read follows a change of language, repairs
// and the marks of the rows with it; batch mode (no window) keeps English.
TEST_F(MainWindowTranslateTest, TheCheckLineOfAStatementReadFollowsTheLanguage) {
  const QString pdf = FDir.filePath(QStringLiteral("statement.pdf"));
  TestSupport::SampleStatements::CheckingWithoutYears().Pdf.Save(pdf);
  AppStorage().WriteString(SettingsKeys::kLanguage, QStringLiteral("en"));
  Start();
  FWindow->LoadInputFile(pdf);
  QLabel* line = Ui().laCheckLine;
  EXPECT_EQ(line->text(), QStringLiteral("reconciled: opening 1,000.00 + 6 rows = closing 2,265.44"));
  Services::Translator().SetLanguage(QStringLiteral("pl"));
  EXPECT_EQ(line->text(), QStringLiteral("zgadza się: saldo początkowe 1,000.00 + 6 wierszy = saldo końcowe 2,265.44"));
  Services::Translator().SetLanguage(QStringLiteral("uk"));
  EXPECT_EQ(line->text(), QStringLiteral("сходиться: вхідний залишок 1,000.00 + 6 рядків = вихідний залишок 2,265.44"));
  EXPECT_EQ(line->toolTip(), line->text());
  Services::Translator().SetLanguage(QStringLiteral("en"));
  EXPECT_EQ(line->text(), QStringLiteral("reconciled: opening 1,000.00 + 6 rows = closing 2,265.44"));

  // Two statements read: the line sums them up, in the language of the moment.
  FWindow->LoadInputFile(pdf);
  EXPECT_EQ(line->text(), QStringLiteral("2 statements: 2 reconciled"));
  Services::Translator().SetLanguage(QStringLiteral("pl"));
  EXPECT_EQ(line->text(), QStringLiteral("2 wyciągi: 2 zgadzają się"));
  EXPECT_TRUE(line->toolTip().startsWith(
      QStringLiteral("statement.pdf: zgadza się: saldo początkowe 1,000.00 + 6 wierszy = saldo końcowe 2,265.44\n")))
      << line->toolTip().toStdString();
  Services::Translator().SetLanguage(QStringLiteral("de"));
  EXPECT_EQ(line->text(), QStringLiteral("2 Kontoauszüge: 2 stimmen"));
  EXPECT_EQ(Ui().lvImport->headerItem()->text(TParsedTransactionView::ColumnCount()), QStringLiteral("Konto"));

  // Amounts as the list writes them: with a decimal comma, so does the line.
  FPlatform.SetDecimalMark(QLatin1Char(','));
  Services::Translator().SetLanguage(QStringLiteral("pl"));
  EXPECT_TRUE(line->toolTip().contains(QStringLiteral("saldo początkowe 1.000,00 + 6 wierszy = saldo końcowe 2.265,44")))
      << line->toolTip().toStdString();
  // Without the window the check writes its own figures.
  StatementCheck::TReport report;
  report.Outcome = StatementCheck::TOutcome::NotReconciled;
  report.Difference = 1234.5;
  FWindow.reset();
  EXPECT_EQ(ShellTexts::CheckLine(report, true), QStringLiteral("does not reconcile: 1,234.50 short (read by layout)"));
}

}  // namespace
