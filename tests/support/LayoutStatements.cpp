/*
 * Builds five one-page sample statements whose tables can only be told apart by layout, each
 * paired with the transactions expected from it. Every builder starts from Statement(), adds a
 * page, draws the letterhead, the titles at top 200 and the rows through TDrawer, then fills
 * Expected. Cells are placed by their left x or, when right aligned, by the x their text ends at.
 * Rule writes raw path operators and turns `top` into PDF's bottom-up y with kPageHeight. All()
 * builds the five in a fixed order.
 */
#include "support/LayoutStatements.h"

#include "support/StatementDrawing.h"

namespace TestSupport::LayoutStatements {
namespace {

using StatementDrawing::kPageHeight;
using StatementDrawing::TDrawer;

// The bank name and a three-line address, all above the titles that every builder draws at top
// 200.
void Letterhead(TDrawer& d, const QString& bank) {
  d.At(40, 50, bank, 14);
  d.At(40, 100, QStringLiteral("ALEX J SAMPLE"));
  d.At(40, 112, QStringLiteral("7 Orchard Row"));
  d.At(40, 124, QStringLiteral("Fairhaven"));
}

// A horizontal rule at `top` (measured from the top edge) from x0 to x1.
void Rule(TPdfPage& page, double top, double x0 = 40, double x1 = 572, double width = 0.6) {
  // PDF's y axis runs up from the bottom, so a rule at top 204 is stroked at y = kPageHeight -
  // 204, written with two decimals.
  const QByteArray y = QByteArray::number(kPageHeight - top, 'f', 2);
  // Standard PDF path operators: set the line width (w), move to the left end (m), draw a line to
  // the right end (l) and stroke it (S).
  page.Raw(QByteArray::number(width, 'f', 2) + " w " + QByteArray::number(x0, 'f', 2) + ' ' + y + " m " +
           QByteArray::number(x1, 'f', 2) + ' ' + y + " l S\n");
}

// Rows of a table whose cells are {x, right aligned, text}.
struct TCell {
  // The left edge of the text, or the x its text ends at when Right is set.
  double X;
  bool Right;
  // UTF-8; an empty string draws nothing at all.
  const char* Text;
};

void DrawLine(TDrawer& d, double top, const QList<TCell>& cells) {
  for (const TCell& c : cells) {
    if (!*c.Text) continue;
    if (c.Right) d.Right(c.X, top, QString::fromUtf8(c.Text));
    else d.At(c.X, top, QString::fromUtf8(c.Text));
  }
}

// Rows one under the other from `top`; gives the top of the line after them.
double DrawRows(TDrawer& d, double top, const QList<QList<TCell>>& rows) {
  // Each row is 13 below the one before: three rows drawn from 216 sit at 216, 229 and 242, and
  // 255 is returned.
  for (const QList<TCell>& row : rows) {
    DrawLine(d, top, row);
    top += 13;
  }
  return top;
}

TSampleStatement Statement(const QString& name) {
  TSampleStatement s;
  s.Name = name;
  // Dates such as "04/03/2020" are read day first, so this one is 4 March; every date drawn here
  // prints its own year.
  s.PreferredDateFormat = QStringLiteral("D/M/Y");
  s.CurrentYear = 2023;
  return s;
}

}  // namespace

TSampleStatement SummaryBoxUnderTable() {
  TSampleStatement s = Statement(QStringLiteral("SummaryBoxUnderTable"));
  TDrawer d(s.Pdf.AddPage());
  Letterhead(d, QStringLiteral("Pohjoisrannikon Osuuskassa"));
  // One signed amount column ending at x 480 and a balance column ending at 570.
  DrawLine(d, 200, {{40, false, "Päivä"}, {110, false, "Selitys"}, {480, true, "Summa"}, {570, true, "Jäännös"}});
  const QList<QList<TCell>> rows = {
      {{40, false, "02/03/2020"}, {110, false, "Palkka Pohjatuuli Oy"}, {480, true, "1,250.00"}, {570, true, "1,750.00"}},
      {{40, false, "04/03/2020"}, {110, false, "Kulmakauppa"}, {480, true, "-61.45"}, {570, true, "1,688.55"}},
      {{40, false, "11/03/2020"}, {110, false, "Kaupungin vesi"}, {480, true, "-250.00"}, {570, true, "1,438.55"}}};
  // Three rows from 216 leave top at 255, so the box lines below fall at 268 and 280.
  double top = DrawRows(d, 216, rows);
  // The box: its labels start and its amounts end where no column of the
  // table does, one line below the last row.
  top += 13;
  // Label at x 300 and amount ending at x 420; no title or row uses either x. 311.45 is 61.45 +
  // 250.00.
  DrawLine(d, top, {{300, false, "Panot yhteensä"}, {420, true, "1,250.00"}});
  DrawLine(d, top + 12, {{300, false, "Otot yhteensä"}, {420, true, "311.45"}});
  // Only the three rows are expected, with their signs as printed; neither line of the box
  // appears.
  s.Expected = {{{2020, 3, 2}, 1250.00, QStringLiteral("Palkka Pohjatuuli Oy"), QString()},
                {{2020, 3, 4}, -61.45, QStringLiteral("Kulmakauppa"), QString()},
                {{2020, 3, 11}, -250.00, QStringLiteral("Kaupungin vesi"), QString()}};
  return s;
}

TSampleStatement TotalsLineUnderRule() {
  TSampleStatement s = Statement(QStringLiteral("TotalsLineUnderRule"));
  TPdfPage& page = s.Pdf.AddPage();
  TDrawer d(page);
  Letterhead(d, QStringLiteral("Pohjoisrannikon Osuuskassa"));
  DrawLine(d, 200,
           {{40, false, "Päivä"}, {110, false, "Selitys"}, {400, true, "Otto"}, {480, true, "Pano"}, {570, true, "Jäännös"}});
  // A rule 4 below the titles, between them and the first row at 218.
  Rule(page, 204);
  const QList<QList<TCell>> rows = {
      {{40, false, "02/03/2020"}, {110, false, "Palkka Pohjatuuli Oy"}, {480, true, "1,250.00"}, {570, true, "1,750.00"}},
      {{40, false, "04/03/2020"}, {110, false, "Kulmakauppa"}, {400, true, "61.45"}, {570, true, "1,688.55"}},
      {{40, false, "11/03/2020"}, {110, false, "Kaupungin vesi"}, {400, true, "250.00"}, {570, true, "1,438.55"}}};
  // Rows at 218, 231 and 244 return 257, so the rule below falls at 249, between the last row and
  // the totals at 260.
  double top = DrawRows(d, 218, rows);
  // The totals, in the table's own columns, set off by a rule.
  Rule(page, top - 8);
  DrawLine(d, top + 3, {{110, false, "Yhteensä"}, {400, true, "311.45"}, {480, true, "1,250.00"}});
  // Amounts in the Otto column (ending at 400) are expected as negative and those under Pano
  // (ending at 480) as positive; the totals line is not expected.
  s.Expected = {{{2020, 3, 2}, 1250.00, QStringLiteral("Palkka Pohjatuuli Oy"), QString()},
                {{2020, 3, 4}, -61.45, QStringLiteral("Kulmakauppa"), QString()},
                {{2020, 3, 11}, -250.00, QStringLiteral("Kaupungin vesi"), QString()}};
  return s;
}

TSampleStatement RuleUnderEveryRow() {
  TSampleStatement s = Statement(QStringLiteral("RuleUnderEveryRow"));
  TPdfPage& page = s.Pdf.AddPage();
  TDrawer d(page);
  Letterhead(d, QStringLiteral("Pohjoisrannikon Osuuskassa"));
  DrawLine(d, 200,
           {{40, false, "Päivä"}, {110, false, "Selitys"}, {400, true, "Otto"}, {480, true, "Pano"}, {570, true, "Jäännös"}});
  // A heavier 1.2 rule under the titles; each row's rule uses the default width of 0.6.
  Rule(page, 204, 40, 572, 1.2);
  struct TRuledRow {
    QList<TCell> First;
    QList<TCell> Second;  // a second description line, empty for none
  };
  const QList<TRuledRow> rows = {
      {{{40, false, "02/03/2020"}, {110, false, "Palkka Pohjatuuli Oy"}, {480, true, "1,250.00"}, {570, true, "1,750.00"}},
       {}},
      {{{110, false, "Kulmakauppa"}, {400, true, "61.45"}, {570, true, "1,688.55"}}, {{110, false, "Kortti 1234"}}},
      {{{40, false, "11/03/2020"}, {110, false, "Kaupungin vesi"}, {400, true, "250.00"}, {570, true, "1,438.55"}},
       {}},
      {{{110, false, "Palautus Verkkokauppa"}, {480, true, "19.90"}, {570, true, "1,458.45"}}, {}}};
  double top = 218;
  for (const TRuledRow& row : rows) {
    DrawLine(d, top, row.First);
    if (!row.Second.isEmpty()) {
      top += 11;
      DrawLine(d, top, row.Second);
    }
    Rule(page, top + 5);
    top += 16;
  }
  // A row without a date takes the date of the row above, and a description on two lines is
  // expected joined with a single space. The refund under Pano stays positive.
  s.Expected = {{{2020, 3, 2}, 1250.00, QStringLiteral("Palkka Pohjatuuli Oy"), QString()},
                {{2020, 3, 2}, -61.45, QStringLiteral("Kulmakauppa Kortti 1234"), QString()},
                {{2020, 3, 11}, -250.00, QStringLiteral("Kaupungin vesi"), QString()},
                {{2020, 3, 11}, 19.90, QStringLiteral("Palautus Verkkokauppa"), QString()}};
  return s;
}

TSampleStatement TitlesOnTwoLines() {
  TSampleStatement s = Statement(QStringLiteral("TitlesOnTwoLines"));
  TDrawer d(s.Pdf.AddPage());
  Letterhead(d, QStringLiteral("Westfield Mutual"));
  // The upper halves of the titles, 12 above the lower ones and ending at the same x, so "Paid"
  // stands over "in" and over "out".
  DrawLine(d, 188, {{400, true, "Paid"}, {480, true, "Paid"}});
  DrawLine(d, 200, {{40, false, "Date"}, {110, false, "Details"}, {400, true, "in"}, {480, true, "out"}});
  // Amounts ending at 400 are money in and those ending at 480 are money out; there is no balance
  // column.
  const QList<QList<TCell>> rows = {{{40, false, "02/03/2020"}, {110, false, "SALARY NORTHWIND"}, {400, true, "1,250.00"}},
                                    {{40, false, "04/03/2020"}, {110, false, "CORNER GROCER"}, {480, true, "61.45"}},
                                    {{40, false, "11/03/2020"}, {110, false, "CITY WATER"}, {480, true, "250.00"}}};
  DrawRows(d, 216, rows);
  s.Expected = {{{2020, 3, 2}, 1250.00, QStringLiteral("SALARY NORTHWIND"), QString()},
                {{2020, 3, 4}, -61.45, QStringLiteral("CORNER GROCER"), QString()},
                {{2020, 3, 11}, -250.00, QStringLiteral("CITY WATER"), QString()}};
  return s;
}

TSampleStatement DescriptionsBlackedOut() {
  TSampleStatement s = Statement(QStringLiteral("DescriptionsBlackedOut"));
  TDrawer d(s.Pdf.AddPage());
  Letterhead(d, QStringLiteral("Westfield Mutual"));
  DrawLine(d, 200, {{40, false, "Date"}, {110, false, "Description"}, {400, true, "Deposits"}, {480, true, "Withdrawals"},
                    {570, true, "Balance"}});
  // No cell at x 110, so every expected Name is an empty QString.
  const QList<QList<TCell>> rows = {{{40, false, "02/03/2020"}, {400, true, "1,250.00"}, {570, true, "1,750.00"}},
                                    {{40, false, "04/03/2020"}, {480, true, "61.45"}, {570, true, "1,688.55"}},
                                    {{40, false, "11/03/2020"}, {480, true, "250.00"}, {570, true, "1,438.55"}}};
  DrawRows(d, 216, rows);
  s.Expected = {{{2020, 3, 2}, 1250.00, QString(), QString()},
                {{2020, 3, 4}, -61.45, QString(), QString()},
                {{2020, 3, 11}, -250.00, QString(), QString()}};
  return s;
}

// Builds new statements on every call.
QList<TSampleStatement> All() {
  return {SummaryBoxUnderTable(), TotalsLineUnderRule(), RuleUnderEveryRow(), TitlesOnTwoLines(),
          DescriptionsBlackedOut()};
}

}  // namespace TestSupport::LayoutStatements
