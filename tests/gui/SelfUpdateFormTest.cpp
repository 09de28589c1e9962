// The update offer dialog, offscreen: its texts in English and in the
// current language, the link, "Later" before and during the download, and
// the Help menu's check in a build that names no update server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "app/MyApp.h"
#include "app/gui/SelfUpdateForm.h"
#include "platform/Shell.h"
#include "services/Translator.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "ui_SelfUpdateForm.h"

namespace {

using TestSupport::TRecordingShell;

// The shared translator in one language for the test's lifetime, searching
// a folder of the test's own first.
class TScopedLanguage {
 public:
  // Resetting first drops any path or language a previous test left behind. The temporary folder
  // is then searched ahead of the built-in files, so a file written into it later, like xx.lng
  // below, is picked up on the next SetLanguage.
  explicit TScopedLanguage(const QString& language) {
    Services::ResetTranslator();
    Services::Translator().InsertPath(Folder.path());
    Services::Translator().SetLanguage(language);
  }
  // Resetting again on destruction keeps this test's folder and language out of the next test.
  // Folder is declared after this line, so the reset runs before the folder is deleted.
  ~TScopedLanguage() { Services::ResetTranslator(); }
  QTemporaryDir Folder;
};

// The offer takes two links: the first is the text the label shows, and the second is the one a
// click opens. The test tells them apart by the trailing "?x".
TEST(SelfUpdateForm, ShowsTheOfferWithItsKeyedTextsAndOpensTheLink) {
  TScopedLanguage english(QStringLiteral("en"));
  // It records opened links in Opened instead of launching anything.
  TRecordingShell shell;
  TfmSelfUpdate dialog;
  // The empty third argument means no download callback is given; this test looks only at the
  // texts and the link.
  dialog.SetOffer(QStringLiteral("3.0.9.1"), QStringLiteral("Line one\nLine two"), {},
                  QStringLiteral("https://www.quillbrook.example/varnoka/download"),
                  QStringLiteral("https://www.quillbrook.example/varnoka/download?x"));
  Ui::TfmSelfUpdate& ui = dialog.Controls();
  EXPECT_EQ(dialog.windowTitle(), "Auto Update");
  EXPECT_EQ(ui.laVersion->text(), "New version 3.0.9.1 is available!");
  EXPECT_EQ(ui.laVersion->font().pixelSize(), 15);
  EXPECT_EQ(ui.laDescription->text(), "Additional details:");
  EXPECT_EQ(ui.meDescription->toPlainText(), "Line one\nLine two");
  EXPECT_TRUE(ui.meDescription->isReadOnly());
  EXPECT_EQ(ui.btUpdate->text(), "Update Now");
  EXPECT_TRUE(ui.btUpdate->isDefault());
  EXPECT_EQ(ui.btLater->text(), "Later");
  EXPECT_EQ(ui.www->text(), "https://www.quillbrook.example/varnoka/download");
  EXPECT_TRUE(ui.www->font().underline());
  // The progress bar is checked after show(), so it stays hidden when the dialog appears, not only
  // before.
  dialog.show();
  EXPECT_TRUE(ui.ProgressBar1->isHidden());

  // The link reacts to a left-button release, so one release inside the label at (2, 2) is enough.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(ui.www, &release);
  EXPECT_EQ(shell.Opened, QStringList({QStringLiteral("https://www.quillbrook.example/varnoka/download?x")}));
}

TEST(SelfUpdateForm, SpeaksTheCurrentLanguageAndFollowsAChange) {
  TScopedLanguage language(QStringLiteral("de"));
  TfmSelfUpdate dialog;
  dialog.SetOffer(QStringLiteral("3.0.9.1"), QString(), {}, QString(), QString());
  Ui::TfmSelfUpdate& ui = dialog.Controls();
  EXPECT_EQ(dialog.windowTitle(), "Automatische Aktualisierung");
  EXPECT_EQ(ui.laVersion->text(), "Neue Version 3.0.9.1 ist verfügbar!");
  EXPECT_EQ(ui.laDescription->text(), "Weitere Informationen:");
  EXPECT_EQ(ui.btUpdate->text(), "Jetzt aktualisieren");
  EXPECT_EQ(ui.btLater->text(), "Später");

  // Registered: a change of language reaches the open dialog, the offered
  // version included.
  Services::Translator().SetLanguage(QStringLiteral("fr"));
  EXPECT_EQ(dialog.windowTitle(), "Mise à jour automatique");
  EXPECT_EQ(ui.laVersion->text(), "La nouvelle version 3.0.9.1 est disponible !");
  EXPECT_EQ(ui.btLater->text(), "Plus tard");

  // A version line without its %s would hide the version: the last good
  // line stays.
  QFile file(language.Folder.filePath(QStringLiteral("xx.lng")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[TfmSelfUpdate]\n31001 = Caption xx\n31002 = No version here\n");
  file.close();
  Services::Translator().SetLanguage(QStringLiteral("xx"));
  EXPECT_EQ(dialog.windowTitle(), "Caption xx");
  EXPECT_EQ(ui.laVersion->text(), "La nouvelle version 3.0.9.1 est disponible !");
}

TEST(SelfUpdateForm, EveryBuiltInLanguageTranslatesTheDialogKeepingTheVersion) {
  // Each language gets its own TScopedLanguage, so every pass starts from a reset translator.
  for (const char* code : {"de", "en", "en-ca", "es", "fr", "it", "pl", "pt", "ru", "uk"}) {
    SCOPED_TRACE(code);
    TScopedLanguage language(QString::fromLatin1(code));
    QStringList lines;
    // An empty name asks for the current language's file. Its [TfmSelfUpdate] section must be
    // present, or the dialog would fall back to its English texts.
    Services::Translator().GetLanguageFile(QString(), lines);
    ASSERT_GE(lines.indexOf(QStringLiteral("[TfmSelfUpdate]")), 0);
    {
      TfmSelfUpdate dialog;
      dialog.SetOffer(QStringLiteral("9.8.7.6"), QString(), {}, QString(), QString());
      EXPECT_TRUE(dialog.Controls().laVersion->text().contains(QStringLiteral("9.8.7.6")));
      // A left-over "%s" would mean the version was not put into the line.
      EXPECT_FALSE(dialog.Controls().laVersion->text().contains(QStringLiteral("%s")));
      // Only the two English files may keep "Later".
      if (QLatin1String(code) != QLatin1String("en") && QLatin1String(code) != QLatin1String("en-ca")) {
        EXPECT_NE(dialog.Controls().btLater->text(), "Later");
      }
      // While it lives, the dialog is the only form registered with the translator.
      EXPECT_EQ(Services::Translator().TranslatedForms().size(), 1);
    }
    EXPECT_TRUE(Services::Translator().TranslatedForms().isEmpty());  // it left when destroyed
  }
}

TEST(SelfUpdateForm, LaterBeforeTheDownloadCancelsAndDuringItStopsTheDownload) {
  {
    bool proceeded = false;
    TfmSelfUpdate dialog;
    // The generic lambda accepts any arguments; proceeded becomes true only if the dialog starts
    // the download.
    dialog.SetOffer(
        QStringLiteral("2"), QString(), [&](auto&&...) { return proceeded = true; }, QString(), QString());
    // A zero-delay timer clicks only once exec() has started its event loop; a click before exec()
    // would happen with no loop running.
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.Controls().btLater->click(); });
    EXPECT_EQ(dialog.exec(), UpdateOfferResult::kCancel);
    EXPECT_FALSE(proceeded);
  }
  {
    // A download that reports progress until it is asked to stop, then fails.
    QList<int> shown;
    TfmSelfUpdate dialog;
    dialog.SetOffer(
        QStringLiteral("2"), QString(),
        [&](const TUpdateProgressProc& progress, const TUpdateCancelProc& cancel,
            const TUpdateFailureProc& failure) {
          // Clicking "Later" at 30 makes cancel() return true at once, so the loop stops after
          // three steps. The failure report and the false return then end the dialog with kAbort.
          for (int percent = 10; percent <= 100; percent += 10) {
            progress(percent);
            // The bar is read right after each progress call, which shows the dialog updates it
            // before the callback goes on.
            shown << dialog.Controls().ProgressBar1->value();
            if (percent == 30) dialog.Controls().btLater->click();
            if (cancel()) break;
          }
          failure();
          return false;
        },
        QString(), QString());
    QTimer::singleShot(0, &dialog, [&dialog] {
      EXPECT_TRUE(dialog.Controls().btUpdate->isEnabled());
      dialog.Controls().btUpdate->click();
    });
    EXPECT_EQ(dialog.exec(), UpdateOfferResult::kAbort);
    EXPECT_EQ(shown, QList<int>({10, 20, 30}));
    // After an aborted download the progress bar stays visible.
    EXPECT_FALSE(dialog.Controls().ProgressBar1->isHidden());
  }
  {
    TfmSelfUpdate dialog;
    dialog.SetOffer(
        QStringLiteral("2"), QString(), [](auto&&...) { return true; }, QString(), QString());
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.Controls().btUpdate->click(); });
    EXPECT_EQ(dialog.exec(), UpdateOfferResult::kOk);
  }
}

TEST(SelfUpdateForm, ABuildWithoutAnUpdateServerSaysSoAndSendsNothing) {
  // TScopedPlatform collects messages instead of showing them, so the test can compare them.
  TestSupport::TScopedPlatform platform;
  TMyApp identity;
  identity.Version = QStringLiteral("3.0.9.0");
  SetMyApp(identity);
  SelfUpdateForm::CheckForUpdates();
  // The identity is reset before the check, so a failed expectation cannot leave it set for later
  // tests.
  ResetMyApp();
  EXPECT_EQ(platform.Messages.Messages, QStringList({UpdateTexts::NoServer()}));
}

}  // namespace
