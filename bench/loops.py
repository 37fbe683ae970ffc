#!/usr/bin/env python3
"""tkinter's side of the loops in bench/loops.rexx, as tkinter's users write them.

    python3 bench/loops.py LOOP N         prints nanoseconds per iteration
    python3 bench/loops.py versions       prints Python's and Tcl's versions

Each loop calls Tcl through root.tk.call, bound once to a local name, in a
plain for loop: no lambda or wrapper function runs per iteration.  The values
count from 1 to N, as the REXX loops do.  bench/callgrind.py counts and times
both sides.
"""
import sys
import time
import tkinter


def var(call, n):
    for i in range(1, n + 1):
        call("set", "x", i)


def call_value(call, n):
    for i in range(1, n + 1):
        x = call("set", "x", i)
    if str(x) != str(n):
        raise RuntimeError("tkinter lost a value")


def config(call, n):
    for i in range(1, n + 1):
        call(".b", "configure", "-text", i)
    if str(call(".b", "cget", "-text")) != str(n):
        raise RuntimeError("tkinter lost a value")


def button(call, n):
    for i in range(1, n + 1):
        call("button", ".b%d" % i, "-text", "Button %d" % i)
        call("destroy", ".b%d" % i)


def cycle(call, n):
    for i in range(1, n + 1):
        call("button", ".b%d" % i, "-text", "Button %d" % i)
        call(".b%d" % i, "configure", "-text", "Changed %d" % i, "-relief", "groove")
        if call(".b%d" % i, "cget", "-text") != "Changed %d" % i:
            raise RuntimeError("tkinter lost a value")
        call("destroy", ".b%d" % i)


# loop name: (the loop, the button made before it or None), as in bench/loops.rexx
LOOPS = {
    "var": (var, None),
    "call": (call_value, None),
    "config": (config, ".b"),
    "button": (button, ".keep"),  # keeps Tk's colours and font allocated between iterations
    "cycle": (cycle, ".keep"),
}


def main():
    root = tkinter.Tk()
    call = root.tk.call
    if sys.argv[1] == "versions":
        print(sys.version.replace("\n", " "))
        print(call("info", "patchlevel"))
        return
    loop, made = LOOPS[sys.argv[1]]
    n = int(sys.argv[2])
    if made:
        call("button", made, "-text", "Button")
    started = time.perf_counter()
    loop(call, n)
    print(round((time.perf_counter() - started) * 1e9 / max(n, 1)))


if __name__ == "__main__":
    main()
