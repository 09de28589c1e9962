// The main window in another language: texts at start from the stored
// language, the Language menu, a switch that reaches every registered
// window (texts the window keeps for later included), and the menu's way to
// the translation editor and to sending a translation.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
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
#include "platform/KnownFolders.h"
#include "platform/Shell.h"
#include "services/Translator.h"
#include "support/PdfWriter.h"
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
