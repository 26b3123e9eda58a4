// SPDX-License-Identifier: MIT
// The IEEE 1516-2010 interface of the RTI links and serves a federate of this process.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <RTI/RTIambassador.h>

#include <gtest/gtest.h>

#include <memory>

TEST(OpenRti1516e, ConnectsAndDisconnectsInProcess) {
    rti1516e::NullFederateAmbassador federate;
    std::unique_ptr<rti1516e::RTIambassador> rti = rti1516e::RTIambassadorFactory().createRTIambassador();
    ASSERT_TRUE(rti);
    EXPECT_NO_THROW(rti->connect(federate, rti1516e::HLA_EVOKED, L"thread://"));
    EXPECT_NO_THROW(rti->disconnect());
}
