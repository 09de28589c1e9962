/*
 * Produces the manual's address and opens it. Address prefers MyApp().ManualURL; without one it
 * renders README.md from the program's folder into the temporary folder. Open passes a non-empty
 * address to Platform::OpenDocument and otherwise shows a message.
 */
#include "services/gui/ManualPage.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>

#include "app/MyApp.h"
#include "platform/KnownFolders.h"
#include "platform/MessageSink.h"
#include "platform/Shell.h"
#include "services/ServiceTexts.h"

namespace ManualPage {

QString RenderReadme(const QString& readmePath, const QString& folder) {
  QFile readme(readmePath);
  // An empty folder or an unreadable README gives an empty result and writes nothing.
  if (folder.isEmpty() || !readme.open(QIODevice::ReadOnly)) return QString();
  QTextDocument document;
  document.setMarkdown(QString::fromUtf8(readme.readAll()));
  QString html = document.toHtml();
  // The anchor goes before the heading that reads "Usage".
  const qsizetype title = html.indexOf(QLatin1String(">Usage</"));
  // Finds the last "<h" before the text ">Usage</"; without such a heading the page is written
  // with no anchor.
  const qsizetype heading = title < 0 ? -1 : html.lastIndexOf(QLatin1String("<h"), title);
  if (heading >= 0) html.insert(heading, QLatin1String("<a name=\"usage\"></a>"));

  const QString path = folder + QStringLiteral("varnoka-manual.html");
  // QSaveFile replaces the file only on commit, so a failed write leaves any earlier page as it
  // was.
  QSaveFile page(path);
  if (!page.open(QIODevice::WriteOnly) || page.write(html.toUtf8()) < 0 || !page.commit()) return QString();
  // The fragment is added even when no anchor was inserted.
  QUrl address = QUrl::fromLocalFile(path);
  address.setFragment(QStringLiteral("usage"));
  return address.toString();
}

QString Address() {
  const QString page = MyApp().ManualURL();
  if (!page.isEmpty()) return page;
  return RenderReadme(QCoreApplication::applicationDirPath() + QStringLiteral("/README.md"),
                      Platform::TempFolder());
}

void Open() {
  const QString address = Address();
  if (address.isEmpty())
    Platform::ShowMessageBox(ServiceTexts::ManualMissing(), Platform::TMessageKind::Information);
  else
    Platform::OpenDocument(address);
}

}  // namespace ManualPage
