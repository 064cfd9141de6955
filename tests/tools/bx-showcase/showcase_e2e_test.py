"""bx-showcase driven as a person would, through AT-SPI and real input: a rig
generated from the menu, a filter typed, fixtures selected in the list, one
value changed in the property grid for all of them, undone and redone with
the keys, the rig saved (in its order and sorted) through the real GTK file
chooser, loaded back, and every file checked.

Run by CTest with BX_SHOWCASE set to the built program and tests/support on
PYTHONPATH.
"""

import os
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

import e2e

SHOWCASE = os.environ.get("BX_SHOWCASE")
TYPES = ["Beam", "Dimmer", "LED Bar", "Profile", "Spot", "Strobe", "Wash"]
# The property grid's rows, top to bottom: categories and their properties.
GRID_ROWS = ("General", "Name", "Type", "Serial", "Patch", "Universe", "Address", "Look",
             "Colour", "Position")

desktop = e2e.Desktop()
setUpModule, tearDownModule = desktop.start, desktop.stop


def read_rig(path):
    """The fixtures of a saved rig, in file order: dicts of their values."""
    root = ElementTree.parse(path).getroot()
    assert root.tag == "Fixtures" and root.get("version") == "1.0", root.attrib
    fixtures = []
    for element in root:
        general, patch = element.find("General"), element.find("Patch")
        fixtures.append({"name": general.get("Name"), "type": TYPES[int(general.get("Type"))],
                         "universe": int(patch.get("Universe")),
                         "address": int(patch.get("Address"))})
    return fixtures


