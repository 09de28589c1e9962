/*
 * Tests the parsed-transaction model: setters and the flags they raise, an amount split into in
 * and out sides, the derived price, notes and description, and how transactions join accounts held
 * in a process-wide registry. An account is found by label or built directly, keeps a date range
 * that widens as dated transactions join and is recomputed when one leaves, and destroys the
 * transactions still in it. The registry is global, so every fixture test clears it before and
 * after, and heap accounts are left to that reset or deleted.
 */
#include <gtest/gtest.h>

#include "model/AccountRegistry.h"
#include "model/ParsedTransaction.h"
#include "model/Security.h"

namespace {

// Every test starts and ends with an empty account registry.
class ParsedTransactionTest : public ::testing::Test {
 protected:
  // Clearing before each test makes Count() start at zero and list ids start again at A1; clearing
  // after destroys heap accounts and the transactions they still hold.
  void SetUp() override { TAccountRegistry::Reset(); }
  void TearDown() override { TAccountRegistry::Reset(); }
};

// A default-built transaction creates no account, so the registry stays empty.
TEST_F(ParsedTransactionTest, NewRecordIsEmpty) {
  TParsedTransaction t;
  EXPECT_EQ(t.Amount(), 0);
  EXPECT_EQ(t.Date(), 0);
  EXPECT_TRUE(t.Payee().isEmpty());
  EXPECT_FALSE(t.Touched());
  EXPECT_FALSE(t.HasAmount());
  EXPECT_FALSE(t.HasMemo());
  EXPECT_FALSE(t.HasCategory());
  EXPECT_EQ(t.Account(), nullptr);
  EXPECT_TRUE(t.AccountName().isEmpty());
  EXPECT_EQ(t.AccountType(), AccountTypeCode::kUnspecified);
  EXPECT_TRUE(t.ParentAccountName().isEmpty());
  EXPECT_EQ(TAccountRegistry::Count(), 0);

  TSecurity security;
  EXPECT_TRUE(security.ID().isEmpty() && security.TypeID().isEmpty() && security.Name().isEmpty() &&
              security.Ticker().isEmpty());
}

// Both sides are set to 7 and 9 first, so each case shows SetAmount replacing them: -12.5 gives
// out 12.5 and in 0, 42.1 gives in 42.1. Zero and negative zero fill neither side but still raise
// HasAmount and Touched.
TEST_F(ParsedTransactionTest, AmountSetterSplitsIntoInAndOut) {
  struct TCase {
    double Value, In, Out;
  } const cases[] = {{-12.5, 0, 12.5}, {0, 0, 0}, {42.1, 42.1, 0}, {-0.0, 0, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Value);
    TParsedTransaction t;
    t.SetAmountIn(7);  // the setter clears both sides first
    t.SetAmountOut(9);
    t.SetAmount(c.Value);
    EXPECT_EQ(t.AmountIn(), c.In);
    EXPECT_EQ(t.AmountOut(), c.Out);
    EXPECT_EQ(t.Amount(), c.Value);
    EXPECT_TRUE(t.HasAmount());
    EXPECT_TRUE(t.Touched());
  }
}

// Only SetNotTouched clears Touched; any setter, SetRow included, raises it again. An empty memo
// still counts as set, and SetAmountOut(3) alone reads back as Amount -3.
TEST_F(ParsedTransactionTest, SettersMarkTouchedAndTheirFlags) {
  TParsedTransaction t;
  t.SetPayee(QStringLiteral("Shop"));
  EXPECT_TRUE(t.Touched());
  EXPECT_FALSE(t.HasMemo());
  t.SetNotTouched();
  EXPECT_FALSE(t.Touched());

  t.SetMemo(QString());
  EXPECT_TRUE(t.HasMemo());
  t.SetAmountOut(3);
  EXPECT_TRUE(t.HasAmount());
  EXPECT_EQ(t.Amount(), -3);

  t.SetRawCategory(QStringLiteral("Food"));
  EXPECT_TRUE(t.HasCategory());
  EXPECT_EQ(t.RawJustCategory(), QStringLiteral("Food"));

  t.SetNotTouched();
  t.SetRow(4);
  EXPECT_TRUE(t.Touched());
}

// InitiatedDate keeps the first date set: 43000, then 43005, leaves 43000.
TEST_F(ParsedTransactionTest, DateFillsInitiatedDateOnlyWhileItIsEmpty) {
  TParsedTransaction t;
  t.SetDate(43000);
  EXPECT_EQ(t.InitiatedDate(), 43000);
  t.SetDate(43005);
  EXPECT_EQ(t.InitiatedDate(), 43000);
}

// Description prefers the payee once one is set. Notes joins memo and Reference2 with one space,
// trims the trailing tab, and drops an empty memo.
TEST_F(ParsedTransactionTest, DescriptionAndNotes) {
  TParsedTransaction t;
  t.SetMemo(QStringLiteral("memo"));
  EXPECT_EQ(t.Description(), QStringLiteral("memo"));
  t.SetPayee(QStringLiteral("payee"));
  EXPECT_EQ(t.Description(), QStringLiteral("payee"));

  EXPECT_EQ(t.Notes(), QStringLiteral("memo"));
  t.SetReference2(QStringLiteral("R1\t"));
  EXPECT_EQ(t.Notes(), QStringLiteral("memo R1"));
  t.SetMemo(QString());
  EXPECT_EQ(t.Notes(), QStringLiteral("R1"));
}

// A nonzero stated price wins; otherwise the price is (|amount| - |commission|) / |quantity|
// rounded to four places, ties to even. Worked: (1000.10 - 10) / 33 = 30.00303..., giving 30.0030.
// A zero quantity or zero amount gives 0.
TEST_F(ParsedTransactionTest, PriceComputedWhenNotStated) {
  struct TCase {
    const char* Name;
    double Stated, Amount, Commission, Quantity, Price;
  } const cases[] = {
      {"computed", 0, -1000.10, 10, 33, 30.0030},
      {"signs ignored", 0, 1000.10, -10, -33, 30.0030},
      {"stated wins", 12.5, -1000, 0, 10, 12.5},
      {"no quantity", 0, -1000, 0, 0, 0},
      {"no amount", 0, 0, 0, 10, 0},
      // 0.00125 * 10000 = 12.5 exactly: a tie, which goes to the even 12.
      {"half to even down", 0, 0.0125, 0, 10, 0.0012},
      // 0.00375 * 10000 = 37.5 exactly up to double precision: goes to 38.
      {"half to even up", 0, 0.0375, 0, 10, 0.0038},
  };
  // Price is read only after all four inputs are set.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TParsedTransaction t;
    t.SetPrice(c.Stated);
    t.SetAmount(c.Amount);
    t.SetCommission(c.Commission);
    t.SetQuantity(c.Quantity);
    EXPECT_DOUBLE_EQ(t.Price(), c.Price);
  }
}

