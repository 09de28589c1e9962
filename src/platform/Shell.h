// The desktop's services for files and addresses: handing a document or an
// address to the program registered for it (the shell's "open"), and the
// open and save dialogs. The window installs implementations that use the
// desktop (QDesktopServices, QFileDialog); without them nothing is opened and
// no dialog shows, which is what batch mode needs. Tests install fakes that
// record what was opened and answer the dialogs.
#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

class IShell {
 public:
  virtual ~IShell() = default;
  // Opens a file or an address with the program registered for it; false
  // when nothing could be started (the caller may ignore it).
  virtual bool OpenDocument(const QString& pathOrUrl) = 0;
};

// The open and save dialogs. `filter` is in Qt's form ("PDF Files (*.pdf)").
class IFileDialogs {
 public:
  virtual ~IFileDialogs() = default;
  // The files chosen (several may be), empty when cancelled.
  virtual QStringList GetOpenFileNames(const QString& caption, const QString& folder,
                                       const QString& fileName, const QString& filter) = 0;
  // The file chosen, empty when cancelled. The dialog does not ask about an
  // existing file: the caller adds the extension it needs, then asks.
  virtual QString GetSaveFileName(const QString& caption, const QString& folder, const QString& fileName,
                                  const QString& filter) = 0;
  // The save dialog with a choice of file types (`filters`, each in Qt's
  // form): `chosenFilter` names the one shown first and receives the one
  // the user chose. A dialog without a choice of its own shows them all
  // and leaves `chosenFilter` as it was.
  virtual QString GetSaveFileNameOfType(const QString& caption, const QString& folder,
                                        const QString& fileName, const QStringList& filters,
                                        QString& chosenFilter) {
    (void)chosenFilter;
    return GetSaveFileName(caption, folder, fileName, filters.join(QLatin1String(";;")));
  }
};

// Opens nothing and cancels every dialog.
class TNoDesktop : public IShell, public IFileDialogs {
 public:
  bool OpenDocument(const QString& pathOrUrl) override;
  QStringList GetOpenFileNames(const QString& caption, const QString& folder, const QString& fileName,
                               const QString& filter) override;
  QString GetSaveFileName(const QString& caption, const QString& folder, const QString& fileName,
                          const QString& filter) override;
};

IShell& Shell();
// Installs a shell the caller keeps alive; nullptr goes back to none.
void SetShell(IShell* shell);
IFileDialogs& FileDialogs();
void SetFileDialogs(IFileDialogs* dialogs);

// The shell's "open" for a path or an address; the result is ignored.
void OpenDocument(const QString& pathOrUrl);

}  // namespace Platform
