#pragma once
// The process-wide table behind drawing handles (objects and device
// contexts). Handle values are never reused, so a stale handle finds nothing.
// Values start above the small numbers that callers use as colour indices.

#include <cstdint>

class GdiHandleTable {
public:
    static uintptr_t Add(void* object, int kind);
    static void Remove(uintptr_t handle);
    // The object and kind behind a live handle; null (kind 0) when it is not live.
    static void* Find(uintptr_t handle, int* kind = nullptr);

    static constexpr uintptr_t kFirstHandle = 0x10000;
    // The kind of image lists, which are no drawing objects.
    static constexpr int kImageList = 0x1000;
};
