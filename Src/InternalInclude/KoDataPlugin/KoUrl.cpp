#include "InternalInclude/KoDataPlugin/KoUrl.h"

#include "com/Handle.h"
#include "InternalInclude/KoDataPlugin/UnknownObjectImpl.h"
#include "KoChannelBase/Utf8String.h"

namespace UtilKo::Network
{
namespace
{
// Texts cross between modules in the channel library's memory.
using KoUtf8String = UniqueResource<char*, KoFreeUtf8String>;

std::string TakeText(char* text)
{
    const KoUtf8String owner(text);
    return text ? text : "";
}

char* HandOut(const std::string& text)
{
    return KoAllocUtf8String(text.data(), text.size());
}

struct UrlParts
{
    std::string text;
    std::string host;
    std::string path;
    int port = 0;
};

class KoUrlImpl : public Base::UnknownObjectImpl<IUrl>
{
public:
    explicit KoUrlImpl(UrlParts parts) : m_parts(std::move(parts)) {}

    char* STDMETHODCALLTYPE GetText() override { return HandOut(m_parts.text); }
    bool STDMETHODCALLTYPE IsEqual(IUrl* other) override { return other && KoGetUtf8String(*other) == m_parts.text; }
    HRESULT STDMETHODCALLTYPE Clone(IUrl** copy) override;
    int STDMETHODCALLTYPE GetPort() override { return m_parts.port; }
    char* STDMETHODCALLTYPE GetHost() override { return HandOut(m_parts.host); }
    char* STDMETHODCALLTYPE GetPath() override { return HandOut(m_parts.path); }

private:
    const UrlParts m_parts;
};

HRESULT KoUrlImpl::Clone(IUrl** copy)
{
    if (!copy)
        return E_POINTER;
    CComObject<KoUrlImpl>::CreateInstance(m_parts).CopyTo(copy);
    return S_OK;
}
}  // namespace

CComPtr<IUrl> ParseUrl(const std::string& text)
{
    char* host = nullptr;
    char* path = nullptr;
    int port = 0;
    if (!Ko_ParseUrl(text.c_str(), &host, &path, &port))
        return {};
    return CComObject<KoUrlImpl>::CreateInstance(UrlParts{text, TakeText(host), TakeText(path), port});
}

std::string KoGetUtf8String(IUrl& url)
{
    return TakeText(url.GetText());
}

std::string GetUrlHost(IUrl& url)
{
    return TakeText(url.GetHost());
}

std::string GetUrlPath(IUrl& url)
{
    return TakeText(url.GetPath());
}

}  // namespace UtilKo::Network
