"""The first start without a settings file: through the hardware and configuration windows to the main window."""

from steps import MAIN, answer_message, check, wait_rows


def case_configures_then_shows_main(s):
    s.write_file("C", "work/readme.txt", "hello")
    s.write_file("C", "work/notes.doc", "notes")
    s.start(cwd_rel="work")
    answer_message(s)  # "You must first configure this program"
    hardware = s.wait_window("Hardward configuration")
    check(s.find_window("ZARN INI CONFIG") is not None, "the configuration window is open behind the hardware window")
    check(s.find_window(MAIN) is None, "no main window before the configuration is saved")
    hardware.click("OK")
    s.wait_window_gone("Hardward configuration")
    config = s.wait_window("ZARN INI CONFIG")
    check(s.find_window(MAIN) is None, "no main window before the configuration is saved")
    # The start-up directory: the chooser opens on the directory the program was started in.
    config.click("Browse0")
    chooser = s.wait_window("Choose Startup Directory")
    chooser.click("OK")
    s.wait_window_gone("Choose Startup Directory")
    config.click("File_Manager")
    main = s.wait_window(MAIN)
    s.wait_window_gone("ZARN INI CONFIG")
    wait_rows(s, main, 2)
    ini = s.zarn_ini()
    check("[Hardware]" in ini and "C Drive= 3" in ini, f"the hardware kinds are saved:\n{ini}")
    check("start up directory=c:\\work\r\n" in ini.lower(), f"the start-up directory is saved:\n{ini}")


def case_saving_the_first_configuration_as_it_stands_starts_in_the_starting_directory(s):
    s.write_file("C", "work/readme.txt", "hello")
    s.start(cwd_rel="work")
    answer_message(s)  # "You must first configure this program"
    hardware = s.wait_window("Hardward configuration")
    hardware.click("OK")
    s.wait_window_gone("Hardward configuration")
    config = s.wait_window("ZARN INI CONFIG")
    config.click("File_Manager")
    main = s.wait_window(MAIN)
    wait_rows(s, main, 1)
    check(s.find_window("ZARN6") is None, "no message that the start-up directory does not exist")
    ini = s.zarn_ini()
    check("start up directory=c:\\work\r\n" in ini.lower(), f"the starting directory is saved:\n{ini}")
