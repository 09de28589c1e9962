#include "model/AccountRegistry.h"

#include "model/ParsedAccount.h"

namespace {

// Destroys the accounts still listed when the process ends. The list lives
// until the holder's destructor has finished, so accounts can leave it while
// they are being destroyed.
struct TRegistryHolder {
  QList<TParsedAccount*> Accounts;
  ~TRegistryHolder() { TAccountRegistry::DestroyAll(); }
};

TRegistryHolder& Holder() {
  static TRegistryHolder holder;
  return holder;
}

}  // namespace

const QList<TParsedAccount*>& TAccountRegistry::Accounts() { return Holder().Accounts; }

int TAccountRegistry::Count() { return Holder().Accounts.size(); }

TParsedAccount* TAccountRegistry::FindByLabel(const QString& label) {
  for (TParsedAccount* account : Holder().Accounts) {
    if (account->AccountLabel() == label) return account;
  }
  return nullptr;
}

void TAccountRegistry::DestroyAll() {
  QList<TParsedAccount*>& accounts = Holder().Accounts;
  while (!accounts.isEmpty()) {
    TParsedAccount* last = accounts.takeLast();
    delete last;  // its Leave finds nothing left to remove
  }
}

void TAccountRegistry::Join(TParsedAccount* account) { Holder().Accounts.append(account); }

void TAccountRegistry::Leave(TParsedAccount* account) { Holder().Accounts.removeOne(account); }
