// The CSV file: quoting as RFC 4180 writes it, texts that need it read back
// whole by Python's csv module, and a statement of several accounts whose
// rows keep the QFX's order, accounts and ids.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ofx/CSVConversion.h"
#include "ofx/OfxFixture.h"
#include "ofx/OutputFormat.h"
#include "support/OfxReaders.h"

using OfxTest::Day;

namespace {

class CSVConversionTest : public OfxTest::TOfxFixture {
 protected:
  TConversionRow& Add(TParsedAccount* account, double date, double amount, const QString& payee,
                      const QString& memo = QString(), const QString& checkNum = QString()) {
    FRows.append(TConversionRow{NewTransaction(account, date, amount, payee, memo, checkNum), true});
    return FRows.last();
  }

  // Writes the CSV (and the QFX of the same rows when `qfx` is given) with
  // the settings pushed as Convert pushes them; the CSV's path.
  QString Write(const QString& name, QString* qfx = nullptr) {
    OFXConversion::PushWriterSettings(FSettings);
    const QString path = FDir.filePath(name + QStringLiteral(".csv"));
    EXPECT_TRUE(CSVConversion::SaveCSVFile(path, FRows, FSettings));
    if (qfx) {
      *qfx = FDir.filePath(name + QStringLiteral(".qfx"));
      EXPECT_TRUE(OFXConversion::SaveOFXFile(*qfx, FRows, FSettings));
    }
    return path;
  }

  QTemporaryDir FDir;
  QList<TConversionRow> FRows;
  TOFXOutputSettings FSettings;
};

TEST_F(CSVConversionTest, FieldsQuotedAsRfc4180) {
  const struct {
    const char* Field;
    const char* Written;
  } cases[] = {
      {"", ""},
      {"COFFEE SHOP", "COFFEE SHOP"},
      {"-3.50", "-3.50"},
      {"SMITH, JOHN", "\"SMITH, JOHN\""},
      {"THE \"CORNER\" SHOP", "\"THE \"\"CORNER\"\" SHOP\""},
      {"\"", "\"\"\"\""},
      {"LINE ONE\nLINE TWO", "\"LINE ONE\nLINE TWO\""},
      {"LINE ONE\r\nLINE TWO", "\"LINE ONE\r\nLINE TWO\""},
      {"'quoted' ; semicolon\ttab", "'quoted' ; semicolon\ttab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Field);
    EXPECT_EQ(CSVConversion::QuoteField(QString::fromUtf8(c.Field)), QString::fromUtf8(c.Written));
  }
}

// A payee holding a comma, double quotes and a line break, and a memo in
// other scripts, come back from the file whole; the line break is a blank
// there as in the QFX (a payee is one line in every finance program). The
// QFX of the same rows still holds every row.
TEST_F(CSVConversionTest, PayeeWithCommaQuoteAndLineBreakReadsBackWhole) {
  TParsedAccount* account = NewAccount(AccountTypeCode::kUnspecified, QStringLiteral("12345678"));
  const QString payee = QStringLiteral("SMITH, \"JJ\" & SONS\nLONDON");
  const QString memo = QStringLiteral("Caf\u00e9 \u682a\u5f0f\u4f1a\u793e, ref \"7\"");
  Add(account, Day(2017, 6, 1), -1234.5, payee, memo);
  Add(account, Day(2017, 6, 2), 0.1, QStringLiteral("PLAIN"));
  QString qfx;
  const QString csv = Write(QStringLiteral("quoting"), &qfx);

  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));  // no byte-order mark
  EXPECT_TRUE(bytes.endsWith("\r\n"));

  const OfxReaders::TCsvRead table = OfxReaders::ReadCsvWithPython(csv);
  ASSERT_EQ(table.Errors, QStringList());
  ASSERT_EQ(table.Records.size(), 3);
  EXPECT_EQ(table.Records[1][0], QStringLiteral("12345678"));
  EXPECT_EQ(table.Records[1][1], QStringLiteral("2017-06-01"));
  EXPECT_EQ(table.Records[1][2], QStringLiteral("-1234.50"));
  EXPECT_EQ(table.Records[1][3], QStringLiteral("SMITH, \"JJ\" & SONS LONDON"));
  EXPECT_EQ(table.Records[1][4], memo);
  EXPECT_EQ(table.Records[1][7], QStringLiteral("USD"));
  // The "PLAIN" row: memo filled from the payee as in the QFX, no check number.
  EXPECT_EQ(table.Records[2], (QStringList{"12345678", "2017-06-02", "0.10", "PLAIN", "PLAIN", "",
                                           table.Records[2][6], "USD"}));
  EXPECT_TRUE(OfxReaders::ReadBackCleanly(qfx, 2));
}

