#!/usr/bin/env python3
"""Runs a GoogleTest program's tests in batches, one process a batch, and reports every
test to CTest on its own.

A sanitized test program takes a second or more just to start and to finish (the
sanitizers map and scan every table of the game), far more than most tests take to
run. So each batch of tests runs in one process, and each test keeps its own CTest
entry, which reads the result its batch wrote.

  discover  lists the program's tests (after every build) and writes the CTest file:
            per batch one entry that runs it (a CTest fixture), per test one entry
            that shows the test's own output and passes, fails or is skipped as it did.
  run       runs one batch. A test that crashes the process or runs past its time is
            failed with its output, and the batch goes on in a new process with the
            tests not yet run, so one fault never hides the others. The batch itself
            fails on anything that is not a test's own result: a leak reported when
            the process ends, a program that cannot start.
"""
import argparse
import os
import queue
import shlex
import subprocess
import sys
import threading
import time

RUN = "[ RUN      ] "
ENDINGS = (("[       OK ] ", "PASSED"), ("[  FAILED  ] ", "FAILED"), ("[  SKIPPED ] ", "SKIPPED"))


def list_tests(program, timeout):
    out = subprocess.run([program, "--gtest_list_tests"], capture_output=True, text=True,
                         timeout=timeout, check=True).stdout
    tests, suite = [], None
    for line in out.splitlines():
        if not line.strip():
            continue
        name = line.split("#")[0].rstrip()
        if not line.startswith(" "):
            suite = name.strip()
        elif suite is not None:
            tests.append(suite + name.strip())
    return tests


def cmake_quote(text):
    return "[==[" + text + "]==]"


