"""Real X input and screen reading for the end-to-end journeys.

Everything goes through the X server the way a pupil's keyboard and eyes
would: xdotool for keys, xwininfo for where a window is, ImageMagick's
`import` for the colours on the screen. Nothing is read from the program.
"""

import re
import subprocess
import time

TWIPS_PER_PIXEL = 15
SCREEN = (1280, 1024)  # the private X server's screen


def px(twips):
    """Twips to pixels, each edge rounded on its own, as the program places them."""
    half = TWIPS_PER_PIXEL // 2
    if twips >= 0:
        return (twips + half) // TWIPS_PER_PIXEL
    return -((-twips + half) // TWIPS_PER_PIXEL)


class Box:
    """A control's rectangle in pixels, relative to the client area of its window.

    Built from twips the way a control inside a frame is placed: the frame's
    pixel origin plus the control's own rounded edges.
    """

    def __init__(self, left, top, right, bottom):
        self.left, self.top, self.right, self.bottom = left, top, right, bottom

    @classmethod
    def of(cls, rect, container=(0, 0)):
        left, top, width, height = rect
        cx, cy = container
        return cls(cx + px(left), cy + px(top), cx + px(left + width), cy + px(top + height))

    @property
    def width(self):
        return self.right - self.left

    @property
    def height(self):
        return self.bottom - self.top

    def origin(self):
        return (self.left, self.top)

    def face_point(self):
        """A point on the key's face: 6 px in from the left edge, past the focus
        rectangle and away from the centred caption, halfway down."""
        return (self.left + 6, (self.top + self.bottom) // 2)

    def centre(self):
        return ((self.left + self.right) // 2, (self.top + self.bottom) // 2)

    def __repr__(self):
        return f"Box({self.left},{self.top})-({self.right},{self.bottom})"


def hexcolour(rgb):
    return "#%02X%02X%02X" % rgb


def parse_colour(text):
    text = text.lstrip("#")
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16))


class Shot:
    """One grab of a screen rectangle, read pixel by pixel in client coordinates."""

    def __init__(self, data, x0, y0, width, height, client):
        self.data, self.x0, self.y0, self.width, self.height = data, x0, y0, width, height
        self.cx, self.cy = client

    def at(self, x, y):
        """The colour at client pixel (x, y)."""
        ax, ay = self.cx + x - self.x0, self.cy + y - self.y0
        if not (0 <= ax < self.width and 0 <= ay < self.height):
            raise IndexError(f"pixel ({x},{y}) outside the grab")
        i = (ay * self.width + ax) * 3
        return (self.data[i], self.data[i + 1], self.data[i + 2])

    def count(self, box, predicate):
        n = 0
        for y in range(box.top, box.bottom):
            for x in range(box.left, box.right):
                if predicate(self.at(x, y)):
                    n += 1
        return n


def run(*args, check=True, timeout=10, capture=True):
    return subprocess.run(args, check=check, timeout=timeout,
                          stdout=subprocess.PIPE if capture else subprocess.DEVNULL,
                          stderr=subprocess.PIPE if capture else subprocess.DEVNULL)


def grab(client, box=None, screen=SCREEN):
    """Grab a rectangle of the screen; client is the window's client origin on the screen."""
    cx, cy = client
    if box is None:
        x0, y0, w, h = 0, 0, screen[0], screen[1]
    else:
        x0, y0, w, h = cx + box.left, cy + box.top, box.width, box.height
    out = run("import", "-window", "root", "-crop", f"{w}x{h}+{x0}+{y0}", "+repage",
              "-depth", "8", "rgb:-").stdout
    if len(out) != w * h * 3:
        raise RuntimeError(f"import gave {len(out)} bytes for {w}x{h}")
    return Shot(out, x0, y0, w, h, client)


def screenshot(path):
    run("import", "-window", "root", path)


def key(*names):
    run("xdotool", "key", "--delay", "60", *names)


def keydown(name):
    run("xdotool", "keydown", name)


def keyup(name):
    run("xdotool", "keyup", name)


def windows(title_regex, only_visible=True):
    args = ["xdotool", "search"]
    if only_visible:
        args.append("--onlyvisible")
    args += ["--name", title_regex]
    r = run(*args, check=False)
    return [int(w) for w in r.stdout.split()]


def window_info(wid):
    """Map state and absolute upper-left corner of a window, from xwininfo."""
    r = run("xwininfo", "-id", str(wid), check=False)
    if r.returncode != 0:
        return None
    text = r.stdout.decode(errors="replace")
    info = {}
    for field, name in (("Absolute upper-left X", "x"), ("Absolute upper-left Y", "y"),
                        ("Width", "width"), ("Height", "height")):
        m = re.search(rf"{field}:\s+(-?\d+)", text)
        info[name] = int(m.group(1)) if m else None
    m = re.search(r"Map State:\s+(\w+)", text)
    info["map"] = m.group(1) if m else None
    return info


def frame_extents(wid):
    """The window manager's decoration around a window: left, right, top, bottom."""
    r = run("xprop", "-id", str(wid), "_NET_FRAME_EXTENTS", check=False)
    m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", r.stdout.decode(errors="replace"))
    return tuple(int(g) for g in m.groups()) if m else None


def is_mapped(wid):
    info = window_info(wid)
    return bool(info) and info["map"] == "IsViewable"


def activate(wid):
    run("xdotool", "windowactivate", "--sync", str(wid), check=False)


def wait_until(predicate, timeout, interval=0.1):
    """Poll predicate until it gives a true value or the time runs out; returns its last value."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(interval)
