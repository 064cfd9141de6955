"""Finding and working the controls of a running program through AT-SPI.

pyatspi is imported on first use, after Desktop.start() has set the buses in
os.environ.
"""

import warnings

from .wait import WaitTimeout, scaled, wait_until


def _pyatspi():
    # pyatspi's own use of deprecated libatspi calls and GI's importer are no
    # concern of the tests; the filters are added here, during the test run, so
    # that they come before the runner's.
    warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")
    warnings.filterwarnings("ignore", category=ImportWarning)
    import pyatspi  # noqa: PLC0415 - needs the buses of the started Desktop

    return pyatspi


def find_application(pid, timeout=10.0):
    """The accessible application of process ``pid``, once it is registered."""

    def application():
        desktop = _pyatspi().Registry.getDesktop(0)
        for index in range(desktop.childCount):
            child = desktop.getChildAtIndex(index)
            if child is not None and child.get_process_id() == pid:
                return child
        return None

    return wait_until(application, timeout, message=f"the application of process {pid}")


def descendants(root):
    """Every accessible below ``root``, depth first."""
    for index in range(root.childCount):
        child = root.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find_all(root, role=None, name=None):
    """The accessibles below ``root`` with that role name and name (None: any)."""
    return [node for node in descendants(root)
            if (role is None or node.getRoleName() == role)
            and (name is None or node.name == name)]


def find(root, role=None, name=None, timeout=10.0, showing=True):
    """The first accessible with that role name ("push button", "text", "label")
    and name (a button's label), waiting until one exists and, by default, is
    showing (a hidden wizard page keeps its controls)."""
    state = _pyatspi().STATE_SHOWING

    def first():
        for node in find_all(root, role, name):
            if not showing or node.getState().contains(state):
                return node
        return None

    return wait_until(first, timeout, message=f"a {role or 'control'} named {name!r}")


def click(node):
    """Does the control's first action: a button's click."""
    node.queryAction().doAction(0)


def press(desktop, node):
    """Clicks a control with the pointer, as a person would. Use it for a
    button whose handler opens a modal dialog: click() goes through AT-SPI,
    whose call returns only when the handler has, so the program would stop
    answering AT-SPI until the dialog is closed."""
    click_at(desktop, *center(node))


def click_at(desktop, x, y):
    """A pointer click at screen position (x, y). One xdotool run moves and
    clicks: the X server takes the two requests in order, so the click lands
    at the new position. (mousemove --sync would wait for a motion that never
    comes when the pointer is already there, up to many seconds.)"""
    desktop.xdotool("mousemove", x, y, "click", "1")


def set_text(node, text):
    """Replaces the text of an editable text field."""
    node.queryEditableText().setTextContents(text)


def text_of(node):
    """The text of a text field, or a label's text."""
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return node.name


def wait_for_text(node, expected, timeout=10.0):
    """Waits until the control shows ``expected`` (a string, or a predicate on
    the text); returns the text."""
    matches = expected if callable(expected) else (lambda text: text == expected)

    def shown():
        text = text_of(node)
        return (text,) if matches(text) else None

    try:
        return wait_until(shown, timeout)[0]
    except WaitTimeout as error:
        raise WaitTimeout(f"{node.getRoleName()} {node.name!r} shows {text_of(node)!r},"
                          f" not {expected!r}, after {scaled(timeout):g} s") from error


