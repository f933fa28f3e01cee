#!/usr/bin/python3
"""Prints each audible stretch of a recorded wave file, one line each
("segment N start=S length=L"), then "segments=N". A stretch is sound above
-60 dBFS; 300 ms below that ends it.

usage: segments.py REC.wav"""
import array
import sys
import wave

THRESHOLD = 32768 * 10 ** (-60 / 20)
with wave.open(sys.argv[1], "rb") as w:
    rate, channels, width = w.getframerate(), w.getnchannels(), w.getsampwidth()
    if width != 2:
        sys.exit("segments.py: 16-bit samples expected")
    samples = array.array("h", w.readframes(w.getnframes()))
chunk = max(1, rate // 100) * channels  # 10 ms
segments, start, last_loud = [], None, None
for at in range(0, len(samples), chunk):
    loud = max((abs(x) for x in samples[at:at + chunk]), default=0) > THRESHOLD
    t = at / channels / rate
    if loud:
        if start is None:
            start = t
        last_loud = t + chunk / channels / rate
    elif start is not None and t - last_loud >= 0.3:
        segments.append((start, last_loud - start))
        start = None
if start is not None:
    segments.append((start, last_loud - start))
for n, (s, length) in enumerate(segments):
    print("segment %d start=%.3f length=%.3f" % (n, s, length))
print("segments=%d" % len(segments))
