// pilvo-sim seen from a program it runs, through the same system hidapi and
// libudev the wizard uses. The binary runs under pilvo-sim (see
// CMakeLists.txt) and steers it over the control socket; every test starts
// from the simulator's starting state ("reset").
#include "SimControlClient.h"
#include "bxPilvoUsbIds.h"

#include <gtest/gtest.h>
#include <hidapi/hidapi.h>
#include <libudev.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// A settings record is 60 bytes and travels in a 64-byte feature report, so a full report carries
// the record and then 4 zero bytes.
constexpr size_t kRecordSize = 60;
constexpr size_t kReportSize = 64;
// Offsets in the settings record.
constexpr size_t kName = 18;
// The name field runs from 18 up to the MAC address at 36, so it holds 18 bytes.
constexpr size_t kMACAddress = 36;
constexpr size_t kSerialNumber = 42;
constexpr size_t kPort1 = 44;
constexpr size_t kPort2 = 52;

// Two lowercase hex digits per byte, high nibble first; the shift and mask promote the byte to
// int, so it prints as a number, not a character. For example {10, 255} gives "0aff".
std::string Hex(const Bytes& bytes)
{
    std::ostringstream text;
    text << std::hex;
    for (uint8_t byte : bytes)
        text << (byte >> 4) << (byte & 0xf);
    return text.str();
}

