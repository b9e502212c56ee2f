#include "Downloader2/BaseVideoInfo.h"

#include "Log/Log.h"
#include "PemloxBase/Paths.h"
#include "TaskList/XmlAttributes.h"

#include <climits>
#include <span>
#include <variant>

namespace
{
constexpr ULONG kUnknownDuration = ULONG_MAX;
constexpr int kPlainFileType = 1;
constexpr int kHlsFileType = 3;
constexpr char kSegmentElement[] = "FormatSegment";

template <class T>
using Field = T CBaseVideoInfo::*;

struct Attribute
{
    const char* name;
    std::variant<Field<CStringW>, Field<ULONG>, Field<long>, Field<uint64_t>, Field<bool>> field;
    int64_t missing = 0;  // What a 32-bit number reads as when it is not there.
};

constexpr Attribute kAttributes[] = {
    {"id", &CBaseVideoInfo::m_strVid},
    {"secondtitle", &CBaseVideoInfo::m_strSecondTitle},
    {"n", &CBaseVideoInfo::m_strName},
    {"vbarname", &CBaseVideoInfo::m_strVBarName},
    {"vbarid", &CBaseVideoInfo::m_strVBarId},
    {"fn", &CBaseVideoInfo::m_strFullName},
    {"videopic", &CBaseVideoInfo::m_strPicUrl},
    {"cdnurl", &CBaseVideoInfo::m_strCdnUrl},
    {"duration", &CBaseVideoInfo::m_ulDuration, kUnknownDuration},
    {"keyid", &CBaseVideoInfo::m_strKeyId},
    {"vinfo", &CBaseVideoInfo::m_strVinfo},
    {"vbarIndex", &CBaseVideoInfo::m_ulVBarIndex, LONG_MAX},
    {"lvid", &CBaseVideoInfo::m_strLinkVid},
    {"cfid", &CBaseVideoInfo::m_strFormatId},
    {"fid", &CBaseVideoInfo::m_strPlayKey},
    {"sshot", &CBaseVideoInfo::m_nScreenshot, -1},
    {"fs", &CBaseVideoInfo::m_ullFileSize},
    {"download_size", &CBaseVideoInfo::m_ullDownloadSize},
    {"bHls", &CBaseVideoInfo::m_bHls},
    {"pxv", &CBaseVideoInfo::m_bPxv},
};

constexpr Attribute kSegmentAttributes[] = {
    {"LocalFile", &CBaseVideoInfo::m_strLocalFile},
    {"ShortCutFile", &CBaseVideoInfo::m_strShortcutFile},
};

template <class T>
void WriteValue(tinyxml2::XMLElement& element, const char* name, const T& value)
{
    if constexpr (std::is_same_v<T, bool>)
        WriteAttribute(element, name, static_cast<int>(value));
    else
        WriteAttribute(element, name, value);
}

template <class T>
void ReadValue(CAttributeReader& reader, const Attribute& attribute, T& value)
{
    if constexpr (std::is_same_v<T, CStringW>)
        value = reader.Text(attribute.name);
    else if constexpr (std::is_same_v<T, ULONG>)
        value = reader.ULong(attribute.name).value_or(static_cast<ULONG>(attribute.missing));
    else if constexpr (std::is_same_v<T, long>)
        value = reader.Long(attribute.name).value_or(static_cast<long>(attribute.missing));
    else if constexpr (std::is_same_v<T, uint64_t>)
        value = reader.UInt64(attribute.name).value_or(value);
    else
        value = reader.Long(attribute.name) == 1;
}

void WriteAttributes(const CBaseVideoInfo& record, std::span<const Attribute> table, tinyxml2::XMLElement& element)
{
    for (const Attribute& attribute : table)
        std::visit([&](auto field) { WriteValue(element, attribute.name, record.*field); }, attribute.field);
}

void ReadAttributes(CBaseVideoInfo& record, std::span<const Attribute> table, const tinyxml2::XMLElement& element)
{
    CAttributeReader reader(&element);
    for (const Attribute& attribute : table)
        std::visit([&](auto field) { ReadValue(reader, attribute, record.*field); }, attribute.field);
}
}  // namespace

CStringW MakeFullName(const CStringW& vbarName, const CStringW& name)
{
    return name.find(vbarName) == CStringW::npos ? CStringW(vbarName + L' ' + name) : name;
}

void CBaseVideoInfo::InitFromTask(const tagDOWN_TASK& task)
{
    m_strVid = task.Vid;
    m_strVBarId = task.VBarID;
    m_strVBarName = task.VBarName;
    m_strName = task.Name;
    m_strFullName = MakeFullName(m_strVBarName, m_strName);
    m_ulVBarIndex = task.ulIndex;
    m_strFormatName = task.FormatName;
    m_strPicUrl = task.imageUrl;
}

void CBaseVideoInfo::Save(tinyxml2::XMLElement& element) const
{
    WriteAttributes(*this, kAttributes, element);
    WriteAttributes(*this, kSegmentAttributes, *element.InsertNewChildElement(kSegmentElement));
}

void CBaseVideoInfo::Load(const tinyxml2::XMLElement& element)
{
    CStringW listedVid = std::move(m_strVid);
    ReadAttributes(*this, kAttributes, element);

    // A task without a vid would be left out of the next save.
    if (m_strVid.empty())
        m_strVid = std::move(listedVid);
    if (const tinyxml2::XMLElement* segment = element.LastChildElement(kSegmentElement))
        ReadAttributes(*this, kSegmentAttributes, *segment);

    if (m_ulDuration != kUnknownDuration && !m_strSecondTitle.empty())
        return;
    LOG_INFO_FMT(L"[{}]RequestVidExtInfo vid={}, name={}", m_strVid, m_strName);
    RequestVidExtInfo();
}

void CBaseVideoInfo::SetSecondTitle(CStringView title)
{
    m_strSecondTitle = FormatText(L"%s %s", m_strName, CStringW(title));
}

void CBaseVideoInfo::SetExtendedInfo(const VidExtInfo& info)
{
    m_ulDuration = info.duration.value_or(m_ulDuration);
    if (info.secondTitle)
        SetSecondTitle(*info.secondTitle);
}

bool CBaseVideoInfo::HasLocalFile() const
{
    return !m_strLocalFile.empty() && base::CheckFileExist(m_strLocalFile);
}

int CBaseVideoInfo::ProxyFileType() const
{
    return m_bHls ? kHlsFileType : kPlainFileType;
}

void CBaseVideoInfo::RequestVidExtInfo()
{
    const std::weak_ptr<CBaseVideoInfo> weakSelf = weak_from_this();
    ::RequestVidExtInfo(
        m_strVid, L"CBaseVideoInfo",
        [weakSelf] {
            const std::shared_ptr<CBaseVideoInfo> self = weakSelf.lock();
            return self && self->m_bExtendedInfoWanted;
        },
        [weakSelf](const VidExtInfo& info) {
            if (const std::shared_ptr<CBaseVideoInfo> self = weakSelf.lock())
                self->SetExtendedInfo(info);
        });
}
