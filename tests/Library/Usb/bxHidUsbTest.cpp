// The transport's logic against a simulated HID platform: when devices are
// taken and let go, and how feature reports are framed for hidapi.
#include "ByteDiff.h"
#include "SimulatedHidPlatform.h"
#include "bxHidUsb.h"
#include "bxPilvoUsbIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Builds node behaviour whose every Open attempt fails with reason; each attempt is still counted
// in opens.
SimulatedHidNode FailingToOpen(const wxString& reason)
{
    SimulatedHidNode node;
    node.openFailure = reason;
    return node;
}
} // namespace

// Each case gets a fresh simulated platform, and with it a fresh watch.
class HidUsbTest : public ::testing::Test
{
protected:
    // Keeps a non-owning pointer to the simulated platform while Install takes ownership. It also
    // holds the platform installed before, so the destructor can put it back.
    HidUsbTest()
    {
        auto platform = std::make_unique<SimulatedHidPlatform>();
        m_Platform = platform.get();
        m_Previous = bxHidPlatform::Install(std::move(platform));
    }
    ~HidUsbTest() override { bxHidPlatform::Install(std::move(m_Previous)); }

    bool Open() { return m_Usb.Open(bxPILVO_VENDOR_ID, bxPILVO_PRODUCT_ID); }

    // Sets up the watch, plugs a device in and checks that it is held.
    std::shared_ptr<SimulatedHidNode> Hold(const std::string& node = "/dev/hidraw0")
    {
        // The first Open starts the watch, so the Plug that follows is announced at once. The
        // second Open then finds that node held.
        Open();
        auto state = m_Platform->Plug(node);
        EXPECT_TRUE(Open());
        return state;
    }

    // Not owning: the installed platform owns the object.
    SimulatedHidPlatform* m_Platform;
    std::unique_ptr<bxHidPlatform> m_Previous;
    bxHidUsb m_Usb;
};

TEST_F(HidUsbTest, FirstOpenReportsNoDeviceAndALaterOneReportsTheDeviceDeliveredByTheLoop)
{
    auto device = m_Platform->Plug("/dev/hidraw0");

    // This Open starts the watch, which only queues hidraw0 without announcing it, so nothing is
    // opened yet.
    EXPECT_FALSE(Open());
    EXPECT_EQ(m_Platform->m_Vendor, bxPILVO_VENDOR_ID);
    EXPECT_EQ(m_Platform->m_Product, bxPILVO_PRODUCT_ID);
    EXPECT_FALSE(m_Usb.HasDevice());
    EXPECT_EQ(device->opens, 0);

    // Announces the queued startup node; the transport opens it, as the count of 1 then shows.
    m_Platform->RunEventLoop();
    EXPECT_TRUE(Open());
    EXPECT_EQ(device->opens, 1);
    // The later Open reused the running watch instead of starting another.
    EXPECT_EQ(m_Platform->m_WatchStarts, 1);
}

TEST_F(HidUsbTest, WatchThatCannotBeSetUpIsTriedAgainByTheNextOpen)
{
    m_Platform->m_WatchFails = true;
    // Each Open tries again while the watch cannot be set up, hence two starts here.
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Open());
    EXPECT_EQ(m_Platform->m_WatchStarts, 2);

    m_Platform->m_WatchFails = false;
    // The third start succeeds but finds no node; the Plug after it is announced directly because
    // the watch now runs.
    EXPECT_FALSE(Open());
    m_Platform->Plug("/dev/hidraw0");
    EXPECT_TRUE(Open());
    EXPECT_EQ(m_Platform->m_WatchStarts, 3);
}

TEST_F(HidUsbTest, OnlyTheFirstOfTwoMatchingDevicesIsHeld)
{
    auto first = Hold("/dev/hidraw0");
    auto second = m_Platform->Plug("/dev/hidraw1");

    // While the first node is held, the second is never opened.
    EXPECT_EQ(second->opens, 0);
    unsigned char buffer[bxHID_FEATURE_READ_SIZE] = {};
    // The read reaches only the held node, which the single request recorded on first shows.
    ASSERT_TRUE(m_Usb.ReadFeature(buffer, 0));
    EXPECT_EQ(first->requested.size(), 1u);
    EXPECT_TRUE(second->requested.empty());
}

