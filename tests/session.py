"""A private test session for the Python harnesses; the twin of session.sh.

    with Session(pulse=True, a11y=True, home=True, repeat=True) as s:
        ...  # DISPLAY, XDG_RUNTIME_DIR, QT_QPA_PLATFORM and, on request,
             # PULSE_SERVER, DBUS_SESSION_BUS_ADDRESS, HOME are set in os.environ
        p = s.spawn(["parecord", ...], "parecord.log")   # ended with the session

An X server of its own (Xvfb picks a free display and tells it through
-displayfd), the openbox window manager, and on request a PulseAudio server
with one null sink ("speakers", recorded from "speakers.monitor") and a D-Bus
session bus with the accessibility bus and its registry. stop() ends, newest
first, only what the session started, each with what it spawned, by process id.
"""
import atexit
import os
import re
import shutil
import signal
import subprocess
import tempfile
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


def _ok(*cmd):
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=10)


def _has_owner(bus, name):
    out = _ok("dbus-send", bus, "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
              "org.freedesktop.DBus.NameHasOwner", "string:" + name).stdout
    return b"boolean true" in out


_BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={dir}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


class Session:
    def __init__(self, screen="1280x1024", wm=True, pulse=False, a11y=False, home=False, repeat=False):
        self.dir = tempfile.mkdtemp(prefix="melvora-session.")
        os.chmod(self.dir, 0o700)
        self.procs = []
        atexit.register(self.stop)
        try:
            self._start(screen, wm, pulse, a11y, home, repeat)
        except BaseException:
            self.stop()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()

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

    def _start(self, screen, wm, pulse, a11y, home, repeat):
        env = os.environ
        env.update(XDG_RUNTIME_DIR=self.mkdir("runtime"), QT_QPA_PLATFORM="xcb")
        env.pop("WAYLAND_DISPLAY", None)
        if home:
            h = self.mkdir("home")
            env.update(HOME=h, XDG_CONFIG_HOME=os.path.join(h, ".config"), XDG_CONFIG_DIRS=self.mkdir("none"))
        r, w = os.pipe()
        self.xvfb = self.spawn(["Xvfb", "-displayfd", str(w), "-screen", "0", f"{screen}x24",
                                "-nolisten", "tcp", "-noreset"], "xvfb.log", pass_fds=(w,))
        os.close(w)
        with os.fdopen(r) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start: " + open(self.path("xvfb.log")).read()[-2000:])
        self.display = env["DISPLAY"] = ":" + number
        if a11y:
            with open(self.path("session.conf"), "w") as f:
                f.write(_BUS_CONFIG.format(dir=self.dir))
            bus = self.spawn(["dbus-daemon", "--config-file=" + self.path("session.conf"), "--nofork",
                              "--print-address"], "dbus.log", stdout=subprocess.PIPE)
            address = bus.stdout.readline().decode().strip()
            if not address:
                raise RuntimeError("the session bus did not start")
            env["DBUS_SESSION_BUS_ADDRESS"] = address
            # Qt 6.4 never registers when it is handed the accessibility bus directly.
            env.pop("AT_SPI_BUS_ADDRESS", None)
            self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "launcher.log")
            wait_for(lambda: _has_owner("--session", "org.a11y.Bus"), what="the accessibility bus")
            out = _ok("dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                      "org.a11y.Bus.GetAddress").stdout.decode()
            m = re.search(r'string "([^"]+)"', out)
            if not m:
                raise RuntimeError("the accessibility bus has no address")
            self.a11y_bus = m.group(1)
            self.spawn(["/usr/libexec/at-spi2-registryd"], "registryd.log")
            wait_for(lambda: _has_owner("--bus=" + self.a11y_bus, "org.a11y.atspi.Registry"),
                     what="the accessibility registry")
        else:
            # No session bus, and none launched behind our back: without an
            # address the D-Bus library launches one through the X server,
            # forking in the program's D-Bus thread (see session.sh).
            env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + self.path("no-session-bus")
        if wm:
            # Without a window manager no window takes the keyboard focus.
            self.spawn(["openbox", "--sm-disable"], "openbox.log")
            wait_for(lambda: b"window id" in _ok("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout,
                     what="the window manager")
        if repeat:
            subprocess.run(["xset", "r", "on"], check=True)
            subprocess.run(["xset", "r", "rate", "660", "25"], check=True)
        if pulse:
            p = self.mkdir("pulse")
            sock = os.path.join(p, "native")
            # norewinds=1: with rewinds the monitor's recording loses or doubles sound.
            self.spawn(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
                        "--use-pid-file=no", "--log-target=stderr",
                        "-L", f"module-native-protocol-unix socket={sock} auth-anonymous=1",
                        "-L", "module-null-sink sink_name=speakers norewinds=1"],
                       "pulse.log", env=dict(env, HOME=p, XDG_RUNTIME_DIR=p))
            env["PULSE_SERVER"] = "unix:" + sock
            wait_for(lambda: _ok("pactl", "info").returncode == 0, what="pulseaudio")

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
        if self.dir and not os.environ.get("SESSION_KEEP"):
            shutil.rmtree(self.dir, ignore_errors=True)
        self.dir = None
