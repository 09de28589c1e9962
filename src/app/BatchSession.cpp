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
  const QString name = QFileInfo(fileName).fileName();
  if ((status == TLoadStatus::Loaded || status == TLoadStatus::NoTransactions) && !FLoader.CheckLine().isEmpty())
    Platform::ShowMessageBox(name + QStringLiteral(": ") + FLoader.CheckLine());
  if (status == TLoadStatus::Loaded) {
    // What the file is filed under when the statement did not say: a user
    // converting several accounts must see it before importing.
    if (FState.AnyDefaultAccountNumber()) {
      const QString number = FState.OutputSettings().AccountNumber.trimmed();
      Platform::ShowMessageBox(QStringLiteral("no account number found on %1; the default account %2 was used")
                                   .arg(name, number.isEmpty() ? TOFXParser::GetDefaultAccountID() : number));
    }
    if (FState.AnyUnknownBalance())
      Platform::ShowMessageBox(
          QStringLiteral("no closing balance found on %1; the balance written is the sum of its transactions")
              .arg(name));
  }
  if (FState.DuplicatesLeftOut() > 0)
    Platform::ShowMessageBox(ShellTexts::DuplicatesLeftOut(name, FState.DuplicatesLeftOut()));
  return status;
}

bool TBatchSession::SaveOutputFile(const QString& fileName, TOutputFormat format) {
  const QString unwritable = FState.UnwritableTextLine(format);
  if (!unwritable.isEmpty()) Platform::ShowMessageBox(unwritable, Platform::TMessageKind::Warning);
  return FState.SaveOutputFile(fileName, format);
}
