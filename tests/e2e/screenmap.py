"""Where the pupil looks: the controls and the figure's tiles the journeys read.

Twips as the windows are drawn, turned into pixels the way the program places
them (each edge rounded on its own, a control inside a frame placed from the
frame's rounded origin). Written here once more, on purpose, from the
program's description rather than from its sources, so that a wrong table in
the program shows as a wrong colour on the screen.
"""

from xdrive import Box, parse_colour, px

KEY_FACE = parse_colour("#FFE0C0")
KEY_FOCUS = parse_colour("#FFC080")
INK = parse_colour("#0000C0")
EXERCISE_BACK = parse_colour("#C0FFFF")
START_BACK = parse_colour("#C0FFFF")
BUTTON_FACE = parse_colour("#FFFF80")
HEADER = parse_colour("#FFE0C0")
WHITE = parse_colour("#FFFFFF")
RED = parse_colour("#FF0000")
SCORE_BLUE = parse_colour("#0000FF")

# --- start window (client coordinates below the menu bar) -------------------

START_TITLE = "FRAZIONI DI QUANTITA' CONTINUE"
_frame1 = (px(5115), px(3765))
START_BUTTONS = [
    Box.of((-30, 60, 5910, 795), _frame1),   # Command1(0) exercise 1
    Box.of((-30, 960, 5910, 795), _frame1),  # Command1(1) exercise 2
    Box.of((-15, 1860, 5910, 795), _frame1),  # Command1(2) E S C I
]

# --- exercise 2 --------------------------------------------------------------

EXERCISE2_TITLE = "continue 2$"
EXERCISE1_TITLE = "continue 1$"
LABEL1 = Box.of((0, 0, 11925, 390))

_frame4 = (px(7245), px(4455))
_frame4_rect = (7245, 4455, 4575, 4065)
KEYS2 = {
    1: Box.of((2805, 915, 840, 765), _frame4),    # parts "+"
    2: Box.of((3675, 915, 840, 765), _frame4),    # parts "-"
    4: Box.of((2805, 135, 840, 765), _frame4),    # coloured "+"
    5: Box.of((3675, 120, 840, 765), _frame4),    # coloured "-"
    6: Box.of((30, 1725, 4470, 765), _frame4),    # Verifica
    7: Box.of((30, 2475, 4470, 765), _frame4),    # Nuova frazione
    8: Box.of((30, 3255, 4455, 765), _frame4),    # Esci
}
KEY_NAMES2 = {1: 'parts "+"', 2: 'parts "-"', 4: 'coloured "+"', 5: 'coloured "-"',
              6: '"Verifica"', 7: '"Nuova frazione"', 8: '"Esci"'}

_fra_aiuto = (px(4575), px(6795))
FRA_AIUTO = Box.of((4575, 6795, 2670, 1695))
HELP_KEYS = {
    0: Box.of((120, 960, 1155, 615), _fra_aiuto),   # "SI"
    1: Box.of((1365, 960, 1155, 615), _fra_aiuto),  # "NO"
}
LBL_AIUTO = Box.of((120, 300, 2385, 585), _fra_aiuto)

LBL_ESITO = Box.of((300, 5205, 4560, 1290))
LBL_RISULTATO1 = Box.of((6165, 1575, 2130, 1215))
LBL_RISULTATOB = Box.of((6165, 2565, 2130, 1215))
LINE1_Y = px(2655)

_frm_elaborazione = (px(105), px(6810))
LBL_RIS_ESATTE = Box.of((855, 960, 690, 480), _frm_elaborazione)
LBL_RIS_ERRATE = Box.of((1590, 960, 690, 480), _frm_elaborazione)

# The square every layout keeps its tiles in.
SQUARE = Box.of((700, 1500, 2600, 2600))

# --- the layouts of two to nine parts: one row per tile, one column per layout

