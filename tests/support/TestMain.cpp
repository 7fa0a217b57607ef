// main() of a folder's test executable: runs the test file named by the first
// argument with the remaining arguments, as that file's own executable would
// have; without a known name it lists the folder's tests.

#include "TestRegistry.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Registered {
    std::string name;
    testmain::Entry entry;
};

// Filled by the static initialisers of the test files, before main().
std::vector<Registered> &registry()
{
    static std::vector<Registered> tests;
    return tests;
}

// "…/tests/table/screen/tst_game_panel.cpp" → "tst_game_panel".
std::string testName(const char *file)
{
    std::string name(file);
    if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.find('.'); dot != std::string::npos)
        name.erase(dot);
    return name;
}

} // namespace

int testmain::add(const char *file, Entry entry)
{
    registry().push_back({testName(file), entry});
    return int(registry().size());
}

int main(int argc, char **argv)
{
    const char *wanted = argc > 1 ? argv[1] : "";
    for (const Registered &test : registry()) {
        if (test.name != wanted)
            continue;
        // The test sees its own arguments, after the program's name.
        std::vector<char *> arguments{argv[0]};
        arguments.insert(arguments.end(), argv + 2, argv + argc);
        arguments.push_back(nullptr);
        return test.entry(argc - 1, arguments.data());
    }
    if (*wanted)
        std::fprintf(stderr, "unknown test: %s\n", wanted);
    std::fprintf(stderr, "usage: %s <test> [Qt Test options]; its tests:\n", argv[0]);
    for (const Registered &test : registry())
        std::fprintf(stderr, "  %s\n", test.name.c_str());
    return 2;
}
