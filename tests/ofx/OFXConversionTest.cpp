#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <ctime>
#include <functional>

#include "ofx/CSVConversion.h"
#include "ofx/OFXConversion.h"
#include "ofx/OfxFixture.h"
#include "platform/Clock.h"
#include "recognition/DateNumber.h"
#include "support/OfxReaders.h"
#include "support/TestEnvironment.h"

using OfxTest::Day;

namespace {

// Golden documents live beside this file; VARNOKA_UPDATE_GOLDEN=1 rewrites
// them from what the conversion writes now (check the diff before committing).
QString GoldenPath(const QString& name) {
  return QStringLiteral(VARNOKA_SOURCE_DIR "/tests/ofx/golden/") + name + QStringLiteral(".qfx");
}

// Byte-for-byte comparison that names the first line that differs.
::testing::AssertionResult SameBytes(const QByteArray& written, const QByteArray& golden) {
  if (written == golden) return ::testing::AssertionSuccess();
  const QList<QByteArray> a = written.split('\n');
  const QList<QByteArray> b = golden.split('\n');
  qsizetype line = 0;
  while (line < a.size() && line < b.size() && a[line] == b[line]) ++line;
  return ::testing::AssertionFailure() << "line " << line + 1 << " written \"" << a.value(line).toStdString()
                                       << "\", golden \"" << b.value(line).toStdString() << "\"";
}

bool UpdatingGoldens() { return qEnvironmentVariableIntValue("VARNOKA_UPDATE_GOLDEN") == 1; }

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct TGoldenCase {
  const char* Name;
  std::function<void(TOFXOutputSettings&)> Change;
  // Writer settings the window does not offer, set after the window's push.
  std::function<void()> Writer = [] {};
};

class OFXConversionTest : public OfxTest::TOfxFixture {
 protected:
  OFXConversionTest() : TOfxFixture(-5 * 3600) {}

  // A statement as the PDF reader delivers it: one account of type 0, so the
  // default account type decides the section.
  void LoadStatement() {
    TParsedAccount* account = NewAccount();
    account->SetBalance(2415.2);
    Add(account, Day(2017, 6, 1), -3.5, QStringLiteral("COFFEE SHOP"),
        QStringLiteral("DEBIT CARD PURCHASE COFFEE SHOP"));
    Add(account, Day(2017, 6, 1), -3.5, QStringLiteral("COFFEE SHOP"),
        QStringLiteral("DEBIT CARD PURCHASE COFFEE SHOP"));
    Add(account, Day(2017, 6, 2), 1500, QStringLiteral("ACME TOOL CORP PAYROLL"), {});
    Add(account, Day(2017, 6, 5), -85, {}, {}, QStringLiteral("1042"));
    Add(account, Day(2017, 6, 7), -42.1, QStringLiteral("Caf\u00e9 M\u00fcller & S\u00f6hne"),
        QStringLiteral("Rechnung <br>12"));
    Add(account, Day(2017, 6, 8), -99, QStringLiteral("UNCHECKED ROW"), {}).Checked = false;
    Add(account, Day(2017, 6, 8), -64.3, {}, QStringLiteral("Direct Debit to City Power#12"));
    Add(account, Day(2017, 6, 9), -19.99,
        QStringLiteral("AMAZON MARKETPLACE SEATTLE WA PURCHASE ORDER 112-5551234-777 DIGITAL"), {});
  }

  TConversionRow& Add(TParsedAccount* account, double date, double amount, const QString& payee,
                      const QString& memo, const QString& checkNum = QString()) {
    FRows.append(TConversionRow{NewTransaction(account, date, amount, payee, memo, checkNum), true});
    return FRows.last();
  }

  int CheckedCount() const { return OFXConversion::PrepareTransactionList(FRows).size(); }

  // Pushes the settings, writes the file as the Convert command does and
  // returns its path.
  QString Convert(
      const QString& name, const std::function<void()>& writer = [] {}) {
    OFXConversion::PushWriterSettings(FSettings);
    writer();
    const QString path = FDir.filePath(name + QStringLiteral(".qfx"));
    EXPECT_TRUE(OFXConversion::SaveOFXFile(path, FRows, FSettings));
    return path;
  }

