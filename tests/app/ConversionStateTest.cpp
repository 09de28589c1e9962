/*
 * Checks TConversionState, which owns the loaded transaction rows with their checked flags and row
 * numbers, holds the output settings, and converts the checked rows into a QFX file. Rows arrive
 * by Append or through a loader (IStatementLoader) passed to LoadInputFile or ParsePDFFile. The
 * tests cover sorting, sign reversal, year changes and editing of the account boxes, as well as
 * checking for rows listed twice across statements and summarising each statement's reconciliation
 * check. TOFXParser, TDateHelper and TAccountRegistry keep static settings that these calls
 * change, so the fixture and several tests reset them when done. The two scripted loaders show the
 * order in which a load calls into a loader.
 */
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <QTemporaryDir>

#include "app/ConversionState.h"
#include "app/ParsedTransactionView.h"
#include "app/StatementLoader.h"
#include "recognition/DateHelper.h"
#include "recognition/DateNumber.h"
#include "model/AccountRegistry.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "ofx/OFXParser.h"
#include "support/OfxReaders.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

namespace {

class ConversionStateTest : public ::testing::Test {
 protected:
  // Parser settings are static and Convert changes them (see the default account type below), so
  // every test starts and ends from reset settings.
  ConversionStateTest() { TOFXParser::ResetSettings(); }
  ~ConversionStateTest() override {
    // The rows are cleared before the static settings and the account registry are reset.
    FState.Clear();
    TOFXParser::ResetSettings();
    TAccountRegistry::Reset();
  }

  // Three statement rows in the account every PDF statement uses.
  void Load() {
    // Each row belongs to the "Default" account and is dated one day after the previous one, with
    // amounts -10, -20 and -30 and payees SHOP 1 to SHOP 3. Calling Load twice gives six rows.
    QList<TParsedTransaction*> loaded;
    // A day number counted from QDate(1899, 12, 30), plus 13/24 of a day for 13:00, the same form
    // Day() builds through DateNumber.
    const double firstOfJune = double(QDate(1899, 12, 30).daysTo(QDate(2017, 6, 1))) + 13.0 / 24.0;
    for (int i = 0; i < 3; ++i) {
      auto* t = new TParsedTransaction(QStringLiteral("Default"), QStringLiteral("statement.pdf"));
      t->SetDate(firstOfJune + i);
      t->SetAmount(-10.0 * (i + 1));
      t->SetPayee(QStringLiteral("SHOP %1").arg(i + 1));
      loaded << t;
    }
    FState.Append(loaded);
  }

  QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // A fixed "today" and a comma as the decimal mark, so the tests can show the written file does
  // not follow the machine's number format.
  TestSupport::TScopedPlatform FPlatform{QDate(2017, 6, 15), QLatin1Char(',')};
  TConversionState FState;
  QTemporaryDir FDir;
};

TEST_F(ConversionStateTest, OutputSettingsStartAsOnAFirstStart) {
  const TOFXOutputSettings& s = FState.OutputSettings();
  EXPECT_EQ(s.AccountType, QStringLiteral("CHECKING"));
  EXPECT_EQ(s.AccountNumber, QStringLiteral("10000001"));
  EXPECT_EQ(s.BankID, QString());
  EXPECT_EQ(s.BranchID, QString());
  EXPECT_EQ(s.Currency, QStringLiteral("USD"));
  EXPECT_EQ(s.EndBalance, 0);
  EXPECT_EQ(s.Encoding, QStringLiteral("Western"));
  EXPECT_EQ(s.TargetIndex, 0);
  EXPECT_EQ(s.INTUBID, QStringLiteral("3000"));
  EXPECT_TRUE(s.PayeeMemoDuplicate);
  EXPECT_TRUE(s.DeterministicReference);
  EXPECT_FALSE(s.OpenAfterSave);
}

TEST_F(ConversionStateTest, RowsAreNumberedCheckedAndSelectable) {
  Load();
  Load();
  ASSERT_EQ(FState.RowCount(), 6);
  // Row numbers start at 1 and run on across loads in append order.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(FState.Transaction(i)->Row(), i + 1);
  EXPECT_EQ(FState.PrepareTransactionList().size(), 6);
  FState.SetChecked(1, false);
  EXPECT_FALSE(FState.Checked(1));
  // Only checked rows are listed, in display order; unchecking row 1 leaves the other five.
  EXPECT_EQ(FState.PrepareTransactionList(),
            (QList<TParsedTransaction*>{FState.Transaction(0), FState.Transaction(2), FState.Transaction(3),
                                        FState.Transaction(4), FState.Transaction(5)}));
  FState.SetAllChecked(false);
  EXPECT_TRUE(FState.PrepareTransactionList().isEmpty());
  // An out-of-range index gives nullptr, and Checked gives false for any out-of-range index.
  EXPECT_EQ(FState.Transaction(6), nullptr);
  EXPECT_FALSE(FState.Checked(-1));
}

TEST_F(ConversionStateTest, ClearDestroysTheTransactions) {
  Load();
  TParsedAccount* account = FState.Transaction(0)->Account();
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->Transactions().size(), 3);
  FState.Clear();
  EXPECT_EQ(FState.RowCount(), 0);
  // The account outlives Clear, but its list of transactions is emptied.
  EXPECT_TRUE(account->Transactions().isEmpty());
}

