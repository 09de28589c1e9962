/*
 * Routes the program's messages, password questions, open and save dialogs and document opening to
 * Qt's standard dialogs, all parented to the window given by SetParent, or to none before it is
 * called. The constructor registers this object for all four services. The destructor sets each
 * registration to null, in reverse order.
 */
#include "app/gui/DesktopServices.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QUrl>

TDesktopServices::TDesktopServices() {
  Platform::SetMessageSink(this);
  Platform::SetPasswordPrompt(this);
  Platform::SetShell(this);
  Platform::SetFileDialogs(this);
}

TDesktopServices::~TDesktopServices() {
  Platform::SetFileDialogs(nullptr);
  Platform::SetShell(nullptr);
  Platform::SetPasswordPrompt(nullptr);
  Platform::SetMessageSink(nullptr);
}

bool TDesktopServices::Show(const QString& text, Platform::TMessageKind kind) {
  const QString caption = Platform::MessageCaption();
  switch (kind) {
    case Platform::TMessageKind::Information:
      QMessageBox::information(FParent, caption, text);
      return true;
    case Platform::TMessageKind::Warning:
      QMessageBox::warning(FParent, caption, text);
      return true;
    case Platform::TMessageKind::Error:
      QMessageBox::critical(FParent, caption, text);
      return true;
    case Platform::TMessageKind::Question:
      // Only a Yes answer gives true; the other three kinds return true once their box closes.
      return QMessageBox::question(FParent, caption, text) == QMessageBox::Yes;
  }
  // Reached only for a kind outside the four cases, which is treated as an acknowledged message.
  return true;
}

bool TDesktopServices::Ask(const QString& caption, const QString& prompt, const QString& fileName,
                           QString& password) {
  bool ok = false;
  // The file is named without its folder on a line of its own: "Password:" with "a/b/june.pdf"
  // reads "Password:\njune.pdf".
  const QString label = prompt + QStringLiteral("\n") + QFileInfo(fileName).fileName();
  const QString answer =
      QInputDialog::getText(FParent, caption.isEmpty() ? Platform::MessageCaption() : caption, label,
                            QLineEdit::Password, QString(), &ok);
  // Cancel leaves password untouched and returns false; an accepted empty field returns true with
  // an empty password.
  if (!ok) return false;
  password = answer;
  return true;
}

bool TDesktopServices::OpenDocument(const QString& pathOrUrl) {
  // An existing path is opened as a local file; any other text is parsed as a URL.
  const QUrl url = QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(pathOrUrl) : QUrl(pathOrUrl);
  return QDesktopServices::openUrl(url);
}

QStringList TDesktopServices::GetOpenFileNames(const QString& caption, const QString& folder,
                                               const QString& fileName, const QString& filter) {
  return QFileDialog::getOpenFileNames(FParent, caption, QDir(folder).filePath(fileName), filter);
}

QString TDesktopServices::GetSaveFileName(const QString& caption, const QString& folder,
                                          const QString& fileName, const QString& filter) {
  // The caller asks about an existing file once the name has its extension.
  return QFileDialog::getSaveFileName(FParent, caption, QDir(folder).filePath(fileName), filter, nullptr,
                                      QFileDialog::DontConfirmOverwrite);
}

QString TDesktopServices::GetSaveFileNameOfType(const QString& caption, const QString& folder,
                                                const QString& fileName, const QStringList& filters,
                                                QString& chosenFilter) {
  // The filters are joined with ";;" into Qt's single filter string; chosenFilter both preselects
  // a type and receives the one the user picked.
  return QFileDialog::getSaveFileName(FParent, caption, QDir(folder).filePath(fileName),
                                      filters.join(QLatin1String(";;")), &chosenFilter,
                                      QFileDialog::DontConfirmOverwrite);
}
