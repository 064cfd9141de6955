"""pilvo-cli against simulated Pilvos: the real program, the system's hidapi
and udev, and pilvo-sim's devices, which store what is written to them.

Run by CTest with PILVO_SIM and PILVO_CLI set to the built programs and
tests/support on PYTHONPATH. No display is needed.
"""

import os
import re
import shlex
import subprocess
import tempfile
import unittest

from e2e import SimulatedProgram, record, wait_until
from e2e.record import byte_diff

SOURCE_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__)))))
SIM = os.environ.get("PILVO_SIM")
CLI = os.environ.get("PILVO_CLI")

# The record of the device the tests start from, as pilvo-sim's --record
# takes it (multi-byte fields little-endian).
START_RECORD = ("0a0000c0"      # IP address 192.0.0.10
                "00ffffff"      # subnet mask 255.255.255.0
                "00000000"      # reserved
                "01000000"      # flags: remote control on, DHCP server off
                "0000"          # LED address 0
                "5374617274" + "00" * 13 +  # name "Start", zero-padded to 18 bytes
                "001122334455"  # MAC address 00:11:22:33:44:55
                "3412"          # serial number 4660
                "0101" "0003" "00000000"    # port 1: input, input; sACN (0x300) 0; reserved
                "0202" "0a02" "00000000")   # port 2: output, output; Art-Net (0x200) 10; reserved
START_IDENTITY = bytes.fromhex("001122334455" "3412")

# A second device, for --serial.
RACK_RECORD = ("0200000a"       # IP address 10.0.0.2
               "000000ff"       # subnet mask 255.0.0.0
               "00000000"       # reserved
               "02000000"       # flags: remote control off, DHCP server on
               "0500"           # LED address 5
               "5261636b2032" + "00" * 12 +  # name "Rack 2"
               "020000000002"   # MAC address 02:00:00:00:00:02
               "ea03"           # serial number 1002
               "0101" "0703" "00000000"     # port 1: input; sACN (0x300) 7
               "0202" "1202" "00000000")    # port 2: output; Art-Net (0x200) 0x12
RACK_IDENTITY = bytes.fromhex("020000000002" "ea03")

# The document of START_RECORD: every value as the record holds it (port 1
# input is Mode "True"; universe type 0 Art-Net, 1 sACN, 2 Shownet).
START_DOCUMENT = """<?xml version="1.0" encoding="UTF-8"?>
<PilvoConfig version="1.0">
  <Pilvo>
    <Generic Name="Start" IP_Address="192.0.0.10" Subnet_Mask="255.255.255.0" \
DHCP_Server_Enabled="False" Remote_Enabled="True" LED_Address="0"/>
    <Port_1 Mode="True" Universe_ID="0" Universe_Type="1"/>
    <Port_2 Mode="False" Universe_ID="10" Universe_Type="0"/>
  </Pilvo>
</PilvoConfig>
"""


STAGE_CONFIG = """<?xml version="1.0" encoding="UTF-8"?>
<PilvoConfig version="1.0">
  <Pilvo>
    <Generic Name="Stage" IP_Address="192.168.1.10" Subnet_Mask="255.255.255.0" \
DHCP_Server_Enabled="False" Remote_Enabled="True" LED_Address="258"/>
    <Port_1 Mode="False" Universe_ID="5" Universe_Type="2"/>
    <Port_2 Mode="True" Universe_ID="1000" Universe_Type="1"/>
  </Pilvo>
</PilvoConfig>
"""


def stage_record(identity):
    """STAGE_CONFIG's values in the record of the device with identity (its
    MAC address and serial number, which a file never sets)."""
    return (bytes.fromhex("0a01a8c0"      # IP address 192.168.1.10
                          "00ffffff"      # subnet mask 255.255.255.0
                          "00000000"      # reserved, written as 0
                          "01000000"      # flags: remote control on, DHCP server off
                          "0201"          # LED address 258
                          "5374616765" + "00" * 13)  # name "Stage"
            + identity
            + bytes.fromhex("0202" "0501" "00000000"    # port 1: output; Shownet (0x100) 5
                            "0101" "e806" "00000000"))  # port 2: input; sACN (0x300) 1000


