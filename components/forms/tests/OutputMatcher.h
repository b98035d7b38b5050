#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Matches an output that holds each of `wanted`, in this order, and none
// of `unwanted` (the regular expressions of death tests cannot say either
// on every system).
testing::Matcher<const std::string&> Output(std::vector<std::string> wanted, std::vector<std::string> unwanted = {});
