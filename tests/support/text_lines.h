// SPDX-License-Identifier: MIT
// Picking lines out of a program's printed output, and naming parameterized
// cases by their `name` field so that listings show what each case is.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace fixtures {

template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& param) {
  return param.param.name;
}

// A case with a `name` prints as that name (ctest's listing, a failure's
// "where GetParam() = ..."), not as a dump of its bytes. gtest finds it by
// the case's own namespace: a test file says `using fixtures::PrintTo;` in
// the namespace its cases are declared in.
template <class Case>
  requires requires(const Case& c) { std::string_view(c.name); }
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// The whole lines of `out` that start with `head`, in order.
inline std::vector<std::string> LinesStartingWith(const std::string& out, const std::string& head) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    std::string line = out.substr(start, end - start);
    if (line.rfind(head, 0) == 0) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace fixtures
