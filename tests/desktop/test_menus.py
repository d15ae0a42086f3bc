"""The palette's settings menu on a real desktop: revealing the selected script in the file
manager, the preferences dialog and the about box, each handing the front back to the host."""

import os
import re
import time
from urllib.parse import quote

from desktop import (PROGRAM, accessible_application, choose_from_settings_menu, click, click_accessible,
                     close_window, find_accessible, log_lines, row_names, screenshot, start_file_manager,
                     start_palette_with_host, wait_until)

PREFS_TITLE = "Quillet AI 設定"
ROW_HEIGHT = 18
LIST_TOP = 18


def test_reveal_of_the_selected_script_reaches_the_file_manager(processes, config_home, tmp_path):
    log = tmp_path / "file-manager.log"
    processes.append(start_file_manager(log))
    x, host, quillet, palette, applications = start_palette_with_host(processes, config_home, tmp_path)
    left, top, _, _ = x.geometry_of(palette)
    click(left + 60, top + LIST_TOP + ROW_HEIGHT // 2)

    # The long menu: open, reveal, (separator), preferences, (separator), help, about.
    choose_from_settings_menu(x, quillet, palette, downs=2)
    script = applications / "Presets.localized" / "ja_JP" / "スクリプト" / "hello.jsx"
    uri = "file://" + quote(str(script))
    lines = wait_until(lambda: log_lines(log), what="the script revealed")
    time.sleep(0.3)
    assert log_lines(log) == lines, "one call: nothing the file manager does not offer"
    # The file manager comes forward by the startup id of the user's action that asked for it.
    assert len(lines) == 1 and re.fullmatch(rf"ShowItems {re.escape(uri)} startup-id=\S+_TIME[1-9][0-9]*", lines[0]), lines


def test_preferences_hide_the_palette_and_ok_brings_the_host_back_with_the_list_refreshed(
        processes, config_home, tmp_path):
    x, host, quillet, palette, _ = start_palette_with_host(processes, config_home, tmp_path)
    application = accessible_application(quillet.pid)
    wait_until(lambda: row_names(application) == ["hello"], what="the script listed without its extension")

    # Nothing selected: the short menu, preferences first.
    choose_from_settings_menu(x, quillet, palette, downs=1)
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
    wait_until(lambda: row_names(application) == ["hello.jsx"], what="the list refreshed with extensions")
    assert not [w for w in x.windows_of(quillet.pid) if x.title_of(w) == PREFS_TITLE]


def test_about_box_closes_with_the_host_in_front_again(processes, config_home, tmp_path):
    x, host, quillet, palette, _ = start_palette_with_host(processes, config_home, tmp_path)

    # The short menu's last entry.
    choose_from_settings_menu(x, quillet, palette, downs=3)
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


def test_help_opens_the_bundles_own_page_with_the_desktops_opener(processes, config_home, tmp_path):
    # A stand-in for the desktop's opener, first on PATH, that records what it was asked to open.
    tools = tmp_path / "tools"
    tools.mkdir()
    record = tmp_path / "opened"
    opener = tools / "xdg-open"
    opener.write_text(f"#!/bin/sh\nprintf '%s\\n' \"$@\" > '{record}'\n")
    opener.chmod(0o755)
    x, host, quillet, palette, _ = start_palette_with_host(
        processes, config_home, tmp_path, env={"PATH": f"{tools}:{os.environ['PATH']}"})

    # The short menu: preferences, (separator), help, about.
    choose_from_settings_menu(x, quillet, palette, downs=2)
    opened = wait_until(lambda: record.exists() and record.read_text().strip(), what="the help page opened")
    page = PROGRAM.parent.parent / "Resources" / "Help" / "index.html"
    assert opened == page.resolve().as_uri()
    assert '<html lang="ja">' in page.read_text(encoding="utf-8")
