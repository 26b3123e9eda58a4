// SPDX-License-Identifier: MIT
// The IEEE 1516-2000 interface of the RTI links and makes an ambassador.
#include <RTI/RTI1516.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

TEST(OpenRti1516, MakesAnAmbassador) {
    std::vector<std::wstring> arguments;
    std::unique_ptr<rti1516::RTIambassador> rti =
        rti1516::RTIambassadorFactory().createRTIambassador(arguments);
    EXPECT_TRUE(rti);
}
