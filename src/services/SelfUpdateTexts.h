// The texts of the update offer, by their keys in the language files'
// section "TfmSelfUpdate". The one place they are written: the dialog and the
// check's report take them from here, and a translator replaces them by key.
#pragma once

#include <QString>

namespace SelfUpdateTexts {

inline constexpr const char* kSection = "TfmSelfUpdate";

enum TKey : int {
  kCaption = 31001,      // the window caption
  kVersionLine = 31002,  // the version line; keeps its %s
  kDetails = 31003,      // laDescription
  kUpdateNow = 31004,    // btUpdate
  kLater = 31005,        // btLater
};

// The English text of a key (empty for an unknown key).
QString Text(TKey key);
// The version line for `version` (%s of kVersionLine replaced).
QString VersionLine(const QString& version);

}  // namespace SelfUpdateTexts