// A combined statement: two checking accounts whose rows alternate, a card
// and a check. The CSV lists the rows as the QFX does (banking statements
// first, one per run of an account's rows, then the card), the account
// column telling the accounts apart, with the QFX's ids and check numbers.
TEST_F(CSVConversionTest, TwoAccountsKeepTheQfxOrderAccountsAndIds) {
  TParsedAccount* first = NewAccount(AccountTypeCode::kChecking, QStringLiteral("111-111"));
  TParsedAccount* second = NewAccount(AccountTypeCode::kSavings, QStringLiteral("222222222"));
  second->SetCurrency(QStringLiteral("EUR"));
  TParsedAccount* card = NewAccount(AccountTypeCode::kCreditCard, QStringLiteral("4000 1234"));
  Add(card, Day(2017, 6, 1), -9.99, QStringLiteral("BOOKS"));
  Add(first, Day(2017, 6, 1), -3.5, QStringLiteral("COFFEE"));
  Add(first, Day(2017, 6, 1), -3.5, QStringLiteral("COFFEE"));  // same day, amount, payee: its own id
  Add(second, Day(2017, 6, 2), 100, QStringLiteral("INTEREST"));
  Add(first, Day(2017, 6, 3), -85, {}, {}, QStringLiteral("1042"));
  Add(second, Day(2017, 6, 4), -7, QStringLiteral("LEFT OUT")).Checked = false;
  QString qfx;
  const QString csv = Write(QStringLiteral("accounts"), &qfx);

  const OfxReaders::TCsvRead table = OfxReaders::ReadCsvWithPython(csv);
  ASSERT_EQ(table.Errors, QStringList());
  QList<QStringList> rows = table.Records.mid(1);
  const QList<QStringList> expected = {
      {"111111", "2017-06-01", "-3.50", "COFFEE", "COFFEE", "", "", "USD"},
      {"111111", "2017-06-01", "-3.50", "COFFEE", "COFFEE", "", "", "USD"},
      {"222222222", "2017-06-02", "100.00", "INTEREST", "INTEREST", "", "", "EUR"},
      {"111111", "2017-06-03", "-85.00", "CHECK 1042", "", "1042", "", "USD"},
      {"40001234", "2017-06-01", "-9.99", "BOOKS", "BOOKS", "", "", "USD"},
  };
  ASSERT_EQ(rows.size(), expected.size());
  QStringList ids;
  for (QStringList& row : rows) {
    ASSERT_EQ(row.size(), 8);
    ids << row[6];
    row[6].clear();
  }
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(ids[1], ids[0] + QStringLiteral("-2"));

  const OfxReaders::TReadResult read = OfxReaders::ReadWithOfxParse(qfx);
  ASSERT_EQ(read.Errors, QStringList());
  ASSERT_EQ(read.Transactions.size(), ids.size());
  for (qsizetype i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read.Transactions[i].FitId, ids[i]);
    EXPECT_EQ(read.Transactions[i].Account, expected[i][0]);
  }
}

