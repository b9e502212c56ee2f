#include "Downloader2/DownloadManager2.h"

HRESULT CDownloadManager2::AddVBar(BSTR /*vbarId*/, BSTR /*vidList*/, BSTR /*formatName*/)
{
    return E_NOTIMPL;
}
