// The transport on the real hidapi + udev platform, inside a fake /sys and
// /dev made by umockdev: udev's events reach the toolkit's event loop, the
// watch matches the Pilvo's ids, and feature reports reach the hidraw node
// with hidapi's framing. Runs under umockdev-wrapper (see CMakeLists.txt).
#include "ByteDiff.h"
#include "bxHidApiPlatform.h"
#include "bxHidUsb.h"
#include "bxPilvoUsbIds.h"

#include <gtest/gtest.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <umockdev.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
// A report descriptor of one vendor-defined feature report of 63 bytes
// without a report id. Only its size is asked for.
const unsigned char kReportDescriptor[] = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01,
                                           0x09, 0x02, 0x15, 0x00, 0x26, 0xFF, 0x00,
                                           0x75, 0x08, 0x95, 0x3F, 0xB1, 0x02, 0xC0};

// What the fake node answers and what reached it. The ioctl handler runs on
// umockdev's worker thread, hence the lock.
struct FakeHidraw
{
    std::mutex lock;
    // When false the descriptor size ioctl fails, where hidapi 0.13.1 would
    // use a freed device.
    bool answersDescriptorSize = true;
    Bytes featureReport; // without the id byte
    std::vector<Bytes> sent;
};

gboolean HandleIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer data)
{
    auto* fake = static_cast<FakeHidraw*>(data);
    const unsigned long request = umockdev_ioctl_client_get_request(client);
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    if (_IOC_TYPE(request) != 'H')
        return FALSE;
    const std::size_t size = _IOC_SIZE(request);
    UMockdevIoctlData* area = umockdev_ioctl_data_resolve(arg, 0, size, nullptr);
    if (!area)
        return FALSE;
    int result = -1;
    std::lock_guard<std::mutex> guard(fake->lock);
    if (request == HIDIOCGRDESCSIZE && fake->answersDescriptorSize)
    {
        int descriptorSize = sizeof kReportDescriptor;
        umockdev_ioctl_data_update(area, 0, reinterpret_cast<guint8*>(&descriptorSize),
                                   sizeof descriptorSize);
        result = 0;
    }
    else if (_IOC_NR(request) == _IOC_NR(HIDIOCGFEATURE(0)))
    {
        // The kernel counts the report-id byte in front of an unnumbered report.
        Bytes reply(1 + fake->featureReport.size());
        reply[0] = area->data[0];
        std::copy(fake->featureReport.begin(), fake->featureReport.end(), reply.begin() + 1);
        reply.resize(std::min(reply.size(), size));
        umockdev_ioctl_data_update(area, 0, reply.data(), reply.size());
        result = static_cast<int>(reply.size());
    }
    else if (_IOC_NR(request) == _IOC_NR(HIDIOCSFEATURE(0)))
    {
        fake->sent.emplace_back(area->data, area->data + size);
        result = static_cast<int>(size);
    }
    g_object_unref(area);
    if (result < 0)
        return FALSE;
    umockdev_ioctl_client_complete(client, result, 0);
    return TRUE;
}

// Runs the toolkit's event loop until done() holds or about ticks * 10 ms
// passed.
void RunLoopUntil(const std::function<bool()>& done, int ticks = 500)
{
    wxEventLoop loop;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   if (done() || --ticks <= 0)
                       loop.Exit();
               });
    timer.Start(10);
    loop.Run();
}
} // namespace

class HidApiPlatformTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // umockdev_in_mock_environment() answers false under umockdev-wrapper
        // 0.17, so the preload is looked for directly.
        const char* preload = std::getenv("LD_PRELOAD");
        if (!preload || !std::strstr(preload, "libumockdev-preload"))
        {
            // Under CTest the simulator must be there: a skip would count as
            // a pass there, and these tests would check nothing.
            if (std::getenv("PILVO_REQUIRE_UMOCKDEV"))
                FAIL() << "the umockdev preload is missing (run under umockdev-wrapper)";
            GTEST_SKIP() << "needs umockdev-wrapper";
        }
        m_Testbed = umockdev_testbed_new();
        m_Previous = bxHidPlatform::Install(std::make_unique<bxHidApiPlatform>());
        m_Usb = std::make_unique<bxHidUsb>();
    }

    void TearDown() override
    {
        if (!m_Testbed)
            return;
        m_Usb.reset();
        bxHidPlatform::Install(std::move(m_Previous));
        g_object_unref(m_Testbed);
        for (UMockdevIoctlBase* handler : m_Handlers)
            g_object_unref(handler);
    }

    // Adds a USB device with one HID interface and its hidraw node
    // /dev/hidrawN (parents first, so the node's ancestry is complete when its
    // "add" event goes out); returns the node's sysfs path.
    std::string Plug(int vendor, int product, int index = 0)
    {
        const wxString node = wxString::Format("/dev/hidraw%d", index);
        UMockdevIoctlBase* handler = umockdev_ioctl_base_new();
        m_Handlers.push_back(handler);
        g_signal_connect(handler, "handle-ioctl", G_CALLBACK(HandleIoctl), &m_Fake);
        // Before the node exists, so that no open can miss the handler.
        EXPECT_TRUE(
            umockdev_testbed_attach_ioctl(m_Testbed, node.utf8_str().data(), handler, nullptr));

        const wxString usb = wxString::Format("/devices/pci0000:00/usb1/1-%d", index + 1);
        const wxString hid = usb + wxString::Format("/1-%d:1.0/0003:%04X:%04X.%04X", index + 1,
                                                    vendor, product, index + 1);
        const wxString hidraw = hid + wxString::Format("/hidraw/hidraw%d", index);
        const wxString description =
            "P: " + usb + "\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\n" +
            wxString::Format("A: idVendor=%04x\nA: idProduct=%04x\n\n", vendor, product) +
            "P: " + usb + wxString::Format("/1-%d:1.0", index + 1) +
            "\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_interface\n\n" + "P: " + hid +
            "\nE: SUBSYSTEM=hid\n" +
            wxString::Format("E: HID_ID=0003:%08X:%08X\n\n", vendor, product) + "P: " + hidraw +
            wxString::Format("\nN: hidraw%d\nE: SUBSYSTEM=hidraw\nE: DEVNAME=", index) + node +
            wxString::Format("\nA: dev=243:%d\n", index);
        GError* error = nullptr;
        const bool added =
            umockdev_testbed_add_from_string(m_Testbed, description.utf8_str().data(), &error);
        EXPECT_TRUE(added) << (error ? error->message : "");
        g_clear_error(&error);
        return added ? ("/sys" + hidraw).ToStdString() : std::string();
    }

    bool Open() { return m_Usb->Open(bxPILVO_VENDOR_ID, bxPILVO_PRODUCT_ID); }

    UMockdevTestbed* m_Testbed = nullptr;
    std::vector<UMockdevIoctlBase*> m_Handlers;
    FakeHidraw m_Fake;
    std::unique_ptr<bxHidPlatform> m_Previous;
    std::unique_ptr<bxHidUsb> m_Usb;
};

TEST_F(HidApiPlatformTest, DevicePresentAtStartIsHeldAfterTheLoopRanAndLetGoWhenRemoved)
{
    const std::string node = Plug(bxPILVO_VENDOR_ID, bxPILVO_PRODUCT_ID);
    ASSERT_FALSE(node.empty());

    EXPECT_FALSE(Open());
    RunLoopUntil([this] { return m_Usb->HasDevice(); });
    EXPECT_TRUE(Open());

    // remove_device sends no event; a real removal's event still carries the
    // node's name.
    umockdev_testbed_uevent(m_Testbed, node.c_str(), "remove");
    umockdev_testbed_remove_device(m_Testbed, node.c_str());
    RunLoopUntil([this] { return !m_Usb->HasDevice(); });
    EXPECT_FALSE(Open());
}

TEST_F(HidApiPlatformTest, DevicePluggedInAfterTheWatchStartedIsAnnouncedByUdev)
{
    EXPECT_FALSE(Open());
    ASSERT_FALSE(Plug(bxPILVO_VENDOR_ID, bxPILVO_PRODUCT_ID).empty());

    RunLoopUntil([this] { return m_Usb->HasDevice(); });
    EXPECT_TRUE(Open());
}

TEST_F(HidApiPlatformTest, DeviceOfAnotherProductIsNotTaken)
{
    ASSERT_FALSE(Plug(bxPILVO_VENDOR_ID, bxPILVO_PRODUCT_ID + 1, 0).empty());
    EXPECT_FALSE(Open());

    // The positive signal that the first device's events were handled: a
    // Pilvo plugged in after it arrives, and it is the one taken.
    ASSERT_FALSE(Plug(bxPILVO_VENDOR_ID, bxPILVO_PRODUCT_ID, 1).empty());
    RunLoopUntil([this] { return m_Usb->HasDevice(); });
    EXPECT_EQ(m_Usb->GetHeldNode(), "/dev/hidraw1");
    EXPECT_EQ(m_Usb->GetNodes(), std::vector<std::string>{"/dev/hidraw1"});
    EXPECT_TRUE(m_Usb->GetOpenError().empty());
}