// When the device in use goes away, another Pilvo still attached is taken
// (and counted as a new attachment), rather than "nothing found".
TEST_F(HidUsbTest, RemovalOfTheHeldDeviceTakesTheOtherStillAttached)
{
    Hold("/dev/hidraw0");
    auto second = m_Platform->Plug("/dev/hidraw1");
    // The count before the removal, so the switch to hidraw1 can be shown to count as one more
    // attachment.
    const unsigned long count = m_Usb.GetAttachCount();

    m_Platform->Unplug("/dev/hidraw0");

    EXPECT_TRUE(Open());
    EXPECT_EQ(m_Usb.GetHeldNode(), "/dev/hidraw1");
    EXPECT_EQ(second->opens, 1);
    EXPECT_EQ(m_Usb.GetAttachCount(), count + 1);
    unsigned char buffer[bxHID_FEATURE_READ_SIZE] = {};
    EXPECT_TRUE(m_Usb.ReadFeature(buffer, 0));
    EXPECT_EQ(second->requested.size(), 1u);
}

TEST_F(HidUsbTest, KnowsEveryAttachedNodeInOrderAndSelectsAnother)
{
    auto first = Hold("/dev/hidraw0");
    auto second = m_Platform->Plug("/dev/hidraw1");
    // Every announced node is listed in the order it was plugged, held or not.
    EXPECT_EQ(m_Usb.GetNodes(), (std::vector<std::string>{"/dev/hidraw0", "/dev/hidraw1"}));

    const unsigned long count = m_Usb.GetAttachCount();
    // Selecting a listed node opens it, makes it the held one and counts as a new attachment.
    EXPECT_TRUE(m_Usb.Select("/dev/hidraw1"));
    EXPECT_EQ(m_Usb.GetHeldNode(), "/dev/hidraw1");
    EXPECT_EQ(m_Usb.GetAttachCount(), count + 1) << "another device, with its own record";

    m_Platform->Unplug("/dev/hidraw0");
    EXPECT_EQ(m_Usb.GetNodes(), (std::vector<std::string>{"/dev/hidraw1"}));
    EXPECT_EQ(m_Usb.GetHeldNode(), "/dev/hidraw1") << "the removal of the other keeps it";
}

TEST_F(HidUsbTest, ASelectedDeviceThatDoesNotOpenLeavesTheHeldOne)
{
    Hold("/dev/hidraw0");
    // This node refuses to open, so selecting it fails and hidraw0 stays held.
    m_Platform->Plug("/dev/hidraw1", FailingToOpen("permission denied"));

    EXPECT_FALSE(m_Usb.Select("/dev/hidraw1"));
    EXPECT_EQ(m_Usb.GetHeldNode(), "/dev/hidraw0");
}

// The platform may announce a node again (udev's "add" after a "change"):
// the device held stays, opened once, and is listed once.
TEST_F(HidUsbTest, ASecondAttachOfTheHeldNodeChangesNothing)
{
    auto held = Hold("/dev/hidraw0");
    const unsigned long count = m_Usb.GetAttachCount();

    // Calls the attach handler directly, as a repeated announcement of the held node would.
    m_Usb.OnAttach("/dev/hidraw0");

    EXPECT_EQ(held->opens, 1);
    EXPECT_EQ(m_Usb.GetAttachCount(), count);
    EXPECT_EQ(m_Usb.GetNodes(), std::vector<std::string>{"/dev/hidraw0"});
}

