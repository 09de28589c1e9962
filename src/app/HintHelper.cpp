/*
 * Chooses the hint panel's sentence for a control by testing the control's name against an ordered
 * table of keyword rules through TMatchHelper::Match and taking the first rule that matches. Rule
 * order breaks ties, so a more specific keyword must sit above any shorter keyword it contains.
 * Names that match no rule, and empty names, fall back to DefaultHint, so the returned package
 * always carries a hint. Its ButtonURL is never set here and stays empty.
 */
#include "app/HintHelper.h"

#include "recognition/MatchHelper.h"

namespace {

// One entry of the ordered rule table: a keyword list in the text form TMatchHelper::Match takes,
// and the sentence shown when it matches. Both are kept as UTF-8 literals and converted to QString
// each time they are tested.
struct TRule {
  const char* Keywords;  // a keyword list: quoted items, comma-separated
  const char* Hint;
};

// In the order they are tried: "cbOFXAccountType" holds "AccountType" and
// would also match a later rule's keyword if one were contained in it.
const TRule kRules[] = {
    // The date order box reads the statement's own dates; its name holds
    // "DateFormat" too, whose hint speaks of output formats.
    {R"("InputDateFormat")",
     "How the statement's own dates are read when they can be read more than one way: M/D/Y reads 03/04 as "
     "4 March, D/M/Y as 3 April. Dates that can be read only one way (a day of 13 or more) are read that way "
     "whatever the choice. Changing it reads the file again."},
    {R"("AmountSign")",
     "Use Change +/- to reverse amount signs for whole file. Useful for credit card files with positive "
     "amounts for expenses"},
    {R"("AccountType")",
     "Account Type is important as the account type from your file is used to show you existing accounts"},
    // Only "AccountNumber": a control name holds no "#", and keywords are
    // cleaned like texts, so "Account#" would read as "Account" and take the
    // name controls' hint.
    {R"("AccountNumber")",
     "Account ID(#,number) is important for multiple accounts. Use different number for different accounts."},
    {R"("AccountName")",
     "Account Name on the QIF file must match the account name in the accounting software. Check the "
     "tutorial for all details."},
    {R"("AmountFormat")",
     "Amount format should changed only if specifically needed, your system settings (decimal separator) "
     "are used by default."},
    {R"("Balance")",
     "Balance is not important as you are importing transactions, buy you can set it your software uses "
     "it."},
    {R"("BankID")", "Bank ID can be any number, unless you specifically want to set it."},
    {R"("BranchID")",
     "Branch ID is optional in most cases, and you can set it if needed by your accounting software."},
    {R"("Currency")",
     "Currency should USD even for non-USD accounts for QB USA edition. For Canadian and UK editions, "
     "currency is not important."},
    {R"("Cleared")",
     "To set imported transactions as cleared, use the \"Mark transactions as cleared\" checkbox."},
    {R"("DateFormat")",
     "Check with your accounting software for expected format, in many cases it has to be the system where "
     "you import data, expect for Quicken and Quickbooks."},
    {R"("DeterministicReference")",
     "Unless assigned from your file, references are generated to be unique to guarantee import. When files "
     "overlap, try to set the \"Generate the reference from date, amount, payee, check\"."},
    {R"("DetectCreditCard")",
     "Some credit card files have expenses as positive amounts. For some cases this can be detected and "
     "reversed. Use \"Change +/-\" to make expenses negative."},
    {R"("Duplicate")",
     "When payee or memo is missing, fill payee or memo from each other. This helps as different software "
     "may show only payee or memo during import."},
    {R"("Encoding")", "For non-lating characters, use Encoding to save the file in expected codepage."},
    {R"("FieldSeparator")",
     "CSV files separate fields with coma, semicolon or tab. If the coverter does not detect it correctly, "
     "set it manually."},
    {R"("INTUBID")",
     "INTU.BID defines bank label shown during import. Keep default value if your bank is not listed."},
    {R"("LimitMemo")",
     "Some software does not import long memos, for example, Quicken limits memo to 63 characters."},
    {R"("NoBodyDetection")",
     "Some CSV files have additional info that is skipped. If actual transactions are skipped set \"Parse "
     "as is\" checkbox."},
    {R"("OpenAfter")",
     "Set \"Open After Save\" to open application handling converted files to start import right after the "
     "conversion."},
    {R"("ShareFormat")",
     "Shares format should changed only if specifically needed, your system settings (decimal separator) "
     "are used by default."},
    {R"("Target")",
     "Accounting software has different expectactions for the same format. Choose correct application "
     "before converting."},
    {R"("FileName")",
     "The statement to read: type its path and press Enter, or use Browse. Enter on the file already loaded "
     "reads it again."},
    {R"("ReadFile")",
     "Browse (Ctrl+O) picks one or more PDF statements; all of them are read and listed together, each row "
     "with its own account. Rows that an earlier statement listed already are left out once."},
    {R"("edYear")",
     "The year of dates that the statement printed without one. Dates printed with their year keep it; a "
     "statement that crosses the year end keeps its December in the year before."},
    {R"("SelectAll")",
     "Checks or unchecks every row. Only checked rows are converted. Space checks or unchecks the selected "
     "rows, and \"-\" reverses their signs."},
    {R"("btSave")",
     "Convert (Ctrl+S) writes the checked rows into a QFX file, each account in a statement of its own, or "
     "into a CSV file: choose the file type in the save dialog."},
    {R"("CheckLine")",
     "How the rows read stand against the balances and totals the statement prints about itself. After a "
     "change to the rows (a sign, a check mark, the year) it speaks of the rows as they were read."},
};

}  // namespace

// The fixed fallback text, which GetHint returns whenever no rule supplies a hint.
QString THintHelper::DefaultHint() {
  return QStringLiteral(
      "Hover your mouse over things that are not clear. Visit Help page to see a brief introduction about "
      "how the process works");
}

// product is accepted but ignored, so a given control name yields the same hint for every product.
THintPackage THintHelper::GetHint(const QString& s, const QString& product) {
  (void)product;
  THintPackage package;
  // An empty name skips the rule scan and goes straight to the fallback, so the result does not
  // depend on how Match treats an empty text.
  if (!s.isEmpty()) {
    // Rules are tried from the top of kRules. Example: a name such as "cbInputDateFormat" contains
    // both "InputDateFormat" and "DateFormat". The former sits earlier, so its hint about reading
    // the statement's dates is chosen, not the output-format one.
    for (const TRule& rule : kRules) {
      // The keyword list is converted anew for every rule on every call, and nothing is cached, so
      // the cost grows with the number of rules.
      if (TMatchHelper::Match(s, QString::fromUtf8(rule.Keywords), false, false)) {
        package.Hint = QString::fromUtf8(rule.Hint);
        // Stopping at the first match is what makes table order decide. Without the break, a later
        // matching rule would overwrite the hint.
        break;
      }
    }
  }
  // Covers a name that matched no rule as well as an empty name, keeping Hint non-empty as its
  // declaration promises.
  if (package.Hint.isEmpty()) package.Hint = DefaultHint();
  return package;
}
