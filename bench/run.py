#!/usr/bin/env python3
"""dolvan's benchmarks, side by side in one run, under one X server of their own.

    python3 bench/run.py [build folder]       (default: build)

1. Call overhead: the same Tcl work (x set to i) done N times by TkCall, TkVar
   and TkTcl from a REXX loop under dolvan, by a minimal external function (the
   floor), by Python's tkinter (root.tk.call, the path tkinter's own widgets
   take, and root.tk.eval) and by tclsh; then 1,000 buttons created,
   configured, queried and destroyed by dolvan and by tkinter, five rounds in
   one process: the first round (cold) and the best of the others (warm).
   DOLVAN_BENCH_CALLS_ONLY=1 stops after these.
2. Start-up: dolvan running a program that only exits, wish running a script
   that only exits, and python3 creating and destroying a tkinter.Tk; wall time
   (median of several runs) and peak resident memory.
3. Callback queue: bursts of 1,000, 10,000 and 100,000 items queued by one Tcl
   call and drained with TkWait.
Prints per-call and per-item figures and the ratios between them.  No figure
is asserted: the machine may be shared and noisy.
"""
import os
import platform
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build"))
DOLVAN = os.path.join(BUILD, "dolvan")
FLOOR = os.path.join(BUILD, "dolvan_floor")
CALLS = int(os.environ.get("DOLVAN_BENCH_CALLS", "200000"))
REPEATS = int(os.environ.get("DOLVAN_BENCH_REPEATS", "5"))
ROUNDS = 5  # of the 1,000 buttons, in one process


def start_display():
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    os.environ["DISPLAY"] = ":" + xvfb.stdout.readline().strip()
    return xvfb


def run(command, stdin=None):
    """Runs a command and returns what it printed."""
    return subprocess.run(command, input=stdin, stdout=subprocess.PIPE, text=True, check=True).stdout.strip()


def best(values):
    return min(values)


def cold_warm(rounds):
    """The first round of a process (cold) and the best of its others (warm)."""
    return rounds[0], best(rounds[1:])


def rexx_figure(program, *words, runner=DOLVAN):
    """The figure a benchmark REXX program prints, best of the repeats."""
    return best(float(run([runner, os.path.join(HERE, program), " ".join(str(w) for w in words)]))
                for _ in range(REPEATS))


def tkinter_call_overhead():
    import tkinter
    root = tkinter.Tk()
    tk = root.tk  # what tkinter's widgets call; root.call would go through Tk.__getattr__ each time
    figures = {}
    for name, call in (("call", lambda i: tk.call("set", "x", i)), ("eval", lambda i: tk.eval("set {x} {%d}" % i))):
        times = []
        for _ in range(REPEATS):
            started = time.perf_counter()
            for i in range(1, CALLS + 1):
                call(i)
            times.append((time.perf_counter() - started) * 1e9 / CALLS)
        figures[name] = best(times)
    root.destroy()
    return figures


# The same work as bench/widgets.rexx, round by round in one process.
TKINTER_BUTTONS = """
import sys, time, tkinter
tk = tkinter.Tk().tk
times = []
for _ in range(int(sys.argv[1])):
    started = time.perf_counter()
    for i in range(1, 1001):
        tk.call("button", ".b%d" % i, "-text", "Button %d" % i)
        tk.call(".b%d" % i, "configure", "-text", "Changed %d" % i, "-relief", "groove")
        if tk.call(".b%d" % i, "cget", "-text") != "Changed %d" % i:
            raise RuntimeError("tkinter lost a value")
    times.append((time.perf_counter() - started) * 1000)
    for i in range(1, 1001):
        tk.call("destroy", ".b%d" % i)
print(" ".join("%.2f" % t for t in times))
"""


def button_rounds(command):
    """Cold (first round) and warm (best of the other rounds) milliseconds, each
    the best over REPEATS processes."""
    processes = [[float(t) for t in run(command).split()] for _ in range(REPEATS)]
    return best(p[0] for p in processes), best(best(p[1:]) for p in processes)


def tclsh_overhead():
    script = ("set s {set {x} {1}}\nset t [clock microseconds]\n"
              f"for {{set i 0}} {{$i < {CALLS}}} {{incr i}} {{eval $s}}\n"
              f"puts [expr {{([clock microseconds] - $t) * 1000.0 / {CALLS}}}]\n")
    return best(float(run(["tclsh"], stdin=script)) for _ in range(REPEATS))


def startup(command):
    """Median wall milliseconds and peak resident MiB of a command.  The peak is
    read by GNU time: a child of this Python process would inherit its peak."""
    walls, peaks = [], []
    for _ in range(max(REPEATS * 4, 10)):
        started = time.perf_counter()
        measured = subprocess.run(["/usr/bin/time", "-f", "%M", *command], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE, text=True, check=True)
        walls.append(time.perf_counter() - started)
        peaks.append(int(measured.stderr.strip().splitlines()[-1]) / 1024)
    return statistics.median(walls) * 1000, max(peaks)


