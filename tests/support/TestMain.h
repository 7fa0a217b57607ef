#pragma once

// The entry point of a test file. The test files of one folder are built into
// one executable whose main() (TestMain.cpp) runs the test named by its first
// argument; each file registers its entry here under its file name
// ("tst_game_panel" for tst_game_panel.cpp) instead of defining main().
//
// QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN keep their meaning
// (the same application object, initMain(), source path and qExec()); only
// the function they define becomes the file's registered entry. A file that
// needs its own start writes
//     HOLDEM_TEST_MAIN(argc, argv) { ... return QTest::qExec(&test, argc, argv); }
// where it would have written int main(int argc, char **argv).
//
// The build includes this header after the headers the folder's test files
// include, and wraps each test file in a namespace of its own
// (HOLDEM_TEST_FILE_NAMESPACE), so that helpers of the same name in two files
// of a batch never meet.

#include <QtTest/qtest.h>

#include "support/TestRegistry.h"

#define HOLDEM_TEST_MAIN(argc, argv)                                                                      \
    static int holdemTestEntry(int argc, char **argv);                                                    \
    [[maybe_unused]] static const int holdemTestRegistration = ::testmain::add(__FILE__, &holdemTestEntry); \
    static int holdemTestEntry(int argc, char **argv)

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                   \
    HOLDEM_TEST_MAIN(argc, argv)                                              \
    {                                                                         \
        TESTLIB_SELFCOVERAGE_START(#TestObject)                               \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();    \
        __VA_ARGS__                                                           \
        TestObject tc;                                                        \
        QTEST_SET_MAIN_SOURCE_PATH                                            \
        return QTest::qExec(&tc, argc, argv);                                 \
    }

#define HOLDEM_TEST_CONCAT_(a, b) a##b
#define HOLDEM_TEST_CONCAT(a, b) HOLDEM_TEST_CONCAT_(a, b)
#define HOLDEM_TEST_FILE_NAMESPACE HOLDEM_TEST_CONCAT(test_file_, __COUNTER__)