def discover(args):
    tests = list_tests(args.program, args.discovery_timeout)
    batches = [tests[i:i + args.batch_size] for i in range(0, len(tests), args.batch_size)]
    os.makedirs(args.results, exist_ok=True)
    env = args.environment or []
    lines = []
    for number, batch in enumerate(batches, 1):
        name = "%s.batch%d" % (args.target, number)
        folder = os.path.join(args.results, "batch%d" % number)
        list_file = os.path.join(args.results, "batch%d.txt" % number)
        with open(list_file, "w") as f:
            f.write("\n".join(batch) + "\n")
        command = [sys.executable, os.path.abspath(__file__), "run", "--program", args.program,
                   "--tests", list_file, "--results", folder, "--test-timeout", str(args.timeout)]
        lines.append("add_test(%s %s)" % (cmake_quote(name), " ".join(cmake_quote(c) for c in command)))
        # A fresh build has no timings yet: batches of the programs allowed longer tests
        # start first, so that the longest do not run alone at the end.
        properties = ["FIXTURES_SETUP", cmake_quote(name),
                      "TIMEOUT", str(args.timeout * len(batch) + 60),
                      "COST", str(len(batch) * args.timeout // 900)]
        if env:
            properties += ["ENVIRONMENT", cmake_quote(";".join(env))]
        lines.append("set_tests_properties(%s PROPERTIES %s)" % (cmake_quote(name), " ".join(properties)))
        for index, test in enumerate(batch):
            result = os.path.join(folder, "%d.txt" % index)
            # The test's output as its batch wrote it; it passes only on its own result.
            script = ('cat "$1" 2>/dev/null || { echo "no result: its batch $2 did not run it; see that batch\'s output"; exit 1; }; '
                      'read -r status < "$1"; [ "$status" = PASSED ] || [ "$status" = SKIPPED ]')
            lines.append("add_test(%s /bin/sh -c %s sh %s %s)" % (
                cmake_quote(test), cmake_quote(script), cmake_quote(result), cmake_quote(name)))
            lines.append("set_tests_properties(%s PROPERTIES FIXTURES_REQUIRED %s SKIP_REGULAR_EXPRESSION %s)" % (
                cmake_quote(test), cmake_quote(name), cmake_quote("^SKIPPED")))
    with open(args.out + ".new", "w") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(args.out + ".new", args.out)


def write_result(folder, index, status, output):
    with open(os.path.join(folder, "%d.txt" % index), "w") as f:
        f.write(status + "\n" + "".join(output))


def run_once(program, pending, test_timeout, log):
    """Runs the pending tests in one process. Returns {test: (status, output)} for every
    test that ended in it, and the process's exit code (None when it was stopped)."""
    results = {}
    lines = queue.Queue()
    proc = subprocess.Popen([program, "--gtest_color=no", "--gtest_filter=" + ":".join(pending)],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                            errors="replace", bufsize=1)

    def reader():
        for line in proc.stdout:
            lines.put(line)
        lines.put(None)

    threading.Thread(target=reader, daemon=True).start()
    current, output, started = None, [], 0.0
    stopped = False
    while True:
        try:
            line = lines.get(timeout=1.0)
        except queue.Empty:
            if current is not None and time.monotonic() - started > test_timeout:
                proc.kill()
                stopped = True
                output.append("\n%s ran past its %d seconds and was stopped.\n" % (current, test_timeout))
            continue
        if line is None:
            break
        log.append(line)
        if line.startswith(RUN):
            current, output, started = line[len(RUN):].strip(), [line], time.monotonic()
            continue
        if current is not None:
            output.append(line)
            for prefix, status in ENDINGS:
                if line.startswith(prefix) and line[len(prefix):].split(" (")[0].strip() == current:
                    # A skipped test also prints OK after SKIPPED in some versions: keep the first.
                    results.setdefault(current, (status, output))
                    current = None
                    break
    code = proc.wait()
    if current is not None and current not in results:
        if not stopped:
            output.append("\nThe test program ended (exit code %d) while %s ran.\n" % (code, current))
        results[current] = ("FAILED", output)
    return results, (None if stopped else code)


def run(args):
    with open(args.tests) as f:
        tests = [t for t in f.read().split("\n") if t]
    os.makedirs(args.results, exist_ok=True)
    for entry in os.listdir(args.results):
        os.remove(os.path.join(args.results, entry))
    index = {t: i for i, t in enumerate(tests)}
    pending = list(tests)
    batch_fault = None
    while pending:
        log = []
        results, code = run_once(args.program, pending, args.test_timeout, log)
        sys.stdout.write("".join(log))
        for test, (status, output) in results.items():
            if test in index:
                write_result(args.results, index[test], status, output)
        ran_now = [t for t in pending if t in results]
        pending = [t for t in pending if t not in results]
        failed = any(results[t][0] == "FAILED" for t in ran_now)
        if not ran_now:
            batch_fault = "the test program ran none of its tests (exit code %s)" % code
            break
        if code not in (0, None) and not pending and not failed:
            # Every test passed, yet the process failed as it ended: a leak, or a fault
            # in a destructor. It belongs to the batch, not to one test.
            batch_fault = "the test program failed as it ended (exit code %d), after its tests passed" % code
    if batch_fault:
        print("\n%s: %s" % (os.path.basename(args.tests), batch_fault))
        return 1
    return 0


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="command", required=True)
    d = sub.add_parser("discover")
    d.add_argument("--program", required=True)
    d.add_argument("--target", required=True)
    d.add_argument("--out", required=True)
    d.add_argument("--results", required=True)
    d.add_argument("--batch-size", type=int, default=40)
    d.add_argument("--timeout", type=int, default=900)
    d.add_argument("--discovery-timeout", type=int, default=60)
    d.add_argument("--environment", action="append")
    r = sub.add_parser("run")
    r.add_argument("--program", required=True)
    r.add_argument("--tests", required=True)
    r.add_argument("--results", required=True)
    r.add_argument("--test-timeout", type=int, default=900)
    args = parser.parse_args()
    if args.command == "discover":
        discover(args)
        return 0
    return run(args)


if __name__ == "__main__":
    sys.exit(main())
