#!/usr/bin/env python3
"""The 1,000-button rounds of bench/run.py in instructions: cold and warm, per button.

    python3 bench/rounds.py [build folder]      (default: build)

Runs bench/widgets.rexx under the build's dolvan (in the modern look and with
DOLVAN_LOOK=classic) and run.py's tkinter rounds (through root.tk.call and
through tkinter.Button) under valgrind's callgrind, each for DOLVAN_ROUNDS
rounds (default 3) of 1,000 buttons in one process.  callgrind dumps its counts
whenever the program reads the clock (gettimeofday under Regina's time(),
time.perf_counter under Python), so each timed part of a round, the buttons'
creation, configuration and query without their destruction, is a dump of its
own.  Prints the instructions per button of the first round (cold) and of the
cheapest other (warm) by the object file that executed them (callgrind's self
cost, parted as bench/callgrind.py parts it), and for each side the functions
whose cost the cold round adds most to the warm one.  Then, without valgrind,
the milliseconds of the same rounds (each the best of DOLVAN_BENCH_REPEATS
processes, as run.py takes them).  Nothing is asserted.
"""
import collections
import glob
import os
import subprocess
import sys

import callgrind
import run as timed

ROUNDS = int(os.environ.get("DOLVAN_ROUNDS", "3"))
BUTTONS = 1000
OUTPUT = os.path.join(callgrind.BUILD, "bench-rounds")


def dolvan_rounds(rounds):
    return [callgrind.DOLVAN, os.path.join(callgrind.HERE, "widgets.rexx"), f"{BUTTONS} {rounds}"]


def tkinter_rounds(way):
    return lambda rounds: [sys.executable, "-c", timed.TKINTER_BUTTONS, way, str(rounds)]


# Who runs the rounds: name, command for a number of rounds, environment, the
# function whose entry marks a reading of the clock.
SIDES = (
    ("dolvan", dolvan_rounds, {}, "*gettimeofday*"),
    ("dolvan classic", dolvan_rounds, {"DOLVAN_LOOK": "classic"}, "*gettimeofday*"),
    ("tkinter tk.call", tkinter_rounds("call"), {}, "time_perf_counter"),
    ("tkinter widgets", tkinter_rounds("widgets"), {}, "time_perf_counter"),
)


def dumps(name, command, environment, marker):
    """The counts of each timed part, by (object, function), round by round.
    The clock is read twice a round, at its start and after its buttons; the
    last 2 x ROUNDS readings are those (start-up may read it before)."""
    stem = os.path.join(OUTPUT, name.replace(" ", "-") + ".callgrind")
    for old in glob.glob(stem + "*"):
        os.unlink(old)
    subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={stem}", f"--dump-before={marker}",
                    *command(ROUNDS)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   env=dict(os.environ, **environment), check=True)
    parts = sorted(glob.glob(stem + ".*"), key=lambda path: int(path.rsplit(".", 1)[1].split("-")[0]))
    readings = [callgrind.read_callgrind(path)[0] for path in parts]  # each: the cost up to a reading
    readings.append(callgrind.read_callgrind(stem)[0] if os.path.exists(stem) else collections.Counter())
    if len(readings) < 2 * ROUNDS + 1:
        raise RuntimeError(f"{name}: {len(readings) - 1} clock readings, fewer than {2 * ROUNDS}")
    first = len(readings) - 1 - 2 * ROUNDS  # the dump that ends at the first round's start
    # The part ending at the reading after round r's buttons (from 0): the round's timed part.
    return [readings[first + 2 * r + 1] for r in range(ROUNDS)]


def per_button(costs):
    return {key: cost / BUTTONS for key, cost in costs.items()}


def whole(value):
    return f"{round(value):,}"


def main():
    os.makedirs(OUTPUT, exist_ok=True)
    xvfb = timed.start_display()
    try:
        print(f"# The 1,000-button rounds in instructions, {ROUNDS} rounds a process "
              "(cold: the first; warm: the cheapest other)")
        rounds = {name: [per_button(r) for r in dumps(name, command, environment, marker)]
                  for name, command, environment, marker in SIDES}
        print("\n| side | round | total | " + " | ".join(callgrind.PART_NAMES) + " |")
        print("|---|---|---|" + "---|" * len(callgrind.PART_NAMES))
        totals = {}
        for name, figures in rounds.items():
            cold = figures[0]
            warm = min(figures[1:], key=lambda f: sum(f.values()))
            totals[name] = (sum(cold.values()), sum(warm.values()))
            for label, costs in (("cold", cold), ("warm", warm)):
                parts, _ = callgrind.by_part(costs)
                print(f"| {name} | {label} | {whole(sum(parts.values()))} | "
                      + " | ".join(whole(parts[part]) for part in callgrind.PART_NAMES) + " |")
            rounds[name] = (cold, warm)
        theirs = totals["tkinter tk.call"]
        print("\n| side | cold | warm | cold - warm | cold / tk.call's | warm / tk.call's |\n|---|---|---|---|---|---|")
        for name, (cold, warm) in totals.items():
            print(f"| {name} | {whole(cold)} | {whole(warm)} | {whole(cold - warm)} | {cold / theirs[0]:.3f} | "
                  f"{warm / theirs[1]:.3f} |")

        print("\nWhat the cold round adds, per button: the functions of the largest difference, cold - warm\n")
        for name, (cold, warm) in rounds.items():
            extra = collections.Counter({key: cold.get(key, 0) - warm.get(key, 0) for key in set(cold) | set(warm)})
            print(f"{name}: " + "; ".join(f"`{callgrind.short(function)[:50]}` ({os.path.basename(obj)}) "
                                          f"{whole(cost)}" for (obj, function), cost in extra.most_common(12)))

        print(f"\nMilliseconds of {timed.ROUNDS} rounds a process as bench/run.py times them, each the best of "
              f"{timed.REPEATS} processes (cold; warm: the best of the others)\n")
        print("| side | cold ms | warm ms |\n|---|---|---|")
        for name, command, environment, _ in SIDES:
            cold, warm = timed.button_rounds(command(timed.ROUNDS), environment)
            print(f"| {name} | {cold:.2f} | {warm:.2f} |")
        print(f"\ncallgrind's files: {OUTPUT}")
    finally:
        xvfb.terminate()


if __name__ == "__main__":
    main()
