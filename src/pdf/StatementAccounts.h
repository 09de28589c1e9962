// The statement's own accounts: the account or card numbers the statement
// prints beside a label ("Account number", "Card number", "IBAN" and their
// forms in the reader's languages), whether an account is a savings account,
// the currency its amounts are printed in, and the bank's name.
//
// Rules:
// - a number is taken from the label's own text ("Account number: 1234"), or
//   else from the nearest text right of the label on its line, or else from
//   the text just below it (a label over its value, as summary boxes print
//   them); a number printed in groups may come as one text per group; it
//   needs at least four digits;
// - a masked number gives the digits shown ("XXXX XXXX XXXX 1234" is 1234),
//   an IBAN is kept whole without its blanks;
// - two numbers where one ends with the digits of the other are one account
//   (a masked card number and the full one, an IBAN and the account number in
//   it); the account keeps an account or card number before an IBAN and a
//   full number before a masked one;
// - each account owns the statement from its first label on, until the label
//   of another account: the rows of a combined statement go to the section
//   they stand in, and rows above the first label to the first account;
// - savings only where the texts on the label's line, up to 40 points above
//   it, or in titles up to 40 points below it (lines without dates and
//   amounts), after the previous label, name a savings account and no current
//   account; a bank's name ("... Savings Bank") names no account;
// - the currency is the one whose signs and codes the pages print most, and
//   none when dollar signs without a country outnumber them (the user's
//   default currency then decides).
// Nothing here changes the pages.
#pragma once

#include <QList>
#include <QString>

class TPage;

namespace StatementAccounts {

// One account number seen beside a label.
struct TMention {
  QString Number;   // digits; an IBAN as printed without blanks
  bool Masked = false;
  bool Iban = false;
  int PageIndex = 0;  // index into the run's pages
  int Top = 0;
  bool Savings = false;  // the texts around the label name a savings account
  bool Current = false;  // ... or a current account
  int Account = -1;      // index of its account, set by Accounts
};

// One account of the statement, in the order of its first label.
struct TAccount {
  QString Number;
  bool Masked = false;
  bool Iban = false;
  bool Savings = false;  // some label says savings, none says current
  bool Current = false;
};

// The account number a labelled value shows: digits (masked forms give the
// digits shown), an IBAN without blanks; empty when the text is none.
QString NumberOf(const QString& text, bool* masked = nullptr, bool* iban = nullptr);

// Whether the text starts with an account or card number label.
bool IsAccountLabel(const QString& text);

// Every labelled account number, in page order and then top to bottom.
QList<TMention> FindMentions(const QList<TPage*>& pages);

// The mentions merged into accounts (see the header paragraph); each
// mention learns the index of its account.
QList<TAccount> Accounts(QList<TMention>& mentions);

// Index of the account owning a row at (pageIndex, top): the account of the
// last label above it, or of the first label for rows above every label; -1
// when there are no mentions.
int AccountAt(const QList<TMention>& mentions, int pageIndex, int top);

// Whether the first page's titles (short texts on lines without dates and
// amounts) name a savings product ("Way2Save Savings", "Livret A",
// "Sparkonto") and none names a current account: a statement whose number
// label says nothing of its kind is then a savings account's.
bool FirstPageNamesSavings(const QList<TPage*>& pages);

// The currency code the statement's amounts are printed in, or empty.
QString CurrencyOf(const QList<TPage*>& pages);

// The bank code the statement prints, as a finance program keys the bank
// (OFX BANKID): a UK sort code ("Sort code 20-40-60": 204060), a US routing
// number that passes its check digit, a Canadian institution and transit
// number ("0" + institution + transit), else the bank code inside an IBAN of
// `accounts` (Germany's Bankleitzahl, the UK sort code, ...); empty when
// none is printed.
QString BankIDOf(const QList<TPage*>& pages, const QList<TAccount>& accounts);

// The bank's name for a recognised bank code; empty for 0 and for the codes
// recognised by a setting rather than a name.
QString BankName(int bankCode);

}  // namespace StatementAccounts
