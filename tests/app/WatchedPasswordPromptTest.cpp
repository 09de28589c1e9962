/*
 * Checks that TWatchedPasswordPrompt passes requests on to the installed prompt while it lives. It
 * records whether a request was asked, refused or answered, and keeps the password. Once it is
 * gone, the earlier prompt is installed again.
 */
#include <gtest/gtest.h>

#include "app/WatchedPasswordPrompt.h"

namespace {

class TFakePrompt : public Platform::IPasswordPrompt {
 public:
  bool Ask(const QString&, const QString&, const QString& fileName, QString& password) override {
    Files << fileName;
    if (Answer.isNull()) return false;
    password = Answer;
    return true;
  }
  // A null Answer means the user cancels, while an empty one would be a real answer.
  QString Answer;  // null: the user cancels
  QStringList Files;
};

TEST(WatchedPasswordPrompt, TellsARefusedRequestFromAnAnsweredOneAndRestoresThePrompt) {
  TFakePrompt fake;
  Platform::SetPasswordPrompt(&fake);
  for (const bool answered : {true, false}) {
    SCOPED_TRACE(answered ? "answered" : "refused");
    fake.Answer = answered ? QStringLiteral("secret") : QString();
    {
      TWatchedPasswordPrompt watched;
      EXPECT_FALSE(watched.Asked());
      QString password;
      EXPECT_EQ(Platform::PasswordPrompt().Ask(QStringLiteral("VARNOKA"), QStringLiteral("PDF Password:"),
                                               QStringLiteral("locked.pdf"), password),
                answered);
      EXPECT_EQ(password, fake.Answer);
      EXPECT_TRUE(watched.Asked());
      EXPECT_EQ(watched.Refused(), !answered);
      EXPECT_EQ(watched.Password(), fake.Answer);
    }
    // Leaving the scope is expected to reinstall the fake.
    EXPECT_EQ(&Platform::PasswordPrompt(), &fake);
  }
  // The fake saw both requests, so the watcher passes them on rather than answering them itself.
  EXPECT_EQ(fake.Files, QStringList({QStringLiteral("locked.pdf"), QStringLiteral("locked.pdf")}));
  // This clears the global, so the fake on the stack is not left installed after the test.
  Platform::SetPasswordPrompt(nullptr);
}

}  // namespace
