// The platform services of window mode: message boxes (QMessageBox, captioned
// with the message caption), the password prompt for protected statements
// (QInputDialog), the open and save dialogs (QFileDialog) and the shell's
// "open" (QDesktopServices). TDesktopServices installs them all for its
// lifetime and puts the previous ones back when it goes.
#pragma once

#include "platform/MessageSink.h"
#include "platform/Shell.h"

class QWidget;

class TDesktopServices : public Platform::IMessageSink,
                         public Platform::IPasswordPrompt,
                         public Platform::IShell,
                         public Platform::IFileDialogs {
 public:
  TDesktopServices();
  ~TDesktopServices() override;
  TDesktopServices(const TDesktopServices&) = delete;
  TDesktopServices& operator=(const TDesktopServices&) = delete;

  // The window that owns the dialogs (centred on it, modal to it).
  void SetParent(QWidget* parent) { FParent = parent; }

  bool Show(const QString& text, Platform::TMessageKind kind) override;
  bool Ask(const QString& caption, const QString& prompt, const QString& fileName,
           QString& password) override;
  bool OpenDocument(const QString& pathOrUrl) override;
  QStringList GetOpenFileNames(const QString& caption, const QString& folder, const QString& fileName,
                               const QString& filter) override;
  QString GetSaveFileName(const QString& caption, const QString& folder, const QString& fileName,
                          const QString& filter) override;
  QString GetSaveFileNameOfType(const QString& caption, const QString& folder, const QString& fileName,
                                const QStringList& filters, QString& chosenFilter) override;

 private:
  QWidget* FParent = nullptr;
};
