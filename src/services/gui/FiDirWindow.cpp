/*
 * Runs the institution lookup. LookupINTUBID searches the data folders for the directory file and
 * hands its path to SelectBankID. SelectBankID fills the one kept window, shows it modally and
 * returns the first column of the selected row when the dialog is accepted. PopulateList builds
 * the list from lines that GetFiDirList loads once per file name. An edit to the search box sets
 * FNeedRepopulate and restarts a single-shot timer, and the timer's handler rebuilds until no
 * newer edit arrives during a build; while a build runs, FTimerEnabled is false, so edits only set
 * the flag.
 */
#include "services/gui/FiDirWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTreeWidget>

#include "platform/KnownFolders.h"
#include "platform/MessageSink.h"
#include "services/FiDirFile.h"
#include "services/MyFileSearcher.h"
#include "services/ServiceTexts.h"
#include "ui_FiDirWindow.h"

namespace {

// The one window that Instance makes; it is null before first use and again after DestroyInstance.
TfmFiDir* gInstance = nullptr;

// The build lets the window's events run at most this often.
constexpr qint64 kEventsEveryMs = 500;

}  // namespace

// Lists the per-user folder first, then the common one, dropping an empty path and a second copy
// of the same path so that no folder is searched twice.
QStringList TfmFiDir::DataFolders() {
  QStringList folders;
  for (const QString& folder : {Platform::LocalAppDataFolder(), Platform::CommonAppDataFolder()})
    if (!folder.isEmpty() && !folders.contains(folder)) folders << folder;
  return folders;
}

// For each folder, in DataFolders order, the Quicken pattern comes before the QuickBooks one; two
// folders give four patterns.
QStringList TfmFiDir::DirectoryPatterns() {
  QStringList patterns;
  for (const QString& folder : DataFolders())
    patterns << folder + QStringLiteral("Intuit/Quicken*") << folder + QStringLiteral("Intuit/QuickBook*");
  return patterns;
}

QString TfmFiDir::LookupINTUBID() {
  const QString path = TMyFileSearcher::SearchForFile(DirectoryPatterns(), QStringLiteral("fidir.txt"));
  // A path that exists but is not a regular file counts as not found and leads to the message.
  if (!path.isEmpty() && QFileInfo(path).isFile()) return SelectBankID(path);
  QStringList places;
  for (const QString& folder : DataFolders()) places << folder + QStringLiteral("Intuit/");
  Platform::ShowMessageBox(ServiceTexts::FiDirNotFound(places), Platform::TMessageKind::Information);
  return QString();
}

QString TfmFiDir::SelectBankID(const QString& filename) {
  TfmFiDir& window = Instance();
  // With force false, a lookup over the same file as before keeps the earlier list and search
  // text, since PopulateList rebuilds only when the file name or the upper-cased filter differs; a
  // new file name reloads the lines and forces a build.
  window.PopulateList(filename, window.FSearchString, false);
  // FListReadable comes from FiDirFile::LoadLines when the lines were loaded; an unreadable file
  // returns empty without showing the window.
  if (!window.FListReadable) {
    Platform::ShowMessageBox(ServiceTexts::FiDirUnreadable(filename), Platform::TMessageKind::Error);
    return QString();
  }
  // The zero-delay shot runs the hook only once exec's event loop is running, that is, with the
  // modal window shown.
  if (OnShown) QTimer::singleShot(0, &window, [&window] { OnShown(window); });
  if (window.exec() != QDialog::Accepted) return QString();
  // Select accepts even when no row is selected, and then this returns empty.
  return window.SelectedBankID();
}

TfmFiDir& TfmFiDir::Instance() {
  if (!gInstance) {
    gInstance = new TfmFiDir;
    // The window lives until the program ends; it goes with the application
    // object, before the window system does.
    qAddPostRoutine(DestroyInstance);
  }
  return *gInstance;
}

bool TfmFiDir::HasInstance() { return gInstance != nullptr; }

void TfmFiDir::DestroyInstance() {
  delete gInstance;
  gInstance = nullptr;
}

TfmFiDir::TfmFiDir() : FUi(new Ui::TfmFiDir) {
  FUi->setupUi(this);
  Ui::TfmFiDir& ui = *FUi;
  setWindowTitle(ServiceTexts::FiDirCaption());
  ui.ListView1->setHeaderLabels({ServiceTexts::FiDirColumnBankID(), ServiceTexts::FiDirColumnDescription(),
                                 ServiceTexts::FiDirColumnSupports()});
  ui.Label1->setText(ServiceTexts::FiDirAccountTypeNote());
  ui.btSelect->setText(ServiceTexts::FiDirSelect());
  ui.btClose->setText(ServiceTexts::FiDirClose());
  // Centres the window's current size on the primary screen's free area; without a primary screen
  // the geometry is kept.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = geometry();
    frame.moveCenter(screen->availableGeometry().center());
    setGeometry(frame);
  }

  FTimer1.setInterval(kSearchDelayMs);
  FTimer1.setSingleShot(true);
  connect(&FTimer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  connect(ui.btSelect, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui.btClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui.edSearch, &QLineEdit::textEdited, this, [this](const QString& text) { edSearchChange(text); });
  // Only a double-click on a row chooses it; one on empty space does nothing.
  connect(ui.ListView1, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (!SelectedBankID().isEmpty()) accept();
  });
  // Lets eventFilter swap the placeholder in and out when the box gains or loses focus.
  ui.edSearch->installEventFilter(this);

  // The first PopulateList clears FNeedRepopulate; until then the placeholder stands for an empty
  // search.
  FTimerEnabled = true;
  FNeedRepopulate = true;
  FSearchString.clear();
  ShowPlaceholder(true);
}

