"""The real wizard's window as a user's desktop shows it: openbox manages a
1024x600 screen (a small laptop), and the user may have larger text
(GDK_DPI_SCALE=1.5). The window must open whole and centred on the screen,
every button and the port summary must show whole, and the user may resize
it, though not below 600x390.

Run by CTest with PILVO_SIM and PILVO_SETUP set to the built programs and
tests/support on PYTHONPATH.
"""

import os
import subprocess
import unittest

import e2e

WIZARD = os.environ.get("PILVO_SETUP")
SCREEN = (1024, 600)
MIN_SIZE = (600, 390)

desktop = e2e.Desktop(*SCREEN, window_manager=True)
setUpModule, tearDownModule = desktop.start, desktop.stop


def inside(inner, outer):
    x, y, width, height = inner
    ox, oy, owidth, oheight = outer
    return x >= ox and y >= oy and x + width <= ox + owidth and y + height <= oy + oheight


def centred(window):
    """Centred across the screen (openbox adds its title bar above the
    client area, so only the horizontal centre is exact)."""
    return abs(window[0] + window[2] // 2 - SCREEN[0] // 2) <= 16


class WizardWindow(unittest.TestCase):
    def start_wizard(self, scale=None):
        env = {"GDK_DPI_SCALE": scale} if scale else {}
        program = desktop.start_program([WIZARD], env=env)
        self.addCleanup(program.stop)
        app = e2e.find_application(program.pid)
        frame = e2e.find(app, "frame")
        e2e.find(app, "push button", "Program and Exit")
        # The wizard builds the other pages once the first has painted, fits
        # itself to the largest and centres itself again; openbox may first
        # show it where its own policy puts new windows. The window the
        # user is left with is the one to measure.
        e2e.find(app, "label", "Save my Pilvo's configuration?", showing=False)
        seen = []

        def settled_and_centred():
            # Two polls alike: a move or resize asked for has been carried out.
            seen.append(e2e.extents(frame))
            return len(seen) > 1 and seen[-1] == seen[-2] and centred(seen[-1])

        e2e.wait_until(settled_and_centred, interval=0.1,
                       message="the wizard to settle, centred on the screen")
        return program, app, frame

    def assert_shows_whole(self, app, frame, scale):
        screen = (0, 0, *SCREEN)
        window = e2e.extents(frame)
        self.assertTrue(inside(window, screen), f"the window {window} on the screen {screen}")
        self.assertGreaterEqual(window[2], MIN_SIZE[0])
        self.assertGreaterEqual(window[3], MIN_SIZE[1])
        self.assertTrue(centred(window), f"centred, not {window}")
        for name in ("Program and Exit", "Previous", "Next"):
            button = e2e.extents(e2e.find(app, "push button", name, showing=False))
            self.assertTrue(inside(button, window), f"{name!r} {button} inside {window}")
        return window

    def test_opens_whole_and_centred_at_normal_and_larger_text(self):
        sizes = {}
        for scale in (None, "1.5"):
            with self.subTest(scale=scale):
                program, app, frame = self.start_wizard(scale)
                window = self.assert_shows_whole(app, frame, scale)
                sizes[scale] = window[2:]

                # The port page's summary shows whole too.
                for _ in range(3):
                    e2e.click(e2e.find(app, "push button", "Next"))
                summary = e2e.wait_until(
                    lambda: [label for label in e2e.find_all(app, "label")
                             if "showing" in e2e.states(label)
                             and e2e.text_of(label).startswith(("Output", "Input"))],
                    message="the port summary")[0]
                self.assertTrue(inside(e2e.extents(summary), window),
                                f"the summary {e2e.extents(summary)} inside {window}")
                program.stop()
        # The port page's rows need more room with larger text.
        larger, normal = sizes["1.5"], sizes[None]
        self.assertTrue(larger[0] >= normal[0] and larger[1] >= normal[1]
                        and larger != normal, f"larger text, a larger window: {larger}")

    def window_of(self, program):
        """The X window of the program's frame."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.pid)],
                               env=desktop.env, capture_output=True, text=True).stdout.split()
        self.assertEqual(1, len(found), f"one window of the wizard, not {found}")
        return found[0]

    def test_the_user_may_resize_it_but_not_below_its_smallest_size(self):
        program, app, frame = self.start_wizard()
        # Once every page is built the wizard has fitted itself; the user
        # resizes after that.
        e2e.click(e2e.find(app, "push button", "Next"))
        e2e.find(app, "label", "Save my Pilvo's configuration?")
        window = self.window_of(program)
        before = e2e.extents(frame)

        desktop.xdotool("windowsize", window, "900", "560")
        e2e.wait_until(lambda: e2e.extents(frame)[2] >= 880,
                       message="the window to grow to 900 wide")
        next_button = e2e.extents(e2e.find(app, "push button", "Next"))
        self.assertTrue(inside(next_button, e2e.extents(frame)), "the buttons follow the size")

        desktop.xdotool("windowsize", window, "300", "200")
        e2e.wait_until(lambda: e2e.extents(frame)[2] < 880,
                       message="the window to shrink")
        width, height = e2e.extents(frame)[2:]
        self.assertGreaterEqual(width, MIN_SIZE[0])
        self.assertGreaterEqual(height, MIN_SIZE[1])
        self.assertGreaterEqual(before[2], MIN_SIZE[0])

    def test_the_close_button_asks_about_unwritten_edits(self):
        program, app, frame = self.start_wizard()
        for _ in range(6):
            e2e.click(e2e.find(app, "push button", "Next"))
        name = e2e.find_labelled(app, "text", "Pilvo Name")
        e2e.replace_text(desktop, name, "Truss")
        e2e.wait_for_text(name, "Truss")

        # The window manager's close (WM_DELETE_WINDOW), as its close button
        # and openbox's Alt+F4 send it.
        desktop.xdotool("windowactivate", "--sync", self.window_of(program))
        desktop.xdotool("key", "alt+F4")
        alert = e2e.find(app, "alert")
        e2e.press(desktop, e2e.find(alert, "push button", "Keep editing"))
        e2e.wait_until(lambda: "showing" not in e2e.states(alert),
                       message="the question to close")
        self.assertTrue(program.running())


if __name__ == "__main__":
    unittest.main()