TEST_F(ConversionStateTest, ConvertWritesTheCheckedRowsUnderTheQfxName) {
  Load();
  FState.SetChecked(0, false);
  FState.OutputSettings().AccountType = QStringLiteral("CREDIT CARD");
  FState.OutputSettings().EndBalance = -12.5;
  QString savedAs;
  // Given a name ending in .txt, Convert writes under the same name with .qfx and reports that
  // name through savedAs.
  EXPECT_EQ(FState.Convert(FDir.filePath(QStringLiteral("out.txt")), &savedAs),
            TConversionState::TConvertResult::Saved);
  EXPECT_EQ(savedAs, FDir.filePath(QStringLiteral("out.qfx")));
  const QByteArray written = ReadAll(savedAs);
  // The account type "CREDIT CARD" selects the credit-card message set instead of the bank one.
  EXPECT_TRUE(written.contains("<CREDITCARDMSGSRSV1>\r\n"));
  EXPECT_FALSE(written.contains("<BANKMSGSRSV1>"));
  // The decimal mark of this machine is a comma; the file still uses points.
  EXPECT_TRUE(written.contains("<TRNAMT>-20.00\r\n"));
  EXPECT_TRUE(written.contains("<BALAMT>-12.50\r\n"));
  // Convert also makes the chosen account type the parser's default, a static setting the fixture
  // resets.
  EXPECT_EQ(TOFXParser::GetDefaultAccountType(), QStringLiteral("CREDIT CARD"));
  // 2 is the number of rows still checked.
  EXPECT_TRUE(OfxReaders::ReadBackCleanly(savedAs, 2));
}

TEST_F(ConversionStateTest, NothingCheckedConvertsNothingButBatchStillWrites) {
  Load();
  FState.SetAllChecked(false);
  const QString path = FDir.filePath(QStringLiteral("none.qfx"));
  // With nothing checked, Convert neither writes a file nor shows a message.
  EXPECT_EQ(FState.Convert(path), TConversionState::TConvertResult::NothingChecked);
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_TRUE(FPlatform.Messages.Messages.isEmpty());
  // Batch mode writes the frame of a document even without transactions.
  EXPECT_TRUE(FState.SaveOFXFile(path));
  EXPECT_TRUE(ReadAll(path).endsWith("</SIGNONMSGSRSV1>\r\n</OFX>\r\n"));
}

TEST_F(ConversionStateTest, FailedWriteIsReported) {
  Load();
  // A path whose folder does not exist fails with a message about the missing folder.
  EXPECT_EQ(FState.Convert(FDir.filePath(QStringLiteral("missing/folder/out.qfx"))),
            TConversionState::TConvertResult::Failed);
  EXPECT_EQ(FPlatform.Messages.Messages, QStringList{QStringLiteral("Cannot save to this file: no such folder")});

  // A name that leads to a device is never replaced, and the user is told so.
  FPlatform.Messages.Messages.clear();
  const QString link = FDir.filePath(QStringLiteral("null.qfx"));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), link));
  // The symbolic link is left in place and the device behind it is not written to.
  EXPECT_EQ(FState.Convert(link), TConversionState::TConvertResult::Failed);
  EXPECT_EQ(FPlatform.Messages.Messages,
            QStringList{QStringLiteral("%1 is not a regular file; nothing was written").arg(link)});
  EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// Payees that the Western folding turns into "?" are counted before the
