// Marks heap memory as off limits to AddressSanitizer, so that an overrun
// into a size word or a free block, or a use after free, is caught even
// though the memory itself stays inside one of the heap's segments.  In
// other builds these do nothing.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define ZT_HEAP_POISONING 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZT_HEAP_POISONING 1
#endif
#endif

#ifdef ZT_HEAP_POISONING
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace zt {

inline void poisonHeapBytes(const void* address, std::size_t size) {
#ifdef ZT_HEAP_POISONING
  __asan_poison_memory_region(address, size);
#else
  (void)address;
  (void)size;
#endif
}

inline void unpoisonHeapBytes(const void* address, std::size_t size) {
#ifdef ZT_HEAP_POISONING
  __asan_unpoison_memory_region(address, size);
#else
  (void)address;
  (void)size;
#endif
}

// Memory the leak checker must search for pointers, since it does not look
// inside mappings of its own accord.
inline void addLeakRoot(const void* address, std::size_t size) {
#ifdef ZT_HEAP_POISONING
  __lsan_register_root_region(address, size);
#else
  (void)address;
  (void)size;
#endif
}

inline void removeLeakRoot(const void* address, std::size_t size) {
#ifdef ZT_HEAP_POISONING
  __lsan_unregister_root_region(address, size);
#else
  (void)address;
  (void)size;
#endif
}

}  // namespace zt