// SplitAmount follows Amount until the row becomes a split parent, then reads 0 (-30 becomes 0).
// An index outside the split list, or any index before a part is added, gives 0 and an empty
// category.
TEST_F(ParsedTransactionTest, SplitAmountAndOutOfRangeParts) {
  TParsedTransaction parent;
  parent.SetAmount(-30);
  EXPECT_EQ(parent.SplitAmount(), -30);
  parent.SetSplitParent(true);
  EXPECT_EQ(parent.SplitAmount(), 0);

  TParsedTransaction part;
  part.SetSplitPart(true);
  part.SetSplitAmount(-10);
  part.SetRawCategory(QStringLiteral("Food"));
  EXPECT_EQ(parent.GetSplitAmounts(0), 0);  // no split list yet
  // Split() hands back the parent's own list, so appending here adds the part.
  parent.Split().append(&part);
  EXPECT_EQ(parent.GetSplitAmounts(0), -10);
  EXPECT_EQ(parent.GetSplitCategory(0), QStringLiteral("Food"));
  for (int bad : {-1, 1, 4}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(parent.GetSplitAmounts(bad), 0);
    EXPECT_TRUE(parent.GetSplitCategory(bad).isEmpty());
  }
  parent.Split().clear();  // parts are not owned, but keep the order of destruction out of it
}

// Keywords are tried in a fixed order, ignoring case, and the first match decides. That is why
// "Credit Union Savings" is savings, "CreditUnion" is checking, and "Line of Credit" and empty
// text stay unspecified.
TEST(AccountType, FromText) {
  struct TCase {
    const char* Text;
    TAccountType Type;
  } const cases[] = {
      {"Chequing", AccountTypeCode::kChecking},
      {"Line of Credit", AccountTypeCode::kUnspecified},
      {"MasterCard", AccountTypeCode::kCreditCard},
      {"Savings Account", AccountTypeCode::kSavings},
      {"Debit Card", AccountTypeCode::kChecking},
      {"Credit Card", AccountTypeCode::kCreditCard},
      {"CCARD", AccountTypeCode::kCreditCard},
      {"creditline", AccountTypeCode::kCreditLine},
      {"Credit Union Savings", AccountTypeCode::kSavings},
      {"CreditUnion", AccountTypeCode::kChecking},
      {"Cash", AccountTypeCode::kCash},
      {"Cash Management Investment", AccountTypeCode::kCash},  // CASH is tried first
      {"INVSTMT", AccountTypeCode::kInvestment},
      {"American Express", AccountTypeCode::kCreditCard},
      {"Visa Bank", AccountTypeCode::kChecking},  // BANK is tried before VISA
      {"", AccountTypeCode::kUnspecified},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    // Both sides are compared as int, so a failure prints plain numbers.
    EXPECT_EQ(int(TParsedAccount::GetAccountType(QString::fromUtf8(c.Text))), int(c.Type));
  }
}

