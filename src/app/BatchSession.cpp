#include "app/BatchSession.h"

#include <QFileInfo>

#include "ofx/OFXParser.h"
#include "platform/Clock.h"
#include "platform/MessageSink.h"
#include "recognition/DateHelper.h"

TBatchSession::TBatchSession(IStatementLoader& loader, TInputSettings input, TOFXOutputSettings output)
    : FLoader(loader), FInput(std::move(input)) {
  FState.OutputSettings() = std::move(output);
  // As the window starts: the writer never swaps payee and description for
  // statements, and dates without a year fall in the current year.
  TOFXParser::SetSwitchPayeeDescription(false);
  TDateHelper::SetDefaultYear(Platform::CurrentYear());
}

TLoadStatus TBatchSession::LoadInputFile(const QString& fileName) {
  if (!fileName.toUpper().endsWith(QLatin1String(".PDF"))) return TLoadStatus::NotAPdf;

  TDateHelper::SetCurrentYear(Platform::CurrentYear());
  TDateHelper::SetPreferredDateFormat(FInput.InputDateFormat);
  FState.Clear();
  QList<TParsedTransaction*> transactions;
  TLoadStatus status = FLoader.Load(fileName, transactions);
  FState.Append(transactions);
  // One line per statement on how the reading stands against the
  // statement's own balances; it changes no exit status.
  if (status == TLoadStatus::Loaded && !FLoader.CheckLine().isEmpty())
    Platform::ShowMessageBox(QFileInfo(fileName).fileName() + QStringLiteral(": ") + FLoader.CheckLine());
  if (status == TLoadStatus::Loaded && FState.RowCount() == 0) {
    Platform::ShowMessageBox(
        QStringLiteral("I could not find any text data in this file. Please make sure it is "
                       "not scanned PDF file, and it has transaction data."));
    status = TLoadStatus::NoTransactions;
  }
  return status;
}

bool TBatchSession::SaveOFXFile(const QString& fileName) { return FState.SaveOFXFile(fileName); }
