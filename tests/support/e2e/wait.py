"""Polling with a deadline, the only way the e2e library waits."""

import os
import time


def _time_factor():
    text = os.environ.get("PILVO_TEST_TIME_FACTOR", "1")
    try:
        factor = float(text)
    except ValueError:
        factor = 0.0
    if not factor > 0:
        raise ValueError(f"PILVO_TEST_TIME_FACTOR={text!r}: expected a positive number")
    return factor


# Every deadline of the e2e library is multiplied by this factor. Instrumented
# builds (AddressSanitizer) run the programs several times slower; their test
# run sets PILVO_TEST_TIME_FACTOR so that a wait keeps the same margin there.
TIME_FACTOR = _time_factor()


def scaled(seconds):
    """``seconds`` stretched by PILVO_TEST_TIME_FACTOR; for any deadline a test sets."""
    return seconds * TIME_FACTOR


class WaitTimeout(AssertionError):
    """A condition did not come true in time."""


def wait_until(condition, timeout=10.0, interval=0.05, message=None):
    """Calls ``condition`` until it returns a true value and returns that value.

    Raises WaitTimeout with ``message`` (or the condition's name) once
    ``timeout`` seconds (scaled by PILVO_TEST_TIME_FACTOR) have passed.
    Exceptions from ``condition`` count as "not yet" (an accessible of a window
    being built may vanish under us), and the last one is chained to the
    timeout.
    """
    timeout = scaled(timeout)
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = condition()
            if value:
                return value
        except Exception as error:  # noqa: BLE001 - retried until the deadline
            last_error = error
        if time.monotonic() >= deadline:
            what = message or getattr(condition, "__name__", "condition")
            raise WaitTimeout(f"timed out after {timeout:g} s waiting for {what}") from last_error
        time.sleep(interval)
