// The read-back check must itself catch the faults it exists for: a document
// a reader refuses, and transactions a reader loses.
#include <QFile>
#include <QTemporaryDir>

#include "ofx/OFXConversion.h"
#include "ofx/OfxFixture.h"
#include "support/OfxReaders.h"

using OfxTest::Day;

namespace {

// Fixture that writes each test's files into the temporary folder FDir, so every document a test
// writes is removed along with the fixture.
class OfxReadersTest : public OfxTest::TOfxFixture {
 protected:
  // Writes the bytes to the given name inside FDir and returns the full path. A failed open is
  // recorded as a test failure, but the path is still returned.
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = FDir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // Builds and encodes a two-row document: a -3.5 COFFEE debit on 2017-06-01, and a 20 REFUND on
  // 2017-06-02 with check number "7". Both rows are marked true. BrokenDocumentsFail edits these
  // exact bytes, so its search fragments must appear in this output.
  QByteArray GoodDocument(const QString& accountType = QStringLiteral("CHECKING")) {
    TParsedAccount* account = NewAccount();
    QList<TConversionRow> rows;
    rows << TConversionRow{NewTransaction(account, Day(2017, 6, 1), -3.5, QStringLiteral("COFFEE")), true};
    rows << TConversionRow{
        NewTransaction(account, Day(2017, 6, 2), 20, QStringLiteral("REFUND"), {}, QStringLiteral("7")),
        true};
    TOFXOutputSettings settings;
    settings.AccountType = accountType;
    // The settings are pushed to the writer before the document is built, in the same order the
    // markup test uses.
    OFXConversion::PushWriterSettings(settings);
    return OFXConversion::EncodeOFXDocument(OFXConversion::BuildOFXDocument(rows, settings),
                                            settings.Encoding);
  }