// file is written; the Unicode encoding loses nothing and says nothing.
TEST_F(ConversionStateTest, TextTheEncodingCannotHoldIsSaidBeforeWriting) {
  Load();
  EXPECT_TRUE(FState.UnwritableTextLine().isEmpty());
  FState.Transaction(0)->SetPayee(QStringLiteral("\u0391\u0398\u0397\u039D\u0391"));  // Greek
  FState.Transaction(2)->SetPayee(QStringLiteral("\u041C\u0418\u0420 SHOP"));         // Cyrillic
  // Five Greek letters plus three Cyrillic letters make 8 characters in 2 payees.
  EXPECT_EQ(FState.UnwritableTextLine(),
            QStringLiteral("8 characters in 2 payees cannot be written in the Western encoding and became "
                           "'?'; the Unicode encoding keeps them"));
  FState.SetChecked(0, false);
  // Only checked rows count: with row 0 unchecked, 3 characters in 1 payee remain.
  EXPECT_EQ(FState.UnwritableTextLine(),
            QStringLiteral("3 characters in 1 payee cannot be written in the Western encoding and became "
                           "'?'; the Unicode encoding keeps them"));
  FState.OutputSettings().Encoding = QStringLiteral("Unicode");
  EXPECT_TRUE(FState.UnwritableTextLine().isEmpty());
}

TEST_F(ConversionStateTest, SaveDialogProposal) {
  const QString placeholder = QStringLiteral("Type a file name here or browse and load...");
  struct TCase {
    const char* FileBox;
    const char* DialogFolder;
    const char* Name;
    const char* Folder;
  };
  // The proposed name swaps the final extension, in any case, for .qfx and keeps inner dots. An
  // empty box or the placeholder text gives "file1.qfx" and no folder. A non-empty dialog folder
  // wins over the folder in the file box.
  const TCase cases[] = {
      {"/home/u/Downloads/statement.pdf", "", "statement.qfx", "/home/u/Downloads"},
      {"/home/u/Downloads/statement.pdf", "/home/u/Money", "statement.qfx", "/home/u/Money"},
      {"/home/u/my.statement.PDF", "", "my.statement.qfx", "/home/u"},
      {"", "", "file1.qfx", ""},
      {"Type a file name here or browse and load...", "", "file1.qfx", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.FileBox);
    const QString fileBox = QString::fromLatin1(c.FileBox);
    EXPECT_EQ(TConversionState::ProposedSaveName(fileBox, placeholder), QString::fromLatin1(c.Name));
    EXPECT_EQ(TConversionState::ProposedSaveFolder(QString::fromLatin1(c.DialogFolder), fileBox, placeholder),
              QString::fromLatin1(c.Folder));
  }
}

// 13:00 on the given day, matching the time Load() uses.
double Day(int year, int month, int day) {
  return DateNumber::FromDateAndTime(QDate(year, month, day), QTime(13, 0));
}

// Amounts in the current display order of the rows.
QList<double> Amounts(const TConversionState& state) {
  QList<double> amounts;
  for (const TConversionRow& row : state.Rows()) amounts << row.Transaction->Amount();
  return amounts;
}

TEST_F(ConversionStateTest, SignsReverseForOneRowOrForAll) {
  Load();
  auto* split = new TParsedTransaction();
  split->SetSplitPart(true);
  split->SetSplitAmount(-4);
  FState.Transaction(2)->Split() << split;

  // Only row 0 is flipped: -10 becomes 10, which shows as money in (10) with nothing out.
  FState.ReverseSign(0);
  EXPECT_EQ(Amounts(FState), (QList<double>{10, -20, -30}));
  EXPECT_EQ(FState.Transaction(0)->AmountIn(), 10);
  EXPECT_EQ(FState.Transaction(0)->AmountOut(), 0);

  // Changing all signs also flips the split part's amount (-4 to 4), and changing them again
  // restores both.
  FState.ChangeAllSigns();
  EXPECT_EQ(Amounts(FState), (QList<double>{-10, 20, 30}));
  EXPECT_EQ(split->SplitAmount(), 4);
  FState.ChangeAllSigns();
  EXPECT_EQ(Amounts(FState), (QList<double>{10, -20, -30}));
  EXPECT_EQ(split->SplitAmount(), -4);
  delete split;
}

