#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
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

// Small blocks are cut from slabs, which are kept (listed, so that they stay reachable) for the
// life of the process.
struct alignas(16) Slab {
    Slab* next;
};

constexpr std::size_t FIRST_SLAB_BLOCKS = 64;

std::array<FreeBlock*, CLASSES> freeLists{};
std::array<std::size_t, CLASSES> madeOfClass{};
std::array<std::size_t, CLASSES> reservedOfClass{};
Slab* slabs = nullptr;
std::size_t made = 0;

// Makes as many blocks of the class again as it has made so far, in one slab: the lists grow the
// way a vector does, so that a game reaching a new peak of live blocks seldom reaches the heap.
void Refill(std::size_t sizeClass) {
    const std::size_t blockSize = sizeof(Header) + (sizeClass + 1) * GRAIN;
    const std::size_t count = std::max(FIRST_SLAB_BLOCKS, madeOfClass[sizeClass]);
    auto* slab = static_cast<Slab*>(::operator new(sizeof(Slab) + count * blockSize));
    slab->next = slabs;
    slabs = slab;
    char* at = reinterpret_cast<char*>(slab + 1);
    for (std::size_t i = 0; i < count; ++i, at += blockSize) {
        auto* header = reinterpret_cast<Header*>(at);
        header->sizeClass = static_cast<std::uint32_t>(sizeClass);
        header->base = nullptr;
        auto* block = reinterpret_cast<FreeBlock*>(header + 1);
        block->next = freeLists[sizeClass];
        freeLists[sizeClass] = block;
    }
    madeOfClass[sizeClass] += count;
    made += count;
}

void* Allocate(std::size_t size, int alignment) {
    if (size <= GRAIN * CLASSES && alignment <= 16) {
        const std::size_t sizeClass = size == 0 ? 0 : (size - 1) / GRAIN;
        if (freeLists[sizeClass] == nullptr) {
            Refill(sizeClass);
        }
        FreeBlock* block = freeLists[sizeClass];
        freeLists[sizeClass] = block->next;
        return block;
    }
    const std::size_t align = alignment > 16 ? static_cast<std::size_t>(alignment) : 16;
    void* base = ::operator new(sizeof(Header) + size + align);
    auto address = reinterpret_cast<std::uintptr_t>(base) + sizeof(Header);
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

void BulletMemory::Reserve(std::size_t size, std::size_t count) {
    if (size == 0 || size > GRAIN * CLASSES) {
        return;
    }
    const std::size_t sizeClass = (size - 1) / GRAIN;
    reservedOfClass[sizeClass] += count;
    while (madeOfClass[sizeClass] < reservedOfClass[sizeClass]) {
        Refill(sizeClass);
    }
}

std::size_t BulletMemory::smallBlocksMade() {
    return made;
}

}  // namespace engine
