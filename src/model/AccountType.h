// Account type codes: the one-byte kind of an account that decides which OFX
// section its transactions go to. Code 0 leaves the choice to the default
// account type of the output settings; 5 and 6 are further bank-like codes
// that nothing here produces but that an account may still carry.
#pragma once

#include <QtGlobal>

using TAccountType = quint8;

namespace AccountTypeCode {

constexpr TAccountType kUnspecified = 0;
constexpr TAccountType kChecking = 1;  // checking or any other bank account
constexpr TAccountType kCreditCard = 2;
constexpr TAccountType kCash = 3;
constexpr TAccountType kInvestment = 4;
constexpr TAccountType kCreditLine = 7;
constexpr TAccountType kSavings = 8;

}  // namespace AccountTypeCode
