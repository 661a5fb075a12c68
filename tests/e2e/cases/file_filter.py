"""A File Filter names files of the tree's directory: a pattern with a directory part is refused."""

from steps import (FILE_FILTER_OK, FILE_FILTER_PATTERN, FILES_MENU, answer_message, check, choose_from_popup,
                   start_main, wait_rows, wait_until)


def _filter(s, main, pattern):
    main.click("File_name0", button=3)
    choose_from_popup(s, FILES_MENU, "File Filter")
    dialog = s.wait_keyboard(s.wait_window("File Filter"))
    dialog.click(FILE_FILTER_PATTERN)
    s.key("a", ("Control_L",))
    s.type_text(pattern)
    dialog.click(FILE_FILTER_OK)


def case_directory_part_is_refused(s):
    s.write_file("C", "w/a.txt", "parent's")
    s.write_file("C", "w/sub/x.doc", "shown")
    main = start_main(s, startup="c:\\w\\sub", rows=1, cwd_rel="w/sub")
    def row():
        return s.screenshot(main.control_box("File_name0")).tobytes()
    shown = row()
    for pattern in ("..\\*.txt", "c:*.*"):
        _filter(s, main, pattern)
        wait_until(lambda: s.find_window("ZARN6") or row() != shown, f"{pattern}: a message or another list")
        check(row() == shown, f"{pattern}: the list is unchanged")
        answer_message(s)  # a pattern names files only
        wait_rows(s, main, 1)


def case_extension_filter_title_is_its_caption_alone(s):
    # More extensions than the dialog has options for.
    for i in range(120):
        s.write_file("C", f"w/f.{i:03d}", "x")
    main = start_main(s, startup="c:\\w", rows=20, cwd_rel="w")
    main.click("File_name0", button=3)
    choose_from_popup(s, FILES_MENU, "Filter by Extension")
    wait_until(lambda: any(t.startswith("Click on the Extension") for t in s.titles()), "the extension filter")
    titles = [t for t in s.titles() if t.startswith("Click on the Extension")]
    check(titles == ["Click on the Extension you want "], f"the title is the caption alone: {titles}")
