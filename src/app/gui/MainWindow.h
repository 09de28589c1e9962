// The main window: pick a PDF statement, review its transactions in a list
// (check marks, signs, the year, the date order, sorting) and convert the
// checked rows into a QFX file. The layout is MainWindow.ui; the controls
// carry the names the settings, the hints and the tests use (edFileName,
// lvImport, btSave, ...).
//
// The window holds no conversion logic of its own: loading, every review
// operation and Convert go through TConversionState, which batch mode uses
// too, and the list only shows the state's rows in the state's order.
//
// Start-up restores the controls from the settings store in a fixed order
// (the date order, the country preset for currency and INTU.BID, then the
// output settings, the target, the year box), applies the command line and,
// in the first idle moment, opens the Browse dialog when no file was named.
// Closing writes every setting back, in the order the settings file has
// always been written in.
//
// The Source tab shows the statement of the current row with what the
// reading found drawn over its pages; the current row's line is highlighted
// there, and a click on a row's line there makes that row current.
//
// Under the list stands the statement check's line for the statement read
// (reconciled or not, told apart by colour); rows the check repaired, and the
// row where the printed running balance first breaks, are tinted and carry
// an icon, and the hint panel explains them when the mouse is over them.
//
// The account boxes of the output panel (type, number, currency, end
// balance) show the account of the current row, the first row after a load:
// what the statement says about that account, tinted, and the defaults
// elsewhere. A change in a tinted box is that account's, so Convert writes
// it while the defaults, which closing saves, stay as the user set them; a
// change in another box changes the default (TConversionState decides).
//
// A long statement is read on this thread, one page at a time, with the
// window's events handled between pages, so it repaints, shows the page in
// the status bar, and can be moved. Commands that would start another read
// wait until the reading ends; closing the window during a read writes the
// settings and ends the program.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

#include "app/ConversionState.h"
#include "app/PdfStatementLoader.h"

class QComboBox;
class QTreeWidgetItem;
class TMainWindowTranslation;
class TParsedAccount;
class TSourceTab;
class TStorage;

namespace Ui {
class TfmMain;
}

class TfmMain : public QMainWindow {
  Q_OBJECT

 public:
  // storage: the application's settings store; arguments: the command line
  // without the program name (window mode: input files, optionally a profile).
  TfmMain(TStorage& storage, QStringList arguments, QWidget* parent = nullptr);
  ~TfmMain() override;

  TConversionState& State() { return FState; }
  Ui::TfmMain& Controls() { return *FUi; }
  // The window's texts in the current language (MainWindowTranslate.cpp).
  TMainWindowTranslation& Translation() { return *FTranslation; }

  // The command line, applied once the window shows (or at once, in tests).
  void LoadFromCommandLine();
  // The first idle moment after start: the first-run notice on the very
  // first start, then Browse when no file is named.
  void ApplicationEvents1Idle();
  // Shows the first-run notice; window mode installs it (tests record it).
  static inline std::function<void(QWidget*)> ShowFirstRunNotice;
  // This is the first start on this computer ("installed" was missing).
  bool FirstTimeRun() const { return FFirstTimeRun; }

  // ---- Operations the controls call (public for tests) ----
  void btReadFileClick();
  void btSaveClick();
  // File > "Export for a bug report...": the statement shown in the Source
  // tab anonymised (ShareableStatement), saved where the user picks.
  void ExportForBugReport();
  TSourceTab& SourceTab() { return *FSource; }
  void ClearListView();
  TLoadStatus LoadInputFile(const QString& fileName);
  void UpdateTransactionsView();
  // Says again what the window made of the rows read (the check's line, the
  // rows' marks, the account boxes' markers): the language changed.
  void ShowReadingAgain();
  void SetHint(const QString& s, bool asIs);
  void AdjustYear(int year);
  // Shares the window's width out between the side panels and the list (at
  // start and when the window first shows).
  void FitPanels();
  // Writes every setting, in the order the file has always been written in.
  void WriteSettings();

  // The reader's progress, between pages: the status bar and pending events.
  void PDFParseCallback(int stage, const QString& stext);
  // Called between pages while a statement is read (tests use it to act
  // in the middle of a read).
  std::function<void()> OnReadingStep;

  static QString Placeholder();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  void ReadSettings();
  void PopulateColumnHeader();
  void FillTransactionListItem(QTreeWidgetItem* item, const TParsedTransaction& t);
  void ShowCheckLine();
  // The account boxes show the account of the current row (or the first).
  void ShowAccountOfCurrentRow();
  void FitCurrencyDropDown();
  void ShowAccount(TParsedAccount* account);
  void ConnectAccountBoxes();
  // The hint panel's note for a box that shows what the statement says.
  QString ReadFromStatementNote(const QWidget* control) const;
  void ConnectControls();
  void ReadOutputControls();
  void SetCountry(bool canada);
  // Puts `entry` at the top of the box's drop-down list (10 entries at most).
  void RememberEntry(QComboBox* box, const QString& entry);
  void Reread();
  bool NamedFileExists() const;
  // Whether a new read may discard the user's changes to the rows: true
  // when there are none or the user says so.
  bool EditsMayGo();
  QList<int> SelectedRows() const;
  void ReverseSelectedRows();
  void ToggleSelectedRows();
  TLoadStatus ParseNamedFile(const QString& fileName);
  bool Busy() const { return FReading || FState.Loading(); }
  int RowOfItem(QTreeWidgetItem* item) const;

  std::unique_ptr<Ui::TfmMain> FUi;
  TStorage& FStorage;
  QStringList FArguments;
  TConversionState FState;
  TPdfStatementLoader FLoader;
  QString FOpenFolder;  // the open dialog's folder once one is known
  QString FSaveFolder;  // the save dialog's folder once one is known
  QString FSavePath;    // the file last saved to ("savepath")
  QString FProfilesFolder;
  QWidget* FGridUnderMouse = nullptr;
  TParsedAccount* FShownAccount = nullptr;  // whose values the account boxes show
  bool FShowingAccount = false;             // the boxes are being filled, not edited
  int FSortColumn = 0;
  bool FSortDescending = false;
  bool FFirstTime = false;
  bool FFirstTimeRun = false;
  bool FReading = false;  // a command is reading statements
  bool FFillingView = false;
  bool FCloseRequested = false;
  bool FSettingsWritten = false;
  TMainWindowTranslation* FTranslation = nullptr;  // a child of the window
  TSourceTab* FSource = nullptr;                   // a child of the Source tab
  bool FShownOnce = false;
};
