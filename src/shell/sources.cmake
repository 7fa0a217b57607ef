# Sources of the shell: each sub-folder lists its own files in sources.cmake.
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
foreach(area vocab format persistence push)
    include(${CMAKE_CURRENT_LIST_DIR}/${area}/sources.cmake OPTIONAL)
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/core.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/tournament/sources.cmake OPTIONAL)
