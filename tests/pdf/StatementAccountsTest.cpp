// The statement's own accounts from positioned texts: labelled numbers in
// the reader's languages, masked numbers, IBANs, combined statements, the
// savings mark and the currency.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "StatementTestEnvironment.h"
#include "model/ParsedAccount.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/Page.h"
#include "pdf/StatementAccounts.h"
#include "pdf/TextElement.h"
#include "support/PdfWriter.h"
#include "support/SampleStatements.h"
#include "support/StatementDrawing.h"

namespace {

using namespace StatementAccounts;

struct TText {
  const char* Value;
  int Top;
  int Left;
  int Width = 80;
};

std::unique_ptr<TPage> PageOf(const QList<TText>& texts) {
  auto page = std::make_unique<TPage>();
  for (const TText& t : texts)
    page->Add(new TTextElement(QString::fromUtf8(t.Value), t.Top, t.Left, 9, t.Width));
  return page;
}

// NumberOf returns only the digits, or for an IBAN its letters and digits, with separators
// dropped: "0012-3456-789" gives "00123456789". A masked number keeps its visible digits, so "XXXX
// XXXX XXXX 1234" gives "1234" with the masked flag set. An empty result means the text names no
// account.
TEST(StatementAccountsTest, NumberAsPrinted) {
  struct TCase {
    const char* Text;
    const char* Number;
    bool Masked;
    bool Iban;
  };
  // Four visible digits are enough ("****1234"), but three are not ("470"). Groups of zeros are
  // rejected whatever their length, and so are amounts and dates even though they carry enough
  // digits.
  const TCase cases[] = {
      {"0012-3456-789", "00123456789", false, false},
      {"XXXX XXXX XXXX 1234", "1234", true, false},
      {"****1234", "1234", true, false},
      {"xxxxxx1234", "1234", true, false},
      {"3333 2222 1111 0000", "3333222211110000", false, false},
      {"DE89 3704 0044 0532 0130 00", "DE89370400440532013000", false, true},
      {"GB52HBUK99009911111111", "GB52HBUK99009911111111", false, true},
      // Not numbers: too few digits, amounts, dates, words.
      {"470", "", false, false},
      {"1,234.56", "", false, false},
      {"01/15/2017", "", false, false},
      {"Statement", "", false, false},
      // A number blanked to zeros names no account.
      {"0000", "", false, false},
      {"0000 0000 0000", "", false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    // Both flags start true, so a case that expects false shows that NumberOf cleared the flag
    // rather than leaving it untouched.
    bool masked = true;
    bool iban = true;
    EXPECT_EQ(NumberOf(QString::fromUtf8(c.Text), &masked, &iban), QString::fromUtf8(c.Number));
    // The flags are checked only when a number is expected; for rejected text their value is not
    // part of what this test asks.
    if (*c.Number) {
      EXPECT_EQ(masked, c.Masked);
      EXPECT_EQ(iban, c.Iban);
    }
  }
}

// IsAccountLabel accepts the label words of several languages, ignoring case and leading marks,
// and accepts the bare word for account followed by a number sign or a number. It rejects other
// headings built on the same word, a label preceded by an article, and sentences that go on past
// the number.
TEST(StatementAccountsTest, LabelsInTheReadersLanguages) {
  for (const char* label :
       {"Account number", "Account Number:", "Acco unt Num ber", "Account #", "Card number", "Card ending in",
        "IBAN", "International Bank Account Number", "Kontonummer", "Konto-Nr.", "Kartennummer",
        "Numéro de compte", "N° de compte", "Numero di conto", "Numero carta", "Número de cuenta",
        "Nº de tarjeta", "Número da conta", "Número do cartão", "Rekeningnummer", "Kaartnummer",
        // Case, and the marks a label is printed with, do not matter.
        "account number", "n° de compte", ". Account number", " - IBAN", ":Konto-Nr.", "Nº de compte",
        "Account ending 4417",
        // The word for account alone, with a number sign and the number only.
        "CUENTA", "Cuenta: 0049 1500 0512", "Conto n. 12345678", "Konto", "Konto 1234567", "Compte nº",
        "Account: 12345678", "for Account Number: 0012345678", "Your account number"}) {
    SCOPED_TRACE(label);
    EXPECT_TRUE(IsAccountLabel(QString::fromUtf8(label)));
  }
  for (const char* other :
       {"Account Summary", "Account Name", "Card Services", "Statement Date", "", " .-", "12345678",
        "The account number", "Kontoauszug", "Kontostand 1.234,56", "Cuenta corriente", "Conto deposito",
        "Account 12345678 is closed",
        "Account number 12345678 is closed and your card was replaced by a new one today"}) {
    SCOPED_TRACE(other);
    EXPECT_FALSE(IsAccountLabel(QString::fromUtf8(other)));
  }
}

// FindMentions takes the number from the label's own text, from a text right of it on the same
// line, or from a text below it. In "nearest right", "4417" at left 200 wins over "5555" at left
// 400 because it stands closer to the label at 40.
TEST(StatementAccountsTest, NumberFromTheLabelItsLineOrBelowIt) {
  struct TCase {
    const char* Name;
    QList<TText> Texts;
    const char* Number;
  };
  const TCase cases[] = {
      {"in the label", {{"Account Number: xxxxxx1234", 100, 40, 200}}, "1234"},
      {"right of the label",
       {{"Account Number", 100, 360}, {"Statement Period", 100, 40}, {"0012-3456-789", 100, 500}},
       "00123456789"},
      {"nearest right", {{"Card number", 100, 40}, {"5555", 100, 400}, {"4417", 100, 200}}, "4417"},
      {"below the label",
       {{"Card number", 100, 300}, {"3333 2222 1111 0000", 112, 290, 90}, {"Sheet 1 of 3", 100, 500}},
       "3333222211110000"},
      {"below, left of a column of numbers",
       {{"Account Number", 100, 300}, {"Sheet Number", 100, 390}, {"11111111", 112, 300}, {"470", 112, 390}},
       "11111111"},
      {"no number anywhere", {{"Account number:", 100, 40}, {"$15,078.81", 112, 40}}, ""},
      // A card number set in a box starting inside the label's, one text per group.
      {"below in groups",
       {{"Card number", 100, 252, 56},
        {"3333", 108, 234, 18},
        {"2222", 108, 256, 18},
        {"1111", 108, 278, 18},
        {"0000", 108, 300, 18},
        {"Sheet number 1 of 3", 100, 490, 90}},
       "3333222211110000"},
      {"right in groups", {{"Account No", 100, 40}, {"0012", 100, 130, 20}, {"3456", 100, 154, 20}}, "00123456"},
      {"after the word for account", {{"CUENTA", 100, 40}, {"0049 1500 0512 3456", 100, 130, 120}},
       "0049150005123456"},
      {"in the word's own text", {{"Konto 1234567", 100, 40}}, "1234567"},
      // Over a column of numbers the bare word is a table's title.
      {"the word over a column", {{"Konto", 100, 40}, {"12345678", 112, 40}}, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto page = PageOf(c.Texts);
    const QList<TMention> mentions = FindMentions({page.get()});
    // An empty expected number means the page yields no mention at all, not a mention whose number
    // is empty.
    if (!*c.Number) {
      EXPECT_TRUE(mentions.isEmpty());
      continue;
    }
    // The ASSERT ends the case before mentions[0] is read whenever the count differs.
    ASSERT_EQ(mentions.size(), 1);
    EXPECT_EQ(mentions[0].Number, QString::fromUtf8(c.Number));
  }
}

TEST(StatementAccountsTest, OneAccountPerNumberAndRowsGoToTheSectionTheyStandIn) {
  // Page 1: the checking account's IBAN and number, its rows; then the
  // savings account. Page 2: the checking account's running head again, then
  // more savings rows under the savings label.
  const auto page1 = PageOf({{"Everyday Checking", 90, 40},
                             {"IBAN", 100, 40},
                             {"GB52 HBUK 9900 9911 1111 11", 100, 200, 200},
                             {"Account number", 112, 40},
                             {"11111111", 112, 200},
                             {"Online Savings Account", 390, 40, 160},
                             {"Account number", 400, 40},
                             {"xxxx5678", 400, 200}});
  const auto page2 = PageOf({{"Account number", 40, 40},
                             {"11111111", 40, 200},
                             {"Savings Account", 290, 40},
                             {"Account number 22225678", 300, 40, 200}});
  // Page 1 gives three mentions (the IBAN, 11111111 and xxxx5678) and page 2 gives two (11111111
  // again and 22225678), which makes the five.
  QList<TMention> mentions = FindMentions({page1.get(), page2.get()});
  ASSERT_EQ(mentions.size(), 5);
  // Accounts folds the five mentions into two: the IBAN and the repeated 11111111 form one
  // account, and the masked xxxx5678 joins the full 22225678, which shares its last four digits.
  const QList<TAccount> accounts = Accounts(mentions);
  ASSERT_EQ(accounts.size(), 2);
  // The account number before the IBAN, the full number before the masked one.
  EXPECT_EQ(accounts[0].Number, QStringLiteral("11111111"));
  EXPECT_FALSE(accounts[0].Savings);
  EXPECT_EQ(accounts[1].Number, QStringLiteral("22225678"));
  EXPECT_FALSE(accounts[1].Masked);
  EXPECT_TRUE(accounts[1].Savings);

  // AccountAt takes a page index and a vertical position and returns an index into Accounts'
  // result; with no mentions at all it returns -1.
  EXPECT_EQ(AccountAt(mentions, 0, 50), 0);   // above every label: the first account
  EXPECT_EQ(AccountAt(mentions, 0, 200), 0);  // checking rows
  EXPECT_EQ(AccountAt(mentions, 0, 500), 1);  // savings rows
  // On page 2, top 100 lies below the repeated checking number at 40 and above the savings label
  // at 300, so it maps back to account 0.
  EXPECT_EQ(AccountAt(mentions, 1, 100), 0);  // page 2 under the checking head
  EXPECT_EQ(AccountAt(mentions, 1, 400), 1);
  EXPECT_EQ(AccountAt({}, 0, 100), -1);
}

// The savings mark comes from a title near the mention: the title may stand above it or below it,
// but not 80 units above. A bank's name containing Savings, checking named beside savings, or the
// word in a dated transaction row does not set it.
TEST(StatementAccountsTest, SavingsOnlyWhereTheAccountIsNamedSo) {
  struct TCase {
    const char* Name;
    QList<TText> Texts;
    bool Savings;
  };
  const TCase cases[] = {
      {"savings title above", {{"Way2Save Savings", 80, 40}, {"Account number 12345678", 100, 40, 200}}, true},
      {"German", {{"Tagesgeldkonto", 90, 40}, {"Kontonummer 12345678", 100, 40, 200}}, true},
      {"a bank's name", {{"Harbor Point Savings Bank", 90, 40}, {"Account number 12345678", 100, 40, 200}}, false},
      {"checking and savings", {{"Checking and Savings", 90, 40}, {"Account number 12345678", 100, 40, 200}}, false},
      {"too far above", {{"Savings", 20, 40}, {"Account number 12345678", 100, 40, 200}}, false},
      {"title below", {{"Account number 12345678", 100, 40, 200}, {"Your Online Bonus Saver", 130, 40, 120}}, true},
      {"a row below",
       {{"Account number 12345678", 100, 40, 200},
        {"01/05/2017", 130, 40, 40},
        {"TRANSFER TO SAVINGS", 130, 90, 100},
        {"12.50", 130, 400, 30}},
       false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto page = PageOf(c.Texts);
    const QList<TMention> mentions = FindMentions({page.get()});
    // Each case's page holds exactly one labelled number, so the flag tested is that mention's
    // own.
    ASSERT_EQ(mentions.size(), 1);
    EXPECT_EQ(mentions[0].Savings, c.Savings);
  }
}

// BANKID from the bank code the statement prints; the user's default (a US
// routing number) put every UK and EU account under a US bank.
TEST(StatementAccountsTest, BankCodeAsPrinted) {
  // BankIDOf reads a labelled sort code, routing number, or Canadian transit and institution pair,
  // or takes the code out of an IBAN in the account list. The Canadian case gives "0" + "004" +
  // "01234" = "000401234".
  struct TCase {
    const char* Name;
    QList<TText> Texts;
    const char* Iban;
    const char* BankID;
  };
  // The German IBAN yields the eight digits after its check digits, and the UK IBAN yields the six
  // digits after its four-letter bank code; a routing number whose check digit fails yields
  // nothing.
  const TCase cases[] = {
      {"UK sort code", {{"Sort code 20-40-60", 100, 40}, {"Account number 12345678", 112, 40}}, "", "204060"},
      {"sort code right of its label", {{"Sort Code:", 100, 40}, {"20 40 60", 100, 140}}, "", "204060"},
      {"US routing number", {{"Routing number: 026009593", 100, 40}}, "", "026009593"},
      {"ABA with a wrong check digit", {{"ABA 026009594", 100, 40}}, "", ""},
      {"Canadian institution and transit",
       {{"Transit number 01234", 100, 40}, {"Institution 004", 112, 40}},
       "",
       "000401234"},
      {"bank code of a German IBAN", {{"Kontoauszug", 100, 40}}, "DE89370400440532013000", "37040044"},
      {"sort code of a UK IBAN", {}, "GB29NWBK60161331926819", "601613"},
      {"nothing printed", {{"Account number 12345678", 100, 40}}, "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto page = PageOf(c.Texts);
    QList<TAccount> accounts;
    // An account list is passed only in the IBAN cases; every other case passes an empty list, so
    // its code must come from the printed texts.
    if (*c.Iban) accounts << TAccount{QString::fromLatin1(c.Iban), false, true, false, false};
    EXPECT_EQ(BankIDOf({page.get()}, accounts), QString::fromLatin1(c.BankID));
  }
}

// CurrencyOf gives a code only when the page points to one currency through signs, an uppercase
// code, a name in words, or an address. Plain dollars give an empty result. So does a single
// foreign code in one row, and so do addresses in two countries.
TEST(StatementAccountsTest, CurrencyFromSignsAndCodes) {
  struct TCase {
    const char* Name;
    QList<TText> Texts;
    const char* Currency;
  };
  const TCase cases[] = {
      {"euro signs", {{"1.234,56 €", 100, 40}, {"€ 45,20", 112, 40}}, "EUR"},
      {"pound signs", {{"£10,500.00", 100, 40}, {"£45.75", 112, 40}}, "GBP"},
      {"reais", {{"R$ 1.234,56", 100, 40}, {"R$ 45,20", 112, 40}}, "BRL"},
      {"code in a title", {{"Amount (EUR)", 100, 40}, {"45.20", 112, 40}}, "EUR"},
      {"plain dollars", {{"$1,200.00", 100, 40}, {"$25.00", 112, 40}}, ""},
      {"dollars with a foreign purchase",
       {{"$1,200.00", 100, 40}, {"$25.00", 112, 40}, {"EUR 12.50", 124, 40}},
       ""},
      {"Canadian dollars", {{"$1,200.00", 100, 40}, {"All amounts in CAD", 112, 40}}, "CAD"},
      {"nothing", {{"1,200.00", 100, 40}}, ""},
      {"a word is no code", {{"EUROPE TRAVEL", 100, 40}, {"GBPX", 112, 40}}, ""},
      {"yen signs", {{"\u00A51,200", 100, 40}, {"\u00A5500", 112, 40}}, "JPY"},
      {"code glued to the amount",
       {{"12.50EUR", 100, 40}, {"(7.00GBP)", 112, 40}, {"3.00EUR", 124, 40}},
       "EUR"},
      {"Australian dollars", {{"A$ 12.00", 100, 40}, {"A$3.00", 112, 40}}, "AUD"},
      {"a code in small letters is none", {{"eur 12.50", 100, 40}, {"Usd 3.00", 112, 40}}, ""},
      {"rupee signs", {{"\u20B91,200.00", 100, 40}, {"\u20B9 45.00", 112, 40}}, "INR"},
      {"rupees as Rs.", {{"Rs. 1,200.00", 100, 40}, {"Rs.45.00", 112, 40}}, "INR"},
      {"Singapore dollars", {{"S$ 1,200.00", 100, 40}, {"$45.00", 112, 40}}, "SGD"},
      {"a currency named in a box", {{"Currency: SGD", 100, 40}, {"1,200.00", 112, 40}}, "SGD"},
      {"euros by name", {{"Saldo em euros", 100, 40}, {"1.200,00", 112, 40}}, "EUR"},
      {"rand amounts", {{"R1 200.00", 100, 40}, {"R 45.50", 112, 40}}, "ZAR"},
      {"a Canadian address and plain dollars",
       {{"TORONTO ON M5V 2T6", 40, 40}, {"$1,200.00", 100, 40}, {"$25.00", 112, 40}},
       "CAD"},
      {"a Mexican address and pesos",
       {{"C.P. 06600 CIUDAD DE MEXICO", 40, 40}, {"Saldo en pesos", 100, 40}, {"$1,200.00", 112, 40}},
       "MXN"},
      {"an Australian address and plain dollars", {{"SYDNEY NSW 2000", 40, 40}, {"$1,200.00", 100, 40}}, "AUD"},
      {"a US address and plain dollars", {{"Millbrook, OR 97302", 40, 40}, {"$1,200.00", 100, 40}}, ""},
      {"a country in a row with an amount is no address",
       {{"AIR CANADA TORONTO 412.00", 40, 40}, {"$1,200.00", 100, 40}},
       ""},
      {"addresses in two countries point nowhere",
       {{"CANADA", 40, 40}, {"SINGAPORE", 52, 40}, {"$1,200.00", 100, 40}},
       ""},
  };
  // Each case is one page, and the result is compared as a string, so an expected "" means no
  // currency was decided.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto page = PageOf(c.Texts);
    EXPECT_EQ(CurrencyOf({page.get()}), QString::fromUtf8(c.Currency));
  }
}

// Statements read from PDF: every transaction lands in its own statement's
// account, with the number, type and currency the statement prints.
TEST(StatementAccountsTest, TransactionsJoinTheAccountTheStatementPrints) {
  // One expected account per transaction, in the order the parser returns the transactions.
  struct TWant {
    const char* Number;  // the account's AccountID
    TAccountType Type;
    const char* Currency;
  };
  struct TCase {
    TestSupport::TSampleStatement (*Make)();
    QList<TWant> PerTransaction;
  };
  using namespace TestSupport::SampleStatements;
  const TWant card{"4417", AccountTypeCode::kCreditCard, ""};
  const TWant checking{"1111222233", AccountTypeCode::kUnspecified, ""};
  const TWant savings{"4444555566", AccountTypeCode::kSavings, ""};
  const TWant euro{"NL91KANA0417164300", AccountTypeCode::kUnspecified, "EUR"};
  const TWant savingsBank{"00123456789", AccountTypeCode::kUnspecified, ""};
  const TWant onlineSavings{"5550009876", AccountTypeCode::kSavings, ""};
  const TCase cases[] = {
      {&CreditCard, {card, card, card, card, card}},
      {&TwoAccounts, {checking, checking, checking, savings, savings}},
      {&EuroStatement, {euro, euro, euro}},
      {&CheckingWithoutYears, QList<TWant>(6, savingsBank)},
      {&Savings, {onlineSavings, onlineSavings, onlineSavings}},
  };
  for (const TCase& c : cases) {
    const TestSupport::TSampleStatement s = c.Make();
    SCOPED_TRACE(s.Name.toStdString());
    // The environment is built per case from the sample's current year, date format and decimal
    // mark, and it goes out of scope at the end of each iteration.
    TStatementEnvironment env(s.CurrentYear, s.PreferredDateFormat, s.DecimalMark);
    // QTemporaryDir removes its directory when destroyed, so each case's PDF is gone once its
    // iteration ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(s.Name + QStringLiteral(".pdf"));
    ASSERT_TRUE(s.Pdf.Save(path));
    QList<TParsedTransaction*> got;
    TPDFStatementParser parser;
    parser.Parse(path, got, {});
    // This ASSERT keeps PerTransaction[k] in range in the loop below.
    ASSERT_EQ(got.size(), c.PerTransaction.size());
    for (int k = 0; k < got.size(); ++k) {
      SCOPED_TRACE(k);
      const TParsedAccount* account = got[k]->Account();
      ASSERT_NE(account, nullptr);
      EXPECT_EQ(account->AccountID(), QString::fromUtf8(c.PerTransaction[k].Number));
      EXPECT_EQ(account->AccountType(), c.PerTransaction[k].Type);
      EXPECT_EQ(account->Currency(), QString::fromUtf8(c.PerTransaction[k].Currency));
    }
    // The test deletes the returned transactions; the accounts they point to are not deleted here.
    qDeleteAll(got);
  }
}

// The institution a QFX file names (FI ORG) comes from the letterhead, the
// page header or the footer; a transfer to another bank in a row names no
// institution of the statement.
TEST(StatementAccountsTest, TheBankIsNamedByTheLetterheadNotByARow) {
  using namespace TestSupport::StatementDrawing;
  // Only the letterhead changes between cases. The "TRANSFER TO HSBC SAVINGS" row is present in
  // both, so an empty expectation shows that a row does not name the institution.
  struct TCase {
    const char* Name;
    const char* Letterhead;
    const char* Expected;
  };
  const TCase cases[] = {{"bank in a row only", "Granite Valley Credit Union", ""},
                         {"bank in the letterhead", "HSBC UK Bank plc", "HSBC"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TStatementEnvironment env(2017);
    TestSupport::TPdfWriter pdf;
    TDrawer d(pdf.AddPage(kPageWidth, kPageHeight));
    // The letterhead is drawn at top 50 in size 14, above the account and period texts at 104 and
    // 132 and the table at 300.
    d.At(40, 50, QString::fromLatin1(c.Letterhead), 14);
    d.At(360, 104, QStringLiteral("Account Number 1234-5678"), 9);
    d.At(360, 132, QStringLiteral("Statement Period 03/01/2017 to 03/31/2017"), 9);
    DrawTable(d, 300,
              {{QStringLiteral("Date"), 40, false},
               {QStringLiteral("Description"), 90, false},
               {QStringLiteral("Withdrawals"), 400, true},
               {QStringLiteral("Deposits"), 480, true}},
              {{"03/02", "PAYROLL ACME CORP", "", "1,800.00"},
               {"03/07", "TRANSFER TO HSBC SAVINGS", "300.00", ""},
               {"03/09", "GRID POWER UTILITY", "92.40", ""}});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bank.pdf"));
    ASSERT_TRUE(pdf.Save(path));
    QList<TParsedTransaction*> got;
    TPDFStatementParser parser;
    parser.Parse(path, got, {});
    ASSERT_EQ(got.size(), 3);
    // Only the first transaction's account is checked; all three rows come from the same page and
    // number.
    EXPECT_EQ(got[0]->Account()->FinancialOrganization(), QString::fromLatin1(c.Expected));
    qDeleteAll(got);
  }
}

// A statement whose product name or section title says savings, in any
// language the lists know, is a savings account's even where its number
// label stands apart from that title; a current account named too keeps it
// a checking account.
TEST(StatementAccountsTest, SavingsFromTheFirstPagesTitles) {
  // FirstPageNamesSavings is true for a savings title in any of the listed languages. It is false
  // when a savings bank's name stands beside a checking product, and false when savings appears
  // only in a transaction row.
  struct TCase {
    const char* Name;
    QList<TText> Texts;
    bool Savings;
  };
  const TCase cases[] = {
      {"product name", {{"Way2Save Savings", 60, 40}, {"Statement Period", 200, 40}}, true},
      {"French", {{"Livret A", 60, 40}}, true},
      {"Spanish", {{"Cuenta de ahorro", 60, 40}}, true},
      {"Portuguese", {{"Conta Poupança", 60, 40}}, true},
      {"German", {{"Sparkonto", 60, 40}}, true},
      {"a savings bank's checking",
       {{"Harbor Point Savings Bank", 60, 40}, {"Everyday Checking", 80, 40}},
       false},
      {"savings named in a row", {{"TRANSFER TO SAVINGS", 300, 90}, {"250.00", 300, 400}}, false},
      {"nothing", {{"Statement Period", 60, 40}}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto page = PageOf(c.Texts);
    EXPECT_EQ(FirstPageNamesSavings({page.get()}), c.Savings);
  }
}

// "Default" serves every statement without a number: a card statement read
// before must not leave its type or currency in it.
TEST(StatementAccountsTest, AStatementWithoutANumberStartsFromAnEmptyDefaultAccount) {
  // The environment is built with no arguments, unlike the sample cases.
  TStatementEnvironment env;
  QList<TParsedTransaction*> got;
  // An account made with an empty id is labelled "Default"; giving it a card type and GBP
  // reproduces what an earlier statement would leave behind.
  TParsedAccount* left = new TParsedAccount(QString());  // as an earlier card statement leaves it
  left->SetAccountType(AccountTypeCode::kCreditCard);
  left->SetCurrency(QStringLiteral("GBP"));
  ASSERT_EQ(left->AccountLabel(), QStringLiteral("Default"));

  QList<TPage*> pages;
  pages << new TPage();
  // Pages built here by hand need their number set, since no PDF reader assigns one.
  pages[0]->Number = 1;
  pages[0]->Add(new TTextElement(QStringLiteral("Date"), 100, 40, 9, 30));
  pages[0]->Add(new TTextElement(QStringLiteral("Description"), 100, 90, 9, 60));
  pages[0]->Add(new TTextElement(QStringLiteral("Amount"), 100, 500, 9, 40));
  pages[0]->Add(new TTextElement(QStringLiteral("01/05/2017"), 116, 40, 9, 45));
  pages[0]->Add(new TTextElement(QStringLiteral("GROCERY"), 116, 90, 9, 50));
  pages[0]->Add(new TTextElement(QStringLiteral("-12.50"), 116, 500, 9, 40));
  TPDFStatementParser parser;
  // Run starts from prepared pages rather than a file path, so no PDF is written for this case.
  parser.Run(pages, got);
  ASSERT_EQ(got.size(), 1);
  // Pointer equality shows that the statement reuses the existing "Default" object instead of
  // creating a new one. The two checks after it show that its type and currency were reset.
  EXPECT_EQ(got[0]->Account(), left);
  EXPECT_EQ(left->AccountType(), AccountTypeCode::kUnspecified);
  EXPECT_EQ(left->Currency(), QString());
  qDeleteAll(got);
  // The pages were created with new in this test and are freed here, after the transactions.
  qDeleteAll(pages);
}

}  // namespace
