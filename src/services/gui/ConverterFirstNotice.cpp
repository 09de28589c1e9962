/*
 * Builds and runs a modal notice over the main window: HTML lines from ServiceTexts with today's
 * date, a button that opens the manual page, and an OK button. Every widget is parented to the
 * stack dialog, so everything is freed when Show returns. OnShown, when set, runs once exec has
 * started.
 */
#include "services/gui/ConverterFirstNotice.h"

#include <QDate>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include "app/MyApp.h"
#include "platform/Clock.h"
#include "platform/LocaleData.h"
#include "services/ServiceTexts.h"
#include "services/gui/ManualPage.h"

// Four-digit year, the locale's short month name and a two-digit day: year 5, month 3 and day 7
// give "0005-<third short name>-07". A month beyond the list's length falls back to its number.
QString TConverterFirstNotice::FormatDate(const QDate& date) {
  const QStringList& months = Platform::LocaleData().ShortMonthNames;
  const QString month =
      date.month() <= months.size() ? months[date.month() - 1] : QString::number(date.month());
  return QStringLiteral("%1-%2-%3")
      .arg(date.year(), 4, 10, QLatin1Char('0'))
      .arg(month)
      .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QStringList TConverterFirstNotice::Lines(const QDate& today) {
  return ServiceTexts::NoticeLines(FormatDate(today));
}

void TConverterFirstNotice::OpenGuideClick() { ManualPage::Open(); }

void TConverterFirstNotice::Show(QWidget* mainWindow) {
  QDialog notice(mainWindow);
  notice.setObjectName(QStringLiteral("ConverterFirstNotice"));
  notice.setWindowTitle(MyApp().Caption());
  // 70% of the main window's width and 80% of its height, so 1000×600 gives 700×480. Without a
  // window the size is a fixed 300×200.
  if (mainWindow)
    notice.resize(mainWindow->width() * 7 / 10, mainWindow->height() * 8 / 10);
  else
    notice.resize(300, 200);

  auto* layout = new QVBoxLayout(&notice);
  layout->setContentsMargins(0, 0, 0, 0);
  // 20-pixel margins left and right, on the window's colour.
  auto* page = new QWidget(&notice);
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(20, 10, 20, 0);
  auto* view = new QTextBrowser(page);
  view->setObjectName(QStringLiteral("HTMLText"));
  view->setOpenExternalLinks(true);
  view->setFrameShape(QFrame::NoFrame);
  QPalette palette = view->palette();
  // The text area's base colour is set to the window colour, so the page shows no separate box.
  palette.setColor(QPalette::Base, notice.palette().color(QPalette::Window));
  view->setPalette(palette);
  view->setHtml(Lines(Platform::Today()).join(QStringLiteral("<br>")));
  pageLayout->addWidget(view);
  layout->addWidget(page, 1);

  auto* panel = new QWidget(&notice);
  auto* buttons = new QHBoxLayout(panel);
  buttons->setContentsMargins(20, 8, 20, 8);
  auto* guide = new QPushButton(ServiceTexts::NoticeOpenGuide(), panel);
  guide->setObjectName(QStringLiteral("btOpenGuide"));
  // Only OK is the default button, so Enter accepts the notice instead of opening the guide.
  guide->setAutoDefault(false);
  auto* ok = new QPushButton(ServiceTexts::NoticeOk(), panel);
  ok->setObjectName(QStringLiteral("btOk"));
  ok->setDefault(true);
  buttons->addWidget(guide);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  layout->addWidget(panel);
  // Opening the guide leaves the notice open.
  QObject::connect(guide, &QPushButton::clicked, &notice, [] { OpenGuideClick(); });
  QObject::connect(ok, &QPushButton::clicked, &notice, &QDialog::accept);

  // A zero timer makes OnShown run from inside exec, with the notice shown and modal.
  if (OnShown) QTimer::singleShot(0, &notice, [&notice] { OnShown(notice); });
  notice.exec();
}