// Takes two digits at a time and drops a trailing odd digit: "0aff" gives {10, 255} and "0af"
// gives {10}.
Bytes FromHex(const std::string& text)
{
    Bytes bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Names every offset at which the two differ.
testing::AssertionResult SameBytes(const Bytes& expected, const Bytes& actual)
{
    // Walks to the end of the longer input so missing bytes count as differences: expected {1, 2}
    // against {1, 3, 4} reports offset 1 (2 against 3) and offset 2 (nothing against 4).
    std::ostringstream differences;
    for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i)
    {
        const bool inExpected = i < expected.size();
        const bool inActual = i < actual.size();
        if (inExpected && inActual && expected[i] == actual[i])
            continue;
        differences << "\n  offset " << i << ": expected "
                    << (inExpected ? std::to_string(expected[i]) : "nothing") << ", got "
                    << (inActual ? std::to_string(actual[i]) : "nothing");
    }
    if (differences.str().empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "bytes differ:" << differences.str();
}

// Little-endian, and offset + 1 must lie in the record: bytes 0x39, 0x30 give 0x3039, which is
// 12345.
uint16_t U16(const Bytes& record, size_t offset)
{
    return static_cast<uint16_t>(record[offset] | record[offset + 1] << 8);
}

// Deleter for HidHandle: hid_close runs when the handle leaves scope, and std::unique_ptr skips it
// for a null handle, so a failed open needs no cleanup.
struct HidClose
{
    void operator()(hid_device* device) const { hid_close(device); }
};
using HidHandle = std::unique_ptr<hid_device, HidClose>;

// Copies of the fields kept from hidapi's list, which is freed before EnumeratePilvos returns; an
// absent serial or product string becomes empty.
struct Found
{
    std::string path;
    std::wstring serial;
    std::wstring product;
    int interface;
    unsigned short usagePage;
};

// Only devices with the Pilvo vendor and product ids are listed; with none attached the list is
// null and the result empty.
std::vector<Found> EnumeratePilvos()
{
    std::vector<Found> found;
    hid_device_info* list = hid_enumerate(bxPILVO_VENDOR_ID, bxPILVO_PRODUCT_ID);
    for (hid_device_info* info = list; info; info = info->next)
        found.push_back({info->path, info->serial_number ? info->serial_number : L"",
                         info->product_string ? info->product_string : L"", info->interface_number,
                         info->usage_page});
    hid_free_enumeration(list);
    return found;
}

struct UdevDeviceUnref
{
    void operator()(udev_device* device) const { udev_device_unref(device); }
};
using UdevDevicePtr = std::unique_ptr<udev_device, UdevDeviceUnref>;

// A libudev monitor as the wizard's HID layer uses, on one subsystem or, given
// none, on every subsystem.
class UdevMonitor
{
public:
    // The "udev" source delivers events after udev has processed them, rather than the raw kernel
    // ones; a null subsystem leaves the monitor unfiltered.
    explicit UdevMonitor(const char* subsystem) : m_Udev(udev_new())
    {
        m_Monitor = udev_monitor_new_from_netlink(m_Udev, "udev");
        if (subsystem)
            udev_monitor_filter_add_match_subsystem_devtype(m_Monitor, subsystem, nullptr);
        udev_monitor_enable_receiving(m_Monitor);
    }
    ~UdevMonitor()
    {
        udev_monitor_unref(m_Monitor);
        udev_unref(m_Udev);
    }
    UdevMonitor(const UdevMonitor&) = delete;
    UdevMonitor& operator=(const UdevMonitor&) = delete;

    // "action node" of the next event, or "" when none comes within 2 s.
    std::string Next()
    {
        // An event whose device has no node also gives "", the same as a timeout.
        const UdevDevicePtr device = Receive();
        const char* node = device ? udev_device_get_devnode(device.get()) : nullptr;
        return node ? std::string(udev_device_get_action(device.get())) + " " + node : "";
    }

    // "action subsystem" or "action subsystem/devtype" of the next event, or
    // "" when none comes within 2 s.
    std::string NextKind()
    {
        const UdevDevicePtr device = Receive();
        if (!device)
            return "";
        // The devtype is added only when present: "add usb/usb_interface" but "add hid".
        const char* devtype = udev_device_get_devtype(device.get());
        return std::string(udev_device_get_action(device.get())) + " " +
               udev_device_get_subsystem(device.get()) +
               (devtype ? std::string("/") + devtype : "");
    }

private:
    UdevDevicePtr Receive()
    {
        // Waits at most 2000 ms; a timeout (0) or a poll error (-1) gives null without blocking in
        // the receive call.
        pollfd readable{udev_monitor_get_fd(m_Monitor), POLLIN, 0};
        if (poll(&readable, 1, 2000) <= 0)
            return nullptr;
        return UdevDevicePtr(udev_monitor_receive_device(m_Monitor));
    }

    udev* m_Udev;
    udev_monitor* m_Monitor = nullptr;
};

class SimulatedPilvo : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Control.Connected()) << "run this test under pilvo-sim";
        ASSERT_EQ("ok", m_Control.Command("reset"));
    }

    // The results of a command that must succeed.
    std::string Ok(const std::string& command)
    {
        // Answers are "ok" alone or "ok", one separator and the results: "ok 5" gives "5" and a
        // bare "ok" gives "". A refused command is only a non-fatal failure, and the rest of its
        // answer is still returned.
        const std::string answer = m_Control.Command(command);
        EXPECT_EQ("ok", answer.substr(0, 2)) << command << " -> " << answer;
        return answer.size() > 3 ? answer.substr(3) : "";
    }

    std::string Node(int device)
    {
        // The node is the text after "node=" up to the next space, or to the end when none
        // follows: "node=N reads=1" gives "N".
        const std::string state = Ok("state " + std::to_string(device));
        const size_t start = state.find("node=") + 5;
        return state.substr(start, state.find(' ', start) - start);
    }

    Bytes Record(int device) { return FromHex(Ok("record " + std::to_string(device))); }

    HidHandle Open(int device)
    {
        // The check is non-fatal, so a null handle comes back and each caller stops on it with
        // ASSERT_TRUE.
        HidHandle handle(hid_open_path(Node(device).c_str()));
        EXPECT_TRUE(handle) << "cannot open device " << device;
        return handle;
    }

    // hidapi's framing: the buffer starts with the report id, and the result
    // counts it.
    static int ReadReport(hid_device* device, Bytes& report, uint8_t reportId = 0)
    {
        // 65 bytes, the report id and then 64 report bytes. The 0xaa fill shows which bytes a read
        // left untouched; a full read returns 65, since the id is counted.
        report.assign(kReportSize + 1, 0xaa);
        report[0] = reportId;
        return hid_get_feature_report(device, report.data(), report.size());
    }

    static int WriteRecord(hid_device* device, const Bytes& record)
    {
        // The record fills bytes 1 to 60, so byte 0 is report id 0 and the last 3 bytes stay zero;
        // a successful send returns 64.
        Bytes report(kReportSize, 0);
        std::copy(record.begin(), record.end(), report.begin() + 1);
        return hid_send_feature_report(device, report.data(), report.size());
    }

    // Bytes 1 to 60, skipping the id; the report must hold at least 61 bytes.
    static Bytes RecordOf(const Bytes& report)
    {
        return Bytes(report.begin() + 1, report.begin() + 1 + kRecordSize);
    }

    SimControlClient m_Control;
};

