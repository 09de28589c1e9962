// The main window driven as a user drives it, offscreen, on statements the
// fixture writer draws: load, review, convert, settings, hints, and reading
// a long statement while the window stays usable.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>

#include "app/CurrencyList.h"
#include "app/ParsedTransactionView.h"
#include "app/ShellTexts.h"
#include "app/Storage.h"
#include "app/gui/MainWindow.h"
#include "model/AccountRegistry.h"
#include "model/ParsedTransaction.h"
#include "ofx/OFXParser.h"
#include "platform/KnownFolders.h"
#include "platform/Shell.h"
#include "recognition/DateHelper.h"
#include "support/OfxReaders.h"
#include "support/QtPrinters.h"
#include "support/SampleStatements.h"
#include "support/BalanceStatements.h"
#include "support/TestEnvironment.h"
#include "ui_MainWindow.h"

namespace {

using namespace TestSupport;

// Answers the open and save dialogs and records what the shell was asked to open.
class TFakeDesktop : public Platform::IShell, public Platform::IFileDialogs {
 public:
  TFakeDesktop() {
    Platform::SetShell(this);
    Platform::SetFileDialogs(this);
  }
  ~TFakeDesktop() override {
    Platform::SetShell(nullptr);
    Platform::SetFileDialogs(nullptr);
  }
  bool OpenDocument(const QString& pathOrUrl) override {
    Opened << pathOrUrl;
    return true;
  }
  QStringList GetOpenFileNames(const QString&, const QString& folder, const QString& fileName,
                               const QString&) override {
    OpenDialogs << folder + QLatin1Char('|') + fileName;
    return OpenAnswer;
  }
  QString GetSaveFileName(const QString&, const QString& folder, const QString& fileName,
                          const QString&) override {
    SaveDialogs << folder + QLatin1Char('|') + fileName;
    return SaveAnswer;
  }
  // Records the file types offered and the one shown first; answers with
  // SaveType when one is set.
  QString GetSaveFileNameOfType(const QString& caption, const QString& folder, const QString& fileName,
                                const QStringList& filters, QString& chosenFilter) override {
    SaveTypes << filters.join(QLatin1String(";;")) + QLatin1Char('|') + chosenFilter;
    if (!SaveType.isEmpty()) chosenFilter = SaveType;
    return GetSaveFileName(caption, folder, fileName, filters.join(QLatin1String(";;")));
  }
  QStringList Opened, OpenDialogs, SaveDialogs, OpenAnswer, SaveTypes;
  QString SaveAnswer, SaveType;
};

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() : FPlatform(QDate(2018, 6, 15)) {
    FFolders.RoamingAppDataPath = FDir.filePath(QStringLiteral("config"));
    FFolders.DocumentsPath = FDir.filePath(QStringLiteral("docs"));
    FFolders.DownloadsPath = FDir.filePath(QStringLiteral("downloads"));
    FFolders.TempPath = FDir.path();
    Platform::SetKnownFolders(&FFolders);
    InitStorages(QStringLiteral("VARNOKA"));
    TOFXParser::ResetSettings();
    TDateHelper::Reset();
    TParsedTransactionView::ResetFormats();
    FStatement = SampleStatements::CheckingWithoutYears();
    FPdf = Path("statement.pdf");
    FStatement.Pdf.Save(FPdf);
  }
  ~MainWindowTest() override {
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
    FWindow->LoadFromCommandLine();
    FWindow->ApplicationEvents1Idle();
    return *FWindow;
  }
  Ui::TfmMain& Ui() { return FWindow->Controls(); }
  QTreeWidget& List() { return *Ui().lvImport; }
  QString Cell(int row, int column) { return List().topLevelItem(row)->text(column); }
  QStringList Column(int column) {
    QStringList texts;
    for (int row = 0; row < List().topLevelItemCount(); ++row) texts << Cell(row, column);
    return texts;
  }
  void DoubleClick(int row) {
    QTreeWidgetItem* item = List().topLevelItem(row);
    emit List().itemDoubleClicked(item, 1);
  }
  void ClickHeader(int column) { emit List().header()->sectionClicked(column); }
  // Convert with the save dialog answered `name` (in the test folder).
  QString Convert(const char* name) {
    FDesktop.SaveAnswer = Path(name);
    Ui().btSave->click();
    return FDesktop.SaveAnswer;
  }
  QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir FDir;
  TScopedPlatform FPlatform;
  Platform::TFixedKnownFolders FFolders;
  TFakeDesktop FDesktop;
  TSampleStatement FStatement;
  QString FPdf;
  std::unique_ptr<TfmMain> FWindow;
};

const QStringList kAmounts = {"2,000.00", "-150.00", "-200.00", "-84.56", "500.00", "-800.00"};

using BalanceStatements::StatementWithBalances;

