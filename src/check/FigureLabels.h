// The labels the statement check reads a statement's own figures by, one
// list per kind of figure, in the comma-separated, double-quoted form of the
// reader's keyword lists ("OPENING BALANCE","PREVIOUS BALANCE",...). The
// check compares labels by their letters only (upper case, accents folded,
// blanks and punctuation dropped), so "Solde précédent", "SOLDE PRECEDENT"
// and "Sol de pré cédent" are one label, and "Payments & credits" is
// "PAYMENTS AND CREDITS" only when both are listed.
//
// Each list holds English (bank and card), French, German, Italian, Spanish,
// Portuguese (Portugal and Brazil), Dutch and Afrikaans wordings. A label
// may carry more words in print: a few words before it ("Total new balance",
// "Your closing balance"), a date or a currency after it ("Nouveau solde en
// EUR au 31.03.2021"); the check reads those itself, so the lists hold the
// bare labels.
#pragma once

#include <QString>

namespace FigureLabels {

// The balance before the statement's first row.
extern const QString OpeningLabels;
// The balance after its last row.
extern const QString ClosingLabels;
// A page's or table's first line carrying the balance over from before: the
// first of them is the opening balance when no opening label is printed.
extern const QString BroughtForwardLabels;
// A page's last line: the last of them is the closing balance when no
// closing label is printed.
extern const QString CarriedForwardLabels;
// One wording printed for both balances ("Solde créditeur au ..."): the
// first is the opening, the last the closing balance.
extern const QString EitherBalanceLabels;
// Totals of money in and money out.
extern const QString TotalInLabels;
extern const QString TotalOutLabels;
// A card's totals in a word that on a bank statement means something else
// ("Payments", "Purchases"): read only on a card statement.
extern const QString CardInLabels;
extern const QString CardOutLabels;
// A totals line printing money out and money in side by side ("Total des
// opérations 1.204,90 2.087,15"), in the order of the columns above it.
extern const QString TotalPairLabels;
// Words that may stand before a label in the same text ("Total new
// balance", "Your closing balance", "Votre ancien solde").
extern const QString LeadingWords;
// Words that join a label to the date or currency it is given for ("on",
// "as of", "au", "am", "vom", "al", "del", "em", "en EUR").
extern const QString ConnectorWords;

}  // namespace FigureLabels
