// The main window in another language: texts at start from the stored
// language, the Language menu, and a switch that reaches every registered
// window, texts the window keeps for later included.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "app/ParsedTransactionView.h"
#include "app/SettingsKeys.h"
#include "app/Storage.h"
#include "app/gui/MainWindow.h"
#include "app/gui/MainWindowTranslate.h"
#include "platform/KnownFolders.h"
#include "services/Translator.h"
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

}  // namespace
