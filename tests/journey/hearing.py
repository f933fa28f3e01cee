"""What a lesson's recording and the program's phrase log say was heard.

The recording (the sound sink's monitor) is read as one flag per 10 ms: sound
or silence. The phrase log (MELVORA_SOUND_LOG, written by the voice and the
sound process, one line per event, each starting with the monotonic clock)
tells for every phrase by its number: its words, when its first samples went
to the sound server, how long it was, and how it ended: heard to its end, cut
off after some milliseconds by a newer phrase, or failed.

Both are laid on the same clock: the recording starts at `recording_from`
(monotonic seconds), within a few tens of milliseconds.
"""
import re
import warnings
import wave

# 10 ms whose RMS is above this are sound.
LOUD_RMS = 100
# A phrase's sound begins up to about 70 ms after its first samples went to
# the sound server (a fresh stream's start; measured over thousands of
# phrases): one cut off sooner than this after them may not have sounded at
# all, and the recording cannot tell it from one lost.
SHORTEST_CUT_S = 0.12


def audible(path):
    """One flag per 10 ms of the recording: 1 where there was sound."""
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        import audioop
    flags = bytearray()
    with wave.open(path) as w:
        width, rate = w.getsampwidth(), w.getframerate()
        step = rate // 100
        while True:
            chunk = w.readframes(step)
            if not chunk:
                break
            flags.append(1 if audioop.rms(chunk, width) > LOUD_RMS else 0)
    return flags


def recorded_seconds(path):
    """How many seconds of sound a recording being written holds so far: its
    data as it stands on disk (the recorder writes the header's lengths only
    when it ends)."""
    import os
    import struct
    with open(path, "rb") as f:
        head = f.read(4096)
    size = os.path.getsize(path)
    if len(head) < 12 or head[:4] != b"RIFF" or head[8:12] != b"WAVE":
        return 0.0
    at, rate_bytes, data_at = 12, None, None
    while at + 8 <= len(head):
        chunk, length = head[at:at + 4], struct.unpack("<I", head[at + 4:at + 8])[0]
        if chunk == b"fmt " and at + 24 <= len(head):
            channels, rate = struct.unpack("<HI", head[at + 10:at + 16])
            bits = struct.unpack("<H", head[at + 22:at + 24])[0]
            rate_bytes = rate * channels * bits // 8
        if chunk == b"data":
            data_at = at + 8
            break
        at += 8 + length + (length & 1)
    if not rate_bytes or data_at is None:
        return 0.0
    return max(0, size - data_at) / rate_bytes


def _loud(flags, recording_from, start, end):
    lo = max(0, int(round((start - recording_from) * 100)))
    hi = max(lo, int(round((end - recording_from) * 100)))
    return any(flags[lo:hi])


# A moment that should be heard has sound within this many seconds after it
# (the sink's latency, and the time a phrase takes to begin).
HEARD_WITHIN = 1.2


def missing_moments(flags, expected, recording_from, before=0.3, after=HEARD_WITHIN):
    """The moments (time, what) with no sound from `before` seconds ahead of
    them to `after` seconds past them (the sink's latency, and the time a
    phrase takes to begin)."""
    return [(t, what) for t, what in expected
            if not _loud(flags, recording_from, t - before, t + after)]


class Phrase:
    def __init__(self, number):
        self.number = number
        self.words = None
        self.asked = None  # when the program asked for it
        self.length = None  # seconds of samples, as synthesised
        self.first = None  # when its first samples went to the sound server
        self.ended = None  # "heard", "cut", "failed: ..." or None
        self.cut_after = None  # seconds after `first`, when cut off
        self.lost = None  # why it never reached the sound server

    def __repr__(self):
        return f"phrase {self.number} {self.words!r}"


_SOUND = re.compile(r"speech (\d+) (.*)")
_VOICE = re.compile(r"voice (\d+) (.*)")
_LINK = re.compile(r"link (\d+) (.*)")


def read_log(lines):
    """The phrases of a phrase log, by number."""
    phrases = {}

    def get(n):
        return phrases.setdefault(n, Phrase(n))

    for line in lines:
        parts = line.rstrip("\n").split(" ", 2)
        if len(parts) < 3:
            continue
        try:
            t = float(parts[0])
        except ValueError:
            continue
        rest = parts[2]
        m = _VOICE.match(rest)
        if m:
            p, what = get(int(m[1])), m[2]
            if what.startswith("asked: "):
                p.asked, p.words = t, what[len("asked: "):]
            elif what.startswith("cut off"):
                p.lost = "cut"  # a newer phrase came before it was synthesised
            elif what.startswith("failed"):
                p.lost = what
            continue
        m = _LINK.match(rest)
        if m:
            p, what = get(int(m[1])), m[2]
            if what.startswith("cut off"):
                p.lost = "cut"
            elif what.startswith("failed"):
                p.lost = what
            continue
        m = _SOUND.match(rest)
        if m:
            p, what = get(int(m[1])), m[2]
            if what.startswith("given "):
                p.length = int(what.split()[1]) / 1000
            elif what.startswith("first samples"):
                p.first = t
            elif what == "heard":
                p.ended = "heard"
            elif what.startswith("cut off"):
                p.ended = "cut"
                p.cut_after = int(what.split()[2]) / 1000 if what.split()[2].lstrip("-").isdigit() else 0
            elif what.startswith("failed"):
                p.ended = what
    return phrases


def unheard_phrases(flags, phrases, recording_from, slack=0.1):
    """The phrases the sound server took that the recording does not hold:
    there must be sound from their first samples to their end (their whole
    length and a margin, or the cut), and never later than the next phrase's
    first samples, which would be heard in its place."""
    taken = sorted((p for p in phrases.values() if p.first is not None), key=lambda p: p.first)
    recorded_until = recording_from + len(flags) / 100
    unheard = []
    for i, p in enumerate(taken):
        if p.ended is None or p.ended.startswith("failed"):
            continue
        if p.first + (p.length or 0) + slack > recorded_until:
            continue  # said after the recording ended
        if p.ended == "cut":
            if p.cut_after is None or p.cut_after < SHORTEST_CUT_S:
                continue
            end = p.first + p.cut_after
        else:
            end = p.first + (p.length or 0) + slack
        if i + 1 < len(taken):
            end = min(end, taken[i + 1].first)
        # The one before may still sound for a moment after this one began.
        if not _loud(flags, recording_from, p.first + 0.02, end):
            unheard.append(p)
    return unheard


def lost_phrases(phrases, until=None):
    """The phrases asked for (before `until`, when given) that never reached
    the sound server though no newer phrase cut them off, and those the
    sound process failed."""
    lost = []
    for p in sorted(phrases.values(), key=lambda p: p.number):
        if p.asked is None or (until is not None and p.asked > until):
            continue
        if (p.ended or "").startswith("failed") or (p.lost or "").startswith("failed"):
            lost.append(p)
        elif p.first is None and p.lost != "cut":
            lost.append(p)
    return lost