_BY_TILE = {
    2: [
        [(700, 1500, 2600, 1300), (700, 1500, 1300, 2600)],
        [(700, 2800, 2600, 1300), (2000, 1500, 1300, 2600)],
    ],
    3: [
        [(700, 1500, 2600, 866), (700, 1500, 866, 2600)],
        [(700, 2366, 2600, 866), (1566, 1500, 866, 2600)],
        [(700, 3232, 2600, 866), (2432, 1500, 866, 2600)],
    ],
    4: [
        [(700, 1500, 2600, 650), (700, 1500, 650, 2600), (700, 1500, 1300, 1300)],
        [(700, 2150, 2600, 650), (1350, 1500, 650, 2600), (2000, 1500, 1300, 1300)],
        [(700, 2796, 2600, 650), (2000, 1500, 650, 2600), (700, 2800, 1300, 1300)],
        [(700, 3440, 2600, 650), (2640, 1500, 650, 2600), (2000, 2800, 1300, 1300)],
    ],
    5: [
        [(700, 1500, 2600, 520), (700, 1500, 520, 2600)],
        [(700, 2020, 2600, 520), (1220, 1500, 520, 2600)],
        [(700, 2540, 2600, 520), (1740, 1500, 520, 2600)],
        [(700, 3060, 2600, 520), (2260, 1500, 520, 2600)],
        [(700, 3580, 2600, 520), (2780, 1500, 520, 2600)],
    ],
    6: [
        [(700, 1500, 2600, 433), (700, 1500, 433, 2600), (700, 1500, 866, 1300), (700, 1500, 1300, 866)],
        [(700, 1933, 2600, 433), (1133, 1500, 433, 2600), (1566, 1500, 866, 1300), (700, 2366, 1300, 866)],
        [(700, 2366, 2600, 433), (1566, 1500, 433, 2600), (2432, 1500, 866, 1300), (700, 3232, 1300, 866)],
        [(700, 2799, 2600, 433), (1999, 1500, 433, 2600), (700, 2800, 866, 1300), (2000, 1500, 1300, 866)],
        [(700, 3232, 2600, 433), (2432, 1500, 433, 2600), (1566, 2800, 866, 1300), (2000, 2366, 1300, 866)],
        [(700, 3665, 2600, 433), (2865, 1500, 433, 2600), (2432, 2800, 866, 1300), (2000, 3232, 1300, 866)],
    ],
    7: [
        [(700, 1500, 2600, 371), (700, 1500, 371, 2600)],
        [(700, 1871, 2600, 371), (1071, 1500, 371, 2600)],
        [(700, 2242, 2600, 371), (1442, 1500, 371, 2600)],
        [(700, 2613, 2600, 371), (1813, 1500, 371, 2600)],
        [(700, 2984, 2600, 371), (2184, 1500, 371, 2600)],
        [(700, 3355, 2600, 371), (2555, 1500, 371, 2600)],
        [(700, 3726, 2600, 371), (2926, 1500, 371, 2600)],
    ],
    8: [
        [(700, 1500, 1300, 650), (700, 1500, 650, 1300)],
        [(700, 2150, 1300, 650), (1350, 1500, 650, 1300)],
        [(700, 2796, 1300, 650), (2000, 1500, 650, 1300)],
        [(700, 3440, 1300, 650), (2640, 1500, 650, 1300)],
        [(2000, 1500, 1300, 650), (700, 2800, 650, 1300)],
        [(2000, 2150, 1300, 650), (1350, 2800, 650, 1300)],
        [(2000, 2796, 1300, 650), (2000, 2800, 650, 1300)],
        [(2000, 3440, 1300, 650), (2640, 2800, 650, 1300)],
    ],
    9: [
        [(700, 1500, 2600, 290), (701, 1500, 291, 2600)],
        [(700, 1790, 2600, 290), (991, 1500, 291, 2600)],
        [(700, 2075, 2600, 290), (1281, 1500, 291, 2600)],
        [(700, 2360, 2600, 290), (1561, 1500, 291, 2600)],
        [(700, 2647, 2600, 290), (1852, 1500, 291, 2600)],
        [(700, 2930, 2600, 290), (2133, 1500, 291, 2600)],
        [(700, 3215, 2600, 290), (2422, 1500, 291, 2600)],
        [(700, 3500, 2600, 290), (2704, 1500, 291, 2600)],
        [(700, 3785, 2600, 290), (2992, 1500, 293, 2600)],
    ],
}

# LAYOUTS[parts] is a list of layouts, numbered from 1 as the draw numbers
# them; each layout is its tiles' boxes, tile 1 first.
LAYOUTS = {
    parts: [[Box.of(row[layout]) for row in rows] for layout in range(len(rows[0]))]
    for parts, rows in _BY_TILE.items()
}
