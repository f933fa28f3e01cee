"""The test session (tests/session.sh) for the Python harnesses.

    with Session(pulse=True, a11y=True, home=True, repeat=True) as s:
        ...  # DISPLAY, XDG_RUNTIME_DIR, QT_QPA_PLATFORM and, on request,
             # PULSE_SERVER, DBUS_SESSION_BUS_ADDRESS, HOME are set in os.environ
        p = s.spawn(["parecord", ...], "parecord.log")   # ended with the session

The session itself is session.sh's, started by `bash session.sh --serve` and
kept by that shell until stop(): an X server of its own on a display it picks
itself, openbox (or none: wm=False), and on request a PulseAudio server with
one null sink ("speakers", recorded from "speakers.monitor"; the X bell rung
into it; stopped, killed and started again at its address: pulse_freeze(),
pulse_thaw(), pulse_kill(), pulse_restart()), or no sound server at all
(no_sound=True), and a D-Bus session bus with the accessibility bus and its
registry. This side adds the programs a harness starts (spawn(), or appended
to procs): stop() ends them, newest first, each with what it spawned, then
the session. Should the harness die, the shell sees its input end and ends
the session all the same.
"""
import atexit
import os
import signal
import subprocess
import time


def wait_for(pred, timeout=10.0, step=0.02, what="condition"):
    """Poll pred() until it gives something true; that value, or TimeoutError."""
    end = time.monotonic() + timeout
    while True:
        try:
            v = pred()
        except (OSError, subprocess.SubprocessError):
            v = None
        if v:
            return v
        if time.monotonic() > end:
            raise TimeoutError(f"timed out after {timeout}s waiting for {what}")
        time.sleep(step)


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def descendants(pid):
    """Live descendants of pid as lists by depth: children, grandchildren, ..."""
    parent = {}
    for d in os.listdir("/proc"):
        if d.isdigit():
            try:
                with open(f"/proc/{d}/stat") as f:
                    parent[int(d)] = int(f.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                pass
    levels, level = [], [pid]
    while level:
        level = [c for c, pp in parent.items() if pp in level]
        if level:
            levels.append(level)
    return levels


def end(proc, grace=2.0):
    """End proc and what it spawned, deepest first, so that each parent is
    still there to reap its children: TERM, then KILL."""
    if proc is None or proc.poll() is not None:
        return
    for level in reversed(descendants(proc.pid)):
        for p in level:
            try:
                os.kill(p, signal.SIGTERM)
            except ProcessLookupError:
                pass
        try:
            wait_for(lambda: not any(map(alive, level)), grace, what="children to end")
        except TimeoutError:
            for p in level:
                try:
                    os.kill(p, signal.SIGKILL)
                except ProcessLookupError:
                    pass
    proc.terminate()
    try:
        proc.wait(grace)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


_SHELL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "session.sh")


class Session:
    def __init__(self, screen="1280x1024", wm=True, pulse=False, a11y=False, home=False, repeat=False,
                 bell=None, no_sound=False):
        self.dir = None
        self.a11y_bus = self.pulse_pid = None
        self.procs = []
        self._pids = []
        self._shell = None
        options = ["--screen", screen]
        for wanted, option in ((not wm, "--no-wm"), (pulse, "--pulse"), (no_sound, "--no-sound"),
                               (a11y, "--a11y"), (home, "--home"), (repeat, "--repeat")):
            if wanted:
                options.append(option)
        if bell:
            options += ["--bell", bell]
        # A process group of its own: a ^C reaches the harness, which then
        # ends the session in order, not the session under its feet.
        self._shell = subprocess.Popen(["bash", _SHELL, "--serve", *options], stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, start_new_session=True)
        atexit.register(self.stop)
        try:
            self._answer(("ready",), "the test session did not start (session.sh said why)")
        except BaseException:
            self.stop()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()

    def _answer(self, done, failure):
        """Reads the shell's lines until one in done; takes in the environment
        it tells on the way."""
        while True:
            line = self._shell.stdout.readline().decode()
            if not line:
                raise RuntimeError(failure)
            word, _, rest = line.rstrip("\n").partition(" ")
            if word in done:
                return word
            if word in ("failed", "fail"):
                raise RuntimeError(failure)
            if word == "set":
                name, _, value = rest.partition("=")
                os.environ[name] = value
            elif word == "unset":
                os.environ.pop(rest, None)
            elif word == "var":
                name, _, value = rest.partition("=")
                setattr(self, {"SESSION_DIR": "dir", "SESSION_A11Y_BUS": "a11y_bus",
                               "SESSION_PULSE_PID": "pulse_pid"}[name], value or None)
            elif word == "pid":
                self._pids.append(int(rest))

    def _command(self, command, what):
        if self._shell is None:
            raise RuntimeError("the session has ended")
        self._shell.stdin.write(command.encode() + b"\n")
        self._shell.stdin.flush()
        self._answer(("ok",), what)

    @property
    def display(self):
        return os.environ.get("DISPLAY")

    def pids(self):
        """The processes the session itself runs now (not those of procs)."""
        self._pids = []
        self._command("pids", "the session did not list its processes")
        return self._pids

    def pulse_kill(self):
        self._command("pulse-kill", "the sound server did not end")

    def pulse_freeze(self):
        self._command("pulse-freeze", "the sound server could not be stopped")

    def pulse_thaw(self):
        self._command("pulse-thaw", "the sound server does not answer again")

    def pulse_restart(self):
        self._command("pulse-restart", "the sound server did not start again")

    def path(self, *parts):
        return os.path.join(self.dir, *parts)

    def mkdir(self, name):
        d = self.path(name)
        os.makedirs(d, mode=0o700, exist_ok=True)
        return d

    def spawn(self, cmd, log, env=None, stdout=None, **kw):
        """Start cmd in the background, its output in the session's folder; ended by stop()."""
        out = open(self.path(log), "ab")
        p = subprocess.Popen(cmd, stdin=subprocess.DEVNULL, stdout=stdout or out, stderr=out,
                             env=env, **kw)
        self.procs.append(p)
        return p

    def record(self, wav):
        """Record the sink's monitor into wav until the session ends; returns once
        sound flows into the file, so nothing said after it is lost."""
        p = self.spawn(["parecord", "--device=speakers.monitor", "--file-format=wav", wav], "parecord.log")
        wait_for(lambda: os.path.getsize(wav) > 4096, 10, what="parecord to write")
        return p

    def stop(self):
        for p in reversed(self.procs):
            end(p)
        self.procs.clear()
        shell, self._shell = self._shell, None
        if shell is None:
            return
        try:
            shell.stdin.write(b"stop keep\n" if os.environ.get("SESSION_KEEP") else b"stop\n")
            shell.stdin.close()
        except OSError:
            pass
        try:
            shell.wait(30)
        except subprocess.TimeoutExpired:
            # Its trap still ends what it started.
            shell.terminate()
            shell.wait()
        shell.stdout.close()
        self.dir = None
