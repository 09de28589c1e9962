/*
 * Builds and runs the update offer dialog: ShowUpdate creates it on the stack, SetOffer fills in
 * the version, description and link, and exec blocks until done is called. "Update Now" calls the
 * stored proceed procedure synchronously. It passes callbacks that move the progress bar, report a
 * pending stop and record a failure. Each callback pumps the event loop, so Later, Esc and
 * repaints still work while the procedure runs. FProceeding, FStopAsked and FFailureResult are the
 * state shared by these callbacks and the buttons, and they decide the modal result.
 */
#include "app/gui/SelfUpdateForm.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QStyle>

#include "app/MyApp.h"
#include "platform/Shell.h"
#include "services/SelfUpdateTexts.h"
#include "ui_SelfUpdateForm.h"

// Fonts are changed after setupUi so they start from the designed fonts. The fixed size is taken
// last, after the translator has replaced the texts, so the translated texts fit and the dialog
// never gets smaller than its designed size.
TfmSelfUpdate::TfmSelfUpdate(QWidget* parent) : QDialog(parent), FUi(std::make_unique<Ui::TfmSelfUpdate>()) {
  FUi->setupUi(this);
  QFont big = FUi->laVersion->font();
  big.setPixelSize(15);
  FUi->laVersion->setFont(big);
  QFont link = FUi->www->font();
  link.setUnderline(true);
  FUi->www->setFont(link);
  FUi->www->installEventFilter(this);
  // The update replaces the installed program: the button carries the
  // platform's sign for a step that needs the right to change the system.
  FUi->btUpdate->setIcon(style()->standardIcon(QStyle::SP_VistaShield));
  connect(FUi->btUpdate, &QPushButton::clicked, this, [this] { btUpdateClick(); });
  connect(FUi->btLater, &QPushButton::clicked, this, [this] { btLaterClick(); });
  using namespace SelfUpdateTexts;
  setWindowTitle(Text(kCaption));
  FUi->laDescription->setText(Text(kDetails));
  FUi->btUpdate->setText(Text(kUpdateNow));
  FUi->btLater->setText(Text(kLater));
  FVersionFormat = Text(kVersionLine);
  Services::Translator().Translate(this);
  setFixedSize(sizeHint().expandedTo(size()));
}

TfmSelfUpdate::~TfmSelfUpdate() { Services::Translator().RemoveForm(this); }

// The translator calls this once per key of the section; keys not listed here are ignored.
void TfmSelfUpdate::Translate(quint16 iKey, const QString& value) {
  using namespace SelfUpdateTexts;
  switch (iKey) {
    case kCaption: setWindowTitle(value); break;
    case kVersionLine:
      // A text without its %s would lose the version: the English line stays.
      if (!value.contains(QLatin1String("%s"))) break;
      FVersionFormat = value;
      ShowVersionLine();
      break;
    case kDetails: FUi->laDescription->setText(value); break;
    case kUpdateNow: FUi->btUpdate->setText(value); break;
    case kLater: FUi->btLater->setText(value); break;
    default: break;
  }
}

// Works on a copy so FVersionFormat keeps its %s for the next version or language. Every %s is
// replaced: the format "New: %s" with FVersion "2.1" gives "New: 2.1".
void TfmSelfUpdate::ShowVersionLine() {
  QString line = FVersionFormat;
  FUi->laVersion->setText(line.replace(QLatin1String("%s"), FVersion));
}

void TfmSelfUpdate::SetOffer(const QString& aVersion, const QString& Description,
                             const TUpdateProceedProc& aProceedProc, const QString& ProductURLLabel,
                             const QString& ProductURL) {
  FVersion = aVersion;
  ShowVersionLine();
  FUi->meDescription->setPlainText(Description);
  FUi->www->setText(ProductURLLabel);
  FUi->www->setToolTip(ProductURL);
  ProceedProc = aProceedProc;
}

// The dialog lives on the stack for the whole modal run. exec returns the code passed to done,
// narrowed to quint16.
quint16 TfmSelfUpdate::ShowUpdate(const QString& aVersion, const QString& Description,
                                  const TUpdateProceedProc& aProceedProc, const QString& ProductURLLabel,
                                  const QString& ProductURL, QWidget* parent) {
  TfmSelfUpdate dialog(parent);
  dialog.SetOffer(aVersion, Description, aProceedProc, ProductURLLabel, ProductURL);
  return quint16(dialog.exec());
}

