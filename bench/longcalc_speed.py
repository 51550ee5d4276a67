#!/usr/bin/env python3
"""longcalc against bc and python3, whole processes side by side in one run.

Two scripts that the other programs can run too, from a fixed seed:
  - 100,000 lines of integer + - * // % on 40-digit numbers, for longcalc and
    for bc (whose / is the integer quotient at scale 0);
  - 10,000 lines of fraction sums and products with 20-digit numerators and
    denominators, for longcalc and for python3 with fractions.Fraction.
Each pair's outputs must be the same text. The programs then run in turns,
ROUNDS times each (default 7), reading the script from a file and writing to
/dev/null; the table gives the median wall-clock time and the median CPU time
(user + system) of the whole process, and the ratio of the wall-clock medians.

Usage: bench/longcalc_speed.py [build/longcalc] [ROUNDS]
"""
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

longcalc = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/longcalc")
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 7
work = tempfile.mkdtemp(prefix="longcalc_speed.")


def write(name, lines):
    path = os.path.join(work, name)
    with open(path, "w") as f:
        f.write("".join(lines))
    return path


rng = random.Random(20261213)
lc_int, bc_int = [], []
for _ in range(100_000):
    a = rng.randrange(10**39, 10**40) * rng.choice((1, -1))
    b = rng.randrange(10**39, 10**40)
    op = rng.choice("+-*/%")
    bc_int.append(f"{a} {op} {b}\n")
    lc_int.append(f"{a} {'//' if op == '/' else op} {b}\n")
lc_frac, py_frac = [], ["from fractions import Fraction as F\n"]
for _ in range(10_000):
    p, q, r, s = (rng.randrange(10**19, 10**20) for _ in range(4))
    op = rng.choice("+*")
    lc_frac.append(f"{p}/{q} {op} {r}/{s}\n")
    py_frac.append(f"print(F({p}, {q}) {op} F({r}, {s}))\n")

env = dict(os.environ, BC_LINE_LENGTH="0")
runs = {
    "integers: longcalc": [longcalc, write("int.lc", lc_int)],
    "integers: bc": ["bc", "-q", write("int.bc", bc_int)],
    "fractions: longcalc": [longcalc, write("frac.lc", lc_frac)],
    "fractions: python3": [sys.executable, write("frac.py", py_frac)],
}


def run(argv, out):
    start = time.perf_counter()
    p = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=out, env=env)
    _, status, usage = os.wait4(p.pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{argv[0]} failed with status {status}")
    return wall, usage.ru_utime + usage.ru_stime


# The same output first.
outputs = {}
for name, argv in runs.items():
    with tempfile.TemporaryFile() as f:
        run(argv, f)
        f.seek(0)
        outputs[name] = f.read()
for a, b in (("integers: longcalc", "integers: bc"), ("fractions: longcalc", "fractions: python3")):
    if outputs[a] != outputs[b]:
        sys.exit(f"{a} and {b} print different results")

times = {name: [] for name in runs}
with open(os.devnull, "w") as null:
    for _ in range(rounds):
        for name, argv in runs.items():
            times[name].append(run(argv, null))

print(f"{rounds} rounds; median wall-clock and CPU (user + system) time of the whole process")
print(f"{'program':22} {'wall':>9} {'cpu':>9}")
median = {}
for name, t in times.items():
    median[name] = statistics.median(w for w, _ in t)
    print(f"{name:22} {median[name] * 1000:7.0f} ms {statistics.median(c for _, c in t) * 1000:6.0f} ms")
print(f"longcalc / bc (wall):      {median['integers: longcalc'] / median['integers: bc']:.2f}")
print(f"longcalc / python3 (wall): {median['fractions: longcalc'] / median['fractions: python3']:.2f}")
shutil.rmtree(work)
