// The window's part in a batch run, without a window: the conversion state
// (the transaction list, each row checked as a fresh load shows it, and the
// output settings restored from the settings store), the input settings, and
// loading a statement.
//
// Loading is the conversion state's, as in the window: a ".pdf" file (any
// case) is parsed with the saved date order and the current year, its rows
// added to those of the statements before it; any other file leaves the
// list as it was. A statement without
// text, or whose text gave no transactions, is reported as in the window.
#pragma once

#include "app/ConversionSession.h"
#include "app/ConversionState.h"
#include "app/StatementLoader.h"
#include "app/StoredSettings.h"

class TBatchSession : public IConversionSession {
 public:
  TBatchSession(IStatementLoader& loader, TInputSettings input, TOFXOutputSettings output);
  ~TBatchSession() override = default;
  TBatchSession(const TBatchSession&) = delete;
  TBatchSession& operator=(const TBatchSession&) = delete;

  void SelectProfile(const QString& name) override { FProfile = name; }
  TLoadStatus LoadInputFile(const QString& fileName) override;
  bool SaveOutputFile(const QString& fileName, TOutputFormat format) override;
  bool HasTransactions() const override { return !FState.PrepareTransactionList().isEmpty(); }

  const TConversionState& State() const { return FState; }
  const QString& Profile() const { return FProfile; }

 private:
  IStatementLoader& FLoader;
  TInputSettings FInput;
  TConversionState FState;
  QString FProfile;
};