// The label is "name:id" when both are given, else the name, else the id, else the raw type, else
// "Default". A raw type never joins a name.
TEST(AccountLabel, FromNameIdAndType) {
  struct TCase {
    const char *Name, *Id, *RawType, *Label;
  } const cases[] = {
      {"Visa", "", "", "Visa"},         {"Visa", "1234", "", "Visa:1234"},  {"", "1234", "CHECKING", "1234"},
      {"", "", "CHECKING", "CHECKING"}, {"Visa", "", "CREDITCARD", "Visa"}, {"", "", "", "Default"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    EXPECT_EQ(TParsedAccount::GetAccountLabel(QString::fromUtf8(c.Name), QString::fromUtf8(c.Id),
                                              QString::fromUtf8(c.RawType)),
              QString::fromUtf8(c.Label));
  }
}

// The sub-account id is joined with a hyphen only when both ids are present and differ. The
// transaction reads its account's id after each change.
TEST_F(ParsedTransactionTest, AccountIdJoinsSubAccountWhenItDiffers) {
  struct TCase {
    const char *Id, *Sub, *Result;
  } const cases[] = {
      {"123", "123", "123"}, {"123", "01", "123-01"}, {"", "01", "01"}, {"123", "", "123"}, {"", "", ""}};
  TParsedAccount account;
  TParsedTransaction t(&account);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Result);
    account.SetAccountID(QString::fromUtf8(c.Id));
    account.SetSubAccountID(QString::fromUtf8(c.Sub));
    EXPECT_EQ(account.GetAccountID(), QString::fromUtf8(c.Result));
    EXPECT_EQ(t.AccountID(), QString::fromUtf8(c.Result));
  }
  t.AssignAccount(QStringLiteral("elsewhere"), QString());  // leave before the stack account goes
}

// The same label finds the one registry account. It keeps the first file name, and its range
// covers both dates, 43001 to 43010.
TEST_F(ParsedTransactionTest, DefaultLabelSharesOneAccountAndItsDateRange) {
  auto* first = new TParsedTransaction(QStringLiteral("Default"), QStringLiteral("a.pdf"));
  first->SetDate(43010);
  auto* second = new TParsedTransaction(QStringLiteral("Default"), QStringLiteral("b.pdf"));
  second->SetDate(43001);

  TParsedAccount* account = first->Account();
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(second->Account(), account);
  EXPECT_EQ(TAccountRegistry::Count(), 1);
  EXPECT_EQ(account->FileName(), QStringLiteral("a.pdf"));
  EXPECT_EQ(account->AccountLabel(), QStringLiteral("Default"));
  EXPECT_EQ(account->Transactions().size(), 2);
  EXPECT_EQ(account->MinDate(), 43001);
  EXPECT_EQ(account->MaxDate(), 43010);

  // Re-dating only widens the range.
  second->SetDate(43020);
  EXPECT_EQ(account->MaxDate(), 43020);
  second->SetDate(43005);
  EXPECT_EQ(account->MinDate(), 43001);
  EXPECT_EQ(account->MaxDate(), 43020);

  // A transaction leaving recomputes from those left.
  delete first;
  // The re-dating had left the maximum at 43020. Removing first recomputes from second alone, so
  // both ends fall to 43005.
  EXPECT_EQ(account->MinDate(), 43005);
  EXPECT_EQ(account->MaxDate(), 43005);

  // The last one leaving keeps the range; the emptied account is found again.
  delete second;
  EXPECT_TRUE(account->Transactions().isEmpty());
  EXPECT_EQ(account->MinDate(), 43005);
  EXPECT_EQ(account->MaxDate(), 43005);

  // The emptied account is found again by its label. Date 42990 lowers the minimum while the kept
  // 43005 stays the maximum.
  auto* third = new TParsedTransaction(QStringLiteral("Default"), QStringLiteral("c.pdf"));
  EXPECT_EQ(third->Account(), account);
  third->SetDate(42990);
  EXPECT_EQ(account->MinDate(), 42990);
  EXPECT_EQ(account->MaxDate(), 43005);
  delete third;
}

