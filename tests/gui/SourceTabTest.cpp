// The window's Source tab: the statement read shown beside the list, the
// current row's line highlighted, a click on a line selecting its row, the
// colours explained, a long statement laid out without drawing its pages,
// and File > "Export for a bug report...".
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "app/ParsedTransactionView.h"
#include "app/ReadingDrawing.h"
#include "app/Storage.h"
#include "app/gui/MainWindow.h"
#include "app/gui/SourceTab.h"
#include "app/gui/SourceView.h"
#include "model/AccountRegistry.h"
#include "ofx/OFXParser.h"
#include "platform/KnownFolders.h"
#include "platform/Shell.h"
#include "recognition/DateHelper.h"
#include "support/PdfWriter.h"
#include "support/SampleStatements.h"
#include "support/TestEnvironment.h"
#include "ui_MainWindow.h"

namespace {

using namespace TestSupport;

// Answers the save dialog with SaveAnswer and cancels the open dialog.
class TSaveDialog : public Platform::IFileDialogs {
 public:
  TSaveDialog() { Platform::SetFileDialogs(this); }
  ~TSaveDialog() override { Platform::SetFileDialogs(nullptr); }
  QStringList GetOpenFileNames(const QString&, const QString&, const QString&, const QString&) override {
    return {};
  }
  QString GetSaveFileName(const QString&, const QString&, const QString& fileName, const QString&) override {
    Proposed << fileName;
    return SaveAnswer;
  }
  QStringList Proposed;
  QString SaveAnswer;
};

// Answers the password prompt with "secret".
class TPassword : public Platform::IPasswordPrompt {
 public:
  TPassword() { Platform::SetPasswordPrompt(this); }
  ~TPassword() override { Platform::SetPasswordPrompt(nullptr); }
  bool Ask(const QString&, const QString&, const QString&, QString& password) override {
    password = QStringLiteral("secret");
    return true;
  }
};

class SourceTabTest : public ::testing::Test {
 protected:
  SourceTabTest() : FPlatform(QDate(2018, 6, 15)) {
    FFolders.RoamingAppDataPath = FDir.filePath(QStringLiteral("config"));
    FFolders.DocumentsPath = FDir.filePath(QStringLiteral("docs"));
    FFolders.DownloadsPath = FDir.filePath(QStringLiteral("downloads"));
    FFolders.TempPath = FDir.path();
    Platform::SetKnownFolders(&FFolders);
    InitStorages(QStringLiteral("VARNOKA"));
    TOFXParser::ResetSettings();
    TDateHelper::Reset();
    TParsedTransactionView::ResetFormats();
  }
  ~SourceTabTest() override {
    FWindow.reset();
    ResetStorages();
    Platform::SetKnownFolders(nullptr);
    TOFXParser::ResetSettings();
    TDateHelper::Reset();
    TAccountRegistry::Reset();
  }

  QString Path(const char* name) const { return FDir.filePath(QString::fromUtf8(name)); }
  TfmMain& Start(const QStringList& arguments) {
    FWindow = std::make_unique<TfmMain>(AppStorage(), arguments);
    FWindow->resize(1100, 700);
    FWindow->show();
    FWindow->LoadFromCommandLine();
    FWindow->ApplicationEvents1Idle();
    return *FWindow;
  }
  Ui::TfmMain& Ui() { return FWindow->Controls(); }
  QTreeWidget& List() { return *Ui().lvImport; }
  TSourceView& View() { return FWindow->SourceTab().View(); }
  void ShowSourceTab() {
    Ui().pcMain->setCurrentWidget(Ui().tsSource);
    QCoreApplication::processEvents();
  }