TEST_F(ConversionStateTest, YearChangeMovesEveryDateAndKeepsLeapDaysValid) {
  Load();
  FState.Transaction(0)->SetDate(Day(2016, 6, 1));
  FState.Transaction(1)->SetDate(Day(2016, 2, 29));
  FState.Transaction(2)->SetDate(Day(2016, 6, 3));
  FState.SetChecked(2, false);
  // Every row moves, the unchecked one included. 29 February becomes 28 February in 2015, and
  // moving back to 2016 keeps the 28th rather than restoring the 29th.
  FState.AdjustYear(2015);
  EXPECT_EQ(FState.Transaction(0)->Date(), Day(2015, 6, 1));
  EXPECT_EQ(FState.Transaction(1)->Date(), Day(2015, 2, 28));
  EXPECT_EQ(FState.Transaction(2)->Date(), Day(2015, 6, 3));
  // The reader's years follow, for the next load.
  EXPECT_EQ(FState.Year(), 2015);
  EXPECT_EQ(TDateHelper::CurrentYear(), 2015);
  EXPECT_EQ(TDateHelper::DefaultYear(), 2015);
  // A user's unchecked row stays unchecked.
  EXPECT_FALSE(FState.Checked(2));
  FState.AdjustYear(2016);
  EXPECT_EQ(FState.Transaction(1)->Date(), Day(2016, 2, 28));
  // TDateHelper's years are static and AdjustYear changed them.
  TDateHelper::Reset();
}

TEST_F(ConversionStateTest, SortingIsNumericForNumberColumnsAndConvertFollowsIt) {
  Load();
  FState.Transaction(0)->SetAmount(5);
  FState.Transaction(1)->SetAmount(-100);
  FState.Transaction(2)->SetAmount(-20);
  FState.Transaction(1)->SetPayee(QStringLiteral("apple"));
  FState.Transaction(2)->SetPayee(QStringLiteral("Zebra"));
  FState.Transaction(0)->SetPayee(QStringLiteral("Mango"));
  FState.SetChecked(1, false);
  TParsedTransaction* unchecked = FState.Transaction(1);

  // Ascending by amount gives -100, -20, 5; each row's checked flag moves with its transaction, so
  // the unchecked row is found again by IndexOf.
  FState.Sort(TParsedTransactionView::kAmount, false);
  EXPECT_EQ(Amounts(FState), (QList<double>{-100, -20, 5}));
  EXPECT_FALSE(FState.Checked(FState.IndexOf(unchecked)));
  FState.Sort(TParsedTransactionView::kAmount, true);
  EXPECT_EQ(Amounts(FState), (QList<double>{5, -20, -100}));
  // Descending order puts the unchecked -100 last, so the list for conversion is the first two
  // rows: conversion follows the sorted order.
  EXPECT_EQ(FState.PrepareTransactionList(),
            (QList<TParsedTransaction*>{FState.Transaction(0), FState.Transaction(1)}));
  // The payee order apple, Mango, Zebra gives -100, 5, -20, which shows the comparison ignores
  // case.
  FState.Sort(TParsedTransactionView::kPayee, false);
  EXPECT_EQ(Amounts(FState), (QList<double>{-100, 5, -20}));
  // Sorting by row number restores the load order.
  FState.Sort(TParsedTransactionView::kRowNumber, false);
  EXPECT_EQ(Amounts(FState), (QList<double>{5, -100, -20}));
  // Withdrawals sort by the money paid out, deposits by the money paid in.
  FState.Sort(TParsedTransactionView::kWithdrawal, true);
  EXPECT_EQ(Amounts(FState), (QList<double>{-100, -20, 5}));
  FState.Sort(TParsedTransactionView::kDeposit, true);
  EXPECT_EQ(Amounts(FState).first(), 5);
}

