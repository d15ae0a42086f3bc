"""Files that fight back, in every place the program reads one: a FIFO, a link to /dev/zero,
a file of a gigabyte and a property list nested 60,000 deep. The palette still comes within a
few seconds and the settings of the run are saved at quit."""

import os
import plistlib
import stat
import subprocess
import time

import pytest

from desktop import (FIXTURES, HOST_BUNDLE, Process, X, ask_host_to_quit, make_host_bundle, scripts_folder,
                     start_host, start_quillet, wait_until)

DEEP_PLIST = ('<?xml version="1.0"?><plist version="1.0"><dict><key>CFBundleShortVersionString</key>'
              + "<array>" * 60000 + "<string>14</string>" + "</array>" * 60000 + "</dict></plist>")


def make_hostile(path, kind):
    path.unlink(missing_ok=True)
    if kind == "fifo":
        os.mkfifo(path)
    elif kind == "zero":
        path.symlink_to("/dev/zero")
    elif kind == "oversized":
        with path.open("wb") as file:
            file.truncate(1 << 30)  # a gigabyte that takes no room
    elif kind == "deep":
        path.write_text(DEEP_PLIST)


def settings_file(config_home):
    return config_home / "larkmoor" / "Quillet AI" / "QuilletAI.plist"


def other_application(folder, processes):
    """Another running application in a bundle of its own, as the process list meets it."""
    contents = folder / "Other.app" / "Contents"
    (contents / "MacOS").mkdir(parents=True)
    executable = contents / "MacOS" / "Other"
    executable.write_bytes((FIXTURES / "quillet-stand-in-host").read_bytes())
    executable.chmod(0o755)
    other = Process([executable, "--plain"], name="another application")
    processes.append(other)
    wait_until(lambda: X().windows_of(other.pid), what="the other application's window")
    return contents


# Each run makes hostile what can be so at once and still leaves a host that the program
# knows: its PkgInfo or its Info.plist names its creator, and the Info.plist its version.
PLACES = {
    "settings, the host's Info.plist, another bundle's": ("settings", "host Info.plist", "other PkgInfo",
                                                          "other Info.plist"),
    "the host's PkgInfo, the Scripts folder's .hidden": ("host PkgInfo", "hidden"),
}
CASES = [(kind, places) for kind in ("fifo", "zero", "oversized") for places in PLACES] + [
    ("deep", "settings, the host's Info.plist, another bundle's")]


@pytest.mark.parametrize("kind,places", CASES)
def test_a_hostile_file_neither_holds_the_palette_nor_loses_the_settings(processes, config_home, tmp_path,
                                                                         kind, places):
    applications = tmp_path / "Applications"
    host_executable = make_host_bundle(applications)
    host_contents = applications / HOST_BUNDLE / "Contents"
    other_contents = other_application(tmp_path, processes)
    settings = settings_file(config_home)
    settings.parent.mkdir(parents=True)
    with settings.open("wb") as file:
        plistlib.dump({"WindowSetting": [200, 400, 180, 220, False], "Setting": [True, True, True, False]}, file)
    paths = {
        "settings": settings,
        "host Info.plist": host_contents / "Info.plist",
        "host PkgInfo": host_contents / "PkgInfo",
        "other Info.plist": other_contents / "Info.plist",
        "other PkgInfo": other_contents / "PkgInfo",
        "hidden": scripts_folder(applications) / ".hidden",
    }
    for place in PLACES[places]:
        make_hostile(paths[place], kind)

    host = start_host(host_executable, tmp_path / "host.log")
    processes.append(host)
    started = time.monotonic()
    quillet = start_quillet(config_home)
    processes.append(quillet)
    x = X()
    palette = wait_until(lambda: x.windows_of(quillet.pid), timeout=5, what="the palette shown")[0]
    print(f"the palette came after {time.monotonic() - started:.1f} s")

    subprocess.run(["xdotool", "windowmove", "--sync", str(palette.id), "222", "333"], check=False)
    wait_until(lambda: x.geometry_of(palette)[:2] == (222, 333), what="the palette moved")
    time.sleep(0.3)
    left, top, width, height = x.geometry_of(palette)
    ask_host_to_quit()
    assert host.wait() == 0
    assert quillet.wait() == 0

    assert stat.S_ISREG(os.lstat(settings).st_mode), "the settings file is a file again"
    with settings.open("rb") as file:
        saved = plistlib.load(file)
    assert saved["WindowSetting"] == [top, left, width, height, False]
    assert saved["Setting"] == [True, True, True, False]
    assert stat.S_ISCHR(os.stat("/dev/zero").st_mode), "what a link named is left alone"
