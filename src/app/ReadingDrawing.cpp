/*
 * Turns a reading map and the parsed rows into a list of marks, each with a kind, box, label and
 * hint, and draws them over the statement's pages through MuPdfText. Marks lists all map marks
 * first (tables with their columns and header, then set-aside lines, then figures), followed by
 * each row's mark and its balance figure. Annotate converts each mark into the drawing library's
 * form, using ColourOf and WidthOf for its kind, and writes the pages to the output in one step.
 * Legend gives the hint panel's words for the colours.
 */
#include "app/ReadingDrawing.h"

#include <QDate>
#include <QSaveFile>
#include <memory>
#include <vector>

#include "model/ParsedTransaction.h"
#include "pdf/MuPdfText.h"
#include "pdf/PositionedTextPdf.h"
#include "platform/FileNames.h"
#include "recognition/DateNumber.h"

namespace ReadingDrawing {
namespace {

using TKind = TReadingMark::TKind;

// For example "Row 3: 2022-03-01 -12.50 Coffee": the ISO date, then the amount with two fixed
// decimals.
QString RowHint(int number, const TParsedTransaction* t) {
  return QStringLiteral("Row %1: %2 %3 %4")
      .arg(number)
      .arg(DateNumber::ToDate(t->Date()).toString(Qt::ISODate))
      .arg(t->Amount(), 0, 'f', 2)
      .arg(t->Description());
}

// Each code point is mapped through PositionedTextPdf::WinAnsi, and the resulting bytes are what
// the label is drawn from.
QByteArray WinAnsiBytes(const QString& text) {
  QByteArray out;
  for (const char32_t c : text.toUcs4()) out += PositionedTextPdf::WinAnsi(c);
  return out;
}

// Deleter for the unique_ptr in Annotate, so the document is closed on each of its return paths.
struct TCloseDocument {
  void operator()(MuPdfText::TDocument* d) const { MuPdfText::Close(d); }
};

}  // namespace

// Table, Column and Header share one colour and differ only in outline width.
std::uint32_t ColourOf(TKind kind) {
  switch (kind) {
    case TKind::Table:
    case TKind::Column:
    case TKind::Header:
      return 0x7B1FA2;
    case TKind::Row:
      return 0x2E7D32;
    case TKind::Repaired:
      return 0xE69500;
    case TKind::Broken:
      return 0xD32F2F;
    case TKind::SetAside:
      return 0x9E9E9E;
    case TKind::Figure:
      return 0x1565C0;
  }
  // Reached only for a value outside the enumeration.
  return 0;
}

// Header lines are the thickest (1.5) and columns the thinnest (0.4); Row, Repaired, Broken and
// Figure take the default of 1.
double WidthOf(TKind kind) {
  switch (kind) {
    case TKind::Table:
      return 1;
    case TKind::Column:
      return 0.4;
    case TKind::Header:
      return 1.5;
    case TKind::SetAside:
      return 0.5;
    default:
      return 1;
  }
}

QList<TReadingMark> Marks(const TReadingMap& map, const QList<TParsedTransaction*>& rows, int brokenRow,
                          int firstNumber) {
  QList<TReadingMark> marks;
  for (const TMapTable& table : map.Tables) {
    marks.append({TKind::Table, table.Box, QString(), QStringLiteral("A table the reader read"), -1});
    for (const TMapColumn& column : table.Columns) {
      // The column box spans the table's full height between the column's own left and right
      // edges.
      const TSourceBox box{table.Box.Page, column.Left, table.Box.Top, column.Right, table.Box.Bottom};
      marks.append({TKind::Column, box, column.Role, QStringLiteral("Column: ") + column.Role, -1});
    }
    // A table whose header box is null gets no header mark.
    if (!table.Header.IsNull())
      marks.append({TKind::Header, table.Header, QString(), QStringLiteral("The table's header line"), -1});
  }
  for (const TMapLine& line : map.SetAside)
    marks.append({TKind::SetAside, line.Box, line.Reason, QStringLiteral("Set aside: ") + line.Reason, -1});
  for (const TMapFigure& figure : map.Figures)
    marks.append({TKind::Figure, figure.Box, figure.Label,
                  QStringLiteral("A figure the statement check read: ") + figure.Label, -1});
  for (int k = 0; k < rows.size(); ++k) {
    const TParsedTransaction* t = rows[k];
    TKind kind = TKind::Row;
    const int number = firstNumber + k;
    QString hint = RowHint(number, t);
    // Broken outranks Repaired: a repaired row where the balance breaks is drawn red, and its hint
    // omits the repair rule.
    if (k == brokenRow) {
      kind = TKind::Broken;
      hint += QStringLiteral(" (the printed running balance breaks here)");
    } else if (!t->RepairRule().isEmpty()) {
      kind = TKind::Repaired;
      hint += QStringLiteral(" (repaired: %1)").arg(t->RepairRule());
    }
    // A row without a source box gets no mark of its own, though its balance figure may still get
    // one; both marks carry the index k, not the label number.
    if (!t->Source().IsNull()) marks.append({kind, t->Source(), QString::number(number), hint, k});
    if (!t->BalanceSource().IsNull())
      marks.append({TKind::Figure, t->BalanceSource(), QString(),
                    QStringLiteral("The running balance of row %1, which the statement check used").arg(number), k});
  }
  return marks;
}

bool Annotate(const QString& input, const QString& output, const QList<TReadingMark>& marks, QString* error) {
  MuPdfText::TOpenStatus status = MuPdfText::TOpenStatus::Damaged;
  std::unique_ptr<MuPdfText::TDocument, TCloseDocument> document(
      MuPdfText::Open(FileNames::ToNative(input).constData(), &status));
  // Both a non-null document and an Ok status are required; a password-protected file gets its own
  // message.
  if (status != MuPdfText::TOpenStatus::Ok || !document) {
    *error = status == MuPdfText::TOpenStatus::NeedsPassword ? QStringLiteral("the statement is protected by a password")
                                                             : QStringLiteral("the statement cannot be read");
    return false;
  }
  // Reserved for every mark so that no push_back reallocates while `drawn` holds pointers into
  // earlier labels' bytes.
  std::vector<QByteArray> labels;
  labels.reserve(std::size_t(marks.size()));
  std::vector<MuPdfText::TMark> drawn;
  drawn.reserve(std::size_t(marks.size()));
  for (const TReadingMark& mark : marks) {
    // Marks with a null box are skipped, so `drawn` can be shorter than `marks`.
    if (mark.Box.IsNull()) continue;
    labels.push_back(WinAnsiBytes(mark.Label));
    MuPdfText::TMark m;
    // The page goes from 1-based to 0-based, and the box grows by one unit on each side, so the
    // outline sits just outside what it marks.
    m.Page = mark.Box.Page - 1;
    m.Left = mark.Box.Left - 1;
    m.Top = mark.Box.Top - 1;
    m.Right = mark.Box.Right + 1;
    m.Bottom = mark.Box.Bottom + 1;
    m.Colour = ColourOf(mark.Kind);
    m.Width = WidthOf(mark.Kind);
    // An empty label is passed as a null pointer rather than an empty string.
    m.Label = labels.back().isEmpty() ? nullptr : labels.back().constData();
    // Set-aside labels are drawn a size smaller (4 against 5).
    m.LabelSize = mark.Kind == TReadingMark::TKind::SetAside ? 4 : 5;
    drawn.push_back(m);
  }
  std::vector<unsigned char> bytes;
  if (!MuPdfText::WriteMarked(document.get(), drawn.data(), drawn.size(), &bytes)) {
    *error = QStringLiteral("the annotated pages cannot be made");
    return false;
  }
  // QSaveFile writes to a temporary file and renames it on commit, so `output` is either written
  // whole or left as it was.
  QSaveFile file(output);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size()) ||
      !file.commit()) {
    *error = QStringLiteral("%1 cannot be written").arg(output);
    return false;
  }
  return true;
}

QString Legend() {
  return QStringLiteral(
      "Purple: the tables read, their columns (with the role read: date, description, money out, money in, "
      "amount, balance) and their header line. Green: a printed line that became a transaction, with its row "
      "number. Amber: a row the statement check repaired. Red: the row where the printed running balance "
      "breaks. Grey: a printed line set aside, with the reason. Blue: a figure the statement check read.");
}

}  // namespace ReadingDrawing
