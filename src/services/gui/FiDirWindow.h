// The institution lookup ("Bank ID Lookup"): lists the active institutions
// of the directory file an installed Quicken or QuickBooks keeps
// (FiDirFile.h gives its layout), filtered by the search box, and returns
// the identifier (INTU.BID) of the row the user picks.
//
// The window is made at the first lookup and kept, hidden, until the program
// ends: later lookups show the previous search text and its list at once,
// and the file's lines are loaded again only when the file found changes.
// The file is searched for at every lookup, in the user's data folder first,
// then in the common application-data folder (Platform::CommonAppDataFolder),
// below "Intuit/Quicken*" and then "Intuit/QuickBook*" in each.
//
// Typing in the search box (re)starts a 500-millisecond timer; when it fires
// the list is built with the new text. Building lets the window's events run
// every 500 milliseconds, and typing meanwhile stops the build, which the
// timer's loop then starts again with the newest text. The box shows the grey
// placeholder "Type here to search..." while it is empty and left; putting
// the placeholder in or taking it out does not count as typing.
//
// Lines of the file that cannot be an institution are skipped and counted;
// the window says how many.
#pragma once

#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

namespace Ui {
class TfmFiDir;
}

class TfmFiDir : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kSearchDelayMs = 500;

  // The whole lookup: search the directory file, show the window, return the
  // chosen identifier; empty when none was chosen or no file was found (then
  // the user is told where the file goes and what it holds).
  static QString LookupINTUBID();
  // Shows the window over `filename` and returns the chosen identifier or empty.
  static QString SelectBankID(const QString& filename);
  // Where the lookup searches, in order ("<folder>/Intuit/Quicken*", ...).
  static QStringList DirectoryPatterns();
  // The folders the patterns start from, for the message when none holds the file.
  static QStringList DataFolders();

  // The kept window (made on first use) and its end (at program end, or in tests).
  static TfmFiDir& Instance();
  static bool HasInstance();
  static void DestroyInstance();

  void PopulateList(const QString& filename, const QString& filter, bool force);
  QStringList& GetFiDirList();
  void ActivateRepopulation();

  // ---- For tests ----
  Ui::TfmFiDir& Controls() { return *FUi; }
  QTimer& SearchTimer() { return FTimer1; }
  QString SearchString() const { return FSearchString; }
  int BuildCount() const { return FBuildCount; }      // lists built so far
  int SkippedLines() const { return FSkippedLines; }  // malformed lines of the last build
  // Called just before the window is shown modally (tests act in the window).
  static inline std::function<void(TfmFiDir&)> OnShown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TfmFiDir();
  ~TfmFiDir() override;

  void edSearchChange(const QString& text);
  void Timer1Timer();
  void ShowPlaceholder(bool show);
  QString SelectedBankID() const;

  std::unique_ptr<Ui::TfmFiDir> FUi;
  QTimer FTimer1;
  std::unique_ptr<QStringList> FList;
  bool FListReadable = true;
  QString FFileName;
  QString FFilter;
  QString FSearchString;
  bool FTimerEnabled = true;
  bool FNeedRepopulate = true;
  int FBuildCount = 0;
  int FSkippedLines = 0;
};