// AddTransaction points the transaction at the account and takes its date into the range. loose
// lives on the stack, so it is removed before TearDown's reset destroys the account with whatever
// it still holds.
TEST_F(ParsedTransactionTest, AddingADatedTransactionWidensTheRange) {
  auto* account = new TParsedAccount(QStringLiteral("x.pdf"));
  TParsedTransaction loose;
  loose.SetDate(43100);
  account->AddTransaction(&loose);
  account->AddTransaction(&loose);  // already there: ignored
  EXPECT_EQ(account->Transactions().size(), 1);
  EXPECT_EQ(loose.Account(), account);
  EXPECT_EQ(account->MinDate(), 43100);
  EXPECT_EQ(account->MaxDate(), 43100);
  account->RemoveTransaction(&loose);
  EXPECT_EQ(loose.Account(), nullptr);
}

// AssignAccount finds the account whose label is exactly "Visa:1234" and moves t out of its
// default account. t then reads name, type and currency from the new account.
TEST_F(ParsedTransactionTest, AssignAccountMovesBetweenAccountsByLabel) {
  auto* visa = new TParsedAccount(QStringLiteral("v.pdf"));
  visa->SetAccountName(QStringLiteral("Visa"));
  visa->SetAccountID(QStringLiteral("1234"));
  visa->SetAccountType(AccountTypeCode::kCreditCard);
  visa->SetCurrency(QStringLiteral("CAD"));

  auto* t = new TParsedTransaction(QStringLiteral("Default"), QString());
  TParsedAccount* defaultAccount = t->Account();
  t->SetNotTouched();

  EXPECT_EQ(t->AssignAccount(QStringLiteral("Visa:1234"), QString()), visa);
  EXPECT_TRUE(t->Touched());
  EXPECT_EQ(t->Account(), visa);
  EXPECT_TRUE(defaultAccount->Transactions().isEmpty());
  EXPECT_EQ(visa->Transactions(), QList<TParsedTransaction*>{t});
  EXPECT_EQ(t->AccountName(), QStringLiteral("Visa"));
  EXPECT_EQ(int(t->AccountType()), int(AccountTypeCode::kCreditCard));
  EXPECT_EQ(t->Currency(), QStringLiteral("CAD"));

  // Labels match exactly: a different case makes a new account.
  t->AssignAccount(QStringLiteral("visa:1234"), QStringLiteral("w.pdf"));
  EXPECT_NE(t->Account(), visa);
  // Default, Visa and the new account for "visa:1234", which takes the file name passed in.
  EXPECT_EQ(TAccountRegistry::Count(), 3);
  EXPECT_EQ(t->Account()->FileName(), QStringLiteral("w.pdf"));
  delete t;
}

// AddTransaction takes t out of its old account first, so only one account holds it and only one
// will destroy it.
TEST_F(ParsedTransactionTest, AddTransactionTakesItOutOfItsOldAccount) {
  auto* a = new TParsedAccount();
  auto* b = new TParsedAccount();
  auto* t = new TParsedTransaction(a);
  b->AddTransaction(t);
  EXPECT_TRUE(a->Transactions().isEmpty());
  EXPECT_EQ(t->Account(), b);
  // Destroying both accounts must destroy t exactly once (ASan checks).
  TAccountRegistry::Reset();
  EXPECT_EQ(TAccountRegistry::Count(), 0);
}

TEST_F(ParsedTransactionTest, AccountsDestroyTheirRemainingTransactions) {
  auto* account = new TParsedAccount();
  // A transaction built with an account adds itself to it; the account keeps the only pointer.
  for (int i = 0; i < 3; ++i) new TParsedTransaction(account);
  EXPECT_EQ(account->Transactions().size(), 3);
  delete account;  // frees all three (a leak or double free shows under ASan)
  EXPECT_EQ(TAccountRegistry::Count(), 0);
}

// A list id is "A", the creation count from 1 after a reset, and a hyphen. Accounts() keeps
// creation order and drops deleted accounts.
TEST_F(ParsedTransactionTest, ListIdsAreUniqueAndCountTheRegistry) {
  auto* a = new TParsedAccount();
  auto* b = new TParsedAccount();
  EXPECT_TRUE(a->ListID().startsWith(QStringLiteral("A1-"))) << a->ListID().toStdString();
  EXPECT_TRUE(b->ListID().startsWith(QStringLiteral("A2-"))) << b->ListID().toStdString();
  EXPECT_EQ(TAccountRegistry::Accounts(), (QList<TParsedAccount*>{a, b}));
  delete a;
  EXPECT_EQ(TAccountRegistry::Accounts(), QList<TParsedAccount*>{b});
}

}  // namespace
