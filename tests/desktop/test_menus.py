"""The palette's settings menu on a real desktop: revealing the selected script in the file
manager, the preferences dialog and the about box, each handing the front back to the host."""

import subprocess
import time
from urllib.parse import quote

import Xlib.X

from desktop import (accessible_application, accessible_descendants, click, click_accessible,
                     close_window, find_accessible, log_lines, screenshot, start_file_manager,
                     start_palette_with_host, wait_until)

PREFS_TITLE = "Quillet AI 設定"
ROW_HEIGHT = 18
LIST_TOP = 18


def _pop_up_menu_of(x, pid):
    """The pop-up menu the program shows: a window of its own that the window manager does not
    frame."""
    for window in x.root.query_tree().children:
        try:
            attributes = window.get_attributes()
        except Exception:
            continue
        if attributes.override_redirect and attributes.map_state == Xlib.X.IsViewable and x.pid_of(window) == pid:
            return window
    return None


def _choose_from_settings_menu(x, quillet, palette, downs):
    """Opens the settings menu with the button at the palette's top right and takes the entry
    that many steps down."""
    left, top, width, _ = x.geometry_of(palette)
    click(left + width - 16 + 7, top + 7)
    wait_until(lambda: _pop_up_menu_of(x, quillet.pid), what="the settings menu")
    subprocess.run(["xdotool", "key", "--delay", "80"] + ["Down"] * downs + ["Return"], check=True)
    wait_until(lambda: not _pop_up_menu_of(x, quillet.pid), what="the settings menu closed")


def _row_names(application):
    return [node.name for node in accessible_descendants(application) if node.getRoleName() == "list item"]


def test_reveal_of_the_selected_script_reaches_the_file_manager(processes, config_home, tmp_path):
    log = tmp_path / "file-manager.log"
    processes.append(start_file_manager(log))
    x, host, quillet, palette, applications = start_palette_with_host(processes, config_home, tmp_path)
    left, top, _, _ = x.geometry_of(palette)
    click(left + 60, top + LIST_TOP + ROW_HEIGHT // 2)

    # The long menu: open, reveal, (separator), preferences, (separator), help, about.
    _choose_from_settings_menu(x, quillet, palette, downs=2)
    script = applications / "Presets.localized" / "ja_JP" / "スクリプト" / "hello.jsx"
    uri = "file://" + quote(str(script))
    wait_until(lambda: log_lines(log) == [f"ShowItems {uri}", "Activate"], what="the script revealed")


def test_preferences_hide_the_palette_and_ok_brings_the_host_back_with_the_list_refreshed(
        processes, config_home, tmp_path):
    x, host, quillet, palette, _ = start_palette_with_host(processes, config_home, tmp_path)
    application = accessible_application(quillet.pid)
    wait_until(lambda: _row_names(application) == ["hello"], what="the script listed without its extension")

    # Nothing selected: the short menu, preferences first.
    _choose_from_settings_menu(x, quillet, palette, downs=1)
    dialog = wait_until(lambda: next((w for w in x.windows_of(quillet.pid) if x.title_of(w) == PREFS_TITLE), None),
                        what="the preferences dialog")
    assert not x.viewable(palette), "the palette hides while the dialog is open"
    wait_until(lambda: x.active_window() is not None and x.active_window().id == dialog.id,
               what="the dialog in front")
    time.sleep(0.3)
    screenshot("preferences-dialog")

    click_accessible(find_accessible(application, "check box", "拡張子を表示する"))
    click_accessible(find_accessible(application, "push button", "OK"))
    wait_until(lambda: x.active_pid() == host.pid, what="the host back in front")
    wait_until(lambda: x.viewable(palette), what="the palette shown again")
    wait_until(lambda: _row_names(application) == ["hello.jsx"], what="the list refreshed with extensions")
    assert not [w for w in x.windows_of(quillet.pid) if x.title_of(w) == PREFS_TITLE]


def test_about_box_closes_with_the_host_in_front_again(processes, config_home, tmp_path):
    x, host, quillet, palette, _ = start_palette_with_host(processes, config_home, tmp_path)

    # The short menu's last entry.
    _choose_from_settings_menu(x, quillet, palette, downs=3)
    about = wait_until(lambda: next((w for w in x.windows_of(quillet.pid) if w.id != palette.id), None),
                       what="the about box")
    wait_until(lambda: x.active_pid() == quillet.pid, what="this application in front")
    wait_until(lambda: not x.viewable(palette), what="the palette hidden")
    application = accessible_application(quillet.pid)
    find_accessible(application, "label", "Quillet AI")
    time.sleep(0.3)
    screenshot("about-box")

    close_window(about)
    wait_until(lambda: x.active_pid() == host.pid, what="the host back in front")
    wait_until(lambda: x.viewable(palette), what="the palette shown again")
    assert not x.viewable(about)
