// The About box, the first-run notice, the manual page, and what the main
// window does on the very first start (the notice once, the installation
// ping to the identity's server once).
#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "LocalHttpServer.h"
#include "app/MyApp.h"
#include "app/Storage.h"
#include "app/gui/MainWindow.h"
#include "model/AccountRegistry.h"
#include "platform/KnownFolders.h"
#include "platform/Shell.h"
#include "services/InstallPing.h"
#include "services/gui/AboutWindow.h"
#include "services/gui/ConverterFirstNotice.h"
#include "services/gui/ManualPage.h"
#include "support/TestEnvironment.h"
#include "ui_AboutWindow.h"
#include "ui_MainWindow.h"

namespace {

using TestSupport::TRecordingShell;
using TestSupport::TScopedPlatform;

// Each test gets a temporary directory for the known folders, a platform fixed to one date, a
// shell that records opened addresses, and an app identity with a version and a web site. These
// are installed globally, so the code under test sees them through MyApp() and the platform calls.
class ServicesWindowTest : public ::testing::Test {
 protected:
  ServicesWindowTest() : FPlatform(QDate(2018, 6, 5)) {
    FFolders.RoamingAppDataPath = FDir.filePath(QStringLiteral("config"));
    FFolders.DocumentsPath = FDir.filePath(QStringLiteral("docs"));
    FFolders.TempPath = FDir.path();
    Platform::SetKnownFolders(&FFolders);
    FIdentity.Version = QStringLiteral("3.0.6.7");
    FIdentity.WebSite = QStringLiteral("https://www.maker.test");
    SetMyApp(FIdentity);
  }
  // The static hooks are cleared first because they capture locals of a finished test by
  // reference, and a later test must not call into them. FFolders is unregistered before it is
  // destroyed with the fixture.
  ~ServicesWindowTest() override {
    TfmAbout::OnShown = nullptr;
    TConverterFirstNotice::OnShown = nullptr;
    TfmMain::ShowFirstRunNotice = nullptr;
    ResetMyApp();
    Platform::SetKnownFolders(nullptr);
  }

