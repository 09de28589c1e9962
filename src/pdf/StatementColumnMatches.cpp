/*
 * Holds the keyword lists for statement column titles, section titles, summary lines and labels,
 * each kept as one string of double-quoted keywords separated by commas; no keyword here contains
 * a double quote. The base lists are literals. The composite lists at the end are built with Join
 * from lists defined above them, so every keyword of a part is also a keyword of the composite.
 * Namespace-scope constants in one file are initialised in the order written, so a list passed to
 * Join must stay above the list that joins it, or Join would read it before it is constructed.
 * Join neither sorts nor removes repeats.
 */
#include "pdf/StatementColumnMatches.h"

#include <initializer_list>

namespace StatementColumnMatches {

namespace {

// Joins lists into one: every keyword of every part is a keyword of the whole.
QString Join(std::initializer_list<QString> parts) {
  // Starts empty so that the first part goes in without a leading comma.
  QString joined;
  for (const QString& part : parts) {
    // A comma goes in only after something has been appended. For the parts "A" and "B","C"
    // (quotes included) the result is "A","B","C". An empty first part adds nothing and no comma.
    // An empty part after a non-empty one leaves a trailing comma, and a part after that then
    // follows two commas.
    if (!joined.isEmpty()) joined += QLatin1Char(',');
    joined += part;
  }
  return joined;
}

}  // namespace

// Keywords repeat: OKFDATUM occurs four times and DATE OF TRANSACTION three times. The repeats
// carry over into HeaderWordsAll, HeaderWordsSure and AmountColumnWordsAll, which join this list.
const QString DateColumnMatches = QStringLiteral(
    "\"DATE\",\"DATUM\",\"POST\",\"TRANS\",\"TRAN\",\"DIA\",\"Data Mov\",\"Data do\","
    "\"DATE OF TRANSACTION\",\"POST DATE\",\"EFF DATE\",\"DATE OF\",\"DATE OF TRANSACTION\","
    "\"OKFDATUM\",\"TRANSACTION DATE\",\"POSTING DATE\",\"DATE OF TRANSACTION\",\"TRANSACTION DATE\","
    "\"POSTING DATE\",\"ENTRY DATE\",\"VALUE DATE\",\"OKFDATUM\",\"Dt. balancete\",\"Dt. movimento\","
    "\"DATA\",\"DATE DE L'OPÉRATION\",\"DATE D'INSCRIPTION\",\"POSTED\",\"DATEDE\",\"EFFECTIVE\","
    "\"TRANS DATE\",\"OKFDATUM\",\"Дата\",\"日付\",\"TXN DATE\",\"BOKFDATUM\",\"FECHA\",\"OKFDATUM\","
    "\"EFF DATE\",\"DATE PAID\",\"TRANSMMDD\",\"RECEIVED BY US\",\"DUE DATE\","
    // German, French, Italian, Spanish, Portuguese and Dutch. No "DATE
    // VALEUR", "DATA VALUTA", "FECHA VALOR" or "DATA VALOR": two titles that
    // put together give a keyword are joined into one, and VALEUR, VALUTA and
    // VALOR are titles of their own.
    "\"BUCHUNGSTAG\",\"BUCHUNGSDATUM\",\"WERTSTELLUNG\",\"VALUTA\",\"BUCHUNG\",\"DATE DE VALEUR\","
    "\"DATE OPÉRATION\",\"DATE D'OPÉRATION\",\"DATE COMPTABLE\",\"DATA CONTABILE\","
    "\"DATA OPERAZIONE\",\"DATA REGISTRAZIONE\",\"FECHA OPERACIÓN\","
    "\"FECHA CONTABLE\",\"F. VALOR\",\"F. OPERACIÓN\",\"DATA MOVIMENTO\","
    "\"DATA LANÇAMENTO\",\"DATA DE LANÇAMENTO\",\"DATA OPERAÇÃO\",\"BOEKDATUM\",\"VALUTADATUM\","
    "\"RENTEDATUM\",\"TRANSACTIEDATUM\",\"BOOKING DATE\"");

// Short date keywords and stems such as EFF, TRANS, MMDD and Txn. It repeats some
// DateColumnMatches entries as literals rather than joining that list, so a title added there is
// not added here.
const QString DateStartMatches = QStringLiteral(
    "\"DATE\",\"DATUM\",\"DIA\",\"Data Mov\",\"Data do\",\"data\",\"DATE DE\",\"BOKFDATUM\","
    "\"OKFDATUM\",\"EFF\",\"TRANS\",\"FECHA\",\"MMDD\",\"EFFECT\",\"Txn\","
    // German, French, Italian, Spanish, Portuguese and Dutch.
    "\"BUCHUNG\",\"VALUTA\",\"WERTSTELLUNG\",\"BOEKDATUM\",\"VALUTADATUM\",\"RENTEDATUM\"");

// Overlaps DateStartMatches but is its own literal. It adds TRANSACTIONDATE written as one word
// and Data Valuta, and it has BUCHUNGSTAG and BUCHUNGSDATUM where DateStartMatches has the stem
// BUCHUNG.
const QString DateShortMatches = QStringLiteral(
    "\"DATE\",\"DATUM\",\"DIA\",\"Data Mov\",\"Data do\",\"DATE DE\",\"BOKFDATUM\",\"OKFDATUM\","
    "\"TRANSACTIONDATE\",\"Data Valuta\",\"FECHA\",\"MMDD\","
    // German, French, Italian, Spanish, Portuguese and Dutch.
    "\"BUCHUNGSTAG\",\"BUCHUNGSDATUM\",\"WERTSTELLUNG\",\"BOEKDATUM\",\"VALUTADATUM\",\"RENTEDATUM\"");

// Pieces of date titles, including partial phrases such as OF TRANSACTION and BOOKED AND. Of the
// composites here, only HeaderWordsSure joins it.
const QString DateHeaderWords = QStringLiteral(
    "\"DATE\",\"EFF\",\"POST\",\"TRANS\",\"TRAN\",\"OF TRANSACTION\",\"POSTING\",\"POSTED\",\"Datum\","
    "\"transactie\",\"boeking\",\"DATE DE\",\"EFFECTIVE\",\"TXN\",\"OPER\",\"LIQ\",\"BOOKED AND\","
    "\"OPERAZIONE\"");

// Several entries differ only in the letter after D (DÉBITO, DŽBITO, D_BITO, DBITO). PAYMENT is
// here while PAYMENTS is in CreditColumnMatches, so DebitCreditMatches and HeaderWordsAll hold
// both forms.
const QString DebitColumnMatches = QStringLiteral(
    "\"CHARGES\",\"DEBIT\",\"WITHDRAWAL\",\"WTHDRAWAL\",\"MONEY OUT\",\"SUBTRACT\",\"FROM YOUR\","
    "\"PAYMENT\",\"Retrait\",\"PAID OUT\",\"Subtractions\",\"DÉBIT\",\"ChequesDebits\","
    "\"CHEQUE DEBIT\",\"saídas\",\"débitos\",\"Débit\",\"CARGOS\",\"DEBIT AMOUNT\",\"USCITE\","
    "\"DEBITS\",\"MONTO DEL RETIRO\",\"RETIRO\",\"CHEQUE/DEBIT\",\"DŽBITO\",\"D_BITO\",\"DBITO\","
    "\"AMOUNT DEBIT\",\"Zahlung\",\"zurücktreten\",\"Расход\",\"soll\",\"Ausgabe\",\"subtract\","
    "\"支払総額\",\"DÉBITO\",\"EXPENSE\","
    // German, French, Italian, Spanish, Portuguese and Dutch.
    "\"BELASTUNG\",\"LASTSCHRIFT\",\"AUSGANG\",\"ZAHLUNGSAUSGANG\",\"DÉBITS\",\"SORTIES\",\"ADDEBITI\",\"ADDEBITO\","
    "\"DARE\",\"CARGO\",\"DEBE\",\"RETIRADAS\",\"SAÍDAS\",\"DEBET\",\"AF\",\"BEDRAG AF\"");

// The same kind of variants appear (CRÉDITO, CRŽDITO, CR_DITO, CRDITO), and CRÉDITO occurs twice.
// Some titles are listed in two cases, such as PAID IN and paid in, MONEY IN and money in, CREDIT
// AMOUNT and Credit Amount.
const QString CreditColumnMatches = QStringLiteral(
    "\"PAYMENTS\",\"CREDIT\",\"DEPOSIT\",\"MONEY IN\",\"ADDED\",\"ADDITION\",\"TO YOUR\",\"RECEIPT\","
    "\"Dépôt\",\"PAID IN\",\"CRÉDITO\",\"DepositsCredits\",\"DEPOSIT CREDIT\",\"entrada\",\"créditos\","
    "\"Crédit\",\"CRÉDIT\",\"ABONOS\",\"CREDIT AMOUNT\",\"ENTRATE\",\"CREDITS\",\"MONTO DEL DEPOSITO\","
    "\"DEPOSIT/CREDIT\",\"Kredit\",\"CRŽDITO\",\"CR_DITO\",\"CRDITO\",\"Credit Amount\","
    "\"Amount credit\",\"paid in\",\"money in\",\"Deposit\",\"Приход\",\"amount added\",\"CRÉDITO\","
    // German, French, Italian, Spanish, Portuguese and Dutch.
    "\"HABEN\",\"GUTSCHRIFT\",\"EINGANG\",\"ZAHLUNGSEINGANG\",\"CRÉDITS\",\"ENTRÉES\",\"ACCREDITI\",\"ACCREDITO\","
    "\"AVERE\",\"ABONO\",\"HABER\",\"INGRESOS\",\"ENTRADAS\",\"BIJ\",\"BEDRAG BIJ\"");

// MONTANT occurs twice. Of the money lists, this is the only one that HeaderWordsSure joins.
const QString AmountColumnMatches = QStringLiteral(
    "\"AMOUNT\",\"transaksiebedrag\",\"Valor\",\"Bedrag\",\"MONTANT\",\"TRANSACTION AMOUNT\","
    "\"BELOPP\",\"Připsáno\",\"Cantidad\",\"MINIMUM PAYMENT\",\"TRANS AMOUNT\",\"MONTANT\",\"valor\","
    "\"menge\",\"wert\",\"net\",\"量\","
    // German, French, Italian, Spanish, Portuguese and Dutch.
    "\"BETRAG\",\"IMPORTE\",\"IMPORTO\",\"MONTANTE\",\"QUANTIA\"");

// HeaderWordsSure does not join this list; it carries its own literal of description words
// instead. A title added here is therefore not added there.
const QString DescriptionColumnMatches = QStringLiteral(
    "\"DETAILS\",\"DESCRIPTION\",\"MEMO\",\"NARRATIVE\",\"Merchant Name\",\"SOURCE\",\"LOCATION\","
    "\"TRANSACTION\",\"beskrywing\",\"HISTÓRICO\",\"Histórico\",\"PARTICULARS\",\"Descrição\","
    "\"ACTIVITY DESCRIPTION\",\"Payment type and details\",\"Payments Credits\","
    "\"Purchases Cash Advances\",\"Favorecido\",\"DESCRIPTION DE L'OPÉRATION\",\"Omschrijving\","
    "\"Libell\",\"Destination\",\"MERCHANT NAME OR TRANSACTION DESCRIPTION\",\"eskrivning\",\"TEXT\","
    "\"DESCRIZIONE\",\"Popis transakce\",\"Descripción\",\"PAYMENTPURPOSE\",\"ACTIVITY\","
    // German, French, Italian, Spanish, Portuguese and Dutch.
    "\"VERWENDUNGSZWECK\",\"BUCHUNGSTEXT\",\"VORGANG\",\"ERLÄUTERUNG\",\"BESCHREIBUNG\",\"LIBELLÉ\","
    "\"NATURE DES OPÉRATIONS\",\"OPÉRATIONS\",\"DÉSIGNATION\",\"CAUSALE\",\"DESCRIZIONE OPERAZIONE\","
    "\"CONCEPTO\",\"DESCRITIVO\",\"MEDEDELINGEN\"");

// Kept apart from DescriptionColumnMatches and joined by no composite. Beskrivning appears only
// here.
const QString DescriptionExactMatches = QStringLiteral(
    "\"DETAILS\",\"DESCRIPTION\",\"TRANSACTION\",\"ACTIVITY DESCRIPTION\",\"eskrivning\","
    "\"Beskrivning\",\"beskrywing\"");

// Three entries differ only in the letter after N. DescriptionTypeMatches and HeaderWordsAll join
// this list.
const QString CheckColumnMatches = QStringLiteral(
    "\"CHECK\",\"CHEQUE\",\"SERIAL NO\",\"SERIAL #\",\"SERIAL NO.\",\"Nr. Doc.\",\"NUMBER\","
    "\"CHECK NO.\",\"chkref\",\"docnum\",\"Schecknummer\",\"Numéro de mouvement\","
    "\"Nœmero de Referencia\",\"Nmero de Referencia\",\"N_mero de Referencia\"");

// BalanceColumnMatches joins HeaderWordsAll and AmountColumnWordsAll.
const QString BalanceColumnMatches = QStringLiteral(
    "\"BALANCE\",\"SOLDE\",\"saldo\",\"RESULTING BALANCE\",\"STATEMENT BALANCE\",\"ANCIEN SOLDE\","
    "\"BOOKED BALANCE\",\"NEWBALANCE\","
    // German, French, Italian, Spanish, Portuguese and Dutch.
    "\"KONTOSTAND\",\"GUTHABEN\"");

// TRANSACTION TYPE is also in TypeColumnMatches, so HeaderWordsAll, which joins both lists, holds
// it twice.
const QString OtherColumnMatches = QStringLiteral(
    "\"REF NUMBER\",\"REFERENCE\",\"TOTAL\",\"ACCOUNT\",\"DOCUMENTO\",\"CPF CNPJ\",\"Agência\","
    "\"Banco do\",\"CPF dos\",\"TRANSACTION ID\",\"TRANSACTION TYPE\",\"TicketNo\","
    // German, French, Italian, Spanish, Portuguese and Dutch.
    "\"REFERENZ\",\"RÉFÉRENCE\",\"RIFERIMENTO\",\"REFERENCIA\",\"REFERÊNCIA\",\"REFERENTIE\","
    "\"KENMERK\"");

// HeaderWordsSure joins this list whole, alongside its description words.
const QString TypeColumnMatches = QStringLiteral("\"TRANSACTION TYPE\",\"TYPE\",\"GST TYPE\"");

// Only HeaderWordsAll joins this list. HeaderWordsSure adds CCY by itself.
const QString CurrencyColumnMatches = QStringLiteral("\"CCY\",\"Currency\",\"MONEDA\",\"DEVISE\",\"Валюта\"");

// Twelve three-letter English month abbreviations, upper-cased, in calendar order.
const QString MonthMatches = QStringLiteral(
    "\"JAN\",\"FEB\",\"MAR\",\"APR\",\"MAY\",\"JUN\",\"JUL\",\"AUG\",\"SEP\",\"OCT\",\"NOV\",\"DEC\"");

// Most entries are total phrases cut after a few letters, such as TOTAL CHAR, TOTAL CHE and TOTAL
// EL. Both SummaryLineMatches and SectionTitleMatches join this list, so RowEndMatches, which
// joins those two, holds each of these keywords twice.
const QString TotalLineMatches = QStringLiteral(
    "\"TOTAL DEBITS\",\"TOTAL CREDITS\",\"TOTAL INTEREST\",\"TOTAL DEPOSIT\",\"TOTAL WITH\","
    "\"TOTAL CHAR\",\"TOTAL PAY\",\"TOTAL EL\",\"TOTAL ADD\",\"TOTAL SUB\",\"TOTAL NEW\",\"TOTAL CHE\","
    "\"TOTAL ATM\",\"TOTAL FEE\",\"Please detach here\"");

// SectionTitleMatches joins this list.
const QString NonTransactionSectionMatches = QStringLiteral(
    "\"RETURNED CHECKS\",\"Summary of checks written\",\"Items returned unpaid\","
    "\"CHECKS LISTED ARE ALSO\",\"Summary of Automatic Deductions\",\"DAILY LEDGER\","
    "\"DAILY BALANCES\",\"DAILY BALANCE SUMMARY\",\"DAILY ENDING BALANCE\",\"DAILY BALANCE\","
    "\"SERVICE CHARGE SUMMARY\",\"CHECKS PAID SUMMARY\",\"Daily Ledger Balances\","
    "\"INTEREST CHARGE CALCULATION\",\"SUMMARY OF YOUR\",\"DAILY BALANCE INFORMATION\","
    "\"SUMMARY OF ACCOUNTS\",\"Summary of Checks\",\"Interessi Creditori\",\"Riassunto scalare\","
    "\"Saldo complessivo\",\" Movimentazione depositi vincolati\",\"Zůstatek podle data\","
    "\"Business Value Checking Summary\",\"Premier Rewards\",\"Activity summary\","
    // The rate table under the last rows of a current account ("upto 1,400
    // 17.90%"), whose thresholds stand in the money columns.
    "\"Credit Interest Rates\"");

// TRANSACTION DETAIL occurs twice. SectionTitleMatches joins this list.
const QString ActivitySectionMatches = QStringLiteral(
    "\"ACCOUNT ACTIVITY\",\"Transactions by Date\",\"Transaksiegeskiedenis\",\"TRANSACTION DETAIL\","
    "\"TRANSACTIONS\",\"TRANSACTION HISTORY\",\"ACCOUNT DETAIL\",\"Details of your account activity\","
    "\"TRANSACTION DETAIL\",\"TRANSACTION DETAILS CONTINUED\",\"Account Activity Details\","
    "\"ATM Transaction Summary\",\"Your Premier Bank Account details\",\"ACTIVITY IN DATE ORDER\","
    "\"YOUR DETAILED STATEMENT\","
    // German, French, Italian, Spanish, Portuguese and Dutch.
    "\"UMSÄTZE\",\"KONTOBEWEGUNGEN\",\"BUCHUNGEN\",\"DÉTAIL DES OPÉRATIONS\",\"MOUVEMENTS\","
    "\"LISTE DES OPÉRATIONS\",\"MOVIMENTI\",\"ELENCO MOVIMENTI\",\"MOVIMIENTOS\","
    "\"DETALLE DE MOVIMIENTOS\",\"MOVIMENTOS\",\"EXTRATO DE MOVIMENTOS\",\"TRANSACTIES\",\"MUTATIES\"");

// Both DebitSectionAllMatches and SectionTitleMatches join this list.
const QString CheckSectionMatches = QStringLiteral(
    "\"CHECKS\",\"CHEQUES\",\"PAPER CHECKS\",\"designates gap in check sequence\","
    "\"SUMMARY BY CHECK NUMBER\",\"CHECKS CLEARED\",\"Checks and Substitute Checks\"");

// ADDITIONS occurs twice. RÉDITOS stands beside CRÉDITOS.
const QString CreditSectionMatches = QStringLiteral(
    "\"DEPOSITS\",\"ADDITIONS\",\"PAYMENTS AND OTHER CREDITS\",\"CREDITS\",\"Electronic Deposits\","
    "\"ALL CREDIT ACTIVITY\",\"ADDITIONS\",\"ACH ADDITIONS\",\"ATM Deposits and Additions\","
    "\"CRÉDITOS\",\"RÉDITOS\",\"Transfer In and Credits\",\"Money Added\","
    // German, French, Italian, Spanish, Portuguese and Dutch.
    "\"GUTSCHRIFTEN\",\"ACCREDITI\",\"BIJSCHRIJVINGEN\",\"INGRESOS\"");

// Only DebitSectionAllMatches joins this list; SectionTitleMatches takes the credit and check
// sections but not this one. ÉBITOS and ARGOS stand beside DÉBITOS and CARGOS.
const QString DebitSectionMatches = QStringLiteral(
    "\"PURCHASES\",\"WITHDRAWALS\",\"ELECTRONIC PAYMENTS\",\"SUBTRACTIONS\",\"CHARGES\",\"FEES\","
    "\"DEBITS\",\"SERVICE FEES\",\"NEW CHARGES\",\"OTHER WITHDRAWALS\",\"SERVICE CHARGES\","
    "\"BANKING CHECK CARD WITHDRAWALS\",\"ONLINE AND ELECTRONIC BANKING DEDUCTIONS\","
    "\"OTHER DEDUCTIONS\",\"OTHER DEBITS\",\"ATM DEBIT CARD WITHDRAWALS\",\"OTHER WITHDRAWALS\","
    "\"ELECTRONIC DEBITS\",\"OTHER DEBITS\",\"CHECK CARD PURCHASES\","
    "\"ATM/Misc. Check Card Transactions\",\"ACH DEDUCTIONS\",\"OTHER DEDUCTIONS\",\"POS Purchases\","
    "\"ELECTRONIC WITHDRAWALS\",\"plateb\",\"OTROS DÉBITOS\",\"DÉBITOS\",\"CARGOS\",\"ÉBITOS\","
    "\"ARGOS\",\"Transfer Out and Debits\",\"STANDARD PURCHASES\",\"Purchases and Adjustments\","
    // German, French, Italian, Spanish, Portuguese and Dutch.
    "\"LASTSCHRIFTEN\",\"BELASTUNGEN\",\"ADDEBITI\",\"AFSCHRIJVINGEN\",\"PRÉLÈVEMENTS\"");

// Shares many entries with SummaryLineMatches, such as CLOSING BALANCE, NEW BALANCE, CLOSE BALANCE
// and ENDSALDO. Neither list joins the other, so an entry added to one is not added to the other.
const QString ClosingBalanceMatches = QStringLiteral(
    "\"CLOSING BALANCE\",\"ENDING BALANCE\",\"CLOSE BALANCE\",\"NEW BALANCE\",\"STATEMENT CLOSING BALANCE\","
    // German, French, Italian, Spanish, Portuguese, Dutch and Afrikaans.
    "\"NEUER KONTOSTAND\",\"NEUER SALDO\",\"SALDO NEU\",\"ENDSALDO\",\"NOUVEAU SOLDE\",\"SOLDE FINAL\","
    "\"SALDO FINALE\",\"SALDO FINAL\",\"SALDO ACTUAL\",\"SALDO ATUAL\",\"EINDSALDO\",\"NIEUW SALDO\","
    "\"AFSLUITINGSALDO\",\"SLUITINGSALDO\"");

// Four parts: a base literal, TotalLineMatches and two further literals. Several phrases also
// appear in ClosingBalanceMatches or repeat across the parts, such as EINDSALDO and TOTAL CHECKS
// PAID.
const QString SummaryLineMatches = Join(
    {QStringLiteral(
         "\"START BALANCE\",\"CLOSING TOTAL\",\"TOTAL OF\",\"SUBTOTAL\",\"CLOSING BALANCE\",\"NEW BALANCE\","
         "\"OPENING BALANCE\",\"BALANCE BROUGHT FORWARD\",\"Saldo oorgebring\",\"Average credit balance\","
         "\"SALDO ANTERIOR\",\"SALDO INICIAL\",\"Openingsaldo\",\"Afsluitingsaldo\",\"BALANCE FORWARD\","
         "\"TOTALS\",\"TOTAL WITHDRAWALS\",\"TOTAL DEPOSITS\",\"NET AMOUNT ACTIVITY\",\"CLOSING TOTALS\","
         "\"TOTAL CHECKS\",\"TOTAL CHECKS PAID\",\"Votre ancien solde\",\"Votre nouveau solde\","
         "\"TOTAL PAYMENT ACTIVITY\",\"TOTAL PURCHASE ACTIVITY\",\"TOTAL CHECKS PAID\","
         "\"Total des opérations\",\"Nouveau solde\",\"TOTAL TRANSACTIONS THIS\",\"TOTAL OTHER\","
         "\"SALDO INIZIALE\",\"SALDO FINALE\",\"TOTAL ATM\",\"Zůstatek\",\"ALANCE\",\"MINIMUM DUE\","
         "\"PLEASE PAY AT LEAST\",\"OPEN BALANCE\",\"CLOSE BALANCE\""),
     TotalLineMatches,
     // Missing English wordings of card and bank statements.
     QStringLiteral(
         "\"TOTAL AMOUNT DUE\",\"TOTAL PURCHASES FOR THIS PERIOD\",\"MINIMUM PAYMENT DUE\","
         "\"FUTURE INSTALMENTS\",\"FUTURE INSTALLMENTS\","
         "\"BALANCE CARRIED FORWARD\",\"CARRIED FORWARD\",\"BROUGHT FORWARD\""),
     // Opening and closing balances, brought and carried forward, totals:
     // German, French, Italian, Spanish, Portuguese, Dutch.
     QStringLiteral(
         "\"ALTER KONTOSTAND\",\"NEUER KONTOSTAND\",\"KONTOSTAND AM\",\"ANFANGSSALDO\",\"ENDSALDO\","
         "\"SALDO ALT\",\"SALDO NEU\",\"SUMME SOLL\",\"SUMME HABEN\",\"SUMME DER UMSÄTZE\","
         "\"SOLDE PRÉCÉDENT\",\"ANCIEN SOLDE\",\"SOLDE AU\",\"SOLDE CRÉDITEUR\",\"SOLDE DÉBITEUR\","
         "\"SOLDE INITIAL\",\"SOLDE FINAL\",\"REPORT DE SOLDE\",\"SOLDE REPORTÉ\",\"TOTAL DES MOUVEMENTS\","
         "\"TOTAUX\",\"SALDO CONTABILE\",\"SALDO DISPONIBILE\",\"RIPORTO\",\"TOTALE MOVIMENTI\","
         "\"TOTALE ADDEBITI\",\"TOTALE ACCREDITI\",\"TOTALE OPERAZIONI\",\"SALDO FINAL\",\"SUMA Y SIGUE\","
         "\"TOTAL MOVIMIENTOS\",\"TOTAL CARGOS\",\"TOTAL ABONOS\",\"SALDO DISPONÍVEL\",\"A TRANSPORTAR\","
         "\"TOTAL DE MOVIMENTOS\",\"TOTAL A DÉBITO\",\"TOTAL A CRÉDITO\",\"BEGINSALDO\","
         "\"EINDSALDO\",\"VORIG SALDO\",\"NIEUW SALDO\",\"TOTAAL BIJ\",\"TOTAAL AF\"")});

// Three phrases ending in THIS PERIOD. No composite here joins them, so SummaryLineMatches does
// not hold them.
const QString CountedSummaryLineMatches =
    QStringLiteral("\"CREDITS THIS PERIOD\",\"DEBITS THIS PERIOD\",\"TRANSACTIONS THIS PERIOD\"");

// Labels that come before an account, card or IBAN number, in English, German, French, Italian,
// Spanish, Portuguese and Dutch. No composite here joins this list.
const QString AccountNumberLabelMatches = QStringLiteral(
    "\"Account number\",\"Account No\",\"Account #\",\"Acct number\",\"Acct No\",\"Acct #\","
    "\"Account ending in\",\"Account ending\",\"Card number\",\"Card No\",\"Card #\",\"Card ending in\",\"IBAN\","
    "\"International Bank Account Number\",\"Kontonummer\",\"Konto-Nr\",\"Kontonr\",\"Kartennummer\","
    "\"Karten-Nr\",\"Numéro de compte\",\"N° de compte\",\"No de compte\",\"Numéro de carte\","
    "\"N° de carte\",\"Compte n°\",\"Numero di conto\",\"Numero conto\",\"Numero carta\","
    "\"Numero della carta\",\"N. conto\",\"Conto n\",\"Número de cuenta\",\"Numero de cuenta\","
    "\"Nº de cuenta\",\"Cuenta nº\",\"Número de tarjeta\",\"Numero de tarjeta\",\"Nº de tarjeta\","
    "\"Número da conta\",\"Número de conta\",\"Numero da conta\",\"Nº da conta\",\"Conta nº\","
    "\"Número do cartão\",\"Numero do cartao\",\"Nº do cartão\",\"Rekeningnummer\",\"Rekeningnr\","
    "\"Kaartnummer\",\"Kaartnr\"");

// Savings account words in the same seven languages. No composite here joins this list.
const QString SavingsAccountMatches = QStringLiteral(
    "\"SAVINGS\",\"SAVER\",\"Sparkonto\",\"Tagesgeld\",\"Sparbuch\",\"Compte d'épargne\",\"Livret\","
    "\"Conto deposito\",\"Libretto di risparmio\",\"Cuenta de ahorro\",\"Conta poupança\",\"Poupança\","
    "\"Spaarrekening\"");

// Current account words. No composite here joins this list.
const QString CurrentAccountMatches = QStringLiteral(
    "\"CHECKING\",\"CHEQUING\",\"CURRENT ACCOUNT\",\"Girokonto\",\"Compte courant\",\"Conto corrente\","
    "\"Cuenta corriente\",\"Conta corrente\",\"Betaalrekening\"");

// Eight codes of two or three upper-case letters, joined by no composite.
const QString TransactionKindCodes =
    QStringLiteral("\"VIS\",\"DD\",\"BP\",\"CR\",\"ATM\",\"TFR\",\"SO\",\"DR\"");

// Labels that come before the statement's own date. No composite here joins this list.
const QString StatementDateMatches = QStringLiteral(
    "\"STATEMENT DATE\",\"STATEMENT CLOSING DATE\",\"CLOSING DATE\",\"STATEMENT ENDING\","
    "\"STATEMENT PERIOD ENDING\",\"PERIOD ENDING\",\"DATE OF STATEMENT\",\"STATEMENT AS OF\","
    "\"Auszugsdatum\",\"Datum des Kontoauszugs\",\"Kontoauszug vom\",\"Date du relevé\","
    "\"Date d'arrêté\",\"Arrêté au\",\"Data estratto conto\",\"Data dell'estratto\",\"Fecha de corte\","
    "\"Fecha del extracto\",\"Fecha de emisión\",\"Data do extrato\",\"Data de emissão\","
    "\"Afschriftdatum\",\"Datum afschrift\"");

// Joins every column title list. ACCOUNT is added alone, but it is already in OtherColumnMatches,
// so the result holds it twice.
const QString HeaderWordsAll =
    Join({DateColumnMatches, DebitColumnMatches, CreditColumnMatches, AmountColumnMatches, CheckColumnMatches,
          DescriptionColumnMatches, TypeColumnMatches, BalanceColumnMatches, OtherColumnMatches,
          QStringLiteral("\"ACCOUNT\""), CurrencyColumnMatches});

// Takes date, date-piece, amount and type titles, a description literal separate from
// DescriptionColumnMatches, plus CCY and ITEM. It leaves out debit, credit, balance, check and
// other titles. The literal adds Nome do and DESCRIPCION, which no other description list has.
const QString HeaderWordsSure = Join(
    {DateColumnMatches, DateHeaderWords, AmountColumnMatches,
     QStringLiteral(
         "\"DETAILS\",\"DESCRIPTION\",\"MEMO\",\"NARRATIVE\",\"Merchant Name\",\"SOURCE\",\"LOCATION\","
         "\"TRANSACTION\",\"beskrywing\",\"eskrivning\",\"HISTÓRICO\",\"Histórico\",\"PARTICULARS\","
         "\"Descrição\",\"ACTIVITY DESCRIPTION\",\"Payment type and details\",\"Nome do\",\"Favorecido\","
         "\"Libell\",\"Merchant Name or Transaction Description\",\"TEXT\",\"DESCRIZIONE\",\"Descripción\","
         "\"DESCRIPCION\",\"ACTIVITY\",\"VERWENDUNGSZWECK\",\"BUCHUNGSTEXT\",\"LIBELLÉ\","
         "\"NATURE DES OPÉRATIONS\",\"OPÉRATIONS\",\"CAUSALE\",\"CONCEPTO\",\"DESCRITIVO\",\"OMSCHRIJVING\""),
     TypeColumnMatches, QStringLiteral("\"CCY\",\"ITEM\"")});

// Date, debit, credit, amount, other and balance titles together. Description, check, type and
// currency titles are left out.
const QString AmountColumnWordsAll = Join({DateColumnMatches, DebitColumnMatches, CreditColumnMatches,
                                           AmountColumnMatches, OtherColumnMatches, BalanceColumnMatches});

// Description, check and type titles joined in that order.
const QString DescriptionTypeMatches =
    Join({DescriptionColumnMatches, CheckColumnMatches, TypeColumnMatches});

// Holds both PAYMENT and PAYMENTS, from the debit and credit lists.
const QString DebitCreditMatches = Join({DebitColumnMatches, CreditColumnMatches});

// Section titles other than debit sections, plus TRANSFERS, which no other list has.
const QString SectionTitleMatches =
    Join({TotalLineMatches, NonTransactionSectionMatches, ActivitySectionMatches,
          QStringLiteral("\"TRANSFERS\""), CheckSectionMatches, CreditSectionMatches});

// Because SectionTitleMatches and SummaryLineMatches both contain TotalLineMatches, every total
// keyword appears here twice.
const QString RowEndMatches = Join({SectionTitleMatches, SummaryLineMatches});

// Debit section titles followed by check section titles, so check sections count with the debit
// sections here.
const QString DebitSectionAllMatches = Join({DebitSectionMatches, CheckSectionMatches});

}  // namespace StatementColumnMatches
