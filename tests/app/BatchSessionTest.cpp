#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <array>
#include <utility>

#include "app/BatchSession.h"
#include "app/CommandLineLoader.h"
#include "app/PdfStatementLoader.h"
#include "model/AccountRegistry.h"
#include "model/ParsedTransaction.h"
#include "ofx/OFXParser.h"
#include "recognition/DateHelper.h"
#include "recognition/DateNumber.h"
#include "support/OfxReaders.h"
#include "support/StatementDrawing.h"
#include "support/TestEnvironment.h"

namespace {

struct TFakeRow {
  QDate Date;
  double Amount;
  const char* Payee;
};

// Hands out prepared transactions per file name (the name without its
// folder), and notes the date order and year the reader was set up with.
class TFakeLoader : public IStatementLoader {
 public:
  TLoadStatus Load(const QString& fileName, QList<TParsedTransaction*>& transactions) override {
    const QString name = QFileInfo(fileName).fileName();
    Seen << QStringLiteral("%1 %2 %3")
                .arg(name, TDateHelper::PreferredDateFormat())
                .arg(TDateHelper::CurrentYear());
    const QString number = Numbers.value(name);
    for (const TFakeRow& row : Rows.value(name)) {
      auto* transaction = new TParsedTransaction(number.isEmpty() ? QStringLiteral("Default") : number, fileName);
      if (!number.isEmpty()) {
        transaction->Account()->SetAccountID(number);
        transaction->Account()->SetRawBalance(QStringLiteral("0.00"));
      }
      transaction->SetDate(DateNumber::FromDateAndTime(row.Date, QTime(13, 0)));
      transaction->SetAmount(row.Amount);
      transaction->SetPayee(QString::fromUtf8(row.Payee));
      transactions << transaction;
    }
    return Statuses.value(name, TLoadStatus::Loaded);
  }

