// The institution lookup over directory files the tests write themselves:
// what is listed, the search box and its timer, choosing a row, and the
// lookup from the main window's "Look up" button.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "app/Storage.h"
#include "app/gui/MainWindow.h"
#include "model/AccountRegistry.h"
#include "platform/KnownFolders.h"
#include "services/gui/FiDirWindow.h"
#include "support/TestEnvironment.h"
#include "ui_FiDirWindow.h"
#include "ui_MainWindow.h"

namespace {

using TestSupport::TScopedPlatform;

// Two header lines, then made-up institutions: field 1 the identifier,
// field 4 the name, field 8 the status, field 9 the services.
QByteArray DirectoryText() {
  // Nine lines joined with CRLF, the last one ending with CRLF too. The tests expect four rows
  // listed from them: 1001, 1003 (whose status carries a trailing blank), 2004 (which has no
  // status or services field at all) and 3006 (whose status is in mixed case). They also expect a
  // count of two skipped lines. Birch (1002) is never listed because it is inactive.
  const QList<QByteArray> rows = {
      "FIID\tx\tx\tName\tx\tx\tx\tStatus\tServices",
      "----",
      "1001\t\t\tAlder Savings Bank\t\t\t\tACTIVE\tBANK&WEB-CONNECT",
      "1002\t\t\tBirch Credit Union\t\t\t\tINACTIVE\tBANK&WEB-CONNECT",
      "1003\t\t\tCedar Trust\t\t\t\tACTIVE \tCARD&WEB-CONNECT",
      "2004\t\t\tDogwood Card Services",
      "\t\t\tNo identifier",
      "20 05\t\t\tBlank in identifier",
      "3006\t\t\tElm Bank of Alder County\t\t\t\tActive",
  };
  return rows.join("\r\n") + "\r\n";
}

// Each test gets a fresh temporary directory. Its config, local and common subfolders stand in as
// the roaming, local and common application-data folders. A directory lookup therefore sees only
// the files that the test writes there.
class FiDirWindowTest : public ::testing::Test {
 protected:
  FiDirWindowTest() {
    // The constructor body may use FDir because members are built before it runs. FDir is declared
    // first and is ready before the folder paths are taken from it.
    FFolders.RoamingAppDataPath = FDir.filePath(QStringLiteral("config"));
    FFolders.LocalAppDataPath = FDir.filePath(QStringLiteral("local"));
    FFolders.CommonAppDataPath = FDir.filePath(QStringLiteral("common"));
    FFolders.TempPath = FDir.path();
    Platform::SetKnownFolders(&FFolders);
  }
  // TfmFiDir::Instance() is shared across tests, so it is destroyed here. Otherwise one test's
  // list, search text and build count would carry into the next. The known folders are unset
  // before FFolders is destroyed after this body, so no pointer to it is left behind.
  ~FiDirWindowTest() override {
    TfmFiDir::OnShown = nullptr;
    TfmFiDir::DestroyInstance();
    Platform::SetKnownFolders(nullptr);
  }

  // Parent folders are made first, so nested paths such as common/.../fidir.txt work. EXPECT is
  // used rather than ASSERT because gtest's ASSERT macros only work in functions that return void.
  // The QFile closes, and its data is written out, when it leaves scope before the path is
  // returned.
  QString WriteDirectory(const QString& relative, const QByteArray& text = DirectoryText()) {
    const QString path = FDir.filePath(relative);
    EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
  }
  static QTreeWidget& List(TfmFiDir& window) { return *window.Controls().ListView1; }
  // Returns one column's texts, top-level rows only, in display order, so the file's row order can
  // be compared directly.
  static QStringList Column(TfmFiDir& window, int column) {
    QStringList texts;
    for (int row = 0; row < List(window).topLevelItemCount(); ++row)
      texts << List(window).topLevelItem(row)->text(column);
    return texts;
  }