// A device removed before the loop announced the devices found at start is
// never announced.
TEST_F(HidApiPlatformTest, DeviceRemovedBeforeTheStartupAnnouncementIsNotAnnounced)
{
    const std::string first = Plug(bxPILVO_VENDOR_ID, bxPILVO_PRODUCT_ID, 0);
    ASSERT_FALSE(first.empty());
    EXPECT_FALSE(Open()); // the watch starts and finds it
    umockdev_testbed_uevent(m_Testbed, first.c_str(), "remove");
    umockdev_testbed_remove_device(m_Testbed, first.c_str());
    // The removal is read before the queued announcement runs.
    static_cast<bxHidApiPlatform&>(bxHidPlatform::Get()).OnReadWaiting();

    ASSERT_FALSE(Plug(bxPILVO_VENDOR_ID, bxPILVO_PRODUCT_ID, 1).empty());
    RunLoopUntil([this] { return m_Usb->HasDevice(); });
    EXPECT_EQ(m_Usb->GetHeldNode(), "/dev/hidraw1");
    EXPECT_EQ(m_Usb->GetNodes(), std::vector<std::string>{"/dev/hidraw1"});
}

// udev may send "add" again for a node already there: the device held is
// not opened a second time.
TEST_F(HidApiPlatformTest, ASecondAddEventForTheHeldNodeChangesNothing)
{
    const std::string node = Plug(bxPILVO_VENDOR_ID, bxPILVO_PRODUCT_ID);
    Open();
    RunLoopUntil([this] { return m_Usb->HasDevice(); });
    ASSERT_TRUE(m_Usb->HasDevice());
    const unsigned long count = m_Usb->GetAttachCount();

    umockdev_testbed_uevent(m_Testbed, node.c_str(), "add");
    // The positive signal: a removal sent after it is handled.
    umockdev_testbed_uevent(m_Testbed, node.c_str(), "remove");
    RunLoopUntil([this] { return !m_Usb->HasDevice(); });

    EXPECT_FALSE(m_Usb->HasDevice());
    EXPECT_EQ(m_Usb->GetAttachCount(), count) << "no second attachment";
}

TEST_F(HidApiPlatformTest, FeatureReportsReachTheNodeWithTheReportIdInFront)
{
    m_Fake.featureReport = Counting(bxHID_FEATURE_READ_SIZE);
    ASSERT_FALSE(Plug(bxPILVO_VENDOR_ID, bxPILVO_PRODUCT_ID).empty());
    Open();
    RunLoopUntil([this] { return m_Usb->HasDevice(); });
    ASSERT_TRUE(m_Usb->HasDevice());

    Bytes received(bxHID_FEATURE_READ_SIZE);
    ASSERT_TRUE(m_Usb->ReadFeature(received.data(), 0));
    EXPECT_TRUE(BytesEqual(m_Fake.featureReport, received));

    const Bytes record = Counting(bxHID_FEATURE_READ_SIZE);
    ASSERT_TRUE(m_Usb->WriteFeature(record.data(), 0));
    Bytes expected(1 + bxHID_FEATURE_WRITE_SIZE); // report id 0 in front
    std::copy_n(record.begin(), bxHID_FEATURE_WRITE_SIZE, expected.begin() + 1);
    std::lock_guard<std::mutex> guard(m_Fake.lock);
    ASSERT_EQ(m_Fake.sent.size(), 1u);
    EXPECT_TRUE(BytesEqual(expected, m_Fake.sent[0]));
}

TEST_F(HidApiPlatformTest, NodeWithoutAReportDescriptorIsReportedWithoutReachingHidapi)
{
    m_Fake.answersDescriptorSize = false;
    ASSERT_FALSE(Plug(bxPILVO_VENDOR_ID, bxPILVO_PRODUCT_ID).empty());
    Open();

    ::testing::internal::CaptureStderr();
    RunLoopUntil([this] { return !m_Usb->GetOpenError().empty(); });
    const std::string printed = ::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(Open());
    EXPECT_TRUE(m_Usb->GetOpenError().StartsWith("/dev/hidraw0: no report descriptor"))
        << m_Usb->GetOpenError();
    EXPECT_EQ(printed, "Pilvo: cannot open " + m_Usb->GetOpenError().ToStdString() + "\n");
}
