#include "Include/WebInterface/Handlers.h"

#include "HostServices/OutsideText.h"
#include "Include/WebInterface/Answers.h"
#include "Include/WebInterface/GameState.h"
#include "Include/WebInterface/GameTasks.h"
#include "Include/WebInterface/HostCommand.h"
#include "Include/WebInterface/Parameters.h"

#include <array>

namespace webinterface
{
namespace
{

constexpr wchar_t kHandlerName[] = L"webinterface::gameOper";

// A refreshed task whose error code contains this is started again.
constexpr std::wstring_view kRestartErrorCode = L"-19904";

struct TaskText
{
    const char* name;
    BSTR tagFILE_DOWN_TASK::*field;
};

constexpr TaskText kTaskTexts[] = {
    {"url", &tagFILE_DOWN_TASK::strFileUrl},
    {"gameName", &tagFILE_DOWN_TASK::strShowFileName},
    {"gamePic", &tagFILE_DOWN_TASK::strImageUrl},
    {"md5", &tagFILE_DOWN_TASK::strFileMd5},
    {"ExistRootkey", &tagFILE_DOWN_TASK::strExistRegRootKey},
    {"ExistSubKey", &tagFILE_DOWN_TASK::strExistRegSubKey},
    {"ExistKeyName", &tagFILE_DOWN_TASK::strExistRegKeyName},
    {"OpenRootkey", &tagFILE_DOWN_TASK::strOpenRegRootKey},
    {"OpenSubKey", &tagFILE_DOWN_TASK::strOpenRegSubKey},
    {"OpenKeyName", &tagFILE_DOWN_TASK::strOpenRegKeyName},
    {"OpenAppendPath", &tagFILE_DOWN_TASK::strOpenAppendPath},
    {"gamePackageName", &tagFILE_DOWN_TASK::strGamePackageName},
    {"Ext1", &tagFILE_DOWN_TASK::strExt1},
    {"Ext2", &tagFILE_DOWN_TASK::strExt2},
    {"Ext3", &tagFILE_DOWN_TASK::strExt3},
};

// What a page asks for. Only the members that its operation uses are read.
struct GameRequest
{
    void (*run)(const GameRequest& request, JsonPropertyBag& answer) = nullptr;
    CComBSTR keyId;
    CComBSTR suffix = L"exe";
    std::array<CComBSTR, std::size(kTaskTexts)> texts;
    ULONG type = 0;
    ULONG source = 0;
    long removeFile = 0;