// Distinct paths and serial numbers show two devices rather than one listed twice; 0xff00 is the
// HID vendor-defined usage page.
TEST_F(SimulatedPilvo, EnumeratesTwoPilvosWithDistinctSerialNumbers)
{
    const std::vector<Found> found = EnumeratePilvos();
    ASSERT_EQ(2u, found.size());
    EXPECT_NE(found[0].path, found[1].path);
    EXPECT_NE(found[0].serial, found[1].serial);
    for (const Found& device : found)
    {
        EXPECT_EQ(L"Pilvo", device.product);
        EXPECT_EQ(0, device.interface);
        EXPECT_EQ(0xff00, device.usagePage);
    }
}

TEST_F(SimulatedPilvo, SerialStringIsTheRecordsSerialNumber)
{
    const std::vector<Found> found = EnumeratePilvos();
    ASSERT_EQ(2u, found.size());
    for (int device = 0; device < 2; ++device)
    {
        const Bytes record = Record(device);
        const std::string node = Node(device);
        // Devices are matched by node path, not list position. The serial string is the decimal
        // form of the record's 16-bit serial, so bytes 0x39, 0x30 give L"12345".
        const auto match = std::find_if(found.begin(), found.end(),
                                        [&](const Found& f) { return f.path == node; });
        ASSERT_NE(found.end(), match) << node;
        EXPECT_EQ(std::to_wstring(U16(record, kSerialNumber)), match->serial);
    }
}

TEST_F(SimulatedPilvo, FeatureReportZeroIsTheRecordFollowedByZeros)
{
    HidHandle device = Open(0);
    ASSERT_TRUE(device);
    Bytes report;
    ASSERT_EQ(static_cast<int>(kReportSize + 1), ReadReport(device.get(), report));
    EXPECT_EQ(0, report[0]);
    EXPECT_TRUE(SameBytes(Record(0), RecordOf(report)));
    EXPECT_TRUE(SameBytes(Bytes(kReportSize - kRecordSize, 0),
                          Bytes(report.begin() + 1 + kRecordSize, report.end())));
    const std::string state = Ok("state 0");
    EXPECT_NE(std::string::npos, state.find("reads=1 writes=0")) << state;
}

TEST_F(SimulatedPilvo, DefaultRecordsArePlausibleAndTellTheDevicesApart)
{
    const Bytes first = Record(0);
    const Bytes second = Record(1);
    ASSERT_EQ(kRecordSize, first.size());
    EXPECT_TRUE(SameBytes({10, 0, 0, 2, 0, 0, 0, 255}, Bytes(first.begin(), first.begin() + 8)))
        << "2.0.0.10 / 255.0.0.0";
    EXPECT_EQ(3, first[12]) << "remote control and DHCP server";
    // The name is read as a C string, so it must end in a zero byte within the record.
    EXPECT_EQ("Pilvo", std::string(reinterpret_cast<const char*>(&first[kName])));
    const Bytes mac(first.begin() + kMACAddress, first.begin() + kMACAddress + 6);
    EXPECT_NE(Bytes(6, 0), mac);
    EXPECT_NE(mac, Bytes(second.begin() + kMACAddress, second.begin() + kMACAddress + 6));
    EXPECT_NE(0, U16(first, kSerialNumber));
    EXPECT_NE(U16(first, kSerialNumber), U16(second, kSerialNumber));
    // Each port block holds a direction of 1 or 2, the same value again in the next byte, and a
    // two-byte universe at offset + 2 of at least 256.
    for (size_t port : {kPort1, kPort2})
    {
        EXPECT_TRUE(first[port] == 1 || first[port] == 2) << "direction at " << port;
        EXPECT_EQ(first[port], first[port + 1]) << "direction copy at " << port;
        EXPECT_GE(U16(first, port + 2), 0x100) << "universe at " << port;
    }
}

