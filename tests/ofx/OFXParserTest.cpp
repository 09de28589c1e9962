/*
 * Tests for TOFXParser, the static writer that turns parsed accounts, transactions and securities
 * into OFX SGML lines. The tests cover the sign-on header, account headers and footers,
 * transaction blocks, the security list, date and amount formatting, and its global settings.
 * TOFXParser's settings are static and each test changes some of them; the start-values test
 * expects the defaults, so every test relies on starting from those defaults. AddOFXHeader opens a
 * new document and clears per-document state: the unwritable-character counts and the numbering of
 * repeated deterministic ids. The fixture's NewAccount, NewTransaction, TransactionLines and Value
 * build the inputs and read tag values back.
 */
#include "model/Security.h"
#include "ofx/OFXParser.h"
#include "ofx/OfxFixture.h"

using OfxTest::Day;

namespace {

// Adds nothing to the fixture; it exists only to give the TEST_F cases below their own suite name.
class OFXParserTest : public OfxTest::TOfxFixture {};

// Checks the full sign-on block for each encoding name, then how a blank INTU.BID and a named bank
// change the FI part.
TEST_F(OFXParserTest, HeaderAndSignOnForEachEncoding) {
  struct TCase {
    const char* Encoding;
    const char* Charset;
    const char* EncodingLine;
  };
  // Japanese, Hebrew and Western map to code-page charsets over USASCII, while Unicode and UTF8
  // share CSUNICODE over UTF-8. An unknown name such as Klingon gets the Western lines.
  const TCase cases[] = {
      {"Western", "CHARSET:1252", "ENCODING:USASCII"}, {"Japanese", "CHARSET:932", "ENCODING:USASCII"},
      {"Hebrew", "CHARSET:1255", "ENCODING:USASCII"},  {"Unicode", "CHARSET:CSUNICODE", "ENCODING:UTF-8"},
      {"UTF8", "CHARSET:CSUNICODE", "ENCODING:UTF-8"}, {"Klingon", "CHARSET:1252", "ENCODING:USASCII"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Encoding);
    // SetEncoding is global, so each pass overwrites the encoding for every later call in this
    // test.
    TOFXParser::SetEncoding(QString::fromLatin1(c.Encoding));
    QStringList lines;
    // The second argument is written both as FID and as INTU.BID, and ORG defaults to VARNOKA when
    // no bank is named.
    TOFXParser::AddOFXHeader(lines, QStringLiteral("3000"));
    // DTSERVER shows the time the fixture's clock gives, 2017-06-15 12:00:00 at offset 0,
    // formatted as OFXDateToStr formats it.
    const QStringList expected = {"OFXHEADER:100",
                                  "DATA:OFXSGML",
                                  "VERSION:102",
                                  "SECURITY:NONE",
                                  c.EncodingLine,
                                  c.Charset,
                                  "COMPRESSION:NONE",
                                  "OLDFILEUID:NONE",
                                  "NEWFILEUID:NONE",
                                  "",
                                  "<OFX>",
                                  "<SIGNONMSGSRSV1>",
                                  "<SONRS>",
                                  "<STATUS>",
                                  "<CODE>0",
                                  "<SEVERITY>INFO",
                                  "<MESSAGE>OK",
                                  "</STATUS>",
                                  "<DTSERVER>20170615120000.000[0]",
                                  "<LANGUAGE>ENG",
                                  "<FI>",
                                  "<ORG>VARNOKA",
                                  "<FID>3000",
                                  "</FI>",
                                  "<INTU.BID>3000",
                                  "</SONRS>",
                                  "</SIGNONMSGSRSV1>"};
    EXPECT_EQ(lines, expected);
  }
  // A whitespace-only id counts as no id, so both the INTU.BID line and the FID line are left out,
  // not written empty.
  QStringList withoutBid;
  TOFXParser::AddOFXHeader(withoutBid, QStringLiteral("  "));
  EXPECT_FALSE(withoutBid.join(QLatin1Char('\n')).contains(QLatin1String("INTU.BID")));
  EXPECT_FALSE(withoutBid.join(QLatin1Char('\n')).contains(QLatin1String("<FID>")));
  // A recognised bank names itself as the institution.
  QStringList ofBank;
  // The bank name is trimmed before it becomes ORG; mid() takes the four lines from <FI> to </FI>.
  TOFXParser::AddOFXHeader(ofBank, QStringLiteral("10898"), QStringLiteral(" Chase "));
  EXPECT_EQ(ofBank.mid(ofBank.indexOf(QStringLiteral("<FI>")), 4),
            (QStringList{"<FI>", "<ORG>Chase", "<FID>10898", "</FI>"}));
}

// The bracketed suffix is the clock's UTC offset in whole hours, cut toward zero and kept within
// -12 to 12.
TEST_F(OFXParserTest, DateTimeCarriesTheWholeHoursOfTheLocalOffset) {
  struct TCase {
    int OffsetSeconds;
    const char* Suffix;
  };
  // Worked values: 19800 s is 5.5 h and gives [5], -12600 s is -3.5 h and gives [-3], and +14 h
  // and -13 h are clamped to [12] and [-12].
  const TCase cases[] = {
      {0, "[0]"},          {-5 * 3600, "[-5]"},  {19800, "[5]"} /* +5:30 */, {-12600, "[-3]"} /* -3:30 */,
      {14 * 3600, "[12]"}, {-13 * 3600, "[-12]"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Suffix);
    // The fixed clock supplies both the current local time, 09:08:07, and the offset that goes
    // into the suffix.
    Platform::TFixedClock clock(QDateTime(QDate(2017, 6, 15), QTime(9, 8, 7)), c.OffsetSeconds);
    Platform::SetClock(&clock);
    // A whole day is written at 13:00:00; only the suffix follows the clock.
    EXPECT_EQ(TOFXParser::OFXDateToStr(Day(2017, 2, 3)), QStringLiteral("20170203130000.000") + c.Suffix);
    // A value of 0 means no date and is written as the clock's current local time.
    EXPECT_EQ(TOFXParser::OFXDateToStr(0), QStringLiteral("20170615090807.000") + c.Suffix);
  }
  // Removing the fixed clock keeps its offset out of the later tests.
  Platform::SetClock(nullptr);
  // A time of day that is not a whole minute, and a caller's own format.
  const double lateEvening =
      double(QDate(1899, 12, 30).daysTo(QDate(2016, 12, 31))) + 0.999988426;  // 23:59:59
  // Only the prefix is compared, because the suffix now comes from the real clock's offset.
  EXPECT_TRUE(TOFXParser::OFXDateToStr(lateEvening).startsWith(QLatin1String("20161231235959.000[")));
  // A caller's format replaces the date-time part, but the offset suffix is still appended.
  EXPECT_TRUE(TOFXParser::OFXDateToStr(Day(2017, 2, 3), QStringLiteral("yyyyMMdd"))
                  .startsWith(QLatin1String("20170203[")));
}

// A document formats each date once; asked again, in another form or after
// the clock moved, a date must read as it did the first time it was asked.
TEST_F(OFXParserTest, DatesAskedAgainReadAsTheFirstTime) {
  // The two clocks differ in date, time and offset, so any value kept over from the morning would
  // show up after the switch.
  Platform::TFixedClock morning(QDateTime(QDate(2017, 6, 15), QTime(9, 8, 7)), 0);
  Platform::TFixedClock evening(QDateTime(QDate(2018, 1, 2), QTime(21, 4, 5)), -5 * 3600);
  const double day = Day(2017, 2, 3);
  // A NaN date is handled like 0: it reads as the current clock time.
  const double noDate = std::numeric_limits<double>::quiet_NaN();
  // Running the same checks in two documents shows that a new header carries nothing over from the
  // first document's evening clock.
  for (int document = 0; document < 2; ++document) {
    SCOPED_TRACE(document);
    QStringList header;
    // The header is added before the morning clock is set, so the document's dates are read only
    // after it starts.
    TOFXParser::AddOFXHeader(header, QStringLiteral("1"));
    Platform::SetClock(&morning);
    EXPECT_EQ(TOFXParser::OFXDateToStr(day), QStringLiteral("20170203130000.000[0]"));
    EXPECT_EQ(TOFXParser::OFXDateToStr(day, QStringLiteral("yyyyMMdd")), QStringLiteral("20170203[0]"));
    // Half a day on top of the 13:00 a whole day gets gives 01:00 on the next day, 2017-02-04.
    EXPECT_EQ(TOFXParser::OFXDateToStr(day + 0.5), QStringLiteral("20170204010000.000[0]"));
    EXPECT_EQ(TOFXParser::OFXDateToStr(noDate), QStringLiteral("20170615090807.000[0]"));
    EXPECT_EQ(TOFXParser::OFXDateToStr(0), QStringLiteral("20170615090807.000[0]"));
    // After the switch a day keeps its 13:00 time while the suffix follows the new offset, and 0
    // and NaN give the evening clock's time.
    Platform::SetClock(&evening);
    EXPECT_EQ(TOFXParser::OFXDateToStr(day), QStringLiteral("20170203130000.000[-5]"));
    EXPECT_EQ(TOFXParser::OFXDateToStr(noDate), QStringLiteral("20180102210405.000[-5]"));
    EXPECT_EQ(TOFXParser::OFXDateToStr(0), QStringLiteral("20180102210405.000[-5]"));
    EXPECT_EQ(TOFXParser::OFXDateToStr(day, QStringLiteral("yyyyMMdd")), QStringLiteral("20170203[-5]"));
  }
  // Clears the clock so the evening offset does not leak into later tests.
  Platform::SetClock(nullptr);
}

// Compares the complete opening and closing lines of banking, credit-card and investment sections
// against one account.
TEST_F(OFXParserTest, AccountHeaderAndFooterForEachSectionKind) {
  // The branch id is trimmed and appears only in the banking section's BANKACCTFROM.
  TOFXParser::SetBranchID(QStringLiteral(" 042 "));
  TOFXParser::SetBalance(0);  // 0 keeps the account's own balance
  struct TCase {
    const char* Name;
    TAccountType Type;
    QStringList Header;
    QStringList Footer;
  };
  const QStringList status = {"<TRNUID>0",      "<STATUS>",    "<CODE>0",
                              "<SEVERITY>INFO", "<MESSAGE>OK", "</STATUS>"};
  // DTSTART and DTEND come from the earliest and latest transaction dates, even though the rows
  // are added latest first. Statement dates use a fixed 10:59:00 GMT form, unlike OFXDateToStr.
  const QStringList dates = {"<DTSTART>20170601105900.000[0:GMT]", "<DTEND>20170603105900.000[0:GMT]"};
  // The ledger balance is dated at DTEND, and -1234.5 is written with two decimals.
  const QStringList ledger = {"<LEDGERBAL>", "<BALAMT>-1234.50", "<DTASOF>20170603105900.000[0:GMT]",
                              "</LEDGERBAL>"};
  // Only the banking section has BANKID, BRANCHID and ACCTTYPE. The credit card gives just ACCTID,
  // and the investment section puts DTASOF in its header, has BROKERID 1 and writes no ledger
  // balance in its footer.
  const TCase cases[] = {
      {"banking", AccountTypeCode::kChecking,
       QStringList{"<STMTTRNRS>"} + status +
           QStringList{"<STMTRS>", "<CURDEF>USD", "<BANKACCTFROM>", "<BANKID>122000661", "<BRANCHID>042",
                       "<ACCTID>001234", "<ACCTTYPE>CHECKING", "</BANKACCTFROM>", "<BANKTRANLIST>"} +
           dates,
       QStringList{"</BANKTRANLIST>"} + ledger + QStringList{"</STMTRS>", "</STMTTRNRS>"}},
      {"credit card", AccountTypeCode::kCreditCard,
       QStringList{"<CCSTMTTRNRS>"} + status +
           QStringList{"<CCSTMTRS>", "<CURDEF>USD", "<CCACCTFROM>", "<ACCTID>001234", "</CCACCTFROM>",
                       "<BANKTRANLIST>"} +
           dates,
       QStringList{"</BANKTRANLIST>"} + ledger + QStringList{"</CCSTMTRS>", "</CCSTMTTRNRS>"}},
      {"investment", AccountTypeCode::kInvestment,
       QStringList{"<INVSTMTTRNRS>"} + status +
           QStringList{"<INVSTMTRS>", "<DTASOF>20170603105900.000[0:GMT]", "<CURDEF>USD", "<INVACCTFROM>",
                       "<BROKERID>1", "<ACCTID>001234", "</INVACCTFROM>", "<INVTRANLIST>"} +
           dates,
       QStringList{"</INVTRANLIST>", "</INVSTMTRS>", "</INVSTMTTRNRS>"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // "12-34" becomes ACCTID 001234: the digits are kept and padded to six.
    TParsedAccount* account = NewAccount(c.Type, QStringLiteral("12-34"));
    account->SetBalance(-1234.5);
    // The rows are added out of date order on purpose, so that the start and end dates must come
    // from the earliest and latest rows, not from the first and last ones added.
    NewTransaction(account, Day(2017, 6, 3), -1, QStringLiteral("A"));
    NewTransaction(account, Day(2017, 6, 1), -1, QStringLiteral("B"));
    QStringList header;
    QStringList footer;
    TOFXParser::AddAccountHeader(header, account);
    TOFXParser::AddAccountFooter(footer, account);
    EXPECT_EQ(header, c.Header);
    EXPECT_EQ(footer, c.Footer);
  }
}

// ACCTID keeps only digits, padded with zeros to at least six; the target id, the account id and
// the default are tried in that order.
TEST_F(OFXParserTest, AccountIdIsDigitsPaddedToSix) {
  struct TCase {
    const char* Name;
    QString TargetID;
    QString AccountID;
    QString DefaultID;
    const char* Expected;
  };
  // Worked cases: "ABC" has no digits and gives 1, padded to 000001; twelve digits are kept whole;
  // " 99 " gives 000099; a blank default falls back to the start value 10000001.
  const TCase cases[] = {
      {"dashes go", {}, QStringLiteral("12-34"), {}, "001234"},
      {"letters only give 1", {}, QStringLiteral("ABC"), {}, "000001"},
      {"long number kept", {}, QStringLiteral("XXXX 4471 0093 2281"), {}, "447100932281"},
      {"target id wins", QStringLiteral(" 99 "), QStringLiteral("1234567"), {}, "000099"},
      {"blank target id ignored", QStringLiteral("  "), QStringLiteral("1234567"), {}, "1234567"},
      {"default when none", {}, {}, QStringLiteral("55-66-77"), "556677"},
      {"empty default falls back", {}, {}, QStringLiteral(" "), "10000001"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The default is set on every pass, so each case sees only its own default.
    TOFXParser::SetDefaultAccountID(c.DefaultID);
    TParsedAccount* account = NewAccount(AccountTypeCode::kChecking, c.AccountID);
    // A blank target id counts as none, so the account's own number is used instead.
    account->SetTargetAccountID(c.TargetID);
    QStringList lines;
    TOFXParser::AddAccountHeader(lines, account);
    EXPECT_EQ(Value(lines, QStringLiteral("ACCTID")), QString::fromLatin1(c.Expected));
  }
}

// Code 0 takes the type from the default type text. Other codes map on their own, and card or
// investment types drop ACCTTYPE and BANKID.
TEST_F(OFXParserTest, AccountTypeAndBankIdFollowTheAccountAndTheDefaults) {
  struct TCase {
    const char* Name;
    TAccountType Code;
    const char* DefaultType;
    // Value gives "(none)" for a tag that is not written.
    const char* AccountType;  // ACCTTYPE, "(none)" when not written
    const char* BankID;
  };
  // The type text is matched without regard to case and by its words: "moneymrkt" gives MONEYMRKT,
  // any "Savings" text gives SAVINGS, and "CREDIT CARD" makes a card section. Unknown or empty
  // text gives CHECKING, and so do cash and the unnamed code 5.
  const TCase cases[] = {
      {"OFX's money-market type as typed", 0, "moneymrkt", "MONEYMRKT", "122000661"},
      {"unknown default text is a checking account", 0, "ZZZ", "CHECKING", "122000661"},
      {"empty default text is a checking account", 0, "", "CHECKING", "122000661"},
      {"default text names savings", 0, "Savings Account", "SAVINGS", "122000661"},
      {"default text names a card", 0, "CREDIT CARD", "(none)", "(none)"},
      {"savings", AccountTypeCode::kSavings, "CHECKING", "SAVINGS", "122000661"},
      {"credit line", AccountTypeCode::kCreditLine, "CHECKING", "CREDITLINE", "122000661"},
      {"cash", AccountTypeCode::kCash, "CHECKING", "CHECKING", "122000661"},
      {"code 5", 5, "CHECKING", "CHECKING", "122000661"},
      {"investment", AccountTypeCode::kInvestment, "CHECKING", "(none)", "(none)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TOFXParser::SetDefaultAccountType(QString::fromLatin1(c.DefaultType));
    QStringList lines;
    TOFXParser::AddAccountHeader(lines, NewAccount(c.Code));
    EXPECT_EQ(Value(lines, QStringLiteral("ACCTTYPE")), QString::fromLatin1(c.AccountType));
    EXPECT_EQ(Value(lines, QStringLiteral("BANKID")), QString::fromLatin1(c.BankID));
    // No branch id is set in this test, so BRANCHID must not be written at all.
    EXPECT_EQ(Value(lines, QStringLiteral("BRANCHID")), QStringLiteral("(none)"));
  }

  TParsedAccount* own = NewAccount(AccountTypeCode::kChecking);
  own->SetBankID(QStringLiteral(" 026009593 "));
  own->SetCurrency(QStringLiteral("CAD"));
  // A blank default bank id leaves the start value 122000661 in place.
  TOFXParser::SetDefaultBankID(QStringLiteral("  "));
  EXPECT_EQ(TOFXParser::GetDefaultBankID(), QStringLiteral("122000661"));
  // The bank code the statement prints is the account's own: a UK or EU
  // account under a US routing number is no account a program can match.
  QStringList lines;
  // With the start settings, the account's own trimmed bank id and currency win over the defaults.
  TOFXParser::AddAccountHeader(lines, own);
  EXPECT_EQ(Value(lines, QStringLiteral("BANKID")), QStringLiteral("026009593"));
  EXPECT_EQ(Value(lines, QStringLiteral("CURDEF")), QStringLiteral("CAD"));
  // Once KeepAsInSource is off, the default bank id replaces the account's own, and a forced
  // currency replaces the account's CAD.
  TOFXParser::SetKeepAsInSource(false);
  TOFXParser::SetForceCurrency(true, QStringLiteral("EUR"));
  lines.clear();
  TOFXParser::AddAccountHeader(lines, own);
  EXPECT_EQ(Value(lines, QStringLiteral("BANKID")), QStringLiteral("122000661"));
  EXPECT_EQ(Value(lines, QStringLiteral("CURDEF")), QStringLiteral("EUR"));
}

// A closing balance set in the settings overrides the account's balance only when it is nonzero.
TEST_F(OFXParserTest, LedgerBalanceTakesANonZeroEndBalance) {
  TParsedAccount* account = NewAccount(AccountTypeCode::kChecking);
  account->SetBalance(10.5);
  struct TCase {
    const char* Name;
    std::optional<double> EndBalance;
    const char* Expected;
  };
  // Worked cases: with no setting, or with 0, the account's 10.5 gives 10.50; -0.456 gives -0.46,
  // rounded to two decimals.
  const TCase cases[] = {
      {"not set", std::nullopt, "10.50"}, {"zero", 0.0, "10.50"}, {"set", -0.456, "-0.46"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // ResetSettings clears the balance left by the previous case, so "not set" really has no
    // setting.
    TOFXParser::ResetSettings();
    if (c.EndBalance) TOFXParser::SetBalance(*c.EndBalance);
    QStringList lines;
    TOFXParser::AddAccountFooter(lines, account);
    EXPECT_EQ(Value(lines, QStringLiteral("BALAMT")), QString::fromLatin1(c.Expected));
  }
  TOFXParser::ResetSettings();
  // An account with no balance and no rows gives 0.00.
  TParsedAccount* empty = NewAccount(AccountTypeCode::kChecking);
  QStringList lines;
  TOFXParser::AddAccountFooter(lines, empty);
  EXPECT_EQ(Value(lines, QStringLiteral("BALAMT")), QStringLiteral("0.00"));
}

// LEDGERBAL cannot be left out (libofx refuses the statement: "end tag for
// STMTRS which is not finished"). Without a closing balance read or typed it
// is the sum of the statement's rows, never a false 0.00 or the balance of
// the statement written before it; a closing balance of 0.00 read stands.
TEST_F(OFXParserTest, LedgerBalanceWithoutAClosingBalanceIsTheSumOfTheRows) {
  // Balance is the account's number and RawBalance the text read from the statement; an empty
  // RawBalance means none was read.
  struct TCase {
    const char* Name;
    double Balance;
    const char* RawBalance;
    const char* Expected;
  };
  // The rows sum to -30.5 + 12 - 1.75 = -20.25. A 0 with no raw text uses that sum, while a raw
  // "0.00" keeps 0.00 and a typed 55 counts as known.
  const TCase cases[] = {{"none read", 0, "", "-20.25"},
                         {"read as 0.00", 0, "0.00", "0.00"},
                         {"read", 310.4, "310.40", "310.40"},
                         {"typed", 55, "", "55.00"}};
  QStringList lines;
  // One header before the loop puts all four statements in a single document, so a sum carried
  // over from the previous statement would be detected.
  TOFXParser::AddOFXHeader(lines, {});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TParsedAccount* account = NewAccount(AccountTypeCode::kChecking);
    account->SetBalance(c.Balance);
    account->SetRawBalance(QString::fromLatin1(c.RawBalance));
    QStringList statement;
    TOFXParser::AddAccountHeader(statement, account);
    for (const double amount : {-30.5, 12.0, -1.75})
      TOFXParser::AddTransaction(statement, NewTransaction(account, Day(2017, 6, 1), amount, QStringLiteral("P")));
    TOFXParser::AddAccountFooter(statement, account);
    EXPECT_EQ(Value(statement, QStringLiteral("BALAMT")), QString::fromLatin1(c.Expected));
    // HasKnownBalance is false only when neither a raw balance was read nor a nonzero balance was
    // typed.
    EXPECT_EQ(TOFXParser::HasKnownBalance(account), QLatin1String(c.Name) != QLatin1String("none read"));
  }
}

// One transaction through the payee and memo rules.
struct TPayeeCase {
  // Case label shown by SCOPED_TRACE.
  const char* Name;
  QString Payee;
  QString Memo;
  QString CheckNum;
  double Amount;
  // Encoding name passed to SetEncoding; Western folds accents to ASCII.
  const char* Encoding;
  // Passed to SetQFXVersion. From 0 up it indexes the FillQFXVersions list (0 Quicken 2017 through
  // 5 As regular QFX); -3 is the start value.
  int Target;
  // Expected values are compared through Value, where "(none)" stands for a tag that is not
  // written.
  QString ExpectedName;
  QString ExpectedMemo;
  const char* ExpectedType;
  QString ExpectedCheckNum;
};

// Runs each row through the payee and memo rules: line-break tags, markup escaping, accent
// folding, check handling and the payee and memo length limits.
TEST_F(OFXParserTest, PayeeAndMemoRules) {
  const QString seventy = QStringLiteral("P").repeated(70);
  const QString hundred = QStringLiteral("M").repeated(100);
  const QString none = QStringLiteral("(none)");
  // Traces: "A<br<br>>B" loses only the inner <br> and becomes "A<br >B", which is then escaped,
  // not scanned again; guillemets become << and >> before escaping; an empty memo takes the payee.
  const TPayeeCase cases[] = {
      {"line-break tag and ampersand",
       QStringLiteral("AT&T<br>Store"),
       QStringLiteral("x"),
       {},
       -5,
       "Western",
       -3,
       QStringLiteral("AT&amp;T Store"),
       QStringLiteral("x"),
       "DEBIT",
       none},
      {"line-break tag in any case",
       QStringLiteral("AT&T <BR>Store"),
       QStringLiteral("x"),
       {},
       -5,
       "Western",
       -3,
       QStringLiteral("AT&amp;T Store"),
       QStringLiteral("x"),
       "DEBIT",
       none},
      {"nested line-break tags", QStringLiteral("A<br<br>>B"), QStringLiteral("x"), {}, -5, "Western", -3,
       QStringLiteral("A&lt;br &gt;B"), QStringLiteral("x"), "DEBIT", none},
      {"line-break tags in mixed case, other brackets escaped", QStringLiteral("<<bR>>A<Br/>B"),
       QStringLiteral("x"), {}, -5, "Unicode", -3, QStringLiteral("&lt; &gt;A B"), QStringLiteral("x"), "DEBIT",
       none},
      {"accents fold in Western",
       QStringLiteral("Caf\u00e9 \u00c9toile"),
       {},
       {},
       5,
       "Western",
       -3,
       QStringLiteral("Cafe Etoile"),
       QStringLiteral("Cafe Etoile"),
       "CREDIT",
       none},
      {"accents stay in Unicode",
       QStringLiteral("Caf\u00e9 & Co"),
       {},
       {},
       5,
       "Unicode",
       -3,
       QStringLiteral("Caf\u00e9 &amp; Co"),
       QStringLiteral("Caf\u00e9 &amp; Co"),
       "CREDIT",
       none},
      {"guillemets cannot open markup",
       QStringLiteral("\u00abBEST\u00bb BUY"),
       QStringLiteral("x"),
       {},
       -5,
       "Western",
       -3,
       QStringLiteral("&lt;&lt;BEST&gt;&gt; BUY"),
       QStringLiteral("x"),
       "DEBIT",
       none},
      {"line feed in a memo",
       QStringLiteral("A"),
       QStringLiteral("line one\nline two"),
       {},
       -5,
       "Unicode",
       -3,
       QStringLiteral("A"),
       QStringLiteral("line one line two"),
       "DEBIT",
       none},
      {"empty check gets CHECK and number",
       {},
       {},
       QStringLiteral("1042"),
       -85,
       "Western",
       -3,
       QStringLiteral("CHECK 1042"),
       none,
       "CHECK",
       QStringLiteral("1042")},
      {"empty gets No Payee", {}, {}, {}, -1, "Western", -3, QStringLiteral("No Payee"), none, "DEBIT", none},
      {"zero amount is a debit",
       QStringLiteral("FEE"),
       {},
       {},
       0,
       "Western",
       -3,
       QStringLiteral("FEE"),
       QStringLiteral("FEE"),
       "DEBIT",
       none},
      {"check memo not copied",
       QStringLiteral("RENT"),
       {},
       QStringLiteral("77"),
       -700,
       "Western",
       -3,
       QStringLiteral("RENT"),
       none,
       "CHECK",
       QStringLiteral("77")},
      {"a number longer than CHECKNUM holds is no check", QStringLiteral("X"), QStringLiteral("Y"),
       QStringLiteral("12345678901234"), -1, "Western", -3, QStringLiteral("X"), QStringLiteral("Y"), "DEBIT", none},
      {"credit with a check number", QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("5"), 1,
       "Western", -3, QStringLiteral("X"), QStringLiteral("Y"), "CREDIT", QStringLiteral("5")},
      {"Quicken 2016 cuts to 60",
       seventy,
       QStringLiteral("m"),
       {},
       -1,
       "Western",
       1,
       seventy.left(60),
       QStringLiteral("m"),
       "DEBIT",
       none},
      {"regular QFX cuts to 32",
       seventy,
       QStringLiteral("m"),
       {},
       -1,
       "Western",
       5,
       seventy.left(32),
       QStringLiteral("m"),
       "DEBIT",
       none},
      {"YNAB keeps 70",
       seventy,
       QStringLiteral("m"),
       {},
       -1,
       "Western",
       4,
       seventy,
       QStringLiteral("m"),
       "DEBIT",
       none},
      {"no target cuts to 32",
       seventy,
       QStringLiteral("m"),
       {},
       -1,
       "Western",
       6,
       seventy.left(32),
       QStringLiteral("m"),
       "DEBIT",
       none},
      {"memo cut to 63",
       QStringLiteral("p"),
       hundred,
       {},
       -1,
       "Western",
       0,
       QStringLiteral("p"),
       hundred.left(63),
       "DEBIT",
       none},
  };
  // The payee length depends on the target: 60 for index 1, 70 kept for YNAB at 4, and 32 for 5,
  // for the out-of-range 6 and for the start value.
  for (const TPayeeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TOFXParser::SetEncoding(QString::fromLatin1(c.Encoding));
    // The memo limit of 63 holds for every target; index 0 is used only to show it.
    TOFXParser::SetQFXVersion(c.Target);
    TParsedTransaction* t = NewTransaction(NewAccount(AccountTypeCode::kChecking), Day(2017, 6, 1), c.Amount,
                                           c.Payee, c.Memo, c.CheckNum);
    // A transaction block always opens with <STMTTRN> and closes with </STMTTRN>, whatever rules
    // apply inside it.
    const QStringList lines = TransactionLines(t);
    EXPECT_EQ(lines.first(), QStringLiteral("<STMTTRN>"));
    EXPECT_EQ(lines.last(), QStringLiteral("</STMTTRN>"));
    EXPECT_EQ(Value(lines, QStringLiteral("TRNTYPE")), QString::fromLatin1(c.ExpectedType));
    EXPECT_EQ(Value(lines, QStringLiteral("NAME")), c.ExpectedName);
    EXPECT_EQ(Value(lines, QStringLiteral("MEMO")), c.ExpectedMemo);
    EXPECT_EQ(Value(lines, QStringLiteral("CHECKNUM")), c.ExpectedCheckNum);
  }
}

// Characters that show nothing or break a line never reach NAME or MEMO, in
// any encoding: a run of them, with the blanks around it, is one blank.
TEST_F(OFXParserTest, InvisibleCharactersBecomeOneBlankInEveryEncoding) {
  // Each memo is its payee plus a trailing DEL, which must vanish rather than leave a trailing
  // blank.
  struct TCase {
    const char* Name;
    QString Payee;
    QString Expected;
  } const cases[] = {
      {"delete", QStringLiteral("AB\x7F" "CD"), QStringLiteral("AB CD")},
      {"next line", QStringLiteral("A\u0085B"), QStringLiteral("A B")},
      {"line and paragraph separators among blanks", QStringLiteral("A \u2028 \u2029B"), QStringLiteral("A B")},
      {"byte-order mark", QStringLiteral("\uFEFFSHOP"), QStringLiteral("SHOP")},
      {"bidirectional overrides and isolates", QStringLiteral("\u202EPAY\u202C ME \u2066X\u2069"),
       QStringLiteral("PAY ME X")},
      {"tab and line feed", QStringLiteral("A\t\nB"), QStringLiteral("A B")},
      {"a format character beyond the first plane", QStringLiteral("A\U000E0001B"), QStringLiteral("A B")},
      {"the statement's own blanks stay", QStringLiteral("A  B"), QStringLiteral("A  B")},
  };
  // The same expectations hold in all four encodings, so the cleaning happens whether or not
  // accents are folded.
  for (const char* encoding : {"Western", "Unicode", "Hebrew", "Japanese"}) {
    TOFXParser::SetEncoding(QString::fromLatin1(encoding));
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(encoding) + ": " + c.Name);
      // A run of invisible characters together with the blanks around it becomes one blank, while
      // two plain blanks in a row are kept.
      const QStringList lines =
          TransactionLines(NewTransaction(NewAccount(), Day(2017, 6, 1), -5, c.Payee, c.Payee + QStringLiteral("\x7F")));
      EXPECT_EQ(Value(lines, QStringLiteral("NAME")), c.Expected);
      EXPECT_EQ(Value(lines, QStringLiteral("MEMO")), c.Expected);
    }
  }
}

// The Western folding has no ASCII for Greek, Cyrillic or CJK letters: they
// become "?", and the document counts them, once for a memo that repeats
// its payee, never for a "?" the statement printed or a replacement
// character.
TEST_F(OFXParserTest, CharactersWithoutAnAsciiSpellingAreCounted) {
  // Western counts 5 Greek, 3 Cyrillic and 2 CJK letters, 10 in all, over 3 transactions. Row 1's
  // memo copies its payee but is not counted again, and the printed "?" and U+FFFD add nothing.
  const struct {
    QString Payee;
    QString Memo;
  } rows[] = {
      {QStringLiteral("\u0391\u0398\u0397\u039D\u0391 CAFE"), {}},    // 5 Greek letters
      {QStringLiteral("SHOP"), QStringLiteral("\u041C\u0418\u0420")},  // 3 Cyrillic in the memo only
      {QStringLiteral("\u6771\u4EAC?"), QStringLiteral("WHY?")},         // 2 CJK, 2 printed "?"
      {QStringLiteral("Caf\u00e9"), {}},                                 // folds to "Cafe"
      {QStringLiteral("PAY\uFFFD"), {}},  // a glyph the PDF gave no character for: no encoding keeps it
  };
  for (const char* encoding : {"Western", "Unicode"}) {
    SCOPED_TRACE(encoding);
    TOFXParser::SetEncoding(QString::fromLatin1(encoding));
    QStringList lines;
    TOFXParser::AddOFXHeader(lines, QStringLiteral("3000"));
    for (const auto& row : rows)
      TOFXParser::AddTransaction(lines, NewTransaction(NewAccount(), Day(2017, 6, 1), -5, row.Payee, row.Memo));
    const bool western = QLatin1String(encoding) == QLatin1String("Western");
    // Unicode keeps every letter, so its count is 0.
    EXPECT_EQ(TOFXParser::Unwritable().Characters, western ? 10 : 0);
    EXPECT_EQ(TOFXParser::Unwritable().Transactions, western ? 3 : 0);
    // A second header in the same list starts a new document, and the counts go back to zero.
    TOFXParser::AddOFXHeader(lines, QStringLiteral("3000"));
    EXPECT_EQ(TOFXParser::Unwritable().Characters, 0) << "a new document starts from nothing";
  }
}

// The three flags decide whether an empty memo takes the payee, whether NAME and MEMO swap, and
// whether NAME gets the memo appended after a blank.
TEST_F(OFXParserTest, FillRulesSwitchAndAddDescription) {
  TParsedAccount* account = NewAccount(AccountTypeCode::kChecking);
  struct TCase {
    const char* Name;
    bool Duplicate;
    bool Switch;
    bool Add;
    QString Payee;
    QString Memo;
    QString ExpectedName;
    QString ExpectedMemo;
  };
  const QString none = QStringLiteral("(none)");
  // "description added" writes "SHOP CARD 12" as the name and keeps the memo as it was.
  const TCase cases[] = {
      {"payee copied to memo",
       true,
       false,
       false,
       QStringLiteral("SHOP"),
       {},
       QStringLiteral("SHOP"),
       QStringLiteral("SHOP")},
      {"no duplication", false, false, false, QStringLiteral("SHOP"), {}, QStringLiteral("SHOP"), none},
      {"nothing without duplication", false, false, false, {}, {}, none, none},
      {"switched", true, true, false, QStringLiteral("SHOP"), QStringLiteral("CARD 12"),
       QStringLiteral("CARD 12"), QStringLiteral("SHOP")},
      {"description added", true, false, true, QStringLiteral("SHOP"), QStringLiteral("CARD 12"),
       QStringLiteral("SHOP CARD 12"), QStringLiteral("CARD 12")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TOFXParser::SetPayeeMemoDuplicate(c.Duplicate);
    TOFXParser::SetSwitchPayeeDescription(c.Switch);
    TOFXParser::SetAddDescriptionToPayee(c.Add);
    const QStringList lines = TransactionLines(NewTransaction(account, Day(2017, 6, 1), -1, c.Payee, c.Memo));
    EXPECT_EQ(Value(lines, QStringLiteral("NAME")), c.ExpectedName);
    EXPECT_EQ(Value(lines, QStringLiteral("MEMO")), c.ExpectedMemo);
  }
}

TEST_F(OFXParserTest, MemoAloneFillsThePayeeWithoutPaymentPhrasesAndDates) {
  TParsedAccount* account = NewAccount(AccountTypeCode::kChecking);
  // With no payee, the name comes from the trimmed memo with the payment phrase and the trailing
  // date removed; the memo itself is kept whole, only trimmed.
  const QStringList lines = TransactionLines(NewTransaction(
      account, Day(2017, 6, 1), -1, {}, QStringLiteral("  Debit Card Purchase at BOOK SHOP 01/15/2017 ")));
  EXPECT_EQ(Value(lines, QStringLiteral("NAME")), QStringLiteral("BOOK SHOP"));
  EXPECT_EQ(Value(lines, QStringLiteral("MEMO")),
            QStringLiteral("Debit Card Purchase at BOOK SHOP 01/15/2017"));
  // A check keeps an empty payee: its memo is not taken.
  const QStringList check = TransactionLines(
      NewTransaction(account, Day(2017, 6, 1), -1, {}, QStringLiteral("RENT"), QStringLiteral("12")));
  // With a check number, the memo is not used to fill the empty payee, so NAME is not written.
  EXPECT_EQ(Value(check, QStringLiteral("NAME")), QStringLiteral("(none)"));
}

// A check number is digits only, at most 12 of them (OFX's CHECKNUM is
// words from a description made ledger-autosync refuse the whole file
// and filled the check number field of GnuCash and KMyMoney.
TEST_F(OFXParserTest, CheckStatusDependsOnAccountAndNumber) {
  // NonNumeric is passed to SetNonNumericChecks. AccountID defaults to empty, so most cases give
  // no account number.
  struct TCase {
    const char* Name;
    TAccountType Code;
    bool NonNumeric;
    QString CheckNum;
    const char* Type;
    QString AccountID = QString();
  };
  // A row is a check only on a non-card account when its number is 1 to 12 digits, not all zeros,
  // and not found in the account number. Here 370400 is inside the IBAN and 204060 is the sort
  // code "20-40-60", while 1042 is in neither.
  const TCase cases[] = {
      {"bank check", AccountTypeCode::kChecking, true, QStringLiteral("1042"), "CHECK"},
      {"card never has checks", AccountTypeCode::kCreditCard, true, QStringLiteral("1042"), "DEBIT"},
      {"letters and digits", AccountTypeCode::kChecking, true, QStringLiteral("A1"), "DEBIT"},
      {"a name on a transfer", AccountTypeCode::kChecking, true, QStringLiteral("SMITH J"), "DEBIT"},
      {"digits with a blank", AccountTypeCode::kChecking, true, QStringLiteral("10 42"), "DEBIT"},
      {"letters refused", AccountTypeCode::kChecking, false, QStringLiteral("A1"), "DEBIT"},
      {"zero refused", AccountTypeCode::kChecking, true, QStringLiteral("000"), "DEBIT"},
      {"number accepted", AccountTypeCode::kChecking, false, QStringLiteral("0042"), "CHECK"},
      {"twelve digits", AccountTypeCode::kChecking, true, QStringLiteral("123456789012"), "CHECK"},
      {"thirteen digits", AccountTypeCode::kChecking, true, QStringLiteral("1234567890123"), "DEBIT"},
      {"bank code of the account", AccountTypeCode::kChecking, true, QStringLiteral("370400"), "DEBIT",
       QStringLiteral("DE89370400440532013000")},
      {"sort code of the account", AccountTypeCode::kChecking, true, QStringLiteral("204060"), "DEBIT",
       QStringLiteral("20-40-60 12345678")},
      {"a check beside an account number", AccountTypeCode::kChecking, true, QStringLiteral("1042"), "CHECK",
       QStringLiteral("20-40-60 12345678")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TOFXParser::SetNonNumericChecks(c.NonNumeric);
    const QStringList lines = TransactionLines(NewTransaction(NewAccount(c.Code, c.AccountID), Day(2017, 6, 1),
                                                              -9, QStringLiteral("P"), {}, c.CheckNum));
    EXPECT_EQ(Value(lines, QStringLiteral("TRNTYPE")), QString::fromLatin1(c.Type));
    // For these debits CHECKNUM is written only when the type is CHECK, so a refused number never
    // appears.
    EXPECT_EQ(Value(lines, QStringLiteral("CHECKNUM")),
              QString::fromLatin1(c.Type) == QLatin1String("CHECK") ? c.CheckNum : QStringLiteral("(none)"));
  }
}

// Checks where FITID comes from: the bank's reference, a clock-and-counter id, or a hash of the
// row's content.
TEST_F(OFXParserTest, TransactionIdFromReferenceCounterOrHash) {
  TParsedAccount* account = NewAccount(AccountTypeCode::kChecking);
  TParsedTransaction* withReference =
      NewTransaction(account, Day(2017, 6, 1), -3.5, QStringLiteral("Coffee"));
  // The bank's reference is used as written, unless unique ids are forced.
  withReference->SetReference(QStringLiteral("BANK-REF-1"));
  // Turning the deterministic ids off gives time-based ids from the fixture's clock.
  TOFXParser::SetDeterministicReference(false);
  TParsedTransaction* plain = NewTransaction(account, Day(2017, 6, 1), -3.5, QStringLiteral("Coffee"));

  EXPECT_EQ(Value(TransactionLines(withReference), QStringLiteral("FITID")), QStringLiteral("BANK-REF-1"));
  // Generated ids: local time to the millisecond and the running counter.
  EXPECT_EQ(Value(TransactionLines(plain), QStringLiteral("FITID")), QStringLiteral("R201706151200000001"));
  // The counter rises on every call, so writing the same transaction twice gives two different
  // ids.
  EXPECT_EQ(Value(TransactionLines(plain), QStringLiteral("FITID")), QStringLiteral("R201706151200000002"));
  // Forcing unique ids ignores the bank's reference, and the counter keeps rising from where it
  // stopped, to 3.
  TOFXParser::SetGenerateUniqueReference(true);
  EXPECT_EQ(Value(TransactionLines(withReference), QStringLiteral("FITID")),
            QStringLiteral("R201706151200000003"));

  // FNV-1a of the calendar date, the amount, the payee and the check number:
  // "20170601-3.50COFFEE". The converter's clock and offset take no part, so
  // a statement converted again in another season or zone keeps its ids.
  TOFXParser::SetDeterministicReference(true);
  QStringList header;
  // A header is added first so that the per-document numbering of repeated ids starts from
  // nothing.
  TOFXParser::AddOFXHeader(header, {});
  const QString hash = Value(TransactionLines(plain), QStringLiteral("FITID"));
  // A different payee or an added check number changes the hashed text, and so the id.
  EXPECT_EQ(hash, QStringLiteral("R377417929"));
  TParsedTransaction* other = NewTransaction(account, Day(2017, 6, 1), -3.5, QStringLiteral("Bakery"));
  EXPECT_NE(Value(TransactionLines(other), QStringLiteral("FITID")), hash);
  TParsedTransaction* check =
      NewTransaction(account, Day(2017, 6, 1), -3.5, QStringLiteral("Coffee"), {}, QStringLiteral("1042"));
  EXPECT_NE(Value(TransactionLines(check), QStringLiteral("FITID")), hash);
  // Each pass adds a new header under a clock in another zone. The same row must give the base
  // hash again, not a numbered repeat, and its DTPOSTED stays 10:59 GMT.
  for (const int offsetHours : {-5, 1, 13}) {
    SCOPED_TRACE(offsetHours);
    const Platform::TFixedClock elsewhere(QDateTime(QDate(2018, 1, 2), QTime(23, 30)), offsetHours * 3600);
    Platform::SetClock(&elsewhere);
    TOFXParser::AddOFXHeader(header, {});
    const QStringList lines = TransactionLines(plain);
    EXPECT_EQ(Value(lines, QStringLiteral("FITID")), hash);
    EXPECT_EQ(Value(lines, QStringLiteral("DTPOSTED")), QStringLiteral("20170601105900.000[0:GMT]"));
  }
  Platform::SetClock(nullptr);
}

// Rows that hash alike get "-2", "-3" after the first within one document, and a new header starts
// the numbering again.
TEST_F(OFXParserTest, RepeatedDeterministicIdsAreNumberedWithinADocument) {
  TOFXParser::SetDeterministicReference(true);
  TParsedAccount* account = NewAccount(AccountTypeCode::kChecking);
  QList<TParsedTransaction*> coffees;
  for (int i = 0; i < 3; ++i)
    coffees << NewTransaction(account, Day(2017, 6, 1), -3.5, QStringLiteral("Coffee"));

  QStringList ids;
  for (int document = 0; document < 2; ++document) {
    QStringList lines;
    TOFXParser::AddOFXHeader(lines, {});
    for (TParsedTransaction* t : coffees) ids << Value(TransactionLines(t), QStringLiteral("FITID"));
  }
  const QString first = ids[0];
  EXPECT_EQ(ids, (QStringList{first, first + "-2", first + "-3", first, first + "-2", first + "-3"}));
}

// A split parent is written as one block for each nonzero part. Each part takes the parent's date
// and payee, and its own split amount.
TEST_F(OFXParserTest, SplitParentIsWrittenAsItsParts) {
  TParsedAccount* account = NewAccount(AccountTypeCode::kChecking);
  TParsedTransaction* parent =
      NewTransaction(account, Day(2017, 6, 2), -30, QStringLiteral("MARKET"), QStringLiteral("weekly"));
  // The parts are dated 1 January with amount 0 and payee "ignored", so any value taken from a
  // part instead of the parent would show up in the output.
  parent->SetSplitParent(true);
  struct TPart {
    double Amount;
    QString Memo;
    QString Category;
  };
  // The zero part is skipped, which leaves three STMTTRN blocks with -20, -10 and -5.
  const TPart parts[] = {{-20, {}, QStringLiteral("Food")},
                         {-10, QStringLiteral("own memo"), {}},
                         {0, {}, {}},  // an empty part writes nothing
                         {-5, {}, {}}};
  for (const TPart& p : parts) {
    TParsedTransaction* part = NewTransaction(account, Day(2017, 1, 1), 0, QStringLiteral("ignored"), p.Memo);
    part->SetSplitPart(true);
    part->SetSplitAmount(p.Amount);
    part->SetRawCategory(p.Category);
    parent->Split() << part;
  }
  const QStringList lines = TransactionLines(parent);
  EXPECT_EQ(lines.count(QStringLiteral("<STMTTRN>")), 3);
  EXPECT_EQ(lines.filter(QStringLiteral("<TRNAMT>")),
            (QStringList{"<TRNAMT>-20.00", "<TRNAMT>-10.00", "<TRNAMT>-5.00"}));
  EXPECT_EQ(lines.filter(QStringLiteral("<DTPOSTED>")).size(), 3);
  // removeDuplicates returns the number it removed, and 2 out of 3 means all three dates are the
  // same, the parent's 2 June.
  EXPECT_EQ(lines.filter(QStringLiteral("<DTPOSTED>")).removeDuplicates(), 2);
  EXPECT_EQ(Value(lines, QStringLiteral("DTPOSTED")), QStringLiteral("20170602105900.000[0:GMT]"));
  EXPECT_EQ(lines.filter(QStringLiteral("<NAME>")),
            (QStringList{"<NAME>MARKET", "<NAME>MARKET", "<NAME>MARKET"}));
  // A part's own memo wins. Otherwise the category joins the parent's memo as "Food - weekly", and
  // with no category the parent's memo is used alone.
  EXPECT_EQ(lines.filter(QStringLiteral("<MEMO>")),
            (QStringList{"<MEMO>Food - weekly", "<MEMO>own memo", "<MEMO>weekly"}));

  // With separate splits off, the parent is written once with its whole -30.00.
  TOFXParser::MakeSplitTransactionsSeparate(false);
  EXPECT_EQ(Value(TransactionLines(parent), QStringLiteral("TRNAMT")), QStringLiteral("-30.00"));
}

// Feeds markup characters and line breaks through the settings, the bank id and the check number,
// then checks every written line.
TEST_F(OFXParserTest, NoValueCanBreakTheDocument) {
  TOFXParser::SetDefaultCurrency(QStringLiteral("<US&D>"));
  TOFXParser::SetDefaultAccountType(QStringLiteral("MY<TYPE>"));
  TOFXParser::SetBranchID(QStringLiteral("B&1"));
  TParsedAccount* account = NewAccount();
  QStringList lines;
  // The bank id "30<0>0" ends up escaped in INTU.BID, just as the currency and branch values are.
  TOFXParser::AddOFXHeader(lines, QStringLiteral("30<0>0"));
  TOFXParser::AddAccountHeader(lines, account);
  lines << TransactionLines(
      NewTransaction(account, Day(2017, 6, 1), -1, QStringLiteral("P"), {}, QStringLiteral("1<2>&3\r\n")));
  EXPECT_EQ(Value(lines, QStringLiteral("INTU.BID")), QStringLiteral("30&lt;0&gt;0"));
  EXPECT_EQ(Value(lines, QStringLiteral("CURDEF")), QStringLiteral("&lt;US&amp;D&gt;"));
  EXPECT_EQ(Value(lines, QStringLiteral("BRANCHID")), QStringLiteral("B&amp;1"));
  // An account type no reader knows is written as a checking account.
  EXPECT_EQ(Value(lines, QStringLiteral("ACCTTYPE")), QStringLiteral("CHECKING"));
  // Not digits: the row is no check, and nothing of its text reaches CHECKNUM.
  EXPECT_EQ(Value(lines, QStringLiteral("CHECKNUM")), QStringLiteral("(none)"));
  // No line may contain CR or LF. In a tag line, the only '<' after the first must open a closing
  // tag (both indexes are -1 when there is none), and no '>' may follow the value unless a closing
  // tag is present.
  for (const QString& line : lines) {
    SCOPED_TRACE(line.toStdString());
    EXPECT_FALSE(line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')));
    if (line.isEmpty() || !line.startsWith(QLatin1Char('<'))) continue;
    const int close = line.indexOf(QLatin1Char('>'));
    EXPECT_EQ(line.indexOf(QLatin1Char('<'), 1), line.indexOf(QLatin1String("</"), 1));
    EXPECT_FALSE(line.mid(close + 1).contains(QLatin1Char('>')) && !line.contains(QLatin1String("</")));
  }
}

// With close-all-tags on, data elements are closed. With it off, only AddOFXTag's last argument
// closes a tag.
TEST_F(OFXParserTest, CloseAllTagsClosesDataElements) {
  TOFXParser::SetCloseAllTags(true);
  const QStringList lines = TransactionLines(
      NewTransaction(NewAccount(AccountTypeCode::kChecking), Day(2017, 6, 1), -12.5, QStringLiteral("SHOP")));
  EXPECT_TRUE(lines.contains(QStringLiteral("<TRNAMT>-12.50</TRNAMT>")));
  EXPECT_TRUE(lines.contains(QStringLiteral("<NAME>SHOP</NAME>")));
  QStringList one;
  TOFXParser::SetCloseAllTags(false);
  // Values are trimmed, and true closes the tag even though close-all-tags is off.
  TOFXParser::AddOFXTag(one, QStringLiteral("<X>"), QStringLiteral(" v "), true);
  TOFXParser::TransactionItemToOFX(one, QStringLiteral("<Y>"), QStringLiteral(" w "));
  // A blank value writes no line at all.
  TOFXParser::AddOFXTag(one, QStringLiteral("<Z>"), QStringLiteral("   "), true);
  EXPECT_EQ(one, (QStringList{"<X>v</X>", "<Y>w"}));
}

// Each security is written as MFINFO with MFTYPE OTHER. The name is escaped and written only when
// set, and the ticker appears only when set.
TEST_F(OFXParserTest, SecurityList) {
  TSecurity fund;
  fund.SetID(QStringLiteral("123456789"));
  fund.SetTypeID(QStringLiteral("CUSIP"));
  fund.SetName(QStringLiteral("Bonds & <Notes> Fund"));
  TSecurity unnamed;
  unnamed.SetID(QStringLiteral("X1"));
  unnamed.SetTypeID(QStringLiteral("INTERNAL"));
  unnamed.SetTicker(QStringLiteral("XONE"));
  QStringList lines;
  TOFXParser::OFXSecurities(lines, {&fund, &unnamed});
  const QStringList expected = {"<SECLISTMSGSRSV1>",
                                "<SECLIST>",
                                "<MFINFO>",
                                "<SECINFO>",
                                "<SECID>",
                                "<UNIQUEID>123456789",
                                "<UNIQUEIDTYPE>CUSIP",
                                "</SECID>",
                                "<SECNAME>Bonds &amp; &lt;Notes&gt; Fund",
                                "</SECINFO>",
                                "<MFTYPE>OTHER",
                                "</MFINFO>",
                                "<MFINFO>",
                                "<SECINFO>",
                                "<SECID>",
                                "<UNIQUEID>X1",
                                "<UNIQUEIDTYPE>INTERNAL",
                                "</SECID>",
                                "<TICKER>XONE",
                                "</SECINFO>",
                                "<MFTYPE>OTHER",
                                "</MFINFO>",
                                "</SECLIST>",
                                "</SECLISTMSGSRSV1>"};
  EXPECT_EQ(lines, expected);
}

// First checks the defaults, then that setters trim their text. Forcing a currency also sets the
// default currency.
TEST_F(OFXParserTest, SettingsStartValuesAndSetterRules) {
  EXPECT_EQ(TOFXParser::GetEncoding(), QStringLiteral("Western"));
  EXPECT_EQ(TOFXParser::GetQFXVersion(), -3);
  EXPECT_EQ(TOFXParser::PayeeLimit(), 32);
  EXPECT_EQ(TOFXParser::GetMemoLimit(), 63);
  EXPECT_TRUE(TOFXParser::GetPayeeMemoDuplicate());
  EXPECT_TRUE(TOFXParser::GetNonNumericChecks());
  EXPECT_TRUE(TOFXParser::GetSplitTransactionsSeparate());
  EXPECT_TRUE(TOFXParser::GetDeterministicReference());
  EXPECT_FALSE(TOFXParser::GetBalance().has_value());
  EXPECT_EQ(TOFXParser::GetDefaultCurrency(), QStringLiteral("USD"));
  EXPECT_EQ(TOFXParser::GetDefaultBankID(), QStringLiteral("122000661"));
  EXPECT_EQ(TOFXParser::GetDefaultAccountID(), QStringLiteral("10000001"));
  EXPECT_EQ(TOFXParser::GetDefaultAccountType(), QStringLiteral("CHECKING"));
  EXPECT_EQ(TOFXParser::GetBranchID(), QString());

  TOFXParser::SetDefaultBankID(QStringLiteral(" 026009593 "));
  TOFXParser::SetDefaultAccountID(QStringLiteral(" 42 "));
  TOFXParser::SetBranchID(QStringLiteral("  7 "));
  TOFXParser::SetForceCurrency(true, QStringLiteral("GBP"));
  TOFXParser::SetDefaultBankingINTUBID(QStringLiteral("3000"));
  TOFXParser::SetDefaultCreditCardINTUBID(QStringLiteral("3001"));
  TOFXParser::SetDefaultInvestmentINTUBID(QStringLiteral("3002"));
  // With the flag false the memo is still cut, here to 20.
  TOFXParser::SetLimitMemo(false, 20);
  EXPECT_EQ(TOFXParser::GetDefaultBankID(), QStringLiteral("026009593"));
  EXPECT_EQ(TOFXParser::GetDefaultAccountID(), QStringLiteral("42"));
  EXPECT_EQ(TOFXParser::GetBranchID(), QStringLiteral("7"));
  EXPECT_EQ(TOFXParser::GetDefaultCurrency(), QStringLiteral("GBP"));
  EXPECT_TRUE(TOFXParser::GetForceCurrency());
  EXPECT_EQ(TOFXParser::GetDefaultBankingINTUBID(), QStringLiteral("3000"));
  EXPECT_EQ(TOFXParser::GetDefaultCreditCardINTUBID(), QStringLiteral("3001"));
  EXPECT_EQ(TOFXParser::GetDefaultInvestmentINTUBID(), QStringLiteral("3002"));
  // The memo is cut whatever the flag says.
  const QStringList lines =
      TransactionLines(NewTransaction(NewAccount(AccountTypeCode::kChecking), Day(2017, 6, 1), -1,
                                      QStringLiteral("P"), QStringLiteral("M").repeated(30)));
  EXPECT_EQ(Value(lines, QStringLiteral("MEMO")), QStringLiteral("M").repeated(20));

  QStringList targets{QStringLiteral("old entry")};
  // FillQFXVersions replaces the list's contents, so the old entry is gone. The order gives the
  // target indexes used by SetQFXVersion.
  TOFXParser::FillQFXVersions(targets);
  EXPECT_EQ(targets, (QStringList{"Quicken 2017", "Quicken 2016", "Quicken 2015", "Quicken 2014", "YNAB",
                                  "As regular QFX"}));
}

// Amounts always use a point and two decimals with no grouping, even when the platform's decimal
// mark is a comma.
TEST_F(OFXParserTest, AmountsUseAPointWhateverTheLocale) {
  FPlatform.SetDecimalMark(QLatin1Char(','));
  struct TCase {
    double Value;
    const char* Text;
  };
  // -0.001 rounds to 0.00 and never to "-0.00".
  const TCase cases[] = {
      {1234567.891, "1234567.89"}, {-0.5, "-0.50"}, {-0.001, "0.00"}, {0, "0.00"}, {12, "12.00"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(TOFXParser::FormatAmount(c.Value), QString::fromLatin1(c.Text));
  }
}

TEST_F(OFXParserTest, NormalizeAsciiOnlyForWestern) {
  const QString text = QStringLiteral("Z\u00fcrich\tB\u00e4r");
  // Western, the start encoding, folds ü and ä to ASCII and turns the tab into a blank.
  EXPECT_EQ(TOFXParser::NormalizeASCII(text), QStringLiteral("Zurich Bar"));
  TOFXParser::SetEncoding(QStringLiteral("Hebrew"));
  // Under Hebrew, NormalizeASCII leaves the text as it is, tab included.
  EXPECT_EQ(TOFXParser::NormalizeASCII(text), text);
  // Only ASCII digits are kept, so the Arabic-Indic four (U+0664) is dropped along with the
  // letters, blanks and dash.
  EXPECT_EQ(TOFXParser::CleanAccountID(QStringLiteral(" a1-2 b3\u0664")), QStringLiteral("123"));
}

}  // namespace