  // Its files are removed when the fixture is destroyed.
  QTemporaryDir FDir;
};

TEST_F(OfxReadersTest, GoodDocumentIsReadWithEveryField) {
  const QString path = Write(QStringLiteral("good.qfx"), GoodDocument());
  EXPECT_TRUE(OfxReaders::ReadBackCleanly(path, 2));
  // A count of 3 must be refused. This proves that the check compares the number of transactions
  // read, not just that the file parses.
  EXPECT_FALSE(OfxReaders::ReadBackCleanly(path, 3));
  for (const OfxReaders::TReadResult& read : OfxReaders::ReadWithBoth(path)) {
    SCOPED_TRACE(read.Reader.toStdString());
    EXPECT_EQ(read.Accounts, 1);
    ASSERT_EQ(read.Transactions.size(), 2);
    EXPECT_EQ(read.Transactions[0].Name, QStringLiteral("COFFEE"));
    // No memo was given for COFFEE, yet each reader reports the payee as the memo too.
    EXPECT_EQ(read.Transactions[0].Memo, QStringLiteral("COFFEE"));
    EXPECT_DOUBLE_EQ(read.Transactions[0].Amount, -3.5);
    // The expected posted time is 10:59 UTC on the transaction's day, not midnight.
    EXPECT_EQ(read.Transactions[0].Posted, QDateTime(QDate(2017, 6, 1), QTime(10, 59), Qt::UTC));
    EXPECT_EQ(read.Transactions[1].CheckNum, QStringLiteral("7"));
    // The type is compared upper-cased, so a reader may report the positive 20 refund as credit in
    // any case.
    EXPECT_EQ(read.Transactions[1].Type.toUpper(), QStringLiteral("CREDIT"));
    EXPECT_FALSE(read.Transactions[1].FitId.isEmpty());
  }
}

// "&", "<" and ">" in payees and memos are written as entities, and every
// reader gives back the characters the statement printed.
TEST_F(OfxReadersTest, MarkupCharactersInPayeesReadBackAsPrinted) {
  TParsedAccount* account = NewAccount();
  QList<TConversionRow> rows;
  rows << TConversionRow{NewTransaction(account, Day(2017, 6, 1), -3.5, QStringLiteral("AT&T WIRELESS"),
                                        QStringLiteral("BILL <JUNE> & JULY")),
                         true};
  // The empty memo here checks a payee with markup that has no memo beside it.
  rows << TConversionRow{NewTransaction(account, Day(2017, 6, 2), -9, QStringLiteral("R<S>T & CO"), {}), true};
  TOFXOutputSettings settings;
  OFXConversion::PushWriterSettings(settings);
  const QString path = Write(QStringLiteral("markup.qfx"),
                             OFXConversion::EncodeOFXDocument(OFXConversion::BuildOFXDocument(rows, settings),
                                                              settings.Encoding));
  EXPECT_TRUE(OfxReaders::ReadBackCleanly(path, 2));
  for (const OfxReaders::TReadResult& read : OfxReaders::ReadWithBoth(path)) {
    SCOPED_TRACE(read.Reader.toStdString());
    ASSERT_EQ(read.Transactions.size(), 2);
    EXPECT_EQ(read.Transactions[0].Name, QStringLiteral("AT&T WIRELESS"));
    EXPECT_EQ(read.Transactions[0].Memo, QStringLiteral("BILL <JUNE> & JULY"));
    EXPECT_EQ(read.Transactions[1].Name, QStringLiteral("R<S>T & CO"));
  }
  // Beancount reports payee and memo joined by " / ", and may add more text after them, so only
  // the start is compared.
  const OfxReaders::TReadResult beancount = OfxReaders::ReadWithBeancount(path);
  ASSERT_EQ(beancount.Transactions.size(), 2) << beancount.Errors.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(beancount.Transactions[0].Name.startsWith(QStringLiteral("AT&T WIRELESS / BILL <JUNE> & JULY")))
      << beancount.Transactions[0].Name.toStdString();
  EXPECT_TRUE(beancount.Transactions[1].Name.startsWith(QStringLiteral("R<S>T & CO")))
      << beancount.Transactions[1].Name.toStdString();
  const OfxReaders::TReadResult autosync = OfxReaders::ReadWithLedgerAutosync(path);
  ASSERT_EQ(autosync.Transactions.size(), 2) << autosync.Errors.join(QLatin1Char('\n')).toStdString();
  // ledger-autosync writes the payee followed by the memo.
  EXPECT_EQ(autosync.Transactions[0].Name, QStringLiteral("AT&T WIRELESS BILL <JUNE> & JULY"));
  EXPECT_TRUE(autosync.Transactions[1].Name.startsWith(QStringLiteral("R<S>T & CO")))
      << autosync.Transactions[1].Name.toStdString();
}

// Each case applies byte replacements to a good document and expects the read-back check to refuse
// the result.
TEST_F(OfxReadersTest, BrokenDocumentsFail) {
  struct TCase {
    const char* Name;
    QList<QPair<QByteArray, QByteArray>> Edits;
  };
  const TCase cases[] = {
      {"transaction not closed", {{"</STMTTRN>\r\n<STMTTRN>", "<STMTTRN>"}}},
      {"bare transaction in an investment list",
       {{"<INVBANKTRAN>\r\n", ""}, {"<SUBACCTFUND>CASH\r\n</INVBANKTRAN>\r\n", ""}}},
      {"markup in a value", {{"<NAME>COFFEE", "<NAME>COF<FEE>"}}},
      {"no statement at all", {{"<BANKMSGSRSV1>", "<BANKMSGSRSV2>"}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts from reset parser settings before building its document.
    TOFXParser::ResetSettings();
    // Only the investment case asks for an INVESTMENT account. Its edits remove INVBANKTRAN and
    // SUBACCTFUND lines, which the assertion below requires to be present.
    QByteArray document = GoodDocument(QLatin1String(c.Name).contains(QLatin1String("investment"))
                                           ? QStringLiteral("INVESTMENT")
                                           : QStringLiteral("CHECKING"));
    for (const auto& [from, to] : c.Edits) {
      // A missing fragment stops the case. Otherwise a change in writer output would silently test
      // the unedited, good document.
      ASSERT_TRUE(document.contains(from));
      // QByteArray::replace changes every occurrence. The closing-tag fragment appears only
      // between the two transactions, so it is replaced exactly once.
      document.replace(from, to);
    }
    // Every case reuses one file name, overwriting the previous case's document.
    const QString path = Write(QStringLiteral("broken.qfx"), document);
    EXPECT_FALSE(OfxReaders::ReadBackCleanly(path, 2));
  }
}

}  // namespace
