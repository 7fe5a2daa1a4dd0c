#!/usr/bin/env python3
"""Builds the on-screen keyboard's character table from the Unihan files of Debian's
unicode-data package.

Characters: the modern standard set (kTGHZ2013) and every character with corpus counts
(kHanyuPinlu). Latin key: each Mandarin reading (kHanyuPinlu, kTGHZ2013, kMandarin) with
its tone marks stripped and u-umlaut typed as "v"; readings that differ only in tone share
one row. Use count: the corpus counts of kHanyuPinlu for the readings of that key, summed;
a reading without corpus counts gets 6 - kFrequency (1 most frequent .. 5), else 0.

Output: one row per (key, character), "key<TAB>character<TAB>count", sorted by key, then
by count (highest first), standard characters before their traditional forms, then by
code point, so each key's rows form one run.

    python3 tools/dictionary/make_dictionary.py -o data/chinese_characters.tsv
"""

import argparse
import bz2
import os
import re
import sys
import unicodedata

UNIHAN_DIR = "/usr/share/unicode"
KEY_RE = re.compile(r"^[a-z]+$")


def open_unihan(directory, name):
    plain = os.path.join(directory, name + ".txt")
    if os.path.exists(plain):
        return open(plain, encoding="utf-8")
    return bz2.open(plain + ".bz2", "rt", encoding="utf-8")


def fields(directory, name, wanted):
    """Yields (character, field, value) of the wanted fields."""
    with open_unihan(directory, name) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            parts = line.rstrip("\n").split("\t")
            if len(parts) != 3 or parts[1] not in wanted:
                continue
            yield chr(int(parts[0][2:], 16)), parts[1], parts[2]


def latin_key(reading):
    """hǎo -> hao, lǜ -> lv; None when what is left is not plain letters."""
    out = []
    for c in unicodedata.normalize("NFD", reading.lower()):
        if c == "\u0308" and out and out[-1] == "u":
            out[-1] = "v"
        elif not unicodedata.combining(c):
            out.append(c)
    key = "".join(out)
    return key if KEY_RE.match(key) else None


def collect(directory):
    readings = {}  # character -> {key: count or None}
    frequency = {}

    def add(ch, reading, count=None):
        key = latin_key(reading)
        if key is None:
            return
        keys = readings.setdefault(ch, {})
        if count is None:
            keys.setdefault(key, None)
        else:
            keys[key] = (keys.get(key) or 0) + count

    for ch, field, value in fields(directory, "Unihan_DictionaryLikeData", {"kFrequency"}):
        frequency[ch] = int(value)

    members = set()
    standard = set()
    rest = []
    for ch, field, value in fields(directory, "Unihan_Readings",
                                   {"kHanyuPinlu", "kTGHZ2013", "kMandarin"}):
        if field == "kHanyuPinlu":
            members.add(ch)
            for item in value.split():
                m = re.match(r"^(.+)\((\d+)\)$", item)
                if m:
                    add(ch, m.group(1), int(m.group(2)))
        elif field == "kTGHZ2013":
            members.add(ch)
            standard.add(ch)
            for item in value.split():
                add(ch, item.split(":", 1)[-1])
        else:
            rest.append((ch, value))
    for ch, value in rest:
        if ch in members:
            for item in value.split():
                add(ch, item)

    rows = []
    for ch, keys in readings.items():
        for key, count in keys.items():
            if not count:
                count = 6 - frequency[ch] if ch in frequency else 0
            rows.append((key, -count, ch not in standard, ord(ch), ch, count))
    rows.sort()
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--unihan", default=UNIHAN_DIR, help="folder of the Unihan files")
    parser.add_argument("-o", "--output", help="table to write (default: standard output)")
    args = parser.parse_args()

    rows = collect(args.unihan)
    out = open(args.output, "w", encoding="utf-8", newline="\n") if args.output else sys.stdout
    with out:
        out.write("# Latin key, character, use count. Generated from the Unihan readings and\n")
        out.write("# frequencies; regenerate: python3 tools/dictionary/make_dictionary.py"
                  " -o data/chinese_characters.tsv\n")
        for key, _, _, _, ch, count in rows:
            out.write(f"{key}\t{ch}\t{count}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
