/*
 * Builds six one-page statements in different languages. They share one layout and differ only in
 * the texts, column titles, rows and totals held in a TLayout. Each language function fills a
 * TLayout and hands it, with its expected transactions, to Draw. Draw lays out the page and marks
 * the statement as day-first with a comma decimal mark. Rows are given as ready-formatted strings,
 * and the opening and closing balance rows are drawn but never expected. All returns the six in a
 * fixed order.
 */
#include "support/LanguageStatements.h"

#include "support/StatementDrawing.h"

namespace TestSupport::LanguageStatements {
namespace {

using namespace StatementDrawing;

// What differs between the languages; the layout is the same for all.
struct TLayout {
  QString Bank;
  // Lines drawn under the bank name, 10 apart, starting at y 64.
  QStringList Address;
  QString AccountLabel;
  QString Period;
  // There must be at least five columns, because Draw places the totals by the x of indices 2, 3
  // and 4.
  QList<TColumn> Columns;
  // Drawn as given. Balance rows carry their figure in the last column.
  QList<TRow> Rows;
  // A totals line under the rows: its label and the amounts under the debit
  // and credit titles (columns 3 and 4).
  QString TotalsLabel;
  // Printed as given, in the statement's own number format.
  QString TotalDebits;
  QString TotalCredits;
  // Drawn at the bottom of the page, at y 760.
  QString Footer;
};

// Draws the page and moves expected into the result. The statement name, a day/month/year
// preference and a comma decimal mark are set the same way for every language.
TSampleStatement Draw(const QString& name, const TLayout& layout, QList<TExpectedTransaction> expected) {
  TSampleStatement s;
  s.Name = name;
  s.PreferredDateFormat = QStringLiteral("D/M/Y");
  s.DecimalMark = QLatin1Char(',');
  TDrawer d(s.Pdf.AddPage(kPageWidth, kPageHeight));
  d.At(40, 50, layout.Bank, 15);
  double top = 64;
  for (const QString& line : layout.Address) {
    d.At(40, top, line, 8);
    top += 10;
  }
  d.At(40, 118, QStringLiteral("M. Exemplo"), 10);
  d.At(40, 130, QStringLiteral("Rua 8"), 10);
  d.At(360, 118, layout.AccountLabel, 9);
  d.Right(570, 118, QStringLiteral("0012345678"), 9);
  d.At(360, 132, layout.Period, 9);
  // Rows start at y 190. DrawTable returns the y below them, and the totals line sits 4 under
  // that.
  top = DrawTable(d, 190, layout.Columns, layout.Rows);
  // The label starts where the description column starts. The debit and credit totals are
  // right-aligned on their columns' x, like the amounts above them.
  d.At(layout.Columns[2].X, top + 4, layout.TotalsLabel);
  d.Right(layout.Columns[3].X, top + 4, layout.TotalDebits);
  d.Right(layout.Columns[4].X, top + 4, layout.TotalCredits);
  d.At(40, 760, layout.Footer, 7);
  s.Expected = std::move(expected);
  return s;
}

// Every expected transaction here has an empty last field.
TExpectedTransaction Tx(QDate date, double amount, const QString& memo) {
  return TExpectedTransaction{date, amount, memo, QString()};
}

}  // namespace

TSampleStatement German() {
  TLayout l;
  l.Bank = QStringLiteral("Sparkasse Musterstadt");
  l.Address = {QStringLiteral("Hauptstraße 1"), QStringLiteral("12345 Musterstadt")};
  l.AccountLabel = QStringLiteral("Kontonummer");
  l.Period = QStringLiteral("Kontoauszug vom 01.03.2017 bis 31.03.2017");
  l.Columns = {{QStringLiteral("Buchungstag"), 40, false},
               {QStringLiteral("Valuta"), 100, false},
               {QStringLiteral("Verwendungszweck"), 160, false},
               {QStringLiteral("Soll"), 470, true},
               {QStringLiteral("Haben"), 570, true}};
  // The rows give day and month only; the year appears only in the period line. Closing balance:
  // 1.250,00 + 2.350,00 - 96,90 = 3.503,10.
  l.Rows = {{"01.03.", "01.03.", "Alter Kontostand", "", "1.250,00"},
            {"02.03.", "02.03.", "Lastschrift Stadtwerke Musterstadt", "84,50", ""},
            {"06.03.", "06.03.", "Gehalt Muster GmbH", "", "2.350,00"},
            {"15.03.", "16.03.", "Kartenzahlung Bäckerei Sonne", "12,40", ""},
            {"31.03.", "31.03.", "Neuer Kontostand", "", "3.503,10"}};
  l.TotalsLabel = QStringLiteral("Summe der Umsätze");
  // The debits are 84,50 + 12,40 = 96,90, and the salary is the only credit.
  l.TotalDebits = QStringLiteral("96,90");
  l.TotalCredits = QStringLiteral("2.350,00");
  l.Footer = QStringLiteral("Sparkasse Musterstadt, Anstalt des öffentlichen Rechts");
  // The card payment is expected on its booking date, the 15th, not on its value date, the 16th.
  return Draw(QStringLiteral("German"), l,
              {Tx({2017, 3, 2}, -84.50, "Lastschrift Stadtwerke Musterstadt"),
               Tx({2017, 3, 6}, 2350.00, "Gehalt Muster GmbH"),
               Tx({2017, 3, 15}, -12.40, QStringLiteral("Kartenzahlung Bäckerei Sonne"))});
}

// The column titles are in capitals and the row dates give no year.
TSampleStatement French() {
  TLayout l;
  l.Bank = QStringLiteral("Banque du Littoral");
  l.Address = {QStringLiteral("12 quai des Chartrons"), QStringLiteral("33000 Bordeaux")};
  l.AccountLabel = QStringLiteral("Numéro de compte");
  l.Period = QStringLiteral("Relevé du 01/03/2017 au 31/03/2017");
  l.Columns = {{QStringLiteral("DATE"), 40, false},
               {QStringLiteral("VALEUR"), 100, false},
               {QStringLiteral("LIBELLE"), 160, false},
               {QStringLiteral("DEBIT"), 470, true},
               {QStringLiteral("CREDIT"), 570, true}};
  // There is no closing balance row here, unlike German. The debits total 64,20 + 45,90 = 110,10.
  l.Rows = {{"01/03", "01/03", "SOLDE PRECEDENT", "", "1.250,00"},
            {"03/03", "03/03", "PRLV SEPA ENERGIE OCEANE", "64,20", ""},
            {"07/03", "07/03", "VIR SEPA SALAIRE ATLANTIQUE", "", "2.100,00"},
            {"18/03", "19/03", "CB MARCHE DES CAPUCINS", "45,90", ""}};
  l.TotalsLabel = QStringLiteral("TOTAL DES OPERATIONS");
  l.TotalDebits = QStringLiteral("110,10");
  l.TotalCredits = QStringLiteral("2.100,00");
  l.Footer = QStringLiteral("Banque du Littoral, société anonyme");
  // Expected dates follow the first date column, so the card purchase is expected on the 18th even
  // though it is valued on the 19th.
  return Draw(QStringLiteral("French"), l,
              {Tx({2017, 3, 3}, -64.20, "PRLV SEPA ENERGIE OCEANE"),
               Tx({2017, 3, 7}, 2100.00, "VIR SEPA SALAIRE ATLANTIQUE"),
               Tx({2017, 3, 18}, -45.90, "CB MARCHE DES CAPUCINS")});
}

// The date columns are wider here: the second column starts at 110 and the description at 180,
// against 100 and 160 elsewhere.
TSampleStatement Italian() {
  TLayout l;
  l.Bank = QStringLiteral("Banca della Laguna");
  l.Address = {QStringLiteral("Fondamenta Nuove 5"), QStringLiteral("30121 Venezia")};
  l.AccountLabel = QStringLiteral("Conto corrente");
  l.Period = QStringLiteral("Periodo dal 01/03/2017 al 31/03/2017");
  l.Columns = {{QStringLiteral("Data contabile"), 40, false},
               {QStringLiteral("Data valuta"), 110, false},
               {QStringLiteral("Descrizione operazione"), 180, false},
               {QStringLiteral("Addebiti"), 470, true},
               {QStringLiteral("Accrediti"), 570, true}};
  // Both columns hold full dates. Closing balance: 1.250,00 + 1.980,00 - 81,15 = 3.148,85, where
  // 81,15 = 23,80 + 57,35.
  l.Rows = {{"01/03/2017", "01/03/2017", "Saldo iniziale", "", "1.250,00"},
            {"04/03/2017", "04/03/2017", "Pagamento POS Farmacia Rialto", "23,80", ""},
            {"10/03/2017", "10/03/2017", "Bonifico a vostro favore Stipendio", "", "1.980,00"},
            {"21/03/2017", "22/03/2017", "Addebito SDD Gas Lagunare", "57,35", ""},
            {"31/03/2017", "31/03/2017", "Saldo finale", "", "3.148,85"}};
  l.TotalsLabel = QStringLiteral("Totale movimenti");
  l.TotalDebits = QStringLiteral("81,15");
  l.TotalCredits = QStringLiteral("1.980,00");
  l.Footer = QStringLiteral("Banca della Laguna S.p.A.");
  // The gas debit is expected on the 21st, its booking date, not the 22nd.
  return Draw(QStringLiteral("Italian"), l,
              {Tx({2017, 3, 4}, -23.80, "Pagamento POS Farmacia Rialto"),
               Tx({2017, 3, 10}, 1980.00, "Bonifico a vostro favore Stipendio"),
               Tx({2017, 3, 21}, -57.35, "Addebito SDD Gas Lagunare")});
}

TSampleStatement Spanish() {
  TLayout l;
  l.Bank = QStringLiteral("Caja del Puerto");
  l.Address = {QStringLiteral("Paseo Marítimo 20"), QStringLiteral("11001 Cádiz")};
  l.AccountLabel = QStringLiteral("Número de cuenta");
  l.Period = QStringLiteral("Extracto del 01/03/2017 al 31/03/2017");
  l.Columns = {{QStringLiteral("Fecha"), 40, false},
               {QStringLiteral("F. valor"), 100, false},
               {QStringLiteral("Concepto"), 160, false},
               {QStringLiteral("Cargos"), 470, true},
               {QStringLiteral("Abonos"), 570, true}};
  // As in French, there is no closing row. The debits total 31,15 + 18,60 = 49,75.
  l.Rows = {{"01/03/2017", "01/03/2017", "Saldo anterior", "", "1.250,00"},
            {"05/03/2017", "05/03/2017", "Recibo Aguas de la Bahía", "31,15", ""},
            {"09/03/2017", "09/03/2017", "Transferencia recibida Nómina", "", "1.725,00"},
            {"24/03/2017", "24/03/2017", "Compra tarjeta Mercado Central", "18,60", ""}};
  l.TotalsLabel = QStringLiteral("Total movimientos");
  l.TotalDebits = QStringLiteral("49,75");
  l.TotalCredits = QStringLiteral("1.725,00");
  l.Footer = QStringLiteral("Caja del Puerto, S.A.");
  // Memos with accented letters are built with QStringLiteral; plain ones convert from the char
  // literal.
  return Draw(QStringLiteral("Spanish"), l,
              {Tx({2017, 3, 5}, -31.15, QStringLiteral("Recibo Aguas de la Bahía")),
               Tx({2017, 3, 9}, 1725.00, QStringLiteral("Transferencia recibida Nómina")),
               Tx({2017, 3, 24}, -18.60, "Compra tarjeta Mercado Central")});
}

TSampleStatement Portuguese() {
  TLayout l;
  l.Bank = QStringLiteral("Banco do Tejo");
  l.Address = {QStringLiteral("Avenida da Liberdade 10"), QStringLiteral("1250-096 Lisboa")};
  l.AccountLabel = QStringLiteral("Conta");
  l.Period = QStringLiteral("Período de 01/03/2017 a 31/03/2017");
  l.Columns = {{QStringLiteral("Data mov."), 40, false},
               {QStringLiteral("Data valor"), 100, false},
               {QStringLiteral("Descritivo"), 160, false},
               {QStringLiteral("Débito"), 470, true},
               {QStringLiteral("Crédito"), 570, true}};
  // Debits are 42,10 + 9,95 = 52,05, so the closing balance is 1.250,00 + 1.430,00 - 52,05 =
  // 2.627,95.
  l.Rows = {{"01/03/2017", "01/03/2017", "Saldo anterior", "", "1.250,00"},
            {"06/03/2017", "06/03/2017", "Pagamento de serviços Luz", "42,10", ""},
            {"12/03/2017", "12/03/2017", "Transferência Ordenado", "", "1.430,00"},
            {"27/03/2017", "27/03/2017", "Compra Mercearia Alfama", "9,95", ""},
            {"31/03/2017", "31/03/2017", "Saldo final", "", "2.627,95"}};
  l.TotalsLabel = QStringLiteral("Total de movimentos");
  l.TotalDebits = QStringLiteral("52,05");
  l.TotalCredits = QStringLiteral("1.430,00");
  l.Footer = QStringLiteral("Banco do Tejo, S.A.");
  return Draw(QStringLiteral("Portuguese"), l,
              {Tx({2017, 3, 6}, -42.10, QStringLiteral("Pagamento de serviços Luz")),
               Tx({2017, 3, 12}, 1430.00, QStringLiteral("Transferência Ordenado")),
               Tx({2017, 3, 27}, -9.95, "Compra Mercearia Alfama")});
}

TSampleStatement Dutch() {
  TLayout l;
  l.Bank = QStringLiteral("Polderbank");
  l.Address = {QStringLiteral("Dijkweg 3"), QStringLiteral("1011 AB Amsterdam")};
  l.AccountLabel = QStringLiteral("Rekeningnummer");
  // Dates use hyphens in both the period line and the rows.
  l.Period = QStringLiteral("Periode van 01-03-2017 tot 31-03-2017");
  // The description column starts at 170 here.
  l.Columns = {{QStringLiteral("Datum"), 40, false},
               {QStringLiteral("Rentedatum"), 100, false},
               {QStringLiteral("Omschrijving"), 170, false},
               {QStringLiteral("Af"), 470, true},
               {QStringLiteral("Bij"), 570, true}};
  // Debits are 7,85 + 36,40 = 44,25, so the closing balance is 1.250,00 + 2.240,00 - 44,25 =
  // 3.445,75.
  l.Rows = {{"01-03-2017", "01-03-2017", "Beginsaldo", "", "1.250,00"},
            {"03-03-2017", "03-03-2017", "Betaalautomaat Bakkerij Molen", "7,85", ""},
            {"08-03-2017", "08-03-2017", "Salaris Grachtzicht BV", "", "2.240,00"},
            {"20-03-2017", "20-03-2017", "Incasso Waterschap", "36,40", ""},
            {"31-03-2017", "31-03-2017", "Eindsaldo", "", "3.445,75"}};
  l.TotalsLabel = QStringLiteral("Totaal af en bij");
  l.TotalDebits = QStringLiteral("44,25");
  l.TotalCredits = QStringLiteral("2.240,00");
  l.Footer = QStringLiteral("Polderbank N.V., Amsterdam");
  return Draw(QStringLiteral("Dutch"), l,
              {Tx({2017, 3, 3}, -7.85, "Betaalautomaat Bakkerij Molen"),
               Tx({2017, 3, 8}, 2240.00, "Salaris Grachtzicht BV"),
               Tx({2017, 3, 20}, -36.40, "Incasso Waterschap")});
}

// Each call builds a fresh statement, in the order German, French, Italian, Spanish, Portuguese,
// Dutch.
QList<TSampleStatement> All() { return {German(), French(), Italian(), Spanish(), Portuguese(), Dutch()}; }

}  // namespace TestSupport::LanguageStatements
