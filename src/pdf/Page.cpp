/*
 * Keeps elements taken off by Remove alive in FRemoved until the destructor deletes both lists.
 */
#include "pdf/Page.h"

TPage::~TPage() {
  qDeleteAll(Texts);
  qDeleteAll(FRemoved);
}

TTextElement* TPage::Add(TTextElement* t) {
  Texts.append(t);
  return t;
}

void TPage::Remove(qsizetype index) {
  // An index outside Texts is ignored, so nothing is moved.
  if (index < 0 || index >= Texts.size()) return;
  FRemoved.append(Texts.takeAt(index));
}
