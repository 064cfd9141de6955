#!/usr/bin/env python3
"""Writes the ```cpp blocks of a Markdown guide, in order, as one C++ source
file, each preceded by a #line directive so that compiler messages and test
failures point into the guide.

    extract_examples.py GUIDE.md OUTPUT.cpp
"""
import sys


def main(guide, output):
    lines = open(guide, encoding="utf-8").read().split("\n")
    source = ["// Generated from %s: edit the guide, not this file." % guide]
    inside = False
    for number, line in enumerate(lines, start=1):
        if not inside and line.strip() == "```cpp":
            inside = True
            source.append('#line %d "%s"' % (number + 1, guide))
        elif inside and line.strip() == "```":
            inside = False
        elif inside:
            source.append(line)
    if inside:
        sys.exit("%s: a ```cpp block is not closed" % guide)
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n".join(source) + "\n")


if __name__ == "__main__":
    main(*sys.argv[1:])
