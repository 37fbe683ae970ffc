#!/usr/bin/env python3
"""dolvan's REXX loops beside tkinter's, in instructions (callgrind) and in time, in one run.

    python3 bench/callgrind.py [build folder]      (default: build)

The loops are bench/loops.rexx under the build's dolvan and bench/loops.py
under this Python (tkinter in plain for loops over root.tk.call, bound once):

1. call TkVar 'x', i                  call('set', 'x', i)
2. x = TkCall('set', 'x', i)          x = call('set', 'x', i)
3. call TkConfig '.b', '-text', i     call('.b', 'configure', '-text', i)
4. a button made and destroyed        call('button', ...), call('destroy', ...)
5. a button made, configured, queried and destroyed, the same four through call

Each loop runs under valgrind's callgrind at N and at BASE iterations; the
instructions of an iteration are the difference of the two counts over
N - BASE, so start-up and the end cancel out.  They are split by the object
file that executed them (callgrind's self cost, summed over each object's
functions).  Then each loop runs without valgrind, dolvan and tkinter in turn,
and the medians of the nanoseconds per iteration that the programs measure
around their loops are compared.  Prints figures and ratios; nothing is
asserted, and the targets are printed for information.

Environment: DOLVAN_CALLGRIND_N (default 110000), DOLVAN_CALLGRIND_BASE
(default N / 11), DOLVAN_BENCH_REPEATS (timed runs of each side, default 5),
DOLVAN_TIME_N (iterations of a timed run, default N), DOLVAN_BENCH_JOBS
(callgrind runs at once, default 8 or the number of cores).  The callgrind
files stay in BUILD/bench-callgrind for callgrind_annotate.
"""
import collections
import concurrent.futures
import os
import platform
import re
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build"))
DOLVAN = os.path.join(BUILD, "dolvan")
FLOOR = os.path.join(BUILD, "dolvan_floor")
OUTPUT = os.path.join(BUILD, "bench-callgrind")
N = int(os.environ.get("DOLVAN_CALLGRIND_N", "110000"))
BASE = int(os.environ.get("DOLVAN_CALLGRIND_BASE", str(N // 11)))
REPEATS = int(os.environ.get("DOLVAN_BENCH_REPEATS", "5"))
TIME_N = int(os.environ.get("DOLVAN_TIME_N", str(N)))
JOBS = int(os.environ.get("DOLVAN_BENCH_JOBS", str(min(8, os.cpu_count() or 1))))
# Who runs the loops, and which of them (None: all).  "dolvan classic" is
# dolvan with DOLVAN_LOOK=classic, Tk's own look as tkinter has it, for the
# loops whose buttons the modern look's option entries and button procedure
# touch; "floor" is bench/floor.cpp's FloorVar and FloorCall, the least a REXX
# external function does for the work of TkVar (by a command's text) and of
# TkCall (by its words), which shows what Regina's loop and call cost.
SIDES = (
    ("dolvan", None),
    ("tkinter", None),
    ("dolvan classic", ("button", "cycle")),
    ("floor", ("var", "call")),
)
CLASSIC = "dolvan classic"
# The floor's function in bench/call_overhead.rexx, and its loop body, for each loop it runs.
FLOOR_FUNCTIONS = {"var": "floor", "call": "floorcall"}
FLOOR_BODIES = {"var": "call FloorVar 'x', i", "call": "x = FloorCall('set', 'x', i)"}
TIMED = ("dolvan", "tkinter")

# name in loops.rexx and loops.py, dolvan's loop body, tkinter's, target of dolvan/tkinter in instructions
LOOPS = (
    ("var", "call TkVar 'x', i", "call('set', 'x', i)", 0.80),
    ("call", "x = TkCall('set', 'x', i)", "x = call('set', 'x', i)", 0.9),
    ("config", "call TkConfig '.b', '-text', i", "call('.b', 'configure', '-text', i)", None),
    ("button", "TkButton '.b'i, '-text', 'Button' i; TkDestroy '.b'i",
     "call('button', '.b%d' % i, '-text', ...); call('destroy', ...)", None),
    ("cycle", "TkButton, TkConfig (-text, -relief), TkCget, TkDestroy of '.b'i",
     "the same four commands through call", 1.0),
)
TARGET_NOTES = {"cycle": "the 1,000 buttons made, configured, queried and destroyed"}

# The part an object file's cost counts in: the first row whose prefix starts the file's name.
PARTS = (
    ("Regina", ("libregina",)),
    ("dolvan", ()),  # the build's dolvan binary itself (or dolvan_floor), matched by its path
    ("Python", ("python", "libpython")),
    ("_tkinter", ("_tkinter",)),
    ("Tk", ("libtk", "libtcl9tk")),  # before Tcl: Tk 9's library is libtcl9tk9.0.so
    ("Tcl", ("libtcl",)),
    ("libc", ("libc.so", "libc-")),
    ("other", ()),
)
PART_NAMES = tuple(name for name, _ in PARTS)


def part_of(path):
    if os.path.realpath(path) in (os.path.realpath(DOLVAN), os.path.realpath(FLOOR)):
        return "dolvan"
    name = os.path.basename(path)
    for part, prefixes in PARTS:
        if any(name.startswith(prefix) for prefix in prefixes):
            return part
    return "other"


def sides_of(loop):
    return tuple(side for side, loops in SIDES if loops is None or loop in loops)


def program(side, loop, n):
    if side == "tkinter":
        return [sys.executable, os.path.join(HERE, "loops.py"), loop, str(n)]
    if side == "floor":
        return [FLOOR, os.path.join(HERE, "call_overhead.rexx"), f"{FLOOR_FUNCTIONS[loop]} {n}"]
    return [DOLVAN, os.path.join(HERE, "loops.rexx"), f"{loop} {n}"]


def run(command, side=None):
    environment = dict(os.environ, DOLVAN_LOOK="classic") if side == CLASSIC else None
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=environment)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} ended with {done.returncode}:\n{done.stderr[-2000:]}")
    return done.stdout.strip()


NAMED = re.compile(r"\((\d+)\)(?: (.*))?$")


def read_callgrind(path):
    """Self cost by (object file, function) from a callgrind output file, and its total.
    Names are compressed as "(id) name" the first time, "(id)" after; ob= and cob=
    share their ids, as fn= and cfn= do.  The cost line after calls= is the
    callee's inclusive cost and is not the caller's own."""
    names = {"ob": {}, "fn": {}}
    costs = collections.Counter()
    total = None
    where = ["???", "???"]
    skip_next = False
    with open(path) as lines:
        for line in lines:
            if line[0].isdigit() or line[0] in "+-*":
                if skip_next:
                    skip_next = False
                    continue
                fields = line.split()
                if len(fields) > 1:
                    costs[tuple(where)] += int(fields[1])
                continue
            key, _, value = line.rstrip("\n").partition("=")
            if key in ("ob", "cob", "fn", "cfn"):
                space = names[key[-2:]]
                found = NAMED.match(value)
                if found and found.group(2) is not None:
                    space[found.group(1)] = found.group(2)
                name = space.get(found.group(1), value) if found else value
                if key == "ob":
                    where[0] = name
                elif key == "fn":
                    where[1] = name
            elif key == "calls":
                skip_next = True
            elif line.startswith("totals:") or line.startswith("summary:"):
                total = int(line.split()[1])
    if total is not None and total != sum(costs.values()):
        raise RuntimeError(f"{path}: self costs add up to {sum(costs.values())}, not {total}")
    return costs, total


def counted(job):
    side, loop, n = job
    path = os.path.join(OUTPUT, f"{side}.{loop}.{n}.callgrind").replace(" ", "-")
    run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={path}", *program(side, loop, n)],
        side)
    return job, read_callgrind(path)[0]


