"""The host bridge on a real desktop: the start-up warning, the palette following the host,
quitting with it, and the reveal reaching the file manager."""

import plistlib
import time
from urllib.parse import quote

from desktop import (FIXTURES, Process, X, accessible_application, accessible_descendants, activate,
                     ask_host_to_open, ask_host_to_quit, click_accessible, find_accessible, log_lines,
                     make_host_bundle, screenshot, start_file_manager, start_host, start_host_on_another_display,
                     start_palette_with_host, start_quillet, start_window_without_pid, wait_until)

WARNING_TITLE = "Quillet AI の警告"


def test_without_host_the_quit_warning_ends_the_program(processes, config_home):
    quillet = start_quillet(config_home)
    processes.append(quillet)
    x = X()
    wait_until(lambda: next((w for w in x.windows_of(quillet.pid) if x.title_of(w) == WARNING_TITLE), None),
                        what="the start-up warning")
    assert x.active_pid() == quillet.pid, "the warning comes to the front"

    application = accessible_application(quillet.pid)
    texts = [node.name for node in _labels(application)]
    assert "Adobe Illustrator® が起動していません。" in texts
    assert "Illustrator を起動してから\nQuillet AI を起動してください。" in texts
    buttons = _button_names(application)
    assert buttons == ["終了"], "the quit-only warning offers one button"
    screenshot("quit-warning")

    click_accessible(find_accessible(application, "push button", "終了"))
    assert quillet.wait() == 0
    assert (config_home / "larkmoor" / "Quillet AI" / "QuilletAI.plist").exists(), "settings written at quit"


def test_palette_follows_the_host_and_quits_with_it(processes, config_home, tmp_path):
    log = tmp_path / "host.log"
    host = start_host(make_host_bundle(tmp_path / "Applications"), log)
    processes.append(host)
    x = X()
    host_window = x.windows_of(host.pid)[0]

    quillet = start_quillet(config_home)
    processes.append(quillet)
    wait_until(lambda: "Activate" in log_lines(log), what="the host asked to come to the front")
    wait_until(lambda: x.active_pid() == host.pid, what="the host in front")
    palette = wait_until(lambda: x.windows_of(quillet.pid), what="the palette shown")[0]
    assert not [w for w in x.client_windows() if x.pid_of(w) == quillet.pid and x.title_of(w) == WARNING_TITLE]
    screenshot("palette-with-host")

    other = Process([FIXTURES / "quillet-stand-in-host", "--plain"], name="another application")
    processes.append(other)
    other_window = wait_until(lambda: x.windows_of(other.pid), what="another application's window")[0]
    activate(other_window)
    wait_until(lambda: x.active_pid() == other.pid, what="the other application in front")
    wait_until(lambda: not x.viewable(palette), what="the palette hidden")
    screenshot("palette-hidden")

    activate(host_window)
    wait_until(lambda: x.active_pid() == host.pid, what="the host back in front")
    wait_until(lambda: x.windows_of(quillet.pid), what="the palette shown again")
    assert x.active_pid() == host.pid, "showing the palette leaves the host active"

    ask_host_to_quit()
    assert host.wait() == 0
    assert quillet.wait() == 0, quillet.output()


def test_reveal_reaches_the_file_manager(processes, tmp_path):
    log = tmp_path / "file-manager.log"
    processes.append(start_file_manager(log))
    item = tmp_path / "スクリプト 1.jsx"
    item.write_text("// a script\n")

    reveal = Process([FIXTURES / "quillet-reveal", item], name="reveal")
    assert reveal.wait() == 0
    uri = "file://" + quote(str(item))
    # No user action asked for it, so no startup id lets the file manager come forward; and
    # nothing is called that file managers do not offer.
    assert log_lines(log) == [f"ShowItems {uri} startup-id="]

    # A vanished item is not revealed.
    Process([FIXTURES / "quillet-reveal", tmp_path / "gone.jsx"], name="reveal").wait()
    assert log_lines(log) == [f"ShowItems {uri} startup-id="]


def test_a_host_on_another_display_is_not_running_here(processes, config_home, tmp_path):
    # The same user's host in another desktop session, on the same session bus as a user's
    # own bus may well be: it runs, but not here.
    display, other_host, log = start_host_on_another_display(processes, tmp_path, "a host on another display")
    there = X(display)
    wait_until(lambda: [w for w in there.root.query_tree().children
                        if there.pid_of(w) == other_host.pid and there.viewable(w)],
               what="the host's window on the other display")

    quillet = start_quillet(config_home)
    processes.append(quillet)
    x = X()
    wait_until(lambda: next((w for w in x.windows_of(quillet.pid) if x.title_of(w) == WARNING_TITLE), None),
               what="the start-up warning")
    assert "Activate" not in log_lines(log), "the other display's host is not brought forward"
    click_accessible(find_accessible(accessible_application(quillet.pid), "push button", "終了"))
    assert quillet.wait() == 0
    assert other_host.running()


def test_a_window_that_names_no_process_coming_forward_hides_the_palette(processes, config_home, tmp_path):
    x, host, quillet, palette, _ = start_palette_with_host(processes, config_home, tmp_path)
    program, window = start_window_without_pid()
    processes.append(program)
    activate(window)
    wait_until(lambda: x.active_window() is not None and x.active_window().id == window.id,
               what="the window without a process in front")
    wait_until(lambda: not x.viewable(palette), what="the palette hidden")

    activate(x.windows_of(host.pid)[0])
    wait_until(lambda: x.viewable(palette), what="the palette shown again with the host")


def test_the_host_killed_with_nothing_else_on_screen_hides_the_palette(processes, config_home, tmp_path):
    settings = config_home / "larkmoor" / "Quillet AI" / "QuilletAI.plist"
    settings.parent.mkdir(parents=True)
    with settings.open("wb") as file:  # quitting together off
        plistlib.dump({"WindowSetting": [570, 300, 150, 150, False], "Setting": [False, True, True, False]}, file)
    x, host, quillet, palette, _ = start_palette_with_host(processes, config_home, tmp_path)

    host.popen.kill()
    host.popen.wait()
    wait_until(lambda: not x.viewable(palette), what="the palette hidden")
    assert quillet.running(), "quitting together is off"


def _labels(application):
    find_accessible(application, "push button")
    return [n for n in accessible_descendants(application) if n.getRoleName() == "label"]


def _button_names(application):
    return [n.name for n in accessible_descendants(application) if n.getRoleName() == "push button"]


def test_stand_in_host_records_open_and_can_hold_the_answer(processes, tmp_path):
    log = tmp_path / "host.log"
    host = start_host(make_host_bundle(tmp_path / "Applications"), log, env={"QUILLET_HOST_OPEN_DELAY_MS": "300"})
    processes.append(host)
    started = time.monotonic()
    ask_host_to_open(["file:///tmp/a.jsx"])
    assert time.monotonic() - started >= 0.3, "the answer is held"
    assert log_lines(log) == ["Open file:///tmp/a.jsx", "Answered"]
