// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/allocation_seam.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t countdown = 0;
thread_local bool failed = false;

void* allocate(std::size_t size) {
    if (countdown != 0 && --countdown == 0) {
        failed = true;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

namespace life::testing {

void fail_allocation(std::size_t n) {
    countdown = n;
    failed = false;
}

bool allocation_failed() { return failed; }

}  // namespace life::testing

// The replaceable forms that allocate with malloc, and every form that frees what they gave.
// The aligned forms are left to the library, which pairs them with its own.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return ::operator new(size, tag);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