TEST_F(SimulatedPilvo, WrittenReportIsLoggedAndBecomesTheRecord)
{
    HidHandle device = Open(0);
    ASSERT_TRUE(device);
    Bytes record = Record(0);
    const std::string name = "Stage left";
    // The whole 18-byte field is cleared first, so no characters of the old name remain after the
    // 10 of "Stage left".
    std::fill(record.begin() + kName, record.begin() + kName + 18, 0);
    std::copy(name.begin(), name.end(), record.begin() + kName);

    ASSERT_EQ(static_cast<int>(kReportSize), WriteRecord(device.get(), record));

    Bytes sent = record;
    // The log holds the 60 record bytes and the 3 zeros WriteRecord pads with.
    sent.resize(kReportSize - 1, 0);
    EXPECT_TRUE(SameBytes(sent, FromHex(Ok("last-write 0")))) << "the 63 bytes after the id";
    EXPECT_TRUE(SameBytes(record, Record(0)));
    Bytes report;
    ASSERT_EQ(static_cast<int>(kReportSize + 1), ReadReport(device.get(), report));
    EXPECT_TRUE(SameBytes(record, RecordOf(report)));
    EXPECT_EQ("", Ok("writes 1")) << "the other device saw nothing";
}

TEST_F(SimulatedPilvo, ShortReportDeliversOnlyThatManyBytesOnce)
{
    HidHandle device = Open(0);
    ASSERT_TRUE(device);
    const Bytes record = Record(0);
    for (size_t length : {size_t{0}, size_t{20}, size_t{59}})
    {
        SCOPED_TRACE(length);
        Ok("short 0 " + std::to_string(length));
        Bytes report;
        // A short read returns the length plus the id, e.g. 21 for 20, and the 64 - 20 = 44 bytes
        // after it keep the 0xaa fill.
        ASSERT_EQ(static_cast<int>(length + 1), ReadReport(device.get(), report));
        EXPECT_TRUE(SameBytes(Bytes(record.begin(), record.begin() + length),
                              Bytes(report.begin() + 1, report.begin() + 1 + length)));
        EXPECT_TRUE(SameBytes(Bytes(kReportSize - length, 0xaa),
                              Bytes(report.begin() + 1 + length, report.end())))
            << "bytes past the short report stay as they were";
        // The truncation applies to one read only, so the next read returns all 65 bytes.
        EXPECT_EQ(static_cast<int>(kReportSize + 1), ReadReport(device.get(), report));
    }
}

// Device 0 opened, with its record and a record that differs from it, for
// the faults a transfer can be given.
class FaultedPilvo : public SimulatedPilvo
{
protected:
    void SetUp() override
    {
        SimulatedPilvo::SetUp();
        m_Device = Open(0);
        ASSERT_TRUE(m_Device);
        m_Record = Record(0);
        m_Changed = m_Record;
        // Flipping every bit of byte 0 makes the copy differ whatever that byte holds, e.g. 10
        // becomes 245.
        m_Changed[0] ^= 0xff;
    }

    HidHandle m_Device;
    Bytes m_Record;
    Bytes m_Changed;
    Bytes m_Report;
};

