// Where the programs that work beside varnoka are found: the window program
// (varnoka-window) and the installation ping (varnoka-ping). In the build
// tree they stand in varnoka's own folder; installed, they stand in the
// installation's libexec folder (PREFIX/libexec/varnoka), off the PATH, and
// varnoka finds them relative to its own folder (PREFIX/bin), so that a
// DESTDIR or relocated installation works as well as the one in /usr. They
// are never looked for on the PATH.
#pragma once

#include <QString>

namespace ProgramFolders {

// The helper folder relative to the folder of varnoka ("../libexec/varnoka").
QString HelperFolder();

// `name` in `ownFolder` when an executable file of that name is there,
// else in `ownFolder` + "/" + HelperFolder(); empty when neither holds it.
QString FindHelper(const QString& ownFolder, const QString& name);

}  // namespace ProgramFolders
