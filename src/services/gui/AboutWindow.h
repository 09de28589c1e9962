// The About box: the program's icon, name and version, its web pages (when
// the build names a web site), and GetCopyright's text: who owns it, the
// licence it is under (AGPL-3.0-or-later) and the libraries it uses with
// theirs.
//
// The two link labels open an address in the desktop's browser: the product
// page label opens its hint (the page + "?version=" + the version), the
// maker's label its caption; a click on the copyright text opens the maker's
// site too. A label whose address is empty (no web site in this build) is
// not shown. A label under the mouse is underlined.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TfmAbout;
}

class TfmAbout : public QDialog {
  Q_OBJECT

 public:
  // The first year of the copyright, the year the Help menu's box gives.
  static constexpr int kFirstYear = 2008;

  // Fills the box and shows it modally over `parent`.
  static void ShowForm(const QString& ProductName, const QString& ProductVersion, const QString& ProductURL,
                       int FirstYear, QWidget* parent = nullptr);
  // The ownership line (FirstYear to this year), the licence, and the
  // libraries with their licences, one to a line.
  static QString GetCopyright(int FirstYear);

  TfmAbout(const QString& ProductName, const QString& ProductVersion, const QString& ProductURL,
           int FirstYear, QWidget* parent = nullptr);
  ~TfmAbout() override;

  Ui::TfmAbout& Controls() { return *FUi; }
  // Called just before the box is shown modally (tests).
  static inline std::function<void(TfmAbout&)> OnShown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<Ui::TfmAbout> FUi;
};