// The proceed procedure calls this while it blocks the caller. setValue runs only on a change,
// which spares repaints, and processEvents keeps the dialog painting and taking clicks.
void TfmSelfUpdate::ProgressStatus(int aPosition) {
  if (FUi->ProgressBar1->isHidden()) FUi->ProgressBar1->show();
  if (FUi->ProgressBar1->value() != aPosition) FUi->ProgressBar1->setValue(aPosition);
  QApplication::processEvents();
}

// Pumping events here is what lets a Later click set FStopAsked while the proceed procedure is
// still running.
bool TfmSelfUpdate::CheckForCancel() {
  QApplication::processEvents();
  return FStopAsked;
}

// Only records the result; the dialog closes in btUpdateClick once the proceed procedure has
// returned.
void TfmSelfUpdate::Failure() {
  QApplication::processEvents();
  FFailureResult = UpdateOfferResult::kAbort;
}

// The guard stops re-entry, because processEvents inside the callbacks can deliver a second click.
// After the call, a started update closes with kOk and a recorded failure closes with its code.
// Otherwise the button is enabled again for another try.
void TfmSelfUpdate::btUpdateClick() {
  if (FProceeding || !ProceedProc) return;
  FUi->btUpdate->setEnabled(false);
  FProceeding = true;
  FFailureResult = 0;
  const bool started = ProceedProc([this](int position) { ProgressStatus(position); },
                                   [this] { return CheckForCancel(); }, [this] { Failure(); });
  FProceeding = false;
  if (started)
    done(UpdateOfferResult::kOk);
  else if (FFailureResult != 0)
    done(FFailureResult);
  else
    FUi->btUpdate->setEnabled(true);
}

// During the download "Later" (and Esc, and the close button) asks the
// download to stop; the dialog closes when it has.
void TfmSelfUpdate::btLaterClick() {
  // While the procedure runs, the dialog is not closed here; the flag waits for the procedure's
  // next CheckForCancel poll.
  if (FProceeding) {
    FStopAsked = true;
    return;
  }
  done(UpdateOfferResult::kCancel);
  QApplication::processEvents();
}

// Esc and the window's close button come through reject, so they follow the same rule as Later.
void TfmSelfUpdate::reject() { btLaterClick(); }

// Makes the label act as a link: it is bold while the mouse is over it, and a release opens the
// tooltip's URL, or the label's text when no URL was given. Returning true consumes the release.
bool TfmSelfUpdate::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FUi->www) {
    switch (event->type()) {
      case QEvent::Enter:
      case QEvent::Leave: {
        QFont font = FUi->www->font();
        font.setBold(event->type() == QEvent::Enter);
        FUi->www->setFont(font);
        break;
      }
      case QEvent::MouseButtonRelease:
        Platform::OpenDocument(FUi->www->toolTip().isEmpty() ? FUi->www->text() : FUi->www->toolTip());
        return true;
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

quint16 TDialogUpdateOffer::ShowUpdate(const QString& aVersion, const QString& Description,
                                       const TUpdateProceedProc& aProceedProc, const QString& ProductURLLabel,
                                       const QString& ProductURL) {
  return TfmSelfUpdate::ShowUpdate(aVersion, Description, aProceedProc, ProductURLLabel, ProductURL,
                                   QApplication::activeWindow());
}

namespace SelfUpdateForm {

// The static flag is cleared only after RunUpdateCheck returns, so a call made while a check is
// running returns at once.
void CheckForUpdates() {
  // The window stays usable while the server is asked: a second click on
  // the menu item meanwhile starts no second check.
  static bool running = false;
  if (running) return;
  running = true;
  const TMyApp& app = MyApp();
  TUpdateSource source;
  source.Version = app.Version;
  source.VersionURL = app.VersionURL();
  source.DownloadURL = app.DownloadURL();
  source.DownloadWebURL = app.DownloadWebURL();
  source.SetupFileName = app.SetupFileName();
  source.PublicKey = app.UpdatePublicKey;
  // canonicalFilePath resolves links, so the file handed to the updater is the real program file;
  // it is empty when the path cannot be resolved.
  source.ProgramFile = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
  TDialogUpdateOffer offer;
  RunUpdateCheck(source, offer);
  running = false;
}

}  // namespace SelfUpdateForm
