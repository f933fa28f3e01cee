"""Reading the square and the big fraction display off the screen.

A tile shows one flat colour inside a thin dark border of its own, and the
borders of neighbouring tiles are the division lines. So a layout is on the
screen when every one of its tiles is one flat white or red across its
middle, with no division line crossing it, and dark lines run along its four
edges. Exactly one layout of all those of two to nine parts can pass that
test; an empty square passes none and shows the window's background.
"""

from screenmap import EXERCISE_BACK, LAYOUTS, LBL_RISULTATO1, LBL_RISULTATOB, LINE1_Y, RED, SQUARE, WHITE
from xdrive import Box

_MARGIN = 3  # pixels kept clear of a tile's border when its face is read


def is_dark(colour):
    return max(colour) <= 0x50


def _face_colour(shot, box):
    """The tile's one colour across its middle (both ways), or None when it is
    not one flat white or red there."""
    cx, cy = box.centre()
    points = [(x, cy) for x in range(box.left + _MARGIN, box.right - _MARGIN)]
    points += [(cx, y) for y in range(box.top + _MARGIN, box.bottom - _MARGIN)]
    colours = {shot.at(x, y) for x, y in points}
    if len(colours) != 1:
        return None
    (colour,) = colours
    return colour if colour in (WHITE, RED) else None


def _edges_dark(shot, box):
    """A dark line within a pixel of each edge, a quarter and three quarters along it."""
    probes = []
    for f in (0.25, 0.75):
        x = box.left + int(f * box.width)
        y = box.top + int(f * box.height)
        probes.append([(box.left + d, y) for d in (-1, 0, 1)])
        probes.append([(box.right - 1 + d, y) for d in (-1, 0, 1)])
        probes.append([(x, box.top + d) for d in (-1, 0, 1)])
        probes.append([(x, box.bottom - 1 + d) for d in (-1, 0, 1)])
    return all(any(is_dark(shot.at(x, y)) for x, y in probe) for probe in probes)


class Picture:
    """What the square shows: the layouts that match, with their tiles' colours."""

    def __init__(self, matches, empty):
        self.matches = matches  # [(parts, layout number, [colour of tile 1, ...])]
        self.empty = empty

    @property
    def parts(self):
        return self.matches[0][0] if len(self.matches) == 1 else None

    @property
    def red(self):
        """How many tiles are red, when they are tiles 1..n; None otherwise."""
        if len(self.matches) != 1:
            return None
        colours = self.matches[0][2]
        n = sum(1 for c in colours if c == RED)
        return n if all(c == RED for c in colours[:n]) and all(c == WHITE for c in colours[n:]) else None

    def describe(self):
        if self.empty:
            return "an empty square"
        if not self.matches:
            return "no layout of 2 to 9 parts"
        return "; ".join(
            f"{parts} parts (layout {layout}, {sum(c == RED for c in colours)} red)"
            for parts, layout, colours in self.matches)


def read_picture(shot):
    matches = []
    for parts, layouts in LAYOUTS.items():
        for number, tiles in enumerate(layouts, start=1):
            colours = []
            for box in tiles:
                colour = _face_colour(shot, box)
                if colour is None or not _edges_dark(shot, box):
                    break
                colours.append(colour)
            else:
                matches.append((parts, number, colours))
    quarters = [(SQUARE.left + SQUARE.width * fx // 4, SQUARE.top + SQUARE.height * fy // 4)
                for fx in (1, 3) for fy in (1, 3)]
    empty = not matches and all(shot.at(x, y) == EXERCISE_BACK for x, y in quarters)
    return Picture(matches, empty)


# --- the big fraction display ------------------------------------------------

# The bar runs between the two labels, which overlap: each digit is read from
# its own side of the bar only.
NUMERATOR_AREA = Box(LBL_RISULTATO1.left, LBL_RISULTATO1.top, LBL_RISULTATO1.right, LINE1_Y - 5)
DENOMINATOR_AREA = Box(LBL_RISULTATOB.left, LINE1_Y + 6, LBL_RISULTATOB.right, LBL_RISULTATOB.bottom)


def glyph(shot, area):
    """The inked pixels of a display label, trimmed to their bounding box.

    The same digit drawn by the same label font gives the same glyph, so
    glyphs can be matched exactly once learnt; None when nothing is shown.
    """
    inked = [(x, y) for y in range(area.top, area.bottom) for x in range(area.left, area.right)
             if shot.at(x, y)[1] < 0x80]
    if not inked:
        return None
    x0 = min(x for x, _ in inked)
    y0 = min(y for _, y in inked)
    x1 = max(x for x, _ in inked)
    y1 = max(y for _, y in inked)
    bits = frozenset((x - x0, y - y0) for x, y in inked)
    return (x1 - x0 + 1, y1 - y0 + 1, bits)
