# The saved-login file decoder: MS-NRBF bytes from disk.
holdem_add_fuzzer(nrbf_fuzz
    SOURCES ${PROJECT_SOURCE_DIR}/fuzz/nrbf_fuzz.cpp ${PROJECT_SOURCE_DIR}/src/shell/persistence/NrbfCodec.cpp
    LIBS Qt6::Core)
target_include_directories(nrbf_fuzz PRIVATE ${PROJECT_SOURCE_DIR}/src/shell/persistence)
