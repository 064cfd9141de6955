"""The save and load pages of the real wizard binary, through the toolkit's
real GTK file chooser, against a simulated Pilvo: a configuration saved to a
file, the settings changed on other pages, the file loaded back and the
device programmed with it, compared with the literal record.

Run by CTest with PILVO_SIM and PILVO_SETUP set to the built programs and
tests/support on PYTHONPATH.
"""

import os
import tempfile
import unittest

import e2e

from e2e.record import RECORD_SIZE, byte_diff

WIZARD = os.environ.get("PILVO_SETUP")

# Every field unlike the simulator's default record: 10.20.30.40/255.255.0.0,
# remote control on, DHCP server off, LED address 77, name "Rigging Loft",
# serial 2345, port 1 input on sACN 4000, port 2 output on Art-Net 0x35. The
# reserved fields are 0 and each direction copy equals its direction, as the
# wizard writes them, so the record written back is this one exactly.
RECORD = bytes.fromhex(
    "281e140a" "0000ffff" "00000000" "01000000" "4d00"
    + b"Rigging Loft".hex().ljust(36, "0")
    + "02a1b2c3d4e5" "2909"
    "0101a01200000000"
    "0202350200000000")
assert len(RECORD) == RECORD_SIZE

desktop = e2e.Desktop()
setUpModule, tearDownModule = desktop.start, desktop.stop


