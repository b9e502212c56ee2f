#pragma once

#include "com/String.h"
#include "DownloadMgr.h"

#include <tinyxml2.h>

// A task's own copy of the record that it was added with. A web page may have supplied every field.
class CGeneralDownloadFileInfo
{
public:
    explicit CGeneralDownloadFileInfo(const tagFILE_DOWN_TASK& task) { Assign(task); }

    // Takes everything but the export path, which a task chooses itself.
    void Assign(const tagFILE_DOWN_TASK& task);

    // Also leaves the key id, the source and the extra strings as they are.
    void Refresh(const tagFILE_DOWN_TASK& task);

    void Save(tinyxml2::XMLElement& element) const;
    void Load(const tinyxml2::XMLElement& element);

    // The name of the downloaded file, and so of its process.
    CStringW ProgramName() const { return KeyId + L".exe"; }

    CStringW KeyId;
    CStringW FileUrl;
    CStringW SuffixName;
    CStringW ExportFilePath;
    CStringW ShowFileName;
    CStringW ImageUrl;
    CStringW FileMd5;
    CStringW ExistRegRootKey;
    CStringW ExistRegSubKey;
    CStringW ExistRegKeyName;
    CStringW OpenRegRootKey;
    CStringW OpenRegSubKey;
    CStringW OpenRegKeyName;
    CStringW OpenAppendPath;
    CStringW GamePackageName;
    ULONG FileDownloadType = 0;
    ULONG FileDownloadSrc = 0;
    CStringW Ext1;
    CStringW Ext2;
    CStringW Ext3;
};
