#include "app/BatchSession.h"

#include <QFileInfo>

#include "app/ShellTexts.h"
#include "ofx/OFXParser.h"
#include "platform/Clock.h"
#include "platform/MessageSink.h"
#include "recognition/DateHelper.h"

TBatchSession::TBatchSession(IStatementLoader& loader, TInputSettings input, TOFXOutputSettings output)
    : FLoader(loader), FInput(std::move(input)) {
  FState.OutputSettings() = std::move(output);
  FState.SetInputDateFormat(FInput.InputDateFormat);
  FState.SetYear(Platform::CurrentYear());
  // As the window starts: the writer never swaps payee and description for
  // statements, and dates without a year fall in the current year.
  TOFXParser::SetSwitchPayeeDescription(false);
  TDateHelper::SetDefaultYear(Platform::CurrentYear());
}

TLoadStatus TBatchSession::LoadInputFile(const QString& fileName) {
  const TLoadStatus status = FState.LoadInputFile(FLoader, fileName);
  // One line per statement on how the reading stands against the
  // statement's own balances; it changes no exit status.
  if ((status == TLoadStatus::Loaded || status == TLoadStatus::NoTransactions) && !FLoader.CheckLine().isEmpty())
    Platform::ShowMessageBox(QFileInfo(fileName).fileName() + QStringLiteral(": ") + FLoader.CheckLine());
  if (FState.DuplicatesLeftOut() > 0)
    Platform::ShowMessageBox(ShellTexts::DuplicatesLeftOut(QFileInfo(fileName).fileName(), FState.DuplicatesLeftOut()));
  return status;
}

bool TBatchSession::SaveOFXFile(const QString& fileName) { return FState.SaveOFXFile(fileName); }