def main():
    xvfb = start_display()
    try:
        print(f"# dolvan benchmarks on {platform.node()}: {platform.processor() or platform.machine()}, "
              f"{os.cpu_count()} cores, Python {platform.python_version()}, best of {REPEATS}")

        print(f"\n## Call overhead: {CALLS} calls of the same Tcl work")
        dolvan = rexx_figure("call_overhead.rexx", "dolvan", CALLS)
        call = rexx_figure("call_overhead.rexx", "call", CALLS)
        text = rexx_figure("call_overhead.rexx", "tcl", CALLS)
        floor = rexx_figure("call_overhead.rexx", "floor", CALLS, runner=FLOOR)
        tk = tkinter_call_overhead()
        tcl = tclsh_overhead()
        print("| way | ns per call |\n|---|---|")
        for name, value in (("dolvan TkCall('set', 'x', i) from REXX", call), ("dolvan TkVar('x', i)", dolvan),
                            ("dolvan TkTcl('set x' i)", text), ("floor: minimal external function", floor),
                            ("tkinter root.tk.call('set', 'x', i)", tk["call"]),
                            ("tkinter root.tk.eval('set {x} {i}')", tk["eval"]),
                            ("tclsh eval of the same string", tcl)):
            print(f"| {name} | {value:.0f} |")
        print(f"\nTkVar/floor = {dolvan / floor:.3f} (target at most 1.15); "
              f"TkVar/tk.eval = {dolvan / tk['eval']:.3f}; TkVar/tk.call = {dolvan / tk['call']:.3f} "
              f"(target at most 0.9; below 1: dolvan is faster)")
        print(f"TkCall/floor = {call / floor:.3f}; TkCall/TkVar = {call / dolvan:.3f}; "
              f"TkCall/TkTcl = {call / text:.3f}; TkCall/tk.call = {call / tk['call']:.3f}; "
              f"TkCall/tk.eval = {call / tk['eval']:.3f}")
        print("\nTkVar by the kind of its value (conversion between the program's text and Tcl's):")
        print("| value | ns per call |\n|---|---|")
        for kind in ("ascii", "utf8", "emoji", "latin1", "long"):
            print(f"| {kind} | {rexx_figure('text_crossing.rexx', kind, CALLS):.0f} |")
        buttons = button_rounds([DOLVAN, os.path.join(HERE, "widgets.rexx"), f"1000 {ROUNDS}"])
        tkinter_cold, tkinter_warm = button_rounds([sys.executable, "-c", TKINTER_BUTTONS, str(ROUNDS)])
        print(f"\n1,000 buttons created, configured and queried, {ROUNDS} rounds in one process "
              f"(cold: the first round; warm: the best of the others; each the best of {REPEATS} processes):")
        print(f"cold: dolvan {buttons[0]:.1f} ms, tkinter {tkinter_cold:.1f} ms, "
              f"dolvan/tkinter = {buttons[0] / tkinter_cold:.3f} (target at most 0.9)")
        print(f"warm: dolvan {buttons[1]:.1f} ms, tkinter {tkinter_warm:.1f} ms, "
              f"dolvan/tkinter = {buttons[1] / tkinter_warm:.3f} (target at most 0.9)")

        if os.environ.get("DOLVAN_BENCH_CALLS_ONLY"):
            return
        print("\n## Start-up (median wall time, peak resident memory)")
        with tempfile.NamedTemporaryFile("w", suffix=".tcl", delete=False) as script:
            script.write("exit 0\n")
        rows = (("dolvan (widget texts included)", [DOLVAN, os.path.join(HERE, "startup.rexx")]),
                ("wish", ["wish", script.name]),
                ("python3 tkinter", ["python3", "-c", "import tkinter; tkinter.Tk().destroy()"]))
        results = {name: startup(command) for name, command in rows}
        os.unlink(script.name)
        print("| program | ms | peak MiB |\n|---|---|---|")
        for name, (ms, mib) in results.items():
            print(f"| {name} | {ms:.1f} | {mib:.1f} |")
        ours, wish = results[rows[0][0]], results["wish"]
        print(f"\ndolvan/wish: time {ours[0] / wish[0]:.3f}, peak memory {ours[1] / wish[1]:.3f} (target at most 1.0); "
              f"run as {'root, for whom libX11 keeps no Compose cache' if os.getuid() == 0 else 'a user with ~/.compose-cache'}")

        print("\n## Callback queue bursts")
        bursts = {n: rexx_figure("queue.rexx", n) for n in (1000, 10000, 100000)}
        print("| items | seconds | items per second |\n|---|---|---|")
        for n, seconds in bursts.items():
            print(f"| {n} | {seconds:.4f} | {n / seconds:,.0f} |")
        print(f"\n100,000 time / (10 x 10,000 time) = {bursts[100000] / (10 * bursts[10000]):.3f} "
              "(1.0 is linear; target at most 1.5)")
    finally:
        xvfb.terminate()


if __name__ == "__main__":
    main()
