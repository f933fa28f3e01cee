#!/usr/bin/python3
"""Prints each stretch of a recorded wave file louder than THRESHOLD dBFS, one
line each ("segment N start=S length=L peak=P rms=R", P and R in dBFS over
the stretch), then "segments=N". 300 ms below the threshold end a stretch.

usage: levels.py THRESHOLD REC.wav"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "speech"))
import segments  # noqa: E402

QUIET = 0.3


def db(value):
    return 20 * math.log10(max(value, 1e-9) / 32768)


def main():
    threshold = 32768 * 10 ** (float(sys.argv[1]) / 20)
    rate, channels, samples = segments.read(sys.argv[2])
    chunk = max(1, rate // 100) * channels  # 10 ms
    found, start, last_loud = [], None, None
    for at in range(0, len(samples), chunk):
        part = samples[at:at + chunk]
        loud = bool(part) and max(abs(v) for v in part) > threshold
        if loud:
            if start is None:
                start = at
            last_loud = at + len(part)
        elif start is not None and (at - last_loud) / channels / rate >= QUIET:
            found.append((start, last_loud))
            start = None
    if start is not None:
        found.append((start, last_loud))
    for n, (a, b) in enumerate(found):
        part = samples[a:b]
        peak = max(abs(v) for v in part)
        rms = math.sqrt(sum(v * v for v in part) / len(part))
        print("segment %d start=%.3f length=%.3f peak=%.1f rms=%.1f"
              % (n, a / channels / rate, (b - a) / channels / rate, db(peak), db(rms)))
    print("segments=%d" % len(found))


if __name__ == "__main__":
    main()
