"""The wizard in the user's language: the real binary started with
LANGUAGE=de loads the German catalogue from the standard place beside it
(the build's share/locale, as /usr/share/locale beside /usr/bin) and shows
its buttons in German.

Run by CTest with PILVO_SIM and PILVO_SETUP set to the built programs and
tests/support on PYTHONPATH.
"""

import os
import subprocess
import unittest

import e2e

WIZARD = os.environ.get("PILVO_SETUP")

desktop = e2e.Desktop()
setUpModule, tearDownModule = desktop.start, desktop.stop


class WizardInGerman(unittest.TestCase):
    def start_wizard(self, language, *sim_options):
        env = dict(desktop.env, LANGUAGE=language)
        program = e2e.SimulatedProgram([WIZARD], env, list(sim_options))
        self.addCleanup(program.stop)
        return e2e.find_application(program.pid)

    def test_buttons_are_in_german_under_language_de(self):
        app = self.start_wizard("de")

        e2e.find(app, "push button", "Weiter")
        e2e.find(app, "push button", "Programmieren und beenden")
        english = [node for node in e2e.find_all(app, role="push button")
                   if node.name in ("Next", "Previous", "Program and Exit")]
        self.assertEqual([], english)

    def test_a_language_without_a_catalogue_keeps_the_english_texts(self):
        app = self.start_wizard("fi", "--unplugged")

        e2e.find(app, "push button", "Next")
        e2e.find(app, "push button", "Exit")

    def test_help_is_in_german_without_a_display(self):
        env = {key: value for key, value in os.environ.items() if key != "DISPLAY"}
        env["LANGUAGE"] = "de"
        shown = subprocess.run([WIZARD, "--help"], env=env, capture_output=True, text=True,
                               timeout=e2e.scaled(30))

        self.assertEqual(0, shown.returncode, shown.stderr)
        self.assertTrue(shown.stdout.startswith("Aufruf: pilvo-setup [--version | --help]\n"),
                        shown.stdout)


if __name__ == "__main__":
    unittest.main()