TEST_F(HidUsbTest, EveryNoticeAndSelectionIsPassedOn)
{
    int notices = 0;
    m_Usb.SetNoticeHandler([&notices] { ++notices; });
    Open();
    m_Platform->Plug("/dev/hidraw0");
    m_Platform->Plug("/dev/hidraw1");
    m_Usb.Select("/dev/hidraw1");
    m_Platform->Unplug("/dev/hidraw0");
    // One notice per event: two plugs, the selection and the unplug, four in all.
    EXPECT_EQ(notices, 4);
}

TEST_F(HidUsbTest, AttachCountTellsAReplugBetweenTwoLooksApart)
{
    Hold("/dev/hidraw0");
    const unsigned long first = m_Usb.GetAttachCount();
    // hidraw1 is not taken while hidraw0 is held.
    m_Platform->Plug("/dev/hidraw1");
    EXPECT_EQ(m_Usb.GetAttachCount(), first) << "a device that is not taken does not count";

    m_Platform->Unplug("/dev/hidraw0");
    // Replugging the same name brings fresh state and a new attachment. The count therefore tells
    // a replug apart even though the node name is the same.
    m_Platform->Plug("/dev/hidraw0");
    EXPECT_TRUE(m_Usb.HasDevice());
    EXPECT_EQ(m_Usb.GetAttachCount(), first + 1);
}

TEST_F(HidUsbTest, RemovalOfAnotherDeviceKeepsTheHeldOne)
{
    auto held = Hold("/dev/hidraw0");
    m_Platform->Plug("/dev/hidraw1");

    m_Platform->Unplug("/dev/hidraw1");
    EXPECT_TRUE(Open());
    unsigned char buffer[bxHID_FEATURE_READ_SIZE] = {};
    EXPECT_TRUE(m_Usb.ReadFeature(buffer, 0));
    EXPECT_EQ(held->requested.size(), 1u);
}

TEST_F(HidUsbTest, DeviceThatFailsToOpenIsNamedOnceOnStandardErrorAndKeptForTheDetectPage)
{
    // Open first, so the watch runs and the failing Plug below is announced inside the stderr
    // capture.
    Open();
    ::testing::internal::CaptureStderr();
    m_Platform->Plug("/dev/hidraw0", FailingToOpen("permission denied"));
    const std::string printed = ::testing::internal::GetCapturedStderr();

    // The printed line is "Pilvo: cannot open " followed by the stored error, which is the node
    // name, ": " and the reason.
    EXPECT_EQ(printed, "Pilvo: cannot open /dev/hidraw0: permission denied\n");
    EXPECT_EQ(m_Usb.GetOpenError(), "/dev/hidraw0: permission denied");
    EXPECT_FALSE(Open());
}

TEST_F(HidUsbTest, OpenErrorsCanBeLeftToTheCallerToReport)
{
    Open();
    // With reporting off, nothing reaches stderr, but the error is still stored for the caller.
    m_Usb.SetReportOpenErrors(false);
    ::testing::internal::CaptureStderr();
    m_Platform->Plug("/dev/hidraw0", FailingToOpen("permission denied"));

    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(m_Usb.GetOpenError(), "/dev/hidraw0: permission denied");
}

TEST_F(HidUsbTest, OpenErrorStaysUntilItsDeviceIsRemoved)
{
    Open();
    m_Platform->Plug("/dev/hidraw0", FailingToOpen("permission denied"));
    m_Platform->Plug("/dev/hidraw1", FailingToOpen("permission denied"));
    // Removing the first failed node leaves the error of the one still plugged.
    m_Platform->Unplug("/dev/hidraw0");
    EXPECT_EQ(m_Usb.GetOpenError(), "/dev/hidraw1: permission denied");

    m_Platform->Unplug("/dev/hidraw1");
    EXPECT_TRUE(m_Usb.GetOpenError().empty());
}

TEST_F(HidUsbTest, DeviceThatOpensClearsTheOpenErrorOfAnother)
{
    Open();
    m_Platform->Plug("/dev/hidraw0", FailingToOpen("permission denied"));
    // hidraw1 opens, so the error left by hidraw0 is cleared.
    m_Platform->Plug("/dev/hidraw1");

    EXPECT_TRUE(Open());
    EXPECT_TRUE(m_Usb.GetOpenError().empty());
}

