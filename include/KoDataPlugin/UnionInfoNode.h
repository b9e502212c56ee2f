#pragma once

#include "com/String.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Union
{

// What the union service knows about one id, with its fields by type and name.
struct UnionInfoNode
{
    CStringW id;
    int retcode = 0;
    std::map<std::string, int> intFields;
    std::map<std::string, std::vector<int>> intListFields;
    std::map<std::string, CStringW> stringFields;
    std::map<std::string, std::vector<CStringW>> stringListFields;
    std::vector<std::shared_ptr<UnionInfoNode>> children;
};

}  // namespace Union
