// The process-wide list of accounts. Every TParsedAccount joins it when it is
// created and leaves it when destroyed; the registry does not own them, but at
// program end (DestroyAll) it destroys those still listed, last first, and
// they in turn destroy the transactions still attached to them. Accounts are
// looked up by label in creation order, so every PDF statement, across loads,
// lands in the one account labelled "Default".
#pragma once

#include <QList>
#include <QString>

class TParsedAccount;

class TAccountRegistry {
 public:
  // The accounts in creation order.
  static const QList<TParsedAccount*>& Accounts();
  static int Count();

  // The first account, in creation order, whose AccountLabel equals the label
  // exactly (case-sensitive); nullptr when none does.
  static TParsedAccount* FindByLabel(const QString& label);

  // Destroys every account still listed, last first (program end).
  static void DestroyAll();

  // Test fixtures: the same as program end, so no account or transaction
  // outlives the test that made it.
  static void Reset() { DestroyAll(); }

 private:
  friend class TParsedAccount;
  static void Join(TParsedAccount* account);
  static void Leave(TParsedAccount* account);
};
