#!/usr/bin/env python3
"""Imports a QFX/OFX file with beancount's own OFX importer and checks the
result with bean-check, as a beancount user files a statement.

Usage: beancount_check.py FILE [ACCTID=OPENING ...]

Every ACCTID of the file becomes an account; its statements are extracted by
beancount.ingest.importers.ofx with the balance declared in LEDGERBAL, so the
ledger carries a balance assertion per statement. OPENING is the balance the
account had before the statement (0 when not given), booked the day before
the first transaction. Each imported transaction gets a second, open leg
(the category a user would pick), so that only the balance assertions can
fail. bean-check then verifies the ledger.

Prints {"accounts": [{"id", "currency", "transactions", "balances", "narrations"}],
"errors": [text]} as JSON; exits 0 when bean-check passes, 1 otherwise.
"""
import datetime
import json
import os
import subprocess
import sys
import tempfile
import warnings

warnings.simplefilter("ignore")  # bs4 warns about SGML input


def main():
    try:
        import bs4
        from beancount.core import data
        from beancount.core.number import D
        from beancount.ingest.importers import ofx
        from beancount.parser import printer
    except ImportError as e:
        print(json.dumps({"accounts": [], "errors": ["beancount missing (Debian package python3-beancount): %s" % e]}))
        return 1

    path = sys.argv[1]
    openings = dict(arg.split("=", 1) for arg in sys.argv[2:])
    with open(path, "rb") as fh:
        contents = fh.read().decode("utf-8", errors="replace")
    soup = bs4.BeautifulSoup(contents, "lxml")

    report = {"accounts": [], "errors": []}
    lines = ['option "title" "statement check"']
    body = []
    acctids = []
    for acctid in ofx.find_acctids(contents):
        acctid = acctid.strip()
        if acctid not in acctids:
            acctids.append(acctid)
    for acctid in acctids:
        account = "Assets:Statement:A%s" % acctid
        entries = ofx.extract(soup, path, "^%s$" % acctid, account, "*", ofx.BalanceType.DECLARED)
        transactions = [e for e in entries if isinstance(e, data.Transaction)]
        balances = [e for e in entries if isinstance(e, data.Balance)]
        currency = balances[0].amount.currency if balances else (
            transactions[0].postings[0].units.currency if transactions else "USD")
        report["accounts"].append({"id": acctid, "currency": currency,
                                   "transactions": len(transactions), "balances": len(balances),
                                   "narrations": [e.narration for e in transactions]})
        if not transactions:
            report["errors"].append("no transaction for ACCTID %s" % acctid)
            continue
        first = min(e.date for e in transactions)
        lines.append("1900-01-01 open %s" % account)
        body.append('%s * "Opening balance"\n  %s  %s %s\n  Equity:Opening\n'
                    % (first - datetime.timedelta(days=1), account, D(openings.get(acctid, "0")), currency))
        for entry in entries:
            if isinstance(entry, data.Transaction):
                entry = entry._replace(postings=entry.postings + [
                    data.Posting("Expenses:Uncategorized", None, None, None, None, None)])
            body.append(printer.format_entry(entry))
    lines.append("1900-01-01 open Equity:Opening")
    lines.append("1900-01-01 open Expenses:Uncategorized")

    with tempfile.NamedTemporaryFile("w", suffix=".beancount", delete=False, encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n\n" + "\n".join(body))
        ledger = out.name
    try:
        check = subprocess.run(["bean-check", ledger], capture_output=True, text=True, timeout=120)
        if check.returncode != 0:
            report["errors"].append((check.stdout + check.stderr).strip()[-2000:])
    finally:
        os.unlink(ledger)
    print(json.dumps(report))
    return 0 if not report["errors"] else 1


if __name__ == "__main__":
    sys.exit(main())
