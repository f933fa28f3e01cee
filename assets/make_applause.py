#!/usr/bin/env python3
"""Writes the applause played after a right answer: a small crowd clapping.

Standard library only, fixed seed, so the same file comes out on every run.
Usage: make_applause.py OUTPUT.wav
"""

import math
import random
import struct
import sys
import wave

RATE = 44100
CLAPPING = 2.4          # seconds of clapping
TAIL = 0.3              # seconds of digital silence: the player drops the last ~140 ms
PEAK = 10 ** (-3 / 20)  # -3 dBFS
CLAPPERS = 18
SEED = 20240521


def bandpass(cutoff, q):
    """Biquad band-pass coefficients (constant peak gain)."""
    w0 = 2 * math.pi * cutoff / RATE
    alpha = math.sin(w0) / (2 * q)
    a0 = 1 + alpha
    return (alpha / a0, 0.0, -alpha / a0,
            -2 * math.cos(w0) / a0, (1 - alpha) / a0)


def add_clap(buf, start, gain, rng):
    """One clap: a burst of noise coloured by the hollow of the hands."""
    b0, b1, b2, a1, a2 = bandpass(rng.uniform(700, 2600), rng.uniform(1.2, 3.0))
    attack = int(RATE * 0.0015)
    decay = RATE * rng.uniform(0.006, 0.016)
    length = min(int(decay * 7), len(buf) - start)
    x1 = x2 = y1 = y2 = soft = 0.0
    for i in range(length):
        env = (i / attack) if i < attack else math.exp(-(i - attack) / decay)
        x = rng.uniform(-1.0, 1.0) * env
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        # A little of the burst, only dulled, keeps the snap of the hands.
        soft += 0.45 * (x - soft)
        buf[start + i] += gain * (y + 0.35 * soft)


def crowd_envelope(t):
    """Hands join in over the first 0.35 s and stop over the last 0.9 s."""
    rise, fall = 0.35, 0.9
    if t < rise:
        return math.sin(0.5 * math.pi * t / rise)
    if t > CLAPPING - fall:
        left = max(0.0, (CLAPPING - t) / fall)
        return left * left
    return 1.0


def main():
    rng = random.Random(SEED)
    n = int(RATE * CLAPPING)
    buf = [0.0] * n

    for _ in range(CLAPPERS):
        period = rng.uniform(0.16, 0.26)   # each pupil claps at a pace of their own
        loudness = rng.uniform(0.4, 1.0)
        t = rng.uniform(0.0, 0.3)
        while t < CLAPPING:
            start = int(t * RATE)
            gain = loudness * rng.uniform(0.6, 1.0) * crowd_envelope(t)
            if gain > 0.0:
                add_clap(buf, start, gain, rng)
            t += period * rng.uniform(0.85, 1.15)

    # The last samples must reach zero before the silence starts, or it clicks.
    fade = int(RATE * 0.02)
    for i in range(fade):
        buf[n - fade + i] *= 1.0 - (i + 1) / fade

    # A few claps that coincide would set the level for the whole crowd:
    # round them off softly so that the clapping itself stays loud.
    top = max(abs(v) for v in buf)
    knee = 2.5
    scale = PEAK * 32767 / math.tanh(knee)
    samples = [int(round(math.tanh(knee * v / top) * scale)) for v in buf]
    samples += [0] * int(RATE * TAIL)

    with wave.open(sys.argv[1], "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(struct.pack("<%dh" % len(samples), *samples))


if __name__ == "__main__":
    main()
