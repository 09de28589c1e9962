/*
 * Falls back to a TNoDesktop that opens nothing and cancels every dialog whenever no shell or no
 * dialogs are installed. Installed objects are not owned and must outlive their use.
 */
#include "platform/Shell.h"

namespace Platform {
namespace {
IShell* gShell = nullptr;
IFileDialogs* gDialogs = nullptr;

// One shared instance serves as the fallback for both the shell and the dialogs.
TNoDesktop& NoDesktop() {
  static TNoDesktop none;
  return none;
}
}  // namespace

bool TNoDesktop::OpenDocument(const QString& pathOrUrl) {
  (void)pathOrUrl;
  return false;
}

QStringList TNoDesktop::GetOpenFileNames(const QString& caption, const QString& folder,
                                         const QString& fileName, const QString& filter) {
  (void)caption, (void)folder, (void)fileName, (void)filter;
  return {};
}

QString TNoDesktop::GetSaveFileName(const QString& caption, const QString& folder, const QString& fileName,
                                    const QString& filter) {
  (void)caption, (void)folder, (void)fileName, (void)filter;
  return {};
}

IShell& Shell() { return gShell ? *gShell : NoDesktop(); }
void SetShell(IShell* shell) { gShell = shell; }
IFileDialogs& FileDialogs() { return gDialogs ? *gDialogs : NoDesktop(); }
void SetFileDialogs(IFileDialogs* dialogs) { gDialogs = dialogs; }

// The installed shell's bool result is dropped here.
void OpenDocument(const QString& pathOrUrl) { Shell().OpenDocument(pathOrUrl); }

}  // namespace Platform
