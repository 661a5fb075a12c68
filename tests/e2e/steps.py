"""The user's common steps on the main window and its dialogs, shared by the cases."""

from zarn_e2e import CaseFailure, check, wait_until

MAIN = "ZARN-6"
BLACK = (0, 0, 0)
LIGHT_RED = (255, 0, 0)

# Items of the popup menus, in their order (separators are skipped by the arrow keys).
TREE_MENU = ["Create Directory", "Rename Directory", "Delete Directory", "Cancel"]
FILES_MENU = ["Select All", "Select None", "Display All File Info", "Display File Size", "Display File Date",
              "Display File Time", "Sort by File Name", "Sort by File Size", "Sort by File Date",
              "Sort by File Extension", "Filter by Extension", "File Filter", "Cancel"]
SELECTION_MENU = ["Move", "Delete Files", "Rename File", "Copy Files", "Cancel"]

# The object names of the dialogs' buttons and fields, by what each one is for.
LOCATION_OK = "Command1"
RENAME_NEW_NAME = "Text2"
RENAME_OK = "Command1"
FILE_FILTER_PATTERN = "Text1"
FILE_FILTER_OK = "Command1"
FINDER_USE_SELECTED = "Command1"
OVERWRITE_FILE_NAME = "Label2"
OVERWRITE_ANSWERS = {"Yes": "Command1", "Yes to all": "Command2", "No": "Command3", "Cancel": "Command4"}


def has_text(s, box, background=BLACK):
    """True when a screen box shows any pixel other than its background."""
    return any(c != background for c in s.colours_in(box))


def text_line_spans(s, box, background=None):
    """The lines of text in a list's box on screen, top to bottom, as (top, bottom) screen rows:
    runs of pixel rows that differ from the list's background (by default the colour at its
    bottom right corner)."""
    x, y, w, h = box
    shot = s.screenshot((x + 2, y + 2, w - 4, h - 4))
    if background is None:
        background = shot.getpixel((shot.width - 2, shot.height - 2))
    spans, start = [], None
    for yy in range(shot.height):
        inked = any(shot.getpixel((xx, yy)) != background for xx in range(shot.width - 20))
        if inked and start is None:
            start = yy
        elif not inked and start is not None:
            spans.append((y + 2 + start, y + 2 + yy))
            start = None
    if start is not None:
        spans.append((y + 2 + start, y + 2 + shot.height))
    return spans


def text_lines(s, box):
    """Number of lines of text in a list's box on screen."""
    return len(text_line_spans(s, box))


def row_filled(s, main, row):
    return has_text(s, main.control_box(f"File_name{row}"))


def start_main(s, startup="c:\\", rows=None, extra=(), cwd_rel=""):
    """Starts a configured program and waits for its main window with the given number of rows filled."""
    s.write_zarn_ini(startup=startup, extra=extra)
    s.start(cwd_rel=cwd_rel)
    main = s.wait_window(MAIN)
    if rows:
        wait_rows(s, main, rows)
    return main


def wait_rows(s, main, rows):
    """Waits until exactly the first `rows` rows show a name."""
    def filled():
        return all(row_filled(s, main, r) for r in range(rows)) and \
            (rows >= 20 or not row_filled(s, main, rows))
    wait_until(filled, f"{rows} file rows")


MARKED = (255, 255, 0)


def row_marked(s, main, row):
    """A selected file's row is drawn on light yellow."""
    return MARKED in s.colours_in(main.control_box(f"File_name{row}"))


NAVY = (0, 0, 128)


def tree_marked_band(s, main):
    """The first and last line of the tree's box that show the highlight, or None."""
    box = main.control_box("Dir1")
    image = s.screenshot(box)
    lines = [y for y in range(image.size[1]) if NAVY in {image.getpixel((x, y)) for x in range(0, image.size[0], 2)}]
    return (lines[0], lines[-1]) if lines else None


def select_rows(s, main, rows):
    """Presses the names of rows, one after the other, and waits for each to be marked."""
    for r in rows:
        main.click(f"File_name{r}")
        wait_until(lambda: row_marked(s, main, r), f"row {r} to be marked as selected")


def choose_from_popup(s, items, item):
    """Picks an item of the popup that has just opened, with the arrow keys and Enter."""
    popup = s.wait_popup()
    x, y = s.root.translate_coords(popup, 2, 2).x, s.root.translate_coords(popup, 2, 2).y
    s.move(x + 10, y - 12 if y > 20 else y + 200)
    for _ in range(items.index(item) + 1):
        s.key("Down")
    s.key("Return")
    wait_until(lambda: s.popup() is None, "the popup menu to close")


def selection_command(s, main, item):
    """Right-clicks the selection list and picks an item of its menu."""
    # Near the top of the list, where its first name stands.
    main.click("List2", button=3, dx=12, dy=8)
    choose_from_popup(s, SELECTION_MENU, item)


def choose_location(s, drive_index=None):
    """Confirms the location window, after picking the drive at drive_index of its drive list if given."""
    location = s.wait_window("Choose New Location")
    if drive_index is not None:
        location.click("Drive1")
        s.wait_popup()
        for _ in range(drive_index):
            s.key("Down")
        s.key("Return")
        wait_until(lambda: s.popup() is None, "the drive list to close")
    location.click(LOCATION_OK)
    s.wait_window_gone("Choose New Location")


def copy_every_file_to_d(s, main):
    """Selects every file the rows list, copies them to d:\\ and gives the "Copying File" window once
    it shows."""
    main.click("File_name0", button=3)
    choose_from_popup(s, FILES_MENU, "Select All")
    wait_until(lambda: row_marked(s, main, 19), "every row to be marked")
    selection_command(s, main, "Copy Files")
    choose_location(s, drive_index=1)
    return s.wait_window("Copying File")


def answer_overwrite(s, answer):
    """Answers the overwrite question; done when it has closed or asks about another file."""
    question = s.wait_window("Form8")
    name_box = question.control_box(OVERWRITE_FILE_NAME)
    wait_until(lambda: has_text(s, name_box, background=s.pixel(name_box[0], name_box[1])),
               "the file name in the overwrite question")
    asked_about = s.screenshot(name_box).tobytes()
    question.click(OVERWRITE_ANSWERS[answer])

    def answered():
        shown = s.find_window("Form8")
        return shown is None or s.screenshot(shown.control_box(OVERWRITE_FILE_NAME)).tobytes() != asked_about
    wait_until(answered, f'the overwrite question to take "{answer}"')


def answer_message(s, title="ZARN6", key="Return"):
    """Answers the message box of that title with a key (Return presses its default button)."""
    box = s.wait_keyboard(s.wait_window(title))
    x, y = box.origin
    w, h = box.size
    s.move(x + w // 2, y + h // 2)
    s.key(key)
    def closed():
        now = s.find_window(title)
        return now is None or now.xwindow != box.xwindow
    wait_until(closed, f'the message "{title}" to close')


def big_file(s, letter, rel, size):
    """A file of `size` bytes of data (no holes, which a copy could skip), long enough to copy that
    the user can act while it runs."""
    path = s.write_file(letter, rel)
    piece = bytes(range(1, 256)) * (1 << 15)
    with open(path, "wb") as f:
        for done in range(0, size, len(piece)):
            f.write(piece[:size - done])
    return path


def wait_file(s, letter, rel, content=None, gone=False):
    def done():
        if gone:
            return not s.exists(letter, rel)
        if not s.exists(letter, rel):
            return False
        return content is None or s.read_file(letter, rel) == content
    wait_until(done, f"{letter}:{rel} to be {'gone' if gone else 'there'}")

