#include "app/BatchSession.h"

#include "ofx/OFXParser.h"
#include "platform/Clock.h"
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
  return FState.LoadInputFile(FLoader, fileName);
}

bool TBatchSession::SaveOFXFile(const QString& fileName) { return FState.SaveOFXFile(fileName); }
