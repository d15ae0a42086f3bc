"""Property lists of this session's applications that hold a NUL in a string, and a PkgInfo that
names the unknown creator: the palette still follows the host and the program quits cleanly."""

import plistlib

import pytest

from desktop import HOST_BUNDLE, X, ask_host_to_quit, make_host_bundle, start_host, start_quillet, wait_until
from test_hostile_files import other_application

HOST_INFO = {"CFBundleExecutable": "Adobe Illustrator", "CFBundleIdentifier": "com.adobe.illustrator",
             "CFBundleShortVersionString": "14.0.0", "CFBundleSignature": "ART5",
             "NSHumanReadableCopyright": "\u00a9\0 2008"}
XML_WITH_NUL = plistlib.dumps({**HOST_INFO, "NSHumanReadableCopyright": "\u00a9 2008"}).replace(
    "\u00a9 2008".encode(), "\u00a9\0 2008".encode())

# What each case writes: the host's Info.plist and PkgInfo (None: none), another bundle's Info.plist.
CASES = {
    "another bundle's binary Info.plist with a NUL in its signature":
        (None, "APPLART5", plistlib.dumps({"CFBundleSignature": "\u00e9\0AB"}, fmt=plistlib.FMT_BINARY)),
    "the host's binary Info.plist with a NUL in its copyright":
        (plistlib.dumps(HOST_INFO, fmt=plistlib.FMT_BINARY), None, None),
    "the host's XML Info.plist with a NUL in its copyright": (XML_WITH_NUL, None, None),
    "the host's PkgInfo naming the unknown creator": (None, "APPL????", None),
}


@pytest.mark.parametrize("case", CASES)
def test_the_palette_follows_the_host_past_them(processes, config_home, tmp_path, case):
    host_info, pkg_info, other_info = CASES[case]
    applications = tmp_path / "Applications"
    host_executable = make_host_bundle(applications)
    host_contents = applications / HOST_BUNDLE / "Contents"
    if host_info is not None:
        (host_contents / "Info.plist").write_bytes(host_info)
    (host_contents / "PkgInfo").unlink()
    if pkg_info is not None:
        (host_contents / "PkgInfo").write_text(pkg_info)
    if other_info is not None:
        (other_application(tmp_path, processes) / "Info.plist").write_bytes(other_info)

    host = start_host(host_executable, tmp_path / "host.log")
    processes.append(host)
    quillet = start_quillet(config_home)
    processes.append(quillet)
    x = X()
    wait_until(lambda: x.active_pid() == host.pid, what="the host in front")
    wait_until(lambda: x.windows_of(quillet.pid), what="the palette shown")
    ask_host_to_quit()
    assert host.wait() == 0
    assert quillet.wait() == 0
