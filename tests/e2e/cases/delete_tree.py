"""Delete and Rename Directory on the tree: the whole tree goes, and nothing outside it, even through a link;
a folder swapped for a link while the command asks is left alone."""

import os

from steps import (RENAME_NEW_NAME, RENAME_OK, TREE_MENU, answer_message, check, choose_from_popup, start_main,
                   wait_until)


def _tree_with_links_out(s):
    """c:\\doomed holds files, a subdirectory, and links to a directory and a file outside it."""
    s.write_file("C", "doomed/one.txt", "1")
    s.write_file("C", "doomed/sub/two.txt", "2")
    outside_dir = os.path.dirname(s.write_file("D", "keep/precious.txt", "keep me"))
    outside_file = s.write_file("C", "lonely.txt", "keep me too")
    os.symlink(outside_dir, s.path("C", "doomed/sub/link_to_dir"))
    os.symlink(outside_file, s.path("C", "doomed/link_to_file"))
    return start_main(s, startup="c:\\doomed", rows=2, cwd_rel="doomed")


def _delete_directory(s, main, answer_key):
    main.click("Dir1", button=3, dx=40, dy=60)
    choose_from_popup(s, TREE_MENU, "Delete Directory")
    answer_message(s, key=answer_key)  # "Are you sure you want to delete this directory?"


def case_link_to_outside_stays(s):
    main = _tree_with_links_out(s)
    _delete_directory(s, main, "Return")
    wait_until(lambda: not s.exists("C", "doomed") or s.find_window("ZARN6"), "the tree to go, or a message")
    check(s.exists("D", "keep/precious.txt") and s.read_file("D", "keep/precious.txt") == b"keep me",
          "the linked directory's file stays")
    check(s.read_file("C", "lonely.txt") == b"keep me too", "the linked file stays")
    check(s.find_window("ZARN6") is None and not s.exists("C", "doomed"), "the whole tree goes, without a message")


def case_cancel_keeps_the_tree(s):
    main = _tree_with_links_out(s)
    _delete_directory(s, main, "Escape")
    # The menu opens again only once the command has ended; its Cancel changes nothing either.
    main.click("Dir1", button=3, dx=40, dy=60)
    choose_from_popup(s, TREE_MENU, "Cancel")
    check(s.find_window("ZARN6") is None, "no further message")
    for rel in ("doomed/one.txt", "doomed/sub/two.txt", "doomed/sub/link_to_dir", "doomed/link_to_file"):
        check(s.exists("C", rel), f"c:\\{rel} stays")


def _swap_work_while_asking(s, item, answer):
    """c:\\work\\build is the tree's directory. While the command's window is up, c:\\work is
    renamed away and a link of its name leads to a folder outside every drive that holds a build
    of its own; answer(window) then confirms. Nothing is touched, and a message says why."""
    s.write_file("C", "work/build/obj.o", "o")
    outside = os.path.join(s.dir, "outside")
    os.makedirs(os.path.join(outside, "build"))
    with open(os.path.join(outside, "build", "precious.txt"), "w") as f:
        f.write("keep me")
    main = start_main(s, startup="c:\\work\\build", rows=1, cwd_rel="work/build")
    main.click("Dir1", button=3, dx=40, dy=60)
    choose_from_popup(s, TREE_MENU, item)
    asking = s.wait_window("ZARN6" if item == "Delete Directory" else "Rename File")
    os.rename(s.path("C", "work"), s.path("C", "work.old"))
    os.symlink(outside, s.path("C", "work"))
    answer(asking)

    def refusal():
        box = s.find_window("ZARN6")
        return box if box is not None and box.xwindow != asking.xwindow else None
    wait_until(refusal, "the message that the folder has changed")
    print("refusal shown:", s.save_shot("refusal.png"))
    answer_message(s, key="Return")
    check(sorted(os.listdir(outside)) == ["build"], f"the outside folder holds {sorted(os.listdir(outside))}")
    check(os.listdir(os.path.join(outside, "build")) == ["precious.txt"], "the outside build stays as it was")
    check(sorted(os.listdir(s.path("C", "work.old"))) == ["build"], "the folder the tree showed keeps its name")
    check(s.read_file("C", "work.old/build/obj.o") == b"o", "the directory the tree showed stays")


def case_folder_swapped_while_asking_is_left_alone(s):
    _swap_work_while_asking(s, "Delete Directory", lambda question: answer_message(s, key="Return"))


def case_folder_swapped_while_renaming_is_left_alone(s):
    def rename(window):
        window.click(RENAME_NEW_NAME)
        s.key("a", ("Control_L",))
        s.type_text("c:\\work\\renamed")
        window.click(RENAME_OK)
    _swap_work_while_asking(s, "Rename Directory", rename)
