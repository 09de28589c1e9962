#!/usr/bin/env python3
"""Reads a CSV file with Python's csv module and prints what it saw as JSON.

Usage: csv_read.py FILE
Prints {"records": [[field, ...], ...]} (the header row first) and exits 0, or
{"error": text} and exits 1 when the file is no valid UTF-8 or no valid CSV
(strict mode: a stray quote is an error, not a field).
"""
import csv
import json
import sys


def main():
    try:
        with open(sys.argv[1], newline="", encoding="utf-8", errors="strict") as fh:
            records = [row for row in csv.reader(fh, strict=True)]
        print(json.dumps({"records": records}))
        return 0
    except (csv.Error, UnicodeDecodeError, OSError) as e:
        print(json.dumps({"error": "%s: %s" % (type(e).__name__, e)}))
        return 1


if __name__ == "__main__":
    sys.exit(main())
