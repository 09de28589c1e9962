// The two callbacks a reader uses to talk to the window: one hands over each
// finished transaction, the other reports progress and can ask the reader to
// stop (a false result).
#pragma once

#include <functional>

class TParsedTransaction;

using TImportItemCallback = std::function<void(TParsedTransaction* T)>;
using TLoadCallback = std::function<bool(int loadmode, int progress)>;
