# Precompiled headers. The libraries with many translation units (holdem_ui,
# holdem_app) precompile AppPrecompiled.h for themselves; the targets that link
# them (the client, the fakes, every test, the reliability driver) reuse that
# precompiled header instead of building their own, which only pays for a
# single source. gcc checks that a reused header was built with the same
# flags and the same relevant definitions and warns otherwise (an error under
# HOLDEM_WERROR), so a mismatch cannot slip through; other compilers build
# without reuse.
#   holdem_precompile(<library>)      precompile the common headers for <library>
#   holdem_reuse_precompiled(<target>) reuse the one of the first library below
#                                      that <target> links, if any
#   holdem_unoptimised_test(<target>)  compile a test's own sources at -O0
#                                      (HOLDEM_UNOPTIMISED_TESTS): optimising
#                                      test code is most of its compile time
#                                      and buys nothing; its precompiled
#                                      header comes from holdem_test_pch, built
#                                      at -O0 too (gcc refuses one built with
#                                      other optimisation)
set(HOLDEM_PCH_HEADER ${CMAKE_CURRENT_LIST_DIR}/AppPrecompiled.h)

function(holdem_precompile library)
    if(HOLDEM_PCH)
        target_precompile_headers(${library} PRIVATE ${HOLDEM_PCH_HEADER})
    endif()
endfunction()

function(holdem_reuse_precompiled target)
    if(NOT HOLDEM_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        return()
    endif()
    get_target_property(libs ${target} LINK_LIBRARIES)
    if(NOT libs)
        return()
    endif()
    set(provider)
    if(holdem_app IN_LIST libs OR holdem_fakes IN_LIST libs)
        set(provider holdem_app)    # the app library, directly or through the fakes
    elseif(holdem_ui IN_LIST libs)
        set(provider holdem_ui)
    endif()
    if(NOT provider)
        return()
    endif()
    holdem_reuse_precompiled_from(${target} ${provider})
endfunction()

# Reuses <provider>'s precompiled header in <target>, except in AUTOMOC's
# mocs_compilation.cpp: for a target whose classes are moc'ed into its own
# sources (every test) that file is empty, and loading the header would be all
# its compile time.
function(holdem_reuse_precompiled_from target provider)
    target_precompile_headers(${target} REUSE_FROM ${provider})
    get_target_property(bin ${target} BINARY_DIR)
    set_source_files_properties(${bin}/${target}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# The precompiled header of the unoptimised tests: the app's, built once at -O0
# with the app library's usage requirements.
function(holdem_define_test_pch)
    if(NOT HOLDEM_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR TARGET holdem_test_pch)
        return()
    endif()
    set(source ${CMAKE_BINARY_DIR}/holdem_test_pch.cpp)
    if(NOT EXISTS ${source})
        file(WRITE ${source} "// The precompiled header of the tests is built with this empty source.\n")
    endif()
    add_library(holdem_test_pch OBJECT ${source})
    target_link_libraries(holdem_test_pch PRIVATE holdem_app)
    target_compile_options(holdem_test_pch PRIVATE -O0)
    target_precompile_headers(holdem_test_pch PRIVATE ${HOLDEM_PCH_HEADER})
endfunction()

function(holdem_unoptimised_test target)
    target_compile_options(${target} PRIVATE -O0)
    if(NOT TARGET holdem_test_pch)
        return()
    endif()
    get_target_property(libs ${target} LINK_LIBRARIES)
    # Only the tests that would reuse the app's header: the others were
    # built with other usage requirements.
    if(NOT (holdem_app IN_LIST libs OR holdem_fakes IN_LIST libs))
        return()
    endif()
    holdem_reuse_precompiled_from(${target} holdem_test_pch)
endfunction()