class Showcase(unittest.TestCase):
    def setUp(self):
        directory = tempfile.TemporaryDirectory(prefix="showcase-e2e-")
        self.addCleanup(directory.cleanup)
        self.directory = directory.name
        # The file chooser keeps recent files and its settings: a private
        # folder and the memory backend keep both from the user's home.
        self.program = desktop.start_plain_program(
            [SHOWCASE], env={"XDG_DATA_HOME": self.directory, "GSETTINGS_BACKEND": "memory"})
        self.addCleanup(self.program.stop)
        self.app = e2e.find_application(self.program.pid)
        self.frame = e2e.find(self.app, "frame", "bx Showcase")

    # What the window says about the list: "Showing 7 of 20 fixtures, 3 selected".
    def summary(self):
        for label in e2e.find_all(self.app, "label"):
            if label.name.startswith("Showing") or label.name.startswith("The rig"):
                return label.name
        return None

    def wait_summary(self, expected):
        matches = expected if callable(expected) else (lambda text: text == expected)
        return e2e.wait_until(lambda: matches(self.summary() or "") and self.summary(),
                              message=f"the summary {expected!r}, not {self.summary()!r}")

    def menu(self, menu, item):
        """Chooses a menu item with the pointer (its handler may open a modal dialog)."""
        e2e.press(desktop, e2e.find(self.frame, "menu", menu))
        e2e.press(desktop, e2e.find(self.frame, "menu item", item))

    def generate(self, count):
        self.menu("File", "Generate Fixtures...")
        dialog = e2e.find(self.app, "frame", "Generate Fixtures")
        e2e.replace_text(desktop, e2e.find(dialog, "spin button"), str(count))
        e2e.press(desktop, e2e.find(dialog, "push button", "OK"))

    def save(self, item, title, name):
        self.menu("File", item)
        chooser = e2e.find(self.app, "file chooser", title)
        path = os.path.join(self.directory, name)
        e2e.save_in_chooser(desktop, chooser, path)
        e2e.wait_until(lambda: not e2e.find_all(self.app, "file chooser", title),
                       message="the file chooser to close")
        e2e.wait_until(lambda: os.path.exists(path), message=path)
        return read_rig(path)

    def open(self, path):
        self.menu("File", "Open...")
        chooser = e2e.find(self.app, "file chooser", "Open a fixture list")
        e2e.open_in_chooser(desktop, chooser, path)

    def select_first_rows(self, count):
        """Clicks the first row of the list and extends the selection with Shift+Down."""
        x, y, _, _ = e2e.extents(e2e.find(self.app, "scroll pane", "Fixtures"))
        # Below the column titles, in the first row.
        e2e.click_at(desktop, x + 40, y + 36)
        for _ in range(count - 1):
            desktop.xdotool("key", "shift+Down")

    def edit_in_grid(self, label, value):
        """Clicks the value of the grid's row named ``label``, types the value
        and commits it with Return. The rows' height is taken from the first
        property's editor, one row below the grid's top (its category)."""
        grid = e2e.find(self.app, "scroll pane", "Properties")
        x, y, width, _ = e2e.extents(grid)

        def editor_after_click(name, row_y):
            for field in e2e.find_all(grid, "text", name):
                if "showing" in e2e.states(field):
                    return field
            # A row shows its editor a layout pass after it was chosen, and
            # the first click may only give the grid the focus. A click
            # chooses the same row however often it comes (unlike walking
            # with the arrow keys, which ran past rows whose editor had not
            # shown yet); clicks come slower than a double click.
            e2e.click_at(desktop, x + width * 3 // 4, row_y)
            return None

        first = e2e.wait_until(lambda: editor_after_click(GRID_ROWS[1], y + 30), interval=0.6,
                               message=f"the grid's editor of {GRID_ROWS[1]!r}")
        row_height = e2e.extents(first)[1] - y
        row_y = y + GRID_ROWS.index(label) * row_height + row_height // 2
        field = e2e.wait_until(lambda: editor_after_click(label, row_y), interval=0.6,
                               message=f"the grid's editor of {label!r}")
        e2e.replace_text(desktop, field, value)
        e2e.wait_for_text(field, value)
        desktop.xdotool("key", "Return")

    def test_filter_select_edit_for_all_undo_redo_save_and_load(self):
        self.wait_summary(lambda text: text.startswith("The rig is empty"))
        self.generate(20)
        self.wait_summary("Showing 20 of 20 fixtures, 0 selected")
        generated = self.save("Save...", "Save the fixture list", "generated.xml")
        self.assertEqual(20, len(generated))
        self.assertEqual({1}, {fixture["universe"] for fixture in generated})
        washes = [fixture for fixture in generated if fixture["type"] == "Wash"]
        self.assertGreaterEqual(len(washes), 3)

        # A word searches names and types: the washes, once the typing rests.
        e2e.type_text(desktop, e2e.find(self.app, "text", "Filter"), "wash")
        self.wait_summary(f"Showing {len(washes)} of 20 fixtures, 0 selected")
        self.select_first_rows(3)
        self.wait_summary(f"Showing {len(washes)} of 20 fixtures, 3 selected")

        self.edit_in_grid("Universe", "7")
        edited = self.save("Save...", "Save the fixture list", "edited.xml")
        washes = [fixture for fixture in edited if fixture["type"] == "Wash"]
        self.assertEqual([7, 7, 7], [fixture["universe"] for fixture in washes[:3]])
        others = [fixture for fixture in edited if fixture not in washes[:3]]
        self.assertEqual({1}, {fixture["universe"] for fixture in others},
                         "only the selected fixtures changed")

        desktop.xdotool("key", "ctrl+z")
        undone = self.save("Save...", "Save the fixture list", "undone.xml")
        self.assertEqual(generated, undone)
        desktop.xdotool("key", "ctrl+y")
        redone = self.save("Save...", "Save the fixture list", "redone.xml")
        self.assertEqual(edited, redone)

        in_order = self.save("Save Sorted...", "Save the fixture list sorted by type, then name",
                             "sorted.xml")
        # Types by their values (alphabetical), names character by character.
        self.assertEqual(sorted(edited, key=lambda f: (TYPES.index(f["type"]), f["name"])),
                         in_order)

        # The rig as it was before the edit, from the file; the filter stays.
        self.open(os.path.join(self.directory, "undone.xml"))
        self.wait_summary(f"Showing {len(washes)} of 20 fixtures, 0 selected")
        self.assertEqual(undone, self.save("Save...", "Save the fixture list", "reloaded.xml"))

    def test_a_file_that_is_no_fixture_list_is_refused_and_the_rig_stays(self):
        self.generate(5)
        self.wait_summary("Showing 5 of 5 fixtures, 0 selected")
        other = os.path.join(self.directory, "other.xml")
        with open(other, "w", encoding="utf-8") as handle:
            handle.write('<PilvoConfig version="1.0"/>')

        self.open(other)
        alert = e2e.find(self.app, "alert", "Error")
        e2e.find(alert, "label", f'"{other}" is not a fixture list.')
        e2e.press(desktop, e2e.find(alert, "push button", "OK"))
        e2e.wait_until(lambda: not e2e.find_all(self.app, "alert", "Error"),
                       message="the error to close")
        self.wait_summary("Showing 5 of 5 fixtures, 0 selected")

    def test_the_second_filter_narrows_what_the_first_let_through(self):
        self.generate(20)
        self.wait_summary("Showing 20 of 20 fixtures, 0 selected")
        e2e.type_text(desktop, e2e.find(self.app, "text", "Then filter"), "Name=1")
        # Names 1 and 10 to 19 contain a 1.
        self.wait_summary("Showing 11 of 20 fixtures, 0 selected")
        e2e.type_text(desktop, e2e.find(self.app, "text", "Filter"), "Address<11")
        self.wait_summary("Showing 2 of 20 fixtures, 0 selected")


if __name__ == "__main__":
    unittest.main()
