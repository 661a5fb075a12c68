"""Where the controls the cases use sit in their windows, in twips (left, top, width, height).

Each entry is relative to its parent control, or to the window's client area when it has none,
and turns into pixels the way the program places controls: every level rounded on its own,
15 twips to a pixel. The main window is the wide layout ("Show" = "All").
"""


def twips(t):
    """Twips to pixels, halves rounded away from zero."""
    return (t + 7) // 15 if t >= 0 else -((-t + 7) // 15)


def _main():
    c = {"Panel3D2": (None, 0, -15, 9555, 540)}
    button_lefts = [150, 700, 1250, 1785, 2350, 2895, 3450, 4000, 4545, 5100]
    for i, left in enumerate(button_lefts):
        c[f"Disk_button{i}"] = ("Panel3D2", left, 40, 480, 240)
    c["About_btn"] = ("Panel3D2", 8475, 75, 975, 390)
    c["Dir1"] = (None, 150, 930, 2160, 4530)
    for r in range(20):
        top = 915 + 225 * r
        c[f"File_name{r}"] = (None, 2490, top, 1605, 225)
        c[f"File_attribs{r}"] = (None, 4095, top, 1200, 225)
        c[f"Date_lbl{r}"] = (None, 5295, top, 980, 225)
        c[f"Time_lbl{r}"] = (None, 6270, top, 870, 225)
    c.update({
        "VScroll1": (None, 7155, 915, 255, 4530),
        "Panel3D3": (None, 150, 5700, 2160, 540),
        "Panel3D5": (None, 2490, 5700, 4920, 540),
        "NoOfFiles_lbl": ("Panel3D5", 1095, 60, 1170, 180),
        "Clear_btn": (None, 7920, 645, 1290, 330),
        "selected_lbl": (None, 7605, 1065, 1875, 300),
        "List2": (None, 7605, 1365, 1875, 4125),
        "zip_lbl": (None, 7830, 1080, 1500, 450),
        "Edit_lbl": (None, 7830, 1710, 1500, 450),
        "View_lbl": (None, 7830, 2355, 1500, 450),
        "Panel3D1": (None, 7815, 2985, 1515, 1575),
        "Refresh_btn": ("Panel3D1", 105, 75, 1320, 300),
        "Undelete_btn": ("Panel3D1", 105, 450, 1320, 300),
        "File_find_btn": ("Panel3D1", 105, 810, 1320, 300),
        "Config_btn": ("Panel3D1", 105, 1170, 1320, 300),
        "Exit_cmd": (None, 7905, 4845, 1275, 555),
        "Sel_info_lbl": (None, 7605, 5715, 1875, 540),
    })
    return c


WINDOWS = {
    "ZARN-6": _main(),
    "Hardward configuration": {
        "OK": (None, 3555, 4215, 1275, 435),
    },
    "ZARN INI CONFIG": {
        "Frame3D2": (None, 240, 1065, 2880, 4380),
        "Ext_Text0": ("Frame3D2", 165, 375, 600, 285),
        "Color_Label0": ("Frame3D2", 765, 375, 1920, 285),
        "SP_Panel0": (None, 3550, 1530, 3105, 525),
        "Browse0": ("SP_Panel0", 1935, 0, 1125, 240),
        "SP_Panel1": (None, 3550, 3825, 3105, 525),
        "Browse1": ("SP_Panel1", 1935, 0, 1125, 240),
        "Hardware": (None, 5175, 5835, 1500, 390),
        "File_Manager": (None, 5160, 6315, 1500, 360),
    },
    "Color Chart": {f"Command1_{k}": (None, 120, 315 + 315 * k, 1335, 225) for k in range(13)},
    "Start Up Directory": {
        "Dir1": (None, 360, 675, 2160, 2955),
        "OK": (None, 1590, 3750, 915, 405),
    },
    "Choose New Location": {
        "Drive1": (None, 135, 90, 2430, 315),
        "Dir1": (None, 135, 525, 2430, 3180),
        "Command2": (None, 135, 3855, 975, 375),   # Cancel
        "Command1": (None, 1575, 3855, 975, 375),  # OK
    },
    "Form8": {
        "Label2": (None, 1290, 390, 4290, 225),  # the file name
        "Command1": (None, 255, 1455, 975, 375),   # Yes
        "Command2": (None, 1470, 1455, 1065, 375),  # Yes to all
        "Command3": (None, 2850, 1455, 975, 375),  # No
        "Command4": (None, 4170, 1455, 975, 375),  # Cancel
    },
    "Copying File": {
        "Progress": (None, 690, 1800, 4725, 210),
    },
    "File Find": {
        "Picture1": (None, 0, 0, 4035, 3105),
        "txtSearchSpec": ("Picture1", 2040, 120, 1575, 285),
        "drvList": ("Picture1", 270, 540, 1575, 315),
        "dirList": ("Picture1", 2070, 540, 1575, 2280),
        "Picture2": (None, 0, 0, 4035, 2895),
        "lblfound": ("Picture2", 120, 120, 1095, 255),
        "lblCount": ("Picture2", 1170, 120, 1095, 255),
        "lstFoundFiles": ("Picture2", 210, 540, 3375, 2175),
        "cmdSearch": (None, 315, 3645, 840, 540),
        "cmdExit": (None, 1315, 3645, 735, 540),
        "Command1": (None, 2230, 3645, 1425, 540),  # Use Selected
    },
    "Rename File": {
        "Text2": (None, 135, 1605, 4095, 375),
        "Command2": (None, 135, 2175, 975, 375),   # Cancel
        "Command1": (None, 3255, 2175, 975, 375),  # OK
    },
    "File Filter": {
        "Text1": (None, 645, 600, 2175, 285),
        "Command1": (None, 1380, 1170, 945, 330),  # OK
    },
    "Create Directory": {
        "Text1": (None, 285, 135, 5955, 345),
        "Command1": (None, 3615, 765, 1155, 375),  # Cancel
        "Command2": (None, 5085, 765, 1155, 375),  # OK
    },
}

# The file-open dialog as the configuration window's Browse for the editor opens it.
WINDOWS["Editor"] = {
    "FileName": (None, 120, 375, 2520, 300),
    "Files": (None, 120, 735, 2520, 2130),
    "Directories": (None, 2820, 735, 2280, 2130),
    "Drives": (None, 2820, 3240, 2280, 315),
    "OK": (None, 5280, 375, 840, 360),
}

# The start-up directory chooser as the configuration window's Browse opens it.
WINDOWS["Choose Startup Directory"] = WINDOWS["Start Up Directory"]


def box(window_title, control):
    """The control's box in pixels relative to the window's client area."""
    table = WINDOWS[window_title]
    parent, left, top, width, height = table[control]
    x, y = twips(left), twips(top)
    while parent is not None:
        parent, pl, pt, _, _ = table[parent]
        x += twips(pl)
        y += twips(pt)
    return (x, y, twips(width), twips(height))