def per_iteration(large, small):
    """(object, function) -> instructions per iteration."""
    return {key: (large.get(key, 0) - small.get(key, 0)) / (N - BASE) for key in set(large) | set(small)}


def by_part(functions):
    parts = collections.Counter()
    objects = collections.Counter()
    for (obj, _), cost in functions.items():
        parts[part_of(obj)] += cost
        objects[obj] += cost
    return parts, objects


def short(function):
    """A C++ function without its namespace noise and parameters."""
    function = function.replace("(anonymous namespace)::", "").replace(
        "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >", "std::string")
    return function.split("(", 1)[0] if "(" in function else function


def versions():
    dolvan_lines = run(program("dolvan", "versions", 0)).splitlines()
    python_lines = run(program("tkinter", "versions", 0)).splitlines()
    try:
        commit = run(["git", "-C", HERE, "rev-parse", "--short", "HEAD"])
        dirty = run(["git", "-C", HERE, "status", "--porcelain", "--untracked-files=no"])
        commit += " with uncommitted changes" if dirty else ""
    except (OSError, RuntimeError):
        commit = "unknown"
    valgrind = run(["valgrind", "--version"])
    print(f"dolvan: {DOLVAN} ({dolvan_lines[2]}, checkout at commit {commit}), "
          f"Regina {dolvan_lines[0]}, Tcl/Tk {dolvan_lines[1]}")
    print(f"tkinter: Python {python_lines[0]} ({sys.executable}), Tcl/Tk {python_lines[1]}")
    print(f"counted by {valgrind}, callgrind's instruction counts (Ir)")