TEST_F(HidUsbTest, DeviceThatFailedToOpenIsTakenWhenPluggedInAgain)
{
    Open();
    // The failed state and the replugged one are separate objects, so each counts exactly one open
    // attempt.
    auto failed = m_Platform->Plug("/dev/hidraw0", FailingToOpen("permission denied"));
    m_Platform->Unplug("/dev/hidraw0");
    auto again = m_Platform->Plug("/dev/hidraw0");

    EXPECT_TRUE(Open());
    EXPECT_EQ(failed->opens, 1);
    EXPECT_EQ(again->opens, 1);
}

TEST_F(HidUsbTest, TransfersWithoutADeviceFailAndLeaveTheBufferAlone)
{
    // The 0x5A pattern shows whether a failed transfer wrote into the buffer.
    const Bytes pattern(bxHID_FEATURE_READ_SIZE, 0x5A);
    Bytes buffer = pattern;
    EXPECT_FALSE(m_Usb.ReadFeature(buffer.data(), 0));
    EXPECT_FALSE(m_Usb.WriteFeature(buffer.data(), 0));

    // Hold followed by Unplug: transfers fail once the held device is gone, just as before any
    // device existed.
    Hold();
    m_Platform->Unplug("/dev/hidraw0");
    EXPECT_FALSE(m_Usb.ReadFeature(buffer.data(), 0));
    EXPECT_FALSE(m_Usb.WriteFeature(buffer.data(), 0));
    EXPECT_TRUE(BytesEqual(pattern, buffer));
}

TEST_F(HidUsbTest, FailedTransfersSayWhy)
{
    Bytes buffer(bxHID_FEATURE_READ_SIZE, 0);
    EXPECT_FALSE(m_Usb.ReadFeature(buffer.data(), 0));
    // With no device at all, a read reports the unplugged message.
    EXPECT_EQ(m_Usb.GetTransferError(), "the Pilvo was unplugged");

    // Each case returns -1 and leaves the errno in failure. ENODEV maps to the unplugged message,
    // and an errno of 0 gives the generic text.
    const struct
    {
        std::optional<int> result;
        int failure;
        const char* error;
    } cases[] = {
        {-1, EPIPE, "Broken pipe"},
        {-1, EIO, "Input/output error"},
        {-1, ENODEV, "the Pilvo was unplugged"},
        {-1, 0, "the transfer failed"},
    };
    auto device = Hold();
    for (const auto& c : cases)
    {
        // Both overrides and the errno are set, so the read and the write fail the same way.
        device->readResult = c.result;
        device->writeResult = c.result;
        device->failure = c.failure;
        EXPECT_FALSE(m_Usb.ReadFeature(buffer.data(), 0));
        EXPECT_EQ(m_Usb.GetTransferError(), c.error);
        EXPECT_FALSE(m_Usb.WriteFeature(buffer.data(), 0));
        EXPECT_EQ(m_Usb.GetTransferError(), c.error);
    }
    // A short write, 10 of 64 bytes, is a failure with its own message.
    device->writeResult = 10;
    EXPECT_FALSE(m_Usb.WriteFeature(buffer.data(), 0));
    EXPECT_EQ(m_Usb.GetTransferError(), "only 10 of 64 bytes were sent");

    // Without the override, the empty feature report makes the device return 1, the id byte only.
    // That is a success, as in the id_byte_only read case, and it clears the error.
    device->readResult.reset();
    EXPECT_TRUE(m_Usb.ReadFeature(buffer.data(), 0));
    EXPECT_EQ(m_Usb.GetTransferError(), "");
}