TEST_F(MainWindowTest, AStatementOnTheCommandLineIsListedCheckedAndNumbered) {
  Start({FPdf});
  EXPECT_EQ(Ui().edFileName->text(), FPdf);
  EXPECT_EQ(Ui().edFileName->placeholderText(), QStringLiteral("Type a file name here or browse and load..."));
  EXPECT_TRUE(FDesktop.OpenDialogs.isEmpty());  // Browse does not open by itself
  ASSERT_EQ(List().topLevelItemCount(), 6);
  EXPECT_EQ(Column(TParsedTransactionView::kRowNumber), (QStringList{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(Column(TParsedTransactionView::kAmount), kAmounts);
  EXPECT_EQ(Cell(0, TParsedTransactionView::kDate), QStringLiteral("2017-Jan-03"));
  EXPECT_EQ(Cell(1, TParsedTransactionView::kWithdrawal), QStringLiteral("150.00"));
  EXPECT_EQ(Cell(1, TParsedTransactionView::kDeposit), QString());
  for (int row = 0; row < 6; ++row) EXPECT_EQ(List().topLevelItem(row)->checkState(0), Qt::Checked);
  EXPECT_EQ(List().topLevelItem(0)->textAlignment(TParsedTransactionView::kAmount) & Qt::AlignRight,
            Qt::AlignRight);
  EXPECT_EQ(List().header()->sortIndicatorSection(), 0);
  EXPECT_EQ(List().header()->sortIndicatorOrder(), Qt::AscendingOrder);
  EXPECT_TRUE(Ui().statusbar->currentMessage().contains(QStringLiteral("6 transactions"))) <<
      Ui().statusbar->currentMessage().toStdString();
}

// Several files picked in Browse are all read and listed, each row with its
// account; a file picked twice adds nothing the second time, and the status
// bar says so.
TEST_F(MainWindowTest, WithNothingNamedBrowseOpensAndReadsEveryFilePicked) {
  const QString other = Path("other.PDF");
  const TSampleStatement card = SampleStatements::CreditCard();
  card.Pdf.Save(other);
  FDesktop.OpenAnswer = {other, FPdf};
  Start({});
  ASSERT_EQ(FDesktop.OpenDialogs.size(), 1);
  EXPECT_EQ(FDesktop.OpenDialogs[0], FFolders.DownloadsPath + QStringLiteral("/|"));
  EXPECT_EQ(Ui().edFileName->text(), FPdf);
  const int cardRows = int(card.Expected.size());
  ASSERT_EQ(List().topLevelItemCount(), cardRows + 6);
  EXPECT_EQ(Column(TParsedTransactionView::kAmount).mid(cardRows), kAmounts);
  EXPECT_EQ(Cell(0, 0), QStringLiteral("1"));
  EXPECT_EQ(Cell(cardRows + 5, 0), QString::number(cardRows + 6));
  EXPECT_EQ(Ui().statusbar->currentMessage(),
            QStringLiteral("%1 transactions read from 2 files").arg(cardRows + 6));
  // Two accounts: the Account column shows which row is whose.
  const int account = TParsedTransactionView::ColumnCount();
  EXPECT_EQ(List().headerItem()->text(account), QStringLiteral("Account"));
  EXPECT_FALSE(List().isColumnHidden(account));
  EXPECT_EQ(Cell(0, account), QStringLiteral("4417"));
  EXPECT_NE(Cell(cardRows, account), Cell(0, account));
  // One check line for both, the whole text in the hint.
  EXPECT_TRUE(Ui().laCheckLine->text().startsWith(QStringLiteral("2 statements: ")))
      << Ui().laCheckLine->text().toStdString();
  EXPECT_FALSE(Ui().laCheckLine->text().contains(QLatin1Char('\n')));
  EXPECT_TRUE(Ui().laCheckLine->toolTip().contains(QStringLiteral("other.PDF: ")));

  const QString out = Convert("both.qfx");
  ASSERT_TRUE(OfxReaders::ReadBackCleanly(out, cardRows + 6));
  EXPECT_EQ(OfxReaders::ReadWithOfxParse(out).Statements.size(), 2);

  FDesktop.OpenAnswer = {FPdf, FPdf};
  Ui().btReadFile->click();
  EXPECT_EQ(List().topLevelItemCount(), 6);
  EXPECT_TRUE(List().isColumnHidden(account));
  EXPECT_EQ(Ui().statusbar->currentMessage(),
            QStringLiteral("6 transactions read from 2 files; 6 duplicates of rows already listed were left out"));
}

TEST_F(MainWindowTest, SignsFlipForOneRowOrForAllAndBack) {
  Start({FPdf});
  DoubleClick(1);
  EXPECT_EQ(Cell(1, TParsedTransactionView::kAmount), QStringLiteral("150.00"));
  EXPECT_EQ(Cell(1, TParsedTransactionView::kDeposit), QStringLiteral("150.00"));
  EXPECT_EQ(Cell(1, TParsedTransactionView::kWithdrawal), QString());
  DoubleClick(1);
  Ui().ckChangeAmountSign->click();
  EXPECT_EQ(Column(TParsedTransactionView::kAmount),
            (QStringList{"-2,000.00", "150.00", "200.00", "84.56", "-500.00", "800.00"}));
  Ui().ckChangeAmountSign->click();
  EXPECT_EQ(Column(TParsedTransactionView::kAmount), kAmounts);
}

TEST_F(MainWindowTest, SortingByAmountIsNumericAndConvertWritesInListedOrder) {
  Start({FPdf});
  ClickHeader(TParsedTransactionView::kAmount);
  EXPECT_EQ(Column(TParsedTransactionView::kAmount),
            (QStringList{"-800.00", "-200.00", "-150.00", "-84.56", "500.00", "2,000.00"}));
  EXPECT_EQ(List().header()->sortIndicatorSection(), int(TParsedTransactionView::kAmount));
  ClickHeader(TParsedTransactionView::kAmount);
  EXPECT_EQ(Cell(0, TParsedTransactionView::kAmount), QStringLiteral("2,000.00"));
  EXPECT_EQ(List().header()->sortIndicatorOrder(), Qt::DescendingOrder);
  List().topLevelItem(1)->setCheckState(0, Qt::Unchecked);  // the 500.00 deposit

  const QString out = Convert("sorted.qfx");
  EXPECT_EQ(FDesktop.SaveDialogs, QStringList{FDir.path() + QStringLiteral("|statement.qfx")});
  const QList<OfxReaders::TReadResult> read = OfxReaders::ReadWithBoth(out);
  ASSERT_TRUE(OfxReaders::ReadBackCleanly(out, 5));
  QList<double> amounts;
  for (const auto& t : read[0].Transactions) amounts << t.Amount;
  EXPECT_EQ(amounts, (QList<double>{2000, -84.56, -150, -200, -800}));
}

// Once the mouse was over the list, a wheel turn anywhere on the window
// scrolls the list one line and changes no box it happens to be over.
TEST_F(MainWindowTest, TheWheelScrollsTheListTheMouseWasOver) {
  SampleStatements::LongChecking(3, 30).Save(Path("long.pdf"));
  Start({Path("long.pdf")});
  FWindow->resize(900, 500);
  FWindow->show();
  QApplication::processEvents();
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(List().viewport(), &enter);
  const int target = Ui().cbTarget->currentIndex();
  QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(Ui().cbTarget, &wheel);
  QApplication::sendEvent(Ui().cbTarget, &wheel);
  EXPECT_EQ(List().verticalScrollBar()->value(), 2 * List().verticalScrollBar()->singleStep());
  EXPECT_EQ(Ui().cbTarget->currentIndex(), target);

  // Once the mouse has left the list, the wheel is the panel's it is over:
  // the list stays, and a box it turns over keeps its value (the date order
  // would read the file again).
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(List().viewport(), &leave);
  const int listAt = List().verticalScrollBar()->value();
  const QString order = Ui().cbInputDateFormat->currentText();
  for (QWidget* box : std::initializer_list<QWidget*>{Ui().cbTarget, Ui().cbInputDateFormat, Ui().edOFXCurrency}) {
    SCOPED_TRACE(box->objectName().toStdString());
    QApplication::sendEvent(box, &wheel);
  }
  EXPECT_EQ(List().verticalScrollBar()->value(), listAt);
  EXPECT_EQ(Ui().cbTarget->currentIndex(), target);
  EXPECT_EQ(Ui().cbInputDateFormat->currentText(), order);
  EXPECT_EQ(Ui().edOFXCurrency->currentText(), QStringLiteral("USD"));
}

// At 1024 x 600 the payee column is in view without scrolling sideways, and
// the output panel never scrolls sideways; a window larger than its screen
// is brought onto it.
TEST_F(MainWindowTest, TheListKeepsThePayeeInViewOnASmallScreen) {
  AppStorage().WriteInteger(QStringLiteral("formwidth"), 5000);
  AppStorage().WriteInteger(QStringLiteral("formheight"), 4000);
  Start({FPdf});
  const QRect screen = FWindow->screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(FWindow->geometry())) << FWindow->width() << "x" << FWindow->height();

  FWindow->resize(1024, 600);
  FWindow->show();
  FWindow->FitPanels();
  FWindow->UpdateTransactionsView();
  QApplication::processEvents();
  const int payee = List().header()->sectionViewportPosition(TParsedTransactionView::kPayee);
  EXPECT_LE(payee + 60, List().viewport()->width()) << "payee at " << payee;
  EXPECT_EQ(Ui().paOutput->horizontalScrollBar()->maximum(), 0);
  for (QSplitter* splitter : {Ui().spMain, Ui().spRight}) EXPECT_GE(splitter->handleWidth(), 4);
}

// The identifier boxes open the lists they held at the last close; a box
// without a list shows no arrow.
TEST_F(MainWindowTest, TheIdentifierListsComeBackAtTheNextStart) {
  AppStorage().WriteStringList(QStringLiteral("BankIDList"), {QStringLiteral("BANK1"), QStringLiteral("BANK2")});
  Start({});
  EXPECT_EQ(Ui().edOFXBankID->count(), 2);
  EXPECT_EQ(Ui().edOFXAccountNumber->count(), 0);
  auto arrowWidth = [](QComboBox* box) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.subControls = QStyle::SC_All;
    return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box).width();
  };
  EXPECT_GT(arrowWidth(Ui().edOFXBankID), 0);
  EXPECT_EQ(arrowWidth(Ui().cbBranchID), 0);
  EXPECT_EQ(arrowWidth(Ui().edOFXAccountNumber), 0);

  Ui().edOFXAccountNumber->setCurrentText(QStringLiteral("55501"));
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(Ui().edOFXAccountNumber, &out);
  EXPECT_GT(arrowWidth(Ui().edOFXAccountNumber), 0);
  Ui().edOFXBankID->setCurrentText(QStringLiteral("BANK3"));
  FWindow->close();
  FWindow.reset();

  Start({});
  EXPECT_EQ(Ui().edOFXAccountNumber->count(), 1);
  EXPECT_EQ(Ui().edOFXAccountNumber->itemText(0), QStringLiteral("55501"));
  ASSERT_EQ(Ui().edOFXBankID->count(), 3);
  EXPECT_EQ(Ui().edOFXBankID->itemText(0), QStringLiteral("BANK3"));
  EXPECT_EQ(Ui().edOFXBankID->currentText(), QStringLiteral("BANK3"));
}