// A reader that hands out one prepared row and lets a test act while it reads.
class TInterruptedLoader : public IStatementLoader {
 public:
  // Adds a row of -7 named after the file before calling the hook, so the hook runs while the
  // state is in the middle of a load.
  TLoadStatus Load(const QString& fileName, QList<TParsedTransaction*>& transactions) override {
    auto* t = new TParsedTransaction(QStringLiteral("Default"), fileName);
    t->SetAmount(-7);
    t->SetPayee(fileName);
    transactions << t;
    if (WhileReading) WhileReading();
    return Status;
  }
  std::function<void()> WhileReading;
  TLoadStatus Status = TLoadStatus::Loaded;
};

TEST_F(ConversionStateTest, ClearingWhileALoadRunsKeepsWhatTheLoadReads) {
  Load();
  TInterruptedLoader loader;
  TLoadStatus nested = TLoadStatus::Loaded;
  // The state reports Loading while the reader runs.
  loader.WhileReading = [&] {
    EXPECT_TRUE(FState.Loading());
    // Clear removes the three earlier rows but not the row this load is reading.
    FState.Clear();
    // A second load may not start while the reader holds process-wide state.
    nested = FState.ParsePDFFile(loader, QStringLiteral("other.pdf"), true);
  };
  // The outer load still succeeds: its single row remains, numbered 1, and the inner load was
  // refused as Busy.
  EXPECT_EQ(FState.ParsePDFFile(loader, QStringLiteral("a.pdf"), true), TLoadStatus::Loaded);
  EXPECT_EQ(nested, TLoadStatus::Busy);
  EXPECT_FALSE(FState.Loading());
  ASSERT_EQ(FState.RowCount(), 1);
  EXPECT_EQ(FState.Transaction(0)->Amount(), -7);
  EXPECT_EQ(FState.Transaction(0)->Row(), 1);
}

TEST_F(ConversionStateTest, LoadsReadWithTheDateOrderAndYearAndAppendWithoutClearing) {
  TInterruptedLoader loader;
  QString seen;
  loader.WhileReading = [&] {
    // Captures the date format and year that the reader sees in the middle of the read.
    seen = QStringLiteral("%1 %2").arg(TDateHelper::PreferredDateFormat()).arg(TDateHelper::CurrentYear());
  };
  FState.SetInputDateFormat(QStringLiteral("D/M/Y"));
  FState.SetYear(2012);
  EXPECT_EQ(FState.LoadInputFile(loader, QStringLiteral("a.PDF")), TLoadStatus::Loaded);
  // The "D/M/Y" setting reaches the reader as "d/m/y", together with the chosen year.
  EXPECT_EQ(seen, QStringLiteral("d/m/y 2012"));
  // The .pdf extension check ignores case ("a.PDF" loads) and refuses other extensions with
  // NotAPdf.
  EXPECT_EQ(FState.LoadInputFile(loader, QStringLiteral("a.txt")), TLoadStatus::NotAPdf);
  // With false, ParsePDFFile appends to the loaded row instead of replacing it, so the rows are
  // numbered 1 and 2.
  EXPECT_EQ(FState.ParsePDFFile(loader, QStringLiteral("b.pdf"), false), TLoadStatus::Loaded);
  EXPECT_EQ(FState.RowCount(), 2);
  EXPECT_EQ(FState.Transaction(1)->Row(), 2);
  TDateHelper::Reset();
}

