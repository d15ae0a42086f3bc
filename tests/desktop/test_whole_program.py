"""The whole program as its users meet it: first start, the asking warning, the palette
following the host, and the settings file across runs."""

import plistlib
import time

from desktop import (X, accessible_application, accessible_descendants, click_accessible, find_accessible,
                     make_host_bundle, screenshot, start_host, start_quillet, wait_until)

WARNING_TITLE = "Quillet AI の警告"

# The settings file after a first run that quit at the warning, on a 1440 x 900 screen.
FIRST_RUN_SETTINGS = """<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple Computer//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
\t<key>WindowSetting</key>
\t<array>
\t\t<integer>570</integer>
\t\t<integer>300</integer>
\t\t<integer>150</integer>
\t\t<integer>150</integer>
\t\t<false/>
\t</array>
\t<key>Setting</key>
\t<array>
\t\t<true/>
\t\t<true/>
\t\t<true/>
\t\t<false/>
\t</array>
</dict>
</plist>
"""


def settings_file(config_home):
    return config_home / "larkmoor" / "Quillet AI" / "QuilletAI.plist"


def _warning(x, quillet):
    return wait_until(lambda: next((w for w in x.windows_of(quillet.pid) if x.title_of(w) == WARNING_TITLE), None),
                      what="the start-up warning")


def test_first_start_without_host_quits_and_writes_the_settings(processes, config_home):
    quillet = start_quillet(config_home)
    processes.append(quillet)
    _warning(X(), quillet)
    application = accessible_application(quillet.pid)
    click_accessible(find_accessible(application, "push button", "終了"))
    assert quillet.wait() == 0
    assert settings_file(config_home).read_text(encoding="utf-8") == FIRST_RUN_SETTINGS


def test_going_on_without_host_shows_the_palette_once_the_host_comes(processes, config_home, tmp_path):
    path = settings_file(config_home)
    path.parent.mkdir(parents=True)
    with path.open("wb") as file:
        plistlib.dump({"WindowSetting": [200, 400, 180, 220, False],
                       "Setting": [False, True, True, False]}, file)

    quillet = start_quillet(config_home)
    processes.append(quillet)
    x = X()
    _warning(x, quillet)
    application = accessible_application(quillet.pid)
    buttons = sorted(n.name for n in _buttons(application))
    assert buttons == ["終了", "続行"]
    screenshot("ask-warning")
    click_accessible(find_accessible(application, "push button", "続行"))
    wait_until(lambda: not [w for w in x.windows_of(quillet.pid) if x.title_of(w) == WARNING_TITLE],
               what="the warning gone")
    time.sleep(0.5)
    assert not x.windows_of(quillet.pid), "the palette stays hidden without the host"

    host = start_host(make_host_bundle(tmp_path / "Applications"), tmp_path / "host.log")
    processes.append(host)
    wait_until(lambda: x.active_pid() == host.pid, what="the host in front")
    palette = wait_until(lambda: x.windows_of(quillet.pid), what="the palette shown")[0]
    left, top, width, height = x.geometry_of(palette)
    assert (left, top, width, height) == (400, 200, 180, 220), "the stored geometry"

    # Quitting together is off: the host may go, the program stays.
    host.stop()
    time.sleep(1.0)
    assert quillet.running()


def _buttons(application):
    find_accessible(application, "push button")
    return [n for n in accessible_descendants(application) if n.getRoleName() == "push button"]
