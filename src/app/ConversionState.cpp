#include "app/ConversionState.h"

#include <QFileInfo>
#include <utility>

#include "model/ParsedTransaction.h"

TConversionState::~TConversionState() { Clear(); }

void TConversionState::Clear() {
  // Take the rows out first: a transaction's destructor must not find itself
  // still listed here.
  const QList<TConversionRow> rows = std::exchange(FRows, {});
  for (const TConversionRow& row : rows) delete row.Transaction;
}

void TConversionState::Append(const QList<TParsedTransaction*>& transactions) {
  for (TParsedTransaction* transaction : transactions) {
    if (transaction) FRows.append(TConversionRow{transaction, true});
  }
  for (int i = 0; i < FRows.size(); ++i) FRows[i].Transaction->SetRow(i + 1);
}

TParsedTransaction* TConversionState::Transaction(int row) const {
  return row >= 0 && row < FRows.size() ? FRows[row].Transaction : nullptr;
}

bool TConversionState::Checked(int row) const { return row >= 0 && row < FRows.size() && FRows[row].Checked; }

void TConversionState::SetChecked(int row, bool checked) {
  if (row >= 0 && row < FRows.size()) FRows[row].Checked = checked;
}

void TConversionState::SetAllChecked(bool checked) {
  for (TConversionRow& row : FRows) row.Checked = checked;
}

QList<TParsedTransaction*> TConversionState::PrepareTransactionList() const {
  return OFXConversion::PrepareTransactionList(FRows);
}

void TConversionState::PushWriterSettings() const { OFXConversion::PushWriterSettings(FOutputSettings); }

bool TConversionState::SaveOFXFile(const QString& fileName) const {
  PushWriterSettings();
  return OFXConversion::SaveOFXFile(fileName, FRows, FOutputSettings);
}

TConversionState::TConvertResult TConversionState::Convert(const QString& chosenFileName,
                                                           QString* savedAs) const {
  if (PrepareTransactionList().isEmpty()) return TConvertResult::NothingChecked;
  const QString fileName = OFXConversion::WithQFXExtension(chosenFileName);
  if (savedAs) *savedAs = fileName;
  return SaveOFXFile(fileName) ? TConvertResult::Saved : TConvertResult::Failed;
}

QString TConversionState::ProposedSaveName(const QString& fileBoxText, const QString& placeholder) {
  const QString text = fileBoxText.trimmed();
  const QString name = QFileInfo(text).completeBaseName();
  if (text.isEmpty() || text == placeholder || name.isEmpty()) return QStringLiteral("file1.qfx");
  return name + QStringLiteral(".qfx");
}

QString TConversionState::ProposedSaveFolder(const QString& dialogFolder, const QString& fileBoxText,
                                             const QString& placeholder) {
  if (!dialogFolder.isEmpty()) return dialogFolder;
  const QString text = fileBoxText.trimmed();
  if (text.isEmpty() || text == placeholder) return {};
  return QFileInfo(text).absolutePath();
}
