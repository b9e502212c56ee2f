/*
 * Exports a manager that knows one detail item, read afresh from the host's settings on each call.
 */
#include "host/Core/BridgeSettings.h"
#include "host/Core/Modules.h"
#include "Solvane/DataManager.h"

namespace
{
class CDetailInfoMgr final : public IDetailInfoMgr
{
public:
    void GetDetailItem(std::shared_ptr<DetailItem>& item, BSTR id) override
    {
        // Cleared first, so that an unknown id leaves the caller with null, not an old item.
        item = nullptr;
        if (host::GetText(host::Detail(L"id")) != CStringW(id))
            return;

        item = std::make_shared<DetailItem>();
        item->kind = static_cast<int>(host::GetNumber(host::Detail(L"kind")));
        // Every kind other than kDetailItemKind1 fills kind3.
        DetailItemIds& ids = item->kind == kDetailItemKind1 ? item->kind1 : item->kind3;
        ids = {host::GetText(host::Detail(L"idA")), host::GetText(host::Detail(L"idB"))};
    }
};
}  // namespace

extern "C" __declspec(dllexport) IDetailInfoMgr* GetDetailInfoMgr()
{
    static CDetailInfoMgr manager;
    return host::IsAvailable(kDataManagerModule) ? &manager : nullptr;
}
