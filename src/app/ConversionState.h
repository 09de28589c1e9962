// What the main window and batch mode share for a conversion: the loaded
// transactions in list order with their check marks, and the output settings
// (account type, number, bank, branch, currency, end balance, encoding,
// target, INTU.BID, the payee and reference options). The window shows and
// edits this state; batch mode fills it from the command line and the stored
// settings. No widgets are involved, so batch mode runs without a display.
//
// The state owns the loaded transactions, as the window's list rows do:
// Clear and the destructor destroy them.
#pragma once

#include <QList>
#include <QString>

#include "ofx/OFXConversion.h"

class TParsedTransaction;

class TConversionState {
 public:
  TConversionState() = default;
  ~TConversionState();
  TConversionState(const TConversionState&) = delete;
  TConversionState& operator=(const TConversionState&) = delete;

  // Destroys every loaded transaction and empties the list.
  void Clear();
  // Appends transactions (taking ownership) as checked rows, numbering every
  // row from 1 in list order.
  void Append(const QList<TParsedTransaction*>& transactions);

  int RowCount() const { return int(FRows.size()); }
  TParsedTransaction* Transaction(int row) const;
  bool Checked(int row) const;
  void SetChecked(int row, bool checked);
  // "Select All": every row takes the box's state.
  void SetAllChecked(bool checked);
  const QList<TConversionRow>& Rows() const { return FRows; }

  TOFXOutputSettings& OutputSettings() { return FOutputSettings; }
  const TOFXOutputSettings& OutputSettings() const { return FOutputSettings; }

  // The transactions of the checked rows, in list order (not owned by the list).
  QList<TParsedTransaction*> PrepareTransactionList() const;
  // Hands the output settings to the OFX writer.
  void PushWriterSettings() const;

  // Batch mode and the last step of Convert: pushes the settings and writes
  // the checked rows to `fileName`. False when the file could not be written
  // ("Cannot save to this file" has been shown).
  bool SaveOFXFile(const QString& fileName) const;

  // The save dialog's proposal for the file box's text: the named file's name
  // with ".qfx" for its extension, or "file1.qfx" when the box is empty or
  // shows its placeholder.
  static QString ProposedSaveName(const QString& fileBoxText, const QString& placeholder);
  // The save dialog's folder: the one it had, else the folder of the file the
  // box names (empty when the box names none).
  static QString ProposedSaveFolder(const QString& dialogFolder, const QString& fileBoxText,
                                    const QString& placeholder);

  enum class TConvertResult { NothingChecked, Saved, Failed };
  // Convert with a file name already chosen: nothing happens when no row is
  // checked; otherwise the name gets the extension ".qfx" (returned in
  // `savedAs`) and the file is written.
  TConvertResult Convert(const QString& chosenFileName, QString* savedAs = nullptr) const;

 private:
  QList<TConversionRow> FRows;
  TOFXOutputSettings FOutputSettings;
};
