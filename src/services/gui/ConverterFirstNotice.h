// The first-run notice: a window of tips shown once, at the first idle
// moment after the very first start on this computer. Its caption is the
// application's caption; its text (ServiceTexts::NoticeLines) shows today's
// date the way the converter shows dates (four-digit year, the locale's
// short month name, two-digit day); "Open guide" opens the manual, "Ok"
// closes it. The texts are fixed English.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

class TConverterFirstNotice {
 public:
  // Builds the notice, sized to the main window (7/10 of its width, 8/10 of
  // its height; 300 by 200 without one), and shows it modally.
  static void Show(QWidget* mainWindow = nullptr);
  // Opens the manual (ManualPage::Open).
  static void OpenGuideClick();
  // The notice's lines for `today`.
  static QStringList Lines(const QDate& today);
  // Today in the "YYYY-MMM-DD" form, with the locale's short month name.
  static QString FormatDate(const QDate& date);

  // Called just before the notice is shown modally (tests).
  static inline std::function<void(QDialog&)> OnShown;
};