  QTemporaryDir FDir;
  TScopedPlatform FPlatform;
  Platform::TFixedKnownFolders FFolders;
  TSaveDialog FDialog;
  std::unique_ptr<TfmMain> FWindow;
};

TEST_F(SourceTabTest, TheCurrentRowsLineIsHighlightedAndAClickOnALineSelectsItsRow) {
  const QString pdf = Path("statement.pdf");
  ASSERT_TRUE(SampleStatements::CheckingWithoutYears().Pdf.Save(pdf));
  Start({pdf});
  ASSERT_EQ(List().topLevelItemCount(), 6);
  EXPECT_EQ(FWindow->SourceTab().FileName(), pdf);
  // Ctrl+Tab from the list turns to the Source tab.
  QTest::keyClick(&List(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(Ui().pcMain->currentWidget(), Ui().tsSource);
  ShowSourceTab();
  EXPECT_EQ(View().PageCount(), 1);
  // The tab shown: the hint panel explains the colours.
  EXPECT_EQ(Ui().laHelpHint->text(), ReadingDrawing::Legend());

  // The list's current row is the highlighted line, also after a sort
  // (the line belongs to the transaction, not to a place in the list).
  List().setCurrentItem(List().topLevelItem(2));
  EXPECT_EQ(View().HighlightedRow(), 2);
  const QString rowNumber = List().topLevelItem(2)->text(TParsedTransactionView::kRowNumber);
  emit List().header()->sectionClicked(TParsedTransactionView::kAmount);
  const int moved = [&] {
    for (int row = 0; row < List().topLevelItemCount(); ++row)
      if (List().topLevelItem(row)->text(TParsedTransactionView::kRowNumber) == rowNumber) return row;
    return -1;
  }();
  ASSERT_GE(moved, 0);
  ASSERT_NE(moved, 2);
  List().setCurrentItem(List().topLevelItem(5));
  List().setCurrentItem(List().topLevelItem(moved));
  EXPECT_EQ(View().HighlightedRow(), 2);

  // A click on the line of the statement's second row makes that row current.
  const QPoint at = View().mapFromScene(View().RowRect(1).center());
  QTest::mouseClick(View().viewport(), Qt::LeftButton, Qt::NoModifier, at);
  ASSERT_NE(List().currentItem(), nullptr);
  EXPECT_EQ(List().currentItem()->text(TParsedTransactionView::kRowNumber), QStringLiteral("2"));
  EXPECT_EQ(View().HighlightedRow(), 1);

  // A new read shows nothing of the rows that went.
  FWindow->ClearListView();
  EXPECT_EQ(View().PageCount(), 0);
  EXPECT_TRUE(FWindow->SourceTab().FileName().isEmpty());
}

// Two statements read: the Source tab shows the one the current row came
// from, and the rows of the second keep the list's numbers on their lines.
TEST_F(SourceTabTest, EachRowShowsTheStatementItWasReadFrom) {
  const QString first = Path("first.pdf"), second = Path("second.pdf");
  const TSampleStatement card = SampleStatements::CreditCard();
  ASSERT_TRUE(card.Pdf.Save(first));
  ASSERT_TRUE(SampleStatements::CheckingWithoutYears().Pdf.Save(second));
  Start({first, second});
  const int cardRows = int(card.Expected.size());
  ASSERT_EQ(List().topLevelItemCount(), cardRows + 6);
  ShowSourceTab();
  List().setCurrentItem(List().topLevelItem(cardRows + 2));
  EXPECT_EQ(FWindow->SourceTab().FileName(), second);
  EXPECT_EQ(View().HighlightedRow(), 2);
  List().setCurrentItem(List().topLevelItem(0));
  EXPECT_EQ(FWindow->SourceTab().FileName(), first);
  EXPECT_EQ(View().HighlightedRow(), 0);
}

// A statement of 300 pages opens in the tab at once: its pages are laid out
// from their sizes, and only those in view are drawn.
TEST_F(SourceTabTest, ALongStatementIsLaidOutWithoutDrawingItsPages) {
  const QString pdf = Path("long.pdf");
  ASSERT_TRUE(SampleStatements::LongChecking(300, 2).Save(pdf));
  Start({pdf});
  ASSERT_GT(List().topLevelItemCount(), 0);
  // Read while the list is shown: nothing is drawn yet.
  EXPECT_EQ(View().PageCount(), 300);
  EXPECT_EQ(View().DrawingsAsked(), 0);
  ShowSourceTab();
  EXPECT_GE(View().DrawingsAsked(), 1);
  EXPECT_LE(View().DrawingsAsked(), 3);
  // The last row's line is on the last page: only the pages around it are
  // asked for on the way there.
  List().setCurrentItem(List().topLevelItem(List().topLevelItemCount() - 1));
  EXPECT_GE(View().HighlightedRow(), 0);
  EXPECT_LE(View().DrawingsAsked(), 6);
}

// The view opens a statement without its password: the rows are read (the
// user gave it), the tab says why no page is shown.
TEST_F(SourceTabTest, AProtectedStatementsPagesAreNotShownAndTheTabSaysWhy) {
  if (!TPdfWriter::CanEncrypt()) GTEST_SKIP() << "qpdf is not installed";
  const QString plain = Path("plain.pdf"), locked = Path("locked.pdf");
  ASSERT_TRUE(SampleStatements::CheckingWithoutYears().Pdf.Save(plain));
  ASSERT_TRUE(TPdfWriter::Encrypt(plain, locked, QStringLiteral("secret"), QStringLiteral("owner")));
  TPassword password;
  Start({locked});
  ASSERT_EQ(List().topLevelItemCount(), 6);
  ShowSourceTab();
  EXPECT_EQ(View().PageCount(), 0);
  EXPECT_FALSE(FWindow->SourceTab().ShowTransaction(nullptr));
  const auto* title = FWindow->findChild<QLabel*>(QStringLiteral("laSourceFile"));
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->text().endsWith(QStringLiteral("protected by a password cannot be shown here")))
      << title->text().toStdString();
}

TEST_F(SourceTabTest, ExportForABugReportWritesTheCopyOrSaysWhyNot) {
  const QString pdf = Path("statement.pdf");
  ASSERT_TRUE(SampleStatements::CheckingWithoutYears().Pdf.Save(pdf));
  Start({pdf});
  ASSERT_EQ(List().topLevelItemCount(), 6);

  // Cancelled: nothing written, nothing said.
  FWindow->ExportForBugReport();
  ASSERT_EQ(FDialog.Proposed, QStringList{QStringLiteral("statement-shareable.pdf")});
  EXPECT_TRUE(FPlatform.Messages.Messages.isEmpty());

  // Picked: the copy is written, ".pdf" added, and the status bar says so.
  FDialog.SaveAnswer = Path("shared");
  FWindow->ExportForBugReport();
  const QString written = Path("shared.pdf");
  ASSERT_TRUE(QFile::exists(written)) << FPlatform.Messages.Messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(FPlatform.Messages.Messages.isEmpty());
  EXPECT_TRUE(Ui().statusbar->currentMessage().contains(QStringLiteral("6 rows read the same")))
      << Ui().statusbar->currentMessage().toStdString();
  QFile copy(written), original(pdf);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
  EXPECT_NE(copy.readAll(), original.readAll());

  // The statement itself is never the target, and a copy that cannot be
  // written is a message, not a file.
  FDialog.SaveAnswer = pdf;
  FWindow->ExportForBugReport();
  ASSERT_EQ(FPlatform.Messages.Messages.size(), 1);
  EXPECT_TRUE(FPlatform.Messages.Messages[0].contains(QStringLiteral("cannot replace the statement")));
  FDialog.SaveAnswer = Path("no-such-folder/shared.pdf");
  FWindow->ExportForBugReport();
  ASSERT_EQ(FPlatform.Messages.Messages.size(), 2);
  EXPECT_TRUE(
      FPlatform.Messages.Messages[1].startsWith(QStringLiteral("The statement could not be made safe")))
      << FPlatform.Messages.Messages[1].toStdString();
  EXPECT_FALSE(QFile::exists(Path("no-such-folder/shared.pdf")));

  // Nothing loaded: nothing to export, no dialog.
  FWindow->ClearListView();
  FWindow->ExportForBugReport();
  EXPECT_EQ(FDialog.Proposed.size(), 4);
}

}  // namespace
