"""The start as a user's machine presents it: no display to open, a host slow to answer, a
host minimised or no window manager at all."""

import os
import re
import subprocess
from pathlib import Path

import pytest

from desktop import PROGRAM, log_lines, start_palette_with_host, wait_until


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