    // The record borrows the request's texts.
    tagFILE_DOWN_TASK Task() const
    {
        tagFILE_DOWN_TASK task{};
        task.strKeyId = keyId.Get();
        task.strSuffixName = suffix.Get();
        task.uFileDownloadType = type;
        task.uFileDownloadSrc = source;
        for (size_t index = 0; index < texts.size(); ++index)
            task.*kTaskTexts[index].field = texts[index].Get();
        return task;
    }
};

void ReadNothing(const Json::Value& /*params*/, GameRequest& /*request*/) {}

void ReadKey(const Json::Value& params, GameRequest& request)
{
    request.keyId = CComBSTR(ReadRawText(params["gameId"]));
}

void ReadCancellation(const Json::Value& params, GameRequest& request)
{
    ReadKey(params, request);
    request.removeFile = params["removeTask"].asInt();
}

void ReadTask(const Json::Value& params, GameRequest& request)
{
    ReadKey(params, request);
    for (size_t index = 0; index < request.texts.size(); ++index)
        request.texts[index] = CComBSTR(ReadRawText(params[kTaskTexts[index].name]));
}

void ReadTaskWithSource(const Json::Value& params, GameRequest& request)
{
    ReadTask(params, request);
    request.source = params["gamesrc"].asInt();
}

void Download(const GameRequest& request, JsonPropertyBag& /*answer*/)
{
    tagFILE_DOWN_TASK task = request.Task();
    LOG_INFO_AS(kHandlerName,
                L"%s-->uGameType=%ld, uGameSrc=%ld, strGameId=%s, strMd5=%s, strGamePicUrl=%s, strGameName=%s, "
                L"strGameDownloadUrl=%s, strExistRootKey=%s, strExistSubKey=%s, strExistKeyName=%s, strOpenRootKey=%s, "
                L"strOpenSubKey=%s, strOpenKeyName=%s, strOpenAppendPath=%s, strGamePackageName=%s, strExt1=%s",
                task.uFileDownloadType, task.uFileDownloadSrc, task.strKeyId, task.strFileMd5, task.strImageUrl,
                task.strShowFileName, task.strFileUrl, task.strExistRegRootKey, task.strExistRegSubKey,
                task.strExistRegKeyName, task.strOpenRegRootKey, task.strOpenRegSubKey, task.strOpenRegKeyName,
                task.strOpenAppendPath, task.strGamePackageName, task.strExt1);

    if (!IsGameDownloadExist(request.keyId, false))
    {
        const CStringW name = EscapeCommandValue(task.strShowFileName);
        ExecuteHostCommand(FormatText(L"pemlox://GameDownloadList/gamename=%s", name).c_str());
    }

    long added = FALSE;
    if (const auto manager = GetGeneralFileManager())
        manager->AddTask(&task, &added);
}

void Resume(const GameRequest& request, JsonPropertyBag& /*answer*/)
{
    StartGameDownload(request.keyId);
}

void Pause(const GameRequest& request, JsonPropertyBag& /*answer*/)
{
    if (const auto manager = GetGeneralFileManager())
        manager->StopDownload(request.keyId.Get());
}

void Cancel(const GameRequest& request, JsonPropertyBag& /*answer*/)
{
    constexpr long kOnlySetDeleteFlag = TRUE;
    if (const auto manager = GetGeneralFileManager())
        manager->DeleteDownload(request.keyId.Get(), request.removeFile, kOnlySetDeleteFlag);
}

void Open(const GameRequest& request, JsonPropertyBag& answer)
{
    long opened = FALSE;
    if (const auto manager = GetGeneralFileManager())
        manager->OpenDownloader(request.keyId.Get(), &opened);
    answer.m_mapBool["fail"] = opened == FALSE;
}

void Install(const GameRequest& request, JsonPropertyBag& /*answer*/)
{
    if (const auto manager = GetGeneralFileManager())
        manager->InstallDownloader(request.keyId.Get());
}

void PutStatus(CStringView keyId, JsonPropertyBag& bag)
{
    bag.m_mapInt["downloadState"] = GetGameDownloadState(keyId);
    bag.m_mapInt["installState"] = GetGameInstallState(keyId);
    bag.m_mapDouble["downloadProgress"] = GetGameDownloadProgress(keyId);
    bag.m_mapWString["errorCode"] = GetGameDownloadErrorCodeStr(keyId);
    bag.m_mapWString["errorMsg"] = GetGameDownloadErrMsg(keyId);
    bag.m_mapWString["gamePic"] = GetGameImageUrl(keyId);
    bag.m_mapWString["gameName"] = GetGameShowFileName(keyId);
    bag.m_mapInt["enable"] = IsGameIdle(keyId) ? 1 : 0;
}

void Status(const GameRequest& request, JsonPropertyBag& answer)
{
    PutStatus(request.keyId, answer);
}

void AllStatus(const GameRequest& /*request*/, JsonPropertyBag& answer)
{
    std::vector<JsonPropertyBag>& games = answer.m_mapObjectList["allstatus"];
    for (const CStringW& keyId : GetAllGameDownloadKeyIds())
    {
        JsonPropertyBag& game = games.emplace_back();
        game.m_mapWString["gameId"] = keyId;
        PutStatus(keyId, game);
    }
}

void Refresh(const GameRequest& request, JsonPropertyBag& /*answer*/)
{
    tagFILE_DOWN_TASK task = request.Task();
    RefreshGameTaskInfo(&task);

    const CComBSTR errorCode = GetGameDownloadErrorCodeStr(request.keyId);
    LOG_INFO_AS(kHandlerName, L"[%s] strErrorCode=%s", errorCode);
    if (errorCode.View().find(kRestartErrorCode) != std::wstring_view::npos)
        StartGameDownload(request.keyId);
}

struct Operation
{
    const wchar_t* name;
    void (*read)(const Json::Value& params, GameRequest& request);
    decltype(GameRequest::run) run;
};

constexpr Operation kOperations[] = {
    {L"download", ReadTaskWithSource, Download},
    {L"resume", ReadKey, Resume},
    {L"pause", ReadKey, Pause},
    {L"cancel", ReadCancellation, Cancel},
    {L"open", ReadKey, Open},
    {L"install", ReadKey, Install},
    {L"status", ReadKey, Status},
    {L"allstatus", ReadNothing, AllStatus},
    {L"refresh", ReadTask, Refresh},
};

GameRequest ReadRequest(const Json::Value& params)
{
    const CStringW name = ToLower(ReadRawText(params["oper"]));
    const ULONG type = params["gametype"].asInt();

    GameRequest request;
    request.type = type == 0 ? kPcGame : type;
    for (const Operation& operation : kOperations)
    {
        if (IsSameText(name, operation.name))
        {
            operation.read(params, request);
            request.run = operation.run;
            break;
        }
    }
    return request;
}

}  // namespace

CComBSTR gameOper(const CComBSTR& params)
{
    JsonPropertyBag bag;
    if (const auto request = CParameters(params).Read(ReadRequest); request && request->run)
        request->run(*request, bag);

    CComBSTR answer = bag.ToJsonBSTR();
    LOG_ANSWER(answer);
    return answer;
}

}  // namespace webinterface
