"""Quitting by every road but the menu's saves the settings as that one does: the signals of a
logout, a closed terminal or kill, the session manager's end of the session, a file-size limit
that makes the save fail, and the X server going away under the program."""

import os
import plistlib
import select
import signal
import subprocess
import time

import pytest

from desktop import FIXTURES, PROGRAM, PrivateDisplay, Process, start_palette_with_host


def settings_file(config_home):
    return config_home / "larkmoor" / "Quillet AI" / "QuilletAI.plist"


def saved_settings(config_home):
    with settings_file(config_home).open("rb") as file:
        return plistlib.load(file)


def moved_palette(x, palette, display=None):
    """Moves the palette as a person would and answers its geometry as the settings keep it."""
    subprocess.run(["xdotool", "windowmove", "--sync", str(palette.id), "222", "333"], check=False,
                   env={**os.environ, **({"DISPLAY": display} if display else {})})
    time.sleep(0.5)
    left, top, width, height = x.geometry_of(palette)
    assert (left, top) == (222, 333)
    return [top, left, width, height, False]


@pytest.mark.parametrize("signal_number", [signal.SIGTERM, signal.SIGINT, signal.SIGHUP], ids=lambda s: s.name)
def test_a_signal_quits_with_status_zero_and_saves_the_settings(processes, config_home, tmp_path, signal_number):
    x, host, quillet, palette, _ = start_palette_with_host(processes, config_home, tmp_path)
    geometry = moved_palette(x, palette)
    os.kill(quillet.pid, signal_number)
    assert quillet.wait() == 0
    assert saved_settings(config_home)["WindowSetting"] == geometry
    assert host.running()


class SessionManager:
    """The stand-in session manager, talked to through its input and output."""

    def __init__(self):
        self.process = subprocess.Popen([FIXTURES / "quillet-stand-in-session-manager"], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)
        self.address = self.next_line()

    def next_line(self, timeout=10.0):
        ready, _, _ = select.select([self.process.stdout], [], [], timeout)
        assert ready, "the session manager said nothing"
        return self.process.stdout.readline().strip()

    def end_session(self):
        self.process.stdin.write("end\n")
        self.process.stdin.flush()

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()


def test_the_end_of_the_session_saves_the_settings(processes, config_home, tmp_path):
    manager = SessionManager()
    processes.append(manager)
    x, host, quillet, palette, _ = start_palette_with_host(processes, config_home, tmp_path,
                                                           env={"SESSION_MANAGER": manager.address})
    assert manager.next_line() == "registered"
    geometry = moved_palette(x, palette)
    manager.end_session()
    assert manager.next_line() == "saved"
    assert quillet.wait() == 0
    assert saved_settings(config_home)["WindowSetting"] == geometry
    assert manager.next_line() == "closed"


def test_a_file_size_limit_fails_the_save_and_leaves_the_earlier_file(processes, config_home, tmp_path):
    path = settings_file(config_home)
    path.parent.mkdir(parents=True)
    with path.open("wb") as file:
        plistlib.dump({"WindowSetting": [200, 400, 180, 220, False], "Setting": [True, True, True, False]}, file)
    earlier = path.read_bytes()
    quillet = Process(["prlimit", f"--fsize={len(earlier) // 2}", PROGRAM],
                      env={"XDG_CONFIG_HOME": str(config_home)}, name="Quillet AI")
    processes.append(quillet)
    time.sleep(2)  # no host: the warning is up, the settings have been read
    assert quillet.running()
    os.kill(quillet.pid, signal.SIGTERM)
    assert quillet.wait() == 0
    assert path.read_bytes() == earlier
    assert sorted(p.name for p in path.parent.iterdir()) == [path.name], "no temporary file is left"


def test_the_x_server_going_away_saves_the_settings_and_ends_without_a_crash(processes, config_home, tmp_path):
    display = PrivateDisplay()
    processes.append(display)
    x, host, quillet, palette, _ = start_palette_with_host(processes, config_home, tmp_path,
                                                           env={"DISPLAY": display.name})
    geometry = moved_palette(x, palette, display.name)
    display.stop_server()
    # Qt ends the program with status 1 when its display is gone; a crash would be a signal.
    assert quillet.wait() == 1
    assert saved_settings(config_home)["WindowSetting"] == geometry