TEST_F(HidUsbTest, InterruptReportsAreNotSupportedAndTouchNothing)
{
    auto device = Hold();
    const Bytes pattern(bxHID_FEATURE_READ_SIZE, 0x5A);
    Bytes buffer = pattern;

    // Interrupt transfers and input buffers are refused, and no buffer reaches the device.
    EXPECT_FALSE(m_Usb.SetInputBuffers(8));
    EXPECT_FALSE(m_Usb.WriteReport(buffer.data(), 0));
    EXPECT_FALSE(m_Usb.ReadReport(buffer.data(), 0, 64));
    EXPECT_TRUE(BytesEqual(pattern, buffer));
    EXPECT_TRUE(device->sent.empty());
    EXPECT_TRUE(device->requested.empty());
}

TEST_F(HidUsbTest, CloseKeepsTheDeviceSoAReadStillReachesIt)
{
    auto device = Hold();
    // The state is shared with the open device, so setting the report after Hold still changes
    // what the read returns.
    device->featureReport = Counting(bxHID_FEATURE_READ_SIZE);

    // Close does not let the device go; the read and the Open after it still reach it.
    m_Usb.Close();
    Bytes buffer(bxHID_FEATURE_READ_SIZE);
    EXPECT_TRUE(m_Usb.ReadFeature(buffer.data(), 0));
    EXPECT_TRUE(BytesEqual(device->featureReport, buffer));
    EXPECT_TRUE(Open());
}

TEST_F(HidUsbTest, TransportThatWasDestroyedIsNoLongerNotified)
{
    {
        // This transport starts the watch and is then destroyed at the end of the block. The Plug
        // below must not reach it, and m_Usb never opened, so opens stays 0.
        bxHidUsb first;
        first.Open(bxPILVO_VENDOR_ID, bxPILVO_PRODUCT_ID);
    }
    auto device = m_Platform->Plug("/dev/hidraw0");
    EXPECT_EQ(device->opens, 0);
}

TEST_F(HidUsbTest, SecondTransportIsNeverGivenADevice)
{
    // m_Usb owns the watch first. The second transport gets no device, neither before nor after
    // one is plugged.
    Open();
    bxHidUsb second;
    EXPECT_FALSE(second.Open(bxPILVO_VENDOR_ID, bxPILVO_PRODUCT_ID));
    m_Platform->Plug("/dev/hidraw0");

    EXPECT_TRUE(Open());
    EXPECT_FALSE(second.Open(bxPILVO_VENDOR_ID, bxPILVO_PRODUCT_ID));
    EXPECT_FALSE(second.HasDevice());
}

class HidUsbWriteFeatureTest : public HidUsbTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(HidUsbWriteFeatureTest, SendsTheReportIdThenBytes0To62)
{
    const auto reportId = static_cast<unsigned char>(GetParam());
    auto device = Hold();
    Bytes buffer = Counting(bxHID_FEATURE_READ_SIZE);
    // A distinct last byte, so the comparison shows whether byte 63 is left out.
    buffer[63] = 0xAB;

    ASSERT_TRUE(m_Usb.WriteFeature(buffer.data(), reportId));

    Bytes expected(1 + bxHID_FEATURE_WRITE_SIZE);
    expected[0] = reportId;
    std::copy_n(buffer.begin(), bxHID_FEATURE_WRITE_SIZE, expected.begin() + 1);
    ASSERT_EQ(device->sent.size(), 1u);
    EXPECT_TRUE(BytesEqual(expected, device->sent[0]));
}

// Report id 0 and a non-zero id, each placed in byte 0 of what is sent.
INSTANTIATE_TEST_SUITE_P(ReportIds, HidUsbWriteFeatureTest, ::testing::Values(0, 7));

struct WriteResultCase
{
    const char* name;
    int platformResult;
    bool sent;
};

class HidUsbWriteResultTest : public HidUsbTest,
                              public ::testing::WithParamInterface<WriteResultCase>
{
};