// The account boxes: what the statement gave for an account shows and is
// changed on the account; the rest shows and changes the defaults; the end
// balance is always the account's.
TEST_F(ConversionStateTest, AccountBoxesShowAndChangeTheAccountWhereTheStatementGaveAValue) {
  using TField = TConversionState::TAccountField;
  // This account carries an ID, a type and a balance as if read from a statement; the bare one
  // carries none.
  auto* read = new TParsedAccount(QStringLiteral("card.pdf"));
  read->SetAccountID(QStringLiteral("4417"));
  read->SetAccountType(AccountTypeCode::kCreditCard);
  read->SetBalance(-921.68);
  read->SetRawBalance(QStringLiteral("-921.68"));
  auto* bare = new TParsedAccount(QStringLiteral("plain.pdf"));
  auto* first = new TParsedTransaction(read);
  auto* second = new TParsedTransaction(bare);
  FState.Append({first, second});
  // Changes made after the rows came do not make a value read.
  bare->SetCurrency(QStringLiteral("EUR"));

  FState.OutputSettings().AccountType = QStringLiteral("SAVINGS");
  FState.OutputSettings().AccountNumber = QStringLiteral("55501");
  FState.OutputSettings().Currency = QStringLiteral("CAD");
  EXPECT_EQ(FState.AccountText(read, TField::Type), QStringLiteral("CREDIT CARD"));
  EXPECT_EQ(FState.AccountText(read, TField::Number), QStringLiteral("4417"));
  EXPECT_EQ(FState.AccountText(read, TField::Currency), QStringLiteral("CAD"));
  EXPECT_EQ(FState.AccountBalance(read), -921.68);
  EXPECT_TRUE(FState.ReadFromStatement(read, TField::Balance));
  EXPECT_EQ(FState.AccountText(bare, TField::Type), QStringLiteral("SAVINGS"));
  EXPECT_EQ(FState.AccountText(bare, TField::Number), QStringLiteral("55501"));
  EXPECT_EQ(FState.AccountText(bare, TField::Currency), QStringLiteral("CAD"));
  EXPECT_FALSE(FState.ReadFromStatement(bare, TField::Balance));
  // With no account, the boxes show the defaults.
  EXPECT_EQ(FState.AccountText(nullptr, TField::Number), QStringLiteral("55501"));

  FState.SetAccountText(read, TField::Number, QStringLiteral("9999"));
  FState.SetAccountText(read, TField::Type, QStringLiteral("CHECKING"));
  // Where the account has a value read from the statement, the change goes to the account;
  // otherwise it goes to the default. The read account had no currency, so GBP becomes the default
  // and the account's currency stays empty.
  FState.SetAccountText(read, TField::Currency, QStringLiteral("GBP"));  // none read: the default
  FState.SetAccountText(bare, TField::Number, QStringLiteral("77777"));
  FState.SetAccountBalance(bare, 12.5);
  // The balance always goes to the account, so the bare account gets 12.5, the default EndBalance
  // stays 0, and a null account changes nothing.
  FState.SetAccountBalance(nullptr, 99);  // no account: nothing to change
  EXPECT_EQ(read->AccountID(), QStringLiteral("9999"));
  EXPECT_EQ(read->AccountType(), AccountTypeCode::kChecking);
  EXPECT_EQ(read->Currency(), QString());
  EXPECT_EQ(bare->AccountID(), QString());
  EXPECT_EQ(bare->Balance(), 12.5);
  EXPECT_EQ(FState.OutputSettings().AccountType, QStringLiteral("SAVINGS"));
  EXPECT_EQ(FState.OutputSettings().AccountNumber, QStringLiteral("77777"));
  EXPECT_EQ(FState.OutputSettings().Currency, QStringLiteral("GBP"));
  EXPECT_EQ(FState.OutputSettings().EndBalance, 0);
  // Still the account's: a box being edited does not change hands.
  EXPECT_TRUE(FState.ReadFromStatement(read, TField::Type));

  FState.Clear();
  // After Clear no field counts as read from the statement.
  EXPECT_FALSE(FState.ReadFromStatement(read, TField::Number));
  delete read;
  delete bare;
}

// Hands out prepared rows, a check line and an outcome per file.
class TScriptedLoader : public IStatementLoader {
 public:
  // YearPrinted marks a date printed with its year; it defaults to false.
  struct TRow {
    QDate Date;
    double Amount;
    const char* Payee;
    bool YearPrinted = false;
  };
  struct TStatement {
    QList<TRow> Rows;
    QString Line;
    StatementCheck::TOutcome Outcome = StatementCheck::TOutcome::NothingToCheck;
    QList<StatementCheck::TOutcome> Accounts;
  };
  // An unknown file name yields an empty TStatement, so it loads with no rows and an empty check.
  // The last statement is kept so that the check accessors below can report on it.
  TLoadStatus Load(const QString& fileName, QList<TParsedTransaction*>& transactions) override {
    FLast = Statements.value(fileName);
    for (const TRow& row : FLast.Rows) {
      auto* t = new TParsedTransaction(QStringLiteral("Default"), fileName);
      t->SetDate(Day(row.Date.year(), row.Date.month(), row.Date.day()));
      t->SetAmount(row.Amount);
      t->SetPayee(QString::fromUtf8(row.Payee));
      t->SetYearPrinted(row.YearPrinted);
      transactions << t;
    }
    return TLoadStatus::Loaded;
  }
  QString CheckLine() const override { return FLast.Line; }
  StatementCheck::TOutcome CheckOutcome() const override { return FLast.Outcome; }
  QList<StatementCheck::TOutcome> AccountOutcomes() const override { return FLast.Accounts; }
  QHash<QString, TStatement> Statements;

