// The example statement that ships with the program (examples/
// sample-statement.pdf): a three-page checking statement for March 2018 with
// a letterhead, an account summary, a transaction table that runs over two
// pages under a repeated header, and a checks-paid section on the last page,
// with the transactions a person reading it would write down.
//
// `make sample` writes the file from here; a test checks that the committed
// file is still exactly what this draws, and that converting it gives these
// transactions.
#pragma once

#include "support/SampleStatements.h"

namespace TestSupport {

TSampleStatement ExampleCheckingStatement();

}  // namespace TestSupport
