// A password prompt that watches how the request for one file went. The PDF
// reader asks for a password when a file needs one and, when none comes,
// simply yields no pages; batch mode puts this around the prompt in force
// while it reads one file, so that it can tell the user "this file needs a
// password" rather than "this file could not be read".
#pragma once

#include "platform/MessageSink.h"

class TWatchedPasswordPrompt : public Platform::IPasswordPrompt {
 public:
  // Installs itself in front of the prompt in force; the destructor puts that
  // prompt back.
  TWatchedPasswordPrompt();
  ~TWatchedPasswordPrompt() override;
  TWatchedPasswordPrompt(const TWatchedPasswordPrompt&) = delete;
  TWatchedPasswordPrompt& operator=(const TWatchedPasswordPrompt&) = delete;

  bool Ask(const QString& caption, const QString& prompt, const QString& fileName,
           QString& password) override;

  bool Asked() const { return FAsked; }
  // Asked, and no password came back (cancelled, or no terminal to ask on).
  bool Refused() const { return FRefused; }
  // Refused although the question was put to the user (end of input at the
  // terminal prompt, a cancelled dialog): no password was given.
  bool Unanswered() const { return FRefused && FCouldAsk; }
  // What the user gave, to tell a wrong password from an empty statement.
  const QString& Password() const { return FPassword; }

 private:
  Platform::IPasswordPrompt& FInner;
  bool FAsked = false;
  bool FRefused = false;
  bool FCouldAsk = false;
  QString FPassword;
};