def whole(value):
    return f"{round(value):,}"  # a difference of -0.3 instructions is 0


def instruction_section():
    os.makedirs(OUTPUT, exist_ok=True)
    jobs = [(side, loop, n) for n in (N, BASE) for loop, *_ in reversed(LOOPS) for side in sides_of(loop)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=JOBS) as pool:
        counts = dict(pool.map(counted, jobs))
    figures = {(side, loop): per_iteration(counts[(side, loop, N)], counts[(side, loop, BASE)])
               for loop, *_ in LOOPS for side in sides_of(loop)}

    print(f"\n## Instructions per iteration: (count at N={N} - count at N={BASE}) / {N - BASE}")
    print("Self cost of each object file's functions; Python is the interpreter, _tkinter its Tcl module, "
          "other everything else (libstdc++, libX11, the dynamic loader ...); "
          f"{CLASSIC}: DOLVAN_LOOK=classic, Tk's own look as tkinter has it; floor: bench/floor.cpp's "
          "functions, the least a REXX external function does for the same Tcl work (FloorVar by a "
          "command's text, FloorCall by its words), whose own binary counts as dolvan.\n")
    print("| loop | side | loop body | total | " + " | ".join(PART_NAMES) + " |")
    print("|---|---|---|---|" + "---|" * len(PART_NAMES))
    totals, others = {}, []
    for number, (loop, ours, theirs, _) in enumerate(LOOPS, 1):
        for side in sides_of(loop):
            parts, objects = by_part(figures[(side, loop)])
            totals[(side, loop)] = total = sum(parts.values())
            body = {"tkinter": theirs, "floor": FLOOR_BODIES.get(loop)}.get(side, ours)
            print(f"| {number} | {side} | `{body}` | {whole(total)} | "
                  + " | ".join(whole(parts[name]) for name in PART_NAMES) + " |")
            large = [f"{os.path.basename(obj)} {whole(cost)}" for obj, cost in objects.most_common()
                     if part_of(obj) == "other" and abs(cost) >= 0.02 * total]
            if large:
                others.append(f"{number} {side}: " + ", ".join(large))
    if others:
        print("\nother, its objects of at least 2 per cent of the row: " + "; ".join(others))

    print("\n## dolvan/tkinter in instructions per iteration (below 1: dolvan executes fewer)\n")
    print(f"| loop | dolvan | tkinter | dolvan/tkinter | target (information only) | {CLASSIC}/tkinter "
          "| dolvan/floor |")
    print("|---|---|---|---|---|---|---|")
    for number, (loop, _, _, target) in enumerate(LOOPS, 1):
        theirs = totals[("tkinter", loop)]
        ratio = totals[("dolvan", loop)] / theirs
        note = ""
        if target is not None:
            note = f"at most {target:.2f}: {'within' if ratio <= target else 'above'}"
            note += f" ({TARGET_NOTES[loop]})" if loop in TARGET_NOTES else ""
        classic = f"{totals[(CLASSIC, loop)] / theirs:.3f}" if (CLASSIC, loop) in totals else ""
        floor = f"{totals[('dolvan', loop)] / totals[('floor', loop)]:.3f}" if ("floor", loop) in totals else ""
        print(f"| {number} {loop} | {whole(totals[('dolvan', loop)])} | {whole(theirs)} | "
              f"{ratio:.3f} | {note} | {classic} | {floor} |")

    print("\n## dolvan's own functions, self instructions per iteration (the ten largest of each loop)\n")
    own = {loop: collections.Counter() for loop, *_ in LOOPS}
    for loop in own:
        for (obj, function), cost in figures[("dolvan", loop)].items():
            if part_of(obj) == "dolvan":
                own[loop][short(function)[:70]] += cost
    shown = []
    for loop in own:
        shown += [name for name, _ in own[loop].most_common(10) if name not in shown]
    print("| function | " + " | ".join(f"{n} {loop}" for n, (loop, *_) in enumerate(LOOPS, 1)) + " |")
    print("|---|" + "---|" * len(LOOPS))
    for name in shown:
        print(f"| `{name}` | " + " | ".join(whole(own[loop][name]) for loop in own) + " |")
    print("| all of dolvan | " + " | ".join(whole(sum(own[loop].values())) for loop in own) + " |")

    print("\n## Loop 1, the twelve largest functions of each side (self instructions per iteration)\n")
    print("| dolvan: function | object | instructions | tkinter: function | object | instructions |")
    print("|---|---|---|---|---|---|")
    tops = [sorted(figures[(side, "var")].items(), key=lambda item: -item[1])[:12] for side in TIMED]
    for row in zip(*tops):
        print("| " + " | ".join(f"`{short(function)[:60]}` | {os.path.basename(obj)} | {whole(cost)}"
                                for (obj, function), cost in row) + " |")
    print(f"\ncallgrind's files: {OUTPUT}/SIDE.LOOP.N.callgrind "
          f"(callgrind_annotate --inclusive=no FILE lists every function)")