  QTemporaryDir FDir;
  TScopedPlatform FPlatform;
  Platform::TFixedKnownFolders FFolders;
};

TEST_F(FiDirWindowTest, ListsActiveInstitutionsAndCountsLinesThatAreNone) {
  TfmFiDir& window = TfmFiDir::Instance();
  // The directory is built with an empty filter. The window's title and headers are checked only
  // after this first build.
  window.PopulateList(WriteDirectory(QStringLiteral("fidir.txt")), QString(), false);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Bank ID Lookup"));
  EXPECT_EQ(List(window).headerItem()->text(0), QStringLiteral("Bank ID"));
  EXPECT_EQ(List(window).headerItem()->text(1), QStringLiteral("Description"));
  EXPECT_EQ(List(window).headerItem()->text(2), QStringLiteral("Supports"));
  EXPECT_EQ(Column(window, 0), (QStringList{"1001", "1003", "2004", "3006"}));
  EXPECT_EQ(Column(window, 1).first(), QStringLiteral("Alder Savings Bank"));
  // Rows whose line has no services field show an empty Supports cell rather than being dropped.
  EXPECT_EQ(Column(window, 2), (QStringList{"BANK&WEB-CONNECT", "CARD&WEB-CONNECT", "", ""}));
  EXPECT_EQ(window.SkippedLines(), 2);
  // The skipped-lines notice is only checked after a build that counted bad lines. Here it reads 2
  // and the label is visible.
  EXPECT_EQ(window.Controls().laSkipped->text(),
            QStringLiteral("2 lines of the directory could not be read and are not listed."));
  EXPECT_FALSE(window.Controls().laSkipped->isHidden());
}

// Matching is a case-insensitive substring test over the identifier and the name. For example,
// "alder" also finds 3006 through "Elm Bank of Alder County". "100" finds 1001 and 1003 but not
// the inactive 1002.
TEST_F(FiDirWindowTest, TheFilterFindsLettersInTheIdentifierOrTheNameInAnyCase) {
  TfmFiDir& window = TfmFiDir::Instance();
  const QString file = WriteDirectory(QStringLiteral("fidir.txt"));
  const struct {
    const char* Filter;
    QStringList Listed;
  } cases[] = {
      {"alder", {"1001", "3006"}},
      {"ALDER SAV", {"1001"}},
      {"100", {"1001", "1003"}},
      {"birch", {}},  // inactive
      {"", {"1001", "1003", "2004", "3006"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Filter);
    // Every case rebuilds the same window from the same file, so each result depends only on its
    // own filter.
    window.PopulateList(file, QString::fromUtf8(c.Filter), false);
    EXPECT_EQ(Column(window, 0), c.Listed);
  }
}

TEST_F(FiDirWindowTest, TypingRestartsTheTimerAndTheListIsBuiltOnceAfterTheLastKey) {
  TfmFiDir& window = TfmFiDir::Instance();
  window.PopulateList(WriteDirectory(QStringLiteral("fidir.txt")), QString(), false);
  QLineEdit* box = window.Controls().edSearch;
  // Before the box has focus it shows placeholder text. A focus-in event clears it, so the typed
  // keys are not appended to the placeholder.
  EXPECT_EQ(box->text(), QStringLiteral("Type here to search..."));
  QFocusEvent in(QEvent::FocusIn);
  QApplication::sendEvent(box, &in);
  EXPECT_EQ(box->text(), QString());
  // Builds are counted from here, so the initial build does not count.
  const int builds = window.BuildCount();

  QTest::keyClicks(box, QStringLiteral("ced"));
  EXPECT_TRUE(window.SearchTimer().isActive());
  // 250 ms is half the delay, so no build may have run yet.
  QTest::qWait(250);
  EXPECT_EQ(window.BuildCount(), builds);
  QTest::keyClicks(box, QStringLiteral("a"));  // the 500 ms count from here
  // Had the key not restarted the timer, at most about 250 ms would remain. More than 300 shows
  // the count began again.
  EXPECT_GT(window.SearchTimer().remainingTime(), 300);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.BuildCount() > builds; }, 2000));
  // The extra 100 ms wait after the first build makes sure no second build follows; exactly one
  // build must result from the four keys.
  QTest::qWait(100);
  EXPECT_EQ(window.BuildCount(), builds + 1);
  EXPECT_EQ(window.SearchString(), QStringLiteral("ceda"));
  EXPECT_EQ(Column(window, 0), (QStringList{"1003"}));

  // Leaving the box keeps the typed text; emptied and left, the placeholder returns.
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(box, &out);
  EXPECT_EQ(box->text(), QStringLiteral("ceda"));
  QApplication::sendEvent(box, &in);
  // Selecting everything and pressing Backspace empties the box the way a user would. The
  // focus-out then brings back the placeholder, and the search string stays empty rather than
  // holding the placeholder text.
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  QApplication::sendEvent(box, &out);
  EXPECT_EQ(box->text(), QStringLiteral("Type here to search..."));
  EXPECT_EQ(window.SearchString(), QString());
}

TEST_F(FiDirWindowTest, OnlyADoubleClickOnARowChoosesIt) {
  TfmFiDir& window = TfmFiDir::Instance();
  window.PopulateList(WriteDirectory(QStringLiteral("fidir.txt")), QString(), false);
  // The window must be shown and exposed so the viewport has real geometry for itemAt and the
  // mouse events.
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTreeWidget& list = List(window);
  list.setCurrentItem(list.topLevelItem(1));
  // This point lies 5 pixels above the viewport's bottom edge, below the four rows. The ASSERT
  // stops the test if the window is too small to leave room there.
  const QPoint empty(10, list.viewport()->height() - 5);
  ASSERT_EQ(list.itemAt(empty), nullptr);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, empty);
  EXPECT_TRUE(window.isVisible());
  // A double-click on empty space neither closes the window nor clears the earlier selection.
  EXPECT_EQ(list.selectedItems().size(), 1);

  const QPoint row = list.visualItemRect(list.topLevelItem(2)).center();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row);
  // A single click first makes row 2 current. The double-click on that row then closes the dialog
  // with Accepted.
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);
}