TEST_F(FaultedPilvo, FailedTransferFailsOnceAndChangesNothing)
{
    // A fault with no kind fails the next transfer, read or write, and is then used up.
    Ok("fail 0");
    EXPECT_EQ(-1, ReadReport(m_Device.get(), m_Report));
    EXPECT_EQ(static_cast<int>(kReportSize + 1), ReadReport(m_Device.get(), m_Report));

    Ok("fail 0");
    EXPECT_EQ(-1, WriteRecord(m_Device.get(), m_Changed));
    EXPECT_TRUE(SameBytes(m_Record, Record(0)));
    EXPECT_EQ("", Ok("writes 0"));
    EXPECT_EQ(static_cast<int>(kReportSize), WriteRecord(m_Device.get(), m_Changed));

    EXPECT_EQ(-1, ReadReport(m_Device.get(), m_Report, 1)) << "the device has no report 1";
}

TEST_F(FaultedPilvo, FailedWriteLetsReadsThroughAndFailsOnce)
{
    // Armed for writes only, the fault lets both reads pass and stays armed until the write it
    // fails.
    Ok("fail 0 write");
    EXPECT_EQ(static_cast<int>(kReportSize + 1), ReadReport(m_Device.get(), m_Report));
    EXPECT_EQ(static_cast<int>(kReportSize + 1), ReadReport(m_Device.get(), m_Report));
    EXPECT_EQ(-1, WriteRecord(m_Device.get(), m_Changed));
    EXPECT_TRUE(SameBytes(m_Record, Record(0)));
    EXPECT_EQ("", Ok("writes 0"));

    EXPECT_EQ(static_cast<int>(kReportSize), WriteRecord(m_Device.get(), m_Changed));
    EXPECT_TRUE(SameBytes(m_Changed, Record(0)));
}

TEST_F(FaultedPilvo, FailedReadBackStoresTheWriteAndFailsOnlyTheReadAfterIt)
{
    Ok("fail 0 read-back");
    EXPECT_EQ(static_cast<int>(kReportSize + 1), ReadReport(m_Device.get(), m_Report))
        << "a read before the write goes through";
    ASSERT_EQ(static_cast<int>(kReportSize), WriteRecord(m_Device.get(), m_Changed));
    EXPECT_TRUE(SameBytes(m_Changed, Record(0))) << "the write is stored";
    // Only this read-back fails; the next read returns the changed record, so the failure did not
    // undo the stored write.
    EXPECT_EQ(-1, ReadReport(m_Device.get(), m_Report));
    ASSERT_EQ(static_cast<int>(kReportSize + 1), ReadReport(m_Device.get(), m_Report));
    EXPECT_TRUE(SameBytes(m_Changed, RecordOf(m_Report)));
}

TEST_F(FaultedPilvo, FailedStoreAcceptsOneWriteButKeepsTheRecord)
{
    Ok("fail 0 store");
    // The write is reported as sent and is logged, yet both the stored record and a read still
    // show the old one.
    ASSERT_EQ(static_cast<int>(kReportSize), WriteRecord(m_Device.get(), m_Changed));
    EXPECT_NE("", Ok("writes 0")) << "the report reached the device";
    EXPECT_TRUE(SameBytes(m_Record, Record(0)));
    ASSERT_EQ(static_cast<int>(kReportSize + 1), ReadReport(m_Device.get(), m_Report));
    EXPECT_TRUE(SameBytes(m_Record, RecordOf(m_Report)));

    ASSERT_EQ(static_cast<int>(kReportSize), WriteRecord(m_Device.get(), m_Changed));
    EXPECT_TRUE(SameBytes(m_Changed, Record(0))) << "only one write is lost";
}

