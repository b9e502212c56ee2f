#include "Ostrel/Statistic.h"

#include "com/Object.h"
#include "host/Core/Modules.h"
#include "host/Core/Records.h"

namespace
{
constexpr long kQueryReport = 5;

// Takes the one kind of report that this host knows, and sends it nowhere.
class CStatistic : public IStatistic, public CComObjectRootEx
{
public:
    COM_MAP(IStatistic);

    HRESULT STDMETHODCALLTYPE Report(long kind, BSTR query) override
    {
        if (kind != kQueryReport)
            return E_INVALIDARG;
        host::Record([&](host::Records& records) { records.reports.push_back(ToUtf8(query)); });
        return S_OK;
    }
};
}  // namespace

HRESULT GetStatisticInst(IStatistic** statistic)
{
    return host::HandOut(L"GetStatisticInst", statistic, [] { return CComObject<CStatistic>::CreateInstance(); });
}