  // FDir is declared first, so it is constructed before the constructor body builds paths from it
  // and destroyed after every other member.
  QTemporaryDir FDir;
  TScopedPlatform FPlatform;
  Platform::TFixedKnownFolders FFolders;
  // FShell.Opened collects, in call order, each address the code asks the shell to open; tests
  // compare the whole list.
  TRecordingShell FShell;
  TMyApp FIdentity;
};

// The product link's text is the product address, and its tooltip adds a version query; that query
// form is what a click opens. The maker's label shows the bare web site.
TEST_F(ServicesWindowTest, TheAboutBoxShowsNameVersionPagesAndLicences) {
  TfmAbout box(QStringLiteral("VARNOKA"), QStringLiteral("3.0.6.7"), MyApp().ProductURL(),
               TfmAbout::kFirstYear);
  Ui::TfmAbout& ui = box.Controls();
  EXPECT_EQ(box.windowTitle(), QStringLiteral("About"));
  EXPECT_EQ(ui.laProductName->text(), QStringLiteral("VARNOKA"));
  EXPECT_EQ(ui.laVersion->text(), QStringLiteral("Version 3.0.6.7"));
  EXPECT_EQ(ui.www->text(), QStringLiteral("https://www.maker.test/varnoka/"));
  EXPECT_EQ(ui.www->toolTip(), QStringLiteral("https://www.maker.test/varnoka/?version=3.0.6.7"));
  EXPECT_EQ(ui.laQuillbrookURL->text(), QStringLiteral("https://www.maker.test"));
  EXPECT_EQ(ui.OKButton->text(), QStringLiteral("OK"));
  EXPECT_FALSE(ui.Image1->pixmap().isNull());

  const QStringList lines = ui.laCopyright->text().split(QLatin1Char('\n'));
  EXPECT_EQ(lines.first(), QStringLiteral("Copyright \u00A9 2008-2018 Quillbrook"));
  EXPECT_TRUE(lines[1].contains(QStringLiteral("(AGPL-3.0-or-later)")));
  for (const QString& library :
       {QStringLiteral("Qt %1: LGPL-3.0-only").arg(QString::fromLatin1(qVersion())),
        QStringLiteral("MuPDF: AGPL-3.0-or-later"), QStringLiteral("ICU: Unicode-3.0"),
        QStringLiteral("zlib: Zlib"), QStringLiteral("OpenSSL (loaded by Qt for https): Apache-2.0")}) {
    SCOPED_TRACE(library.toStdString());
    EXPECT_TRUE(lines.contains(library));
  }
  // When the year passed to GetCopyright is the fixed current year, a single year is printed
  // instead of a range.
  EXPECT_EQ(TfmAbout::GetCopyright(2018).split(QLatin1Char('\n')).first(),
            QStringLiteral("Copyright \u00A9 2018 Quillbrook"));

  // The product label opens its hint, the maker's label and the copyright the site.
  QTest::mouseClick(ui.www, Qt::LeftButton);
  QTest::mouseClick(ui.laQuillbrookURL, Qt::LeftButton);
  QTest::mouseClick(ui.laCopyright, Qt::LeftButton);
  EXPECT_EQ(FShell.Opened, (QStringList{"https://www.maker.test/varnoka/?version=3.0.6.7",
                                        "https://www.maker.test", "https://www.maker.test"}));
}

TEST_F(ServicesWindowTest, WithoutAWebSiteTheBoxShowsNoLinksAndOpensNothing) {
  SetMyApp(TMyApp());
  TfmAbout box(QStringLiteral("VARNOKA"), QStringLiteral("1.0"), MyApp().ProductURL(), TfmAbout::kFirstYear);
  EXPECT_TRUE(box.Controls().www->isHidden());
  EXPECT_TRUE(box.Controls().laQuillbrookURL->isHidden());
  QTest::mouseClick(box.Controls().laCopyright, Qt::LeftButton);
  EXPECT_TRUE(FShell.Opened.isEmpty());
}

TEST_F(ServicesWindowTest, TheNoticeShowsTodayAndOpensTheGuide) {
  // Lines takes the date as an argument, so the third line's example is formatted from it in year,
  // month-name, day form.
  const QStringList lines = TConverterFirstNotice::Lines(QDate(2018, 6, 5));
  ASSERT_EQ(lines.size(), 11);
  EXPECT_EQ(lines[0], QStringLiteral("IMPORTANT! Please read below."));
  EXPECT_EQ(lines[2], QStringLiteral("- Check dates - inside the converter dates are always YYYY-MMM-DD like "
                                     "2018-Jun-05, set expected date format if needed"));
  EXPECT_EQ(lines[10], QStringLiteral("- Backup your Quicken data file before importing"));

  QWidget main;
  main.resize(1000, 600);
  QString caption, text;
  QSize size;
  // The hook is the test's only handle on the dialog while it is up. It records the caption, size
  // and text, then presses the guide button, whose address lands in FShell, and presses OK last.
  TConverterFirstNotice::OnShown = [&](QDialog& notice) {
    caption = notice.windowTitle();
    size = notice.size();
    text = notice.findChild<QTextBrowser*>()->toPlainText();
    notice.findChild<QPushButton*>(QStringLiteral("btOpenGuide"))->click();
    notice.findChild<QPushButton*>(QStringLiteral("btOk"))->click();
  };
  TConverterFirstNotice::Show(&main);
  EXPECT_EQ(caption, QStringLiteral("VARNOKA (3.0.6.7)"));
  // The dialog keeps its own fixed size; the 1000 by 600 parent does not change it.
  EXPECT_EQ(size, QSize(700, 480));
  EXPECT_TRUE(text.contains(QStringLiteral("like 2018-Jun-05, set")));
  // The browser text joins the lines with newlines, so the PDF section heading starts its own
  // line.
  EXPECT_TRUE(text.contains(QStringLiteral("\nWhen converting PDF files:")));
  EXPECT_EQ(FShell.Opened, (QStringList{"https://www.maker.test/varnoka/help"}));
}

TEST_F(ServicesWindowTest, TheManualIsTheBuildsPageOrTheReadmesUsageSection) {
  FIdentity.ManualPage = QStringLiteral("https://docs.maker.test/manual");
  SetMyApp(FIdentity);
  // A manual page set in the identity is returned as is.
  EXPECT_EQ(ManualPage::Address(), QStringLiteral("https://docs.maker.test/manual"));

  // RenderReadme writes the README as HTML into the given directory prefix and returns the file's
  // URL with a usage fragment. The prefix ends in a slash.
  const QString address =
      ManualPage::RenderReadme(QStringLiteral(VARNOKA_SOURCE_DIR "/README.md"), FDir.path() + u'/');
  EXPECT_EQ(address, QUrl::fromLocalFile(FDir.filePath(QStringLiteral("varnoka-manual.html"))).toString() +
                         QStringLiteral("#usage"));
  QFile page(FDir.filePath(QStringLiteral("varnoka-manual.html")));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(page.readAll());
  const qsizetype anchor = html.indexOf(QLatin1String("<a name=\"usage\"></a><h"));
  ASSERT_GE(anchor, 0);
  // The first Usage heading after the anchor is the first one in the whole page, so no earlier
  // text can take the fragment's place.
  EXPECT_EQ(html.indexOf(QLatin1String(">Usage<"), anchor), html.indexOf(QLatin1String(">Usage<")));
  // An unreadable source gives an empty address.
  EXPECT_EQ(ManualPage::RenderReadme(FDir.filePath(QStringLiteral("missing.md")), FDir.path() + u'/'),
            QString());

  // No page and no README beside the test program: the user is told.
  SetMyApp(TMyApp());
  // With neither a manual page nor a README beside the program, Open opens nothing and reports one
  // message through the fixed platform.
  ManualPage::Open();
  EXPECT_EQ(FShell.Opened, QStringList());
  EXPECT_EQ(FPlatform.Messages.Messages,
            QStringList{"The manual (README.md) is not installed beside the program."});
}

// Adds the settings storage named for the product. Storages and the account registry are reset
// afterwards, so the install mark from one test does not reach the next.
class FirstStartTest : public ServicesWindowTest {
 protected:
  FirstStartTest() { InitStorages(QStringLiteral("VARNOKA")); }
  ~FirstStartTest() override {
    ResetStorages();
    TAccountRegistry::Reset();
  }
  // Starts the window on the test's settings and runs its first idle moment.
  void StartWindow() {
    // The window lives only for this call, so a second StartWindow acts as a second program start
    // on the same storage.
    TfmMain window(AppStorage(), QStringList());
    window.ApplicationEvents1Idle();
  }
};

// The first start writes the installed mark, and the second start finds it and skips the notice.
// The hook replaces the dialog, so nothing is shown.
TEST_F(FirstStartTest, TheNoticeShowsOnTheFirstStartOnly) {
  int shown = 0;
  TfmMain::ShowFirstRunNotice = [&](QWidget*) { ++shown; };
  StartWindow();
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(AppStorage().ReadString(QStringLiteral("installed"), QString()).isEmpty());
  StartWindow();
  EXPECT_EQ(shown, 1);
}

TEST_F(FirstStartTest, TheFirstStartPingsTheIdentitysServerOnce) {
  TLocalHttpServer server;
  FIdentity.AppServer = server.Address(QString());
  SetMyApp(FIdentity);
  StartWindow();
  ASSERT_EQ(server.Requests.size(), 1);
  EXPECT_EQ(server.Requests.first().Path, "/activate");
  EXPECT_EQ(server.Requests.first().Body,
            "app=VARNOKA&version=3.0.6.7&installed=1&os=" + InstallPing::PlatformName().toUtf8() + '&');
  StartWindow();
  // A second request never arrives within the wait, because the ping is sent only on the first
  // start.
  EXPECT_FALSE(server.WaitForRequests(2, 300));
}

TEST_F(FirstStartTest, HelpMenuOpensAboutAndTheManual) {
  TfmMain window(AppStorage(), QStringList());
  QString version;
  TfmAbout::OnShown = [&](TfmAbout& box) {
    version = box.Controls().laVersion->text();
    box.Controls().OKButton->click();
  };
  // The hook reads the version and presses OK, so the About box closes without user input.
  window.Controls().mnAbout->trigger();
  EXPECT_EQ(version, QStringLiteral("Version 3.0.6.7"));
  window.Controls().mnOnlineHelp->trigger();
  EXPECT_EQ(FShell.Opened, (QStringList{"https://www.maker.test/varnoka/help"}));
}

}  // namespace
