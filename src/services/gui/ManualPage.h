// The manual the Help menu and the first-run notice open in the desktop's
// browser: the page the build names (TMyApp::ManualURL), and without one the
// usage section of the README that the build puts beside the program. The
// README is rendered to HTML in the temporary folder (browsers show Markdown
// as plain text) with an anchor "usage" at its "Usage" heading.
#pragma once

#include <QString>

namespace ManualPage {

// The README rendered from `readmePath` into `folder` + "varnoka-manual.html";
// the file's address with "#usage", or empty when the README cannot be read
// or the page cannot be written.
QString RenderReadme(const QString& readmePath, const QString& folder);

// The manual's address: the build's page, else the rendered README; empty
// when neither exists.
QString Address();

// Opens Address() through the platform's shell; says so when there is none.
void Open();

}  // namespace ManualPage
