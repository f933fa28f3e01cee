"""Every phrase of every language, read by that language's espeak-ng voice:
none switches to another language (espeak marks a switch in its phonemes,
"(en)"), none leaves a digit or a slash to be read, and none is silent.

    speak_every_phrase.py path/to/melvora_phrases
"""
import concurrent.futures
import re
import shutil
import subprocess
import sys

SWITCH = re.compile(r"\(([a-z]{2,3}(?:-[a-z]+)*)\)")


def heard(voice, phrase):
    out = subprocess.run(["espeak-ng", "-q", "--ipa", "-v", voice, phrase],
                         capture_output=True, text=True, timeout=60)
    return out.returncode, out.stdout.strip(), out.stderr.strip()


def faults_of(voice, phrase):
    faults = []
    if re.search(r"[0-9/]", phrase):
        faults.append("a digit or a slash left to be read")
    code, ipa, err = heard(voice, phrase)
    if code != 0 or err:
        faults.append(f"espeak-ng failed ({code}): {err}")
    elif not ipa:
        faults.append("nothing is heard")
    switches = SWITCH.findall(ipa)
    if switches:
        faults.append(f"switches to {', '.join(sorted(set(switches)))}: {ipa}")
    return faults


def main():
    if shutil.which("espeak-ng") is None:
        print("speak_every_phrase: espeak-ng is missing", file=sys.stderr)
        return 2
    listed = subprocess.run([sys.argv[1]], capture_output=True, text=True, check=True).stdout
    lines = [line.split("\t", 1) for line in listed.splitlines()]
    voices = sorted({voice for voice, _ in lines})
    if len(voices) < 7:
        print(f"speak_every_phrase: only {voices}", file=sys.stderr)
        return 1
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=6) as pool:
        for (voice, phrase), faults in zip(lines, pool.map(lambda l: faults_of(*l), lines)):
            for fault in faults:
                failed += 1
                print(f"{voice}: \"{phrase}\": {fault}")
    print(f"{len(lines)} phrases in {len(voices)} voices, {failed} faults")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