def extents(node):
    """The control's screen rectangle: (x, y, width, height)."""
    box = node.queryComponent().getExtents(_pyatspi().DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def center(node):
    """The screen coordinates of the control's centre."""
    x, y, width, height = extents(node)
    return x + width // 2, y + height // 2


def type_text(desktop, node, text):
    """Types ``text`` into a control as keystrokes: clicks into it with the
    pointer (there is no window manager to give focus) and types with xdotool."""
    click_at(desktop, *center(node))
    desktop.xdotool("type", "--delay", "5", text)


def dump(root, depth=0):
    """The tree below ``root`` as text, one "role 'name'" a line; for failure messages."""
    lines = [f"{'  ' * depth}{root.getRoleName()} {root.name!r}"]
    for index in range(root.childCount):
        child = root.getChildAtIndex(index)
        if child is not None:
            lines.append(dump(child, depth + 1))
    return "\n".join(lines)


def states(node):
    """The control's AT-SPI states as names: "showing", "sensitive" (enabled),
    "checked", "focused", ..."""
    pyatspi = _pyatspi()
    return {pyatspi.stateToString(state) for state in node.getState().getStates()}


def find_labelled(root, role, label, timeout=10.0):
    """The showing control of that role named by the showing label ``label``,
    as a person finds a field by the text before it ("IP Address", "Sub-Net").

    GTK relates a label to the control created after it ("label for"); for a
    combo box the related control is the combo box's entry, whose parent is
    the combo box. Without that relation the control is the first of that
    role after the label among the label's siblings. A hidden wizard page
    keeps its labels and controls, so only showing ones count.
    """
    pyatspi = _pyatspi()

    def labelled_by(node):
        for relation in node.getRelationSet():
            if relation.getRelationType() != pyatspi.RELATION_LABEL_FOR:
                continue
            for index in range(relation.getNTargets()):
                target = relation.getTarget(index)
                for candidate in (target, target.parent):
                    if candidate is not None and candidate.getRoleName() == role:
                        return candidate
        siblings = [node.parent.getChildAtIndex(i) for i in range(node.parent.childCount)]
        for sibling in siblings[node.getIndexInParent() + 1:]:
            if sibling is not None and sibling.getRoleName() == role:
                return sibling
        return None

    def control():
        for node in find_all(root, "label", label):
            if "showing" in states(node):
                found = labelled_by(node)
                if found is not None and "showing" in states(found):
                    return found
        return None

    return wait_until(control, timeout, message=f"a {role} labelled {label!r}")


def choose(desktop, combo, item, timeout=10.0):
    """Selects ``item`` of a combo box with the pointer, as a person does:
    clicks the combo box's arrow button (its right end) to open the list,
    then clicks the item once it shows; waits until the combo box shows it."""
    x, y, width, height = extents(combo)
    click_at(desktop, x + width - height // 2, y + height // 2)
    press(desktop, find(combo, "menu item", item, timeout))
    wait_until(lambda: combo.name == item, timeout, message=f"the combo box to show {item!r}")


def replace_text(desktop, node, text):
    """Replaces what a text field or spin button shows by typing, as a person
    does: clicks into it near its left end (a spin button's centre may be its
    "-" button), selects everything with ctrl+a and types ``text``. Each
    keystroke reaches the program as its own change; nothing is committed
    (press Tab or Return with desktop.xdotool("key", ...) for that)."""
    x, y, width, height = extents(node)
    click_at(desktop, x + min(width // 4, 20), y + height // 2)
    desktop.xdotool("key", "ctrl+a")
    desktop.xdotool("type", "--delay", "5", text)


def save_in_chooser(desktop, chooser, path):
    """Saves under ``path`` in an open GTK save dialog: its name field has the
    keyboard, and GTK takes a whole path there. The path goes in at once, as
    when pasted: the dialog's inline completion of a path typed key by key
    can swallow a key that arrives with it."""
    name = wait_until(
        lambda: [field for field in find_all(chooser, "text") if "focused" in states(field)],
        message="the name field")[0]
    set_text(name, path)
    wait_for_text(name, path)
    desktop.xdotool("key", "Return")


def open_in_chooser(desktop, chooser, path, button="Open"):
    """Opens ``path`` in an open GTK open dialog through its location field."""
    desktop.xdotool("key", "ctrl+l")
    location = wait_until(
        lambda: [field for field in find_all(chooser, "text") if "focused" in states(field)],
        message="the location field")[0]
    # The dialog completes a typed path inline from folder listings it reads
    # in the background; a completion that arrives after the next keystroke
    # lands inside the path. The path goes in at once, as when pasted.
    set_text(location, path)
    wait_for_text(location, path)
    # Return before the dialog has taken the location in is lost: it enables
    # the button once it has.
    accept = find(chooser, "push button", button)
    wait_until(lambda: "sensitive" in states(accept), message=f"the {button} button")
    desktop.xdotool("key", "Return")
