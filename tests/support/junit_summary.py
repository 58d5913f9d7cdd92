#!/usr/bin/env python3
"""junit_summary.py - reads a JUnit XML file with Python's own XML parser (expat) and prints it
as plain lines, each text JSON-quoted, so a test can compare what a JUnit consumer would see.

Times vary from run to run, so they are not printed but checked: a line "bad ..." appears for
a test case without a `time` in seconds, and for a suite without `time`, an ISO 8601
`timestamp` (2026-12-25T10:18:47) or a `hostname`. With --times, the lines are instead
"time <case name> <seconds>" for every test case and "suite-time <seconds>"; with --places,
"place <case name> <file> <line>" for every test case with a `file` or a `line`.

Usage: junit_summary.py [--times | --places] FILE. Exit status 1, with the reason on standard output, when
FILE cannot be read or is not well-formed XML.
"""
import json
import re
import sys
import xml.etree.ElementTree as ElementTree

TIMESTAMP = re.compile(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d")
SECONDS = re.compile(r"\d+(\.\d+)?")


def quoted(text):
    return json.dumps(text if text is not None else "")


def is_seconds(text):
    return text is not None and SECONDS.fullmatch(text) is not None


def print_times(suite):
    for case in suite.findall("testcase"):
        print("time", quoted(case.get("name")), case.get("time"))
    print("suite-time", suite.get("time"))


def print_places(suite):
    for case in suite.findall("testcase"):
        if case.get("file") is not None or case.get("line") is not None:
            print("place", quoted(case.get("name")), quoted(case.get("file")), case.get("line"))


def print_summary(suite):
    skipped = suite.get("skipped")
    print(suite.tag, quoted(suite.get("name")), "tests=%s failures=%s errors=%s%s" % (
        suite.get("tests"), suite.get("failures"), suite.get("errors"),
        "" if skipped == "0" else " skipped=%s" % skipped))
    if not is_seconds(suite.get("time")):
        print("bad suite time", quoted(suite.get("time")))
    if suite.get("timestamp") is None or not TIMESTAMP.fullmatch(suite.get("timestamp")):
        print("bad timestamp", quoted(suite.get("timestamp")))
    if not suite.get("hostname"):
        print("bad hostname", quoted(suite.get("hostname")))
    for case in suite.findall("testcase"):
        outcome = "passed"
        for kind in ("failure", "error"):
            for node in case.findall(kind):
                outcome = kind
                print("case", quoted(case.get("name")), kind, node.get("type"))
                print("  message", quoted(node.get("message")))
                print("  text", quoted(node.text))
        for node in case.findall("skipped"):
            outcome = "skipped"
            print("case", quoted(case.get("name")), "skipped")
            print("  message", quoted(node.get("message")))
        if outcome == "passed":
            print("case", quoted(case.get("name")), "passed")
        if not is_seconds(case.get("time")):
            print("  bad time", quoted(case.get("time")))
        for out in case.findall("system-out"):
            print("  out", quoted(out.text))
        for err in case.findall("system-err"):
            print("  err", quoted(err.text))
    for err in suite.findall("system-err"):
        print("err", quoted(err.text))


def main():
    mode = sys.argv[1]
    try:
        suite = ElementTree.parse(sys.argv[-1]).getroot()
    except ElementTree.ParseError as error:
        print("not well-formed:", error)
        return 1
    except OSError as error:
        print("cannot read:", error)
        return 1
    {"--times": print_times, "--places": print_places}.get(mode, print_summary)(suite)
    return 0


if __name__ == "__main__":
    sys.exit(main())
