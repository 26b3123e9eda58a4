// SPDX-License-Identifier: MIT
// The HLA 1.3 interface of the RTI links and makes an ambassador.
#include <RTI.hh>

#include <gtest/gtest.h>

#include <memory>

TEST(OpenRti13, MakesAnAmbassador) {
    std::unique_ptr<RTI::RTIambassador> rti;
    EXPECT_NO_THROW(rti.reset(new RTI::RTIambassador()));
    EXPECT_TRUE(rti);
}