TEST_F(MainWindowTest, ConvertWithNoRowCheckedSaysSoInTheStatusBar) {
  Start({});
  Convert("none.qfx");
  EXPECT_EQ(Ui().statusbar->currentMessage(), ShellTexts::NothingLoaded());
  FWindow->LoadInputFile(FPdf);
  Ui().ckSelectAll->click();
  for (int row = 0; row < 6; ++row) EXPECT_EQ(List().topLevelItem(row)->checkState(0), Qt::Unchecked);
  Convert("none.qfx");
  EXPECT_TRUE(FDesktop.SaveDialogs.isEmpty());
  EXPECT_FALSE(QFile::exists(Path("none.qfx")));
  EXPECT_TRUE(FPlatform.Messages.Messages.isEmpty());
  EXPECT_EQ(Ui().statusbar->currentMessage(), ShellTexts::NothingChecked());
}

// A name typed without ".qfx": the question about replacing a file is asked
// about the file that would be replaced, the one with the extension.
TEST_F(MainWindowTest, TheExtensionIsAddedBeforeTheQuestionAboutReplacing) {
  Start({FPdf});
  QFile existing(Path("kept.qfx"));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.write("mine");
  existing.close();
  FPlatform.Messages.Answer = false;
  Convert("kept");
  EXPECT_EQ(FPlatform.Messages.Messages, QStringList{ShellTexts::ReplaceFile(Path("kept.qfx"))});
  EXPECT_EQ(ReadAll(Path("kept.qfx")), QByteArray("mine"));
  FPlatform.Messages.Answer = true;
  Convert("kept");
  EXPECT_TRUE(OfxReaders::ReadBackCleanly(Path("kept.qfx"), 6));
  // A new name is not asked about.
  FPlatform.Messages.Messages.clear();
  Convert("new");
  EXPECT_TRUE(FPlatform.Messages.Messages.isEmpty());
  EXPECT_TRUE(QFile::exists(Path("new.qfx")));
}

// Convert offers QFX and CSV as the save dialog's file types. A name without
// an extension takes the chosen type's (and the question about replacing is
// about that file); a name ending in .csv or .qfx is written as it says. The
// next Convert proposes the type last written.
TEST_F(MainWindowTest, ConvertWritesTheFileTypeChosenInTheSaveDialog) {
  Start({FPdf});
  QFile existing(Path("kept.csv"));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.write("mine");
  existing.close();
  FDesktop.SaveType = QStringLiteral("CSV (*.csv)");
  FPlatform.Messages.Answer = false;
  Convert("kept");
  EXPECT_EQ(FDesktop.SaveTypes, QStringList{QStringLiteral("QFX (*.qfx);;CSV (*.csv)|QFX (*.qfx)")});
  EXPECT_EQ(FPlatform.Messages.Messages, QStringList{ShellTexts::ReplaceFile(Path("kept.csv"))});
  EXPECT_EQ(ReadAll(Path("kept.csv")), QByteArray("mine"));
  FPlatform.Messages.Answer = true;
  Convert("kept");
  EXPECT_FALSE(QFile::exists(Path("kept.qfx")));
  const OfxReaders::TCsvRead table = OfxReaders::ReadCsvWithPython(Path("kept.csv"));
  ASSERT_EQ(table.Errors, QStringList());
  ASSERT_EQ(table.Records.size(), 7);
  EXPECT_EQ(table.Records[0][0], QStringLiteral("Account"));

  // The type last written comes first, with the proposed name's extension.
  FDesktop.SaveType.clear();
  FDesktop.SaveDialogs.clear();
  Convert("typed.qfx");
  EXPECT_EQ(FDesktop.SaveTypes.last(), QStringLiteral("QFX (*.qfx);;CSV (*.csv)|CSV (*.csv)"));
  EXPECT_EQ(FDesktop.SaveDialogs, QStringList{FDir.path() + QStringLiteral("|statement.csv")});
  EXPECT_TRUE(OfxReaders::ReadBackCleanly(Path("typed.qfx"), 6));
  EXPECT_FALSE(QFile::exists(Path("typed.csv")));
  FDesktop.SaveType = QStringLiteral("QFX (*.qfx)");
  Convert("named.csv");
  EXPECT_EQ(OfxReaders::ReadCsvWithPython(Path("named.csv")).Records.size(), 7);
  EXPECT_FALSE(QFile::exists(Path("named.qfx")));
}

TEST_F(MainWindowTest, YearChangeMovesEveryDateAndDateOrderRereadsDroppingEdits) {
  Start({FPdf});
  List().topLevelItem(2)->setCheckState(0, Qt::Unchecked);
  Ui().edYear->setValue(2015);
  EXPECT_EQ(Column(TParsedTransactionView::kDate),
            (QStringList{"2015-Jan-03", "2015-Jan-05", "2015-Jan-09", "2015-Jan-12", "2015-Jan-18",
                         "2015-Jan-23"}));
  EXPECT_EQ(List().topLevelItem(2)->checkState(0), Qt::Unchecked);

  // A wheel turn over the year box changes nothing.
  QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(Ui().edYear, &wheel);
  EXPECT_EQ(Ui().edYear->value(), 2015);
  EXPECT_EQ(Ui().edYear->minimum(), 1900);
  EXPECT_EQ(Ui().edYear->maximum(), 2118);

  DoubleClick(0);
  // Another date order reads the file again: the user is asked first, and
  // "no" keeps the order and the edits.
  FPlatform.Messages.Answer = false;
  Ui().cbInputDateFormat->setCurrentText(QStringLiteral("D/M/Y"));
  EXPECT_EQ(FPlatform.Messages.Messages,
            QStringList{QStringLiteral("Read the statement again? Your changes to 6 rows will be lost.")});
  EXPECT_EQ(Ui().cbInputDateFormat->currentText(), QStringLiteral("M/D/Y"));
  EXPECT_EQ(Cell(0, TParsedTransactionView::kAmount), QStringLiteral("-2,000.00"));
  emit Ui().edFileName->returnPressed();
  EXPECT_EQ(FPlatform.Messages.Messages.size(), 2);
  EXPECT_EQ(Cell(0, TParsedTransactionView::kAmount), QStringLiteral("-2,000.00"));

  FPlatform.Messages.Answer = true;
  Ui().cbInputDateFormat->setCurrentText(QStringLiteral("D/M/Y"));
  ASSERT_EQ(List().topLevelItemCount(), 6);
  EXPECT_EQ(Cell(0, TParsedTransactionView::kAmount), QStringLiteral("2,000.00"));
  EXPECT_EQ(List().topLevelItem(2)->checkState(0), Qt::Checked);
  // Without edits nothing is asked.
  FPlatform.Messages.Messages.clear();
  Ui().cbInputDateFormat->setCurrentText(QStringLiteral("M/D/Y"));
  EXPECT_TRUE(FPlatform.Messages.Messages.isEmpty());
}

