# The Socket.IO decoders: Engine.IO frames (with the open packet) and
# Socket.IO packets (with binary attachment assembly). Codec sources only.
set(HOLDEM_SIO_FUZZ_CODEC
    ${PROJECT_SOURCE_DIR}/src/sio/Utf8.cpp
    ${PROJECT_SOURCE_DIR}/src/sio/JsonAllocator.cpp
    ${PROJECT_SOURCE_DIR}/src/sio/EngineCodec.cpp
    ${PROJECT_SOURCE_DIR}/src/sio/JsonParse.cpp
    ${PROJECT_SOURCE_DIR}/src/sio/PacketCodec.cpp)
holdem_add_fuzzer(sio_engine_fuzz
    SOURCES ${PROJECT_SOURCE_DIR}/fuzz/sio_engine_fuzz.cpp ${HOLDEM_SIO_FUZZ_CODEC}
    LIBS nlohmann_json::nlohmann_json)
holdem_add_fuzzer(sio_packet_fuzz
    SOURCES ${PROJECT_SOURCE_DIR}/fuzz/sio_packet_fuzz.cpp ${HOLDEM_SIO_FUZZ_CODEC}
    LIBS nlohmann_json::nlohmann_json)
