/*
 * Builds sample bank statements as PDFs, each paired with the transactions a reader should
 * extract, for layouts that test particular reading rules. Every builder starts from Statement for
 * the shared defaults. It then adds pages to the statement's TPdfWriter and draws on them through
 * a TDrawer, using StatementDrawing::DrawTable or hand-placed At and Right calls where exact
 * positions matter. Finally it fills Expected plus overrides such as DecimalMark, CurrentYear or
 * PreferredDateFormat. Several builders use TPdfWriter::TextWidth so that two texts meet exactly
 * one blank apart.
 */
#include "support/ReaderRuleStatements.h"

#include "support/StatementDrawing.h"

namespace TestSupport::ReaderRuleStatements {
namespace {

using StatementDrawing::TColumn;
using StatementDrawing::TDrawer;

// Sets day-first dates and a current year of 2024 for every sample; builders override these where
// their printed dates need it.
TSampleStatement Statement(const QString& name) {
  TSampleStatement s;
  s.Name = name;
  s.PreferredDateFormat = QStringLiteral("D/M/Y");
  s.CurrentYear = 2024;
  return s;
}

// Puts a bank name in larger type and three address lines above the table, so the readers must
// skip header text before the transactions.
void Letterhead(TDrawer& d, const QString& bank) {
  d.At(40, 50, bank, 14);
  d.At(40, 100, QStringLiteral("ALEX J SAMPLE"));
  d.At(40, 112, QStringLiteral("7 Orchard Row"));
  d.At(40, 124, QStringLiteral("Fairhaven"));
}

// Every row built here is dated 2024, and its last field is left empty.
TExpectedTransaction Row(int month, int day, double amount, const char* memo) {
  return {QDate(2024, month, day), amount, QString::fromUtf8(memo), QString()};
}

// Date | Description | Amount | Balance in English, amounts marked "Cr" when
// they are credits, the balance always in credit.
const QList<TColumn> kMarkedColumns = {{QStringLiteral("Date"), 40, false},
                                       {QStringLiteral("Description"), 110, false},
                                       {QStringLiteral("Amount"), 460, true},
                                       {QStringLiteral("Balance"), 560, true}};

}  // namespace

// The headings are in Afrikaans and a "Kt" suffix marks credits, so unmarked amounts are debits.
// The first balance carries no Kt, meaning 1,250.00 overdrawn, and the 5,000.00Kt salary brings it
// to 3,750.00Kt: -1,250 + 5,000 = 3,750.
TSampleStatement CreditsMarkedKt() {
  TSampleStatement s = Statement(QStringLiteral("CreditsMarkedKt"));
  TDrawer d(s.Pdf.AddPage());
  Letterhead(d, QStringLiteral("Suidkus Spaarbank"));
  d.At(40, 160, QStringLiteral("Transaksies"), 11);
  StatementDrawing::DrawTable(d, 200,
                              {{QStringLiteral("Datum"), 40, false},
                               {QStringLiteral("Beskrywing"), 110, false},
                               {QStringLiteral("Bedrag"), 460, true},
                               {QStringLiteral("Saldo"), 560, true}},
                              {{"02/02/2024", "Kruideniersware Oosrand", "250.00", "1,250.00"},
                               {"05/02/2024", "Salaris Noordwind Bpk", "5,000.00Kt", "3,750.00Kt"},
                               {"07/02/2024", "Kontant onttrekking", "300.00", "3,450.00Kt"},
                               {"09/02/2024", "Terugbetaling Winkel", "45.50Kt", "3,495.50Kt"}});
  // The signs follow the suffix: "250.00" gives -250.00 and "45.50Kt" gives +45.50.
  s.Expected = {Row(2, 2, -250.00, "Kruideniersware Oosrand"), Row(2, 5, 5000.00, "Salaris Noordwind Bpk"),
                Row(2, 7, -300.00, "Kontant onttrekking"), Row(2, 9, 45.50, "Terugbetaling Winkel")};
  return s;
}

// After the closing balance, a summary box prints amounts right-aligned at 460, the amount
// column's edge. Only the three table rows are expected, so those summary lines must not become
// transactions.
TSampleStatement TurnoverBoxAfterClosingBalance() {
  TSampleStatement s = Statement(QStringLiteral("TurnoverBoxAfterClosingBalance"));
  TDrawer d(s.Pdf.AddPage());
  Letterhead(d, QStringLiteral("Eastcape Mutual Bank"));
  // The value DrawTable returns is the base for the lines drawn after the table.
  double top = StatementDrawing::DrawTable(d, 200, kMarkedColumns,
                                           {{"03/03/2024", "Grocer Eastside", "120.00", "880.00Cr"},
                                            {"06/03/2024", "Salary Northwind Ltd", "2,000.00Cr", "2,880.00Cr"},
                                            {"08/03/2024", "Water Board", "80.00", "2,800.00Cr"}});
  // The closing balance, then boxes whose amounts stand in the amount column.
  d.At(110, top + 4, QStringLiteral("Closing Balance"));
  // The closing balance stands in the balance column at 560, just like a row's balance.
  d.Right(560, top + 4, QStringLiteral("2,800.00Cr"));
  d.At(110, top + 24, QStringLiteral("Turnover for Statement Period"));
  d.At(110, top + 36, QStringLiteral("No. Credit Transactions 1"));
  // These turnover figures repeat table sums: 2,000.00Cr is the one credit and 200.00 is 120 + 80,
  // the two debits.
  d.Right(460, top + 36, QStringLiteral("2,000.00Cr"));
  d.At(110, top + 48, QStringLiteral("No. Debit Transactions 2"));
  d.Right(460, top + 48, QStringLiteral("200.00"));
  d.At(110, top + 60, QStringLiteral("Interest earned at 0.50 %"));
  d.Right(460, top + 60, QStringLiteral("1.20"));
  // The three table rows are expected; none of the summary box amounts appear.
  s.Expected = {Row(3, 3, -120.00, "Grocer Eastside"), Row(3, 6, 2000.00, "Salary Northwind Ltd"),
                Row(3, 8, -80.00, "Water Board")};
  return s;
}

// The fourth row's 310.00Cr does not move the balance, which is 540.00Cr before and after.
// Expected leaves that row out, so a reader must drop a credit that the running balance does not
// show.
TSampleStatement CollectionAttemptRepeatsBalance() {
  TSampleStatement s = Statement(QStringLiteral("CollectionAttemptRepeatsBalance"));
  TDrawer d(s.Pdf.AddPage());
  Letterhead(d, QStringLiteral("Eastcape Mutual Bank"));
  StatementDrawing::DrawTable(d, 200, kMarkedColumns,
                              {{"03/03/2024", "Grocer Eastside", "120.00", "880.00Cr"},
                               {"04/03/2024", "Debit Order Insurer 77", "310.00", "570.00Cr"},
                               {"04/03/2024", "Airtime Prepaid", "30.00", "540.00Cr"},
                               {"04/03/2024", "Collection Attempt Insurer 77", "310.00Cr", "540.00Cr"},
                               {"05/03/2024", "Water Board", "80.00", "460.00Cr"}});
  // The other three debits do move the balance: 880 - 310 = 570, 570 - 30 = 540 and 540 - 80 =
  // 460.
  s.Expected = {Row(3, 3, -120.00, "Grocer Eastside"), Row(3, 4, -310.00, "Debit Order Insurer 77"),
                Row(3, 4, -30.00, "Airtime Prepaid"), Row(3, 5, -80.00, "Water Board")};
  return s;
}

// Each Portuguese row has two lines: a time under the date and a second description line under the
// memo. Expected joins the two memo lines with a space. Credits and debits sit in separate
// columns, and debits carry a leading minus before "R$".
TSampleStatement TimeUnderTheDate() {
  TSampleStatement s = Statement(QStringLiteral("TimeUnderTheDate"));
  TDrawer d(s.Pdf.AddPage());
  Letterhead(d, QStringLiteral("Banco Litoral"));
  // The date heading itself spans two lines, "Data e" above "hora".
  d.At(40, 170, QStringLiteral("Data e"));
  d.At(110, 170, QStringLiteral("Descrição"));
  d.Right(380, 170, QStringLiteral("Crédito"));
  d.Right(470, 170, QStringLiteral("Débito"));
  d.Right(560, 170, QStringLiteral("Saldo"));
  d.At(40, 180, QStringLiteral("hora"));
  struct TPrinted {
    const char* Date;
    const char* Memo;
    const char* Second;
    const char* In;
    const char* Out;
    const char* Balance;
  };
  const TPrinted rows[] = {
      {"07/10/2024", "TED Recebida", "Cliente Alfa Ltda", "R$ 10.000,00", "", "R$ 16.000,00"},
      {"10/10/2024", "Pagamento Boleto", "Fornecedor Beta", "", "-R$ 5.056,07", "R$ 10.943,93"},
      {"23/10/2024", "Tarifa Manut Conta", "Out/2024", "", "-R$ 17,90", "R$ 10.926,03"}};
  double top = 198;
  for (const TPrinted& r : rows) {
    d.At(40, top, QString::fromUtf8(r.Date));
    d.At(110, top, QString::fromUtf8(r.Memo));
    // An empty string skips that column, so each row shows only one amount.
    if (*r.In) d.Right(380, top, QString::fromUtf8(r.In));
    if (*r.Out) d.Right(470, top, QString::fromUtf8(r.Out));
    d.Right(560, top, QString::fromUtf8(r.Balance));
    // The time line sits 9 below the row; the reader must keep it out of the amounts and must not
    // start a new row with it.
    d.At(40, top + 9, QStringLiteral("00h00"));
    d.At(110, top + 9, QString::fromUtf8(r.Second));
    // Rows are 30 apart, which leaves room for the second line.
    top += 30;
  }
  s.Expected = {{QDate(2024, 10, 7), 10000.00, QStringLiteral("TED Recebida Cliente Alfa Ltda"), QString()},
                {QDate(2024, 10, 10), -5056.07, QStringLiteral("Pagamento Boleto Fornecedor Beta"), QString()},
                {QDate(2024, 10, 23), -17.90, QStringLiteral("Tarifa Manut Conta Out/2024"), QString()}};
  // With a decimal comma, "R$ 5.056,07" reads as 5056.07, the dot being the thousands separator.
  s.DecimalMark = QLatin1Char(',');
  return s;
}

// The header and rows are placed by hand so that the money-in column can be set from the width of
// the second row's description.
TSampleStatement AmountInTheDescriptionRun() {
  TSampleStatement s = Statement(QStringLiteral("AmountInTheDescriptionRun"));
  TDrawer d(s.Pdf.AddPage());
  Letterhead(d, QStringLiteral("Harbour Broker Bank"));
  // The money-in column ends one blank after the long description of the
  // second row, whose amount the extractor then reads into the same text.
  const QString memo = QStringLiteral("Sell order Widget Corporation Holdings quantity: 4.5");
  const QString amount = QStringLiteral("1,023.04");
  // The amount is right-aligned at in, so it starts at in - width(amount) = 150 + width(memo + "
  // "), exactly one blank after the memo that starts at 150.
  const double in = 150 + TPdfWriter::TextWidth(memo + QLatin1Char(' '), 9) + TPdfWriter::TextWidth(amount, 9);
  // Money out is right-aligned 70 points right of money in.
  const double out = in + 70;
  d.At(40, 200, QStringLiteral("DATE"));
  d.At(90, 200, QStringLiteral("TYPE"));
  d.At(150, 200, QStringLiteral("DESCRIPTION"));
  d.Right(in, 200, QStringLiteral("MONEY IN"));
  d.Right(out, 200, QStringLiteral("MONEY OUT"));
  d.Right(570, 200, QStringLiteral("BALANCE"));
  // An empty moneyIn or moneyOut skips that column, so each row prints one amount.
  const auto row = [&](double top, const char* date, const char* type, const QString& text, const QString& moneyIn,
                       const char* moneyOut, const char* balance) {
    d.At(40, top, QString::fromUtf8(date));
    d.At(90, top, QString::fromUtf8(type));
    d.At(150, top, text);
    if (!moneyIn.isEmpty()) d.Right(in, top, moneyIn);
    if (*moneyOut) d.Right(out, top, QString::fromUtf8(moneyOut));
    d.Right(570, top, QString::fromUtf8(balance));
  };
  row(216, "02/09/2024", "Card", QStringLiteral("Harbour Cafe paid USD 12.00"), QString(), "11.05", "988.95");
  // On this row the memo and its amount meet one blank apart, as computed above.
  row(229, "03/09/2024", "Trade", memo, amount, "", "2,011.99");
  row(242, "04/09/2024", "Transfer", QStringLiteral("Outgoing transfer"), QString(), "500.00", "1,511.99");
  // The keyword reader puts the type after the description.
  s.Expected = {Row(9, 2, -11.05, "Harbour Cafe paid USD 12.00 Card"),
                Row(9, 3, 1023.04, "Sell order Widget Corporation Holdings quantity: 4.5 Trade"),
                Row(9, 4, -500.00, "Outgoing transfer Transfer")};
  return s;
}

// Both money headings are printed as one text at 330. out is where the second word starts, 330 +
// width("ZAHLUNGSEINGANG "), so the reader must split the heading to find two columns.
TSampleStatement MoneyTitlesInOneText() {
  TSampleStatement s = Statement(QStringLiteral("MoneyTitlesInOneText"));
  TDrawer d(s.Pdf.AddPage());
  Letterhead(d, QStringLiteral("Nordhafen Bank"));
  const QString in = QStringLiteral("ZAHLUNGSEINGANG");
  const double out = 330 + TPdfWriter::TextWidth(in + QLatin1Char(' '), 9);
  d.At(40, 200, QStringLiteral("DATUM"));
  d.At(110, 200, QStringLiteral("BESCHREIBUNG"));
  d.At(330, 200, in + QStringLiteral(" ZAHLUNGSAUSGANG"));
  d.Right(560, 200, QStringLiteral("SALDO"));
  struct TPrinted {
    const char* Date;
    const char* Memo;
    const char* In;
    const char* Out;
    const char* Balance;
  };
  // Euro amounts use a decimal comma. The balances check out: 1,000 + 31.47 = 1,031.47, then -
  // 7.35 = 1,024.12, then - 550 = 474.12.
  const TPrinted rows[] = {{"02/01/2024", "Zinsgutschrift", "31,47 €", "", "1.031,47 €"},
                           {"03/01/2024", "Kartenzahlung Bäckerei", "", "7,35 €", "1.024,12 €"},
                           {"05/01/2024", "Überweisung Miete", "", "550,00 €", "474,12 €"}};
  double top = 216;
  for (const TPrinted& r : rows) {
    d.At(40, top, QString::fromUtf8(r.Date));
    d.At(110, top, QString::fromUtf8(r.Memo));
    // Amounts are set left at the start of their heading word, not right-aligned.
    if (*r.In) d.At(330, top, QString::fromUtf8(r.In));
    if (*r.Out) d.At(out, top, QString::fromUtf8(r.Out));
    d.Right(560, top, QString::fromUtf8(r.Balance));
    top += 13;
  }
  s.Expected = {Row(1, 2, 31.47, "Zinsgutschrift"), Row(1, 3, -7.35, "Kartenzahlung Bäckerei"),
                Row(1, 5, -550.00, "Überweisung Miete")};
  s.DecimalMark = QLatin1Char(',');
  return s;
}

// A document-number column stands between memo and amount, and its values look like amounts, such
// as "51.203.001" with thousands dots. Amounts end in C for credit or D for debit. The balance is
// printed only on some rows.
TSampleStatement DocumentNumbersBesideAmounts() {
  TSampleStatement s = Statement(QStringLiteral("DocumentNumbersBesideAmounts"));
  struct TPrinted {
    const char* Date;
    const char* Memo;
    const char* Document;
    const char* Amount;
    const char* Balance;
  };
  // top is taken by value and moves down 13 per row; an empty Document or Balance skips that
  // column.
  const auto draw = [](TDrawer& d, double top, const QList<TPrinted>& rows) {
    for (const TPrinted& r : rows) {
      d.At(40, top, QString::fromUtf8(r.Date));
      d.At(110, top, QString::fromUtf8(r.Memo));
      if (*r.Document) d.Right(330, top, QString::fromUtf8(r.Document));
      d.Right(460, top, QString::fromUtf8(r.Amount));
      if (*r.Balance) d.Right(560, top, QString::fromUtf8(r.Balance));
      top += 13;
    }
  };
  // Only the first page has the letterhead and headings.
  TDrawer first(s.Pdf.AddPage());
  Letterhead(first, QStringLiteral("Banco Serrano"));
  first.At(40, 200, QStringLiteral("Dt. movimento"));
  first.At(110, 200, QStringLiteral("Histórico"));
  first.Right(330, 200, QStringLiteral("Documento"));
  first.Right(460, 200, QStringLiteral("Valor R$"));
  first.Right(560, 200, QStringLiteral("Saldo"));
  // The opening-balance row has no amount and is not expected. The next two rows credit and debit
  // the same 705,182.00, leaving the balance at 0,00 C.
  draw(first, 216,
       {{"31/10/2024", "Saldo Anterior", "", "", "0,00 C"},
        {"01/11/2024", "Repasse", "51.203.001", "705.182,00 C", ""},
        {"01/11/2024", "Aplicação Fundo", "1.338", "705.182,00 D", "0,00 C"}});
  // The second page has no headings, and its rows start at 60.
  TDrawer second(s.Pdf.AddPage());
  // The first three rows sum to zero, 6,727.22 - 1,307.34 - 5,419.88 = 0.00, matching the 0,00 C
  // on the third. The last two rows show no balance at all.
  draw(second, 60,
       {{"05/11/2024", "Repasse", "51.203.001", "6.727,22 C", ""},
        {"05/11/2024", "Transferência enviada", "553.793", "1.307,34 D", ""},
        {"05/11/2024", "Aplicação Fundo", "1.338", "5.419,88 D", "0,00 C"},
        {"06/11/2024", "Resgate Fundo", "1.201.338", "2.000,00 C", ""},
        {"06/11/2024", "Tarifa", "12.001", "15,50 D", ""}});
  // The readers differ in where the document numbers go (memo or check
  // number): only dates and amounts are compared.
  s.Expected = {Row(11, 1, 705182.00, ""), Row(11, 1, -705182.00, ""), Row(11, 5, 6727.22, ""),
                Row(11, 5, -1307.34, ""), Row(11, 5, -5419.88, ""),    Row(11, 6, 2000.00, ""),
                Row(11, 6, -15.50, "")};
  return s;
}

// Each date is split over three lines: the day, "Jan." 8 below it and "2024" 15 below it. The
// current year is set to 2023, so the expected 2024 can come only from the printed year line.
TSampleStatement DateOverThreeLines() {
  TSampleStatement s = Statement(QStringLiteral("DateOverThreeLines"));
  s.CurrentYear = 2023;
  s.DecimalMark = QLatin1Char(',');
  TDrawer d(s.Pdf.AddPage());
  Letterhead(d, QStringLiteral("Nordhafen Bank"));
  // The summary boxes above the table repeat the money headings at other x positions and must not
  // be read as the table.
  const auto box = [&d](double x, const char* label, const char* value) {
    d.At(x, 170, QString::fromUtf8(label), 8);
    d.At(x, 186, QString::fromUtf8(value), 8);
  };
  box(40, "PRODUKT", "Girokonto");
  box(140, "ANFANGSSALDO", "1.000,00 €");
  box(230, "ZAHLUNGSEINGANG", "31,20 €");
  box(330, "ZAHLUNGSAUSGANG", "651,48 €");
  box(480, "ENDSALDO", "379,72 €");
  // Headings and rows here all use size 8.
  d.At(40, 240, QStringLiteral("DATUM"), 8);
  d.At(70, 240, QStringLiteral("TYP"), 8);
  d.At(160, 240, QStringLiteral("BESCHREIBUNG"), 8);
  // The money-out amounts start where the title's second word does.
  const QString titles = QStringLiteral("ZAHLUNGSEINGANG ZAHLUNGSAUSGANG");
  // Money out starts where the heading's second word does: 368 plus the width of the first word
  // and one blank, at size 8.
  const double outLeft = 368 + TPdfWriter::TextWidth(QStringLiteral("ZAHLUNGSEINGANG "), 8);
  d.At(368, 240, titles, 8);
  d.Right(560, 240, QStringLiteral("SALDO"), 8);
  struct TPrinted {
    const char* Day;
    const char* Type;
    const char* Above;  // a description line above the amounts' line
    const char* Memo;
    const char* In;
    const char* Out;
    const char* Balance;
  };
  // The balances tie out with the boxes: 1,000 + 31.20 - 7.40 - 44.08 - 600 = 379.72, and the out
  // total is 7.40 + 44.08 + 600 = 651.48.
  const TPrinted rows[] = {{"02", "Zinsen", "", "Zinszahlung", "31,20 €", "", "1.031,20 €"},
                           {"03", "Karte", "", "Bäckerei Morgenrot", "", "7,40 €", "1.023,80 €"},
                           {"05", "Lastschrift", "Lastschrift an Stadtwerke", "Abschlag Januar", "", "44,08 €",
                            "979,72 €"},
                           {"08", "Überweisung", "", "Miete Januar", "", "600,00 €", "379,72 €"}};
  double top = 258;
  for (const TPrinted& r : rows) {
    d.At(40, top, QString::fromUtf8(r.Day), 8);
    // The extra line sits 4 below the day line, between it and the amounts' line.
    if (*r.Above) d.At(160, top + 4, QString::fromUtf8(r.Above), 8);
    // The amounts, type and memo share the "Jan." line.
    d.At(40, top + 8, QStringLiteral("Jan."), 8);
    d.At(70, top + 8, QString::fromUtf8(r.Type), 8);
    d.At(160, top + 8, QString::fromUtf8(r.Memo), 8);
    if (*r.In) d.At(368, top + 8, QString::fromUtf8(r.In), 8);
    if (*r.Out) d.At(outLeft, top + 8, QString::fromUtf8(r.Out), 8);
    d.Right(560, top + 8, QString::fromUtf8(r.Balance), 8);
    d.At(40, top + 15, QStringLiteral("2024"), 8);
    // 39 points per row leaves room for the three date lines.
    top += 39;
  }
  // Memos are left empty here; each date comes from the day, "Jan." and the printed year.
  s.Expected = {{QDate(2024, 1, 2), 31.20, QString(), QString()},
                {QDate(2024, 1, 3), -7.40, QString(), QString()},
                {QDate(2024, 1, 5), -44.08, QString(), QString()},
                {QDate(2024, 1, 8), -600.00, QString(), QString()}};
  return s;
}

// The headings are size 8 while the rows use the drawer's default size. Money in is set left at
// 330 and money out at 420.
TSampleStatement AmountGluedToTheDescription() {
  TSampleStatement s = Statement(QStringLiteral("AmountGluedToTheDescription"));
  s.DecimalMark = QLatin1Char(',');
  TDrawer d(s.Pdf.AddPage());
  Letterhead(d, QStringLiteral("Nordhafen Bank"));
  d.At(40, 200, QStringLiteral("DATUM"), 8);
  d.At(110, 200, QStringLiteral("BESCHREIBUNG"), 8);
  d.At(330, 200, QStringLiteral("ZAHLUNGSEINGANG"), 8);
  d.At(420, 200, QStringLiteral("ZAHLUNGSAUSGANG"), 8);
  d.Right(560, 200, QStringLiteral("SALDO"), 8);
  // The money-in amount starts one blank after the long description of the
  // second row, and the PDF prints both as one text.
  const QString memo = QStringLiteral("Gutschrift von Kunde Alfa Handelsgesellschaft");
  // The text drawn at glued is the memo, a blank and the amount, so the amount starts at glued +
  // width(memo + " ") = 330, under its heading.
  const double glued = 330 - TPdfWriter::TextWidth(memo + QLatin1Char(' '), 9);
  d.At(40, 216, QStringLiteral("02.01.2024"));
  d.At(110, 216, QStringLiteral("Kartenzahlung Bäckerei"));
  d.At(420, 216, QStringLiteral("7,40 €"));
  d.Right(560, 216, QStringLiteral("992,60 €"));
  d.At(40, 229, QStringLiteral("03.01.2024"));
  // Memo and amount form one text string, which the reader must split at the amount.
  d.At(glued, 229, memo + QStringLiteral(" 250,00 €"));
  d.Right(560, 229, QStringLiteral("1.242,60 €"));
  d.At(40, 242, QStringLiteral("05.01.2024"));
  d.At(110, 242, QStringLiteral("Überweisung Miete"));
  d.At(420, 242, QStringLiteral("600,00 €"));
  d.Right(560, 242, QStringLiteral("642,60 €"));
  // The balances confirm the signs: 1,000 - 7.40 = 992.60, + 250 = 1,242.60, - 600 = 642.60.
  s.Expected = {Row(1, 2, -7.40, ""), Row(1, 3, 250.00, ""), Row(1, 5, -600.00, "")};
  return s;
}

// The account table is followed by a second table of fund purchases and sales with dates and
// amounts of their own. Only the account rows are expected.
TSampleStatement FundTableBesideTheAccount() {
  TSampleStatement s = Statement(QStringLiteral("FundTableBesideTheAccount"));
  TDrawer d(s.Pdf.AddPage());
  Letterhead(d, QStringLiteral("Harbour Broker Bank"));
  d.At(40, 160, QStringLiteral("Opening balance"));
  d.Right(300, 160, QStringLiteral("1,000.00"));
  d.At(40, 172, QStringLiteral("Closing balance"));
  d.Right(300, 172, QStringLiteral("1,291.20"));
  // 1,000 - 8.80 = 991.20, + 500 = 1,491.20, - 200 = 1,291.20, which matches the closing balance
  // printed above.
  double top = StatementDrawing::DrawTable(d, 210,
                                           {{QStringLiteral("Date"), 40, false},
                                            {QStringLiteral("Description"), 110, false},
                                            {QStringLiteral("Money in"), 400, true},
                                            {QStringLiteral("Money out"), 480, true},
                                            {QStringLiteral("Balance"), 560, true}},
                                           {{"02/03/2024", "Card payment Harbour Cafe", "", "8.80", "991.20"},
                                            {"04/03/2024", "Incoming transfer", "500.00", "", "1,491.20"},
                                            {"06/03/2024", "Savings plan", "", "200.00", "1,291.20"}});
  // The fund heading and table start 30 and 56 below where the account table ended.
  d.At(40, top + 30, QStringLiteral("Fund transactions"), 11);
  StatementDrawing::DrawTable(d, top + 56,
                              {{QStringLiteral("Date"), 40, false},
                               {QStringLiteral("Kind"), 110, false},
                               {QStringLiteral("Fund"), 180, false},
                               {QStringLiteral("Units"), 420, true},
                               {QStringLiteral("Value"), 560, true}},
                              {{"03/03/2024", "Purchase", "Money Market Fund A", "120.50", "120.50"},
                               {"05/03/2024", "Sale", "Money Market Fund A", "40.25", "40.25"},
                               {"07/03/2024", "Purchase", "Money Market Fund A", "200.00", "200.00"}});
  // No fund row appears, although each has a date and amounts.
  s.Expected = {Row(3, 2, -8.80, "Card payment Harbour Cafe"), Row(3, 4, 500.00, "Incoming transfer"),
                Row(3, 6, -200.00, "Savings plan")};
  return s;
}

// The preferred format is month-first and the current year is 2023. The printed dates are eight
// digits, year first, so the reader must read them as year, month, day. Zeros fill the empty
// amount columns, and debits print with a minus.
TSampleStatement DatesAfterTheAmounts() {
  TSampleStatement s = Statement(QStringLiteral("DatesAfterTheAmounts"));
  // This builder overrides the day-first format from Statement.
  s.PreferredDateFormat = QStringLiteral("M/D/Y");
  s.CurrentYear = 2023;
  struct TPrinted {
    const char* Page;
    const char* Details;
    const char* Below;  // the second description line
    const char* Fee;
    const char* Debit;
    const char* Credit;
    const char* Date;
    const char* Balance;
  };
  // Titles set left at each column's start, amounts set right just before
  // the next title, the date (year first, no separators) after the credit
  // column. The service fees are charged later as one row of their own: the
  // running balance leaves them out.
  const auto page = [&s](const QList<TPrinted>& rows, int number) {
    // Each call adds a page with its own title block, headings and footer.
    TDrawer d(s.Pdf.AddPage());
    d.At(40, 40, QStringLiteral("Harbour Business Bank"), 12);
    d.At(200, 62, QStringLiteral("CURRENT ACCOUNT - STATEMENT DETAILS"), 8);
    d.At(24, 84, QStringLiteral("Page"), 8);
    d.At(52, 84, QStringLiteral("Details"), 8);
    d.At(199, 84, QStringLiteral("Service Fee"), 8);
    d.At(246, 84, QStringLiteral("Debit"), 8);
    d.At(330, 84, QStringLiteral("Credit"), 8);
    d.At(414, 84, QStringLiteral("Date"), 8);
    d.At(456, 84, QStringLiteral("Balance"), 8);
    // Values are right-aligned at 238, 322, 406 and 531, each just before the next heading; the
    // date is set left at 417.
    double top = 96;
    for (const TPrinted& r : rows) {
      d.Right(45, top, QString::fromUtf8(r.Page), 8);
      d.At(52, top, QString::fromUtf8(r.Details), 8);
      d.Right(238, top, QString::fromUtf8(r.Fee), 8);
      d.Right(322, top, QString::fromUtf8(r.Debit), 8);
      d.Right(406, top, QString::fromUtf8(r.Credit), 8);
      d.At(417, top, QString::fromUtf8(r.Date), 8);
      d.Right(531, top, QString::fromUtf8(r.Balance), 8);
      if (*r.Below) d.At(52, top + 9, QString::fromUtf8(r.Below), 8);
      // A row with a second line advances 18 points, otherwise 9.
      top += *r.Below ? 18 : 9;
    }
    // The footer's print stamp and page label must not become rows.
    d.At(24, 700, QStringLiteral("DATE 20240410 16:55:49"), 8);
    d.At(500, 700, QStringLiteral("Page : %1").arg(number), 8);
  };
  // The 19.00 fee does not reach the balance: 8,750.00 - 320.50 = 8,429.50.
  page({{"3", "BALANCE BROUGHT FORWARD", "", "0.00", "0.00", "0.00", "20240301", "10,000.00"},
        {"3", "ELECTRONIC PAYMENT TO", "HARBOUR SUPPLIES 10:12", "0.00", "-1,250.00", "0.00", "20240302",
         "8,750.00"},
        {"3", "DEBIT ORDER", "FAIRHAVEN INSURANCE", "19.00", "-320.50", "0.00", "20240304", "8,429.50"},
        {"3", "ELECTRONIC PAYMENT FROM", "NORTHWIND TRADING", "0.00", "0.00", "4,800.00", "20240305",
         "13,229.50"},
        {"3", "MONTHLY MANAGEMENT FEE", "ACC 1234", "0.00", "-145.00", "0.00", "20240331", "13,084.50"}},
       1);
  // Again only the debit moves the balance: 13,084.50 - 99.99 = 12,984.51.
  page({{"4", "BALANCE BROUGHT FORWARD", "", "0.00", "0.00", "0.00", "20240331", "13,084.50"},
        {"4", "DEBIT ORDER", "HARBOUR TELECOM", "19.00", "-99.99", "0.00", "20240402", "12,984.51"},
        {"4", "ELECTRONIC PAYMENT FROM", "NORTHWIND TRADING", "0.00", "0.00", "2,000.00", "20240403",
         "14,984.51"}},
       2);
  // Rows brought forward and service fees are not expected, but the management fee, a debit row of
  // its own, is.
  s.Expected = {Row(3, 2, -1250.00, ""),  Row(3, 4, -320.50, ""), Row(3, 5, 4800.00, ""),
                Row(3, 31, -145.00, ""), Row(4, 2, -99.99, ""),  Row(4, 3, 2000.00, "")};
  return s;
}

// Calls each builder once in a fixed order, so every call builds fresh PDFs.
QList<TSampleStatement> All() {
  return {CreditsMarkedKt(),         TurnoverBoxAfterClosingBalance(), CollectionAttemptRepeatsBalance(),
          TimeUnderTheDate(),        AmountInTheDescriptionRun(),      MoneyTitlesInOneText(),
          DocumentNumbersBesideAmounts(), DateOverThreeLines(),             AmountGluedToTheDescription(),
          FundTableBesideTheAccount(),      DatesAfterTheAmounts()};
}

}  // namespace TestSupport::ReaderRuleStatements
