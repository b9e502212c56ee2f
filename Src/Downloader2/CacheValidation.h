#pragma once

#include "Downloader2/VideoDownloader2.h"

#include <vector>

// Has each task verify its cached data, one after the other and in this order, from a thread of the run's own. A task
// is taken as it is when its turn comes, and one that the manager deletes meanwhile is left out. It is called on the
// main thread and returns at once.
//
// Nothing ends a run early. If the host frees the module during one, the module stays until the run is over.
void StartCacheValidation(IDownloadManager2& manager, const std::vector<CComPtr<CVideoDownloader2>>& tasks);
