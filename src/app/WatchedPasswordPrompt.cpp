/*
 * Passes each Ask on to the wrapped prompt unchanged, recording that it was asked, whether that
 * prompt could ask, and what came back.
 */
#include "app/WatchedPasswordPrompt.h"

TWatchedPasswordPrompt::TWatchedPasswordPrompt() : FInner(Platform::PasswordPrompt()) {
  Platform::SetPasswordPrompt(this);
}

TWatchedPasswordPrompt::~TWatchedPasswordPrompt() { Platform::SetPasswordPrompt(&FInner); }

bool TWatchedPasswordPrompt::Ask(const QString& caption, const QString& prompt, const QString& fileName,
                                 QString& password) {
  FAsked = true;
  // Read before asking, so Unanswered can tell a cancelled question from one that was never put.
  FCouldAsk = FInner.CanAsk();
  const bool given = FInner.Ask(caption, prompt, fileName, password);
  FRefused = !given;
  if (given) FPassword = password;
  return given;
}
