#!/usr/bin/env python3
"""Development stand-in for the lexicon builder's headwords.tsv, made from
Debian's dict-freedict-fin-eng: one headword a line, a tab, then the
part-of-speech names of its entries, separated by commas.

    freedict_headwords.py [DICT_DIR] > headwords.tsv
"""
import gzip
import re
import sys

NAMES = {"n": "noun", "v": "verb", "adj": "adj", "pn": "name", "adv": "adv",
         "pronoun": "pron", "numeral": "num", "postposition": "postp",
         "conjunction": "conj", "interjection": "intj", "preposition": "prep",
         "abbreviation": "abbr"}
B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"


def number(text):
    n = 0
    for c in text:
        n = n * 64 + B64.index(c)
    return n


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/dictd"
    with gzip.open(folder + "/freedict-fin-eng.dict.dz") as f:
        body = f.read()
    kinds = {}
    with open(folder + "/freedict-fin-eng.index", encoding="utf-8") as f:
        for line in f:
            word, offset, size = line.rstrip("\n").split("\t")
            if word.startswith("00database"):
                continue
            entry = body[number(offset):number(offset) + number(size)].decode("utf-8")
            first = entry.split("\n", 1)[0]
            names = kinds.setdefault(word, [])
            for tag in re.findall(r"<([^<>]+)>", first):
                name = NAMES.get(tag, tag)
                if name not in names:
                    names.append(name)
    out = sys.stdout.buffer
    for word in sorted(kinds, key=lambda w: w.encode("utf-8")):
        out.write(("%s\t%s\n" % (word, ",".join(kinds[word]))).encode("utf-8"))


if __name__ == "__main__":
    main()
