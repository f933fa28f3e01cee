#!/usr/bin/env python3
"""Writes a record folder of ANSWERS answers for the report's benchmark:
PUPILS pupils on 4 machines, checks with help replies, over 60 school days.
Usage: make_record.py FOLDER ANSWERS [PUPILS]"""
import os
import random
import sys
import zlib


def line(fields):
    body = "\t".join(fields).encode()
    return b"MLV1\t%08x\t" % zlib.crc32(body) + body + b"\n"


def main():
    folder, answers = sys.argv[1], int(sys.argv[2])
    pupils = int(sys.argv[3]) if len(sys.argv) > 3 else 30
    os.makedirs(folder, exist_ok=True)
    rnd = random.Random(7)
    files = {}
    per = answers // (pupils * 4) or 1
    made = 0
    for p in range(pupils):
        for m in range(4):
            pupil, machine = f"Alunno {p:04d}", f"aula-{m}"
            out = []
            session = f"{p}.{m}"
            for i in range(per):
                if made >= answers:
                    break
                day = 1 + (i * 60 // per)
                month, dom = 3 + day // 28, 1 + day % 28
                t = f"2026-{month:02d}-{dom:02d}T09:{(i // 60) % 60:02d}:{i % 60:02d}+01:00"
                d = rnd.randint(2, 9)
                n = rnd.randint(1, d - 1)
                right = rnd.random() < 0.7
                answer = f"{n}/{d}" if right else f"{d}/{n}"
                out.append(line([t, pupil, machine, session, "verifica", str(1 + i % 2), str(i + 1), f"{n}/{d}",
                                 answer, "-1", "-1", "1" if right else "0", f"{rnd.uniform(2, 40):.1f}",
                                 "mouse", str(rnd.randint(2, 12)), "0", "0"]))
                if not right:
                    out.append(line([t, pupil, machine, session, "aiuto", str(1 + i % 2), str(i + 1), "", "", "-1",
                                     "-1", "0", "0.0", "", "0", "1", "0"]))
                made += 1
            with open(os.path.join(folder, f"{p:04d}@{machine}.registro"), "wb") as f:
                f.write(b"".join(out))
    print(made)


if __name__ == "__main__":
    main()
