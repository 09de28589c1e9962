#include "platform/MessageSink.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/FileNames.h"

namespace Platform {
namespace {
IMessageSink* gSink = nullptr;
QString gCaption;
IPasswordPrompt* gPrompt = nullptr;
}  // namespace

bool TStderrMessageSink::Show(const QString& text, TMessageKind kind) {
  // Texts name files: their names print as the bytes the system gave.
  std::fprintf(stderr, "%s\n", FileNames::ToNative(text).constData());
  std::fflush(stderr);
  return kind != TMessageKind::Question;
}

IMessageSink& MessageSink() {
  static TStderrMessageSink stderrSink;
  return gSink ? *gSink : stderrSink;
}

void SetMessageSink(IMessageSink* sink) { gSink = sink; }

bool ShowMessageBox(const QString& text, TMessageKind kind) { return MessageSink().Show(text, kind); }

void SetMessageCaption(const QString& caption) { gCaption = caption; }

QString MessageCaption() { return gCaption; }

bool TTerminalPasswordPrompt::Ask(const QString& caption, const QString& prompt,
                                  const QString& fileName, QString& password) {
  (void)caption;
  if (!isatty(STDIN_FILENO)) return false;
  // Echo goes off before the prompt shows: a password typed the moment the
  // prompt appears must not reach the screen.
  termios old{};
  const bool haveTerm = tcgetattr(STDIN_FILENO, &old) == 0;
  if (haveTerm) {
    termios silent = old;
    silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &silent);
  }
  std::fprintf(stderr, "%s (%s) ", prompt.toLocal8Bit().constData(),
               FileNames::ToNative(fileName).constData());
  std::fflush(stderr);
  // Read through stdio: the C++ streams would be set up for this one line
  // in every run.
  char* line = nullptr;
  std::size_t capacity = 0;
  const ssize_t length = ::getline(&line, &capacity, stdin);
  if (haveTerm) tcsetattr(STDIN_FILENO, TCSANOW, &old);
  std::fprintf(stderr, "\n");
  if (length > 0 && line[length - 1] == '\n') line[length - 1] = '\0';
  if (length >= 0) password = QString::fromLocal8Bit(line);
  std::free(line);
  return length >= 0;
}

bool TTerminalPasswordPrompt::CanAsk() const { return isatty(STDIN_FILENO) != 0; }

IPasswordPrompt& PasswordPrompt() {
  static TTerminalPasswordPrompt terminal;
  return gPrompt ? *gPrompt : terminal;
}

void SetPasswordPrompt(IPasswordPrompt* prompt) { gPrompt = prompt; }

}  // namespace Platform
