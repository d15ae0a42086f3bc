"""The whole program as its users meet it: first start, the asking warning, the palette
following the host, and the settings file across runs."""

import plistlib
import subprocess
import time
from urllib.parse import quote

from desktop import (FIXTURES, Process, X, accessible_application, accessible_descendants, accessible_rows,
                     activate, ask_host_to_quit, choose_from_settings_menu, click, click_accessible,
                     find_accessible, log_lines, make_host_bundle, pop_up_menu_of, row_names, screenshot,
                     scripts_folder, start_host, start_palette_with_host, start_quillet, wait_until)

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


def _row(application, name):
    return wait_until(lambda: next((r for r in accessible_rows(application) if r.name == name), None),
                      what=f"the row {name!r}")


def _row_centre(row):
    import pyatspi

    extents = row.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x, extents.y + extents.height // 2


def test_an_opened_folder_stays_open_across_a_switch_away_and_back(processes, config_home, tmp_path):
    x, host, quillet, palette, _ = start_palette_with_host(
        processes, config_home, tmp_path, scripts=("Tools/inner.jsx", "top.jsx"))
    application = accessible_application(quillet.pid)
    left, middle = _row_centre(_row(application, "Tools"))
    click(left + 8, middle)  # the disclosure triangle
    wait_until(lambda: row_names(application) == ["Tools", "inner", "top"], what="the folder opened")

    other = Process([FIXTURES / "quillet-stand-in-host", "--plain"], name="another application")
    processes.append(other)
    other_window = wait_until(lambda: x.windows_of(other.pid), what="another application's window")[0]
    activate(other_window)
    wait_until(lambda: not x.viewable(palette), what="the palette hidden")
    activate(x.windows_of(host.pid)[0])
    wait_until(lambda: x.viewable(palette), what="the palette shown again")
    time.sleep(0.5)
    assert row_names(application) == ["Tools", "inner", "top"], "the refresh opens the folder again"


def test_flat_list_offers_a_folders_scripts_in_a_pop_up(processes, config_home, tmp_path):
    x, host, quillet, palette, applications = start_palette_with_host(
        processes, config_home, tmp_path, scripts=("Tools/b.jsx", "Tools/a.scpt", "Tools/notes.txt", "top.jsx"))
    application = accessible_application(quillet.pid)
    _row(application, "Tools")

    choose_from_settings_menu(x, quillet, palette, downs=1)  # nothing selected: "設定…" first
    click_accessible(find_accessible(application, "check box", "フォルダの中をリスト表示する"))
    click_accessible(find_accessible(application, "push button", "OK"))
    wait_until(lambda: x.active_pid() == host.pid and x.viewable(palette), what="the host and the palette back")
    wait_until(lambda: row_names(application) == ["Tools", "top"], what="the flat list")

    left, middle = _row_centre(_row(application, "Tools"))
    subprocess.run(["xdotool", "mousemove", "--sync", str(left + 30), str(middle),
                    "click", "--repeat", "2", "--delay", "80", "1"], check=True)
    wait_until(lambda: pop_up_menu_of(x, quillet.pid), what="the folder's pop-up")
    time.sleep(0.3)
    screenshot("folder-pop-up")
    # The entries "a" (a.scpt) then "b" (b.jsx): the second runs in the host.
    subprocess.run(["xdotool", "key", "--delay", "80", "Down", "Down", "Return"], check=True)
    script = scripts_folder(applications) / "Tools" / "b.jsx"
    wait_until(lambda: f"Open file://{quote(str(script))}" in log_lines(tmp_path / "host.log"),
               what="the host asked to run b.jsx")


def test_quitting_with_the_host_keeps_the_palettes_settings(processes, config_home, tmp_path):
    x, host, quillet, palette, _ = start_palette_with_host(processes, config_home, tmp_path)
    subprocess.run(["xdotool", "windowmove", "--sync", str(palette.id), "222", "333"], check=False)
    wait_until(lambda: x.geometry_of(palette)[:2] != (300, 570), what="the palette moved")
    time.sleep(0.3)
    left, top, width, height = x.geometry_of(palette)

    ask_host_to_quit()
    assert host.wait() == 0
    assert quillet.wait() == 0
    with settings_file(config_home).open("rb") as file:
        settings = plistlib.load(file)
    assert settings["WindowSetting"] == [top, left, width, height, False]
    assert settings["Setting"] == [True, True, True, False]
