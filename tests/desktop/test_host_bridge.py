"""The host bridge on a real desktop: the start-up warning, the palette following the host,
quitting with it, and the reveal reaching the file manager."""

import time
from urllib.parse import quote

from desktop import (FIXTURES, Process, X, accessible_application, accessible_descendants, activate,
                     ask_host_to_open, ask_host_to_quit, click_accessible, find_accessible, log_lines,
                     make_host_bundle, screenshot, start_file_manager, start_host, start_quillet,
                     wait_until)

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
    assert log_lines(log) == [f"ShowItems {uri}", "Activate"]

    # A vanished item is not revealed, and the file manager is not brought forward either.
    Process([FIXTURES / "quillet-reveal", tmp_path / "gone.jsx"], name="reveal").wait()
    assert log_lines(log) == [f"ShowItems {uri}", "Activate"]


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
