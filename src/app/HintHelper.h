// The hint panel's texts: a sentence that explains the control under the
// mouse, chosen by keywords found in the control's name ("ckChangeAmountSign"
// contains "AmountSign"). The first rule whose keyword the name contains
// wins; a name that matches none, and the empty name, get the general hint.
// No hint of this program carries a help address.
#pragma once

#include <QString>

struct THintPackage {
  QString Hint;       // never empty
  QString ButtonURL;  // the "Help" button's address; always empty here
};

class THintHelper {
 public:
  // s: the control's name; product: the application's name (not used for
  // the choice).
  static THintPackage GetHint(const QString& s, const QString& product);
  static QString DefaultHint();
};
