"""Rename File on a name that is not valid UTF-8: the untouched name is the very same name."""

import os

from steps import answer_message, check, select_rows, selection_command, start_main


def case_unchanged_name_that_is_not_valid_text_stays(s):
    name = os.fsdecode(b"x\xffy.txt")
    s.write_file("C", "work/" + name, "x")
    main = start_main(s, startup="c:\\work", rows=1, cwd_rel="work")
    select_rows(s, main, [0])
    selection_command(s, main, "Rename File")
    s.wait_keyboard(s.wait_window("Rename File"))
    s.key("Return")  # OK on the name as it is shown
    answer_message(s)  # "File exists": nothing is renamed
    s.wait_window_gone("Rename File")
    names = os.listdir(s.path("C", "work"))
    check(names == [name], f"the file keeps its name: {[os.fsencode(n) for n in names]}")


def case_a_taken_name_keeps_the_window_for_another(s):
    s.write_file("C", "work/a.txt", "a")
    s.write_file("C", "work/b.txt", "b")
    main = start_main(s, startup="c:\\work", rows=2, cwd_rel="work")
    select_rows(s, main, [0])
    selection_command(s, main, "Rename File")
    s.wait_keyboard(s.wait_window("Rename File"))
    s.type_text("b.txt")  # replaces the selected old name
    s.key("Return")
    answer_message(s)  # "b.txt already exists. Choose another name."
    check(s.find_window("Rename File") is not None, "the rename window stays for another name")
    s.type_text("c.txt")  # the name typed before is selected again
    s.key("Return")
    s.wait_window_gone("Rename File")
    names = sorted(os.listdir(s.path("C", "work")))
    check(names == ["b.txt", "c.txt"], f"a.txt is c.txt now and b.txt is untouched: {names}")
    check(s.read_file("C", "work/b.txt") == b"b", "b.txt keeps its contents")
