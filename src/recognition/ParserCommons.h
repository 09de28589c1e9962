// Description clean-up and check numbers: turns the description text of a
// statement row ("DEBIT CARD PURCHASE, AUT 011517 VISA DDA PUR 12:30 BAKERY
// STORE 1234 LYON") into what the transaction list wants: a memo without
// transaction-kind phrases and dates, a short payee name, a check number.
//
// The payee rules work by removing what banks add around the name: a phrase
// followed by its trailer of reference numbers, times and dates; fixed
// transaction-kind phrases; words made only of digits and "/". What is left is
// the payee; when nothing is left, the cleaned description is.
//
// CleanDescription and DescriptionToPayee test dates with
// TDateHelper::IsDate, which may confirm a date order as a side effect.
#pragma once

#include <QString>
#include <QStringList>

namespace ParserCommons {

// The description without the payment-kind phrases banks put in front of
// it, "#" read as a space, and a date at its start or end dropped.
QString CleanDescription(const QString& text);

// A short payee name taken from a description.
QString DescriptionToPayee(const QString& text);

// The check number named in a text ("CHECK # 1234", "Check No. 0056",
// "CHQ 77"), leading zeros kept; empty when there is none.
QString ExtractCheckNumber(const QString& text);

// The text of a check-number cell without "*", "^", "|" and surrounding
// blanks.
QString CleanCheckNumber(const QString& text);

// Phrases that DescriptionToPayee removes together with the reference
// numbers, times and dates that follow them, in the order tried.
const QStringList& PayeeTrailerPhrases();

// Transaction-kind phrases that DescriptionToPayee removes wherever they
// stand, in the order removed.
const QStringList& PayeeFixedPhrases();

}  // namespace ParserCommons
