// The settings store: one ini file with typed values in its section "main".
//
// Layout, so that older files keep working:
// - scalars in [main] under their key;
// - a string list under key K: the count as integer K in [main] (deleted when
//   the list is empty) and the items in [main_K] under "0", "1", ...; writing a
//   list first erases [main_K];
// - Booleans as "1"/"0" (any integer other than 0 reads as true), integers as
//   decimal text;
// - floating-point numbers and dates (day numbers) as the shortest C-locale
//   text that reads back to the same double, whatever the user's locale.
// Text that does not parse as the expected type reads as the default.
//
// Every write is synced to disk before it returns, so an abnormal end loses
// nothing written. A missing file reads as defaults and is created by the
// first write. Only a regular file is ever opened: a FIFO, device or folder
// in the file's place would block or fail every read, so the store then
// gives the defaults, writes nothing and says why (NotAFile). A damaged file does not stop the program: what
// can be parsed is read, the rest reads as defaults, and the next write replaces the file with a clean one.
// Failures are never silent: writes return false and Status()/ErrorString() say why.
//
// Two process-wide stores exist: AppStorage (the program's own file) and
// CompanyStorage (the file shared by the maker's programs, whose folder holds
// the translations and CSV mappings). InitStorages opens both.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSettings;

enum class TStorageStatus {
  Ok,
  NoFile,       // no file assigned
  AccessError,  // the file or its folder cannot be read or written
  FormatError,  // the file is damaged; unreadable parts read as defaults
  NotAFile,     // something other than a regular file has the file's name
};

class TStorage {
 public:
  TStorage();
  virtual ~TStorage();  // flushes and closes
  TStorage(const TStorage&) = delete;
  TStorage& operator=(const TStorage&) = delete;

  // Closes the current file (after flushing) and opens aFileName. False when
  // the file exists but cannot be read or is damaged (see Status); the store
  // is usable either way.
  bool AssignFile(const QString& aFileName);
  // Flushes and forgets the file: reads give defaults, writes fail.
  void Close();

  const QString& FileName() const { return FIniFileName; }
  // The file's folder with trailing separator.
  QString StorageFolder() const;

  QString ReadString(const QString& key, const QString& value) const;
  int ReadInteger(const QString& key, int value) const;
  bool ReadBoolean(const QString& key, bool value) const;
  double ReadFloat(const QString& key, double value) const;
  double ReadDate(const QString& key, double value) const;
  // Clears value and fills it with the stored items; leaves it alone when no
  // file is assigned.
  void ReadStringList(const QString& key, QStringList& value) const;

  // Each stores the value and syncs the file; true when it is on disk.
  bool WriteString(const QString& key, const QString& value);
  bool WriteInteger(const QString& key, int value);
  bool WriteBoolean(const QString& key, bool value);
  bool WriteFloat(const QString& key, double value);
  bool WriteDate(const QString& key, double value);
  bool WriteStringList(const QString& key, const QStringList& value);
  // Stores a scalar that is not stored yet by adding its line to the file as
  // it stands, so that comments and lines the store does not read, which a
  // rewrite would drop, survive a hand-edited file. For plain keys and values
  // (letters and digits); writes as WriteString does when the value is
  // already stored or the file is missing or empty.
  bool AddString(const QString& key, const QString& value);
  bool DeleteValue(const QString& key);

  bool ValueStored(const QString& key) const;
  // Writes pending changes; true when the file is up to date.
  bool Flush();
  // Closes and reopens the file (picks up changes made by another program).
  bool Reload();

  // The outcome of the last open or write.
  TStorageStatus Status() const { return FStatus; }
  QString ErrorString() const;

 private:
  bool Open();
  bool Sync();
  // The stored text under a full key ("main/x"), or nothing when it is missing.
  std::optional<QString> StoredText(const QString& key) const;
  bool Store(const QString& key, const QString& text);

  QString FIniFileName;
  std::unique_ptr<QSettings> FIni;
  TStorageStatus FStatus = TStorageStatus::NoFile;
};

// The program's own settings and the maker-wide settings; created on first
// use, flushed and freed at program end.
TStorage& AppStorage();
TStorage& CompanyStorage();

// Opens both stores for the program called name ("VARNOKA"): name + ".ini"
// and "quillbrook.ini", each directly in the roaming application-data folder
// when it exists there, else in its sub-folder "Quillbrook" (created when
// missing). Without an application-data folder the bare file names are used.
// False when a folder could not be created or a file cannot be read; the
// stores are assigned in every case.
bool InitStorages(const QString& name);

// Closes both stores (test fixtures).
void ResetStorages();

// Tells the user, through the message sink (standard error in batch mode, a
// message box in the window), of each store whose file could not be read,
// and that the defaults are used in its place. Quiet when both were read.
void ReportUnreadableStorages();
