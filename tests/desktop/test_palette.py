"""The palette as a floating window: where it opens, that it floats and never takes the
focus, and that closing it ends the program."""

import subprocess
import time

from desktop import (accessible_application, choose_from_settings_menu, click, click_accessible, close_window,
                     find_accessible, pop_up_menu_of, screenshot, start_palette_with_host, wait_until)

PREFS_TITLE = "Quillet AI 設定"


def test_palette_floats_at_the_default_geometry_without_focus(processes, config_home, tmp_path):
    x, host, quillet, palette, _ = start_palette_with_host(processes, config_home, tmp_path)
    left, top, width, height = x.geometry_of(palette)
    # Default geometry on a 1440 x 900 screen: top 570, left 300, 150 x 150.
    assert (width, height) == (150, 150)
    assert (left, top) == (300, 570)
    assert "_NET_WM_STATE_ABOVE" in x.state_of(palette)
    hints = palette.get_wm_hints()
    assert hints is not None and not hints.input, "the palette never asks for the input focus"
    time.sleep(0.5)  # let it paint before the picture is taken
    screenshot("palette-floating")

    host_window = x.active_window()
    # A click in the list, a double-click in the list and one on the tab bar.
    click(left + 60, top + 60)
    assert x.active_window().id == host_window.id
    subprocess.run(["xdotool", "mousemove", "--sync", str(left + 60), str(top + 80),
                    "click", "--repeat", "2", "--delay", "60", "1"], check=True)
    assert x.active_window().id == host_window.id
    assert x.active_pid() == host.pid


def test_closing_the_palette_ends_the_program_with_status_zero(processes, config_home, tmp_path):
    x, host, quillet, palette, _ = start_palette_with_host(processes, config_home, tmp_path)
    close_window(palette)
    assert quillet.wait() == 0
    assert host.running(), "the host goes on"


def test_only_the_tab_bar_shades_and_the_dialogs_stand_as_the_framework_places_them(processes, config_home,
                                                                                     tmp_path):
    x, host, quillet, palette, _ = start_palette_with_host(processes, config_home, tmp_path)
    left, top, width, height = x.geometry_of(palette)
    assert height == 150

    def double_click(at_x, at_y):
        subprocess.run(["xdotool", "mousemove", "--sync", str(at_x), str(at_y),
                        "click", "--repeat", "2", "--delay", "80", "1"], check=True)

    # The label "スクリプト" and the settings button lie on the tab bar; neither shades.
    double_click(left + 30, top + 8)
    double_click(left + width - 16 + 7, top + 7)
    time.sleep(0.3)
    if pop_up_menu_of(x, quillet.pid):
        subprocess.run(["xdotool", "key", "Escape"], check=True)
    wait_until(lambda: not pop_up_menu_of(x, quillet.pid), what="no menu left open")
    time.sleep(0.5)
    assert x.geometry_of(palette)[3] == 150, "only the tab bar itself shades"
    double_click(left + 90, top + 8)
    wait_until(lambda: x.geometry_of(palette)[3] == 16, what="the palette shaded")
    double_click(left + 90, top + 8)
    wait_until(lambda: x.geometry_of(palette)[3] == 150, what="the palette unshaded")

    # The preferences dialog in the middle of the 1440 x 900 screen.
    choose_from_settings_menu(x, quillet, palette, downs=1)
    dialog = wait_until(lambda: next((w for w in x.windows_of(quillet.pid) if x.title_of(w) == PREFS_TITLE), None),
                        what="the preferences dialog")
    dialog_left, dialog_top, dialog_width, dialog_height = x.geometry_of(dialog)
    assert (dialog_width, dialog_height) == (319, 204)
    assert abs(dialog_left - (1440 - 319) // 2) <= 1 and abs(dialog_top - (900 - 204) // 2) <= 1, \
        f"the dialog stands at {dialog_left}, {dialog_top}"
    application = accessible_application(quillet.pid)
    click_accessible(find_accessible(application, "push button", "キャンセル"))
    wait_until(lambda: x.active_pid() == host.pid, what="the host back in front")
    wait_until(lambda: x.viewable(palette), what="the palette shown again")

    # The about box has no title, not even the program's name.
    choose_from_settings_menu(x, quillet, palette, downs=3)
    about = wait_until(lambda: next((w for w in x.windows_of(quillet.pid) if w.id != palette.id), None),
                       what="the about box")
    assert x.title_of(about) == ""
    close_window(about)
    wait_until(lambda: x.active_pid() == host.pid, what="the host back in front")