def report_of(settings):
    """The report a record is written in: the record and three zero bytes."""
    return settings + bytes(record.REPORT_SIZE - record.RECORD_SIZE)


# The first line of the message for a node the user may not open; group 1
# is the rule's path.
PERMISSION_RULE_LINE = re.compile(r"^pilvo-cli: /dev/hidraw\d+: permission denied\. "
                                  r"The udev rule (\S+) lets you open it; run:\n")
# Marks a step of start_steps that runs pilvo-cli after a command that
# starts it: [PREFIX, [command, ...], [pilvo-cli's arguments, ...]].
PREFIX = object()


def run(*arguments, sim_options=(), env=None, stdout=subprocess.PIPE):
    """Runs pilvo-cli under pilvo-sim and returns the completed process."""
    return subprocess.run([SIM, *sim_options, "--", CLI, *arguments], stdin=subprocess.DEVNULL,
                          stdout=stdout, stderr=subprocess.PIPE, text=True, timeout=60,
                          check=False, env=env)


def run_plain(*arguments):
    return subprocess.run([CLI, *arguments], stdin=subprocess.DEVNULL, capture_output=True,
                          text=True, timeout=60, check=False)


class PilvoCliUnderTheSimulator(unittest.TestCase):
    def setUp(self):
        directory = tempfile.TemporaryDirectory(prefix="pilvo-cli-")
        self.addCleanup(directory.cleanup)
        self.directory = directory.name
        # Backups go here, never into the user's state directory.
        self.env = dict(os.environ, XDG_STATE_HOME=os.path.join(self.directory, "state"))

    def file(self, name, text):
        path = os.path.join(self.directory, name)
        with open(path, "w", encoding="utf-8") as handle:
            handle.write(text)
        return path

    def start(self, arguments, sim_options=(), program=CLI):
        """pilvo-cli (or the command in arguments when program is None) under
        pilvo-sim, whose devices can be asked afterwards."""
        argv = [program, *arguments] if program else list(arguments)
        program = SimulatedProgram(argv, self.env, sim_options, SIM)
        self.addCleanup(program.stop)
        return program

    def test_list_shows_node_serial_and_name_of_each_device(self):
        result = run("list", sim_options=["--devices", "2"])

        self.assertEqual(0, result.returncode, result.stderr)
        lines = [line.split("\t") for line in result.stdout.splitlines()]
        self.assertEqual([["1001", "Pilvo"], ["1002", "Pilvo"]],
                         [[line[1], line[4]] for line in lines])
        for line in lines:
            self.assertRegex(line[0], r"^/dev/hidraw\d+$")
            self.assertRegex(line[2], r"^([0-9a-f]{2}:){5}[0-9a-f]{2}$")
            self.assertRegex(line[3], r"^\d+\.\d+\.\d+\.\d+$")

    def test_list_gives_the_reason_a_device_cannot_be_opened(self):
        result = run("list", sim_options=["--deny"])

        self.assertEqual(1, result.returncode)
        node, serial, mac, ip, reason = result.stdout.rstrip("\n").split("\t")
        self.assertRegex(node, r"^/dev/hidraw\d+$")
        self.assertEqual(["-", "-", "-"], [serial, mac, ip])
        self.assertIn("permission denied", reason)
        self.assertEqual("", result.stderr, "one message, in the list, with one prefix")

    def test_without_a_device_list_and_read_fail_with_status_one(self):
        for command in ("list", "read"):
            result = run(command, sim_options=["--unplugged"])
            self.assertEqual(1, result.returncode, command)
            self.assertEqual("pilvo-cli: no Pilvo found\n", result.stderr, command)
            self.assertEqual("", result.stdout, command)

    def test_read_prints_the_document_of_the_devices_record(self):
        result = run("read", sim_options=["--record", START_RECORD])

        self.assertEqual(0, result.returncode, result.stderr)
        self.assertEqual(START_DOCUMENT, result.stdout)

    def test_write_with_serial_programs_that_device_only_and_verifies_it(self):
        path = self.file("stage.plv", STAGE_CONFIG)
        program = self.start(["--serial", "1002", "write", path],
                             ["--devices", "2", "--record", START_RECORD, "--record", RACK_RECORD])

        self.assertEqual(0, program.wait_exit())
        self.assertRegex(program.stdout_text(),
                         r"^programmed and verified serial 1002 \(/dev/hidraw\d+\)\n"
                         r"previous settings kept in .*/state/pilvo/backups/1002-\d{8}T\d{6}\.plv\n$")
        self.assertEqual([], program.sim.writes(0))
        self.assertEqual(bytes.fromhex(START_RECORD), program.sim.record(0))
        written = program.sim.record(1)
        self.assertEqual(1002, int.from_bytes(written[record.SERIAL], "little"))
        expected = stage_record(RACK_IDENTITY)
        self.assertEqual(expected, written, byte_diff(written, expected))
        writes = program.sim.writes(1)
        self.assertEqual(1, len(writes))
        self.assertEqual(report_of(expected), writes[0], byte_diff(writes[0], report_of(expected)))

    def test_write_without_serial_among_two_devices_writes_nothing(self):
        program = self.start(["write", self.file("stage.plv", STAGE_CONFIG)],
                             ["--devices", "2"])

        self.assertEqual(2, program.wait_exit())
        self.assertEqual([], program.sim.writes(0))
        self.assertEqual([], program.sim.writes(1))

    def test_write_of_a_rejected_file_touches_no_device(self):
        path = self.file("v2.plv", STAGE_CONFIG.replace('version="1.0">', 'version="2.0">'))
        result = run("write", path)

        self.assertEqual(2, result.returncode)
        self.assertEqual(f"pilvo-cli: {path}: Wrong file version\n", result.stderr)
        # The simulator is asked: nothing was read from or written to it.
        program = self.start(["write", path])
        self.assertEqual(2, program.wait_exit())
        self.assertEqual(0, program.sim.state(0)["reads"])
        self.assertEqual([], program.sim.writes(0))

    def start_gated(self, arguments, sim_options=()):
        """pilvo-cli under pilvo-sim, held before it starts until release() is
        called, so that a fault armed in between meets its first transfer.
        Returns the program, release and errors(), what it wrote to standard
        error.
        A shell waits for the gate file, then becomes pilvo-cli."""
        gate = os.path.join(self.directory, "gate")
        errors = os.path.join(self.directory, "stderr")
        program = self.start(
            ["sh", "-c", 'gate=$1 errors=$2; shift 2; while [ ! -e "$gate" ]; do sleep 0.02; done;'
             ' exec "$@" 2>"$errors"', "sh", gate, errors, CLI, *arguments],
            sim_options, program=None)

        def release():
            open(gate, "w", encoding="ascii").close()

        def errors_text():
            with open(errors, encoding="utf-8") as handle:
                return handle.read()

        return program, release, errors_text

    def start_steps(self, steps, sim_options=(), cwd=None):
        """One pilvo-sim for several runs of pilvo-cli: steps holds their
        command lines (each a list: pilvo-cli's arguments, after a prefix
        command when it starts with PREFIX). A shell holds each run until
        run(i) lets it go and returns (status, stdout, stderr), so that faults
        can be armed and the devices asked between the runs. The shell works
        in cwd."""
        directory = os.path.join(self.directory, "steps")
        os.mkdir(directory)
        script = [f"cd {shlex.quote(cwd)}"] if cwd else []
        for index, step in enumerate(steps):
            prefix, arguments = step[1:] if step and step[0] is PREFIX else ([], step)
            base = shlex.quote(os.path.join(directory, str(index)))
            command = " ".join(shlex.quote(word) for word in [*prefix, CLI, *arguments])
            script.append(f"while [ ! -e {base}.go ]; do sleep 0.02; done; "
                          f"{command} >{base}.out 2>{base}.err; "
                          f"echo $? >{base}.new; mv {base}.new {base}.status")
        program = self.start(["sh", "-c", "\n".join(script)], sim_options, program=None)

        def run(index):
            base = os.path.join(directory, str(index))
            open(base + ".go", "w", encoding="ascii").close()
            wait_until(lambda: os.path.exists(base + ".status"), timeout=30,
                       message=f"pilvo-cli {steps[index]}")
            texts = []
            for suffix in (".status", ".out", ".err"):
                with open(base + suffix, encoding="utf-8") as handle:
                    texts.append(handle.read())
            return int(texts[0]), texts[1], texts[2]

        return program, run

    def test_a_failed_transfer_ends_the_write_with_status_one(self):
        program, release, _ = self.start_gated(["write", self.file("stage.plv", STAGE_CONFIG)])
        program.sim.fail_next_transfer(0)
        release()

        self.assertEqual(1, program.wait_exit())
        self.assertEqual([], program.sim.writes(0))
        self.assertEqual(0, program.sim.state(0)["reads"], "the failed read is not counted")

    def test_a_failed_read_with_serial_says_why_and_not_that_the_device_is_missing(self):
        program, release, errors = self.start_gated(["--serial", "1001", "read"])
        program.sim.fail_next_transfer(0)
        release()

        self.assertEqual(1, program.wait_exit())
        self.assertRegex(errors(),
                         r"^pilvo-cli: cannot tell which Pilvo has serial 1001: "
                         r"/dev/hidraw\d+: reading the settings failed: Broken pipe\n$")

    def test_a_short_report_is_never_written_back(self):
        program, release, errors = self.start_gated(
            ["write", self.file("stage.plv", STAGE_CONFIG)], ["--record", START_RECORD])
        program.sim.short_next_read(10)
        release()

        self.assertEqual(1, program.wait_exit())
        self.assertIn("only part of the settings record arrived; nothing is written", errors())
        self.assertEqual([], program.sim.writes(0))
        self.assertEqual(bytes.fromhex(START_RECORD), program.sim.record(0),
                         "the MAC address and serial number are the device's still")

    def test_a_short_report_is_read_with_a_warning(self):
        program, release, errors = self.start_gated(["read"], ["--record", START_RECORD])
        program.sim.short_next_read(10)
        release()

        self.assertEqual(0, program.wait_exit())
        self.assertRegex(errors(),
                         r"^pilvo-cli: warning: /dev/hidraw\d+: only part of the settings "
                         r"record arrived; the bytes that did not arrive read as 0\n$")

    def test_write_refuses_values_that_would_not_arrive_as_written(self):
        path = self.file("edited.plv", STAGE_CONFIG.replace('"192.168.1.10"', '"300.1.2.3"')
                         .replace('Mode="False"', 'Mode="Input"'))
        program = self.start(["write", path], ["--record", START_RECORD])

        self.assertEqual(2, program.wait_exit())
        self.assertEqual([], program.sim.writes(0))
        self.assertEqual(0, program.sim.state(0)["reads"], "refused before the device was read")

    def test_dry_run_shows_the_changes_and_write_keeps_a_backup_to_restore(self):
        stage = self.file("stage.plv", STAGE_CONFIG)
        program = self.start(["sh", "-c", '"$0" write --dry-run "$1" && "$0" write "$1"', CLI,
                              stage], ["--record", START_RECORD], program=None)

        self.assertEqual(0, program.wait_exit())
        output = program.stdout_text()
        self.assertIn("Name:           Start -> Stage\n", output)
        self.assertIn("Port 2:         Output Art-Net Universe 11 (0-A); Universe_ID 10, counted "
                      "from 0 -> Input sACN Universe 1000\n", output)
        writes = program.sim.writes(0)
        self.assertEqual(1, len(writes), "the dry run wrote nothing")
        expected = report_of(stage_record(START_IDENTITY))
        self.assertEqual(expected, writes[0], byte_diff(writes[0], expected))
        backup = output.rsplit("previous settings kept in ", 1)[1].rstrip("\n")
        with open(backup, encoding="utf-8") as handle:
            self.assertEqual(START_DOCUMENT, handle.read())

    def test_read_output_errors_are_failures(self):
        with open("/dev/full", "w", encoding="ascii") as full:
            result = run("read", stdout=full)
        self.assertEqual(1, result.returncode)
        self.assertEqual("pilvo-cli: cannot write to standard output: No space left on device\n",
                         result.stderr)

        missing = os.path.join(self.directory, "missing", "x.plv")
        program = self.start(["read", "-o", missing])
        self.assertEqual(2, program.wait_exit())
        self.assertEqual(0, program.sim.state(0)["reads"], "refused before the device was read")

    def test_read_to_a_symbolic_link_replaces_its_target_and_keeps_the_link(self):
        target = self.file("kept.plv", "old")
        link = os.path.join(self.directory, "current.plv")
        os.symlink("kept.plv", link)
        result = run("read", "-o", link, sim_options=["--record", START_RECORD])

        self.assertEqual(0, result.returncode, result.stderr)
        self.assertTrue(os.path.islink(link))
        with open(target, encoding="utf-8") as handle:
            self.assertEqual(START_DOCUMENT, handle.read())

    def test_a_failed_write_ends_with_status_one_and_leaves_the_record(self):
        program, release, errors = self.start_gated(
            ["write", self.file("stage.plv", STAGE_CONFIG)], ["--record", START_RECORD])
        program.sim.fail_next_write(0)
        release()

        self.assertEqual(1, program.wait_exit())
        self.assertRegex(errors(),
                         r"^pilvo-cli: serial 4660 \(/dev/hidraw\d+\): writing the settings "
                         r"failed: Broken pipe\n$")
        self.assertEqual("", program.stdout_text())
        self.assertEqual(2, program.sim.state(0)["reads"],
                         "the record was read first, and again to check the device before the write")
        self.assertEqual([], program.sim.writes(0))
        self.assertEqual(bytes.fromhex(START_RECORD), program.sim.record(0))

    def test_encode_and_decode_mirror_the_record(self):
        encoded = run_plain("encode", self.file("stage.plv", STAGE_CONFIG))
        self.assertEqual(0, encoded.returncode, encoded.stderr)
        actual = bytes.fromhex(encoded.stdout.strip())
        expected = stage_record(bytes(8))
        self.assertEqual(expected, actual, byte_diff(actual, expected))

        decoded = run_plain("decode", START_RECORD)
        self.assertEqual(0, decoded.returncode, decoded.stderr)
        self.assertEqual(START_DOCUMENT, decoded.stdout)

    def test_a_device_that_cannot_be_opened_is_not_read_or_written(self):
        stage = self.file("stage.plv", STAGE_CONFIG)
        commands = [["read"], ["show"], ["write", stage], ["read", "-o", "saved.plv"]]
        program, run = self.start_steps(commands, ["--deny"], cwd=self.directory)
        results = [run(index) for index in range(len(commands))]
        node = program.sim.state(0)["node"]
        rule = PERMISSION_RULE_LINE.match(results[0][2])
        self.assertIsNotNone(rule, "the message names the udev rule")
        rule = rule.group(1)
        # The install command only while the rule is not installed.
        # The rule in the sources by its full path: the command works in any folder.
        source = os.path.join(SOURCE_ROOT, "packaging", "70-pilvo.rules")
        install = ("" if os.path.exists(rule) else
                   f"  sudo install -m 644 {source} {rule}\n")
        message = (f"pilvo-cli: {node}: permission denied. The udev rule {rule} lets you open "
                   "it; run:\n" + install +
                   "  sudo udevadm control --reload-rules\n"
                   "  sudo udevadm trigger --subsystem-match=hidraw\n"
                   "then unplug the Pilvo and plug it in again.\n")
        for step, (command, result) in enumerate(zip(commands, results)):
            with self.subTest(step=step, command=command[0]):
                self.assertEqual((1, "", message), result)
        self.assertEqual(0, program.sim.state(0)["reads"])
        self.assertEqual([], program.sim.writes(0))
        self.assertFalse(os.path.exists(os.path.join(self.directory, "saved.plv")))
        self.assertFalse(os.path.exists(os.path.join(self.directory, "state")), "no backup")

    def test_a_watch_that_cannot_start_fails_every_device_command(self):
        stage = self.file("stage.plv", STAGE_CONFIG)
        commands = [["list"], ["list", "--json"], ["read"], ["show"], ["write", stage],
                    ["--serial", "1001", "write", stage]]
        program, run = self.start_steps(commands, ["--no-uevents"])
        for index, command in enumerate(commands):
            with self.subTest(command=" ".join(command[:2])):
                status, output, errors = run(index)
                self.assertEqual(1, status)
                self.assertEqual("pilvo-cli: cannot watch for USB devices (is udev running?)\n",
                                 errors)
                self.assertEqual("", output)
        self.assertEqual(0, program.sim.state(0)["reads"])
        self.assertEqual([], program.sim.writes(0))

    def test_read_saves_to_a_bare_file_name_and_refuses_what_it_cannot_write(self):
        directory = os.path.join(self.directory, "directory")
        read_only = os.path.join(self.directory, "read-only")
        os.mkdir(directory)
        os.mkdir(read_only, 0o555)
        into_read_only = ["read", "-o", f"{read_only}/x.plv"]
        if os.geteuid() == 0:
            # The superuser may write into any directory; without the
            # capability that lets it, it meets the directory's mode as any
            # user does.
            into_read_only = [PREFIX, ["setpriv", "--bounding-set=-dac_override", "--"],
                              into_read_only]
        cases = [
            # (what, command line, status, standard output, standard error)
            ("bare file name", ["read", "-o", "stage.plv"], 0, "", ""),
            ("directory", ["read", "-o", directory], 2, "",
             f"pilvo-cli: {directory}: Is a directory\n"),
            ("read-only directory", into_read_only, 2, "",
             f"pilvo-cli: {read_only}/x.plv: Permission denied\n"),
            ("full device", ["read", "-o", "/dev/full"], 1, "",
             "pilvo-cli: /dev/full: No space left on device\n"),
        ]
        program, run = self.start_steps([case[1] for case in cases],
                                        ["--record", START_RECORD], cwd=self.directory)
        for index, (what, _, status, output, errors) in enumerate(cases):
            with self.subTest(what):
                reads = program.sim.state(0)["reads"]
                self.assertEqual((status, output, errors), run(index))
                # A path found unwritable is refused before the device is read.
                self.assertEqual(reads + (status != 2), program.sim.state(0)["reads"])
        with open(os.path.join(self.directory, "stage.plv"), encoding="utf-8") as handle:
            self.assertEqual(START_DOCUMENT, handle.read())
        self.assertEqual(["directory", "read-only", "stage.plv", "steps"],
                         sorted(os.listdir(self.directory)), "no temporary file is left")
        self.assertEqual([], os.listdir(directory))
        self.assertEqual([], os.listdir(read_only))
        self.assertEqual([], program.sim.writes(0))

    def test_a_write_that_does_not_read_back_as_written_is_not_verified(self):
        stage = self.file("stage.plv", STAGE_CONFIG)
        start = bytes.fromhex(START_RECORD)
        stage_record_over_start = stage_record(START_IDENTITY)
        cases = [
            # (fault, what the device holds afterwards, message after the device's name)
            ("read-back", stage_record_over_start,
             "the settings were sent, but reading them back failed: Broken pipe"),
            # The offsets where the file's values differ from the device's.
            ("store", start, "the settings read back differ at offsets "
                             "1, 2, 16, 17, 21, 22, 44, 45, 46, 47, 52, 53, 54, 55"),
        ]
        program, run = self.start_steps([["write", stage]] * len(cases),
                                        ["--record", START_RECORD])
        for index, (fault, held, message) in enumerate(cases):
            with self.subTest(fault=fault):
                program.sim.reset()
                program.sim.command(f"fail 0 {fault}")
                node = program.sim.state(0)["node"]
                status, output, errors = run(index)
                self.assertEqual(1, status)
                # What the device held before is named, to be written back.
                first, second = errors.splitlines(keepends=True)
                self.assertEqual(f"pilvo-cli: serial 4660 ({node}): {message}\n", first)
                self.assertRegex(second, r"^pilvo-cli: previous settings kept in "
                                         r".*/state/pilvo/backups/4660-\d{8}T\d{6}(-\d+)?\.plv\n$")
                with open(second.split(" kept in ", 1)[1].rstrip("\n"), encoding="utf-8") as kept:
                    self.assertEqual(START_DOCUMENT, kept.read())
                self.assertEqual("", output, "no success is reported")
                written = program.sim.writes(0)
                self.assertEqual([report_of(stage_record_over_start)], written)
                actual = program.sim.record(0)
                self.assertEqual(held, actual, byte_diff(actual, held))


if __name__ == "__main__":
    unittest.main()
