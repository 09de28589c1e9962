// Locale data the recognisers read: the decimal mark, the date separator, the
// short date pattern and month names. The program reads them from
// QLocale::system(); tests install fixed values so that results never depend
// on the machine's locale. The installed data is process-wide and read at
// every call, as the operating system's number settings would be.
#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

struct TLocaleData {
  QChar DecimalSeparator = QLatin1Char('.');
  QChar DateSeparator = QLatin1Char('/');
  QString ShortDatePattern = QStringLiteral("M/d/yyyy");
  QStringList ShortMonthNames;  // 12 entries, January first
  QStringList LongMonthNames;   // 12 entries, January first
};

// The data in force now: what SetLocaleData installed, else the system's.
const TLocaleData& LocaleData();

// Installs fixed data (tests, or a command-line override).
void SetLocaleData(const TLocaleData& data);

// Back to the system locale.
void ResetLocaleData();

// Changes whenever the data in force may have changed (SetLocaleData,
// ResetLocaleData): what was worked out from the data holds until then.
int LocaleDataGeneration();

// The system locale's data, read from QLocale::system().
TLocaleData SystemLocaleData();

// English month names and "/" and "M/d/yyyy" with "." as decimal mark: the
// fixed data tests start from.
TLocaleData EnglishLocaleData();

}  // namespace Platform
