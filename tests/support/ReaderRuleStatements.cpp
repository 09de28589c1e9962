#include "support/ReaderRuleStatements.h"

#include "support/StatementDrawing.h"

namespace TestSupport::ReaderRuleStatements {
namespace {

using StatementDrawing::TColumn;
using StatementDrawing::TDrawer;

TSampleStatement Statement(const QString& name) {
  TSampleStatement s;
  s.Name = name;
  s.PreferredDateFormat = QStringLiteral("D/M/Y");
  s.CurrentYear = 2024;
  return s;
}

void Letterhead(TDrawer& d, const QString& bank) {
  d.At(40, 50, bank, 14);
  d.At(40, 100, QStringLiteral("ALEX J SAMPLE"));
  d.At(40, 112, QStringLiteral("7 Orchard Row"));
  d.At(40, 124, QStringLiteral("Fairhaven"));
}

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
  s.Expected = {Row(2, 2, -250.00, "Kruideniersware Oosrand"), Row(2, 5, 5000.00, "Salaris Noordwind Bpk"),
                Row(2, 7, -300.00, "Kontant onttrekking"), Row(2, 9, 45.50, "Terugbetaling Winkel")};
  return s;
}

TSampleStatement TurnoverBoxAfterClosingBalance() {
  TSampleStatement s = Statement(QStringLiteral("TurnoverBoxAfterClosingBalance"));
  TDrawer d(s.Pdf.AddPage());
  Letterhead(d, QStringLiteral("Eastcape Mutual Bank"));
  double top = StatementDrawing::DrawTable(d, 200, kMarkedColumns,
                                           {{"03/03/2024", "Grocer Eastside", "120.00", "880.00Cr"},
                                            {"06/03/2024", "Salary Northwind Ltd", "2,000.00Cr", "2,880.00Cr"},
                                            {"08/03/2024", "Water Board", "80.00", "2,800.00Cr"}});
  // The closing balance, then boxes whose amounts stand in the amount column.
  d.At(110, top + 4, QStringLiteral("Closing Balance"));
  d.Right(560, top + 4, QStringLiteral("2,800.00Cr"));
  d.At(110, top + 24, QStringLiteral("Turnover for Statement Period"));
  d.At(110, top + 36, QStringLiteral("No. Credit Transactions 1"));
  d.Right(460, top + 36, QStringLiteral("2,000.00Cr"));
  d.At(110, top + 48, QStringLiteral("No. Debit Transactions 2"));
  d.Right(460, top + 48, QStringLiteral("200.00"));
  d.At(110, top + 60, QStringLiteral("Interest earned at 0.50 %"));
  d.Right(460, top + 60, QStringLiteral("1.20"));
  s.Expected = {Row(3, 3, -120.00, "Grocer Eastside"), Row(3, 6, 2000.00, "Salary Northwind Ltd"),
                Row(3, 8, -80.00, "Water Board")};
  return s;
}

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
  s.Expected = {Row(3, 3, -120.00, "Grocer Eastside"), Row(3, 4, -310.00, "Debit Order Insurer 77"),
                Row(3, 4, -30.00, "Airtime Prepaid"), Row(3, 5, -80.00, "Water Board")};
  return s;
}

TSampleStatement TimeUnderTheDate() {
  TSampleStatement s = Statement(QStringLiteral("TimeUnderTheDate"));
  TDrawer d(s.Pdf.AddPage());
  Letterhead(d, QStringLiteral("Banco Litoral"));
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
    if (*r.In) d.Right(380, top, QString::fromUtf8(r.In));
    if (*r.Out) d.Right(470, top, QString::fromUtf8(r.Out));
    d.Right(560, top, QString::fromUtf8(r.Balance));
    d.At(40, top + 9, QStringLiteral("00h00"));
    d.At(110, top + 9, QString::fromUtf8(r.Second));
    top += 30;
  }
  s.Expected = {{QDate(2024, 10, 7), 10000.00, QStringLiteral("TED Recebida Cliente Alfa Ltda"), QString()},
                {QDate(2024, 10, 10), -5056.07, QStringLiteral("Pagamento Boleto Fornecedor Beta"), QString()},
                {QDate(2024, 10, 23), -17.90, QStringLiteral("Tarifa Manut Conta Out/2024"), QString()}};
  s.DecimalMark = QLatin1Char(',');
  return s;
}

QList<TSampleStatement> All() {
  return {CreditsMarkedKt(), TurnoverBoxAfterClosingBalance(), CollectionAttemptRepeatsBalance(),
          TimeUnderTheDate()};
}

}  // namespace TestSupport::ReaderRuleStatements