TEST_F(SimulatedPilvo, UnplugAndPlugAreSeenByUdevAndHidapi)
{
    // The monitor is created before the unplug so its events are not missed. The record is changed
    // through the held handle so the replugged device can be shown to keep it.
    UdevMonitor monitor("hidraw");
    HidHandle held = Open(0);
    ASSERT_TRUE(held);
    const std::string oldNode = Node(0);
    Bytes written = Record(0);
    written[0] = 77;
    ASSERT_EQ(static_cast<int>(kReportSize), WriteRecord(held.get(), written));

    Ok("unplug 0");
    EXPECT_EQ("remove " + oldNode, monitor.Next());
    EXPECT_EQ(1u, EnumeratePilvos().size());
    EXPECT_NE(0, access(oldNode.c_str(), F_OK)) << "the node is gone";
    Bytes report;
    errno = 0;
    // The handle held across the unplug now fails its reads with ENODEV.
    EXPECT_EQ(-1, ReadReport(held.get(), report));
    EXPECT_EQ(ENODEV, errno);

    Ok("plug 0");
    const std::string newNode = Node(0);
    EXPECT_EQ("add " + newNode, monitor.Next());
    EXPECT_EQ(2u, EnumeratePilvos().size());
    EXPECT_EQ(-1, ReadReport(held.get(), report)) << "a node of the earlier plug-in stays dead";
    HidHandle again = Open(0);
    ASSERT_TRUE(again);
    ASSERT_EQ(static_cast<int>(kReportSize + 1), ReadReport(again.get(), report));
    EXPECT_TRUE(SameBytes(written, RecordOf(report))) << "the device kept its record";
}

// The kernel adds a device after its parents and removes it before them, and
// udev announces them in that order. A program that reads the hid parent's
// HID_ID on the hidraw add event relies on it: announced before its parents,
// the hidraw device has no readable parent yet and is taken for a foreign one.
TEST_F(SimulatedPilvo, PlugAnnouncesParentsFirstAndUnplugChildrenFirst)
{
    const std::vector<std::string> added = {"add usb/usb_device", "add usb/usb_interface",
                                            "add hid", "add hidraw"};
    const std::vector<std::string> removed = {"remove hidraw", "remove hid",
                                              "remove usb/usb_interface", "remove usb/usb_device"};
    // No subsystem filter, so usb, hid and hidraw events are all seen.
    UdevMonitor monitor(nullptr);
    const struct
    {
        const char* command;
        const std::vector<std::string>& expected;
    } cases[] = {{"unplug 0", removed}, {"plug 0", added}};
    for (const auto& step : cases)
    {
        Ok(step.command);
        std::vector<std::string> events;
        // Stops at the last event expected, or at the first one out of place.
        while (events.size() < step.expected.size())
        {
            // A timeout gives "", which mismatches and ends the loop rather than waiting 2 s for
            // each event still expected.
            events.push_back(monitor.NextKind());
            if (events.back() != step.expected[events.size() - 1])
                break;
        }
        EXPECT_EQ(step.expected, events) << step.command;
    }
}

TEST_F(SimulatedPilvo, DeniedNodeIsListedButCannotBeOpened)
{
    // Denial works on file permissions: the device stays listed, but even a plain open of its node
    // fails with EACCES.
    Ok("deny 0");
    const std::string node = Node(0);
    EXPECT_EQ(2u, EnumeratePilvos().size());
    errno = 0;
    EXPECT_EQ(-1, open(node.c_str(), O_RDWR | O_CLOEXEC));
    EXPECT_EQ(EACCES, errno);
    EXPECT_EQ(nullptr, hid_open_path(node.c_str()));

    Ok("allow 0");
    HidHandle device(hid_open_path(node.c_str()));
    EXPECT_TRUE(device);
}

TEST_F(SimulatedPilvo, ResetReturnsToTheStartingState)
{
    const Bytes start = Record(0);
    Bytes changed = start;
    changed[1] = 99;
    // A changed record, a write, one unplugged device, a denial and all three kinds of armed fault
    // are set up, so the checks after reset cover each of them.
    Ok("set-record 0 " + Hex(changed));
    HidHandle device = Open(0);
    ASSERT_TRUE(device);
    ASSERT_EQ(static_cast<int>(kReportSize), WriteRecord(device.get(), changed));
    Ok("unplug 1");
    Ok("deny 0");
    Ok("fail 0 write");
    Ok("fail 0 store");
    Ok("fail 0 read-back");

    Ok("reset");

    EXPECT_TRUE(SameBytes(start, Record(0)));
    EXPECT_EQ("", Ok("writes 0"));
    EXPECT_EQ(2u, EnumeratePilvos().size());
    HidHandle again(hid_open_path(Node(0).c_str()));
    ASSERT_TRUE(again);
    EXPECT_EQ(static_cast<int>(kReportSize), WriteRecord(again.get(), changed))
        << "the armed write failure is gone";
    EXPECT_TRUE(SameBytes(changed, Record(0))) << "the armed store failure is gone";
    Bytes report;
    EXPECT_EQ(static_cast<int>(kReportSize + 1), ReadReport(again.get(), report))
        << "the armed read-back failure is gone";
}

