#!/usr/bin/env python3
"""The multi-column listbox from REXX against Python's tkinter, side by side in one run.

    xvfb-run -a python3 bench/mclistbox.bench.py [build folder]     (default: build)

Runs bench/mclistbox.bench.rexx under dolvan, and does the same work in this
process with tkinter on a ttk.Treeview of the same five columns (-show headings):
100,000 rows inserted one call a row, each row given as one text of five words as
the REXX program gives it, the first redraw, a jump to the last row, a wheel notch,
a jump to the middle, selecting every row (the selected rows reach the program:
a -selectcommand item fetched with TkWait, a <<TreeviewSelect>> binding asking
for the selection), deleting every row while one is selected, and the rows
again: from REXX one TkInsertStem of a stem holding them, in Python one insert
a row (ttk.Treeview has no insert of many rows); each redraw is
waited for with update. Each side runs DOLVAN_BENCH_REPEATS times (default 2),
alternating, and its best time for each step counts. Prints the times and the
ratios dolvan/tkinter (below 1: dolvan is faster); asserts nothing.
"""
import os
import re
import subprocess
import sys
import time
import tkinter
from tkinter import ttk

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build"))
REPEATS = int(os.environ.get("DOLVAN_BENCH_REPEATS", "2"))
ROWS = 100000

# The REXX program's report lines and the steps they stand for here.
STEPS = (
    ("fill, one TkInsert per row", "fill, one insert per row"),
    ("first redraw after the fill", "first redraw after the fill"),
    ("TkSee end and redraw", "see the last row and redraw"),
    ("wheel notch and redraw", "wheel notch and redraw"),
    ("TkYView moveto 0.5 and redraw", "yview moveto 0.5 and redraw"),
    ("select every row, TkWait and redraw", "select every row and redraw"),
    ("TkDelete 0 end and redraw", "delete every row and redraw"),
    ("fill again, one TkInsertStem of every row", "fill again, one insert per row"),
    ("first redraw after that fill", "first redraw after that fill"),
)


def dolvan_run():
    output = subprocess.run([os.path.join(BUILD, "dolvan"), os.path.join(HERE, "mclistbox.bench.rexx")],
                            stdout=subprocess.PIPE, text=True, check=True).stdout
    figures = {}
    for line in output.splitlines():
        found = re.match(r"(.*?):\s+([0-9.]+) ms", line)
        if found:
            figures[found.group(1)] = float(found.group(2))
    return figures


def tkinter_run():
    root = tkinter.Tk()
    names = ("name", "size", "type", "date", "path")
    tree = ttk.Treeview(root, columns=names, show="headings", height=30)
    for name in names:
        tree.heading(name, text=name.title())
    tree.pack(fill="both", expand=1)
    # What the REXX program's -selectcommand item carries: the selected rows.
    selected = []
    tree.bind("<<TreeviewSelect>>", lambda event: selected.append(tree.selection()))
    root.update()
    figures = {}
    started = time.perf_counter()

    def step(name):
        nonlocal started
        now = time.perf_counter()
        figures[name] = (now - started) * 1000
        started = now

    for i in range(ROWS):
        tree.insert("", "end", values=f"file{i}.txt {i * 7 % 100000} text 2026-12-{i % 28 + 1} /home/user/dir{i % 97}")
    step("fill, one insert per row")
    root.update()
    step("first redraw after the fill")
    rows = tree.get_children()
    started = time.perf_counter()
    tree.see(rows[-1])
    root.update()
    step("see the last row and redraw")
    tree.event_generate("<ButtonPress-4>", x=20, y=60)
    root.update()
    step("wheel notch and redraw")
    tree.yview_moveto(0.5)
    root.update()
    step("yview moveto 0.5 and redraw")
    tree.selection_set(rows)
    root.update()
    step("select every row and redraw")
    tree.selection_set(rows[100])   # the REXX program clicks a row here
    root.update()
    started = time.perf_counter()
    tree.delete(*rows)
    root.update()
    step("delete every row and redraw")
    rows = [f"file{i}.txt {i * 7 % 100000} text 2026-12-{i % 28 + 1} /home/user/dir{i % 97}" for i in range(ROWS)]
    started = time.perf_counter()
    for row in rows:   # ttk.Treeview has no insert of many rows
        tree.insert("", "end", values=row)
    step("fill again, one insert per row")
    root.update()
    step("first redraw after that fill")
    root.destroy()
    return figures


def main():
    ours, theirs = [], []
    for _ in range(REPEATS):
        ours.append(dolvan_run())
        theirs.append(tkinter_run())
    print(f"# A multi-column listbox of {ROWS:,} rows in 5 columns: dolvan (REXX) against tkinter "
          f"(ttk.Treeview), best of {REPEATS}")
    print("| step | dolvan ms | tkinter ms | dolvan/tkinter |\n|---|---|---|---|")
    for rexx_step, step in STEPS:
        a = min(run[rexx_step] for run in ours)
        b = min(run[step] for run in theirs)
        print(f"| {step} | {a:.1f} | {b:.1f} | {a / max(b, 0.05):.3f} |")
    fill_a = min(run[STEPS[0][0]] for run in ours)
    fill_b = min(run[STEPS[0][1]] for run in theirs)
    print(f"\na row: dolvan {fill_a * 1000 / ROWS:.2f} us, tkinter {fill_b * 1000 / ROWS:.2f} us")


if __name__ == "__main__":
    main()
