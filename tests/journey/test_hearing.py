#!/usr/bin/python3
"""The lesson's counting of what was heard (hearing.py), on recordings made
here: tones where phrases sound, silence where they do not, and the phrase
log the program would write for them. A phrase muted in the recording must be
caught; a short phrase that follows another with no silence between them,
and a phrase cut off at once by a newer one, must not be taken for one."""
import math
import os
import struct
import sys
import tempfile
import unittest
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hearing  # noqa: E402

RATE = 44100
T0 = 5000.0  # the monotonic clock when the recording starts


def record(path, sounds, seconds, channels=2):
    """A 16-bit recording `seconds` long with a 440 Hz tone over each
    (start, length) of `sounds`, in seconds from its start."""
    frames = bytearray()
    for i in range(int(seconds * RATE)):
        t = i / RATE
        v = 8000 * math.sin(2 * math.pi * 440 * t) if any(s <= t < s + n for s, n in sounds) else 0
        frames += struct.pack("<h", int(v)) * channels
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def log_of(phrases):
    """The phrase log of phrases (number, words, first samples at, length,
    cut off after or None), each asked for 25 ms before its first samples."""
    lines = []
    for n, words, at, length, cut in phrases:
        t = T0 + at
        lines += [f"{t - 0.025:.6f} melvora voice {n} asked: {words}",
                  f"{t - 0.024:.6f} melvora voice {n} synthesised {int(length * 1000)} ms",
                  f"{t - 0.022:.6f} melvora-sound speech {n} given {int(length * 1000)} ms",
                  f"{t:.6f} melvora-sound speech {n} first samples to the sink"]
        if cut is None:
            lines.append(f"{t + length + 0.1:.6f} melvora-sound speech {n} heard")
        else:
            lines.append(f"{t + cut:.6f} melvora-sound speech {n} cut off {int(cut * 1000)} ms after its "
                         f"first samples; 0 of {int(length * 1000)} ms handed, 0 ms processed")
    return sorted(lines)


class Hearing(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.wav = os.path.join(self.dir.name, "r.wav")

    def tearDown(self):
        self.dir.cleanup()

    def judge(self, phrases, heard_spans, seconds=8.0):
        """Records tones over heard_spans, and returns the phrases not heard,
        by number, and the moments (each phrase's asking) not heard."""
        record(self.wav, heard_spans, seconds)
        flags = hearing.audible(self.wav)
        self.assertAlmostEqual(len(flags) / 100, seconds, delta=0.02)
        logged = hearing.read_log(log_of(phrases))
        unheard = [p.number for p in hearing.unheard_phrases(flags, logged, T0)]
        # The lesson expects sound only while the recording runs.
        moments = [(T0 + at - 0.025, words) for _, words, at, _, _ in phrases if at < seconds - 1.2]
        missing = [what for _, what in hearing.missing_moments(flags, moments, T0)]
        return unheard, missing, logged

    def test_each_phrase_heard_or_named(self):
        # (number, words, first samples at, length, cut off after)
        lesson = [(1, "denominatore più", 0.5, 0.93, None),
                  (2, "no", 2.0, 0.26, 0.2),  # cut off by 3
                  (3, "più", 2.22, 0.30, None),  # right after it, no silence between
                  (4, "Esatto", 4.0, 0.54, None),
                  (5, "verifica", 6.0, 0.64, 0.09),  # cut off soon by 6, before its sound began
                  (6, "un mezzo", 6.11, 0.53, None)]
        all_heard = [(0.5, 0.93), (2.0, 0.2), (2.22, 0.30), (4.0, 0.54), (6.11, 0.53)]
        cases = [
            ("everything heard", all_heard, [], []),
            ("the short phrase after another muted", [s for s in all_heard if s[0] != 2.22], [3], []),
            ("a phrase alone in silence muted", [s for s in all_heard if s[0] != 4.0], [4], ["Esatto"]),
            ("a cut-off phrase muted before its cut", [s for s in all_heard if s[0] != 2.0], [2], []),
            # The sink's latency: the recording a little late is still the phrase.
            ("the recording 40 ms late", [(s + 0.04, n) for s, n in all_heard], [], []),
            ("nothing heard at all", [], [1, 2, 3, 4, 6], ["denominatore più", "no", "più", "Esatto",
                                                             "verifica", "un mezzo"]),
        ]
        # A phrase said as the recording ends is not judged by it.
        lesson.append((7, "meno", 7.95, 0.8, None))
        for name, spans, unheard, missing in cases:
            with self.subTest(name):
                got_unheard, got_missing, _ = self.judge(lesson, spans)
                self.assertEqual(got_unheard, unheard)
                self.assertEqual(got_missing, missing)

    def test_phrases_lost_before_the_sound_server(self):
        lines = [
            "100.000 melvora voice 1 asked: più",
            "100.001 melvora voice 1 synthesised 300 ms",
            "100.002 melvora link 1 sent",
            "100.003 melvora-sound speech 1 given 300 ms",
            "100.025 melvora-sound speech 1 first samples to the sink",
            "100.400 melvora-sound speech 1 heard",
            # 2 is cut off while being synthesised, by 3: no loss
            "101.000 melvora voice 2 asked: numeratore meno",
            "101.001 melvora voice 3 asked: verifica",
            "101.002 melvora voice 2 cut off during its synthesis",
            "101.003 melvora voice 3 synthesised 640 ms",
            # 3 never reaches the sound process, and nothing newer came
            # 4: the sound process could not play it
            "103.000 melvora voice 4 asked: Esatto",
            "103.003 melvora-sound speech 4 given 540 ms",
            "103.004 melvora-sound speech 4 failed: no output",
            # 5: its sound process ended under it
            "104.000 melvora voice 5 asked: un mezzo",
            "104.003 melvora-sound speech 5 given 530 ms",
            "104.025 melvora-sound speech 5 first samples to the sink",
            "104.100 melvora link 5 failed: the sound process ended",
            "a line that is not the log's",
        ]
        lost = hearing.lost_phrases(hearing.read_log(lines))
        self.assertEqual([p.number for p in lost], [3, 4, 5])
        self.assertEqual(lost[0].words, "verifica")
        # Asked as the lesson ended: not yet due at the sound server.
        self.assertEqual([p.number for p in hearing.lost_phrases(hearing.read_log(lines), until=102.5)], [3])

    def test_seconds_recorded_while_the_recorder_writes(self):
        # A recorder writes its header's lengths only when it ends: until
        # then the seconds held are read from what is on disk.
        record(self.wav, [(0.5, 1.0)], 3.0)
        self.assertAlmostEqual(hearing.recorded_seconds(self.wav), 3.0, delta=0.01)
        with open(self.wav, "rb") as f:
            data = bytearray(f.read())
        data[4:8] = data[40:44] = b"\xff\xff\xff\xff"  # as while recording
        cut = len(data) - int(1.5 * RATE) * 4  # the last 1.5 s not yet written
        with open(self.wav, "wb") as f:
            f.write(data[:cut])
        self.assertAlmostEqual(hearing.recorded_seconds(self.wav), 1.5, delta=0.01)
        with open(self.wav, "wb") as f:
            f.write(data[:30])  # the header itself not yet whole
        self.assertEqual(hearing.recorded_seconds(self.wav), 0.0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
