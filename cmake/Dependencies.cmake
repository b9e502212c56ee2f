# The third-party and system libraries. ./dev cross-builds the former into CMAKE_FIND_ROOT_PATH.
find_package(Boost REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(GTest CONFIG REQUIRED)
find_package(jsoncpp CONFIG REQUIRED)
find_package(protobuf CONFIG REQUIRED)
find_package(tinyxml2 CONFIG REQUIRED)

# A module imports only those of these that it calls.
add_library(Dependencies INTERFACE)
target_link_libraries(Dependencies INTERFACE Boost::headers fmt::fmt jsoncpp_static tinyxml2::tinyxml2 bcrypt shlwapi version)