  QHash<QString, QList<TFakeRow>> Rows;
  QHash<QString, TLoadStatus> Statuses;
  // The account number and a closing balance of 0.00 the statement prints.
  QHash<QString, QString> Numbers;
  QStringList Seen;
};

class BatchSessionTest : public ::testing::Test {
 protected:
  BatchSessionTest() : FPlatform(QDate(2017, 6, 15)) {
    TOFXParser::ResetSettings();
    TDateHelper::Reset();
    FLoader.Rows[QStringLiteral("a.pdf")] = {{QDate(2017, 1, 3), 2000.00, "PAYROLL ACME"},
                                             {QDate(2017, 1, 5), -150.00, "CHECK 1021"}};
    FLoader.Rows[QStringLiteral("b.PDF")] = {{QDate(2017, 2, 2), -84.56, "GRID POWER"},
                                             {QDate(2017, 2, 9), 500.00, "MOBILE DEPOSIT"},
                                             {QDate(2017, 2, 23), -800.00, "RENT WILLOW"}};
  }
  ~BatchSessionTest() override {
    TOFXParser::ResetSettings();
    TDateHelper::Reset();
    TAccountRegistry::Reset();
  }
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    for (const char* name : {"a.pdf", "b.PDF", "empty.pdf", "scan.pdf", "notes.txt"}) {
      QFile file(Path(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }
  QString Path(const char* name) const { return FDir.filePath(QString::fromUtf8(name)); }

  TestSupport::TScopedPlatform FPlatform;
  QTemporaryDir FDir;
  TFakeLoader FLoader;
};

// Every statement named is written, not only the last; a row the statement
// before listed already (the periods overlap) is written once, and the run
// says so. Both statements print the account's number and balance, so the
// left-out row is all there is to tell.
TEST_F(BatchSessionTest, EveryStatementIsWrittenAndOverlappingRowsOnce) {
  FLoader.Rows[QStringLiteral("b.PDF")].prepend({QDate(2017, 1, 5), -150.00, "CHECK 1021"});
  FLoader.Numbers[QStringLiteral("a.pdf")] = FLoader.Numbers[QStringLiteral("b.PDF")] = QStringLiteral("12345678");
  TBatchSession session(FLoader, TInputSettings(), TOFXOutputSettings());
  TCommandLineLoader commandLine(session, QString());
  ASSERT_TRUE(commandLine.LoadFromCommandLine({Path("a.pdf"), Path("b.PDF"), Path("out.QFX")}));
  EXPECT_EQ(commandLine.ExitStatus(), 0) << FPlatform.Messages.Messages.join('\n').toStdString();
  ASSERT_EQ(session.State().RowCount(), 5);
  EXPECT_EQ(FPlatform.Messages.Messages,
            QStringList{QStringLiteral("b.PDF: 1 row that an earlier statement listed already was left out")});

  const QString out = Path("out.QFX");
  EXPECT_TRUE(OfxReaders::ReadBackCleanly(out, 5));
  const OfxReaders::TReadResult read = OfxReaders::ReadWithOfxParse(out);
  ASSERT_EQ(read.Transactions.size(), 5);
  EXPECT_EQ(read.Transactions[0].Name, QStringLiteral("PAYROLL ACME"));
  EXPECT_EQ(read.Transactions[1].Name, QStringLiteral("CHECK 1021"));
  EXPECT_EQ(read.Transactions[2].Name, QStringLiteral("GRID POWER"));
  EXPECT_DOUBLE_EQ(read.Transactions[2].Amount, -84.56);
  EXPECT_EQ(read.Transactions[2].Posted.date(), QDate(2017, 2, 2));
  EXPECT_DOUBLE_EQ(read.Transactions[3].Amount, 500.00);
  EXPECT_EQ(read.Transactions[4].Name, QStringLiteral("RENT WILLOW"));
  EXPECT_DOUBLE_EQ(read.Transactions[4].Amount, -800.00);
}

// What the file is filed under when the statement did not say: a user who
// converts several accounts sees it before importing them into one.
TEST_F(BatchSessionTest, AStatementWithoutNumberOrBalanceIsReported) {
  TOFXOutputSettings output;
  output.AccountNumber = QStringLiteral(" 55501 ");
  TBatchSession session(FLoader, TInputSettings(), output);
  EXPECT_EQ(session.LoadInputFile(Path("a.pdf")), TLoadStatus::Loaded);
  EXPECT_EQ(FPlatform.Messages.Messages,
            (QStringList{QStringLiteral("no account number found on a.pdf; the default account 55501 was used"),
                         QStringLiteral("no closing balance found on a.pdf; the balance written is the sum of "
                                        "its transactions")}));
  FPlatform.Messages.Messages.clear();
  FLoader.Numbers[QStringLiteral("b.PDF")] = QStringLiteral("12345678");
  EXPECT_EQ(session.LoadInputFile(Path("b.PDF")), TLoadStatus::Loaded);
  EXPECT_EQ(FPlatform.Messages.Messages, QStringList());
}

TEST_F(BatchSessionTest, LoadingFollowsTheBrowseStep) {
  TBatchSession session(FLoader, TInputSettings(), TOFXOutputSettings());
  FLoader.Numbers[QStringLiteral("a.pdf")] = QStringLiteral("12345678");
  EXPECT_EQ(session.LoadInputFile(Path("a.pdf")), TLoadStatus::Loaded);
  EXPECT_EQ(session.State().RowCount(), 2);

  // Another kind of file is not parsed and leaves the list alone.
  EXPECT_EQ(session.LoadInputFile(Path("notes.txt")), TLoadStatus::NotAPdf);
  EXPECT_EQ(session.State().RowCount(), 2);
  EXPECT_TRUE(FPlatform.Messages.Messages.isEmpty());

  // A statement with text but no recognised transaction adds nothing and
  // says so; only a file without any text gets the message about scans.
  EXPECT_EQ(session.LoadInputFile(Path("empty.pdf")), TLoadStatus::NoTransactions);
  EXPECT_EQ(session.State().RowCount(), 2);
  FLoader.Statuses[QStringLiteral("scan.pdf")] = TLoadStatus::NoText;
  EXPECT_EQ(session.LoadInputFile(Path("scan.pdf")), TLoadStatus::NoText);
  EXPECT_EQ(FPlatform.Messages.Messages,
            (QStringList{QStringLiteral("This file has text, but I could not recognise any transactions in it. "
                                        "Its layout may be one that VARNOKA does not read yet."),
                         QStringLiteral("I could not find any text data in this file. Please make sure it is "
                                        "not scanned PDF file, and it has transaction data.")}));

  // A file that could not be read adds nothing; the caller names the reason.
  FLoader.Statuses[QStringLiteral("a.pdf")] = TLoadStatus::PasswordRefused;
  FLoader.Rows.remove(QStringLiteral("a.pdf"));
  EXPECT_EQ(session.LoadInputFile(Path("a.pdf")), TLoadStatus::PasswordRefused);
  EXPECT_EQ(session.State().RowCount(), 2);
  EXPECT_EQ(FPlatform.Messages.Messages.size(), 2);
}

TEST_F(BatchSessionTest, StatementsAreReadWithTheSavedDateOrderAndTheCurrentYear) {
  TInputSettings input;
  input.InputDateFormat = QStringLiteral("D/M/Y");
  TDateHelper::SetCurrentYear(1999);
  TDateHelper::SetDefaultYear(1999);
  TBatchSession session(FLoader, input, TOFXOutputSettings());
  EXPECT_EQ(TDateHelper::DefaultYear(), 2017);
  session.LoadInputFile(Path("a.pdf"));
  EXPECT_EQ(FLoader.Seen, QStringList{QStringLiteral("a.pdf d/m/y 2017")});
}

TEST_F(BatchSessionTest, OutputSettingsReachTheWrittenFile) {
  TOFXOutputSettings output;
  output.AccountType = QStringLiteral("CREDIT CARD");
  output.AccountNumber = QStringLiteral("4111222233334444");
  output.Encoding = QStringLiteral("Unicode");
  output.INTUBID = QStringLiteral("2");
  TBatchSession session(FLoader, TInputSettings(), output);
  ASSERT_EQ(session.LoadInputFile(Path("a.pdf")), TLoadStatus::Loaded);
  ASSERT_TRUE(session.SaveOutputFile(Path("card.qfx"), TOutputFormat::Qfx));

  QFile file(Path("card.qfx"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(bytes.contains("CHARSET:CSUNICODE"));
  EXPECT_TRUE(bytes.contains("<CREDITCARDMSGSRSV1>"));
  EXPECT_FALSE(bytes.contains("<BANKMSGSRSV1>"));
  EXPECT_TRUE(bytes.contains("<ACCTID>4111222233334444"));
  EXPECT_TRUE(bytes.contains("<INTU.BID>2"));
  EXPECT_TRUE(OfxReaders::ReadBackCleanly(Path("card.qfx"), 2));
}

TEST_F(BatchSessionTest, UnwritableOutputFailsAndLeavesNoFile) {
  TBatchSession session(FLoader, TInputSettings(), TOFXOutputSettings());
  TCommandLineLoader commandLine(session, QString());
  const QString out = Path("no-such-folder/out.qfx");
  FLoader.Numbers[QStringLiteral("a.pdf")] = QStringLiteral("12345678");
  ASSERT_TRUE(commandLine.LoadFromCommandLine({Path("a.pdf"), out}));
  EXPECT_EQ(commandLine.ExitStatus(), 1);
  EXPECT_FALSE(QFileInfo::exists(out));
  EXPECT_EQ(FPlatform.Messages.Messages,
            QStringList({QStringLiteral("Cannot save to this file: no such folder"),
                         QStringLiteral("varnoka: %1: the QFX file was not written").arg(out)}));
}

// A document with no transaction is of no use to an importer: nothing is
// written when no input was read.
TEST_F(BatchSessionTest, NoReadableInputWritesNothing) {
  TBatchSession session(FLoader, TInputSettings(), TOFXOutputSettings());
  EXPECT_FALSE(session.HasTransactions());
  TCommandLineLoader commandLine(session, QString());
  ASSERT_TRUE(commandLine.LoadFromCommandLine({Path("missing.pdf"), Path("out.qfx")}));
  EXPECT_EQ(commandLine.ExitStatus(), 1);
  EXPECT_FALSE(QFileInfo::exists(Path("out.qfx")));
}

}  // namespace

namespace {

// A checking statement whose rows print day and month only; the period line,
// when given, holds the year.
void DrawStatementWithoutYears(const QString& path, const QString& period) {
  using namespace TestSupport::StatementDrawing;
  TestSupport::TPdfWriter pdf;
  TDrawer d(pdf.AddPage(kPageWidth, kPageHeight));
  d.At(40, 60, QStringLiteral("Harbor Point Savings Bank"), 12);
  if (!period.isEmpty()) d.At(360, 100, period);
  d.At(40, 150, QStringLiteral("Account Activity Detail"), 11);
  DrawTable(d, 170,
            {{QStringLiteral("Date"), 40, false},
             {QStringLiteral("Description"), 90, false},
             {QStringLiteral("Withdrawals"), 400, true},
             {QStringLiteral("Deposits"), 480, true},
             {QStringLiteral("Balance"), 570, true}},
            {{"03/02", "DEPOSIT PAYROLL ACME CORP", "", "2,000.00", "3,000.00"},
             {"03/05", "GRID POWER UTILITY", "84.56", "", "2,915.44"}});
  ASSERT_TRUE(pdf.Save(path));
}

}  // namespace

// Two statements read one after the other: the second prints no year, and
// its rows (added after the first statement's) fall in the year the user
// set, not in the first statement's.
TEST_F(BatchSessionTest, AStatementWithoutYearsDoesNotTakeThePreviousStatementsYear) {
  DrawStatementWithoutYears(Path("2015.pdf"), QStringLiteral("Statement Period 03/01/2015 to 03/31/2015"));
  DrawStatementWithoutYears(Path("none.pdf"), QString());
  TPdfStatementLoader loader;
  TBatchSession session(loader, TInputSettings(), TOFXOutputSettings());
  int first = 0;
  for (const auto& [file, year] : {std::pair{"2015.pdf", 2015}, std::pair{"none.pdf", 2017}}) {
    SCOPED_TRACE(file);
    ASSERT_EQ(session.LoadInputFile(Path(file)), TLoadStatus::Loaded);
    ASSERT_EQ(session.State().RowCount(), first + 2);
    for (int row = 0; row < 2; ++row)
      EXPECT_EQ(DateNumber::ToDate(session.State().Transaction(first + row)->Date()), QDate(year, 3, 2 + 3 * row));
    first += 2;
  }
}

namespace {

// Every character as a font with a wrong character map gives it: digits as
// letters, letters as other letters (no vowels among them).
QString WrongLetters(const QString& text) {
  static const QString digits = QStringLiteral("QWRTZPSDFG");
  static const QString letters = QStringLiteral("BCDFGHJKLMNPQRSTVWXZBCDFGH");
  QString out;
  for (const QChar c : text) {
    if (c.isDigit()) {
      out += digits.at(c.digitValue());
    } else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
      out += letters.at(c.unicode() - 'A');
    } else if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
      out += letters.at(c.unicode() - 'a').toLower();
    } else {
      out += c;
    }
  }
  return out;
}

void DrawStatement(const QString& path, bool wrongLetters) {
  using namespace TestSupport::StatementDrawing;
  const auto shown = [wrongLetters](const char* text) {
    const QString s = QString::fromUtf8(text);
    return wrongLetters ? WrongLetters(s) : s;
  };
  TestSupport::TPdfWriter pdf;
  TDrawer d(pdf.AddPage(kPageWidth, kPageHeight));
  d.At(40, 60, shown("Harbor Point Savings Bank"), 12);
  d.At(360, 100, shown("Statement Period 03/01/2016 to 03/31/2016"));
  QList<TRow> rows;
  for (const auto& row : {std::array{"03/02", "Deposit Payroll Acme", "", "2,000.00", "3,000.00"},
                          std::array{"03/05", "Grid Power Utility", "84.56", "", "2,915.44"},
                          std::array{"03/09", "Rent Willow Properties", "800.00", "", "2,115.44"}}) {
    TRow cells;
    for (const char* cell : row) cells << shown(cell);
    rows << cells;
  }
  DrawTable(d, 170,
            {{shown("Date"), 40, false},
             {shown("Description"), 90, false},
             {shown("Withdrawals"), 400, true},
             {shown("Deposits"), 480, true},
             {shown("Balance"), 570, true}},
            rows);
  ASSERT_TRUE(pdf.Save(path));
}

}  // namespace

// A statement whose font maps to wrong letters is said to be so, not to hold
// no transactions; the same statement printed right reads.
TEST_F(BatchSessionTest, ATextLayerOfWrongLettersIsToldApart) {
  DrawStatement(Path("right.pdf"), false);
  DrawStatement(Path("wrong.pdf"), true);
  TPdfStatementLoader loader;
  TBatchSession session(loader, TInputSettings(), TOFXOutputSettings());
  EXPECT_EQ(session.LoadInputFile(Path("right.pdf")), TLoadStatus::Loaded);
  EXPECT_EQ(session.State().RowCount(), 3);
  FPlatform.Messages.Messages.clear();
  EXPECT_EQ(session.LoadInputFile(Path("wrong.pdf")), TLoadStatus::WrongLetters);
  EXPECT_EQ(session.State().RowCount(), 3);  // the first statement's rows, none added
  EXPECT_EQ(FPlatform.Messages.Messages,
            QStringList{QStringLiteral("The text of this statement cannot be read: its font maps to wrong "
                                       "letters. A scanned copy would need text recognition.")});
}
