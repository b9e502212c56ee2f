#include "GeneralFile/GeneralDownloadFileInfo.h"

#include "TaskList/XmlAttributes.h"

#include <algorithm>
#include <climits>

namespace
{
using Info = CGeneralDownloadFileInfo;
using Task = tagFILE_DOWN_TASK;

// When a field is copied from the caller's record.
enum class Copied
{
    Never,
    OnAdd,
    OnAddAndRefresh,
};

template <class Value, class Source>
struct Field
{
    const char* attribute;
    Value Info::*value;
    Source Task::*source;
    Copied copied = Copied::OnAddAndRefresh;
};

using TextField = Field<CStringW, BSTR>;
using NumberField = Field<ULONG, ULONG>;

constexpr TextField kTextFields[] = {
    {"KeyId", &Info::KeyId, &Task::strKeyId, Copied::OnAdd},
    {"FileUrl", &Info::FileUrl, &Task::strFileUrl},
    {"SuffixName", &Info::SuffixName, &Task::strSuffixName},
    {"ExportFilePath", &Info::ExportFilePath, &Task::strExportFilePath, Copied::Never},
    {"ShowFileName", &Info::ShowFileName, &Task::strShowFileName},
    {"ImageUrl", &Info::ImageUrl, &Task::strImageUrl},
    {"FileMd5", &Info::FileMd5, &Task::strFileMd5},
    {"ExistRegRootKey", &Info::ExistRegRootKey, &Task::strExistRegRootKey},
    {"ExistRegSubKey", &Info::ExistRegSubKey, &Task::strExistRegSubKey},
    {"ExistRegKeyName", &Info::ExistRegKeyName, &Task::strExistRegKeyName},
    {"OpenRegRootKey", &Info::OpenRegRootKey, &Task::strOpenRegRootKey},
    {"OpenRegSubKey", &Info::OpenRegSubKey, &Task::strOpenRegSubKey},
    {"OpenRegKeyName", &Info::OpenRegKeyName, &Task::strOpenRegKeyName},
    {"OpenAppendPath", &Info::OpenAppendPath, &Task::strOpenAppendPath},
    {"GamePackageName", &Info::GamePackageName, &Task::strGamePackageName},
};

constexpr NumberField kNumberFields[] = {
    {"FileDownloadType", &Info::FileDownloadType, &Task::uFileDownloadType},
    {"FileDownloadSrc", &Info::FileDownloadSrc, &Task::uFileDownloadSrc, Copied::OnAdd},
};

constexpr TextField kExtraFields[] = {
    {"Ext1", &Info::Ext1, &Task::strExt1, Copied::OnAdd},
    {"Ext2", &Info::Ext2, &Task::strExt2, Copied::OnAdd},
    {"Ext3", &Info::Ext3, &Task::strExt3, Copied::OnAdd},
};

// In the order of the list file.
void ForEachField(const auto& visit)
{
    std::ranges::for_each(kTextFields, visit);
    std::ranges::for_each(kNumberFields, visit);
    std::ranges::for_each(kExtraFields, visit);
}

CStringW Read(CAttributeReader& reader, const TextField& field)
{
    return reader.Text(field.attribute);
}

ULONG Read(CAttributeReader& reader, const NumberField& field)
{
    return reader.ULong(field.attribute).value_or(LONG_MAX);
}
}  // namespace

void CGeneralDownloadFileInfo::Assign(const tagFILE_DOWN_TASK& task)
{
    ForEachField([&](const auto& field) {
        if (field.copied != Copied::Never)
            this->*field.value = task.*field.source;
    });
}

void CGeneralDownloadFileInfo::Refresh(const tagFILE_DOWN_TASK& task)
{
    ForEachField([&](const auto& field) {
        if (field.copied == Copied::OnAddAndRefresh)
            this->*field.value = task.*field.source;
    });
}

void CGeneralDownloadFileInfo::Save(tinyxml2::XMLElement& element) const
{
    ForEachField([&](const auto& field) { WriteAttribute(element, field.attribute, this->*field.value); });
}

void CGeneralDownloadFileInfo::Load(const tinyxml2::XMLElement& element)
{
    CAttributeReader reader(&element);
    ForEachField([&](const auto& field) { this->*field.value = Read(reader, field); });
}
