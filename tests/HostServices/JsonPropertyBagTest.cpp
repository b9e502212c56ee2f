#include "HostServices/JsonPropertyBag.h"

#include <gtest/gtest.h>

namespace
{
TEST(JsonPropertyBag, WritesEveryKindOfMemberOnOneLineSortedByName)
{
    JsonPropertyBag bag;
    bag.m_mapWString["n"] = L"剧\"";
    bag.m_mapString["m"] = "text";
    bag.m_mapInt["l"] = -1;
    bag.m_mapUInt["k"] = 4000000000;
    bag.m_mapDouble["j"] = 0.5;
    bag.m_mapBool["i"] = true;
    bag.m_mapULong["h"] = 4000000001;
    bag.m_mapObject["g"].m_mapInt["code"] = 7;
    bag.m_mapStringList["f"] = {"z", "a"};
    bag.m_mapWStringSet["e"] = {L"z", L"a"};
    bag.m_mapIntList["d"] = {-2, 3};
    bag.m_mapUIntList["c"] = {4};
    bag.m_mapObjectList["b"].resize(2);
    bag.m_mapNull["a"];

    EXPECT_EQ(ToUtf8(bag.ToJsonBSTR().View()),
              R"({"a":null,"b":[{"code":0},{"code":0}],"c":[4],"code":0,"d":[-2,3],"e":["a","z"],"f":["z","a"],)"
              R"("g":{"code":7},"h":4000000001,"i":true,"j":0.5,"k":4000000000,"l":-1,"m":"text","n":"\u5267\""})");
}

TEST(JsonPropertyBag, TheMapWrittenLastWinsAndAnEmptyListIsNull)
{
    JsonPropertyBag bag;
    bag.m_mapString["code"] = "text";
    bag.m_mapInt["empty"] = 1;
    bag.m_mapStringList["empty"];
    bag.m_mapNull["list"];
    bag.m_mapStringList["list"] = {"a", "b"};
    bag.m_mapIntList["list"] = {1};

    EXPECT_EQ(ToUtf8(bag.ToJsonBSTR().View()), R"({"code":0,"empty":null,"list":[1]})");
}
}  // namespace
