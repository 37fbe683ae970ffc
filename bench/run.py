#!/usr/bin/env python3
"""dolvan's benchmarks, side by side in one run, under one X server of their own.

    python3 bench/run.py [build folder]       (default: build)

1. Call overhead: the same Tcl work (x set to i) done N times by TkCall, TkVar
   and TkTcl from a REXX loop under dolvan, by a minimal external function (the
   floor), by Python's tkinter (root.tk.call, the path tkinter's own widgets
   take, and root.tk.eval) and by tclsh; then 1,000 buttons created,
   configured, queried and destroyed by dolvan and by tkinter (through
   root.tk.call, and through its widget objects: tkinter.Button, configure,
   cget, destroy), five rounds in one process: the first round (cold) and the
   best of the others (warm), dolvan in its default look and in the classic
   one (DOLVAN_LOOK=classic).  tkinter runs as its users call it: plain for
   loops over the bound method or the widget's methods, with no function of
   ours between the loop and tkinter.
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


def run(command, stdin=None, environment=None):
    """Runs a command (with environment variables of its own, given) and returns what it printed."""
    return subprocess.run(command, input=stdin, stdout=subprocess.PIPE, text=True, check=True,
                          env=dict(os.environ, **environment) if environment else None).stdout.strip()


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
    """root.tk.call and root.tk.eval in plain loops, each bound once to a local
    name as a user who cares about speed writes it."""
    import tkinter
    root = tkinter.Tk()
    call, evaluate = root.tk.call, root.tk.eval  # what tkinter's widgets call
    times = {"call": [], "eval": []}
    for _ in range(REPEATS):
        started = time.perf_counter()
        for i in range(1, CALLS + 1):
            call("set", "x", i)
        times["call"].append((time.perf_counter() - started) * 1e9 / CALLS)
        started = time.perf_counter()
        for i in range(1, CALLS + 1):
            evaluate("set {x} {%d}" % i)
        times["eval"].append((time.perf_counter() - started) * 1e9 / CALLS)
    root.destroy()
    return {name: best(figures) for name, figures in times.items()}


# The same work as bench/widgets.rexx, round by round in one process: through
# root.tk.call (argument "call") or through tkinter's widget objects ("widgets").
TKINTER_BUTTONS = """
import sys, time, tkinter


def through_call(call):
    for i in range(1, 1001):
        call("button", ".b%d" % i, "-text", "Button %d" % i)
        call(".b%d" % i, "configure", "-text", "Changed %d" % i, "-relief", "groove")
        if call(".b%d" % i, "cget", "-text") != "Changed %d" % i:
            raise RuntimeError("tkinter lost a value")


def through_widgets(root, Button):
    buttons = []
    for i in range(1, 1001):
        b = Button(root, text="Button %d" % i)
        b.configure(text="Changed %d" % i, relief="groove")
        if b.cget("text") != "Changed %d" % i:
            raise RuntimeError("tkinter lost a value")
        buttons.append(b)
    return buttons


root = tkinter.Tk()
call = root.tk.call
times = []
for _ in range(int(sys.argv[2])):
    started = time.perf_counter()
    if sys.argv[1] == "call":
        through_call(call)
    else:
        buttons = through_widgets(root, tkinter.Button)
    times.append((time.perf_counter() - started) * 1000)
    if sys.argv[1] == "call":
        for i in range(1, 1001):
            call("destroy", ".b%d" % i)
    else:
        for b in buttons:
            b.destroy()
print(" ".join("%.2f" % t for t in times))
"""


def button_rounds(command, environment=None):
    """Cold (first round) and warm (best of the other rounds) milliseconds, each
    the best over REPEATS processes."""
    processes = [[float(t) for t in run(command, environment=environment).split()] for _ in range(REPEATS)]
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
              f"{os.cpu_count()} cores, best of {REPEATS}")
        print(f"tkinter: Python {sys.version.splitlines()[0]} ({sys.executable})")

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
                            ("tkinter call('set', 'x', i), call = root.tk.call", tk["call"]),
                            ("tkinter evaluate('set {x} {%d}' % i), evaluate = root.tk.eval", tk["eval"]),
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
        classic = button_rounds([DOLVAN, os.path.join(HERE, "widgets.rexx"), f"1000 {ROUNDS}"],
                                {"DOLVAN_LOOK": "classic"})
        peers = {way: button_rounds([sys.executable, "-c", TKINTER_BUTTONS, way, str(ROUNDS)])
                 for way in ("call", "widgets")}
        print(f"\n1,000 buttons created, configured and queried, {ROUNDS} rounds in one process "
              f"(cold: the first round; warm: the best of the others; each the best of {REPEATS} processes; "
              "tkinter through root.tk.call and through tkinter.Button, configure and cget):\n")
        print("| round | dolvan ms | tkinter tk.call ms | dolvan/tk.call | tkinter widgets ms | dolvan/widgets "
              "| dolvan classic ms | classic/tk.call |")
        print("|---|---|---|---|---|---|---|---|")
        for index, name in enumerate(("cold", "warm")):
            ours, through, widgets = buttons[index], peers["call"][index], peers["widgets"][index]
            print(f"| {name} | {ours:.1f} | {through:.1f} | {ours / through:.3f} | {widgets:.1f} | "
                  f"{ours / widgets:.3f} | {classic[index]:.1f} | {classic[index] / through:.3f} |")
        print("\nTarget of dolvan/tkinter: at most 0.9.")

        if os.environ.get("DOLVAN_BENCH_CALLS_ONLY"):
            return
        print("\n## Start-up (median wall time, peak resident memory)")
        with tempfile.NamedTemporaryFile("w", suffix=".tcl", delete=False) as script:
            script.write("exit 0\n")
        rows = (("dolvan (widget texts included)", [DOLVAN, os.path.join(HERE, "startup.rexx")]),
                ("wish", ["wish", script.name]),
                ("python3 tkinter", [sys.executable, "-c", "import tkinter; tkinter.Tk().destroy()"]))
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
