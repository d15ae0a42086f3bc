import sys
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parent))

import desktop  # noqa: E402


@pytest.fixture
def processes():
    """Programs a test starts; whatever still runs at its end is stopped."""
    started = []
    yield started
    for process in reversed(started):
        process.stop()


@pytest.fixture
def config_home(tmp_path):
    folder = tmp_path / "config"
    folder.mkdir()
    return folder


@pytest.fixture(autouse=True)
def screenshot_on_failure(request):
    yield
    report = getattr(request.node, "report_call", None)
    if report is not None and report.failed:
        desktop.screenshot(f"{request.node.name}-failed")


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    outcome = yield
    report = outcome.get_result()
    if report.when == "call":
        item.report_call = report
