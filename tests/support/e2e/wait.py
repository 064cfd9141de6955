"""Polling with a deadline, the only way the e2e library waits."""

import time


class WaitTimeout(AssertionError):
    """A condition did not come true in time."""


def wait_until(condition, timeout=10.0, interval=0.05, message=None):
    """Calls ``condition`` until it returns a true value and returns that value.

    Raises WaitTimeout with ``message`` (or the condition's name) once
    ``timeout`` seconds have passed. Exceptions from ``condition`` count as
    "not yet" (an accessible of a window being built may vanish under us), and
    the last one is chained to the timeout.
    """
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
            raise WaitTimeout(f"timed out after {timeout} s waiting for {what}") from last_error
        time.sleep(interval)