// Sets up storages for the main window, which is made lazily so a test can write directory files
// before it exists. The destructor destroys the window before the storages and the account
// registry are reset. The base destructor then removes the lookup window.
class LookUpButtonTest : public FiDirWindowTest {
 protected:
  LookUpButtonTest() { InitStorages(QStringLiteral("VARNOKA")); }
  ~LookUpButtonTest() override {
    FWindow.reset();
    ResetStorages();
    TAccountRegistry::Reset();
  }
  TfmMain& Window() {
    if (!FWindow) FWindow = std::make_unique<TfmMain>(AppStorage(), QStringList());
    return *FWindow;
  }
  std::unique_ptr<TfmMain> FWindow;
};

TEST_F(LookUpButtonTest, TheChosenRowFillsTheINTUBIDBoxAndTheNextLookupKeepsTheSearch) {
  // Only a copy under the common folder exists, so the lookup must find it there.
  WriteDirectory(QStringLiteral("common/Intuit/Quicken/Inet/fidir.txt"));
  Ui::TfmMain& ui = Window().Controls();
  const QString before = ui.edINTUBID->currentText();

  int builds = 0;
  // The test drives the lookup window from this hook. The box is checked right after click(), so
  // the lookup has finished by the time click returns. builds holds the count at this first
  // showing, for comparison later.
  TfmFiDir::OnShown = [&](TfmFiDir& window) {
    builds = window.BuildCount();
    QTreeWidget& list = List(window);
    list.setCurrentItem(list.findItems(QStringLiteral("1003"), Qt::MatchExactly).value(0));
    window.Controls().btSelect->click();
  };
  ui.btLookUpINTUBID->click();
  EXPECT_EQ(ui.edINTUBID->currentText(), QStringLiteral("1003"));

  // The user searches, then closes: the box keeps its value.
  TfmFiDir::OnShown = [](TfmFiDir& window) {
    QLineEdit* box = window.Controls().edSearch;
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(box, &in);
    QTest::keyClicks(box, QStringLiteral("elm"));
    // Waits until the timer has fired, so the "elm" search is applied before Close.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.SearchTimer().isActive(); }, 2000));
    window.Controls().btClose->click();
  };
  ui.btLookUpINTUBID->click();
  // Closing without a choice leaves the box at the earlier 1003.
  EXPECT_EQ(ui.edINTUBID->currentText(), QStringLiteral("1003"));

  // The next lookup shows that search and its list at once, without a new build.
  QStringList shown;
  TfmFiDir::OnShown = [&](TfmFiDir& window) {
    shown = Column(window, 0);
    // The difference from the first showing counts the builds made since then. A result of 1 means
    // reopening neither rebuilt the list nor reset the filter.
    builds = window.BuildCount() - builds;
    window.Controls().btSelect->click();  // nothing selected: no choice
  };
  ui.btLookUpINTUBID->click();
  EXPECT_EQ(shown, (QStringList{"3006"}));
  EXPECT_EQ(TfmFiDir::Instance().Controls().edSearch->text(), QStringLiteral("elm"));
  EXPECT_EQ(builds, 1);  // only the one the typing made
  EXPECT_EQ(ui.edINTUBID->currentText(), QStringLiteral("1003"));
  (void)before;
}

TEST_F(LookUpButtonTest, TheUserDataFolderIsSearchedFirst) {
  // The common folder and the user's local folder both hold a file. The local one's single data
  // row follows its two header lines.
  WriteDirectory(QStringLiteral("common/Intuit/Quicken/fidir.txt"));
  WriteDirectory(QStringLiteral("local/Intuit/QuickBooks/fidir.txt"), "h\r\nh\r\n7007\t\t\tOwn Copy\r\n");
  TfmFiDir::OnShown = [](TfmFiDir& window) {
    List(window).setCurrentItem(List(window).topLevelItem(0));
    window.Controls().btSelect->click();
  };
  // Called directly, without a main window. The first listed row is 7007, so the local copy was
  // read.
  EXPECT_EQ(TfmFiDir::LookupINTUBID(), QStringLiteral("7007"));
}

TEST_F(LookUpButtonTest, WithoutADirectoryTheUserIsToldWhereItGoesAndTheBoxKeepsItsValue) {
  Ui::TfmMain& ui = Window().Controls();
  const QString before = ui.edINTUBID->currentText();
  // No directory file was written anywhere, so the lookup fails before any list window exists.
  ui.btLookUpINTUBID->click();
  EXPECT_EQ(ui.edINTUBID->currentText(), before);
  // FPlatform records messages instead of showing them. Exactly one must be recorded.
  ASSERT_EQ(FPlatform.Messages.Messages.size(), 1);
  const QString message = FPlatform.Messages.Messages.first();
  EXPECT_TRUE(message.startsWith(
      QStringLiteral("Cannot find Bank ID directory. Quicken must be installed to do this lookup.")));
  // The message names both candidate folders, local and common, each under /Intuit/, plus the file
  // name.
  EXPECT_TRUE(message.contains(FFolders.LocalAppDataPath + QStringLiteral("/Intuit/")));
  EXPECT_TRUE(message.contains(FFolders.CommonAppDataPath + QStringLiteral("/Intuit/")));
  EXPECT_TRUE(message.contains(QStringLiteral("fidir.txt")));
  EXPECT_FALSE(TfmFiDir::HasInstance());
}

}  // namespace
