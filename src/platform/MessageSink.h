// Where the messages a user must see go: a message box in window mode,
// standard error in batch mode, a recording fake in tests. Core code calls
// ShowMessageBox and never knows which.
#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

enum class TMessageKind { Information, Warning, Error, Question };

class IMessageSink {
 public:
  virtual ~IMessageSink() = default;
  // Returns true for "yes"/"OK" on a question; other kinds return true.
  virtual bool Show(const QString& text, TMessageKind kind) = 0;
};

// Writes "text" lines to standard error; questions are answered "no".
class TStderrMessageSink : public IMessageSink {
 public:
  bool Show(const QString& text, TMessageKind kind) override;
};

// Keeps every message for a test to inspect.
class TRecordingMessageSink : public IMessageSink {
 public:
  bool Show(const QString& text, TMessageKind kind) override {
    Messages << text;
    (void)kind;
    return Answer;
  }
  QStringList Messages;
  bool Answer = true;
};

IMessageSink& MessageSink();
// Installs a sink the caller keeps alive; nullptr goes back to standard error.
void SetMessageSink(IMessageSink* sink);

bool ShowMessageBox(const QString& text, TMessageKind kind = TMessageKind::Information);

// The caption of message boxes that name none ("VARNOKA", set once at start).
void SetMessageCaption(const QString& caption);
QString MessageCaption();

// Password prompt for protected PDF files. Returns false when the user
// cancels or no prompt is possible.
class IPasswordPrompt {
 public:
  virtual ~IPasswordPrompt() = default;
  virtual bool Ask(const QString& caption, const QString& prompt, const QString& fileName,
                   QString& password) = 0;
  // Whether Ask can put the question to anyone at all (a terminal prompt
  // cannot without a terminal), so that a refusal can be told from no
  // answer given.
  virtual bool CanAsk() const { return true; }
};

// Asks on the terminal when standard input is one; otherwise refuses.
class TTerminalPasswordPrompt : public IPasswordPrompt {
 public:
  bool Ask(const QString& caption, const QString& prompt, const QString& fileName,
           QString& password) override;
  bool CanAsk() const override;
};

IPasswordPrompt& PasswordPrompt();
void SetPasswordPrompt(IPasswordPrompt* prompt);

}  // namespace Platform
