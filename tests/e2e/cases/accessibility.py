"""What a screen reader reads of the running program through AT-SPI: every control named, with
its role; the file rows as one list of the files shown; dialogs' text boxes named by their labels;
message boxes with their text."""

from steps import (FILE_FILTER_OK, FILE_FILTER_PATTERN, FILES_MENU, MAIN, check, choose_from_popup, row_marked,
                   select_rows, start_main, wait_until)
from zarn_e2e import CaseFailure

# AT-SPI roles of the controls a user reaches: each must carry a name while it is shown.
CONTROL_ROLES = {"push button", "toggle button", "check box", "radio button", "combo box", "text", "list",
                 "list item", "tree", "table cell", "scroll bar", "progress bar"}


def nodes(node):
    yield node
    for child in node["children"]:
        yield from nodes(child)


def find(node, role, name):
    return next((n for n in nodes(node) if n["role"] == role and n["name"] == name), None)


def window(tree, role, name):
    return next((w for w in tree["children"] if w["role"] == role and w["name"] == name), None)


def read_when(s, condition, what):
    """Reads the program's tree until condition(tree) holds; returns the tree."""
    def ready():
        tree = s.read_accessible()
        return tree if tree is not None and condition(tree) else None
    return wait_until(ready, what, timeout=30)


def check_every_control_named(tree):
    for n in nodes(tree):
        check("<" not in n["description"], f"{n['role']} {n['name']!r}: its description is markup")
        if n["role"] in CONTROL_ROLES and "showing" in n["states"]:
            check(n["name"].strip(), f"a shown {n['role']} without a name")


def case_screen_reader_reads_every_control(s):
    s.write_file("C", "work/notes.txt", "notes")
    s.write_file("C", "work/readme.txt", "hello")
    s.write_file("C", "work/sub/inner.txt", "in")
    s.start_accessibility_bus()
    main = start_main(s, startup="c:\\work", rows=2, cwd_rel="work")
    select_rows(s, main, [1])
    s.save_shot("one_selected.png")

    def rows_read(tree):
        files = find(tree, "list", "Files")
        return files is not None and len(files["children"]) == 2 and \
            "selected" in files["children"][1]["states"]
    tree = read_when(s, rows_read, "the file list with its second file selected")
    frame = window(tree, "frame", MAIN)
    check(frame is not None, "the main window is a frame named by its title")
    for role, name in [("push button", "Drive C"), ("tree", "Directories"), ("push button", "Zip"),
                       ("push button", "Edit"), ("push button", "View"), ("push button", "Undelete"),
                       ("push button", "Refresh"), ("list", "Selected")]:
        check(find(frame, role, name) is not None, f"no {role} named {name!r}")
    files = find(frame, "list", "Files")["children"]
    check([f["role"] for f in files] == ["list item"] * 2, f"the files are list items: {files}")
    check([f["name"] for f in files] == ["notes.txt", "readme.txt"], f"the files by name: {files}")
    check("selected" not in files[0]["states"] and "selected" in files[1]["states"],
          "only the second file is selected")
    check(all(f["description"].startswith("5, ") for f in files), f"each file's size leads its description: {files}")
    folders = [n["name"] for n in find(frame, "tree", "Directories")["children"]]
    check(folders == ["c:\\", "work", "sub"], f"the tree's entries: {folders}")
    check([n["name"] for n in find(frame, "list", "Selected")["children"]] == ["README.TXT"],
          "the selection list holds the selected file")
    check(not any(n["role"] == "label" and n["name"] in ("notes.txt", "readme.txt") for n in nodes(frame)),
          "the row cells are not labels beside the list")
    check_every_control_named(tree)

    # A dialog's text box is named by its label; a message box carries its text.
    main.click("File_name0", button=3)
    choose_from_popup(s, FILES_MENU, "File Filter")
    dialog_window = s.wait_window("File Filter")
    tree = read_when(s, lambda t: window(t, "dialog", "File Filter"), "the File Filter dialog")
    dialog = window(tree, "dialog", "File Filter")
    check(find(dialog, "text", "Enter file specs; example:     *.exe") is not None,
          f"the pattern box is named by its label: {dialog}")
    check_every_control_named(tree)
    dialog_window.click(FILE_FILTER_PATTERN)
    s.key("a", ("Control_L",))
    s.type_text("c:*.*")
    dialog_window.click(FILE_FILTER_OK)
    s.wait_window("ZARN6")
    tree = read_when(s, lambda t: window(t, "alert", "ZARN6"), "the message box")
    s.save_shot("message.png")
    texts = [n["name"] for n in nodes(window(tree, "alert", "ZARN6")) if n["role"] == "label" and n["name"]]
    check(any(t.startswith('"c:*.*" is not a file filter') for t in texts), f"the message box's text: {texts}")
    check_every_control_named(tree)


def case_selecting_a_file_is_announced(s):
    s.write_file("C", "work/notes.txt", "notes")
    s.write_file("C", "work/readme.txt", "hello")
    s.start_accessibility_bus()
    main = start_main(s, startup="c:\\work", rows=2, cwd_rel="work")
    read_when(s, lambda t: find(t, "list", "Files") is not None, "the file list")
    received = s.listen_accessible("object:state-changed:selected")

    # The program learns of a new listener a moment after it listens: press until it is heard.
    heard = []

    def heard_as_shown():
        heard.extend(e for e in received() if e["name"] == "notes.txt")
        return heard and heard[-1]["detail1"] == int(row_marked(s, main, 0))
    for _ in range(5):
        main.click("File_name0")  # presses seconds apart: never a double-click
        try:
            wait_until(heard_as_shown, "the press to be announced", timeout=3)
            break
        except CaseFailure:
            continue
    check(heard_as_shown(), f"a file's selection is announced as its row shows it: {heard}")
    check(all(e["type"] == "object:state-changed:selected" and e["role"] == "list item" for e in heard),
          f"the announcements are the list item's selected state: {heard}")

    # Another file pressed: it is the one announced.
    main.click("File_name1")
    again = wait_until(lambda: [e for e in received() if e["name"] == "readme.txt"], "the second file's announcement")
    check(again == [{"type": "object:state-changed:selected", "name": "readme.txt", "role": "list item",
                     "detail1": 1}], f"the second file: {again}")
    check(row_marked(s, main, 1), "the second file is marked")
