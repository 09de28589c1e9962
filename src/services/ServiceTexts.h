// Every text the windows of the support services show (the institution
// lookup, the About box, the first-run notice), in one place so that a
// translation can find them. The lookup and the notice are fixed English.
#pragma once

#include <QString>
#include <QStringList>

namespace ServiceTexts {

// ---- Institution lookup ("Bank ID Lookup") ----
inline QString FiDirCaption() { return QStringLiteral("Bank ID Lookup"); }
inline QString FiDirColumnBankID() { return QStringLiteral("Bank ID"); }
inline QString FiDirColumnDescription() { return QStringLiteral("Description"); }
inline QString FiDirColumnSupports() { return QStringLiteral("Supports"); }
inline QString FiDirSearchPlaceholder() { return QStringLiteral("Type here to search..."); }
inline QString FiDirAccountTypeNote() {
  return QStringLiteral(
      "Please make sure a bank you choose supports the account type you are converting for");
}
inline QString FiDirSelect() { return QStringLiteral("Select"); }
inline QString FiDirClose() { return QStringLiteral("Close"); }

// No directory file below any of `folders` (each ends in "/").
inline QString FiDirNotFound(const QStringList& folders) {
  return QStringLiteral(
             "Cannot find Bank ID directory. Quicken must be installed to do this lookup.\n\n"
             "The lookup reads the file fidir.txt, Quicken's list of financial institutions: after "
             "two header lines, one line per institution with TAB-separated fields, the Bank ID "
             "(INTU.BID) first, the name fourth and the status (ACTIVE or INACTIVE) in field 8, 9 "
             "or 10. Quicken and QuickBooks keep it in a folder whose name starts with Quicken or "
             "QuickBook below one of these folders:\n%1")
      .arg(folders.join(QLatin1Char('\n')));
}
inline QString FiDirUnreadable(const QString& fileName) {
  return QStringLiteral("The Bank ID directory %1 could not be read.").arg(fileName);
}
inline QString FiDirSkippedLines(int count) {
  return count == 1
             ? QStringLiteral("1 line of the directory could not be read and is not listed.")
             : QStringLiteral("%1 lines of the directory could not be read and are not listed.").arg(count);
}

// ---- About box ----
inline QString AboutCaption() { return QStringLiteral("About"); }
inline QString AboutVersion() { return QStringLiteral("Version "); }
inline QString AboutOK() { return QStringLiteral("OK"); }
inline QString AboutOwnership(const QString& years) {
  return QStringLiteral("Copyright \u00A9 %1 Quillbrook").arg(years);
}
inline QString AboutLicence() {
  return QStringLiteral(
      "VARNOKA is free software: you can redistribute it and modify it under the terms of the GNU "
      "Affero General Public License, version 3 or (at your option) any later version "
      "(AGPL-3.0-or-later). It comes with no warranty.");
}
inline QString AboutLibrariesTitle() {
  return QStringLiteral("It uses these libraries, under these licences:");
}
// The libraries the program links (and OpenSSL, which Qt loads for secure
// connections), each with its licence's SPDX name; qtVersion: Qt's at run time.
inline QStringList AboutLibraries(const QString& qtVersion) {
  return {
      QStringLiteral("Qt %1: LGPL-3.0-only").arg(qtVersion),
      QStringLiteral("MuPDF: AGPL-3.0-or-later"),
      QStringLiteral("jbig2dec: AGPL-3.0-or-later"),
      QStringLiteral("MuJS: ISC"),
      QStringLiteral("HarfBuzz: MIT"),
      QStringLiteral("FreeType: FTL"),
      QStringLiteral("OpenJPEG: BSD-2-Clause"),
      QStringLiteral("libjpeg-turbo: IJG, BSD-3-Clause, Zlib"),
      QStringLiteral("Gumbo: Apache-2.0"),
      QStringLiteral("ICU: Unicode-3.0"),
      QStringLiteral("zlib: Zlib"),
      QStringLiteral("OpenSSL (loaded by Qt for https): Apache-2.0"),
  };
}

// ---- First-run notice ----
inline QString NoticeOk() { return QStringLiteral("Ok"); }
inline QString NoticeOpenGuide() { return QStringLiteral("Open guide"); }
// The lines of the notice, joined with line breaks; `today` is already in
// the "YYYY-MMM-DD" form.
inline QStringList NoticeLines(const QString& today) {
  return {
      QStringLiteral("IMPORTANT! Please read below."),
      QStringLiteral("<br>When converting PDF files:"),
      QStringLiteral("- Check dates - inside the converter dates are always YYYY-MMM-DD like ") + today +
          QStringLiteral(", set expected date format if needed"),
      QStringLiteral("- Expenses must be negative and payments to the account positive, use Change +/- once "
                     "per file"),
      QStringLiteral("- Double click individual amount to adjust the sign of specific amount"),
      QStringLiteral("<br>Before converting, make sure to set the following:"),
      QStringLiteral("- Account Type - Checking or Credit Card, make sure to select it before converting"),
      QStringLiteral("- Account # - Enter actual account number, change for different accounts"),
      QStringLiteral("- INTU.BID - Click the Look Up button to locate your bank or keep default value 3000 "
                     "(Wells Fargo)."),
      QStringLiteral("- Bank ID - Leave empty unless you know you need to set it</li>"),
      QStringLiteral("- Backup your Quicken data file before importing"),
  };
}

// ---- Help menu ----
inline QString ManualMissing() {
  return QStringLiteral("The manual (README.md) is not installed beside the program.");
}

}  // namespace ServiceTexts
