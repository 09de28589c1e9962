// What the program's installer leaves behind for the program: on Windows a
// registry value, here a small ini file in the roaming application-data
// folder, "<AppName>/installer.ini", with lines "name=value". The installer
// writes "Installer Language" there, the language the user picked while
// installing (a Windows locale number such as 1031, or a locale name such as
// de_DE).
#pragma once

#include <QString>

namespace Platform {

// The path of the installer's ini file for `appName` (empty when the roaming
// folder is unknown).
QString InstallerSettingsFile(const QString& appName);

// The value `name` of the installer's ini file; empty when the file, or the
// value, is missing. Names compare without regard to case; the file is read
// at every call and only its first 64 KiB count.
QString InstallerSetting(const QString& appName, const QString& name);

}  // namespace Platform