// The year box moves the dates the statement printed without a year and
// leaves printed years alone; across a year end December stays a year
// before January.
TEST_F(MainWindowTest, TheYearBoxLeavesPrintedYearsAlone) {
  StatementWithBalances({{"01/03/2017", "DEPOSIT PAYROLL ACME CORP", "", "2,000.00", "3,000.00"},
                         {"01/05", "CHECK 1021", "150.00", "", "2,850.00"}},
                        QStringLiteral("$2,850.00"))
      .Save(Path("years.pdf"));
  SampleStatements::YearEnd().Pdf.Save(Path("yearend.pdf"));
  FDesktop.OpenAnswer = {Path("years.pdf"), Path("yearend.pdf")};
  Start({});
  ASSERT_EQ(List().topLevelItemCount(), 6);
  Ui().edYear->setValue(2020);
  EXPECT_EQ(Column(TParsedTransactionView::kDate),
            (QStringList{"2017-Jan-03", "2020-Jan-05", "2019-Dec-16", "2019-Dec-30", "2020-Jan-03",
                         "2020-Jan-12"}));
}

TEST_F(MainWindowTest, ConvertWritesTheCheckedRowsWithTheOutputSettingsAndOpensTheFile) {
  Start({FPdf});
  List().topLevelItem(0)->setCheckState(0, Qt::Unchecked);
  Ui().cbOFXAccountType->setCurrentText(QStringLiteral("CREDIT CARD"));
  Ui().edOFXAccountNumber->setCurrentText(QStringLiteral("4444"));
  Ui().cbOFXEncoding->setCurrentText(QStringLiteral("Unicode"));
  Ui().ckOpenAfterSave->setChecked(true);
  const QString out = Convert("chosen.txt");
  const QString written = Path("chosen.qfx");
  EXPECT_EQ(FDesktop.Opened, QStringList{written});
  const QByteArray bytes = ReadAll(written);
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(bytes.contains("<CREDITCARDMSGSRSV1>"));
  // The statement prints its own number: the box showed it, and the change
  // made there is what is written.
  EXPECT_TRUE(bytes.contains("<ACCTID>004444\r\n"));
  EXPECT_TRUE(OfxReaders::ReadBackCleanly(written, 5));

  // An unwritable place says so.
  Convert("missing/out.qfx");
  EXPECT_EQ(FPlatform.Messages.Messages, QStringList{QStringLiteral("Cannot save to this file: no such folder")});
  (void)out;
}

TEST_F(MainWindowTest, EverySettingIsWrittenOnCloseInOrderAndRestoredAtTheNextStart) {
  // The boxes are set before a statement shows its own account in them.
  Start({});
  Ui().cbInputDateFormat->setCurrentText(QStringLiteral("Y/M/D"));
  Ui().cbOFXEncoding->setCurrentText(QStringLiteral("Hebrew"));
  Ui().cbOFXAccountType->setCurrentText(QStringLiteral("SAVINGS"));
  Ui().edOFXBankID->setCurrentText(QStringLiteral("BANK9"));
  Ui().edOFXAccountNumber->setCurrentText(QStringLiteral("55501"));
  Ui().cbBranchID->setCurrentText(QStringLiteral("B7"));
  Ui().ckPayeeMemoDuplicate->setChecked(false);
  Ui().edOFXCurrency->setCurrentText(QStringLiteral("EUR"));
  Ui().ckDeterministicReference->setChecked(true);
  Ui().edINTUBID->setCurrentText(QStringLiteral("1234"));
  Ui().cbTarget->setCurrentIndex(2);
  const QString target = Ui().cbTarget->currentText();
  Ui().ckOpenAfterSave->setChecked(true);
  Ui().edFileName->setText(FPdf);
  emit Ui().edFileName->returnPressed();
  Convert("saved.qfx");
  FWindow->close();

  // Every key the window keeps is on disk (the list boxes without entries
  // store nothing: an empty list deletes its key).
  for (const char* key : {"installed", "inputdateformat", "loadpath", "savepath", "OpenAfterSave",
                          "deterministicreference", "DefaultCurrency", "DefaultBankID", "DefaultAccountNumber",
                          "payeememoduplicate", "DefaultAccountType", "BranchNumber", "encoding", "INTUBID",
                          "qfxversion", "formtop", "formleft", "formwidth", "formheight", "Maximized",
                          "CurrencyFormat", "SharesFormat", "nobodydetection", "creditcarddetection"}) {
    EXPECT_TRUE(AppStorage().ValueStored(QString::fromLatin1(key))) << key;
  }
  EXPECT_EQ(AppStorage().ReadString(QStringLiteral("savepath"), QString()), Path("saved.qfx"));
  EXPECT_EQ(AppStorage().ReadString(QStringLiteral("loadpath"), QString()), FPdf);
  EXPECT_FALSE(AppStorage().ValueStored(QStringLiteral("CurrentProfile")));

  FWindow.reset();
  FDesktop.OpenDialogs.clear();
  Start({});
  EXPECT_EQ(Ui().cbInputDateFormat->currentText(), QStringLiteral("Y/M/D"));
  EXPECT_EQ(Ui().cbOFXEncoding->currentText(), QStringLiteral("Hebrew"));
  EXPECT_EQ(Ui().cbOFXAccountType->currentText(), QStringLiteral("SAVINGS"));
  EXPECT_EQ(Ui().edOFXBankID->currentText(), QStringLiteral("BANK9"));
  EXPECT_EQ(Ui().edOFXAccountNumber->currentText(), QStringLiteral("55501"));
  EXPECT_EQ(Ui().cbBranchID->currentText(), QStringLiteral("B7"));
  EXPECT_FALSE(Ui().ckPayeeMemoDuplicate->isChecked());
  EXPECT_EQ(Ui().edOFXCurrency->currentText(), QStringLiteral("EUR"));
  EXPECT_TRUE(Ui().ckDeterministicReference->isChecked());
  EXPECT_EQ(Ui().edINTUBID->currentText(), QStringLiteral("1234"));
  EXPECT_EQ(Ui().cbTarget->currentText(), target);
  EXPECT_TRUE(Ui().ckOpenAfterSave->isChecked());
  // The open dialog starts where the last statement was, the save dialog
  // where the last file was saved.
  ASSERT_EQ(FDesktop.OpenDialogs.size(), 1);
  EXPECT_EQ(FDesktop.OpenDialogs[0], FDir.path() + QStringLiteral("|"));
}

TEST_F(MainWindowTest, TheHintPanelExplainsTheControlUnderTheMouse) {
  Start({FPdf});
  const struct {
    QWidget* Control;
    const char* Starts;
  } cases[] = {
      {Ui().ckChangeAmountSign, "Use Change +/- to reverse"},
      {Ui().cbOFXAccountType, "Account Type is important"},
      {Ui().edOFXAccountNumber, "Account ID(#,number)"},
      {Ui().edOFXBalance, "Balance is not important"},
      {Ui().edINTUBID->lineEdit(), "INTU.BID defines bank label"},
      {Ui().cbTarget, "Accounting software has different"},
      {Ui().edOFXCurrency, "Currency should USD"},
      {Ui().ckDeterministicReference, "Unless assigned from your file"},
      {Ui().btSave, "Convert (Ctrl+S) writes"},
      {Ui().cbInputDateFormat, "How the statement's own dates are read"},
      {Ui().edFileName, "The statement to read"},
      {Ui().btReadFile, "Browse (Ctrl+O)"},
      {Ui().edYear, "The year of dates that the statement printed without one"},
      {Ui().ckSelectAll, "Checks or unchecks every row"},
      {Ui().pcMain, "Hover your mouse over things"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Control->objectName().toStdString());
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), c.Control->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(c.Control, &help);
    EXPECT_TRUE(Ui().laHelpHint->text().startsWith(QString::fromUtf8(c.Starts))) << Ui().laHelpHint->text().toStdString();
  }
  EXPECT_FALSE(Ui().btHint->isVisible());
}

