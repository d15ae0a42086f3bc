"""The program as a user installs it: `cmake --install` into a scratch prefix, started from its
menu entry's command, and the Debian package that cpack makes of the same build."""

import configparser
import os
import shlex
import struct
import subprocess
from pathlib import Path

import pytest

from desktop import BUILD, Process, X, accessible_application, accessible_descendants, click_accessible, \
    find_accessible, wait_until

WARNING_TITLE = "Quillet AI の警告"
ENTRY = Path("share/applications/com.larkmoor.QuilletAI.desktop")
ICON_NAME = "com.larkmoor.QuilletAI"
# What the program needs at run time that no linker sees, so that dpkg-shlibdeps cannot find it.
RUN_TIME_PIECES = ["qt6-image-formats-plugins", "libglib2.0-bin", "fonts-ipafont-gothic | fonts-noto-cjk",
                   "shared-mime-info", "adwaita-icon-theme"]


def run(*argv):
    result = subprocess.run(argv, capture_output=True, text=True)
    assert result.returncode == 0, f"{argv[0]} failed:\n{result.stdout}{result.stderr}"
    return result.stdout


@pytest.fixture(scope="module")
def prefix(tmp_path_factory):
    folder = tmp_path_factory.mktemp("prefix")
    run("cmake", "--install", BUILD, "--prefix", folder)
    return folder


def desktop_entry(path):
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(path, encoding="utf-8")
    return parser["Desktop Entry"]


def installed_files(root):
    """Every file and link under root, relative to it, with a link's target."""
    return {(str(path.relative_to(root)), os.readlink(path) if path.is_symlink() else None)
            for path in root.rglob("*") if path.is_symlink() or path.is_file()}


def png_size(path):
    with path.open("rb") as file:
        header = file.read(24)
    assert header[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is no PNG file"
    return struct.unpack(">II", header[16:24])


def test_the_menu_entry_starts_the_installed_bundle_which_warns_that_no_host_runs(prefix, processes,
                                                                                  config_home):
    entry = desktop_entry(prefix / ENTRY)
    argv = shlex.split(entry["Exec"])
    path = f"{prefix / 'bin'}{os.pathsep}{os.environ['PATH']}"
    quillet = Process(argv, env={"PATH": path, "XDG_CONFIG_HOME": str(config_home)}, name="installed Quillet AI")
    processes.append(quillet)
    executable = Path(f"/proc/{quillet.pid}/exe").resolve()
    assert executable.is_relative_to(prefix), "the launcher runs the installed bundle's executable"
    bundle = executable.parents[2]
    assert installed_files(bundle) == installed_files(BUILD / "Quillet AI.app"), \
        "the bundle is installed whole: its pictures, script items, help page and library"

    x = X()
    warning = wait_until(lambda: next((w for w in x.windows_of(quillet.pid) if x.title_of(w) == WARNING_TITLE),
                                      None), what="the start-up warning")
    assert warning.get_wm_class()[1] == entry["StartupWMClass"], "the desktop matches the window to its entry"
    application = accessible_application(quillet.pid)
    quit_button = find_accessible(application, "push button", "終了")
    buttons = [n.name for n in accessible_descendants(application) if n.getRoleName() == "push button"]
    assert buttons == ["終了"], "the quit-only warning offers one button"
    click_accessible(quit_button)
    assert quillet.wait() == 0


def test_the_installed_menu_entry_is_valid_and_its_icon_comes_in_the_theme_sizes(prefix):
    assert run("desktop-file-validate", prefix / ENTRY) == "", "no error, warning or hint"
    entry = desktop_entry(prefix / ENTRY)
    assert (entry["Name"], entry["Name[ja]"], entry["Icon"]) == ("Quillet AI", "クイレット", ICON_NAME)
    for size in (16, 32, 48, 64, 128, 256):
        icon = prefix / "share" / "icons" / "hicolor" / f"{size}x{size}" / "apps" / f"{ICON_NAME}.png"
        assert png_size(icon) == (size, size)


def test_the_debian_package_holds_the_installed_files_and_names_what_no_linker_sees(prefix, tmp_path):
    run("cpack", "-G", "DEB", "--config", BUILD / "CPackConfig.cmake", "-B", tmp_path)
    (package,) = tmp_path.glob("*.deb")
    assert run("dpkg-deb", "-f", package, "Package").strip() == "quillet-ai"
    depends = run("dpkg-deb", "-f", package, "Depends").strip().split(", ")
    for piece in RUN_TIME_PIECES:
        assert piece in depends
    assert "libqt6widgets6" in {d.split()[0] for d in depends}, "dpkg-shlibdeps found the shared libraries"

    root = tmp_path / "root"
    run("dpkg-deb", "-x", package, root)
    assert installed_files(root / "usr") == installed_files(prefix)
