// What the command line drives: the window in window mode, a session without
// a window in batch mode. Each operation is one step a user could take in the
// window: pick a profile, load a statement, convert the checked rows.
#pragma once

#include <QString>

#include "ofx/OutputFormat.h"

// How loading one input file went.
enum class TLoadStatus {
  Loaded,           // transactions were read
  NoTransactions,   // the file has text, but no transaction was recognised in it
  NoText,           // the file was read but holds no text (a scanned statement)
  WrongLetters,     // the file's text comes out as other letters than those printed
  NoActivity,       // a statement of a period without transactions (opening = closing)
  Damaged,          // the file opens as a PDF, but its text could not be read: it is damaged
  NotAPdf,          // not a ".pdf" file: nothing is parsed, the list is left as it was
  Unreadable,       // the file could not be opened as a PDF
  PasswordRefused,  // the file needs a password and there was no one to ask (no terminal)
  PasswordNotGiven, // the file needs a password; asked for it, none was given (cancel, end of input)
  WrongPassword,    // the password given does not open the file
  Busy,             // another load is still running: nothing was done
};

class IConversionSession {
 public:
  virtual ~IConversionSession() = default;
  // The column-mapping profile of that name becomes the selected one.
  virtual void SelectProfile(const QString& name) = 0;
  // Loads one existing file the way Browse does: a PDF's rows are added
  // after those of the files loaded before it.
  virtual TLoadStatus LoadInputFile(const QString& fileName) = 0;
  // Gives the writer the output settings and writes the checked rows as QFX
  // or CSV; false when the file could not be written (the reason has been
  // shown).
  virtual bool SaveOutputFile(const QString& fileName, TOutputFormat format) = 0;
  // Whether a conversion now would write any transaction (a checked row).
  virtual bool HasTransactions() const = 0;
};