 private:
  TStatement FLast;
};

using TOutcome = StatementCheck::TOutcome;

// Several statements are all listed, one after the other; a row that an
// earlier statement listed already is left out once for every time it was
// listed there, and each statement keeps its own check line.
TEST_F(ConversionStateTest, SeveralStatementsAreAllListedAndOverlappingRowsOnce) {
  TScriptedLoader loader;
  // jan lists SHOP B (-20) twice.
  loader.Statements[QStringLiteral("jan.pdf")] = {
      {{QDate(2017, 1, 30), -10, "SHOP A"}, {QDate(2017, 2, 1), -20, "SHOP B"}, {QDate(2017, 2, 1), -20, "SHOP B"}},
      QStringLiteral("reconciled: opening 100.00 + 3 rows = closing 50.00"),
      TOutcome::Reconciled, {}};
  // feb lists SHOP B (-20) three times. Two are left out, one for each listing in jan, and the
  // third is kept. The -21 row differs in amount and stays.
  loader.Statements[QStringLiteral("feb.pdf")] = {{{QDate(2017, 2, 1), -20, "SHOP B"},
                                                   {QDate(2017, 2, 1), -20, "SHOP B"},
                                                   {QDate(2017, 2, 1), -20, "SHOP B"},
                                                   {QDate(2017, 2, 1), -21, "SHOP B"},
                                                   {QDate(2017, 2, 5), -5, "SHOP C"}},
                                                  QStringLiteral("does not reconcile: 5.00 short"),
                                                  TOutcome::NotReconciled, {}};
  EXPECT_EQ(FState.LoadInputFile(loader, QStringLiteral("jan.pdf")), TLoadStatus::Loaded);
  EXPECT_EQ(FState.CheckSummary(), QStringLiteral("reconciled: opening 100.00 + 3 rows = closing 50.00"));
  EXPECT_EQ(FState.CheckOutcome(), TOutcome::Reconciled);
  EXPECT_EQ(FState.LoadInputFile(loader, QStringLiteral("feb.pdf")), TLoadStatus::Loaded);
  // The count covers only the latest load; the next load, which overlaps nothing, reports 0.
  EXPECT_EQ(FState.DuplicatesLeftOut(), 2);
  EXPECT_EQ(Amounts(FState), (QList<double>{-10, -20, -20, -20, -21, -5}));
  for (int i = 0; i < FState.RowCount(); ++i) EXPECT_EQ(FState.Transaction(i)->Row(), i + 1);
  // Each statement's check line is prefixed with its file name, one line per statement.
  EXPECT_EQ(FState.CheckLine(), QStringLiteral("jan.pdf: reconciled: opening 100.00 + 3 rows = closing 50.00\n"
                                               "feb.pdf: does not reconcile: 5.00 short"));
  EXPECT_EQ(FState.CheckSummary(), QStringLiteral("2 statements: 1 reconciled, 1 does not reconcile"));
  // The overall outcome is NotReconciled because one statement did not reconcile.
  EXPECT_EQ(FState.CheckOutcome(), TOutcome::NotReconciled);

  // A combined statement counts its accounts.
  loader.Statements[QStringLiteral("both.pdf")] = {{{QDate(2017, 3, 1), -3, "SHOP D"}},
                                                   QStringLiteral("does not reconcile: 2 accounts: ..."),
                                                   TOutcome::NotReconciled,
                                                   {TOutcome::Reconciled, TOutcome::NotReconciled}};
  FState.LoadInputFile(loader, QStringLiteral("both.pdf"));
  EXPECT_EQ(FState.DuplicatesLeftOut(), 0);
  // both.pdf's two accounts replace its one statement in the count. jan and feb count as one
  // account each, giving 4: 2 reconciled (jan and one in both.pdf) and 2 that do not reconcile
  // (feb and the other).
  EXPECT_EQ(FState.CheckSummary(), QStringLiteral("4 accounts: 2 reconciled, 2 do not reconcile"));

  // Read afresh, nothing is a duplicate.
  FState.ParsePDFFile(loader, QStringLiteral("feb.pdf"), true);
  EXPECT_EQ(FState.RowCount(), 5);
  EXPECT_EQ(FState.DuplicatesLeftOut(), 0);
}

