// The udev rule shipped in packaging/ must match the ids the program watches
// for, or users get "permission denied" on their own device.
#include "bxPilvoUsbIds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

TEST(PilvoUdevRule, GrantsTheSeatUserAccessToTheHidrawNodeOfThePilvosIds)
{
    std::ifstream file(PILVO_UDEV_RULE);
    ASSERT_TRUE(file) << PILVO_UDEV_RULE;
    std::string rule;
    for (std::string line; std::getline(file, line);)
    {
        if (!line.empty() && line[0] != '#')
            rule += line;
    }

    char vendor[8];
    char product[8];
    std::snprintf(vendor, sizeof vendor, "%04x", bxPILVO_VENDOR_ID);
    std::snprintf(product, sizeof product, "%04x", bxPILVO_PRODUCT_ID);
    EXPECT_NE(rule.find("SUBSYSTEM==\"hidraw\""), std::string::npos) << rule;
    EXPECT_NE(rule.find(std::string("ATTRS{idVendor}==\"") + vendor + "\""), std::string::npos)
        << rule;
    EXPECT_NE(rule.find(std::string("ATTRS{idProduct}==\"") + product + "\""), std::string::npos)
        << rule;
    EXPECT_NE(rule.find("TAG+=\"uaccess\""), std::string::npos) << rule;
}