  // The open tags of aggregates (lines "<X>" without a value), in order.
  static QStringList Structure(const QStringList& lines) {
    QStringList tags;
    for (const QString& line : lines) {
      if (line.startsWith(QLatin1Char('<')) && line.endsWith(QLatin1Char('>')) &&
          !line.startsWith(QLatin1String("</")) && line.count(QLatin1Char('<')) == 1 &&
          line != QLatin1String("<STMTTRN>") && line != QLatin1String("<STATUS>")) {
        tags << line.mid(1, line.size() - 2);
      }
    }
    return tags;
  }

  // The statement of a golden case with its settings (not yet pushed); the
  // number of rows written besides the checked ones (split parts).
  int PrepareGoldenCase(const TGoldenCase& c) {
    TOFXParser::ResetSettings();
    TAccountRegistry::Reset();
    FRows.clear();
    FSettings = TOFXOutputSettings();
    LoadStatement();
    // Hebrew and Japanese payees only where the file can carry them.
    if (QLatin1String(c.Name) == QLatin1String("hebrew")) {
      FRows[2].Transaction->SetPayee(QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u05d1\u05e2\u05f4\u05de"));
    }
    if (QLatin1String(c.Name) == QLatin1String("japanese") ||
        QLatin1String(c.Name) == QLatin1String("unicode")) {
      FRows[2].Transaction->SetPayee(QStringLiteral("\u682a\u5f0f\u4f1a\u793e\u30ab\u30bf\u30ab\u30ca"));
    }
    int extraTransactions = 0;
    if (QLatin1String(c.Name) == QLatin1String("split-transaction")) {
      // One row whose parts are written in its place.
      TParsedTransaction* parent = Add(FRows[0].Transaction->Account(), Day(2017, 6, 9), -60,
                                       QStringLiteral("HARDWARE STORE"), QStringLiteral("renovation"))
                                       .Transaction;
      parent->SetSplitParent(true);
      for (const double amount : {-45.0, -15.0}) {
        auto* part = new TParsedTransaction();
        part->SetDate(parent->Date());  // an undated part would reset the account's first date
        part->SetSplitPart(true);
        part->SetSplitAmount(amount);
        part->SetRawCategory(amount < -20 ? QStringLiteral("Home") : QString());
        parent->Account()->AddTransaction(part);
        parent->Split() << part;
      }
      extraTransactions = 1;
    }
    c.Change(FSettings);
    return extraTransactions;
  }

  QTemporaryDir FDir;
  QList<TConversionRow> FRows;
  TOFXOutputSettings FSettings;
};

// One document per section kind, target, encoding and setting that changes
// what is written.
const std::vector<TGoldenCase>& GoldenCases() {
  static const std::vector<TGoldenCase> cases = {
      {"checking-western-quicken2017", [](TOFXOutputSettings&) {}},
      {"savings", [](TOFXOutputSettings& s) { s.AccountType = QStringLiteral("SAVINGS"); }},
      {"creditline", [](TOFXOutputSettings& s) { s.AccountType = QStringLiteral("CREDITLINE"); }},
      {"typed-account-type", [](TOFXOutputSettings& s) { s.AccountType = QStringLiteral("MONEYMRKT"); }},
      {"creditcard", [](TOFXOutputSettings& s) { s.AccountType = QStringLiteral("CREDIT CARD"); }},
      {"investment", [](TOFXOutputSettings& s) { s.AccountType = QStringLiteral("INVESTMENT"); }},
      {"unicode", [](TOFXOutputSettings& s) { s.Encoding = QStringLiteral("Unicode"); }},
      {"hebrew", [](TOFXOutputSettings& s) { s.Encoding = QStringLiteral("Hebrew"); }},
      {"japanese", [](TOFXOutputSettings& s) { s.Encoding = QStringLiteral("Japanese"); }},
      {"target-ynab", [](TOFXOutputSettings& s) { s.TargetIndex = 4; }},
      {"target-regular-qfx", [](TOFXOutputSettings& s) { s.TargetIndex = 5; }},
      // Ids from the clock, for a user who switched stable ids off.
      {"clock-reference", [](TOFXOutputSettings& s) { s.DeterministicReference = false; }},
      {"no-payee-memo-duplicate", [](TOFXOutputSettings& s) { s.PayeeMemoDuplicate = false; }},
      {"split-transaction", [](TOFXOutputSettings&) {}},
      {"close-all-tags", [](TOFXOutputSettings&) {}, [] { TOFXParser::SetCloseAllTags(true); }},
      {"switch-payee-and-description", [](TOFXOutputSettings&) {},
       [] { TOFXParser::SetSwitchPayeeDescription(true); }},
      {"bank-details-and-end-balance",
       [](TOFXOutputSettings& s) {
         s.BankID = QStringLiteral(" 026009593 ");
         s.BranchID = QStringLiteral("0042");
         s.AccountNumber = QStringLiteral("4471-0093-2281");
         s.Currency = QStringLiteral("CAD");
         s.INTUBID = QStringLiteral("2");
         s.EndBalance = -1234.567;
       }},
  };
  return cases;
}

// Each golden case byte for byte, read back by both OFX readers.
TEST_F(OFXConversionTest, GoldenDocumentsReadBackByBothReaders) {
  for (const TGoldenCase& c : GoldenCases()) {
    SCOPED_TRACE(c.Name);
    const int extraTransactions = PrepareGoldenCase(c);
    const QString path = Convert(QString::fromLatin1(c.Name), c.Writer);
    const QByteArray written = ReadAll(path);
    const QString golden = GoldenPath(QString::fromLatin1(c.Name));
    if (UpdatingGoldens()) {
      QFile out(golden);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(written);
    }
    EXPECT_TRUE(SameBytes(written, ReadAll(golden)))
        << golden.toStdString() << " (VARNOKA_UPDATE_GOLDEN=1 rewrites it)";
    EXPECT_TRUE(written.endsWith("</OFX>\r\n"));
    EXPECT_EQ(written.count("\r\n"), written.count("\n"));
    EXPECT_TRUE(OfxReaders::ReadBackCleanly(path, CheckedCount() + extraTransactions));
    // ledger-autosync refused whole files over one word in CHECKNUM.
    const OfxReaders::TReadResult autosync = OfxReaders::ReadWithLedgerAutosync(path);
    EXPECT_EQ(autosync.Errors, QStringList());
    EXPECT_EQ(autosync.Transactions.size(), CheckedCount() + extraTransactions);
  }
}

// The CSV of each golden case holds the rows its QFX holds, as Python's csv
// module and ofxparse read them: same order, account, day, amount, check
// number, id and currency. Ids from the clock are new in every file, the
// QFX's as the CSV's, so there they only have to be there and differ.
TEST_F(OFXConversionTest, GoldenDocumentsAsCsvHoldTheQfxRows) {
  const QRegularExpression plainAmount(QStringLiteral("^-?[0-9]+\\.[0-9]{2}$"));
  for (const TGoldenCase& c : GoldenCases()) {
    SCOPED_TRACE(c.Name);
    PrepareGoldenCase(c);
    const QString name = QString::fromLatin1(c.Name);
    const QString qfx = Convert(name, c.Writer);
    const QString csv = FDir.filePath(name + QStringLiteral(".csv"));
    ASSERT_TRUE(CSVConversion::SaveCSVFile(csv, FRows, FSettings));
    if (name == QLatin1String("checking-western-quicken2017")) {
      const QString golden =
          QStringLiteral(VARNOKA_SOURCE_DIR "/tests/ofx/golden/") + name + QStringLiteral(".csv");
      if (UpdatingGoldens()) {
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(ReadAll(csv));
      }
      EXPECT_TRUE(SameBytes(ReadAll(csv), ReadAll(golden)))
          << golden.toStdString() << " (VARNOKA_UPDATE_GOLDEN=1 rewrites it)";
    }

    const OfxReaders::TReadResult read = OfxReaders::ReadWithOfxParse(qfx);
    ASSERT_EQ(read.Errors, QStringList());
    QMap<QString, QString> currencies;
    for (const OfxReaders::TReadAccount& statement : read.Statements)
      currencies[statement.Id] = statement.Currency;
    const OfxReaders::TCsvRead table = OfxReaders::ReadCsvWithPython(csv);
    ASSERT_EQ(table.Errors, QStringList());
    ASSERT_EQ(table.Records.size(), read.Transactions.size() + 1);
    EXPECT_EQ(table.Records[0], (QStringList{"Account", "Date", "Amount", "Payee", "Memo", "Check number",
                                             "Reference", "Currency"}));
    QSet<QString> ids;
    for (qsizetype i = 0; i < read.Transactions.size(); ++i) {
      SCOPED_TRACE(i);
      const QStringList& record = table.Records[i + 1];
      const OfxReaders::TReadTransaction& row = read.Transactions[i];
      ASSERT_EQ(record.size(), 8);
      EXPECT_EQ(record[0], row.Account);
      EXPECT_EQ(record[1], row.Posted.date().toString(Qt::ISODate));
      EXPECT_TRUE(plainAmount.match(record[2]).hasMatch()) << record[2].toStdString();
      EXPECT_DOUBLE_EQ(record[2].toDouble(), row.Amount);
      EXPECT_EQ(record[5], row.CheckNum);
      if (FSettings.DeterministicReference) {
        EXPECT_EQ(record[6], row.FitId);
      }
      EXPECT_FALSE(record[6].isEmpty());
      ids.insert(record[6]);
      EXPECT_EQ(record[7], currencies.value(row.Account));
    }
    EXPECT_EQ(ids.size(), read.Transactions.size());
  }
}

// The same statement converted in summer and in winter, in London, New York
// or at UTC, gives the same file apart from the time it was made (DTSERVER):
// ids that followed the converter's offset imported every row twice.
TEST_F(OFXConversionTest, SameFileInEveryTimeZoneAndSeason) {
  struct TZone {
    const char* Name;
    int SummerOffset;  // hours from UTC in July
    int WinterOffset;  // ... in December
  };
  const TZone zones[] = {{"UTC", 0, 0}, {"America/New_York", -4, -5}, {"Europe/London", 1, 0}};
  const QByteArray golden = ReadAll(GoldenPath(QStringLiteral("checking-western-quicken2017")));
  const auto withoutServerTime = [](const QByteArray& document) {
    QList<QByteArray> lines = document.split('\n');
    lines.removeIf([](const QByteArray& line) { return line.startsWith("<DTSERVER>"); });
    return lines.join('\n');
  };
  ASSERT_TRUE(golden.contains("<DTSERVER>"));
  for (const TZone& zone : zones) {
    for (const bool summer : {true, false}) {
      SCOPED_TRACE(std::string(zone.Name) + (summer ? " summer" : " winter"));
      const TestSupport::TScopedEnvironmentVariable tz("TZ", QString::fromLatin1(zone.Name));
      tzset();
      const Platform::TFixedClock clock(QDateTime(summer ? QDate(2017, 7, 14) : QDate(2017, 12, 14), QTime(17, 5)),
                                        (summer ? zone.SummerOffset : zone.WinterOffset) * 3600);
      Platform::SetClock(&clock);
      TOFXParser::ResetSettings();
      TAccountRegistry::Reset();
      FRows.clear();
      FSettings = TOFXOutputSettings();
      LoadStatement();
      const QByteArray written = ReadAll(Convert(QStringLiteral("zone")));
      Platform::SetClock(nullptr);
      EXPECT_TRUE(SameBytes(withoutServerTime(written), withoutServerTime(golden)));
    }
  }
  tzset();
}

TEST_F(OFXConversionTest, ReadersSeeEveryTransactionAsWritten) {
  LoadStatement();
  FSettings.Encoding = QStringLiteral("Unicode");
  FSettings.TargetIndex = 4;
  const QString path = Convert(QStringLiteral("read-back"));
  const QList<TParsedTransaction*> checked = OFXConversion::PrepareTransactionList(FRows);
  for (const OfxReaders::TReadResult& read : OfxReaders::ReadWithBoth(path)) {
    SCOPED_TRACE(read.Reader.toStdString());
    EXPECT_EQ(read.Errors, QStringList());
    ASSERT_EQ(read.Transactions.size(), checked.size());
    for (int i = 0; i < checked.size(); ++i) {
      SCOPED_TRACE(i);
      const OfxReaders::TReadTransaction& seen = read.Transactions[i];
      EXPECT_DOUBLE_EQ(seen.Amount, checked[i]->Amount());
      // The statement's day at 10:59 UTC, whatever the converter's offset.
      const QDate date = DateNumber::ToDate(checked[i]->Date());
      EXPECT_EQ(seen.Posted, QDateTime(date, QTime(10, 59), Qt::UTC));
      EXPECT_FALSE(seen.Name.isEmpty());
      EXPECT_EQ(seen.CheckNum, checked[i]->CheckNum());
    }
    EXPECT_EQ(read.Transactions[4].Name, QStringLiteral("Caf\u00e9 M\u00fcller & S\u00f6hne"));
    EXPECT_EQ(read.Transactions[3].Name, QStringLiteral("CHECK 1042"));
  }
}

TEST_F(OFXConversionTest, SectionsInFixedOrderAndOneStatementPerRun) {
  TParsedAccount* checking = NewAccount(AccountTypeCode::kChecking, QStringLiteral("111111"));
  TParsedAccount* card = NewAccount(AccountTypeCode::kCreditCard, QStringLiteral("222222"));
  TParsedAccount* broker = NewAccount(AccountTypeCode::kInvestment, QStringLiteral("333333"));
  TParsedAccount* savings = NewAccount(AccountTypeCode::kSavings, QStringLiteral("444444"));
  Add(broker, Day(2017, 6, 1), -1, QStringLiteral("FEE"), {});
  Add(checking, Day(2017, 6, 1), -2, QStringLiteral("A"), {});
  Add(checking, Day(2017, 6, 2), -3, QStringLiteral("B"), {});
  Add(card, Day(2017, 6, 2), -4, QStringLiteral("C"), {});
  Add(savings, Day(2017, 6, 3), 5, QStringLiteral("D"), {});
  Add(checking, Day(2017, 6, 4), -6, QStringLiteral("E"), {});
  Add(card, Day(2017, 6, 5), -7, QStringLiteral("F"), {}).Checked = false;
  OFXConversion::PushWriterSettings(FSettings);
  const QStringList lines = OFXConversion::BuildOFXDocument(FRows, FSettings);

  const QStringList bankStatement = {"STMTTRNRS", "STMTRS", "BANKACCTFROM", "BANKTRANLIST", "LEDGERBAL"};
  QStringList expected = {"OFX", "SIGNONMSGSRSV1", "SONRS", "FI", "BANKMSGSRSV1"};
  expected << bankStatement << bankStatement << bankStatement;  // checking, savings, checking again
  expected << "CREDITCARDMSGSRSV1"
           << "CCSTMTTRNRS"
           << "CCSTMTRS"
           << "CCACCTFROM"
           << "BANKTRANLIST"
           << "LEDGERBAL";
  expected << "INVSTMTMSGSRSV1"
           << "INVSTMTTRNRS"
           << "INVSTMTRS"
           << "INVACCTFROM"
           << "INVTRANLIST"
           << "INVBANKTRAN";
  expected << "SECLISTMSGSRSV1"
           << "SECLIST";
  EXPECT_EQ(Structure(lines), expected);
  EXPECT_EQ(lines.filter(QStringLiteral("<ACCTID>")),
            (QStringList{"<ACCTID>111111", "<ACCTID>444444", "<ACCTID>111111", "<ACCTID>222222",
                         "<ACCTID>333333"}));
  EXPECT_EQ(lines.filter(QStringLiteral("<TRNAMT>")),
            (QStringList{"<TRNAMT>-2.00", "<TRNAMT>-3.00", "<TRNAMT>5.00", "<TRNAMT>-6.00", "<TRNAMT>-4.00",
                         "<TRNAMT>-1.00"}));

  const QString path = FDir.filePath(QStringLiteral("sections.qfx"));
  ASSERT_TRUE(OFXConversion::SaveOFXFile(path, FRows, FSettings));
  EXPECT_TRUE(OfxReaders::ReadBackCleanly(path, 6));
}

TEST_F(OFXConversionTest, NothingCheckedWritesOnlyTheFrame) {
  LoadStatement();
  for (TConversionRow& row : FRows) row.Checked = false;
  EXPECT_TRUE(OFXConversion::PrepareTransactionList(FRows).isEmpty());
  OFXConversion::PushWriterSettings(FSettings);
  const QStringList lines = OFXConversion::BuildOFXDocument(FRows, FSettings);
  EXPECT_EQ(lines.size(), 28);
  EXPECT_EQ(lines.last(), QStringLiteral("</OFX>"));
  EXPECT_EQ(lines.filter(QStringLiteral("MSGSRSV1>")),
            (QStringList{"<SIGNONMSGSRSV1>", "</SIGNONMSGSRSV1>"}));
}

// The sign-on names the bank the statement was read from, so that importers
// keying accounts on the institution keep one bank's accounts together.
TEST_F(OFXConversionTest, InstitutionIsTheBankOfTheFirstWrittenRow) {
  LoadStatement();
  OFXConversion::PushWriterSettings(FSettings);
  EXPECT_EQ(Value(OFXConversion::BuildOFXDocument(FRows, FSettings), QStringLiteral("ORG")),
            QStringLiteral("VARNOKA"));
  FRows[0].Checked = false;
  TParsedAccount* bank = NewAccount();
  bank->SetFinancialOrganization(QStringLiteral("Bank of America"));
  FRows[0].Transaction->Account()->RemoveTransaction(FRows[0].Transaction);
  bank->AddTransaction(FRows[0].Transaction);
  EXPECT_EQ(Value(OFXConversion::BuildOFXDocument(FRows, FSettings), QStringLiteral("ORG")),
            QStringLiteral("VARNOKA"));  // an unchecked row names nothing
  FRows[0].Checked = true;
  const QStringList lines = OFXConversion::BuildOFXDocument(FRows, FSettings);
  EXPECT_EQ(Value(lines, QStringLiteral("ORG")), QStringLiteral("Bank of America"));
  EXPECT_EQ(Value(lines, QStringLiteral("FID")), QStringLiteral("3000"));
}

TEST_F(OFXConversionTest, WriteFailureReturnsFalseAndLeavesNoFile) {
  LoadStatement();
  QFile blocker(FDir.filePath(QStringLiteral("not-a-folder")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QString path = FDir.filePath(QStringLiteral("not-a-folder/out.qfx"));
  EXPECT_FALSE(OFXConversion::SaveOFXFile(path, FRows, FSettings));
  // The user is told by the shell, which owns the texts users see.
  EXPECT_TRUE(FPlatform.Messages.Messages.isEmpty());
  EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("not-a-folder")});
}

TEST_F(OFXConversionTest, SavingReplacesAnOlderFileWhole) {
  LoadStatement();
  const QString path = FDir.filePath(QStringLiteral("out.qfx"));
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write(QByteArray(100000, 'x'));
  old.close();
  ASSERT_TRUE(OFXConversion::SaveOFXFile(path, FRows, FSettings));
  const QByteArray written = ReadAll(path);
  EXPECT_TRUE(written.startsWith("OFXHEADER:100\r\n"));
  EXPECT_FALSE(written.contains('x' + QByteArray(10, 'x')));
  EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.qfx")});
}

TEST_F(OFXConversionTest, EncodingsAndByteOrderMark) {
  const QStringList lines = {QStringLiteral("<NAME>Caf\u00e9 \u05d0 \u30ab")};
  struct TCase {
    const char* Encoding;
    QByteArray Bytes;
  };
  const TCase cases[] = {
      {"Western", QByteArray("<NAME>Caf\xe9 ? ?\r\n")},
      {"Hebrew", QByteArray("<NAME>Caf? \xe0 ?\r\n")},
      {"Japanese", QByteArray("<NAME>Caf? ? \x83\x4a\r\n")},
      {"Unicode", QByteArray("\xef\xbb\xbf<NAME>Caf\xc3\xa9 \xd7\x90 \xe3\x82\xab\r\n")},
      {"anything else", QByteArray("<NAME>Caf\xe9 ? ?\r\n")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Encoding);
    EXPECT_EQ(
        OFXConversion::EncodeOFXDocument(lines, QString::fromLatin1(c.Encoding)).toHex(' ').toStdString(),
        c.Bytes.toHex(' ').toStdString());
  }
}

TEST_F(OFXConversionTest, ChosenNameGetsTheQfxExtension) {
  struct TCase {
    const char* In;
    const char* Out;
  };
  const TCase cases[] = {{"/tmp/out.txt", "/tmp/out.qfx"},
                         {"/tmp/out", "/tmp/out.qfx"},
                         {"/tmp/out.QFX", "/tmp/out.qfx"},
                         {"/tmp/my.statement.pdf", "/tmp/my.statement.qfx"},
                         {"/tmp/dir.v2/out", "/tmp/dir.v2/out.qfx"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.In);
    EXPECT_EQ(OFXConversion::WithQFXExtension(QString::fromLatin1(c.In)), QString::fromLatin1(c.Out));
  }
}

// An account type typed into the box that names no known type still gets
// every row written, in a banking statement of a checking account: readers
// refuse an ACCTTYPE that OFX does not list.
TEST_F(OFXConversionTest, TypedAccountTypeKeepsEveryRow) {
  LoadStatement();
  FSettings.AccountType = QStringLiteral("PERSONAL");
  const QString path = Convert(QStringLiteral("typed"));
  const QByteArray written = ReadAll(path);
  EXPECT_EQ(written.count("<STMTTRN>"), CheckedCount());
  EXPECT_TRUE(written.contains("<BANKMSGSRSV1>\r\n"));
  EXPECT_TRUE(written.contains("<ACCTTYPE>CHECKING\r\n"));
  EXPECT_TRUE(OfxReaders::ReadBackCleanly(path, CheckedCount()));
}

// The statement reader creates each transaction in the shared account first
// and dates it afterwards, and the account keeps the range of earlier loads:
// its range is not the statement's period.
TEST_F(OFXConversionTest, StatementPeriodIsTheRangeOfTheRowsWritten) {
  const auto read = [](double date) {
    auto* t = new TParsedTransaction(QStringLiteral("Default"), QString());
    t->SetDate(date);
    t->SetAmount(-1);
    t->SetPayee(QStringLiteral("SHOP"));
    return t;
  };
  delete read(Day(2017, 6, 30));  // a June statement loaded and cleared before
  for (const double date : {Day(2017, 3, 3), Day(2017, 3, 1), Day(2017, 3, 9), Day(2017, 3, 5)}) {
    FRows.append(TConversionRow{read(date), true});
  }
  FRows[2].Checked = false;
  OFXConversion::PushWriterSettings(FSettings);
  const QStringList lines = OFXConversion::BuildOFXDocument(FRows, FSettings);
  EXPECT_EQ(Value(lines, QStringLiteral("DTSTART")), QStringLiteral("20170301105900.000[0:GMT]"));
  EXPECT_EQ(Value(lines, QStringLiteral("DTEND")), QStringLiteral("20170305105900.000[0:GMT]"));
  EXPECT_EQ(Value(lines, QStringLiteral("DTASOF")), QStringLiteral("20170305105900.000[0:GMT]"));
}

}  // namespace

namespace {

// The printed period dates the statement (DTSTART, DTEND, and LEDGERBAL's
// DTASOF at its end) where it holds every row written; a period that does
// not (misread, or rows of another statement in the account) leaves the
// rows' own range.
TEST_F(OFXConversionTest, PrintedPeriodDatesTheStatementWhereItHoldsTheRows) {
  struct TCase {
    const char* Name;
    double Start;
    double End;
    const char* ExpectedStart;
    const char* ExpectedEnd;
  };
  const TCase cases[] = {
      {"printed period", Day(2017, 3, 1), Day(2017, 3, 31), "20170301", "20170331"},
      {"none read", 0, 0, "20170303", "20170309"},
      {"a row outside it", Day(2017, 3, 4), Day(2017, 3, 31), "20170303", "20170309"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FRows.clear();
    TParsedAccount* account = NewAccount(AccountTypeCode::kChecking, QStringLiteral("123456"));
    account->SetPeriodStart(c.Start);
    account->SetPeriodEnd(c.End);
    Add(account, Day(2017, 3, 3), -1, QStringLiteral("A"), {});
    Add(account, Day(2017, 3, 9), -2, QStringLiteral("B"), {});
    OFXConversion::PushWriterSettings(FSettings);
    const QStringList lines = OFXConversion::BuildOFXDocument(FRows, FSettings);
    const QString suffix = QStringLiteral("105900.000[0:GMT]");
    EXPECT_EQ(Value(lines, QStringLiteral("DTSTART")), QLatin1String(c.ExpectedStart) + suffix);
    EXPECT_EQ(Value(lines, QStringLiteral("DTEND")), QLatin1String(c.ExpectedEnd) + suffix);
    EXPECT_EQ(Value(lines, QStringLiteral("DTASOF")), QLatin1String(c.ExpectedEnd) + suffix);
  }
}

}  // namespace