// The rows the user changed since the read are counted (a new read would
// lose them) and the check's summary says it speaks of the rows as read.
TEST_F(ConversionStateTest, EditedRowsAreCountedAndTheCheckSaysItIsOlder) {
  TScriptedLoader loader;
  loader.Statements[QStringLiteral("jan.pdf")] = {
      {{QDate(2017, 1, 3), -10, "SHOP A"}, {QDate(2017, 1, 4), -20, "SHOP B"}, {QDate(2017, 1, 5), 30, "PAY"}},
      QStringLiteral("reconciled: opening 0.00 + 3 rows = closing 0.00"),
      TOutcome::Reconciled, {}};
  FState.LoadInputFile(loader, QStringLiteral("jan.pdf"));
  EXPECT_EQ(FState.EditedRowCount(), 0);
  // Reversing a sign and unchecking a row each mark one row as edited.
  FState.ReverseSign(0);
  FState.SetChecked(1, false);
  EXPECT_EQ(FState.EditedRowCount(), 2);
  EXPECT_EQ(FState.CheckSummary(),
            QStringLiteral("edited since the check: reconciled: opening 0.00 + 3 rows = closing 0.00"));
  // Undoing both edits brings the count back to 0, so rows are compared with how they were read,
  // not counted per action.
  FState.ReverseSign(0);
  FState.SetChecked(1, true);
  EXPECT_EQ(FState.EditedRowCount(), 0);
  FState.ChangeAllSigns();
  EXPECT_EQ(FState.EditedRowCount(), 3);
  FState.ChangeAllSigns();
  // The second sign change restores every amount, but the year change moves all three dates, so 3
  // rows are still edited.
  FState.AdjustYear(2020);
  EXPECT_EQ(FState.EditedRowCount(), 3);
  FState.Clear();
  // Clear also drops the check line, so the summary becomes empty.
  EXPECT_EQ(FState.CheckSummary(), QString());
  TDateHelper::Reset();
}

// The year box moves only the dates printed without a year; within a
// statement that crosses the year end, December stays a year before January.
TEST_F(ConversionStateTest, TheYearBoxMovesOnlyDatesPrintedWithoutAYear) {
  TScriptedLoader loader;
  loader.Statements[QStringLiteral("dec.pdf")] = {{{QDate(2016, 12, 15), -10, "PRINTED", true},
                                                   {QDate(2016, 12, 20), -20, "DECEMBER"},
                                                   {QDate(2017, 1, 6), -30, "JANUARY"}},
                                                  {}, TOutcome::NothingToCheck, {}};
  loader.Statements[QStringLiteral("mar.pdf")] = {{{QDate(2017, 3, 2), -40, "MARCH"}}, {}, TOutcome::NothingToCheck, {}};
  FState.LoadInputFile(loader, QStringLiteral("dec.pdf"));
  FState.LoadInputFile(loader, QStringLiteral("mar.pdf"));
  // The row printed with its year keeps 2016. December rows that come before January in the same
  // statement move to 2019 while January moves to 2020. mar.pdf's row moves from 2017 to 2020.
  FState.AdjustYear(2020);
  const QList<double> dates = {FState.Transaction(0)->Date(), FState.Transaction(1)->Date(),
                               FState.Transaction(2)->Date(), FState.Transaction(3)->Date()};
  EXPECT_EQ(dates, (QList<double>{Day(2016, 12, 15), Day(2019, 12, 20), Day(2020, 1, 6), Day(2020, 3, 2)}));
  TDateHelper::Reset();
}

}  // namespace