// hledger's CSV import, given rules that name the columns, makes one
// transaction of each row with the row's account, date, signed amount,
// payee, memo, reference and currency: quoted fields, other scripts and
// a second account and currency included.
TEST_F(CSVConversionTest, HledgerImportsEveryRowAsWritten) {
  if (!QFile::exists(QStringLiteral("/usr/bin/hledger"))) GTEST_SKIP() << "hledger is not installed";
  TParsedAccount* checking = NewAccount(AccountTypeCode::kChecking, QStringLiteral("12345678"));
  TParsedAccount* savings = NewAccount(AccountTypeCode::kSavings, QStringLiteral("87654321"));
  savings->SetCurrency(QStringLiteral("EUR"));
  Add(checking, Day(2017, 6, 1), -1234.5, QStringLiteral("SMITH, \"JJ\" & SONS\nLONDON"),
      QStringLiteral("Caf\u00e9 \u682a\u5f0f\u4f1a\u793e, ref \"7\""));
  Add(savings, Day(2017, 6, 2), 0.1, QStringLiteral("INTEREST"));
  Add(checking, Day(2017, 6, 3), -85, {}, {}, QStringLiteral("1042"));
  Add(checking, Day(2017, 6, 30), 2000, QStringLiteral("PAYROLL; JUNE"), QStringLiteral("# 6"));
  const QString csv = Write(QStringLiteral("hledger"));

  const OfxReaders::TCsvRead written = OfxReaders::ReadCsvWithPython(csv);
  ASSERT_EQ(written.Errors, QStringList());
  const OfxReaders::TCsvRead journal = OfxReaders::ReadCsvWithHledger(csv);
  ASSERT_EQ(journal.Errors, QStringList());
  ASSERT_EQ(written.Records.size(), 5);
  ASSERT_EQ(journal.Records.size(), 1 + 2 * (written.Records.size() - 1));
  const QStringList header = journal.Records[0];
  const auto field = [&](const QStringList& record, const char* name) {
    return record.value(header.indexOf(QString::fromLatin1(name)));
  };
  for (qsizetype i = 1; i < written.Records.size(); ++i) {
    SCOPED_TRACE(i);
    const QStringList& row = written.Records[i];
    const QStringList& posting = journal.Records[2 * i - 1];
    EXPECT_EQ(field(posting, "account"), QStringLiteral("assets:") + row[0]);
    EXPECT_EQ(field(posting, "date"), row[1]);
    EXPECT_EQ(field(posting, "amount"), row[2]);
    EXPECT_EQ(field(posting, "description"), row[3]);
    EXPECT_EQ(field(posting, "comment"), row[4]);
    EXPECT_EQ(field(posting, "code"), row[6]);
    EXPECT_EQ(field(posting, "commodity"), row[7]);
  }
  EXPECT_EQ(written.Records[1][3], QStringLiteral("SMITH, \"JJ\" & SONS LONDON"));
  EXPECT_EQ(written.Records[2][7], QStringLiteral("EUR"));
}

TEST_F(CSVConversionTest, NothingCheckedWritesTheHeaderAlone) {
  Add(NewAccount(), Day(2017, 6, 1), -1, QStringLiteral("A")).Checked = false;
  const QString csv = Write(QStringLiteral("empty"));
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("Account,Date,Amount,Payee,Memo,Check number,Reference,Currency\r\n"));
}

TEST_F(CSVConversionTest, WriteFailureReturnsFalseAndLeavesNoFile) {
  Add(NewAccount(), Day(2017, 6, 1), -1, QStringLiteral("A"));
  OFXConversion::PushWriterSettings(FSettings);
  QFile blocker(FDir.filePath(QStringLiteral("not-a-folder")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_FALSE(
      CSVConversion::SaveCSVFile(FDir.filePath(QStringLiteral("not-a-folder/out.csv")), FRows, FSettings));
  EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("not-a-folder")});
}

}  // namespace

namespace {

// The file a save dialog's answer leads to: .qfx and .csv names (any case)
// as they stand, any other name with the chosen type's extension.
TEST(OutputFormatTest, SaveTargetKeepsAQfxOrCsvNameAndGivesOthersTheChosenType) {
  const struct {
    const char* Chosen;
    TOutputFormat Type;
    const char* Target;
    TOutputFormat Format;
  } cases[] = {
      {"/tmp/out", TOutputFormat::Csv, "/tmp/out.csv", TOutputFormat::Csv},
      {"/tmp/out", TOutputFormat::Qfx, "/tmp/out.qfx", TOutputFormat::Qfx},
      {"/tmp/out.csv", TOutputFormat::Qfx, "/tmp/out.csv", TOutputFormat::Csv},
      {"/tmp/out.QFX", TOutputFormat::Csv, "/tmp/out.QFX", TOutputFormat::Qfx},
      {"/tmp/out.txt", TOutputFormat::Csv, "/tmp/out.csv", TOutputFormat::Csv},
      {"/tmp/dir.csv/out", TOutputFormat::Qfx, "/tmp/dir.csv/out.qfx", TOutputFormat::Qfx},
      {"/tmp/out.csv.bak", TOutputFormat::Qfx, "/tmp/out.csv.qfx", TOutputFormat::Qfx},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Chosen);
    TOutputFormat format = c.Type == TOutputFormat::Csv ? TOutputFormat::Qfx : TOutputFormat::Csv;
    EXPECT_EQ(OutputFormat::SaveTarget(QString::fromUtf8(c.Chosen), c.Type, format),
              QString::fromUtf8(c.Target));
    EXPECT_EQ(format, c.Format);
  }
}

}  // namespace
