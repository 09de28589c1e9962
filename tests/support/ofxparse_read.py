#!/usr/bin/env python3
"""Reads a QFX/OFX file with python3-ofxparse and prints what it saw as JSON.

Usage: ofxparse_read.py FILE
Prints {"accounts": [{"id", "type", "accttype", "currency", "balance",
"transactions": [{"date",
"amount", "payee", "memo", "checknum", "id", "type"}]}]} and exits 0, or
{"error": text} and exits 1 when ofxparse cannot read the file.
"""
import json
import sys
import warnings

warnings.simplefilter("ignore")  # its HTML parser warns about SGML input


def main():
    try:
        import ofxparse
    except ImportError as e:
        print(json.dumps({"error": "python module ofxparse missing (Debian package python3-ofxparse): %s" % e}))
        return 1
    try:
        with open(sys.argv[1], "rb") as fh:
            ofx = ofxparse.OfxParser.parse(fh)
        accounts = []
        for account in getattr(ofx, "accounts", []) or []:
            statement = getattr(account, "statement", None)
            transactions = []
            for t in getattr(statement, "transactions", []) or []:
                date = getattr(t, "date", None)
                transactions.append({
                    "date": date.strftime("%Y-%m-%dT%H:%M:%S") if date else "",
                    "amount": str(getattr(t, "amount", "")),
                    "payee": getattr(t, "payee", "") or "",
                    "memo": getattr(t, "memo", "") or "",
                    "checknum": getattr(t, "checknum", "") or "",
                    "id": getattr(t, "id", "") or "",
                    "type": getattr(t, "type", "") or "",
                })
            accounts.append({
                "id": account.account_id or "",
                "type": account.type,
                "accttype": getattr(account, "account_type", "") or "",
                "currency": (getattr(statement, "currency", "") or "").upper(),
                "balance": str(getattr(statement, "balance", "")),
                "transactions": transactions,
            })
        print(json.dumps({"accounts": accounts}))
        return 0
    except Exception as e:  # ofxparse raises many kinds
        print(json.dumps({"error": "%s: %s" % (type(e).__name__, " ".join(str(e).split()))}))
        return 1


if __name__ == "__main__":
    sys.exit(main())