TEST_F(MainWindowTest, CurrencyBoxPresetsAndTheINTUBIDList) {
  Start({FPdf});
  QComboBox* currency = Ui().edOFXCurrency;
  EXPECT_EQ(currency->count(), 7);
  EXPECT_EQ(static_cast<QStyledItemDelegate*>(currency->itemDelegate())->displayText(QStringLiteral("USD"), QLocale()),
            QStringLiteral("USD - United States Dollar"));
  // The drop-down is as wide as its longest entry: wider than a narrow box,
  // never five times a wide one.
  FWindow->show();
  int widest = 0;
  for (int i = 0; i < currency->count(); ++i)
    widest = std::max(widest, currency->view()->fontMetrics().horizontalAdvance(
                                  TCurrencyList::DisplayText(currency->itemText(i))));
  for (int width : {60, 200}) {
    SCOPED_TRACE(width);
    currency->resize(width, 24);
    QApplication::processEvents();
    EXPECT_GE(currency->view()->minimumWidth(), std::max(width, widest));
    EXPECT_LE(currency->view()->minimumWidth(), std::max(width, widest + 60));
  }

  Ui().btSetCanadaINTUBID->click();
  EXPECT_EQ(currency->currentText(), QStringLiteral("CAD"));
  EXPECT_EQ(Ui().edINTUBID->currentText(), QStringLiteral("2"));
  Ui().btSetUSINTUBID->click();
  EXPECT_EQ(currency->currentText(), QStringLiteral("USD"));
  EXPECT_EQ(Ui().edINTUBID->currentText(), QStringLiteral("3000"));

  QComboBox* intubid = Ui().edINTUBID;
  for (int i = 1; i <= 11; ++i) {
    intubid->setCurrentText(QString::number(100 + i));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(intubid, &out);
  }
  ASSERT_EQ(intubid->count(), 10);
  EXPECT_EQ(intubid->itemText(0), QStringLiteral("111"));
  EXPECT_EQ(intubid->itemText(9), QStringLiteral("102"));
}

TEST_F(MainWindowTest, AFileWithoutTextAndAFileWithoutTransactionsGetTheirOwnMessages) {
  TPdfWriter blank;
  blank.AddPage();
  blank.Save(Path("scan.pdf"));
  TPdfWriter letter;
  letter.AddPage().Text(72, 700, QStringLiteral("Dear customer, your new card is on its way."), 0, 11);
  letter.Save(Path("letter.pdf"));

  Start({Path("scan.pdf")});
  EXPECT_EQ(FPlatform.Messages.Messages, QStringList{ShellTexts::NoTextData()});
  FPlatform.Messages.Messages.clear();
  Ui().edFileName->setText(Path("letter.pdf"));
  emit Ui().edFileName->returnPressed();
  EXPECT_EQ(FPlatform.Messages.Messages, QStringList{ShellTexts::NoTransactionsRecognised()});
  EXPECT_EQ(List().topLevelItemCount(), 0);
}

// The check's line for the statement read stands under the list, reconciled
// and not reconciled told apart, until the next load or a clear.
TEST_F(MainWindowTest, TheCheckLineStandsUnderTheListUntilTheNextLoad) {
  // The ATM withdrawal of 200.00 is missing: the balances printed do not follow.
  StatementWithBalances({{"01/03", "DEPOSIT PAYROLL ACME CORP", "", "2,000.00", "3,000.00"},
                         {"01/05", "CHECK 1021", "150.00", "", "2,850.00"},
                         {"01/12", "GRID POWER UTILITY", "84.56", "", "2,565.44"},
                         {"01/23", "RENT WILLOW PROPERTIES", "800.00", "", "1,765.44"}},
                        QStringLiteral("$1,765.44"))
      .Save(Path("broken.pdf"));
  Start({FPdf});
  QLabel* line = Ui().laCheckLine;
  EXPECT_FALSE(line->isHidden());
  EXPECT_EQ(line->text(), QStringLiteral("reconciled: opening 1,000.00 + 6 rows = closing 2,265.44"));
  const QString reconciledLook = line->styleSheet();

  Ui().edFileName->setText(Path("broken.pdf"));
  emit Ui().edFileName->returnPressed();
  ASSERT_EQ(List().topLevelItemCount(), 4);
  EXPECT_EQ(line->text(),
            QStringLiteral("does not reconcile: 200.00 over; the running balance first breaks after row 2"));
  EXPECT_NE(line->styleSheet(), reconciledLook);

  // A file without text leaves no line of the statement before.
  TPdfWriter blank;
  blank.AddPage();
  blank.Save(Path("scan.pdf"));
  Ui().edFileName->setText(Path("scan.pdf"));
  emit Ui().edFileName->returnPressed();
  EXPECT_TRUE(line->isHidden());
  EXPECT_EQ(line->text(), QString());

  Ui().edFileName->setText(FPdf);
  emit Ui().edFileName->returnPressed();
  EXPECT_FALSE(line->isHidden());
  FWindow->ClearListView();
  EXPECT_TRUE(line->isHidden());
}

// A row the check repaired and the row where the running balance breaks are
// tinted and explained in the hint panel; the marks stay on their
// transactions whatever the list is sorted by.
TEST_F(MainWindowTest, RepairedAndBreakingRowsAreMarkedWhereverTheyAreSorted) {
  // The utility bill printed in the deposits column: the balances prove it
  // was money out. The rent's balance is misprinted: the chain breaks there.
  StatementWithBalances({{"01/03", "DEPOSIT PAYROLL ACME CORP", "", "2,000.00", "3,000.00"},
                         {"01/05", "CHECK 1021", "150.00", "", "2,850.00"},
                         {"01/12", "GRID POWER UTILITY", "", "84.56", "2,765.44"},
                         {"01/18", "MOBILE DEPOSIT", "", "500.00", "3,265.44"},
                         {"01/23", "RENT WILLOW PROPERTIES", "800.00", "", "2,456.44"},
                         {"01/30", "CITY PARKING", "10.00", "", "2,446.44"}},
                        QStringLiteral("$2,446.44"))
      .Save(Path("marked.pdf"));
  Start({Path("marked.pdf")});
  FWindow->resize(1100, 600);
  FWindow->show();
  QApplication::processEvents();
  ASSERT_EQ(List().topLevelItemCount(), 6);
  const int payee = TParsedTransactionView::kPayee;
  auto rowOf = [&](const char* name) {
    for (int row = 0; row < List().topLevelItemCount(); ++row)
      if (Cell(row, payee) == QString::fromUtf8(name)) return row;
    return -1;
  };
  auto markOf = [&](int row) { return List().topLevelItem(row)->toolTip(TParsedTransactionView::kAmount); };
  auto check = [&] {
    const int utility = rowOf("GRID POWER UTILITY");
    const int rent = rowOf("RENT WILLOW PROPERTIES");
    ASSERT_GE(utility, 0);
    ASSERT_GE(rent, 0);
    EXPECT_EQ(Cell(utility, TParsedTransactionView::kAmount), QStringLiteral("-84.56"));
    EXPECT_TRUE(markOf(utility).contains(QStringLiteral("sign flipped (running balance 2,765.44)")))
        << markOf(utility).toStdString();
    EXPECT_TRUE(markOf(rent).contains(QStringLiteral("running balance first breaks at this row")))
        << markOf(rent).toStdString();
    for (int row = 0; row < List().topLevelItemCount(); ++row) {
      SCOPED_TRACE(row);
      QTreeWidgetItem* item = List().topLevelItem(row);
      const bool marked = row == utility || row == rent;
      EXPECT_EQ(markOf(row).isEmpty(), !marked);
      EXPECT_EQ(item->background(payee).style() != Qt::NoBrush, marked);
      EXPECT_EQ(item->icon(0).isNull(), !marked);
    }
    EXPECT_NE(List().topLevelItem(utility)->background(payee), List().topLevelItem(rent)->background(payee));
  };
  check();
  EXPECT_TRUE(Ui().laCheckLine->text().contains(QStringLiteral("first breaks after row 4"))) <<
      Ui().laCheckLine->text().toStdString();
  ClickHeader(TParsedTransactionView::kAmount);
  check();
  ClickHeader(TParsedTransactionView::kAmount);
  check();

  // The mouse over a marked row: the hint panel tells what the mark means.
  const int utility = rowOf("GRID POWER UTILITY");
  const QRect rect = List().visualItemRect(List().topLevelItem(utility));
  QHelpEvent help(QEvent::ToolTip, rect.center(), List().viewport()->mapToGlobal(rect.center()));
  QApplication::sendEvent(List().viewport(), &help);
  EXPECT_EQ(Ui().laHelpHint->text(), markOf(utility));
}

