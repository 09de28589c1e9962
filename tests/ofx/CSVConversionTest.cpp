// The CSV file: quoting as RFC 4180 writes it, texts that need it read back
// whole by Python's csv module, and a statement of several accounts whose
// rows keep the QFX's order, accounts and ids.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ofx/CSVConversion.h"
#include "ofx/OfxFixture.h"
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
