import signal
import sys
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parent))

import desktop  # noqa: E402

# A hang fails the test with its name instead of holding up the run: each of a test's setup,
# call and teardown has this long.
PHASE_TIMEOUT_SECONDS = 120


def _timed_out(signum, frame):
    pytest.fail(f"timed out after {PHASE_TIMEOUT_SECONDS} s", pytrace=True)


def _bounded():
    previous = signal.signal(signal.SIGALRM, _timed_out)
    signal.alarm(PHASE_TIMEOUT_SECONDS)
    try:
        yield
    finally:
        signal.alarm(0)
        signal.signal(signal.SIGALRM, previous)


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_setup(item):
    yield from _bounded()


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_call(item):
    yield from _bounded()


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_teardown(item, nextitem):
    yield from _bounded()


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
