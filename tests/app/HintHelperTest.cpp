/*
 * Runs each main-window control name through THintHelper::GetHint and checks only the opening
 * words of the hint it gets, and that no button link comes with it. The empty name falls through
 * every keyword to the general hint. That hint is then checked word for word in a call that gives
 * both arguments empty.
 */
#include <gtest/gtest.h>

#include "app/HintHelper.h"
#include "support/QtPrinters.h"

namespace {

// The control names of the main window and the rule each one gets; the
// first rule whose keyword the name contains wins.
TEST(HintHelper, ControlNamesGetTheirRule) {
  // Each case pairs a control name with the words its hint must begin with.
  const struct {
    const char* Name;
    const char* Starts;
  } cases[] = {
      {"ckChangeAmountSign", "Use Change +/- to reverse amount signs"},
      {"cbOFXAccountType", "Account Type is important"},
      {"cbQIFAccountType", "Account Type is important"},
      {"edOFXAccountNumber", "Account ID(#,number)"},
      {"edQIFAccountName", "Account Name on the QIF file"},
      {"edIIFAccountName", "Account Name on the QIF file"},
      {"edOFXBalance", "Balance is not important"},
      {"edOFXBankID", "Bank ID can be any number"},
      {"cbBranchID", "Branch ID is optional"},
      {"edOFXCurrency", "Currency should USD"},
      // The date order box reads the statement's dates; other date format
      // boxes speak of output.
      {"cbInputDateFormat", "How the statement's own dates are read"},
      {"cbQIFDateFormat", "Check with your accounting software"},
      {"ckDeterministicReference", "Unless assigned from your file"},
      {"ckDetectCreditCard", "Some credit card files have expenses"},
      {"ckPayeeMemoDuplicate", "When payee or memo is missing"},
      {"cbOFXEncoding", "For non-lating characters"},
      {"edINTUBID", "INTU.BID defines bank label"},
      {"ckNoBodyDetection", "Some CSV files have additional info"},
      {"ckOpenAfterSave", "Set \"Open After Save\""},
      {"cbTarget", "Accounting software has different"},
      {"cbAccountTypeBalance", "Account Type is important"},
      // SHARESFORMAT does not contain SHAREFORMAT.
      {"cbQIFSharesFormat", "Hover your mouse"},
      {"btSave", "Convert (Ctrl+S)"},
      {"edFileName", "The statement to read"},
      {"btReadFile", "Browse (Ctrl+O)"},
      {"edYear", "The year of dates"},
      {"ckSelectAll", "Checks or unchecks every row"},
      {"laCheckLine", "How the rows read stand"},
      {"btLookUpINTUBID", "INTU.BID defines bank label"},
      {"", "Hover your mouse"},
  };
  for (const auto& c : cases) {
    // All cases run in one test, so each failure is labelled with its control name.
    SCOPED_TRACE(c.Name);
    const THintPackage hint = THintHelper::GetHint(QString::fromLatin1(c.Name), QStringLiteral("VARNOKA"));
    // Only the start is compared, so the wording after it may change; on failure the whole hint is
    // printed.
    EXPECT_TRUE(hint.Hint.startsWith(QString::fromLatin1(c.Starts))) << hint.Hint.toStdString();
    // No case gets a button link.
    EXPECT_TRUE(hint.ButtonURL.isEmpty());
  }
  // With both the name and the second argument empty, the general hint comes back in full, the
  // same one the "" case matched by its start.
  EXPECT_EQ(THintHelper::GetHint(QString(), QString()).Hint,
            QStringLiteral("Hover your mouse over things that are not clear. Visit Help page to see a brief "
                           "introduction about how the process works"));
}

}  // namespace
