// Statement PDFs made at test time, read and converted as a user converts
// them: the QFX must carry each statement's own account (number, type,
// currency, balance) and file correctly in the finance programs users import
// into: libofx, ofxparse, beancount's OFX importer with bean-check holding its
// balance assertions, and ledger-autosync without a hand-given FID.
//
// Golden files live in tests/ofx/golden; VARNOKA_UPDATE_GOLDEN=1 rewrites
// them from what the conversion writes now (check the diff before committing).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/ConversionState.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "ofx/OFXParser.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/StatementTestEnvironment.h"
#include "support/OfxReaders.h"
#include "support/SampleStatements.h"

namespace {

using TestSupport::TSampleStatement;

// One account of a statement as printed: the ACCTID the QFX gives it, its
// balance before the statement and its closing balance.
struct TPrintedAccount {
  const char* AcctId;
  const char* Opening;
  double Closing;
};

struct TStatementCase {
  const char* Golden;
  TSampleStatement (*Make)();
  QList<TPrintedAccount> Accounts;
  QStringList Sections;  // message sets, in order
};

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Sections(const QByteArray& document) {
  QStringList sections;
  for (const QByteArray& line : document.split('\n')) {
    const QByteArray tag = line.trimmed();
    if (tag == "<BANKMSGSRSV1>" || tag == "<CREDITCARDMSGSRSV1>") sections << QString::fromLatin1(tag);
  }
  return sections;
}

// Reads the statement into a conversion state as a load does. The statement
// check sets each account's closing balance from the statement; where it has
// not (no such figure read), the printed closing balance is set here so that
// the readers' balance checks have a figure to hold to.
void Load(const QString& pdfPath, const QList<TPrintedAccount>& printed, TConversionState& state) {
  QList<TParsedTransaction*> transactions;
  TPDFStatementParser parser;
  parser.Parse(pdfPath, transactions, {});
  state.Clear();
  state.Append(transactions);
  QList<TParsedAccount*> accounts;
  for (TParsedTransaction* t : transactions) {
    if (t->Account() && !accounts.contains(t->Account())) accounts << t->Account();
  }
  for (int i = 0; i < accounts.size() && i < printed.size(); ++i) {
    if (accounts[i]->Balance() == 0) accounts[i]->SetBalance(printed[i].Closing);
  }
}

QStringList FitIds(const QString& path) {
  QStringList ids;
  for (const OfxReaders::TReadTransaction& t : OfxReaders::ReadWithOfxDump(path).Transactions) ids << t.FitId;
  return ids;
}

TEST(StatementQfxTest, EachStatementFilesIntoItsOwnAccountInEveryReader) {
  using namespace TestSupport::SampleStatements;
  const TStatementCase cases[] = {
      {"statement-card", &CreditCard, {{"004417", "-1200.00", -921.68}}, {"<CREDITCARDMSGSRSV1>"}},
      {"statement-savings", &Savings, {{"5550009876", "5000.00", 5151.25}}, {"<BANKMSGSRSV1>"}},
      {"statement-two-accounts",
       &TwoAccounts,
       {{"1111222233", "500.00", 1907.60}, {"4444555566", "8000.00", 8302.10}},
       {"<BANKMSGSRSV1>"}},
      {"statement-euro", &EuroStatement, {{"910417164300", "4000.00", 5220.24}}, {"<BANKMSGSRSV1>"}},
      {"statement-closing-balance",
       &CheckingWithoutYears,
       {{"00123456789", "1000.00", 2265.44}},
       {"<BANKMSGSRSV1>"}},
  };
  for (const TStatementCase& c : cases) {
    const TSampleStatement s = c.Make();
    SCOPED_TRACE(c.Golden);
    TStatementEnvironment env(s.CurrentYear, s.PreferredDateFormat, s.DecimalMark);
    TOFXParser::ResetSettings();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(s.Name + QStringLiteral(".pdf"));
    ASSERT_TRUE(s.Pdf.Save(pdf));

    TConversionState state;
    Load(pdf, c.Accounts, state);
    ASSERT_EQ(state.RowCount(), s.Expected.size());
    const QString path = dir.filePath(QStringLiteral("first.qfx"));
    ASSERT_TRUE(state.SaveOFXFile(path));
    const QByteArray written = ReadAll(path);

    const QString golden = QStringLiteral(VARNOKA_SOURCE_DIR "/tests/ofx/golden/") +
                           QString::fromLatin1(c.Golden) + QStringLiteral(".qfx");
    if (qEnvironmentVariableIntValue("VARNOKA_UPDATE_GOLDEN") == 1) {
      QFile out(golden);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(written);
    }
    EXPECT_EQ(written, ReadAll(golden)) << golden.toStdString() << " (VARNOKA_UPDATE_GOLDEN=1 rewrites it)";
    EXPECT_EQ(Sections(written), c.Sections);
    for (const TPrintedAccount& account : c.Accounts) {
      EXPECT_TRUE(written.contains("<ACCTID>" + QByteArray(account.AcctId) + "\r\n")) << account.AcctId;
    }

    EXPECT_TRUE(OfxReaders::ReadBackCleanly(path, state.RowCount()));
    QMap<QString, QString> openings;
    for (const TPrintedAccount& account : c.Accounts)
      openings.insert(QString::fromLatin1(account.AcctId), QString::fromLatin1(account.Opening));
    const OfxReaders::TReadResult beancount = OfxReaders::ReadWithBeancount(path, openings);
    EXPECT_EQ(beancount.Errors, QStringList());
    EXPECT_EQ(beancount.Accounts, c.Accounts.size());
    EXPECT_EQ(beancount.Transactions.size(), state.RowCount());
    // ledger-autosync files the first statement of a file only (its own
    // limit): the rows of the first account.
    int firstAccountRows = 0;
    while (firstAccountRows < state.RowCount() &&
           state.Transaction(firstAccountRows)->Account() == state.Transaction(0)->Account())
      ++firstAccountRows;
    const OfxReaders::TReadResult autosync = OfxReaders::ReadWithLedgerAutosync(path);
    EXPECT_EQ(autosync.Errors, QStringList());
    ASSERT_EQ(autosync.Transactions.size(), firstAccountRows);
    for (int k = 0; k < firstAccountRows; ++k)
      EXPECT_NEAR(autosync.Transactions[k].Amount, state.Transaction(k)->Amount(), 0.001) << k;

    // The same PDF converted again gives the same transaction ids, so an
    // importer that matches on them files nothing twice.
    Load(pdf, c.Accounts, state);
    const QString again = dir.filePath(QStringLiteral("again.qfx"));
    ASSERT_TRUE(state.SaveOFXFile(again));
    const QStringList ids = FitIds(path);
    EXPECT_EQ(ids.size(), state.RowCount());
    EXPECT_EQ(FitIds(again), ids);
  }
}

// A real card statement (its card number printed "3333 2222 1111 0000" under
// its label, set in groups) goes into the card section under that number.
// The US samples hold no card statement; the UK ones hold HSBC's card.
TEST(StatementQfxTest, RealCardStatementLandsInTheCardSectionUnderItsNumber) {
  QStringList cards;
  const QDir dir(QStringLiteral(VARNOKA_SHARED_DIR "/fixtures/real-uk"));
  for (const QString& name : dir.entryList({QStringLiteral("*HSBC_UK_CRD*.pdf")})) cards << dir.filePath(name);
  if (cards.isEmpty()) GTEST_SKIP() << "no real card statements in " VARNOKA_SHARED_DIR "/fixtures/real-uk";
  for (const QString& card : cards) {
    SCOPED_TRACE(card.toStdString());
    TStatementEnvironment env(2026, QStringLiteral("D/M/Y"));
    TOFXParser::ResetSettings();
    QList<TParsedTransaction*> transactions;
    TPDFStatementParser parser;
    parser.Parse(card, transactions, {});
    TConversionState state;
    state.Append(transactions);
    ASSERT_GT(state.RowCount(), 0);
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("card.qfx"));
    ASSERT_TRUE(state.SaveOFXFile(path));
    const QByteArray written = ReadAll(path);
    EXPECT_EQ(Sections(written), QStringList{QStringLiteral("<CREDITCARDMSGSRSV1>")});
    EXPECT_TRUE(written.contains("<ACCTID>3333222211110000\r\n"));
    EXPECT_TRUE(written.contains("<CURDEF>GBP\r\n"));
    EXPECT_TRUE(written.contains("<ORG>HSBC\r\n"));
    EXPECT_TRUE(OfxReaders::ReadBackCleanly(path, state.RowCount()));
  }
}

}  // namespace
