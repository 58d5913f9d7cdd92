#!/usr/bin/env python3
"""junit_summary.py - reads a JUnit XML file with Python's own XML parser (expat) and prints it
as plain lines, each text JSON-quoted, so a test can compare what a JUnit consumer would see.

Usage: junit_summary.py FILE. Exit status 1, with the reason on standard output, when FILE
cannot be read or is not well-formed XML.
"""
import json
import sys
import xml.etree.ElementTree as ElementTree


def quoted(text):
    return json.dumps(text if text is not None else "")


def main():
    try:
        suite = ElementTree.parse(sys.argv[1]).getroot()
    except ElementTree.ParseError as error:
        print("not well-formed:", error)
        return 1
    except OSError as error:
        print("cannot read:", error)
        return 1
    print(suite.tag, quoted(suite.get("name")), "tests=%s failures=%s errors=%s" % (
        suite.get("tests"), suite.get("failures"), suite.get("errors")))
    for case in suite.findall("testcase"):
        outcome = "passed"
        for kind in ("failure", "error"):
            for node in case.findall(kind):
                outcome = kind
                print("case", quoted(case.get("name")), kind, node.get("type"))
                print("  message", quoted(node.get("message")))
                print("  text", quoted(node.text))
        if outcome == "passed":
            print("case", quoted(case.get("name")), "passed")
        for out in case.findall("system-out"):
            print("  out", quoted(out.text))
    for err in suite.findall("system-err"):
        print("err", quoted(err.text))
    return 0


if __name__ == "__main__":
    sys.exit(main())
