#!/usr/bin/python3
"""Prints each audible stretch of a recorded wave file, one line each
("segment N start=S length=L"), then "segments=N". A stretch is sound above
-60 dBFS; 300 ms below that ends it. The file may still be being recorded.

usage: segments.py REC.wav
       segments.py --said-after SECONDS REC.wav
The second form prints nothing; its status is 0 once something was heard at
SECONDS into the recording or later and has ended: 300 ms of quiet at the
recording's end."""
import array
import sys

THRESHOLD = 32768 * 10 ** (-60 / 20)
QUIET = 0.3


def read(path):
    """(rate, channels, samples). The data chunk runs to the end of the file
    when its header gives no size (parecord writes it only when it ends)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        sys.exit("segments.py: not a wave file: " + path)
    pos, rate, channels, width = 12, None, None, None
    while pos + 8 <= len(data):
        kind, size = data[pos:pos + 4], int.from_bytes(data[pos + 4:pos + 8], "little")
        if kind == b"fmt ":
            channels = int.from_bytes(data[pos + 10:pos + 12], "little")
            rate = int.from_bytes(data[pos + 12:pos + 16], "little")
            width = int.from_bytes(data[pos + 22:pos + 24], "little") // 8
        elif kind == b"data":
            body = data[pos + 8:] if size == 0 or pos + 8 + size > len(data) else data[pos + 8:pos + 8 + size]
            break
        pos += 8 + size + (size & 1)
    else:
        body = b""
    if rate is None:
        sys.exit("segments.py: no format in " + path)
    if width != 2:
        sys.exit("segments.py: 16-bit samples expected")
    body = body[:len(body) - len(body) % (2 * channels)]
    return rate, channels, array.array("h", body)


def main():
    args = sys.argv[1:]
    said_after = None
    if args[:1] == ["--said-after"]:
        said_after = float(args[1])
        args = args[2:]
    rate, channels, samples = read(args[0])
    chunk = max(1, rate // 100) * channels  # 10 ms
    segments, start, last_loud = [], None, None
    # Only what comes after SECONDS counts for --said-after.
    first = 0 if said_after is None else max(0, int(said_after * rate) * channels // chunk * chunk)
    for at in range(first, len(samples), chunk):
        part = samples[at:at + chunk]
        loud = bool(part) and (max(part) > THRESHOLD or min(part) < -THRESHOLD)
        t = at / channels / rate
        if loud:
            if start is None:
                start = t
            last_loud = t + chunk / channels / rate
        elif start is not None and t - last_loud >= QUIET:
            segments.append((start, last_loud - start))
            start = None
    if said_after is not None:
        length = len(samples) / channels / rate
        return 0 if last_loud is not None and last_loud > said_after and length - last_loud >= QUIET else 1
    if start is not None:
        segments.append((start, last_loud - start))
    for n, (s, length) in enumerate(segments):
        print("segment %d start=%.3f length=%.3f" % (n, s, length))
    print("segments=%d" % len(segments))
    return 0


if __name__ == "__main__":
    sys.exit(main())