// What a statement says about its account shows in the account boxes,
// tinted; the defaults fill the other boxes, untinted.
TEST_F(MainWindowTest, TheAccountBoxesShowWhatTheStatementSays) {
  using namespace SampleStatements;
  const struct {
    TSampleStatement (*Make)();
    const char* Type;  // "" when the default shows
    const char* Number;
    const char* Currency;
    double Balance;  // 0: none read
  } cases[] = {
      {&Savings, "SAVINGS", "5550009876", "", 5151.25},
      {&CreditCard, "CREDIT CARD", "4417", "", -921.68},
      {&EuroStatement, "", "NL91KANA0417164300", "EUR", 5220.24},
      {&TwoAccounts, "", "1111222233", "", 0},
  };
  Start({});
  Ui().cbOFXAccountType->setCurrentText(QStringLiteral("CREDITLINE"));
  Ui().edOFXAccountNumber->setCurrentText(QStringLiteral("55501"));
  Ui().edOFXCurrency->setCurrentText(QStringLiteral("CAD"));
  EXPECT_TRUE(Ui().laReadFromStatement->isHidden());
  for (const auto& c : cases) {
    const TSampleStatement s = c.Make();
    SCOPED_TRACE(s.Name.toStdString());
    const QString pdf = Path("statement.pdf");
    ASSERT_TRUE(s.Pdf.Save(pdf));
    Ui().edFileName->setText(pdf);
    emit Ui().edFileName->returnPressed();
    ASSERT_EQ(List().topLevelItemCount(), s.Expected.size());
    const struct {
      QWidget* Box;
      QString Shown;
      QString Expected;
      bool Read;
    } boxes[] = {
        {Ui().cbOFXAccountType, Ui().cbOFXAccountType->currentText(),
         *c.Type ? QString::fromUtf8(c.Type) : QStringLiteral("CREDITLINE"), *c.Type != 0},
        {Ui().edOFXAccountNumber, Ui().edOFXAccountNumber->currentText(), QString::fromUtf8(c.Number), true},
        {Ui().edOFXCurrency, Ui().edOFXCurrency->currentText(),
         *c.Currency ? QString::fromUtf8(c.Currency) : QStringLiteral("CAD"), *c.Currency != 0},
        {Ui().edOFXBalance, QString::number(Ui().edOFXBalance->value(), 'f', 2), QString::number(c.Balance, 'f', 2),
         c.Balance != 0},
    };
    for (const auto& b : boxes) {
      SCOPED_TRACE(b.Box->objectName().toStdString());
      EXPECT_EQ(b.Shown, b.Expected);
      EXPECT_EQ(b.Box->property("readFromStatement").toBool(), b.Read);
      EXPECT_EQ(b.Box->palette().color(QPalette::Base) != Ui().edOFXBankID->palette().color(QPalette::Base),
                b.Read);
    }
    EXPECT_FALSE(Ui().laReadFromStatement->isHidden());
    EXPECT_TRUE(Ui().laDefaultAccountNumber->isHidden());
    // Each tinted box's caption carries the marker, the currency's too.
    const std::pair<QLabel*, QWidget*> captions[] = {{Ui().laOFXAccountType, Ui().cbOFXAccountType},
                                                     {Ui().laOFXCurrency, Ui().edOFXCurrency},
                                                     {Ui().laOFXBalance, Ui().edOFXBalance}};
    for (const auto& [label, box] : captions)
      EXPECT_EQ(label->text().contains(QStringLiteral("from the statement")),
                box->property("readFromStatement").toBool())
          << label->text().toStdString();

    // The hint panel says where a change in a tinted box goes.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), QPoint(2, 2));
    QApplication::sendEvent(Ui().edOFXAccountNumber, &help);
    EXPECT_TRUE(Ui().laHelpHint->text().startsWith(QStringLiteral("Account ID(#,number)")));
    EXPECT_TRUE(Ui().laHelpHint->text().contains(QStringLiteral("what the statement says about its account")));
  }
  // Nothing loaded: the defaults, untinted.
  FWindow->ClearListView();
  EXPECT_EQ(Ui().edOFXAccountNumber->currentText(), QStringLiteral("55501"));
  EXPECT_EQ(Ui().cbOFXAccountType->currentText(), QStringLiteral("CREDITLINE"));
  EXPECT_FALSE(Ui().edOFXAccountNumber->property("readFromStatement").toBool());
  EXPECT_TRUE(Ui().laReadFromStatement->isHidden());
}

// The tint stays legible in a dark theme: the theme's text on the tinted box
// keeps the contrast it had on the untinted one, near enough.
TEST_F(MainWindowTest, TintedBoxesStayLegibleInADarkTheme) {
  const QPalette light = QApplication::palette();
  QPalette dark = light;
  for (auto [role, colour] : {std::pair{QPalette::Window, QColor(0x30, 0x30, 0x30)},
                              std::pair{QPalette::Base, QColor(0x20, 0x20, 0x20)},
                              std::pair{QPalette::Button, QColor(0x35, 0x35, 0x35)},
                              std::pair{QPalette::Text, QColor(0xEE, 0xEE, 0xEE)},
                              std::pair{QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE)}})
    dark.setColor(role, colour);
  SampleStatements::Savings().Pdf.Save(Path("savings.pdf"));
  for (const QPalette& palette : {light, dark}) {
    QApplication::setPalette(palette);
    Start({Path("savings.pdf")});
    QWidget* box = Ui().edOFXBalance;
    ASSERT_TRUE(box->property("readFromStatement").toBool());
    const QColor base = box->palette().color(QPalette::Base);
    const QColor text = box->palette().color(QPalette::Text);
    SCOPED_TRACE(base.name().toStdString());
    EXPECT_NE(base, palette.color(QPalette::Base));
    EXPECT_GT(std::abs(base.lightness() - text.lightness()), 150);
    FWindow.reset();
  }
  QApplication::setPalette(light);
}