class WizardFiles(unittest.TestCase):
    def setUp(self):
        directory = tempfile.TemporaryDirectory(prefix="pilvo-files-")
        self.addCleanup(directory.cleanup)
        self.directory = directory.name
        # The file chooser keeps recent files under the data folder and its
        # own settings (last folder, location mode) through GSettings: a
        # private folder and the memory backend keep both from the user's
        # home and from the next run.
        data = tempfile.TemporaryDirectory(prefix="pilvo-files-data-")
        self.addCleanup(data.cleanup)
        environment = dict(desktop.env, XDG_DATA_HOME=data.name, GSETTINGS_BACKEND="memory")
        self.program = e2e.SimulatedProgram([WIZARD], environment, ["--record", RECORD.hex()])
        self.addCleanup(self.program.stop)
        self.app = e2e.find_application(self.program.pid)
        e2e.find(self.app, "push button", "Program and Exit")

    def next_page(self, times=1):
        for _ in range(times):
            e2e.click(e2e.find(self.app, "push button", "Next"))

    def previous_page(self, times=1):
        for _ in range(times):
            e2e.click(e2e.find(self.app, "push button", "Previous"))

    def open_chooser(self, button, title):
        # The button's handler runs the dialog modally: pressed with the
        # pointer, since an AT-SPI click would wait for the handler to return.
        e2e.press(desktop, e2e.find(self.app, "push button", button))
        return e2e.find(self.app, "file chooser", title)

    def wait_closed(self, role, name):
        e2e.wait_until(lambda: not e2e.find_all(self.app, role, name),
                       message=f"the {role} {name!r} to close")

    def save_as(self, typed, chooser=None):
        """Presses "Save to file" (unless its dialog is open) and types
        ``typed`` as the file name."""
        chooser = chooser or self.open_chooser("Save to file", "Save my Pilvo's configuration")
        # The name field has the keyboard, its proposal "Pilvo.plv" selected
        # but for the suffix; GTK takes a full path typed there.
        name = e2e.find(chooser, "text")
        # Typed key by key, the chooser's inline completion of folder names
        # can land inside the path ("/tmp/p" became "/tp/p"): the path goes
        # in at once, as when pasted.
        e2e.set_text(name, typed)
        e2e.wait_for_text(name, typed)
        desktop.xdotool("key", "Return")

    def answer_replace_question(self, path, answer):
        question = e2e.find(self.app, "alert", "Question")
        e2e.find(question, "label",
                 f'A file named "{path}" already exists. Do you want to replace it?')
        e2e.press(desktop, e2e.find(question, "push button", answer))
        self.wait_closed("alert", "Question")

    def load(self, path):
        """Presses "Load from file" and opens ``path`` through the location field."""
        chooser = self.open_chooser("Load from file", "Load my Pilvo's configuration")
        desktop.xdotool("key", "ctrl+l")
        location = e2e.wait_until(
            lambda: [field for field in e2e.find_all(chooser, "text")
                     if "focused" in e2e.states(field)],
            message="the location field")[0]
        # The open dialog completes a typed path inline, from folder listings
        # it reads in the background; a completion that arrives after the next
        # keystroke lands inside the path ("/tmp/x" typed became "/tmp/p/x").
        # The path goes in at once, as when pasted; Return is a key press.
        e2e.set_text(location, path)
        e2e.wait_for_text(location, path)
        # Return before the chooser has taken the location in is lost: it
        # enables "Open" once it has.
        open_button = e2e.find(chooser, "push button", "Open")
        e2e.wait_until(lambda: "sensitive" in e2e.states(open_button),
                       message="the Open button to be enabled")
        desktop.xdotool("key", "Return")
        self.wait_closed("file chooser", "Load my Pilvo's configuration")

    def wait_for_status(self, text):
        """Waits until the page's status line says ``text`` (it wraps long lines)."""
        e2e.wait_until(lambda: [label for label in e2e.find_all(self.app, "label")
                                if " ".join(e2e.text_of(label).split()) == text],
                       message=f"the status line {text!r}")

    def stdout_lines(self):
        return self.program.stdout_text().splitlines()

    def test_saved_file_loaded_back_programs_the_device_with_its_values(self):
        self.next_page()
        self.save_as(os.path.join(self.directory, "rigging"))

        saved = os.path.join(self.directory, "rigging.plv")
        e2e.wait_until(lambda: os.path.exists(saved), message="rigging.plv")
        self.wait_closed("file chooser", "Save my Pilvo's configuration")
        self.assertEqual(["rigging.plv"], os.listdir(self.directory))
        self.assertEqual(["Save"], self.stdout_lines())
        self.wait_for_status(f"Saved my Pilvo's configuration to {saved}")

        # Away from the file: port 1 on Art-Net, another name.
        self.next_page(2)
        e2e.choose(desktop, e2e.find_labelled(self.app, "combo box", "Type"), "Art-Net")
        self.next_page(3)
        name = e2e.find_labelled(self.app, "text", "Pilvo Name")
        self.assertEqual("Rigging Loft", e2e.text_of(name))
        e2e.replace_text(desktop, name, "Stage left")
        e2e.wait_for_text(name, "Stage left")

        self.previous_page(4)
        self.load(saved)
        self.assertEqual(["Save", "Load"], self.stdout_lines())
        self.wait_for_status(f"Loaded my Pilvo's configuration from {saved}")

        # The pages show the file's values again.
        self.next_page()
        e2e.wait_for_text(e2e.find_labelled(self.app, "combo box", "Type"), "sACN")
        self.next_page(3)
        e2e.wait_for_text(e2e.find_labelled(self.app, "text", "Pilvo Name"), "Rigging Loft")

        e2e.click(e2e.find(self.app, "push button", "Program and Exit"))
        self.assertEqual(0, desktop.wait_exit(self.program))
        writes = self.program.sim.writes(0)
        self.assertEqual(1, len(writes), "exactly one report written")
        written = writes[0][:RECORD_SIZE]
        # The file holds every value the pages set, and the device keeps its
        # MAC address and serial number: the device's record comes back.
        self.assertEqual(RECORD, written, "\n" + byte_diff(written, RECORD))

    def test_typed_name_whose_file_with_suffix_exists_is_replaced_only_when_confirmed(self):
        existing = os.path.join(self.directory, "settings.plv")
        earlier = "earlier settings\n"
        with open(existing, "w", encoding="utf-8") as handle:
            handle.write(earlier)
        self.next_page()

        self.save_as(os.path.join(self.directory, "settings"))
        self.answer_replace_question(existing, "No")
        # The dialog opens again only once the handler that asked returned.
        chooser = self.open_chooser("Save to file", "Save my Pilvo's configuration")
        with open(existing, encoding="utf-8") as handle:
            self.assertEqual(earlier, handle.read())
        self.assertEqual(["settings.plv"], os.listdir(self.directory),
                         "nothing under the typed name, no temporary file left")

        self.save_as(os.path.join(self.directory, "settings"), chooser)
        self.answer_replace_question(existing, "Yes")

        def replaced():
            with open(existing, encoding="utf-8") as handle:
                return 'Name="Rigging Loft"' in handle.read()

        e2e.wait_until(replaced, message="settings.plv replaced by the configuration")
        self.assertEqual(["settings.plv"], os.listdir(self.directory))
        self.assertEqual(["Save", "Save"], self.stdout_lines())
        self.assertTrue(self.program.running())


if __name__ == "__main__":
    unittest.main()
