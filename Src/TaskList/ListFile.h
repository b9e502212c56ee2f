#pragma once

#include "com/String.h"
#include "TaskList/ListDocument.h"

#include <atomic>
#include <memory>
#include <mutex>

// The folder of the download lists, with a trailing backslash.
CStringW GetListFolder();

// The file of one download list. Whenever the process dies, the file holds one whole snapshot: a save writes a
// temporary file beside it and only then takes its place. Saves never overlap, and an older snapshot never replaces a
// newer one. A file that could not be loaded is kept as "<name>.bad" by the first save.
//
// Snapshots come from the main thread; only SaveQueued is meant for another. Saves answer with a Windows error code.
class CListFile
{
public:
    // Creates the folder of the lists when it is missing.
    explicit CListFile(CStringView fileName);

    struct LoadResult
    {
        std::unique_ptr<CListDocument> document;  // Null unless the file holds a list.
        tinyxml2::XMLError parseError = tinyxml2::XML_SUCCESS;
    };

    // A file that exists but does not open is logged under the name `function`.
    LoadResult Load(const wchar_t* function);

    // Writes on the calling thread. A queued snapshot is older, and is dropped.
    DWORD Save(const CListDocument& snapshot);

    // Leaves a snapshot for SaveQueued, in place of any earlier one: a burst of saves costs one write.
    void Queue(std::unique_ptr<CListDocument> snapshot);

    // Writes the queued snapshot. Finding none is success: a later save has overtaken it.
    DWORD SaveQueued();

    // For a process whose other threads have been killed, perhaps in the middle of a save. It takes no lock and calls
    // no host library.
    DWORD SaveAtProcessExit(const CListDocument& snapshot);

private:
    std::unique_ptr<CListDocument> ExchangeQueued(std::unique_ptr<CListDocument> snapshot);
    DWORD Replace(const CListDocument& snapshot, const wchar_t* temporarySuffix);
    DWORD SetDamagedFileAside();

    const CStringW m_strPath;
    std::atomic<bool> m_bDamaged = false;
    std::mutex m_writeMutex;  // Held for a whole save, and taken before the other.
    std::mutex m_queueMutex;
    std::unique_ptr<CListDocument> m_spQueued;
};