def time_section():
    print(f"\n## Time without valgrind: {TIME_N} iterations a run, {REPEATS} runs of each side taking turns, "
          "medians of the nanoseconds per iteration measured around the loop\n")
    print("| loop | dolvan ns | tkinter ns | dolvan/tkinter | dolvan runs | tkinter runs |\n|---|---|---|---|---|---|")
    for number, (loop, *_) in enumerate(LOOPS, 1):
        times = {side: [] for side in TIMED}
        for repeat in range(REPEATS):
            for side in TIMED if repeat % 2 == 0 else reversed(TIMED):
                times[side].append(float(run(program(side, loop, TIME_N), side)))
        medians = {side: statistics.median(times[side]) for side in TIMED}
        print(f"| {number} {loop} | {whole(medians['dolvan'])} | {whole(medians['tkinter'])} | "
              f"{medians['dolvan'] / medians['tkinter']:.3f} | "
              + " | ".join(" ".join(f"{t:.0f}" for t in times[side]) for side in TIMED) + " |")


def main():
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    os.environ["DISPLAY"] = ":" + xvfb.stdout.readline().strip()
    os.environ["PYTHONHASHSEED"] = "0"  # the same dictionaries in every Python run
    try:
        print(f"# dolvan against tkinter, loop by loop, on {platform.node()}: "
              f"{platform.processor() or platform.machine()}, {os.cpu_count()} cores")
        versions()
        time_section()
        instruction_section()
    finally:
        xvfb.terminate()


if __name__ == "__main__":
    main()
