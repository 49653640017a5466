/*
 * Serves Bullet's allocation hooks from free lists, one for each 32-byte step up to 256 bytes, and
 * sends larger or more strictly aligned requests to the heap. A header in front of every block
 * records which way it was made, so Free needs nothing but the pointer. Small blocks are never
 * given back to the heap, and nothing here locks.
 */
#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstdint>
#include <new>

namespace engine {
namespace {

constexpr std::size_t GRAIN = 32;
constexpr std::size_t CLASSES = 8;  // blocks up to 256 bytes
constexpr std::uint32_t LARGE = 0xFFFFFFFFu;

// Sits right before every block handed to Bullet; 16 bytes, so blocks keep the heap's alignment.
struct alignas(16) Header {
    std::uint32_t sizeClass;
    void* base;
};
static_assert(sizeof(Header) == 16);

struct FreeBlock {
    FreeBlock* next;
};

std::array<FreeBlock*, CLASSES> freeLists{};
std::size_t made = 0;

void* Allocate(std::size_t size, int alignment) {
    if (size <= GRAIN * CLASSES && alignment <= 16) {
        // Rounds up to whole grains: 32 bytes give class 0, 33 give class 1 (a 64-byte block), 256
        // give class 7. Size 0 is split off because size - 1 would wrap round.
        const std::size_t sizeClass = size == 0 ? 0 : (size - 1) / GRAIN;
        if (FreeBlock* block = freeLists[sizeClass]) {
            freeLists[sizeClass] = block->next;
            return block;
        }
        ++made;
        void* base = ::operator new(sizeof(Header) + (sizeClass + 1) * GRAIN);
        auto* header = static_cast<Header*>(base);
        header->sizeClass = static_cast<std::uint32_t>(sizeClass);
        header->base = base;
        return header + 1;
    }
    const std::size_t align = alignment > 16 ? static_cast<std::size_t>(alignment) : 16;
    void* base = ::operator new(sizeof(Header) + size + align);
    auto address = reinterpret_cast<std::uintptr_t>(base) + sizeof(Header);
    // Rounds up to the alignment, which must be a power of two. With align 64 and base 1040, 1056
    // becomes 1088 and the header sits at 1072; the extra align bytes requested cover the shift.
    address = (address + align - 1) & ~(align - 1);
    auto* header = reinterpret_cast<Header*>(address) - 1;
    header->sizeClass = LARGE;
    header->base = base;
    return header + 1;
}

void Free(void* block) {
    if (block == nullptr) {
        return;
    }
    Header* header = static_cast<Header*>(block) - 1;
    if (header->sizeClass == LARGE) {
        ::operator delete(header->base);
        return;
    }
    // The link overwrites the start of the freed block itself, leaving the header before it intact
    // for the next use. The block freed last is reused first.
    auto* free = static_cast<FreeBlock*>(block);
    free->next = freeLists[header->sizeClass];
    freeLists[header->sizeClass] = free;
}

void* AllocateUnaligned(std::size_t size) {
    return Allocate(size, 16);
}

}  // namespace

// Before main, ahead of any Bullet object: a block must be freed by the hooks that made it.
[[maybe_unused]] const bool installedAtStart = (BulletMemory::Install(), true);

void BulletMemory::Install() {
    static const bool installed = [] {
        btAlignedAllocSetCustomAligned(Allocate, Free);
        btAlignedAllocSetCustom(AllocateUnaligned, Free);
        return true;
    }();
    (void)installed;
}

std::size_t BulletMemory::smallBlocksMade() {
    return made;
}

}  // namespace engine
