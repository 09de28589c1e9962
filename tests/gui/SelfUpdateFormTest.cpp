// The update offer dialog, offscreen: its texts, the link, "Later" before
// and during the download, and the Help menu's check in a build that names
// no update server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "app/MyApp.h"
#include "app/gui/SelfUpdateForm.h"
#include "platform/Shell.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "ui_SelfUpdateForm.h"

namespace {

using TestSupport::TRecordingShell;

TEST(SelfUpdateForm, ShowsTheOfferWithItsKeyedTextsAndOpensTheLink) {
  TRecordingShell shell;
  TfmSelfUpdate dialog;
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
  dialog.show();
  EXPECT_TRUE(ui.ProgressBar1->isHidden());

  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(ui.www, &release);
  EXPECT_EQ(shell.Opened, QStringList({QStringLiteral("https://www.quillbrook.example/varnoka/download?x")}));
}

TEST(SelfUpdateForm, LaterBeforeTheDownloadCancelsAndDuringItStopsTheDownload) {
  {
    bool proceeded = false;
    TfmSelfUpdate dialog;
    dialog.SetOffer(
        QStringLiteral("2"), QString(), [&](auto&&...) { return proceeded = true; }, QString(), QString());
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
          for (int percent = 10; percent <= 100; percent += 10) {
            progress(percent);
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
  TestSupport::TScopedPlatform platform;
  TMyApp identity;
  identity.Version = QStringLiteral("3.0.9.0");
  SetMyApp(identity);
  SelfUpdateForm::CheckForUpdates();
  ResetMyApp();
  EXPECT_EQ(platform.Messages.Messages, QStringList({UpdateTexts::NoServer()}));
}

}  // namespace