// A statement whose number was not read goes into the default account: the
// window says so under the number box, untinted, before the user converts
// several accounts into one.
TEST_F(MainWindowTest, AStatementWithoutAnAccountNumberIsFlagged) {
  SampleStatements::Sections().Pdf.Save(Path("sections.pdf"));
  Start({Path("sections.pdf")});
  ASSERT_GT(List().topLevelItemCount(), 0);
  EXPECT_FALSE(Ui().laDefaultAccountNumber->isHidden());
  EXPECT_FALSE(Ui().edOFXAccountNumber->property("readFromStatement").toBool());
  EXPECT_EQ(Ui().edOFXAccountNumber->currentText(), QStringLiteral("10000001"));
  FWindow->ClearListView();
  EXPECT_TRUE(Ui().laDefaultAccountNumber->isHidden());
}

// A combined statement: the boxes follow the selected row's account, and a
// change in a box that shows a read value is written for that account alone;
// a change in a box that shows a default changes the default for both. What
// the statement said is never saved as a default at close.
TEST_F(MainWindowTest, AChangeInTheAccountBoxesIsWrittenForTheShownAccount) {
  SampleStatements::TwoAccounts().Pdf.Save(Path("two.pdf"));
  Start({Path("two.pdf")});
  ASSERT_EQ(List().topLevelItemCount(), 5);
  EXPECT_EQ(Ui().edOFXAccountNumber->currentText(), QStringLiteral("1111222233"));
  List().setCurrentItem(List().topLevelItem(3));  // TRANSFER FROM CHECKING, in savings
  EXPECT_EQ(Ui().edOFXAccountNumber->currentText(), QStringLiteral("4444555566"));
  Ui().edOFXAccountNumber->setCurrentText(QStringLiteral("9999888877"));
  Ui().edOFXBalance->setValue(8302.10);
  Ui().edOFXCurrency->setCurrentText(QStringLiteral("NZD"));  // none printed: the default

  // Sorting keeps the current row, and its account in the boxes.
  ClickHeader(TParsedTransactionView::kAmount);
  EXPECT_EQ(Ui().edOFXAccountNumber->currentText(), QStringLiteral("9999888877"));
  EXPECT_EQ(Ui().edOFXBalance->value(), 8302.10);
  ClickHeader(TParsedTransactionView::kRowNumber);
  List().setCurrentItem(List().topLevelItem(0));
  EXPECT_EQ(Ui().edOFXAccountNumber->currentText(), QStringLiteral("1111222233"));
  EXPECT_EQ(Ui().edOFXBalance->value(), 0.0);
  EXPECT_EQ(Ui().edOFXCurrency->currentText(), QStringLiteral("NZD"));

  const QString out = Convert("two.qfx");
  ASSERT_TRUE(OfxReaders::ReadBackCleanly(out, 5));
  const QList<OfxReaders::TReadAccount> statements = OfxReaders::ReadWithOfxParse(out).Statements;
  ASSERT_EQ(statements.size(), 2);
  EXPECT_EQ(statements[0].Id, QStringLiteral("1111222233"));
  // No closing balance read or typed: the sum of its rows, not a false 0.00.
  EXPECT_EQ(statements[0].Balance, QStringLiteral("1407.60"));
  EXPECT_EQ(statements[1].Id, QStringLiteral("9999888877"));
  EXPECT_EQ(statements[1].Balance, QStringLiteral("8302.10"));
  for (const OfxReaders::TReadAccount& statement : statements) EXPECT_EQ(statement.Currency, QStringLiteral("NZD"));

  FWindow->close();
  EXPECT_EQ(AppStorage().ReadString(QStringLiteral("DefaultAccountNumber"), QString()), QStringLiteral("10000001"));
  EXPECT_EQ(AppStorage().ReadString(QStringLiteral("DefaultCurrency"), QString()), QStringLiteral("NZD"));
  EXPECT_FALSE(AppStorage().ValueStored(QStringLiteral("AccountNumberList")));
}

// A read type, currency and closing balance changed in their boxes change
// the QFX; the stored defaults stay.
TEST_F(MainWindowTest, ChangingTheReadTypeCurrencyAndBalanceChangesTheOutput) {
  SampleStatements::CreditCard().Pdf.Save(Path("card.pdf"));
  Start({Path("card.pdf")});
  EXPECT_EQ(Ui().cbOFXAccountType->currentText(), QStringLiteral("CREDIT CARD"));
  const QString before = Convert("before.qfx");
  const QList<OfxReaders::TReadAccount> read = OfxReaders::ReadWithOfxParse(before).Statements;
  ASSERT_EQ(read.size(), 1);
  EXPECT_TRUE(read[0].CreditCard);
  EXPECT_EQ(read[0].Balance, QStringLiteral("-921.68"));

  Ui().cbOFXAccountType->setCurrentText(QStringLiteral("SAVINGS"));
  Ui().edOFXCurrency->setCurrentText(QStringLiteral("GBP"));
  EXPECT_EQ(Ui().edOFXCurrency->property("readFromStatement").toBool(), false);
  Ui().edOFXBalance->setValue(-950.00);
  const QString after = Convert("after.qfx");
  ASSERT_TRUE(OfxReaders::ReadBackCleanly(after, 5));
  const QList<OfxReaders::TReadAccount> changed = OfxReaders::ReadWithOfxParse(after).Statements;
  ASSERT_EQ(changed.size(), 1);
  EXPECT_FALSE(changed[0].CreditCard);
  EXPECT_EQ(changed[0].AccountType, QStringLiteral("SAVINGS"));
  EXPECT_EQ(changed[0].Currency, QStringLiteral("GBP"));
  EXPECT_EQ(changed[0].Balance, QStringLiteral("-950.00"));
  EXPECT_EQ(changed[0].Id, read[0].Id);

  FWindow->close();
  EXPECT_EQ(AppStorage().ReadString(QStringLiteral("DefaultAccountType"), QString()), QStringLiteral("CHECKING"));
}

// The password prompt is the platform's, so a test answers it like a user.
// The answers are given in turn; none left is a cancelled prompt.
class TAnswer : public Platform::IPasswordPrompt {
 public:
  explicit TAnswer(QStringList answers) : FAnswers(std::move(answers)) { Platform::SetPasswordPrompt(this); }
  ~TAnswer() override { Platform::SetPasswordPrompt(nullptr); }
  bool Ask(const QString&, const QString&, const QString& fileName, QString& password) override {
    Asked << fileName;
    if (FAnswers.isEmpty()) return false;
    password = FAnswers.takeFirst();
    return true;
  }
  QStringList Asked;

 private:
  QStringList FAnswers;
};