// The platform count includes the report id byte: 64 means the id plus 63 record bytes. Any
// smaller count, 63 included, is not sent.
TEST_P(HidUsbWriteResultTest, IsSentOnlyWhenThePlatformSentAll64Bytes)
{
    SimulatedHidNode behaviour;
    behaviour.writeResult = GetParam().platformResult;
    Open();
    m_Platform->Plug("/dev/hidraw0", behaviour);
    const Bytes buffer(bxHID_FEATURE_READ_SIZE);

    EXPECT_EQ(m_Usb.WriteFeature(buffer.data(), 0), GetParam().sent);
}

// 63 is a count that misses exactly one byte, the length of the record without the id byte.
INSTANTIATE_TEST_SUITE_P(Results, HidUsbWriteResultTest,
                         ::testing::Values(WriteResultCase{"all", 64, true},
                                           WriteResultCase{"failure", -1, false},
                                           WriteResultCase{"nothing", 0, false},
                                           WriteResultCase{"record_without_id", 63, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReadCase
{
    const char* name;
    std::size_t reportSize;           // bytes the device holds, without the id byte
    std::optional<int> platformCount; // count the platform returns instead of the real one
    bool received;
    // How many report bytes should land at the start of the caller's buffer.
    std::size_t copied;
};

class HidUsbReadFeatureTest : public HidUsbTest, public ::testing::WithParamInterface<ReadCase>
{
};

TEST_P(HidUsbReadFeatureTest, CopiesExactlyTheBytesReturnedAndNoIdByte)
{
    const ReadCase& param = GetParam();
    SimulatedHidNode behaviour;
    behaviour.featureReport = Counting(param.reportSize);
    behaviour.readResult = param.platformCount;
    Open();
    auto device = m_Platform->Plug("/dev/hidraw0", behaviour);
    Bytes buffer(bxHID_FEATURE_READ_SIZE, 0x5A);
    // A sentinel that a failed read must leave unchanged.
    std::size_t count = 999;

    // The returned count excludes the id byte, and the buffer gets only the bytes after it.
    EXPECT_EQ(m_Usb.ReadFeature(buffer.data(), 0, &count), param.received);

    Bytes expected(bxHID_FEATURE_READ_SIZE, 0x5A);
    std::copy_n(device->featureReport.begin(), param.copied, expected.begin());
    EXPECT_TRUE(BytesEqual(expected, buffer));
    // A failed read reports no count: the caller's value stays.
    EXPECT_EQ(count, param.received ? param.copied : 999u);
}

// Traced through the simulated device, with a 65-byte request: full returns 65 and copies 64, and
// short returns 11 and copies 10. id_byte_only returns 1, a success with nothing copied.
// count_beyond_the_area claims 70, but only 64 bytes fit after the id. no_id_byte returns 0, not
// even the id byte, so it fails.
INSTANTIATE_TEST_SUITE_P(Reports, HidUsbReadFeatureTest,
                         ::testing::Values(ReadCase{"full", 64, std::nullopt, true, 64},
                                           ReadCase{"short", 10, std::nullopt, true, 10},
                                           ReadCase{"id_byte_only", 0, std::nullopt, true, 0},
                                           ReadCase{"count_beyond_the_area", 64, 70, true, 64},
                                           ReadCase{"failure", 64, -1, false, 0},
                                           ReadCase{"no_id_byte", 64, 0, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HidUsbTest, ReadFeatureAsksForTheReportIdWithRoomFor64BytesAfterIt)
{
    // Checks the framing of the request buffer itself: one id byte and then room for the whole
    // report.
    auto device = Hold();
    Bytes buffer(bxHID_FEATURE_READ_SIZE);

    ASSERT_TRUE(m_Usb.ReadFeature(buffer.data(), 7));

    ASSERT_EQ(device->requested.size(), 1u);
    // 65 bytes: the id byte plus the 64 bytes of a feature read.
    EXPECT_EQ(device->requested[0].size(), 1 + bxHID_FEATURE_READ_SIZE);
    EXPECT_EQ(device->requested[0][0], 7);
}
