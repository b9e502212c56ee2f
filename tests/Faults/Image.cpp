#include "Faults/Image.h"

#include "com/Handle.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr char kConstantsSection[] = ".rdata";
constexpr size_t kMostObjects = 1 << 16;

template <class T>
T* At(HMODULE module, uint64_t offset)
{
    return reinterpret_cast<T*>(reinterpret_cast<std::byte*>(module) + offset);
}

IMAGE_NT_HEADERS* HeadersOf(HMODULE module)
{
    return At<IMAGE_NT_HEADERS>(module, At<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
}

void** FindImport(HMODULE module, std::string_view name)
{
    const DWORD imports = HeadersOf(module)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (const auto* library = At<IMAGE_IMPORT_DESCRIPTOR>(module, imports); library->Name != 0; ++library)
    {
        void** slot = At<void*>(module, library->FirstThunk);
        for (const auto* entry = At<uint64_t>(module, library->OriginalFirstThunk); *entry != 0; ++entry, ++slot)
        {
            if (!IMAGE_SNAP_BY_ORDINAL(*entry) && name == At<char>(module, *entry + sizeof(WORD)))
                return slot;
        }
    }
    return nullptr;
}
}  // namespace

void RedirectImport(HMODULE module, std::string_view name, void* replacement)
{
    void** slot = FindImport(module, name);
    ASSERT_TRUE(slot) << name << " is not imported.";
    DWORD protection = 0;
    ASSERT_TRUE(VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &protection));
    *slot = replacement;
    VirtualProtect(slot, sizeof(*slot), protection, &protection);
}

std::span<std::byte> ConstantsOf(HMODULE module)
{
    IMAGE_NT_HEADERS* headers = HeadersOf(module);
    for (const auto& section : std::span(IMAGE_FIRST_SECTION(headers), headers->FileHeader.NumberOfSections))
    {
        if (std::ranges::equal(std::span(section.Name).first(sizeof(kConstantsSection)), kConstantsSection))
            return {At<std::byte>(module, section.VirtualAddress), section.Misc.VirtualSize};
    }
    ADD_FAILURE() << "The module has no section " << kConstantsSection;
    return {};
}

HeapBlocks FindObjects(std::span<std::byte> constants)
{
    std::vector<HeapBlocks::value_type> objects;
    objects.reserve(kMostObjects);  // The heap must not change during the walk.
    const auto heap = reinterpret_cast<HANDLE>(_get_heap_handle());
    HeapLock(heap);
    const ScopeExit unlock([heap] { HeapUnlock(heap); });

    for (PROCESS_HEAP_ENTRY block{}; objects.size() < kMostObjects && HeapWalk(heap, &block);)
    {
        if (!(block.wFlags & PROCESS_HEAP_ENTRY_BUSY) || block.cbData < sizeof(uintptr_t))
            continue;
        const size_t offset = *static_cast<uintptr_t*>(block.lpData) - reinterpret_cast<uintptr_t>(constants.data());
        if (offset < constants.size())
            objects.emplace_back(block.lpData, offset);
    }
    EXPECT_LT(objects.size(), kMostObjects);
    return {objects.begin(), objects.end()};
}
