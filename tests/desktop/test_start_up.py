"""The start as a user's machine presents it: no display to open, a host slow to answer, a
host minimised or no window manager at all."""

import os
import re
import subprocess
import time
from pathlib import Path

import pytest

from desktop import (PROGRAM, X, accessible_application, log_lines, make_host_bundle, row_names, start_host,
                     start_host_on_another_display, start_palette_with_host, start_quillet, wait_until)


def _absent_display():
    """A display number that no X server listens on here, by socket file or abstract name."""
    listening = set(re.findall(r"/tmp/\.X11-unix/X(\d+)$", Path("/proc/net/unix").read_text(), re.MULTILINE))
    for number in range(9999, 10999):
        if str(number) not in listening and not Path(f"/tmp/.X11-unix/X{number}").exists() \
                and not Path(f"/tmp/.X{number}-lock").exists():
            return f":{number}"
    pytest.skip("every display number tried has a server")


@pytest.mark.parametrize("display, said", [
    (None, "DISPLAY is not set"),
    ("", "DISPLAY is not set"),
    ("absent", None),
    ("garbage", None),
])
def test_without_a_display_to_open_one_line_names_it_and_the_status_is_one(config_home, display, said):
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    env["XDG_CONFIG_HOME"] = str(config_home)
    if display == "absent":
        display = _absent_display()
    if display is not None:
        env["DISPLAY"] = display
    result = subprocess.run([PROGRAM], env=env, capture_output=True, text=True, timeout=30)
    assert result.returncode == 1, result.stderr  # no abort, so no core
    assert result.stdout == ""
    lines = result.stderr.splitlines()
    assert len(lines) == 1, result.stderr
    assert lines[0].startswith("Quillet AI: ")
    assert (said or f'"{display}"') in lines[0]


def test_a_host_slow_to_answer_activate_holds_nothing_back(processes, config_home, tmp_path):
    # The host answers only after some seconds, yet within the time-out that a wait for its
    # answer would give it: a program that waited would show the palette only after the answer.
    x, host, quillet, palette, _ = start_palette_with_host(
        processes, config_home, tmp_path, host_env={"QUILLET_HOST_ACTIVATE_DELAY_MS": "4000"})
    assert log_lines(tmp_path / "host.log") == ["Activate"], "the palette shows before the host answers"
    wait_until(lambda: "Answered" in log_lines(tmp_path / "host.log"), what="the host's answer")
    assert x.viewable(palette) and quillet.running()


def _top_level_windows_of(x, pid):
    """The viewable windows of the process straight under the root, as there are without a
    window manager."""
    return [w for w in x.root.query_tree().children if x.pid_of(w) == pid and x.viewable(w)]


def _stays_hidden(x, quillet, seconds=1.0):
    """Nothing shows a palette that never appears, so it is watched for a while."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if _top_level_windows_of(x, quillet.pid):
            return False
        time.sleep(0.05)
    return True


def test_a_host_minimised_at_start_is_brought_back_and_the_palette_follows_it(processes, config_home, tmp_path):
    log = tmp_path / "host.log"
    host = start_host(make_host_bundle(tmp_path / "Applications"), log)
    processes.append(host)
    x = X()
    host_window = x.windows_of(host.pid)[0]
    subprocess.run(["xdotool", "windowminimize", "--sync", str(host_window.id)], check=True)
    wait_until(lambda: not x.viewable(host_window) and x.active_window() is None, what="the host minimised")

    quillet = start_quillet(config_home)
    processes.append(quillet)
    palette = wait_until(lambda: x.windows_of(quillet.pid), what="the palette shown")[0]
    assert x.viewable(host_window) and x.active_pid() == host.pid, "the palette shows once the host is in front"
    assert log_lines(log) == ["Activate"]
    assert row_names(accessible_application(quillet.pid)) == ["hello"]

    # Minimised again, nothing is in front: a switch away.
    subprocess.run(["xdotool", "windowminimize", "--sync", str(host_window.id)], check=True)
    wait_until(lambda: not x.viewable(palette), what="the palette hidden")
    assert quillet.running()


def test_without_a_window_manager_nothing_is_in_front_and_the_palette_stays_hidden(processes, config_home,
                                                                                  tmp_path):
    display, host, log = start_host_on_another_display(processes, tmp_path, "the host without a window manager")
    x = X(display)
    wait_until(lambda: _top_level_windows_of(x, host.pid), what="the host's window")

    quillet = start_quillet(config_home, env={"DISPLAY": display})
    processes.append(quillet)
    wait_until(lambda: "Activate" in log_lines(log), what="the host asked to come to the front")
    assert _stays_hidden(x, quillet)
    assert quillet.running(), "the host still runs"