TEST_F(MainWindowTest, AProtectedStatementAsksForItsPassword) {
  if (!TPdfWriter::CanEncrypt()) GTEST_SKIP() << "qpdf is not installed";
  const QString locked = Path("locked.pdf");
  ASSERT_TRUE(TPdfWriter::Encrypt(FPdf, locked, QStringLiteral("secret"), QStringLiteral("owner")));
  {
    TAnswer answer({QStringLiteral("secret")});
    Start({locked});
    EXPECT_EQ(answer.Asked, QStringList{locked});
    EXPECT_EQ(Column(TParsedTransactionView::kAmount), kAmounts);
  }
  {
    // A wrong password: the user may try again, and the right one reads it.
    TAnswer retried({QStringLiteral("guess"), QStringLiteral("secret")});
    emit Ui().edFileName->returnPressed();
    EXPECT_EQ(retried.Asked.size(), 2);
    EXPECT_EQ(FPlatform.Messages.Messages, QStringList{ShellTexts::WrongPasswordTryAgain()});
    EXPECT_EQ(List().topLevelItemCount(), 6);
  }
  {
    FPlatform.Messages.Messages.clear();
    FPlatform.Messages.Answer = false;
    TAnswer wrong({QStringLiteral("guess")});
    emit Ui().edFileName->returnPressed();
    EXPECT_EQ(List().topLevelItemCount(), 0);
    EXPECT_EQ(FPlatform.Messages.Messages, QStringList{ShellTexts::WrongPasswordTryAgain()});
    EXPECT_EQ(Ui().statusbar->currentMessage(), ShellTexts::WrongPassword());
  }
  // A cancelled prompt says the file was not read.
  TAnswer cancelled({});
  emit Ui().edFileName->returnPressed();
  EXPECT_EQ(List().topLevelItemCount(), 0);
  EXPECT_EQ(Ui().statusbar->currentMessage(), ShellTexts::PasswordCancelled(QStringLiteral("locked.pdf")));
}

// A long statement: the status bar follows the pages, and what the user does
// between two pages (clearing the list) does no harm.
TEST_F(MainWindowTest, ALongStatementReportsPagesAndSurvivesAClear) {
  SampleStatements::LongChecking(12, 20).Save(Path("long.pdf"));
  Start({FPdf});
  QStringList messages;
  int steps = 0;
  FWindow->OnReadingStep = [&] {
    messages << Ui().statusbar->currentMessage();
    if (++steps == 5) {
      // A command that clears the list, then the close button.
      FWindow->ClearListView();
      EXPECT_FALSE(Ui().btReadFile->isEnabled());
    }
  };
  FWindow->show();
  Ui().edFileName->setText(Path("long.pdf"));
  emit Ui().edFileName->returnPressed();
  EXPECT_TRUE(messages.contains(QStringLiteral("Reading page 3 of 12...")));
  EXPECT_TRUE(messages.contains(QStringLiteral("Finding transactions on page 12 of 12...")));
  EXPECT_EQ(FWindow->State().RowCount(), 240);
  for (int row = 0; row < FWindow->State().RowCount(); ++row) ASSERT_NE(FWindow->State().Transaction(row)->Date(), 0);
}

// Closing the window in the middle of a long read ends the program (it does
// not idle on without a window until the read is over), with the settings
// written.
TEST_F(MainWindowTest, ClosingDuringAReadEndsTheProgram) {
  // The window runs in a process started anew (a forked copy of this one
  // could hang on a lock another thread held); that process runs this test
  // from its start in a folder of its own, and keeps its settings where this
  // one looks for them.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* kSettings = "VARNOKA_TEST_SETTINGS_FOLDER";
  if (!qEnvironmentVariableIsSet(kSettings)) qputenv(kSettings, FFolders.RoamingAppDataPath.toUtf8());
  SampleStatements::LongChecking(12, 20).Save(Path("long.pdf"));
  EXPECT_EXIT(
      {
        FFolders.RoamingAppDataPath = qEnvironmentVariable(kSettings);
        ResetStorages();
        InitStorages(QStringLiteral("VARNOKA"));
        Start({});
        int steps = 0;
        FWindow->OnReadingStep = [&] {
          if (++steps == 3) FWindow->close();
        };
        FWindow->show();
        Ui().edFileName->setText(Path("long.pdf"));
        emit Ui().edFileName->returnPressed();
        // Still here: the read went on to its end.
        std::fprintf(stderr, "read %d rows\n", int(FWindow->State().RowCount()));
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "");
  qunsetenv(kSettings);
  AppStorage().Reload();
  EXPECT_TRUE(AppStorage().ValueStored(QStringLiteral("formwidth")));
}

// A file that is not a PDF, and a statement of a month without activity,
// each say what they are.
TEST_F(MainWindowTest, ANonPdfAndAStatementWithoutActivityAreNamed) {
  QFile notes(Path("notes.txt"));
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  notes.close();
  StatementWithBalances({}, QStringLiteral("$1,000.00")).Save(Path("quiet.pdf"));
  Start({Path("notes.txt")});
  EXPECT_EQ(FPlatform.Messages.Messages, QStringList{ShellTexts::NotAPdf(Path("notes.txt"))});
  FPlatform.Messages.Messages.clear();
  Ui().edFileName->setText(Path("quiet.pdf"));
  emit Ui().edFileName->returnPressed();
  EXPECT_EQ(FPlatform.Messages.Messages,
            QStringList{QStringLiteral("No transactions in this statement (1 Jan \u2013 31 Jan 2017); its opening "
                                       "and closing balance are both 1,000.00.")});
}

// After a change to the rows the check line no longer claims the list
// reconciles: it turns grey and says it speaks of the rows as read.
TEST_F(MainWindowTest, TheCheckLineGoesGreyAfterAnEdit) {
  Start({FPdf});
  QLabel* line = Ui().laCheckLine;
  const QString reconciledLook = line->styleSheet();
  const QString text = line->text();
  const struct {
    const char* Name;
    std::function<void()> Edit, Undo;
  } edits[] = {
      {"reverse one", [&] { DoubleClick(1); }, [&] { DoubleClick(1); }},
      {"change all", [&] { Ui().ckChangeAmountSign->click(); }, [&] { Ui().ckChangeAmountSign->click(); }},
      {"uncheck", [&] { List().topLevelItem(2)->setCheckState(0, Qt::Unchecked); },
       [&] { List().topLevelItem(2)->setCheckState(0, Qt::Checked); }},
      {"year", [&] { Ui().edYear->setValue(2016); }, [&] { Ui().edYear->setValue(2017); }},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.Name);
    e.Edit();
    EXPECT_EQ(line->text(), QStringLiteral("edited since the check: ") + text);
    EXPECT_NE(line->styleSheet(), reconciledLook);
    e.Undo();
    EXPECT_EQ(line->text(), text);
    EXPECT_EQ(line->styleSheet(), reconciledLook);
  }
}

// The keyboard: a read leaves the focus on the list, Space checks or
// unchecks every selected row, "-" reverses their signs, Ctrl+O and Ctrl+S
// reach Browse and Convert.
TEST_F(MainWindowTest, TheKeyboardReachesTheRowsAndTheCommands) {
  Start({});
  FWindow->show();
  QApplication::setActiveWindow(FWindow.get());
  FWindow->LoadInputFile(FPdf);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), &List());
  List().clearSelection();
  List().setCurrentItem(List().topLevelItem(1), 0, QItemSelectionModel::NoUpdate);
  List().topLevelItem(1)->setSelected(true);
  List().topLevelItem(2)->setSelected(true);
  QTest::keyClick(&List(), Qt::Key_Space);
  EXPECT_FALSE(FWindow->State().Checked(1));
  EXPECT_FALSE(FWindow->State().Checked(2));
  EXPECT_TRUE(FWindow->State().Checked(0));
  EXPECT_EQ(List().topLevelItem(2)->checkState(0), Qt::Unchecked);
  QTest::keyClick(&List(), Qt::Key_Space);
  EXPECT_TRUE(FWindow->State().Checked(1));
  QTest::keyClick(&List(), Qt::Key_Minus);
  EXPECT_EQ(Column(TParsedTransactionView::kAmount),
            (QStringList{"2,000.00", "150.00", "200.00", "-84.56", "500.00", "-800.00"}));
  EXPECT_EQ(Ui().mnLoad->shortcut(), QKeySequence(QKeySequence::Open));
  EXPECT_EQ(Ui().mnSave->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
}

}  // namespace