TEST_F(SimulatedPilvo, ProgramPidIsThisProcess)
{
    // The simulator reports the pid of the program it started, which is this test binary.
    EXPECT_EQ(std::to_string(getpid()), Ok("pid"));
}

TEST_F(SimulatedPilvo, RefusesMalformedCommands)
{
    // Each is refused: empty or unknown commands, device 2 or x where only 0 and 1 exist,
    // odd-length hex, a short length of 65, missing arguments, plugging device 0 while reset
    // leaves it plugged in, and faults with an extra word.
    const char* const commands[] = {
        "",        "bogus",  "record 2",   "record x",         "set-record 0 abc", "short 0 65",
        "short 0", "plug 0", "fail 0 now", "fail 0 write now", "fail 0 store now", "unplug",
    };
    for (const char* command : commands)
        EXPECT_EQ("error", m_Control.Command(command).substr(0, 5)) << "'" << command << "'";
}

// Run by a second test entry whose simulator starts with --unplugged --deny
// and the record in PILVO_SIM_TEST_RECORD.
TEST(SimulatorStartOptions, StartsUnpluggedDeniedAndWithTheGivenRecord)
{
    SimControlClient control;
    ASSERT_TRUE(control.Connected());
    // The expected record is in hex, the same form the simulator's answers use; without it the
    // test stops.
    const char* expected = std::getenv("PILVO_SIM_TEST_RECORD");
    ASSERT_TRUE(expected);
    EXPECT_TRUE(EnumeratePilvos().empty());

    ASSERT_EQ("ok", control.Command("plug 0"));
    const std::vector<Found> found = EnumeratePilvos();
    ASSERT_EQ(1u, found.size());
    errno = 0;
    EXPECT_EQ(-1, open(found[0].path.c_str(), O_RDWR | O_CLOEXEC));
    EXPECT_EQ(EACCES, errno);

    ASSERT_EQ("ok", control.Command("allow 0"));
    HidHandle device(hid_open_path(found[0].path.c_str()));
    ASSERT_TRUE(device);
    // A raw hidapi call with report id 0 in byte 0; bytes 1 to 60 of the answer hold the record.
    Bytes report(kReportSize + 1, 0);
    ASSERT_EQ(static_cast<int>(kReportSize + 1),
              hid_get_feature_report(device.get(), report.data(), report.size()));
    EXPECT_TRUE(SameBytes(FromHex(expected), Bytes(report.begin() + 1, report.begin() + 61)));
}

// Run by a test entry whose simulator starts with --no-uevents: the device is
// there and can be used, but no watch for device events can start.
TEST(SimulatorNoUevents, DevicesAreThereButNoMonitorCanStart)
{
    const std::vector<Found> found = EnumeratePilvos();
    ASSERT_EQ(1u, found.size());
    HidHandle device(hid_open_path(found[0].path.c_str()));
    EXPECT_TRUE(device);

    // The deleters are plain function pointers, and std::unique_ptr calls them only for non-null
    // pointers, so a failed monitor needs no cleanup.
    const std::unique_ptr<udev, decltype(&udev_unref)> context(udev_new(), udev_unref);
    ASSERT_TRUE(context);
    errno = 0;
    const std::unique_ptr<udev_monitor, decltype(&udev_monitor_unref)> monitor(
        udev_monitor_new_from_netlink(context.get(), "udev"), udev_monitor_unref);
    // Creating the netlink monitor itself fails with EPERM, before any filter or receive call.
    EXPECT_FALSE(monitor);
    EXPECT_EQ(EPERM, errno);
}
} // namespace
