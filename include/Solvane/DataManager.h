#pragma once

#include "com/String.h"
#include "com/Windows.h"

#include <cstdint>
#include <memory>

inline constexpr wchar_t kDataManagerModule[] = L"Solvane.dll";
inline constexpr GUID CLSID_LiveCaption = {
    0x46936223, 0x3FC2, 0x4054, {0xB6, 0x1D, 0x62, 0x5B, 0x1A, 0x80, 0x9D, 0x43}};

inline constexpr int kDetailItemKind1 = 1;
inline constexpr int kDetailItemKind3 = 3;

// They correspond to the two ids of the media control's current item. Either may be empty.
struct DetailItemIds
{
    CStringW idA;
    CStringW idB;
};

// The kind says which pair of ids is valid, if any.
struct DetailItem
{
    int kind = 0;
    DetailItemIds kind1;
    DetailItemIds kind3;
};

struct IDetailInfoMgr
{
    // The item is null for an unknown id.
    virtual void GetDetailItem(std::shared_ptr<DetailItem>& item, BSTR id) = 0;

protected:
    ~IDetailInfoMgr() = default;
};

// The export "GetDetailInfoMgr". The manager is borrowed, and may be null.
using GetDetailInfoMgrFunction = IDetailInfoMgr*();

struct CaptionEntry
{
    const wchar_t* name;
    int64_t id;
    int64_t start_time;
    int64_t end_time;
    const wchar_t* target_text;
    const wchar_t* origin_text;
};
static_assert(sizeof(CaptionEntry) == 48);

struct ILiveCaption : IUnknown
{
    // The entries and their texts are borrowed for the call. The pointer is null when there are none.
    virtual HRESULT STDMETHODCALLTYPE Push(int count, const CaptionEntry* entries) = 0;
};
__CRT_UUID_DECL(ILiveCaption, 0x6DE05A91, 0xFD36, 0x4B9C, 0x81, 0x79, 0x5E, 0x7E, 0x47, 0x95, 0x56, 0x1B)