TfmFiDir::~TfmFiDir() = default;

QString TfmFiDir::SelectedBankID() const {
  const QList<QTreeWidgetItem*> selected = FUi->ListView1->selectedItems();
  // Column 0 holds the bank identifier; with no selection the result is empty.
  return selected.isEmpty() ? QString() : selected.first()->text(0);
}

void TfmFiDir::ShowPlaceholder(bool show) {
  QLineEdit* box = FUi->edSearch;
  QPalette palette = box->palette();
  // The placeholder takes the box's disabled text colour; real text goes back to the application's
  // normal colour for the box.
  palette.setColor(QPalette::Text, show ? palette.color(QPalette::Disabled, QPalette::Text)
                                        : QApplication::palette(box).color(QPalette::Text));
  box->setPalette(palette);
  // setText is not an edit: it never reaches edSearchChange.
  box->setText(show ? ServiceTexts::FiDirSearchPlaceholder() : QString());
}

bool TfmFiDir::eventFilter(QObject* watched, QEvent* event) {
  // Acts only while nothing has been typed: once a search string exists, focus changes leave the
  // text alone. The event is always passed on.
  if (watched == FUi->edSearch && FSearchString.isEmpty()) {
    if (event->type() == QEvent::FocusIn) ShowPlaceholder(false);
    if (event->type() == QEvent::FocusOut) ShowPlaceholder(true);
  }
  return QDialog::eventFilter(watched, event);
}

void TfmFiDir::edSearchChange(const QString& text) {
  // An edit that yields the stored text again starts no rebuild.
  if (text == FSearchString) return;
  FSearchString = text;
  ActivateRepopulation();
}

void TfmFiDir::ActivateRepopulation() {
  // start() on a running timer starts it again: the delay counts from now.
  if (FTimerEnabled) FTimer1.start();
  // The flag is set even while the timer is disabled, so that a running build sees it and stops.
  FNeedRepopulate = true;
}

void TfmFiDir::Timer1Timer() {
  FTimer1.stop();
  while (FNeedRepopulate) PopulateList(FFileName, FSearchString, false);
}

QStringList& TfmFiDir::GetFiDirList() {
  // The lines are loaded only while the list is empty and the file exists, so a file that yields
  // no lines is read again at each call.
  if (!FList) FList = std::make_unique<QStringList>();
  if (FList->isEmpty() && QFileInfo(FFileName).isFile())
    FListReadable = FiDirFile::LoadLines(FFileName, *FList);
  return *FList;
}

void TfmFiDir::PopulateList(const QString& filename, const QString& filter, bool force) {
  FTimerEnabled = false;
  FNeedRepopulate = false;
  const QString upperFilter = filter.toUpper();
  // A new file clears the old lines and assumes it readable until GetFiDirList loads it; a build
  // is then forced.
  if (filename != FFileName) {
    FFileName = filename;
    if (FList) FList->clear();
    FListReadable = true;
    GetFiDirList();
    force = true;
  }
  // Same file and same upper-cased filter without force: nothing is rebuilt. For example, "abc"
  // after "ABC" keeps the list.
  if (!force && upperFilter == FFilter) {
    FTimerEnabled = true;
    return;
  }
  FFilter = upperFilter;
  // Counts every build started, including ones that typing stops.
  ++FBuildCount;

  QTreeWidget* list = FUi->ListView1;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  list->setUpdatesEnabled(false);
  list->clear();
  // Used on both exits so that the wait cursor and the list's updates are always restored.
  const auto restore = [list] {
    list->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
  };

  const QStringList& lines = GetFiDirList();
  QList<QTreeWidgetItem*> rows;
  int skipped = 0;
  QElapsedTimer sinceEvents;
  sinceEvents.start();
  // The file's first kHeaderLines lines are not entries.
  for (qsizetype i = FiDirFile::kHeaderLines; i < lines.size(); ++i) {
    if (sinceEvents.elapsed() >= kEventsEveryMs) {
      // Typing is seen here; it stops this build and the timer's loop
      // starts the next one.
      QCoreApplication::processEvents();
      sinceEvents.restart();
    }
    if (FNeedRepopulate) {
      // Rows made so far were never added, so they are deleted here; the list stays cleared and
      // the timer stays disabled until the next build.
      qDeleteAll(rows);
      restore();
      return;
    }
    TFiDirEntry entry;
    const FiDirFile::TLineKind kind = FiDirFile::ReadLine(lines[i], entry);
    // Only malformed lines are counted; other lines that are not institutions are dropped
    // silently.
    if (kind == FiDirFile::TLineKind::Malformed) ++skipped;
    if (kind != FiDirFile::TLineKind::Institution || !entry.Listed) continue;
    // Matching is case-insensitive and by substring on the identifier or the name; "bank" matches
    // a name "First Bank".
    if (!upperFilter.isEmpty() && !entry.BankID.toUpper().contains(upperFilter) &&
        !entry.Name.toUpper().contains(upperFilter))
      continue;
    rows << new QTreeWidgetItem(QStringList{entry.BankID, entry.Name, entry.Services});
  }
  list->addTopLevelItems(rows);
  // Columns are fitted to their contents only when something was listed.
  if (!rows.isEmpty())
    for (int column = 0; column < list->columnCount(); ++column) list->resizeColumnToContents(column);
  FSkippedLines = skipped;
  FUi->laSkipped->setText(ServiceTexts::FiDirSkippedLines(skipped));
  // The count is hidden when no line was skipped.
  FUi->laSkipped->setVisible(skipped > 0);
  restore();
  FTimerEnabled = true;
}
