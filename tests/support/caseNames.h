// SPDX-License-Identifier: MIT
#ifndef TESTS_SUPPORT_CASENAMES_H
#define TESTS_SUPPORT_CASENAMES_H

#include <gtest/gtest.h>

#include <string>

// Names the rows of a table of cases by their index, so that test names
// stay the same from run to run.
struct CaseIndexName {
    template <typename T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        return "case" + std::to_string(info.index);
    }
};

#endif
