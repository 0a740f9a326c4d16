// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace life::testing {

// A seam in the global operator new of the test program that links allocation_seam.cpp: after
// fail_allocation(n), the n-th allocation made from now on by the calling thread throws
// std::bad_alloc (n = 1: the very next one); fail_allocation(0) stops it. Other threads are not
// counted, so a toolkit's worker threads cannot take the failure.
void fail_allocation(std::size_t n);

// Whether the failure armed by the last fail_allocation has happened.
bool allocation_failed();

}  // namespace life::testing
