// The update offer: the new version, its description, a link to the download
// page, "Update Now" and "Later". "Update Now" runs the updater's Proceed
// with this dialog's progress, cancel and failure callbacks; "Later" during
// the download stops it. Modal results: 1 the new program started, 2 "Later"
// or the close button, 3 the update failed or was stopped.
//
// The dialog shows itself in the current language (section "TfmSelfUpdate"
// of the language files) and follows a language change while it is open.
//
// CheckForUpdates is the Help menu's "Check for updates": the check with the
// application identity's addresses and key, offered through this dialog.
#pragma once

#include <QDialog>
#include <QMap>
#include <memory>

#include "services/SelfUpdater.h"
#include "services/Translator.h"

namespace Ui {
class TfmSelfUpdate;
}

class TfmSelfUpdate : public QDialog, public Services::ITranslatable {
 public:
  explicit TfmSelfUpdate(QWidget* parent = nullptr);
  ~TfmSelfUpdate() override;

  static quint16 ShowUpdate(const QString& aVersion, const QString& Description,
                            const TUpdateProceedProc& aProceedProc, const QString& ProductURLLabel,
                            const QString& ProductURL, QWidget* parent = nullptr);

  void SetOffer(const QString& aVersion, const QString& Description, const TUpdateProceedProc& aProceedProc,
                const QString& ProductURLLabel, const QString& ProductURL);
  void ProgressStatus(int aPosition);
  bool CheckForCancel();
  void Failure();
  void btUpdateClick();
  void btLaterClick();

  void Translate(quint16 iKey, const QString& value) override;
  QString GetTranslateSectionName() const override { return QStringLiteral("TfmSelfUpdate"); }
  void PostTranslate() override {}
  Ui::TfmSelfUpdate& Controls() { return *FUi; }

  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowVersionLine();

  std::unique_ptr<Ui::TfmSelfUpdate> FUi;
  QString FVersion;                // the offered version, for the version line
  QString FVersionFormat;          // the version line's text, with its %s
  TUpdateProceedProc ProceedProc;
  bool FProceeding = false;
  bool FStopAsked = false;
  int FFailureResult = 0;
};

// The offer as the updater sees it: this dialog over the active window.
class TDialogUpdateOffer : public IUpdateOffer {
 public:
  quint16 ShowUpdate(const QString& aVersion, const QString& Description,
                     const TUpdateProceedProc& aProceedProc, const QString& ProductURLLabel,
                     const QString& ProductURL) override;
};

namespace SelfUpdateForm {
// The Help menu's check for this program, with the identity's server and key.
void CheckForUpdates();
}  // namespace SelfUpdateForm
