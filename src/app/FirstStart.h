// The installation ping of batch mode's first start. Batch mode does not link
// the network libraries and never waits on the network: it starts the small
// program varnoka-ping from its own folder (or the installation's helper
// folder, see ProgramFolders), detached, with the address, name
// and version of the application identity, and goes on with the conversion.
// That program sends the ping within its own time limit and drops it
// silently when it cannot. A build that names no application server starts
// nothing.
#pragma once

#include <QString>

namespace FirstStart {

inline constexpr char kPingProgram[] = "varnoka-ping";

// Starts varnoka-ping found from `folder` for MyApp()'s InstallPingURL, Name and
// Version; true when it was started. Without an address, or without the
// program, nothing happens.
bool StartInstallPing(const QString& folder);

}  // namespace FirstStart
