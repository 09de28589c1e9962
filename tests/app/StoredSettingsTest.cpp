/*
 * Checks how StoredSettings reads output and input settings from a TStorage kept in an ini file
 * inside a temporary directory. It covers the defaults when nothing is stored, stored values that
 * override the country preset, and the fallbacks for list values it does not know and for values
 * that cannot give text. The fixture points FStorage at a file in a new temporary directory for
 * each test. The last test writes the raw ini text itself and opens a second TStorage on the same
 * path.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/Storage.h"
#include "app/StoredSettings.h"

namespace {

class StoredSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    // The file sits in this test's own temporary directory, so every read starts with no stored
    // keys.
    FStorage.AssignFile(FDir.filePath(QStringLiteral("VARNOKA.ini")));
  }
  QTemporaryDir FDir;
  TStorage FStorage;
};

TEST_F(StoredSettingsTest, NothingStoredGivesTheCountryPresetAndTheWindowDefaults) {
  // Only "ca" changes the preset. "us", "de" and the empty code all expect USD and INTUBID 3000.
  for (const char* country : {"us", "ca", "de", ""}) {
    SCOPED_TRACE(country);
    const bool canada = QLatin1String(country) == QLatin1String("ca");
    const TOFXOutputSettings out = StoredSettings::ReadOutputSettings(FStorage, QString::fromUtf8(country));
    EXPECT_EQ(out.Currency, canada ? QStringLiteral("CAD") : QStringLiteral("USD"));
    EXPECT_EQ(out.INTUBID, canada ? QStringLiteral("2") : QStringLiteral("3000"));
    EXPECT_EQ(out.Encoding, QStringLiteral("Western"));
    EXPECT_EQ(out.AccountType, QStringLiteral("CHECKING"));
    EXPECT_EQ(out.AccountNumber, QStringLiteral("10000001"));
    EXPECT_EQ(out.BankID, QString());
    EXPECT_EQ(out.BranchID, QString());
    EXPECT_EQ(out.TargetIndex, 0);
    EXPECT_TRUE(out.PayeeMemoDuplicate);
    // Stable transaction ids unless the user switched them off.
    EXPECT_TRUE(out.DeterministicReference);
  }
  const TInputSettings in = StoredSettings::ReadInputSettings(FStorage);
  EXPECT_EQ(in.InputDateFormat, QStringLiteral("M/D/Y"));
  EXPECT_FALSE(in.NoBodyDetection);
  EXPECT_TRUE(in.CreditCardDetection);
}

TEST_F(StoredSettingsTest, StoredValuesWinAndUnknownListEntriesFallBackToTheFirst) {
  FStorage.WriteString(QStringLiteral("encoding"), QStringLiteral("Hebrew"));
  FStorage.WriteString(QStringLiteral("DefaultAccountType"), QStringLiteral("CREDIT CARD"));
  FStorage.WriteString(QStringLiteral("DefaultBankID"), QStringLiteral("021000021"));
  FStorage.WriteString(QStringLiteral("DefaultAccountNumber"), QStringLiteral("99887766"));
  FStorage.WriteString(QStringLiteral("BranchNumber"), QStringLiteral("042"));
  FStorage.WriteBoolean(QStringLiteral("payeememoduplicate"), false);
  FStorage.WriteString(QStringLiteral("DefaultCurrency"), QStringLiteral("EUR"));
  FStorage.WriteBoolean(QStringLiteral("deterministicreference"), false);
  FStorage.WriteString(QStringLiteral("INTUBID"), QStringLiteral("10898"));
  FStorage.WriteString(QStringLiteral("qfxversion"), QStringLiteral("Quicken 2014"));
  FStorage.WriteString(QStringLiteral("inputdateformat"), QStringLiteral("D/M/Y"));
  // The country is "ca", yet the stored EUR and 10898 are expected over the Canadian CAD and 2.
  TOFXOutputSettings out = StoredSettings::ReadOutputSettings(FStorage, QStringLiteral("ca"));
  EXPECT_EQ(out.Encoding, QStringLiteral("Hebrew"));
  EXPECT_EQ(out.AccountType, QStringLiteral("CREDIT CARD"));
  EXPECT_EQ(out.BankID, QStringLiteral("021000021"));
  EXPECT_EQ(out.AccountNumber, QStringLiteral("99887766"));
  EXPECT_EQ(out.BranchID, QStringLiteral("042"));
  EXPECT_FALSE(out.PayeeMemoDuplicate);
  EXPECT_EQ(out.Currency, QStringLiteral("EUR"));
  EXPECT_FALSE(out.DeterministicReference);
  EXPECT_EQ(out.INTUBID, QStringLiteral("10898"));
  // The stored qfxversion text is expected to map to a position in a list, here 3.
  EXPECT_EQ(out.TargetIndex, 3);
  EXPECT_EQ(StoredSettings::ReadInputSettings(FStorage).InputDateFormat, QStringLiteral("D/M/Y"));

  FStorage.WriteString(QStringLiteral("encoding"), QStringLiteral("Klingon"));
  FStorage.WriteString(QStringLiteral("DefaultCurrency"), QStringLiteral("CHF"));
  FStorage.WriteString(QStringLiteral("qfxversion"), QStringLiteral("Quicken 1999"));
  FStorage.WriteString(QStringLiteral("inputdateformat"), QStringLiteral("d.m.y"));
  out = StoredSettings::ReadOutputSettings(FStorage, QStringLiteral("ca"));
  EXPECT_EQ(out.Encoding, QStringLiteral("Western"));
  // USD is expected even for "ca": an unknown currency falls back to the first list entry, not to
  // the country preset.
  EXPECT_EQ(out.Currency, QStringLiteral("USD"));
  EXPECT_EQ(out.TargetIndex, 0);
  EXPECT_EQ(StoredSettings::ReadInputSettings(FStorage).InputDateFormat, QStringLiteral("M/D/Y"));
}

// A hand-edited file can hold an empty value or one that is no text. Such a
// DefaultAccountType once left ACCTTYPE out of the file, which readers
// refuse; every setting the file must carry falls back to its default.
TEST_F(StoredSettingsTest, ValuesThatCannotGiveAnElementFallBackToTheirDefaults) {
  // The @-prefixed entries use QSettings' notation for typed values rather than plain strings.
  const char* values[] = {"", "   ", "@Rect(1 2 3 4)", "@ByteArray()", "@Variant(\\0\\0\\0\\x7f)"};
  for (const char* value : values) {
    SCOPED_TRACE(value);
    QFile ini(FDir.filePath(QStringLiteral("VARNOKA.ini")));
    // Truncate rewrites the whole file on each pass, so no key from an earlier value stays behind.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The keys go under [main], the group these reads are expected to find them in.
    ini.write("[main]\n");
    for (const char* key : {"DefaultAccountType", "DefaultAccountNumber", "INTUBID"})
      ini.write(QByteArray(key) + "=" + value + "\n");
    ini.close();
    // A new TStorage opened on the rewritten file reads only what this pass wrote.
    TStorage storage;
    storage.AssignFile(ini.fileName());
    const TOFXOutputSettings out = StoredSettings::ReadOutputSettings(storage, QStringLiteral("us"));
    EXPECT_EQ(out.AccountType, QStringLiteral("CHECKING"));
    EXPECT_EQ(out.AccountNumber, QStringLiteral("10000001"));
    EXPECT_EQ(out.INTUBID, QStringLiteral("3000"));
  }
}

}  // namespace
